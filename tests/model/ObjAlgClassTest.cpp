#include "model/ObjAlgClass.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/ModToVP_module.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"

#include <gtest/gtest.h>

namespace {

// Layout type 5 (bytes 1..3 = 2, 0, 2), stage inputs and outputs, sources.
MemoryBlock Record() {
    MemoryBlock r(24);
    r.setByte(1, 2);
    r.setByte(3, 2);
    for (int i = 5; i < 15; ++i)
        r.setByte(i, i % 4);
    r.setByte(15, 1);
    r.setByte(19, 1);
    r.setByte(22, 1);
    return r;
}

// The payload of an algorithm reply: 28 septets and the closing F7.
QByteArray ReplyPayload(const MemoryBlock& record) {
    return MIDI_codec_Module::Data_Pack(record).toByteArray();
}

// The instrument's algorithm reply: area 5, object number, slot, layer, status 1.
QByteArray AlgorithmReply(int number, int slot, int layer, const QByteArray& payload) {
    QByteArray m("\xF0\x07\x46\x03\x00\x05", 6);
    for (int b : {number / 128, number % 128, slot, 0, layer, 1})
        m.append(static_cast<char>(b));
    return m + payload;
}

} // namespace

// An algorithm edit-buffer reply goes into the layer of its channel's edit
// program and is announced with its channel and layer; while an algorithm
// view follows, the shared diagram is rebuilt from that layer.
TEST(StoredAlgorithm, AlgorithmReplyAppliesToTheLayerAndTheDiagram) {
    InstrumentRig rig;
    const MemoryBlock record = Record();
    const QByteArray payload = ReplyPayload(record);
    ASSERT_EQ(payload.size(), 29);
    auto program = std::make_shared<NQ1ProgClass>();
    Program_Banks_Module::NQ1EDIT[5] = program;
    ModToVP_module::Mod_A_Box[5][2][14] = 21;
    ModToVP_module::Mod_C_Box[5][2][14] = 40;
    std::vector<std::pair<int, int>> announced;
    auto view = std::make_unique<QObject>(); // an open algorithm view
    AlgControl::FollowDecodedAlgorithms(view.get());
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::algorithmChanged, view.get(),
                     [&](int c, int l) { announced.emplace_back(c, l); });

    rig.Inject(AlgorithmReply(0, 5, 2, payload));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !program->Alg_Data[2].isEmpty(); }));
    EXPECT_EQ(program->Alg_Data[2], payload);
    const LayerIntClass& layer = *program->LAY_X[2];
    EXPECT_EQ(layer.AlgType, 5);
    EXPECT_EQ(layer.NoIns[0], 1);
    EXPECT_EQ(layer.NoIns[4], 1);
    const auto diagram = Alg_Fun_Module::AlgCnt;
    ASSERT_TRUE(diagram);
    EXPECT_EQ(diagram->AlgTypeNo, 5);
    EXPECT_EQ(diagram->NoIns, layer.NoIns);
    EXPECT_EQ(diagram->ConnectIN, layer.ConnectIN);
    EXPECT_EQ(diagram->NoOuts, layer.NoOuts);
    EXPECT_EQ(diagram->BlockFunction, (std::array<int64_t, 4>{21, 0, 40, 0}));
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{5, 2}}));

    // Another layer: the program and the diagram change.
    rig.Inject(AlgorithmReply(0, 5, 3, payload));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !program->Alg_Data[3].isEmpty(); }));
    EXPECT_NE(Alg_Fun_Module::AlgCnt, diagram) << "the diagram is renewed by every reply";
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{5, 2}, {5, 3}}));

    // Bytes from the wire that point nowhere are dropped unannounced.
    auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
    fifo->Receive_Edit_Alg(16, 0, payload);
    fifo->Receive_Edit_Alg(5, 33, payload);
    fifo->Receive_Edit_Alg(5, 4, payload.left(20));
    EXPECT_TRUE(program->Alg_Data[4].isEmpty());
    EXPECT_EQ(announced.size(), 2u);

    // With no view open the reply only decodes: nobody builds a diagram.
    view.reset();
    const auto kept = Alg_Fun_Module::AlgCnt;
    rig.Inject(AlgorithmReply(0, 5, 5, payload));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !program->Alg_Data[5].isEmpty(); }));
    EXPECT_EQ(program->LAY_X[5]->AlgType, 5);
    EXPECT_EQ(Alg_Fun_Module::AlgCnt, kept);

    Program_Banks_Module::NQ1EDIT[5].reset();
    ModToVP_module::Mod_A_Box[5][2][14] = 0;
    ModToVP_module::Mod_C_Box[5][2][14] = 0;
}

