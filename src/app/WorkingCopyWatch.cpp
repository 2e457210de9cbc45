#include "app/WorkingCopyWatch.h"

#include "files/NQ1_File_Module.h"
#include "model/ModelNotifications.h"
#include "model/ObjectKinds.h"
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

QString tr(const char* text) {
    return QCoreApplication::translate("WorkingCopyWatch", text);
}

// The question about one kind, and its answer other than "Keep these": what
// the bank becomes.
struct Question {
    QString text;
    QString act;
};

Question questionOf(int typeId) {
    using NQ1_File_Module::ChangedBy;
    const QString file = NQ1_File_Module::get_obj_data_file_name(typeId);
    const ChangedBy by = NQ1_File_Module::Working_Copy_Change(typeId);
    if (by == ChangedBy::Written)
        return {tr("Another program changed %1.").arg(file), tr("Load it")};
    const ObjectKind* kind = ObjectKinds::Find(typeId);
    const QString objects = kind ? QString::fromLatin1(kind->name) : file;
    return {(by == ChangedBy::Removed ? tr("Another program removed %1.") : tr("Another program emptied %1."))
                .arg(file),
            NQ1_File_Module::Factory_Set_Empty(typeId) ? tr("Clear the %1").arg(objects)
                                                       : tr("Load the factory %1").arg(objects)};
}

// The answer for one kind: its file loaded as the start-up loads it (beside
// the window, the store swapped in after), or the program's own written over it.
void answer(QWidget* main, int typeId, bool load) {
    if (!load) {
        NQ1_File_Module::Keep_Working_Copy(typeId);
        return;
    }
    const QPointer<QWidget> over(main);
    NQ1_File_Module::Load_Working_Copy(typeId, [over, typeId](const NQ1_File_Module::FileReport& report) {
        if (!report.ok) {
            // A file found changing while it was read is asked about again
            // once it is still: the look compares it with what was read.
            watch().look->start(kQuietMs);
            if (over)
                Platform::TellUser(over, report.problems.join(QLatin1Char('\n')));
            return;
        }
        // The lists and windows show what the store now holds.
        emit ModelNotifications::instance().storedObjectChanged(typeId, -1);
    });
}

void askNow() {
    Watch& w = watch();
    if (w.asking || !NQ1_File_Module::Working_Copies_To_Ask())
        return;
    QWidget* main = mainWindow();
    // Once per change, after what is up: the question is asked when nothing
    // else asks and the program's own write has ended.
    if (!main || Platform::NestedLoop::Runs() || !userWorksHere() ||
        NQ1_File_Module::WorkingCopyWriteRunning()) {
        w.ask->start(kAskAgainMs);
        return;
    }
    const int typeId = NQ1_File_Module::Take_Working_Copy_To_Ask();
    if (typeId == 0)
        return;
    w.asking = true;
    const QPointer<QWidget> over(main);
    const Question question = questionOf(typeId);
    const std::optional<bool> load = Platform::AskActOrKeep(main, question.text, question.act, tr("Keep these"));
    w.asking = false;
    // The box ended without an answer (the quit, a signal's too) or the main
    // window went under it: nothing is answered, the file stays as it is.
    if (!load || !over)
        return;
    answer(over, typeId, *load);
    if (NQ1_File_Module::Working_Copies_To_Ask())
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
    for (int typeId : NQ1_File_Module::Working_Copies_Changed_Elsewhere())
        Platform::LogError("the working copies",
                           qPrintable(QStringLiteral("another program changed %1")
                                          .arg(NQ1_File_Module::get_obj_data_file_name(typeId))));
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
    // Let go of now, the watches are freed by the kernel while the quit goes
    // on, not in the watcher's close at the program's end, which waits.
    const QStringList watched = w.watcher->files() + w.watcher->directories();
    if (!watched.isEmpty())
        w.watcher->removePaths(watched);
}

} // namespace WorkingCopyWatch
