#include "platform/WritesBeside.h"

#include "platform/ErrorPolicy.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QMetaMethod>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::WritesBeside {

namespace {

struct Job {
    QString path;
    Merge merge;
    QString what;
    bool plural = false;
    bool mayGo = false;
    std::vector<Done> done; // in the order handed
};

struct EndedWrite {
    std::vector<Done> done;
    bool written = false;
};

// Another run holding the lock longer than this is not waited for.
constexpr int kLockWaitMs = 2000;

// Never destroyed: the writer's thread may still be under way when the process ends.
struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> queue;
    std::optional<Job> current;      // being written
    QHash<QString, QString> damaged; // path: its notice, told once
    // A merge found the file on disk damaged (FoundDamaged): its notice.
    QHash<QString, QString> foundDamaged;
    std::vector<EndedWrite> ended; // not yet told their Done (TellEnded)
    QStringList notices;
    QStringList failures;
    QSet<QString> toldFailing;
    bool started = false;
    bool letGo = false;
    bool quit = false;
};

State& state() {
    static State* s = new State;
    return *s;
}

QString failureText(const Job& job) {
    QString what = job.what;
    if (!what.isEmpty())
        what[0] = what[0].toUpper();
    return QStringLiteral("%1 could not be written to %2; the previous file is unchanged.")
        .arg(what, job.path);
}

bool quitTakesThem() {
    const std::lock_guard lock(state().mutex);
    return state().quit;
}

// The failures no quit takes, logged and told on the window's thread.
void tellFailures() {
    if (quitTakesThem())
        return;
    const QStringList texts = TakeFailures();
    for (const QString& text : texts)
        LogError("writing the settings", qPrintable(text));
    if (!texts.isEmpty())
        TellUser(NoWindow, texts.join(QLatin1Char('\n')));
}

// The damage the writes found on disk while the program runs (logged when
// found): the shell tells it where it tells what the start-up found.
void tellNotices() {
    if (quitTakesThem())
        return;
    if (DamageFound::instance().followed()) {
        emit DamageFound::instance().found();
        return;
    }
    if (const QStringList texts = TakeDamageNotices(); !texts.isEmpty())
        TellUser(NoWindow, texts.join(QLatin1Char('\n')));
}

std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The lock of one run's write of a file against another run's: an flock on
// the file beside it, which the system lets go of when its holder ends, so
// that a lock a killed run left holds nothing whatever the file holds (or
// lacks). The holder removes the file before it lets go: one that another
// run opened in the meantime is no longer the lock's, and that run opens
// the next.
class BesideLock {
public:
    explicit BesideLock(const QString& path) : m_name(QFile::encodeName(path)) {}
    ~BesideLock() {
        if (m_fd < 0)
            return;
        ::unlink(m_name.constData());
        ::close(m_fd);
    }
    BesideLock(const BesideLock&) = delete;
    BesideLock& operator=(const BesideLock&) = delete;

