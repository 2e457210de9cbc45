#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

class Graphics;
class NQ1Class;

// What the main window's grids list: views built from the object store as
// plain lists of (number, name), so they can be filled, sorted and searched
// without a window. Fills run in one go: 8,191 places are cheap.
namespace VMAIN_Module {

constexpr int kFirstNumber = 1;
constexpr int kLastNumber = 8191;
constexpr int kFirstUser = 4096;
// The category panel's button for the FM programs.
constexpr int kFmCategory = 14;

struct Entry {
    int number = 0;
    QByteArray name;
    bool operator==(const Entry&) const = default;
};
using View = std::vector<Entry>;

// The stored programs or multis numbered from..to that hold data, ascending.
View StoredPrograms(const NQ1Class& store, int from = kFirstNumber, int to = kLastNumber);
View StoredMultis(const NQ1Class& store, int from = kFirstNumber, int to = kLastNumber);
// Their numbers alone, for lists that read a name only when they draw its
// row: reading every name would bring every stored object's bytes in.
std::vector<int> StoredProgramNumbers(const NQ1Class& store, int from = kFirstNumber, int to = kLastNumber);
std::vector<int> StoredMultiNumbers(const NQ1Class& store, int from = kFirstNumber, int to = kLastNumber);
// The same for any object type the store keeps.
View StoredObjects(const NQ1Class& store, int type, int from = kFirstNumber, int to = kLastNumber);
// The listed numbers whose stored program holds data, in list order.
View ProgramsOf(const NQ1Class& store, const std::vector<int>& numbers);
// Programs of main category 1..10, or the FM programs for kFmCategory;
// any other category lists nothing.
View ProgramsOfCategory(const NQ1Class& store, int category);
QString CategoryHeading(int category);
// By name bytes; programs of equal names keep their number order.
void SortByName(View& view);
// By name as Latin-1 text, letter case ignored; equal names keep their order.
void SortByNameIgnoringCase(View& view);
std::vector<int> Numbers(const View& view);

// One bank of program places, data or not, and the program a bank view
// selects (0: none).
struct Bank {
    std::vector<int> numbers;
    QString heading;
    int first = 0;
};
Bank ProgramBank(int bank);
// Every factory number (1..4095) or every user number (4096..8191), data or
// not, under "ROM Bank" or "USER Bank".
Bank RomOrUserBank(bool user);

// The search box's list: one entry per stored object, in number order; the
// number modes show "number name".
enum class SearchMode { None, ProgramName, ProgramNumber, MultiName, MultiNumber };
struct SearchEntry {
    int number = 0;
    QString text;
};
std::vector<SearchEntry> SearchEntries(const NQ1Class& store, SearchMode mode);
bool IsNumberMode(SearchMode mode);
// The object a typed text names: in the number modes the entry whose number
// is the typed number (not the entry at that position), else the entry whose
// text equals the typed text, then the first that starts with it (case
// ignored). 0 when none does.
int FindEntry(const std::vector<SearchEntry>& entries, SearchMode mode, const QString& typed);
// The first entry whose whole text is text, case ignored; -1 for none or an empty text.
int FindSelected(const std::vector<SearchEntry>& entries, const QString& text);

// The titled frame behind the category panel and the view bars: grey
// sides, a title bar between four corner pictures, the title centred in bold.
void NQ2_Frame_It(Graphics& g, int w, int h, const QString& title);

} // namespace VMAIN_Module
