/*
 * Keeps the program library in memory as one list per category and converts it to and from the
 * text of its file. Programs enter through holdsProgram, which admits images that the reader can
 * later cut out of the file whole, and are stamped with the category they are filed under. Single
 * changes go through MarkChanged and then the Changed callback, while the two Lg adds leave both
 * to their caller. LIB_PRG_On links loading and saving: while it is off EnsureLoaded may read the
 * default file and SaveDefault writes nothing, and once it is on the roles swap.
 */
#include "librarian/library/Lib_Prg_Module.h"

#include "state/Migration_Module.h"
#include "state/SettingsChange.h"
#include "files/QRT_FileM_Module.h"
#include "model/RecordText.h"
#include "platform/CountedWords.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"
#include "platform/WritesBeside.h"

#include <QFileInfo>
#include <QHash>

#include <QFile>

namespace Lib_Prg_Module {

// Indexed by category number. The loader sorts records by the category byte in their image, so an
// entry returns to its list because the adds stamp that byte.
std::array<Category, kCategories> LIB_PRG;

namespace {

// An image needs at least 31 bytes before its category is read or stamped.
constexpr int64_t kCategoryByte = 30;

// What was last handed to the writer: the entries' bytes, by their revisions.
bool s_handed = false;
// Means something only while s_handed is true, since 0 may also be a real hash.
size_t s_handedFingerprint = 0;

} // namespace

// Once LIB_PRG_On is set, EnsureLoaded no longer reads the default file, so that file has to be
// loaded before the first change.
void MarkChanged() {
    LIB_PRG_On = true;
    SettingsChange::Made();
}

namespace {

// Called after the list has been altered, so the receiver finds the new state in LIB_PRG.
void changed(int category) {
    if (Win_Lib >= 1 && Changed)
        Changed(category);
}

// An image the library file keeps whole: one whose bytes end at their own
// length (the reader ends a record there, whatever tag texts it holds).
bool holdsProgram(const ObjProgramClass& program) {
    if (!program.OK() || program.DATA.size() < kMinImage)
        return false;
    const QByteArray bytes = program.DATA.toByteArray();
    // A negative length, for an image whose layout gives none, can't equal the size and is refused
    // as well.
    return ObjProgramClass::ImageLength(RecordText::BytesFrom(bytes, 0)) == bytes.size();
}

// A single add that the library could not keep whole is told.
bool holdsProgramOrTell(const ObjProgramClass& program) {
    if (holdsProgram(program))
        return true;
    // An empty or too short program fails without a message; the box is for a real program whose
    // length does not fit.
    if (program.OK() && program.DATA.size() >= kMinImage)
        Platform::TellUser(Platform::NoWindow,
                           QStringLiteral("\"%1\" was not added to the library: its bytes do not end at the "
                                          "length their layout gives, so the library file could not keep it "
                                          "whole.")
                               .arg(QString::fromLatin1(program.Name()).trimmed()));
    return false;
}

// Indexes LIB_PRG without a check, so callers pass the category through FiledCategory first. A
// full category is told here, for the Lg adds too.
bool append(const ObjProgramClass& program, int category) {
    Category& list = LIB_PRG[size_t(category)];
    if (int(list.size()) >= kMaxInCategory) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("The library category is full (%1 programs); the program was not added.")
                               .arg(kMaxInCategory));
        return false;
    }
    list.push_back(Stamped(program, category));
    return true;
}

struct Format {
    QByteArray open;
    QByteArray close;
    bool tagged; // the older form: a tagged program record
};

} // namespace

int Size(int category) {
    return category >= 0 && category < kCategories ? int(LIB_PRG[size_t(category)].size()) : 0;
}

int FiledCategory(int category) {
    return category >= 0 && category < kCategories ? category : 0;
}

// The copy is built from the bytes of DATA alone, so stamping it leaves the caller's program as it
// was.
ObjProgramClass Stamped(const ObjProgramClass& program, int category) {
    ObjProgramClass copy;
    copy.DATA = MemoryBlock::fromByteArray(program.DATA.toByteArray());
    if (copy.DATA.size() > kCategoryByte)
        copy.ReCatM(category);
    return copy;
}

bool Already_In_Lib(const ObjProgramClass& program, int category) {
    if (category < 0 || category >= kCategories)
        return false;
    // The program as it files itself, before an add stamps the category: one
    // that carries another category matches no entry here, so it can be filed
    // again. A stray category byte files under the first category.
    const int own = program.DATA.size() > kCategoryByte ? program.CatM() : 0;
    const ObjProgramClass probe = Stamped(program, FiledCategory(own));
    const QByteArray name = probe.Name();
    const QByteArray bytes = probe.DATA.toByteArray();
    // Searches the given category only. An entry counts as the same when name and whole image
    // agree, so an equal image under a new name is a different program.
    for (const ObjProgramClass& entry : LIB_PRG[size_t(category)])
        if (entry.Name() == name && entry.DATA.toByteArray() == bytes)
            return true;
    return false;
}

