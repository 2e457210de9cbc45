/*
 * Answers each caption or help lookup with an empty string, whatever the key.
 */
#include "ui/widgets/skin/Language_Module.h"

namespace Language_Module {

QString TranslateButCap(int64_t) {
    return {};
}

QString TranslateButHelp(int64_t) {
    return {};
}

} // namespace Language_Module
