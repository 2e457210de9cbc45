#include "platform/WindowPlacement.h"

#include "platform/Box.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>

namespace Platform {

namespace {

// Until when the window manager's places for a window (not a box) are fitted.
constexpr char kPlacingUntil[] = "nq2sePlacingUntil";
constexpr char kFitQueued[] = "nq2seFitQueued";
// A box shown that the window manager has not answered for yet.
constexpr char kHeld[] = "nq2seHeld";
// Where the placement last put a held box's client area.
constexpr char kPutAt[] = "nq2sePutAt";
// The size the program gave a box: what the window system reports before it
// has caught up (the size the window was made with) is no size to centre it by.
constexpr char kOwnSize[] = "nq2seOwnSize";
// A window that opens over the main window as a box does.
constexpr char kOverTheMainWindow[] = "nq2seOverTheMainWindow";

qint64 Now() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

bool Placed(const QWidget& w) {
    switch (w.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen:
        return true;
    default:
        return false; // pop-ups and tooltips sit where they are shown
    }
}

// Placed by the rule of boxes: centred over a window as it shows, held until the window manager answers.
bool PlacedAsABox(const QWidget& w) {
    return IsABox(w) || w.property(kOverTheMainWindow).toBool();
}

bool Until(const QWidget& w, const char* property) {
    const QVariant until = w.property(property);
    return until.isValid() && until.toLongLong() >= Now();
}

bool OnScreen(const QWidget& w) {
    return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed();
}

// Offscreen no window manager frames a window.
bool NoFrames() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

QMargins MarginsOf(const QWidget& w) {
    if (const QWindow* window = w.windowHandle(); window && w.isVisible())
        return window->frameMargins();
    const QRect frame = w.frameGeometry();
    const QRect client = w.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The size a box centres by: the one the program gave it.
QSize OwnSize(const QWidget& box) {
    const QSize own = box.property(kOwnSize).toSize();
    return own.isValid() ? own : box.size();
}

// The frame the window manager gave the last window of each class that went.
std::map<const QMetaObject*, QMargins>& FramesSeen() {
    static std::map<const QMetaObject*, QMargins> seen;
    return seen;
}

// A window not framed yet will be framed as the windows of its kind that
// are, else as `like`, else as the largest frame of the program's windows.
QMargins ExpectedFrame(const QWidget& w, const QMargins& like = {}) {
    if (const QMargins own = MarginsOf(w); !own.isNull())
        return own;
    // A window manager frames a box that cannot be resized apart from a dialog that can.
    if (const auto known = FramesSeen().find(w.metaObject()); known != FramesSeen().end())
        return known->second;
    for (const bool sameClass : {true, false})
        for (const QWidget* other : QApplication::topLevelWidgets())
            if (other != &w && other->isVisible() && other->windowType() == w.windowType() &&
                (!sameClass || other->metaObject() == w.metaObject()))
                if (const QMargins m = MarginsOf(*other); !m.isNull())
                    return m;
    if (!like.isNull())
        return like;
    QMargins largest;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &w && other->isVisible() && other->windowType() == Qt::Window) {
            const QMargins m = MarginsOf(*other);
            largest = QMargins(std::max(largest.left(), m.left()), std::max(largest.top(), m.top()),
                               std::max(largest.right(), m.right()), std::max(largest.bottom(), m.bottom()));
        }
    return largest;
}

QWidget* MainWindow() {
    if (!Commands::IsBound(Commands::Names::MainWindowAsks))
        return nullptr; // the start-up, the shut-down
    return Commands::Call(Commands::Names::MainWindowAsks).value_or(nullptr);
}

// The main window's last place, and the frame the window manager gave it.
struct Place {
    QRect frame;
    QMargins margins;
};
Place s_mainPlace;

// Where the main window stands while it shows; where it stood as it hid, or
// where the program has put it since, while it is hidden; where it stood as
// it went.
Place MainPlace() {
    if (const QWidget* main = MainWindow()) {
        const bool putSince =
            main->testAttribute(Qt::WA_PendingMoveEvent) || main->testAttribute(Qt::WA_PendingResizeEvent);
        if (main->isVisible() || putSince || !s_mainPlace.frame.isValid()) {
            const QMargins margins = MarginsOf(*main);
            s_mainPlace = {WindowPlacement::FrameOf(*main), margins.isNull() ? s_mainPlace.margins : margins};
        }
    }
    return s_mainPlace;
}

// The window a box is centred over: the one under it while it shows, else
// the main window while it shows; none when neither does (then the main
// window's last place stands for it).
QWidget* Over(const QWidget& box) {
    if (QWidget* under = WindowUnder(box); under && under->isVisible())
        return under;
    QWidget* main = MainWindow();
    return main && main != &box && main->isVisible() ? main : nullptr;
}

// Centres a box over the window it goes over, from that window's frame, or
// over the main window's last place, by the size the program gave the box.
bool Centre(QWidget& box) {
    const QWidget* over = Over(box);
    const Place place = over ? Place{WindowPlacement::FrameOf(*over), MarginsOf(*over)} : MainPlace();
    const QScreen* screen = over ? over->screen() : QGuiApplication::screenAt(place.frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen || !place.frame.isValid())
        return false;
    const QSize size = OwnSize(box);
    const QMargins frame = ExpectedFrame(box, place.margins);
    const QPoint at = WindowPlacement::Centred(size.grownBy(frame), place.frame, screen->availableGeometry());
    const QRect client(at + QPoint(frame.left(), frame.top()), size);
    box.setProperty(kPutAt, client);
    if (box.geometry() != client)
        box.setGeometry(client);
    // A place given for this showing only: the next one centres it again.
    box.setAttribute(Qt::WA_Moved, false);
    return true;
}

void Release(QWidget& box) {
    box.setProperty(kHeld, QVariant());
    box.setProperty(kPutAt, QVariant());
}

// Whether the window manager has answered for the window as it showed: it
// is on the screen, in the frame the window manager gave it (where one
// frames windows).
bool Answered(const QWidget& w) {
    return OnScreen(w) && (NoFrames() || !MarginsOf(w).isNull());
}

// A held box goes back over its window at each word of the window system
// about it or about the window under it, until the window manager has
// answered for the box itself (a word about the box): centred once more by
// the frame it has now, it is the user's from then on, wherever the window
// under it stands.
void Hold(QWidget& box, bool aboutTheBox) {
    Centre(box);
    if (aboutTheBox && Answered(box))
        Release(box);
}

// The window system's word about a window: the boxes held over it, and a
// held box itself, are centred again.
void Reported(QWidget& w) {
    for (QWidget* box : QApplication::topLevelWidgets())
        if (box != &w && box->isVisible() && box->property(kHeld).toBool() && Over(*box) == &w)
            Hold(*box, false);
    if (w.property(kHeld).toBool())
        Hold(w, true);
}

// A held box the window system reports on the screen, unframed, somewhere
// other than where it was put: the user moved it (where no window manager
// frames it, no answer comes to end the hold). The move stays.
bool MovedByTheUser(const QWidget& box) {
    const QVariant putAt = box.property(kPutAt);
    return box.property(kHeld).toBool() && putAt.isValid() && OnScreen(box) && !Answered(box) &&
           box.geometry().topLeft() != putAt.toRect().topLeft();
}

void Fit(QWidget& w) {
    const QScreen* screen = w.screen();
    if (!screen || !OnScreen(w))
        return;
    const QRect frame = WindowPlacement::FrameOf(w);
    const QPoint to = WindowPlacement::Fitted(frame, screen->availableGeometry());
    if (to != frame.topLeft())
        w.move(to);
    Reported(w);
}

void QueueFit(QWidget& w) {
    // Once the window has taken its size and the events of its placing are in.
    if (w.property(kFitQueued).toBool())
        return;
    w.setProperty(kFitQueued, true);
    QTimer::singleShot(0, &w, [&w] {
        w.setProperty(kFitQueued, false);
        Fit(w);
    });
}

// The window system is about to show the window: its own show has run (a
// box has its size, a dialog Qt's place), the window manager has not placed it.
void Shows(QWidget& w) {
    Release(w);
    w.setProperty(kPlacingUntil, QVariant());
    w.setProperty(kOwnSize, w.size());
    if (w.testAttribute(Qt::WA_Moved))
        return; // a place the program gave it
    if (PlacedAsABox(w) && Centre(w)) {
        w.setProperty(kHeld, true);
        return;
    }
    w.setProperty(kPlacingUntil, Now() + WindowPlacement::kPlacingMs);
    QueueFit(w);
}

void Hides(QWidget& w) {
    Release(w);
    const QMargins frame = MarginsOf(w);
    if (!frame.isNull())
        FramesSeen()[w.metaObject()] = frame;
    if (&w == MainWindow())
        s_mainPlace = {WindowPlacement::FrameOf(w), frame.isNull() ? s_mainPlace.margins : frame};
}

QWidget* WidgetOf(const QWindow* window) {
    if (!window)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

QWidget* PlacedWindow(QObject* watched) {
    QWidget* w =
        watched->isWidgetType() ? static_cast<QWidget*>(watched) : WidgetOf(qobject_cast<QWindow*>(watched));
    return w && w->isWindow() && Placed(*w) ? w : nullptr;
}

} // namespace

QPoint WindowPlacement::Fitted(const QRect& frame, const QRect& area) {
    int x = frame.x();
    int y = frame.y();
    if (x + frame.width() > area.x() + area.width())
        x = area.x() + area.width() - frame.width();
    if (y + frame.height() > area.y() + area.height())
        y = area.y() + area.height() - frame.height();
    return {std::max(x, area.x()), std::max(y, area.y())};
}

QPoint WindowPlacement::Centred(const QSize& box, const QRect& over, const QRect& area) {
    const QPoint centre(over.x() + over.width() / 2, over.y() + over.height() / 2);
    return Fitted(QRect(centre - QPoint(box.width() / 2, box.height() / 2), box), area);
}

QSize WindowPlacement::FittedSize(const QSize& size, const QMargins& frame, const QSize& area,
                                  const QSize& least) {
    const auto fitted = [](int own, int framing, int room, int smallest) {
        if (own + framing <= room || room - framing < smallest)
            return own;
        return room - framing;
    };
    return {fitted(size.width(), frame.left() + frame.right(), area.width(), least.width()),
            fitted(size.height(), frame.top() + frame.bottom(), area.height(), least.height())};
}

void WindowPlacement::FitSize(QWidget& window, const QSize& least) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QSize to = FittedSize(window.size(), ExpectedFrame(window), screen->availableGeometry().size(),
                                least.expandedTo(window.minimumSize()));
    if (to != window.size())
        window.resize(to);
}

QRect WindowPlacement::FrameOf(const QWidget& window) {
    const QMargins margins = MarginsOf(window);
    // A hidden window stands where the program last put it.
    if (!window.isVisible())
        return {window.pos(), window.size().grownBy(margins)};
    // The place the window system last reported (the window's own geometry
    // holds a place asked for until it is reported) in the frame it has now.
    return window.geometry().marginsAdded(margins);
}

bool WindowPlacement::PlacedByTheWindowManager(const QWidget& window) {
    return OnScreen(window) && !MarginsOf(window).isNull();
}

void WindowPlacement::OpensOverTheMainWindow(QWidget& window) {
    window.setProperty(kOverTheMainWindow, true);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose &&
        type != QEvent::Hide)
        return false;
    if (type == QEvent::Hide) {
        if (QWidget* w = watched->isWidgetType() ? PlacedWindow(watched) : nullptr)
            Hides(*w);
        return false;
    }
    // The window's own show comes first; the window system's is the one
    // after it, before the window manager is asked to place it.
    if (type == QEvent::Show) {
        if (!watched->isWidgetType())
            if (QWidget* w = PlacedWindow(watched))
                Shows(*w);
        return false;
    }
    // The program gives a shown box another size: a held one is centred by it.
    if (type == QEvent::Resize) {
        if (watched->isWidgetType() && !event->spontaneous())
            if (QWidget* w = PlacedWindow(watched); w && w->isVisible() && w->property(kOwnSize).isValid()) {
                w->setProperty(kOwnSize, static_cast<QResizeEvent*>(event)->size());
                if (w->property(kHeld).toBool())
                    Hold(*w, false);
            }
        return false;
    }
    // The window system's words: a window on the screen, a place reported.
    if (type == QEvent::Expose ? watched->isWidgetType() : !watched->isWidgetType() || !event->spontaneous())
        return false;
    QWidget* w = PlacedWindow(watched);
    if (!w || !w->isVisible())
        return false;
    if (w == MainWindow())
        MainPlace(); // its last place, should it go without a word
    if (type == QEvent::Move && MovedByTheUser(*w)) {
        Release(*w);
        return false;
    }
    if (Until(*w, kPlacingUntil))
        QueueFit(*w); // fitted once on the screen: what is reported before is no place it chose
    Reported(*w);
    return false;
}

} // namespace Platform
