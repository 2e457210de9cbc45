/*
 * Collects what the instrument reports about effect algorithms and presets, indexed by number, and
 * turns it into the byte layouts of the catalogue files. The setters cut raw records into fields
 * and ignore numbers outside the tables; the file builders then read those same tables, so a file
 * holds whatever has been set by the time it is built. The parameter count is kept twice: m_counts
 * starts from the caller's table and answers Count, while the count in the algorithm's entry comes
 * from an information record alone and goes into the names list. Write puts finished contents on
 * disk.
 */
#include "debug/fxcatalogue/CatalogueTables.h"

#include "files/Resource_Data_Module.h"
#include "platform/Bytes.h"
#include "platform/Folders.h"

#include <QDir>

#include <algorithm>

namespace {

// Exactly size bytes: cut, or padded with spaces.
QByteArray fixed(const QByteArray& text, int size) {
    // left() returns at most size bytes, so the padding length below cannot be negative; a full
    // field gets zero spaces.
    QByteArray out = text.left(size);
    out.append(QByteArray(size - out.size(), ' '));
    return out;
}

// One fixed-width field per number, in number order.
template <class T, class Field> QByteArray fixedTable(const std::vector<T>& rows, int size, Field field) {
    QByteArray out;
    out.reserve(size * qsizetype(rows.size()));
    for (const T& row : rows)
        out += fixed(field(row), size);
    return out;
}

// Reading past the end gives 0, so a short record fills its remaining fields with zeros instead of
// failing.
int byteOr0(const QByteArray& r, int at) {
    return at < r.size() ? Bytes::at(r, at) : 0;
}

// High byte first: bytes 1 and 44 give 256 * 1 + 44 = 300.
int word(const QByteArray& r, int at) {
    return 256 * byteOr0(r, at) + byteOr0(r, at + 1);
}

} // namespace

CatalogueTables::CatalogueTables(const QByteArray& counts)
    : m_algs(kLastNumber + 1), m_params(kLastNumber + 1), m_presetNames(kLastNumber + 1), m_counts(counts) {
    // A shorter table is filled up with zeros so that the setters can write at 0..1500 without a
    // size check. A longer one keeps its extra bytes, which ParamNumFile then also returns.
    if (m_counts.size() < kLastNumber + 1)
        m_counts.append(QByteArray(kLastNumber + 1 - m_counts.size(), '\0'));
}

void CatalogueTables::SetInfo(int number, const QByteArray& record) {
    if (!InTables(number))
        return;
    getFXAlgClass& a = m_algs[size_t(number)];
    a.Name = record.left(20);
    a.Para_Count = byteOr0(record, 21);
    a.Para_Offset_1 = byteOr0(record, 22);
    a.Para_Offset_2 = byteOr0(record, 23);
    a.cat = record.mid(24, 4);
    // Count reads m_counts and not the algorithm's entry, so both must change together here.
    m_counts[number] = char(a.Para_Count);
}

void CatalogueTables::SetEmpty(int number) {
    if (InTables(number))
        m_counts[number] = '\0';
}

void CatalogueTables::SetParam(int number, int param, const QByteArray& record) {
    if (!InTables(number) || !InParams(param))
        return;
    auto& row = m_params[size_t(number)];
    // Rows get their 101 slots with the first parameter that arrives. An empty row therefore means
    // that nothing came for this algorithm, which Param and ParametersFile rely on.
    if (row.empty())
        row.resize(kLastParam + 1);
    row[size_t(param)] = record;
    getFXAlgClass& a = m_algs[size_t(number)];
    if (a.params.empty())
        a.params.resize(kLastParam + 1);
    getFXAlgClass::Param& p = a.params[size_t(param)];
    p.name = record.left(20);
    // Ten words take bytes 20..39, the rest of a 40-byte record: k = 9 reads bytes 38 and 39.
    for (int k = 0; k < int(p.fields.size()); ++k)
        p.fields[size_t(k)] = word(record, 20 + 2 * k);
    // The minimum takes the catalogue reader's sign rule.
    if (p.fields[0] > 32000)
        p.fields[0] -= 65536;
}

void CatalogueTables::SetPresetName(int number, const QByteArray& name) {
    if (InTables(number))
        m_presetNames[size_t(number)] = name.left(20);
}

// Number 600 gives 5 whatever the table holds. Other numbers read the table, and those outside it
// give 0.
int CatalogueTables::Count(int number) const {
    if (number == 600)
        return 5;
    return number >= 0 && number < m_counts.size() ? Bytes::at(m_counts, number) : 0;
}

