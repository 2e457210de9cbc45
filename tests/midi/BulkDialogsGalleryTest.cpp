// The bulk transmit and receive dialogs in the gallery, with their controls
// where the user finds them.
#include "midi/ClockWin.h"
#include "midi/Connection.h"
#include "midi/M_REC.h"
#include "midi/M_TRN.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "ui/widgets/canvas/Static_Text.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs look on the dialog once it is shown, then closes it. The dialog is the
// active window, as the window system makes a dialog just opened: its field
// with the focus shows its frame whatever window an earlier test left active.
template <class T> void WhenShown(const std::function<void(T&)>& look) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        T* w = T::ifOpen();
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        QApplication::setActiveWindow(w);
        look(*w);
        w->CloseNow();
    });
    timer->start();
}

} // namespace

TEST(BulkDialogsGallery, TransmitDialog) {
    bool seen = false;
    WhenShown<M_TRN>([&](M_TRN& w) {
        seen = true;
        Gallery::Render(w, "M_TRN");
        EXPECT_EQ(w.size(), QSize(409, 96));
        EXPECT_EQ(w.windowTitle(), "Transmit");
        EXPECT_EQ(w.StatT->text(), "Transmit Intonation Table Data:");
        EXPECT_EQ(w.E_From->text(), "32");
        EXPECT_EQ(w.E_To->text(), "127");
        EXPECT_EQ(w.PBar->geometry(), QRect(15, 21, 380, 17));
        EXPECT_EQ(w.E_From->geometry(), QRect(53, 64, 36, 18));
        EXPECT_EQ(w.E_To->geometry(), QRect(116, 64, 36, 18));
        EXPECT_EQ(w.CancelCom->geometry(), QRect(195, 62, 60, 20));
        EXPECT_EQ(w.StopCom->geometry(), QRect(265, 62, 60, 20));
        EXPECT_EQ(w.StartCom->geometry(), QRect(335, 62, 60, 20));
        EXPECT_TRUE(w.StartCom->isDefault());
        // Four digits and "From" stay whole.
        w.E_From->setText(QStringLiteral("8191"));
        w.E_To->setText(QStringLiteral("8191"));
        ExpectNoTextCut(&w);
    });
    ASSERT_TRUE(M_TRN::ShowMe(475));
    EXPECT_TRUE(seen);
}

TEST(BulkDialogsGallery, ReceiveDialog) {
    bool seen = false;
    WhenShown<M_REC>([&](M_REC& w) {
        seen = true;
        Gallery::Render(w, "M_REC");
        EXPECT_EQ(w.size(), QSize(397, 94));
        EXPECT_EQ(w.windowTitle(), "Receive");
        EXPECT_EQ(w.StatT->text(), "Receive CCS Presets:");
        EXPECT_EQ(w.E_From->text(), "1");
        EXPECT_EQ(w.E_To->text(), "8191");
        EXPECT_EQ(w.PBar->geometry(), QRect(15, 21, 367, 17));
        EXPECT_EQ(w.Stat->geometry(), QRect(15, 41, 367, 16));
        EXPECT_EQ(w.CancelCom->geometry(), QRect(220, 61, 75, 20));
        EXPECT_EQ(w.StartCom->geometry(), QRect(307, 61, 75, 20));
        ExpectNoTextCut(&w);
    });
    ASSERT_TRUE(M_REC::ShowMe(4775));
    EXPECT_TRUE(seen);
    NQ1_MIDI_Declarations_Module::Reset_IOI();
}

