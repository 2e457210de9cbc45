/*
 * Runs the bank panel of the main window: the program and multi lists with their displays, search
 * boxes, category and channel pickers and action buttons. The constructor builds the widgets,
 * wires them and fills the first views, in that order, because the layout step already uses the
 * notes that wire() makes. Picks in a list, a search box or the channel picker go through
 * PickProgram, PickMulti or PickChannel to CommandModule, and model changes come back as
 * ModelNotifications signals that refresh displays and lists. What a list holds is worked out from
 * a view code, which is also kept in the preferences. The mode functions at the end reach the
 * panel through s_live and also work while there is none.
 */
#include "windows/main/BankCont.h"
#include "ui/widgets/values/FitLabel.h"

#include "files/NQ1Class.h"
#include "librarian/CommandModule.h"
#include "librarian/Menu_Module.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "model/WriteStore.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/Graphics.h"
#include "platform/UserPrompt.h"
#include "platform/WaitingCommands.h"
#include "state/SettingsChange.h"
#include "state/Declaration_Module.h"
#include "state/EditorFront.h"
#include "state/Win_Manage_Module.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/values/ButtonChanClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/frame/CategoryControl.h"
#include "windows/frame/EditorWindow.h"
#include "windows/frame/RenWin.h"
#include "windows/frame/YOXSearchCombo.h"
#include "windows/main/ChannelCon.h"
#include "windows/main/FrameViewPrgControl.h"
#include "windows/main/FrameViewStpControl.h"
#include "windows/main/ProgramPanelPresenter.h"
#include "windows/main/ZoneArrayCont.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace {

// The panel built last. Callbacks and mode functions that hold no panel of their own look it up
// here on each call and must test it, since it is null before the first panel is built and after
// that panel is gone.
QPointer<BankCont> s_live;

namespace D = Declaration_Module;
namespace W = Win_Manage_Module;
using namespace VMAIN_Module;

// These two are the type numbers that storedObjectChanged carries. wire() sorts the announcements
// by them, and ChangeCategory announces with the program one.
constexpr int kProgramType = 138;
constexpr int kMultiType = 155;

const NQ1Class* store() {
    return D::NQ1OBJ.get();
}

// Null without a store, so callers test the result before they read a name or a category. A
// program that is found may still be not OK; renaming, category changes and the display test that
// as well.
ObjProgramClass* storedProgram(int n) {
    return D::NQ1OBJ ? NQ1Class::At(D::NQ1OBJ->Program, n) : nullptr;
}

ObjMultiClass* storedMulti(int n) {
    return D::NQ1OBJ ? NQ1Class::At(D::NQ1OBJ->Multi, n) : nullptr;
}

// Gives 0 while the current channel lies outside 0 to 15. No list entry carries 0, as PickProgram
// takes numbers from 1 up, so 0 serves as "no program".
int currentProgram() {
    const int ch = D::CUR_CHANNEL;
    return ch >= 0 && ch < 16 ? D::CUR_Prg[size_t(ch)] : 0;
}

// Only the left, top and width of the rectangle count: the rubber key is 25 high, so a caller's
// {16, 96, 72, 20} becomes a key of 72 by 25. The colours set here are defaults that build()
// replaces for some keys.
Button_Class* button(QWidget* parent, const QString& caption, QRect at, const QString& tip) {
    auto* b = new Button_Class(parent);
    b->SetCaption(caption);
    b->setToolTip(tip);
    b->Style = 102; // the rubber key, 25 high
    b->FontSize = 11;
    b->TextColor = qRgb(0xFF, 0xFF, 0xFF);
    b->RC = 55;
    b->GC = 86;
    b->BC = 120;
    b->setGeometry(at.x(), at.y(), at.width(), 25);
    return b;
}

// A command no window has bound: shown, greyed out, not clickable,
// its tooltip saying what it waits for.
void greyOut(Button_Class* b, const char* command, bool grey = true) {
    b->setEnabled(!grey);
    const char* kOwnTip = "nq2seOwnTip";
    // The button's own tooltip is put aside on the first call only. Later calls build the text
    // from that copy, so greying a button several times does not pile up waiting texts, and
    // lifting the grey brings back the plain tooltip.
    if (!b->property(kOwnTip).isValid())
        b->setProperty(kOwnTip, b->toolTip());
    const QString own = b->property(kOwnTip).toString();
    const QString waiting = grey ? WaitingCommands::WaitingTip(command) : QString();
    b->setToolTip(own.isEmpty() || waiting.isEmpty() ? own + waiting : own + QLatin1Char('\n') + waiting);
    // Setting a null effect makes Qt delete the old one, which also removes the dimming. A second
    // greying is fine for the same reason: the new effect replaces the one before it.
    if (!grey) {
        b->setGraphicsEffect(nullptr);
        return;
    }
    auto* dim = new QGraphicsOpacityEffect(b);
    dim->setOpacity(0.35);
    b->setGraphicsEffect(dim);
}

// The default top stands for "keep the present height", so a view can be parked sideways without
// losing its row. Callers give hidden views a negative left edge as well as hiding them.
void place(QWidget* w, bool shown, int left, int top = -100000) {
    w->move(left, top == -100000 ? w->y() : top);
    w->setVisible(shown);
}

// The views of the lists, as the preferences keep them (0: none chosen yet).
enum ProgramView {
    // Codes 1 to 6 are single views, 100 to 199 are banks and 200 to 299 are categories, so one
    // stored number tells both the kind and the index: 205 is category 5. These values are kept in
    // the preferences, so changing one would make a saved choice open another view.
    kViewAZ = 1,
    kViewFound = 2,
    kViewByName = 3,
    kViewByID = 4,
    kViewUser = 5,
    kViewAll = 6,
    kViewBank = 100,     // + the bank
    kViewCategory = 200, // + the category
    kViewEnd = 300,
};
// A multi view is kept as its view code + 1.
constexpr int kMultiViewUser = 5;

// Returns a reference into the preferences array, so the same function serves for reading and
// writing. Writers go through keepProgramView, which also announces the change of settings.
int& keptProgramView() {
    return W::Pref_StartUp[3];
}

int& keptMultiView() {
    return W::Pref_StartUp[4];
}

// The preferences keep the views chosen.
void keepProgramView(int view) {
    keptProgramView() = view;
    SettingsChange::Made();
}

void keepMultiView(int view) {
    keptMultiView() = view;
    SettingsChange::Made();
}

// The numbers a program view lists in its order, with its heading; nothing
// for the views of every place.
std::optional<std::vector<int>> programNumbers(const NQ1Class& s, int view, int sortedFrom, QString& heading) {
    // Three results are possible: a filled list, an empty list when the view is known but nothing
    // matches, and no value when every place is to be shown. Callers must keep the last two apart,
    // because an empty list shows no rows while no value switches the grid to all numbers.
    heading.clear();
    if (view == kViewFound)
        return StoredProgramNumbers(s);
    if (view == kViewUser)
        return StoredProgramNumbers(s, kFirstUser, kLastNumber);
    if (view >= kViewCategory && view < kViewEnd) {
        // Only categories and banks set a heading. The other views leave it cleared, and A-Z hands
        // its inner call a throwaway string so that the heading of the sorted list does not come
        // through.
        heading = CategoryHeading(view - kViewCategory);
        return Numbers(ProgramsOfCategory(s, view - kViewCategory));
    }
    if (view >= kViewBank && view < kViewCategory) {
        Bank b = ProgramBank(view - kViewBank);
        heading = b.heading;
        return b.numbers;
    }
    if (view == kViewAZ) {
        QString ignored;
        // A-Z sorts the view it was chosen from. With sortedFrom 203 the inner call yields
        // category 3 and only that is sorted; with 0, or a view that has no number list, all
        // stored programs are sorted. The test for A-Z itself and the 0 passed inward keep the
        // recursion to one level.
        const auto base = sortedFrom == kViewAZ ? std::nullopt : programNumbers(s, sortedFrom, 0, ignored);
        View sorted = base ? ProgramsOf(s, *base) : StoredPrograms(s);
        SortByName(sorted);
        return Numbers(sorted);
    }
    return std::nullopt;
}

