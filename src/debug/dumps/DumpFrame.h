#pragma once

#include "windows/frame/EditorWindow.h"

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
    // Compares the two slots up to limit bytes and reports as the mode says.
    void compare(Report report, qsizetype limit);
    static void fill(QListWidget* list, const QByteArray& bytes);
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

// The effect dump "Zone deb": fed with each effect chain and effect box part
// received; every difference goes into its label.
class DebFX : public DumpFrame {
public:
    static DebFX& instance();
    static bool exists();

private:
    DebFX();
    ~DebFX() override;
};

// The arpeggiator dump "Arp deb": edit-buffer arpeggiator parts in the
// frame's two lists, a stored program's arpeggiator part in a third list
// ("From ROM") on the left.
class DebARP : public DumpFrame {
public:
    static DebARP& instance();
    static bool exists();
    using DumpFrame::ShowMB;
    // An edit-buffer dump; the text and the size show while the rows are added.
    void ShowMB(const QByteArray& buffer, const QString& text);
    // A stored program's dump, into the left list; the title names its size.
    void ShowMB_2(const QByteArray& buffer);
    const std::optional<QByteArray>& RomSlot() const { return m_rom; }

    QListWidget* ListB2 = nullptr;

private:
    DebARP();
    ~DebARP() override;
    std::optional<QByteArray> m_rom;
};
