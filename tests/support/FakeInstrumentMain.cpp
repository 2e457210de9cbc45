// A fake NQ2 SE in a process of its own, for tests that run the real MIDI
// backend: publishes its ports, prints "ready" and answers until its standard
// input closes. Exits with 77 when no MIDI service can carry its ports.
//
//   nq2se_fake_instrument [--api jack|alsa] [--name PORT] [--echo] [--dumps] [--log] [--layers N] [--multi]
//                         [--objects] [--fm] [--chains] [--catalogue] [--programs N] [--program N] [--organ]
//                         [--withhold PART:INDEX] [--store-delay MS]
//                         [--ports-apart MS [--output-first]] [--say-listed PREFIX]
//
// --echo also sends back every SysEx with the non-commercial manufacturer
// id 7D, so a test can check a message's round trip. --dumps answers the
// master dump requests and keeps every edit it receives, as the instrument
// does; --log prints every message received, in hex, one a line, to stderr,
// so the bytes can be watched while the program is used by hand; --say-listed
// prints "listed" on standard output once it lists a port whose full name
// begins with PREFIX. --layers
// speaks dumps too, with a program of N layers in the edit buffer of every
// channel, so the program's editors can be tried by hand. --multi speaks
// dumps too and holds a four-zone edit multi, so that the multi editor can be
// used against it; its first four channels hold four-layer programs.
// --objects, and every option that speaks dumps, also speak the object
// protocol (stored objects read, written and deleted by id), so the
// librarian's transfers can be tried by hand. --fm
// makes the first layer of every --layers program an FM layer and holds
// the FM part of every FM layer, so the FM page can be used against it.
// --chains speaks dumps too and holds, on every channel, six-box effect chains
// as the program's insert, aux 1 and aux 2 chains and the first four layers'
// insert chains, each with two modulation routings and an information page;
// it takes the effect box commands and applies modulation edits to the chains,
// so that the effect chain and modulation editors can be used against it.
// --programs N speaks the object protocol too and stores N factory programs
// from 1030 on and N user programs from 4096 on, each named "Fake Grand"
// and its number, of one layer (with --layers N, of N layers), so bank
// receives can be tried by hand.
// --program N speaks dumps too and starts with channel 1 on program N (its
// mixer block names it), so that a power cycle can bring the instrument back
// on another program than the one edited.
// --organ speaks dumps too and holds an organ program in the edit buffer of
// channel 1 (with --program N, the program its mixer block names), so the
// organ editor can be opened on a program the editor knows nothing of.
// --withhold PART:INDEX speaks dumps too and leaves every request for that
// part of channel 1's edit buffer unanswered (0 common, 1 layer, 2 organ; the
// index is the layer), so a program whose part never comes can be tried by
// hand. It may be given more than once.
// --store-delay MS speaks dumps too and takes every store command (the
// Write dialogs') MS milliseconds after it arrived, then acknowledges it, as
// a busy instrument may; a stored program can then be read back (a program
// of one layer under the stored name).
// --catalogue speaks dumps too and answers the effect catalogue tool:
// algorithms 7 "Plate Reverb", 12 "Stereo Chorus" and 600 "EQ 3 Band" with
// their parameters, presets 1 and 2 named, every other slot empty.
// --ports-apart MS registers its input port (where the program sends) first
// and its output port MS milliseconds later, or at once when a line comes on
// standard input (--output-first: the other way round), as a USB interface or
// a loaded machine may register them; "ready" is printed after the first.
#include "midi/MIDI_codec_Module.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "platform/Bytes.h"
#include "platform/midi/JackBackend.h"
#include "platform/midi/RtMidiBackend.h"
#include "support/ChainFixture.h"
#include "support/DumpInstrument.h"
#include "support/FakeInstrument.h"
#include "support/FakeObjectProtocol.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/ProgramFixtures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include <memory>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// An FM part whose values lie inside their ranges: algorithm 5, operator
// levels 99 down to 49, envelopes of four distinct points.
MemoryBlock FmPart() {
    MemoryBlock b(1060);
    b.setByte(11, 5);
    for (int op = 0; op < 6; ++op) {
        b.setByte(128 * op + 215, 99 - 10 * op);
        const int rates[4] = {80, 45, 30, 60}, levels[4] = {99, 70, 55, 0};
        for (int k = 0; k < 4; ++k) {
            b.setByte(128 * op + 243 + 4 * k, rates[k]);
            b.setByte(128 * op + 227 + 4 * k, levels[k]);
        }
        b.setByte(128 * op + 219, 7); // detune 0
    }
    b.setByte(1050, 99); // pan centre
    b.setByte(1001, 100);
    return b;
}

