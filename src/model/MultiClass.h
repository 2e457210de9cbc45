#pragma once

#include "model/ModelOutbound.h"
#include "model/MultiClassFields.h"
#include "model/MultiZoneWalk.h"
#include "platform/LifeToken.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class ObjMultiClass;
namespace MultiClassReads {
// How a code reads on a page, in four bytes: a walk looks one up for every
// item field it reads.
enum class CodeRead : uint8_t {
    Item,      // the item's bytes
    Zero,      // no row, or one whose bytes start at the item's Mode or before: 0 however the item lies
    Velocity,  // a per-key velocity, kept beside the image
    NotOnPage, // a switch code another page answers: 0
};
struct CodeRow {
    CodeRead read = CodeRead::Zero;
    MultiFields::Kind kind = MultiFields::Kind::U8;
    uint8_t offset = 0;
    uint8_t end = 0; // offset + width
};
// The controller rows by code, and the switch rows by page (switch, pad,
// key), then code, read once from the field table.
extern const std::array<CodeRow, 10> kControlCodes;
extern const std::array<std::array<CodeRow, 100>, 3> kSwitchCodes;

// The same rows as a read of a standing walk takes them: every row that
// reads an item's bytes decodes the same way, so that the read needs no
// branch on the kind. A row that reads no bytes has an end no item reaches.
enum class ItemCold : uint8_t {
    Zero,     // 0 for a zone of the table
    Velocity, // a per-key velocity, kept beside the image
    Checked,  // a kind the read does not decode: read the checked way
};
struct ItemRead {
    uint8_t end = 0xFF; // offset + width: the bytes before it hold the field
    uint8_t shift = 56; // 56 for one signed byte, 48 for two
    ItemCold cold = ItemCold::Zero;
    uint8_t item = 0; // the item a number addresses, in the rows by number
};
inline constexpr uint8_t kNoItemEnd = 0xFF;
// The rows by number, for the items a zone of the instrument holds
// (controllers, then switches by page): one load finds the item and how its
// field reads, without a division. A number past them is read the checked way.
inline constexpr int kControlItemsByNumber = 32;
inline constexpr int kSwitchItemsByNumber = 48;
extern const std::array<ItemRead, 10 * kControlItemsByNumber> kControlReads;
extern const std::array<std::array<ItemRead, 100 * kSwitchItemsByNumber>, 3> kSwitchReads;
// Where the rows lie, loaded once by a loop of reads and kept: the rows'
// own addresses would be worked out again for every read.
extern const ItemRead* const kControlReadsAt;
extern const std::array<const ItemRead*, 3> kSwitchReadsAt;

// How a zone-common or riff number reads when the walk stands.
enum class SectionRead : uint8_t {
    Checked, // a value kept beside the image or worked out: read the checked way
    Zero,    // no field: 0 in any zone
    Section, // a field of a zone section
};
// The zone sections those numbers lie in, as slots of a walked zone's bounds.
enum class SectionSlot : uint8_t { Zone, ProgramGroup, EntryList, Riff };
inline constexpr int kSectionSlots = 4;
struct NumberRead {
    SectionRead read = SectionRead::Checked;
    SectionSlot slot = SectionSlot::Zone;
    MultiFields::Kind kind = MultiFields::Kind::U8;
    uint8_t width = 1;
    int32_t offset = 0;
};
// Zone-common numbers from 0, riff numbers from kRiffReadsFirst; a number
// past its table is read the checked way.
inline constexpr int kRiffReadsFirst = 250;
extern const std::array<NumberRead, 97> kZoneCommonReads;
extern const std::array<NumberRead, 43> kRiffReads;
} // namespace MultiClassReads

// The multi the instrument is playing, mirrored as one byte image laid out
// as the instrument sends it: name and header, base block (ending with the
// zone count), effect block, then up to 16 zones of variable length that are
// found by the zone walk. Every accessor reads and writes the image in place,
// bounded by the zone, section or item it addresses: a position the last
// walk did not establish reads 0 and is never written.
class MultiClass {
public:
    // One part of area 11 as it travels to the instrument.
    struct DumpPart {
        int object = 0; // 0 the edit buffer, else a stored multi
        int c = 0, d = 0, e = 0;
        int flag = 0;
        QByteArray payload; // packed, closing F7 included
        int kind = 0;       // spool kind: 0 base, 1 effects, 2 zone
        bool slow = false;  // sent with the slow dump sender (zones)
        QString description;
    };
    // A parameter-edit message: class and address parts, value sent as is.
    // The class picks the sender: 4 the base, 6 the effects, 5 a zone (a1).
    using EditMessage = ModelOutbound::EditMessage;

    // Shows the wait window with text and runs then after ms milliseconds
    // (bound at start-up to the application's wait window; unbound, nothing waits).
    static inline std::function<void(const QString& text, int ms, std::function<void()> then)> WaitThen;
    // Copies the stored multi of that number into the edit multi when both
    // are there; the instrument's change to a stored multi calls it.
    static void Bring_Stored_Multi(int64_t number);

    MultiClass();

    // Image layout (Offset_ZoneNo and friends).
    static constexpr int64_t Offset_ZoneNo() { return 67; }
    static constexpr int64_t Offset_FXData() { return 68; }
    static constexpr int64_t Len_FXData() { return 394; }
    static constexpr int64_t Offset_Zone_One() { return 462; }
    static constexpr int64_t Len_Base() { return 45; }
    static constexpr int64_t Offset_Base() { return 23; }

    MemoryBlock DATA;
    QByteArray pName;
    int Version_Mj = 0;
    int Version_Mn = 0;

    // Per-zone tables filled by the walk (17 rows, zones 0..16).
    using ZoneTable = std::array<int64_t, 17>;
    ZoneTable Zone_Offset{}, Zone_Length{}, Zone_Offset_Controls{}, Zone_Control_num{},
        Zone_Offset_Switches{}, Zone_Switch_num{}, Zone_Offset_Arp{}, Zone_Riff_Offset{},
        Zone_Offset_ProgramGroup{};
    ZoneTable O_Zone_Base{}, O_Zone_Controls{}, O_Zone_Switches{}, O_Zone_DrumPads{}, O_Zone_FX{},
        O_Zone_ARP{}, O_Zone_RIFF{}, O_Zone_Program{}, O_Zone_EntryExit{};

    void Version_Multi();
    int read_ZONE_COUNT() const;
    int Number_Of_Zones() const { return read_ZONE_COUNT(); }
    void write_ZONE_COUNT(int n);
    // Zones the last walk established; accessors work on these only.
    int WalkedZones() const { return int(m_zones.size()); }

    // Walks the zones and refills the tables; false (with a log line) when
    // the image's zone count or a count inside a zone does not fit the image.
    // Zones before the one that failed stay usable.
    bool Calculate_Offsets();
    int64_t Calc_Zone_Controls_Item(int64_t p) const { return MultiZoneWalk::ControlItemStep(DATA, p); }
    int64_t Calc_Zone_Switches_Item(int64_t p) const {
        return MultiZoneWalk::SwitchItemStep(DATA, p, MultiZoneWalk::NewLayout.switchItemLength);
    }

    // Received parts; false when refused (nothing stored).
    bool Set_Base(const QByteArray& name, const MemoryBlock& block);
    // Whether a multi has arrived (its base, from the instrument or a stored
    // image): before, the edit multi holds no multi to edit.
    bool Received() const { return m_received; }
    bool Set_FX(const MemoryBlock& block);
    bool Set_Zone(int zone, const MemoryBlock& block);

    // Byte primitives on DATA (checked: outside the image they throw).
    int64_t get_Int(int64_t p) const { return DATA.byteAt(p); }
    int64_t get_uInt8(int64_t p) const { return int8_t(DATA.byteAt(p)); }
    int64_t get_Int8(int64_t p) const { return int8_t(DATA.byteAt(p)); }
    int64_t get_Int16(int64_t p) const { return DATA.int16BE(p); }
    int64_t get_uInt16(int64_t p) const { return DATA.uint16BE(p); }
    int64_t get_Int32(int64_t p) const { return DATA.int32BE(p); }
    void set_Int(int64_t p, int64_t v) { DATA.setByte(p, int(v & 0xFF)); }
    void set_Int8(int64_t p, int64_t v) { DATA.setByte(p, int(v & 0xFF)); }
    void set_Int16(int64_t p, int64_t v);
    // Two's complement: -1 is FF FF FF FF.
    void set_Int32(int64_t p, int64_t v);

