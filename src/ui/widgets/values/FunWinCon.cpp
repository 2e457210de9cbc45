/*
 * Shows four rows of two inputs and a function as pictures of controls taken from two tables, with
 * a slider for each input. CntP lists the twelve cells: InitializeL fills it with layer controls,
 * InitializeC puts global ones in rows 2 and 4. Paints and hit tests walk that list; mouse events
 * go on to the control found, slider moves go to PutValue, and Par_SetValueL and Par_SetValueC
 * bring values back to picture and slider. After SetContext or a change of mode, Initialize or
 * ShowMode must run so that cells and sliders match.
 */
#include "ui/widgets/values/FunWinCon.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/HSlider.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>

namespace {

constexpr std::array<int64_t, 12> kLayerCells = {112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123};
// Cells run by column, four rows each: input a, input b, function. Rows 2 and 4 differ from the
// layer list: 113 gives way to 68, 115 to 78, 117 to 69, 119 to 79, 121 to 67 and 123 to 77.
// GlobalInputOfSlider repeats the four input pairs and must change along with this table.
constexpr std::array<int64_t, 12> kGlobalCells = {112, 68, 114, 78, 116, 69, 118, 79, 120, 67, 122, 77};
constexpr QRgb kCaption = qRgb(0xD4, 0xD4, 0xD4);
constexpr QRgb kGlobalCaption = qRgb(0x0D, 0xB7, 0xCA);

struct LabelRow {
    const char* text;
    int left, top, width, height, size;
    bool centred;
};
constexpr std::array<LabelRow, 7> kLabels = {{
    {"FUNCTION 1", 182, 39, 74, 20, 11, false},
    {"FUNCTION 2", 182, 77, 74, 20, 11, false},
    {"FUNCTION 3", 182, 115, 74, 20, 11, false},
    {"FUNCTION 4", 182, 153, 74, 20, 11, false},
    {"Input a", 270, 17, 130, 16, 12, true},
    {"Input b", 420, 17, 130, 16, 12, true},
    {"Function", 570, 17, 130, 16, 12, true},
}};

// A label already in the colour is left alone, so a repeated ShowMode in the same mode sets no
// palette.
void styleLabel(QLabel& label, QRgb colour) {
    // A colour, not a style sheet: a label under a style sheet costs many
    // times as much to paint, and the panel's labels are painted with it.
    if (label.palette().color(QPalette::WindowText) == QColor(colour))
        return;
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(colour));
    label.setPalette(palette);
}

} // namespace

