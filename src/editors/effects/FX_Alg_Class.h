#pragma once

#include <QByteArray>

// The effect algorithm catalogue: per algorithm id its category code, its
// parameter count and the word at which its parameters start in a box. The
// tables are the catalogue files, kept byte for byte.
class FX_Alg_Class {
public:
    QByteArray fx_alg_param_count;   // byte n: parameter count of algorithm n
    QByteArray fx_alg_param_pOffset; // byte 2n + 1: parameter offset of algorithm n
    QByteArray fx_alg_catehories;    // bytes 4n..4n+3: category code of algorithm n

    // Reads the tables from the resources folder; a missing file gives an empty table.
    void Constructor();

    // Upper-case four-letter code; empty beyond the table.
    QByteArray algCategory(int n) const;
    // Algorithm 600 always has 5 parameters; 0 beyond the table.
    int algParCount(int n) const;
    // 0 beyond the table.
    int algParOffset(int n) const;
};
