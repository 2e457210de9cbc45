/*
 * Runs the single program common window: a header with buttons and a display, the layer strip, and
 * two parameter pages that ArrangeComm swaps. Activation points m_ref at the current channel and
 * starts a short timer; askProgram then requests the common part and the layer summary. Replies
 * and edits come back as ModelNotifications signals wired up in follow, which redraw the display,
 * strip rows or single parameters. An organ program on the channel makes the window give way. The
 * pads page and the modulation editor take over by moving other canvases off the left side and
 * back.
 */
#include "editors/program/PrgCOMM.h"

#include "model/ChannelPrograms.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/Layer_Menu_Module.h"
#include "editors/layer/Layer_Module.h"
#include "editors/program/CMN_ComCon.h"
#include "editors/program/CMN_FXCon.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/LayerSummaryPresenter.h"
#include "editors/program/Pad_Cntrol.h"
#include "editors/program/Pad_CommonCon.h"
#include "editors/program/PadsCon.h"
#include "editors/program/ProgSelect.h"
#include "editors/program/Program_Menu_Module.h"
#include "editors/program/SlidWin.h"
#include "editors/program/VinfoP.h"
#include "midi/ReplyHooks.h"
#include "librarian/CommandModule.h"
#include "librarian/Menu_Module.h"
#include "state/MacModule.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "params/ProgCommExtraModule.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/MoonPanelClass.h"
#include "ui/widgets/canvas/NoteIndClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ModEditCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/canvas/LCDClass.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

namespace D = Declaration_Module;

// Turns null by itself when the window deletes itself on close, so instance() then builds a fresh
// one and a reference taken from it must not be kept across a close.
QPointer<PrgCOMM> s_window;

// Returns null for a code outside VTXCOM as well as for an empty slot; Par_SetValueC and
// Par_SetVisibleC rely on that to skip parameters that have no control.
VtXVirPRGCont* common(int n) {
    return n >= 0 && size_t(n) < New_ProgramModule::VTXCOM.size() ? New_ProgramModule::VTXCOM[size_t(n)].get()
                                                                  : nullptr;
}

// A channel outside 0 to 15 counts as no organ program, so false here does not prove that the
// channel is valid; ShowForCurrentChannel tests the range itself.
bool organProgram() {
    return D::CUR_CHANNEL >= 0 && D::CUR_CHANNEL <= 15 && D::RQ8_MODE[size_t(D::CUR_CHANNEL)];
}

struct ButtonSpec {
    // Slot in m_butC and case number in ButC_Click, not the position in the table: Arp stands in
    // the eleventh row but has index 9. Slot 8 has no row; buildHeader fills it.
    int index;
    const char* caption;
    int left, top, width;
    const char* tip;
    bool notCentred;
};
// The command row of the header, positions inside the header.
constexpr ButtonSpec kButtons[] = {
    {0, "File", 35, 29, 53, "", false},
    {1, "Edit", 88, 29, 53, "", false},
    {2, "Prog FX", 568, 10, 56, "Program FX System", false},
    {3, "Common", 512, 10, 56, "Program Common", true},
    {4, "Controls", 624, 10, 56, "Continuous Controller Controls", false},
    {5, "Write", 141, 29, 53, "", false},
    {6, "Add", 748, 10, 56, "Add layer", false},
    {7, "K-Zones", 680, 10, 56, "", false},
    {10, "Remove", 804, 10, 52, "Remove layer", false},
    {11, "LM", 824, 32, 32, "Layer Monitor", true},
    {9, "Arp", 568, 32, 56, "Edit Arp/Sequencer", false},
    {13, "Duplicate", 748, 32, 76, "Duplicate layer", false},
    {12, "Pads", 736, 10, 56, "Edit Pads", false},
};

// The parameters the program's display refreshes when a program arrives.
constexpr int kDisplayed[] = {84,  96,  176, 86,  90, 37, 53, 38, 100, 102,
                              103, 104, 105, 199, 55, 58, 57, 8,  40};

// The program's intonation map, key and arpeggiator preset: stored with the
// common values, sent as their own edit messages, announced like any common
// change; a click on the value opens the row's chooser or menu.
class ExtraOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool) override {
        New_ProgramModule::CommonEdit(int(c.channel), int(c.xIndex), value, EditPath::Kind::CommonExtra);
    }
    void ShowMenu(const VtxCall& c, int64_t, int64_t dx, int64_t dy) override {
        ProgCommExtraModule::EXTRA_ShowMenu(c.control, c.layer, c.xIndex, dx, dy);
    }
};

