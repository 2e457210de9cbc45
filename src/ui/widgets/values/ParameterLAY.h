#pragma once

#include "ui/widgets/values/ParameterControl.h"

// One layer parameter of the edited program in the layer mixer and the layer
// array windows. Stepping skips the values of control-source parameters that
// have no source; the wheel steps to the next value with a text.
class ParameterLAY : public ParameterControl {
    Q_OBJECT
public:
    explicit ParameterLAY(QWidget* parent = nullptr);

    // Opens the value-entry pop-up with the parameter's values (not for an LED).
    void PopCnt();
    using ParameterControl::Increase;

protected:
    void afterStep() override;
};
