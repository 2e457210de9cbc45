#pragma once

#include "app/EditorWindow.h"

#include <QByteArray>

#include <array>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;

// Two lists that take byte dumps in turn, each row "offset =  value", and the
// offsets where the left and the right dump differ. The byte-dump windows
// are this frame with their own title, report and feed.
class DumpFrame : public EditorWindow<DumpFrame> {
public:
    enum class Report { FirstInTitle, FirstInStat, EveryInStat };

    static QString RowText(qsizetype offset, int value);

    // A dump of integers (each kept as its low eight bits): the first
    // difference goes into the title.
    void ShowBT(const std::vector<int64_t>& values);
    // A dump of bytes, reported as the window's mode says.
    virtual void ShowMB(const QByteArray& buffer);

    int Trig() const { return m_trig; }
    const std::optional<QByteArray>& Slot(int k) const { return m_slots[size_t(k)]; }
    QString StatText() const;
    // The row selected in list k, -1 for none.
    int SelectedRow(int k) const;
    void ScrollBar1_MouseDown();
    void ScrollBar1_ValueChanged();

    std::array<QListWidget*, 2> ListB{};
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* stat = nullptr;

protected:
    DumpFrame(const QString& title, QSize size, bool& openFlag, Report report);
    void dump(const QByteArray& bytes, Report report);
    void keyPressEvent(QKeyEvent*) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    Report m_report;
    int m_trig = 0;
    std::array<std::optional<QByteArray>, 2> m_slots;
};

// The organ segment dump "Rq8 deb": fed with each organ layer part received.
class DebRQ8 : public DumpFrame {
public:
    static DebRQ8& instance();
    static bool exists();

private:
    DebRQ8();
    ~DebRQ8() override;
};

// The extra data dump "Extra Data": fed with each program extra and FM part
// received; "GET FM" asks for the FM part of the layer being edited.
class DebEXTRA : public DumpFrame {
public:
    static DebEXTRA& instance();
    static bool exists();
    void ShowMB(const QByteArray& buffer) override;
    void GET_Action();

    QPushButton* GET = nullptr;

private:
    DebEXTRA();
    ~DebEXTRA() override;
};