    // Waits at most ms for another run that holds it; false when it still
    // does. A lock that cannot be made (a folder that takes no file) holds
    // no other run either: the write goes on.
    bool take(int ms) {
        const QDeadlineTimer deadline(ms);
        for (;;) {
            const int fd = ::open(m_name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0)
                return true;
            int locked = -1;
            do
                locked = ::flock(fd, LOCK_EX | LOCK_NB);
            while (locked != 0 && errno == EINTR);
            if (locked == 0) {
                struct stat held = {};
                struct stat named = {};
                if (::fstat(fd, &held) == 0 && ::stat(m_name.constData(), &named) == 0 &&
                    held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                    m_fd = fd;
                    return true;
                }
                ::close(fd); // removed by the run that let go: the next is another file
                continue;
            }
            const bool heldByAnother = errno == EWOULDBLOCK;
            ::close(fd);
            if (!heldByAnother)
                return true;
            if (deadline.hasExpired())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

private:
    QByteArray m_name;
    int m_fd = -1;
};

enum class Outcome {
    Unchanged,    // the file held the merge's bytes already
    Written,      // the file holds the merge's bytes
    KeptAside,    // and the damaged file was kept beside it first
    NotKeptAside, // the damaged file could not be kept aside, so it stays as it is
    Failed,
};

Outcome writeOne(const Job& job, bool keepAside) {
    // Read, merged and replaced under the lock: another run's write between
    // the read and the rename would be lost.
    BesideLock lock(job.path + QStringLiteral(".lock"));
    if (!lock.take(kLockWaitMs))
        LogError("writing a settings file",
                 qPrintable(QStringLiteral("%1 stays locked by another run; written without waiting for it")
                                .arg(job.path)));
    const std::optional<QByteArray> onDisk = readFile(job.path);
    const QByteArray bytes = job.merge(keepAside ? std::nullopt : onDisk);
    {
        const std::lock_guard guard(state().mutex);
        keepAside = state().foundDamaged.contains(job.path) || keepAside;
    }
    if (onDisk && *onDisk == bytes)
        return Outcome::Unchanged;
    // The damaged file is kept beside before its name takes the new one, and
    // it keeps its name until then: a kill between the two leaves both, and
    // the next start finds the damage again. Not kept, it is not replaced.
    const bool keeps = keepAside && onDisk;
    if (keeps && !WriteFileAtomically(DamagedName(job.path), *onDisk)) {
        LogError("writing a settings file",
                 qPrintable(QStringLiteral("the damaged file could not be kept as %1, so it stays as it is")
                                .arg(DamagedName(job.path))));
        return Outcome::NotKeptAside;
    }
    if (!WriteFileAtomically(job.path, bytes))
        return Outcome::Failed;
    return keeps ? Outcome::KeptAside : Outcome::Written;
}

// What became of a damaged file, after the words that say it is damaged.
QString damageEnd(const QString& path, Outcome outcome) {
    const QString kept = QFileInfo(DamagedName(path)).fileName();
    switch (outcome) {
    case Outcome::KeptAside:
        return QStringLiteral(" It is kept as \"%1\" and a new one is written.").arg(kept);
    case Outcome::NotKeptAside:
        return QStringLiteral(
                   " It could not be kept as \"%1\", so it stays as it is and nothing is written to it.")
            .arg(kept);
    default: // gone before its write
        return QStringLiteral(" A new one is written.");
    }
}

void writtenHere(const QString& path);

// Under the mutex: the owners hear of the write on the window's thread.
void tellEnded(State& s, const std::vector<Done>& done, bool written) {
    if (done.empty())
        return;
    s.ended.push_back({done, written});
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, TellEnded, Qt::QueuedConnection);
}

void writer() {
    State& s = state();
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.changed.wait(lock, [&] { return !s.queue.empty(); });
        s.current = std::move(s.queue.front());
        s.queue.pop_front();
        const Job job = *s.current;
        const bool keepAside = s.damaged.contains(job.path);
        lock.unlock();
        Outcome outcome = Outcome::Failed;
        Guarded("writing a settings file", [&] { outcome = writeOne(job, keepAside); });
        lock.lock();
        s.current.reset();
        const bool ok = outcome != Outcome::NotKeptAside && outcome != Outcome::Failed;
        // The damage's words, told once with what the write did with the file.
        QString damage = s.foundDamaged.take(job.path);
        if (damage.isEmpty() && keepAside)
            damage = s.damaged.value(job.path);
        tellEnded(s, job.done, ok);
        if (ok) {
            s.toldFailing.remove(job.path);
            s.damaged.remove(job.path);
        } else if (!damage.isEmpty()) {
            s.damaged.insert(job.path, damage); // kept aside at the next write, and told then
        }
        // A file found sound again (a hand mended it) is not told.
        const bool toldWithTheDamage =
            !damage.isEmpty() && outcome != Outcome::Failed && outcome != Outcome::Unchanged;
        if (toldWithTheDamage && (ok || !s.toldFailing.contains(job.path))) {
            // Not kept aside: told once, as a failure is.
            if (!ok)
                s.toldFailing.insert(job.path);
            damage += damageEnd(job.path, outcome);
            LogError("writing the settings", qPrintable(damage));
            s.notices << damage;
            if (!s.quit)
                if (QCoreApplication* app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(app, tellNotices, Qt::QueuedConnection);
        }
        if (!ok && !toldWithTheDamage && (s.quit || !s.toldFailing.contains(job.path))) {
            s.toldFailing.insert(job.path);
            s.failures << failureText(job);
            if (!s.quit)
                if (QCoreApplication* app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(app, tellFailures, Qt::QueuedConnection);
        }
        if (outcome == Outcome::Written || outcome == Outcome::KeptAside)
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app, [path = job.path] { writtenHere(path); }, Qt::QueuedConnection);
        s.changed.notify_all();
    }
}

// mayGo: the files the quit need not wait for count as written.
bool ended(const State& s, bool mayGo = true) {
    const auto waited = [&](const Job& job) { return !(mayGo && job.mayGo); };
    return std::none_of(s.queue.begin(), s.queue.end(), waited) && !(s.current && waited(*s.current));
}

} // namespace

