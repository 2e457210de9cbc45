// At the instrument's return, with Program Common (or the layer editor) open,
// each part of the channel's program is asked for once: the return's own asks
// and the window's ask again after the return name no part twice.
#include "app/App.h"
#include "editors/layer/LAYR.h"
#include "editors/program/PrgCOMM.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/StartUpHandshake.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/PowerCycle.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "windows/frame/EditorWindow.h"

#include <QApplication>
#include <QMap>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace D = Declaration_Module;
namespace N = Commands::Names;

// Counted from 0, so this is the third channel. The simulated instrument's program, the current
// channel and the expected request addresses are all built from it and have to agree.
constexpr int kReturnChannel = 2;

// Runs the started program against a simulated instrument on a MIDI loop. A test calls start,
// opens a window, lets the traffic settle, and then counts the requests the instrument logged from
// a remembered position onwards.
class ReturnAsks : public ::testing::Test {
protected:
    // close() may leave the deletion to a posted event, so the deferred deletes are delivered
    // here; the windows are then gone before the program they belong to is closed.
    void TearDown() override {
        for (QWidget* w : {static_cast<QWidget*>(PrgCOMM::ifOpen()), static_cast<QWidget*>(LAYR::ifOpen())})
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }
    void start() {
        // The instrument gets its contents before the ports open, so that it has something to
        // answer with as soon as the start-up asks.
        TestSupport::PutStartUpMasters(synth);
        ProgramFixtures::Hold(synth, 0, kReturnChannel, parts);
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow();
        // Both conditions must hold, and a handshake that does not exist yet counts as not ready.
        // Despite its name, offline is expected to be true here, once the instrument has answered.
        ASSERT_TRUE(MidiRig::waitFor([] {
            auto* h = StartUpHandshake::current();
            return Global_Module::offline && h && h->state() == StartUpHandshake::State::Done;
        })) << "the instrument answered";
        D::CUR_CHANNEL = kReturnChannel;
        D::CUR_LAYER = 0;
    }
    // Moves the fake clock on by 1000 first, so an activation never carries the same time as the
    // one before. The event is sent directly, so the test doesn't depend on the desktop giving the
    // window focus.
    void activate(QWidget* w) {
        now += 1000;
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
    }
    // Until everything asked has been answered and the windows' delayed asks ran.
    void settle() {
        const auto askDue = [] {
            PrgCOMM* w = PrgCOMM::ifOpen();
            return w && w->Dreq().isActive();
        };
        // A delayed ask sends new requests after the log has gone quiet, so one wait is not
        // enough. The loop ends only when the log has settled and no ask is due.
        for (;;) {
            TestSupport::SettleLog([this] { return synth.received().size(); });
            if (!askDue())
                return;
            ASSERT_TRUE(TestSupport::WaitFor([&] { return !askDue(); }));
        }
    }
    // The dump requests the instrument received from `from` on, by their
    // addressing bytes (area, bank, program, channel, part, index), counted.
    QMap<QString, int> requests(size_t from) const {
        QMap<QString, int> asked;
        const auto& got = synth.received();
        for (size_t i = from; i < got.size(); ++i) {
            const QByteArray& m = got[i];
            // Keeps messages of 13 bytes that start with F0 and have 0 at offset 11; bytes 5 to 10
            // form the key. A request for the common of channel 2 is thus counted under "02 00 00
            // 02 00 00".
            if (m.size() == 13 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 11) == 0)
                ++asked[QString::fromLatin1(m.mid(5, 6).toHex(' ').toUpper())];
        }
        return asked;
    }
    // Lists the addresses asked for more than once, with their count, such as "02 00 00 02 00 00
    // x2", so a failure names the part.
    static QStringList repeated(const QMap<QString, int>& asked) {
        QStringList twice;
        for (auto it = asked.begin(); it != asked.end(); ++it)
            if (it.value() > 1)
                twice << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        return twice;
    }
    // "02 00 00 02 00 00": the common of channel 3's edit program.
    static QString part(int area, int part, int index = 0) {
        // Each number becomes two hex digits, and the trip through bytes and back gives the
        // spacing and upper case of the keys in requests(); otherwise the lookup would find
        // nothing.
        return QString::fromLatin1(
            QByteArray::fromHex(QByteArray::number(area, 16).rightJustified(2, '0') + "0000" +
                                QByteArray::number(kReturnChannel, 16).rightJustified(2, '0') +
                                QByteArray::number(part, 16).rightJustified(2, '0') +
                                QByteArray::number(index, 16).rightJustified(2, '0'))
                .toHex(' ')
                .toUpper());
    }

    // The order of these members matters: device is created from rig's loop and synth refers to
    // device, and they are destroyed in the reverse order.
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
    RecordingPrompt user;
    qint64 now = 1'000'000;
    // The lambda reads now at each call, so activate() can move the windows' time on without
    // replacing the clock again.
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [this] { return now; }};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

} // namespace

TEST_F(ReturnAsks, EachPartOnceWithProgramCommonOrTheLayerEditorOpen) {
    start();
    const struct {
        const char* window;
        std::function<QWidget*()> open;
    } cases[] = {
        {"Program Common",
         [] {
             Commands::Run(N::ProgramEdit, kReturnChannel, true);
             return static_cast<QWidget*>(PrgCOMM::ifOpen());
         }},
        {"the layer editor",
         [] {
             Commands::Run(N::LayerEdit, kReturnChannel, 0, true);
             return static_cast<QWidget*>(LAYR::ifOpen());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QPointer<QWidget> w = c.open();
        ASSERT_TRUE(w);
        activate(w);
        settle();
        // Taken after the window's own first asks have been answered, so only the traffic of the
        // power cycle and what follows it is counted.
        const size_t before = synth.received().size();
        ASSERT_TRUE(TestSupport::SwitchOffAndOn(synth));
        settle();
        const QMap<QString, int> asked = requests(before);
        // Without this check the next one would also pass if nothing had been asked at all.
        EXPECT_GE(asked.value(part(2, 0)), 1) << "the common was asked";
        EXPECT_TRUE(repeated(asked).isEmpty()) << repeated(asked).join(", ").toStdString();
        // The window has to be gone before the next case, or both windows would be open at the
        // next return and the asks could not be put down to one of them.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
