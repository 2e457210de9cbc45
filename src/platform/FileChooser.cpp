/*
 * Routes requests for a file path to whichever chooser is bound at the moment. ChooseFilePath
 * reads the one shared pointer that BindFileChooser sets, and FileDialogChooser answers with Qt's
 * dialogs.
 */
#include "platform/FileChooser.h"

#include "platform/ErrorPolicy.h"

#include <QDir>
#include <QFileDialog>

namespace Platform {

namespace {

// Not owned: a chooser must be unbound before it is destroyed, or the next request calls through a
// dangling pointer.
FileChooser* s_chooser = nullptr;

} // namespace

FileDialogChooser& FileDialogChooser::instance() {
    static FileDialogChooser chooser;
    return chooser;
}

QString FileDialogChooser::choosePath(FileChoice choice, const QString& title, const QString& filter,
                                      const QString& folder, const QString& name) {
    // Folder "/a" and name "b.txt" open the save dialog at "/a/b.txt"; opening ignores name.
    if (choice == FileChoice::Save)
        return QFileDialog::getSaveFileName(nullptr, title, QDir(folder).filePath(name), filter);
    return QFileDialog::getOpenFileName(nullptr, title, folder, filter);
}

FileChooser* BoundFileChooser() {
    return s_chooser;
}

void BindFileChooser(FileChooser* chooser) {
    s_chooser = chooser;
}

QString ChooseFilePath(FileChoice choice, const QString& title, const QString& filter, const QString& folder,
                       const QString& name) {
    if (s_chooser)
        return s_chooser->choosePath(choice, title, filter, folder, name);
    LogError("file chooser", ("no file chooser bound, no path chosen: " + title.toUtf8()).constData());
    return {};
}

} // namespace Platform
