#pragma once

#include "ui/widgets/virtual/VtxPageHost.h"

#include <array>

class ParameterSTP;
class QLabel;
class ZoneKeyClass;

// The multi's riff page: the riff of the current zone ("Active", song, key
// ranges, root note, loop, sync, tempo, start and stop, velocity and the
// rest). Its rows are the multi grid's riff rows; the bars and boxes hand
// their values to those rows, which store, send and announce.
class SetupRiffCon : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kWidth = 786;
    static constexpr int kHeight = 420;
    static constexpr std::array<int, 21> kHosted = {257, 260, 262, 263, 264, 270, 271, 272, 273, 278, 288,
                                                    290, 291, 276, 265, 266, 267, 268, 269, 274, 275};
    // Entries shown only while the riff is active.
    static constexpr std::array<int, 14> kSettings = {262, 270, 271, 272, 273, 263, 264,
                                                      290, 291, 278, 288, 276, 274, 275};

    explicit SetupRiffCon(QWidget* parent = nullptr);
    ~SetupRiffCon() override;

    int ZIndex = 0; // the zone the page shows and edits, handed by the window

    ZoneKeyClass* ParZT() const { return m_parZT; }
    ZoneKeyClass* ParZR() const { return m_parZR; }
    ZoneKeyClass* ParRN() const { return m_parRN; }
    ParameterSTP* ParW(int index) const { return m_parW.at(size_t(index - 1)); }
    ParameterSTP* ParSTART(int index) const { return m_start.at(size_t(index)); }
    ParameterSTP* ParSTOP(int index) const { return m_stop.at(size_t(index)); }

    // Shows the riff of zone `zone` (the current zone).
    void UpdateRF(int zone);
    void HideCnt(bool show);
    void Par_SetValueS(int entry);
    // The tempo pair: whole beats (1) and hundredths (2).
    void ParW_ValueChanged(int index, int64_t value);
    void RestoreMe();
    void HideMe();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ParameterSTP* box(int left, int top, int width, int min, int max, const QString& caption);

    ZoneKeyClass* m_parZT = nullptr;
    ZoneKeyClass* m_parZR = nullptr;
    ZoneKeyClass* m_parRN = nullptr;
    std::array<ParameterSTP*, 2> m_parW{};
    std::array<ParameterSTP*, 3> m_start{};
    std::array<ParameterSTP*, 3> m_stop{};
    std::array<QLabel*, 3> m_stt{};
    bool m_active = false;
};
