/*
 * Maps file-kind numbers to document types and runs the open and save dialogs, and the reads and
 * writes behind them. SetFileDial_NQE is the main path: it finds the type, sets the title, lets
 * ShowMeOpen ask for a path, then writes or reads the file. The FILEMAN variables carry the data
 * across: the caller fills FILEMANData before a save, and finds the path and the content there
 * after an open. A path chosen in ShowMeOpen also sets LastFolder, which steers where the next
 * dialog starts.
 */
#include "files/QRT_FileM_Module.h"

#include "state/MacModule.h"
#include "platform/ErrorPolicy.h"
#include "platform/FileChooser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace QRT_FileM_Module {

namespace {

// The kind numbers jump from 22 to 195, so the table is searched by this number and not indexed
// with it.
struct KindRow {
    int kind;
    FileType type;
};

// One row per file kind; 17 and above are the bank-data types.
constexpr std::array<KindRow, 24> kKinds = {{
    {1, {"NQ2SE Algorithm Bank", ".nq2se_ab"}},
    {2, {"NQ2SE Algorithm", ".nq2se_ag"}},
    {3, {"NQ2SE FX Chain Bank", ".nq2se_xb"}},
    {4, {"NQ2SE FX Preset Bank ", ".nq2se_xf"}},
    {5, {"NQ2SE FX Chain", ".nq2se_fx"}},
    {6, {"NQ2SE RQ8 Program", ".nq2se_rq8"}},
    {7, {"NQ2SE All Data", ".vnq2se"}},
    {8, {"NQ2SE Mixer Library", ".nq2se_mix"}},
    {9, {"NQ2SE Program Arrangement", ".nq2se_prg"}},
    {10, {"NQ2SE Program Bank", ".nq2se_pb"}},
    {11, {"NQ2SE Program Layer", ".nq2se_lr"}},
    {12, {"NQ2SE Program Library", ".nq2se_prl"}},
    {13, {"NQ2SE Program", ".nq2se_pr"}},
    {14, {"NQ2SE Multi Arrangement", ".nq2se_mlt"}},
    {15, {"NQ2SE Multi Bank", ".nq2se_mb"}},
    {16, {"NQ2SE Multi", ".nq2se_mt"}},
    {17, {"Key Map Bank Data", ".vmap"}},
    {18, {"Intonation Bank Data", ".vint"}},
    {19, {"Shift Pattern Bank Data", ".vspb"}},
    {20, {"Velocity Pattern Bank Data", ".vvsb"}},
    {21, {"Song Bank Data", ".vsng"}},
    {22, {"Sample Bank Data", ".vsmp"}},
    {195, {"Arp Preset Bank Data", ".varpbank"}},
    {197, {"CC Seq Preset Bank Data", ".vccsbank"}},
}};

constexpr std::array<const char*, 16> kOlderExtensions = {".vq1",  ".npb",  ".npr",  ".nab", ".nxb", ".nfx",
                                                          ".nsb",  ".nss",  ".nag",  ".nxf", ".rq8", ".nly",
                                                          ".nprl", ".nmix", ".nstp", ".nprg"};

} // namespace

