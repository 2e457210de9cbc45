#pragma once

#include "ui/widgets/LabelFamilies.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

// Label families for tests, written with the arguments each family reads:
//   LabelFamilies::Scoped layer(LabelFamilies::kLayer, LabelStubs::Layer([](auto ch, auto l, auto p, auto v)
//   {...}));
// An empty function gives an empty family (none installed).
namespace LabelStubs {

using LabelFamilies::Family;
using LabelFamilies::Query;

template <class T> struct IsFunction : std::false_type {};
template <class R, class... A> struct IsFunction<std::function<R(A...)>> : std::true_type {};

template <class F> Family Wrap(F&& f, auto call) {
    using G = std::decay_t<F>;
    if constexpr (std::is_pointer_v<G> || IsFunction<G>::value) {
        if (!f)
            return {};
    }
    return [f = std::forward<F>(f), call](const Query& q) { return call(f, q); };
}

// channel, layer, parameter, value
template <class F> Family Layer(F&& f) {
    return Wrap(std::forward<F>(f),
                [](const auto& g, const Query& q) { return g(q.channel, q.layer, q.parameter, q.value); });
}
// layer, parameter, value
template <class F> Family EditedLayer(F&& f) {
    return Wrap(std::forward<F>(f),
                [](const auto& g, const Query& q) { return g(q.layer, q.parameter, q.value); });
}
// block, parameter, value
template <class F> Family Block(F&& f) {
    return Wrap(std::forward<F>(f),
                [](const auto& g, const Query& q) { return g(q.box, q.parameter, q.value); });
}
// channel, parameter (or format), value
template <class F> Family ByChannel(F&& f) {
    return Wrap(std::forward<F>(f),
                [](const auto& g, const Query& q) { return g(q.channel, q.parameter, q.value); });
}
// format, value
template <class F> Family ByFormat(F&& f) {
    return Wrap(std::forward<F>(f), [](const auto& g, const Query& q) { return g(q.parameter, q.value); });
}
// display, unit, value
template <class F> Family Effect(F&& f) {
    return Wrap(std::forward<F>(f),
                [](const auto& g, const Query& q) { return g(q.display, q.unit, q.value); });
}
// effect, column, display, unit, value, exception
template <class F> Family EffectMod(F&& f) {
    return Wrap(std::forward<F>(f), [](const auto& g, const Query& q) {
        return g(q.effect, q.parameter, q.display, q.unit, q.value, q.exception);
    });
}
// the parameter alone
template <class F> Family Parameter(F&& f) {
    return Wrap(std::forward<F>(f), [](const auto& g, const Query& q) { return g(q.parameter); });
}
// the value alone
template <class F> Family Value(F&& f) {
    return Wrap(std::forward<F>(f), [](const auto& g, const Query& q) { return g(q.value); });
}
// channel, source, named by the program's control map
template <class F> Family ModSource(F&& f) {
    return Wrap(std::forward<F>(f),
                [](const auto& g, const Query& q) { return g(q.channel, q.value, q.programNames); });
}
// effect, index
template <class F> Family EffectParameter(F&& f) {
    return Wrap(std::forward<F>(f), [](const auto& g, const Query& q) { return g(q.effect, q.value); });
}

} // namespace LabelStubs
