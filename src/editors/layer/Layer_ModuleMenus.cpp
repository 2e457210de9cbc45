/*
 * Builds the pop-up menus that pick a value for a layer parameter and returns the id of the chosen
 * entry. PopMenuLayerPar routes a parameter number to a control-source list, the function list, a
 * layer list or the LFO shapes, and falls back to a menu with one entry per value. The trees built
 * here use the value itself as the entry id, so a caller has to rule out the dismissed id, 999,
 * before it stores the result.
 */
#include "editors/layer/Layer_Module.h"

#include "state/Declaration_Module.h"
#include "model/EditObjects.h"
#include "model/NQ1ProgClass.h"
#include "params/Modul_Module.h"

#include <algorithm>

namespace Layer_Module {

namespace {

constexpr int kDismissed = 999;
constexpr int kNoLayer = 127;

bool isOneOf(int64_t n, std::initializer_list<int64_t> set) {
    return std::find(set.begin(), set.end(), n) != set.end();
}

// Which control-source list a parameter opens, if any.
enum class SourceList { None, ProgramWide, ByGlobals, Full };

SourceList sourceListOf(int64_t parameter) {
    if (parameter == 14)
        return SourceList::ProgramWide;
    // The sources of ASR 2, LFO 2 and functions 2 and 4 stand in for the
    // program's own while "Globals" is on, so only program-wide sources fit then.
    if (isOneOf(parameter, {91, 103, 113, 115, 117, 119}))
        return SourceList::ByGlobals;
    // 113, 115, 117 and 119 were caught above, so of the range 112 to 119 only 112, 114, 116 and
    // 118 get this far. The order of the two tests matters.
    if (isOneOf(parameter, {9, 17, 83, 86, 98, 212, 214, 217, 222, 224, 227, 282, 283}) ||
        (parameter >= 112 && parameter <= 119) || (parameter >= 136 && parameter <= 139))
        return SourceList::Full;
    return SourceList::None;
}

} // namespace

MenuTree LayerValueMenu(int64_t layer, int64_t parameter, int64_t min, int64_t max) {
    MenuTree tree;
    tree.dismissed = kDismissed;
    const int64_t channel = Declaration_Module::CUR_CHANNEL;
    for (int64_t v = min; v <= max; ++v)
        tree.entries.push_back(MenuEntry::Item(Let_Layer_Label(channel, layer, parameter, v), int(v)));
    return tree;
}

MenuTree OtherLayerMenu(int64_t layer) {
    MenuTree tree;
    tree.dismissed = kDismissed;
    tree.entries.push_back(MenuEntry::Item(QStringLiteral("NONE"), kNoLayer));
    const int64_t count = EditObjects::Read().layerCount(Declaration_Module::CUR_CHANNEL);
    // Captions count from 1 and ids from 0: for layer 0 of three the entries are NONE (127), Layer
    // 2 (1) and Layer 3 (2). A layer is not offered to itself.
    for (int64_t i = 0; i < count; ++i)
        if (i != layer)
            tree.entries.push_back(MenuEntry::Item(QStringLiteral("Layer %1").arg(i + 1), int(i)));
    return tree;
}

MenuTree LFOShapeMenu(int64_t layer) {
    MenuTree tree;
    tree.dismissed = kDismissed;
    for (int v = 0; v <= 59; ++v) {
        const QString caption = Let_Layer_Label(Declaration_Module::CUR_CHANNEL, layer, 99, v);
        // A value without a caption gets no entry, so an entry's position can differ from its
        // value; the id carries the value.
        if (!caption.isEmpty())
            tree.entries.push_back(MenuEntry::Item(caption, v));
    }
    return tree;
}

int PopMenuAltInp(int64_t layer, QPoint at) {
    return OtherLayerMenu(layer).Exec(nullptr, at);
}

int PopMenuUseFX(int64_t layer, QPoint at) {
    return OtherLayerMenu(layer).Exec(nullptr, at);
}

int PopMenuLFOShape(int64_t layer, QPoint at) {
    return LFOShapeMenu(layer).Exec(nullptr, at);
}

int PopMenuLayerPar(int64_t layer, int64_t parameter, int64_t min, int64_t max, QPoint at) {
    const int channel = Declaration_Module::CUR_CHANNEL;
    switch (sourceListOf(parameter)) {
    case SourceList::ProgramWide:
        return Modul_Module::PopMenuModContol(channel, at.x(), at.y(), true);
    case SourceList::ByGlobals: {
        // Without a program on the channel, Globals counts as off and the full list opens.
        const NQ1ProgClass* program = EditObjects::Read().program(channel);
        return Modul_Module::PopMenuModContol(channel, at.x(), at.y(), program && program->GlobalsON);
    }
    case SourceList::Full:
        return Modul_Module::PopMenuModContol(channel, at.x(), at.y(), false);
    case SourceList::None:
        break;
    }
    if (parameter >= 120 && parameter <= 123)
        return PopMenuFunContol(at);
    if (parameter == 301)
        return PopMenuAltInp(layer, at);
    if (parameter == 281)
        return PopMenuUseFX(layer, at);
    if (parameter == 99 || parameter == 104)
        return PopMenuLFOShape(layer, at);
    // The only branch that uses min and max; the lists above bring their own entries.
    return LayerValueMenu(layer, parameter, min, max).Exec(nullptr, at);
}

} // namespace Layer_Module
