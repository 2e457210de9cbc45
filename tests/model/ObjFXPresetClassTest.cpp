#include "model/ObjFXPresetClass.h"

#include "files/NQ1Class.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "state/Declaration_Module.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"

#include <gtest/gtest.h>

namespace {

// A preset named "Hall Verb" (zero-padded to 20 bytes) over a box of
// algorithm 600 (0x02 0x58 at image bytes 22 and 23).
MemoryBlock Preset() {
    MemoryBlock image(20 + 60);
    const QByteArray name = "Hall Verb";
    for (int i = 0; i < name.size(); ++i)
        image.setByte(i, static_cast<unsigned char>(name[i]));
    image.setByte(22, 0x02);
    image.setByte(23, 0x58);
    for (int i = 24; i < image.size(); ++i)
        image.setByte(i, i % 100);
    return image;
}

} // namespace

// The preset goes under type 151 without its name bytes, named apart and
// labelled by its number and name; the store takes it once the instrument
// saved it. An empty preset sends nothing and leaves the queue as it was.
TEST(StoredEffectPreset, PresetIsWrittenToTheInstrument) {
    InstrumentRig rig;
    FakeTransferWindow window;
    SpoolClass::SmallWindow = [&] { return &window; };
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    ObjFXPresetClass preset;
    preset.CopyFrom(Preset());

    preset.SendMe(12);
    ASSERT_NE(Write_Module::SendSpool, nullptr);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
    ASSERT_FALSE(Write_Module::SendSpool->ItemDesc.isEmpty());
    EXPECT_EQ(Write_Module::SendSpool->ItemDesc.last(), "FX Preset: 0012 Hall Verb");
    const auto* written = rig.Objects().Find(151, 12);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->data, Preset().toByteArray().mid(20));
    EXPECT_TRUE(written->name.startsWith("Hall Verb"));
    EXPECT_EQ(store.FX_Box[12]->DATA, Preset());

    const auto spool = Write_Module::SendSpool;
    const size_t requests = rig.Requests().size();
    ObjFXPresetClass().SendMe(13);
    EXPECT_EQ(Write_Module::SendSpool, spool);
    EXPECT_EQ(rig.Requests().size(), requests);
    Write_Module::SendSpool = std::make_shared<SpoolClass>();
    ObjFXPresetClass().Spool_Object(13);
    EXPECT_EQ(Write_Module::SendSpool->Count, 0);
    EXPECT_FALSE(store.FX_Box[13]->OK());
    SpoolClass::SmallWindow = nullptr;
}
