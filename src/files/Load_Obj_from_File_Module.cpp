#include "files/Load_Obj_from_File_Module.h"

#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "model/ObjProgramClass.h"
#include "model/RecordText.h"
#include "platform/ErrorPolicy.h"
#include "platform/MemoryBlock.h"

#include <algorithm>
#include <exception>
#include <span>
#include <utility>
#include <vector>

namespace Load_Obj_from_File_Module {

namespace {

using T = ObjectType;

constexpr int kTagSize = 10;
constexpr int kIdSize = 4;

// The 4 digits at at, or -1 when they are not 4 decimal digits.
int idAt(const QByteArray& text, qsizetype at) {
    if (at + kIdSize > text.size())
        return -1;
    int id = 0;
    for (int i = 0; i < kIdSize; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return -1;
        id = id * 10 + (c - '0');
    }
    return id;
}

bool takeRecord(NQ1Class& store, int typeId, int id, const QByteArray& content) {
    switch (static_cast<ObjectType>(typeId)) {
    // Each reader tells whether it found its image: the record is searched once.
    case T::Program:
        return store.Program[id]->U_Format_PRG(content);
    case T::Multi:
        return content.size() < RecordText::kShortestRecord || store.Multi[id]->U_Format_STP(content);
    case T::EffectChain:
        return store.FXXChain[id]->U_Format_FXC(content);
    case T::Algorithm: {
        // Only a whole algorithm is taken, as 24 bytes or in the packed form.
        const MemoryBlock block = MemoryBlock::fromByteArray(content);
        if (block.size() != 24 && MIDI_codec_Module::Data_Unpack(block).size() != 24)
            return false;
        store.Alg[id]->CopyFrom(block);
        return true;
    }
    default: {
        const MemoryBlock block = MemoryBlock::fromByteArray(content);
        return store.Visit(typeId, id, [&](auto& object) { object.CopyFrom(block); });
    }
    }
}

bool loadAll(ObjectType type, NQ1Class& store) {
    LastWalk = LoadKind(codeOf(type), store, LoadedDATA);
    return true;
}

bool loadAndRefresh(ObjectType type, NQ1Class& store, bool refresh) {
    loadAll(type, store);
    if (refresh && RefreshGrid)
        RefreshGrid(codeOf(type));
    return true;
}

template <class Array> void flagFactory(Array& array) {
    for (int id = 1; id <= 4095; ++id)
        array[id]->ROM = true;
}

// Records of ids from 4096 only; the factory ids are flagged without reading.
template <class Array>
void loadUser(ObjectType type, Array& array, NQ1Class& target, const QByteArray& text) {
    LoadedDATA = text;
    flagFactory(array);
    LastWalk = LoadKind(codeOf(type), target, LoadedDATA, 4096);
}

// Every record; an object equal to the reference's of its id is a factory object.
template <class Array>
void loadComparing(ObjectType type, Array& target, const Array& reference, NQ1Class& store,
                   const QByteArray& text) {
    LoadedDATA = text;
    const ObjectKind& kind = ObjectKinds::Of(type);
    LastWalk = WalkRecords(LoadedDATA, kind, 1, kind.lastId, [&](int id, const QByteArray& content) {
        const bool taken = takeRecord(store, kind.typeId(), id, content);
        if (target[id]->DATA == reference[id]->DATA)
            target[id]->ROM = true;
        return taken;
    });
}

// Where the closing tags of each id stand, found in one scan of the text. A
// walk asks in ascending positions, so each id's cursor only moves forward:
// records left unclosed cost no search of the rest of the text.
class ClosingTags {
public:
    ClosingTags(const QByteArray& text, const QByteArray& close) : m_start(kIds + 1, 0) {
        std::vector<std::pair<int, qsizetype>> found;
        for (qsizetype at = text.indexOf(close); at >= 0; at = text.indexOf(close, at + 1)) {
            const int id = idAt(text, at + close.size());
            if (id >= 0)
                found.emplace_back(id, at);
        }
        // Grouped by id in one counting pass; positions stay ascending within an id.
        for (const auto& tag : found)
            ++m_start[tag.first + 1];
        for (int id = 0; id < kIds; ++id)
            m_start[id + 1] += m_start[id];
        m_positions.resize(found.size());
        m_cursor.assign(m_start.begin(), m_start.end() - 1);
        std::vector<qsizetype> next = m_cursor;
        for (const auto& tag : found)
            m_positions[size_t(next[tag.first]++)] = tag.second;
    }

