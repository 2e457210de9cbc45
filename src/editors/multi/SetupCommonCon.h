#pragma once

#include "ui/widgets/virtual/VtxPageHost.h"

#include <QString>

#include <array>
#include <cstdint>

// The multi's common page: the organ engine's MIDI channel, the tempo clock
// source and the tempo (whole and hundredths) with a large read-out. Its
// rows address the multi's base, never a zone's.
class SetupCommonCon : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kWidth = 786;
    static constexpr int kHeight = 400;
    static constexpr std::array<int, 4> kHosted = {1024, 1025, 1026, 1027};

    explicit SetupCommonCon(QWidget* parent = nullptr);
    ~SetupCommonCon() override;

    int ZIndex = 0;

    // The read-out's text: 120 and 5 give "120.05".
    static QString TempoText(int64_t bpm, int64_t hundredths);

    void UpdateCM();
    // The tempo group again from the edit multi; the sliders hide for an external clock.
    void DisplayTEMPO();
    void Par_SetValueS(int index);
    void Par_SetVisibleS(int index, bool visible);
    void RestoreMe();
    void HideMe();

protected:
    void paintEvent(QPaintEvent* event) override;
};
