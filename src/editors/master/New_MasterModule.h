#pragma once

#include "params/ControlRows.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// The global settings: one parameter control per global parameter number, in
// one table; a change goes through the edit path, and the windows that show
// it follow the announcement.
namespace New_MasterModule {

// Set at start-up: the table is built (Initialize_MSTPAR) when it is first
// reached, not before; most sessions never open the global settings.
inline bool TablePending = false;
// Builds the pending table now.
void MakePendingTable();

// The controls by global parameter number; reaching one builds a pending table first.
class GlobalControls {
public:
    using Control = std::shared_ptr<VtXVirPRGCont>;
    static constexpr size_t kSize = 4001;
    static constexpr size_t size() { return kSize; }
    Control& operator[](size_t n) { return held()[n]; }
    const Control& operator[](size_t n) const { return held()[n]; }
    auto begin() { return held().begin(); }
    auto end() { return held().end(); }
    auto begin() const { return held().cbegin(); }
    auto end() const { return held().cend(); }

private:
    std::array<Control, kSize>& held() const {
        if (TablePending) [[unlikely]]
            MakePendingTable();
        return m_slots;
    }
    mutable std::array<Control, kSize> m_slots{};
};

// Slots 0..4000: the global page rows and blank controls (0..350), the tempo
// (400, 401) and the effect routing (3000 and up). An empty slot holds null.
inline GlobalControls MSTPAR;
// The one-time warnings of "Destination" (43) and "Sysex ID" (58), given once
// the user has agreed to go on.
inline bool WarnA = false;
inline bool WarnB = false;

// The first parameter of each per-channel routing row.
inline constexpr int kAllocation = 3000, kAux1Point = 3100, kAux2Point = 3200, kAux1Level = 3300,
                     kAux2Level = 3400;

// The rows as data: the global page (groups 31 to 33) and the effect routing.
std::span<const ControlRows::Row> GlobalPageRows();
std::span<const ControlRows::Row> EffectRoutingRows();

// The control of global parameter n; null when the slot is empty.
VtXVirPRGCont* Slot(int n);

// Builds the whole table: blank controls 0..350, the global page, the tempo
// and the effect routing. Runs to its end without the event loop.
void Initialize_MSTPAR();
void Initialize_MSTPAR_NQE();
void Initialize_VTXMSTeffect();

// A changed global parameter, through the edit path: stored, sent as its
// group asks and announced. Blank controls change nothing.
void MST_ValueChanged(int param, int64_t value);
// A chooser's pick for global parameter param: put through its control.
// False (nothing stored or sent) when the slot holds no global setting or
// the value lies outside its range, so the chooser can say nothing changed.
bool PutGlobal(int param, int64_t value);

// What a menu request on a global parameter does.
struct MenuAction {
    enum class Kind {
        None,
        Put,        // put `value` at once (a toggle or a flip)
        ValueMenu,  // the labelled-value menu of the row
        Warn,       // ask whether to go on, then the value menu
        Intonation, // the intonation table chooser
        Chain,      // the effect chain chooser, `context` 701 or 702, the stored chain in `value`
        ModSource   // the modulation-source menu
    };
    Kind kind = Kind::None;
    int64_t value = 0;
    int context = 0;
};
MenuAction MST_MenuAction(int param);
// The labelled values of a control's range, tagged by value.
MenuTree ValueMenu(const VtXVirPRGCont& c);
// Runs the action at the pointer moved by (dx, dy); a dismissed menu changes nothing.
void MST_ShowMenu(VtXVirPRGCont& control, int param, int64_t dx, int64_t dy);
// The question a change of 43 or 58 asks first.
QString WarningText();

// Value texts of the effect routing codes (100 to 122) of the master effects
// window; none for a code it does not know.
std::optional<QString> RoutingText(int64_t code, int64_t value);

// The owner of the global domain's controls: changes, menus, values and texts.
VtxOwner& Owner();

// Builds the table and makes it the owner of the global domain's controls,
// their value texts and menus.
void StartUp();

} // namespace New_MasterModule