void Write(const QString& path, const Merge& merge, const QString& what, bool plural, bool mayGo,
           const Done& done) {
    if (path.isEmpty() || !merge)
        return;
    State& s = state();
    const std::lock_guard lock(s.mutex);
    if (s.letGo)
        return;
    std::vector<Done> dones;
    if (done)
        dones.push_back(done);
    for (Job& waiting : s.queue)
        if (waiting.path == path) {
            waiting.merge = [before = std::move(waiting.merge), merge](
                                const std::optional<QByteArray>& onDisk) { return merge(before(onDisk)); };
            waiting.mayGo = waiting.mayGo && mayGo;
            waiting.done.insert(waiting.done.end(), dones.begin(), dones.end());
            return;
        }
    s.queue.push_back({path, merge, what, plural, mayGo, std::move(dones)});
    if (!s.started) {
        s.started = true;
        std::thread(writer).detach();
    }
    s.changed.notify_all();
}

void Write(const QString& path, const QByteArray& bytes, const QString& what, bool plural) {
    const Merge whole = [bytes](const std::optional<QByteArray>&) { return bytes; };
    Write(path, whole, what, plural);
}

Merge LineChanges(const QString& path, const std::vector<std::pair<int, QString>>& changes,
                  const QStringList& whole, const LineFile& file) {
    return [path, changes, whole, file](const std::optional<QByteArray>& onDisk) {
        if (!onDisk)
            return file.text(whole);
        QStringList lines = file.lines(*onDisk);
        if (const QString why = file.damage(*onDisk, lines); !why.isEmpty()) {
            FoundDamaged(path, file.notice(why));
            return file.text(whole);
        }
        if (lines.size() < file.linesWritten)
            return file.text(whole);
        for (const auto& [line, text] : changes)
            lines[line] = text;
        return file.text(lines);
    };
}

DamageFound& DamageFound::instance() {
    static auto* notices = new DamageFound;
    return *notices;
}

bool DamageFound::followed() const {
    return isSignalConnected(QMetaMethod::fromSignal(&DamageFound::found));
}

namespace {
// A write the quit does not wait for waits or runs (a first start's, on a held disk).
bool mayGoAhead() {
    const std::lock_guard lock(state().mutex);
    const State& s = state();
    return (s.current && s.current->mayGo) ||
           std::any_of(s.queue.begin(), s.queue.end(), [](const Job& job) { return job.mayGo; });
}

// A file found sound stays as it is; one damaged is kept aside and told, and
// one gone or cut short is made anew: what the program holds is never lost with it.
Merge lookForDamage(const QString& path, const QStringList& whole, const LineFile& file) {
    return [path, whole, file](const std::optional<QByteArray>& onDisk) {
        if (!onDisk)
            return file.text(whole);
        const QStringList lines = file.lines(*onDisk);
        if (const QString why = file.damage(*onDisk, lines); !why.isEmpty()) {
            FoundDamaged(path, file.notice(why));
            return file.text(whole);
        }
        return lines.size() < file.linesWritten ? file.text(whole) : *onDisk;
    };
}
} // namespace

