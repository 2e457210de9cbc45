/*
 * Describes three common-table controls as compile-time rows and answers clicks on their values.
 * ExtraRows joins the rows with their edit addresses, and Initialize_commonEXTRA passes both to
 * ApplyRows with the control lookup. A click enters at EXTRA_ShowMenu, which calls the bound
 * chooser, does nothing, or runs a value menu and writes the choice back with PutValue. Menu texts
 * and the write both take the channel from Declaration_Module::CUR_CHANNEL when they run.
 */
#include "params/ProgCommExtraModule.h"

#include "state/Declaration_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCursor>

namespace ProgCommExtraModule {

using namespace ControlRows;

namespace {

constexpr Row extra(int index, const char* caption, int left, int top, int width, int min, int max, int param,
                    int valueLabWidth, int sliderSize) {
    Row row;
    row.table = Table::Common;
    row.index = row.xIndex = index;
    row.caption = caption;
    row.left = left, row.top = top, row.width = width, row.height = 32, row.backStyle = 1;
    row.domainType = kCommonDomain;
    row.min = min, row.max = max, row.param = param, row.group = 480;
    row.cntType = kBox, row.valueLabWidth = valueLabWidth, row.align = 0, row.hasBevel = true;
    row.sliderSize = sliderSize;
    return row;
}

constexpr Row kExtra[] = {
    extra(400, "Intonation Map", 680, 8, 120, 0, 8191, 222, 120, 100),
    extra(401, "Key", 820, 8, 50, 0, 11, 223, 50, 0),
    extra(402, "Arp Preset", 680, 50, 120, 1, 8191, 224, 120, 100),
};
// Sent as class 1 edits at 0, 10, 0 and the row's position.
constexpr EditAddress kExtraAddresses[] = {
    {Table::Common, 400, 10, 0, 0}, {Table::Common, 401, 10, 0, 1}, {Table::Common, 402, 10, 0, 2}};

} // namespace

RowSet ExtraRows() {
    return {kExtra, {}, kExtraAddresses};
}

void Initialize_commonEXTRA(const ControlAt& controls) {
    ApplyRows(ExtraRows(), controls);
}

MenuTree EXTRAParMenu(int64_t xIndex, int64_t first, int64_t last) {
    MenuTree tree;
    if (!LabelFamilies::Has(LabelFamilies::kCommon))
        return tree;
    // Both ends are included, and a first above last gives an empty tree. Each entry carries its
    // value as the menu result, so skipped values don't shift the others.
    for (int64_t v = first; v <= last; ++v) {
        const QString text =
            LabelFamilies::Text(LabelFamilies::kCommon, {Declaration_Module::CUR_CHANNEL, 0, xIndex, v});
        if (!text.isEmpty())
            tree.entries.push_back(MenuEntry::Item(text, int(v)));
    }
    return tree;
}

int PopMenuEXTRAPar(int64_t xIndex, int64_t first, int64_t last, int x, int y) {
    return EXTRAParMenu(xIndex, first, last).Exec(nullptr, QPoint(x, y));
}

void EXTRA_ShowMenu(VtXVirPRGCont& control, int64_t zone, int64_t xIndex, int64_t dx, int64_t dy) {
    if (xIndex == 400) {
        // The hook is empty until a window binds it; calling an empty std::function would throw,
        // so an unbound click does nothing.
        if (ShowIntonationSelect)
            ShowIntonationSelect();
        return;
    }
    if (xIndex == 402)
        return;
    const QPoint at = QCursor::pos() + QPoint(int(dx), int(dy));
    const int chosen = PopMenuEXTRAPar(xIndex, control.Min, control.Max, at.x(), at.y());
    // 999 means no choice, so it must stay outside the offered values; the key's 0 to 11 are well
    // clear of it.
    if (chosen != 999)
        control.PutValue(Declaration_Module::CUR_CHANNEL, zone, chosen);
}

} // namespace ProgCommExtraModule
