#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Platform {

// A document file type: a display name and its extension, offered by the file
// dialogs ("NQ2SE Program (*.nq2se_pr)"). Registered types live for the run.
class FileType {
public:
    QString Name;
    QString Extensions; // with its leading dot: ".vnq2se"
    QString MacType;
    QString MacCreator;
    QString MIMEType;
    bool Imported = false;
    QString ConformsTo;
    QString UTI;

    // The name filter a file dialog takes.
    QString DialogFilter() const;

    static void Register(const std::shared_ptr<FileType>& type);
    // Every registered type, in the order of registration.
    static const std::vector<std::shared_ptr<FileType>>& Registered();
    // The registered type whose extension the file name ends with (ignoring case).
    static std::shared_ptr<FileType> ForFileName(const QString& fileName);
};

} // namespace Platform
