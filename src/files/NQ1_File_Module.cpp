#include "files/NQ1_File_Module.h"

#include "model/EditPath.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "model/FXChainClass.h"
#include "files/Check_Obj_Module.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/QRT_FileM_Module.h"
#include "files/Resource_Data_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModBoxRows.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/RecordText.h"
#include "platform/ErrorPolicy.h"
#include "platform/Folders.h"
#include "platform/MemoryBlock.h"
#include "platform/UserPrompt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace NQ1_File_Module {

namespace {

constexpr int kTagSize = 10;

using T = ObjectType;

// Bank file kinds and their object types; 4 (effect presets) and 22
// (samples) have no bank file, 10 is the user program bank of its own.
struct FileKindType {
    int fileKind;
    int typeId;
};
constexpr std::array<FileKindType, 11> kFileKinds = {{
    {1, codeOf(T::Algorithm)},
    {3, codeOf(T::EffectChain)},
    {10, codeOf(T::Program)},
    {15, codeOf(T::Multi)},
    {17, codeOf(T::KeyMap)},
    {18, codeOf(T::IntonationTable)},
    {19, codeOf(T::ShiftPattern)},
    {20, codeOf(T::VelocityPattern)},
    {21, codeOf(T::Song)},
    {195, codeOf(T::ArpPreset)},
    {197, codeOf(T::CCSPreset)},
}};

// Start-up order of the working copies; effect presets follow on their own rule.
template <class... Types> constexpr std::array<int, sizeof...(Types)> typeIds(Types... types) {
    return {codeOf(types)...};
}
constexpr auto kLoadOrder =
    typeIds(T::Program, T::Multi, T::EffectChain, T::Song, T::KeyMap, T::Algorithm, T::VelocityPattern,
            T::ShiftPattern, T::ArpPreset, T::CCSPreset, T::IntonationTable);
constexpr auto kSmallKinds = typeIds(T::IntonationTable, T::Song, T::KeyMap, T::EffectPreset, T::ShiftPattern,
                                     T::VelocityPattern, T::ArpPreset, T::CCSPreset);
// Every kind with a working copy, in the order they are written.
constexpr auto kWorkingCopyKinds =
    typeIds(T::Program, T::Algorithm, T::EffectChain, T::Multi, T::IntonationTable, T::Song, T::KeyMap,
            T::EffectPreset, T::ShiftPattern, T::VelocityPattern, T::ArpPreset, T::CCSPreset);
constexpr qsizetype kWholePresetBank = 100000;

struct Flight;
struct PendingLoad;
enum class Walked { Kept, LetGo };
void settleLoads(int ms, Walked walked);
QByteArray factoryTextOf(int typeId);

// What a working copy on disk holds: the fingerprint of the images it was
// read from or written with, and the file's size and time then. A kind whose
// images and file are both as recorded needs no writing.
struct OnDisk {
    size_t images = 0;
    Platform::FileIdentity file;
};

// Everything the program knows of its working copies beside the store, in
// one object: what each file was last seen as, what is due, what waits for
// the user's answer and what is under way. ForgetLoad makes it afresh.
struct WorkingCopyState {
    // Kinds whose working copy did not load completely: not saved over.
    QSet<int> unsafe;
    bool loadedComplete = true;
    // False while a start-up load runs, and after one that threw: which kinds
    // it reached is not known, so none is written over.
    bool loadRan = true;
    // Kinds whose failed write the user was told of: not told again until written.
    QSet<int> toldFailing;
    // Each kind's images and file as the program last read or wrote them.
    QHash<int, OnDisk> onDisk;
    // Each kind's file as this program last read or wrote it (or as the user
    // kept the program's own over it), and the kinds another program changed
    // since, with the file as it was found, until the user answered for it
    // (each change is asked about once; no write replaces it meanwhile).
    QHash<int, Platform::FileIdentity> seen;
    QHash<int, Platform::FileIdentity> changed;
    // The changed kinds not put to the user yet, in the order found.
    QList<int> unasked;
    // "Load it" answers whose file is read and walked beside the window.
    QHash<int, std::shared_ptr<PendingLoad>> loading;
    // The write that runs, and what the last one that ended did.
    std::shared_ptr<Flight> flight;
    FileReport lastWrite;
    int64_t lastWriteBytes = 0;