QString DamagedName(const QString& path) {
    return path + QStringLiteral(".damaged");
}

void KeepDamagedAside(const QString& path, const QString& told) {
    const std::lock_guard lock(state().mutex);
    state().damaged.insert(path, told);
}

void FoundDamaged(const QString& path, const QString& told) {
    const std::lock_guard lock(state().mutex);
    state().foundDamaged.insert(path, told);
}

namespace {

// A hand's change comes as several writes: the file is looked at once they stop.
constexpr int kQuietMs = 200;

// The files followed, on the window's thread.
struct Followed {
    QFileSystemWatcher* watcher = nullptr;
    QTimer* quiet = nullptr;
    QHash<QString, std::function<bool()>> looks;
    QSet<QString> changed;
};

Followed& followed() {
    static Followed f;
    return f;
}

// A file replaced (by a rename, the program's own writes included) is another file: watched anew.
void watchAgain(const QString& path) {
    Followed& f = followed();
    if (f.watcher == nullptr || !f.looks.contains(path) || quitTakesThem())
        return;
    if (f.watcher->files().contains(path))
        f.watcher->removePath(path);
    if (QFileInfo::exists(path))
        f.watcher->addPath(path);
}

void lookSoon(const QString& path) {
    Followed& f = followed();
    f.changed.insert(path);
    f.quiet->start(kQuietMs);
}

// The program's own write replaced the file: the new one is watched, and a
// hand's change before the watch was there is looked at.
void writtenHere(const QString& path) {
    if (followed().watcher == nullptr || !followed().looks.contains(path))
        return;
    watchAgain(path);
    lookSoon(path);
}

void lookAtTheChanged() {
    Followed& f = followed();
    const QSet<QString> changed = std::exchange(f.changed, {});
    if (quitTakesThem())
        return;
    for (const QString& path : changed) {
        watchAgain(path);
        bool looked = true;
        if (const std::function<bool()> look = f.looks.value(path))
            Guarded("looking at a settings file changed on disk", [&] { looked = look(); });
        if (!looked)
            lookSoon(path);
    }
}

void unfollowAll() {
    Followed& f = followed();
    f.looks.clear();
    f.changed.clear();
    if (f.watcher == nullptr)
        return;
    f.quiet->stop();
    if (!f.watcher->files().isEmpty())
        f.watcher->removePaths(f.watcher->files());
}

} // namespace

void Follow(const QString& path, const std::function<bool()>& look) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || path.isEmpty() || !look)
        return;
    Followed& f = followed();
    if (f.watcher == nullptr) {
        f.watcher = new QFileSystemWatcher(app);
        f.quiet = new QTimer(f.watcher);
        f.quiet->setSingleShot(true);
        QObject::connect(f.quiet, &QTimer::timeout, f.watcher, lookAtTheChanged);
        QObject::connect(f.watcher, &QFileSystemWatcher::fileChanged, f.quiet, lookSoon);
        QObject::connect(f.watcher, &QObject::destroyed, [] { followed() = Followed(); });
    }
    f.looks.insert(path, look);
    watchAgain(path);
}

void TellEnded() {
    std::vector<EndedWrite> ended;
    {
        const std::lock_guard lock(state().mutex);
        ended = std::exchange(state().ended, {});
    }
    for (const EndedWrite& write : ended)
        for (const Done& done : write.done)
            done(write.written);
}

void LineRecord::ReadMissing() {
    Forget();
    m_missing = true;
}

void LineRecord::Read(const QStringList& view, bool damaged) {
    Forget();
    m_onDisk = view;
    m_damaged = damaged;
}

void LineRecord::Forget() {
    ++m_read;
    m_onDisk.reset();
    m_handed.reset();
    m_missing = m_damaged = false;
}

bool LineRecord::Look(const QString& path, const QStringList& view, const LineFile& file,
                      const QString& what) {
    TellEnded();
    // A write that read the file before the change may leave it as it found it: looked at after it.
    if (Handed(path) || m_handed)
        return false;
    if (m_onDisk && *m_onDisk == view && !m_missing && !m_damaged && QFile::exists(path))
        WritesBeside::Write(path, lookForDamage(path, view, file), what, true, true);
    return true;
}