ExtraOwner s_extraOwner;

} // namespace

PrgCOMM& PrgCOMM::instance() {
    if (!s_window)
        s_window = new PrgCOMM();
    return *s_window;
}

bool PrgCOMM::ShowForCurrentChannel() {
    if (D::CUR_CHANNEL < 0 || D::CUR_CHANNEL > 15 || organProgram())
        return false;
    PrgCOMM& w = instance();
    // Set before show(), because the activation that follows may already consume the flag. It
    // marks an opening by command, so that finding an organ program leads to the organ editor
    // rather than to a window that just disappears.
    w.m_opening = true;
    w.show();
    w.raise();
    w.activateWindow();
    return true;
}

void PrgCOMM::StartUp() {
    // The registry is handed the address of a static object, so the pointer stays valid while
    // windows come and go. Par_SetValueC routes the same group, 480, to m_com.
    VtxOwners::Register(VtxOwners::Key{VtxOwners::Domain::ProgramCommon, 480}, &s_extraOwner);
    namespace N = Commands::Names;
    // The windows that belong to this one (the layer mixer, the layer arrays, the key zones) close with it.
    Commands::Register(N::ProgramCommonClosesWith, nullptr, [](QWidget* window) {
        // With no window open the request is dropped. UniqueConnection keeps a window that asks
        // twice from being connected twice.
        if (PrgCOMM* w = ifOpen(); w && window)
            connect(w, &PrgCOMM::Closing, window, &QWidget::close, Qt::UniqueConnection);
    });
    Commands::Register(N::ProgramControlMap, nullptr,
                       [] { VinfoP::ShowForChannel(Declaration_Module::CUR_CHANNEL); });
    Commands::Register(N::ProgramControlMapOf, nullptr, &VinfoP::ShowForProgram);
    Commands::Register(N::ProgramControlMapClose, nullptr, [] {
        if (Declaration_Module::VinfoP_Win > 0)
            if (VinfoP* open = VinfoP::ifOpen())
                open->close();
    });
    Commands::Register(N::ProgramChooser, nullptr,
                       [](const QString& kind, int64_t channel, std::function<void(int64_t, int)> toChannel,
                          std::function<void(int64_t, int)> toZone) {
                           ProgSelect& chooser = ProgSelect::instance();
                           // Only a handler that was passed replaces the chooser's current one; an
                           // empty function leaves the earlier one in place.
                           if (toChannel)
                               chooser.ChangeChannelProgram = std::move(toChannel);
                           if (toZone)
                               chooser.SetZoneProgram = std::move(toZone);
                           chooser.ShowMe(kind, channel, 0);
                       });
    // The instrument changes the program's layout after a mono or portamento
    // switch: the window asks for the program again.
    ReplyHooks::RequestProgramCommonAgain = [] {
        // Starting a running timer restarts its delay, so several switches in quick succession end
        // in one request.
        if (PrgCOMM* w = ifOpen())
            w->Dreq().start();
    };
}