// Codes 0, 3 and 4 fall to the default and give no value: 0 is the list of every place, and 3 and
// 4 are the searches, which run over that same list.
std::optional<std::vector<int>> multiNumbers(const NQ1Class& s, int code) {
    switch (code) {
    case 1: {
        View view = StoredMultis(s);
        SortByName(view);
        return Numbers(view);
    }
    case 2:
        return StoredMultiNumbers(s);
    case kMultiViewUser:
        return StoredMultiNumbers(s, kFirstUser, kLastNumber);
    default:
        return std::nullopt;
    }
}

// Whether the store holds user objects only (and some of them).
bool onlyUserObjects(const std::vector<int>& stored) {
    // Looks at the first number only, so the numbers must come in ascending order. An empty list
    // counts as "no", which leads showFirstViews to the view of all stored objects.
    return !stored.empty() && stored.front() >= kFirstUser;
}

// The main categories; a choice is the category's number, a dismissal -1.
MenuTree categoryMenu() {
    MenuTree menu;
    // The entries are numbered from 0, so a dismissal needs a value below that; with 0 it would
    // read as a choice of the first category.
    menu.dismissed = -1;
    const QStringList names = Program_Banks_Module::ProgramCategoryNames();
    for (int i = 0; i < names.size(); ++i)
        menu.entries.push_back(MenuEntry::Item(names[i], i));
    return menu;
}

} // namespace

BankCont::BankCont(QWidget* parent) : QWidget(parent) {
    s_live = this;
    // The panel is not shown yet, and Qt holds back the resize event of a hidden widget until it
    // is shown. ResizeMe, which uses the grids and the zone view without testing them, therefore
    // does not run before build() has made them.
    resize(1202, 528);
    build();
    wire();
    Arrange_Me(0);
    PlaceActionButtons();
    showFirstViews();
    SETCHANNEL->MarkChannel(D::CUR_CHANNEL);
    ShowCurrentProgram();
    ShowCurrentMulti();
    CommandModule::MarkEditMultiLoaded();
    // Edit > Rename of the main window renames the shown user program or multi.
    W::MainEditOps[0].rename = [] {
        if (s_live)
            s_live->RenameProgramHere_prg();
    };
    W::MainEditOps[1].rename = [] {
        if (s_live)
            s_live->RenameSetupHere_mlt();
    };
    // A changed user type can move WRITE in multi mode, so the hook places the buttons again
    // before it asks for a repaint.
    Global_Module::BankBrowserRepaint = [] {
        if (s_live) {
            s_live->PlaceActionButtons();
            s_live->update();
        }
    };
}

BankCont::~BankCont() {
    // Only the panel that s_live names clears the hook. If a newer panel has taken over, the hook
    // and the pointer belong to that one and stay as they are. The rename callbacks need no
    // clearing, since they test s_live each time.
    if (s_live == this) {
        // Its pointer would hold until QObject's own destructor: nothing reaches a panel half gone.
        s_live = nullptr;
        Global_Module::BankBrowserRepaint = nullptr;
    }
}

