#pragma once

#include "midi/ProtocolCodes.h"
#include "model/MultiZoneWalk.h"
#include "model/OnDemand.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class MultiClass;

// A stored multi exactly as the instrument keeps it: the
// 20-byte name, then the instrument's object bytes, in the old or the new
// layout told apart by the version bytes. Zones are found by the same zone
// walk as the edit multi's; an operation that needs a zone the walk could not
// establish reads nothing and writes nothing.
class ObjMultiClass {
public:
    static constexpr int kObjectType = codeOf(ObjectType::Multi);

    MemoryBlock DATA;
    // The image last written to the instrument by a user transfer; empty (and
    // costing a pointer) until then.
    OnDemand<MemoryBlock> mDATA;
    bool ROM = false;
    int Version_Mj = 0;
    int Version_Mn = 0;
    bool Ob_New = false;

    using ZoneTable = std::array<int64_t, 17>;
    // Where the zones lie, as the last Calculate_Offsets found them. They take
    // their memory on first write: most multis of the store stay empty.
    struct ZoneTables {
        ZoneTable Zone_Length{}, Zone_Offset{}, Ob_Zone_Status{}, Ob_Zone_program{}, Ob_Zone_Channel{},
            Ob_Zone_LowKey{}, Ob_Zone_HighKey{}, Ob_Zone_Vel_min{}, Ob_Zone_Vel_max{}, Ob_Zone_Arp_Len{},
            Ob_Zone_Arp_Offset{}, Zone_EntryExit_Offset{};
    };
    const ZoneTables& Zones() const { return m_tables.get(); }

    bool OK() const { return !DATA.isEmpty(); }
    static MemoryBlock Empty() { return MemoryBlock(); }

    // Layout from the current image (images under 100 bytes count as the old layout).
    void Version_Multi();
    int64_t Offset_ZoneNo();
    int64_t Offset_Zone_One();
    int FUN_Zone_Count();
    // Fills the tables; false (with a log line) when the zones do not fit the image.
    bool Calculate_Offsets();
    int WalkedZones() const { return m_walked; }
    int Zone_Version(int zone);
    void Stamp_Version() {}
    void Stamp_Version_Zone(int) {}
    QString Write_offsets(int) { return QString(); }

    MemoryBlock GET_BASE() const;
    MemoryBlock GET_FXData();
    MemoryBlock GET_ZONE(int zone);
    int64_t FUN_Zone_Program(int zone);
    std::array<int64_t, 5> ZoneSumValues(int zone);
    QByteArray Name() const;
    void ReName(const QByteArray& name);
    bool Change_Zone_Prg(int zone, int64_t program);
    std::vector<int64_t> Get_ObjDep_Setup();

    void CopyFrom(const MemoryBlock& block) { DATA = block; }
    void mCopyFrom(const MemoryBlock& block) { mDATA.get() = block; }
    void PUT(const MemoryBlock& objectBytes, const MemoryBlock& nameBytes);
    QByteArray Format_STP(int id) const;
    // Reads the image back from a record; false (image unchanged) when the
    // record is under 100 bytes or its inner tags are not whole.
    bool U_Format_STP(const QByteArray& record);
    MemoryBlock EXPORT_Base() const;
    bool IMPORT_Base(const MemoryBlock& block);
    MemoryBlock EXPORT_FXData();
    bool IMPORT_Zone(int zone, const MemoryBlock& packed);
    void New_Setup();
    // Hands the image to the edit multi; false when there is none or it was refused.
    bool Bring_Multi_Obj(int unused, MultiClass& editMulti) const;

    // Queues the object write to slot id; see Write_Module::SpoolStored.
    void Spool_Object(int64_t id, bool onlyChanged) const;
    void Spool_Object_USER(int64_t id) const;
    // The label of this multi's object write: "Multi: 0005 NAME".
    QString SpoolLabel(int number) const;
    // Writes this multi at once (a fresh queue when newQueue).
    void Send_ROM(int number, bool newQueue);
    // Shows the zones in the main window's zone strips.
    void SetV_SetupSum();
    // The zone summary strips: one five-value record per zone, at most 16.
    std::vector<std::array<int64_t, 5>> SetupSumRows();

private:
    const MultiZoneWalk::Layout& layout() const;
    bool zoneWalked(int zone) const;
    OnDemand<ZoneTables> m_tables;
    std::vector<MultiZoneWalk::Zone> m_zones;
    int m_walked = 0;
};
