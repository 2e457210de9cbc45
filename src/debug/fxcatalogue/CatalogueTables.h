#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// One effect algorithm as the catalogue tool collects it from the instrument.
struct getFXAlgClass {
    // min, max, display type, unit type, flags, depth min, depth max, depth
    // display type, depth unit type, page position: the 16-bit words of the
    // parameter record from byte 20 on.
    struct Param {
        QByteArray name;
        std::array<int, 10> fields{};
    };
    int Para_Count = 0;
    int Para_Offset_2 = 0;
    std::vector<Param> params; // indexes 0..100 once a parameter arrived
    int Para_Offset_1 = 0;
    QByteArray cat;
    QByteArray Name;
};

// What the tool has collected, by algorithm and preset number 0..1500 and
// parameter index 0..100, and the catalogue files written from it.
class CatalogueTables {
public:
    static constexpr int kLastNumber = 1500;
    static constexpr int kLastParam = 100;
    static constexpr int kRecordSize = 40;   // a parameter record as the catalogue reads it
    static constexpr int kSortedValues = 501; // bytes of a record listed after its name

    // counts: the running catalogue's parameter-count table, copied so the
    // collection never changes the running catalogue.
    explicit CatalogueTables(const QByteArray& counts = {});

    static bool InTables(int number) { return number >= 0 && number <= kLastNumber; }
    static bool InParams(int param) { return param >= 0 && param <= kLastParam; }

    // An information record: name, a byte not read, count, offsets, category.
    void SetInfo(int number, const QByteArray& record);
    // An empty slot: no parameters.
    void SetEmpty(int number);
    void SetParam(int number, int param, const QByteArray& record);
    void SetPresetName(int number, const QByteArray& name);
    // Parameter count of an algorithm as the catalogue reader gives it.
    int Count(int number) const;

    const getFXAlgClass& Alg(int number) const { return m_algs[size_t(number)]; }
    QByteArray Param(int number, int param) const;
    const QByteArray& PresetName(int number) const { return m_presetNames[size_t(number)]; }
    const QByteArray& Counts() const { return m_counts; }

    // The record's bytes from offset 20 on, at most kSortedValues of them, each
    // followed by a comma.
    static QString SortedText(const QByteArray& record);

    // The six catalogue files' contents, in the layout the catalogue reader takes.
    QByteArray ParamNumFile() const;
    QByteArray CategoriesFile() const;
    QByteArray NamesFile() const;
    QByteArray OffsetsFile() const;
    QByteArray ParametersFile() const;
    QByteArray PresetNamesFile() const;
    // The developer's list: a 34-byte record per algorithm with a name (its
    // number in five digits, a space, the name, the parameter count and the
    // second offset in two digits each, the category).
    QByteArray NamesListFile() const;

private:
    std::vector<getFXAlgClass> m_algs;
    std::vector<std::vector<QByteArray>> m_params;
    std::vector<QByteArray> m_presetNames;
    QByteArray m_counts;
};

namespace CatalogueFiles {

inline const char* const kParamNum = "FXAlg_ParamNum.bin";
inline const char* const kCategories = "FXAlg_Categories.bin";
inline const char* const kNames = "FXAlg_Names.bin";
inline const char* const kOffsets = "FXAlg_ParOffset.bin";
inline const char* const kParameters = "FXAlg_ParametersDat.bin";
inline const char* const kPresetNames = "FX_Preset_Names.bin";
inline const char* const kNamesList = "FXAlg_Names.dat";
// The algorithm names once more, written after the effect presets came.
inline const char* const kAlgPresetNames = "FXAlgPreset_Names.bin";

// Replaces each named file in the catalogue folder (made when missing) with
// its content, atomically: a failed write keeps the previous file, and the
// files after it are not written. Returns the names not written.
QStringList Write(const std::vector<std::pair<QString, QByteArray>>& files);

} // namespace CatalogueFiles
