#pragma once

#ifndef Q_MOC_RUN // moc cannot read the standard library's concepts
#include <compare>
#endif
#include <cstdint>
#include <limits>

// The keys of the parameter controls' owners (VtxOwners.h) and the route a
// control carries: plain data, so that the row tables can name them.
namespace VtxOwners {

inline constexpr int64_t kAnyGroup = std::numeric_limits<int64_t>::min();

// Where a control's values live; the numbers are the page tables' domain codes.
enum class Domain : int64_t {
    None = 0, // routes nowhere
    ProgramCommon = 701,
    EffectFunctions = 703,
    EffectRack = 705,
    Organ = 707,
    Layer = 709,
    Global = 711,
    Multi = 713,
    ControlMap = 799,
    CCSequencer = 801,
    Fm = 901, // a parameter of a layer's FM block
};

constexpr int64_t Code(Domain domain) {
    return static_cast<int64_t>(domain);
}

// The domain a table code names; None for any other code.
constexpr Domain DomainOf(int64_t code) {
    switch (static_cast<Domain>(code)) {
    case Domain::ProgramCommon:
    case Domain::EffectFunctions:
    case Domain::EffectRack:
    case Domain::Organ:
    case Domain::Layer:
    case Domain::Global:
    case Domain::Multi:
    case Domain::ControlMap:
    case Domain::CCSequencer:
    case Domain::Fm:
        return static_cast<Domain>(code);
    default:
        return Domain::None;
    }
}

struct Key {
    Domain domain = Domain::None;
    int64_t group = kAnyGroup;
    friend auto operator<=>(const Key&, const Key&) = default;
};

// Which owner hears which event of a control. A key of domain None: nobody.
struct Route {
    Key change; // values the user chose, and the organ page's deferred send
    Key menu;   // value menus
    Key read;   // the read-back at every paint, current limits, shown values
    Key hooks;  // mouse-up after a label drag, contextual clicks
    friend bool operator==(const Route&, const Route&) = default;
};

// A group with an owner of its own for some events of its controls; the
// domain's owner hears the others.
struct GroupRoute {
    Domain domain;
    int64_t group;
    bool change, menu, read;
};
inline constexpr GroupRoute kGroupRoutes[] = {
    {Domain::Layer, 379, true, false, false},        // DSP-block parameters
    {Domain::ProgramCommon, 470, true, true, true},  // arpeggiator
    {Domain::ProgramCommon, 480, true, true, false}, // program extras
    {Domain::Multi, 470, true, true, true},          // arpeggiator
    // The FM parameters of the layer block: key level, key pitch, alternative input.
    {Domain::Layer, 800, true, true, true},
    {Domain::Layer, 801, true, true, true},
    {Domain::Layer, 802, true, true, true},
};

// The route of a control by its domain code and group, as the rows give it
// unless they name keys of their own.
constexpr Route RouteOf(int64_t domainCode, int64_t group) {
    const Domain d = DomainOf(domainCode);
    const Key domainKey{d, kAnyGroup};
    const Key none{};
    Route route{domainKey, domainKey, domainKey, domainKey};
    switch (d) {
    case Domain::None:
        return Route{};
    case Domain::EffectRack:
        route.hooks = none;
        break;
    case Domain::ControlMap:
        route.menu = route.read = route.hooks = none;
        break;
    default:
        break;
    }
    for (const GroupRoute& g : kGroupRoutes) {
        if (g.domain != d || g.group != group)
            continue;
        const Key groupKey{d, group};
        if (g.change)
            route.change = groupKey;
        if (g.menu)
            route.menu = groupKey;
        if (g.read)
            route.read = groupKey;
    }
    return route;
}

// The DSP-block parameters' owner: it hears a change as (block, number in the block).
inline constexpr Key kDspBlockKey{Domain::Layer, 379};

} // namespace VtxOwners
