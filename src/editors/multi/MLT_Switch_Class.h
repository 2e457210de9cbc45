#pragma once

#include "editors/multi/ControllerBlock.h"

// A switch of the zone (front-panel switch, switch pedal or pad): "Mode" and
// "Type" always; "MIDI CC" shows destination, values and states; "Chord" the
// eight chord keys and their velocity, with per-key velocities under the keys
// when the chord velocity is "PER NOTE".
class MLT_Switch_Class : public ControllerBlock {
    Q_OBJECT
public:
    explicit MLT_Switch_Class(QWidget* parent = nullptr);

    bool is_PerKey() const override;

protected:
    std::vector<int> describe() override;
    void applyMode() override;
};
