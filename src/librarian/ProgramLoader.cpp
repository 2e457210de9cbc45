/*
 * Wraps the program arrangement panel in a window with menus and buttons, and offers it to the
 * rest of the program through three commands: show, load and save. The commands reach the window
 * through instance(), set the panel's channel and program number, and leave the gathering, file
 * work and sending to ProgCont. Channel and number must be set before the panel is asked to work,
 * since it reads them from its members. Prompts and reads can outlast the window, so the longer
 * paths watch it with a QPointer.
 */
#include "librarian/ProgramLoader.h"

#include "state/Declaration_Module.h"
#include "files/NQ1_File_Module.h"
#include "librarian/ArrangementDialogs.h"
#include "librarian/DependencyList.h"
#include "librarian/LoaderFrame.h"
#include "librarian/ProgCont.h"
#include "platform/CommandNames.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/values/Button_Class.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include <iterator>

namespace {

using K = Platform::MenuItem::Kind;

// File and MIDI; every entry always available.
const Platform::MenuBar::Row kMenuRows[] = {
    {"", "", "FileMenu", K::Menu, "&File", ""},
    {"FileMenu", "", "EditImportCurrentSetup", K::Command, "Import Current Program", "Cmd+I"},
    {"FileMenu", "", "UntitledSeparator0", K::Separator, "-", nullptr},
    {"FileMenu", "", "FileLoadSetup", K::Command, "Load Program Arrangement", "Cmd+L"},
    {"FileMenu", "", "FileSaveSetup", K::Command, "Save Program Arrangement", "Cmd+S"},
    {"FileMenu", "", "UntitledSeparator", K::Separator, "-", nullptr},
    {"FileMenu", "", "FileQuit", K::Command, "Close", ""},
    {"", "", "MIDIMenu", K::Menu, "MIDI", ""},
    {"MIDIMenu", "", "MIDIReloadAllSetupObjects", K::Command, "Reload All Program Objects", "Cmd+O"},
};

using DependencyList::ShownName;

} // namespace

// An open window is used first, then one that was made but not yet shown, and only then is a new
// one created. The QPointer turns null when its window is deleted, and m_closed covers the time
// between closing and deletion.
ProgramLoader& ProgramLoader::instance() {
    if (ProgramLoader* open = ifOpen())
        return *open;
    // A window closed a moment ago waits for its deletion: never hand it out again.
    static QPointer<ProgramLoader> hidden;
    if (!hidden || hidden->m_closed)
        hidden = new ProgramLoader();
    return *hidden;
}

// The menu bar object is built in the initializer list because SetUp needs it at once.
ProgramLoader::ProgramLoader() : m_menus(std::make_unique<WindowMenuBar>(kMenuRows, std::size(kMenuRows))) {
    m_body = LoaderFrame::SetUp(*this, *m_menus, QStringLiteral("ProgramLoader"),
                                QStringLiteral("Program Loader"), QSize(kWidth, kHeight));

    m_cont = new ProgCont(m_body);
    m_cont->setGeometry(7, 28, ProgCont::kWidth, ProgCont::kHeight);
    // The position in this table is the index passed to ButtFunctions, so the order must match the
    // cases there: entry 3, "Send", runs case 3. Reordering the table would make buttons run each
    // other's work.
    const struct {
        const char* caption;
        int left;
        QRgb base;
    } buttons[5] = {{"Import", 9, qRgb(35, 35, 35)},
                    {"Load", 74, qRgb(35, 35, 35)},
                    {"Save", 139, qRgb(35, 35, 35)},
                    {"Send", 215, qRgb(100, 20, 50)},
                    {"Audition", 280, qRgb(30, 60, 50)}};
    for (int i = 0; i < 5; ++i) {
        m_buttF[size_t(i)] = DependencyList::FlatButton(m_body, QString::fromLatin1(buttons[i].caption),
                                                        QRect(buttons[i].left, 4, 65, 18), buttons[i].base);
        m_buttF[size_t(i)]->setObjectName(QStringLiteral("ButtF%1").arg(i));
        connect(m_buttF[size_t(i)], &Button_Class::Click, this, [this, i] { ButtF_Click(i); });
    }
    m_setLab = LoaderFrame::DependenciesCaption(m_body, QStringLiteral("Program object dependencies:"),
                                                QRect(373, 6, 245, 18));
    m_buttonO = LoaderFrame::OptionsButton(m_body, QRect(831, 4, 65, 18));
    connect(m_buttonO, &Button_Class::Click, this, [this] { ButtonO_Click(); });
    // The Options button follows the panel's signal, so it appears once an arrangement is listed.
    connect(m_cont, &ProgCont::listedChanged, m_buttonO, &QWidget::setVisible);

    AddMenuHandlers();
}

