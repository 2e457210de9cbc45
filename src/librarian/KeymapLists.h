#pragma once

#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

class NQ1Class;

// The lists of the keymap selector: the instrument's keymap categories as
// fixed lists of ids in display order, the user keymaps (present in the store
// and absent from the factory keymap set), and the views of all ids. Plain
// functions over the object store: nothing is cached and nothing yields.
namespace KeymapLists {

constexpr int kFirst = 1;
constexpr int kLast = 8191;

struct Range {
    int first = 0;
    int last = 0;
};
struct Category {
    const char* name;
    const char* method; // the list's name in the selector
    Range ranges[32];
};

// The 26 fixed categories, in the order the selector tests names.
std::span<const Category> Categories();
// A fixed category's ids in list order; empty for any other name.
std::vector<int> CategoryIds(const QString& name);
std::vector<int> F_Silence();
std::vector<int> F_Other();
// Ids 1..8191 whose keymap holds data in store and none in the factory
// keymap text (its records "KeyM*Dat*>" .. "<KeyM*Dat*"), ascending.
std::vector<int> UserKeymaps(const NQ1Class& store, const QByteArray& factoryText);
// The same against the factory keymap file beside the program; without that
// file every present keymap is a user keymap.
std::vector<int> Check_Factory_Presets_KeyMaps(const NQ1Class& store);

struct Row {
    int id = 0;
    QString name;
    bool operator==(const Row&) const = default;
};
// The rows the selector shows for a category name: the named lists give one
// row per id whose keymap has a name; "Found" every id holding data, "All"
// every id; an unknown name none.
std::vector<Row> RowsOf(const NQ1Class& store, const QString& name);
std::vector<Row> RowsOf(const NQ1Class& store, const QString& name, const QByteArray& factoryText);

} // namespace KeymapLists
