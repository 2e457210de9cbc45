#pragma once

#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <cstdint>
#include <memory>
#include <optional>

// The window-less control of one FM parameter: a knob, slider or value box of
// the FM page. It is a parameter control of the common family; what differs
// is that its DomainType is 901 (the layer's FM block) or 709 with a group of
// 800 to 802 (the FM parameters of the layer block), whose owners store, send
// and name the values, and that every paint reads its value, range and text
// afresh for the layer drawn (one control serves every channel and layer).
class VtXVirFMCont : public VtXVirPRGCont {
public:
    VtXVirFMCont();

    // The value-format codes whose boxes choose from a list the wheel does not step.
    static constexpr int64_t kSources = 567;
    static constexpr int64_t kSourceLayers = 222;

    void InitApear(int64_t kind, int64_t valueLabWidth, int64_t align, bool hasBevel, bool hasCaption,
                   int64_t sliderSize) override;
    std::shared_ptr<Picture> ImageX(int64_t channel, int64_t layer) override;
    void ValueLab(const QString& text) override;
    // Source boxes keep their value and take the step; every other control
    // steps by the wheel preference. A step taken reports consumed.
    bool EH_MouseWheel(int64_t channel, int64_t layer, int64_t x, int64_t y, int64_t delta) override;
    // While KeysReady: arrows step, Return and Enter open the value menu of a
    // box or the value entry of any other control.
    bool EH_KeyDown(int64_t channel, int64_t layer, const QString& key) override;
    // The pointer over an FM control makes it no key target: the FM page
    // takes no keys (only KeysReady would let them in).
    void EH_MouseMove(int64_t channel, int64_t layer, int64_t x, int64_t y) override;
    // Whether the FM controls take keys: false from the start, cleared by the
    // FM panes when the pointer is over none of their controls, and set by
    // nothing (New_ProgramModule::ACT_FMREADY).
    static inline bool KeysReady = false;

    // A value box of two values takes every press, its caption strip
    // included, and reports the other value; any other press as the family.
    bool EH_MouseDown(int64_t channel, int64_t layer, int64_t x, int64_t y) override;
    // The last press toggled a value box.
    bool Toggled = false;

    // One step of the value, held within Min..Max, reported to the owner.
    void Step(int64_t channel, int64_t layer, int64_t step);
    // The value and text of the layer drawn, without repainting.
    void Refresh(int64_t channel, int64_t layer);

protected:
    // Knobs, and LEDs above their caption, centre the caption on its drawn
    // width; a label button keeps the place its set-up estimated.
    bool captionAt(int64_t& x, int64_t& y) override;

private:
    // What the face shows: a paint that would show the same draws nothing.
    struct Shown {
        int64_t value, min, max;
        QString text;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> m_shown;
};
