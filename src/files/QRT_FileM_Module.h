#pragma once

#include <QByteArray>
#include <QString>

// The file manager every data-file command goes through: the document type of
// each file kind, the open and save dialogs, and whole-file reads.
namespace QRT_FileM_Module {

inline QString FILEMANFileName;    // suggested name before a dialog, chosen path after it
inline QString FILEMANDialogTitle; // title of the next dialog
inline QByteArray FILEMANData;     // text to write before a save, file read after an open
inline QString DefExt;             // default extension of the last kind used, with its dot

// One document type: the name shown in the dialog's filter and its extension.
struct FileType {
    const char* name;
    const char* extension; // with its leading dot
};

// The type of a file kind (1..22, 195, 197); null for any other number.
const FileType* TypeOfKind(int kind);
// "Name (*.ext)", the filter line of a dialog.
QString FilterOf(const FileType& type);

// The folder of the last file chosen in a dialog, for the rest of the session.
inline QString LastFolder;
// Where a dialog opens: the last folder used while it exists, else
// `preferred` while it exists, else the user's documents folder, else the
// home folder; never the current directory.
QString StartFolder(const QString& preferred = QString());

// Mode 2 writes FILEMANData to the chosen file and is true when it was
// written; mode 1 reads the chosen file into FILEMANData and is true when it
// was read (an empty file included). Cancelled, unknown kind or mode: false.
// The dialog opens in StartFolder(preferredFolder).
bool SetFileDial(int kind, int mode, const QString& name, const QString& preferredFolder = QString());
bool SetFileDial_NQE(int kind, int mode, const QString& name, const QString& preferredFolder = QString());
// Asks the bound Platform::FileChooser for one path of type (mode 1 to open,
// 2 to save) and keeps it in FILEMANFileName; for a save the kind's extension
// is added once when the path lacks it.
bool ShowMeOpen(int mode, const FileType& type, const QString& name,
                const QString& preferredFolder = QString());

// Whole content of the file at path, byte for byte; empty when it is missing,
// empty or unreadable. Never throws.
QByteArray Load_File(const QString& path);
// The same, telling a read failure from an empty file: false when the file is
// missing or could not be read.
bool ReadWholeFile(const QString& path, QByteArray& content);

// A suggested file name that is a bare name: every folder separator, dot and
// character that file systems refuse becomes a blank, so no ".." or folder survives.
QString GetRidOdWildCh(const QString& name);
// True for the extensions of the older document types (any letter case).
bool CheckExtensions(const QString& ext);

} // namespace QRT_FileM_Module
