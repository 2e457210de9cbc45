#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class LscrollClass;
class ZoneSummaryClass;

// The current multi's zones, one summary line each, scrolled by a skinned
// scroll bar. A click on a line reports its zone; notes played on a zone's
// channel are marked on its line.
class ZoneArrayCont : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLines = 16;
    static constexpr int kPitch = 30; // a summary line is 24 high
    static constexpr int kMaxScroll = 9;

    explicit ZoneArrayCont(QWidget* parent = nullptr);

    int NoOfZones = 0;
    int ZoneTop = 0;

    ZoneSummaryClass* ZoneSum(int index) const;
    LscrollClass* ScrollZn;

    // Shows lines 0..n at the top; the others hide.
    void ArrZones(int n);
    void PosZones(int top);
    // Fills the lines from a multi's zone summary (at most 16 zones).
    void ShowSummary(const std::vector<std::array<int64_t, 5>>& zones);
    // A note played on a channel: marked on every line of a zone on that channel.
    void MarkNote(int channel, int note);
    // The played-note marks of every line go.
    void ClearNotes();

signals:
    void ZoneClicked(int zone);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<ZoneSummaryClass*, kLines> m_lines{};
};
