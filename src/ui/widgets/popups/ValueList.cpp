/*
 * Matches typed text to a row by comparing its normalized form with caption beginnings from the
 * top, so row order decides between captions that share one.
 */
#include "ui/widgets/popups/ValueList.h"

QString ValueList::Normalized(const QString& typed) {
    QString t = typed.trimmed();
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    return t;
}

std::optional<int> ValueList::matchRow(const QString& typed) const {
    const QString t = Normalized(typed);
    // Every caption begins with an empty text, so blank input would otherwise choose row 0.
    if (t.isEmpty())
        return std::nullopt;
    for (int i = 0; i < size(); ++i)
        if (m_captions[static_cast<size_t>(i)].startsWith(t, Qt::CaseInsensitive))
            return i;
    return std::nullopt;
}

std::optional<int64_t> ValueList::matchValue(const QString& typed) const {
    const std::optional<int> row = matchRow(typed);
    if (!row)
        return std::nullopt;
    return value(*row);
}
