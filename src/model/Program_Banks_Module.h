#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class NQ1ProgClass;
class MultiClass;

// The edit objects of programs and multis, the layer map and the program
// vocabulary (categories, bank names, pick lists).
namespace Program_Banks_Module {

// Edit program of MIDI channel c at index c (0..15); index 16 stays empty.
inline std::array<std::shared_ptr<NQ1ProgClass>, 17> NQ1EDIT{};
inline std::shared_ptr<MultiClass> NQ1SET;

// Byte offset of layer parameter p in the layer block; 0 = no byte.
inline std::array<int64_t, 501> LMN{};
void configLayerMap();

inline std::array<QString, 257> CategoryPrg_M{};
inline std::array<std::array<QString, 257>, 31> CategoryPrg_S{};

QString BankNameLG(int64_t bank);
QString BankNameLGx(int64_t kind);

// The main program categories in menu order, up to the first unnamed one: a
// category's number is its place in the list.
QStringList ProgramCategoryNames();

} // namespace Program_Banks_Module
