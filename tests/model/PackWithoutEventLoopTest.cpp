#include "midi/MIDI_codec_Module.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "platform/Platform.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Packing or unpacking an object runs to its end without the event loop: a
// reply handled half-way (the write, bulk and arrangement dialogs pack from
// their handlers) would change the object under the pack. Each case queues
// work for the loop's next turn, and the yield's time slice is none, so a
// yield anywhere inside the pack would run it.
TEST(Packs, RunToTheirEndWithoutTheEventLoop) {
    ScopedValue<int> everyYield{Platform::YieldSliceMs, 0};
    TestSupport::OutboundRecorder outbound;
    outbound.queueExists = true;
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(32);
    NQ1ProgClass source;
    ProgramFixtures::Receive(source, parts);
    ObjProgramClass stored;
    stored.DATA = source.Render_Obj();
    const QByteArray record = source.Format_PRG(7);
    MemoryBlock mixer(128);
    for (int i = 0; i < 16; ++i)
        mixer.setUInt16BE(8 * i + 2, 1 + i);
    MultiClass multi;
    std::vector<MemoryBlock> zones;
    for (int z = 0; z < 16; ++z)
        zones.push_back(MultiFixture::buildZone({}));
    ASSERT_TRUE(multi.OBJ_Set_Multi_Data(MultiFixture::buildImage(zones)));

    NQ1ProgClass target;
    MasterClass master;
    const struct {
        const char* pack;
        std::function<void()> run;
    } cases[] = {
        {"Format_PRG", [&] { source.Format_PRG(7); }},
        {"U_Format_PRG", [&] { EXPECT_TRUE(target.U_Format_PRG(record)); }},
        {"CopyFrom_NQ1ProgClass", [&] { EXPECT_TRUE(target.CopyFrom_NQ1ProgClass(source)); }},
        {"CopyFrom_Obj", [&] { EXPECT_TRUE(target.CopyFrom_Obj(stored)); }},
        {"Render_Obj", [&] { source.Render_Obj(); }},
        {"Bring_Program", [&] { source.Bring_Program(3); }},
        {"SpoolItems", [&] { EXPECT_FALSE(source.SpoolItems(0, 3).empty()); }},
        {"UnpackVolp",
         [&] {
             master.VolpData = MIDI_codec_Module::Data_Pack(mixer).toByteArray();
             EXPECT_TRUE(master.UnpackVolp());
         }},
        {"MultiClass::Spool", [&] { EXPECT_TRUE(multi.Spool(0)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        QObject context; // drops the probe if it never runs
        bool ran = false;
        QTimer::singleShot(0, &context, [&ran] { ran = true; });
        c.run();
        EXPECT_FALSE(ran) << "the event loop ran inside the pack";
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran) << "the probe runs once the loop has its turn";
    }
}
