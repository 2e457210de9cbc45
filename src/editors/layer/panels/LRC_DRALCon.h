#pragma once

#include "editors/layer/LayerContainer.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <array>
#include <memory>
#include <vector>

class Picture;
class VtXCCont;

// "DSP FUNCTIONS" on the layer page: the parameter controls of the four DSP
// blocks of the algorithm of the layer the page hands it (layer parameters 400-410 and 413,
// 500-513, 600-613, 700-713), shown as each block's function uses them, a
// title per block, and under them a knob for every control source that
// names a MIDI controller, which sends that controller from the screen.
class LRC_DRALCon : public VtxPageHost, public LayerPageView {
    Q_OBJECT
public:
    static constexpr int kWidth = 1004;
    static constexpr int kHeight = 500;
    // The source selectors in knob order (three per block).
    static constexpr std::array<int, 12> kSelectors = {404, 409, 406, 504, 509, 506,
                                                       604, 609, 606, 704, 709, 706};

    explicit LRC_DRALCon(LayerRef ref, QWidget* parent = nullptr);
    ~LRC_DRALCon() override;

    // The functions of the four blocks of that layer, as the catalogue holds
    // them: which controls show, their ranges and values, the titles and knobs.
    void DisplayFunction(int channel, int layer);
    // A block parameter's value changed or is shown.
    void Par_SetValueALG(int id);
    void Par_SetVisibleL(int id, bool visible);
    // Shows the knob of a source selector while its source is a MIDI controller.
    void Display_CC(int channel, int id, int64_t source);

    VtXCCont& CC_Cnt(int i) const { return *m_knobs[size_t(i)]; }
    QWidget& MLab(int i) const { return *m_titles[size_t(i)]; }
    const std::shared_ptr<Picture>& Pic() const { return m_pic; }
    // The layer parameter numbers of the hosted controls, in hit-test order.
    static std::vector<int> CntP();

    // The layer the panel shows; the page hands another when it shows another.
    void SetRef(LayerRef ref);
    LayerRef Ref() const { return m_ref; }

    // LayerPageView: the layer on display, from its own algorithm.
    void DisplayLayer(int channel, int layer) override;
    void Par_SetValueL(int id) override;

private:
    // The skin with the grooves and block separators.
    void MakeBackGround();

    std::shared_ptr<Picture> m_pic;
    std::array<std::unique_ptr<VtXCCont>, 12> m_knobs;
    std::array<QWidget*, 4> m_titles{};
    LayerRef m_ref;
};