PrgCOMM::PrgCOMM() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Program Common"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setObjectName(QStringLiteral("PrgCOMM"));
    resize(kWidth, kHeight);
    setMinimumSize(kMinWidth, kMinHeight);
    setFocusPolicy(Qt::StrongFocus);
    SetOpenFlag(D::PrgCOMM_Win);
    SetCleanUpName("PrgCOMM");
    // The Edit menu's program commands act on the current channel's program.
    SetEditOps(Win_Manage_Module::kEditProgramCommon, Program_Menu_Module::EditMenuOps(this));
    SetForgetsEditAddress();

    m_lsum = new LayerSumCon(m_ref, this);
    m_lsum->setGeometry(-4, 158, 955, 324);
    m_lsum->EditLayer = [](int channel, int layer) { Commands::Run(Commands::Names::LayerEdit, channel, layer, true); };
    m_lsum->PopOneLayer = [this](int layer, QPoint screen) { Layer_Menu_Module::PopOneLayer(this, layer, screen); };
    m_lsum->MuteLayer = &Layer_Module::MuteLayer;
    m_lsum->SoloLayer = &Layer_Module::SoloLayer;

    // The two pages are built hidden and outside the window; ArrangeComm gives the chosen one its
    // real place.
    m_fx = new CMN_FXCon(m_ref, this);
    m_fx->setGeometry(-12, -133, 20, 100);
    m_fx->hide();
    m_fx->Initialize();
    m_com = new CMN_ComCon(m_ref, this);
    m_com->setGeometry(20, -133, 20, 100);
    m_com->hide();

    m_modEdit = new ModEditCont(this);
    m_modEdit->setGeometry(-177, 9, 153, 40);
    m_modEdit->hide();
    connect(m_modEdit, &ModEditCont::OnShow, this, [this](ModEditCont*) { ModEdit_OnShow(); });
    connect(m_modEdit, &ModEditCont::OnHide, this, [this](ModEditCont*) { ModEdit_OnHide(); });

    m_pads = new PadsCon(m_ref, this);
    m_pads->setGeometry(978, -53, 108, 13);
    m_pads->hide();
    connect(m_pads, &PadsCon::ChooseProgram, this, [this] {
        ProgSelect& chooser = ProgSelect::instance();
        // The chooser is a shared instance that can hold this function after the window is gone,
        // so the function keeps a QPointer and a late choice does nothing.
        QPointer<PadsCon> pads = m_pads;
        chooser.SetPadProgram = [pads](int program) {
            if (pads)
                pads->SelectProgram(program);
        };
        chooser.ShowMe(QStringLiteral("Pad"), D::CUR_CHANNEL, 0);
    });

    buildHeader();

    m_dreq.setSingleShot(true);
    m_dreq.setInterval(kRequestDelayMs);
    connect(&m_dreq, &QTimer::timeout, this, [this] { askProgram(); });

    follow();
    // Needs the header and both pages built: the page takes its left edge from m_moon->x(), which
    // buildHeader sets to 12.
    ArrangeComm(1);
    m_lsum->ResizeMe(width(), height());
    if (m_lsum->ScrollMe()->isVisible())
        m_lsum->ScrollMe()->Value = 0;
}