    // Any field of the layout table. zone addresses zone fields; item the
    // controller or switch item, or the entry of an effect entry field. A
    // position the last walk did not establish reads 0 and is never written;
    // nothing outside the zone, section or item addressed is ever written.
    int64_t FieldValue(const MultiFields::Field& f, int zone = 0, int item = 0) const;
    void SetFieldValue(const MultiFields::Field& f, int zone, int item, int64_t v);

    // Base block fields.
    int64_t read_BASE_Rib_S1_Config() const { return numbered(G::Base, 1003); }
    void write_BASE_Rib_S1_Config(int64_t v) { setNumbered(G::Base, 1003, 0, 0, v); }
    int64_t read_BASE_Rib_S1_Spring() const { return numbered(G::Base, 1004); }
    void write_BASE_Rib_S1_Spring(int64_t v) { setNumbered(G::Base, 1004, 0, 0, v); }
    int64_t read_BASE_Rib_S1_Center() const { return numbered(G::Base, 1005); }
    void write_BASE_Rib_S1_Center(int64_t v) { setNumbered(G::Base, 1005, 0, 0, v); }
    int64_t read_BASE_Rib_S2_Config() const { return numbered(G::Base, 1007); }
    void write_BASE_Rib_S2_Config(int64_t v) { setNumbered(G::Base, 1007, 0, 0, v); }
    int64_t read_BASE_Rib_S2_Spring() const { return numbered(G::Base, 1008); }
    void write_BASE_Rib_S2_Spring(int64_t v) { setNumbered(G::Base, 1008, 0, 0, v); }
    int64_t read_BASE_Rib_S2_Center() const { return numbered(G::Base, 1009); }
    void write_BASE_Rib_S2_Center(int64_t v) { setNumbered(G::Base, 1009, 0, 0, v); }
    int64_t read_BASE_Arp_Global() const { return FieldValue(MultiFields::kArpGlobal); }
    void write_BASE_Arp_Global(int64_t v) { SetFieldValue(MultiFields::kArpGlobal, 0, 0, v); }
    int64_t read_BASE_Rib_S3_Config() const { return numbered(G::Base, 1011); }
    void write_BASE_Rib_S3_Config(int64_t v) { setNumbered(G::Base, 1011, 0, 0, v); }
    int64_t read_BASE_Rib_S3_Spring() const { return numbered(G::Base, 1012); }
    void write_BASE_Rib_S3_Spring(int64_t v) { setNumbered(G::Base, 1012, 0, 0, v); }
    int64_t read_BASE_Rib_S3_Center() const { return numbered(G::Base, 1013); }
    void write_BASE_Rib_S3_Center(int64_t v) { setNumbered(G::Base, 1013, 0, 0, v); }
    int64_t read_BASE_Rib_Config() const { return numbered(G::Base, 1015); }
    void write_BASE_Rib_Config(int64_t v) { setNumbered(G::Base, 1015, 0, 0, v); }
    int64_t read_BASE_Mutes() const { return numbered(G::Base, 1016); }
    void write_BASE_Mutes(int64_t v) { setNumbered(G::Base, 1016, 0, 0, v); }
    int64_t read_BASE_AUX_FX_Channel() const { return numbered(G::Base, 1022); }
    void write_BASE_AUX_FX_Channel(int64_t v) { setNumbered(G::Base, 1022, 0, 0, v); }
    int64_t read_BASE_RQ8_Channel() const { return numbered(G::Base, 1024); }
    void write_BASE_RQ8_Channel(int64_t v) { setNumbered(G::Base, 1024, 0, 0, v); }
    int64_t read_BASE_PadsControl() const { return numbered(G::Base, 1029); }
    void write_BASE_PadsControl(int64_t v) { setNumbered(G::Base, 1029, 0, 0, v); }
    // Effect block fields, entry n = 0..15 (one per MIDI channel); another n reads 0 and stores nothing.
    int64_t read_FX_AUX_1_Lev(int n) const { return fxEntry(3300, n); }
    void write_FX_AUX_1_Lev(int n, int64_t v) { setFxEntry(3300, n, v); }
    int64_t read_FX_AUX_2_Lev(int n) const { return fxEntry(3400, n); }
    void write_FX_AUX_2_Lev(int n, int64_t v) { setFxEntry(3400, n, v); }
    int64_t read_FX_AUX_1_Rt(int n) const { return fxEntry(3100, n); }
    void write_FX_AUX_1_Rt(int n, int64_t v) { setFxEntry(3100, n, v); }
    int64_t read_FX_AUX_2_Rt(int n) const { return fxEntry(3200, n); }
    void write_FX_AUX_2_Rt(int n, int64_t v) { setFxEntry(3200, n, v); }
    int64_t read_FX_Override_1_Chain() const { return numbered(G::Fx, 3162); }
    void write_FX_Override_1_Chain(int64_t v) { setNumbered(G::Fx, 3162, 0, 0, v); }
    int64_t read_FX_Override_2_Chain() const { return numbered(G::Fx, 3164); }
    void write_FX_Override_2_Chain(int64_t v) { setNumbered(G::Fx, 3164, 0, 0, v); }
    int64_t read_FX_Override_1_Yes() const { return numbered(G::Fx, 3167); }
    void write_FX_Override_1_Yes(int64_t v) { setNumbered(G::Fx, 3167, 0, 0, v); }
    int64_t read_FX_Override_2_Yes() const { return numbered(G::Fx, 3169); }
    void write_FX_Override_2_Yes(int64_t v) { setNumbered(G::Fx, 3169, 0, 0, v); }
    int64_t read_FX_Override_1_Output() const { return numbered(G::Fx, 3171); }
    void write_FX_Override_1_Output(int64_t v) { setNumbered(G::Fx, 3171, 0, 0, v); }
    int64_t read_FX_Override_2_Output() const { return numbered(G::Fx, 3173); }
    void write_FX_Override_2_Output(int64_t v) { setNumbered(G::Fx, 3173, 0, 0, v); }
    int64_t read_FX_Override_1_Mod() const { return numbered(G::Fx, 3174); }
    void write_FX_Override_1_Mod(int64_t v) { setNumbered(G::Fx, 3174, 0, 0, v); }
    int64_t read_FX_Override_2_Mod() const { return numbered(G::Fx, 3175); }
    void write_FX_Override_2_Mod(int64_t v) { setNumbered(G::Fx, 3175, 0, 0, v); }
    // Zone common fields.
    int64_t read_ZONE_Common_Status(int zone) const { return numbered(G::ZoneCommon, 2, zone); }
    void write_ZONE_Common_Status(int zone, int64_t v) { setNumbered(G::ZoneCommon, 2, zone, 0, v); }
    int64_t read_ZONE_Common_Channel(int zone) const { return numbered(G::ZoneCommon, 3, zone); }
    void write_ZONE_Common_Channel(int zone, int64_t v) { setNumbered(G::ZoneCommon, 3, zone, 0, v); }
    int64_t read_ZONE_Common_Destination(int zone) const { return numbered(G::ZoneCommon, 4, zone); }
    void write_ZONE_Common_Destination(int zone, int64_t v) { setNumbered(G::ZoneCommon, 4, zone, 0, v); }
    int64_t read_ZONE_Common_Bend_Range_Up_ST(int zone) const { return numbered(G::ZoneCommon, 5, zone); }
    void write_ZONE_Common_Bend_Range_Up_ST(int zone, int64_t v) {
        setNumbered(G::ZoneCommon, 5, zone, 0, v);
    }
    int64_t read_ZONE_Common_MIDI_Bank(int zone) const { return numbered(G::ZoneCommon, 11, zone); }
    void write_ZONE_Common_MIDI_Bank(int zone, int64_t v) { setNumbered(G::ZoneCommon, 11, zone, 0, v); }
    int64_t read_ZONE_Common_MIDI_Program(int zone) const { return numbered(G::ZoneCommon, 12, zone); }
    void write_ZONE_Common_MIDI_Program(int zone, int64_t v) { setNumbered(G::ZoneCommon, 12, zone, 0, v); }
    int64_t read_ZONE_Common_Entry_Prog_Chg(int zone) const { return numbered(G::ZoneCommon, 13, zone); }
    void write_ZONE_Common_Entry_Prog_Chg(int zone, int64_t v) { setNumbered(G::ZoneCommon, 13, zone, 0, v); }
    int64_t read_ZONE_Common_Bank_Mode(int zone) const { return numbered(G::ZoneCommon, 14, zone); }
    void write_ZONE_Common_Bank_Mode(int zone, int64_t v) { setNumbered(G::ZoneCommon, 14, zone, 0, v); }
    int64_t read_ZONE_Common_Key_Zone_Low(int zone) const { return numbered(G::ZoneCommon, 17, zone); }
    void write_ZONE_Common_Key_Zone_Low(int zone, int64_t v) { setNumbered(G::ZoneCommon, 17, zone, 0, v); }
    int64_t read_ZONE_Common_Key_Zone_High(int zone) const { return numbered(G::ZoneCommon, 18, zone); }
    void write_ZONE_Common_Key_Zone_High(int zone, int64_t v) { setNumbered(G::ZoneCommon, 18, zone, 0, v); }
    int64_t read_ZONE_Common_Note_Map(int zone) const { return numbered(G::ZoneCommon, 19, zone); }
    void write_ZONE_Common_Note_Map(int zone, int64_t v) { setNumbered(G::ZoneCommon, 19, zone, 0, v); }
    int64_t read_ZONE_Common_Transpose(int zone) const { return numbered(G::ZoneCommon, 21, zone); }
    void write_ZONE_Common_Transpose(int zone, int64_t v) { setNumbered(G::ZoneCommon, 21, zone, 0, v); }
    int64_t read_ZONE_Common_Arp_OffOn(int zone) const { return numbered(G::ZoneCommon, 22, zone); }
    void write_ZONE_Common_Arp_OffOn(int zone, int64_t v) { setNumbered(G::ZoneCommon, 22, zone, 0, v); }
    int64_t read_ZONE_Common_Vel_Scale(int zone) const { return numbered(G::ZoneCommon, 31, zone); }
    void write_ZONE_Common_Vel_Scale(int zone, int64_t v) { setNumbered(G::ZoneCommon, 31, zone, 0, v); }
    int64_t read_ZONE_Common_Vel_Offset(int zone) const { return numbered(G::ZoneCommon, 33, zone); }
    void write_ZONE_Common_Vel_Offset(int zone, int64_t v) { setNumbered(G::ZoneCommon, 33, zone, 0, v); }
    int64_t read_ZONE_Common_Velocity_Low(int zone) const { return numbered(G::ZoneCommon, 34, zone); }
    void write_ZONE_Common_Velocity_Low(int zone, int64_t v) { setNumbered(G::ZoneCommon, 34, zone, 0, v); }
    int64_t read_ZONE_Common_Velocity_High(int zone) const { return numbered(G::ZoneCommon, 35, zone); }
    void write_ZONE_Common_Velocity_High(int zone, int64_t v) { setNumbered(G::ZoneCommon, 35, zone, 0, v); }
    int64_t read_ZONE_Common_Vel_Curve(int zone) const { return numbered(G::ZoneCommon, 36, zone); }
    void write_ZONE_Common_Vel_Curve(int zone, int64_t v) { setNumbered(G::ZoneCommon, 36, zone, 0, v); }
    int64_t read_ZONE_Common_Mode(int zone) const { return numbered(G::ZoneCommon, 37, zone); }
    void write_ZONE_Common_Mode(int zone, int64_t v) { setNumbered(G::ZoneCommon, 37, zone, 0, v); }
    int64_t read_ZONE_Common_ModeFixed(int zone) const { return numbered(G::ZoneCommon, 38, zone); }
    void write_ZONE_Common_ModeFixed(int zone, int64_t v) { setNumbered(G::ZoneCommon, 38, zone, 0, v); }
    int64_t read_ZONE_Common_Program(int zone) const { return FieldValue(MultiFields::kZoneProgram, zone); }
    void write_ZONE_Common_Program(int zone, int64_t v) {
        SetFieldValue(MultiFields::kZoneProgram, zone, 0, v);
    }
    int64_t read_ZONE_Common_Bend_Range_Dn_ST(int zone) const { return numbered(G::ZoneCommon, 95, zone); }
    void write_ZONE_Common_Bend_Range_Dn_ST(int zone, int64_t v) {
        setNumbered(G::ZoneCommon, 95, zone, 0, v);
    }
    int64_t read_ZONE_Common_Volume(int zone) const { return numbered(G::ZoneCommon, 26, zone); }
    void write_ZONE_Common_Volume(int zone, int64_t v) { setNumbered(G::ZoneCommon, 26, zone, 0, v); }
    int64_t read_ZONE_Common_Pan(int zone) const { return numbered(G::ZoneCommon, 28, zone); }
    void write_ZONE_Common_Pan(int zone, int64_t v) { setNumbered(G::ZoneCommon, 28, zone, 0, v); }
    // Controller item fields; item n of the zone's controller list.
    int64_t read_ZONE_Control_Mode(int zone, int item) const { return numbered(G::Control, 7, zone, item); }
    void write_ZONE_Control_Mode(int zone, int item, int64_t v) { setNumbered(G::Control, 7, zone, item, v); }
    int64_t read_ZONE_Control_Destination(int zone, int item) const {
        return numbered(G::Control, 0, zone, item);
    }
    void write_ZONE_Control_Destination(int zone, int item, int64_t v) {
        setNumbered(G::Control, 0, zone, item, v);
    }
    int64_t read_ZONE_Control_Scale(int zone, int item) const { return numbered(G::Control, 2, zone, item); }
    void write_ZONE_Control_Scale(int zone, int item, int64_t v) {
        setNumbered(G::Control, 2, zone, item, v);
    }
    int64_t read_ZONE_Control_Offset(int zone, int item) const { return numbered(G::Control, 3, zone, item); }
    void write_ZONE_Control_Offset(int zone, int item, int64_t v) {
        setNumbered(G::Control, 3, zone, item, v);
    }
    int64_t read_ZONE_Control_Curve(int zone, int item) const { return numbered(G::Control, 6, zone, item); }
    void write_ZONE_Control_Curve(int zone, int item, int64_t v) {
        setNumbered(G::Control, 6, zone, item, v);
    }
    int64_t read_ZONE_Control_EntryPos(int zone, int item) const {
        return numbered(G::Control, 4, zone, item);
    }
    void write_ZONE_Control_EntryPos(int zone, int item, int64_t v) {
        setNumbered(G::Control, 4, zone, item, v);
    }
    int64_t read_ZONE_Control_ExitValue(int zone, int item) const {
        return numbered(G::Control, 5, zone, item);
    }
    void write_ZONE_Control_ExitValue(int zone, int item, int64_t v) {
        setNumbered(G::Control, 5, zone, item, v);
    }
    // Switch item fields (switches, pads and key controls).
    int64_t read_ZONE_Switch_Type(int zone, int item) const { return numbered(G::Switch, 6, zone, item); }
    void write_ZONE_Switch_Type(int zone, int item, int64_t v) { setNumbered(G::Switch, 6, zone, item, v); }
    int64_t read_ZONE_Switch_Mode(int zone, int item) const { return numbered(G::Switch, 7, zone, item); }
    void write_ZONE_Switch_Mode(int zone, int item, int64_t v) { setNumbered(G::Switch, 7, zone, item, v); }
    int64_t read_ZONE_Switch_Destination(int zone, int item) const {
        return numbered(G::Switch, 0, zone, item);
    }
    void write_ZONE_Switch_Destination(int zone, int item, int64_t v) {
        setNumbered(G::Switch, 0, zone, item, v);
    }
    int64_t read_ZONE_Switch_ONValue(int zone, int item) const { return numbered(G::Switch, 2, zone, item); }
    void write_ZONE_Switch_ONValue(int zone, int item, int64_t v) {
        setNumbered(G::Switch, 2, zone, item, v);
    }
    int64_t read_ZONE_Switch_OFFValue(int zone, int item) const { return numbered(G::Switch, 3, zone, item); }
    void write_ZONE_Switch_OFFValue(int zone, int item, int64_t v) {
        setNumbered(G::Switch, 3, zone, item, v);
    }
    int64_t read_ZONE_Switch_EntryState(int zone, int item) const {
        return numbered(G::Switch, 4, zone, item);
    }
    void write_ZONE_Switch_EntryState(int zone, int item, int64_t v) {
        setNumbered(G::Switch, 4, zone, item, v);
    }
    int64_t read_ZONE_Switch_ExitState(int zone, int item) const {
        return numbered(G::Switch, 5, zone, item);
    }
    void write_ZONE_Switch_ExitState(int zone, int item, int64_t v) {
        setNumbered(G::Switch, 5, zone, item, v);
    }
    int64_t read_ZONE_Switch_Velocity(int zone, int item) const {
        return numbered(G::Switch, 18, zone, item);
    }
    void write_ZONE_Switch_Velocity(int zone, int item, int64_t v) {
        setNumbered(G::Switch, 18, zone, item, v);
    }
    int64_t read_ZONE_Switch_Trigger(int zone, int item) const { return numbered(G::Switch, 19, zone, item); }
    void write_ZONE_Switch_Trigger(int zone, int item, int64_t v) {
        setNumbered(G::Switch, 19, zone, item, v);
    }
    int64_t read_ZONE_Switch_DoKey(int zone, int item) const { return numbered(G::Switch, 8, zone, item); }
    void write_ZONE_Switch_DoKey(int zone, int item, int64_t v) { setNumbered(G::Switch, 8, zone, item, v); }
    int64_t read_ZONE_Switch_Do(int zone, int item) const { return numbered(G::Switch, 9, zone, item); }
    void write_ZONE_Switch_Do(int zone, int item, int64_t v) { setNumbered(G::Switch, 9, zone, item, v); }
    // Keys 0..7 (codes 10 to 17); another key reads 0 and stores nothing.
    int64_t read_ZONE_Switch_Key(int zone, int item, int key) const {
        return key >= 0 && key <= 7 ? numbered(G::Switch, 10 + key, zone, item) : 0;
    }
    void write_ZONE_Switch_Key(int zone, int item, int key, int64_t v) {
        if (key >= 0 && key <= 7)
            setNumbered(G::Switch, 10 + key, zone, item, v);
    }
    // Riff fields.
    int64_t read_RIFF_Active(int zone) const { return numbered(G::Riff, 257, zone); }
    void write_RIFF_Active(int zone, int64_t v) { setNumbered(G::Riff, 257, zone, 0, v); }
    int64_t read_RIFF_Song(int zone) const { return numbered(G::Riff, 260, zone); }
    void write_RIFF_Song(int zone, int64_t v) { setNumbered(G::Riff, 260, zone, 0, v); }
    int64_t read_RIFF_Loop(int zone) const { return numbered(G::Riff, 262, zone); }
    void write_RIFF_Loop(int zone, int64_t v) { setNumbered(G::Riff, 262, zone, 0, v); }
    int64_t read_RIFF_RecChannel(int zone) const { return numbered(G::Riff, 263, zone); }
    void write_RIFF_RecChannel(int zone, int64_t v) { setNumbered(G::Riff, 263, zone, 0, v); }
    int64_t read_RIFF_Transpose(int zone) const { return numbered(G::Riff, 264, zone); }
    void write_RIFF_Transpose(int zone, int64_t v) { setNumbered(G::Riff, 264, zone, 0, v); }
    int64_t read_RIFF_RootNote(int zone) const { return numbered(G::Riff, 265, zone); }
    void write_RIFF_RootNote(int zone, int64_t v) { setNumbered(G::Riff, 265, zone, 0, v); }
    int64_t read_RIFF_TriggerLow(int zone) const { return numbered(G::Riff, 266, zone); }
    void write_RIFF_TriggerLow(int zone, int64_t v) { setNumbered(G::Riff, 266, zone, 0, v); }
    int64_t read_RIFF_TriggerHigh(int zone) const { return numbered(G::Riff, 267, zone); }
    void write_RIFF_TriggerHigh(int zone, int64_t v) { setNumbered(G::Riff, 267, zone, 0, v); }
    int64_t read_RIFF_ReleaseLow(int zone) const { return numbered(G::Riff, 268, zone); }
    void write_RIFF_ReleaseLow(int zone, int64_t v) { setNumbered(G::Riff, 268, zone, 0, v); }
    int64_t read_RIFF_ReleaseHigh(int zone) const { return numbered(G::Riff, 269, zone); }
    void write_RIFF_ReleaseHigh(int zone, int64_t v) { setNumbered(G::Riff, 269, zone, 0, v); }
    int64_t read_RIFF_CondRel(int zone) const { return numbered(G::Riff, 270, zone); }
    void write_RIFF_CondRel(int zone, int64_t v) { setNumbered(G::Riff, 270, zone, 0, v); }
    int64_t read_RIFF_Local(int zone) const { return numbered(G::Riff, 271, zone); }
    void write_RIFF_Local(int zone, int64_t v) { setNumbered(G::Riff, 271, zone, 0, v); }
    int64_t read_RIFF_SyncZone(int zone) const { return numbered(G::Riff, 272, zone); }
    void write_RIFF_SyncZone(int zone, int64_t v) { setNumbered(G::Riff, 272, zone, 0, v); }
    int64_t read_RIFF_SyncType(int zone) const { return numbered(G::Riff, 273, zone); }
    void write_RIFF_SyncType(int zone, int64_t v) { setNumbered(G::Riff, 273, zone, 0, v); }
    int64_t read_RIFF_Tempo(int zone) const { return numbered(G::Riff, 276, zone); }
    void write_RIFF_Tempo(int zone, int64_t v) { setNumbered(G::Riff, 276, zone, 0, v); }
    int64_t read_RIFF_SrcTrack(int zone) const { return numbered(G::Riff, 278, zone); }
    void write_RIFF_SrcTrack(int zone, int64_t v) { setNumbered(G::Riff, 278, zone, 0, v); }
    int64_t read_RIFF_Start_1(int zone) const { return numbered(G::Riff, 281, zone); }
    void write_RIFF_Start_1(int zone, int64_t v) { setNumbered(G::Riff, 281, zone, 0, v); }
    int64_t read_RIFF_Stop_1(int zone) const { return numbered(G::Riff, 285, zone); }
    void write_RIFF_Stop_1(int zone, int64_t v) { setNumbered(G::Riff, 285, zone, 0, v); }
    int64_t read_RIFF_TickOffset(int zone) const { return numbered(G::Riff, 291, zone); }
    void write_RIFF_TickOffset(int zone, int64_t v) { setNumbered(G::Riff, 291, zone, 0, v); }
    // Arpeggiator fields; its mode and step count shape the zone and are not written here.
    int64_t read_ZONE_Arp_KeyRangeL(int zone) const { return numbered(G::Arp, 6, zone); }
    int64_t read_ZONE_Arp_KeyRangeH(int zone) const { return numbered(G::Arp, 5, zone); }
    int64_t read_ZONE_Arp_State(int zone) const { return numbered(G::Arp, 16, zone); }
    int64_t read_ZONE_Arp_Latch(int zone) const { return numbered(G::Arp, 7, zone); }
    int64_t read_ZONE_Arp_PlayOrder(int zone) const { return numbered(G::Arp, 11, zone); }
    int64_t read_ZONE_Arp_VelocityPattern(int zone) const { return numbered(G::Arp, 21, zone); }
    int64_t read_ZONE_Arp_Beats(int zone) const { return numbered(G::Arp, 1, zone); }
    int64_t read_ZONE_Arp_Duration(int zone) const { return numbered(G::Arp, 2, zone); }
    int64_t read_ZONE_Arp_Velocity(int zone) const { return numbered(G::Arp, 19, zone); }
    int64_t read_ZONE_Arp_VelocityFixed(int zone) const { return numbered(G::Arp, 20, zone); }
    int64_t read_ZONE_Arp_ShiftAmt(int zone) const { return numbered(G::Arp, 12, zone); }
    int64_t read_ZONE_Arp_ShiftLimit(int zone) const { return numbered(G::Arp, 13, zone); }
    int64_t read_ZONE_Arp_LimitOption(int zone) const { return numbered(G::Arp, 8, zone); }
    int64_t read_ZONE_Arp_ShiftMode(int zone) const { return numbered(G::Arp, 14, zone); }
    int64_t read_ZONE_Arp_DurationMode(int zone) const { return numbered(G::Arp, 3, zone); }
    int64_t read_ZONE_Arp_DurationPattern(int zone) const { return numbered(G::Arp, 4, zone); }
    int64_t read_ZONE_Arp_Mode(int zone) const { return numbered(G::Arp, 9, zone); }
    int64_t read_ZONE_Arp_ShiftPattern(int zone) const { return numbered(G::Arp, 15, zone); }
    // The preset is the LimitOption byte.
    int64_t read_ZONE_Arp_ArpPreset(int zone) const { return numbered(G::Arp, 8, zone); }
    // Effect allocation: the byte at 2 + n, plus the byte at 18 + n when it is not 0.
    int64_t read_FX_Allocation(int n) const;
    // Stores the allocation byte of zone n (0..15), as the edit message sets it;
    // the next effect dump brings the instrument's own back.
    void write_FX_Allocation(int n, int64_t v);
    // Exit volume and pan have no known bytes in the image: what was last
    // sent is kept beside it, by zone (0 until then), so that the zone page
    // shows what the user set; no byte of the record is taken for them.
    int64_t read_ZONE_Common_VolExit(int zone) const { return BesideValue(43, zone, 27); }
    void write_ZONE_Common_VolExit(int zone, int64_t v) { setBesideValue(43, zone, 27, v); }
    int64_t read_ZONE_Common_PanExit(int zone) const { return BesideValue(43, zone, 29); }
    void write_ZONE_Common_PanExit(int zone, int64_t v) { setBesideValue(43, zone, 29, v); }