// The order of creation matters: Qt stacks later siblings above earlier ones, so moving a line
// here can change which view covers which. The positions are only starting values for the views
// that Arrange_Me and PlaceActionButtons place again.
void BankCont::build() {
    FrameView_mlt = new FrameViewStpControl(this);
    FrameView_mlt->move(467, 190);
    mButLIB = button(this, QStringLiteral("LIBRARIAN"), {698, 170, 88, 20}, tr("Save/Write Current Program"));
    mButLIB->FunctionType = 4;
    mButLIB->TranID = 7;
    LCD_prg = new LCDClass(this);
    LCD_prg->setGeometry(134, 34, 150, 82);
    LCD_prg->style = 1;
    LCD_prg->Cat_Type = 0;
    ButMLT = button(this, QStringLiteral("MULTI"), {330, 64, 72, 20}, tr("Multi Mode"));
    ButPRG = button(this, QStringLiteral("PROGRAM"), {330, 33, 72, 20}, tr("Program Mode"));
    ButGLB = button(this, QStringLiteral("GLOBAL"), {420, 33, 72, 20}, tr("Master and MIDI settings"));
    // Parked above the top edge, never seen: the master effects open from the
    // mixer and the multi editor.
    ButFX = button(this, QStringLiteral("EFFECT"), {522, -34, 72, 20}, {});
    ButFX->hide();
    LCD_mlt = new LCDClass(this);
    LCD_mlt->setGeometry(160, 34, 150, 82);
    LCD_mlt->style = 1;
    LCD_mlt->Cat_Type = 1;
    LCD_mlt->hide();
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF), grey = qRgb(0xE9, 0xE9, 0xE9);
    LCD_prg->Add_Label(4, 21, 280, 20, false, 12, true, white); // number and name
    LCD_prg->Add_Label(4, -1, 87, 15, false, 9, false, grey);   // main category
    // The bottom line three pixels higher than given: at 70 its descenders ran
    // past the display's sunken edge.
    LCD_prg->Add_Label(1, 67, 107, 15, false, 9, false, grey); // sub-category
    LCD_prg->Add_Label(80, 67, 81, 15, false, 9, false, grey); // layers or the organ mark
    LCD_mlt->Add_Label(4, 21, 280, 20, false, 12, true, white);

    PRGGrid = new VtxPrgGridControl(this);
    PRGGrid->setGeometry(16, 155, 362, 424);
    PRGGrid->RowHeight = 20;
    PRGGrid->HeadHeight = 24;
    PRGGrid->TextSize = 12;
    PRGGrid->DisplayType = 2;
    PRGGrid->ColorBack = qRgb(0x0F, 0x0F, 0x0F);
    PRGGrid->ColorSel = qRgb(0x31, 0x38, 0x46);
    PRGGrid->ColorFore = qRgb(0x78, 0xD8, 0xF8);
    PRGGrid->ColorGrid = qRgb(0x4F, 0x4F, 0x4F);
    PRGGrid->ColorFixBack = qRgb(0x27, 0x29, 0x3A);
    PRGGrid->ColorFixFore = qRgb(0x40, 0xCF, 0xDB);
    PRGGrid->ColorHeadFore = qRgb(0xD1, 0xD1, 0xD1);
    PRGGrid->ColorForeCatM = qRgb(0xB5, 0x92, 0xD1);
    PRGGrid->ColorForeSel = qRgb(0, 0, 0);
    PRGGrid->Initialize(40, 46, 144, 120, 4, qRgb(0x03, 0x04, 0x05));
    PRGGrid->SetCustomColors(1, false);
    PRGGrid->setFocusPolicy(Qt::StrongFocus);

    mButWRITE = button(this, QStringLiteral("WRITE"), {602, 170, 88, 20}, tr("Save/Write Current Program"));
    mButWRITE->FunctionType = 4;
    mButWRITE->TranID = 7;
    mButFILE = button(this, QStringLiteral("FILE"), {410, 170, 88, 20}, {});
    mButFILE->FunctionType = 2;
    mButMIDI = button(this, QStringLiteral("MIDI"), {506, 170, 88, 20}, {});
    mButMIDI->FunctionType = 3;
    for (Button_Class* b : {mButLIB, mButWRITE, mButFILE, mButMIDI})
        b->RC = b->GC = b->BC = 96;

    SpGrid = new VtxGridControl(this);
    SpGrid->setGeometry(160, 155, 227, 404);
    SpGrid->RowHeight = 20;
    SpGrid->HeadHeight = 24;
    SpGrid->TextSize = 12;
    SpGrid->DisplayType = 2;
    SpGrid->ColorBack = qRgb(0x0F, 0x0F, 0x0F);
    SpGrid->ColorSel = qRgb(0x31, 0x38, 0x46);
    SpGrid->ColorFore = qRgb(0xFA, 0xAA, 0x05);
    SpGrid->ColorGrid = qRgb(0x4F, 0x4F, 0x4F);
    SpGrid->ColorFixBack = qRgb(0x27, 0x29, 0x3A);
    SpGrid->ColorFixFore = qRgb(0x40, 0xCF, 0xDB);
    SpGrid->ColorHead = qRgb(0xE0, 0xDA, 0xBE);
    SpGrid->ColorHeadFore = qRgb(0xE2, 0xE2, 0xE2);
    SpGrid->ColorForeCatM = qRgb(0xDC, 0xC7, 0xB4);
    SpGrid->ColorForeCatS = qRgb(0xD2, 0xD2, 0xD2);
    SpGrid->ColorForeSel = qRgb(0, 0, 0);
    SpGrid->Initialize(40, 170, 100, 2, qRgb(0x03, 0x04, 0x05));
    SpGrid->SetCustomColors(1, false);
    SpGrid->setFocusPolicy(Qt::StrongFocus);

    FrameCats = new CategoryControl(this);
    FrameCats->move(410, 280);
    FrameView_prg = new FrameViewPrgControl(this);
    FrameView_prg->move(410, 190);
    ButMix = button(this, QStringLiteral("MIXER"), {510, 33, 72, 20}, {});
    ButINFO = button(this, QStringLiteral("PARAMS"), {16, 64, 72, 20}, {});
    ButCHN = button(this, QStringLiteral("CHANNEL"), {16, 34, 72, 20}, tr("Select Program Channel"));
    ButCHN->TranID = 1;
    ButEDIT = button(this, QStringLiteral("EDIT"), {16, 96, 72, 20}, tr("Edit Current Program"));
    ButEDIT->Bold = true;
    ButEDIT->FunctionType = 1;
    ButEDIT->TranID = 1;
    for (Button_Class* b : {ButCHN, ButEDIT}) {
        b->RC = 55;
        b->GC = 86;
        b->BC = 80;
    }
    ZoneArr = new ZoneArrayCont(this);
    ZoneArr->setGeometry(256, 279, 731, 481);
    ZoneArr->hide();
    ButCC = button(this, QStringLiteral("CONTROLS"), {510, 65, 72, 20}, {});
    ButSONG = button(this, QStringLiteral("SONG"), {330, 96, 72, 20}, tr("Song Mode"));
    ButSONG->hide();
    // Their hover colour is their caption's: the rubber face draws it.
    for (Button_Class* b : {ButPRG, ButMLT, ButGLB, ButFX, ButMix, ButINFO, ButCC, ButSONG})
        b->captionFollowsTextColor = true;
    for (Button_Class* b : {mButFILE, mButMIDI, ButCHN, ButEDIT})
        b->setFocusPolicy(Qt::StrongFocus);
    // Buttons that open other windows run their commands; one whose command
    // no window has bound is greyed out.
    namespace N = Commands::Names;
    // Pairs each window-opening button with its command. EDIT is not among them, because its
    // target depends on the mode; wire() connects it and Arrange_Me decides when it is greyed.
    const std::pair<Button_Class*, Commands::Name<void()>> commands[] = {
        {ButGLB, N::MainGlobal},  {ButFX, N::MainEffects},   {ButMix, N::MainMixer},
        {ButINFO, N::MainParams}, {ButCC, N::MainControls},  {mButFILE, N::MainFile},
        {mButMIDI, N::MainMidi},  {mButWRITE, N::MainWrite}, {mButLIB, N::MainLibrarian}};
    for (const auto& [b, command] : commands) {
        // The lambda takes its own copy of the command because the array ends with this function,
        // while the connection lives as long as the button and the panel.
        connect(b, &Button_Class::Click, this, [command = command] { Commands::Run(command); });
        // Tested once, while the panel is built, so a window must have bound its command by then
        // for its button to be usable. Only EDIT is tested again, at each Arrange_Me.
        if (!Commands::IsBound(command))
            greyOut(b, command.text);
    }

    // Last, so it lies over everything it covers.
    SETCHANNEL = new ChannelCon(this);
}

// Edit > Rename follows the shown object while the main window is in front.
static void followEditMenu() {
    // Does nothing while another window is in front, so a program change in the background does
    // not pull Edit > Rename away from the window being worked in.
    if (W::FRMcur == 1)
        EditorFront::CameToFront(1);
}

