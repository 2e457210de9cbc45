/*
 * Keeps a multi as one byte image (name, base block, effect block, then the zones back to back)
 * and reads, edits, sends and stores it. Calculate_Offsets walks the image, and applyWalk spreads
 * the positions it finds over the tables that field reads use. Reads and writes arrive as page,
 * zone and number, are turned into a byte position through the field table, and are held within
 * the walked section or item. Zone and item access therefore needs a walk first, and that walk
 * counts as current only while its stored revision equals the image's. Blocks coming in are
 * checked before they replace bytes; edits and dumps leave through ModelOutbound, and window
 * updates through ModelNotifications.
 */
#include "model/MultiClass.h"

#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/Win_Manage_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "model/ModelNotifications.h"
#include "model/ObjMultiClass.h"
#include "model/Program_Banks_Module.h"
#include "model/StoredObjectLookup.h"

#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

constexpr int64_t kZoneSize = 17; // table rows

void logMulti(const QString& message) {
    Platform::LogError("multi", qPrintable(message));
}

MemoryBlock emptyZone() {
    // An all-zero zone walks as a zone without items (261 bytes); it stands
    // for a zone the instrument has not sent yet.
    return MemoryBlock(261);
}

// Record tags.
const QByteArray kTagDat = "Set**Dat*>";
const QByteArray kTagDatEnd = "<Set**Dat*";
const QByteArray kTagBase = "Set**BASE>";
const QByteArray kTagBaseEnd = "<Set**BASE";
const QByteArray kTagFx = "Set****FX>";
const QByteArray kTagFxEnd = "<Set****FX";
// Three digits of zone number follow both zone tags, and four digits of record id follow both
// outer tags. U_Format_STP steps over the digits by count, so the widths written by Format_STP
// must not change.
const QByteArray kTagZone = "Set**Zone>";
const QByteArray kTagZoneEnd = "<Set**Zone";
// U_Format_STP cuts these two pieces out by length instead of searching for their end, so the
// figures have to match what PackBase and PackFX produce: 20 + 52 + 1 = 73 and 451 + 1 = 452.
constexpr int kBasePayload = 73; // 20 name bytes, 52 septets, F7
constexpr int kFxPayload = 452;  // 451 septets, F7

} // namespace

// The image starts out as 50000 zero bytes, so there is room to copy a base and an effect block
// into place before any zone has arrived, and the zone count reads 0.
MultiClass::MultiClass() : DATA(50000) {}

// ---------------------------------------------------------------- image

void MultiClass::Version_Multi() {
    // Byte 24 exists only from a size of 25 on. A shorter image leaves the version numbers as they
    // were.
    if (DATA.size() > 24) {
        Version_Mj = DATA.byteAt(23);
        Version_Mn = DATA.byteAt(24);
    }
}

// Gives the count the image announces, which can be higher than the number of walked zones while
// zones are still arriving. An image too short to hold the count byte reads as 0 zones.
int MultiClass::read_ZONE_COUNT() const {
    if (DATA.size() <= Offset_ZoneNo())
        return 0;
    return DATA.byteAt(Offset_ZoneNo());
}

// Changes the count byte alone. The zones themselves must already be in place, and a new walk has
// to follow, as in rebuild.
void MultiClass::write_ZONE_COUNT(int n) {
    if (DATA.size() > Offset_ZoneNo())
        DATA.setByte(Offset_ZoneNo(), n);
}

void MultiClass::applyWalk(MultiZoneWalk::Result&& walk) {
    // m_items holds the walked zones' items already: the walk put them there.
    m_zones = std::move(walk.zones);
    // Cleared first so that rows above the new zone count do not keep items of an earlier multi
    // that had more zones.
    m_itemLists = {};
    m_itemReads = {};
    for (size_t i = 0; i < m_zones.size(); ++i) {
        const auto& z = m_zones[i];
        // A negative count is raised to 0 before the cast; as an unsigned number, -1 would become
        // 4294967295 items and pass the bound test in itemSpan.
        m_itemLists[i][size_t(List::Controls)] = {z.firstControlItem,
                                                  uint32_t(std::max<int64_t>(z.controlCount, 0))};
        m_itemLists[i][size_t(List::Switches)] = {z.firstSwitchItem,
                                                  uint32_t(std::max<int64_t>(z.switchCount, 0))};
        // The same spans are stored a second time, indexed by list first and zone second.
        for (const List list : {List::Controls, List::Switches})
            m_itemReads[size_t(list)][i] = m_itemLists[i][size_t(list)];
    }
    m_sectionBounds = {};
    for (size_t i = 0; i < m_zones.size(); ++i) {
        // As sectionField bounds each section; positions lie inside 32 bits (Calculate_Offsets).
        using MultiClassReads::SectionSlot;
        const auto& z = m_zones[i];
        // Each bound is base, lowest position and end. A field offset is added to the base, and
        // the field must then lie between the other two; the base may be one byte above the lowest
        // position, as for the program group.
        auto& b = m_sectionBounds[i];
        b[size_t(SectionSlot::Zone)] = {int32_t(z.offset), int32_t(z.offset), int32_t(z.end())};
        b[size_t(SectionSlot::ProgramGroup)] = {int32_t(z.program + 1), int32_t(z.program),
                                                int32_t(z.entryExit)};
        b[size_t(SectionSlot::EntryList)] = {int32_t(z.program + 1), int32_t(z.entryExit),
                                             int32_t(z.trailer)};
        b[size_t(SectionSlot::Riff)] = {int32_t(z.riff), int32_t(z.riff), int32_t(z.program)};
    }
    // These tables are not cleared beforehand: rows from the walked zone count upwards hold
    // whatever was there, so they mean something only below that count. A walk with more zones
    // than rows makes at() throw.
    for (size_t i = 0; i < m_zones.size(); ++i) {
        const auto& z = m_zones[i];
        Zone_Offset.at(i) = z.offset;
        Zone_Length.at(i) = z.length;
        Zone_Offset_Controls.at(i) = z.controls;
        Zone_Control_num.at(i) = z.controlCount;
        // The Zone_ tables hold some starts already moved on, by 8 for the switches and by 1 for
        // the arpeggiator and program group, while the O_Zone_ tables hold the section starts as
        // walked. With switches at 400, the two entries are 408 and 400.
        Zone_Offset_Switches.at(i) = z.switches + 8;
        Zone_Switch_num.at(i) = z.switchCount;
        Zone_Offset_Arp.at(i) = z.arp + 1;
        Zone_Riff_Offset.at(i) = z.riff;
        Zone_Offset_ProgramGroup.at(i) = z.program + 1;
        O_Zone_Base.at(i) = z.offset;
        O_Zone_Controls.at(i) = z.controls;
        O_Zone_Switches.at(i) = z.switches;
        O_Zone_DrumPads.at(i) = z.drumPads;
        O_Zone_FX.at(i) = z.fx;
        O_Zone_ARP.at(i) = z.arp;
        O_Zone_RIFF.at(i) = z.riff;
        O_Zone_Program.at(i) = z.program;
        O_Zone_EntryExit.at(i) = z.entryExit;
    }
}

// Brings the position tables up to date with the image and tells whether the whole image walks. An
// image too small or too large returns false before anything is touched, so the tables then still
// describe the earlier bytes.
bool MultiClass::Calculate_Offsets() {
    // The walked spans hold 32-bit positions; no multi comes near 2 GB.
    if (DATA.size() < MultiZoneWalk::kMinImage || DATA.size() > INT32_MAX)
        return false;
    // The layout moves only with the bytes: a walk of these very bytes stands.
    if (m_walkRevision == DATA.revision())
        return m_walkOk;
    Version_Multi();
    m_items.clear(); // keeps its room for the next walk
    auto walk = MultiZoneWalk::Walk(DATA, MultiZoneWalk::NewLayout, read_ZONE_COUNT(), &m_items);
    const bool ok = walk.ok;
    if (!ok)
        logMulti(QStringLiteral("edit multi does not walk: %1").arg(walk.error));
    // Applied after a failed walk as well, so the zones that the walk did return can still be
    // read; the return value is what tells a caller that the image is not whole.
    applyWalk(std::move(walk));
    // Stored for a failed walk too. Asking again about the same bytes then returns the kept false
    // without walking or logging a second time.
    m_walkRevision = DATA.revision();
    m_walkOk = ok;
    return ok;
}

void MultiClass::throwZoneOutOfRange() {
    throw std::out_of_range("multi zone number outside 0..16");
}

// The helpers of the field reads are inline: every field read runs through them.
inline bool MultiClass::zoneWalked(int zone) const {
    // Negative numbers and 17 or more are caller errors and throw. A number from 0 to 16 with no
    // walked zone is an ordinary case and gives false, so reads of a zone that has not arrived end
    // in 0.
    if (zone < 0 || zone >= kZoneSize) [[unlikely]]
        throwZoneOutOfRange();
    return zone < int(m_zones.size());
}

// Takes over the base block and its name but moves no zones. After it the image may announce more
// zones than it holds, a state that Set_Zone fills up piece by piece.
bool MultiClass::Set_Base(const QByteArray& name, const MemoryBlock& block) {
    if (block.size() < Len_Base()) {
        logMulti(QStringLiteral("base block of %1 bytes refused").arg(block.size()));
        return false;
    }
    // The block's last byte is its zone count. Both checks come before the first change, so a
    // refused block leaves name, image and kept values alone.
    const int count = block.byteAt(Len_Base() - 1);
    if (count > MultiZoneWalk::kMaxZones) {
        logMulti(QStringLiteral("base block with %1 zones refused").arg(count));
        return false;
    }
    // A name padded with zeros is cut at the first one: the five bytes A, B, C, 0, 0 give the name
    // ABC.
    const auto zero = name.indexOf('\0');
    pName = zero < 0 ? name : name.left(zero);
    DATA.copyFrom(block, 0, Offset_Base(), Len_Base());
    Version_Multi(); // the version bytes come with the base block
    // What was kept beside the image belongs to the multi it was set on, not to another one arriving.
    std::pair<int, QByteArray> of{Declaration_Module::CUR_SetNo, pName};
    // Values in m_beside survive only when a base arrives again with the same set number and the
    // same name. The first base after a whole image was loaded or the object was made finds
    // m_received false unless Set_Base has run since, and clears them.
    if (!m_received || of != m_besideOf)
        m_beside.clear();
    m_besideOf = std::move(of);
    m_received = true;
    return true;
}

// The effect block has a fixed place and length, so copying it moves no zone. Bytes beyond
// Len_FXData() are ignored, and a shorter block is refused whole.
bool MultiClass::Set_FX(const MemoryBlock& block) {
    if (block.size() < Len_FXData()) {
        logMulti(QStringLiteral("effect block of %1 bytes refused").arg(block.size()));
        return false;
    }
    DATA.copyFrom(block, 0, Offset_FXData(), Len_FXData());
    return true;
}

