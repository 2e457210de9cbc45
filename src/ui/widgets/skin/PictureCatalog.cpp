/*
 * Finds a table row by its exact name with a linear scan, and turns a row back into its id.
 */
#include "ui/widgets/skin/PictureCatalog.h"

#include <QLatin1StringView>

namespace PictureCatalog {

const Entry* Find(QStringView name) {
    for (const Entry& e : kEntries)
        if (name == QLatin1StringView(e.name))
            return &e;
    return nullptr;
}

// The id is the row's distance from the start of kEntries, so the reference must point into that
// table, not to a copy.
Id IdOf(const Entry& entry) {
    return Id(&entry - kEntries);
}

} // namespace PictureCatalog
