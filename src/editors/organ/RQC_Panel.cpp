/*
 * Builds one section of the organ page: it gathers the controls whose Group matches the section's
 * codes, draws the backdrop around them and passes on sends that a control holds back. Rebind does
 * the gathering and then calls makeSkin, which redraws only when something it depends on has
 * changed. The input handlers let VtxPageHost act first and then give a control with a held send
 * to the SlowParChange callback. The controls belong to the New_ProgramModule tables and are
 * shared, so the panel must undo the BlockDragSend flags it sets on them.
 */
#include "editors/organ/RQC_Panel.h"

#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QPointer>

#include <algorithm>

namespace {

constexpr QRgb kPageColour = qRgb(0x14, 0x16, 0x18);

// Null for a number outside the table or an empty cell; the drawing code then leaves out whatever
// was to be placed by that control.
const VtXVirPRGCont* organ(int64_t n) {
    return n >= 0 && size_t(n) < New_ProgramModule::VTXRQ8.size() ? New_ProgramModule::VTXRQ8[size_t(n)].get()
                                                                  : nullptr;
}

bool hasCode(const std::vector<int64_t>& codes, int64_t code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

template <size_t N>
void collect(const std::array<std::shared_ptr<VtXVirPRGCont>, N>& table, size_t count,
             const std::vector<int64_t>& codes, std::vector<VtXVirPRGCont*>& into) {
    if (codes.empty())
        return;
    // Stops at the smaller of count and the table's size, and keeps table order. Null cells are
    // skipped, so later code can use the collected pointers without testing them.
    for (size_t i = 0; i < std::min(count, N); ++i)
        if (VtXVirPRGCont* c = table[i].get(); c && hasCode(codes, c->Group))
            into.push_back(c);
}

} // namespace

const std::vector<RQC_PanelSpec>& RQC_PanelSpecs() {
    using S = RQC_Skin;
    // name, section rectangle, band, organ / common / layer section codes, deferred organ sends,
    // skin, caption and its point
    static const std::vector<RQC_PanelSpec> specs = {
        {"ToneWheel", 0, 0, {254}, {101, 111, 254}, {254}, true, S::OpenRight, "TONE WHEEL"},
        {"EQ", 1, 0, {255}, {}, {}, true, S::OpenLeft},
        {"ProgramFX", 2, 1, {}, {121, 122}, {}, false, S::ProgramFX},
        {"Output", 3, 2, {}, {113}, {113}, false, S::Captioned, "OUTPUT"},
        {"DrawBar", 4, 2, {250}, {}, {}, false, S::DrawBars, "DRAWBARS"},
        {"Percussion", 10, 3, {253}, {}, {}, true, S::PercKeyClick, "Percussion", 24, 22},
        {"Misc", 11, 4, {323}, {}, {}, true, S::Captioned, "Misc.", 20, 22},
        {"PitchAmp", 9, 5, {}, {}, {252}, false, S::PitchAmp, "Pitch", 20, 22},
        {"ASR", 5, 6, {}, {115, 116}, {311, 313, 315}, false, S::TwinGroups},
        {"LFO1", 6, 7, {}, {}, {357}, false, S::Captioned, "LFO 1"},
        {"LFO2", 7, 7, {}, {123}, {361}, false, S::Captioned, "LFO 2"},
    };
    return specs;
}

RQC_Panel::RQC_Panel(const RQC_PanelSpec& spec, LayerRef ref, QWidget* parent)
    : VtxPageHost(parent), m_spec(spec), m_ref(ref) {
    setObjectName(QString::fromLatin1(spec.name));
    // Reads m_ref at each call instead of copying it, so the host follows a later change of m_ref.
    SetContextSource([this] { return std::pair<int64_t, int64_t>(m_ref.channel, m_ref.layer); });
    SetBackColor(0xFF2A2D31);
    Rebind();
}

RQC_Panel::~RQC_Panel() {
    releaseDefer();
}

void RQC_Panel::releaseDefer() {
    // The organ controls are shared with no other page, but a control must
    // not keep holding back sends once no organ section hosts it.
    for (VtXVirPRGCont* c : m_deferred)
        c->BlockDragSend = false;
    m_deferred.clear();
}

void RQC_Panel::Rebind() {
    // Has to come first: controls that leave the section get their normal sending back, and the
    // BlockDragSend test below then sees this panel's own controls as free and records them again.
    releaseDefer();
    std::vector<VtXVirPRGCont*> controls;
    collect(New_ProgramModule::VTXRQ8, 101, m_spec.organCodes, controls);
    collect(New_ProgramModule::VTXCOM, 200, m_spec.commonCodes, controls);
    collect(New_ProgramModule::VTXLAY, 341, m_spec.layerCodes, controls);
    // Controls the layout parks left of the page are not part of this section.
    std::erase_if(controls, [](const VtXVirPRGCont* c) { return c->Left < 0; });
    if (m_spec.deferOrgan)
        for (VtXVirPRGCont* c : controls)
            // Only organ controls: the layer and common handlers send every
            // step themselves, and a later send would repeat the last one.
            if (c->domain() == VtxOwners::Domain::Organ && !c->BlockDragSend) {
                c->BlockDragSend = true;
                m_deferred.push_back(c);
            }
    // The pressed control may not be in the new list, and a drag still under way must not hand it
    // over.
    m_pressed = nullptr;
    // The list must be in place before makeSkin, which reads the positions from Controls().
    SetControls(std::move(controls));
    makeSkin();
}

void RQC_Panel::resizeEvent(QResizeEvent* event) {
    VtxPageHost::resizeEvent(event);
    makeSkin();
}

void RQC_Panel::makeSkin() {
    // At least one pixel each way, so a section that has no size yet still gets a valid picture.
    const int w = std::max(1, width()), h = std::max(1, height());
    // The skin draws around the controls' places: made again only when they,
    // the size, the caption colour or the pictures changed (a display rebinds
    // the same controls).
    std::vector<int64_t> key{w, h, int64_t(Global_Module::GetGrpCaptionColor()),
                             int64_t(Pictures::Generation())};
    // Two entries per control, so a changed number of controls changes the key as well as a moved
    // one.
    for (const VtXVirPRGCont* c : Controls()) {
        key.push_back(c ? int64_t(c->Left) : -1);
        key.push_back(c ? int64_t(c->Top) : -1);
    }
    if (m_skin && key == m_skinKey)
        return;
    m_skinKey = std::move(key);
    auto skin = std::make_shared<Picture>(w, h);
    Graphics& g = skin->graphics();
    // Sets every text property except italic; code that turns italic on has to turn it off again
    // before the next caption.
    const auto caption = [&g](const QString& text, int x, int y, int size = 12, bool bold = true,
                              QRgb colour = Global_Module::GetGrpCaptionColor()) {
        g.setTextFont(QStringLiteral("Arial"));
        g.setBold(bold);
        g.setTextSize(size);
        g.setForeColor(colour);
        g.drawString(text, x, y);
    };
    // The frame is made in a picture of its own and then placed, so it can start left of the
    // section or run past its right edge and be cut off there.
    const auto group = [&g, h](int left, int groupWidth) {
        Picture frame(groupWidth, h);
        Graphics_Module::PunchGroupSkin(frame);
        g.drawPicture(&frame, left, 0);
    };
    switch (m_spec.skin) {
    case RQC_Skin::OpenRight:
        // The frame's right edge lies past the section, so it and the EQ read as one group.
        group(0, w + 30);
        break;
    case RQC_Skin::OpenLeft:
        // Starts two pixels outside, which hides the left edge, and still ends exactly at the
        // section's right edge.
        group(-2, w + 2);
        break;
    case RQC_Skin::TwinGroups:
        // The page colour shows through the gap between the two frames. With a width of 504 each
        // frame is 250 wide, at 0 and 254, leaving four pixels.
        g.setForeColor(kPageColour);
        g.fillRect(0, 0, w, h);
        group(0, (w - 4) / 2);
        group((w + 4) / 2, (w - 4) / 2);
        break;
    default:
        group(0, w);
        break;
    }

    int capLeft = m_spec.capLeft;
    // The drawbar caption lines up with organ control 8 when that exists, otherwise it uses the
    // position in the spec.
    if (m_spec.skin == RQC_Skin::DrawBars)
        if (const VtXVirPRGCont* steps = organ(8))
            capLeft = int(steps->Left);
    // Tests the first character, so a section without a caption needs an empty string, not a null
    // pointer.
    if (*m_spec.caption)
        caption(QString::fromLatin1(m_spec.caption), capLeft, m_spec.capTop);

    switch (m_spec.skin) {
    case RQC_Skin::OpenLeft: {
        // The EQ: a label over each band, a line between bands.
        const VtXVirPRGCont* low = organ(28);
        if (!low)
            break;
        const int y = int(low->Top) - 8;
        const std::pair<int, const char*> bands[] = {
            {28, "Low Shelf"}, {30, "Para Mid"}, {33, "Para Mid"}, {36, "High Shelf"}};
        for (const auto& [n, text] : bands)
            if (const VtXVirPRGCont* c = organ(n)) {
                caption(QString::fromLatin1(text), int(c->Left) + 10, y, 11, false);
                // The first band has no line before it; the others get one 15 pixels left of their
                // first control.
                if (n != 28) {
                    g.setForeColor(qRgb(0x72, 0x72, 0x72));
                    g.drawLine(double(c->Left - 15), y, double(c->Left - 15), 180);
                }
            }
        break;
    }
    case RQC_Skin::DrawBars: {
        const VtXVirPRGCont* first = organ(72);
        if (!first)
            break;
        const int a = int(first->Left);
        // The pieces are placed from the first drawbar, so they move with it. The middle strip is
        // 700 wide and reaches beyond the start of the right piece, which therefore has to be
        // drawn last.
        g.drawPicture(Pictures::DrawBarBack_L().get(), a - 26, 22);
        g.drawPicture(Pictures::DrawBarBack_M().get(), a - 16, 22, 700, 176, 0, 0, 14, 176);
        g.drawPicture(Pictures::DrawBarBack_R().get(), a + 484, 22);
        static const char* const footages[] = {"16'", "5 1/3'", "8'",     "4'", "2 2/3'",
                                               "2'",  "1 3/5'", "1 1/3'", "1'"};
        g.setTextFont(QStringLiteral("Arial"));
        g.setBold(true);
        g.setItalic(true);
        g.setTextSize(10);
        g.setForeColor(qRgb(0x00, 0xAB, 0xDF));
        for (int i = 0; i < 9; ++i)
            if (const VtXVirPRGCont* bar = organ(72 + i)) {
                const QString text = QString::fromLatin1(footages[i]);
                // Centres the footage over a bar 40 pixels wide: a text of 24 pixels starts 8 to
                // the right of the bar's edge.
                g.drawString(text, int(bar->Left) + (40 - g.stringWidth(text)) / 2, 17);
            }
        g.setItalic(false);
        break;
    }
    case RQC_Skin::PercKeyClick: {
        caption(QStringLiteral("Key Click"), 620, 22);
        const VtXVirPRGCont* grid = organ(52);
        if (!grid)
            break;
        const char* const rows[] = {"Loud+Fast ->", "Loud+Slow ->", "Soft+Fast ->", "Soft+Slow ->"};
        // Controls 52 to 55 each start a row. The labels take their height from their own row but
        // share the left position of 52, so they stay in one column.
        for (int r = 0; r < 4; ++r)
            if (const VtXVirPRGCont* c = organ(52 + r))
                caption(QString::fromLatin1(rows[r]), int(grid->Left) - 70, int(c->Top) + 50, 11, false,
                        qRgb(0xE5, 0xE5, 0xE5));
        break;
    }
    case RQC_Skin::PitchAmp:
        // A dark line, four rows of page colour and a light line cut the single frame in two, so
        // pitch and amp look like separate groups.
        g.setForeColor(qRgb(0, 0, 0));
        g.drawLine(0, 132, w, 132);
        g.setForeColor(kPageColour);
        g.fillRect(0, 133, w, 4);
        g.setForeColor(qRgb(0x57, 0x5C, 0x63));
        g.drawLine(0, 137, w, 137);
        caption(QStringLiteral("Amp"), 20, 158);
        break;
    case RQC_Skin::ProgramFX: {
        const std::pair<int, const char*> sections[] = {{40, "Insert FX"}, {308, "Aux 1 FX"}, {580, "Aux 2 FX"}};
        // Fixed places and a fixed grey: these titles follow neither the controls nor the group
        // caption colour.
        for (const auto& [x, text] : sections)
            caption(QString::fromLatin1(text), x, 17, 12, true, qRgb(0xE0, 0xE0, 0xE0));
        break;
    }
    default:
        break;
    }
    // The same picture is kept here and given to the host; m_skin being set is what allows the
    // early return next time.
    m_skin = skin;
    SetBackdrop(skin);
}

bool RQC_Panel::Hosts(const VtXVirPRGCont* control) const {
    const auto& list = Controls();
    return std::find(list.begin(), list.end(), control) != list.end();
}

// The host's index is checked against the list, so no current control, or an index beyond the
// list, gives null.
VtXVirPRGCont* RQC_Panel::current() const {
    const int i = CurrentControl();
    return i >= 0 && size_t(i) < Controls().size() ? Controls()[size_t(i)] : nullptr;
}

void RQC_Panel::handOver(VtXVirPRGCont* control) {
    // Accepts null and does nothing when no callback is set. Repeated calls during a drag are
    // expected: the window keeps the last control handed over and sends it from its timer.
    if (control && control->hasHeldSend() && SlowParChange)
        SlowParChange(control);
}

bool RQC_Panel::Event_MouseDown(int x, int y) {
    // The press may close the window under a menu it runs.
    const QPointer<RQC_Panel> self(this);
    const bool taken = VtxPageHost::Event_MouseDown(x, y);
    if (!self)
        return false;
    // Read after the host has handled the press, which may change the current control. Drags and
    // the release then use this remembered control.
    m_pressed = current();
    handOver(m_pressed);
    return taken;
}

void RQC_Panel::Event_MouseDrag(int x, int y) {
    const QPointer<RQC_Panel> self(this);
    VtxPageHost::Event_MouseDrag(x, y);
    if (self)
        handOver(m_pressed);
}

void RQC_Panel::Event_MouseUp(int x, int y) {
    const QPointer<RQC_Panel> self(this);
    VtxPageHost::Event_MouseUp(x, y);
    // Catches a send still held at the end of the drag. m_pressed is not cleared here; it lasts
    // until the next press or Rebind.
    if (self)
        handOver(m_pressed);
}

bool RQC_Panel::Event_MouseWheel(int x, int y, int dx, int dy) {
    const QPointer<RQC_Panel> self(this);
    const bool r = VtxPageHost::Event_MouseWheel(x, y, dx, dy);
    if (!self)
        return r;
    // A wheel step does not set m_pressed, so the whole section is searched; handOver passes on
    // only controls that hold a send.
    for (VtXVirPRGCont* c : Controls())
        handOver(c);
    return r;
}

bool RQC_Panel::Event_KeyDown(const QString& key) {
    const QPointer<RQC_Panel> self(this);
    const bool r = VtxPageHost::Event_KeyDown(key);
    if (!self)
        return r;
    // Keys go by the globally active control, not by m_pressed; handOver copes with there being
    // none.
    handOver(New_ProgramModule::VTXACT);
    return r;
}
