/*
 * Puts the arrangement panel into a window with four buttons, an Options button and a menu bar,
 * and ties the registered commands to it. Buttons and menu entries mostly pass straight through to
 * the panel, which holds the arrangement and does the work. The three commands add the sequence
 * around it: set the multi's number, list or load the arrangement, then save it or offer to send
 * it. The panel takes the number from mSetID, so that has to be set before any of its methods
 * lists a multi.
 */
#include "librarian/SetupLoader.h"

#include "librarian/ArrangementDialogs.h"
#include "librarian/DependencyList.h"
#include "librarian/LoaderFrame.h"
#include "librarian/SetProgCont.h"
#include "model/ModelOutbound.h"
#include "platform/CommandNames.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/values/Button_Class.h"

#include <QKeyEvent>
#include <QLabel>

#include <iterator>

namespace {

using K = Platform::MenuItem::Kind;

// File and MIDI; every entry always available.
const Platform::MenuBar::Row kMenuRows[] = {
    {"", "", "FileMenu", K::Menu, "&File", ""},
    {"FileMenu", "", "EditImportCurrentSetup", K::Command, "Import Current Multi", "Cmd+I"},
    {"FileMenu", "", "UntitledSeparator0", K::Separator, "-", nullptr},
    {"FileMenu", "", "FileLoadSetup", K::Command, "Load Multi Arrangement", "Cmd+L"},
    {"FileMenu", "", "FileSaveSetup", K::Command, "Save Multi Arrangement", "Cmd+S"},
    {"FileMenu", "", "UntitledSeparator", K::Separator, "-", nullptr},
    {"FileMenu", "", "FileQuit", K::Command, "Close", ""},
    {"", "", "MIDIMenu", K::Menu, "MIDI", ""},
    {"MIDIMenu", "", "MIDIReloadAllSetupObjects", K::Command, "Reload All Setup Objects", "Cmd+O"},
};

} // namespace

// Returns the open window if there is one, else the one created earlier and not yet closed, else a
// new one. The QPointer turns null when that window is deleted, so no dangling pointer is kept.
SetupLoader& SetupLoader::instance() {
    if (SetupLoader* open = ifOpen())
        return *open;
    // A window closed a moment ago waits for its deletion: never hand it out again.
    static QPointer<SetupLoader> hidden;
    if (!hidden || hidden->m_closed)
        hidden = new SetupLoader();
    return *hidden;
}

SetupLoader::SetupLoader() : m_menus(std::make_unique<WindowMenuBar>(kMenuRows, std::size(kMenuRows))) {
    m_body = LoaderFrame::SetUp(*this, *m_menus, QStringLiteral("SetupLoader"),
                                QStringLiteral("Multi Loader"), QSize(kWidth, kHeight));

    m_cont = new SetProgCont(m_body);
    m_cont->setGeometry(7, 28, SetProgCont::kWidth, SetProgCont::kHeight);
    const char* captions[4] = {"Import", "Load", "Save", "Send"};
    const int lefts[4] = {7, 72, 137, 215};
    // The loop index is both the button's place and the function number given to the panel, so
    // captions, positions and ButtFunction's cases have to keep one order.
    for (int i = 0; i < 4; ++i) {
        m_buttF[size_t(i)] =
            DependencyList::FlatButton(m_body, QString::fromLatin1(captions[i]), QRect(lefts[i], 4, 65, 18),
                                       i == 3 ? qRgb(100, 20, 50) : qRgb(35, 35, 35));
        m_buttF[size_t(i)]->setObjectName(QStringLiteral("ButtF%1").arg(i));
        connect(m_buttF[size_t(i)], &Button_Class::Click, this, [this, i] { ButtF_Click(i); });
    }
    m_setLab = LoaderFrame::DependenciesCaption(m_body, QStringLiteral("Object dependencies:"),
                                                QRect(363, 5, 245, 18));
    m_buttonO = LoaderFrame::OptionsButton(m_body, QRect(832, 4, 65, 18));
    connect(m_buttonO, &Button_Class::Click, this, [this] { ButtonO_Click(); });
    // Options has nothing to act on without a list, so its visibility follows the panel's signal.
    connect(m_cont, &SetProgCont::listedChanged, m_buttonO, &QWidget::setVisible);

    // The names must match the command entries in kMenuRows. Import in the menu takes the multi
    // being edited, while the Import button reads multi mSetID from the instrument.
    m_menus->Handle(this, {
                              {"EditImportCurrentSetup", [this] { ImportCurrent(); }},
                              {"FileLoadSetup", [this] { ButtF_Click(1); }},
                              {"FileSaveSetup", [this] { ButtF_Click(2); }},
                              {"FileQuit", [this] { close(); }},
                              {"MIDIReloadAllSetupObjects", [this] { m_cont->ReloadAll(); }},
                          });
}

