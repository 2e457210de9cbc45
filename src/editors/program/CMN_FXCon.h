#pragma once

#include "model/EditObjects.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <array>

// The effect routing page of the program common window: the insert chain,
// the two aux chains with their sends, modulation sources and types, and
// the output switches, in three captioned sections.
class CMN_FXCon : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr std::array<int, 14> kHosted = {84,  86,  87, 90, 91,  96,  108,
                                                    176, 177, 83, 95, 107, 186, 187};
    struct Section {
        const char* caption;
        int x;
    };
    static constexpr std::array<Section, 3> kSections = {Section{"Insert FX", 40}, Section{"Aux 1 FX", 308},
                                                         Section{"Aux 2 FX", 580}};
    static constexpr int kCaptionBaseline = 15;
    static constexpr QRgb kCaptionColor = 0xFFD3D3D3;

    // ref: the program (its channel) the page edits.
    explicit CMN_FXCon(LayerRef ref, QWidget* parent = nullptr);
    void SetRef(LayerRef ref) { m_ref = ref; }

    // Lays the hosted entries out for this page and takes them.
    void Initialize();
    // Redraws entry i; a new aux 1 type also redraws the aux 1 send, whose
    // range follows it.
    void Par_SetValue(int i);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LayerRef m_ref;
    void makeBackdrop();
};