// Over JACK an instrument's two ports carry one name, as a device's do: a
// client holds one port of a name, and a process one client (JackBackend),
// so the output's client runs in a process of its own, this program started
// again with --relay-output, which publishes the port and sends what it is
// given through its stdin.
class JackClients : public MidiClient {
public:
    // A server still busy with a client that went (a killed instrument) can
    // take longer to let a client in than the program waits at its start.
    static constexpr int kOpenWaitMs = 10000;
    // Each asks for a name of its own, so that a server that runs again gives
    // each the name it had (the first one back would otherwise take the plain
    // one): the program finds a port it chose by its client's name. The
    // output's opens once the input's is in.
    static constexpr const char* kInputClient = "nq2se-fake";
    static constexpr const char* kOutputClient = "nq2se-fake-01";

    JackClients() : m_in(LetIn(QString::fromLatin1(kInputClient))) {
        if (!m_in->isValid())
            return;
        m_relay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_relay.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--relay-output")});
        m_relayIn = answer(kOpenWaitMs + 5000) == "in";
    }
    ~JackClients() override {
        m_relay.closeWriteChannel(); // it ends with its stdin, closing its client
        if (!m_relay.waitForFinished(5000))
            m_relay.kill();
    }
    bool isValid() const override { return m_in->isValid() && m_relayIn; }
    QString apiName() const override { return m_in->apiName(); }
    int numberOfSources() override { return m_in->numberOfSources(); }
    int numberOfDestinations() override { return m_in->numberOfDestinations(); }
    MidiEndpoint source(int index) override { return m_in->source(index); }
    MidiEndpoint destination(int index) override { return m_in->destination(index); }
    std::optional<QString> nameOfObject(int32_t id) override { return m_in->nameOfObject(id); }
    std::unique_ptr<MidiInputPort> createInputPort(const QString& name) override {
        return m_in->createInputPort(name);
    }
    std::unique_ptr<MidiOutputPort> createOutputPort(const QString& name) override {
        return m_in->createOutputPort(name);
    }
    std::unique_ptr<MidiVirtualSource> createSource(const QString& name) override {
        return std::make_unique<RelayedSource>(*this, name);
    }
    std::unique_ptr<MidiVirtualDestination> createDestination(const QString& name) override {
        return m_in->createDestination(name);
    }

    // A client let in by the server. A first look can also be refused at once
    // (servers starting and stopping beside this one): the client looks again
    // by itself and tells when it was let in.
    static std::unique_ptr<JackBackend> LetIn(const QString& name) {
        auto client = std::make_unique<JackBackend>(name, kOpenWaitMs);
        if (client->isValid())
            return client;
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        JackBackend& c = *client;
        c.setChangeHandler([&] {
            if (c.isValid())
                loop.quit();
        });
        bound.start(kOpenWaitMs);
        loop.exec();
        c.setChangeHandler(nullptr);
        return client;
    }

    // The relay's side: lines "open HEXNAME", "send HEXBYTES", "close" on its
    // stdin; it says "in" once let in, "opened" or "failed", and "closed".
    static int RelayOutput(QCoreApplication& app) {
        const std::unique_ptr<JackBackend> client = LetIn(QString::fromLatin1(kOutputClient));
        if (!client->isValid())
            return 77;
        const auto say = [](const char* word) {
            std::printf("%s\n", word);
            std::fflush(stdout);
        };
        say("in");
        std::unique_ptr<MidiVirtualSource> source;
        QByteArray pending;
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
            char buffer[65536];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                input.setEnabled(false);
                app.quit();
                return;
            }
            pending.append(buffer, static_cast<qsizetype>(n));
            for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (line.startsWith("send ")) {
                    if (source)
                        source->send(QByteArray::fromHex(line.mid(5)));
                } else if (line.startsWith("open ")) {
                    try {
                        source = client->createSource(QString::fromUtf8(QByteArray::fromHex(line.mid(5))));
                        say("opened");
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "fake instrument's output: %s\n", e.what());
                        say("failed");
                    }
                } else if (line == "close") {
                    source.reset();
                    say("closed");
                }
            }
        });
        return app.exec();
    }

