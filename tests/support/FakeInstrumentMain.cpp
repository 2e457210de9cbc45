// A fake NQ2 SE in a process of its own, for tests that run the real MIDI
// backend: publishes its ports, prints "ready" and answers until its standard
// input closes. Exits with 77 when no MIDI service can carry its ports.
//
//   nq2se_fake_instrument [--api jack|alsa] [--name PORT] [--echo] [--multi]
//
// --echo also sends back every SysEx with the non-commercial manufacturer
// id 7D, so a test can check a message's round trip. --multi makes it speak
// the dump format and hold a four-zone edit multi, so that the multi editor
// can be used against it in the running program; its first four channels
// hold four-layer programs.
#include "model/MultiClass.h"
#include "platform/Bytes.h"
#include "platform/midi/RtMidiBackend.h"
#include "support/DumpInstrument.h"
#include "support/FakeInstrument.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/ProgramFixtures.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <unistd.h>

namespace {

class EchoingInstrument : public DumpInstrument {
public:
    EchoingInstrument(MidiClient& client, const QString& name, bool echo, bool dumps)
        : DumpInstrument(client, name), m_echo(echo), m_dumps(dumps) {}

protected:
    void handle(const QByteArray& message) override {
        if (m_echo && message.size() >= 2 && Bytes::at(message, 0) == 0xF0 && Bytes::at(message, 1) == 0x7D)
            send(message);
        else if (m_dumps)
            DumpInstrument::handle(message);
        else
            FakeInstrument::handle(message);
    }

private:
    bool m_echo;
    bool m_dumps;
};

// Four active zones on channels 1 to 4 over the whole keyboard and velocity range.
void holdEditMulti(DumpInstrument& synth) {
    std::vector<MemoryBlock> zones = MultiFixture::usedZones(4);
    MultiClass multi;
    if (!multi.OBJ_Set_Multi_Data(MultiFixture::buildImage(zones, "FAKE MULTI")))
        return;
    for (int z = 0; z < 4; ++z) {
        multi.w_MULTI_PAR_VALUE(43, z, 2, 2);
        multi.w_MULTI_PAR_VALUE(43, z, 18, 127);
        multi.w_MULTI_PAR_VALUE(43, z, 35, 127);
        zones[size_t(z)] = multi.GET_ZONE(z);
    }
    MultiMasterParts::PutEditMulti(synth, MultiFixture::buildImage(zones, "FAKE MULTI"), zones);
    // The zones' channels play four-layer programs.
    for (int channel = 0; channel < 4; ++channel)
        ProgramFixtures::Hold(synth, 0, channel, ProgramFixtures::LayerProgram(4));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    RtMidi::Api api = RtMidi::UNSPECIFIED;
    QString name = QStringLiteral("NQ2 SE");
    bool echo = false;
    bool dumps = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--api" && i + 1 < args.size()) {
            const QString a = args[++i];
            api = a == "jack" ? RtMidi::UNIX_JACK : a == "alsa" ? RtMidi::LINUX_ALSA : RtMidi::UNSPECIFIED;
        } else if (args[i] == "--name" && i + 1 < args.size()) {
            name = args[++i];
        } else if (args[i] == "--echo") {
            echo = true;
        } else if (args[i] == "--multi") {
            dumps = true;
        }
    }

    int code = 0;
    {
        RtMidiBackend client(QStringLiteral("nq2se-fake"), api);
        std::unique_ptr<EchoingInstrument> instrument;
        try {
            if (!client.isValid())
                throw std::runtime_error("no MIDI service");
            instrument = std::make_unique<EchoingInstrument>(client, name, echo, dumps);
            if (dumps)
                holdEditMulti(*instrument);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fake instrument: %s\n", e.what());
            return 77;
        }
        QSocketNotifier stdinClosed(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&stdinClosed, &QSocketNotifier::activated, &app, [&] {
            char buffer[256];
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                app.quit();
        });
        std::printf("ready\n");
        std::fflush(stdout);
        code = app.exec();
    }
    RtMidiBackend::FlushClosedPorts();
    return code;
}