// Builds the image again from its head, meaning the bytes before the first zone, and the given
// zones in order. Adding, replacing and deleting a zone all end here, so the count byte and the
// zones change together.
bool MultiClass::rebuild(const std::vector<MemoryBlock>& zones) {
    MemoryBlock image = DATA.mid(0, Offset_Zone_One());
    for (const auto& z : zones)
        image.append(z);
    DATA = std::move(image);
    // Has to come before the walk, which takes the number of zones to look for from this byte.
    write_ZONE_COUNT(int(zones.size()));
    return Calculate_Offsets();
}

// Replaces one zone or appends one. The block is walked by itself first, then the image is put
// together anew, because a zone of another length shifts the zones after it.
bool MultiClass::Set_Zone(int zone, const MemoryBlock& block) {
    QString why;
    // Reset on entry so that the flag speaks for this call only; Unpack_Zone reads it right after
    // a successful return.
    m_lastZoneCut = false;
    const auto walked = MultiZoneWalk::WalkZone(block, 0, MultiZoneWalk::NewLayout.switchItemLength, &why);
    if (!walked) {
        logMulti(QStringLiteral("zone %1 refused: %2").arg(zone + 1).arg(why));
        return false;
    }
    MemoryBlock piece = block;
    if (block.size() > walked->length) {
        // Bytes past the zone's own end would shift every later zone.
        logMulti(QStringLiteral("zone %1: %2 bytes after the zone's end dropped")
                     .arg(zone + 1)
                     .arg(block.size() - walked->length));
        piece = block.mid(0, walked->length);
        m_lastZoneCut = true;
    }
    const int count = read_ZONE_COUNT();
    // A zone number equal to the count appends. With 5 zones, numbers 0 to 4 replace, 5 adds a
    // sixth zone, and 6 is refused because it would leave a gap.
    if (zone < 0 || zone > count)
        return false;
    if (zone == count && count >= MultiZoneWalk::kMaxZones) {
        logMulti(QStringLiteral("a multi holds at most 16 zones"));
        return false;
    }
    // Zones the image cannot hold yet (a base announced more zones than have
    // arrived) stand as empty zones until they are received.
    const auto existing = MultiZoneWalk::Walk(DATA, MultiZoneWalk::NewLayout, count);
    const int newCount = zone == count ? count + 1 : count;
    std::vector<MemoryBlock> pieces;
    // Say the base announces 6 zones and the walk finds only zone 0. Receiving zone 3 then keeps
    // piece 0 from the image, puts the new block at 3 and fills 1, 2, 4 and 5 with empty zones, so
    // each zone already has its final index.
    for (int i = 0; i < newCount; ++i) {
        if (i == zone)
            pieces.push_back(piece);
        else if (i < int(existing.zones.size()))
            pieces.push_back(DATA.mid(existing.zones[size_t(i)].offset, existing.zones[size_t(i)].length));
        else
            pieces.push_back(emptyZone());
    }
    rebuild(pieces);
    return true;
}

// Stores the low 16 bits with the high byte first, so -2 becomes FF FE. Higher bits of a value
// that is too large are dropped without notice.
void MultiClass::set_Int16(int64_t p, int64_t v) {
    DATA.setUInt16BE(p, int(v & 0xFFFF));
}

void MultiClass::set_Int32(int64_t p, int64_t v) {
    DATA.setUInt32BE(p, uint32_t(v));
}

// ---------------------------------------------------------------- fields

inline int64_t MultiClass::readAt(int64_t pos, MultiFields::Kind k) const {
    switch (k) {
    case MultiFields::Kind::U8:
        return get_Int(pos);
    // The signed kind goes through get_uInt8 and the unsigned one through get_Int, whatever the
    // names suggest. Swapping them by name would change how bytes from 128 up are read.
    case MultiFields::Kind::S8:
        return get_uInt8(pos);
    case MultiFields::Kind::S16:
        return get_Int16(pos);
    case MultiFields::Kind::S32:
        return get_Int32(pos);
    }
    return 0;
}

void MultiClass::writeAt(int64_t pos, MultiFields::Kind k, int64_t v) {
    switch (k) {
    // Signedness matters only when a byte is read back, so both byte kinds share one write.
    case MultiFields::Kind::U8:
    case MultiFields::Kind::S8:
        set_Int8(pos, v);
        break;
    case MultiFields::Kind::S16:
        set_Int16(pos, v);
        break;
    case MultiFields::Kind::S32:
        set_Int32(pos, v);
        break;
    }
}

// Finds the position of a field inside a zone section and tells whether the field lies wholly
// within it. The position is set even when the answer is false, so callers must not use it then.
inline bool MultiClass::sectionField(int zone, MultiFields::Section s, int64_t off, int width,
                                     int64_t& pos) const {
    using S = MultiFields::Section;
    if (!zoneWalked(zone))
        return false;
    const auto& z = m_zones[size_t(zone)];
    // The whole zone is the bound unless the section below narrows it.
    int64_t base = z.offset, lo = z.offset, hi = z.end();
    switch (s) {
    case S::ProgramGroup:
        base = z.program + 1;
        lo = z.program;
        hi = z.entryExit;
        break;
    case S::EntryList:
        // Volume and pan lie in the entry/exit list: a short list has none.
        base = z.program + 1;
        lo = z.entryExit;
        hi = z.trailer;
        break;
    case S::Riff:
        base = lo = z.riff;
        hi = z.program;
        break;
    case S::Arp:
        base = z.arp + 1;
        lo = z.arp;
        hi = z.riff;
        break;
    default:
        break;
    }
    // Example with the program group at 200 and the entry list at 230: a two-byte field at offset
    // 27 starts at 201 + 27 = 228 and ends at 230, which fits. At offset 28 it would end at 231,
    // inside the next section, and is refused.
    pos = base + off;
    return pos >= lo && pos + width <= hi;
}

// Gives the walked span of one item, or null when the zone or the item does not exist. The pointer
// leads into the walk's item list, so it must not be kept across the next walk, which clears that
// list.
inline const MultiClass::ItemSpan* MultiClass::itemSpan(int zone, List list, int item) const {
    // Negative items are refused here because the unsigned comparison below would otherwise see
    // them as very large numbers.
    if (!zoneWalked(zone) || item < 0)
        return nullptr;
    return uint32_t(item) < m_itemLists[size_t(zone)][size_t(list)].count ? itemsOf(zone, list) + item : nullptr;
}

int64_t MultiClass::itemPosition(int zone, List list, int item) const {
    const ItemSpan* s = itemSpan(zone, list, item);
    // Position 0 can stand for "no item" because the image begins with the multi's name, never
    // with an item.
    return s ? s->pos : 0;
}

inline bool MultiClass::itemField(int zone, List list, int item, int64_t off, int width, int64_t& pos) const {
    const ItemSpan* s = itemSpan(zone, list, item);
    if (!s || s->pos == 0)
        return false;
    const int64_t p = s->pos;
    // An item's size follows its Mode byte, which the walk read when the
    // bytes are the walked ones.
    const int64_t next = list == List::Controls ? Calc_Zone_Controls_Item(p) : Calc_Zone_Switches_Item(p);
    // An item at P holds bytes P + 1 to P + its size; a short item has only its Mode.
    pos = p + off;
    // Example: an item at 300 with size 10 holds bytes 301 to 310, so next is 310. A two-byte
    // field at offset 9 covers 309 and 310 and is accepted; at offset 10 it would need byte 311
    // and is refused.
    return pos >= p + 1 && pos + width <= next + 1;
}

// The single place where a table field becomes a byte position. Base and effect fields lie at
// fixed places and need no walk, whereas zone and item fields depend on the walked positions.
inline bool MultiClass::fieldPosition(const MultiFields::Field& f, int zone, int item, int64_t& pos) const {
    using S = MultiFields::Section;
    const int width = MultiFields::Width(f.kind);
    switch (f.section) {
    case S::Base:
        pos = f.offset;
        return true;
    case S::Fx:
        pos = Offset_FXData() + f.offset;
        return true;
    case S::FxEntry:
        if (item < 0 || item >= MultiFields::kFxEntries)
            return false;
        // Entries of an effect field lie two bytes apart, so entry 3 is found 6 bytes after entry
        // 0.
        pos = Offset_FXData() + f.offset + 2 * item;
        return true;
    case S::ControlItem:
        return itemField(zone, List::Controls, item, f.offset, width, pos);
    case S::SwitchItem:
        return itemField(zone, List::Switches, item, f.offset, width, pos);
    default:
        return sectionField(zone, f.section, f.offset, width, pos);
    }
}

// A field that does not exist in this zone or item reads as 0, the same as a stored 0. A caller
// that must tell them apart has to check for the zone or item itself.
int64_t MultiClass::FieldValue(const MultiFields::Field& f, int zone, int item) const {
    int64_t pos = 0;
    return fieldPosition(f, zone, item, pos) ? readAt(pos, f.kind) : 0;
}

// Writes one field in place. A field the table does not mark as stored, or one outside its section
// or item, is skipped without a message.
void MultiClass::SetFieldValue(const MultiFields::Field& f, int zone, int item, int64_t v) {
    int64_t pos = 0;
    if (f.store != MultiFields::Store::Yes || !fieldPosition(f, zone, item, pos))
        return;
    // No field that is written holds a byte the walk reads: a walk of the
    // bytes before the write still stands after it.
    const bool walkStands = m_walkRevision == DATA.revision();
    writeAt(pos, f.kind, v);
    // Only a walk that was current before the write is carried forward. Marking an older walk as
    // current would make the reads trust positions from another layout.
    if (walkStands)
        m_walkRevision = DATA.revision();
}

namespace {

// The controller and switch rows by item code, read once from the field
// table: a walk reads every item field, and the codes are small.
struct ItemRow {
    const MultiFields::Field* field = nullptr;
    int offset = 0;
    int width = 0;
};
// Codes without an entry in the field table keep a null field, which readers of these rows have to
// test before using one.
template <size_t N> std::array<ItemRow, N> itemRows(MultiFields::Group g) {
    std::array<ItemRow, N> rows{};
    for (size_t code = 0; code < N; ++code)
        if (const MultiFields::Field* f = MultiFields::Find(g, int(code)))
            rows[code] = {f, f->offset, MultiFields::Width(f->kind)};
    return rows;
}
// Both tables are filled at program start in the order of their definitions, and kControlCodes and
// kSwitchCodes below are built from them. They must stay above those two.
const auto kControlRows = itemRows<10>(MultiFields::Group::Control);
const auto kSwitchRows = itemRows<100>(MultiFields::Group::Switch);

} // namespace

namespace {
using MultiClassReads::CodeRead;
using MultiClassReads::CodeRow;

CodeRow codeRow(const ItemRow& row) {
    // Offset 0 is an item's own position, which lies before its first byte, so only offsets from 1
    // on get a direct row.
    if (!row.field || row.offset < 1)
        return {};
    // The end is counted from the item's position like the offset: a two-byte field at offset 4
    // has the end 6.
    return {CodeRead::Item, row.field->kind, uint8_t(row.offset), uint8_t(row.offset + row.width)};
}

} // namespace

