#include "app/WorkingCopyWatch.h"

#include "files/NQ1_File_Module.h"
#include "model/ModelNotifications.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"
#include "platform/UserPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace WorkingCopyWatch {

namespace {

// A copy by another program comes as many writes: it is looked at once they stop.
constexpr int kQuietMs = 200;
// How soon a question that waits (for a box, a wait or the user) is tried again.
constexpr int kAskAgainMs = 200;

struct Watch {
    QFileSystemWatcher* watcher = nullptr;
    QTimer* look = nullptr;
    QTimer* ask = nullptr;
    // Kinds changed by another program, to be asked about in this order.
    QList<int> unasked;
    bool asking = false;
};

Watch& watch() {
    static Watch w;
    return w;
}

bool userWorksHere() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr ||
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

QWidget* mainWindow() {
    if (!Commands::IsBound(Commands::Names::MainWindowAsks))
        return nullptr;
    QWidget* main = Commands::Call(Commands::Names::MainWindowAsks).value_or(nullptr);
    return main && main->isVisible() ? main : nullptr;
}

// The answer for one kind: its file loaded as the start-up loads it, or the
// program's own written over it.
void answer(QWidget* main, int typeId, bool load) {
    if (!load) {
        NQ1_File_Module::Keep_Working_Copy(typeId);
        return;
    }
    const NQ1_File_Module::FileReport report = NQ1_File_Module::Load_Working_Copy(typeId);
    if (!report.ok) {
        Platform::TellUser(main, report.problems.join(QLatin1Char('\n')));
        return;
    }
    // The lists and windows show what the store now holds.
    emit ModelNotifications::instance().storedObjectChanged(typeId, -1);
}

void askNow() {
    Watch& w = watch();
    if (w.asking || w.unasked.isEmpty())
        return;
    QWidget* main = mainWindow();
    // Once per change, after what is up: the question is asked when nothing
    // else asks and the program's own write has ended.
    if (!main || Platform::NestedLoop::Runs() || !userWorksHere() ||
        NQ1_File_Module::WorkingCopyWriteRunning()) {
        w.ask->start(kAskAgainMs);
        return;
    }
    const int typeId = w.unasked.takeFirst();
    if (!NQ1_File_Module::Working_Copy_Awaits_Answer(typeId))
        return askNow();
    w.asking = true;
    const QPointer<QWidget> over(main);
    const std::optional<bool> load =
        Platform::AskActOrKeep(main,
                               QCoreApplication::translate("WorkingCopyWatch", "Another program changed %1.")
                                   .arg(NQ1_File_Module::get_obj_data_file_name(typeId)),
                               QCoreApplication::translate("WorkingCopyWatch", "Load it"),
                               QCoreApplication::translate("WorkingCopyWatch", "Keep these"));
    w.asking = false;
    // The main window went under the question (the quit): nothing is answered.
    if (!load || !over)
        return;
    answer(over, typeId, *load);
    if (!w.unasked.isEmpty())
        w.ask->start(0);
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
    const QList<int> changed = NQ1_File_Module::Working_Copies_Changed_Elsewhere();
    for (int typeId : changed) {
        Platform::LogError("the working copies",
                           qPrintable(QStringLiteral("another program changed %1")
                                          .arg(NQ1_File_Module::get_obj_data_file_name(typeId))));
        if (!w.unasked.contains(typeId))
            w.unasked << typeId;
    }
    askNow();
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
        w.ask = new QTimer(w.watcher);
        w.ask->setSingleShot(true);
        QObject::connect(w.look, &QTimer::timeout,
                         [] { Platform::Guarded("looking at the working copies", lookNow); });
        QObject::connect(w.ask, &QTimer::timeout,
                         [] { Platform::Guarded("asking about the working copies", askNow); });
        const auto changed = [] { watch().look->start(kQuietMs); };
        QObject::connect(w.watcher, &QFileSystemWatcher::fileChanged, w.look, changed);
        QObject::connect(w.watcher, &QFileSystemWatcher::directoryChanged, w.look, changed);
        if (auto* gui = qobject_cast<QGuiApplication*>(app))
            QObject::connect(
                gui, &QGuiApplication::applicationStateChanged, w.watcher,
                [](Qt::ApplicationState) { Platform::Guarded("asking about the working copies", askNow); });
        QObject::connect(w.watcher, &QObject::destroyed, [] { watch() = Watch(); });
    }
    w.unasked.clear();
    w.watcher->blockSignals(false);
    watchTheFiles();
    // A file the load found changing is asked about once it is still.
    w.look->start(kQuietMs);
}

void Stop() {
    Watch& w = watch();
    if (w.watcher == nullptr)
        return;
    w.watcher->blockSignals(true);
    w.look->stop();
    w.ask->stop();
    w.unasked.clear();
    // Let go of now, the watches are freed by the kernel while the quit goes
    // on, not in the watcher's close at the program's end, which waits.
    const QStringList watched = w.watcher->files() + w.watcher->directories();
    if (!watched.isEmpty())
        w.watcher->removePaths(watched);
}

} // namespace WorkingCopyWatch
