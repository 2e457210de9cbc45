#pragma once

#include <QString>

namespace Platform {

enum class FileChoice { Open, Save };

// How code without a window of its own (the data files) asks the user for a
// path. The application binds the system's file dialogs at start-up; while
// nothing is bound (tests, early start-up) a call logs one line to stderr and
// no path is chosen.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen path, empty when the user cancelled. The dialog opens in
    // `folder`; a save offers `name` there.
    virtual QString choosePath(FileChoice choice, const QString& title, const QString& filter,
                               const QString& folder, const QString& name) = 0;
};

// The system's open and save dialogs.
class FileDialogChooser : public FileChooser {
public:
    static FileDialogChooser& instance();
    QString choosePath(FileChoice choice, const QString& title, const QString& filter, const QString& folder,
                       const QString& name) override;
};

// The chooser in force (not owned); nullptr while none is bound.
FileChooser* BoundFileChooser();
void BindFileChooser(FileChooser* chooser);

// Binds a chooser for its own lifetime and restores the one before.
class ScopedFileChooser {
public:
    explicit ScopedFileChooser(FileChooser* chooser) : m_previous(BoundFileChooser()) {
        BindFileChooser(chooser);
    }
    ~ScopedFileChooser() { BindFileChooser(m_previous); }
    ScopedFileChooser(const ScopedFileChooser&) = delete;
    ScopedFileChooser& operator=(const ScopedFileChooser&) = delete;

private:
    FileChooser* m_previous;
};

// The call the program makes, through the bound chooser.
QString ChooseFilePath(FileChoice choice, const QString& title, const QString& filter, const QString& folder,
                       const QString& name);

} // namespace Platform