QString StartFolder(const QString& preferred) {
    // The disk is asked on every call, so a last folder deleted during the session is passed over
    // in favour of the next candidate.
    for (const QString& folder :
         {LastFolder, preferred, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
        // A folder that is not there makes the dialogs fall back to the current directory.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

// The pointer leads into the constant table: it stays valid for the whole run, and one kind always
// gives the same address, which ShowMeOpen relies on.
const FileType* TypeOfKind(int kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return &row.type;
    return nullptr;
}

// Trimming matters for kind 4, whose name ends in a blank: the result is "NQ2SE FX Preset Bank
// (*.nq2se_xf)" with a single blank. The closing bracket must stay last, because ShowMeOpen
// inserts a second pattern just before it.
QString FilterOf(const FileType& type) {
    return QString::fromLatin1(type.name).trimmed() + QStringLiteral(" (*") +
           QString::fromLatin1(type.extension) + QLatin1Char(')');
}

bool SetFileDial(int kind, int mode, const QString& name, const QString& preferredFolder) {
    return SetFileDial_NQE(kind, mode, name, preferredFolder);
}

bool SetFileDial_NQE(int kind, int mode, const QString& name, const QString& preferredFolder) {
    const FileType* type = TypeOfKind(kind);
    if (type == nullptr) {
        Platform::LogError("file dialog", qPrintable(QStringLiteral("no file type for kind %1").arg(kind)));
        return false;
    }
    // These two are set before the dialog and are not restored, so they stay changed after a
    // cancel; an unknown kind leaves them alone.
    DefExt = QString::fromLatin1(type->extension);
    FILEMANFileName = name;
    const QString typeName = QString::fromLatin1(type->name);
    if (mode == 2) {
        FILEMANDialogTitle = QStringLiteral("Save ") + typeName + QStringLiteral(" As...");
        if (!ShowMeOpen(2, *type, name, preferredFolder))
            return false;
        // The name is read back from FILEMANFileName because ShowMeOpen may have added the
        // extension to the chosen path.
        return MacModule::Save_File(FILEMANFileName, FILEMANData);
    }
    if (mode == 1) {
        FILEMANDialogTitle = QStringLiteral("Load ") + typeName;
        // Cleared before the dialog, so a cancelled open does not leave an earlier file's content
        // behind.
        FILEMANData.clear();
        if (!ShowMeOpen(1, *type, QString(), preferredFolder))
            return false;
        // A file that could not be read is a failed open, not an empty one.
        return ReadWholeFile(FILEMANFileName, FILEMANData);
    }
    return false;
}

bool ShowMeOpen(int mode, const FileType& type, const QString& name, const QString& preferredFolder) {
    if (mode != 1 && mode != 2)
        return false;
    // Only a save suggestion is cleaned: "A/B.1" is offered as "A B 1". An extension in the name
    // loses its dot too, so callers pass the bare name.
    const QString suggested = mode == 2 ? GetRidOdWildCh(name) : name;
    // For the all-data kind, inserting at size - 1 lands before the bracket and gives "NQ2SE All
    // Data (*.vnq2se NQ2SE_*.dat)". The test compares addresses, so it needs the reference that
    // came from TypeOfKind, not a copy.
    QString filter = FilterOf(type);
    // A working copy holds its kind's section of the all-data file: a backup
    // of one loads as that file does.
    if (mode == 1 && &type == TypeOfKind(7))
        filter.insert(filter.size() - 1, QStringLiteral(" NQ2SE_*.dat"));
    const QString path =
        Platform::ChooseFilePath(mode == 2 ? Platform::FileChoice::Save : Platform::FileChoice::Open,
                                 FILEMANDialogTitle, filter, StartFolder(preferredFolder), suggested);
    // An empty path means that nothing was chosen; FILEMANFileName and LastFolder keep their
    // values.
    if (path.isEmpty())
        return false;
    FILEMANFileName = QDir::toNativeSeparators(path);
    LastFolder = QFileInfo(path).absolutePath();
    const QString ext = QString::fromLatin1(type.extension);
    // "Take.NQ2SE_PR" is left as it is, while "Take.txt" becomes "Take.txt.nq2se_pr": a different
    // extension is kept and extended, not replaced.
    if (mode == 2 && !FILEMANFileName.endsWith(ext, Qt::CaseInsensitive))
        FILEMANFileName += ext;
    return true;
}

bool ReadWholeFile(const QString& path, QByteArray& content) {
    content.clear();
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Taken before the read, so that a read that ends short without reporting an error is still
    // noticed.
    const qint64 size = file.size();
    content = file.readAll();
    // A reported size of 0 skips the length test, which lets an empty file pass. On failure the
    // partial content is dropped, so the caller never gets half a file.
    if (file.error() != QFileDevice::NoError || (size > 0 && content.size() != size)) {
        content.clear();
        return false;
    }
    return true;
}

QByteArray Load_File(const QString& path) {
    QByteArray content;
    ReadWholeFile(path, content);
    return content;
}

// Each refused character is replaced by one blank, so the length stays the same; control
// characters and DEL count as refused.
QString GetRidOdWildCh(const QString& name) {
    QString cleaned = name;
    for (QChar& c : cleaned) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || QStringView(u"/\\,.;:'?*\"<>|").contains(c))
            c = QLatin1Char(' ');
    }
    return cleaned;
}

// The dot belongs to the comparison: ".NAG" matches, "nag" does not.
bool CheckExtensions(const QString& ext) {
    for (const char* known : kOlderExtensions)
        if (ext.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace QRT_FileM_Module