Button_Class* PrgCOMM::makeButton(QWidget* parent, const QString& caption, QRect at, const QString& tip) {
    auto* b = new Button_Class(parent);
    b->SetCaption(caption);
    b->FontSize = 10;
    b->TextColor = 0xFFFFFFFF;
    Global_Module::Set_But_RGB(*b, 3);
    b->setGeometry(at);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

void PrgCOMM::buildHeader() {
    auto* moon = new MoonPanelClass(this);
    moon->Caption = QStringLiteral("PROGRAM COMMON");
    moon->Textsize = 12;
    moon->CapLeft = 26;
    moon->CapTop = 21;
    moon->PaintMore = true;
    m_moon = moon;
    m_moon->setObjectName(QStringLiteral("MoonC"));
    m_moon->setGeometry(12, 2, 923, 56);

    for (const ButtonSpec& s : kButtons) {
        Button_Class* b = makeButton(m_moon, QString::fromLatin1(s.caption),
                                     QRect(s.left, s.top, s.width, 20), QString::fromLatin1(s.tip));
        b->NotCentered = s.notCentred;
        b->setObjectName(QStringLiteral("ButC%1").arg(s.index));
        m_butC[size_t(s.index)] = b;
    }
    // "Layer Mixer" stands in the header's free place right of "Remove",
    // where the user can reach it; above the content it could not be seen.
    m_butC[8] = makeButton(m_moon, QStringLiteral("Layer Mixer"), QRect(856, 10, 64, 20), QString());
    m_butC[8]->setObjectName(QStringLiteral("ButC8"));
    m_butC[12]->hide();
    // Slot 8 has to be filled by now, as the loop connects each slot; i is copied into the lambda
    // so that a button reports its own index.
    for (size_t i = 0; i < m_butC.size(); ++i)
        connect(m_butC[i], &Button_Class::Click, this, [this, i] { ButC_Click(int(i)); });

    m_butMod = makeButton(m_moon, QStringLiteral("Mods"), QRect(680, 32, 56, 20),
                          QStringLiteral("Edit Modulation Sources"));
    m_butVPT = makeButton(m_moon, QStringLiteral("Params"), QRect(512, 32, 56, 20),
                          QStringLiteral("Virtual Parameter Table"));
    m_butCCseq = makeButton(m_moon, QStringLiteral("CC Seq"), QRect(624, 32, 56, 20),
                            QStringLiteral("Edit CC Sequencer"));
    connect(m_butMod, &Button_Class::Click, this,
            [this] { m_modEdit->ShowMe(QStringLiteral("VirDesc"), 0, 0, width(), height(), 0); });
    connect(m_butVPT, &Button_Class::Click, this, [] { Commands::Run(Commands::Names::ProgramControlMap); });
    connect(m_butCCseq, &Button_Class::Click, this,
            [] { Commands::Run(Commands::Names::ProgramCCSequencer); });

    m_lcd = new LCDClass(m_moon);
    m_lcd->setObjectName(QStringLiteral("LCD"));
    m_lcd->setGeometry(222, 11, 270, 38);
    // The label order matches the four captions showProgram passes: number and name, the
    // CategoryPrg_M entry, the CategoryPrg_S entry, and the layer count.
    m_lcd->Add_Label(0, 0, 280, 20, false, 14, true, qRgb(0xFF, 0xFF, 0xFF));
    m_lcd->Add_Label(3, 21, 87, 15, false, 11, false, qRgb(0xE9, 0xE9, 0xE9));
    m_lcd->Add_Label(93, 21, 107, 15, false, 11, false, qRgb(0xE9, 0xE9, 0xE9));
    m_lcd->Add_Label(206, 21, 81, 15, false, 11, false, qRgb(0xE9, 0xE9, 0xE9));
}

void PrgCOMM::follow() {
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::programPartChanged,
           [this](int channel, ModelNotifications::ProgramPart part) {
               if (channel != m_ref.channel || part != ModelNotifications::ProgramPart::Common)
                   return;
               // Reads and clears the flag in one step, so that just one reply counts as the
               // answer to askProgram; a later common part is taken as someone else's.
               const bool asked = std::exchange(m_awaitsCommon, false);
               // Opened by the editor command, the window stands in until its own
               // request is answered; whoever asked, the word that the channel holds
               // an organ program until then opens the organ editor in its place.
               const bool opening = std::exchange(m_opening, m_opening && !asked);
               // Suppose the window was opened by command and another window's reply comes first:
               // asked is false, opening is true and m_opening stays true. A normal program is
               // simply shown; an organ program closes the window and runs ProgramEdit. With both
               // flags false the window only closes.
               if (organProgram()) {
                   m_opening = false;
                   close();
                   if (asked || opening)
                       Commands::Run(Commands::Names::ProgramEdit, channel, true);
                   return;
               }
               showProgram();
           });
    Follow(&hub, &ModelNotifications::commonParameterChanged, [this](int channel, int parameter) {
        if (channel == m_ref.channel)
            Par_SetValueC(parameter);
    });
    Follow(&hub, &ModelNotifications::layerSummaryArrived,
           [this](int channel, int layer, const ModelNotifications::LayerSummary& s) {
               ButtonLayerClass* b = m_lsum->LYR(layer);
               if (channel != m_ref.channel || !b)
                   return;
               LayerSummaryPresenter::Show(*b, s);
           });
    // A layer that changed whole (it arrived, was pasted or renamed, came
    // with its program) shows on its row whole.
    Follow(&hub, &ModelNotifications::layerSummaryChanged, [this](int channel, int layer) {
        // The guards below cover a layer number without a row on the strip and a layer that is not
        // held; both pointers are tested before they are used.
        ButtonLayerClass* b = m_lsum->LYR(layer);
        const LayerIntClass* l = EditObjects::Read().layer(channel, layer);
        if (channel == m_ref.channel && b && l)
            LayerSummaryPresenter::ShowLayer(*b, *l);
    });
    // A layer edit made in any window shows on the strip at once.
    Follow(&hub, &ModelNotifications::layerParameterChanged, [this](int channel, int layer, int parameter) {
        ButtonLayerClass* b = m_lsum->LYR(layer);
        const LayerIntClass* l = EditObjects::Read().layer(channel, layer);
        if (channel == m_ref.channel && b && l && !D::RQ8_MODE[size_t(channel)])
            LayerSummaryPresenter::ShowParameter(*b, *l, parameter);
    });
    Follow(&hub, &ModelNotifications::layerSoloMuteChanged, [this](int channel) {
        if (channel == m_ref.channel)
            showSoloMute();
    });
    Follow(&hub, &ModelNotifications::programArriving, [this](int channel, int) {
        if (channel == m_ref.channel)
            showProgram();
    });
    // A channel chosen on the main window or by the instrument is the one edited now.
    Follow(&hub, &ModelNotifications::programSelected,
           [this](int, int) { setRef(EditObjects::CurrentLayer()); });
    // Incoming notes of the current channel light the strip's indicator while
    // the window is in front.
    Follow(&hub, &ModelNotifications::noteArrived, [this](int accept, int, int note) {
        if (accept == 1)
            m_lsum->NoteInd()->set_Left(note);
    });
    Follow(&hub, &ModelNotifications::notesCleared, [this](int accept) {
        if (accept == 1)
            m_lsum->NoteInd()->Reset();
    });
}

