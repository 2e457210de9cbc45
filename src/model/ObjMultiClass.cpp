/*
 * Reads and edits a stored multi directly in its byte image. The version bytes choose the layout,
 * the layout gives the zone count and the first zone, and Calculate_Offsets walks the zones from
 * there into m_zones and the offset tables. Zone methods repeat that walk before they use a zone,
 * so that they follow the image in hand. Records and packed blocks are checked before they replace
 * image bytes, and writes to the instrument go through the transmit queue.
 */
#include "model/ObjMultiClass.h"

#include "state/Declaration_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/RecordText.h"
#include "platform/ErrorPolicy.h"

#include <stdexcept>

namespace {

// For id 5 the nested tags give Set**Dat*>0005Set*-Dat*>, the image, <Set*-Dat*<Set**Dat*0005.
const QByteArray kOuterStart = "Set**Dat*>";
const QByteArray kOuterEnd = "<Set**Dat*";
const QByteArray kInnerStart = "Set*-Dat*>";
const QByteArray kInnerEnd = "<Set*-Dat*";

void logStored(const QString& message) {
    Platform::LogError("stored multi", qPrintable(message));
}

} // namespace

void ObjMultiClass::Version_Multi() {
    if (DATA.size() < MultiZoneWalk::kMinImage) {
        Ob_New = false;
        return;
    }
    Version_Mj = DATA.byteAt(23);
    Version_Mn = DATA.byteAt(24);
    // Version 3.11 takes the new layout; 3.10 and 4.0 both take the old one.
    Ob_New = Version_Mj == 3 && Version_Mn > 10;
}

// Relies on Ob_New, so Version_Multi must have run on the current image first.
const MultiZoneWalk::Layout& ObjMultiClass::layout() const {
    return Ob_New ? MultiZoneWalk::NewLayout : MultiZoneWalk::OldLayout;
}

int64_t ObjMultiClass::Offset_ZoneNo() {
    // Always from the image in hand: a layout remembered from an earlier image
    // would read another image's zone count from the wrong byte.
    Version_Multi();
    return layout().zoneCountOffset;
}

int64_t ObjMultiClass::Offset_Zone_One() {
    Version_Multi();
    return layout().firstZoneOffset;
}

int ObjMultiClass::FUN_Zone_Count() {
    const int64_t at = Offset_ZoneNo();
    return DATA.size() > at ? DATA.byteAt(at) : 0;
}

bool ObjMultiClass::Calculate_Offsets() {
    if (DATA.size() < MultiZoneWalk::kMinImage)
        return false;
    // Comes before layout() is asked below: counting the zones refreshes Ob_New on the way.
    const int count = FUN_Zone_Count();
    const auto walk = MultiZoneWalk::Walk(DATA, layout(), count);
    // Zones placed before a failed walk ended are kept, so they stay usable although the result is
    // false.
    m_zones = walk.zones;
    m_walked = int(m_zones.size());
    for (size_t i = 0; i < m_zones.size(); ++i) {
        ZoneTables& t = m_tables.get();
        const auto& z = m_zones[i];
        t.Zone_Offset.at(i) = z.offset;
        t.Zone_Length.at(i) = z.length;
        // The tables hold positions in the image, not values: a zone at 300 has its status at 302
        // and its low key at 318.
        t.Ob_Zone_Status.at(i) = z.offset + 2;
        t.Ob_Zone_Channel.at(i) = z.offset + 3;
        t.Ob_Zone_LowKey.at(i) = z.offset + 18;
        t.Ob_Zone_HighKey.at(i) = z.offset + 19;
        t.Ob_Zone_Vel_min.at(i) = z.offset + 31;
        t.Ob_Zone_Vel_max.at(i) = z.offset + 32;
        t.Ob_Zone_Arp_Offset.at(i) = z.arp + 1;
        // A negative length means the walk found no pattern length; the table entry is then left
        // as it was.
        if (z.arpPatternLength >= 0)
            t.Ob_Zone_Arp_Len.at(i) = z.arpPatternLength;
        t.Ob_Zone_program.at(i) = z.program + 1;
        t.Zone_EntryExit_Offset.at(i) = z.entryExit;
    }
    if (!walk.ok)
        logStored(walk.error);
    return walk.ok;
}

// Separates two cases: a number outside 0 to 16 is a caller's error and throws, while a zone the
// walk did not reach gives false.
bool ObjMultiClass::zoneWalked(int zone) const {
    if (zone < 0 || zone > 16)
        throw std::out_of_range("multi zone number outside 0..16");
    return zone < m_walked;
}

int ObjMultiClass::Zone_Version(int zone) {
    Calculate_Offsets();
    return zoneWalked(zone) ? DATA.byteAt(m_zones[size_t(zone)].offset + 1) : 0;
}