const std::array<CodeRow, 10> MultiClassReads::kControlCodes = [] {
    std::array<CodeRow, 10> codes{};
    for (size_t code = 0; code < codes.size(); ++code)
        codes[code] = codeRow(kControlRows[code]);
    return codes;
}();

namespace {
using MultiClassReads::ItemCold;
using MultiClassReads::ItemRead;

// A row the read decodes from the eight bytes before its end, shifted up
// and back: a signed byte or a signed pair, at least one byte after the
// item's position.
ItemRead itemRead(const CodeRow& row) {
    // Such a row carries no usable end, so no item ever counts as long enough for it, and the cold
    // tag decides the answer in itemReadCold. A code that does not belong to the page ends up here
    // as Zero.
    if (row.read != CodeRead::Item)
        return {MultiClassReads::kNoItemEnd, 56,
                row.read == CodeRead::Velocity ? ItemCold::Velocity : ItemCold::Zero};
    // Shifting 64 bits up by 56 and back leaves the last byte, and by 48 the last two, with the
    // sign carried along. A pair at offset 4 has the end 6, so exactly the bytes at 4 and 5
    // remain.
    if (row.kind == MultiFields::Kind::S8 && row.offset >= 1)
        return {row.end, 56, ItemCold::Zero};
    if (row.kind == MultiFields::Kind::S16 && row.offset >= 1)
        return {row.end, 48, ItemCold::Zero};
    // Fields of other kinds have no shortcut and are sent back through the page read with its full
    // checks.
    return {MultiClassReads::kNoItemEnd, 56, ItemCold::Checked};
}

// Rows by number, 10 a controller or 100 a switch: item, then code.
template <size_t N>
void itemReadsByNumber(ItemRead* rows, size_t items, const std::array<CodeRow, N>& codes) {
    for (size_t item = 0; item < items; ++item)
        for (size_t code = 0; code < N; ++code) {
            // The row index is the parameter number itself. Controller number 47 is item 4, code
            // 7, at 10 * 4 + 7; switch number 319 is item 3, code 19, at 100 * 3 + 19.
            ItemRead& row = rows[N * item + code];
            row = itemRead(codes[code]);
            row.item = uint8_t(item);
        }
}

} // namespace

const std::array<ItemRead, 10 * MultiClassReads::kControlItemsByNumber> MultiClassReads::kControlReads = [] {
    std::array<ItemRead, 10 * kControlItemsByNumber> rows{};
    itemReadsByNumber(rows.data(), kControlItemsByNumber, kControlCodes);
    return rows;
}();

int64_t MultiClass::itemReadCold(const ItemRead& row, int page, int zone, int number) const {
    // No item, or none that holds the field: as switchValue and controlValue answer.
    switch (row.cold) {
    case ItemCold::Zero:
        return 0;
    case ItemCold::Velocity:
        // Velocities are kept in m_additionalSwitch and not in the image, so a switch number can
        // have one even where the zone has no such item.
        return AdditionalSwitchValue(number, zone);
    case ItemCold::Checked:
        break;
    }
    return r_MULTI_PAR_VALUE_page(page, zone, number);
}

// Out of line, so that the read of a standing walk stays short.
int64_t MultiClass::itemNumberedAfresh(List list, int code, int zone, int item) const {
    // Bytes changed since the walk: item sizes are read afresh.
    const MultiFields::Field& f =
        list == List::Controls ? *kControlRows[size_t(code)].field : *kSwitchRows[size_t(code)].field;
    int64_t pos = 0;
    return itemField(zone, list, item, f.offset, MultiFields::Width(f.kind), pos) ? readAt(pos, f.kind) : 0;
}

int64_t MultiClass::numbered(G g, int number, int zone, int item) const {
    const MultiFields::Field* f = MultiFields::Find(g, number);
    int64_t pos = 0;
    // A row for effect entries covers a run of numbers starting at its own. The number less that
    // start is the entry, and the item passed in is not used.
    if (!f || !fieldPosition(*f, zone,
                             f->section == MultiFields::Section::FxEntry ? number - f->number : item, pos))
        return 0;
    return readAt(pos, f->kind);
}

// Counterpart of numbered with the same rule for effect entries. A number the table does not know
// changes nothing.
void MultiClass::setNumbered(G g, int number, int zone, int item, int64_t v) {
    if (const MultiFields::Field* f = MultiFields::Find(g, number))
        SetFieldValue(*f, zone, f->section == MultiFields::Section::FxEntry ? number - f->number : item, v);
}

// Adds two bytes kept 16 apart, but only when the first is not 0. Bytes 3 and 2 give 5, while 0
// and 2 give 0.
int64_t MultiClass::read_FX_Allocation(int n) const {
    if (n < 0 || n > 15)
        return 0;
    const int64_t a = get_Int(Offset_FXData() + 2 + n);
    return a == 0 ? 0 : a + get_Int(Offset_FXData() + 18 + n);
}

void MultiClass::write_FX_Allocation(int n, int64_t v) {
    if (n < 0 || n > 15)
        return;
    set_Int(Offset_FXData() + 2 + n, v);
}

// ---------------------------------------------------------------- riff, arpeggiator, tempo

int64_t MultiClass::tickPart(int64_t ticks, int part) {
    switch (part) {
    case 0:
        return ticks / 3840 + 1; // bar
    case 1:
        return (ticks % 3840) / 960 + 1; // beat
    default:
        return ticks % 960; // tick
    }
}

// Splits the position, exchanges one part and joins it again. Setting bar 3 at position 5000 gives
// 2 * 3840 + 1 * 960 + 200 = 8840. The new part is not range-checked, so beat 5 lands on beat 1 of
// the following bar.
int64_t MultiClass::withTickPart(int64_t ticks, int part, int64_t value) {
    int64_t bar = tickPart(ticks, 0), beat = tickPart(ticks, 1), tick = tickPart(ticks, 2);
    (part == 0 ? bar : part == 1 ? beat : tick) = value;
    return (bar - 1) * 3840 + (beat - 1) * 960 + tick;
}

// A riff tempo above 19 is in hundredths of a BPM, so 12050 has the fraction 50. Values up to 19
// are settings and not tempos, hence 0.
int64_t MultiClass::read_RIFF_TempoFractional(int zone) const {
    const int64_t t = read_RIFF_Tempo(zone);
    return t <= 19 ? 0 : t % 100;
}

// Exchanges only the last two digits: 12050 with a new fraction of 25 becomes 12050 - 50 + 25 =
// 12025. A fraction outside 0 to 99 is ignored, since it would spill into the whole BPM.
void MultiClass::write_RIFF_TempoFractional(int zone, int64_t v) {
    const int64_t t = read_RIFF_Tempo(zone);
    // Only a tempo in hundredths has a fraction; the sequence, multi and external settings have none.
    if (t > 19 && v >= 0 && v <= 99)
        write_RIFF_Tempo(zone, t - t % 100 + v);
}

int64_t MultiClass::BesideValue(int page, int zone, int number) const {
    const auto it = m_beside.find({page, zone, number});
    return it == m_beside.end() ? 0 : it->second;
}

int64_t MultiClass::read_RIFF_TempoBPM(int zone) const {
    const int64_t t = read_RIFF_Tempo(zone);
    return t <= 19 ? 120 : t / 100;
}

// Any positive value reads as 1, while 0 and negative values pass through unchanged.
int64_t MultiClass::read_ZONE_Arp_SyncType(int zone) const {
    const int64_t v = FieldValue(MultiFields::kArpSyncType, zone);
    return v > 0 ? 1 : v;
}

// Only arpeggiator mode 1 has steps. The 0 given for other modes makes readStep answer 0 and
// write_ZONE_Arp_SQ refuse.
int64_t MultiClass::read_ZONE_Arp_NumberSteps(int zone) const {
    return read_ZONE_Arp_Mode(zone) == 1 ? FieldValue(MultiFields::kArpStepCount, zone) : 0;
}

// Reads one step of one of the four lanes, whose places depend on the step count. The lane must be
// 0 to 3, as it indexes the table of starts directly.
int64_t MultiClass::readStep(int zone, int lane, int step) const {
    const int64_t n = read_ZONE_Arp_NumberSteps(zone);
    if (step < 0 || step >= n)
        return 0;
    // Each lane holds n bytes, followed by a gap of 6, 6 and 10 bytes before the next. With 16
    // steps the lanes start at 52, 74, 96 and 122, counted from one byte after the section start.
    const int64_t start[4] = {52, 58 + n, 64 + 2 * n, 74 + 3 * n};
    // The index is in range here: a zone that was not walked has a step count of 0, so the test
    // above has already returned.
    const auto& z = m_zones[size_t(zone)];
    const int64_t pos = z.arp + 1 + start[lane] + step;
    // The lanes as read may reach past the section; never past the zone.
    return pos < z.end() ? get_uInt8(pos) : 0;
}

// Stores one step byte and tells whether it did. The step count itself does not change here, so a
// step beyond it is refused and not added.
bool MultiClass::write_ZONE_Arp_SQ(int zone, int lane, int step, int64_t value) {
    if (zone < 0 || zone >= WalkedZones() || lane < 0 || lane > 3)
        return false;
    const int64_t n = read_ZONE_Arp_NumberSteps(zone);
    if (step < 0 || step >= n)
        return false;
    // The same lane starts as in readStep; the two must stay alike or written steps would be read
    // from other places.
    const int64_t start[4] = {52, 58 + n, 64 + 2 * n, 74 + 3 * n};
    const auto& z = m_zones[size_t(zone)];
    const int64_t pos = z.arp + 1 + start[lane] + step;
    if (pos >= z.end())
        return false;
    // The step bytes are not read by the walk: it still stands after the write.
    const bool walkStands = m_walkRevision == DATA.revision();
    DATA.setByte(pos, int(value & 0xFF));
    if (walkStands)
        m_walkRevision = DATA.revision();
    return true;
}

// The tempo of the whole multi is taken from zone 0's arpeggiator. Below 20 BPM it counts as a
// clock source setting: 12050 gives 0, and a stored 0 gives 1.
int64_t MultiClass::read_TEMPO_ClockSource() const {
    return read_ZONE_Arp_Tempo(0) / 100 < 20 ? 1 : 0;
}

int64_t MultiClass::read_TEMPO_BPM() const {
    const int64_t bpm = read_ZONE_Arp_Tempo(0) / 100;
    // Everything below 20 is shown as the one value 19, so 0 and 1500 both read as 19.
    return bpm < 20 ? 19 : bpm;
}

int64_t MultiClass::read_TEMPO_Fract() const {
    const int64_t t = read_ZONE_Arp_Tempo(0);
    return t - (t / 100) * 100;
}

