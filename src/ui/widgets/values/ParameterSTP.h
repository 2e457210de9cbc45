#pragma once

#include "ui/widgets/values/ParameterControl.h"

// The slider and start and stop value fields of the multi riff pane: a
// caption for every kind, plain steps of the wheel (in a control array only),
// and a value chosen outside the control stored only when the owner echoes it.
class ParameterSTP : public ParameterControl {
    Q_OBJECT
public:
    explicit ParameterSTP(QWidget* parent = nullptr);

    QString Caption() const { return caption; }
    void setCaption(const QString& text) { caption = text; }

    void SetValue(int64_t v) override;
    // Opens the value-entry pop-up with the multi control's values.
    void PopCnt();

protected:
    void afterStep() override;
};
