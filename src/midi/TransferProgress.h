#pragma once

#include <QPointer>
#include <QString>

class QObject;

// What the transfer engines may do with the window that shows their progress:
// a status line, a bar, the close timer, failure lines and the modal wait.
// Engines reach it through a ProgressLink, which goes null with the window.
class TransferProgress {
public:
    virtual ~TransferProgress() = default;

    virtual QObject* Guard() = 0; // the window's lifetime
    virtual QString StatusText() const = 0;
    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetMaximum(int maximum) = 0;
    virtual void SetValue(int value) = 0;
    // Starts the close timer once: the operation has ended.
    virtual void FireClose() = 0;
    // One object or message that failed; the window keeps the list for the user.
    virtual void ReportFailure(const QString& line) = 0;
    // Shows the window modally; returns when it has closed.
    virtual void ShowModal() = 0;
    virtual void CloseNow() = 0;
};

class ProgressLink {
public:
    ProgressLink() = default;
    explicit ProgressLink(TransferProgress* progress)
        : m_guard(progress != nullptr ? progress->Guard() : nullptr), m_progress(progress) {}

    TransferProgress* get() const { return m_guard.isNull() ? nullptr : m_progress; }
    explicit operator bool() const { return get() != nullptr; }
    TransferProgress* operator->() const { return get(); }
    bool operator==(const TransferProgress* other) const { return get() == other; }

private:
    QPointer<QObject> m_guard;
    TransferProgress* m_progress = nullptr;
};