void BankCont::wire() {
    // Lists read names and categories from the store at paint time.
    PRGGrid->GetCaption = [](int n, int index) -> QString {
        const ObjProgramClass* p = storedProgram(n);
        switch (index) {
        case 0:
            return QString::number(n);
        case 1:
            return p ? QString::fromLatin1(p->Name()) : QString();
        case 2:
            // A place without a program shows the name of category 0, in step with GetCatM, which
            // returns 0 for it too.
            return Program_Banks_Module::CategoryPrg_M[size_t(p ? p->CatM() : 0)];
        default:
            return {};
        }
    };
    PRGGrid->GetCatM = [](int n) {
        const ObjProgramClass* p = storedProgram(n);
        return p ? p->CatM() : 0;
    };
    PRGGrid->GetCatS = [](int n) {
        const ObjProgramClass* p = storedProgram(n);
        return p ? p->CatS() : 0;
    };
    SpGrid->GetCaption = [](int n, int column) -> QString {
        if (column == 0)
            return QString::number(n);
        if (column == 1) {
            const ObjMultiClass* m = storedMulti(n);
            return m ? QString::fromLatin1(m->Name()) : QString();
        }
        return {};
    };
    // Compares with the number that eventFilter noted before the grid handled the press or key,
    // since by now the grid has moved its mark. Pressing the row that is already marked, say 130
    // on 130, gives realChoice false: the display is refreshed but the program is not selected
    // again.
    connect(PRGGrid, &VtxPrgGridControl::ValueChanged, this,
            [this](int n, int) { PickProgram(n, false, n != m_programBeforePress); });
    connect(PRGGrid, &VtxPrgGridControl::Pop, this, [this](int n, int column, int x, int y) {
        if (n < 1)
            return;
        if (column < 3) {
            // The program's context menu; rename works in place on the main window,
            // opened once the press that asked has ended: the press goes on to
            // this window, whose press hides the pop-up.
            if (Menu_Module::PopUpPrgInBank(this, n, x, y) == 6)
                QTimer::singleShot(0, this, [this] { RenameProgramHere_prg(); });
            return;
        }
        const QPoint at = PRGGrid->mapToGlobal(QPoint(x, y));
        int chosen = -1;
        // The menu runs its own event loop, in which the panel may be destroyed. The guarded
        // pointer is tested before ChangeCategory is called on it.
        const QPointer<BankCont> self(this);
        {
            PromptGuard guard(this);
            // When PopCategoryMenu is set it takes the place of the real menu. It must follow the
            // same rule: a category number from 0 up, or a negative number for a dismissal.
            chosen = PopCategoryMenu ? PopCategoryMenu(at) : categoryMenu().Exec(this, at);
        }
        if (self && chosen >= 0)
            ChangeCategory(n, chosen);
    });
    connect(PRGGrid, &VtxPrgGridControl::PopHeader, this, [this](int) { SETCHANNEL->ShowMe(size()); });
    connect(SpGrid, &VtxGridControl::Pop, this, [this](int n, int column, int x, int y) {
        if (n < 1 || column > 1)
            return;
        if (Menu_Module::PopUpSetupInBank(this, n, x, y) == 6)
            QTimer::singleShot(0, this, [this] { RenameSetupHere_mlt(); });
    });
    connect(SpGrid, &VtxGridControl::ValueChanged, this, [this](int n, int) {
        if (n >= 1)
            PickMulti(n, false, n != m_multiBeforePress);
    });
    PRGGrid->installEventFilter(this);
    // A list of nothing received says so over its rows, and how it fills.
    m_programNote = FitLabel::NoteOver(*PRGGrid, this, QStringLiteral("ProgramNote"));
    m_multiNote = FitLabel::NoteOver(*SpGrid, this, QStringLiteral("MultiNote"));
    // Arrange_Me moves the multi list sideways, so the note's place is kept relative to the list.
    // The list is built at left 160 and shown at 16, and showListNotes moves the note the same 144
    // to the left. The program list is built where it is shown, so its note needs no offset.
    m_multiNoteOffset = m_multiNote->pos() - SpGrid->pos();
    SpGrid->installEventFilter(this);
    for (Button_Class* b : {ButPRG, ButMLT, ButGLB, ButFX, ButMix, ButINFO, ButCC, ButSONG})
        b->installEventFilter(this);

    // User and All have methods of their own; the remaining codes go on as plain numbers, so the
    // values of ViewCode must match the cases in BOrgClick_prg.
    connect(FrameView_prg, &FrameViewPrgControl::ViewChosen, this, [this](FrameViewPrgControl::ViewCode v) {
        using V = FrameViewPrgControl::ViewCode;
        if (v == V::User)
            Org_User_Prg();
        else if (v == V::All)
            AllPrograms();
        else
            BOrgClick_prg(int(v));
    });
    // The box reports an entry again when it loses the focus: that is no new
    // choice. The program list keeps its scroll place (the multi list scrolls).
    connect(FrameView_prg->SearchBox_prg, &YOXSearchCombo::SearchResult, this,
            [this](int n) { PickProgram(n, false, n != PRGGrid->GetValue()); });
    connect(FrameView_mlt, &FrameViewStpControl::ViewChosen, this, &BankCont::BOrgClick_mlt);
    connect(FrameView_mlt, &FrameViewStpControl::UserChosen, this, &BankCont::Org_User_Mlt);
    connect(FrameView_mlt->SearchBox_mlt, &YOXSearchCombo::SearchResult, this,
            [this](int n) { PickMulti(n, true, n != SpGrid->GetValue()); });
    connect(FrameCats, &CategoryControl::CategoryChosen, this, &BankCont::ShowCategory);

    connect(SETCHANNEL, &ChannelCon::ChannelChosen, this, &BankCont::PickChannel);
    // The picker lies over the whole panel, so the category and view controls are disabled while
    // it is up and come back when it hides. Whatever closes the picker must let it report Hidden,
    // or they stay disabled.
    connect(SETCHANNEL, &ChannelCon::Shown, this, [this] {
        FrameCats->setEnabled(false);
        FrameView_prg->setEnabled(false);
    });
    connect(SETCHANNEL, &ChannelCon::Hidden, this, [this] {
        FrameCats->setEnabled(true);
        FrameView_prg->setEnabled(true);
    });
    connect(ZoneArr, &ZoneArrayCont::ZoneClicked, this,
            [](int zone) { Commands::Run(Commands::Names::MultiEditZone, zone); });
    // The first click of the double click has selected the multi.
    connect(SpGrid, &VtxGridControl::Double_Click, this,
            [] { Commands::Run(Commands::Names::MainEditMulti); });

    // Through the command, which waits while a box, menu or wait is up.
    connect(ButPRG, &Button_Class::Click, this, [] { Commands::Run(Commands::Names::ModeSelect, 1); });
    connect(ButMLT, &Button_Class::Click, this, [] { Commands::Run(Commands::Names::ModeSelect, 0); });
    // The editor of the mode: the current channel's program (the organ
    // editor for an organ program) or the multi.
    connect(ButEDIT, &Button_Class::Click, this, [this] {
        // The mode and the channel are read at the moment of the click. In any mode other than 0
        // and 1 the button does nothing.
        if (W::NQ1_Mode == 0) {
            hideProgramSearch();
            Commands::Run(Commands::Names::ProgramEdit, D::CUR_CHANNEL, true);
        } else if (W::NQ1_Mode == 1) {
            hideMultiSearch();
            Commands::Run(Commands::Names::MainEditMulti);
        }
    });
    // The first click of the double click has selected the program.
    connect(PRGGrid, &VtxPrgGridControl::Double_Click, this,
            [] { Commands::Run(Commands::Names::ProgramEdit, D::CUR_CHANNEL, true); });
    connect(ButCHN, &Button_Class::Click, this, [this] {
        hideProgramSearch();
        SETCHANNEL->ShowMe(size());
    });

    connect(LCD_prg, &LCDClass::Click, this, [this](int slot) {
        if (slot == 0 && currentProgram() >= kFirstUser)
            RenameProgramHere_prg();
    });
    connect(LCD_mlt, &LCDClass::Click, this, [this](int slot) {
        if (slot == 0 && D::CUR_SetNo >= kFirstUser)
            RenameSetupHere_mlt();
    });
    // Names the rename pop-up refused while typing show on the status line.
    connect(&RenWin::instance(), &RenWin::Refused, this, &BankCont::Note);

    // The model's announcements.
    auto& hub = ModelNotifications::instance();
    connect(&hub, &ModelNotifications::programPanelChanged, this,
            [this](int64_t number, ModelNotifications::PanelChange what) {
                // Changed gives a value only when the display has something new to show. The list
                // mark is set in either case, without scrolling, so it follows the current program
                // even when the display stays as it is.
                if (const auto panel = ProgramPanelPresenter::Changed(number, what)) {
                    LCD_prg->SetCaptions(panel->lines, panel->catM, panel->catS);
                    followEditMenu(); // Rename renames what the display shows
                }
                PRGGrid->SetValue(currentProgram(), false);
            });
    connect(&hub, &ModelNotifications::channelCaptionChanged, this,
            [this](int channel, const ModelNotifications::ChannelProgram& program,
                   ModelNotifications::CaptionChange what) {
                if (ButtonChanClass* b = SETCHANNEL->ChanBut(channel))
                    b->SetCaption(ProgramPanelPresenter::ChannelCaption(channel, program, what));
            });
    // A channel chosen anywhere (this window's picker, the mixer, the
    // instrument) is the one the picker marks and the list's heading names.
    connect(&hub, &ModelNotifications::channelSelected, this, [this](int channel) {
        SETCHANNEL->MarkChannel(channel);
        // Channels count from 0 inside and from 1 for the user, so channel 0 reads "Channel: 1".
        // This replaces a bank or category heading until the next view is chosen;
        // refillProgramList keeps it.
        PRGGrid->Heading = QStringLiteral("Channel: ") + QString::number(channel + 1);
        PRGGrid->reDraw(false);
    });
    // A program chosen on a channel is said: its number, then its name. The
    // same program shown again (a mixer dump reports every channel) is not
    // said twice in a row.
    connect(&hub, &ModelNotifications::programSelected, this, [](int, int program) {
        const ObjProgramClass* p = storedProgram(program);
        if (!p)
            return;
        const QString text = QString::number(program) + QString::fromLatin1(p->Name());
        if (text.compare(Speech_Module::Texttospeech, Qt::CaseInsensitive) != 0)
            Speech_Module::SpeakNow(text);
    });
    connect(&hub, &ModelNotifications::storedObjectChanged, this, [this](int type, int number) {
        // Received, written, pasted, renamed, deleted or loaded objects join or
        // leave the lists at once; a burst of changes makes them once.
        if ((type == kProgramType || type == kMultiType) && !m_refillQueued) {
            // A dump of a hundred programs sends a hundred announcements before control returns to
            // the event loop. The first queues the refill, the rest find the flag set, and the
            // lists are made once. The flag is cleared before the refill, so a change announced
            // during it queues another.
            m_refillQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_refillQueued = false;
                refillProgramList();
                refillMultiList();
                showListNotes();
            });
        }
        if (type == kProgramType) {
            PRGGrid->reDraw(false);
            // A negative number means that many objects changed, so the display is refreshed in
            // that case too. This happens at once, without waiting for the queued refill.
            if (number < 0 || number == currentProgram())
                ShowCurrentProgram();
        } else if (type == kMultiType) {
            SpGrid->reDraw(false);
            if (number < 0 || number == D::CUR_SetNo)
                ShowCurrentMulti();
        }
    });
    connect(&hub, &ModelNotifications::multiBaseChanged, this, &BankCont::ShowCurrentMulti);
    connect(&hub, &ModelNotifications::multiSummaryChanged, this,
            [this](const ModelNotifications::ZoneSummary& zones) { ZoneArr->ShowSummary(zones); });
    // In multi mode the zone lines mark the notes played on their channels.
    connect(&hub, &ModelNotifications::noteArrived, this, [this](int accept, int channel, int note) {
        if (accept == 3)
            ZoneArr->MarkNote(channel, note);
    });
    connect(&hub, &ModelNotifications::notesCleared, this, [this](int accept) {
        if (accept == 3)
            ZoneArr->ClearNotes();
    });
}

