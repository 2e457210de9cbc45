#pragma once

#include "model/ObjProgramClass.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The user's program library: 21 categories of stored program images that
// live on the computer only. Every entry is the library's own copy, stamped
// with its category as its main category byte.
namespace Lib_Prg_Module {

constexpr int kCategories = 21;
// Entries one category may hold.
constexpr int kMaxInCategory = 32001;
// Shortest image the librarian takes as a program.
constexpr int64_t kMinImage = 100;
constexpr const char* kDefaultFileName = "vq1.nprl";

using Category = std::vector<ObjProgramClass>;
extern std::array<Category, kCategories> LIB_PRG;

inline int Cur_LPrgCat = 0; // the category the librarian shows
inline bool LIB_PRG_On = false; // loaded and in use: written when it changes and at shut-down
// Marks the library in use and says it changed, so its file is written.
void MarkChanged();
inline int Win_Lib = 0;        // 1 while the librarian window is open

int Size(int category);
// A program's own category where it is one of the 21, else category 0: a
// stray number never stops a command half-way.
int FiledCategory(int category);

// The window's redraw after a change to category (set while it is open).
inline std::function<void(int category)> Changed;

// The copy that an add into category would append: category byte stamped.
ObjProgramClass Stamped(const ObjProgramClass& program, int category);
// An entry of category with the same name and bytes as program stamped for it.
bool Already_In_Lib(const ObjProgramClass& program, int category);
// Appends a copy unless it holds no program, is shorter than kMinImage or is
// already there; true when added. Marks the library in use.
bool Libra_Program_AddItem(const ObjProgramClass& program, int category);
// Reads the default file first while the library is not loaded, then appends
// (no duplicate test); true when added.
bool Add_Program_To_Lib(const ObjProgramClass& program, int category);
// Appends for the bulk loaders: no redraw, flag left to the caller.
bool AddPresetToLibLg(const ObjProgramClass& program, int category);
// The same without the duplicate test (a bank file's import appends every
// program, so importing a file twice doubles its entries).
bool AppendToLibLg(const ObjProgramClass& program, int category);
// Takes the entry out; false when there is none.
bool Remove(int category, int position);
// Gives the entry a new 20-byte name; false when there is none.
bool RenameEntry(int category, int position, const QByteArray& name);
// Empties every category (a new library).
void Clear();

// Factory numbers (1-4095, and numbers below 1) refuse writes with a message.
bool is_ROM(int64_t number);

// The whole library as library-file records, numbered from 0.
QByteArray F_Collect_Library_Program();

struct LoadReport {
    bool read = false;     // the text was a library file
    int added = 0;         // programs appended
    int skipped = 0;       // damaged records left out
    QString message;       // for the user; empty when all went well
};
// Appends the records of text (either record format) to the library; with
// skipDuplicates a program its category holds already is left out, so a
// document loaded twice does not double the library.
LoadReport F_Load_Library_Program(const QByteArray& text, bool skipDuplicates = false);

bool Libra_CheckYes(); // the library holds a program
// Saves the library to a document the user chooses; "Nothing in the
// Library!" when empty. True when it was written.
bool F_Save_Library_As(const QString& suggestedName);
// Adds the programs of a document the user chooses; what was damaged is told.
LoadReport F_Load_Library_As();
// Empties the library for a new one: it is in use, so the default file is
// not read back and shut-down writes the new library.
void NewLibrary();

QString DefaultPath();
// Reads the default file while the library is not loaded; a damaged file is
// told once and kept: the next write puts it aside first.
void EnsureLoaded();
// Hands the library to the default file's writer beside the window when it
// is in use and changed since it was last handed (always: also unchanged);
// the writer writes only bytes the file does not hold, and tells a failure.
bool SaveDefault(bool always = false);
// Forgets what was read of the default file (tests; a new library).
void ResetDefaultState();

} // namespace Lib_Prg_Module