    int64_t offset_ZONE_Control(int zone, int item) const { return itemPosition(zone, List::Controls, item); }
    int64_t offset_ZONE_Switch(int zone, int item) const { return itemPosition(zone, List::Switches, item); }

    // Riff values with no bytes of their own in the riff section.
    int64_t read_RIFF_RiffStartMS(int zone) const { return tickPart(read_RIFF_Start_1(zone), 0); }
    int64_t read_RIFF_RiffStartLS(int zone) const { return tickPart(read_RIFF_Start_1(zone), 1); }
    int64_t read_RIFF_RiffStartFraction(int zone) const { return tickPart(read_RIFF_Start_1(zone), 2); }
    int64_t read_RIFF_RiffStopMS(int zone) const { return tickPart(read_RIFF_Stop_1(zone), 0); }
    int64_t read_RIFF_RiffStopLS(int zone) const { return tickPart(read_RIFF_Stop_1(zone), 1); }
    int64_t read_RIFF_RiffStopFraction(int zone) const { return tickPart(read_RIFF_Stop_1(zone), 2); }
    void write_RIFF_RiffStartMS(int zone, int64_t v) {
        write_RIFF_Start_1(zone, withTickPart(read_RIFF_Start_1(zone), 0, v));
    }
    void write_RIFF_RiffStartLS(int zone, int64_t v) {
        write_RIFF_Start_1(zone, withTickPart(read_RIFF_Start_1(zone), 1, v));
    }
    void write_RIFF_RiffStartFraction(int zone, int64_t v) {
        write_RIFF_Start_1(zone, withTickPart(read_RIFF_Start_1(zone), 2, v));
    }
    void write_RIFF_RiffStopMS(int zone, int64_t v) {
        write_RIFF_Stop_1(zone, withTickPart(read_RIFF_Stop_1(zone), 0, v));
    }
    void write_RIFF_RiffStopLS(int zone, int64_t v) {
        write_RIFF_Stop_1(zone, withTickPart(read_RIFF_Stop_1(zone), 1, v));
    }
    void write_RIFF_RiffStopFraction(int zone, int64_t v) {
        write_RIFF_Stop_1(zone, withTickPart(read_RIFF_Stop_1(zone), 2, v));
    }
    // The riff tempo is held in hundredths of a BPM: the fraction is its last two digits.
    int64_t read_RIFF_TempoFractional(int zone) const;
    void write_RIFF_TempoFractional(int zone, int64_t v);
    int64_t read_RIFF_Start_2(int) const { return 0; }
    void write_RIFF_Start_2(int, int64_t) {}
    int64_t read_RIFF_Stop_2(int) const { return 0; }
    void write_RIFF_Stop_2(int, int64_t) {}
    // Kept beside the image: as addressed they would share bytes with SyncZone,
    // SyncType and the stop position, and an edit of one would change the other.
    int64_t read_RIFF_RelSyncZone(int zone) const { return m_relSyncZone.at(size_t(zone)); }
    void write_RIFF_RelSyncZone(int zone, int64_t v) { m_relSyncZone.at(size_t(zone)) = v; }
    int64_t read_RIFF_RelSyncType(int zone) const { return m_relSyncType.at(size_t(zone)); }
    void write_RIFF_RelSyncType(int zone, int64_t v) { m_relSyncType.at(size_t(zone)) = v; }
    int64_t read_RIFF_Velocity(int zone) const { return m_riffVelocity.at(size_t(zone)); }
    void write_RIFF_Velocity(int zone, int64_t v) { m_riffVelocity.at(size_t(zone)) = v; }
    int64_t read_RIFF_Duration(int zone) const { return m_riffDuration.at(size_t(zone)); }
    void write_RIFF_Duration(int zone, int64_t v) { m_riffDuration.at(size_t(zone)) = v; }
    int64_t read_RIFF_TempoBPM(int zone) const;
    // A tempo in whole BPM becomes the riff tempo in hundredths, keeping its fraction.
    void write_RIFF_TempoBPM(int zone, int64_t v) {
        write_RIFF_Tempo(zone, v * 100 + read_RIFF_TempoFractional(zone));
    }

