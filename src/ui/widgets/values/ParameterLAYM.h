#pragma once

#include "ui/widgets/values/ParameterControl.h"

#include <QVector>

#include <array>
#include <utility>

// The grouped layer control of the layer-mix window: one layer parameter for
// a group of layers, whose presentation follows the parameter, and which
// moves every layer of the group by the same offset from a snapshot.
class ParameterLAYM : public ParameterControl {
    Q_OBJECT
public:
    explicit ParameterLAYM(QWidget* parent = nullptr);

    std::array<int64_t, 32> HSMem{};
    int64_t HSMemX = 0;
    std::array<int64_t, 33> lmValue{};
    bool GoupON = false;

    // The lowest and highest value of a layer parameter in the catalogue;
    // unset, the control keeps its range.
    static inline std::function<std::pair<int64_t, int64_t>(int64_t parameter)> CatalogueRange;

    void Init() override;
    // Kind, bevel and value-field width from the parameter number; never a slider.
    void SetParLayControl();
    // Takes lmValue and the control's value as the snapshot group moves start from.
    void SetGroups();
    // Every layer moved by the control's travel since the snapshot, clamped.
    void GroupChange();
    // Re-targets the control to ParamType and loads that parameter of layers
    // 0..lastLayer of the channel's edit program into lmValue.
    void PrepareMix(int channel, int lastLayer);
    void PopCnt();

signals:
    void GroupChanged(const QVector<int64_t>& values);

protected:
    void afterStep() override;
};