    // Forgets the files, as before any load (the write machinery stays).
    void forgetFiles() {
        unsafe.clear();
        toldFailing.clear();
        onDisk.clear();
        seen.clear();
        changed.clear();
        unasked.clear();
        loading.clear();
    }
};

WorkingCopyState& copies() {
    static WorkingCopyState state;
    return state;
}

template <size_t N> bool among(const std::array<int, N>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The numeric prefix of the width bytes after the first tag; -1 without the tag.
int64_t numberAfter(const QByteArray& text, const QByteArray& tag, int width) {
    const qsizetype at = text.indexOf(tag);
    if (at < 0)
        return -1;
    int64_t n = 0;
    for (char c : text.mid(at + tag.size(), width)) {
        if (c < '0' || c > '9')
            break;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A bank number written after a section's opening tag: 3 digits, dropped.
QByteArray withoutBankNumber(const QByteArray& section) {
    const QByteArray head = section.left(3);
    const bool digits = head.size() == 3 &&
                        std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? section.mid(3) : section;
}

// A bank section's content up to the section's last closing tag: an image
// may hold the tag.
QByteArray bankSection(const QByteArray& text, const char* open, const char* close) {
    const qsizetype s = text.indexOf(open);
    const qsizetype e = text.lastIndexOf(close);
    if (s < 0 || e < s + kTagSize)
        return {};
    return SharedBytesScope::Slice(text, s + kTagSize, e - s - kTagSize);
}

void appendRecord(QByteArray& out, const BankKind& kind, int64_t id, const MemoryBlock& image) {
    const QByteArray digits = Digits(id, 4);
    out.append(kind.recordOpen, kTagSize).append(digits);
    if (kind.innerOpen != nullptr)
        out.append(kind.innerOpen, kTagSize);
    out.append(reinterpret_cast<const char*>(image.data()), image.size());
    if (kind.innerClose != nullptr)
        out.append(kind.innerClose, kTagSize);
    out.append(kind.recordClose, kTagSize).append(digits);
}

// The records of ids first..last between open and close, built in one buffer:
// a bank of programs runs to tens of megabytes. imageAt(id) gives the image.
template <class ImageAt>
QByteArray recordsOf(const BankKind& kind, int first, int last, const QByteArray& open,
                     const QByteArray& close, const ImageAt& imageAt) {
    qsizetype size = open.size() + close.size();
    for (int id = first; id <= last; ++id)
        size += imageAt(id).size() + 48;
    QByteArray out;
    out.reserve(size);
    out.append(open);
    for (int id = first; id <= last; ++id) {
        const MemoryBlock& image = imageAt(id);
        if (!(kind.skipEmpty && image.isEmpty()))
            appendRecord(out, kind, id, image);
    }
    out.append(close);
    return out;
}

QByteArray recordsOf(const NQ1Class& store, const BankKind& kind, int first, int last, const QByteArray& open,
                     const QByteArray& close) {
    return recordsOf(kind, first, last, open, close,
                     [&](int id) -> const MemoryBlock& { return *store.ImageOf(kind.typeId(), id); });
}

NQ1Class& mainStore() {
    if (!Declaration_Module::NQ1OBJ)
        throw std::logic_error("no object store");
    return *Declaration_Module::NQ1OBJ;
}

QByteArray mainBank(int typeId) {
    return BankText(mainStore(), typeId);
}

// The user program bank: records under the programs' own ids; files of the
// older numbering (record n for program 4096 + n, n = 1..1024) load as before.
int loadUserPrograms(NQ1Class& store, const QByteArray& section) {
    using namespace Load_Obj_from_File_Module;
    LastWalk = LoadKind(codeOf(T::Program), store, section, 4096);
    if (LastWalk.found > 0)
        return LastWalk.taken;
    const BankKind& kind = ObjectKinds::Of(T::Program);
    LastWalk = WalkRecords(section, kind, 1, 1024, [&](int n, const QByteArray& c) {
        store.Program[4096 + n]->U_Format_PRG(c);
        return true;
    });
    return LastWalk.taken;
}

QString kindLabel(int typeId) {
    const BankKind* kind = KindOf(typeId);
    return kind ? QString::fromLatin1(kind->name) : QString::number(typeId);
}

QString workingCopyPath(int typeId) {
    return WorkingCopyFolder() + QLatin1Char('/') + get_obj_data_file_name(typeId);
}

enum class Read { Missing, Failed, Changing, Read };

// A file another program changed during each read was never read whole: it
// matches no file, so the watch's next look, once it is still, asks about it.
const Platform::FileIdentity kNeverReadWhole{true, 0, 0, -1, 0, 0, 0};

// The working copy's text, read whole into memory the program owns, so the
// objects loaded from it share bytes no other program can cut or change.
// read is the file as it was read.
Read readWorkingCopy(const QString& path, QByteArray& content, Platform::FileIdentity& read) {
    content.clear();
    switch (Platform::ReadWholeFile(path, content, read)) {
    case Platform::WholeRead::Read:
        return Read::Read;
    case Platform::WholeRead::ChangedWhileRead:
        read = kNeverReadWhole;
        return Read::Changing;
    case Platform::WholeRead::Failed:
        break;
    }
    return read.exists ? Read::Failed : Read::Missing;
}

QString changingText(const QString& file) {
    return QStringLiteral("%1 was being changed by another program while it was read: nothing of it was "
                          "loaded, and it is asked about again once it is still.")
        .arg(file);
}

// Loads a working copy's text into store; false when it is damaged (its
// bank section cut short, or records passed over). walk is what the walk met.
bool loadWorkingText(NQ1Class& store, int typeId, const QString& path, const QByteArray& text, FileReport& report,
                     Load_Obj_from_File_Module::WalkReport& walk) {
    const BankKind& kind = *KindOf(typeId);
    {
        // The loaded objects share the text's bytes and keep them.
        const SharedBytesScope sharing(std::make_shared<const QByteArray>(text), text.constData(),
                                       text.size());
        walk = Load_Obj_from_File_Module::LoadKind(typeId, store, text);
    }
    const qsizetype open = text.indexOf(kind.bankOpen);
    const bool whole = open >= 0 && text.lastIndexOf(kind.bankClose) > open;
    if (whole && walk.sound())
        return true;
    QString why = whole ? walk.damage.first() : QStringLiteral("the file is cut short");
    report.fail(
        QStringLiteral("The working copy of the %1 (%2) is damaged: %3. What could be read was loaded; "
                       "the file is kept as it is.")
            .arg(kindLabel(typeId), path, why));
    return false;
}

void markUnsafe(int typeId) {
    copies().unsafe.insert(typeId);
}

// Covers every image of the kind's bank by its number, revision and length.
// A revision names one content of the bytes (every change takes a new one),
// so any change, a slot emptied or filled, or images moved between
// neighbours gives another value, and no byte is read to learn it.
size_t imagesFingerprint(const NQ1Class& store, int typeId) {
    const BankKind& kind = *KindOf(typeId);
    size_t hash = qHash(typeId);
    for (int id = 1; id <= kind.lastId; ++id) {
        const MemoryBlock& image = *store.ImageOf(typeId, id);
        // Every empty image gives the same record: a slot made or emptied
        // again without bytes is no change.
        hash = qHashMulti(hash, id, image.isEmpty() ? 0 : image.revision(), image.size());
    }
    return hash;
}

OnDisk fileNow(int typeId, size_t images) {
    return {images, Platform::IdentityOf(workingCopyPath(typeId))};
}

// The store holds what the file held as it was read.
void rememberOnDisk(int typeId, const Platform::FileIdentity& read) {
    copies().onDisk.insert(typeId, {imagesFingerprint(mainStore(), typeId), read});
}

bool unchangedOnDisk(int typeId) {
    const auto known = copies().onDisk.constFind(typeId);
    if (known == copies().onDisk.cend())
        return false;
    // A kind read from no file (the factory set, or nothing) stays unwritten
    // while its images are as loaded and no file came.
    const OnDisk now = fileNow(typeId, imagesFingerprint(mainStore(), typeId));
    return now.images == known->images && now.file == known->file;
}

} // namespace

// ---------------------------------------------------------------- tagged text

QByteArray GET_DATA_FROM_FILE(const QByteArray& start, const QByteArray& end, const QByteArray& text) {
    return RecordText::Between(text, start, end);
}

QByteArray GET_DATA_FROM_FILE_fast(const QByteArray& start, const QByteArray& end, const QByteArray& text) {
    const qsizetype p = PosInString < 0 ? 0 : qsizetype(PosInString);
    const qsizetype s = text.indexOf(start, p > 0 ? p - 1 : 0);
    const qsizetype e = text.indexOf(end, p + 14);
    if (s < 0 || e <= s || e < s + start.size())
        return {};
    PosInString = e + 1;
    const qsizetype from = s + start.size();
    return text.mid(from, e - from);
}

int64_t Get_ID_Nu_File(const QByteArray& text, const QByteArray& tag) {
    return std::max<int64_t>(numberAfter(text, tag, 4), 0);
}

int64_t Get_File_Bank_No(const QByteArray& text) {
    return numberAfter(text, "Prog*Bank>", 3);
}

QByteArray Format_DATA(const QByteArray& text) {
    if (text.size() <= 20)
        return {};
    return "D_a_t_a-->" + text + "<--D_a_t_a";
}

QByteArray U_Format_DATA(const QByteArray& text) {
    return GET_DATA_FROM_FILE("D_a_t_a-->", "<--D_a_t_a", text);
}

QByteArray Digits(int64_t n, int width) {
    return RecordText::Digits(n, width);
}

// ---------------------------------------------------------------- kinds

const BankKind* KindOf(int typeId) {
    const BankKind* kind = ObjectKinds::Find(typeId);
    return kind != nullptr && kind->bankOpen != nullptr ? kind : nullptr;
}

const std::vector<int>& AllDataOrder() {
    static const std::vector<int> order = [] {
        const auto ids =
            typeIds(T::Program, T::Multi, T::EffectChain, T::Algorithm, T::Song, T::ShiftPattern,
                    T::VelocityPattern, T::IntonationTable, T::KeyMap, T::ArpPreset, T::CCSPreset);
        return std::vector<int>(ids.begin(), ids.end());
    }();
    return order;
}

QByteArray RecordOf(const BankKind& kind, int64_t id, const MemoryBlock& image) {
    QByteArray out;
    appendRecord(out, kind, id, image);
    return out;
}

QByteArray BankText(const NQ1Class& store, int typeId) {
    const BankKind* kind = KindOf(typeId);
    if (kind == nullptr)
        return {};
    return recordsOf(store, *kind, 1, kind->lastId, kind->bankOpen, kind->bankClose);
}

QByteArray S_Format_NQ1_FX_Chain_Bank() {
    return mainBank(codeOf(T::EffectChain));
}
QByteArray S_Format_NQ1_Song_Bank() {
    return mainBank(codeOf(T::Song));
}
QByteArray S_Format_NQ1_PatShift_Bank() {
    return mainBank(codeOf(T::ShiftPattern));
}
QByteArray S_Format_NQ1_PatVel_Bank() {
    return mainBank(codeOf(T::VelocityPattern));
}
QByteArray S_Format_NQ1_PatInt_Bank() {
    return mainBank(codeOf(T::IntonationTable));
}
QByteArray S_Format_NQ1_KeyMap_Bank() {
    return mainBank(codeOf(T::KeyMap));
}
QByteArray S_Format_NQ1_FXPreset_Bank() {
    return mainBank(codeOf(T::EffectPreset));
}
QByteArray S_Format_NQ1_Arp_Bank() {
    return mainBank(codeOf(T::ArpPreset));
}
QByteArray S_Format_NQ1_CCS_Bank() {
    return mainBank(codeOf(T::CCSPreset));
}
QByteArray S_Format_NQ1_Alg_Bank() {
    return mainBank(codeOf(T::Algorithm));
}
QByteArray S_Format_NQ1_Setup_Bank() {
    return mainBank(codeOf(T::Multi));
}
QByteArray S_Format_NQ1_Program_All() {
    return mainBank(codeOf(T::Program));
}
QByteArray S_Format_NQ1_Program_Bank_USER_Prg() {
    return UserProgramBankText(mainStore());
}

QByteArray UserProgramBankText(const NQ1Class& store) {
    return recordsOf(store, ObjectKinds::Of(T::Program), 4096, 8191, "ProgUBank>000", "<ProgUBank000");
}

// ---------------------------------------------------------------- bank files

int TypeOfFileKind(int fileKind) {
    for (const FileKindType& row : kFileKinds)
        if (row.fileKind == fileKind)
            return row.typeId;
    return 0;
}

bool SaveText(int fileKind, const QByteArray& text, bool ask, const QString& name) {
    if (ask || name.isEmpty()) {
        QRT_FileM_Module::FILEMANData = text;
        return QRT_FileM_Module::SetFileDial(fileKind, 2, name);
    }
    return MacModule::Save_File(name, text);
}

bool LoadText(int fileKind, bool ask, const QString& path) {
    QRT_FileM_Module::FILEMANData.clear();
    if (ask || path.isEmpty()) {
        if (!QRT_FileM_Module::SetFileDial(fileKind, 1, path))
            return false;
    } else if (!QRT_FileM_Module::ReadWholeFile(path, QRT_FileM_Module::FILEMANData)) {
        return false;
    }
    return !QRT_FileM_Module::FILEMANData.isEmpty();
}

bool Save_Bank_Obj(int fileKind, bool ask, const QString& path) {
    const int typeId = TypeOfFileKind(fileKind);
    // The user program bank has a writer of its own; an empty text is never
    // offered as a file.
    if (typeId == 0 || typeId == codeOf(T::Program)) {
        Platform::LogError("saving a bank",
                           qPrintable(QStringLiteral("no bank writer for file kind %1").arg(fileKind)));
        return false;
    }
    return SaveText(fileKind, mainBank(typeId), ask, path);
}

bool LoadTo_Bank_Obj(int fileKind, NQ1Class& store, bool ask, const QString& path) {
    const int typeId = TypeOfFileKind(fileKind);
    if (!LoadText(fileKind, ask, path))
        return false;
    if (typeId == 0 || typeId == codeOf(T::Program) || typeId == codeOf(T::Multi))
        return false;
    const BankKind& kind = *KindOf(typeId);
    // An empty bank (the program writes one for a store without algorithms)
    // loads nothing and is still shown and offered; so is an algorithm file
    // without the section. Another kind's file without it is refused.
    const QByteArray section = bankSection(QRT_FileM_Module::FILEMANData, kind.bankOpen, kind.bankClose);
    if (section.isEmpty() && typeId != codeOf(T::Algorithm) &&
        !QRT_FileM_Module::FILEMANData.contains(kind.bankOpen))
        return false;
    Load_Obj_from_File_Module::LastWalk = Load_Obj_from_File_Module::LoadKind(typeId, store, section);
    if (Load_Obj_from_File_Module::LastWalk.taken > 0)
        store.MarkChanged(typeId);
    return true;
}

bool Save_Bank_Program_USER(bool ask, const QString& name) {
    return SaveText(10, S_Format_NQ1_Program_Bank_USER_Prg(), ask, name);
}

void LoadTo_Bank_Alg_File(bool ask, const QString& path) {
    if (LoadTo_Bank_Obj(1, mainStore(), ask, path) && AfterBankLoad)
        AfterBankLoad(1);
}

void LoadTo_Bank_Setup(bool ask, const QString& path, bool refresh) {
    if (!LoadText(15, ask, path))
        return;
    // An empty bank or a file without the section loads nothing, and is still shown and offered.
    const QByteArray section = bankSection(QRT_FileM_Module::FILEMANData, "Set**Bank>", "<Set**Bank");
    Load_Obj_from_File_Module::LastWalk =
        Load_Obj_from_File_Module::LoadKind(codeOf(T::Multi), mainStore(), section);
    if (Load_Obj_from_File_Module::LastWalk.taken > 0)
        mainStore().MarkChanged(codeOf(T::Multi));
    if (refresh && AfterBankLoad)
        AfterBankLoad(15);
}

bool LoadTo_Bank_Program_USER(bool ask, const QString& path, bool refresh) {
    if (!LoadText(10, ask, path))
        return false;
    return LoadTo_Bank_Program_USER_Data(refresh);
}

bool LoadTo_Bank_Program_USER_Data(bool refresh) {
    const QByteArray& text = QRT_FileM_Module::FILEMANData;
    if (text.isEmpty())
        return false;
    const QByteArray section = withoutBankNumber(bankSection(text, "ProgUBank>", "<ProgUBank"));
    if (loadUserPrograms(mainStore(), section) == 0)
        return false;
    mainStore().MarkChanged(codeOf(T::Program));
    if (refresh && AfterBankLoad)
        AfterBankLoad(10);
    return true;
}

bool Bank_Programs_For_Lib(const QByteArray& text, std::vector<MemoryBlock>& programs) {
    programs.clear();
    const int64_t bank = Get_File_Bank_No(text);
    if (text.isEmpty() || bank < 0)
        return false;
    const QByteArray section = withoutBankNumber(bankSection(text, "Prog*Bank>", "<Prog*Bank"));
    const BankKind& kind = ObjectKinds::Of(T::Program);
    std::array<ObjProgramClass, 128> scratch;
    auto pass = [&](int first) {
        return Load_Obj_from_File_Module::WalkRecords(section, kind, first, first + 127,
                                                      [&](int id, const QByteArray& content) {
                                                          scratch[size_t(id - first)].U_Format_PRG(content);
                                                          return true;
                                                      })
            .taken;
    };
    const int first = bank == 32 ? 4096 : int(bank) * 128 + 1;
    if (pass(first) == 0 && pass(1) == 0)
        return false;
    for (const ObjProgramClass& program : scratch)
        if (program.OK())
            programs.push_back(program.DATA);
    return true;
}

bool User_Bank_Programs_For_Lib(const QByteArray& text, std::vector<MemoryBlock>& programs) {
    programs.clear();
    const QByteArray section = withoutBankNumber(bankSection(text, "ProgUBank>", "<ProgUBank"));
    if (!section.isEmpty()) {
        const BankKind& kind = ObjectKinds::Of(T::Program);
        const auto walk = [&](int first, int last) {
            return Load_Obj_from_File_Module::WalkRecords(section, kind, first, last,
                                                          [&](int, const QByteArray& content) {
                                                              ObjProgramClass program;
                                                              program.U_Format_PRG(content);
                                                              if (program.OK())
                                                                  programs.push_back(program.DATA);
                                                              return true;
                                                          })
                .taken;
        };
        // Records numbered by their slots, or from 1 in older files.
        if (walk(4096, 8191) == 0)
            walk(1, 4096);
        if (!programs.empty())
            return true;
    }
    return Bank_Programs_For_Lib(text, programs);
}

// ---------------------------------------------------------------- working copies

QString WorkingCopyFolder() {
    return Platform::DataFolder() + QLatin1Char('/') + kDataFolderName;
}

QString get_obj_data_file_name(int typeId) {
    const BankKind* kind = KindOf(typeId);
    if (kind == nullptr || kind->workingCopy == nullptr)
        return {};
    return QStringLiteral("NQ2SE_") + QString::fromLatin1(kind->workingCopy);
}

namespace {

// What a kind's working copy needs: the one test of what is written, after a
// change as at the quit.
enum class Due { Nothing, Kept, Write };

Due dueOf(int typeId, bool force, FileReport& report) {
    if (!copies().loadRan && !force) {
        report.keep(QStringLiteral("The working copy of the %1 (%2) was not saved: the load of the working "
                                   "copies stopped part-way at start-up, and the file is kept as it was.")
                        .arg(kindLabel(typeId), workingCopyPath(typeId)));
        return Due::Kept;
    }
    if (copies().unsafe.contains(typeId) && !force) {
        report.keep(
            QStringLiteral("The working copy of the %1 (%2) was not saved: it did not load completely "
                           "at start-up and is kept as it was.")
                .arg(kindLabel(typeId), workingCopyPath(typeId)));
        return Due::Kept;
    }
    // The user's "Load it" is under way: the other program's file is what the store becomes.
    if (copies().loading.contains(typeId) && !force) {
        report.keep(QStringLiteral("The working copy of the %1 (%2) was not saved: it was being loaded from "
                                   "the file another program made, and is left as that program made it.")
                        .arg(kindLabel(typeId), workingCopyPath(typeId)));
        return Due::Kept;
    }
    // Another program's file is not written over before the user said so.
    if (copies().changed.contains(typeId) && !force) {
        report.keep(QStringLiteral("The working copy of the %1 (%2) was not saved: another program changed it, "
                                   "and whether to load it or keep these was not answered.")
                        .arg(kindLabel(typeId), workingCopyPath(typeId)));
        return Due::Kept;
    }
    // Nothing changed since the file was read or written: writing it again
    // would give the same bytes.
    if (unchangedOnDisk(typeId)) {
        copies().unsafe.remove(typeId);
        copies().toldFailing.remove(typeId);
        return Due::Nothing;
    }
    return Due::Write;
}

QString changedMeanwhileText(int typeId) {
    return QStringLiteral("The working copy of the %1 (%2) was not saved: another program changed it, and it is "
                          "left as that program made it.")
        .arg(kindLabel(typeId), workingCopyPath(typeId));
}

QString unwrittenText(int typeId) {
    return QStringLiteral("The working copy of the %1 could not be written to %2; the previous file is "
                          "unchanged.")
        .arg(kindLabel(typeId), workingCopyPath(typeId));
}

void rememberWritten(int typeId, const OnDisk& disk) {
    copies().unsafe.remove(typeId);
    copies().onDisk.insert(typeId, disk);
    copies().toldFailing.remove(typeId);
    // The file is the program's own again: a later change by another hand is told anew.
    copies().seen.insert(typeId, disk.file);
    copies().changed.remove(typeId);
}

// A kind's bank as it stood when its write was asked for: the images share
// the store's bytes (none is copied; a later change copies its own), and
// images names them as imagesFingerprint does.
struct BankSnapshot {
    int typeId = 0;
    size_t images = 0;
    QString path;
    std::vector<MemoryBlock> blocks; // ids 1..lastId
    // The file as the program last read or wrote it: another is not written over.
    std::optional<Platform::FileIdentity> expected;
};

// The file a kind's write may replace; none when the program never saw it.
std::optional<Platform::FileIdentity> expectedOnDisk(int typeId) {
    const auto seen = copies().seen.constFind(typeId);
    return seen == copies().seen.cend() ? std::nullopt : std::optional(*seen);
}

BankSnapshot snapshotOf(NQ1Class& store, int typeId) {
    const BankKind& kind = *KindOf(typeId);
    BankSnapshot bank{typeId, imagesFingerprint(store, typeId), workingCopyPath(typeId), {},
                      expectedOnDisk(typeId)};
    bank.blocks.reserve(size_t(kind.lastId));
    NQ1Class::WithArray(store, typeId, [&](auto& array) {
        for (int id = 1; id <= kind.lastId; ++id)
            bank.blocks.push_back(array.made(size_t(id)) ? array[size_t(id)]->DATA.SharedCopy()
                                                         : array.peek(size_t(id)).DATA);
        return true;
    });
    return bank;
}

// The bank's text, byte for byte what BankText gives for the store it was taken from.
QByteArray textOf(const BankSnapshot& bank) {
    const BankKind& kind = *KindOf(bank.typeId);
    return recordsOf(kind, 1, kind.lastId, kind.bankOpen, kind.bankClose,
                     [&](int id) -> const MemoryBlock& { return bank.blocks[size_t(id - 1)]; });
}

struct BankWritten {
    int typeId = 0;
    bool ok = false;
    OnDisk disk;
    // Another program changed the file before it was replaced: left as it made it.
    bool changedMeanwhile = false;
};

// One write: its banks go to disk on a thread of their own, in order; the
// outcome is taken in on the window's thread. A write let go (the quit did
// not wait for it) writes no further file and hands nothing to the window.
struct Flight {
    std::vector<BankSnapshot> banks;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;                // under mutex
    bool letGo = false;               // under mutex
    std::vector<BankWritten> written; // under mutex; complete once done
    int64_t bytes = 0;
};


void writeBanks(Flight& flight) {
    for (BankSnapshot& bank : flight.banks) {
        {
            const std::lock_guard lock(flight.mutex);
            if (flight.letGo)
                return;
        }
        if (BeforeEachFile)
            BeforeEachFile();
        BankWritten one{bank.typeId, false, {}};
        Platform::Guarded("writing a working copy", [&] {
            const QByteArray text = textOf(bank);
            flight.bytes += text.size();
            if (!QDir().mkpath(QFileInfo(bank.path).path()))
                return;
            Platform::FileIdentity written;
            const Platform::Replaced replaced = Platform::ReplaceFileUnlessChanged(
                bank.path, text, bank.expected ? &*bank.expected : nullptr, written);
            one.ok = replaced == Platform::Replaced::Written;
            one.changedMeanwhile = replaced == Platform::Replaced::ChangedMeanwhile;
            if (one.ok)
                one.disk = {bank.images, written};
        });
        // The shared bytes go as soon as the file holds them.
        bank.blocks = {};
        const std::lock_guard lock(flight.mutex);
        flight.written.push_back(one);
    }
}

enum class Telling { Once, ToCaller };

// Takes in the outcome of the flight that ended, once: the kinds written are
// as their files, a failure keeps the previous file and is told once (or
// left to the caller, who tells it with what else it has to say).
FileReport takeIn(const std::shared_ptr<Flight>& flight, Telling telling = Telling::Once) {
    if (!flight || flight != copies().flight)
        return {};
    copies().flight.reset();
    FileReport report;
    QStringList untold;
    for (const BankWritten& one : flight->written) {
        if (one.ok) {
            rememberWritten(one.typeId, one.disk);
            continue;
        }
        // The other program's file stands until the user answers for it;
        // the watch's next look finds it (the quit tells it).
        if (one.changedMeanwhile) {
            report.keep(changedMeanwhileText(one.typeId));
            continue;
        }
        copies().onDisk.remove(one.typeId);
        report.fail(unwrittenText(one.typeId));
        if (!copies().toldFailing.contains(one.typeId)) {
            copies().toldFailing.insert(one.typeId);
            untold << unwrittenText(one.typeId);
        }
    }
    copies().lastWrite = report;
    copies().lastWriteBytes = flight->bytes;
    if (telling == Telling::ToCaller)
        return report;
    for (const QString& problem : report.problems)
        Platform::LogError("saving the working copies", qPrintable(problem));
    if (!untold.isEmpty())
        Platform::TellUser(Platform::NoWindow, untold.join(QLatin1Char('\n')));
    // A change came while the files were written: its write follows.
    if (AfterWrite && Declaration_Module::NQ1OBJ && Declaration_Module::NQ1OBJ->AnyChanged())
        AfterWrite();
    return report;
}

bool waitFor(const std::shared_ptr<Flight>& flight, int64_t ms) {
    std::unique_lock lock(flight->mutex);
    return flight->ended.wait_for(lock, std::chrono::milliseconds(ms), [&] { return flight->done; });
}

// "programs", "programs and algorithms", "programs, algorithms and songs".
QString kindsInWords(const QList<int>& typeIds) {
    QStringList names;
    for (int typeId : typeIds)
        names << kindLabel(typeId);
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

void addTo(FileReport& report, const FileReport& one) {
    for (const QString& problem : one.problems)
        report.fail(problem);
    for (const QString& why : one.kept)
        report.keep(why);
}

// A quit or a save on the window's thread never races the writer's thread
// for a file: the write that runs ends first (bounded).
constexpr int kSettleMs = 3000;
bool settleRunningWrite() {
    return !copies().flight || Wait_For_Working_Copy_Write(kSettleMs);
}

} // namespace

FileReport Save_Working_Copy(int typeId, bool force) {
    FileReport report;
    const QString name = get_obj_data_file_name(typeId);
    if (name.isEmpty()) {
        report.fail(QStringLiteral("There is no working copy for object type %1.").arg(typeId));
        return report;
    }
    if (!Declaration_Module::NQ1OBJ) {
        report.fail(
            QStringLiteral("The %1 were not saved: there is no object store.").arg(kindLabel(typeId)));
        return report;
    }
    if (!settleRunningWrite()) {
        report.fail(QStringLiteral("The working copy of the %1 (%2) was not saved: an earlier write of the "
                                   "working copies has not ended.")
                        .arg(kindLabel(typeId), workingCopyPath(typeId)));
        return report;
    }
    const Due due = dueOf(typeId, force, report);
    if (due != Due::Write) {
        mainStore().ClearChanged(typeId);
        return report;
    }
    const size_t images = imagesFingerprint(mainStore(), typeId);
    const std::optional<Platform::FileIdentity> expected = expectedOnDisk(typeId);
    Platform::FileIdentity written;
    const Platform::Replaced replaced =
        QDir().mkpath(WorkingCopyFolder())
            ? Platform::ReplaceFileUnlessChanged(workingCopyPath(typeId), mainBank(typeId),
                                                 expected ? &*expected : nullptr, written)
            : Platform::Replaced::Failed;
    // Another program's file stands until the user answers for it.
    if (replaced == Platform::Replaced::ChangedMeanwhile) {
        report.keep(changedMeanwhileText(typeId));
        return report;
    }
    copies().onDisk.remove(typeId);
    if (replaced != Platform::Replaced::Written) {
        report.fail(unwrittenText(typeId));
        return report;
    }
    rememberWritten(typeId, {images, written});
    mainStore().ClearChanged(typeId);
    return report;
}

QByteArray Save_ALL_NQ1(const QByteArray& mode) {
    if (mode.isEmpty()) {
        const FileReport report = PreSave_App();
        for (const QString& problem : report.problems + report.kept)
            Platform::LogError("saving the working copies", qPrintable(problem));
        return {};
    }
    QByteArray text;
    for (int typeId : AllDataOrder())
        text += mainBank(typeId);
    return text;
}

FileReport PreSave_App(bool force) {
    FileReport report;
    // One wait for a write that runs, not one per kind.
    if (!settleRunningWrite()) {
        report.fail(QStringLiteral("The working copies were not saved: an earlier write has not ended."));
        return report;
    }
    for (int typeId : kWorkingCopyKinds)
        addTo(report, Save_Working_Copy(typeId, force));
    return report;
}

void MarkChanged(int typeId) {
    if (Declaration_Module::NQ1OBJ)
        Declaration_Module::NQ1OBJ->MarkChanged(typeId);
}

bool Write_Changed_Working_Copies() {
    if (!Declaration_Module::NQ1OBJ || copies().flight)
        return false;
    NQ1Class& store = mainStore();
    auto flight = std::make_shared<Flight>();
    for (int typeId : kWorkingCopyKinds) {
        FileReport kept;
        const Due due = dueOf(typeId, false, kept);
        // Kept on purpose (it did not load whole): the load's message said so.
        if (due == Due::Kept && store.Changed(typeId))
            for (const QString& why : kept.kept)
                Platform::LogError("saving the working copies", qPrintable(why));
        if (due == Due::Write)
            flight->banks.push_back(snapshotOf(store, typeId));
    }
    // The marks are taken in: a change from now on marks again and writes after this.
    store.ClearAllChanged();
    if (flight->banks.empty())
        return false;
    copies().flight = flight;
    QObject* home = QCoreApplication::instance();
    if (home == nullptr) { // no event loop to hand the outcome to
        writeBanks(*flight);
        flight->done = true;
        takeIn(flight);
        return true;
    }
    // Nothing on the window's thread waits on the disk. The quit waits for
    // the flight before the application goes, so the outcome has where to go.
    std::thread([flight] {
        writeBanks(*flight);
        {
            const std::lock_guard lock(flight->mutex);
            flight->done = true;
            // Taken in where the window runs; a wait there may have taken it in
            // first. Handed over under the lock: the quit waits for done or lets
            // the flight go under it, so the application is there to take it.
            QCoreApplication* app = QCoreApplication::instance();
            if (app != nullptr && !flight->letGo)
                QMetaObject::invokeMethod(
                    app, [flight] { takeIn(flight); }, Qt::QueuedConnection);
        }
        flight->ended.notify_all();
    }).detach();
    return true;
}

bool Working_Copy_Write_Ended() {
    const std::shared_ptr<Flight> flight = copies().flight;
    if (!flight)
        return true;
    const std::lock_guard lock(flight->mutex);
    return flight->done;
}

QList<int> Kinds_Not_Yet_Written() {
    QList<int> kinds;
    if (!Declaration_Module::NQ1OBJ)
        return kinds;
    QSet<int> writtenMeanwhile;
    if (const std::shared_ptr<Flight> flight = copies().flight) {
        const std::lock_guard lock(flight->mutex);
        for (const BankWritten& one : flight->written)
            if (one.ok)
                writtenMeanwhile.insert(one.typeId);
    }
    for (int typeId : kWorkingCopyKinds) {
        FileReport ignored;
        if (!writtenMeanwhile.contains(typeId) && dueOf(typeId, false, ignored) == Due::Write)
            kinds << typeId;
    }
    return kinds;
}

QList<int> Working_Copies_Changed_Elsewhere() {
    // The program's own write renames new files in: its outcome is taken in first.
    if (copies().flight || !Declaration_Module::NQ1OBJ)
        return {};
    QList<int> changed;
    for (int typeId : kWorkingCopyKinds) {
        const auto seen = copies().seen.constFind(typeId);
        // A change not answered yet is asked about once.
        if (seen == copies().seen.cend() || copies().changed.contains(typeId))
            continue;
        const Platform::FileIdentity now = Platform::IdentityOf(workingCopyPath(typeId));
        if (now == *seen)
            continue;
        copies().changed.insert(typeId, now);
        copies().unasked << typeId;
        changed << typeId;
    }
    return changed;
}

bool Working_Copy_Awaits_Answer(int typeId) {
    return copies().changed.contains(typeId);
}

int Take_Working_Copy_To_Ask() {
    QList<int>& unasked = copies().unasked;
    while (!unasked.isEmpty()) {
        const int typeId = unasked.takeFirst();
        if (copies().changed.contains(typeId) && !copies().loading.contains(typeId))
            return typeId;
    }
    return 0;
}

bool Working_Copies_To_Ask() {
    return !copies().unasked.isEmpty();
}

ChangedBy Working_Copy_Change(int typeId) {
    const auto found = copies().changed.constFind(typeId);
    if (found == copies().changed.cend())
        return ChangedBy::Written;
    if (!found->exists)
        return ChangedBy::Removed;
    return found->size == 0 ? ChangedBy::Emptied : ChangedBy::Written;
}

bool Factory_Set_Empty(int typeId) {
    const BankKind* kind = KindOf(typeId);
    return kind == nullptr || !factoryTextOf(typeId).contains(QByteArray(kind->recordOpen, kTagSize));
}

void Keep_Working_Copy(int typeId) {
    const auto told = copies().changed.constFind(typeId);
    if (told == copies().changed.cend())
        return;
    // The file as it was asked about is the one written over; a later change is asked about anew.
    copies().seen.insert(typeId, *told);
    copies().changed.erase(told);
    copies().onDisk.remove(typeId);
    MarkChanged(typeId);
}

void Let_Go_Of_Working_Copy_Write() {
    if (const std::shared_ptr<Flight> flight = copies().flight) {
        const std::lock_guard lock(flight->mutex);
        flight->letGo = true;
    }
}

FileReport Save_At_Quit(const std::function<int()>& bound,
                        const std::function<bool(const QString& kinds)>& waitMore,
                        const std::function<bool(int64_t ms)>& othersEnd) {
    FileReport report;
    if (!Declaration_Module::NQ1OBJ) {
        report.fail(QStringLiteral("The working copies were not saved: there is no object store."));
        return report;
    }
    // The write that runs ends first, then one more writes what changed after
    // it started: both beside the window, and one bound for the two.
    QDeadlineTimer deadline(bound());
    // A "Load it" that has read its file is the user's answer: the store
    // becomes the file's, and the file is left as it is.
    settleLoads(std::min<int64_t>(kSettleMs, deadline.remainingTime()), Walked::Kept);
    bool lastStarted = false;
    bool refused = false;
    for (;;) {
        if (const std::shared_ptr<Flight> flight = copies().flight) {
            if (waitFor(flight, std::max<int64_t>(0, deadline.remainingTime()))) {
                addTo(report, takeIn(flight, Telling::ToCaller));
                continue;
            }
            const QString kinds = kindsInWords(Kinds_Not_Yet_Written());
            if (!refused && waitMore && waitMore(kinds)) {
                deadline = QDeadlineTimer(bound());
                continue;
            }
            refused = true; // asked once: no second question
            // It ended while the user was asked: nothing is lost, and what
            // changed after it is written within a bound of its own.
            if (Working_Copy_Write_Ended()) {
                deadline = QDeadlineTimer(bound());
                continue;
            }
            // The file under way ends with the write or the process, whole
            // either way (written aside, renamed over the old one); no other
            // file is begun.
            Let_Go_Of_Working_Copy_Write();
            report.keep(
                QStringLiteral("The changes to the %1 since they were last written are lost: the quit "
                               "did not wait for the disk to take them.")
                    .arg(kinds));
            return report;
        }
        if (!lastStarted && Write_Changed_Working_Copies()) {
            lastStarted = true;
            continue;
        }
        if (!othersEnd || othersEnd(std::max<int64_t>(0, deadline.remainingTime())))
            break;
        if (refused || !waitMore || !waitMore(QString()))
            break;
        deadline = QDeadlineTimer(bound());
        lastStarted = true;
    }
    // What is kept as it was on purpose, as the save says it.
    for (int typeId : kWorkingCopyKinds) {
        FileReport kept;
        if (dueOf(typeId, false, kept) == Due::Kept)
            addTo(report, kept);
    }
    return report;
}

bool WorkingCopyWriteRunning() {
    return copies().flight != nullptr;
}

bool Wait_For_Working_Copy_Write(int ms) {
    const std::shared_ptr<Flight> flight = copies().flight;
    if (!flight)
        return true;
    if (!waitFor(flight, ms))
        return false;
    takeIn(flight);
    return true;
}

FileReport LastWriteReport() {
    return copies().lastWrite;
}

int64_t LastWriteBytes() {
    return copies().lastWriteBytes;
}

FileReport Save_Changed_Working_Copies() {
    if (!settleRunningWrite()) {
        FileReport report;
        report.fail(QStringLiteral("The working copies were not saved: an earlier write has not ended."));
        return report;
    }
    copies().lastWrite = FileReport();
    copies().lastWriteBytes = 0;
    if (!Write_Changed_Working_Copies())
        return {};
    constexpr int kWaitMs = 60000;
    if (!Wait_For_Working_Copy_Write(kWaitMs)) {
        FileReport report;
        report.fail(QStringLiteral("The working copies are still being written."));
        return report;
    }
    return copies().lastWrite;
}

namespace {

// What the load of one kind made of it: the file as it was read, and
// whether it loaded whole (or was rightly not there); why, when not.
struct KindLoad {
    Platform::FileIdentity file;
    bool whole = true;
    bool unreadable = false;
    bool changing = false;
    QString why;
    Load_Obj_from_File_Module::WalkReport walk;
};

// What a kind loads where its file gives nothing: its factory set (for the
// effect presets, their bank section). Read on the window's thread: the
// program's data files are cached there.
QByteArray factoryTextOf(int typeId) {
    if (typeId == codeOf(T::EffectPreset))
        return GET_DATA_FROM_FILE("FXpr*Bank>", "<FXpr*Bank", Resource_Data_Module::FXPresetData());
    const ObjectKind* kind = ObjectKinds::Find(typeId);
    return kind && kind->factoryText ? kind->factoryText() : QByteArray();
}

// The start-up's load of one kind into store: its working copy, or factory
// where there is none or it is empty; effect presets only from a whole bank.
// Touches nothing but store and its arguments, so that it may run beside the window.
KindLoad loadKind(NQ1Class& store, int typeId, const QString& path, const QByteArray& factory,
                  FileReport& report) {
    using Load_Obj_from_File_Module::LoadKind;
    QByteArray text;
    KindLoad load;
    const Read read = readWorkingCopy(path, text, load.file);
    if (read == Read::Failed) {
        report.fail(QStringLiteral("The working copy of the %1 (%2) could not be read; it is kept as it is.")
                        .arg(kindLabel(typeId), path));
        load.whole = false;
        load.unreadable = true;
    } else if (read == Read::Changing) {
        report.fail(changingText(QStringLiteral("The working copy of the %1 (%2)").arg(kindLabel(typeId), path)));
        load.whole = false;
        load.changing = true;
    }
    const auto walked = [&] {
        if (loadWorkingText(store, typeId, path, text, report, load.walk))
            return;
        const BankKind& kind = *KindOf(typeId);
        const qsizetype open = text.indexOf(kind.bankOpen);
        const bool closed = open >= 0 && text.lastIndexOf(kind.bankClose) > open;
        load.whole = false;
        load.why = closed && !load.walk.damage.isEmpty() ? load.walk.damage.first()
                                                         : QStringLiteral("the file is cut short");
    };
    if (typeId != codeOf(T::EffectPreset)) {
        if (read != Read::Read || text.isEmpty()) {
            load.walk = LoadKind(typeId, store, factory);
            return load;
        }
        walked();
        return load;
    }
    // Effect presets: only a whole bank replaces the factory presets.
    if (text.size() >= kWholePresetBank) {
        walked();
        return load;
    }
    if (!text.isEmpty()) {
        report.fail(QStringLiteral("The working copy of the effect presets (%1) is cut short; it is kept as it "
                                   "is.")
                        .arg(path));
        load.whole = false;
        load.why = QStringLiteral("the file is cut short");
    }
    load.walk = LoadKind(typeId, store, factory);
    return load;
}

// The kind's objects of from become to's, each in its own place: a window
// that holds one of to's objects holds the new one.
void moveKind(NQ1Class& from, NQ1Class& to, int typeId) {
    NQ1Class::WithArray(to, typeId, [&](auto& mine) {
        using Mine = std::remove_reference_t<decltype(mine)>;
        return NQ1Class::WithArray(from, typeId, [&](auto& theirs) {
            if constexpr (std::is_same_v<std::remove_reference_t<decltype(theirs)>, Mine>) {
                for (size_t id = 0; id < Mine::kHeld && id < mine.size(); ++id) {
                    if (theirs.made(id))
                        *mine[id] = std::move(*theirs[id]);
                    else if (mine.made(id))
                        *mine[id] = Mine::Empty();
                }
            }
            return true;
        });
    });
}

// A "Load it" under way: the file is read and walked on a thread of its own
// into a store of its own; the objects move into the program's store on the
// window's thread. One let go (the quit, a new load) hands nothing over.
struct PendingLoad {
    int typeId = 0;
    QString path;
    QByteArray factory;
    NQ1Class store;
    KindLoad load;
    std::function<void(const FileReport&)> done;
    std::mutex mutex;
    std::condition_variable ended;
    bool walked = false; // under mutex
    bool letGo = false;  // under mutex
};

void walkLoad(PendingLoad& job) {
    FileReport ignored;
    Platform::Guarded("loading a working copy", [&] {
        job.load = loadKind(job.store, job.typeId, job.path, job.factory, ignored);
    });
}

QString loadedFileText(int typeId) {
    return QStringLiteral("The working copy of the %1 (%2)").arg(kindLabel(typeId), workingCopyPath(typeId));
}

// The walked load becomes the store's, on the window's thread; a load let go
// or forgotten meanwhile does nothing.
void swapIn(const std::shared_ptr<PendingLoad>& job) {
    WorkingCopyState& state = copies();
    const auto at = state.loading.constFind(job->typeId);
    if (at == state.loading.cend() || *at != job)
        return;
    state.loading.erase(at);
    const int typeId = job->typeId;
    const KindLoad& load = job->load;
    FileReport report;
    // This file is answered for: its next change is asked about anew.
    state.changed.remove(typeId);
    state.seen.insert(typeId, load.file);
    if (!Declaration_Module::NQ1OBJ) {
        report.fail(QStringLiteral("There is no object store to load the working copy into."));
    } else if (!load.whole) {
        const QString kept = QStringLiteral("the %1 here are kept.").arg(kindLabel(typeId));
        if (load.changing)
            report.fail(changingText(loadedFileText(typeId)) + QStringLiteral(" Meanwhile ") + kept);
        else
            report.fail((load.unreadable ? QStringLiteral("%1 could not be read.").arg(loadedFileText(typeId))
                                         : QStringLiteral("%1 is damaged: %2.").arg(loadedFileText(typeId), load.why)) +
                        QStringLiteral(" Nothing was loaded: ") + kept);
    } else {
        moveKind(job->store, mainStore(), typeId);
        rememberOnDisk(typeId, load.file);
        state.unsafe.remove(typeId);
        state.toldFailing.remove(typeId);
        mainStore().ClearChanged(typeId);
    }
    if (job->done)
        job->done(report);
}

// The loads under way end (bounded, they are short): with keep, one that
// ended becomes the store's, untold (the quit: the user answered for it);
// the others are let go. None hands anything over after this, and no thread
// of theirs outlives the quit.
void settleLoads(int ms, Walked walked) {
    QDeadlineTimer deadline(ms);
    const QList<std::shared_ptr<PendingLoad>> jobs = copies().loading.values();
    for (const std::shared_ptr<PendingLoad>& job : jobs) {
        bool ended = false;
        {
            std::unique_lock lock(job->mutex);
            ended = job->ended.wait_until(lock, deadline.deadline<std::chrono::steady_clock>(),
                                          [&] { return job->walked; });
            job->letGo = true;
        }
        job->done = nullptr;
        if (ended && walked == Walked::Kept)
            swapIn(job);
    }
    copies().loading.clear();
}

} // namespace

FileReport Load_ALL_NQ1(const QByteArray&) {
    FileReport report;
    // The files are read as a write that runs leaves them.
    if (!Wait_For_Working_Copy_Write(kSettleMs))
        copies().flight.reset();
    settleLoads(kSettleMs, Walked::LetGo);
    // What a write killed half-way left beside the files.
    Platform::RemoveLeftoverWrites(WorkingCopyFolder());
    copies().forgetFiles();
    if (!Declaration_Module::NQ1OBJ) {
        report.fail(QStringLiteral("There is no object store to load the working copies into."));
        copies().loadedComplete = false;
        return report;
    }
    copies().loadRan = false;
    std::vector<int> order(kLoadOrder.begin(), kLoadOrder.end());
    order.push_back(codeOf(T::EffectPreset));
    for (int typeId : order) {
        const KindLoad load = loadKind(mainStore(), typeId, workingCopyPath(typeId), factoryTextOf(typeId), report);
        Load_Obj_from_File_Module::LastWalk = load.walk;
        copies().seen.insert(typeId, load.file);
        if (load.whole)
            rememberOnDisk(typeId, load.file);
        else
            markUnsafe(typeId);
    }
    copies().loadedComplete = report.ok;
    copies().loadRan = true;
    // The store holds what the files hold: nothing is left to write.
    for (int typeId : kWorkingCopyKinds)
        mainStore().ClearChanged(typeId);
    return report;
}

void Load_Working_Copy(int typeId, std::function<void(const FileReport&)> done) {
    const auto refuse = [&](const QString& why) {
        FileReport report;
        report.fail(why);
        if (done)
            done(report);
    };
    if (get_obj_data_file_name(typeId).isEmpty() || !Declaration_Module::NQ1OBJ)
        return refuse(QStringLiteral("There is no working copy for object type %1.").arg(typeId));
    if (!settleRunningWrite())
        return refuse(QStringLiteral("%1 was not loaded: a write of the working copies has not ended.")
                          .arg(loadedFileText(typeId)));
    auto job = std::make_shared<PendingLoad>();
    job->typeId = typeId;
    job->path = workingCopyPath(typeId);
    job->factory = factoryTextOf(typeId);
    job->done = std::move(done);
    if (const auto before = copies().loading.constFind(typeId); before != copies().loading.cend()) {
        const std::lock_guard lock((*before)->mutex);
        (*before)->letGo = true;
    }
    copies().loading.insert(typeId, job);
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) { // no event loop to hand the load to
        walkLoad(*job);
        job->walked = true;
        swapIn(job);
        return;
    }
    // The window goes on while the file is read and walked.
    std::thread([job] {
        walkLoad(*job);
        const std::lock_guard lock(job->mutex);
        job->walked = true;
        QCoreApplication* home = QCoreApplication::instance();
        if (home != nullptr && !job->letGo)
            QMetaObject::invokeMethod(
                home, [job] { swapIn(job); }, Qt::QueuedConnection);
        job->ended.notify_all();
    }).detach();
}

bool Working_Copy_Load_Running() {
    return !copies().loading.isEmpty();
}

FileReport PreLoad_NQ1() {
    return Load_ALL_NQ1({});
}

bool WorkingCopiesComplete() {
    return copies().loadedComplete;
}

void ForgetLoad() {
    // A write that runs would take its files in after the forgetting.
    if (!Wait_For_Working_Copy_Write(kSettleMs))
        copies().flight.reset();
    settleLoads(kSettleMs, Walked::LetGo);
    copies() = WorkingCopyState();
}

bool FILE_OBJ_SAVE(int typeId, bool force) {
    if (!among(kSmallKinds, typeId))
        return false;
    const FileReport report = Save_Working_Copy(typeId, force);
    for (const QString& problem : report.problems + report.kept)
        Platform::LogError("saving a working copy", qPrintable(problem));
    return report.ok;
}

bool Save_All_As(bool ask, const QString& name) {
    return SaveText(7, Save_ALL_NQ1("all"), ask, name);
}

// ---------------------------------------------------------------- single objects

QByteArray S_Format_nQ1_AlgFun(const QByteArray& alg, const ModBox& a, const ModBox& b, const ModBox& c,
                               const ModBox& d) {
    QByteArray text = "Alg**Data>0000" + alg + "<Alg**Data0000" + "AlgFnData>";
    for (const ModBox* box : {&a, &b, &c, &d})
        for (int64_t value : *box)
            text.append(char(value & 0xFF)); // one byte per entry, as the instrument keeps it
    return text + "<AlgFnData";
}

void U_Format_NQ1_AlgFun(const QByteArray& text, QByteArray& alg, ModBox& a, ModBox& b, ModBox& c,
                         ModBox& d) {
    alg = GET_DATA_FROM_FILE("Alg**Data>", "<Alg**Data", text).mid(4);
    // The boxes' section follows the algorithm's and holds one byte per
    // entry: sought after the algorithm and read by its length where its
    // closing tag stands there, so neither algorithm bytes nor entries that
    // spell a tag move it.
    const qsizetype algEnd = text.indexOf("<Alg**Data", 14);
    const QByteArray after = algEnd < 0 ? text : text.mid(algEnd);
    const qsizetype open = after.indexOf("AlgFnData>");
    constexpr qsizetype kEntries = 4 * 15;
    const QByteArray f = open >= 0 && after.mid(open + 10 + kEntries, 10) == "<AlgFnData"
                             ? after.mid(open + 10, kEntries)
                             : GET_DATA_FROM_FILE("AlgFnData>", "<AlgFnData", after);
    ModBox* boxes[] = {&a, &b, &c, &d};
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 15; ++j) {
            const qsizetype at = 15 * k + j;
            (*boxes[k])[size_t(j)] = at < f.size() ? static_cast<unsigned char>(f[at]) : 0;
        }
}

void U_Format_NQ1_Alg(const QByteArray& text, QByteArray& alg) {
    const QByteArray c = GET_DATA_FROM_FILE("Alg**Data>", "<Alg**Data", text);
    if (c.size() == 33)
        alg = c.mid(4);
    else if (c.size() == 24)
        alg = c;
}

QByteArray U_Format_NQ1_Alg_One(const QByteArray& text, int64_t number) {
    const QByteArray digits = Digits(number, 4);
    return GET_DATA_FROM_FILE("Alg**Data>" + digits, "<Alg**Data" + digits, text);
}

bool Save_Single_Alg(const QByteArray& alg, const ModBox& a, const ModBox& b, const ModBox& c,
                     const ModBox& d, bool ask, const QString& name) {
    return SaveText(2, S_Format_nQ1_AlgFun(alg, a, b, c, d), ask, name);
}

QByteArray S_Format_NQ1_Layer(NQ1ProgClass& program, int64_t layer) {
    const QByteArray n = Digits(layer, 3);
    return "Layer*Dat>" + n + program.PackLayer(layer) + "<Layer*Dat" + n;
}

QByteArray U_Format_NQ1_Layer(const QByteArray& text) {
    return GET_DATA_FROM_FILE("Layer*Dat>", "<Layer*Dat", text).mid(3);
}

bool Save_Single_Layer(NQ1ProgClass& program, int64_t layer, bool ask, const QString& name) {
    return SaveText(11, S_Format_NQ1_Layer(program, layer), ask, name);
}

namespace {

// The layer block of a layer file's packed record; empty when the record is
// short or damaged (not 7-bit data, or not a whole layer once unpacked).
QByteArray layerBlockOf(const QByteArray& packed) {
    // Shorter than any layer: nothing to look at.
    if (packed.size() < 100)
        return QByteArray();
    const qsizetype end = packed.endsWith('\xF7') ? packed.size() - 1 : packed.size();
    for (qsizetype i = 0; i < end; ++i)
        if (static_cast<unsigned char>(packed[i]) > 0x7F)
            return QByteArray(); // not 7-in-8 data: damaged
    const MemoryBlock block = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(packed));
    return block.size() == LayerIntClass::kBlockSize ? block.toByteArray() : QByteArray();
}

} // namespace

bool LoadTo_Single_Alg_Edit(int channel, int64_t layer, bool ask, const QString& path) {
    if (channel < 0 || channel >= ModToVP_module::kChannels || layer < 0 ||
        layer >= ModToVP_module::kLayers) {
        Platform::LogError("loading an algorithm file", "no such channel or layer; nothing loaded");
        return false;
    }
    if (EditPath::Waits({.kind = EditPath::Kind::Algorithm, .channel = channel, .index = int(layer)}))
        return false;
    if (!LoadText(2, ask, path))
        return false;
    QByteArray algorithm;
    std::array<ModBox, 4> boxes{};
    U_Format_NQ1_AlgFun(QRT_FileM_Module::FILEMANData, algorithm, boxes[0], boxes[1], boxes[2], boxes[3]);
    for (int k = 0; k < 4; ++k)
        ModToVP_module::Box(k)[size_t(channel)][size_t(layer)] = boxes[size_t(k)];
    ModelOutbound& out = ModelOutbound::current();
    out.sendPart({.part = ModelOutbound::EditPart::Algorithm,
                  .channel = channel,
                  .layer = layer,
                  .data = algorithm,
                  .flag = 1,
                  .apply = true});
    // The layer's block carries the box settings the layer send takes (the
    // function code stays the block's own: it follows its function byte).
    if (LayerIntClass* lay = EditObjects::Get().layerSlot(channel, layer); lay && !lay->MLbL.isEmpty())
        for (int k = 0; k < 4; ++k) {
            const int function = ModToVP_module::kBoxFunctionByte[size_t(k)];
            for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13})
                if (function + 1 + i < lay->MLbL.size())
                    lay->MLbL.setByte(function + 1 + i, int(boxes[size_t(k)][size_t(i)] & 0xFF));
        }
    out.sendPart({.part = ModelOutbound::EditPart::Layer, .channel = channel, .layer = layer, .flag = 5});
    return true;
}

