/*
 * Runs the window that reads an all-data file and offers its objects for browsing or sending.
 * StartUp ties the load command to ShowMe, which reads a file through LoadTo_ALLarr and then asks
 * whether to browse, send everything or cancel. The objects read live in the panel's store
 * NQ1mOBJ, apart from the working banks, and both the Send Objects menu and
 * sendToOriginalLocations read them from there. The window deletes itself once closed, so code
 * that waits on a dialog or a send checks a QPointer before it uses the window again.
 */
#include "librarian/loader/NQ1_Loader.h"

#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "files/QRT_FileM_Module.h"
#include "librarian/ArrangementDialogs.h"
#include "librarian/loader/LoaderSends.h"
#include "librarian/loader/NQ1LoadCont.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "platform/CommandNames.h"
#include "platform/CountedWords.h"
#include "platform/UserPrompt.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>

namespace {

constexpr int kAllDataFileKind = 7;
// The limit itself is refused: a text of 500 bytes stops in LoadTo_ALLarr, one of 501 goes on to
// the panel.
constexpr int kShortestFile = 500;

} // namespace

// The QPointer turns null by itself when the window is deleted, so the next call builds a new one.
// Callers must not keep the reference beyond a close.
NQ1_Loader& NQ1_Loader::instance() {
    static QPointer<NQ1_Loader> window;
    // A window closed a moment ago waits for its deletion: never hand it out again.
    if (!window || window->m_closed)
        window = new NQ1_Loader();
    return *window;
}

NQ1_Loader::NQ1_Loader() {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("NQ1_Loader"));
    setWindowTitle(QStringLiteral("Object Loader"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("LoaderBody"));
    m_body->setMinimumSize(kWidth, 64);
    setCentralWidget(m_body);
    m_panel = new NQ1LoadCont(m_body);
    // The top 20 pixels stay free for the path label, which is 18 high; resizeEvent keeps this y.
    m_panel->setGeometry(4, 20, NQ1LoadCont::kWidth, NQ1LoadCont::kHeight);
    m_path = new QLabel(QStringLiteral(":"), m_body);
    m_path->setObjectName(QStringLiteral("PathL"));
    m_path->setGeometry(13, 0, 946, 18);
    m_path->setStyleSheet(QStringLiteral("color: #E6E6E6; background: transparent;"));
    QFont f = m_path->font();
    f.setPointSize(11);
    m_path->setFont(f);
    m_bar = new QProgressBar(m_body);
    m_bar->setObjectName(QStringLiteral("pbAR"));
    m_bar->setGeometry(533, 6, 335, 6);
    m_bar->setRange(0, 8191);
    m_bar->setTextVisible(false);
    m_bar->hide();
    // Needs m_panel, whose pointer the menu actions capture, and must precede the resize, which
    // adds the menu bar's height.
    buildMenus();
    resize(kWidth, kHeight + menuBar()->sizeHint().height());
    setMinimumWidth(kWidth);
    setMaximumSize(32000, 32000);
}