private:
    class RelayedSource : public MidiVirtualSource {
    public:
        RelayedSource(JackClients& clients, const QString& name) : m_clients(clients) {
            if (!m_clients.ask("open " + name.toUtf8().toHex(), "opened"))
                throw std::runtime_error("the output's client did not publish \"" + name.toStdString() + "\"");
        }
        ~RelayedSource() override { m_clients.ask("close", "closed"); }
        bool send(const QByteArray& bytes) override {
            m_clients.m_relay.write("send " + bytes.toHex() + '\n');
            return true;
        }

    private:
        JackClients& m_clients;
    };

    // The relay's next line, waited for at most waitMs.
    QByteArray answer(int waitMs) {
        QElapsedTimer clock;
        clock.start();
        while (!m_relay.canReadLine())
            if (clock.elapsed() >= waitMs ||
                !m_relay.waitForReadyRead(static_cast<int>(std::max<qint64>(1, waitMs - clock.elapsed()))))
                return {};
        return m_relay.readLine().trimmed();
    }
    bool ask(const QByteArray& line, const QByteArray& word) {
        m_relay.write(line + '\n');
        return answer(kOpenWaitMs) == word;
    }

    std::unique_ptr<JackBackend> m_in;
    QProcess m_relay;
    bool m_relayIn = false;
};

class EchoingInstrument : public DumpInstrument {
public:
    EchoingInstrument(MidiClient& client, const QString& name, bool echo, bool dumps, bool switchedOn)
        : DumpInstrument(client, name, switchedOn), m_echo(echo), m_dumps(dumps) {}

    bool objects = false;
    FakeObjectProtocol& objectStore() { return m_objects; }

protected:
    void handle(const QByteArray& message) override {
        if ((objects || m_dumps) && FakeObjectProtocol::IsObjectMessage(message)) {
            for (const QByteArray& reply : m_objects.Handle(message))
                send(reply);
            return;
        }
        if (m_echo && message.size() >= 2 && Bytes::at(message, 0) == 0xF0 && Bytes::at(message, 1) == 0x7D)
            send(message);
        else if (m_dumps)
            DumpInstrument::handle(message);
        else
            FakeInstrument::handle(message);
    }

    // A chain stored from the edit chain can be read back as a stored chain
    // (of the six boxes the fake holds).
    void stored(const StoreCommand& store) override {
        if (store.area == 2) {
            ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(1);
            parts.name = store.name;
            NQ1ProgClass program;
            ProgramFixtures::Receive(program, parts);
            const MemoryBlock image = program.Render_Obj();
            m_objects.Put(138, store.id, store.name, image.mid(20, image.size() - 20).toByteArray());
        }
        if (store.area == 13)
            m_objects.Put(156, store.id, store.name,
                          ChainFixture::StoredChainImage(store.name, ChainFixture::SixBoxes()).toByteArray().mid(20));
    }

private:
    bool m_echo;
    bool m_dumps;
    FakeObjectProtocol m_objects;
};

