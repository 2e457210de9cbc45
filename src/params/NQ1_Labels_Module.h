#pragma once

#include <QString>

#include <cstdint>

// Value-to-text labels of the program parameters.
namespace NQ1_Labels_Module {

// An envelope time code 0..255 as seconds ("0 s", "0.002 s", "0.005 s", then
// "0.01s" .. "60.00s"); codes outside 0..255 read as 0.
QString PEPASR(int64_t code);
// A percentage: the decimal value followed by " %".
QString PEPPERCENT(int64_t value);
// A level in decibels: the decimal value followed by " dB".
QString PEPDB(int64_t value);

} // namespace NQ1_Labels_Module
