/*
 * Fills the shared table LMN, which turns a layer parameter number into a byte offset, and builds
 * the bank and category names. configLayerMap has to run before LMN is read, since until then each
 * entry is 0, which means no byte. The category list is read from CategoryPrg_M at each call.
 */
#include "model/Program_Banks_Module.h"

namespace Program_Banks_Module {

namespace {

// The position in offsets counts up from firstParameter: in the run at 10, parameters 10 and 11
// share byte 4, and 12 and 13 share byte 7.
struct MapRun {
    int firstParameter;
    std::initializer_list<int> offsets;
};

// Parameter -> byte offset, in runs of consecutive parameter numbers.
const MapRun kLayerMap[] = {
    {0, {142, 138, 132, 134, 135, 141, 7, 146, 159, 145}},
    {10, {4, 4, 7, 7, 10, 11, 12, 5, 7, 1}},
    {20, {9, 7, 6, 6, 6, 6, 6, 6}},
    {28, {85, 87, 89, 91, 93, 95, 97}},
    {35, {84, 86, 88, 90, 92, 94}},
    {41, {62, 83, 83}},
    {44, {101, 103, 105, 107, 109, 111, 113}},
    {51, {100, 102, 104, 106, 108, 110, 112}},
    {58, {99, 99}},
    {60, {117, 119, 121, 123, 125, 127, 129}},
    {67, {116, 118, 120, 122, 124, 126, 128}},
    {74, {115, 115, 208}},
    {79, {221, 209}},
    {83, {13, 19, 8}},
    {86, {22, 23, 24, 25, 26, 28, 29, 30, 31, 32}},
    {96, {43, 44, 42, 46, 45, 49, 50, 48, 52, 51}},
    {106, {2, 3}},
    {112, {35, 39, 55, 59, 36, 40, 56, 60, 34, 38, 54, 58}},
    {124, {63, 68, 72, 77, 64, 69, 73, 78, 65}},
    {135, {79, 66, 70, 74, 80, 67, 71, 75, 81, 96}},
    {185, {163}},
    {201, {185}},
    {233, {229}},
    {249, {251}},
    {228, {161}},
    {299, {158, 160, 131}},
    {320, {220}},
    {323, {223}},
    {325, {225, 226}},
};

} // namespace

void configLayerMap() {
    for (const auto& run : kLayerMap) {
        int p = run.firstParameter;
        for (int offset : run.offsets)
            LMN[p++] = offset;
    }
    for (int p = 210; p <= 217; ++p)
        LMN[p] = p;
    // Parameters 218..227 map to bytes 148..157; 228 does not continue this line and has its own
    // run in the table.
    for (int p = 218; p <= 227; ++p)
        LMN[p] = p - 70;
}

QString BankNameLG(int64_t bank) {
    if (bank >= 0 && bank <= 7)
        return QStringLiteral("ROM Bank %1").arg(bank + 1);
    // User banks count from 1 again: bank 8 is "USER Bank 1", bank 15 is "USER Bank 8".
    if (bank >= 8 && bank <= 15)
        return QStringLiteral("USER Bank %1").arg(bank - 7);
    return QString();
}

QString BankNameLGx(int64_t kind) {
    return kind == 0 ? QStringLiteral("ROM Bank") : QStringLiteral("USER Bank");
}

QStringList ProgramCategoryNames() {
    QStringList names;
    for (int i = 0; i <= 127; ++i) {
        // Stopping here instead of skipping keeps each list position equal to its category number.
        if (CategoryPrg_M[i].isEmpty())
            break;
        names << CategoryPrg_M[i];
    }
    return names;
}

} // namespace Program_Banks_Module
