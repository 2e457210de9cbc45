#include "debug/template_designer/TKit.h"

#include "debug/template_designer/TKitCon.h"
#include "debug/template_designer/TKitProp.h"
#include "platform/Graphics.h"
#include "platform/MenuBar.h"
#include "platform/MenuHandlers.h"
#include "platform/ShutDown.h"
#include "ui/widgets/Global_Module.h"
#include "windows/frame/EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

namespace {

QPointer<TKit>& slot() {
    static QPointer<TKit> window;
    return window;
}

using K = Platform::MenuItem::Kind;
const Platform::MenuBar::Row kMenuRows[] = {
    {"", "", "FileMenu", K::Menu, "&File", ""},
    {"FileMenu", "", "FileLoadproject", K::Command, "Load project", ""},
    {"FileMenu", "", "FileSaveProject", K::Command, "Save Project", ""},
    {"FileMenu", "", "UntitledSeparator0", K::Separator, "-", ""},
    {"FileMenu", "", "FileNewProject", K::Command, "New Project", ""},
    {"FileMenu", "", "UntitledSeparator", K::Separator, "-", ""},
    // Cmd+Q while the designer is the active window hides it; elsewhere it is the program's Quit.
    {"FileMenu", "", "FileQuit", K::Command, "Exit", "Cmd+Q"},
    {"", "", "EditMenu", K::Menu, "&Edit", ""},
    {"EditMenu", "", "EditAddControl", K::Command, "Add Control", "Cmd+A"},
    {"EditMenu", "", "EditPaste", K::Command, "Paste", "Cmd+V"},
    {"", "", "ViewMenu", K::Menu, "View", ""},
    {"ViewMenu", "", "ViewHidePanel", K::Command, "Hide Property Panel", ""},
};

// The content area: paints the editor background under the canvas and the panel.
class KitArea : public QWidget {
public:
    explicit KitArea(TKit& window) : QWidget(&window), m_window(window) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        Graphics g(p, width(), height());
        Global_Module::PaintBackground_EDIT(g, width(), height());
    }
    void resizeEvent(QResizeEvent*) override { m_window.ResizeMe(); }

private:
    TKit& m_window;
};

} // namespace

TKit& TKit::instance() {
    if (!slot())
        slot() = new TKit();
    return *slot();
}

TKit* TKit::ifOpen() {
    return slot().data();
}

void TKit::Discard() {
    if (TKit* w = slot().data()) {
        slot() = nullptr;
        delete w;
    }
}

TKit::TKit() : QMainWindow(nullptr) {
    setWindowTitle(QStringLiteral("Template Design Kit"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    m_menuBar = std::make_unique<Platform::MenuBar>();
    m_menuBar->Build(kMenuRows, std::size(kMenuRows));
    // The designer's keys work in the designer only. The program's menu bar
    // holds Cmd+Q and Cmd+V for every window: a second action on the same keys
    // would leave both dead, so these two items only show their keys, which
    // reach the designer through its handlers under the program's item names.
    for (const char* name : {"FileQuit", "EditPaste"}) {
        QAction* action = m_menuBar->Item(QString::fromLatin1(name)).action();
        const QKeySequence keys = action->shortcut();
        action->setShortcut(QKeySequence());
        action->setText(action->text() + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText));
    }
    for (const Platform::MenuBar::Row& row : kMenuRows)
        if (row.kind == K::Command)
            m_menuBar->Item(QString::fromLatin1(row.name)).action()->setShortcutContext(Qt::WindowShortcut);
    setMenuBar(m_menuBar->widget());

    m_area = new KitArea(*this);
    setCentralWidget(m_area);
    m_canvas = new TKitCon(m_area);
    m_canvas->setGeometry(0, 0, kWidth, 355);
    m_panel = new TKitProp(*m_canvas, m_area);
    m_panel->setGeometry(0, 416, kWidth, TKitProp::kHeight);
    connect(m_canvas, &TKitCon::select, m_panel, &TKitProp::ShowMe);
    connect(m_canvas, &TKitCon::removed, m_panel, &TKitProp::Removed);
    connect(m_panel, &TKitProp::hiddenByButton, this,
            [this] { ViewHidePanel().setText(QStringLiteral("Show Property Panel")); });
    AddMenuHandlers();

    // The canvas opens first: the panel's first ShowMe needs its one control.
    m_canvas->Open();
    m_area->resize(kWidth, kHeight);
    resize(kWidth, kHeight + (menuBar() ? menuBar()->sizeHint().height() : 0));
    m_panel->ShowMe(0);
    ResizeMe();
}

TKit::~TKit() {
    if (slot() == this)
        slot() = nullptr;
}

Platform::MenuItem& TKit::ViewHidePanel() const {
    return m_menuBar->Item(QStringLiteral("ViewHidePanel"));
}

void TKit::AddMenuHandlers() {
    using Platform::MenuHandlers::AddMenuHandler;
    AddMenuHandler(this, QStringLiteral("FileLoadproject"), [this] {
        m_canvas->Kit_Load_As();
        return true;
    });
    AddMenuHandler(this, QStringLiteral("FileSaveProject"), [this] {
        m_canvas->Kit_Save_As();
        return true;
    });
    AddMenuHandler(this, QStringLiteral("FileNewProject"), [this] {
        m_canvas->NewProject();
        return true;
    });
    AddMenuHandler(this, QStringLiteral("FileQuit"), [this] {
        close();
        return true;
    });
    // Cmd+Q while the designer is the active window is its Exit.
    AddMenuHandler(this, QStringLiteral("FileExit"), [this] {
        close();
        return true;
    });
    AddMenuHandler(this, QStringLiteral("EditAddControl"), [this] {
        m_canvas->AddControl(true);
        return true;
    });
    AddMenuHandler(this, QStringLiteral("EditPaste"), [this] {
        m_canvas->PasteControl();
        return true;
    });
    AddMenuHandler(this, QStringLiteral("ViewHidePanel"), [this] { return _ViewHidePanel_Action(); });
}

void TKit::ResizeMe() {
    if (!m_area || !m_canvas || !m_panel)
        return;
    const int W = m_area->width(), H = m_area->height();
    const int P = TKitProp::kHeight;
    // A window lower than the panel leaves the canvas at no height rather than a negative one.
    const int canvasHeight = std::max(0, m_panel->isVisibleTo(this) ? H - P : H);
    m_canvas->setGeometry(0, 0, kWidth, canvasHeight);
    m_panel->setGeometry(m_panel->x(), canvasHeight, W, P);
}

bool TKit::_ViewHidePanel_Action() {
    m_panel->setVisible(!m_panel->isVisibleTo(this));
    ViewHidePanel().setText(m_panel->isVisibleTo(this) ? QStringLiteral("Hide Property Panel")
                                                       : QStringLiteral("Show Property Panel"));
    ResizeMe();
    return true;
}

void TKit::keyPressEvent(QKeyEvent* event) {
    // Reached when the program's own Paste or Exit is greyed out and so does not take the keys.
    if (event->matches(QKeySequence::Paste)) {
        m_canvas->PasteControl();
        return;
    }
    if (event->matches(QKeySequence::Quit)) {
        close();
        return;
    }
    if (!EditorWindowBase::CloseKey(this, event))
        QMainWindow::keyPressEvent(event);
}

void TKit::closeEvent(QCloseEvent* event) {
    // The quit asks every window to close and is given up if one refuses: it closes.
    if (Platform::ShutDown::Began()) {
        QMainWindow::closeEvent(event);
        return;
    }
    // Closing only hides: the panel being designed stays for the next time.
    event->ignore();
    hide();
}
