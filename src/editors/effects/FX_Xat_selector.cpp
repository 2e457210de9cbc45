/*
 * Builds a grid of buttons for picking an effect category or list and turns each click into a
 * signal for the host. The constructor walks kCategoryPlaces for position and number, and
 * GetFXCatName supplies the caption from kNames. The same number then names the object, travels in
 * the signal and, less one, is the slot in m_cat, so the two tables must agree on it.
 */
#include "editors/effects/FX_Xat_selector.h"

#include "ui/widgets/values/Button_Class.h"

namespace {

// The position is the category number, so an entry inserted or moved renumbers the ones behind it.
// Entry 0 has no button in the grid.
constexpr const char* kNames[] = {"---",      "Reverb", "Chorus", "Flanger", "Phaser",     "Tremolo",
                                  "Panner",   "Organ",  "Delay",  "Echo",    "Distortion", "Compressor",
                                  "Enhancer", "Filter", "Drums",  "Pitcher", "Guitar",     "EQ"};

// Where each category button stands: three columns, rows of 32 from y 56,
// filled in this order.
struct Place {
    int index, left, top;
};
// The table runs by number, not by row: the third column holds 5, 8, 11, 14 and 17 while the first
// two take the rest in pairs. Tab order follows the table, so focus goes from 4 at y 88 up to 5 at
// y 56.
constexpr Place kCategoryPlaces[] = {
    {1, 0, 56},    {2, 91, 56},    {3, 0, 88},   {4, 91, 88},   {5, 182, 56},   {6, 0, 120},
    {7, 91, 120},  {8, 182, 88},   {9, 0, 152},  {10, 91, 152}, {11, 182, 120}, {12, 0, 184},
    {13, 91, 184}, {14, 182, 152}, {15, 0, 216}, {16, 91, 216}, {17, 182, 184},
};

Button_Class* makeButton(QWidget* parent, int left, int top, const QString& caption) {
    auto* b = new Button_Class(parent);
    b->setGeometry(left, top, 84, 20);
    b->Style = 100;
    b->TextColor = qRgb(0xFF, 0xFF, 0xFF);
    b->FontSize = 11;
    b->Bold = false;
    b->NotCentered = false;
    b->RC = 21;
    b->GC = 36;
    b->BC = 42;
    b->setFocusPolicy(Qt::StrongFocus);
    // An empty caption leaves the button's own one alone; the category buttons use this, as theirs
    // is set on opening.
    if (!caption.isEmpty())
        b->SetCaption(caption);
    return b;
}

} // namespace

// The upper bound is inclusive because kNames has one entry more than kCategories: 17 gives "EQ",
// 18 gives an empty string.
QString FX_Xat_selector::GetFXCatName(int category) {
    if (category >= 0 && category <= kCategories)
        return QString::fromLatin1(kNames[category]);
    if (category == 99)
        return QStringLiteral("Recommended");
    return {};
}

FX_Xat_selector::FX_Xat_selector(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FXCatSel"));
    resize(kWidth, kHeight);
    // Created in tab order: "A...Z", the categories, "Select None", "All FX", "Found".
    const auto listButton = [this](int index, int left, const char* caption) {
        // The index is the number sent to the host, not the place in the row: 1 stands at 0, 2 at
        // 91 and 0 at 182.
        Button_Class* b = makeButton(this, left, 6, QString::fromLatin1(caption));
        b->setObjectName(QStringLiteral("BFX%1").arg(index));
        connect(b, &Button_Class::Click, this, [this, index] { emit ActionFound(index); });
        m_list[size_t(index)] = b;
    };
    listButton(1, 0, "A...Z");
    for (const Place& p : kCategoryPlaces) {
        Button_Class* b = makeButton(this, p.left, p.top, {});
        b->setObjectName(QStringLiteral("BFXcat%1").arg(p.index));
        const int index = p.index;
        // The caption comes with the button's opening, before it is first drawn.
        connect(b, &Button_Class::OpenMe, b, [b, index] { b->SetCaption(GetFXCatName(index)); });
        // Called after the connection to OpenMe, so that a signal raised by opening finds its
        // receiver.
        b->Open();
        // The host receives what the button shows at the click.
        connect(b, &Button_Class::Click, this, [this, b, index] { emit Action(index, b->Caption); });
        m_cat[size_t(index - 1)] = b;
    }
    // Placed above the pane's top edge as well as hidden: 20 high from -25, it ends at -5. A host
    // that wants it seen has to move it and show it.
    m_none = makeButton(this, 230, -25, QStringLiteral("Select None"));
    m_none->hide();
    connect(m_none, &Button_Class::Click, this, [this] { emit ActionSelnone(); });
    listButton(2, 91, "All FX");
    listButton(0, 182, "Found");
}
