// The bulk transmit and receive dialogs in the gallery, with their controls
// where the user finds them.
#include "midi/M_REC.h"
#include "midi/M_TRN.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "ui/widgets/canvas/Static_Text.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs look on the dialog once it is shown, then closes it.
template <class T> void WhenShown(const std::function<void(T&)>& look) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, look] {
        T* w = T::ifOpen();
        if (!w || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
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
