#pragma once

#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/virtual/VtxOwnerKeys.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <utility>

class VtXVirPRGCont;

// Where the parameter controls send what the user does and where they read
// what they show. A control knows nothing of the model: each domain code (and,
// for some, a group within it) has one owner, registered by its module at
// start-up, that stores, sends and refreshes. A key without an owner logs once
// and changes nothing.
//
// Keys (domain, group), group kAnyGroup unless named (VtxOwnerKeys.h):
//   ProgramCommon; (ProgramCommon, 470) arpeggiator; (ProgramCommon, 480)
//       program extras
//   EffectFunctions;  EffectRack;  Organ
//   Layer; (Layer, 379) DSP-block parameters; (Layer, 363) the effect-chain
//       chooser of layer row 277 (menus only)
//   Global;  Multi; (Multi, 470) arpeggiator; (Multi, 43) the program chooser
//       of zone row 93 (menus only)
//   ControlMap
// A control carries its route (which key hears which event), given by its row
// or, without one, by RouteOf. A key never falls back to another one.

// One event of a control as its owner receives it.
struct VtxCall {
    VtXVirPRGCont& control; // the reporting control; owners may read its record
    int64_t channel = 0;    // the host's first context integer (0 on multi pages)
    int64_t layer = 0;      // the second: the layer, or the zone on multi pages
    int64_t xIndex = 0;     // the parameter: the control's xIndex, or for a
                            // DSP-block control its number within the block
    int64_t block = 0;      // the DSP block (MixP) of a DSP-block control
    int64_t exception = 0;  // the effect exception code (effect function page)
    // The label family of the value text asked for, and what it reads besides the value.
    LabelFamilies::Key labels{};
    LabelFamilies::Query text{};
};

// The current limits of a parameter whose range follows other parameters.
struct VtxLimits {
    int64_t min = 0;
    int64_t max = 0;
};

// What a domain's module does with its controls' events. Every operation has
// a default that does nothing, so an owner overrides what its pages use.
class VtxOwner {
public:
    virtual ~VtxOwner() = default;
    // A value the user chose, reported once and at once (drags too). send is
    // false for organ drags whose send the page defers to its timer.
    virtual void ValueChanged(const VtxCall&, int64_t /*value*/, bool /*send*/) {}
    // The deferred send of such a value; by default a change that sends.
    virtual void ValueChanging(const VtxCall& call, int64_t value) { ValueChanged(call, value, true); }
    // A click on a value box: the value menu, opened at the pointer moved by (dx, dy).
    virtual void ShowMenu(const VtxCall&, int64_t /*value*/, int64_t /*dx*/, int64_t /*dy*/) {}
    // A label button released after a drag.
    virtual void MouseUp(const VtxCall&, int64_t /*value*/) {}
    // A contextual click.
    virtual void RightClick(const VtxCall&) {}
    // The value the model holds for the control's parameter; none: no source
    // (the control then shows nothing new). call.xIndex is the index into the
    // domain's value store: for effect-modulation rows (EffectFunctions, Group
    // 7) the row + 30 x the column (Param - 501); the owner picks its store by
    // the control's Group and BoxNo.
    virtual std::optional<int64_t> ReadValue(const VtxCall&) { return std::nullopt; }
    // The current limits of the control's parameter when its range depends on
    // other parameters; none: fixed range. A control takes them when they differ.
    virtual std::optional<VtxLimits> CurrentLimits(const VtxCall&) { return std::nullopt; }
    // A value the control has just shown, the user's or the model's: the owner
    // shows and hides the controls of its page that depend on it.
    virtual void ValueShown(const VtxCall&, int64_t /*value*/) {}
    // The text of value for the control of call; none: no text (the value box
    // keeps its previous text). By default the text of the label family the
    // call names, as its module installed it.
    virtual std::optional<QString> Label(const VtxCall& call, int64_t value);
};

// The value-entry pop-up (one for all domains): fills its list with the
// control's value texts, shows it at screen (x, y), width w, and gives a
// chosen value to the control's PutValue.
class VtxValueEntry {
public:
    virtual ~VtxValueEntry() = default;
    virtual void Show(VtXVirPRGCont& control, int64_t channel, int64_t layer, int64_t value, int x, int y,
                      int width, bool modal) = 0;
    // The control goes: the pop-up must not hand it anything afterwards.
    virtual void Forget(const VtXVirPRGCont& /*control*/) {}
};

// What the effect algorithm catalogue says of one parameter.
struct VtxFxParamInfo {
    QString name;
    int64_t displayType = 0;
    int64_t unitType = 0;
    int64_t min = 0;
    int64_t max = 0;
};

// What the effect controls read of the effect catalogue and the edited chain
// besides their texts (those are label families).
struct VtxEffectCatalogue {
    // The effect id of the box a modulation row targets.
    std::function<int64_t(int64_t row)> MOD_BoxFXID;
    // Exception codes of the modulation depth and adjust columns.
    std::function<int64_t(int64_t display, int64_t unit, int64_t min, int64_t max, int64_t value)>
        FXMOD_Exceptions_Depth;
    std::function<int64_t(int64_t display, int64_t unit, int64_t min, int64_t max, int64_t value)>
        FXMOD_Exceptions_Adjust;
    // The effect catalogue's entry of parameter param of algorithm alg; none
    // when the catalogue is not loaded.
    std::function<std::optional<VtxFxParamInfo>(int64_t alg, int64_t param)> FxParam;
};

namespace VtxOwners {

// The registered owners (module state; tests use ScopedOwner).
inline std::map<Key, VtxOwner*> Owners;
// Keys already logged as unowned, so each logs once per run.
inline std::set<Key> Unowned;
// The value-entry pop-up, none until its window registers.
inline VtxValueEntry* ValueEntry = nullptr;
// The effect catalogue's answers; the effect modules set them at start-up.
inline VtxEffectCatalogue EffectCatalogue;
// Whether the missing value-entry pop-up and the missing effect catalogue
// were logged already (each once per run).
inline bool ValueEntryMissingLogged = false;
inline bool CatalogueMissingLogged = false;

// Makes owner the owner of key (null removes it); the owner must outlive its
// registration.
void Register(Key key, VtxOwner* owner);
// The owner of key, or null after logging the first miss of that key.
VtxOwner* Find(Key key);
// The owner of key without logging a miss.
VtxOwner* Peek(Key key);
// The value text of call from the owner of key; a key without owner gives
// the text of the label family the call names.
std::optional<QString> Label(Key key, const VtxCall& call, int64_t value);

// Registers an owner for one scope and puts the previous one back at its end.
class ScopedOwner {
public:
    ScopedOwner(Key key, VtxOwner* owner);
    ~ScopedOwner();
    ScopedOwner(const ScopedOwner&) = delete;
    ScopedOwner& operator=(const ScopedOwner&) = delete;

private:
    Key m_key;
    VtxOwner* m_previous = nullptr;
};

} // namespace VtxOwners