// A scan that ends with failures keeps the dialog up naming them: the line
// wraps, the dialog grows to hold it whole, and nothing stands on it.
TEST(BulkDialogsGallery, ReceiveDialogNamesEveryFailureWhole) {
    struct Case {
        const char* what;
        QStringList failures;
        bool counted; // the line ends by counting the failures it leaves out
    };
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("%1: object being edited").arg(4102 + i);
    const Case cases[] = {
        {"two", {"4102: bad checksum in the chunk at offset 512", "4105: object being edited"}, false},
        {"forty", many, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        WhenShown<M_REC>([&](M_REC& w) {
            seen = true;
            for (const QString& line : c.failures)
                w.ReportFailure(line);
            w.CloseActions();
            if (!c.counted)
                Gallery::Render(w, "M_REC_Failed");
            const QString text = w.Stat->text();
            EXPECT_TRUE(text.startsWith("Failed: " + c.failures[0] + "; " + c.failures[1]))
                << text.toStdString();
            EXPECT_EQ(text.contains(" more"), c.counted) << text.toStdString();
            EXPECT_EQ(w.Stat->toolTip(), c.failures.join('\n')) << "the tool tip lists every failure";
            EXPECT_GE(w.Stat->height(), w.Stat->heightForWidth(w.Stat->width())) << "no line is cut";
            EXPECT_TRUE(w.rect().contains(w.Stat->geometry()));
            EXPECT_LE(w.Stat->height(), 5 * QFontMetrics(w.Stat->font()).lineSpacing() + 2);
            for (QWidget* below : {static_cast<QWidget*>(w.CancelCom), static_cast<QWidget*>(w.E_From),
                                   static_cast<QWidget*>(w.E_To)}) {
                EXPECT_FALSE(below->geometry().intersects(w.Stat->geometry()))
                    << "nothing stands on the line";
                EXPECT_TRUE(w.rect().contains(below->geometry()));
            }
            EXPECT_EQ(w.CancelCom->text(), "Close");
        });
        ASSERT_TRUE(M_REC::ShowMe(4775));
        EXPECT_TRUE(seen);
        NQ1_MIDI_Declarations_Module::Reset_IOI();
    }
}

// While the instrument is away the receive says why it waits on its status
// line, whole: a reason longer than the line wraps, and the dialog grows to
// hold it, nothing standing on it.
TEST(BulkDialogsGallery, ReceiveDialogSaysWhyItWaitsWhole) {
    struct Case {
        const char* why;
        int lines;
    };
    const Case cases[] = {
        {"Not Connected: the MIDI server stopped", 1},
        {"Not Connected: the instrument's ports are not there. Switch it on, or choose them in MIDI Setup.", 2},
        {"Not Connected: the MIDI server runs but has not taken the program in yet (it may still hold the name "
         "of a run that ended); it is asked again every second",
         3},
    };
    const QString before = Connection::instance().text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Connection::instance().set(c.why);
        const QString whole = QStringLiteral("Waiting at 4208 - ") + c.why;
        bool seen = false;
        WhenShown<M_REC>([&](M_REC& w) {
            seen = true;
            const int height = w.height();
            w.SetStatusText(QStringLiteral("Receiving... 4207  Short"));
            w.SetStatusText(ClockWin::AwayText(4208));
            if (c.lines == 2)
                Gallery::Render(w, "M_REC_Waiting");
            EXPECT_EQ(w.Stat->text(), whole);
            EXPECT_EQ(w.StatusText(), whole);
            EXPECT_EQ(w.Stat->toolTip(), QString()) << "nothing to hold in a tip";
            const QFontMetrics metrics(w.Stat->font());
            const int needed =
                metrics.boundingRect(QRect(0, 0, w.Stat->width(), 10000), Qt::TextWordWrap, whole).height();
            EXPECT_EQ((needed + metrics.lineSpacing() / 2) / metrics.lineSpacing(), c.lines)
                << "the case is meant to take that many lines";
            EXPECT_GE(w.Stat->height(), needed) << "no line is cut";
            EXPECT_TRUE(w.rect().contains(w.Stat->geometry()));
            EXPECT_EQ(w.height() > height, c.lines > 1) << "the dialog grows only for a line that wraps";
            for (QWidget* below : {static_cast<QWidget*>(w.CancelCom), static_cast<QWidget*>(w.StartCom),
                                   static_cast<QWidget*>(w.E_From), static_cast<QWidget*>(w.E_To)}) {
                EXPECT_FALSE(below->geometry().intersects(w.Stat->geometry())) << "nothing stands on the line";
                EXPECT_TRUE(w.rect().contains(below->geometry()));
            }
            // The receive goes on: a short line again, in the dialog as it grew.
            const int grown = w.height();
            w.SetStatusText(QStringLiteral("Receiving... 4208  Short"));
            EXPECT_EQ(w.Stat->text(), QStringLiteral("Receiving... 4208  Short"));
            EXPECT_EQ(w.height(), grown) << "the dialog does not jump back";
        });
        ASSERT_TRUE(M_REC::ShowMe(8));
        EXPECT_TRUE(seen);
        NQ1_MIDI_Declarations_Module::Reset_IOI();
    }
    Connection::instance().set(before);
}