void PrgCOMM::showProgram() {
    const NQ1ProgClass* p = EditObjects::Read().program(m_ref.channel);
    if (!p)
        return;
    // Clamping before the cast matters: a negative number cast to size_t would become huge. -1
    // becomes 0 and 300 becomes 256; the size checks below then turn an index beyond a table into
    // an empty caption.
    const auto catM = size_t(std::clamp<int64_t>(p->ProgramCatM, 0, 256));
    const auto catS = size_t(std::clamp<int64_t>(p->ProgramCatS, 0, 256));
    const int layers = int(std::clamp<int64_t>(p->ProgramLayerNo, 0, NQ1ProgClass::kMaxLayers));
    if (const auto arriving = ChannelPrograms::Arriving(m_ref.channel)) {
        // What the edit program holds is another program's: none of it is named as this one's.
        m_lcd->SetCaptions(
            {QString::number(*arriving) + tr("   arriving: edits wait"), QString(), QString(), QString()}, 0,
            0);
        // The argument is the last row's index (three layers pass 2), so -1 stands for no layers.
        // Forgetting m_rowsOf makes the next normal display redraw the rows, even if the program
        // is the one shown before.
        m_lsum->Set_BLayers(-1);
        m_rowsOf = NQ1ProgClass::kNoProgram;
        return;
    }
    m_lcd->SetCaptions({QString::number(D::CUR_Prg.at(size_t(m_ref.channel))) + "   " +
                            QString::fromLatin1(p->ProgramName()),
                        catM < Program_Banks_Module::CategoryPrg_M.size()
                            ? Program_Banks_Module::CategoryPrg_M[catM]
                            : QString(),
                        catM < Program_Banks_Module::CategoryPrg_S.size() &&
                                catS < Program_Banks_Module::CategoryPrg_S[catM].size()
                            ? Program_Banks_Module::CategoryPrg_S[catM][catS]
                            : QString(),
                        QStringLiteral("Layers: %1").arg(layers)},
                       int(catM), int(catS));
    m_lsum->Set_BLayers(layers - 1);
    // CUR_Prg stands in only while the common part carries no program number. The rows are redrawn
    // just when this number changes, so a repeated common reply does not wipe rows that the
    // summary has filled.
    const int64_t of = p->CommonProgram() != NQ1ProgClass::kNoProgram ? p->CommonProgram()
                                                                      : D::CUR_Prg.at(size_t(m_ref.channel));
    if (of != m_rowsOf)
        showLayerRowsOf(*p, of);
    showSoloMute();
    DisplayProg();
}

// Under a new program's header the rows show no layer of the program before:
// its own layers held, whole, the rest once they or its summary arrive.
void PrgCOMM::showLayerRowsOf(const NQ1ProgClass& p, int64_t program) {
    m_rowsOf = program;
    for (int i = 0; i < LayerSumCon::kButtons; ++i) {
        ButtonLayerClass* b = m_lsum->LYR(i);
        if (!b)
            continue;
        // A held layer counts only if it is within the layer count, belongs to this program and
        // exists; made() is tested before the dereference. Any other row gets an empty summary in
        // place of what the former program left.
        if (i < p.ProgramLayerNo && p.LayerProgram(i) == program && p.LAY_X.made(size_t(i)))
            LayerSummaryPresenter::ShowLayer(*b, *p.LAY_X[size_t(i)]);
        else
            LayerSummaryPresenter::Show(*b, ModelNotifications::LayerSummary{});
    }
}

// Solo and mute live in Layer_Module's tables by channel and layer, not in the program object, so
// the rows get them in a separate pass that also serves layerSoloMuteChanged.
void PrgCOMM::showSoloMute() {
    const auto ch = size_t(m_ref.channel);
    for (int i = 0; i < LayerSumCon::kButtons; ++i) {
        ButtonLayerClass* b = m_lsum->LYR(i);
        b->Set_Mute(Layer_Module::MuteL_ON[ch][size_t(i)] ? 1 : 0);
        b->Set_Solo(Layer_Module::SoloL_ON[ch][size_t(i)] ? 1 : 0);
    }
}

Button_Class* PrgCOMM::ButC(int index) const {
    return index >= 0 && size_t(index) < m_butC.size() ? m_butC[size_t(index)] : nullptr;
}