// ---- layout

void BankCont::Arrange_Me(int mode) {
    if (mode != 0 && mode != 1)
        return;
    // Set before anything else, because PlaceActionButtons and showListNotes further down read the
    // layout from here and not from the argument.
    m_layout = mode;
    const bool prg = mode == 0;
    place(LCD_prg, prg, prg ? 134 : -1000);
    place(LCD_mlt, !prg, prg ? -1010 : 134);
    ButCHN->setVisible(prg);
    ButINFO->setVisible(prg);
    place(PRGGrid, prg, prg ? 16 : -2000);
    place(SpGrid, !prg, prg ? -1016 : 16);
    if (prg) {
        place(FrameView_prg, true, 446, 196);
        place(FrameCats, true, 446, 306);
    } else {
        place(FrameView_prg, false, -1410);
        place(FrameCats, false, -1410);
    }
    if (prg)
        place(FrameView_mlt, false, -1410);
    else
        place(FrameView_mlt, true, 398, 196);
    if (prg)
        place(ZoneArr, false, -2256);
    else
        place(ZoneArr, true, 256, 310);
    // The rename pop-up was opened at the screen place of the display that is now being swapped,
    // so it would be left hanging over the wrong one.
    hideRename();
    // EDIT opens the multi editor in multi mode, once that editor is there.
    greyOut(ButEDIT, Commands::Names::MainEditMulti.text,
            !prg && !Commands::IsBound(Commands::Names::MainEditMulti));
    PlaceActionButtons();
    // Comes after the views are placed, because the height of the zone view is worked out from its
    // own top edge and that of the multi list.
    ResizeMe();
    showListNotes();
    update();
}

void BankCont::PlaceActionButtons() {
    // Placed here, on arrange, resize and user-type change, never while painting.
    const bool multi = m_layout == 1;
    // Sets top, width and height but keeps the left edge; the place() calls below then set only
    // the left edge and the visibility.
    for (Button_Class* b : {mButFILE, mButMIDI, mButWRITE, mButLIB})
        b->setGeometry(b->x(), 160, 92, 25);
    place(mButFILE, true, 410);
    if (!multi) {
        place(mButMIDI, true, 510);
        place(mButWRITE, true, 610);
        place(mButLIB, true, 710);
    } else {
        place(mButMIDI, false, -200);
        place(mButLIB, false, -200);
        // With MIDI and LIBRARIAN gone in multi mode, WRITE moves into MIDI's place at 510 for
        // user type 1. For other user types it stays at 610, leaving that gap.
        place(mButWRITE, true, Global_Module::USER_TYPE_ADV == 1 ? 510 : 610);
    }
}

void BankCont::ResizeMe() {
    // Lists run to 5 above the bottom edge: in a panel 528 high, a list starting at 155 gets 528 -
    // 155 - 5 = 368.
    SpGrid->ResizeMe(height() - SpGrid->y() - 5, SpGrid->width());
    // Reads the height the multi list has just been given, so it must follow that call. If the
    // list ends at 523 and the zone view starts at 310, it gets 523 - 310 + 10 = 223; the lower
    // bound of 0 covers a window too low for it.
    ZoneArr->resize(ZoneArr->width(), std::max(0, SpGrid->y() + SpGrid->height() - ZoneArr->y() + 10));
    PRGGrid->ResizeMe(height() - PRGGrid->y() - 5, PRGGrid->width());
    if (W::NQ1_Mode == 0 && SETCHANNEL->isVisible())
        SETCHANNEL->setGeometry(0, 0, width(), height());
}

void BankCont::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeMe();
}

void BankCont::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    const int w = width(), h = height();
    Global_Module::PaintBackground_MAIN(g, w, h);
    if (auto band = Pictures::BlackBrushedAluminum()) {
        // From 1030 up, the picture is stretched to the full width. In a narrower panel it is
        // drawn at its own size and the panel edge cuts it off.
        if (w >= 1030)
            g.drawPicture(band.get(), 0, 17, w, 116, 0, 0, 1030, 116);
        else
            g.drawPicture(band.get(), 0, 17);
    }
    // The bars are laid side by side every 360: a width of 1202 takes four of each, at 0, 360, 720
    // and 1080, and the last runs past the edge.
    for (int x = 0; x <= w; x += 360) {
        g.drawPicture(Pictures::AlumBar_t().get(), x, 0);
        g.drawPicture(Pictures::AlumBar_b().get(), x, 132);
    }
    // Only the top, width and height of the program display are used, with the left edge fixed at
    // 104. That is why the frame is also right in multi mode, when this display is parked far to
    // the left and the multi display of the same size stands in its place.
    const QWidget* panel = LCD_prg;
    g.setForeColor(QColor(Qt::black));
    g.fillRect(104, panel->y() - 10, panel->width() + 60, panel->height() + 20);
    Global_Module::SetGlass_1(g, 104, panel->y() - 10, panel->width() + 60, panel->height() + 20, 60);
    Global_Module::SetGlass_1(g, 0, 0, std::max(w, 1000), 140, 100);
    g.drawPicture(Pictures::vantlogoM().get(), 610, 37);
    if (W::NQ1_Mode == 0)
        g.drawPicture(Pictures::NQ2SE_Kbdlogo().get(), w - 280, h - 180);
}