void ProgramLoader::AddMenuHandlers() {
    // The keys must equal the names in kMenuRows. Save goes through ButtFunctions(2), which
    // supplies the program's name as the proposed file name and does nothing without a program.
    m_menus->Handle(this, {
                              {"EditImportCurrentSetup", [this] { ImportCurrent(); }},
                              {"FileLoadSetup", [this] { m_cont->Load_Program_Arrangement(true, QString()); }},
                              {"FileSaveSetup", [this] { m_cont->ButtFunctions(2); }},
                              {"FileQuit", [this] { close(); }},
                              {"MIDIReloadAllSetupObjects", [this] { m_cont->ReloadAll(); }},
                          });
}

// Menus and separators are left out, so the result holds only names that stand for a command row.
std::vector<QString> ProgramLoader::MenuCommandNames() {
    std::vector<QString> names;
    for (const auto& r : kMenuRows)
        if (r.kind == Platform::MenuItem::Kind::Command)
            names.push_back(QString::fromLatin1(r.name));
    return names;
}

QAction* ProgramLoader::MenuItem(const QString& name) const {
    // A name that is not in the menu gives null, which callers have to expect.
    const Platform::MenuItem* item = m_menus->Find(name);
    return item ? item->action() : nullptr;
}

bool ProgramLoader::RunMenuCommand(const QString& name) {
    return m_menus->RunCommand(name);
}

QString ProgramLoader::LoadCaption(const QByteArray& name, int64_t number) {
    const QString shown = QString::fromLatin1(ShownName(name));
    // Number 4100 for "Bass" gives "Bass     ( Org ID 4100 )", while 0 gives "Bass     (0)",
    // without the "Org ID" words.
    if (number >= 1)
        return shown + QStringLiteral("     ( Org ID ") + QString::number(number) + QStringLiteral(" )");
    return shown + QStringLiteral("     (") + QString::number(number) + QStringLiteral(")");
}

void ProgramLoader::bringFront() {
    ShowInFront(*this);
}

void ProgramLoader::ShowMeX(int channel, int64_t program) {
    bringFront();
    m_cont->mCHAN = std::clamp(channel, 0, 15);
    // Only negative numbers become 1. A 0 passes through and selects the channel's edit program.
    m_cont->mPrgID = program < 0 ? 1 : program;
    m_cont->ReloadAll();
}

void ProgramLoader::ImportCurrent() {
    m_cont->mCHAN = std::clamp(Declaration_Module::CUR_CHANNEL, 0, 15);
    // Number 0 makes the panel take the channel's edit program. Calling Internal_Load_Prg_Arr
    // directly also works while a file arrangement is listed, where ReloadAll would return without
    // doing anything.
    m_cont->mPrgID = 0;
    m_cont->Internal_Load_Prg_Arr(true);
    bringFront();
}

