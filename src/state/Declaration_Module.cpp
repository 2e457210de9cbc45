/*
 * Maps the first character of a key text to a navigation code; an empty text matches no case and
 * gives -999.
 */
#include "state/Declaration_Module.h"

namespace Declaration_Module {

int Select_Key(const QString& key) {
    switch (key.isEmpty() ? -1 : key.at(0).unicode()) {
    case 3:
    case 13:
        return 100;
    case 27:
        return 999;
    case 28:
    case 31:
        return -1;
    case 29:
    case 30:
        return 1;
    default:
        return -999;
    }
}

} // namespace Declaration_Module
