#pragma once

#include "model/ModelOutbound.h"
#include "model/MultiZoneWalk.h"
#include "platform/LifeToken.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class ObjMultiClass;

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

    // Shows the wait window with text and runs then after ms milliseconds.
    static inline std::function<void(const QString& text, int ms, std::function<void()> then)> WaitThen;
    // Puts the instrument's side behind the slots above: the deferred wait
    // and the change of the edit multi to a stored one.
    static void Attach_Senders();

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
    int read_ZONE_COUNT();
    int Number_Of_Zones() { return read_ZONE_COUNT(); }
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

    // Base block fields (absolute positions).
    int64_t read_BASE_Rib_S1_Config() const { return readBase(26); }
    void write_BASE_Rib_S1_Config(int64_t v) { writeBase(26, v); }
    int64_t read_BASE_Rib_S1_Spring() const { return readBase(27); }
    void write_BASE_Rib_S1_Spring(int64_t v) { writeBase(27, v); }
    int64_t read_BASE_Rib_S1_Center() const { return readBase(28); }
    void write_BASE_Rib_S1_Center(int64_t v) { writeBase(28, v); }
    int64_t read_BASE_Rib_S2_Config() const { return readBase(30); }
    void write_BASE_Rib_S2_Config(int64_t v) { writeBase(30, v); }
    int64_t read_BASE_Rib_S2_Spring() const { return readBase(31); }
    void write_BASE_Rib_S2_Spring(int64_t v) { writeBase(31, v); }
    int64_t read_BASE_Rib_S2_Center() const { return readBase(32); }
    void write_BASE_Rib_S2_Center(int64_t v) { writeBase(32, v); }
    int64_t read_BASE_Arp_Global() const { return readBase(33); }
    void write_BASE_Arp_Global(int64_t v) { writeBase(33, v); }
    int64_t read_BASE_Rib_S3_Config() const { return readBase(34); }
    void write_BASE_Rib_S3_Config(int64_t v) { writeBase(34, v); }
    int64_t read_BASE_Rib_S3_Spring() const { return readBase(35); }
    void write_BASE_Rib_S3_Spring(int64_t v) { writeBase(35, v); }
    int64_t read_BASE_Rib_S3_Center() const { return readBase(36); }
    void write_BASE_Rib_S3_Center(int64_t v) { writeBase(36, v); }
    int64_t read_BASE_Rib_Config() const { return readBase(38); }
    void write_BASE_Rib_Config(int64_t v) { writeBase(38, v); }
    int64_t read_BASE_Mutes() const { return readBase(39); }
    void write_BASE_Mutes(int64_t v) { writeBase(39, v); }
    int64_t read_BASE_AUX_FX_Channel() const { return readBase(46); }
    void write_BASE_AUX_FX_Channel(int64_t v) { writeBase(46, v); }
    int64_t read_BASE_RQ8_Channel() const { return readBase(48); }
    void write_BASE_RQ8_Channel(int64_t v) { writeBase(48, v); }
    int64_t read_BASE_PadsControl() const { return readBase(54); }
    void write_BASE_PadsControl(int64_t v) { writeBase(54, v); }
    // Effect block fields, entry n = 0..15 (one per MIDI channel).
    int64_t read_FX_AUX_1_Lev(int n) const { return readFx(34 + 2 * n, Kind::S16); }
    void write_FX_AUX_1_Lev(int n, int64_t v) { writeFx(34 + 2 * n, Kind::S16, v); }
    int64_t read_FX_AUX_2_Lev(int n) const { return readFx(66 + 2 * n, Kind::S16); }
    void write_FX_AUX_2_Lev(int n, int64_t v) { writeFx(66 + 2 * n, Kind::S16, v); }
    int64_t read_FX_AUX_1_Rt(int n) const { return readFx(131 + 2 * n, Kind::U8); }
    void write_FX_AUX_1_Rt(int n, int64_t v) { writeFx(131 + 2 * n, Kind::U8, v); }
    int64_t read_FX_AUX_2_Rt(int n) const { return readFx(163 + 2 * n, Kind::U8); }
    void write_FX_AUX_2_Rt(int n, int64_t v) { writeFx(163 + 2 * n, Kind::U8, v); }
    int64_t read_FX_Override_1_Chain() const { return readFx(226, Kind::S16); }
    void write_FX_Override_1_Chain(int64_t v) { writeFx(226, Kind::S16, v); }
    int64_t read_FX_Override_2_Chain() const { return readFx(228, Kind::S16); }
    void write_FX_Override_2_Chain(int64_t v) { writeFx(228, Kind::S16, v); }
    int64_t read_FX_Override_1_Yes() const { return readFx(233, Kind::U8); }
    void write_FX_Override_1_Yes(int64_t v) { writeFx(233, Kind::U8, v); }
    int64_t read_FX_Override_2_Yes() const { return readFx(235, Kind::U8); }
    void write_FX_Override_2_Yes(int64_t v) { writeFx(235, Kind::U8, v); }
    int64_t read_FX_Override_1_Output() const { return readFx(239, Kind::U8); }
    void write_FX_Override_1_Output(int64_t v) { writeFx(239, Kind::U8, v); }
    int64_t read_FX_Override_2_Output() const { return readFx(241, Kind::U8); }
    void write_FX_Override_2_Output(int64_t v) { writeFx(241, Kind::U8, v); }
    int64_t read_FX_Override_1_Mod() const { return readFx(244, Kind::U8); }
    void write_FX_Override_1_Mod(int64_t v) { writeFx(244, Kind::U8, v); }
    int64_t read_FX_Override_2_Mod() const { return readFx(245, Kind::U8); }
    void write_FX_Override_2_Mod(int64_t v) { writeFx(245, Kind::U8, v); }
    // Zone common fields.
    int64_t read_ZONE_Common_Status(int zone) const { return readZone(zone, Section::Zone, 2, Kind::S8); }
    void write_ZONE_Common_Status(int zone, int64_t v) { writeZone(zone, Section::Zone, 2, Kind::S8, v); }
    int64_t read_ZONE_Common_Channel(int zone) const { return readZone(zone, Section::Zone, 3, Kind::U8); }
    void write_ZONE_Common_Channel(int zone, int64_t v) { writeZone(zone, Section::Zone, 3, Kind::U8, v); }
    int64_t read_ZONE_Common_Destination(int zone) const {
        return readZone(zone, Section::Zone, 5, Kind::S8);
    }
    void write_ZONE_Common_Destination(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 5, Kind::S8, v);
    }
    int64_t read_ZONE_Common_Bend_Range_Up_ST(int zone) const {
        return readZone(zone, Section::Zone, 6, Kind::S8);
    }
    void write_ZONE_Common_Bend_Range_Up_ST(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 6, Kind::S8, v);
    }
    int64_t read_ZONE_Common_MIDI_Bank(int zone) const {
        return readZone(zone, Section::Zone, 11, Kind::S16);
    }
    void write_ZONE_Common_MIDI_Bank(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 11, Kind::S16, v);
    }
    int64_t read_ZONE_Common_MIDI_Program(int zone) const {
        return readZone(zone, Section::Zone, 13, Kind::U8);
    }
    void write_ZONE_Common_MIDI_Program(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 13, Kind::U8, v);
    }
    int64_t read_ZONE_Common_Entry_Prog_Chg(int zone) const {
        return readZone(zone, Section::Zone, 14, Kind::S8);
    }
    void write_ZONE_Common_Entry_Prog_Chg(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 14, Kind::S8, v);
    }
    int64_t read_ZONE_Common_Bank_Mode(int zone) const { return readZone(zone, Section::Zone, 15, Kind::S8); }
    void write_ZONE_Common_Bank_Mode(int zone, int64_t v) { writeZone(zone, Section::Zone, 15, Kind::S8, v); }
    int64_t read_ZONE_Common_Key_Zone_Low(int zone) const {
        return readZone(zone, Section::Zone, 18, Kind::U8);
    }
    void write_ZONE_Common_Key_Zone_Low(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 18, Kind::U8, v);
    }
    int64_t read_ZONE_Common_Key_Zone_High(int zone) const {
        return readZone(zone, Section::Zone, 19, Kind::U8);
    }
    void write_ZONE_Common_Key_Zone_High(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 19, Kind::U8, v);
    }
    int64_t read_ZONE_Common_Note_Map(int zone) const { return readZone(zone, Section::Zone, 20, Kind::S8); }
    void write_ZONE_Common_Note_Map(int zone, int64_t v) { writeZone(zone, Section::Zone, 20, Kind::S8, v); }
    int64_t read_ZONE_Common_Transpose(int zone) const {
        return readZone(zone, Section::Zone, 21, Kind::S16);
    }
    void write_ZONE_Common_Transpose(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 21, Kind::S16, v);
    }
    int64_t read_ZONE_Common_Arp_OffOn(int zone) const { return readZone(zone, Section::Zone, 23, Kind::S8); }
    void write_ZONE_Common_Arp_OffOn(int zone, int64_t v) { writeZone(zone, Section::Zone, 23, Kind::S8, v); }
    int64_t read_ZONE_Common_Vel_Scale(int zone) const {
        return readZone(zone, Section::Zone, 27, Kind::S16);
    }
    void write_ZONE_Common_Vel_Scale(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 27, Kind::S16, v);
    }
    int64_t read_ZONE_Common_Vel_Offset(int zone) const {
        return readZone(zone, Section::Zone, 29, Kind::S16);
    }
    void write_ZONE_Common_Vel_Offset(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 29, Kind::S16, v);
    }
    int64_t read_ZONE_Common_Velocity_Low(int zone) const {
        return readZone(zone, Section::Zone, 31, Kind::U8);
    }
    void write_ZONE_Common_Velocity_Low(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 31, Kind::U8, v);
    }
    int64_t read_ZONE_Common_Velocity_High(int zone) const {
        return readZone(zone, Section::Zone, 32, Kind::U8);
    }
    void write_ZONE_Common_Velocity_High(int zone, int64_t v) {
        writeZone(zone, Section::Zone, 32, Kind::U8, v);
    }
    int64_t read_ZONE_Common_Vel_Curve(int zone) const { return readZone(zone, Section::Zone, 33, Kind::U8); }
    void write_ZONE_Common_Vel_Curve(int zone, int64_t v) { writeZone(zone, Section::Zone, 33, Kind::U8, v); }
    int64_t read_ZONE_Common_Mode(int zone) const { return readZone(zone, Section::Zone, 34, Kind::U8); }
    void write_ZONE_Common_Mode(int zone, int64_t v) { writeZone(zone, Section::Zone, 34, Kind::U8, v); }
    int64_t read_ZONE_Common_ModeFixed(int zone) const { return readZone(zone, Section::Zone, 35, Kind::U8); }
    void write_ZONE_Common_ModeFixed(int zone, int64_t v) { writeZone(zone, Section::Zone, 35, Kind::U8, v); }
    int64_t read_ZONE_Common_Program(int zone) const {
        return readZone(zone, Section::ProgramGroup, 0, Kind::S16);
    }
    void write_ZONE_Common_Program(int zone, int64_t v) {
        writeZone(zone, Section::ProgramGroup, 0, Kind::S16, v);
    }
    int64_t read_ZONE_Common_Bend_Range_Dn_ST(int zone) const {
        return readZone(zone, Section::ProgramGroup, 2, Kind::S8);
    }
    void write_ZONE_Common_Bend_Range_Dn_ST(int zone, int64_t v) {
        writeZone(zone, Section::ProgramGroup, 2, Kind::S8, v);
    }
    int64_t read_ZONE_Common_Volume(int zone) const {
        return readZone(zone, Section::EntryList, 11, Kind::S8);
    }
    void write_ZONE_Common_Volume(int zone, int64_t v) {
        writeZone(zone, Section::EntryList, 11, Kind::S8, v);
    }
    int64_t read_ZONE_Common_Pan(int zone) const { return readZone(zone, Section::EntryList, 15, Kind::S8); }
    void write_ZONE_Common_Pan(int zone, int64_t v) { writeZone(zone, Section::EntryList, 15, Kind::S8, v); }
    // Controller item fields; item n of the zone's controller list.
    int64_t read_ZONE_Control_Mode(int zone, int item) const {
        return readItem(zone, List::Controls, item, 3, Kind::S8);
    }
    // A Mode decides the item's size: sent, never stored (the zone is asked for again).
    void write_ZONE_Control_Mode(int, int, int64_t) {}
    int64_t read_ZONE_Control_Destination(int zone, int item) const {
        return readItem(zone, List::Controls, item, 4, Kind::S16);
    }
    void write_ZONE_Control_Destination(int zone, int item, int64_t v) {
        writeItem(zone, List::Controls, item, 4, Kind::S16, v);
    }
    int64_t read_ZONE_Control_Scale(int zone, int item) const {
        return readItem(zone, List::Controls, item, 14, Kind::S16);
    }
    void write_ZONE_Control_Scale(int zone, int item, int64_t v) {
        writeItem(zone, List::Controls, item, 14, Kind::S16, v);
    }
    int64_t read_ZONE_Control_Offset(int zone, int item) const {
        return readItem(zone, List::Controls, item, 16, Kind::S16);
    }
    void write_ZONE_Control_Offset(int zone, int item, int64_t v) {
        writeItem(zone, List::Controls, item, 16, Kind::S16, v);
    }
    int64_t read_ZONE_Control_Curve(int zone, int item) const {
        return readItem(zone, List::Controls, item, 18, Kind::S8);
    }
    void write_ZONE_Control_Curve(int zone, int item, int64_t v) {
        writeItem(zone, List::Controls, item, 18, Kind::S8, v);
    }
    int64_t read_ZONE_Control_EntryPos(int zone, int item) const {
        return readItem(zone, List::Controls, item, 21, Kind::S8);
    }
    void write_ZONE_Control_EntryPos(int zone, int item, int64_t v) {
        writeItem(zone, List::Controls, item, 21, Kind::S8, v);
    }
    int64_t read_ZONE_Control_ExitValue(int zone, int item) const {
        return readItem(zone, List::Controls, item, 23, Kind::S8);
    }
    void write_ZONE_Control_ExitValue(int zone, int item, int64_t v) {
        writeItem(zone, List::Controls, item, 23, Kind::S8, v);
    }
    // Switch item fields (switches, pads and key controls).
    int64_t read_ZONE_Switch_Type(int zone, int item) const {
        return readItem(zone, List::Switches, item, 3, Kind::S8);
    }
    void write_ZONE_Switch_Type(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 3, Kind::S8, v);
    }
    int64_t read_ZONE_Switch_Mode(int zone, int item) const {
        return readItem(zone, List::Switches, item, 4, Kind::S8);
    }
    void write_ZONE_Switch_Mode(int, int, int64_t) {}
    int64_t read_ZONE_Switch_Destination(int zone, int item) const {
        return readItem(zone, List::Switches, item, 5, Kind::S16);
    }
    void write_ZONE_Switch_Destination(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 5, Kind::S16, v);
    }
    int64_t read_ZONE_Switch_ONValue(int zone, int item) const {
        return readItem(zone, List::Switches, item, 25, Kind::S16);
    }
    void write_ZONE_Switch_ONValue(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 25, Kind::S16, v);
    }
    int64_t read_ZONE_Switch_OFFValue(int zone, int item) const {
        return readItem(zone, List::Switches, item, 27, Kind::S16);
    }
    void write_ZONE_Switch_OFFValue(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 27, Kind::S16, v);
    }
    int64_t read_ZONE_Switch_EntryState(int zone, int item) const {
        return readItem(zone, List::Switches, item, 33, Kind::S8);
    }
    void write_ZONE_Switch_EntryState(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 33, Kind::S8, v);
    }
    int64_t read_ZONE_Switch_ExitState(int zone, int item) const {
        return readItem(zone, List::Switches, item, 35, Kind::S8);
    }
    void write_ZONE_Switch_ExitState(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 35, Kind::S8, v);
    }
    int64_t read_ZONE_Switch_Velocity(int zone, int item) const {
        return readItem(zone, List::Switches, item, 45, Kind::S8);
    }
    void write_ZONE_Switch_Velocity(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 45, Kind::S8, v);
    }
    int64_t read_ZONE_Switch_Trigger(int zone, int item) const {
        return readItem(zone, List::Switches, item, 54, Kind::S8);
    }
    void write_ZONE_Switch_Trigger(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 54, Kind::S8, v);
    }
    int64_t read_ZONE_Switch_DoKey(int zone, int item) const {
        return readItem(zone, List::Switches, item, 54, Kind::S8);
    }
    void write_ZONE_Switch_DoKey(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 54, Kind::S8, v);
    }
    int64_t read_ZONE_Switch_Do(int zone, int item) const {
        return readItem(zone, List::Switches, item, 55, Kind::S8);
    }
    void write_ZONE_Switch_Do(int zone, int item, int64_t v) {
        writeItem(zone, List::Switches, item, 55, Kind::S8, v);
    }
    int64_t read_ZONE_Switch_Key(int zone, int item, int key) const;
    void write_ZONE_Switch_Key(int zone, int item, int key, int64_t v);
    // Riff fields.
    int64_t read_RIFF_Active(int zone) const { return readZone(zone, Section::Riff, 2, Kind::S8); }
    void write_RIFF_Active(int zone, int64_t v) { writeZone(zone, Section::Riff, 2, Kind::S8, v); }
    int64_t read_RIFF_Song(int zone) const { return readZone(zone, Section::Riff, 3, Kind::S32); }
    void write_RIFF_Song(int zone, int64_t v) { writeZone(zone, Section::Riff, 3, Kind::S32, v); }
    int64_t read_RIFF_Loop(int zone) const { return readZone(zone, Section::Riff, 7, Kind::S8); }
    void write_RIFF_Loop(int zone, int64_t v) { writeZone(zone, Section::Riff, 7, Kind::S8, v); }
    int64_t read_RIFF_RecChannel(int zone) const { return readZone(zone, Section::Riff, 8, Kind::S8); }
    void write_RIFF_RecChannel(int zone, int64_t v) { writeZone(zone, Section::Riff, 8, Kind::S8, v); }
    int64_t read_RIFF_Transpose(int zone) const { return readZone(zone, Section::Riff, 9, Kind::S8); }
    void write_RIFF_Transpose(int zone, int64_t v) { writeZone(zone, Section::Riff, 9, Kind::S8, v); }
    int64_t read_RIFF_RootNote(int zone) const { return readZone(zone, Section::Riff, 10, Kind::S8); }
    void write_RIFF_RootNote(int zone, int64_t v) { writeZone(zone, Section::Riff, 10, Kind::S8, v); }
    int64_t read_RIFF_TriggerLow(int zone) const { return readZone(zone, Section::Riff, 11, Kind::S8); }
    void write_RIFF_TriggerLow(int zone, int64_t v) { writeZone(zone, Section::Riff, 11, Kind::S8, v); }
    int64_t read_RIFF_TriggerHigh(int zone) const { return readZone(zone, Section::Riff, 12, Kind::S8); }
    void write_RIFF_TriggerHigh(int zone, int64_t v) { writeZone(zone, Section::Riff, 12, Kind::S8, v); }
    int64_t read_RIFF_ReleaseLow(int zone) const { return readZone(zone, Section::Riff, 13, Kind::S8); }
    void write_RIFF_ReleaseLow(int zone, int64_t v) { writeZone(zone, Section::Riff, 13, Kind::S8, v); }
    int64_t read_RIFF_ReleaseHigh(int zone) const { return readZone(zone, Section::Riff, 14, Kind::S8); }
    void write_RIFF_ReleaseHigh(int zone, int64_t v) { writeZone(zone, Section::Riff, 14, Kind::S8, v); }
    int64_t read_RIFF_CondRel(int zone) const { return readZone(zone, Section::Riff, 15, Kind::S8); }
    void write_RIFF_CondRel(int zone, int64_t v) { writeZone(zone, Section::Riff, 15, Kind::S8, v); }
    int64_t read_RIFF_Local(int zone) const { return readZone(zone, Section::Riff, 16, Kind::S8); }
    void write_RIFF_Local(int zone, int64_t v) { writeZone(zone, Section::Riff, 16, Kind::S8, v); }
    int64_t read_RIFF_SyncZone(int zone) const { return readZone(zone, Section::Riff, 17, Kind::S8); }
    void write_RIFF_SyncZone(int zone, int64_t v) { writeZone(zone, Section::Riff, 17, Kind::S8, v); }
    int64_t read_RIFF_SyncType(int zone) const { return readZone(zone, Section::Riff, 18, Kind::S8); }
    void write_RIFF_SyncType(int zone, int64_t v) { writeZone(zone, Section::Riff, 18, Kind::S8, v); }
    int64_t read_RIFF_Tempo(int zone) const { return readZone(zone, Section::Riff, 19, Kind::S16); }
    void write_RIFF_Tempo(int zone, int64_t v) { writeZone(zone, Section::Riff, 19, Kind::S16, v); }
    int64_t read_RIFF_SrcTrack(int zone) const { return readZone(zone, Section::Riff, 23, Kind::S8); }
    void write_RIFF_SrcTrack(int zone, int64_t v) { writeZone(zone, Section::Riff, 23, Kind::S8, v); }
    int64_t read_RIFF_Start_1(int zone) const { return readZone(zone, Section::Riff, 27, Kind::S32); }
    void write_RIFF_Start_1(int zone, int64_t v) { writeZone(zone, Section::Riff, 27, Kind::S32, v); }
    int64_t read_RIFF_Stop_1(int zone) const { return readZone(zone, Section::Riff, 31, Kind::S32); }
    void write_RIFF_Stop_1(int zone, int64_t v) { writeZone(zone, Section::Riff, 31, Kind::S32, v); }
    int64_t read_RIFF_TickOffset(int zone) const { return readZone(zone, Section::Riff, 36, Kind::S16); }
    void write_RIFF_TickOffset(int zone, int64_t v) { writeZone(zone, Section::Riff, 36, Kind::S16, v); }
    // Arpeggiator fields (read only; the tempo below is the one written).
    int64_t read_ZONE_Arp_KeyRangeL(int zone) const { return readZone(zone, Section::Arp, 4, Kind::S8); }
    int64_t read_ZONE_Arp_KeyRangeH(int zone) const { return readZone(zone, Section::Arp, 5, Kind::S8); }
    int64_t read_ZONE_Arp_State(int zone) const { return readZone(zone, Section::Arp, 6, Kind::S8); }
    int64_t read_ZONE_Arp_Latch(int zone) const { return readZone(zone, Section::Arp, 7, Kind::S8); }
    int64_t read_ZONE_Arp_PlayOrder(int zone) const { return readZone(zone, Section::Arp, 8, Kind::S8); }
    int64_t read_ZONE_Arp_VelocityPattern(int zone) const {
        return readZone(zone, Section::Arp, 11, Kind::S8);
    }
    int64_t read_ZONE_Arp_Beats(int zone) const { return readZone(zone, Section::Arp, 13, Kind::S8); }
    int64_t read_ZONE_Arp_Duration(int zone) const { return readZone(zone, Section::Arp, 15, Kind::S8); }
    int64_t read_ZONE_Arp_Velocity(int zone) const { return readZone(zone, Section::Arp, 18, Kind::S8); }
    int64_t read_ZONE_Arp_VelocityFixed(int zone) const { return readZone(zone, Section::Arp, 19, Kind::S8); }
    int64_t read_ZONE_Arp_ShiftAmt(int zone) const { return readZone(zone, Section::Arp, 21, Kind::S8); }
    int64_t read_ZONE_Arp_ShiftLimit(int zone) const { return readZone(zone, Section::Arp, 22, Kind::S8); }
    int64_t read_ZONE_Arp_LimitOption(int zone) const { return readZone(zone, Section::Arp, 23, Kind::S8); }
    int64_t read_ZONE_Arp_ShiftMode(int zone) const { return readZone(zone, Section::Arp, 26, Kind::S8); }
    int64_t read_ZONE_Arp_DurationMode(int zone) const { return readZone(zone, Section::Arp, 37, Kind::S8); }
    int64_t read_ZONE_Arp_DurationPattern(int zone) const {
        return readZone(zone, Section::Arp, 39, Kind::S8);
    }
    int64_t read_ZONE_Arp_Mode(int zone) const { return readZone(zone, Section::Arp, 41, Kind::S8); }
    int64_t read_ZONE_Arp_ShiftPattern(int zone) const { return readZone(zone, Section::Arp, 45, Kind::S8); }
    int64_t read_ZONE_Arp_ArpPreset(int zone) const { return readZone(zone, Section::Arp, 23, Kind::S8); }

    // Effect allocation: the byte at 2 + n, plus the byte at 18 + n when it is not 0.
    int64_t read_FX_Allocation(int n) const;
    // The allocation is stored by the instrument; the next effect dump brings it back.
    void write_FX_Allocation(int, int64_t) {}
    // Exit volume and pan have no known bytes in the image: shown as 0, sent but not stored.
    int64_t read_ZONE_Common_VolExit(int) const { return 0; }
    void write_ZONE_Common_VolExit(int, int64_t) {}
    int64_t read_ZONE_Common_PanExit(int) const { return 0; }
    void write_ZONE_Common_PanExit(int, int64_t) {}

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
    int64_t read_RIFF_TempoFractional(int) const { return 0; }
    void write_RIFF_TempoFractional(int, int64_t) {}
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
    // A tempo in whole BPM becomes the riff tempo in hundredths.
    void write_RIFF_TempoBPM(int zone, int64_t v) { write_RIFF_Tempo(zone, v * 100); }

    int64_t read_ZONE_Arp_SyncType(int zone) const;
    int64_t read_ZONE_Arp_NumberSteps(int zone) const;
    int64_t read_ZONE_Arp_Tempo(int zone) const { return readZone(zone, Section::Arp, 16, Kind::S16); }
    void write_ZONE_Arp_Tempo(int zone, int64_t v) { writeZone(zone, Section::Arp, 16, Kind::S16, v); }
    int64_t read_ZONE_Arp_SQ_NOTE(int zone, int step) const { return readStep(zone, 0, step); }
    int64_t read_ZONE_Arp_SQ_VEL(int zone, int step) const { return readStep(zone, 1, step); }
    int64_t read_ZONE_Arp_SQ_DUR(int zone, int step) const { return readStep(zone, 2, step); }
    int64_t read_ZONE_Arp_SQ_BEAT(int zone, int step) const { return readStep(zone, 3, step); }

    // Multi tempo: the tempo field of zone 0's arpeggiator, in hundredths of a BPM.
    int64_t read_TEMPO_ClockSource() const;
    int64_t read_TEMPO_BPM() const;
    int64_t read_TEMPO_Fract() const;
    void write_TEMPO_ClockSource(int64_t v);
    void write_TEMPO_BPM(int64_t v);
    void write_TEMPO_Fract(int64_t v);

    // Parameter dispatch by page, zone and number; reads give 0 and writes
    // store nothing where the address leads nowhere. Nothing is sent.
    int64_t r_MULTI_PAR_VALUE(int page, int zone, int number);
    void w_MULTI_PAR_VALUE(int page, int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_base(int number);
    void w_MULTI_PAR_VALUE_base(int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_fx(int zone, int number);
    void w_MULTI_PAR_VALUE_fx(int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_Zone_Common(int zone, int number);
    void w_MULTI_PAR_VALUE_Zone_Common(int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_Zone_Control(int zone, int number);
    void w_MULTI_PAR_VALUE_Zone_Control(int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_Ribbon_Control(int zone, int number) {
        return r_MULTI_PAR_VALUE_Zone_Control(zone, number);
    }
    int64_t r_MULTI_PAR_VALUE_Zone_Switch(int zone, int number) {
        return readSwitchGroup(zone, number, kSwitchPage);
    }
    void w_MULTI_PAR_VALUE_Zone_Switch(int zone, int number, int64_t v) {
        writeSwitchGroup(zone, number, v, kSwitchPage);
    }
    int64_t r_MULTI_PAR_VALUE_Zone_Pad(int zone, int number) {
        return readSwitchGroup(zone, number, kPadPage);
    }
    void w_MULTI_PAR_VALUE_Zone_Pad(int zone, int number, int64_t v) {
        writeSwitchGroup(zone, number, v, kPadPage);
    }
    int64_t r_MULTI_PAR_VALUE_Zone_KeyCon(int zone, int number) {
        return readSwitchGroup(zone, number, kKeyPage);
    }
    void w_MULTI_PAR_VALUE_Zone_KeyCon(int zone, int number, int64_t v) {
        writeSwitchGroup(zone, number, v, kKeyPage);
    }
    int64_t r_MULTI_PAR_VALUE_riff(int zone, int number);
    void w_MULTI_PAR_VALUE_riff(int zone, int number, int64_t value);
    int64_t r_MULTI_PAR_VALUE_arp(int zone, int number);

    // Values that come with the zone additional data and are not kept in the
    // image: zone-common number 96 and the per-key velocities (switch codes
    // 20 to 28, by whole parameter number). The multi parameter grid shows them.
    int64_t AdditionalZoneValue() const { return m_additionalZone96; }
    void setAdditionalZoneValue(int64_t v) { m_additionalZone96 = v; }
    int64_t AdditionalSwitchValue(int number) const;
    void setAdditionalSwitchValue(int number, int64_t v) { m_additionalSwitch[number] = v; }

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
    QStringList DisplayLines();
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

    // Controllers assigned to volume (7) and pan (10).
    int64_t Find_Controller_Match(int zone, int base, int cc);
    int64_t Find_Controller_Volume(int zone) { return findController(zone, 7); }
    int64_t Find_Controller_Pan(int zone) { return findController(zone, 10); }
    int64_t is_Controller_Volume(int zone, int number) { return isController(zone, number, 7); }
    int64_t is_Controller_Pan(int zone, int number) { return isController(zone, number, 10); }
    static std::vector<int64_t> Array_controller_Slider_NQ2();
    static std::vector<int64_t> Array_controller_Slider_TVO();
    static std::vector<int64_t> Array_controller_Slider_TK3();

private:
    enum class Kind : uint8_t { U8, S8, S16, S32 };
    enum class Section : uint8_t { Zone, ProgramGroup, EntryList, Riff, Arp };
    enum class List : uint8_t { Controls, Switches };
    static constexpr int kSwitchPage = 0, kPadPage = 1, kKeyPage = 2;

    static int64_t width(Kind k);
    int64_t readAt(int64_t pos, Kind k) const;
    void writeAt(int64_t pos, Kind k, int64_t v);
    int64_t readBase(int64_t pos) const { return DATA.byteAt(pos); }
    void writeBase(int64_t pos, int64_t v) { DATA.setByte(pos, int(v & 0xFF)); }
    int64_t readFx(int64_t off, Kind k) const { return readAt(Offset_FXData() + off, k); }
    void writeFx(int64_t off, Kind k, int64_t v) { writeAt(Offset_FXData() + off, k, v); }
    // The position of a field and whether it lies inside what it addresses.
    bool sectionField(int zone, Section s, int64_t off, Kind k, int64_t& pos) const;
    int64_t readZone(int zone, Section s, int64_t off, Kind k) const;
    void writeZone(int zone, Section s, int64_t off, Kind k, int64_t v);
    int64_t itemPosition(int zone, List list, int item) const;
    bool itemField(int zone, List list, int item, int64_t off, Kind k, int64_t& pos) const;
    int64_t readItem(int zone, List list, int item, int64_t off, Kind k) const;
    void writeItem(int zone, List list, int item, int64_t off, Kind k, int64_t v);
    int64_t readStep(int zone, int lane, int step) const;
    bool zoneWalked(int zone) const;
    static int64_t tickPart(int64_t ticks, int part);
    static int64_t withTickPart(int64_t ticks, int part, int64_t value);
    int64_t readSwitchGroup(int zone, int number, int page);
    void writeSwitchGroup(int zone, int number, int64_t v, int page);
    int64_t findController(int zone, int cc);
    int64_t isController(int zone, int number, int cc);
    void applyWalk(const MultiZoneWalk::Result& walk);
    bool rebuild(const std::vector<MemoryBlock>& zones);
    bool sendPart(const DumpPart& part);
    void askZoneAgain();

    std::vector<MultiZoneWalk::Zone> m_zones;
    // Item positions of each walked zone, found once per walk.
    std::vector<std::vector<int64_t>> m_controlItems, m_switchItems;
    std::array<int64_t, 17> m_relSyncZone{}, m_relSyncType{}, m_riffVelocity{}, m_riffDuration{};
    int64_t m_additionalZone96 = 0;
    std::map<int, int64_t> m_additionalSwitch;
    LifeToken m_life; // the zone commands' deferred requests die with the multi
};