void NQ1_Loader::buildMenus() {
    NQ1LoadCont* panel = m_panel;
    // Looks the store up at each trigger. A successful load replaces NQ1mOBJ, so a reference taken
    // once here would go on pointing at the former store.
    const auto store = [panel]() -> const NQ1Class& { return *panel->NQ1mOBJ; };
    const struct {
        const char* menu;
        const char* name;
        const char* text;
        QKeySequence keys;
        std::function<void()> run;
    } items[] = {
        {"&File", "FileLoadNQ1Data", "Load Data File", QKeySequence(Qt::CTRL | Qt::Key_L),
         [this] {
             // A cancelled or failed read leaves the list as it was.
             if (LoadTo_ALLarr(true, QString())) {
                 m_panel->Loaded = true;
                 m_panel->DisplayObj(0);
             }
         }},
        // The application's banks, not the file shown here.
        {"&File", "FileSaveNQ1Data", "Save All Data As... ", QKeySequence(Qt::CTRL | Qt::Key_S),
         [] { Commands::Run(Commands::Names::FileSaveNQ1as); }},
        {"&File", "UntitledSeparator", "-", {}, {}},
        {"&File", "FileQuit", "Close", {}, [this] { close(); }},
        {"Send Objects",
         "MIDISendAllDatatoNQ1",
         "Send All User Data",
         {},
         [store] {
             // These are object types; the single-kind entries below show which is which: 155
             // multis, 138 programs, 156 effect chains, 149 algorithms.
             LoaderSends::SendKinds(store(), {155, 138, 156, 149}, true);
         }},
        {"Send Objects", "UntitledSeparator0", "-", {}, {}},
        {"Send Objects",
         "MIDISendAllProgram_wdo",
         "Send Programs with Dependent Objects",
         {},
         [store] { LoaderSends::SendWithDependents(store(), false, true); }},
        {"Send Objects",
         "ProgramsSendAllPrograms",
         "Send Programs",
         {},
         [store] { LoaderSends::SendKinds(store(), {138}, true); }},
        {"Send Objects", "UntitledSeparator1", "-", {}, {}},
        {"Send Objects",
         "MIDISendSetup_wdo",
         "Send Multi with Dependent Objects",
         {},
         [store] { LoaderSends::SendWithDependents(store(), true, true); }},
        {"Send Objects",
         "SetupsSendAllSetups",
         "Send Multi",
         {},
         [store] { LoaderSends::SendKinds(store(), {155}, true); }},
        {"Send Objects", "UntitledSeparator2", "-", {}, {}},
        {"Send Objects",
         "MIDISendAllFXChains",
         "Send FX Chains",
         {},
         [store] { LoaderSends::SendKinds(store(), {156}, true); }},
        {"Send Objects", "UntitledSeparator4", "-", {}, {}},
        {"Send Objects",
         "MIDISendAllAlgorithms",
         "Send Algorithms",
         {},
         [store] { LoaderSends::SendKinds(store(), {149}, true); }},
        {"Display Dependencies",
         "DisplaySetupDependencies",
         "Multi Dependencies",
         {},
         [panel] { panel->ShowReport(true); }},
        {"Display Dependencies",
         "DisplayProgramsDependencies",
         "Programs Dependencies",
         {},
         [panel] { panel->ShowReport(false); }},
    };
    QMenu* menu = nullptr;
    QString title;
    for (const auto& item : items) {
        // A new menu opens whenever the title differs from the row before, so rows of one menu
        // must stay adjacent. The four "&File" rows share the first menu; a further one placed at
        // the end of the table would open a second File menu.
        if (title != QLatin1String(item.menu)) {
            title = QLatin1String(item.menu);
            menu = menuBar()->addMenu(title);
        }
        // Wrapped in QByteArray to compare the characters; a bare == between two C strings would
        // compare addresses.
        if (QByteArray(item.text) == "-") {
            menu->addSeparator()->setObjectName(QString::fromLatin1(item.name));
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(item.keys);
        // The connection keeps its own copy of run, as the table is gone when this method returns.
        connect(action, &QAction::triggered, this, item.run);
    }
}

// Searches by object name, one level below the menu bar, and gives null when nothing matches.
// Named separators are found too.
QAction* NQ1_Loader::MenuItem(const QString& name) const {
    for (QAction* menu : menuBar()->actions())
        if (menu->menu())
            for (QAction* a : menu->menu()->actions())
                if (a->objectName() == name)
                    return a;
    return nullptr;
}

// Reads a file into the panel's store. An empty path brings up the dialog even when ask is false.
// True comes back only after the panel has accepted the text; each earlier return leaves the store
// and the shown path alone.
bool NQ1_Loader::LoadTo_ALLarr(bool ask, const QString& path) {
    QByteArray text;
    QString chosen = path;
    if (ask || path.isEmpty()) {
        // Until the user picks a folder the dialog opens among the working
        // copies, which the home folder hides under ".local".
        if (!QRT_FileM_Module::SetFileDial(kAllDataFileKind, 1, path, NQ1_File_Module::WorkingCopyFolder()))
            return false;
        text = QRT_FileM_Module::FILEMANData;
        chosen = QRT_FileM_Module::FILEMANFileName;
    } else if (!QRT_FileM_Module::ReadWholeFile(path, text)) {
        Platform::TellUser(this, QStringLiteral("The file could not be read: nothing was loaded."));
        return false;
    }
    if (text.size() <= kShortestFile) {
        Platform::TellUser(this,
            QStringLiteral("The file holds %1, too few for an all-data file: nothing was loaded.")
                .arg(Platform::Counted(text.size(), QStringLiteral("byte"), QStringLiteral("bytes"))));
        return false;
    }
    if (!m_panel->Load_ALL_User(text))
        return false;
    // Set last, so the label keeps naming the file whose objects are in the store.
    m_path->setText(chosen);
    return true;
}

// Each row is turned into its object type and that type is counted in the loaded store; 12 objects
// show as "(12)".
void NQ1_Loader::FillCounts(SelectLoadALL& dialog) const {
    for (int row : SelectLoadALL::kRows)
        dialog.NObj(row)->setText(
            QStringLiteral("(%1)").arg(m_panel->Display_NofO(SelectLoadALL::TypeOfRow(row))));
}

void NQ1_Loader::sendToOriginalLocations() {
    const NQ1Class* working = EditObjects::Read().store();
    if (!working)
        return;
    // What the send replaces is said first; No leaves the choice to the user.
    const QStringList replaced = LoaderSends::Replacements(*m_panel->NQ1mOBJ, *working);
    if (!replaced.isEmpty()) {
        // Names at most 20 objects to keep the question short. With 23 replaced, the text says 23,
        // lists 20 and ends with "... and 3 more"; with exactly 20 that last line is left out.
        const QStringList first = replaced.mid(0, 20);
        if (!Platform::AskUser(this,
                QStringLiteral("Sending to the original locations replaces %1:\n")
                        .arg(Platform::Counted(replaced.size(), QStringLiteral("stored object"),
                                               QStringLiteral("stored objects"))) +
                first.join(QLatin1Char('\n')) +
                (replaced.size() > first.size()
                     ? QStringLiteral("\n... and %1 more").arg(replaced.size() - first.size())
                     : QString()) +
                (replaced.size() == 1 ? QStringLiteral("\nReplace it?") : QStringLiteral("\nReplace them?")))) {
            // ShowMe has not shown the window on this path, so it must appear here for the user to
            // go on with the listed objects.
            show();
            raise();
            return;
        }
    }
    // The window may be gone when the send returns; close() must then not be called on it.
    QPointer<NQ1_Loader> self(this);
    LoaderSends::SendKinds(*m_panel->NQ1mOBJ, {155, 138, 156, 149}, false);
    if (self)
        close();
}

// Asks for a file, then for what to do with it. The window is shown only for the custom choice or
// after a declined replacement; a failed or cancelled read closes it.
void NQ1_Loader::ShowMe() {
    QPointer<NQ1_Loader> self(this);
    if (!LoadTo_ALLarr(true, QString())) {
        if (self)
            close();
        return;
    }
    QPointer<SelectLoadALL> dialog = new SelectLoadALL(Platform::PromptWindow(Platform::NoWindow));
    FillCounts(*dialog);
    // Captures the guarded pointer instead of this, so a request arriving after the window is gone
    // gets an empty list.
    dialog->Lister = [self](int type) { return self ? self->m_panel->DisplayObjElse(type) : QStringList(); };
    // The load-all choice: 3 "Send to original locations", 1 "Custom", 0 "Cancel".
    const auto answer = Platform::AskChoice(this, dialog->windowTitle(), [&] {
        return dialog ? dialog->SelectMode(2, QString()) : 0;
    });
    // If the dialog was already destroyed, the pointer is null and the delete does nothing.
    delete dialog.data();
    if (!answer)
        return;
    switch (*answer) {
    case 0:
        close();
        break;
    case 1:
        m_panel->Loaded = true;
        m_panel->DisplayObj(0);
        show();
        raise();
        activateWindow();
        break;
    case 3:
        m_panel->Loaded = true;
        // Filled before the send, so the list is ready if the user refuses the replacement.
        m_panel->DisplayObj(0);
        sendToOriginalLocations();
        break;
    default:
        break;
    }
}

void NQ1_Loader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x0D, 0x17, 0x1E));
}

void NQ1_Loader::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Leaves 20 pixels free below the panel. A body 400 high gives 400 - 20 - 20 = 360; one under
    // 40 high would go negative and is held at 0.
    m_panel->setGeometry(4, m_panel->y(), m_body->width(), std::max(0, m_body->height() - m_panel->y() - 20));
}

void NQ1_Loader::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QMainWindow::keyPressEvent(event);
}

void NQ1_Loader::closeEvent(QCloseEvent* event) {
    // Never reset, so instance() passes over this window from here on.
    m_closed = true;
    QMainWindow::closeEvent(event);
}

// Must run before the load command is used. The window itself is made only when the command runs,
// and the command returns true even if the user cancels.
void NQ1_Loader::StartUp() {
    Commands::Register(Commands::Names::FileLoadNQ1, nullptr, [] {
        instance().ShowMe();
        return true;
    });
    // A bank read with its refresh switch set repaints the lists of its kind.
    Load_Obj_from_File_Module::RefreshGrid = [](int typeId) {
        emit ModelNotifications::instance().storedObjectChanged(typeId, -1);
    };
}