void LineRecord::Write(const QString& path, const QStringList& view, const LineFile& file, const QString& what,
                       bool mayGo) {
    const bool underWay = Handed(path);
    TellEnded();
    // A write under way brings the file to view: nothing to hand until it ends.
    if (m_handed && *m_handed == view && underWay)
        return;
    if (!m_handed && m_onDisk && *m_onDisk == view && !m_missing && !m_damaged && QFile::exists(path)) {
        // Nothing changed: the writer only looks whether a hand damaged the
        // file since, judged as the start-up judges it. Behind a write the
        // quit does not wait for, the quit neither waits for the look nor
        // asks about it.
        if (!underWay)
            WritesBeside::Write(path, lookForDamage(path, view, file), what, true, mayGo || mayGoAhead());
        return;
    }
    std::vector<std::pair<int, QString>> changes;
    for (qsizetype i = 0; i < view.size(); ++i)
        if (!m_onDisk || m_onDisk->value(i) != view[i] || (m_handed && m_handed->value(i) != view[i]))
            changes.emplace_back(int(i), view[i]);
    m_handed = view;
    const Done done = [this, read = m_read, ticket = ++m_tickets, view](bool written) {
        if (read != m_read)
            return;
        if (written) {
            m_onDisk = view;
            m_missing = m_damaged = false;
        }
        if (ticket == m_tickets)
            m_handed.reset();
    };
    WritesBeside::Write(path, LineChanges(path, changes, view, file), what, true, mayGo, done);
}

QStringList TakeDamageNotices() {
    const std::lock_guard lock(state().mutex);
    return std::exchange(state().notices, {});
}

bool Ended() {
    const std::lock_guard lock(state().mutex);
    return ended(state());
}

bool Wait(int ms) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    return s.changed.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)), [&] { return ended(s); });
}

QList<Pending> NotYetWritten() {
    const std::lock_guard lock(state().mutex);
    QList<Pending> files;
    if (state().current && !state().current->mayGo)
        files.push_back({state().current->what, state().current->plural});
    for (const Job& job : state().queue)
        if (!job.mayGo)
            files.push_back({job.what, job.plural});
    return files;
}

QList<Pending> LetGo() {
    QList<Pending> files = NotYetWritten();
    const std::lock_guard lock(state().mutex);
    state().letGo = true;
    for (const Job& job : state().queue)
        tellEnded(state(), job.done, false);
    state().queue.clear();
    return files;
}

QStringList TakeFailures() {
    const std::lock_guard lock(state().mutex);
    return std::exchange(state().failures, {});
}

void QuitBegins() {
    {
        const std::lock_guard lock(state().mutex);
        state().quit = true;
    }
    // Let go of now, the settings files' watches are freed by the kernel while
    // the quit goes on, not in the watcher's close at the end, which waits.
    const Followed& f = followed();
    if (f.watcher != nullptr && !f.watcher->files().isEmpty())
        f.watcher->removePaths(f.watcher->files());
}

namespace {
bool pending(const State& s, const QString& path) {
    return (s.current && s.current->path == path) ||
           std::any_of(s.queue.begin(), s.queue.end(), [&](const Job& job) { return job.path == path; });
}
} // namespace

bool Handed(const QString& path) {
    const std::lock_guard lock(state().mutex);
    return pending(state(), path);
}

bool WaitForFile(const QString& path, int ms) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    return s.changed.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)),
                              [&] { return !pending(s, path); });
}

void Reset() {
    unfollowAll();
    State& s = state();
    std::unique_lock lock(s.mutex);
    // What was handed is written first (a held disk is let go after a while).
    s.changed.wait_for(lock, std::chrono::seconds(10), [&] { return ended(s, false); });
    s.queue.clear();
    s.damaged.clear();
    s.foundDamaged.clear();
    s.ended.clear();
    s.notices.clear();
    s.failures.clear();
    s.toldFailing.clear();
    s.letGo = false;
    s.quit = false;
}

} // namespace Platform::WritesBeside
