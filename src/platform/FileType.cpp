/*
 * Holds the list of document types and finds the one that fits a file name.
 */
#include "platform/FileType.h"

namespace Platform {

static std::vector<std::shared_ptr<FileType>>& registry() {
    // Built on the first call, so a type can register even during static initialization.
    static std::vector<std::shared_ptr<FileType>> list;
    return list;
}

QString FileType::DialogFilter() const {
    return Name.trimmed() + QStringLiteral(" (*") + Extensions + QLatin1Char(')');
}

void FileType::Register(const std::shared_ptr<FileType>& type) {
    if (type)
        registry().push_back(type);
}

const std::vector<std::shared_ptr<FileType>>& FileType::Registered() {
    return registry();
}

std::shared_ptr<FileType> FileType::ForFileName(const QString& fileName) {
    std::shared_ptr<FileType> best;
    // The longest extension wins: ".nq2se_prl" over a shorter one it ends like.
    for (const auto& t : registry()) {
        // Every name ends with an empty extension, so those are skipped. The strict comparison
        // lets the earlier registration win between equal lengths; without a match the result is
        // null.
        if (!t->Extensions.isEmpty() && fileName.endsWith(t->Extensions, Qt::CaseInsensitive) &&
            (!best || t->Extensions.size() > best->Extensions.size()))
            best = t;
    }
    return best;
}

} // namespace Platform