// Page 1 is m_com and page 2 is m_fx; another number hides whichever is showing and puts none in
// its place. The number is kept in ArrType so that ModEdit_OnHide can bring the same page back.
void PrgCOMM::ArrangeComm(int n) {
    ArrType = n;
    if (n != 1 && m_com->isVisible()) {
        m_com->hide();
        m_com->setGeometry(-40, -300, 10, m_com->height());
    }
    if (n != 2 && m_fx->isVisible()) {
        m_fx->hide();
        m_fx->setGeometry(-40, -200, 10, m_fx->height());
    }
    if (n == 1) {
        m_com->setGeometry(m_moon->x(), 60, 900, m_com->height());
        m_com->show();
        m_lsum->show();
    } else if (n == 2) {
        m_fx->setGeometry(m_moon->x(), 60, 820, m_fx->height());
        m_fx->show();
        m_lsum->show();
    }
}

void PrgCOMM::DisplayProg() {
    for (int n : kDisplayed)
        Par_SetValueC(n);
    // Every hosted control, not only those above: the sends, types and
    // switches of the routing page and the program's extras change with the
    // program too.
    m_com->RefreshAll();
    m_fx->RefreshAll();
}

void PrgCOMM::Par_SetValueC(int n) {
    const VtXVirPRGCont* c = common(n);
    if (!c)
        return;
    const int ch = m_ref.channel;
    // The group, not the code n, decides where the update goes: 122 to m_fx, SlidWin::kGroup to
    // that window if it is open, the other listed groups to m_com. An unlisted group does nothing.
    switch (c->Group) {
    case 100:
    case 110:
    case 112:
    case 200:
    case 480:
        m_com->Par_SetValue(n);
        break;
    case 122:
        m_fx->Par_SetValue(n);
        break;
    case 102: {
        m_com->Par_SetValue(n);
        // Controls 103, 104 and 199 depend on value 102 alone, 105 and 38 on 102 and 104 together.
        // With 102 at 1 and 104 at 0 the first three show and the last two hide; with 102 at 0 all
        // five hide.
        const bool mono = New_ProgramModule::PRG_COM(ch, 102) != 0;
        const bool porta = New_ProgramModule::PRG_COM(ch, 104) != 0;
        for (int i : {103, 104, 199})
            Par_SetVisibleC(i, mono);
        for (int i : {105, 38})
            Par_SetVisibleC(i, mono && porta);
        break;
    }
    case 104: {
        m_com->Par_SetValue(n);
        const bool mono = New_ProgramModule::PRG_COM(ch, 102) != 0;
        const bool porta = New_ProgramModule::PRG_COM(ch, 104) != 0;
        for (int i : {105, 38})
            Par_SetVisibleC(i, mono && porta);
        break;
    }
    case SlidWin::kGroup:
        if (SlidWin* sliders = SlidWin::ifOpen())
            sliders->Par_SetValueC(n);
        break;
    default:
        break;
    }
}

void PrgCOMM::Par_SetVisibleC(int n, bool visible) {
    VtXVirPRGCont* c = common(n);
    if (!c)
        return;
    c->Visible = visible;
    if (c->Group == 104 || c->Group == 110 || c->Group == 200)
        m_com->Par_SetVisible(n, visible);
}

void PrgCOMM::EXTRA_Update(int n) {
    Par_SetValueC(n);
}

// Menus drop from the button's lower left corner; without a button the window's own top left
// corner is used.
QPoint PrgCOMM::MenuPoint(const Button_Class* button) const {
    if (!button)
        return mapToGlobal(QPoint(0, 0));
    return button->mapToGlobal(QPoint(0, button->height()));
}