    // The first closing tag of id at or after from that closes best (a tag
    // inside an image closes nothing): closes ranks each, 0 for none; else the
    // first at all. -1 when there is none. Its rank goes to rank.
    template <class Closes> qsizetype firstFrom(int id, qsizetype from, const Closes& closes, int& rank) {
        qsizetype& cursor = m_cursor[size_t(id)];
        const qsizetype end = m_start[size_t(id) + 1];
        while (cursor < end && m_positions[size_t(cursor)] < from)
            ++cursor;
        qsizetype best = cursor < end ? m_positions[size_t(cursor)] : -1;
        rank = 0;
        for (qsizetype at = cursor; at < end && rank < kBestRank; ++at) {
            const int r = closes(m_positions[size_t(at)]);
            if (r > rank) {
                best = m_positions[size_t(at)];
                rank = r;
            }
        }
        return best;
    }

    // The closing tags of id from from on, in ascending order: a walk over
    // them moves no cursor.
    std::span<const qsizetype> tagsFrom(int id, qsizetype from) const {
        const auto begin = m_positions.begin() + m_cursor[size_t(id)];
        const auto end = m_positions.begin() + m_start[size_t(id) + 1];
        const auto first = std::lower_bound(begin, end, from);
        return {first, end};
    }

    // The last closing tag of id at or after from; -1 when there is none.
    qsizetype lastFrom(int id, qsizetype from) const {
        const std::span<const qsizetype> tags = tagsFrom(id, from);
        return tags.empty() ? -1 : tags.back();
    }
    static constexpr int kBestRank = 2;

private:
    static constexpr int kIds = 10000;
    std::vector<qsizetype> m_start;
    std::vector<qsizetype> m_cursor;
    std::vector<qsizetype> m_positions;
};

// How well a closing tag of id whose number ends at after closes its record:
// 2 when the record of a higher id follows, 1 at another record, a bank's
// closing tag ("<Song*Bank") or the text's end, 0 when image bytes follow.
int closesRecord(const QByteArray& text, qsizetype after, const QByteArray& open, int id) {
    if (after == text.size())
        return 1;
    if (text.mid(after, kTagSize) == open) {
        const int next = idAt(text, after + kTagSize);
        return next > id ? 2 : next >= 0 ? 1 : 0;
    }
    return text.size() - after >= kTagSize && text[after] == '<' && text.mid(after + 6, 4) == "Bank" ? 1 : 0;
}

// The length of the content at body that the image's own layout gives (a
// program: its inner frame around the image); -1 where the kind has none.
// The image lies before end, the record's last possible closing tag: its
// layout is never read in the records after it.
qsizetype ownContentLength(const ObjectKind& kind, const QByteArray& text, qsizetype body, qsizetype end) {
    const qsizetype image = body + kTagSize;
    if (kind.type != T::Program || end - kTagSize < image || text.mid(body, kTagSize) != kind.innerOpen)
        return -1;
    const std::span<const uint8_t> bytes =
        RecordText::BytesFrom(text, image).first(size_t(end - kTagSize - image));
    const int64_t length = ObjProgramClass::ImageLength(bytes);
    if (length < 0 || text.mid(image + qsizetype(length), kTagSize) != kind.innerClose)
        return -1;
    return 2 * kTagSize + qsizetype(length);
}

// Where the record of id whose content starts at body ends: at the closing tag
// of its id that the next record, the bank's end or the text's end follows.
// An image may hold its own closing tag and the next record's opening tag:
// the record then ends at the last such pair before the next record's own
// closing tag, so the image is read whole. -1 when the record is not closed.
qsizetype recordEnd(ClosingTags& closings, const QByteArray& text, const QByteArray& open, int id,
                    qsizetype body) {
    const auto rankOf = [&](int of) {
        return [&, of](qsizetype at) { return closesRecord(text, at + kTagSize + kIdSize, open, of); };
    };
    int rank = 0;
    const qsizetype first = closings.firstFrom(id, body, rankOf(id), rank);
    if (rank < ClosingTags::kBestRank)
        return first;
    // The record that follows that pair, and where it could close.
    const qsizetype next = first + kTagSize + kIdSize;
    const int nextId = idAt(text, next + kTagSize);
    const auto nextCloses = rankOf(nextId);
    qsizetype bound = -1;
    for (qsizetype at : closings.tagsFrom(nextId, next + kTagSize + kIdSize))
        if (nextCloses(at) > 0) {
            bound = at;
            break;
        }
    // That record not closed: a damaged file, read as it was before.
    if (bound < 0)
        return first;
    qsizetype end = first;
    const auto closes = rankOf(id);
    for (qsizetype at : closings.tagsFrom(id, first + 1)) {
        if (at >= bound)
            break;
        if (closes(at) == ClosingTags::kBestRank)
            end = at;
    }
    return end;
}

} // namespace

WalkReport WalkRecords(const QByteArray& text, const ObjectKind& kind, int firstId, int lastId,
                       const RecordSink& take) {
    WalkReport report;
    const QByteArray open(kind.recordOpen, kTagSize);
    const QByteArray close(kind.recordClose, kTagSize);
    ClosingTags closings(text, close);
    int lastFound = firstId - 1;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype s = text.indexOf(open, pos);
        if (s < 0)
            break;
        const int id = idAt(text, s + kTagSize);
        if (id < 0) {
            report.damage << QStringLiteral("a record with a damaged number");
            pos = s + 1;
            continue;
        }
        const qsizetype body = s + kTagSize + kIdSize;
        const qsizetype last = closings.lastFrom(id, body);
        const qsizetype own = last < 0 ? -1 : ownContentLength(kind, text, body, last);
        const qsizetype e =
            own >= 0 && text.mid(body + own, kTagSize) == close && idAt(text, body + own + kTagSize) == id
                ? body + own
                : recordEnd(closings, text, open, id, body);
        if (e < 0) {
            // Cut short or its closing tag damaged: the records after it are still read.
            report.damage << QStringLiteral("record %1 is not closed").arg(id);
            pos = body;
            continue;
        }
        pos = e + kTagSize + kIdSize;
        if (id < firstId || id > lastId)
            continue;
        if (id <= lastFound) {
            report.damage << QStringLiteral("record %1 stands behind record %2").arg(id).arg(lastFound);
            continue;
        }
        lastFound = id;
        ++report.found;
        // Shares the text's bytes when it is a working copy's, read at the load: nothing is copied.
        const QByteArray content = SharedBytesScope::Slice(text, body, e - body);
        if (content.isEmpty())
            continue; // an empty record keeps the object as it is
        try {
            if (take(id, content))
                ++report.taken;
            else
                report.damage << QStringLiteral("record %1 was refused").arg(id);
        } catch (const std::exception& error) {
            Platform::LogError("loading a record", error);
            report.damage << QStringLiteral("record %1 could not be read").arg(id);
        }
    }
    return report;
}

