/*
 * Keeps the installed label families in one shared table, from which lookups call the matching
 * family and scopes swap entries temporarily.
 */
#include "ui/widgets/LabelFamilies.h"

namespace LabelFamilies {

// The table is created on the first call, so installing works even during the static
// initialisation of other sources.
std::map<Key, Family>& Table() {
    static std::map<Key, Family> table;
    return table;
}

void Install(Key key, Family family) {
    if (family)
        Table()[key] = std::move(family);
    else
        Table().erase(key);
}

bool Has(Key key) {
    return Table().contains(key);
}

std::optional<QString> Find(Key key, const Query& query) {
    const auto& table = Table();
    const auto it = table.find(key);
    if (it == table.end())
        return std::nullopt;
    return it->second(query);
}

QString Text(Key key, const Query& query) {
    return Find(key, query).value_or(QString());
}

QString TextOrNumber(Key key, const Query& query) {
    if (auto text = Find(key, query))
        return *text;
    return QString::number(query.value);
}

Scoped::Scoped(Key key, Family family) : m_key(key) {
    const auto& table = Table();
    if (const auto it = table.find(key); it != table.end())
        m_previous = it->second;
    Install(key, std::move(family));
}

// An empty m_previous makes Install erase the key. Nested scopes on one key must end in reverse
// order.
Scoped::~Scoped() {
    Install(m_key, std::move(m_previous));
}

} // namespace LabelFamilies