bool LoadTo_Single_Layer_Edit(int channel, int64_t layer, bool ask, const QString& path) {
    const NQ1ProgClass* program = EditObjects::Read().program(channel);
    if (!program || layer < 0 || layer >= program->ProgramLayerNo) {
        Platform::LogError("loading a layer file", "no such layer in the edit program; nothing loaded");
        return false;
    }
    if (EditPath::Waits({.kind = EditPath::Kind::Layer, .channel = channel, .index = int(layer)}))
        return false;
    const bool dialog = ask || path.isEmpty();
    QRT_FileM_Module::FILEMANFileName.clear();
    const bool loaded = LoadText(11, ask, path);
    const QString chosen = dialog ? QRT_FileM_Module::FILEMANFileName : path;
    const QString file = QFileInfo(chosen).fileName();
    if (!loaded) {
        // A cancelled dialog chose no file and says nothing.
        if (!chosen.isEmpty())
            Platform::TellUser(Platform::NoWindow,
                QStringLiteral("The file \"%1\" could not be read or is empty. Layer %2 was not changed.")
                    .arg(file)
                    .arg(layer + 1));
        return false;
    }
    // The layer number written in the file is not looked at: the layer goes
    // where the user loads it.
    const QByteArray block = layerBlockOf(U_Format_NQ1_Layer(QRT_FileM_Module::FILEMANData));
    if (block.isEmpty()) {
        Platform::TellUser(Platform::NoWindow,
            QStringLiteral("The file \"%1\" holds no whole layer: its layer record is missing, "
                           "damaged or too short. Layer %2 was not changed.")
                .arg(file)
                .arg(layer + 1));
        return false;
    }
    // Stored as that layer of the edit program, sent, and shown as the
    // instrument's answer would be.
    ModelOutbound::current().sendPart({.part = ModelOutbound::EditPart::Layer,
                                       .channel = channel,
                                       .layer = layer,
                                       .data = block,
                                       .flag = 1});
    return true;
}

