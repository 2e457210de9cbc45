/*
 * Turns the six catalogue files into lookups by algorithm id, preset id and parameter index.
 * Constructor fetches the files' bytes and hands them to Load, which keeps them, splits the
 * parameter file through ParseRecords and lets Check describe any damage. If there is damage,
 * Constructor logs it and drops the tables, so the getters then find nothing to read. The getters
 * cut fixed-size rows out of the raw bytes on each call and answer an id or index outside the
 * tables with an empty text or 0.
 */
#include "model/FX_Alg_Class.h"

#include "files/Resource_Data_Module.h"
#include "platform/Bytes.h"
#include "platform/ErrorPolicy.h"

namespace {

// Row n of a table of fixed-size rows. The end of the row is tested, not its start, so a partial
// last row gives nothing: with 20-byte rows, row 1500 needs 30020 bytes.
QByteArray field(const QByteArray& table, int64_t n, int size) {
    if (n < 0 || size * (n + 1) > table.size())
        return {};
    return table.mid(qsizetype(size * n), size);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Must run Load first, since Load fills m_damage. A set that is missing altogether leaves m_damage
// empty and so returns early without a log line.
void FX_Alg_Class::Constructor() {
    namespace R = Resource_Data_Module;
    Load(R::FXAlg_Names(), R::FXAlg_Categories(), R::FXAlg_ParamNum(), R::FXAlg_ParOffset(),
         R::FX_Preset_Names(), R::FXAlg_ParametersDat());
    if (m_damage.isEmpty())
        return;
    for (const QString& d : m_damage)
        Platform::LogError("effect algorithm catalogue", qPrintable(d));
    // The assignment below clears m_damage along with the tables, so the report is copied out
    // first and put back afterwards.
    const QStringList damage = m_damage;
    *this = FX_Alg_Class();
    m_damage = damage;
}

QStringList FX_Alg_Class::Check(const QByteArray& names, const QByteArray& categories, const QByteArray& counts,
                                const QByteArray& offsets, const QByteArray& presetNames,
                                const QByteArray& parameters) {
    QStringList damage;
    if (names.isEmpty() && categories.isEmpty() && counts.isEmpty() && offsets.isEmpty() &&
        presetNames.isEmpty() && parameters.isEmpty())
        return damage; // no catalogue: told as missing
    // Ids 0 to 1500; the tool that builds the catalogue writes 1501 offset
    // pairs, the instrument's own set 1500.
    const struct {
        // An alsoSize of 0 means no second size is accepted. It cannot match an empty table,
        // because the loop reports that one as missing before it compares sizes.
        const char* file;
        const QByteArray& bytes;
        int size;
        int alsoSize;
    } tables[] = {
        {"FXAlg_Names.bin", names, 20 * kIds, 0},
        {"FXAlg_Categories.bin", categories, 4 * kIds, 0},
        {"FXAlg_ParamNum.bin", counts, kIds, 0},
        {"FXAlg_ParOffset.bin", offsets, 2 * (kIds - 1), 2 * kIds},
        {"FX_Preset_Names.bin", presetNames, 20 * kIds, 0},
    };
    for (const auto& t : tables) {
        if (t.bytes.isEmpty())
            damage << QStringLiteral("%1 is missing").arg(QLatin1String(t.file));
        else if (t.bytes.size() != t.size && t.bytes.size() != t.alsoSize)
            damage << QStringLiteral("%1 holds %2 bytes, not %3")
                          .arg(QLatin1String(t.file))
                          .arg(t.bytes.size())
                          .arg(t.size);
    }
    const QLatin1String file("FXAlg_ParametersDat.bin");
    if (parameters.isEmpty()) {
        damage << QStringLiteral("%1 is missing").arg(file);
        return damage;
    }
    // A record that opens and never closes (another opens first, or the
    // file ends): the file is cut there. The digits after its tag run on
    // into its first entry's number.
    for (qsizetype open = parameters.indexOf("<FXP"); open >= 0;) {
        // A record is whole when its closing tag comes before the next opening tag. ParseRecords
        // does not make this test: it would pair the open tag with a later record's close, find
        // different digits and skip both records.
        const qsizetype close = parameters.indexOf(">FXP", open + 4);
        const qsizetype next = parameters.indexOf("<FXP", open + 4);
        if (close < 0 || (next >= 0 && next < close)) {
            qsizetype end = open + 4;
            while (end < parameters.size() && isDigit(parameters[end]))
                ++end;
            // With five digits or more, the last two are taken as the start of the first entry and
            // removed: 10001 is reported as algorithm 100. Shorter runs are reported as they
            // stand.
            QByteArray digits = parameters.mid(open + 4, end - open - 4);
            if (digits.size() >= 5)
                digits.chop(2);
            damage << QStringLiteral("%1 is cut: the record of algorithm %2 has no end").arg(file).arg(digits.toInt());
            break;
        }
        open = next;
    }
    const auto records = ParseRecords(parameters);
    // Short records are tallied and reported in one line after the loop, so a file lacking many of
    // them does not fill the log.
    int shortRecords = 0;
    int firstShort = -1;
    for (int n = 0; n < kRecords; ++n) {
        const QByteArray& r = records[size_t(n)];
        // An empty record passes this test, as 0 is a multiple of 42, and is caught below if the
        // algorithm has parameters. A ragged record is reported here and left out of the tally.
        if (r.size() % kEntrySize != 0) {
            damage << QStringLiteral("%1: the record of algorithm %2 holds %3 bytes, not whole %4-byte entries")
                          .arg(file)
                          .arg(n)
                          .arg(r.size())
                          .arg(kEntrySize);
            continue;
        }
        // Each algorithm the counts give parameters has an entry for each.
        if (counts.size() == kIds && Bytes::at(counts, n) > r.size() / kEntrySize) {
            if (shortRecords++ == 0)
                firstShort = n;
        }
    }
    if (shortRecords > 0)
        damage << (shortRecords == 1 ? QStringLiteral("%1 lacks the parameters of algorithm %2")
                                           .arg(file)
                                           .arg(firstShort)
                                     : QStringLiteral("%1 lacks the parameters of %2 algorithms, the first %3")
                                           .arg(file)
                                           .arg(shortRecords)
                                           .arg(firstShort));
    return damage;
}

// Replaces the whole catalogue, the damage report included. Damaged tables stay in place here;
// dropping them is left to Constructor.
void FX_Alg_Class::Load(const QByteArray& names, const QByteArray& categories, const QByteArray& counts,
                        const QByteArray& offsets, const QByteArray& presetNames,
                        const QByteArray& parameters) {
    fx_alg_names = names;
    fx_alg_catehories = categories;
    fx_alg_param_count = counts;
    fx_alg_param_pOffset = offsets;
    fx_alg_preset_names = presetNames;
    FXAPar = ParseRecords(parameters);
    m_damage = Check(names, categories, counts, offsets, presetNames, parameters);
}

bool FX_Alg_Class::Loaded() const {
    if (!fx_alg_names.isEmpty() || !fx_alg_param_count.isEmpty())
        return true;
    for (const QByteArray& r : FXAPar)
        if (!r.isEmpty())
            return true;
    return false;
}

// Each pass finds an opening tag and the first closing tag after it, then resumes behind the
// closing digits, so a rejected pair is stepped over as a whole. For "<FXP007", entries,
// ">FXP007", the digits are 007, the id is 7 and the data starts 7 bytes after the opening tag's
// start.
std::array<QByteArray, FX_Alg_Class::kRecords> FX_Alg_Class::ParseRecords(const QByteArray& file) {
    std::array<QByteArray, kRecords> records{};
    std::array<bool, kRecords> seen{};
    qsizetype from = 0;
    while (true) {
        const qsizetype open = file.indexOf("<FXP", from);
        if (open < 0)
            break;
        const qsizetype close = file.indexOf(">FXP", open + 4);
        if (close < 0)
            break;
        qsizetype end = close + 4;
        while (end < file.size() && isDigit(file[end]))
            ++end;
        const QByteArray digits = file.mid(close + 4, end - close - 4);
        // Advanced before the checks below, because their continue statements would otherwise find
        // the same tag again and loop forever.
        from = end;
        // The opening tag must carry the same digits; the record's data follows them.
        if (digits.size() < 3 || file.mid(open + 4, digits.size()) != digits)
            continue;
        const int n = digits.toInt();
        // The first record of an id wins. The seen flag is kept apart from the data so that an
        // empty first record also blocks a later duplicate.
        if (n < 0 || n >= kRecords || seen[size_t(n)])
            continue;
        seen[size_t(n)] = true;
        const qsizetype data = open + 4 + digits.size();
        records[size_t(n)] = file.mid(data, close - data);
    }
    return records;
}

QByteArray FX_Alg_Class::algCategory(int64_t n) const {
    return field(fx_alg_catehories, n, 4).toUpper();
}

int FX_Alg_Class::algParCount(int64_t n) const {
    // Tested before the table is looked at, so 600 answers 5 even when no catalogue is loaded.
    if (n == 600)
        return 5;
    return n >= 0 && n < fx_alg_param_count.size() ? Bytes::at(fx_alg_param_count, n) : 0;
}

// The offset is the second byte of a two-byte pair: algorithm 3 reads byte 7. With the 3000-byte
// table, id 1500 would need byte 3001 and gives 0.
int FX_Alg_Class::algParOffset(int64_t n) const {
    const int64_t at = 2 * n + 1;
    return n >= 0 && at < fx_alg_param_pOffset.size() ? Bytes::at(fx_alg_param_pOffset, at) : 0;
}

QByteArray FX_Alg_Class::algName(int64_t n) const {
    return field(fx_alg_names, n, 20).trimmed();
}

QByteArray FX_Alg_Class::PresetName(int64_t n) const {
    return field(fx_alg_preset_names, n, 20);
}

// Entry k starts at byte 42 k, so entry 2 covers bytes 84 to 125. The name and word getters build
// on this and inherit its range checks.
QByteArray FX_Alg_Class::Get_Alg_Param(int64_t n, int64_t k) const {
    if (n < 0 || n >= kRecords || k < 0)
        return {};
    const QByteArray& data = FXAPar[size_t(n)];
    const int64_t at = kEntrySize * k;
    return at < data.size() ? data.mid(qsizetype(at), kEntrySize) : QByteArray();
}

// Bytes 2 to 21 of the entry hold the name; the words for minimum, maximum, display type and unit
// type follow from byte 22.
QByteArray FX_Alg_Class::get_Param_Name(int64_t n, int64_t k) const {
    return Get_Alg_Param(n, k).mid(2, 20).trimmed();
}

// Reads two bytes, high byte first: 1 and 44 give 300. An absent or too short entry gives 0, which
// a caller cannot tell from a stored 0.
int64_t FX_Alg_Class::word(int64_t n, int64_t k, int at) const {
    const QByteArray entry = Get_Alg_Param(n, k);
    if (entry.size() < at + 2)
        return 0;
    return 256 * Bytes::at(entry, at) + Bytes::at(entry, at + 1);
}

int64_t FX_Alg_Class::get_Param_Min(int64_t n, int64_t k) const {
    const int64_t v = word(n, k, 22);
    // The sign is decided at 32000, not at 32768: 65436 becomes -100, while 32000 stays positive.
    return v > 32000 ? v - 65536 : v;
}

// Unlike the minimum, the word is taken as unsigned, so the result lies in 0 to 65535.
int64_t FX_Alg_Class::get_Param_Max(int64_t n, int64_t k) const {
    return word(n, k, 24);
}

int64_t FX_Alg_Class::get_Param_DisplayType(int64_t n, int64_t k) const {
    return word(n, k, 26);
}

int64_t FX_Alg_Class::get_Param_UnitType(int64_t n, int64_t k) const {
    return word(n, k, 28);
}
