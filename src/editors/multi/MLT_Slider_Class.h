#pragma once

#include "editors/multi/ControllerBlock.h"

// A continuous controller of the zone (wheel, slider, knob, pressure, CC
// pedal): "Mode" always, the six settings only in "MIDI CC", each with its
// caption drawn above it.
class MLT_Slider_Class : public ControllerBlock {
    Q_OBJECT
public:
    explicit MLT_Slider_Class(QWidget* parent = nullptr);

    // Offsets of the controls and the captions drawn over them.
    struct Setting {
        int offset;
        const char* caption; // the control's own
        int64_t min, max;
        int param, nrpnP;
        int left, width;
        int cntType, valueLabWidth;
        bool bevel;
        int sliderSize;
        const char* drawn; // the caption drawn above the control
    };
    static const Setting kSettings[7];

protected:
    std::vector<int> describe() override;
    void applyMode() override;
    void drawBackdrop(Graphics& g) override;

private:
    void DrawLabel(Graphics& g, const QString& caption, int index, int y);
};
