#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

// Renders a window or panel as the user would see it into build/gallery/<name>.png,
// so every window can be looked at without running the program.
namespace Gallery {

inline QString Folder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
}

// The files are written on a thread of their own: a test asserts on the
// image, not the file, and the encoding would otherwise stand in its way.
class Writer {
public:
    // Never destroyed: a death test's child leaves through exit() with the
    // parent's thread object but not its thread. The test program finishes
    // the writing itself.
    static Writer& Get() {
        static Writer* const writer = new Writer;
        return *writer;
    }

    void Write(QImage image, QString path) {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.emplace_back(std::move(image), std::move(path));
            if (!m_thread.joinable())
                m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_one();
    }

    // Every file asked for is on disk when this returns.
    void Finish() {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
        m_done = false;
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_done || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            auto [image, path] = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            // A light compression: the files are for looking at.
            image.save(path, "PNG", 85);
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<QImage, QString>> m_queue;
    std::thread m_thread;
    bool m_done = false;
};

inline void Save(const QImage& image, const QString& name) {
    QDir().mkpath(Folder());
    Writer::Get().Write(image, Folder() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Returns the rendered image (also written to the gallery folder) for assertions on pixels.
inline QImage Render(QWidget& widget, const QString& name) {
    widget.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    Save(image, name);
    return image;
}

// The window with a pop-up of its own (a separate top-level window) drawn over
// it where the screen shows it.
inline QImage Render(QWidget& widget, const QString& name, QWidget& popUp) {
    widget.ensurePolished();
    popUp.ensurePolished();
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    popUp.render(&image, popUp.mapToGlobal(QPoint(0, 0)) - widget.mapToGlobal(QPoint(0, 0)));
    Save(image, name);
    return image;
}

} // namespace Gallery