void PrgCOMM::ButC_Click(int index) {
    // While the pads cover the window, a click on any header button only brings the normal page
    // back; its own action needs a second click.
    if (pads_on) {
        ShowPads();
        return;
    }
    const int ch = D::CUR_CHANNEL;
    const QPoint at = MenuPoint(ButC(index));
    const auto menuActions = [this] {
        Program_Menu_Module::Actions actions = Program_Menu_Module::StandardActions();
        actions.Window = this;
        QPointer<PrgCOMM> self = this;
        // The QPointer covers the case that the window is closed before the menu action runs.
        // NoDump makes the next onActivated skip its request once and is cleared there.
        actions.SkipNextRequest = [self] {
            if (self)
                self->NoDump = true;
        };
        return actions;
    };
    switch (index) {
    case 0:
        Program_Menu_Module::PopProgComFile(ch, at.x(), at.y(), menuActions());
        break;
    case 1:
        Program_Menu_Module::PopProgComEdit(ch, at.x(), at.y(), menuActions());
        break;
    case 2:
        ArrangeComm(2);
        break;
    case 3:
        ArrangeComm(1);
        break;
    case 4:
        Commands::Run(Commands::Names::ProgramControllers);
        break;
    case 5:
        Commands::Run(Commands::Names::ProgramWrite);
        break;
    case 6: {
        // The program is asked for again once the layer is there.
        m_dreq.start();
        Layer_Menu_Module::PopUpAdd(this, ch, at);
        break;
    }
    case 7:
        Commands::Run(Commands::Names::ProgramKeyZones);
        break;
    case 8:
        Commands::Run(Commands::Names::LayerMixer);
        break;
    case 9:
        Commands::Run(Commands::Names::ProgramArpeggiator);
        break;
    case 10:
        PopRemLayers(at);
        break;
    case 11:
        Commands::Run(Commands::Names::LayerMonitor);
        break;
    case 12:
        ShowPads();
        break;
    case 13:
        PopDuplLayers(at);
        break;
    default:
        break;
    }
}

MenuTree PrgCOMM::LayerMenu(const QString& prefix) const {
    MenuTree tree;
    // L_Count is the last layer's index, not a count, as the loop runs up to and including it; -1
    // gives an empty menu. Row 0 gets the number 1 in its caption and the tag 100.
    const int last = std::min(m_lsum->L_Count, LayerSumCon::kButtons - 1);
    for (int i = 0; i <= last; ++i)
        tree.entries.push_back(MenuEntry::Item(
            prefix + QString::number(i + 1) + QLatin1Char(' ') + m_lsum->LYR(i)->CapName, 100 + i));
    return tree;
}

void PrgCOMM::PopRemLayers(QPoint at) {
    const int tag = LayerMenu(QStringLiteral("Remove ")).Exec(this, at);
    // Tags 100 to 131 stand for layers 0 to 31; any other result of Exec does nothing.
    if (tag >= 100 && tag <= 131)
        Layer_Menu_Module::HandlerPopUpOne(D::CUR_CHANNEL, tag - 100, 5);
}

void PrgCOMM::PopDuplLayers(QPoint at) {
    const int tag = LayerMenu(QStringLiteral("Duplicate ")).Exec(this, at);
    if (tag >= 100 && tag <= 131)
        Layer_Menu_Module::HandlerPopUpOne(D::CUR_CHANNEL, tag - 100, 9);
}

void PrgCOMM::ShowPads() {
    pads_on = !pads_on;
    if (pads_on) {
        // The left edges are saved before the moves, as they are the only record of where each
        // canvas stood: m_com at 12 goes to -4200 and back to 12. Moving instead of hiding leaves
        // each canvas's own visible state alone, so the page chosen by ArrangeComm returns as it
        // was.
        m_leftLSUM = m_lsum->x();
        m_leftFX = m_fx->x();
        m_leftCom = m_com->x();
        m_leftModEdit = m_modEdit->x();
        m_lsum->move(-4000, m_lsum->y());
        m_fx->move(-4100, m_fx->y());
        m_com->move(-4200, m_com->y());
        m_modEdit->move(-4300, m_modEdit->y());
        m_pads->setGeometry(0, kPadsTop, width(), height() - kPadsTop);
        m_pads->show();
        m_pads->raise();
        // Each opening asks anew; the reply reaches the pads through PadsCon's own subscription,
        // not through this window.
        m_pads->RequestPads();
    } else {
        m_lsum->move(m_leftLSUM, m_lsum->y());
        m_fx->move(m_leftFX, m_fx->y());
        m_com->move(m_leftCom, m_com->y());
        m_modEdit->move(m_leftModEdit, m_modEdit->y());
        m_pads->move(-5000, m_pads->y());
        m_pads->hide();
    }
}

void PrgCOMM::ModEdit_OnShow() {
    m_moon->hide();
    m_lsum->hide();
    m_visMoon = m_moon->x();
    m_fx->move(-2000, m_fx->y());
    m_com->move(-2000, m_com->y());
    m_moon->move(-3000, m_moon->y());
}

void PrgCOMM::setRef(LayerRef ref) {
    m_ref = ref;
    // m_pads is the last canvas the constructor creates, so once it is there the other three exist
    // too. Before that only m_ref is updated.
    if (!m_pads)
        return; // still building
    m_lsum->SetRef(ref);
    m_fx->SetRef(ref);
    m_com->SetRef(ref);
    m_pads->SetRef(ref);
}

