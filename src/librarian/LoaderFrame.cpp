/*
 * Builds and serves the common frame of the loader windows through free functions that keep no
 * state of their own. SetUp comes first, because it creates the content widget that the caption
 * and the button are then placed on. The menu bar's height links SetUp and FitPanel: one adds it
 * to the window's height and the other takes it off again.
 */
#include "librarian/LoaderFrame.h"

#include "windows/frame/EditorWindow.h"
#include "windows/frame/WindowMenuBar.h"
#include "librarian/DependencyList.h"
#include "ui/widgets/values/Button_Class.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace LoaderFrame {

namespace {

// A native menu bar lies outside the window and takes no height from it. The size hint is used
// because it is available before the first layout.
int barHeight(QMainWindow& window) {
    return window.menuBar()->isNativeMenuBar() ? 0 : window.menuBar()->sizeHint().height();
}

} // namespace

// The window deletes itself when closed, so it must be created with new and not be touched after a
// close.
QWidget* SetUp(QMainWindow& window, WindowMenuBar& menus, const QString& name, const QString& title,
               QSize content) {
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setObjectName(name);
    window.setWindowTitle(title);
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    window.setMenuBar(menus.widget());
    menus.ScopeKeysTo(&window);
    // The layout's rectangles are the content's, below the menu bar.
    auto* body = new QWidget(&window);
    body->setObjectName(QStringLiteral("LoaderBody"));
    window.setCentralWidget(body);
    const int bar = barHeight(window);
    window.resize(content.width(), content.height() + bar);
    window.setMinimumSize(64, 64 + bar);
    window.setMaximumSize(32000, 32000);
    return body;
}

QLabel* DependenciesCaption(QWidget* body, const QString& text, QRect at) {
    auto* l = new QLabel(text, body);
    l->setObjectName(QStringLiteral("SetLab"));
    l->setGeometry(at);
    l->setStyleSheet(QStringLiteral("color: rgb(230,230,230); background: transparent;"));
    QFont f = l->font();
    f.setPointSize(12);
    l->setFont(f);
    return l;
}

Button_Class* OptionsButton(QWidget* body, QRect at) {
    Button_Class* b = DependencyList::FlatButton(body, QStringLiteral("Options"), at, qRgb(35, 35, 35));
    b->setObjectName(QStringLiteral("ButtonO"));
    b->hide();
    return b;
}

// The button's x and y are relative to its parent, so body must be that parent for the point to be
// right.
QPoint BelowButton(QWidget* body, const QWidget* button) {
    return body->mapToGlobal(QPoint(button->x(), button->y() + button->height()));
}

void AnswerLoadMode(QWidget& window, int answer, const std::function<void()>& send) {
    // Turns null if the window is destroyed during send, which the plain reference could not show.
    QPointer<QWidget> self(&window);
    switch (answer) {
    case 3:
        send();
        // The send's progress window runs the event loop: the window may have gone.
        if (self)
            window.close();
        break;
    case 1:
        EditorWindowBase::ShowInFront(window);
        break;
    case 0:
        window.close();
        break;
    default:
        break;
    }
}

// Opens a painter on the window, so it has to be called from that window's paint event.
void PaintBackground(QWidget& window) {
    QPainter p(&window);
    p.fillRect(window.rect(), QColor(0x0D, 0x17, 0x1E));
}

// With a window height of 600, a bar of 22 and the panel at y 50, the panel becomes 508 high. In a
// very small window the height stops at 0 instead of going negative.
void FitPanel(QMainWindow& window, QWidget* panel) {
    // The content may not be laid out yet: its height is the window's less the bar's.
    panel->setGeometry(panel->x(), panel->y(), panel->width(),
                       std::max(0, window.height() - barHeight(window) - panel->y() - 20));
}

} // namespace LoaderFrame