// Source 0 needs a real tempo, so 120.00 BPM is stored and the former tempo is lost. Any other
// value stores 0, which reads back as source 1.
void MultiClass::write_TEMPO_ClockSource(int64_t v) {
    write_ZONE_Arp_Tempo(0, v == 0 ? 12000 : 0);
}

// The fraction is read before the new tempo is stored: writing 140 over 12050 gives 14050.
void MultiClass::write_TEMPO_BPM(int64_t v) {
    write_ZONE_Arp_Tempo(0, v * 100 + read_TEMPO_Fract());
}

// Builds on the BPM as read. With a stored 0 that is 19, so writing the fraction 5 stores 1905,
// which still counts as clock source 1.
void MultiClass::write_TEMPO_Fract(int64_t v) {
    write_ZONE_Arp_Tempo(0, read_TEMPO_BPM() * 100 + v);
}

// ---------------------------------------------------------------- parameter dispatch

namespace {

using M = MultiClass;

// Numbers whose values are worked out from fields or kept beside the image;
// every other number is a row of the field table.
struct TempoRow {
    int number;
    int64_t (M::*read)() const;
    // Null marks a number that is read only. The base write calls this pointer without a test, so
    // each base row needs a write method; only the arpeggiator rows may leave it out, as
    // w_MULTI_PAR_VALUE passes over them.
    void (M::*write)(int64_t);
};
constexpr TempoRow kBaseTempoRows[] = {
    {1025, &M::read_TEMPO_BPM, &M::write_TEMPO_BPM},
    {1026, &M::read_TEMPO_ClockSource, &M::write_TEMPO_ClockSource},
    {1027, &M::read_TEMPO_Fract, &M::write_TEMPO_Fract},
};
// Arpeggiator 17, 18 and 24 are the multi tempo, read only.
constexpr TempoRow kArpTempoRows[] = {
    {17, &M::read_TEMPO_BPM, nullptr},
    {18, &M::read_TEMPO_Fract, nullptr},
    {24, &M::read_TEMPO_ClockSource, nullptr},
};

struct ZoneValueRow {
    int number;
    int64_t (M::*read)(int) const;
    // As with the tempo rows, null is allowed only in the arpeggiator table; the riff write calls
    // the method directly.
    void (M::*write)(int, int64_t);
};
constexpr ZoneValueRow kRiffValueRows[] = {
    {250, &M::read_RIFF_RiffStartMS, &M::write_RIFF_RiffStartMS},
    {251, &M::read_RIFF_RiffStartLS, &M::write_RIFF_RiffStartLS},
    {252, &M::read_RIFF_RiffStartFraction, &M::write_RIFF_RiffStartFraction},
    {253, &M::read_RIFF_RiffStopMS, &M::write_RIFF_RiffStopMS},
    {254, &M::read_RIFF_RiffStopLS, &M::write_RIFF_RiffStopLS},
    {255, &M::read_RIFF_RiffStopFraction, &M::write_RIFF_RiffStopFraction},
    {274, &M::read_RIFF_RelSyncZone, &M::write_RIFF_RelSyncZone},
    {275, &M::read_RIFF_RelSyncType, &M::write_RIFF_RelSyncType},
    {288, &M::read_RIFF_Velocity, &M::write_RIFF_Velocity},
    {290, &M::read_RIFF_Duration, &M::write_RIFF_Duration},
    {292, &M::read_RIFF_TempoBPM, &M::write_RIFF_TempoBPM},
    {277, &M::read_RIFF_TempoFractional, &M::write_RIFF_TempoFractional},
};
constexpr ZoneValueRow kArpValueRows[] = {
    {10, &M::read_ZONE_Arp_NumberSteps, nullptr},
    {23, &M::read_ZONE_Arp_SyncType, nullptr},
};

constexpr int kAllocationFirst = 3000, kAllocationLast = 3015;
constexpr int kVelCodeFirst = 20, kVelCodeLast = 28;

template <typename Row, size_t N> const Row* findRow(const Row (&rows)[N], int number) {
    for (const auto& r : rows)
        if (r.number == number)
            return &r;
    return nullptr;
}

// kRiffValueRows by number from kRiffFirst on: a walk asks for every riff number.
constexpr int kRiffFirst = 250, kRiffLast = 292;
// Holds the row for each riff number, or -1 where the field table answers: 250 leads to row 0, 277
// to row 11, 256 to -1. It is worked out while compiling, so a row numbered outside kRiffFirst to
// kRiffLast stops the build.
constexpr auto kRiffRowIndex = [] {
    std::array<int8_t, kRiffLast - kRiffFirst + 1> index{};
    for (auto& i : index)
        i = -1;
    for (size_t r = 0; r < std::size(kRiffValueRows); ++r)
        index[size_t(kRiffValueRows[r].number - kRiffFirst)] = int8_t(r);
    return index;
}();
inline const ZoneValueRow* findRiffRow(int number) {
    // The unsigned comparison covers both ends at once: 249 - 250 wraps round to a very large
    // number and fails like a number above 292.
    if (uint32_t(number - kRiffFirst) >= kRiffRowIndex.size())
        return nullptr;
    const int r = kRiffRowIndex[size_t(number - kRiffFirst)];
    return r < 0 ? nullptr : &kRiffValueRows[r];
}

// What r_MULTI_PAR_VALUE reads on each page, found with one look-up.
enum class PageReads : uint8_t { Other, Base, Base372, ZoneCommon, Control, Switch, Pad, Key, Riff, Fx, Arp };
constexpr int kLastPage = 470;
// Reads are routed by this table, but writes by isFxPage, isControlPage and the tests in
// w_MULTI_PAR_VALUE, and plans by the cases in PlanRead. A new page has to be entered in each of
// them.
constexpr auto kPageReads = [] {
    std::array<PageReads, kLastPage + 1> pages{};
    pages[3] = pages[4] = PageReads::Base;
    pages[372] = PageReads::Base372;
    pages[43] = PageReads::ZoneCommon;
    for (int p : {7, 37, 70, 370, 441})
        pages[size_t(p)] = PageReads::Control;
    pages[39] = pages[41] = PageReads::Switch;
    pages[45] = PageReads::Pad;
    pages[111] = PageReads::Key;
    pages[35] = PageReads::Riff;
    for (int p : {13, 15, 17, 19, 21, 23, 25, 46})
        pages[size_t(p)] = PageReads::Fx;
    pages[470] = PageReads::Arp;
    return pages;
}();

bool isFxPage(int page) {
    switch (page) {
    case 13:
    case 15:
    case 17:
    case 19:
    case 21:
    case 23:
    case 25:
    case 46:
        return true;
    default:
        return false;
    }
}

bool isControlPage(int page) {
    return page == 7 || page == 37 || page == 70 || page == 370 || page == 441;
}

// The effect overrides are the effect block's plain fields; they answer on every page.
const MultiFields::Field* overrideField(int number) {
    // Entry fields of the effect block are left out; they are reached on the effect pages alone.
    const MultiFields::Field* f = MultiFields::Find(MultiFields::Group::Fx, number);
    return f && f->section == MultiFields::Section::Fx ? f : nullptr;
}

// Whether a switch code answers on the switch (0), pad (1) or key (2) page.
constexpr bool codeOnSwitchPage(int code, int page) {
    if (code == 8 || code == 9) // DoKey and Do
        return page == 2;
    if (code == 19) // Trigger
        return page != 1;
    return true;
}

} // namespace

inline bool MultiClass::switchCodeOnPage(int code, int page) {
    // codeOnSwitchPage compares with the bare numbers 0, 1 and 2, so the build must stop if the
    // page constants ever change.
    static_assert(kSwitchPage == 0 && kPadPage == 1 && kKeyPage == 2);
    return codeOnSwitchPage(code, page);
}

int64_t MultiClass::r_MULTI_PAR_VALUE_base(int number) const {
    // On the base pages 110 to 139 are controller numbers of zone 0: 123 is item 12, code 3. They
    // are tested first and never reach the base field table.
    if (number >= 110 && number <= 139)
        return r_MULTI_PAR_VALUE_Zone_Control(0, number);
    if (const auto* row = findRow(kBaseTempoRows, number))
        return (this->*row->read)();
    return numbered(G::Base, number);
}

void MultiClass::w_MULTI_PAR_VALUE_base(int number, int64_t value) {
    if (number >= 110 && number <= 139) {
        w_MULTI_PAR_VALUE_Zone_Control(0, number, value);
        return;
    }
    // Tempo numbers must be caught before the field table because their values are worked out from
    // zone 0's arpeggiator tempo.
    if (const auto* row = findRow(kBaseTempoRows, number)) {
        (this->*row->write)(value);
        return;
    }
    setNumbered(G::Base, number, 0, 0, value);
}

int64_t MultiClass::r_MULTI_PAR_VALUE_fx(int, int number) const {
    // Numbers 3000 to 3015 stand for allocation entries 0 to 15, which need the two-byte sum of
    // read_FX_Allocation and so bypass the field table.
    if (number >= kAllocationFirst && number <= kAllocationLast)
        return read_FX_Allocation(number - kAllocationFirst);
    return numbered(G::Fx, number);
}

void MultiClass::w_MULTI_PAR_VALUE_fx(int, int number, int64_t value) {
    if (number >= kAllocationFirst && number <= kAllocationLast)
        write_FX_Allocation(number - kAllocationFirst, value);
    else
        setNumbered(G::Fx, number, 0, 0, value);
}

inline int64_t MultiClass::zoneSectionNumbered(G g, int number, int zone) const {
    const MultiFields::Field* f = MultiFields::Find(g, number);
    int64_t pos = 0;
    if (!f || !sectionField(zone, f->section, f->offset, MultiFields::Width(f->kind), pos))
        return 0;
    // The sections of a standing walk lie inside the image: a field inside
    // one has its bytes there, as the checked read would find.
    if (m_walkRevision == DATA.revision()) [[likely]]
        return MultiFields::Decode(DATA.data() + pos, f->kind);
    // After the bytes have changed, the walked bounds may reach past the end of the image, so the
    // read that checks the size is used.
    return readAt(pos, f->kind);
}

inline int64_t MultiClass::zoneCommonValue(int zone, int number) const {
    // Number 96 is not part of the image and is one value for all zones, so the zone is not looked
    // at. Numbers 96, 27 and 29 are also singled out in kZoneCommonReads and PlanRead; the three
    // places have to agree.
    if (number == 96)
        return m_additionalZone96;
    if (number == 27)
        return read_ZONE_Common_VolExit(zone);
    if (number == 29)
        return read_ZONE_Common_PanExit(zone);
    return zoneSectionNumbered(G::ZoneCommon, number, zone);
}

int64_t MultiClass::r_MULTI_PAR_VALUE_Zone_Common(int zone, int number) const {
    return zoneCommonValue(zone, number);
}

