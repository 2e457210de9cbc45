/*
 * Resolves parameter keys to owners through the shared map Owners, which holds plain pointers and
 * deletes none of them; lookups match the exact key.
 */
#include "ui/widgets/virtual/VtxOwners.h"

#include <QDebug>

std::optional<QString> VtxOwner::Label(const VtxCall& call, int64_t value) {
    // call is const, so the value goes into a copy of its query.
    LabelFamilies::Query query = call.text;
    query.value = value;
    return LabelFamilies::Find(call.labels, query);
}

namespace VtxOwners {

std::optional<QString> Label(Key key, const VtxCall& call, int64_t value) {
    // Peek, not Find: a missing owner has a fallback here and must not use up the key's one
    // warning.
    if (VtxOwner* owner = Peek(key))
        return owner->Label(call, value);
    VtxOwner plain;
    return plain.Label(call, value);
}

void Register(Key key, VtxOwner* owner) {
    if (owner)
        Owners[key] = owner;
    else
        Owners.erase(key);
}

VtxOwner* Peek(Key key) {
    const auto it = Owners.find(key);
    return it == Owners.end() ? nullptr : it->second;
}

VtxOwner* Find(Key key) {
    if (VtxOwner* owner = Peek(key))
        return owner;
    // The insert succeeds only on a key's first miss; (Layer, 379) and (Layer, 800) each warn
    // once.
    if (Unowned.insert(key).second) {
        if (key.group == kAnyGroup)
            qWarning().noquote()
                << QStringLiteral(
                       "No owner for parameter domain %1 yet: nothing is stored, sent or shown for it")
                       .arg(Code(key.domain));
        else
            qWarning().noquote() << QStringLiteral("No owner for parameter domain %1, group %2 yet: nothing "
                                                   "is stored, sent or shown for it")
                                        .arg(Code(key.domain))
                                        .arg(key.group);
    }
    return nullptr;
}

// m_previous must be read before the body overwrites the entry.
ScopedOwner::ScopedOwner(Key key, VtxOwner* owner) : m_key(key), m_previous(Peek(key)) {
    Register(key, owner);
}

ScopedOwner::~ScopedOwner() {
    // A null m_previous erases the key; nested scopes on one key must end in reverse order.
    Register(m_key, m_previous);
}

} // namespace VtxOwners
