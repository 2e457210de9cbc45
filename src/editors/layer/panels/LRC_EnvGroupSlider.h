#pragma once

#include "model/EditObjects.h"
#include "ui/widgets/values/SMSlidVClass.h"

#include <vector>

// The group slider beside (levels) or under (times) an envelope graph of the
// layer page: a drag shifts the envelope's grouped parameters by the
// distance the thumb moved since the press. Each value is kept inside its own
// parameter's range, so a shift never cuts a time the slider's scale cannot
// reach.
class LRC_EnvGroupSlider : public SMSlidVClass {
    Q_OBJECT
public:
    // envelope 0..2; levels: the level slider, else the time slider.
    LRC_EnvGroupSlider(int envelope, bool levels, LayerRef ref, QWidget* parent = nullptr);
    // The layer whose parameters the slider shifts.
    void SetRef(LayerRef ref) { m_ref = ref; }

    bool Levels() const { return m_levels; }
    const std::vector<int>& Ids() const { return m_ids; }

private:
    void capture();
    void apply();

    bool m_levels;
    std::vector<int> m_ids;
    LayerRef m_ref;
};