void ProgramLoader::SaveProgram(int64_t program, int channel) {
    bringFront();
    m_cont->mCHAN = std::clamp(channel, 0, 15);
    m_cont->mPrgID = program;
    // Reloading can run windows of its own, and this window may be closed and deleted meanwhile.
    // The check after it must come before any use of m_cont.
    QPointer<ProgramLoader> self(this);
    m_cont->ReloadAll();
    if (!self || !m_cont->HasProgram())
        return;
    if (m_cont->Save_Program_Arrangement(true, QString::fromLatin1(ShownName(m_cont->Program()->Name())))) {
        Platform::TellUser(this, QStringLiteral("Program Arrangement saved!"));
        // The message can also outlast the window, hence the second check. The window closes only
        // after a successful save; a cancelled one leaves it open with its list.
        if (self)
            close();
    }
}

void ProgramLoader::LoadProgram(int64_t program, int channel) {
    // Has to be noted before the load, because afterwards it could no longer be told whether an
    // arrangement was on show beforehand.
    const bool wasShowing = isVisible() && m_cont->HasProgram();
    m_cont->mCHAN = std::clamp(channel, 0, 15);
    m_cont->mPrgID = program;
    QPointer<ProgramLoader> self(this);
    if (!m_cont->Load_Program_Arrangement(true, QString())) {
        // A cancelled or refused load leaves an arrangement that was open.
        if (self && !wasShowing)
            close();
        return;
    }
    // The number is taken from the file's own text, not from the program argument, so it can serve
    // as the original location.
    const int64_t number = NQ1_File_Module::Get_ID_Nu_File(m_cont->LoadedText(), "Prog*Dat*>");
    // The loading-mode choice: 3 "Send to original locations", 1 "Custom", 0 "Cancel".
    const QString caption = LoadCaption(m_cont->Program()->Name(), number);
    // The function given here opens the mode dialog, and the caption shows the program's name with
    // the number found in the file.
    const auto answer = Platform::AskChoice(this, caption, [&] { return SelectLoad::SelectMode(0, caption); });
    // Without an answer the loaded arrangement stays in the panel and nothing is sent.
    if (!answer)
        return;
    LoaderFrame::AnswerLoadMode(*this, *answer, [this, number] {
        // SetNo is set first because send() proposes it: a file number of 4100 is offered as 4100,
        // while 0 makes send() fall back to the channel's current program.
        m_cont->SA->SetNo = number;
        m_cont->ButtFunctions(3);
    });
}

void ProgramLoader::ButtF_Click(int index) {
    m_cont->ButtFunctions(index);
}

void ProgramLoader::ButtonO_Click() {
    // The menu position is worked out from the button, so the options open below it.
    const QPoint at = LoaderFrame::BelowButton(m_body, m_buttonO);
    m_cont->OptionMenu(at.x(), at.y());
}

void ProgramLoader::paintEvent(QPaintEvent*) {
    LoaderFrame::PaintBackground(*this);
}

void ProgramLoader::resizeEvent(QResizeEvent* event) {
    // The base class lays out the window first, and the panel is fitted to it afterwards.
    QMainWindow::resizeEvent(event);
    LoaderFrame::FitPanel(*this, m_cont);
}

void ProgramLoader::closeEvent(QCloseEvent* event) {
    // Set before the base class handles the close, so that instance() does not give out this
    // window while it waits for deletion.
    m_closed = true;
    QMainWindow::closeEvent(event);
}

void ProgramLoader::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and the arrows reach the active control, other keys play notes.
    if (!WindowKeys(this, event, Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER))
        QMainWindow::keyPressEvent(event);
}

void ProgramLoader::StartUp() {
    namespace N = Commands::Names;
    // The commands carry the program first and the channel second, but ShowMeX takes them the
    // other way round. The window is looked up when a command runs, not here, so registering does
    // not create one.
    Commands::Register(N::ProgramLoaderWindow, nullptr,
                       [](int64_t program, int channel) { instance().ShowMeX(channel, program); });
    Commands::Register(N::ProgramLoad, nullptr,
                       [](int64_t program, int channel) { instance().LoadProgram(program, channel); });
    Commands::Register(N::ProgramSave, nullptr,
                       [](int64_t program, int channel) { instance().SaveProgram(program, channel); });
}