void BankCont::mousePressEvent(QMouseEvent* event) {
    hideProgramSearch();
    hideMultiSearch();
    hideRename();
    // A press on the bare panel only closes what is open, then goes on to the parent widget as if
    // it had not been handled.
    event->ignore();
}

bool BankCont::eventFilter(QObject* watched, QEvent* event) {
    // Seen before the list handles the press or key.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
        // Kept for the ValueChanged handlers, which compare it with the new number to tell a real
        // choice from a press on the marked row. Key presses are included because the lists can
        // also be worked from the keyboard.
        if (watched == PRGGrid)
            m_programBeforePress = PRGGrid->GetValue();
        else if (watched == SpGrid)
            m_multiBeforePress = SpGrid->GetValue();
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        hoverCaption(watched, event->type() == QEvent::Enter);
    // Moving the pointer onto a list puts its search box away. The event itself goes on to the
    // list, as the filter only watches.
    if (event->type() == QEvent::Enter) {
        if (watched == PRGGrid)
            hideProgramSearch();
        else if (watched == SpGrid)
            hideMultiSearch();
    }
    return QWidget::eventFilter(watched, event);
}

// The mode and window buttons light their caption under the pointer; the
// mode buttons only while they can be pressed.
void BankCont::hoverCaption(QObject* watched, bool entered) {
    for (Button_Class* b : {ButPRG, ButMLT, ButGLB, ButFX, ButMix, ButINFO, ButCC, ButSONG}) {
        if (watched != b)
            continue;
        const bool modeButton = b == ButPRG || b == ButMLT || b == ButGLB || b == ButFX;
        // Leaves the colour alone on leaving as well as on entering, so a mode button that was
        // disabled while lit keeps its hover colour until it is entered or left while enabled.
        if (modeButton && !b->isEnabled())
            return;
        b->TextColor = entered ? kHoverCaption : kCaption;
        b->PicUP();
        return;
    }
}

void BankCont::hideProgramSearch() {
    FrameView_prg->SearchBox_prg->hide();
}

void BankCont::hideMultiSearch() {
    FrameView_mlt->SearchBox_mlt->hide();
}

// ---- program views

void BankCont::BOrgClick_prg(int code) {
    hideProgramSearch();
    if (!store())
        return;
    switch (code) {
    // With category 5 listed (205), A-Z remembers 205 and sorts only those programs. Pressing it
    // again keeps the 205, so the sorted list is not taken as its own source. When the grid shows
    // every place, 0 is remembered and all stored programs are sorted.
    case 1:
        // Sorts what the list shows: every stored program, or the listed ones.
        m_programSortedFrom = PRGGrid->ModeX == 0                ? 0
                              : m_programView == kViewAZ ? m_programSortedFrom
                                                         : m_programView;
        chooseProgramView(kViewAZ);
        break;
    case 2:
        chooseProgramView(kViewFound);
        break;
    case 3:
    case 4:
        // The searches run over the list of every place, so an object that is found has a row to
        // be marked. The grid is switched only if it shows a number list, which saves a needless
        // rebuild.
        if (PRGGrid->ModeX != 0)
            PRGGrid->ChangeMode(0, {}, kLastNumber, {});
        m_programView = code;
        keepProgramView(code);
        FrameView_prg->SearchBox_prg->PREPARESEARCH(*store(), code == 3 ? SearchMode::ProgramName
                                                                        : SearchMode::ProgramNumber);
        break;
    default:
        break;
    }
}

void BankCont::Org_User_Prg() {
    hideProgramSearch();
    chooseProgramView(kViewUser);
}

void BankCont::AllPrograms() {
    hideProgramSearch();
    chooseProgramView(kViewAll);
}

void BankCont::BBankClick_prg(int bank) {
    hideProgramSearch();
    // The bank must fit between the two code ranges: 100 would turn into 200, which is category 0.
    if (bank < 0 || bank >= kViewCategory - kViewBank)
        return;
    chooseProgramView(kViewBank + bank);
    const Bank b = ProgramBank(bank);
    // A bank that names no first program is shown without changing the selection. Otherwise its
    // first program is picked, without scrolling the list.
    if (b.first > 0)
        PickProgram(b.first, false);
}

void BankCont::ShowCategory(int category) {
    hideProgramSearch();
    if (category >= 0 && category < kViewEnd - kViewCategory)
        chooseProgramView(kViewCategory + category);
}

// The way into every program view except the two searches. It records and keeps the code first and
// then switches the grid: mode 1 for a list of numbers, mode 0 for all places. Without a store
// there are no numbers to work out, so all places are shown.
void BankCont::chooseProgramView(int view) {
    m_programView = view;
    keepProgramView(view);
    QString heading;
    const auto numbers = store() ? programNumbers(*store(), view, m_programSortedFrom, heading) : std::nullopt;
    if (!numbers) {
        PRGGrid->ChangeMode(0, {}, kLastNumber, {});
        return;
    }
    // The program grid is handed a 0 in front that the row count leaves out: three programs make
    // four values and a count of 3. The multi grid gets its numbers without it.
    std::vector<int> values{0};
    values.insert(values.end(), numbers->begin(), numbers->end());
    PRGGrid->ChangeMode(1, values, int(numbers->size()), heading);
}

// Rebuilds the shown list after the store has changed, keeping view, heading and scroll place. The
// list of every place needs no rebuilding, since its rows do not depend on what is stored and
// their texts are read while painting.
void BankCont::refillProgramList() {
    if (!store() || PRGGrid->ModeX == 0 || m_programView == 0)
        return;
    QString heading;
    const auto numbers = programNumbers(*store(), m_programView, m_programSortedFrom, heading);
    if (!numbers)
        return;
    // The smaller of the two bounds the comparison, so it stays inside the grid's array whichever
    // is shorter. If the numbers are unchanged, a redraw is enough and the scroll place is not
    // touched.
    const int shown = std::min<int>(PRGGrid->getRows(), int(PRGGrid->UAU.size()));
    if (std::equal(numbers->begin(), numbers->end(), PRGGrid->UAU.begin(), PRGGrid->UAU.begin() + shown) &&
        int(numbers->size()) == shown) {
        PRGGrid->reDraw(false);
        return;
    }
    const int top = PRGGrid->IndexTop;
    // Kept from the grid and not taken from programNumbers, because the heading may by now name
    // the channel.
    const QString keptHeading = PRGGrid->Heading;
    std::vector<int> values{0};
    values.insert(values.end(), numbers->begin(), numbers->end());
    PRGGrid->ChangeMode(1, values, int(numbers->size()), keptHeading);
    // The old top row may lie past the new end: if 40 rows shrink to 10, a top of 30 becomes 9.
    // For an empty list the upper limit is held at 0, since clamp needs limits in order.
    PRGGrid->TopIndex(std::clamp(top, 0, std::max(0, int(numbers->size()) - 1)), false);
    PRGGrid->SetValue(currentProgram(), false);
}