void MultiClass::w_MULTI_PAR_VALUE_Zone_Common(int zone, int number, int64_t value) {
    if (number == 96)
        m_additionalZone96 = value;
    else if (number == 27)
        write_ZONE_Common_VolExit(zone, value);
    else if (number == 29)
        write_ZONE_Common_PanExit(zone, value);
    else
        setNumbered(G::ZoneCommon, number, zone, 0, value);
}

int64_t MultiClass::r_MULTI_PAR_VALUE_Zone_Control(int zone, int number) const {
    return controlValue(zone, number);
}

void MultiClass::w_MULTI_PAR_VALUE_Zone_Control(int zone, int number, int64_t value) {
    const int item = number / 10, code = number - 10 * item;
    setNumbered(G::Control, code, zone, item, value);
}

// Gives 0 for a velocity that was neither received nor written.
int64_t MultiClass::AdditionalSwitchValue(int number, int zone) const {
    const auto it = m_additionalSwitch.find(additionalKey(zone, number));
    return it == m_additionalSwitch.end() ? 0 : it->second;
}

// Switch codes by page (kSwitchPage, kPadPage, kKeyPage), then code.
const std::array<std::array<CodeRow, 100>, 3> MultiClassReads::kSwitchCodes = [] {
    std::array<std::array<CodeRow, 100>, 3> codes{};
    for (int p = 0; p < 3; ++p)
        for (int code = 0; code < 100; ++code) {
            CodeRow& row = codes[size_t(p)][size_t(code)];
            // Tested before the page rule, since velocity codes are read on all three pages.
            // Writing them is narrower, see writeSwitchGroup.
            if (code >= kVelCodeFirst && code <= kVelCodeLast)
                row.read = CodeRead::Velocity;
            else if (!codeOnSwitchPage(code, p))
                row.read = CodeRead::NotOnPage;
            else
                row = codeRow(kSwitchRows[size_t(code)]);
        }
    return codes;
}();

// After kSwitchCodes, which it is read from.
const std::array<std::array<ItemRead, 100 * MultiClassReads::kSwitchItemsByNumber>, 3>
    MultiClassReads::kSwitchReads = [] {
        std::array<std::array<ItemRead, 100 * kSwitchItemsByNumber>, 3> rows{};
        for (size_t p = 0; p < rows.size(); ++p)
            itemReadsByNumber(rows[p].data(), kSwitchItemsByNumber, kSwitchCodes[p]);
        return rows;
    }();

const MultiClassReads::ItemRead* const MultiClassReads::kControlReadsAt = kControlReads.data();
const std::array<const ItemRead*, 3> MultiClassReads::kSwitchReadsAt = {
    kSwitchReads[0].data(), kSwitchReads[1].data(), kSwitchReads[2].data()};

int64_t MultiClass::readSwitchGroup(int zone, int number, int page) const {
    return switchValue(zone, number, page);
}

// Splits a switch number into item and code, then sends velocities to the map and the rest to the
// image.
void MultiClass::writeSwitchGroup(int zone, int number, int64_t v, int page) {
    const int item = number / 100, code = number - 100 * item;
    if (code >= kVelCodeFirst && code <= kVelCodeLast) {
        // Per-key velocities are written from the pad page only.
        if (page == kPadPage)
            m_additionalSwitch[additionalKey(zone, number)] = v;
        return;
    }
    // A code that the page does not have is dropped: number 319 is item 3, code 19, and does
    // nothing on the pad page, though it is written on the switch and key pages.
    if (switchCodeOnPage(code, page))
        setNumbered(G::Switch, code, zone, item, v);
}

inline int64_t MultiClass::riffValue(int zone, int number) const {
    if (const auto* row = findRiffRow(number)) [[unlikely]]
        return (this->*row->read)(zone);
    return zoneSectionNumbered(G::Riff, number, zone);
}

int64_t MultiClass::r_MULTI_PAR_VALUE_riff(int zone, int number) const {
    return riffValue(zone, number);
}

void MultiClass::w_MULTI_PAR_VALUE_riff(int zone, int number, int64_t value) {
    if (const auto* row = findRiffRow(number))
        (this->*row->write)(zone, value);
    else
        setNumbered(G::Riff, number, zone, 0, value);
}

int64_t MultiClass::r_MULTI_PAR_VALUE_arp(int zone, int number) const {
    // Tempo numbers are looked up first and ignore the zone, because the tempo belongs to the
    // whole multi.
    if (const auto* row = findRow(kArpTempoRows, number))
        return (this->*row->read)();
    if (const auto* row = findRow(kArpValueRows, number))
        return (this->*row->read)(zone);
    return numbered(G::Arp, number, zone);
}

namespace {
using MultiClassReads::NumberRead;
using MultiClassReads::SectionRead;
using MultiClassReads::SectionSlot;

// Prepares the table row for one zone or riff number, so that a read needs no search in the field
// table.
NumberRead numberRead(MultiFields::Group g, int number) {
    using S = MultiFields::Section;
    const MultiFields::Field* f = MultiFields::Find(g, number);
    // A number without a field gets a row that reads 0, which is different from the default row
    // below: the default leaves the number to the ordinary read, as for 96, 27 and 29.
    if (!f)
        return {SectionRead::Zero};
    SectionSlot slot = SectionSlot::Zone;
    switch (f->section) {
    case S::Zone:
        slot = SectionSlot::Zone;
        break;
    case S::ProgramGroup:
        slot = SectionSlot::ProgramGroup;
        break;
    case S::EntryList:
        slot = SectionSlot::EntryList;
        break;
    case S::Riff:
        slot = SectionSlot::Riff;
        break;
    default:
        return {};
    }
    return {SectionRead::Section, slot, f->kind, uint8_t(MultiFields::Width(f->kind)), f->offset};
}

} // namespace

// As zoneCommonValue and riffValue read them.
const std::array<NumberRead, 97> MultiClassReads::kZoneCommonReads = [] {
    // 97 rows cover the numbers 0 to 96, the highest one that zoneCommonValue treats on its own.
    std::array<NumberRead, 97> rows{};
    for (size_t n = 0; n < rows.size(); ++n)
        rows[n] =
            n == 96 || n == 27 || n == 29 ? NumberRead{} : numberRead(MultiFields::Group::ZoneCommon, int(n));
    return rows;
}();

const std::array<NumberRead, 43> MultiClassReads::kRiffReads = [] {
    static_assert(MultiClassReads::kRiffReadsFirst == kRiffFirst && 43 == kRiffLast - kRiffFirst + 1);
    std::array<NumberRead, 43> rows{};
    for (size_t i = 0; i < rows.size(); ++i) {
        const int n = kRiffReadsFirst + int(i);
        // Numbers with a read method of their own must not be given a section row, or the raw
        // bytes would be returned in place of the worked-out value.
        rows[i] = findRiffRow(n) ? NumberRead{} : numberRead(MultiFields::Group::Riff, n);
    }
    return rows;
}();

int64_t MultiClass::r_MULTI_PAR_VALUE_page(int page, int zone, int number) const {
    // One look-up and one jump on the page.
    switch (uint32_t(page) < kPageReads.size() ? kPageReads[size_t(page)] : PageReads::Other) {
    case PageReads::Base:
        return r_MULTI_PAR_VALUE_base(number);
    case PageReads::Base372:
        // Page 372 mixes two number ranges: up to 1000 they are controller numbers of zone 0, and
        // above that base numbers such as 1025.
        return number <= 1000 ? controlValue(0, number) : r_MULTI_PAR_VALUE_base(number);
    case PageReads::ZoneCommon:
        return zoneCommonValue(zone, number);
    case PageReads::Control:
        return controlValue(zone, number);
    case PageReads::Switch:
        return switchValue(zone, number, kSwitchPage);
    case PageReads::Pad:
        return switchValue(zone, number, kPadPage);
    case PageReads::Key:
        return switchValue(zone, number, kKeyPage);
    case PageReads::Riff:
        return riffValue(zone, number);
    case PageReads::Fx:
        return r_MULTI_PAR_VALUE_fx(zone, number);
    case PageReads::Arp:
    case PageReads::Other:
        break;
    default:
        __builtin_unreachable(); // the table holds nothing else
    }
    // The arpeggiator page leaves the switch to come through here because effect override numbers
    // are answered before its own. A page that is not in the table answers override numbers only
    // and otherwise gives 0.
    if (const auto* f = overrideField(number))
        return FieldValue(*f);
    if (page == 470)
        return r_MULTI_PAR_VALUE_arp(zone, number);
    return 0;
}

// Works out how a number is to be read, from the page and number alone. No image is looked at, so
// one plan can serve many zones and stays valid when bytes change; ReadZone supplies the
// positions.
MultiClass::PlannedRead MultiClass::PlanRead(int page, int number) {
    using S = MultiFields::Section;
    using Way = PlannedRead::Way;
    PlannedRead r;
    r.page = page;
    r.number = number;
    // Must come before the tables: the remainder of a negative number is negative and would index
    // ahead of their first row.
    if (number < 0)
        return r;
    auto take = [&r](const MultiFields::Field* f, Way way) {
        r.way = way;
        r.section = f->section;
        r.kind = f->kind;
        r.width = MultiFields::Width(f->kind);
        r.offset = f->offset;
        r.end = r.offset + r.width;
        // Item fields have a shortcut for signed bytes and signed pairs only. Another kind goes
        // back to the checked way, with its section, offset and width still filled in.
        if (way == Way::ControlItem || way == Way::SwitchItem) {
            // Read from the two bytes before end (see PlannedRead::shift).
            if (f->kind == MultiFields::Kind::S8 || f->kind == MultiFields::Kind::S16)
                r.shift = f->kind == MultiFields::Kind::S8 ? 24 : 16;
            else
                r.way = Way::Checked;
        }
    };
    // Only the zone sections: a field of another section is read the checked way.
    auto zoneSection = [](const MultiFields::Field* f) {
        return f && (f->section == S::Zone || f->section == S::ProgramGroup || f->section == S::EntryList ||
                     f->section == S::Riff || f->section == S::Arp);
    };
    switch (page) {
    case 43:
    case 35: {
        if (page == 43 ? number == 96 || number == 27 || number == 29
                       : findRow(kRiffValueRows, number) != nullptr)
            break; // kept beside the image
        // A number unknown to the table is planned as a plain 0, while a field outside the zone
        // sections keeps the plan's initial way.
        const auto* f = MultiFields::Find(page == 43 ? G::ZoneCommon : G::Riff, number);
        if (!f)
            r.way = Way::Zero;
        else if (zoneSection(f))
            take(f, Way::Section);
        break;
    }
    case 7:
    case 37:
    case 70:
    case 370:
    case 441: {
        const int code = number % 10;
        // The code is 0 to 9 here and so always has a row. A field at offset 0 keeps the initial
        // way, since item bytes start at offset 1.
        if (const ItemRow& row = kControlRows[size_t(code)]; !row.field) {
            r.way = Way::Zero;
        } else if (row.offset >= 1) {
            take(row.field, Way::ControlItem);
            r.item = number / 10;
        }
        break;
    }
    case 39:
    case 41:
    case 45:
    case 111: {
        const int code = number % 100;
        const int onPage = page == 45 ? kPadPage : page == 111 ? kKeyPage : kSwitchPage;
        // Velocities come from m_additionalSwitch and have no position in an image, so there is
        // nothing to plan.
        if (code >= kVelCodeFirst && code <= kVelCodeLast)
            break;
        if (const ItemRow& row = kSwitchRows[size_t(code)]; !row.field || !switchCodeOnPage(code, onPage)) {
            r.way = Way::Zero;
        } else if (row.offset >= 1) {
            take(row.field, Way::SwitchItem);
            r.item = number / 100;
        }
        break;
    }
    default:
        break;
    }
    return r;
}