// Refuses a program the category already holds, and returns true only when the list has grown. It
// does not load the default file first, unlike Add_Program_To_Lib.
bool Libra_Program_AddItem(const ObjProgramClass& program, int category) {
    category = FiledCategory(category);
    if (!holdsProgramOrTell(program) || Already_In_Lib(program, category))
        return false;
    if (!append(program, category))
        return false;
    MarkChanged();
    changed(category);
    return true;
}

bool Add_Program_To_Lib(const ObjProgramClass& program, int category) {
    category = FiledCategory(category);
    if (!holdsProgramOrTell(program))
        return false;
    // Has to come before MarkChanged, which would keep the stored library from being read. This
    // add takes duplicates.
    EnsureLoaded();
    if (!append(program, category))
        return false;
    MarkChanged();
    changed(category);
    return true;
}

// For adding many: it neither marks the library changed nor calls Changed, so the caller does both
// once at the end. Images that do not fit are left out without a message.
bool AddPresetToLibLg(const ObjProgramClass& program, int category) {
    category = FiledCategory(category);
    if (!holdsProgram(program) || Already_In_Lib(program, category))
        return false;
    return append(program, category);
}

// As AddPresetToLibLg, but a program already held is added again.
bool AppendToLibLg(const ObjProgramClass& program, int category) {
    category = FiledCategory(category);
    return holdsProgram(program) && append(program, category);
}

bool Remove(int category, int position) {
    if (category < 0 || category >= kCategories)
        return false;
    Category& list = LIB_PRG[size_t(category)];
    if (position < 0 || position >= int(list.size()))
        return false;
    // Later entries move down by one, so positions a caller kept beyond this one no longer fit.
    list.erase(list.begin() + position);
    MarkChanged();
    changed(category);
    return true;
}

bool RenameEntry(int category, int position, const QByteArray& name) {
    if (category < 0 || category >= kCategories || position < 0 || position >= Size(category))
        return false;
    LIB_PRG[size_t(category)][size_t(position)].ReName(name);
    MarkChanged();
    changed(category);
    return true;
}

// Empties the lists without marking a change; NewLibrary adds that.
void Clear() {
    for (Category& list : LIB_PRG)
        list.clear();
}

// True means the caller must not write, and the user has been told: 4095 is refused, 4096 passes.
bool is_ROM(int64_t number) {
    if (number >= 4096)
        return false;
    Platform::TellUser(Platform::NoWindow, QStringLiteral("Writing to ROM BANK is disabeld."));
    return true;
}

// Writes category by category in list order. The number runs on across categories and wraps from
// 99999 to 00000.
QByteArray F_Collect_Library_Program() {
    QByteArray text;
    int n = 0;
    for (const Category& list : LIB_PRG)
        for (const ObjProgramClass& entry : list) {
            // Five digits whatever the count: the reader matches the pair, not the value.
            text += entry.Format_LIB(n % 100000);
            ++n;
        }
    return text;
}