// A stored algorithm reply fills the store's algorithm of its number; for the
// editor it also becomes the current layer's algorithm.
TEST(StoredAlgorithm, StoredAlgorithmReplyFillsTheStore) {
    InstrumentRig rig;
    const MemoryBlock record = Record();
    const QByteArray payload = ReplyPayload(record);
    auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
    NQ1Class& store = *Declaration_Module::NQ1OBJ;

    // Received in a walk over all stored algorithms.
    fifo->FON = true;
    fifo->RecType = 200;
    rig.Inject(AlgorithmReply(7, 32, 0, payload));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return store.Alg[7]->OK(); }));
    EXPECT_EQ(store.Alg[7]->DATA, record);

    EXPECT_EQ(fifo->Receive_ROM_Alg(8, payload, false), "Algorithm 8");
    EXPECT_EQ(store.Alg[8]->DATA, record);
    EXPECT_EQ(fifo->Receive_ROM_Alg(9000, payload, false), "");

    auto program = std::make_shared<NQ1ProgClass>();
    Program_Banks_Module::NQ1EDIT[1] = program;
    Declaration_Module::CUR_CHANNEL = 1;
    Declaration_Module::CUR_LAYER = 6;
    Declaration_Module::ALG_Win = 1;
    int grid = 0;
    QObject followers;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, &followers,
                     [&](int type, int number) {
                         if (type == ObjAlgClass::kObjectType && number == 9)
                             ++grid;
                     });
    EXPECT_EQ(fifo->Receive_ROM_Alg(9, payload, true), "");
    EXPECT_EQ(store.Alg[9]->DATA, record);
    EXPECT_EQ(program->Alg_Data[6], payload);
    EXPECT_EQ(program->LAY_X[6]->AlgType, 5);
    EXPECT_EQ(grid, 1);

    Declaration_Module::ALG_Win = 0;
    Declaration_Module::CUR_CHANNEL = 0;
    Declaration_Module::CUR_LAYER = 0;
    Program_Banks_Module::NQ1EDIT[1].reset();
}

// The algorithm goes whole under type 149, described by its number alone; the
// store keeps what was sent, as its image or, for a user-data send, beside it.
TEST(StoredAlgorithm, AlgorithmIsWrittenToTheInstrument) {
    InstrumentRig rig;
    FakeTransferWindow window;
    SpoolClass::SmallWindow = [&] { return &window; };
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    ObjAlgClass alg;
    alg.CopyFrom(Record());

    alg.SendMe(7);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
    const auto* written = rig.Objects().Find(149, 7);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->data, Record().toByteArray());
    EXPECT_EQ(store.Alg[7]->DATA, Record());

    Write_Module::SendSpool = std::make_shared<SpoolClass>();
    alg.Spool_Object(7, true);
    EXPECT_EQ(Write_Module::SendSpool->Count, 0);
    alg.Spool_Object_USER(8);
    EXPECT_EQ(Write_Module::SendSpool->ItemDesc.last(), "Alg 0008");
    EXPECT_NE(store.Alg[8]->mDATA.get(), Record()) << "recorded before the instrument saved it";
    EXPECT_FALSE(store.Alg[8]->OK());
    const int queued = Write_Module::SendSpool->Count;
    ObjAlgClass().Spool_Object(9, false);
    ObjAlgClass().Spool_Object_USER(9);
    EXPECT_EQ(Write_Module::SendSpool->Count, queued);
    SpoolClass::SmallWindow = nullptr;
}

TEST(StoredAlgorithm, OnlyWholeRecordsAreTaken) {
    const MemoryBlock record = Record();
    const MemoryBlock packed = MIDI_codec_Module::Data_Pack(record);
    struct Case {
        const char* label;
        MemoryBlock source;
        bool taken;
    };
    const Case cases[] = {
        {"24 bytes", record, true},
        {"packed with F7", packed, true},
        {"packed without F7", packed.mid(0, 28), true},
        {"packed cut short", packed.mid(0, 20), false},
        {"23 bytes", record.mid(0, 23), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ObjAlgClass a;
        a.CopyFrom(MemoryBlock{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                               13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24});
        const MemoryBlock before = a.DATA;
        a.CopyFrom(c.source);
        EXPECT_EQ(a.DATA, c.taken ? record : before);
        a.mCopyFrom(c.source);
        EXPECT_EQ(a.mDATA.get().size(), c.source.size() == 24 ? 24 : 0);
    }
    ObjAlgClass cleared;
    cleared.CopyFrom(record);
    cleared.CopyFrom(MemoryBlock());
    EXPECT_FALSE(cleared.OK());
}

TEST(StoredAlgorithm, RecordNameAndLayoutType) {
    ObjAlgClass a;
    EXPECT_EQ(a.Format_Alg(12), "Alg**Data>0012<Alg**Data0012");
    EXPECT_EQ(a.Name(), "Alg");
    EXPECT_EQ(a.AlgTypeNo(), 0);
    a.PUT(Record(), MemoryBlock(20));
    EXPECT_EQ(a.DATA, Record());
    const QByteArray rec = a.Format_Alg(12);
    EXPECT_EQ(rec.size(), 52);

    ObjAlgClass b;
    b.U_Format_ME(rec); // one record alone is shorter than 100 bytes
    EXPECT_FALSE(b.OK());
    b.U_Format_ME(rec + QByteArray(60, ' '));
    EXPECT_EQ(b.DATA, Record());
    b.U_Format_ME(QByteArray(120, 'x')); // no record: the algorithm is kept
    EXPECT_EQ(b.DATA, Record());

    b.Get_Data().setByte(1, 1);
    b.Get_Data().setByte(2, 1);
    b.Get_Data().setByte(3, 1);
    EXPECT_EQ(b.AlgTypeNo(), 0);
}
