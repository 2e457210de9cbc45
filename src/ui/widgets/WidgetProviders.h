#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// What widgets need of the model and the instrument, handed to them at
// start-up (app/WidgetProviders), so that no widget knows the model. One small
// interface per need; unbound, a widget does without (sends nothing, reads
// nothing, shows the bare number).

// What the window-less controls send themselves.
class VtxOutbound {
public:
    virtual ~VtxOutbound() = default;
    // One edit message at the address (cls, a1..a4); false when nothing went out.
    virtual bool SendEdit(int64_t channel, int64_t cls, int64_t a1, int64_t a2, int64_t a3, int64_t a4,
                          int64_t value) = 0;
    // One Control Change of three bytes.
    virtual void SendControlChange(uint8_t status, uint8_t number, uint8_t value) = 0;
};

// A layer's value of one parameter as the layer-mix control loads it.
struct LayerMixEntry {
    int64_t value = 0;
    // The parameter's range follows other values of the layer (ruled); range
    // is that layer's range when the rule gives one.
    bool ruled = false;
    std::optional<std::pair<int64_t, int64_t>> range;
};

// The edit objects as widgets read them; reading changes nothing.
class WidgetEditView {
public:
    virtual ~WidgetEditView() = default;
    // Layers of the channel's edit program; 0 without one.
    virtual int64_t LayerCount(int channel) const = 0;
    // Whether the channel's edit program uses its global functions and ASR/LFO 2.
    virtual bool GlobalsOn(int channel) const = 0;
    // Zones of the edit multi; 0 without one.
    virtual int64_t ZoneCount() const = 0;
    // A layer's value of a parameter for the layer-mix control; none when the
    // layer does not exist or holds nothing to load for it.
    virtual std::optional<LayerMixEntry> MixEntry(int channel, int layer, int64_t parameter) const = 0;
};

// Names widgets show beside values.
class WidgetNames {
public:
    virtual ~WidgetNames() = default;
    // A program category's name (main categories); empty when unknown.
    virtual QString ProgramCategory(int category) const = 0;
    // What a modulated parameter is called.
    virtual QString ModulationName(int64_t parameter) const = 0;
    // Envelope point texts: a time code and a level in percent.
    virtual QString EnvelopeTime(int64_t code) const = 0;
    virtual QString EnvelopePercent(int64_t value) const = 0;
};

// The layers' modulation sources as the modulation panel shows and changes them.
class WidgetModulation {
public:
    virtual ~WidgetModulation() = default;
    // The name of the source a layer of the channel's edit program gives a modulated parameter.
    virtual QString AssignedName(int channel, int64_t parameter, int layer) const = 0;
    // Offers another source for that parameter of that layer at the pointer, and applies the choice.
    virtual void ChangeSource(int64_t parameter, int channel, int layer) = 0;
};

// The stored objects as widgets name them; reading changes nothing.
class WidgetStore {
public:
    enum class Kind { Program, KeyMap, Chain, Song };
    using Visitor = std::function<void(int id, const QByteArray& name)>;
    virtual ~WidgetStore() = default;
    // The name kept for the object at id (blanks included); none when the
    // store has no object there.
    virtual std::optional<QByteArray> Name(Kind kind, int64_t id) const = 0;
    // Whether the object at id holds data.
    virtual bool HoldsData(Kind kind, int64_t id) const = 0;
    // A program's main category; -1 when the program holds no data.
    virtual int ProgramCategory(int64_t id) const = 0;
    // Every object of the kind from firstId on that holds data, in number order.
    virtual void VisitHoldingData(Kind kind, int firstId, const Visitor& visit) const = 0;
};

namespace WidgetProviders {

inline VtxOutbound* Outbound = nullptr;
inline const WidgetEditView* Edits = nullptr;
inline const WidgetNames* Names = nullptr;
inline WidgetModulation* Modulation = nullptr;
inline const WidgetStore* Store = nullptr;

} // namespace WidgetProviders