// Adds the text's records to the library without replacing what it holds. Records are collected in
// read first and moved over after the whole text has been walked. With skipDuplicates a record is
// compared with the library as it was before the call, so two equal records within the text both
// go in; a duplicate does not count as skipped.
LoadReport F_Load_Library_Program(const QByteArray& text, bool skipDuplicates) {
    LoadReport report;
    if (text.size() < 100) {
        // Empty text is no damage, as saving an empty library produces just that.
        if (!text.isEmpty())
            report.message = QStringLiteral("The program library file is too short to hold a program; it was not read.");
        return report;
    }
    const Format current{"<NQ1Pr_Lib", "NQ1Pr_Lib>", false};
    const Format older{"<NQ1PrgLib", "NQ1PrgLib>", true};
    // The older form is tried only where the current opening tag is nowhere in the text.
    const bool isOlder = !text.contains(current.open) && text.contains(older.open);
    const Format& f = isOlder ? older : current;
    qsizetype at = text.indexOf(f.open);
    if (at < 0) {
        report.message = QStringLiteral("This file holds no program library records; it was not read.");
        return report;
    }
    std::array<Category, kCategories> read;
    if (at != 0)
        ++report.skipped; // bytes before the first record
    // A record ends where the next one opens, or with the text.
    const auto endsRecord = [&](qsizetype after) {
        return after == text.size() || (text.mid(after, f.open.size()) == f.open &&
                                        RecordText::DigitsAt(text, after + f.open.size(), 5));
    };
    // Where the record whose image starts at content closes. The image's bytes
    // may hold the closing tag: it ends at its own length, else at the first
    // closing tag that a record's end follows; sure says so.
    const auto closeOf = [&](qsizetype content, const QByteArray& tag, bool& sure) {
        sure = true;
        if (!f.tagged) {
            const int64_t length = ObjProgramClass::ImageLength(RecordText::BytesFrom(text, content));
            // The computed length counts only if this record's closing tag stands exactly there;
            // otherwise the tag is searched for.
            if (length >= 0 && text.mid(content + length, tag.size()) == tag)
                return content + qsizetype(length);
        }
        const qsizetype first = text.indexOf(tag, content);
        for (qsizetype c = first; c >= 0; c = text.indexOf(tag, c + 1))
            if (endsRecord(c + tag.size()))
                return c;
        // The first closing tag is still returned, but as a guess that the main loop checks
        // against the next opening tag. It is -1 when there is none.
        sure = false;
        return first;
    };
    // One pass: each record's closing tag carries the same five digits as its
    // opening one; whatever does not fit is skipped up to the next record.
    while (at >= 0 && at < text.size()) {
        // For a record at 0 with a 200-byte image: the tag fills 0 to 9, the digits 10 to 14, the
        // image starts at 15, the closing tag stands at 215 and the record ends at 230.
        const qsizetype numberAt = at + f.open.size();
        const QByteArray number = text.mid(numberAt, 5);
        bool sure = false;
        const qsizetype close =
            RecordText::DigitsAt(text, numberAt, 5) ? closeOf(numberAt + 5, f.close + number, sure) : -1;
        // Searched from behind this record's own tag, so a skipped record moves the walk forward.
        const qsizetype nextOpen = text.indexOf(f.open, numberAt);
        // An unsure closing tag beyond the next opening one probably belongs to another record;
        // accepting it would swallow the records between.
        if (close < 0 || (!sure && nextOpen >= 0 && nextOpen < close)) {
            ++report.skipped;
            at = nextOpen;
            continue;
        }
        const QByteArray content = text.mid(numberAt + 5, close - numberAt - 5);
        ObjProgramClass entry;
        if (f.tagged)
            entry.U_Format_PRG(content);
        else
            entry.DATA = MemoryBlock::fromByteArray(content);
        const qsizetype end = close + f.close.size() + 5;
        if (!holdsProgram(entry)) {
            ++report.skipped;
        } else {
            const int category = FiledCategory(entry.CatM());
            const bool held = skipDuplicates && Already_In_Lib(entry, category);
            // Counts the entries waiting in read as well, so the merge can't exceed the limit. A
            // record that finds its category full counts as skipped, without a box for each.
            if (!held && int(LIB_PRG[size_t(category)].size() + read[size_t(category)].size()) < kMaxInCategory)
                read[size_t(category)].push_back(Stamped(entry, category));
            else if (!held)
                ++report.skipped;
        }
        if (end < text.size() && text.mid(end, f.open.size()) != f.open) {
            ++report.skipped; // stray bytes after the record
            at = text.indexOf(f.open, end);
        } else {
            at = end;
        }
    }
    // New entries follow the ones already held, in the order of the text.
    for (int c = 0; c < kCategories; ++c) {
        report.added += int(read[size_t(c)].size());
        LIB_PRG[size_t(c)].reserve(LIB_PRG[size_t(c)].size() + read[size_t(c)].size());
        for (ObjProgramClass& entry : read[size_t(c)])
            LIB_PRG[size_t(c)].push_back(std::move(entry));
    }
    // Returns before MarkChanged, so a file that yielded nothing does not by itself switch saving
    // on.
    if (report.added == 0 && report.skipped > 0) {
        report.message = report.skipped == 1
                             ? QStringLiteral("The program library file is damaged: its one record holds no "
                                              "program; it was not read.")
                             : QStringLiteral("The program library file is damaged: none of its %1 records holds "
                                              "a program; it was not read.")
                                   .arg(report.skipped);
        return report;
    }
    report.read = true;
    if (report.skipped > 0)
        report.message = QStringLiteral("The program library file is damaged: %1 %2 read, %3 left out.")
                             .arg(Platform::Counted(report.added, QStringLiteral("program"), QStringLiteral("programs")))
                             .arg(report.added == 1 ? QStringLiteral("was") : QStringLiteral("were"))
                             .arg(report.skipped == 1 ? QStringLiteral("1 damaged part was")
                                                      : QStringLiteral("%1 damaged parts were").arg(report.skipped));
    MarkChanged();
    // Several categories may have grown; one call for the current one stands for them all.
    if (Win_Lib >= 1 && Changed)
        Changed(Cur_LPrgCat);
    return report;
}

