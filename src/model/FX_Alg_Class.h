#pragma once

#include <QByteArray>
#include <QStringList>

#include <array>
#include <cstdint>

// The effect algorithm catalogue: per algorithm id its name, category code,
// parameter count, the word at which its parameters start in a box and one
// 42-byte entry per parameter (name, range, display and unit type); per
// effect preset id its name. The tables are the catalogue files, kept byte
// for byte; without them every name is empty and every count 0.
class FX_Alg_Class {
public:
    static constexpr int kRecords = 1001; // parameter records are read for ids 0..1000
    static constexpr int kEntrySize = 42;
    static constexpr int kIds = 1501; // the fixed tables hold ids 0..1500

    QByteArray fx_alg_param_count;             // byte n: parameter count of algorithm n
    QByteArray fx_alg_param_pOffset;           // byte 2n + 1: parameter offset of algorithm n
    QByteArray fx_alg_names;                   // bytes 20n..20n+19: name of algorithm n
    QByteArray fx_alg_catehories;              // bytes 4n..4n+3: category code of algorithm n
    QByteArray fx_alg_preset_names;            // bytes 20n..20n+19: name of effect preset n
    std::array<QByteArray, kRecords> FXAPar{}; // the parameter entries of each algorithm

    // Reads the six files from the resources folder; a missing file gives an
    // empty table. A damaged set is not used (its offsets could put an edit
    // on the wrong word of a box): every table stays empty and Damage() says why.
    void Constructor();
    // The same from the files' bytes (the parameter file as a whole).
    void Load(const QByteArray& names, const QByteArray& categories, const QByteArray& counts,
              const QByteArray& offsets, const QByteArray& presetNames, const QByteArray& parameters);
    // True when the name or parameter tables hold anything.
    bool Loaded() const;
    // What is wrong with the files Load was given, one line per damaged file
    // (named); empty when they are whole or all missing.
    const QStringList& Damage() const { return m_damage; }
    static QStringList Check(const QByteArray& names, const QByteArray& categories, const QByteArray& counts,
                             const QByteArray& offsets, const QByteArray& presetNames,
                             const QByteArray& parameters);

    // Upper-case four-letter code; empty beyond the table.
    QByteArray algCategory(int64_t n) const;
    // Algorithm 600 always has 5 parameters; 0 beyond the table.
    int algParCount(int64_t n) const;
    // 0 beyond the table.
    int algParOffset(int64_t n) const;
    // Trimmed; empty beyond the table.
    QByteArray algName(int64_t n) const;
    // Untrimmed; empty beyond the table.
    QByteArray PresetName(int64_t n) const;
    // Entry k of algorithm n; shorter or empty where the record ends earlier.
    QByteArray Get_Alg_Param(int64_t n, int64_t k) const;
    QByteArray get_Param_Name(int64_t n, int64_t k) const;
    int64_t get_Param_Min(int64_t n, int64_t k) const; // above 32000 stands for the word - 65536
    int64_t get_Param_Max(int64_t n, int64_t k) const;
    int64_t get_Param_DisplayType(int64_t n, int64_t k) const;
    int64_t get_Param_UnitType(int64_t n, int64_t k) const;

    // Every record of a parameter file in one pass: "<FXP" + digits, the
    // entries, ">FXP" + the same digits. The digits that close a record name
    // it exactly, so the record of 100 never answers for 1000.
    static std::array<QByteArray, kRecords> ParseRecords(const QByteArray& file);

private:
    QStringList m_damage;
    int64_t word(int64_t n, int64_t k, int at) const;
};
