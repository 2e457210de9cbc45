#pragma once

#include "model/ObjectKinds.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FXChainClass;
class NQ1Class;
class NQ1ProgClass;

// The tagged text data files: section search, bank texts of every kind, the
// working copies of all banks, the all-data file and single-object files.
namespace NQ1_File_Module {

// ---------------------------------------------------------------- tagged text

// The cursor of GET_DATA_FROM_FILE_fast: a 1-based byte position, 0 before a scan.
inline int64_t PosInString = 0;

// Content of the first section that opens with start and closes with end
// (the end tag sought from byte 15 on); empty when there is none.
QByteArray GET_DATA_FROM_FILE(const QByteArray& start, const QByteArray& end, const QByteArray& text);
// The same search from PosInString on; a hit moves the cursor to its end tag.
QByteArray GET_DATA_FROM_FILE_fast(const QByteArray& start, const QByteArray& end, const QByteArray& text);
// The 4-digit number after the first tag; 0 when the tag does not occur.
int64_t Get_ID_Nu_File(const QByteArray& text, const QByteArray& tag);
// The 3-digit bank number after the first "Prog*Bank>"; -1 without one.
int64_t Get_File_Bank_No(const QByteArray& text);
// Copy-buffer framing; empty for a text of 20 bytes or less.
QByteArray Format_DATA(const QByteArray& text);
QByteArray U_Format_DATA(const QByteArray& text);
// n in decimal with leading zeros to width digits.
QByteArray Digits(int64_t n, int width);

// ---------------------------------------------------------------- kinds

// What the files know of one object kind: its row of the kind table.
using BankKind = ObjectKind;
// The kind of an object-protocol type id; null for samples and unknown ids.
const BankKind* KindOf(int typeId);
// The kinds of the all-data file, in its order.
const std::vector<int>& AllDataOrder();

// One object's record, byte for byte what the object's own writer gives.
QByteArray RecordOf(const BankKind& kind, int64_t id, const MemoryBlock& image);
// The bank section of one kind from a store.
QByteArray BankText(const NQ1Class& store, int typeId);

// The bank writers, each from the main store.
QByteArray S_Format_NQ1_FX_Chain_Bank();
QByteArray S_Format_NQ1_Song_Bank();
QByteArray S_Format_NQ1_PatShift_Bank();
QByteArray S_Format_NQ1_PatVel_Bank();
QByteArray S_Format_NQ1_PatInt_Bank();
QByteArray S_Format_NQ1_KeyMap_Bank();
QByteArray S_Format_NQ1_FXPreset_Bank();
QByteArray S_Format_NQ1_Arp_Bank();
QByteArray S_Format_NQ1_CCS_Bank();
QByteArray S_Format_NQ1_Alg_Bank();
QByteArray S_Format_NQ1_Setup_Bank();
QByteArray S_Format_NQ1_Program_All();
// "ProgUBank>000", the records of programs 4096..8191 under their own ids, "<ProgUBank000".
QByteArray S_Format_NQ1_Program_Bank_USER_Prg();
QByteArray UserProgramBankText(const NQ1Class& store);

// ---------------------------------------------------------------- bank files

// The type id of a bank file kind (1 algorithm, 3 chain, 15 multi, 17..21,
// 195, 197); 0 for kinds without a bank.
int TypeOfFileKind(int fileKind);

// Writes the bank of a file kind: through the save dialog when ask is true or
// path empty, else straight to path. False when nothing was written (a kind
// without a bank writer is refused before any dialog).
bool Save_Bank_Obj(int fileKind, bool ask, const QString& path);
// Reads the bank section of a file kind into store; true when the section was
// found and walked. Records of other kinds and damaged records are passed over.
bool LoadTo_Bank_Obj(int fileKind, NQ1Class& store, bool ask, const QString& path);

bool Save_Bank_Program_USER(bool ask, const QString& name);
// The three loaders of the main store's large kinds. After a load that found
// its section, AfterBankLoad (when set) is told the file kind: the windows
// repaint their grids and offer to transmit.
void LoadTo_Bank_Alg_File(bool ask, const QString& path);
void LoadTo_Bank_Setup(bool ask, const QString& path, bool refresh);
bool LoadTo_Bank_Program_USER(bool ask, const QString& path, bool refresh);
// Reads the user program bank already in FILEMANData; true when a program was stored.
bool LoadTo_Bank_Program_USER_Data(bool refresh);
inline void (*AfterBankLoad)(int fileKind) = nullptr;

// The programs of one program bank file (FILEMANData) for the library import,
// in bank order, empty objects left out; false when the text holds no usable bank.
bool Bank_Programs_For_Lib(const QByteArray& text, std::vector<MemoryBlock>& programs);
// The same for a user program bank file (its USER bank section), else for a
// file of one bank as above.
bool User_Bank_Programs_For_Lib(const QByteArray& text, std::vector<MemoryBlock>& programs);

// ---------------------------------------------------------------- working copies

// What a load or save did: ok, or the problems in words the user can read.
struct FileReport {
    bool ok = true;
    QStringList problems;
    // Working copies left as they are on purpose (they did not load
    // completely): not written, but no failure to tell again.
    QStringList kept;
    void fail(const QString& problem) {
        ok = false;
        problems << problem;
    }
    void keep(const QString& why) {
        ok = false;
        kept << why;
    }
};

inline const QString kDataFolderName = QStringLiteral("NQ2SE_Data");
// The folder of the working copies under the program's data folder.
QString WorkingCopyFolder();
// "NQ2SE_" + the kind's name; empty for samples and other types.
QString get_obj_data_file_name(int typeId);

// Empty mode: writes the working copies of programs, algorithms, effect
// chains and multis and returns the empty text; otherwise returns the all-data text.
QByteArray Save_ALL_NQ1(const QByteArray& mode);
// Shut-down: writes the working copy of every kind whose objects differ from
// what the file was read or written with; the others are not touched. A kind
// whose working copy did not load completely at start-up is left as it is
// unless force is set.
FileReport PreSave_App(bool force = false);
// Marks a kind of the main store changed (NQ1Class::MarkChanged).
void MarkChanged(int typeId);
// Starts writing the working copy of every kind whose images differ from
// what its file was read or written with (the test the shut-down makes), on
// a thread of its own, from the images as they are now (shared, not copied),
// and takes in the store's marks. The writer is the shut-down's (temporary
// file, sync, rename). While a write runs none starts: the marks made
// meanwhile call AfterWrite once it ended, so a later change is never
// overtaken by an earlier one. A write that fails keeps the previous file; it
// is tried again at the next change or the shut-down; the user is told once
// (through the user prompt), not again for that kind until it was written.
// A file another program changed since the program last read or wrote it is
// not written over: it is left as that program made it, to be asked about.
// False when nothing needed writing or a write runs.
bool Write_Changed_Working_Copies();
// Told on the window's thread when a write ended and a change waits.
inline void (*AfterWrite)() = nullptr;
bool WorkingCopyWriteRunning();
// Waits at most ms for the running write and takes in its outcome; false
// (still running) when it did not end in time.
bool Wait_For_Working_Copy_Write(int ms);
// True when no write runs, or the one that runs has ended (its outcome may
// not be taken in yet).
bool Working_Copy_Write_Ended();
// The kinds (type ids, in the order they are written) whose working copy
// does not hold their images yet: a write runs or waits for them.
QList<int> Kinds_Not_Yet_Written();
// The kinds whose working copy another program changed (written over, cut,
// a file renamed over it, removed, one made where none was) since this one
// last read or wrote it, each change once; none while the program's own
// write runs (it is asked again after: a change made under the write is
// left as it is and found then). The store stays as it is, never a mix of
// both, and no write replaces such a file until the user answered for it:
// Load_Working_Copy or Keep_Working_Copy.
QList<int> Working_Copies_Changed_Elsewhere();
// A change of the kind's working copy was found and is not answered yet.
bool Working_Copy_Awaits_Answer(int typeId);
// The next kind found changed to ask the user about, in the order found
// (each once; one answered or being loaded meanwhile is passed over); 0 when none.
int Take_Working_Copy_To_Ask();
// Kinds found changed wait to be asked about.
bool Working_Copies_To_Ask();
// What another program's hand left of the kind's working copy, as it was found changed.
enum class ChangedBy { Written, Emptied, Removed };
ChangedBy Working_Copy_Change(int typeId);
// The kind's factory set holds no object: a load without a file empties its bank.
bool Factory_Set_Empty(int typeId);
// "Load it": the kind's objects become its working copy's, read as the
// start-up reads it (the factory set where there is none or it is empty).
// The file is read and walked beside the window into a store of its own;
// then, on the window's thread, the objects move into the program's store
// and done is told the report. A file that cannot be read or is damaged
// loads nothing: the report says why, and the store is kept as it is. No
// write replaces the file meanwhile; the quit takes in a load that has read
// its file. Without an event loop it all runs before the call returns.
void Load_Working_Copy(int typeId, std::function<void(const FileReport&)> done);
// A "Load it" is under way.
bool Working_Copy_Load_Running();
// "Keep these": the program's objects of the kind are written over the file
// as it was found changed, at the next write (marked changed now).
void Keep_Working_Copy(int typeId);
// The running write begins no further file and hands nothing to the window:
// the program may end under it. The file under way stays whole (the old or
// the new, as it is replaced by a rename).
void Let_Go_Of_Working_Copy_Write();
// The quit's save: the write that runs ends, then one more, beside the
// window, writes what changed after it. Both together wait at most the ms
// bound() gives (asked as each wait begins); when they have not ended by
// then, waitMore (given the kinds not written yet, in words: "programs and
// algorithms") says whether to wait a bound more. When it
// does not and the write still runs, the write is let go and the report
// keeps why. othersEnd waits at most the ms it is given for the quit's other
// writes (true once they ended): they share the bound and the question (with
// no kinds of the working copies left, kinds is empty); what to do with
// them when the answer is no is the caller's.
FileReport Save_At_Quit(const std::function<int()>& bound,
                        const std::function<bool(const QString& kinds)>& waitMore,
                        const std::function<bool(int64_t ms)>& othersEnd = {});
// What the last write that ended did, and the bytes it wrote.
FileReport LastWriteReport();
int64_t LastWriteBytes();
// Tests hold a write here: called on the writer's thread before each file.
inline void (*BeforeEachFile)() = nullptr;
// Write_Changed_Working_Copies, waited for; its report.
FileReport Save_Changed_Working_Copies();
// Start-up: every working copy into the main store, the factory set where one
// is missing or empty. Not ok when a working copy could not be read or is damaged.
FileReport Load_ALL_NQ1(const QByteArray& text);
FileReport PreLoad_NQ1();
// True when the last start-up load read every working copy completely.
bool WorkingCopiesComplete();
// Forgets what the last start-up load found, as before any load.
void ForgetLoad();
// Writes the working copy of one small kind (103, 112, 133, 151, 163, 164,
// 168, 174); false when it was not written (another type id does nothing and
// is false too). A kind that did not load completely is kept unless force is set.
bool FILE_OBJ_SAVE(int typeId, bool force = false);
FileReport Save_Working_Copy(int typeId, bool force = false);
bool Save_All_As(bool ask, const QString& name);

// ---------------------------------------------------------------- single objects

using ModBox = std::array<int64_t, 15>;

QByteArray S_Format_nQ1_AlgFun(const QByteArray& alg, const ModBox& a, const ModBox& b, const ModBox& c,
                               const ModBox& d);
void U_Format_NQ1_AlgFun(const QByteArray& text, QByteArray& alg, ModBox& a, ModBox& b, ModBox& c, ModBox& d);
void U_Format_NQ1_Alg(const QByteArray& text, QByteArray& alg);
QByteArray U_Format_NQ1_Alg_One(const QByteArray& text, int64_t number);
// Reads an algorithm file (through the open dialog when ask is true or path
// is empty) into layer of the channel's edit program: its four modulation
// boxes into the layer, the algorithm sent (a file without one resends the
// layer's own), then the layer. False when cancelled or nothing was read.
// No command calls it yet.
bool LoadTo_Single_Alg_Edit(int channel, int64_t layer, bool ask, const QString& path);
bool Save_Single_Alg(const QByteArray& alg, const ModBox& a, const ModBox& b, const ModBox& c,
                     const ModBox& d, bool ask, const QString& name);
QByteArray S_Format_NQ1_Layer(NQ1ProgClass& program, int64_t layer);
QByteArray U_Format_NQ1_Layer(const QByteArray& text);
bool Save_Single_Layer(NQ1ProgClass& program, int64_t layer, bool ask, const QString& name);
// Reads a layer file (through the open dialog when ask is true or path is
// empty) into that layer of the channel's edit program and sends it. A file
// that cannot be read, or holds no whole layer, is refused with a message
// and nothing changes; a cancelled dialog does nothing. True when loaded.
bool LoadTo_Single_Layer_Edit(int channel, int64_t layer, bool ask, const QString& path);
bool Save_Single_Program(NQ1ProgClass& program, bool ask, const QString& name);
bool Save_Single_Program_ROM(int64_t number, bool ask, const QString& name);
bool Save_Single_Setup_ROM(int64_t number, bool ask, const QString& name);
// Saves an effect chain edit object as an effect chain file (kind 5); a chain
// not received whole is refused with a message and nothing is written.
bool Save_Single_FXChain(const FXChainClass& chain, bool ask, const QString& name);
// Reads an effect chain file (through the open dialog when ask is true or
// path is empty) into a new chain object, for its sender. Nothing when the
// dialog was cancelled; a file without a whole chain block is refused with a
// message and gives nothing.
std::unique_ptr<FXChainClass> LoadTo_Single_FXChain_Edit(bool ask, const QString& path);

// The save convention of every file routine: through the dialog of fileKind
// when ask is true or name empty, else straight to name.
bool SaveText(int fileKind, const QByteArray& text, bool ask, const QString& name);
// The load convention: FILEMANData holds the file afterwards; false when
// cancelled, unreadable or empty.
bool LoadText(int fileKind, bool ask, const QString& path);

} // namespace NQ1_File_Module