MemoryBlock ObjMultiClass::GET_BASE() const {
    if (DATA.size() <= 23)
        return Empty();
    // The base is the 45 bytes from 23 to 67; an image that ends earlier gives the part it has, 27
    // bytes for one of 50.
    return DATA.mid(23, std::min<int64_t>(45, DATA.size() - 23));
}

MemoryBlock ObjMultiClass::GET_FXData() {
    if (!OK())
        return Empty();
    // The effect data fills the gap between the zone count byte and the first zone, so its length
    // follows from the layout.
    const int64_t from = Offset_ZoneNo() + 1;
    const int64_t to = std::min(Offset_Zone_One(), DATA.size());
    return from < to ? DATA.mid(from, to - from) : Empty();
}

MemoryBlock ObjMultiClass::GET_ZONE(int zone) {
    if (!OK())
        return Empty();
    Calculate_Offsets();
    if (!zoneWalked(zone))
        return Empty();
    return DATA.mid(m_zones[size_t(zone)].offset, m_zones[size_t(zone)].length);
}

int64_t ObjMultiClass::FUN_Zone_Program(int zone) {
    Calculate_Offsets();
    return zoneWalked(zone) ? DATA.int16BE(m_zones[size_t(zone)].program + 1) : 0;
}

std::array<int64_t, 5> ObjMultiClass::ZoneSumValues(int zone) {
    Calculate_Offsets();
    if (!zoneWalked(zone))
        return {};
    return MultiZoneWalk::ZoneSummary(DATA, m_zones[size_t(zone)]);
}

QByteArray ObjMultiClass::Name() const {
    return MultiZoneWalk::ImageName(DATA);
}

void ObjMultiClass::ReName(const QByteArray& name) {
    if (!OK())
        return;
    // Bytes behind a short name are cleared so that nothing of the old name remains; a longer name
    // is cut at 20.
    for (int i = 0; i < 20 && i < DATA.size(); ++i)
        DATA.setByte(i, i < name.size() ? uint8_t(name[i]) : 0);
}

bool ObjMultiClass::Change_Zone_Prg(int zone, int64_t program) {
    if (DATA.size() < MultiZoneWalk::kMinImage)
        return false;
    Calculate_Offsets();
    if (!zoneWalked(zone))
        return false;
    const int64_t at = m_zones[size_t(zone)].program + 1;
    // Program 300 is stored as 1 and 44; the low byte is worked out from the high byte as it was
    // stored.
    const int64_t high = program / 256;
    DATA.setByte(at, int(high));
    DATA.setByte(at + 1, int(program - 256 * DATA.byteAt(at)));
    return true;
}

std::vector<int64_t> ObjMultiClass::Get_ObjDep_Setup() {
    std::vector<int64_t> programs;
    Calculate_Offsets();
    // One entry for each walked zone in zone order, so a program used by two zones appears twice.
    for (int z = 0; z < m_walked; ++z)
        programs.push_back(DATA.int16BE(m_zones[size_t(z)].program + 1));
    return programs;
}

void ObjMultiClass::PUT(const MemoryBlock& objectBytes, const MemoryBlock& nameBytes) {
    // The name goes in front because the image starts with it; DATA is replaced once the joined
    // image is complete.
    MemoryBlock image = nameBytes;
    image.append(objectBytes);
    DATA = std::move(image);
}

QByteArray ObjMultiClass::Format_STP(int id) const {
    const QByteArray number = QByteArray::number(id).rightJustified(4, '0');
    return kOuterStart + number + kInnerStart + DATA.toByteArray() + kInnerEnd + kOuterEnd + number;
}

bool ObjMultiClass::U_Format_STP(const QByteArray& record) {
    if (record.size() < MultiZoneWalk::kMinImage)
        return false;
    const qsizetype start = record.indexOf(kInnerStart);
    if (start < 0) {
        logStored(QStringLiteral("record without its start tag refused"));
        return false;
    }
    const qsizetype bodyStart = start + kInnerStart.size();
    // The image may hold any bytes, the end tag's included: the image ends at the
    // end tag that the record's closing tag follows, or that ends the record.
    qsizetype end = record.endsWith(kInnerEnd) && record.size() - kInnerEnd.size() >= bodyStart
                        ? record.size() - kInnerEnd.size()
                        : record.indexOf(kInnerEnd + kOuterEnd, bodyStart);
    // Without the closing outer tag right behind it, the first inner end tag after the body's
    // start has to do.
    if (end < 0)
        end = record.indexOf(kInnerEnd, std::max<qsizetype>(bodyStart, 14));
    if (end < 0) {
        logStored(QStringLiteral("record without its end tag refused"));
        return false;
    }
    const QByteArray image = SharedBytesScope::Slice(record, bodyStart, end - bodyStart);
    if (RecordText::TooShortForRecord(image, kInnerStart, kInnerEnd)) {
        logStored(QStringLiteral("record with a damaged image refused"));
        return false;
    }
    // Reached after the checks, so a refused record leaves the old image in place.
    DATA = MemoryBlock::fromByteArray(image);
    return true;
}