void BankCont::showFirstViews() {
    // A first start shows the user objects when only those are there, else
    // every stored one; later starts show the view chosen last.
    int programView = keptProgramView();
    // A search view would open an empty box and take the keyboard focus, so at start it comes back
    // as the list of every place.
    if (programView == kViewByName || programView == kViewByID)
        programView = kViewAll;
    const bool known = (programView >= 1 && programView <= kViewAll) ||
                       (programView >= kViewBank && programView < kViewEnd);
    if (!known)
        programView = store() && onlyUserObjects(StoredProgramNumbers(*store())) ? kViewUser : kViewFound;
    // The source of an A-Z view is not kept in the preferences, so a restored A-Z sorts all stored
    // programs.
    m_programSortedFrom = 0;
    chooseProgramView(programView);
    // Undoes the + 1 of the kept value: 6 is the user view 5, and 1 is view 0, every place. A kept
    // 0 becomes -1, which falls outside the range below and so counts as "none chosen yet".
    int multiView = keptMultiView() - 1;
    if (multiView == 3 || multiView == 4)
        multiView = 0;
    if (multiView < 0 || multiView > kMultiViewUser)
        multiView = store() && onlyUserObjects(StoredMultiNumbers(*store())) ? kMultiViewUser : 2;
    chooseMultiView(multiView);
    showListNotes();
}

void BankCont::showListNotes() {
    // Each list says it is empty over its own rows, in its own words, in the
    // mode that shows it.
    const bool prg = m_layout == 0;
    // Having no store counts as having nothing received, so the note shows in that case too.
    const bool programs = store() && !StoredProgramNumbers(*store()).empty();
    const bool multis = store() && !StoredMultiNumbers(*store()).empty();
    m_programNote->setText(tr("Nothing received yet: no program is listed. MIDI > Receive Data > Programs fills "
                              "this list from the instrument."));
    m_programNote->setVisible(prg && !programs);
    m_multiNote->setText(
        tr("Nothing received yet: no multi is listed. MIDI > Receive Data > Multi fills this "
           "list from the instrument."));
    m_multiNote->move(SpGrid->pos() + m_multiNoteOffset);
    m_multiNote->setVisible(!prg && !multis);
    m_programNote->raise();
    m_multiNote->raise();
}

QString BankCont::ProgramNote() const {
    // Asks isHidden and not isVisible: the latter is also false while the window around the panel
    // is not shown, though the note itself is switched on.
    return m_programNote->isHidden() ? QString() : m_programNote->text();
}

QString BankCont::MultiNote() const {
    return m_multiNote->isHidden() ? QString() : m_multiNote->text();
}

// ---- multi views

void BankCont::showMultiList(const View& view) {
    showMultiList(Numbers(view));
}

void BankCont::showMultiList(const std::vector<int>& numbers) {
    SpGrid->ChangeMode(1, numbers, int(numbers.size()), {});
}

void BankCont::BOrgClick_mlt(int code) {
    hideMultiSearch();
    if (!store())
        return;
    switch (code) {
    case 0:
    case 1:
    case 2:
    case 5:
        chooseMultiView(code);
        break;
    case 3:
    case 4:
        if (SpGrid->ModeX != 0)
            SpGrid->ChangeMode(0, {}, kLastNumber, {});
        m_multiView = code;
        // Here the search is replaced when it is kept, by 1 for view 0; the program side keeps its
        // search code and replaces it in showFirstViews.
        keepMultiView(1); // comes back as every place
        FrameView_mlt->SearchBox_mlt->PREPARESEARCH(*store(), code == 3 ? SearchMode::MultiName
                                                                        : SearchMode::MultiNumber);
        break;
    default:
        break;
    }
}

void BankCont::Org_User_Mlt() {
    chooseMultiView(kMultiViewUser);
}

// Records and keeps the code, then lists the numbers, or every place if the code has no list or
// there is no store. It does not check the code, so callers pass 0, 1, 2 or 5.
void BankCont::chooseMultiView(int code) {
    m_multiView = code;
    keepMultiView(code + 1);
    const auto numbers = store() ? multiNumbers(*store(), code) : std::nullopt;
    if (numbers)
        showMultiList(*numbers);
    else
        SpGrid->ChangeMode(0, {}, kLastNumber, {});
}

void BankCont::refillMultiList() {
    if (!store() || SpGrid->ModeX == 0)
        return;
    const auto numbers = multiNumbers(*store(), m_multiView);
    if (!numbers)
        return;
    const int shown = std::min<int>(SpGrid->getRows(), int(SpGrid->UAU.size()));
    // The sizes are compared first on purpose: this form of std::equal reads as many elements as
    // the new list has and would run past the grid's array if that list were longer.
    if (int(numbers->size()) == shown && std::equal(numbers->begin(), numbers->end(), SpGrid->UAU.begin())) {
        SpGrid->reDraw(false);
        return;
    }
    const int top = SpGrid->indexTop();
    showMultiList(*numbers);
    SpGrid->ShowFromRow(top);
    SpGrid->SetValue(D::CUR_SetNo, false);
}

// ---- selection

void BankCont::PickProgram(int number, bool scrollIntoView, bool realChoice) {
    if (number < 1 || number > kLastNumber)
        return;
    // Without a real choice nothing is selected; only the mark and the display are brought up to
    // date. The selection goes to the channel that is current at this moment.
    if (realChoice)
        CommandModule::Select_Program(D::CUR_CHANNEL, number, false);
    PRGGrid->SetValue(number, scrollIntoView);
    ShowCurrentProgram();
}

// Returns true when the multi was selected or, without a real choice, just marked. It returns
// false for a number out of range and when the user keeps the unsaved edit multi, so a caller can
// tell that nothing was replaced.
bool BankCont::PickMulti(int number, bool scrollIntoView, bool realChoice) {
    if (number < 1 || number > kLastNumber)
        return false;
    if (!realChoice) {
        SpGrid->SetValue(number, scrollIntoView);
        return true;
    }
    // Asks only when another multi would replace unsaved changes. The question comes before
    // Select_Setup, as the edit multi must still be whole if the answer is no.
    if (number != D::CUR_SetNo && CommandModule::EditMultiHasUnsavedChanges()) {
        bool replace = false;
        {
            PromptGuard guard(this);
            replace = Platform::AskUser(this,
                tr("The edit multi has changes that are not written to multi %1. Replace them with multi %2?")
                    .arg(D::CUR_SetNo)
                    .arg(number));
        }
        if (!replace) {
            // The list may already have moved its mark to the pressed row, so a refusal puts it
            // back on the current multi.
            SpGrid->SetValue(D::CUR_SetNo, false);
            return false;
        }
    }
    // The callback may outlive the panel, so it holds a guarded pointer and drops the text if the
    // panel is gone.
    CommandModule::Select_Setup(number, [self = QPointer<BankCont>(this)](const QString& text) {
        if (self)
            emit self->Note(text);
    });
    if (ObjMultiClass* stored = storedMulti(number); stored && stored->OK())
        stored->SetV_SetupSum();
    SpGrid->SetValue(number, scrollIntoView);
    ShowCurrentMulti();
    return true;
}

