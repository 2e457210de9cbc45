#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

// The organ page's value texts and value menus.
namespace RQ8_Module {

// The text of value in label format 0..26; empty when the format has no
// text for the value (the drawbars' format 25 never has: they show Max - value).
// The channel does not change the text.
QString Let_RQ8_Label(int64_t channel, int64_t format, int64_t value);
// Index 0..127 of the semitone frequency scale (57 = 440 Hz), as "<Hz> Hz";
// any other index "0 Hz".
QString RQ8_25088_Frq(int64_t value);
// Decay time 0..255: 0.01 s steps up to 0.02 s, then 0.02 s steps.
QString RQ8_01_510s(int64_t value);

struct MenuItem {
    QString text;
    int64_t value = 0;
};
// The items of a value menu from first to last. A drawbar (format 25) lists
// its positions as it shows them (max - value) instead of empty rows.
std::vector<MenuItem> RQ8MenuItems(int64_t format, int64_t first, int64_t last);
// Shows that menu at the screen point and returns the chosen value, or 999
// when it was dismissed.
int64_t PopMenuRQ8Par(int64_t format, int64_t first, int64_t last, QPoint at, QWidget* over = nullptr);

// Makes these texts the organ controls' value texts.
void RegisterLabels();

} // namespace RQ8_Module