bool Save_Single_Program(NQ1ProgClass& program, bool ask, const QString& name) {
    return SaveText(program.RQ8on ? 6 : 13, program.Format_PRG(0), ask, name);
}

bool Save_Single_Program_ROM(int64_t number, bool ask, const QString& name) {
    const ObjProgramClass* program = NQ1Class::At(mainStore().Program, number);
    if (program == nullptr)
        return false;
    return SaveText(program->RQ8on() ? 6 : 13, program->Format_PRG(int(number)), ask, name);
}

bool Save_Single_FXChain(const FXChainClass& chain, bool ask, const QString& name) {
    if (const QString missing = Check_Obj_Module::Check_FXChain(&chain); !missing.isEmpty()) {
        Platform::TellUser(Platform::NoWindow, missing);
        return false;
    }
    return SaveText(5, chain.Format_FXC(0), ask, name);
}

std::unique_ptr<FXChainClass> LoadTo_Single_FXChain_Edit(bool ask, const QString& path) {
    const bool dialog = ask || path.isEmpty();
    QRT_FileM_Module::FILEMANFileName.clear();
    const bool loaded = LoadText(5, ask, path);
    const QString chosen = dialog ? QRT_FileM_Module::FILEMANFileName : path;
    if (!loaded) {
        if (!chosen.isEmpty())
            Platform::TellUser(Platform::NoWindow,
                               QStringLiteral("The file \"%1\" could not be read or is empty. Nothing was sent.")
                                   .arg(QFileInfo(chosen).fileName()));
        return nullptr;
    }
    auto chain = std::make_unique<FXChainClass>();
    // A scratch chain: its changes name no edit chain a window follows.
    chain->Number = -1;
    if (!chain->U_Format_FXC(QRT_FileM_Module::FILEMANData)) {
        Platform::TellUser(Platform::NoWindow,
                           QStringLiteral("The file \"%1\" holds no whole effect chain: its chain record is "
                                          "missing, damaged or too short. Nothing was sent.")
                               .arg(QFileInfo(chosen).fileName()));
        return nullptr;
    }
    return chain;
}

bool Save_Single_Setup_ROM(int64_t number, bool ask, const QString& name) {
    const ObjMultiClass* multi = NQ1Class::At(mainStore().Multi, number);
    if (multi == nullptr || !multi->OK())
        return false;
    return SaveText(16, multi->Format_STP(int(number)), ask, name);
}

} // namespace NQ1_File_Module