// Collects what is needed to read many fields of one zone: section bounds, item spans, image size
// and revision. The reader holds pointers to this object and its image, so it must not outlive
// them.
MultiClass::ZoneReader MultiClass::ReadZone(int zone) const {
    using S = MultiFields::Section;
    ZoneReader z;
    z.m_multi = this;
    z.m_zone = zone;
    z.m_data = &DATA;
    // A zone outside the table, or bytes changed since the walk, are read the checked way.
    if (zone < 0 || zone >= kZoneSize || m_walkRevision != DATA.revision())
        return z;
    z.m_revision = DATA.revision();
    z.m_size = DATA.size();
    // With no zone behind the number, the reader keeps its initial sections and items; a current
    // revision has already been noted.
    if (zone >= int(m_zones.size()))
        return z;
    const auto& w = m_zones[size_t(zone)];
    // As sectionField bounds each section.
    z.m_sections[size_t(S::Zone)] = {w.offset, w.offset, w.end()};
    // The same bounds are set in sectionField and in applyWalk. A change to one has to be made in
    // all three, or the fast and the checked reads would differ.
    z.m_sections[size_t(S::ProgramGroup)] = {w.program + 1, w.program, w.entryExit};
    z.m_sections[size_t(S::EntryList)] = {w.program + 1, w.entryExit, w.trailer};
    z.m_sections[size_t(S::Riff)] = {w.riff, w.riff, w.program};
    z.m_sections[size_t(S::Arp)] = {w.arp + 1, w.arp, w.riff};
    z.m_items[0] = {itemsOf(zone, List::Controls),
                    int64_t(m_itemLists[size_t(zone)][size_t(List::Controls)].count)};
    z.m_items[1] = {itemsOf(zone, List::Switches),
                    int64_t(m_itemLists[size_t(zone)][size_t(List::Switches)].count)};
    return z;
}

void MultiClass::w_MULTI_PAR_VALUE(int page, int zone, int number, int64_t value) {
    // Arpeggiator number 23 is written straight to its field although it is read through a method
    // that folds positive values to 1. The other numbers in the two arpeggiator tables, 10, 17, 18
    // and 24, change no arpeggiator field.
    if (page == 3 || page == 4 || page == 372)
        w_MULTI_PAR_VALUE_base(number, value);
    else if (page == 43)
        w_MULTI_PAR_VALUE_Zone_Common(zone, number, value);
    else if (isControlPage(page))
        w_MULTI_PAR_VALUE_Zone_Control(zone, number, value);
    else if (page == 39 || page == 41)
        w_MULTI_PAR_VALUE_Zone_Switch(zone, number, value);
    else if (page == 45)
        w_MULTI_PAR_VALUE_Zone_Pad(zone, number, value);
    else if (page == 111)
        w_MULTI_PAR_VALUE_Zone_KeyCon(zone, number, value);
    else if (page == 35)
        w_MULTI_PAR_VALUE_riff(zone, number, value);
    else if (isFxPage(page))
        w_MULTI_PAR_VALUE_fx(zone, number, value);
    else if (page == 470 && number == 23)
        SetFieldValue(MultiFields::kArpSyncType, zone, 0, value);
    else if (page == 470 && !findRow(kArpTempoRows, number) && !findRow(kArpValueRows, number))
        setNumbered(G::Arp, number, zone, 0, value);
    // Override numbers are stored whatever the page (on the effect pages again, with the same bytes).
    if (const auto* f = overrideField(number))
        SetFieldValue(*f, 0, 0, value);
}

// ---------------------------------------------------------------- edit sending

namespace {

// Effect parameters by byte offset: a2, a3 (from the offset) and a4.
struct FxSendRow {
    int first, last;
    int a2;
    bool perChannel; // a3 = (p - first) / 2, else 0
    int a4;
};
constexpr FxSendRow kFxSendRows[] = {
    {34, 64, 1, true, 2},    {66, 96, 1, true, 3},    {98, 128, 1, true, 4},   {130, 160, 1, true, 5},
    {162, 162, 0, false, 0}, {164, 164, 0, false, 1}, {167, 167, 0, false, 2}, {169, 169, 0, false, 3},
    {171, 171, 0, false, 4}, {173, 173, 0, false, 5}, {174, 174, 0, false, 6}, {175, 175, 0, false, 7},
};

// Multi-wide parameters (number less 1000): class, a2, a3 and a4.
struct CommandRow {
    int first, last;
    int cls, a2, a3, a4;
    bool addOffset; // a4 += p - first
};
// The first two rows are matched by the full numbers 1025 and 1027 and go out as class 5; the
// others use the shortened numbers and class 4.
constexpr CommandRow kCommandRows[] = {
    {1025, 1025, 5, 5, 0, 24, false}, {1027, 1027, 5, 5, 0, 25, false}, {3, 5, 4, 1, 0, 0, true},
    {7, 9, 4, 1, 1, 0, true},         {11, 13, 4, 1, 2, 0, true},       {15, 15, 4, 0, 0, 2, false},
    {16, 21, 4, 0, 0, 3, true},       {22, 22, 4, 0, 0, 9, false},      {24, 24, 4, 0, 0, 10, false},
    {29, 29, 4, 0, 0, 11, false},
};

// The class picks the sender that prepares the message.
ModelOutbound::Sender senderOf(int cls) {
    using Sender = ModelOutbound::Sender;
    switch (cls) {
    case 4:
        return Sender::SetB;
    case 6:
        return Sender::SetFX;
    case 5:
        return Sender::Setup_Zone;
    default:
        return Sender::Any;
    }
}

// The sender follows from the class, so the address must be filled in before the message comes
// here.
bool sendEdit(MultiClass::EditMessage m) {
    m.sender = senderOf(m.cls);
    return ModelOutbound::current().sendEdit(m);
}

} // namespace

// Fills in the address of an effect parameter. When it returns false, the class and a1 have been
// set already, so the message must not be sent.
bool MultiClass::FxAddress(int p, EditMessage& m) {
    m.cls = 6;
    m.a1 = 0;
    // Numbers 2 to 17 carry their index in a3: number 5 gives a2 1, a3 3 and a4 0.
    if (p >= 2 && p <= 17) {
        m.a2 = 1;
        m.a3 = p - 2;
        m.a4 = 0;
        return true;
    }
    for (const auto& row : kFxSendRows)
        if (p >= row.first && p <= row.last) {
            m.a2 = row.a2;
            // In the ranges per channel the values lie two apart. Number 40 falls in the row 34 to
            // 64 and gives a3 = (40 - 34) / 2 = 3, with a2 1 and a4 2.
            m.a3 = row.perChannel ? (p - row.first) / 2 : 0;
            m.a4 = row.a4;
            return true;
        }
    return false;
}

bool MultiClass::CommandAddress(int p, EditMessage& m) {
    for (const auto& row : kCommandRows)
        if (p >= row.first && p <= row.last) {
            m.cls = row.cls;
            m.a1 = 0;
            m.a2 = row.a2;
            m.a3 = row.a3;
            // Number 12 falls in the row 11 to 13, whose a4 starts at 0, so a4 becomes 12 - 11 = 1
            // with a2 1 and a3 2.
            m.a4 = row.a4 + (row.addOffset ? p - row.first : 0);
            return true;
        }
    return false;
}

// Sends the change only; the image is not written here or in SendCommand and Upd_Zone, so storing
// the value is a separate step for the caller.
bool MultiClass::UpdFX(int p, int64_t value) {
    EditMessage m;
    // A number without an address of its own (equaliser and compressor rows) sends nothing.
    if (!FxAddress(p, m))
        return false;
    m.value = value;
    m.number = p;
    return sendEdit(m);
}

bool MultiClass::SendCommand(int p, int64_t value) {
    EditMessage m;
    if (!CommandAddress(p, m))
        return false;
    m.value = value;
    m.number = p;
    return sendEdit(m);
}

bool MultiClass::Upd_Zone(int zone, int number, int64_t value, int a2, int a3, int a4) {
    EditMessage m;
    m.cls = 5;
    m.a1 = zone;
    m.a2 = a2;
    m.a3 = a3;
    m.a4 = a4;
    m.value = value;
    m.number = number;
    return sendEdit(m);
}

void MultiClass::Request_Current_Zone() {
    ModelOutbound::current().askPart(ModelOutbound::Part::SetupZone, 0, 0, Declaration_Module::CUR_CHANNEL);
}

// ---------------------------------------------------------------- transfer

void MultiClass::Bring_Stored_Multi(int64_t number) {
    auto store = Declaration_Module::NQ1OBJ;
    auto edit = Program_Banks_Module::NQ1SET;
    // Without a store, an edit multi or a stored multi of this number, nothing happens and the
    // caller is not told.
    if (const ObjMultiClass* stored = store ? StoredObjectLookup::Multi(*store, number) : nullptr; stored && edit)
        stored->Bring_Multi_Obj(0, *edit);
}

MemoryBlock MultiClass::EXPORT_BASE() const {
    if (DATA.isEmpty())
        return DATA;
    if (DATA.size() <= Offset_Base())
        return MemoryBlock();
    // An image that ends inside the base block gives the bytes that are there. Set_Base would
    // refuse such a short block.
    return DATA.mid(Offset_Base(), std::min<int64_t>(Len_Base(), DATA.size() - Offset_Base()));
}

MemoryBlock MultiClass::EXPORT_ZONE(int zone) {
    // Walks first because the image may have changed since. The result is not tested: what counts
    // is whether this one zone was walked.
    Calculate_Offsets();
    if (!zoneWalked(zone))
        return MemoryBlock();
    const auto& z = m_zones[size_t(zone)];
    return DATA.mid(z.offset, z.length);
}

MemoryBlock MultiClass::EXPORT_FX() const {
    return DATA.mid(Offset_FXData(), Len_FXData());
}

// Puts the name in front as 20 plain bytes and packs only the base block behind it, the split that
// Unpack_Base and U_Format_STP rely on. The name is taken from pName, not from the image.
QByteArray MultiClass::PackBase() const {
    QByteArray name = pName;
    MacModule::NameStrN(name, 20);
    return name + MIDI_codec_Module::Data_Pack(EXPORT_BASE()).toByteArray();
}