// Master blocks with a few settings away from zero: tune -100, tempo 120.05,
// local keyboard on channel 16, the effects of channel 1 allocated, AUX 1
// override on.
void loadMaster(DumpInstrument& synth, int program) {
    MemoryBlock midi(120);
    midi.setUInt16BE(3, 0xFF9C);
    midi.setUInt16BE(25, 12005);
    midi.setByte(64, 16);
    MultiMasterParts::PutMaster(synth, 0, midi);
    MemoryBlock fx(400);
    fx.setByte(2, 1);
    fx.setByte(167, 1);
    MultiMasterParts::PutMaster(synth, 1, fx);
    MultiMasterParts::PutMaster(synth, 2, MemoryBlock(902));
    MultiMasterParts::PutMaster(synth, 3, MultiMasterParts::MixerBlock({{program, 0, 0, 0}}));
}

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
    // The zones' CC sequencers: 8, 16, 4 and 12 steps.
    MultiMasterParts::PutEditMultiCCS(synth, {ProgramFixtures::CCSequencer(8), ProgramFixtures::CCSequencer(16),
                                              ProgramFixtures::CCSequencer(4), ProgramFixtures::CCSequencer(12)});
    // The zones' channels play four-layer programs.
    for (int channel = 0; channel < 4; ++channel) {
        ProgramFixtures::ProgramParts program = ProgramFixtures::LayerProgram(4);
        // The first channel's arpeggiator is a step sequence, the others classic.
        program.arpeggiator =
            channel == 0 ? ProgramFixtures::StepArpeggiator(8) : ProgramFixtures::ClassicArpeggiator();
        ProgramFixtures::Hold(synth, 0, channel, program);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--relay-output")))
        return JackClients::RelayOutput(app);
    // As the program chooses: JACK where no ALSA sequencer is there.
    bool jack = !QFile::exists(QStringLiteral("/dev/snd/seq"));
    QString name = QStringLiteral("NQ2 SE");
    bool echo = false;
    bool dumps = false;
    bool log = false;
    QString listedPrefix;
    int layers = 0;
    bool multi = false;
    bool objects = false;
    bool fm = false;
    bool chains = false;
    bool catalogue = false;
    int programs = 0;
    int program = 0;
    bool organ = false;
    std::vector<std::pair<int, int>> withheld;
    int portsApartMs = -1;
    bool outputFirst = false;
    int storeDelayMs = 0;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--api" && i + 1 < args.size()) {
            jack = args[++i] == "jack";
        } else if (args[i] == "--name" && i + 1 < args.size()) {
            name = args[++i];
        } else if (args[i] == "--echo") {
            echo = true;
        } else if (args[i] == "--dumps") {
            dumps = true;
        } else if (args[i] == "--log") {
            log = true;
        } else if (args[i] == "--say-listed" && i + 1 < args.size()) {
            listedPrefix = args[++i];
        } else if (args[i] == "--objects") {
            objects = true;
        } else if (args[i] == "--fm") {
            fm = true;
        } else if (args[i] == "--chains") {
            chains = true;
            dumps = true;
        } else if (args[i] == "--catalogue") {
            catalogue = true;
            dumps = true;
        } else if (args[i] == "--multi") {
            multi = true;
            dumps = true;
        } else if (args[i] == "--programs" && i + 1 < args.size()) {
            programs = std::clamp(args[++i].toInt(), 1, 4095);
            objects = true;
        } else if (args[i] == "--program" && i + 1 < args.size()) {
            program = std::clamp(args[++i].toInt(), 0, 8191);
            dumps = true;
        } else if (args[i] == "--withhold" && i + 1 < args.size()) {
            const QStringList part = args[++i].split(':');
            withheld.emplace_back(part.value(0).toInt(), part.value(1).toInt());
            dumps = true;
        } else if (args[i] == "--ports-apart" && i + 1 < args.size()) {
            portsApartMs = std::max(0, args[++i].toInt());
        } else if (args[i] == "--store-delay" && i + 1 < args.size()) {
            storeDelayMs = std::max(0, args[++i].toInt());
            dumps = true;
        } else if (args[i] == "--output-first") {
            outputFirst = true;
        } else if (args[i] == "--organ") {
            organ = true;
            dumps = true;
        } else if (args[i] == "--layers" && i + 1 < args.size()) {
            layers = std::clamp(args[++i].toInt(), 1, 32);
            dumps = true;
        }
    }

    int code = 0;
    {
        const std::unique_ptr<MidiClient> midi =
            jack ? std::unique_ptr<MidiClient>(std::make_unique<JackClients>())
                 : std::make_unique<RtMidiBackend>(QStringLiteral("nq2se-fake"), RtMidi::LINUX_ALSA);
        MidiClient& client = *midi;
        std::unique_ptr<EchoingInstrument> instrument;
        try {
            if (!client.isValid())
                throw std::runtime_error("no MIDI service");
            instrument = std::make_unique<EchoingInstrument>(client, name, echo, dumps, portsApartMs < 0);
            instrument->objects = objects;
            instrument->storeDelayMs = storeDelayMs;
            if (dumps)
                loadMaster(*instrument, program);
            if (layers > 0) {
                ProgramFixtures::ProgramParts program = ProgramFixtures::LayerProgram(layers);
                if (fm)
                    program.layers[0].setByte(17, program.layers[0].byteAt(17) | 32);
                else // the fixture's bytes mark some layers FM: without --fm none is
                    for (MemoryBlock& l : program.layers)
                        l.setByte(17, l.byteAt(17) & ~32);
                for (int channel = 0; channel < 16; ++channel) {
                    program.arpeggiator = channel == 0 ? ProgramFixtures::StepArpeggiator(8)
                                                       : ProgramFixtures::ClassicArpeggiator();
                    ProgramFixtures::Hold(*instrument, 0, channel, program);
                    // Every FM layer has its FM part: the other layers' bytes may mark them FM too.
                    for (int layer = 0; fm && layer < layers; ++layer)
                        if (program.layers[size_t(layer)].byteAt(17) & 32)
                            instrument->setPart(DumpInstrument::Key(0, 2, channel, 9, layer),
                                                MIDI_codec_Module::Data_Pack(FmPart()).toByteArray());
                }
            }
            if (organ)
                ProgramFixtures::Hold(*instrument, 0, 0, ProgramFixtures::OrganProgram());
            if (multi)
                holdEditMulti(*instrument);
            if (chains)
                for (int channel = 0; channel < 16; ++channel)
                    for (int chain : {0, 1, 2, 3, 32, 33, 35})
                        ChainFixture::HoldModulated(*instrument, channel, chain,
                                                    "FAKE CHAIN " + QByteArray::number(chain),
                                                    ChainFixture::SixBoxes());
            if (catalogue)
                ChainFixture::HoldCatalogue(*instrument);
            for (const auto& [part, index] : withheld) {
                instrument->dropPart(DumpInstrument::Key(0, 2, 0, part, index));
                instrument->answerMissing = false;
            }
            for (int k = 0; k < programs; ++k) {
                for (int id : {1030 + k, 4096 + k}) {
                    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(std::max(layers, 1));
                    parts.name = "Fake Grand " + QByteArray::number(id);
                    NQ1ProgClass program;
                    ProgramFixtures::Receive(program, parts);
                    const MemoryBlock image = program.Render_Obj();
                    instrument->objectStore().Put(138, id, parts.name,
                                                  image.mid(20, image.size() - 20).toByteArray());
                }
            }
            if (log)
                instrument->onReceived = [](const QByteArray& message) {
                    std::fprintf(stderr, "%s\n", message.toHex(' ').toUpper().constData());
                    std::fflush(stderr);
                };
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fake instrument: %s\n", e.what());
            return 77;
        }
        // The second port, when they come apart.
        const auto secondPort = [&] {
            if (!instrument->isOn())
                outputFirst ? instrument->switchOnInput() : instrument->switchOnOutput();
        };
        QTimer second;
        if (portsApartMs >= 0) {
            outputFirst ? instrument->switchOnOutput() : instrument->switchOnInput();
            second.setSingleShot(true);
            QObject::connect(&second, &QTimer::timeout, &app, secondPort);
            second.start(portsApartMs);
        }
        QSocketNotifier stdinClosed(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&stdinClosed, &QSocketNotifier::activated, &app, [&] {
            char buffer[256];
            const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0)
                app.quit();
            else if (std::memchr(buffer, '\n', static_cast<size_t>(n)))
                secondPort();
        });
        std::printf("ready\n");
        std::fflush(stdout);
        // Its own lists, looked at in this process: no client of the server comes or goes for it.
        QTimer listedLook;
        if (!listedPrefix.isEmpty()) {
            listedLook.setInterval(10);
            QObject::connect(&listedLook, &QTimer::timeout, &app, [&] {
                bool listed = false;
                for (int i = 0, n = client.numberOfSources(); i < n && !listed; ++i)
                    listed = client.source(i).backendName.startsWith(listedPrefix);
                for (int i = 0, n = client.numberOfDestinations(); i < n && !listed; ++i)
                    listed = client.destination(i).backendName.startsWith(listedPrefix);
                if (!listed)
                    return;
                listedLook.stop();
                std::printf("listed\n");
                std::fflush(stdout);
            });
            listedLook.start();
        }
        code = app.exec();
    }
    return code;
}