QByteArray CatalogueTables::Param(int number, int param) const {
    // The test for an empty row must come before the indexing below, as such a row has no slots at
    // all.
    if (!InTables(number) || !InParams(param) || m_params[size_t(number)].empty())
        return {};
    return m_params[size_t(number)][size_t(param)];
}

QString CatalogueTables::SortedText(const QByteArray& record) {
    QString text;
    const int end = std::min<int>(int(record.size()), 20 + kSortedValues);
    for (int k = 20; k < end; ++k)
        text += QString::number(Bytes::at(record, k)) + QLatin1Char(',');
    return text;
}

QByteArray CatalogueTables::ParamNumFile() const {
    return m_counts;
}

QByteArray CatalogueTables::CategoriesFile() const {
    return fixedTable(m_algs, 4, [](const getFXAlgClass& a) { return a.cat; });
}

QByteArray CatalogueTables::NamesFile() const {
    return fixedTable(m_algs, 20, [](const getFXAlgClass& a) { return a.Name; });
}

QByteArray CatalogueTables::OffsetsFile() const {
    // Every algorithm keeps its pair, the last one too.
    QByteArray out(2 * (kLastNumber + 1), '\0');
    // Number n has its pair at bytes 2n and 2n + 1, so 300 is found at 600 and 601.
    for (int n = 0; n <= kLastNumber; ++n) {
        out[2 * n] = char(m_algs[size_t(n)].Para_Offset_1);
        out[2 * n + 1] = char(m_algs[size_t(n)].Para_Offset_2);
    }
    return out;
}

QByteArray CatalogueTables::ParametersFile() const {
    // The reader takes entry p at 42 x p: every entry is two digits and 40
    // bytes, and a parameter that never arrived keeps its place blank.
    static const QByteArray blank = QByteArray(20, ' ') + QByteArray(kRecordSize - 20, '\0');
    QByteArray out;
    for (int n = 0; n <= kLastNumber; ++n) {
        const auto& row = m_params[size_t(n)];
        // The block ends at the highest index that arrived. If only parameters 0 and 2 came, last
        // is 2 and three entries are written, with the blank one at index 1; algorithms without
        // parameters get no block.
        int last = -1;
        for (int p = 0; p < int(row.size()); ++p)
            if (!row[size_t(p)].isEmpty())
                last = p;
        if (last < 0)
            continue;
        // Three digits is a minimum: 12 becomes 012, while 1200 keeps its four digits.
        const QByteArray tag = QByteArray::number(n).rightJustified(3, '0');
        out += "<FXP" + tag;
        for (int p = 0; p <= last; ++p) {
            // Two digits whatever the index: the reader skips them.
            out += QByteArray::number(p % 100).rightJustified(2, '0');
            const QByteArray& r = row[size_t(p)];
            if (r.isEmpty()) {
                out += blank;
            } else {
                QByteArray entry = r.left(kRecordSize);
                entry.append(QByteArray(kRecordSize - entry.size(), '\0'));
                out += entry;
            }
        }
        out += ">FXP" + tag;
    }
    return out;
}

QByteArray CatalogueTables::PresetNamesFile() const {
    return fixedTable(m_presetNames, 20, [](const QByteArray& name) { return name; });
}

QByteArray CatalogueTables::NamesListFile() const {
    QByteArray out;
    for (int n = 0; n <= kLastNumber; ++n) {
        const getFXAlgClass& a = m_algs[size_t(n)];
        if (a.Name.isEmpty())
            continue;
        out += QByteArray::number(n).rightJustified(5, '0') + ' ' + fixed(a.Name, 20);
        out += QByteArray::number(a.Para_Count).rightJustified(2, '0');
        out += QByteArray::number(a.Para_Offset_2).rightJustified(2, '0');
        out += fixed(a.cat, 4);
    }
    return out;
}

namespace CatalogueFiles {

// Once one file fails, the test short-circuits and the remaining files are listed as failed
// without being tried. With A, B and C where B fails, A is already replaced and the result is B
// and C.
QStringList Write(const std::vector<std::pair<QString, QByteArray>>& files) {
    const QString folder = Resource_Data_Module::CatalogueFolder();
    QStringList failed;
    if (!QDir().mkpath(folder)) {
        for (const auto& f : files)
            failed << f.first;
        return failed;
    }
    // A file that cannot be written stops the rest: none of them is half new.
    for (const auto& [name, content] : files)
        if (!failed.isEmpty() || !Platform::WriteFileAtomically(folder + QLatin1Char('/') + name, content))
            failed << name;
    return failed;
}

} // namespace CatalogueFiles