WalkReport LoadKind(int typeId, NQ1Class& store, const QByteArray& text, int firstId) {
    const NQ1_File_Module::BankKind* kind = NQ1_File_Module::KindOf(typeId);
    if (kind == nullptr)
        return {};
    return WalkRecords(text, *kind, firstId, kind->lastId, [&](int id, const QByteArray& content) {
        return takeRecord(store, typeId, id, content);
    });
}

bool LoadTo_Program_All(NQ1Class& store, bool refresh) {
    return loadAndRefresh(T::Program, store, refresh);
}
bool LoadTo_Setup_All(NQ1Class& store, bool refresh) {
    return loadAndRefresh(T::Multi, store, refresh);
}
bool LoadTo_FXChain_All(NQ1Class& store, bool refresh) {
    return loadAndRefresh(T::EffectChain, store, refresh);
}
bool LoadTo_Song_All(NQ1Class& store) {
    return loadAll(T::Song, store);
}
bool LoadTo_Keymap_All(NQ1Class& store) {
    return loadAll(T::KeyMap, store);
}
bool LoadTo_Alg_All(NQ1Class& store) {
    return loadAll(T::Algorithm, store);
}
bool LoadTo_Pat_Vel_All(NQ1Class& store) {
    return loadAll(T::VelocityPattern, store);
}
bool LoadTo_Pat_Shift_All(NQ1Class& store) {
    return loadAll(T::ShiftPattern, store);
}
bool LoadTo_Pat_Int_All(NQ1Class& store) {
    return loadAll(T::IntonationTable, store);
}
bool LoadTo_FX_Presets_All(NQ1Class& store) {
    return loadAll(T::EffectPreset, store);
}
bool LoadTo_Arp_All(NQ1Class& store) {
    return loadAll(T::ArpPreset, store);
}
bool LoadTo_CCS_All(NQ1Class& store) {
    return loadAll(T::CCSPreset, store);
}

void LoadTo_USER_Program_All(NQ1Class& target, NQ1Class&, const QByteArray& text) {
    loadUser(T::Program, target.Program, target, text);
}
void LoadTo_USER_Setup_All(NQ1Class& target, NQ1Class&, const QByteArray& text) {
    loadUser(T::Multi, target.Multi, target, text);
}
void LoadTo_USER_Alg_All(NQ1Class& target, NQ1Class& reference, const QByteArray& text) {
    loadComparing(T::Algorithm, target.Alg, reference.Alg, target, text);
}
void LoadTo_USER_FXChain_All(NQ1Class& target, NQ1Class& reference, const QByteArray& text) {
    loadComparing(T::EffectChain, target.FXXChain, reference.FXXChain, target, text);
}

} // namespace Load_Obj_from_File_Module
