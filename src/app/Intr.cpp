#include "app/Intr.h"

#include "app/App.h"
#include "platform/Miscellaneous.h"
#include "platform/ErrorPolicy.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

QPointer<Intr> s_intr;

QLabel* label(QWidget* parent, QRect at, Qt::Alignment align, int points, bool bold, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setAlignment(align);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QFont f = l->font();
    f.setItalic(true);
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #1DB1E2; background: transparent;"));
    return l;
}

} // namespace

Intr& Intr::instance() {
    if (!s_intr) {
        s_intr = new Intr();
        s_intr->show();
        // The ticks start once the window is up: a show that handles events
        // on its way would otherwise take the first tick, and the load, before it.
        s_intr->m_opened.start();
        s_intr->Timer3.start();
    }
    return *s_intr;
}

bool Intr::exists() {
    return !s_intr.isNull();
}

Intr::Intr() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setMinimumSize(64, 64);
    resize(500, 377);
    LabelDS = label(this, {169, 342, 305, 16}, Qt::AlignHCenter, 11, false,
                    tr("Editor and librarian for the NQ2 SE"));
    LabCp = label(this, {179, 360, 305, 16}, Qt::AlignHCenter, 11, true, tr("All rights reserved."));
    VerLab = label(this, {10, 0, 204, 16}, Qt::AlignLeft, 12, false, QStringLiteral("Ver"));
    VerLab->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    Timer3.setInterval(TickMs);
    Timer3.setSingleShot(false);
    connect(&Timer3, &QTimer::timeout, this,
            [this] { Platform::Guarded("splash window timer", [this] { Timer3_Action(); }); });
    Event_Open();
}

void Intr::Event_Open() {
    // A missing splash picture leaves the window at its own size: the start-up
    // goes on all the same, since the timer below carries its last two steps.
    Platform::Guarded("laying out the splash window", [this] {
        if (const auto picture = Pictures::Splash_new())
            setFixedSize(picture->width(), picture->height());
        else
            Platform::LogError("splash window", "no splash picture; showing the window without it");
        for (QLabel* l : {LabelDS, LabCp})
            l->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
        // 342 in a window 377 high: kept as far from the bottom of our picture.
        LabelDS->move(LabelDS->x(), height() - 35);
        LabCp->move(LabCp->x(), LabelDS->y() + 15);
        QFont f = LabCp->font();
        f.setBold(false);
        LabCp->setFont(f);
        VerLab->setText(QStringLiteral("Version ") + App::ShortVersion());
    });
    move(Miscellaneous::CenteredTopLeft(screen() ? screen()->availableSize() : QSize(1024, 768), size()));
}

int Intr::ticksElapsed() const {
    return int(m_opened.elapsed() / std::max(1, Timer3.interval()));
}

void Intr::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (const auto picture = Pictures::Splash_new())
        p.drawImage(QPoint(0, 0), picture->image());
    else
        p.fillRect(rect(), QColor(0x20, 0x20, 0x24));
}

void Intr::Timer3_Action() {
    g3 = std::max(g3 + 1, ticksElapsed());
    if (!m_loaded) {
        m_loaded = true;
        App::PreLoad_NQ1();
        // The ticks the load took were spent with the splash up.
        g3 = std::max(g3, ticksElapsed());
    }
    if (g3 >= kTicks) {
        Timer3.stop();
        Platform::Guarded("showing the main window", [] {
            if (App::ShowMainWindow)
                App::ShowMainWindow();
            else
                App::OpenMainWindow();
        });
        // Once the main window is up, not at the end of the session.
        QTimer::singleShot(0, qApp,
                           [] { Platform::Guarded("telling the load problems", App::TellLoadProblems); });
        close();
        // The about box reads it again if it is asked for.
        Pictures::Forget(PictureCatalog::Id::Splash_new);
    }
}