QByteArray MultiClass::PackFX() const {
    return MIDI_codec_Module::Data_Pack(EXPORT_FX()).toByteArray();
}

QByteArray MultiClass::PackZone(int zone) {
    const MemoryBlock block = EXPORT_ZONE(zone);
    if (block.isEmpty())
        return QByteArray(); // no such zone: nothing to send
    return MIDI_codec_Module::Data_Pack(block).toByteArray();
}

bool MultiClass::sendPart(const DumpPart& part) {
    return ModelOutbound::current().sendDump(
        {part.object, 11, part.c, part.d, part.e, part.payload, part.flag, part.slow});
}

bool MultiClass::Send_Edit_SetupBase() {
    DumpPart part;
    part.flag = 1;
    part.payload = PackBase();
    const bool sent = sendPart(part);
    // The display is refreshed even when sending failed, since the image is what it shows.
    Display_Base();
    return sent;
}

bool MultiClass::Send_Edit_SetupZone(int zone, int flag) {
    DumpPart part;
    part.d = 2;
    part.e = zone;
    part.flag = flag;
    part.slow = true;
    part.kind = 2;
    part.payload = PackZone(zone);
    // A zone the image does not hold sends nothing, and no window is refreshed for it.
    if (part.payload.isEmpty())
        return false;
    const bool sent = sendPart(part);
    Display_Zone(zone);
    return sent;
}

// Cuts the multi into packed parts in the order they are queued: the zones, then the effects, and
// the base last. An empty list means that the multi was too small or did not walk.
std::vector<MultiClass::DumpPart> MultiClass::SpoolParts(int object) {
    std::vector<DumpPart> parts;
    if (DATA.size() < MultiZoneWalk::kMinImage)
        return parts;
    // A multi whose zones do not walk is not sent in pieces the instrument would misread.
    if (!Calculate_Offsets())
        return parts;
    const QString name = QString::fromLatin1(pName);
    // A stored multi has its number in front of the name, padded to four digits: object 7 gives
    // 0007 and the name. Object 0 shows the name alone.
    const QString prefix =
        object == 0 ? name : QStringLiteral("%1 %2").arg(object, 4, 10, QLatin1Char('0')).arg(name);
    const int c = object == 0 ? 0 : 32;
    for (int i = 0; i < WalkedZones(); ++i) {
        const auto& z = m_zones[size_t(i)];
        DumpPart part{object, c,     2,
                      i,      3,     MIDI_codec_Module::Data_Pack(DATA.mid(z.offset, z.length)).toByteArray(),
                      2,      false, prefix + QStringLiteral(" Zone %1").arg(i + 1)};
        parts.push_back(part);
    }
    parts.push_back(
        {object, c, 1, 0, object == 0 ? 1 : 3, PackFX(), 1, false, prefix + QStringLiteral(" FX Data")});
    parts.push_back({object, c, 0, 0, 1, PackBase(), 0, false, prefix + QStringLiteral(" Base")});
    return parts;
}

bool MultiClass::Spool(int object) {
    ModelOutbound& out = ModelOutbound::current();
    // Checked before any packing is done, as the parts would have nowhere to go.
    if (!out.hasQueue()) {
        logMulti(QStringLiteral("no transmit queue for the multi"));
        return false;
    }
    const auto parts = SpoolParts(object);
    if (parts.empty())
        return false;
    // Built first, queued after: a multi is queued whole or not at all.
    QList<QByteArray> messages;
    for (const DumpPart& p : parts) {
        const QByteArray message = Model_Module::Dump_Print(p.object, 11, p.c, p.d, p.e, p.payload, p.flag);
        if (message.isEmpty())
            return false;
        messages.append(message);
    }
    for (qsizetype i = 0; i < messages.size(); ++i)
        out.queueMessage(messages[i], parts[size_t(i)].description, parts[size_t(i)].kind);
    return true;
}

// Queues the multi and runs the queue. With newQueue false the parts go into the queue that
// already stands. The result is true only if both the queuing and the run succeeded.
bool MultiClass::Send(int object, bool newQueue) {
    if (newQueue)
        ModelOutbound::current().newQueue();
    if (!Spool(object))
        return false;
    const bool sent = ModelOutbound::current().runQueue();
    // Stored whole in a slot: the edits are saved.
    if (sent && object > 0)
        Win_Manage_Module::SetupHasChanged = false;
    return sent;
}

bool MultiClass::Unpack_Base(const MemoryBlock& message) {
    if (message.size() < 20) {
        logMulti(QStringLiteral("base message of %1 bytes refused").arg(message.size()));
        return false;
    }
    const QByteArray name = message.mid(0, 20).toByteArray();
    // Only the 20 name bytes need checking here; Set_Base refuses an unpacked block that is too
    // short.
    return Set_Base(name, MIDI_codec_Module::Data_Unpack(message.mid(20, message.size() - 20)));
}

bool MultiClass::Unpack_FX(const MemoryBlock& message) {
    return Set_FX(MIDI_codec_Module::Data_Unpack(message));
}

bool MultiClass::Unpack_Zone(int zone, const MemoryBlock& message) {
    if (!Set_Zone(zone, MIDI_codec_Module::Data_Unpack(message)))
        return false;
    // Remembers for each zone whether surplus bytes were cut from it. A later arrival of the same
    // zone without surplus sets the mark back.
    if (zone >= 0 && zone < int(Repair_Zone_EE.size()))
        Repair_Zone_EE[size_t(zone)] = m_lastZoneCut;
    return true;
}

// Reads the velocities and one shared value that belong to a zone but are not part of its image
// block. They go into m_additionalSwitch and m_additionalZone96, so no new walk is needed.
void MultiClass::Additional_Zone_Data(int zone, const MemoryBlock& message) {
    const MemoryBlock block = MIDI_codec_Module::Data_Unpack(message);
    // 46 entries of their own lengths from byte 19; nothing is read past the block.
    std::array<int64_t, 46> start{};
    std::array<int64_t, 46> length{};
    int64_t p = 19;
    int entries = 0;
    for (; entries < 46 && p < block.size(); ++entries) {
        start[size_t(entries)] = p;
        length[size_t(entries)] = block.byteAt(p);
        // The first byte of an entry is its length, which leads to the next one: an entry at 19
        // with length 13 is followed by one at 32. A length of 0 leaves p in place, but the loop
        // still ends after 46 entries.
        p += length[size_t(entries)];
    }
    // The shared value lies behind the last entry, so its place is known only when all 46 were
    // found.
    if (entries == 46 && p + 8 < block.size())
        m_additionalZone96 = block.byteAt(p + 8);
    for (int i = 0; i < entries; ++i) {
        // The eight velocities are bytes 5 to 12 of an entry, so it needs a length of at least 13.
        // Shorter entries, or one cut off by the end of the block, leave the values already held
        // unchanged.
        if (length[size_t(i)] < 13 || start[size_t(i)] + 12 >= block.size())
            continue;
        // Entry 3 fills the switch numbers 320 to 327, which are item 3 with codes 20 to 27.
        for (int k = 0; k < 8; ++k)
            m_additionalSwitch[additionalKey(zone, 100 * i + 20 + k)] =
                block.byteAt(start[size_t(i)] + 5 + k);
    }
    // The multi window's zone pane and its switch, pedal, pad and key pages follow.
    emit ModelNotifications::instance().multiZoneChanged(zone);
}

// ---------------------------------------------------------------- record, names, display

QByteArray MultiClass::Format_STP(int id) {
    if (DATA.size() < MultiZoneWalk::kMinImage)
        return QByteArray();
    if (!Calculate_Offsets())
        return QByteArray(); // a record with zones missing would lose them silently
    // Id 7 is written as 0007. A longer id is not shortened by rightJustified, and U_Format_STP
    // steps over exactly four digits, so ids have to stay below 10000.
    const QByteArray number = QByteArray::number(id).rightJustified(4, '0');
    QByteArray out = kTagDat + number + kTagBase + PackBase() + kTagBaseEnd + kTagFx + PackFX() + kTagFxEnd;
    for (int i = 0; i < WalkedZones(); ++i) {
        const QByteArray z = QByteArray::number(i).rightJustified(3, '0');
        const auto& zone = m_zones[size_t(i)];
        out += kTagZone + z + MIDI_codec_Module::Data_Pack(DATA.mid(zone.offset, zone.length)).toByteArray() +
               kTagZoneEnd + z;
    }
    return out + kTagDatEnd + number;
}

// Takes a record apart and rebuilds the image from it. All pieces go into local blocks first, so a
// record refused on the way leaves the edit multi as it was.
bool MultiClass::U_Format_STP(const QByteArray& record) {
    auto refuse = [](const char* why) {
        Platform::LogError("multi record", why);
        return false;
    };
    qsizetype pos = record.indexOf(kTagDat);
    if (pos < 0)
        return refuse("no multi record");
    pos += kTagDat.size() + 4;
    // Moves on only if the tag stands exactly at the current place, so a piece of the wrong length
    // shows up as a missing end tag.
    auto expect = [&](const QByteArray& tag) {
        if (record.mid(pos, tag.size()) != tag)
            return false;
        pos += tag.size();
        return true;
    };
    if (!expect(kTagBase))
        return refuse("base piece missing");
    const QByteArray base = record.mid(pos, kBasePayload);
    pos += kBasePayload;
    // At the end of a record, mid returns fewer bytes than asked for. The size is tested for that
    // reason before the tag.
    if (base.size() != kBasePayload || !expect(kTagBaseEnd) || !expect(kTagFx))
        return refuse("base or effect piece damaged");
    const QByteArray fx = record.mid(pos, kFxPayload);
    pos += kFxPayload;
    if (fx.size() != kFxPayload || !expect(kTagFxEnd))
        return refuse("effect piece damaged");
    std::vector<MemoryBlock> zones;
    while (record.mid(pos, kTagZone.size()) == kTagZone) {
        pos += kTagZone.size() + 3;
        // Septets never reach 0x80, so the payload ends at its F7.
        const qsizetype end = record.indexOf('\xF7', pos);
        if (end < 0)
            return refuse("zone piece without its end");
        zones.push_back(
            MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(record.mid(pos, end + 1 - pos))));
        pos = end + 1;
        if (!expect(kTagZoneEnd))
            return refuse("zone piece damaged");
        pos += 3;
        // Tested inside the loop, so reading stops at the seventeenth zone and does not collect
        // more.
        if (zones.size() > size_t(MultiZoneWalk::kMaxZones))
            return refuse("more than 16 zones");
    }
    if (!expect(kTagDatEnd))
        return refuse("record end missing");

    // The head of the image is filled by position, name at byte 0, base and effects at their own
    // offsets, and the zones are then appended straight after it.
    MemoryBlock image(Offset_Zone_One());
    const MemoryBlock name = MemoryBlock::fromByteArray(base.left(20));
    image.copyFrom(name, 0, 0, 20);
    const MemoryBlock baseBlock = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(base.mid(20)));
    const MemoryBlock fxBlock = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(fx));
    if (baseBlock.size() < Len_Base() || fxBlock.size() < Len_FXData())
        return refuse("base or effect block too short");
    image.copyFrom(baseBlock, 0, Offset_Base(), Len_Base());
    image.copyFrom(fxBlock, 0, Offset_FXData(), Len_FXData());
    for (const auto& z : zones)
        image.append(z);
    // The count came with the base block. If it disagrees with the pieces found, the walk would
    // look for zones that are not there or leave some out.
    if (image.byteAt(Offset_ZoneNo()) != zones.size())
        return refuse("zone count differs from the zones in the record");
    return OBJ_Set_Multi_Data(image);
}

