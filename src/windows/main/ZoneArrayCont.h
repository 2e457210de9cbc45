#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class LscrollClass;
class ZoneSumClass;

// The current multi's zones, one summary line each, scrolled by a skinned
// scroll bar. A click on a line reports its zone.
class ZoneArrayCont : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLines = 16;
    static constexpr int kPitch = 40; // a summary line is 38 high
    static constexpr int kMaxScroll = 9;

    explicit ZoneArrayCont(QWidget* parent = nullptr);

    int NoOfZones = 0;
    int ZoneTop = 0;

    ZoneSumClass* ZoneSum(int index) const;
    LscrollClass* ScrollZn;

    // Shows lines 0..n at the top; the others hide.
    void ArrZones(int n);
    void PosZones(int top);
    // Fills the lines from a multi's zone summary (at most 16 zones).
    void ShowSummary(const std::vector<std::array<int64_t, 5>>& zones);

signals:
    void ZoneClicked(int zone);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::array<ZoneSumClass*, kLines> m_lines{};
};