bool Libra_CheckYes() {
    for (const Category& list : LIB_PRG)
        if (!list.empty())
            return true;
    return false;
}

bool F_Save_Library_As(const QString& suggestedName) {
    if (!Libra_CheckYes()) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("Nothing in the Library!"));
        return false;
    }
    // FILEMANData is the buffer shared with the file dialog: filled before the call and emptied
    // afterwards, whether or not a file was written.
    QRT_FileM_Module::FILEMANData = F_Collect_Library_Program();
    const bool written =
        QRT_FileM_Module::SetFileDial(12, 2, QRT_FileM_Module::GetRidOdWildCh(suggestedName));
    QRT_FileM_Module::FILEMANData.clear();
    return written;
}

LoadReport F_Load_Library_As() {
    LoadReport report;
    if (!QRT_FileM_Module::SetFileDial(12, 1, QString()))
        return report;
    // Taken over before the shared buffer is cleared. A cancelled dialog or an empty file returns
    // a blank report with no message.
    const QByteArray text = QRT_FileM_Module::FILEMANData;
    QRT_FileM_Module::FILEMANData.clear();
    if (text.isEmpty())
        return report;
    report = F_Load_Library_Program(text, true);
    if (!report.message.isEmpty())
        Platform::TellUser(Platform::NoWindow, report.message);
    return report;
}

void NewLibrary() {
    Clear();
    // Marked although nothing is left, so that SaveDefault writes the empty library over the
    // stored one.
    MarkChanged();
    if (Win_Lib >= 1 && Changed)
        Changed(Cur_LPrgCat);
}

QString DefaultPath() {
    return Migration_Module::app_Pref_Path() + QString::fromLatin1(kDefaultFileName);
}

// Reads the default file unless the library is already on. A missing file leaves it off, so a
// later call looks again.
void EnsureLoaded() {
    if (LIB_PRG_On)
        return;
    const QString path = DefaultPath();
    // A write handed before is read, not the file before it.
    Platform::WritesBeside::WaitForFile(path, 3000);
    if (!QFile::exists(path))
        return;
    const LoadReport report = F_Load_Library_Program(QRT_FileM_Module::Load_File(path));
    if (!report.message.isEmpty()) {
        // A partly readable file has already marked the library changed, and the next save
        // replaces it; the damaged original is therefore set aside here.
        Platform::WritesBeside::KeepDamagedAside(path);
        Platform::TellUser(Platform::NoWindow,
                           report.message +
                               QStringLiteral("\nThe file is kept as \"%1\" when the library is "
                                              "next saved.")
                                   .arg(QFileInfo(Platform::WritesBeside::DamagedName(path)).fileName()));
    }
}

namespace {
size_t libraryFingerprint(const QString& path) {
    // The path seeds the hash, so a changed preferences folder leads to a write. Each list's size
    // is mixed in, so the same entries divided differently among categories give another value.
    size_t hash = qHash(path);
    for (const Category& list : LIB_PRG) {
        hash = qHashMulti(hash, list.size());
        for (const ObjProgramClass& entry : list)
            hash = qHashMulti(hash, entry.DATA.revision(), entry.DATA.size());
    }
    return hash;
}
} // namespace

bool SaveDefault(bool always) {
    // With the library off the file was not read, and writing now would put an empty list in its
    // place.
    if (!LIB_PRG_On)
        return true;
    const QString path = DefaultPath();
    // Looked at often: the entries' revisions tell a change without a byte formatted.
    const size_t now = libraryFingerprint(path);
    // Passing always writes even when nothing has changed since the last hand-over.
    if (!always && s_handed && now == s_handedFingerprint)
        return true;
    s_handed = true;
    // Noted when the bytes are handed over; the true returned below likewise does not report how
    // the write ended.
    s_handedFingerprint = now;
    Platform::WritesBeside::Write(path, F_Collect_Library_Program(), QStringLiteral("the program library"),
                                  false);
    return true;
}

// Makes the next SaveDefault write even if the library is unchanged; the entries and LIB_PRG_On
// stay as they are.
void ResetDefaultState() {
    s_handed = false;
    Platform::WritesBeside::Reset();
}

} // namespace Lib_Prg_Module