// The number's range picks the label: 12 gives "( ROM ID# 12 )", 4100 gives "( USER ID# 4100 )",
// and 0 or 9000 falls outside both ranges and gives a plain "( ID# ".
QString SetupLoader::LoadCaption(const QByteArray& name, int64_t number) {
    const QString label = number >= 1 && number < 4096   ? QStringLiteral("     ( ROM ID# ")
                          : number >= 4096 && number <= 8191 ? QStringLiteral("     ( USER ID# ")
                                                             : QStringLiteral("     ( ID# ");
    // An empty name is all NUL padding.
    return QString::fromLatin1(DependencyList::ShownName(name)) + label + QString::number(number) +
           QStringLiteral(" )");
}

void SetupLoader::bringFront() {
    ShowInFront(*this);
}

// Empties the panel before listing, so that if multi n can't be read the list stays empty instead
// of showing another multi under this number.
void SetupLoader::ListFresh(int64_t n) {
    m_cont->mSetID = n;
    // Multi n as the instrument holds it now, the multi and each user object
    // it names: never an arrangement an earlier load left in the window.
    m_cont->SA.reset();
    // ReloadAll does nothing while this flag is set, so a list loaded from a file earlier would
    // otherwise block the reading.
    m_cont->ImpType = false;
    m_cont->Refill();
    // With no instrument to ask, the working copies are all there is.
    if (ModelOutbound::current().instrumentConnected())
        m_cont->ReloadAll();
    else
        m_cont->Internal_Load_Set_Arr(false);
}

void SetupLoader::ShowSetup(int64_t n) {
    bringFront();
    ListFresh(n > 0 ? n : 1);
}

void SetupLoader::ImportCurrent() {
    // Falls back to the stored multi of the current number when no edit multi has been received.
    m_cont->Load_Current_Multi();
    bringFront();
}

// Closes the window once the file is written. If the dialog is cancelled or writing fails, the
// window comes to the front with the arrangement still listed; if nothing could be listed, it
// simply stays open.
void SetupLoader::SaveSetup(int64_t n) {
    bringFront();
    ListFresh(n);
    if (!m_cont->SA || !m_cont->SA->ObjSet.OK())
        return;
    if (m_cont->Save_Setup_Arrangement(
            true, QString::fromLatin1(DependencyList::ShownName(m_cont->SA->ObjSet.Name()))))
        close();
    else
        bringFront();
}

void SetupLoader::LoadSetup(int64_t n) {
    // Taken before the load, since a successful load changes what is listed. It tells a window
    // opened just for this command, which closes on failure, from one already in use.
    const bool wasShowing = isVisible() && m_cont->Listed();
    m_cont->mSetID = n;
    if (!m_cont->Load_Setup_Arrangement(true, QString())) {
        // A cancelled or refused load leaves an arrangement that was open.
        if (!wasShowing)
            close();
        return;
    }
    // The file's own number, not n, is shown in the caption and later offered as the destination.
    const int64_t number = SetupArrangeClass::FileSetupNumber(m_cont->LoadedText());
    // The loading-mode choice: 3 "Send to original locations", 1 "Custom", 0 "Cancel".
    const QString caption = LoadCaption(m_cont->SA->ObjSet.Name(), number);
    // Leaving this choice without an answer keeps the loaded arrangement listed and sends nothing.
    const auto mode = Platform::AskChoice(this, caption, [&] { return SelectLoad::SelectMode(0, caption); });
    if (!mode)
        return;
    // The callback sets the destination before starting function 3, because Send offers SetNo when
    // it is at least 1: a file numbered 30 opens the write dialog at 30. With a lower number Send
    // falls back to SetID.
    LoaderFrame::AnswerLoadMode(*this, *mode, [this, number] {
        m_cont->SA->SetNo = number;
        m_cont->ButtFunction(3);
    });
}

void SetupLoader::ButtF_Click(int index) {
    m_cont->ButtFunction(index);
}

void SetupLoader::ButtonO_Click() {
    // The menu opens at the point this gives for the Options button, so it follows the button's
    // position.
    const QPoint at = LoaderFrame::BelowButton(m_body, m_buttonO);
    m_cont->OptionsMenu(at.x(), at.y());
}

void SetupLoader::paintEvent(QPaintEvent*) {
    LoaderFrame::PaintBackground(*this);
}

void SetupLoader::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LoaderFrame::FitPanel(*this, m_cont);
}

void SetupLoader::closeEvent(QCloseEvent* event) {
    // Set before the base class handles the event, so that instance() builds a new window even
    // while this one still awaits deletion.
    m_closed = true;
    QMainWindow::closeEvent(event);
}

void SetupLoader::keyPressEvent(QKeyEvent* event) {
    // The shared closing keys are tried first; only a key they don't take goes on to the normal
    // handling.
    if (!CloseKey(this, event))
        QMainWindow::keyPressEvent(event);
}

// Each command looks up the window when it runs, not here, so registering creates no window and a
// closed one is replaced on the next call. The argument is the multi's number.
void SetupLoader::StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::MultiArrangementSave, nullptr, [](int64_t n) { instance().SaveSetup(n); });
    Commands::Register(N::MultiArrangementLoad, nullptr, [](int64_t n) { instance().LoadSetup(n); });
    Commands::Register(N::MultiArrangementWindow, nullptr, [](int64_t n) { instance().ShowSetup(n); });
}