void PrgCOMM::ModEdit_OnHide() {
    m_moon->show();
    m_lsum->show();
    // Has to come before ArrangeComm, which places the page at m_moon->x(); otherwise the page
    // would land at -3000.
    m_moon->move(m_visMoon, m_moon->y());
    ArrangeComm(ArrType);
}

void PrgCOMM::onActivated() {
    setRef(EditObjects::CurrentLayer());
    setFocus(Qt::ActiveWindowFocusReason);
    // Incoming notes are accepted from here until the next deactivation or close, where the flag
    // is set back to 0.
    Declaration_Module::Accept_Note = 1;
    if (organProgram()) {
        // Right after an opening by command the window closes and the organ program's editor
        // opens; a window merely brought forward again just hides. Qt defers the deletion that
        // follows close() to the event loop, so m_ref can still be read for the command.
        if (std::exchange(m_opening, false)) {
            close();
            Commands::Run(Commands::Names::ProgramEdit, m_ref.channel, true);
        } else {
            hide();
        }
        return;
    }
    if (NoDump)
        NoDump = false;
    else
        m_dreq.start();
    // Sources chosen while the window was in the background show again.
    if (m_modEdit->isVisible())
        m_modEdit->ParGrid()->PaintMe();
}

void PrgCOMM::askProgram() {
    // Set before the request goes out, so that a reply delivered at once is still recognised as
    // this window's own.
    m_awaitsCommon = true;
    auto& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::ProgramCommon, 0, D::CUR_CHANNEL);
    out.askPart(ModelOutbound::Part::ProgramSummary, 0, D::CUR_CHANNEL);
}

void PrgCOMM::onInstrumentReturned() {
    // Asked at once, with the return's other asks: a part the return or
    // another window asked already is not asked again.
    onActivated();
    // onActivated leaves the timer running when a request is due. Stopping it before asking keeps
    // the same request from going out a second time when the delay ends.
    if (m_dreq.isActive()) {
        m_dreq.stop();
        askProgram();
    }
}

bool PrgCOMM::event(QEvent* event) {
    const bool handled = EditorWindow::event(event);
    if (event->type() == QEvent::WindowDeactivate)
        Declaration_Module::Accept_Note = 0;
    return handled;
}

// A right click on the window itself (no control took it): the full-screen menu.
void PrgCOMM::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && !MacModule::MACX) {
        Menu_Module::PopNAMM(this, event->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(event);
}

void PrgCOMM::keyPressEvent(QKeyEvent* event) {
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    const bool done = Win_Manage_Module::Win_Key_Down(this, D::CUR_CHANNEL, D::CUR_LAYER, key,
                                                      event->modifiers().testFlag(Qt::ControlModifier));
    // A handled key may have hidden or closed the window; an unhandled one is passed on only while
    // the window is still visible.
    if (!done && isVisible())
        QWidget::keyPressEvent(event);
}

void PrgCOMM::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x14, 0x16, 0x18));
}

void PrgCOMM::closeEvent(QCloseEvent* event) {
    Declaration_Module::Accept_Note = 0;
    // Stopped so that no request leaves for a window that is closing; Closing then takes along the
    // windows that joined through ProgramCommonClosesWith.
    m_dreq.stop();
    m_awaitsCommon = false;
    emit Closing();
    // The arpeggiator window opened for this program goes with it.
    Commands::Run(Commands::Names::CloseByCleanUpName, "ArpEdit");
    QWidget::closeEvent(event);
}

void PrgCOMM::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The constructor calls resize before the strip exists, so a size change without m_lsum has
    // nothing to lay out yet.
    if (!m_lsum)
        return;
    m_lsum->ResizeMe(width(), height());
    if (m_lsum->ScrollMe()->isVisible())
        m_lsum->ScrollMe()->Value = 0;
    if (m_modEdit->isVisible())
        m_modEdit->ShowMe(QStringLiteral("VirDesc"), 0, 0, width(), height(), 0);
    if (m_pads->isVisible())
        m_pads->resize(width() - m_pads->x(), height() - m_pads->y());
}

void PrgCOMM::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The channel may have changed while the window was hidden, so m_ref is renewed before
    // showProgram reads it. What shows is the data held now; the reply to a later request
    // refreshes it.
    setRef(EditObjects::CurrentLayer());
    showProgram();
}