FunWinCon::FunWinCon(QWidget* parent) : Platform::Canvas(parent) {
    resize(911, 210);
    // Moves must arrive without a button held, because the wheel handler uses the last position
    // they stored.
    setMouseTracking(true);
    for (size_t i = 0; i < kLabels.size(); ++i) {
        const LabelRow& row = kLabels[i];
        auto* label = new QLabel(QString::fromLatin1(row.text), this);
        label->setGeometry(row.left, row.top, row.width, row.height);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(row.size);
        label->setFont(font);
        label->setAlignment((row.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        styleLabel(*label, kCaption);
        m_labels[i] = label;
    }
    for (int n = 112; n <= 119; ++n) {
        auto* slider = new HSlider(this);
        const int column = (n - 112) / 4;
        const int row = (n - 112) % 4;
        // Control 117 gives column 1 and row 1, so its slider lies at 420, 96.
        slider->setGeometry(270 + 150 * column, 58 + 38 * row, 130, 12);
        slider->setMin(133);
        slider->setMax(251);
        // The first value is set before Change is connected, so building the panel edits nothing.
        slider->SetValue(133);
        connect(slider, &HSlider::Change, this, [this, n](int64_t v) { SliD_Change(n, v); });
        m_sliders[n] = slider;
    }
    InitializeL();
}

FunWinCon::~FunWinCon() = default;

HSlider* FunWinCon::SliD(int i) const {
    const auto it = m_sliders.find(i);
    return it == m_sliders.end() ? nullptr : it->second;
}

bool FunWinCon::IsCommonParameter(int64_t n) {
    return n == 67 || n == 68 || n == 69 || n == 77 || n == 78 || n == 79;
}

// The answer -1 tells callers that the slider stays with its layer control in both modes, as 112
// does.
int64_t FunWinCon::GlobalInputOfSlider(int slider) {
    switch (slider) {
    case 113:
        return 68;
    case 115:
        return 78;
    case 117:
        return 69;
    case 119:
        return 79;
    default:
        return -1;
    }
}

// Only stores the pair. The next paint reads it, but the sliders keep their old values until
// Initialize or ShowMode runs.
void FunWinCon::SetContext(int64_t channel, int64_t layer) {
    m_channel = channel;
    m_layer = layer;
}

bool FunWinCon::globalMode() const {
    // The panel's own callback, when set, outranks the shared edit view; with neither, the panel
    // is in layer mode.
    if (GlobalsOn)
        return GlobalsOn();
    const WidgetEditView* edits = WidgetProviders::Edits;
    return edits && edits->GlobalsOn(m_channel);
}

// Picks the table for drawing and hit tests. The mode is asked afresh each time while CntP changes
// only in InitializeL and InitializeC, so a switch needs one of them to keep the two in step.
VtXVirPRGCont* FunWinCon::shownControl(int64_t n, bool global) const {
    const ControlTable& table = global && IsCommonParameter(n) ? CommonTable : LayerTable;
    return table ? table(n) : nullptr;
}

VtXVirPRGCont* FunWinCon::eventControl(int64_t n) const {
    // Events choose the table by number alone, whatever the mode: 112 to 123 are layer controls.
    const ControlTable& table = n >= 112 && n <= 123 ? LayerTable : CommonTable;
    return table ? table(n) : nullptr;
}

void FunWinCon::Initialize() {
    if (globalMode())
        InitializeC();
    else
        InitializeL();
}

void FunWinCon::InitializeL() {
    std::copy(kLayerCells.begin(), kLayerCells.end(), CntP.begin());
    // This is the last index, not the count: the loops run up to and including it and so visit all
    // twelve cells.
    CntPCount = 11;
    m_globalCells = false;
    syncSliders();
}

void FunWinCon::InitializeC() {
    std::copy(kGlobalCells.begin(), kGlobalCells.end(), CntP.begin());
    CntPCount = 11;
    m_globalCells = true;
    syncSliders();
}

void FunWinCon::ShowMode(bool global) {
    if (global)
        InitializeC();
    else
        InitializeL();
    ST(1)->setText(global ? QStringLiteral("GLB FUN 2") : QStringLiteral("FUNCTION 2"));
    ST(3)->setText(global ? QStringLiteral("GLB FUN 4") : QStringLiteral("FUNCTION 4"));
    styleLabel(*ST(1), global ? kGlobalCaption : kCaption);
    styleLabel(*ST(3), global ? kGlobalCaption : kCaption);
    update_Group();
}

void FunWinCon::setSlider(int slider, int64_t value) {
    if (HSlider* s = SliD(slider)) {
        // Showing a model value never reports a change back.
        const QSignalBlocker quiet(s);
        // Without the blocker a Change from here would run SliD_Change and write the shown value
        // back through PutValue.
        s->SetValue(value);
    }
}

void FunWinCon::syncSliders() {
    const int64_t ch = m_channel;
    const int64_t layer = m_layer;
    for (int n = 112; n <= 119; ++n) {
        const int64_t global = m_globalCells ? GlobalInputOfSlider(n) : -1;
        VtXVirPRGCont* c = global >= 0 ? (CommonTable ? CommonTable(global) : nullptr)
                                       : (LayerTable ? LayerTable(n) : nullptr);
        if (!c)
            continue;
        // Global values are read with layer 0, as their pictures are. A missing control leaves its
        // slider where it was.
        setSlider(n, c->ShownValue(ch, global >= 0 ? 0 : layer));
    }
}

void FunWinCon::Par_SetValueL(int64_t p) {
    VtXVirPRGCont* c = LayerTable ? LayerTable(p) : nullptr;
    if (!c)
        return;
    // While rows 2 and 4 show the global functions, their layer controls are
    // not on the panel: neither their picture nor the slider beneath follows them.
    const bool hidden = m_globalCells && std::find(CntP.begin(), CntP.begin() + CntPCount + 1, p) ==
                                             CntP.begin() + CntPCount + 1;
    // With the global cells shown, 113 is not in CntP and stops here, while 112 is still found and
    // drawn.
    if (hidden)
        return;
    const std::shared_ptr<Picture> face = c->ImageX(m_channel, m_layer);
    if (BUFF)
        BUFF->graphics().drawPicture(face.get(), double(c->Left), double(c->Top));
    if (face)
        reDrawRect(int(c->Left), int(c->Top), face->width(), face->height(), false);
    if (p >= 112 && p <= 119)
        setSlider(int(p), c->mValue);
}

// Does for a global control what Par_SetValueL does for a layer control, but touches the panel
// only while the global cells are shown. A change of 69 also moves slider 117; 67 and 77 match no
// slider, since functions have none.
void FunWinCon::Par_SetValueC(int64_t p) {
    VtXVirPRGCont* c = CommonTable ? CommonTable(p) : nullptr;
    if (!c)
        return;
    const std::shared_ptr<Picture> face = c->ImageX(m_channel, 0);
    if (!m_globalCells)
        return;
    if (BUFF)
        BUFF->graphics().drawPicture(face.get(), double(c->Left), double(c->Top));
    if (face)
        reDrawRect(int(c->Left), int(c->Top), face->width(), face->height(), false);
    // The slider under a global input edits that input, so it shows it too.
    for (int slider : {113, 115, 117, 119})
        if (GlobalInputOfSlider(slider) == p)
            setSlider(slider, c->mValue);
}

void FunWinCon::SliD_Change(int slider, int64_t value) {
    // A slider edits the input its row shows.
    const int64_t global = m_globalCells ? GlobalInputOfSlider(slider) : -1;
    // With the global cells shown, slider 117 edits control 69 while slider 116 still edits 116;
    // with the layer cells shown, 117 edits 117.
    VtXVirPRGCont* c = global >= 0 ? (CommonTable ? CommonTable(global) : nullptr)
                                   : (LayerTable ? LayerTable(slider) : nullptr);
    if (c)
        c->PutValue(m_channel, m_layer, value);
}

void FunWinCon::MakeBackGround() {
    Pic = std::make_unique<Picture>(std::max(1, width()), std::max(1, height()));
    Graphics_Module::PunchGroupSkin(*Pic);
    Graphics& g = Pic->graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(true);
    g.setTextSize(12);
    g.setForeColor(Global_Module::GetGrpCaptionColor());
    g.drawString(QStringLiteral("FUNCTIONS"), 26, 22);
}

void FunWinCon::Event_Open() {
    // The background comes first because the buffer starts as a copy of it. Both pictures take the
    // size the panel has at this moment.
    MakeBackGround();
    Initialize();
    BUFF = std::make_unique<Picture>(std::max(1, width()), std::max(1, height()));
    BUFF->graphics().drawPicture(Pic.get(), 0, 0);
}

void FunWinCon::PaintBUFF() {
    if (BUFF)
        PaintOn(BUFF->graphics());
}

void FunWinCon::PaintOn(Graphics& g) {
    // The background goes down first and covers the faces drawn before, so a cell whose control is
    // missing shows bare ground.
    g.drawPicture(Pic.get(), 0, 0);
    const bool global = globalMode();
    for (int i = 0; i <= CntPCount; ++i) {
        const int64_t n = CntP[size_t(i)];
        VtXVirPRGCont* c = shownControl(n, global);
        if (!c)
            continue;
        const bool common = global && IsCommonParameter(n);
        const std::shared_ptr<Picture> face = c->ImageX(m_channel, common ? 0 : m_layer);
        g.drawPicture(face.get(), double(c->Left), double(c->Top));
    }
}

void FunWinCon::Event_Paint(Graphics& g) {
    // Over a ground that hides all under it the panel goes straight to the
    // screen: drawn into the buffer first, it would be copied twice.
    if (BUFF && Pic && Pic->hidesUnder()) {
        PaintOn(g);
        return;
    }
    PaintBUFF();
    g.drawPicture(BUFF.get(), 0, 0);
}

// Gives the number of the first cell in CntP order under the point, or -1. The bounds are strict:
// a control at 100 that is 50 wide takes x from 101 to 149.
int64_t FunWinCon::FindControl(int x, int y) const {
    const bool global = globalMode();
    for (int i = 0; i <= CntPCount; ++i) {
        const int64_t n = CntP[size_t(i)];
        const VtXVirPRGCont* c = shownControl(n, global);
        if (c && c->Left < x && x < c->Left + c->width && c->Top < y && y < c->Top + c->Height)
            return n;
    }
    return -1;
}

bool FunWinCon::Event_MouseDown(int x, int y) {
    const int64_t n = FindControl(x, y);
    // The pressed cell is kept so that drag and release go to it even when the pointer has left
    // it. A press on empty ground stores -1, which silences both.
    Cur_Cnt = n;
    VtXVirPRGCont* c = n < 0 ? nullptr : eventControl(n);
    if (!c)
        return false;
    return c->EH_MouseDown(m_channel, m_layer, x, y);
}

void FunWinCon::Event_MouseDrag(int x, int y) {
    if (VtXVirPRGCont* c = Cur_Cnt < 0 ? nullptr : eventControl(Cur_Cnt))
        c->EH_MouseDrag(m_channel, m_layer, x, y);
}

void FunWinCon::Event_MouseUp(int x, int y) {
    if (VtXVirPRGCont* c = Cur_Cnt < 0 ? nullptr : eventControl(Cur_Cnt))
        c->EH_MouseUp(m_channel, m_layer, x, y);
}

bool FunWinCon::Event_MouseWheel(int, int, int, int dy) {
    // The position comes from the last move, as the wheel event's own arguments before dy are not
    // used.
    const int64_t n = FindControl(msX, msY);
    VtXVirPRGCont* c = n < 0 ? nullptr : eventControl(n);
    if (!c)
        return false;
    return c->EH_MouseWheel(m_channel, m_layer, msX, msY, dy);
}

void FunWinCon::Event_MouseMove(int x, int y) {
    msX = x;
    msY = y;
    const int64_t n = FindControl(x, y);
    VtXVirPRGCont* c = n < 0 ? nullptr : eventControl(n);
    if (!c) {
        // ActiveReady is one flag for all controls, so the panel clears it itself when the pointer
        // is over none.
        VtXVirPRGCont::ActiveReady = false;
        return;
    }
    c->EH_MouseMove(m_channel, m_layer, x, y);
}

void FunWinCon::update_Group() {
    invalidate(false);
}

void FunWinCon::reDrawRect(int left, int top, int w, int h, bool eraseBackground) {
    invalidateRect(left, top, w, h, eraseBackground);
}
