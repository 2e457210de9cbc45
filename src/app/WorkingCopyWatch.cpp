#include "app/WorkingCopyWatch.h"

#include "files/NQ1_File_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QTimer>

#include <utility>

namespace WorkingCopyWatch {

namespace {

// A copy by another program comes as many writes: it is looked at once they stop.
constexpr int kQuietMs = 200;

struct Watch {
    QFileSystemWatcher* watcher = nullptr;
    QTimer* look = nullptr;
    QString untold;
};

Watch& watch() {
    static Watch w;
    return w;
}

bool userWorksHere() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr ||
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void sayUntold() {
    Watch& w = watch();
    if (w.untold.isEmpty() || !userWorksHere())
        return;
    Commands::Run(Commands::Names::MainWindowNote, std::exchange(w.untold, QString()));
}

// The files replaced since the last look are other files: each is watched anew.
void watchTheFiles() {
    Watch& w = watch();
    const QString folder = NQ1_File_Module::WorkingCopyFolder();
    if (!w.watcher->files().isEmpty())
        w.watcher->removePaths(w.watcher->files());
    // The folder's own folder too: the working copies' folder may come or go.
    for (const QString& dir : {QFileInfo(folder).path(), folder})
        if (!w.watcher->directories().contains(dir) && QFileInfo(dir).isDir())
            w.watcher->addPath(dir);
    QStringList files;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("NQ2SE_*")}, QDir::Files))
        files << file.filePath();
    if (!files.isEmpty())
        w.watcher->addPaths(files);
}

void lookNow() {
    Watch& w = watch();
    if (NQ1_File_Module::WorkingCopyWriteRunning()) {
        w.look->start(kQuietMs);
        return;
    }
    watchTheFiles();
    const QString words = NQ1_File_Module::Working_Copies_Changed_Elsewhere();
    if (words.isEmpty())
        return;
    Platform::LogError("the working copies", qPrintable(words));
    // A second change before the first was met: the later word stands.
    w.untold = words;
    sayUntold();
}

} // namespace

void Start() {
    Watch& w = watch();
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
        return;
    if (w.watcher == nullptr) {
        w.watcher = new QFileSystemWatcher(app);
        w.look = new QTimer(w.watcher);
        w.look->setSingleShot(true);
        QObject::connect(w.look, &QTimer::timeout,
                         [] { Platform::Guarded("looking at the working copies", lookNow); });
        const auto changed = [] { watch().look->start(kQuietMs); };
        QObject::connect(w.watcher, &QFileSystemWatcher::fileChanged, w.look, changed);
        QObject::connect(w.watcher, &QFileSystemWatcher::directoryChanged, w.look, changed);
        if (auto* gui = qobject_cast<QGuiApplication*>(app))
            QObject::connect(gui, &QGuiApplication::applicationStateChanged, w.watcher,
                             [](Qt::ApplicationState) { sayUntold(); });
        QObject::connect(w.watcher, &QObject::destroyed, [] { watch() = Watch(); });
    }
    w.untold.clear();
    w.watcher->blockSignals(false);
    watchTheFiles();
}

void Stop() {
    Watch& w = watch();
    if (w.watcher == nullptr)
        return;
    w.watcher->blockSignals(true);
    w.look->stop();
    w.untold.clear();
}

} // namespace WorkingCopyWatch
