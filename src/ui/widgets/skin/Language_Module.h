#pragma once

#include <QString>

#include <cstdint>

// Caption and help-text lookups of the skinned buttons, keyed by a button's
// translation number (TranID). No translated texts exist, so every key
// gives the empty text and the buttons show their own captions and help.
namespace Language_Module {

QString TranslateButCap(int64_t key);
QString TranslateButHelp(int64_t key);

} // namespace Language_Module