    int64_t read_ZONE_Arp_SyncType(int zone) const;
    int64_t read_ZONE_Arp_NumberSteps(int zone) const;
    int64_t read_ZONE_Arp_Tempo(int zone) const { return FieldValue(MultiFields::kArpTempo, zone); }
    void write_ZONE_Arp_Tempo(int zone, int64_t v) { SetFieldValue(MultiFields::kArpTempo, zone, 0, v); }
    int64_t read_ZONE_Arp_SQ_NOTE(int zone, int step) const { return readStep(zone, 0, step); }
    int64_t read_ZONE_Arp_SQ_VEL(int zone, int step) const { return readStep(zone, 1, step); }
    int64_t read_ZONE_Arp_SQ_DUR(int zone, int step) const { return readStep(zone, 2, step); }
    int64_t read_ZONE_Arp_SQ_BEAT(int zone, int step) const { return readStep(zone, 3, step); }
    // A step's value of a lane (0 note .. 3 beat); false outside the zone's steps.
    bool write_ZONE_Arp_SQ(int zone, int lane, int step, int64_t value);

    // Multi tempo: the tempo field of zone 0's arpeggiator, in hundredths of a BPM.
    int64_t read_TEMPO_ClockSource() const;
    int64_t read_TEMPO_BPM() const;
    int64_t read_TEMPO_Fract() const;
    void write_TEMPO_ClockSource(int64_t v);
    void write_TEMPO_BPM(int64_t v);
    void write_TEMPO_Fract(int64_t v);