void BankCont::PickChannel(int channel) {
    if (channel < 0 || channel > 15)
        return;
    // The channel change marks the channel and sets the heading (channelSelected).
    CommandModule::Select_ProgramChannel(channel);
    // Each channel has its own program, so the list mark and the display must change to that of
    // the new channel.
    PRGGrid->SetValue(currentProgram(), false);
    ShowCurrentProgram();
}

void BankCont::ShowCurrentProgram() {
    followEditMenu();
    const int n = currentProgram();
    if (const ObjProgramClass* p = storedProgram(n); p && p->OK()) {
        const auto shown = ProgramPanelPresenter::Of(n, *p);
        LCD_prg->SetCaptions(shown.lines, shown.catM, shown.catS);
    } else {
        // Without a usable program the number alone is shown. The other lines are set to empty
        // texts, or they would still show the program before.
        LCD_prg->SetCaptions({NQ1_Program_Setup_Module::BANKNOPROGNO(n), QString(), QString(), QString(), QString()},
                             ProgramPanelPresenter::kNoCategory, 0);
    }
}

void BankCont::ShowCurrentMulti() {
    followEditMenu();
    const int n = D::CUR_SetNo;
    const ObjMultiClass* m = storedMulti(n);
    const QString name = m ? QString::fromLatin1(m->Name()) : QString();
    LCD_mlt->SetCaptions({NQ1_Program_Setup_Module::BANKNOPROGNO(n) + name}, 0, 0);
}

// ---- category and rename writes

void BankCont::ChangeCategory(int number, int category) {
    ObjProgramClass* p = storedProgram(number);
    if (!p || !p->OK())
        return;
    // The checks run from cheap to costly: stored and usable, then the user range, then the
    // connection, and only then the question. The user is thus not asked about a change that would
    // be refused anyway.
    if (number < kFirstUser) {
        emit Note(
            tr("Program %1 is a factory program; only user programs (%2 and up) can get another category.")
                .arg(number)
                .arg(kFirstUser));
        return;
    }
    // Refused at once, as a write is: the category would change here only.
    if (WriteStore::RefusedOffline(this, tr("Program %1 did not get another category").arg(number)))
        return;
    bool write = false;
    {
        // The guard ends with this block, so it covers the question but not the write that
        // follows.
        PromptGuard guard(this);
        write = Platform::AskUser(this, tr("Set the category of user program %1 to %2 and write the program to the "
                                     "instrument?")
                                      .arg(number)
                                      .arg(CategoryHeading(category)));
    }
    if (!write)
        return;
    // The lists and the panel show the new category even when the write failed.
    Platform::Guarded("writing the program's category", [&] {
        ModelOutbound::current().writeStored(
            {.what = ModelOutbound::Write::ProgramCategoryStored, .id = number, .value = category});
    });
    // Reaches the handler in wire(), which redraws the row, refreshes the display if this is the
    // current program, and queues a refill. A program that has left category 5 thus drops out of
    // view 205.
    emit ModelNotifications::instance().storedObjectChanged(kProgramType, number);
}

void BankCont::openRename(LCDClass* panel, const QByteArray& name, int number, bool program) {
    // Over the display's name line, in screen co-ordinates.
    const QPoint at = panel->mapToGlobal(QPoint(0, 0));
    // Programs and multis share one pop-up, and the first argument tells it which kind the number
    // belongs to. Blanks at either end of the name are cut, so they do not get into the text being
    // edited.
    RenWin::instance().ShowMe(program ? QStringLiteral("ProgComRom") : QStringLiteral("SetupRom"), number,
                              QString::fromLatin1(name).trimmed(), 13, QColor(0x848ADD), QColor(0xFFFFFF),
                              at.x(), at.y(), panel->width(), 25);
}

void BankCont::RenameProgramHere_prg() {
    const int n = currentProgram();
    const ObjProgramClass* p = storedProgram(n);
    if (!p || !p->OK())
        return;
    openRename(LCD_prg, p->Name(), n, true);
}

void BankCont::RenameSetupHere_mlt() {
    const int n = D::CUR_SetNo;
    const ObjMultiClass* m = storedMulti(n);
    if (!m || !m->OK())
        return;
    openRename(LCD_mlt, m->Name(), n, false);
}

void BankCont::hideRename() {
    // Uses existing() because null is a fine answer here: without a pop-up there is nothing to
    // hide.
    if (RenWin* pop = RenWin::existing(); pop && pop->isVisible())
        pop->HideMe();
}

// ---- mode

void BankCont::Tarvo_SelectMode(int mode) {
    switch (mode) {
    case 0:
    case 1:
    case 2:
        SelectEditorMode(mode);
        break;
    // Codes 3 to 5 only run a window's command and leave the editor mode as it is; 3 and 4 lead to
    // the same window.
    case 3:
    case 4:
        Commands::Run(Commands::Names::MainGlobal);
        break;
    case 5:
        Commands::Run(Commands::Names::MainEffects);
        break;
    default:
        break;
    }
}

// The argument counts differently from NQ1_Mode and Arrange_Me: 0 selects multis, which is
// NQ1_Mode 1, and 1 selects programs, which is NQ1_Mode 0. Only 2 is the same in both. Mixing the
// two up swaps the lists.
void BankCont::SelectEditorMode(int mode) {
    BankCont* bank = s_live;
    // The main window, active again as the editors go, need not tell the mode a second time.
    const auto changeMode = [bank](int editorMode) {
        NQ1_Program_Setup_Module::Change_Mode(editorMode);
        // Told only if the mode has really become the one asked for; if Change_Mode left it as it
        // was, there is nothing to announce.
        if (bank && W::NQ1_Mode == editorMode)
            emit bank->ModeTold();
    };
    switch (mode) {
    case 0:
        // The channel picker belongs to the program list. It is closed before the mode changes,
        // which also enables the category and view controls again through its Hidden signal.
        if (bank && bank->SETCHANNEL->isVisible())
            bank->SETCHANNEL->HideMe();
        changeMode(1);
        EditorFront::CameToFront(1);
        if (bank)
            bank->Arrange_Me(1);
        // PickMulti turns down numbers below 1, so a multi not yet set becomes 1 and entering the
        // mode has something to select.
        if (D::CUR_MULTI <= 0)
            D::CUR_MULTI = 1;
        // With a panel the selection also updates the list and the display and may ask about
        // unsaved changes; without one the multi is selected directly.
        if (bank)
            bank->PickMulti(D::CUR_MULTI, true);
        else
            CommandModule::Select_Setup(D::CUR_MULTI);
        break;
    case 1:
        changeMode(0);
        EditorFront::CameToFront(1);
        if (bank) {
            bank->Arrange_Me(0);
            bank->ShowCurrentProgram();
        }
        break;
    case 2:
        changeMode(2);
        EditorFront::CameToFront(1);
        if (bank)
            bank->update();
        break;
    default:
        break;
    }
}

void BankCont::StartUp() {
    // RefreshMode finds the panel through s_live when it runs, so the command can be registered
    // before any panel exists.
    Commands::Register(Commands::Names::MainRefreshMode, nullptr, &BankCont::RefreshMode);
}

void BankCont::RefreshMode() {
    const int mode = W::NQ1_Mode;
    // Sends the present mode out again and lays the panel out for it, without going through
    // Change_Mode. Modes other than 0 and 1 are left alone.
    if (mode == 1 || mode == 0) {
        ModelOutbound::current().sendCommand(ModelOutbound::Command::Mode, mode);
        EditorFront::CameToFront(1);
        if (s_live)
            s_live->Arrange_Me(mode == 1 ? 1 : 0);
    }
}
