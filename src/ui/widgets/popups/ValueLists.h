#pragma once

#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/popups/ValueList.h"
#include "ui/widgets/virtual/VtxOwnerKeys.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// Builders of the value-entry lists: one row per value a control can take,
// captioned with the text the editors show for that value. They are plain
// functions over the text sources below and run in one go, without yielding.
namespace ValueLists {

// The program being edited: its channel, the layer shown and its layer count.
struct EditPosition {
    int channel = 0;
    int layer = 0;
    int64_t layerCount = 0;
};

// Where the lists take their texts from. Text gives the display text of one
// value by its label family (for a virtual control, its owner's text: see
// Cnt_Combo); an empty text (or an unbound function) leaves the value out of
// the list.
struct Sources {
    std::function<QString(LabelFamilies::Key family, const LabelFamilies::Query& query)> Text;
    // A song as "id  name", empty for a slot without a name.
    std::function<QString(int songId)> SongNameClean;
    // A stored song's name as shown, empty for a slot without one.
    std::function<QString(int songId)> SongName;
    // Calls visit with each stored keymap or program that holds data, by
    // ascending id.
    using SlotVisitor = std::function<void(int id, const QString& name)>;
    std::function<void(const SlotVisitor& visit)> KeyMaps;
    std::function<void(const SlotVisitor& visit)> Programs;
    std::function<EditPosition()> Position;
};

// The text sources in force: the object store, the edit programs and the
// label families.
Sources& Bound();
// Sources over the object store, the edit programs and the label families of this program.
Sources StoreSources();

// What the builders read of the control a list is built for.
struct Control {
    int64_t min = 0;
    int64_t max = 0;
    int xIndex = 0;      // parameter number in its domain table
    int domain = 0;      // sub-domain: 99 controller numbers, 5 DSP-block parameter
    int mixP = 0;        // DSP block 0..3 of a DSP-block parameter
    int param = 0;       // label format id (organ, multi, global); LFO/ASR layer parameter
    int group = 0;       // group code (global and effect controls)
    int displayType = 0; // effect parameter display type
    int unitType = 0;    // effect parameter unit type
    int channel = 0;     // first routing number; the MIDI channel of program-common controls
    int modBoxFxId = 0;  // effect algorithm of the box a modulation row modulates
    int exception = 0;   // exception code of a modulation depth or adjust control
    bool dbOn = false;   // aux levels shown in dB rather than percent
};

// Domain codes of the virtual controls that have lists.
using Domain = VtxOwners::Domain;
inline constexpr int kProgramCommon = int(VtxOwners::Code(Domain::ProgramCommon));
inline constexpr int kEffectFunctions = int(VtxOwners::Code(Domain::EffectFunctions));
inline constexpr int kEffectRack = int(VtxOwners::Code(Domain::EffectRack));
inline constexpr int kOrgan = int(VtxOwners::Code(Domain::Organ));
inline constexpr int kLayer = int(VtxOwners::Code(Domain::Layer));
inline constexpr int kGlobal = int(VtxOwners::Code(Domain::Global));
inline constexpr int kMulti = int(VtxOwners::Code(Domain::Multi));
inline constexpr int kCCSequencer = int(VtxOwners::Code(Domain::CCSequencer));
inline constexpr int kFm = int(VtxOwners::Code(Domain::Fm));
// The sub-domain of the FM controls, also of those in the layer domain (its FM inputs).
inline constexpr int kFmSubDomain = 6;

// The list of a virtual control by its domain code; false when the control
// has no list (the pop-up then does not open).
bool BuildForDomain(int domainType, const Control& c, const Sources& s, ValueList& out);

bool Make_COM(const Control& c, const Sources& s, ValueList& out);
bool Make_LAY(const Control& c, const Sources& s, ValueList& out);
bool Make_RQ8(const Control& c, const Sources& s, ValueList& out);
bool Make_STP(const Control& c, const Sources& s, ValueList& out);
bool Make_MST(const Control& c, const Sources& s, ValueList& out);
bool Make_FXF(const Control& c, const Sources& s, ValueList& out);
bool Make_FXR(const Control& c, const Sources& s, ValueList& out);
// The CC sequencer's controls: every value with the text of the control's family (param).
bool Make_CCS(const Control& c, const Sources& s, ValueList& out);
// Every value of the range with the text the FM control's owner gives it.
bool Make_FM(const Control& c, const Sources& s, ValueList& out);
bool MakePrgNo(const Sources& s, ValueList& out);
bool MakeFXC(const Control& c, const Sources& s, ValueList& out);

// A row of send controls as the list of one of its controls sees it.
struct SendRow {
    int64_t min = 0;
    int64_t max = 0;
    int paramType = 0; // 0 plain, 1 dB, 2 percent or OFF/dB, 3 PRG/dB
    bool percent = false;
};
bool MakeMAFX(const SendRow& row, ValueList& out);
// The states of a routing button of kind typeX; maxOut gets the highest state.
bool MakeFXMST(int typeX, ValueList& out, int64_t* maxOut = nullptr);

// Canvas controls: the layer parameter controls (parameter number n) and the
// multi control (control number n).
bool MakeLMX(int n, const Control& c, const Sources& s, ValueList& out);
bool MakeSTP(int n, const Control& c, const Sources& s, ValueList& out);

} // namespace ValueLists
