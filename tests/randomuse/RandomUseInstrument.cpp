/*
 * Fills a simulated instrument with made-up data and keeps it answering. The constructor puts
 * master blocks, programs for sixteen channels, a multi, chains and stored programs in place.
 * After that, handle passes object messages to m_objects and the rest to DumpInstrument, while
 * stored writes into m_objects, so that a later read finds what was saved.
 */
#include "randomuse/RandomUseInstrument.h"

#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "support/ChainFixture.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/ProgramFixtures.h"

#include <QCoreApplication>
#include <QTimer>

#include <vector>

namespace {

// Master blocks with a few settings away from zero (tune, tempo, the local
// keyboard's channel, channel 1's effects), channel 1 on program 0.
void holdMaster(DumpInstrument& synth) {
    MemoryBlock midi(120);
    // 0xFF9C is -100 as a signed 16-bit value, written high byte first: FF at offset 3, 9C at
    // offset 4.
    midi.setUInt16BE(3, 0xFF9C);
    midi.setUInt16BE(25, 12005);
    midi.setByte(64, 16);
    MultiMasterParts::PutMaster(synth, 0, midi);
    MemoryBlock fx(400);
    fx.setByte(2, 1);
    fx.setByte(167, 1);
    MultiMasterParts::PutMaster(synth, 1, fx);
    MultiMasterParts::PutMaster(synth, 2, MemoryBlock(902));
    MultiMasterParts::PutMaster(synth, 3, MultiMasterParts::MixerBlock({{0, 0, 0, 0}}));
}

// Four active zones on channels 1 to 4 over the whole keyboard and velocity range.
void holdEditMulti(DumpInstrument& synth) {
    std::vector<MemoryBlock> zones = MultiFixture::usedZones(4);
    MultiClass multi;
    // The image is loaded into a MultiClass so that its own setter places the values in the zone
    // data. If it is refused, no edit multi and no sequencers are held.
    if (!multi.OBJ_Set_Multi_Data(MultiFixture::buildImage(zones, "FAKE MULTI")))
        return;
    for (int z = 0; z < 4; ++z) {
        multi.w_MULTI_PAR_VALUE(43, z, 2, 2);
        multi.w_MULTI_PAR_VALUE(43, z, 18, 127);
        multi.w_MULTI_PAR_VALUE(43, z, 35, 127);
        // Read back after the writes, because the image built below comes from this vector and not
        // from multi.
        zones[size_t(z)] = multi.GET_ZONE(z);
    }
    MultiMasterParts::PutEditMulti(synth, MultiFixture::buildImage(zones, "FAKE MULTI"), zones);
    MultiMasterParts::PutEditMultiCCS(synth,
                                      {ProgramFixtures::CCSequencer(8), ProgramFixtures::CCSequencer(16),
                                       ProgramFixtures::CCSequencer(4), ProgramFixtures::CCSequencer(12)});
}

// Renders a fixture program and drops the first 20 bytes of the image, the form in which m_objects
// is given its data. Only the name varies between calls.
QByteArray storedProgram(const QByteArray& name) {
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(3);
    parts.name = name;
    NQ1ProgClass program;
    ProgramFixtures::Receive(program, parts);
    const MemoryBlock image = program.Render_Obj();
    return image.mid(20, image.size() - 20).toByteArray();
}

} // namespace

RandomUseInstrument::RandomUseInstrument(MidiClient& client) : DumpInstrument(client) {
    holdMaster(*this);
    ProgramFixtures::ProgramParts program = ProgramFixtures::LayerProgram(3);
    for (int channel = 0; channel < 16; ++channel) {
        program.arpeggiator =
            channel == 0 ? ProgramFixtures::StepArpeggiator(8) : ProgramFixtures::ClassicArpeggiator();
        ProgramFixtures::Hold(*this, 0, channel, program);
    }
    holdEditMulti(*this);
    for (int channel = 0; channel < 16; ++channel)
        for (int chain : {0, 1, 2, 3, 32, 33, 35})
            ChainFixture::HoldModulated(*this, channel, chain, "FAKE CHAIN " + QByteArray::number(chain),
                                        ChainFixture::SixBoxes());
    ChainFixture::HoldCatalogue(*this);
    // Sixteen programs in two id ranges, 1030 to 1037 and 4096 to 4103. The id is part of the
    // name: k = 2 gives "Fake Grand 1032" and "Fake Grand 4098".
    for (int k = 0; k < 8; ++k)
        for (int id : {1030 + k, 4096 + k})
            m_objects.Put(138, id, "Fake Grand " + QByteArray::number(id),
                          storedProgram("Fake Grand " + QByteArray::number(id)));
}

void RandomUseInstrument::handle(const QByteArray& message) {
    if (!FakeObjectProtocol::IsObjectMessage(message)) {
        DumpInstrument::handle(message);
        return;
    }
    // Worked out at once even when the sending is delayed, so the replies reflect the objects as
    // they were when the request came.
    const std::vector<QByteArray> replies = m_objects.Handle(message);
    if (objectReplyDelayMs <= 0) {
        for (const QByteArray& reply : replies)
            send(reply);
        return;
    }
    // Sent from a posted event, as a port's reader thread hands a message
    // over: what the program does at the reply runs outside a timer.
    QTimer::singleShot(objectReplyDelayMs, [this, replies] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, replies] {
                for (const QByteArray& reply : replies)
                    send(reply);
            },
            Qt::QueuedConnection);
    });
}

// A program or chain stored from an edit buffer can be read back.
void RandomUseInstrument::stored(const StoreCommand& store) {
    // Area 2 goes in as a program under 138 and area 13 as a chain under 156; another area leaves
    // m_objects as it was. Name and id come from the command, the contents from fixtures.
    if (store.area == 2)
        m_objects.Put(138, store.id, store.name, storedProgram(store.name));
    if (store.area == 13)
        m_objects.Put(
            156, store.id, store.name,
            ChainFixture::StoredChainImage(store.name, ChainFixture::SixBoxes()).toByteArray().mid(20));
}
