#include "librarian/AboutWin.h"

#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

struct OpenBox {
    ScopedValue<QString> version{AboutWin::ShortVersion, QStringLiteral("2.0.1")};
    QPointer<AboutWin> w = &AboutWin::instance();
    ~OpenBox() { delete w.data(); }
    static bool goneSoon(QPointer<AboutWin>& w) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull();
    }
};

} // namespace

// The credits move up a pixel a tick, 16 pixels a line, and start again
// after the last line's tick.
TEST(AboutWin, CreditsScrollAndWrap) {
    OpenBox box;
    AboutWin& w = *box.w;
    ASSERT_EQ(w.NSS.size(), 24);
    EXPECT_EQ(w.NSS[0], QString());
    EXPECT_EQ(w.g3, 0);
    w.Timer2().stop();
    w.Timer2_Action();
    EXPECT_EQ(w.P().size(), QSize(166, 138));
    EXPECT_EQ(w.g3, 1);
    for (int tick = 1; tick < 345; ++tick)
        w.Timer2_Action();
    EXPECT_EQ(w.g3, 345);
    w.Timer2_Action();
    EXPECT_EQ(w.g3, 0);
    EXPECT_EQ(w.Timer2().interval(), 120);
}

// The credits scroll over a recessed panel of their own: darker than the
// brushed splash beside it and even, with nothing of the logo in it, so the
// white lines read.
TEST(AboutWin, CreditsStandOnTheirOwnDarkPanel) {
    OpenBox box;
    AboutWin& w = *box.w;
    w.Timer2().stop();
    ASSERT_TRUE(w.P().isNull()) << "before the first tick only the backdrop shows there";
    const QImage shown = CanvasEvents::render(w);
    const auto grey = [&](QRect r, int& low, int& high) {
        int64_t sum = 0;
        low = 255;
        high = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const int g = qGray(shown.pixel(x, y));
                sum += g;
                low = std::min(low, g);
                high = std::max(high, g);
            }
        return int(sum / (int64_t(r.width()) * r.height()));
    };
    int low = 0, high = 0, besideLow = 0, besideHigh = 0;
    const int panel = grey(AboutWin::kCredits, low, high);
    const int beside = grey(QRect(340, AboutWin::kCredits.top(), 12, AboutWin::kCredits.height()), besideLow,
                            besideHigh);
    EXPECT_LE(panel + 8, beside) << "the panel is darker than the splash beside it";
    EXPECT_LE(high, 0x30) << "nothing bright under the credits";
    EXPECT_LE(high - low, 0x18) << "an even panel";
}

// The version label, and the foot lines white, centred, not bold and both
// inside the picture.
TEST(AboutWin, LabelsAfterOpening) {
    OpenBox box;
    AboutWin& w = *box.w;
    EXPECT_EQ(w.VerLab()->text(), QStringLiteral("Version 2.0.1"));
    EXPECT_EQ(w.Regfff()->text(), QStringLiteral("Credits:"));
    EXPECT_FALSE(w.LabCp()->font().bold());
    EXPECT_TRUE(w.LabCp()->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(w.LabCp()->y(), w.LabelDS()->y() + 15);
    EXPECT_LE(w.LabCp()->geometry().bottom(), w.height() - 1);
    EXPECT_LE(w.LabelDS()->y(), 342);
    EXPECT_FALSE(w.LabelDS()->text().isEmpty());
    EXPECT_FALSE(w.LabCp()->text().isEmpty());
}

// A press closes it at once; losing the focus closes it 100 ms later, unless
// it is active again before; Escape closes it.
TEST(AboutWin, WaysToClose) {
    {
        OpenBox box;
        box.w->show();
        CanvasEvents::press(*box.w, 10, 10);
        EXPECT_TRUE(OpenBox::goneSoon(box.w));
    }
    {
        OpenBox box;
        box.w->show();
        box.w->activateWindow();
        (void)QTest::qWaitForWindowActive(box.w); // the platform's own activation comes first
        QEvent off(QEvent::WindowDeactivate);
        QApplication::sendEvent(box.w, &off);
        EXPECT_TRUE(box.w->TimerClose().isActive());
        QEvent on(QEvent::WindowActivate);
        QApplication::sendEvent(box.w, &on);
        EXPECT_FALSE(box.w->TimerClose().isActive());
        QApplication::sendEvent(box.w, &off);
        EXPECT_TRUE(TestSupport::WaitFor([&] { return OpenBox::goneSoon(box.w); }));
    }
    {
        OpenBox box;
        box.w->show();
        CanvasEvents::key(*box.w, Qt::Key_Escape);
        EXPECT_TRUE(OpenBox::goneSoon(box.w));
    }
}

// A box over it takes the keyboard from it (a dialog a command opens from a
// key pressed here is parented to it, the active window): it closes once the
// box's loop has ended, not under it, where its delete took the box along.
TEST(AboutWin, LosingTheKeyboardToABoxOverItClosesItOnceTheBoxHasEnded) {
    OpenBox open;
    open.w->show();
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Question, QString(), QStringLiteral("Go on?"),
                                                QMessageBox::Yes | QMessageBox::No, open.w);
    bool stayed = false;
    bool fired = false;
    QObject::connect(&open.w->TimerClose(), &QTimer::timeout, box, [&] { fired = true; });
    QTimer::singleShot(0, box, [&] {
        QEvent off(QEvent::WindowDeactivate);
        QApplication::sendEvent(open.w, &off);
        const bool closeCame = TestSupport::WaitFor([&] { return !open.w || fired; });
        stayed = closeCame && open.w && open.w->isVisible();
        if (box)
            box->button(QMessageBox::Yes)->click();
    });
    box->exec();
    EXPECT_TRUE(stayed) << "the about box closed under the box over it";
    EXPECT_TRUE(box) << "the box went with the about box";
    delete box.data();
    QApplication::setActiveWindow(nullptr);
    EXPECT_TRUE(TestSupport::WaitFor([&] { return OpenBox::goneSoon(open.w); }))
        << "the about box closes once the box has ended";
}
