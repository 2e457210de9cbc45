/*
 * Shows a frameless about box in which credits scroll over a splash picture. StartUp keeps the
 * version and registers the help command, whose handler gets the window from instance() and brings
 * it to the front. The constructor creates the labels, has Event_Open place them and starts the
 * scroll timer; each tick Timer2_Action redraws a small credits image, which paintEvent lays over
 * the picture. A click, a closing key or a lasting loss of activation closes the window, and
 * closing deletes it.
 */
#include "librarian/AboutWin.h"

#include "platform/Canvas.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"
#include "platform/Picture.h"
#include "state/Win_Manage_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "windows/frame/EditorWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

// Closing deletes the window, and the QPointer then turns null by itself: ifOpen gives null and
// the next instance() builds a new window.
QPointer<AboutWin> s_about;

// Placeholders until the real credits are known: one line per contributor.
QStringList creditLines() {
    QStringList lines;
    for (int i = 1; i <= 23; ++i)
        lines << QStringLiteral("Contributor %1").arg(i, 2, 10, QLatin1Char('0'));
    return lines;
}

// The parent owns the label. An empty font name keeps the label's default family and changes only
// size and style.
QLabel* label(QWidget* parent, QRect at, const QString& font, int points, bool bold, Qt::Alignment align,
              const char* colour, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    QFont f = font.isEmpty() ? l->font() : QFont(font);
    f.setPointSize(points);
    f.setItalic(true);
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    return l;
}

} // namespace

// The reference holds only until the window closes, so fetch it anew instead of storing it.
AboutWin& AboutWin::instance() {
    if (!s_about) {
        s_about = new AboutWin();
    }
    return *s_about;
}

AboutWin* AboutWin::ifOpen() {
    return s_about.data();
}

// The version is stored before the command exists, because Event_Open reads it once, while a
// window is being built.
void AboutWin::StartUp(const QString& version, QObject* owner) {
    ShortVersion = version;
    Commands::Register(Commands::Names::HelpAbout, owner, [] {
        AboutWin& w = instance();
        w.show();
        w.raise();
        w.activateWindow();
        return true;
    });
}

AboutWin::AboutWin() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    resize(kDesignSize);
    m_caption = label(this, QRect(367, 96, 61, 16), QStringLiteral("Arial"), 11, false, Qt::AlignLeft,
                      "#FBF3DB", QStringLiteral("Credits:"));
    m_ver = label(this, QRect(9, 7, 204, 16), QString(), 11, false, Qt::AlignLeft, "#FFFFFF",
                  QStringLiteral("Ver"));
    m_developer = label(this, QRect(184, 315, 306, 16), QStringLiteral("Arial"), 11, false, Qt::AlignHCenter,
                        "#E5E5E5", tr("Editor and librarian for the NQ2 SE"));
    m_legal = label(this, QRect(184, 335, 305, 16), QStringLiteral("Arial"), 12, true, Qt::AlignHCenter,
                    "#E5E5E5", tr("All rights reserved."));
    m_scroll.setInterval(kTickMs);
    connect(&m_scroll, &QTimer::timeout, this,
            [this] { Platform::Guarded("about box", [this] { Timer2_Action(); }); });
    m_close.setInterval(kCloseMs);
    m_close.setSingleShot(true);
    // Not while it lost the keyboard to a box over it (a dialog a command
    // opens from a key here is parented to it, and would go with it): it
    // looks again later, and its activation meanwhile stops the close.
    connect(&m_close, &QTimer::timeout, this, [this] {
        // The timer is single-shot, so it has to be started again here; the check then repeats
        // every kCloseMs until the nested loop has ended.
        if (Platform::NestedLoop::Runs())
            m_close.start();
        else
            close();
    });
    // Has to follow the creation of the labels, which it moves and restyles, and precede the
    // scroll timer, whose ticks use the lines and the offset it sets.
    Event_Open();
    m_scroll.start();
}

void AboutWin::Event_Open() {
    g3 = 0;
    NSS << creditLines();
    if (const auto picture = Pictures::Splash_new())
        setFixedSize(picture->width(), picture->height());
    else
        setFixedSize(kDesignSize);
    m_ver->setText(QStringLiteral("Version ") + ShortVersion);
    // A new style sheet replaces the former one whole, so the transparent background has to be
    // repeated along with the colour.
    for (QLabel* l : {m_developer, m_legal})
        l->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    // The foot lines stand at 342 and 357, 15 apart, but never below the picture.
    const int legalTop = std::min(357, height() - m_legal->height());
    // With the 16-high legal line in a window 360 high, legalTop is 344, so this line goes to 329
    // and the legal line to 344. From a height of 373 up they stand at 342 and 357.
    m_developer->move(m_developer->x(), std::min(342, legalTop - 15));
    m_legal->move(m_legal->x(), m_developer->y() + 15);
    QFont f = m_legal->font();
    f.setBold(false);
    m_legal->setFont(f);
    // Centring needs the final size, so it comes after setFixedSize. The area's own origin is
    // added because it need not be at 0, for instance beside a task bar.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect area = s->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void AboutWin::Timer2_Action() {
    // The image is rebuilt on each tick, background first, so the text of the previous tick leaves
    // no trace; its edges also clip lines that are scrolling in or out.
    m_credits = QImage(kCredits.size(), QImage::Format_ARGB32);
    m_credits.fill(Qt::transparent);
    QPainter p(&m_credits);
    // Without a picture the image stays transparent behind the text, and the plain fill of
    // paintEvent shows through.
    if (const auto picture = Pictures::Splash_new())
        p.drawImage(QPoint(0, 0), picture->image(), kCredits);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    // The baselines are 16 apart: at g3 = 0 the first two lie at 25 and 41, and each tick lifts
    // them by one pixel.
    for (int i = 0; i < NSS.size(); ++i)
        p.drawText(10, 16 * i - g3 + 25, NSS[i]);
    p.end();
    update(kCredits);
    ++g3;
    // With 23 lines the limit is 15 * 22 = 330. At that offset the last baseline is 352 - 330 + 25
    // = 47, and the next tick starts again from 0.
    if (g3 > 15 * (int(NSS.size()) - 1))
        g3 = 0;
}

void AboutWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (const auto picture = Pictures::Splash_new())
        p.drawImage(QPoint(0, 0), picture->image());
    else
        p.fillRect(rect(), QColor(0x20, 0x20, 0x24));
    // The image is null until the first tick, so the first paint may show the picture without
    // credits.
    if (!m_credits.isNull())
        p.drawImage(kCredits.topLeft(), m_credits);
}

void AboutWin::mousePressEvent(QMouseEvent*) {
    close();
}

// The closing key is tried first, then the program's shared key handling; Qt sees the key only
// when neither took it.
void AboutWin::keyPressEvent(QKeyEvent* event) {
    if (EditorWindowBase::CloseKey(this, event))
        return;
    if (Win_Manage_Module::Win_Key_Down(this, 0, 0, Platform::TypedText(*event)))
        return;
    QWidget::keyPressEvent(event);
}

// Losing activation only arms the timer, so a brief switch away does not close the box. Both cases
// still go on to QWidget::event, which keeps Qt's own handling.
bool AboutWin::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        m_close.stop(); // active again: the close that losing it armed is off
        setFocus();
    } else if (event->type() == QEvent::WindowDeactivate) {
        m_close.start();
    }
    return QWidget::event(event);
}
