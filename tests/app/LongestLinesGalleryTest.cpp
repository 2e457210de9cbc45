// The status lines of the windows with the longest texts they can show,
// after the real start-up: a text longer than its line is cut with an
// ellipsis inside the window, and the line's tip holds it whole.

#include "app/App.h"
#include "editors/multi/SetupWin.h"
#include "editors/performance/MixerNQ1Class.h"
#include "editors/performance/MixerP.h"
#include "midi/Connection.h"
#include "midi/MIDI_IO.h"
#include "model/ModelNotifications.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/ConnectionWords.h"
#include "support/Gallery.h"
#include "support/MultiFixture.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "support/StartedProgramFixture.h"
#include "support/TextFits.h"
#include "support/WaitFor.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/values/FitLabel.h"
#include "windows/main/VMAIN.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

namespace N = Commands::Names;

class LongestLines : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override {
        return {SetupWin::ifOpen(), MixerP::ifOpen(), MIDI_IO::exists() ? &MIDI_IO::instance() : nullptr};
    }
};

// The line drawn cut, the whole text in its tip, and the line inside its window.
void expectCutWithTip(const FitLabel& line, const QString& whole) {
    EXPECT_EQ(line.text(), whole);
    EXPECT_TRUE(line.Cut()) << "the case is meant to be longer than the line";
    EXPECT_TRUE(line.ShownText().endsWith(QChar(0x2026))) << line.ShownText().toStdString();
    EXPECT_TRUE(line.TipText().contains(whole));
    EXPECT_TRUE(line.window()->rect().contains(QRect(line.mapTo(line.window(), QPoint(0, 0)), line.size())));
}

} // namespace