MemoryBlock ObjMultiClass::EXPORT_Base() const {
    // The name travels as plain bytes in front; the packing covers the base behind it.
    MemoryBlock out = DATA.mid(0, std::min<int64_t>(20, DATA.size()));
    out.append(MIDI_codec_Module::Data_Pack(GET_BASE()));
    return out;
}

bool ObjMultiClass::IMPORT_Base(const MemoryBlock& block) {
    if (!OK())
        New_Setup();
    const MemoryBlock base =
        MIDI_codec_Module::Data_Unpack(block.size() > 20 ? block.mid(20, block.size() - 20) : MemoryBlock());
    // 68 is 23 + 45, the end of the base in the image; both sides are checked before a byte is
    // changed.
    if (DATA.size() < 68 || base.size() < 45) {
        logStored(QStringLiteral("base of %1 bytes for an image of %2 bytes refused")
                      .arg(base.size())
                      .arg(DATA.size()));
        return false;
    }
    DATA.copyFrom(base, 0, 23, 45);
    // The name comes from the block's unpacked first 20 bytes and replaces the one in the image.
    ReName(block.mid(0, std::min<int64_t>(20, block.size())).toByteArray());
    Stamp_Version();
    return true;
}

MemoryBlock ObjMultiClass::EXPORT_FXData() {
    return MIDI_codec_Module::Data_Pack(GET_FXData());
}

bool ObjMultiClass::IMPORT_Zone(int zone, const MemoryBlock& packed) {
    Calculate_Offsets();
    if (!zoneWalked(zone)) {
        logStored(QStringLiteral("zone %1 is not in the image").arg(zone + 1));
        return false;
    }
    const auto& z = m_zones[size_t(zone)];
    const MemoryBlock unpacked = MIDI_codec_Module::Data_Unpack(packed);
    // The zone is overwritten in place, so only a zone of the same length fits.
    const auto walked = MultiZoneWalk::WalkZone(unpacked, 0, layout().switchItemLength);
    if (!walked || walked->length != z.length) {
        logStored(QStringLiteral("zone %1 of another length refused").arg(zone + 1));
        return false;
    }
    DATA.copyFrom(unpacked, 0, z.offset, z.length);
    Stamp_Version_Zone(zone);
    return true;
}

void ObjMultiClass::New_Setup() {
    Stamp_Version();
    ReName("INITIAL");
}

bool ObjMultiClass::Bring_Multi_Obj(int, MultiClass& editMulti) const {
    return OK() && editMulti.OBJ_Set_Multi_Data(DATA);
}

QString ObjMultiClass::SpoolLabel(int number) const {
    return QStringLiteral("Multi: %1 %2")
        .arg(number, 4, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(Name()));
}

void ObjMultiClass::Send_ROM(int number, bool newQueue) {
    ModelOutbound& out = ModelOutbound::current();
    if (newQueue)
        out.newQueue();
    // Asked before spooling: the queue is run just when there was one to spool on.
    const bool queued = out.hasQueue();
    Spool_Object(number, false);
    if (queued)
        out.runQueue();
}

void ObjMultiClass::SetV_SetupSum() {
    emit ModelNotifications::instance().multiSummaryChanged(SetupSumRows());
}

std::vector<std::array<int64_t, 5>> ObjMultiClass::SetupSumRows() {
    std::vector<std::array<int64_t, 5>> rows;
    // A count of 0 gives -1 and no rows, and 20 zones give 16 rows. A counted zone that the walk
    // did not reach shows as five zeros.
    const int last = std::min(FUN_Zone_Count() - 1, 15);
    for (int i = 0; i <= last; ++i)
        rows.push_back(ZoneSumValues(i));
    return rows;
}

void ObjMultiClass::Spool_Object(int64_t id, bool onlyChanged) const {
    if (!OK())
        return;
    QueueStoredObject(*this, kObjectType, "Multi: ", true, id, onlyChanged);
    // Tells listeners that slot id has changed, after the write has been handed to the queue.
    emit ModelNotifications::instance().storedObjectChanged(kObjectType, static_cast<int>(id));
}

void ObjMultiClass::Spool_Object_USER(int64_t id) const {
    // The last argument marks the user-data send, which Spool_Object leaves out; no change signal
    // is sent here.
    QueueStoredObject(*this, kObjectType, "Multi: ", true, id, false, true);
}
