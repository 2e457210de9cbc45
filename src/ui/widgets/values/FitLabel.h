#pragma once

#include <QLabel>
#include <QString>

// A status, wait or note line of fixed size whose text may be longer than
// the line. text() stays the whole text; what does not fit is drawn cut
// with an ellipsis (on the last line that fits, when it wraps), and the
// line's tool tip then shows the whole text, before any tip of its own that
// does not already hold it. Rich text is drawn as a label draws it.
class FitLabel : public QLabel {
    Q_OBJECT
public:
    explicit FitLabel(const QString& text = QString(), QWidget* parent = nullptr);
    explicit FitLabel(QWidget* parent) : FitLabel(QString(), parent) {}
    // A hidden note on parent over the top rows of list, which it lets the
    // clicks and drops go through to: what an empty list says of itself.
    static FitLabel* NoteOver(const QWidget& list, QWidget* parent, const QString& name);

    // Whether the text is drawn cut.
    bool Cut() const;
    // The text as the line draws it: whole, or cut with an ellipsis.
    QString ShownText() const;
    // What the tool tip shows: the whole text when it is cut, and the tip set.
    QString TipText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool plain() const;
    QRect room() const;
};