// Replaces the whole multi with a stored image. The image is walked before anything is changed, so
// a refused one leaves the edit multi, the current zone and the kept values in place.
bool MultiClass::OBJ_Set_Multi_Data(const MemoryBlock& image) {
    if (image.size() < MultiZoneWalk::kMinImage)
        return false;
    const int count = image.size() > Offset_ZoneNo() ? image.byteAt(Offset_ZoneNo()) : 0;
    const auto walk = MultiZoneWalk::Walk(image, MultiZoneWalk::NewLayout, count);
    if (image.size() < Offset_Zone_One() || !walk.ok) {
        logMulti(QStringLiteral("stored multi image refused: %1")
                     .arg(walk.ok ? QStringLiteral("shorter than its effect block") : walk.error));
        return false;
    }
    Declaration_Module::CUR_CHANNEL = 0;
    // An open multi window refreshes its zone buttons here.
    DATA = image;
    // A whole multi replaces the edit multi: nothing kept beside the one before stays.
    m_beside.clear();
    m_received = false;
    // Copies the base block onto itself; what the call is needed for is pName, the version numbers
    // and the note of which multi the kept values belong to.
    Set_Base(Name(), EXPORT_BASE());
    // Comes before the signals because directly connected slots run inside emit and may read zone
    // fields at once.
    Calculate_Offsets();
    emit ModelNotifications::instance().zoneSelected(0);
    Display_Base();
    Display_FX();
    Display_Zone(0);
    return true;
}

QByteArray MultiClass::Name() const {
    return MultiZoneWalk::ImageName(DATA);
}

std::array<int64_t, 5> MultiClass::ZoneSumValues(int zone) {
    Calculate_Offsets();
    // A zone that is not there gives five zeros and no error.
    if (!zoneWalked(zone))
        return {};
    return MultiZoneWalk::ZoneSummary(DATA, m_zones[size_t(zone)]);
}

QStringList MultiClass::DisplayLines() const {
    return {QStringLiteral("%1   %2").arg(Declaration_Module::CUR_SetNo).arg(QString::fromLatin1(getName())),
            QString(), QStringLiteral("Zones: %1").arg(read_ZONE_COUNT())};
}

// The main window's multi display takes DisplayLines() (category 0, 0).
void MultiClass::Display_Base() {
    emit ModelNotifications::instance().multiBaseChanged();
}

// The windows showing a zone follow only the current one; while the
// arpeggiator window is open it arranges the zone and nothing else refreshes.
void MultiClass::Display_Zone(int zone) {
    emit ModelNotifications::instance().multiZoneChanged(zone);
}

void MultiClass::Display_FX() {
    emit ModelNotifications::instance().multiEffectsChanged();
}

// ---------------------------------------------------------------- zone editing

MemoryBlock MultiClass::GET_ZONE(int zone) {
    if (DATA.size() < MultiZoneWalk::kMinImage)
        return MemoryBlock();
    return EXPORT_ZONE(zone);
}

// Stores a copied zone and sends it. The block is passed by reference and its channel byte may be
// altered, so the caller's copy changes as well.
bool MultiClass::Function_Paste_Zone(int zone, MemoryBlock& block) {
    if (block.size() < 200)
        return false;
    Calculate_Offsets();
    // An existing target keeps its own channel, which is why the image is walked and read before
    // the block replaces it. A zone pasted behind the last one keeps the channel it was copied
    // with.
    if (zone < WalkedZones())
        block.setByte(3, int(read_ZONE_Common_Channel(zone)));
    if (!Set_Zone(zone, block))
        return false;
    return Send_Edit_SetupZone(zone, 1);
}

bool MultiClass::Function_Paste_Zone_From(ObjMultiClass& source, int sourceZone, int targetZone) {
    if (!source.OK())
        return false;
    MemoryBlock block = source.GET_ZONE(sourceZone);
    if (block.size() < 100)
        return false;
    // Reports what the paste did: a source zone too short to paste stored and sent nothing.
    return Function_Paste_Zone(targetZone, block);
}

bool MultiClass::Function_Paste_Zone_From(int id, int sourceZone, int targetZone) {
    auto store = Declaration_Module::NQ1OBJ;
    ObjMultiClass* source = store ? StoredObjectLookup::Multi(*store, id) : nullptr;
    return source != nullptr && Function_Paste_Zone_From(*source, sourceZone, targetZone);
}

void MultiClass::askZoneAgain() {
    if (Declaration_Module::Setup_Win)
        emit ModelNotifications::instance().multiNoDump(true);
    // Runs after the wait and asks for whichever zone is current by then.
    Request_Current_Zone();
}

void MultiClass::showZoneCount() {
    // The multi window's zone buttons follow the count, and it shows the
    // current zone, which the change may have moved.
    const int zone = Declaration_Module::CUR_CHANNEL;
    emit ModelNotifications::instance().zoneSelected(zone);
    Display_Base();
    Display_Zone(zone);
}

// Copies a zone to the end of the multi, makes the copy current and has the instrument do the
// same. With 5 zones, duplicating zone 1 adds zone 5.
bool MultiClass::Function_Duplicate_Zone(int zone) {
    const int n = read_ZONE_COUNT();
    if (n >= MultiZoneWalk::kMaxZones) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("More zones cannot be added"));
        return false;
    }
    emit ModelNotifications::instance().zoneDuplicating();
    const MemoryBlock block = GET_ZONE(zone);
    if (block.isEmpty())
        return false;
    // Zone numbers count from 0, so the old count is the number of the new zone.
    Declaration_Module::CUR_CHANNEL = n;
    if (!Set_Zone(n, block))
        return false;
    showZoneCount();
    // Only the command and the source zone go out, not the copied bytes. The instrument makes its
    // own copy, which askZoneAgain later fetches.
    const bool sent = ModelOutbound::current().sendCommand(ModelOutbound::Command::Zone, 9, zone);
    // The callback runs later and uses this object, hence the guard from m_life. If WaitThen is
    // not set, the zone is not asked for again.
    if (WaitThen)
        WaitThen(QStringLiteral("Duplicating Zone %1 ...").arg(zone + 1), 500,
                 m_life.Guard([this] { askZoneAgain(); }));
    return sent;
}

bool MultiClass::Function_Delete_Zone(int zone) {
    const int n = read_ZONE_COUNT();
    // At least four zones remain, so a multi with four or fewer refuses the removal.
    if (n <= 4) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("Zone %1 cannot be removed!").arg(zone + 1));
        return false;
    }
    // The whole image must walk, because the loop below takes all n announced zones from m_zones
    // by index.
    if (!Calculate_Offsets() || zone < 0 || zone >= n)
        return false;
    std::vector<MemoryBlock> pieces;
    for (int i = 0; i < n; ++i)
        if (i != zone)
            pieces.push_back(DATA.mid(m_zones[size_t(i)].offset, m_zones[size_t(i)].length));
    rebuild(pieces);
    if (zone == n - 1)
        Declaration_Module::CUR_CHANNEL -= 1;
    showZoneCount();
    const bool sent = ModelOutbound::current().sendCommand(ModelOutbound::Command::Zone, 10, zone);
    if (WaitThen)
        WaitThen(QStringLiteral("Deleting Zone %1 ...").arg(zone + 1), 500,
                 m_life.Guard([this] { askZoneAgain(); }));
    return sent;
}

// ---------------------------------------------------------------- controller lookups

namespace {

// Slider items 4..7 and 14..18, then knob items 19..27, in search order.
constexpr int kSearchBases[] = {40,  50,  60,  70,  140, 150, 160, 170, 180,
                                190, 200, 210, 220, 230, 240, 250, 260, 270};

// Gives seven numbers per item, with code 1 left out. The first item has its code 0 last and the
// others have it second: base 40 gives 47, 42, 43, 44, 45, 46, 40, and base 50 gives 57, 50, 52,
// 53, 54, 55, 56.
std::vector<int64_t> sliderList(std::initializer_list<int> bases) {
    std::vector<int64_t> out;
    bool first = true;
    for (int b : bases) {
        if (first)
            out.insert(out.end(), {b + 7, b + 2, b + 3, b + 4, b + 5, b + 6, b + 0});
        else
            out.insert(out.end(), {b + 7, b + 0, b + 2, b + 3, b + 4, b + 5, b + 6});
        first = false;
    }
    return out;
}

} // namespace

// Compares one item's code 0 with cc and answers with the number of its code 4, or -1. For base
// 140, the item must have 147 not negative and 140 equal to cc; the answer is then 144.
int64_t MultiClass::Find_Controller_Match(int zone, int base, int cc) const {
    if (r_MULTI_PAR_VALUE_Zone_Control(zone, base + 7) < 0)
        return -1; // a short item: the controller is not in use
    return r_MULTI_PAR_VALUE_Zone_Control(zone, base) == cc ? base + 4 : -1;
}

// The first match in search order wins, so a slider is found before a knob with the same
// controller number.
int64_t MultiClass::findController(int zone, int cc) const {
    for (int base : kSearchBases)
        if (Find_Controller_Match(zone, base, cc) >= 0)
            return base + 4;
    return -1;
}

// Accepts only numbers that are code 4 of a listed item: 144 belongs to base 140, whereas 145
// gives -1 without a look at the zone.
int64_t MultiClass::isController(int zone, int number, int cc) const {
    for (int base : kSearchBases)
        if (number == base + 4)
            return Find_Controller_Match(zone, base, cc) >= 0 ? number : -1;
    return -1;
}

std::vector<int64_t> MultiClass::Array_controller_Slider_NQ2() {
    return sliderList({40, 50, 60, 70, 140, 150, 160, 170, 180});
}

std::vector<int64_t> MultiClass::Array_controller_Slider_TVO() {
    return sliderList({40, 50, 60, 70, 140, 150, 160, 170, 180});
}

std::vector<int64_t> MultiClass::Array_controller_Slider_TK3() {
    // Items 19 to 21 stand between 14 and 15 here, unlike in the two lists above, so positions in
    // these lists cannot be exchanged.
    return sliderList({40, 50, 60, 70, 140, 190, 200, 210, 150, 160, 170, 180});
}
