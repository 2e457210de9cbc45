#pragma once

#include "editors/multi/ControllerBlock.h"

// A key trigger of the zone: like a switch, with its trigger "Key" and "Do",
// and a third mode "Chord" chosen on the block itself.
class MLT_Key_Class : public ControllerBlock {
    Q_OBJECT
public:
    explicit MLT_Key_Class(QWidget* parent = nullptr);

    bool is_PerKey() const override;

protected:
    std::vector<int> describe() override;
    void applyMode() override;
};