    // Parameter dispatch by page, zone and number; reads give 0 and writes
    // store nothing where the address leads nowhere. Nothing is sent.
    int64_t r_MULTI_PAR_VALUE(int page, int zone, int number) const;
    // A read of (page, number) planned once, for readers of many fields of
    // many zones: a ZoneReader answers what r_MULTI_PAR_VALUE answers, taking
    // a zone field or a controller or switch item field straight from the
    // standing walk; any other number is read through r_MULTI_PAR_VALUE.
    struct PlannedRead {
        // Zero: no field answers the number in a walked or unwalked zone of the table.
        enum class Way : uint8_t { Checked, Zero, Section, ControlItem, SwitchItem };
        int page = 0, number = 0;
        Way way = Way::Checked;
        MultiFields::Section section = MultiFields::Section::Zone;
        MultiFields::Kind kind = MultiFields::Kind::U8;
        int width = 1;
        int offset = 0;
        int end = 1; // offset + width
        int64_t item = 0;
        // Item fields are a signed byte or pair: shifted up by this and back, the
        // two bytes before end give the value.
        uint8_t shift = 24;
    };
    static PlannedRead PlanRead(int page, int number);
    class ZoneReader;
    // The zone's walked sections and items, handed out once; the reader
    // reads the checked way once the bytes change.
    ZoneReader ReadZone(int zone) const;
    void w_MULTI_PAR_VALUE(int page, int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_base(int number) const;
    void w_MULTI_PAR_VALUE_base(int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_fx(int zone, int number) const;
    void w_MULTI_PAR_VALUE_fx(int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_Zone_Common(int zone, int number) const;
    void w_MULTI_PAR_VALUE_Zone_Common(int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_Zone_Control(int zone, int number) const;
    void w_MULTI_PAR_VALUE_Zone_Control(int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_Ribbon_Control(int zone, int number) const {
        return r_MULTI_PAR_VALUE_Zone_Control(zone, number);
    }
    int64_t r_MULTI_PAR_VALUE_Zone_Switch(int zone, int number) const {
        return readSwitchGroup(zone, number, kSwitchPage);
    }
    void w_MULTI_PAR_VALUE_Zone_Switch(int zone, int number, int64_t v) {
        writeSwitchGroup(zone, number, v, kSwitchPage);
    }
    int64_t r_MULTI_PAR_VALUE_Zone_Pad(int zone, int number) const {
        return readSwitchGroup(zone, number, kPadPage);
    }
    void w_MULTI_PAR_VALUE_Zone_Pad(int zone, int number, int64_t v) {
        writeSwitchGroup(zone, number, v, kPadPage);
    }
    int64_t r_MULTI_PAR_VALUE_Zone_KeyCon(int zone, int number) const {
        return readSwitchGroup(zone, number, kKeyPage);
    }
    void w_MULTI_PAR_VALUE_Zone_KeyCon(int zone, int number, int64_t v) {
        writeSwitchGroup(zone, number, v, kKeyPage);
    }
    int64_t r_MULTI_PAR_VALUE_riff(int zone, int number) const;
    void w_MULTI_PAR_VALUE_riff(int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_arp(int zone, int number) const;

    // Values that come with the zone additional data and are not kept in the
    // image: zone-common number 96 and the per-key velocities (switch codes
    // 20 to 28, by whole parameter number). The multi parameter grid shows them.
    int64_t AdditionalZoneValue() const { return m_additionalZone96; }
    void setAdditionalZoneValue(int64_t v) { m_additionalZone96 = v; }
    int64_t AdditionalSwitchValue(int number, int zone = 0) const;
    // Values the instrument takes by edit message but the image has no bytes
    // for (a zone's input channel and assigned program, the arpeggiator sync,
    // the per-channel effect rows): kept beside the image by page, zone and
    // number so that what is shown, stored and sent agree. 0 until set.
    int64_t BesideValue(int page, int zone, int number) const;
    void setBesideValue(int page, int zone, int number, int64_t v) { m_beside[{page, zone, number}] = v; }
    void setAdditionalSwitchValue(int number, int64_t v, int zone = 0) {
        m_additionalSwitch[additionalKey(zone, number)] = v;
    }
    // Each zone keeps its own per-key velocities.
    static int additionalKey(int zone, int number) { return zone * 10000 + number; }

    // Edit messages (class 6 effects, class 4 base, class 5 zone); false when
    // p has no address or nothing went out.
    static bool FxAddress(int p, EditMessage& m);
    static bool CommandAddress(int p, EditMessage& m);
    bool UpdFX(int p, int64_t value);
    bool SendCommand(int p, int64_t value);
    bool Upd_Zone(int zone, int number, int64_t value, int a2, int a3, int a4);
    void Request_Current_Zone();

    // Parts cut out of the image and packed for sending.
    MemoryBlock EXPORT_BASE() const;
    MemoryBlock EXPORT_ZONE(int zone);
    MemoryBlock EXPORT_FX() const;
    QByteArray PackBase() const;
    QByteArray PackFX() const;
    QByteArray PackZone(int zone);
    bool Send_Edit_SetupBase();
    bool Send_Edit_SetupZone(int zone, int flag);
    // The whole multi, zones first, then effects, then the base.
    std::vector<DumpPart> SpoolParts(int object);
    // Queues the whole multi on the transmit queue in use; false (nothing
    // queued) without a queue or when a part cannot be sent.
    bool Spool(int object);
    // Spool on a fresh queue (or the one in use) and start it.
    bool Send(int object, bool newQueue);

    // Received parts (the message from the byte after the status byte).
    bool Unpack_Base(const MemoryBlock& message);
    bool Unpack_FX(const MemoryBlock& message);
    bool Unpack_Zone(int zone, const MemoryBlock& message);
    void Additional_Zone_Data(int zone, const MemoryBlock& message);

    // Text record, names and display.
    QByteArray Format_STP(int id);
    // Reads back the pieces of a record written by Format_STP; false, with the
    // multi unchanged, when the record is not whole.
    bool U_Format_STP(const QByteArray& record);
    bool OBJ_Set_Multi_Data(const MemoryBlock& image);
    QByteArray Name() const;
    QByteArray getName() const { return pName; }
    static QString ZoneName(int zone) { return QStringLiteral("Zone %1").arg(zone + 1); }
    std::array<int64_t, 5> ZoneSumValues(int zone);
    QStringList DisplayLines() const;
    void Display_Base();
    void Display_Zone(int zone);
    void Display_FX();

    // Zone editing.
    MemoryBlock GET_ZONE(int zone);
    bool Function_Paste_Zone(int zone, MemoryBlock& block);
    // Copies a zone of a stored multi; false when nothing was stored and sent.
    bool Function_Paste_Zone_From(ObjMultiClass& source, int sourceZone, int targetZone);
    // The same from the stored multi id of the object store.
    bool Function_Paste_Zone_From(int id, int sourceZone, int targetZone);
    bool Function_Duplicate_Zone(int zone);
    bool Function_Delete_Zone(int zone);
    // A received zone that carried bytes past its own end was stored cut to
    // its walked length; the instrument still holds the longer zone until the
    // multi window writes the stored one back.
    std::array<bool, 17> Repair_Zone_EE{};

    // Controllers assigned to volume (7) and pan (10).
    int64_t Find_Controller_Match(int zone, int base, int cc) const;
    int64_t Find_Controller_Volume(int zone) const { return findController(zone, 7); }
    int64_t Find_Controller_Pan(int zone) const { return findController(zone, 10); }
    int64_t is_Controller_Volume(int zone, int number) const { return isController(zone, number, 7); }
    int64_t is_Controller_Pan(int zone, int number) const { return isController(zone, number, 10); }
    static std::vector<int64_t> Array_controller_Slider_NQ2();
    static std::vector<int64_t> Array_controller_Slider_TVO();
    static std::vector<int64_t> Array_controller_Slider_TK3();

private:
    using G = MultiFields::Group;
    enum class List : uint8_t { Controls, Switches };
    static constexpr int kSwitchPage = 0, kPadPage = 1, kKeyPage = 2;

    // The field numbered number in group g: 0 when there is none, and a write stores nothing.
    int64_t numbered(G g, int number, int zone = 0, int item = 0) const;
    // numbered for the controller (Controls) or switch (Switches) items:
    // every row of those groups lies in an item of its list.
    template <List list>
    int64_t itemNumbered(const MultiClassReads::CodeRow& row, int code, int zone, int item) const;
    [[gnu::noinline]] int64_t itemNumberedAfresh(List list, int code, int zone, int item) const;
    void setNumbered(G g, int number, int zone, int item, int64_t v);
    int64_t fxEntry(int first, int n) const {
        return n >= 0 && n < MultiFields::kFxEntries ? numbered(G::Fx, first + n) : 0;
    }
    void setFxEntry(int first, int n, int64_t v) {
        if (n >= 0 && n < MultiFields::kFxEntries)
            setNumbered(G::Fx, first + n, 0, 0, v);
    }
    int64_t readAt(int64_t pos, MultiFields::Kind k) const;
    void writeAt(int64_t pos, MultiFields::Kind k, int64_t v);
    // The position of a field and whether it lies inside what it addresses.
    bool fieldPosition(const MultiFields::Field& f, int zone, int item, int64_t& pos) const;
    bool sectionField(int zone, MultiFields::Section s, int64_t off, int width, int64_t& pos) const;
    // A walked item, found by the walk as it steps over the items. Eight
    // bytes: a walk of a bank's multis reads one for every item field.
    // readable holds while the walk stands; it is 0 at no position.
    using ItemSpan = MultiZoneWalk::ItemSpan;
    const ItemSpan* itemSpan(int zone, List list, int item) const;
    int64_t itemPosition(int zone, List list, int item) const;
    bool itemField(int zone, List list, int item, int64_t off, int width, int64_t& pos) const;
    int64_t readStep(int zone, int lane, int step) const;
    bool zoneWalked(int zone) const;
    static int64_t tickPart(int64_t ticks, int part);
    static int64_t withTickPart(int64_t ticks, int part, int64_t value);
    static bool switchCodeOnPage(int code, int page);
    int64_t readSwitchGroup(int zone, int number, int page) const;
    // The checked reads of the controller and switch pages, inline: the page
    // reads and the named accessors read every item field through them.
    int64_t controlValue(int zone, int number) const;
    int64_t switchValue(int zone, int number, int page) const;
    // r_MULTI_PAR_VALUE of every page, out of line. Pure (it only reads, or
    // throws), so that a loop of inline reads keeps what it loaded of the multi.
    [[gnu::pure]] int64_t r_MULTI_PAR_VALUE_page(int page, int zone, int number) const;
    // The reads r_MULTI_PAR_VALUE takes inline while the walk stands, for a
    // zone of the table; anything else they hand to r_MULTI_PAR_VALUE_page,
    // and they answer as it answers.
    int64_t itemRead(const MultiClassReads::ItemRead* rows, size_t rowCount, List list, int page, int zone,
                     int number) const;
    [[gnu::noinline, gnu::pure]] int64_t itemReadCold(const MultiClassReads::ItemRead& row, int page,
                                                      int zone, int number) const;
    int64_t controlRead(int page, int zone, int number) const;
    int64_t switchRead(int page, int zone, int number, int onPage) const;
    int64_t sectionRead(const MultiClassReads::NumberRead* rows, int first, int count, int page, int zone,
                        int number) const;
    static constexpr int kZoneRows = 17; // table rows
    [[noreturn]] static void throwZoneOutOfRange();
    int64_t zoneCommonValue(int zone, int number) const;
    int64_t riffValue(int zone, int number) const;
    // numbered for the groups whose rows all lie in a section of the zone.
    int64_t zoneSectionNumbered(G g, int number, int zone) const;
    void writeSwitchGroup(int zone, int number, int64_t v, int page);
    int64_t findController(int zone, int cc) const;
    int64_t isController(int zone, int number, int cc) const;
    void applyWalk(MultiZoneWalk::Result&& walk);
    bool rebuild(const std::vector<MemoryBlock>& zones);
    bool sendPart(const DumpPart& part);
    void askZoneAgain();
    // After the zone count changed: the current zone and the count shown again.
    void showZoneCount();

    std::vector<MultiZoneWalk::Zone> m_zones;
    // The revision of DATA the tables were walked from (UINT64_MAX, which no
    // block reaches, before any walk), and whether that walk held.
    uint64_t m_walkRevision = UINT64_MAX;
    bool m_walkOk = false;
    // Items of every walked zone, found once per walk, and where each zone's
    // controllers and switches lie among them (by zone, then List): one
    // lookup for the field reads that every walk of a bank makes.
    struct ItemList {
        uint32_t first = 0, count = 0;
    };
    std::vector<ItemSpan> m_items;
    std::array<std::array<ItemList, 2>, 17> m_itemLists{};
    // The same lists as the page reads take them.
    std::array<std::array<ItemList, 17>, 2> m_itemReads{}; // by List, then zone
    const ItemSpan* itemsOf(int zone, List list) const {
        return m_items.data() + m_itemLists[size_t(zone)][size_t(list)].first;
    }
    // The zone sections' bounds of the walk, as sectionField bounds them (a
    // zone the walk did not reach reads nothing): the section reads look up
    // one row.
    struct SectionBounds {
        int32_t base = 0, lo = 1, hi = 0;
    };
    std::array<std::array<SectionBounds, MultiClassReads::kSectionSlots>, 17> m_sectionBounds{};
    std::array<int64_t, 17> m_relSyncZone{}, m_relSyncType{}, m_riffVelocity{}, m_riffDuration{};
    int64_t m_additionalZone96 = 0;
    bool m_lastZoneCut = false; // the last Set_Zone dropped bytes after the zone's end
    std::map<int, int64_t> m_additionalSwitch;
    std::map<std::tuple<int, int, int>, int64_t> m_beside;
    // The multi (number, name) the values kept beside the image were set on.
    std::pair<int, QByteArray> m_besideOf{-1, {}};
    bool m_received = false;
    LifeToken m_life; // the zone commands' deferred requests die with the multi
};

class MultiClass::ZoneReader {
public:
    int64_t Read(const PlannedRead& r) const;

private:
    friend class MultiClass;
    struct Bounds {
        int64_t base = 0, lo = 1, hi = 0; // reads nothing
    };
    const MultiClass* m_multi = nullptr;
    const MemoryBlock* m_data = nullptr;
    int m_zone = 0;
    // The revision the spans hold at; a reader made while the walk did not
    // stand holds at none, as no block reaches the last revision.
    uint64_t m_revision = UINT64_MAX;
    int64_t m_size = 0;
    struct Items {
        const ItemSpan* spans = nullptr;
        int64_t count = 0;
    };
    std::array<Items, 2> m_items{};      // by Way, from ControlItem
    std::array<Bounds, 10> m_sections{}; // by MultiFields::Section
};

// Inline: a window or a walk calls it for every field of every zone.
inline int64_t MultiClass::ZoneReader::Read(const PlannedRead& r) const {
    using Way = PlannedRead::Way;
    if (m_data->revision() != m_revision) [[unlikely]]
        return m_multi->r_MULTI_PAR_VALUE_page(r.page, m_zone, r.number);
    // Item fields first: most planned reads are.
    static_assert(uint8_t(Way::SwitchItem) == uint8_t(Way::ControlItem) + 1);
    if (const uint32_t list = uint32_t(r.way) - uint32_t(Way::ControlItem); list < 2) [[likely]] {
        const Items& items = m_items[list];
        if (r.item >= items.count || r.end > items.spans[r.item].readable)
            return 0;
        const uint8_t* b = m_data->data() + items.spans[r.item].pos + r.end - 2;
        const uint32_t v = uint32_t(b[0]) << 8 | b[1];
        return int32_t(v << r.shift) >> r.shift;
    }
    int64_t pos = 0;
    switch (r.way) {
    case Way::Checked:
        return m_multi->r_MULTI_PAR_VALUE_page(r.page, m_zone, r.number);
    case Way::Zero:
        return 0;
    case Way::Section: {
        const Bounds& b = m_sections[size_t(r.section)];
        pos = b.base + r.offset;
        if (pos < b.lo || pos + r.width > b.hi)
            return 0;
        if (pos + r.width > m_size) [[unlikely]]
            return m_multi->r_MULTI_PAR_VALUE_page(r.page, m_zone,
                                                   r.number); // refused as the checked read refuses it
        break;
    }
    case Way::ControlItem:
    case Way::SwitchItem:
        break; // read above
    }
    const uint8_t* b = m_data->data() + pos;
    return MultiFields::Decode(b, r.kind);
}

// The reads of the controller and switch pages are inline: a window or a walk
// reads every item field of every zone, and the page is mostly a constant.
template <MultiClass::List list>
[[gnu::always_inline]] inline int64_t MultiClass::itemNumbered(const MultiClassReads::CodeRow& row, int code,
                                                               int zone, int item) const {
    if (uint32_t(zone) >= uint32_t(kZoneRows)) [[unlikely]]
        throwZoneOutOfRange();
    if (row.read != MultiClassReads::CodeRead::Item)
        return 0;
    if (m_walkRevision != DATA.revision()) [[unlikely]]
        return itemNumberedAfresh(list, code, zone, item);
    // The walk stands: the item's span bounds every read, and lies inside the
    // image; an item at no position has nothing readable.
    const ItemList& items = m_itemLists[size_t(zone)][size_t(list)];
    if (uint32_t(item) >= items.count)
        return 0;
    const ItemSpan& s = m_items[items.first + uint32_t(item)];
    if (row.end > s.readable)
        return 0;
    return MultiFields::Decode(DATA.data() + s.pos + row.offset, row.kind);
}

[[gnu::always_inline]] inline int64_t MultiClass::controlValue(int zone, int number) const {
    const int item = number / 10, code = number - 10 * item;
    if (uint32_t(code) >= MultiClassReads::kControlCodes.size()) {
        if (uint32_t(zone) >= uint32_t(kZoneRows)) [[unlikely]]
            throwZoneOutOfRange();
        return 0;
    }
    return itemNumbered<List::Controls>(MultiClassReads::kControlCodes[size_t(code)], code, zone, item);
}

[[gnu::always_inline]] inline int64_t MultiClass::switchValue(int zone, int number, int page) const {
    using MultiClassReads::CodeRead;
    const int item = number / 100, code = number - 100 * item;
    if (uint32_t(code) >= 100) {
        if (uint32_t(zone) >= uint32_t(kZoneRows)) [[unlikely]]
            throwZoneOutOfRange();
        return 0;
    }
    const MultiClassReads::CodeRow& row = MultiClassReads::kSwitchCodes[size_t(page)][size_t(code)];
    if (row.read == CodeRead::Item) [[likely]]
        return itemNumbered<List::Switches>(row, code, zone, item);
    if (row.read == CodeRead::Velocity)
        return AdditionalSwitchValue(number, zone);
    if (row.read == CodeRead::NotOnPage)
        return 0;
    return itemNumbered<List::Switches>(row, code, zone, item); // Zero, after the zone's check
}

[[gnu::always_inline]] inline int64_t MultiClass::itemRead(const MultiClassReads::ItemRead* rows,
                                                           size_t rowCount, List list, int page, int zone,
                                                           int number) const {
    // What the read takes of the multi is loaded before any branch: a loop
    // over one zone's fields loads it once, not once a field.
    // No walk standing, a zone outside the table, or no such item: the
    // checked read answers. The first two leave no item to read (a mask, not
    // a condition, which the compiler would make a branch again), so that
    // one compare in the loop refuses all three.
    const bool standing = m_walkRevision == DATA.revision();
    const bool inTable = uint32_t(zone) < uint32_t(kZoneRows);
    const ItemList& items = m_itemReads[size_t(list)][inTable ? size_t(zone) : 0];
    const uint32_t count = items.count & -uint32_t(standing & inTable);
    const ItemSpan* spans = m_items.data();
    const uint8_t* bytes = DATA.data();
    // A number past the rows, a negative one among them.
    if (uint32_t(number) >= rowCount) [[unlikely]]
        return r_MULTI_PAR_VALUE_page(page, zone, number);
    const MultiClassReads::ItemRead& row = rows[uint32_t(number)];
    if (row.item >= count) [[unlikely]]
        return r_MULTI_PAR_VALUE_page(page, zone, number);
    // The item's span bounds the read, and lies inside the image.
    const ItemSpan& s = spans[items.first + row.item];
    if (row.end > s.readable) [[unlikely]] {
        // Mostly a short item's field: 0, without a call.
        if (row.cold == MultiClassReads::ItemCold::Zero)
            return 0;
        return itemReadCold(row, page, zone, number);
    }
    // The field ends at end, one or two bytes after the item's position: the
    // eight bytes before end lie in the image, as no item lies before the
    // first zone. Big-endian, they hold the field in their lowest bytes.
    static_assert(MultiZoneWalk::NewLayout.firstZoneOffset >= 8);
    uint64_t v = 0;
    std::memcpy(&v, bytes + s.pos + row.end - 8, sizeof v);
    return int64_t(__builtin_bswap64(v) << row.shift) >> row.shift;
}

[[gnu::always_inline]] inline int64_t MultiClass::controlRead(int page, int zone, int number) const {
    using MultiClassReads::kControlReads;
    return itemRead(MultiClassReads::kControlReadsAt, kControlReads.size(), List::Controls, page, zone,
                    number);
}

[[gnu::always_inline]] inline int64_t MultiClass::switchRead(int page, int zone, int number,
                                                             int onPage) const {
    return itemRead(MultiClassReads::kSwitchReadsAt[size_t(onPage)], MultiClassReads::kSwitchReads[0].size(),
                    List::Switches, page, zone, number);
}

[[gnu::always_inline]] inline int64_t MultiClass::sectionRead(const MultiClassReads::NumberRead* rows,
                                                              int first, int count, int page, int zone,
                                                              int number) const {
    using MultiClassReads::SectionRead;
    const uint32_t index = uint32_t(number) - uint32_t(first);
    if (index >= uint32_t(count)) [[unlikely]]
        return r_MULTI_PAR_VALUE_page(page, zone, number);
    const MultiClassReads::NumberRead& row = rows[index];
    if (row.read != SectionRead::Section) {
        if (row.read == SectionRead::Zero)
            return 0;
        return r_MULTI_PAR_VALUE_page(page, zone, number);
    }
    if (uint32_t(zone) >= uint32_t(kZoneRows) || m_walkRevision != DATA.revision()) [[unlikely]]
        return r_MULTI_PAR_VALUE_page(page, zone, number);
    // The sections of a standing walk lie inside the image.
    const SectionBounds& b = m_sectionBounds[size_t(zone)][size_t(row.slot)];
    const int64_t pos = int64_t(b.base) + row.offset;
    if (pos < b.lo || pos + row.width > b.hi)
        return 0;
    return MultiFields::Decode(DATA.data() + pos, row.kind);
}

// Inline whole: the page is mostly a constant where it is read.
[[gnu::always_inline]] inline int64_t MultiClass::r_MULTI_PAR_VALUE(int page, int zone, int number) const {
    switch (page) {
    case 7:
    case 37:
    case 70:
    case 370:
    case 441:
        return controlRead(page, zone, number);
    case 39:
    case 41:
        return switchRead(page, zone, number, kSwitchPage);
    case 45:
        return switchRead(page, zone, number, kPadPage);
    case 111:
        return switchRead(page, zone, number, kKeyPage);
    case 43:
        return sectionRead(MultiClassReads::kZoneCommonReads.data(), 0,
                           int(MultiClassReads::kZoneCommonReads.size()), page, zone, number);
    case 35:
        return sectionRead(MultiClassReads::kRiffReads.data(), MultiClassReads::kRiffReadsFirst,
                           int(MultiClassReads::kRiffReads.size()), page, zone, number);
    default:
        return r_MULTI_PAR_VALUE_page(page, zone, number);
    }
}