TEST_F(LongestLines, ALineLongerThanItsPlaceIsCutInsideTheWindowAndWholeInItsTip) {
    App::OpenMainWindow();
    // The multi editor: an operation's report with the connection's words.
    const QString report =
        QStringLiteral("The multi's common settings did not arrive from the instrument. Nothing was done "
                       "yet. Not Connected: the instrument's ports are not there. Switch it on, or choose "
                       "them in MIDI Setup.");
    Commands::Run(N::SETUPEDITZones);
    QPointer<SetupWin> multi = SetupWin::ifOpen();
    ASSERT_TRUE(multi);
    multi->Status(report);
    auto* stat = qobject_cast<FitLabel*>(multi->Stat());
    ASSERT_NE(stat, nullptr);
    // Beside four zone buttons the line comes down to the zone pane: three lines hold the report.
    EXPECT_EQ(stat->geometry(), QRect(585, 1, 380, 53));
    EXPECT_FALSE(stat->Cut()) << stat->ShownText().toStdString();
    Gallery::Render(*multi, QStringLiteral("SetupWin_LongReport"));
    // Twice as long it is cut.
    multi->Status(report + QLatin1Char(' ') + report);
    expectCutWithTip(*stat, report + QLatin1Char(' ') + report);
    Gallery::Render(*multi, QStringLiteral("SetupWin_LongestLine"));
    ExpectNoTextCut(multi);

    // With the zone buttons under the line's right part (eleven zones and
    // more) it keeps to the two lines above them; the multi editor's own
    // words for a multi not received show whole on both.
    const QString notReceived =
        QStringLiteral("The multi was not received. Not Connected. Connect the instrument in MIDI Setup. Its "
                       "settings show here once the instrument answers.");
    for (const int zones : {16, 10, 4}) {
        SCOPED_TRACE(zones);
        MultiFixture::ZoneSpec spec;
        std::vector<MemoryBlock> blocks;
        for (int z = 0; z < zones; ++z)
            blocks.push_back(MultiFixture::buildZone(spec));
        auto held = std::make_shared<MultiClass>();
        ASSERT_TRUE(held->OBJ_Set_Multi_Data(MultiFixture::buildImage(blocks, "LINES")));
        Program_Banks_Module::NQ1SET = held;
        multi->set_Buttons();
        EXPECT_EQ(stat->height(), zones > 10 ? 25 : 53);
        for (int z = 0; z < zones; ++z)
            EXPECT_FALSE(multi->ButZ(z)->geometry().intersects(stat->geometry())) << z;
        multi->Status(notReceived);
        EXPECT_FALSE(stat->Cut()) << stat->ShownText().toStdString();
        if (zones == 16)
            Gallery::Render(*multi, QStringLiteral("SetupWin_SixteenZones"));
    }

    // The mixer: every channel named.
    QStringList all;
    for (int c = 1; c <= 16; ++c)
        all << QString::number(c);
    // Longer than the two lines under the strips hold: what was not sent, for
    // every channel, and then the connection's words.
    const QString notSent =
        QStringLiteral("Not sent, their programs have not arrived yet: channel %1. Not read, they did not "
                       "answer: channel %1. Levels not sent, their programs have not arrived yet: channel %1. Nothing read: the mixer shows the editor's values. Not Connected: "
                       "the instrument's ports are not there. Switch it on, or choose them in MIDI Setup. "
                       "The instrument's values show once it answers.")
            .arg(all.join(", "));
    Commands::Run(N::MainMixer);
    QPointer<MixerP> mixer = MixerP::ifOpen();
    ASSERT_TRUE(mixer);
    mixer->Mix()->ShowStatus(notSent);
    auto* status = qobject_cast<FitLabel*>(mixer->Mix()->Status());
    ASSERT_NE(status, nullptr);
    expectCutWithTip(*status, notSent);
    EXPECT_EQ(status->ShownText().count(QLatin1Char('\n')), 1) << "two lines before the cut";
    Gallery::Render(*mixer, QStringLiteral("MixerP_LongestLine"));
    ExpectNoTextCut(mixer);

    // MIDI Setup: the longest connection words show whole on its two lines;
    // longer words than any the connection has would be cut.
    ScopedConnectionWords kept(QStringLiteral("Not Connected"));
    ASSERT_TRUE(Commands::Call(N::MIDIMIDISetup));
    MIDI_IO& setup = MIDI_IO::instance();
    auto* words = qobject_cast<FitLabel*>(setup.StatC);
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->geometry(), QRect(15, 0, 589, 28));
    for (const QString& said : {Connection::BusyText(),
                                QStringLiteral("Not Connected: the instrument's ports are not there. Switch it "
                                               "on, or choose them in MIDI Setup.")}) {
        SCOPED_TRACE(said.toStdString());
        Connection::instance().NotAnswered(said);
        EXPECT_EQ(words->text(), said);
        EXPECT_FALSE(words->Cut()) << words->ShownText().toStdString();
        if (said == Connection::BusyText())
            Gallery::Render(setup, QStringLiteral("MIDI_IO_LongestWords"));
    }
    const QString longer = Connection::BusyText() + QStringLiteral("; ") + Connection::BusyText();
    Connection::instance().NotAnswered(longer);
    expectCutWithTip(*words, longer);
    Gallery::Render(setup, QStringLiteral("MIDI_IO_LongestLine"));

    // The main window's status line: the longest refusal of a send.
    const QString refused =
        QStringLiteral("The edit program of channel 16 was not sent: it holds parts of another "
                       "program than program 8191, which the channel holds.");
    emit ModelNotifications::instance().statusNote(refused);
    StatClass* line = VMAIN::instance().StatO;
    EXPECT_EQ(line->Caption(), refused);
    EXPECT_TRUE(line->ShownCaption().endsWith(QChar(0x2026))) << line->ShownCaption().toStdString();
    EXPECT_EQ(line->toolTip(), refused);
    EXPECT_FALSE(line->testAttribute(Qt::WA_TransparentForMouseEvents)) << "its tip can show";
    Gallery::Render(VMAIN::instance(), QStringLiteral("VMAIN_LongestNote"));
    emit ModelNotifications::instance().statusNote(QStringLiteral("Zone 3 pasted"));
    EXPECT_EQ(line->toolTip(), QString()) << "a whole note needs no tip";
}
