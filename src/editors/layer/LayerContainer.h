#pragma once

#include "model/EditObjects.h"

#include <QString>
#include <QWidget>

#include <array>

class FunWinCon;
class LRC_Panel;
class LscrollClass;

// A layer page panel that shows the values of a layer; the page passes each
// panel that implements it the layer on display, and the layer parameters
// routed to its place on the page.
class LayerPageView {
public:
    virtual ~LayerPageView() = default;
    virtual void DisplayLayer(int channel, int layer) = 0;
    virtual void Par_SetValueL(int /*id*/) {}
};

// The layer editor's page: the panels of one layer in page rows, moved so
// that the row of the view the scroll bar gives stands at the top. An FM
// layer has its own arrangement without envelope 3 and the DSP rows. The
// page holds no layer data: its panels read the value caches of the layer
// the window hands the page when they paint, and the page tells them which
// control to repaint when the model announces a change of that layer. A
// panel whose class is not there yet is a captioned frame until SetPanel
// puts one in its place.
class LayerContainer : public QWidget {
    Q_OBJECT
public:
    // The panels, in stacking order.
    enum Panel {
        ENV3P,
        ENV2P,
        ENV1P,
        ALGP,
        LFO2,
        ASRP,
        Key,
        Fun,
        DRAL,
        Com,
        Out,
        ECNT,
        FX,
        DSP,
        LFO1,
        kPanels
    };
    struct Place {
        int section; // the panel's rectangle on the page layout
        int row;     // the page row it moves with
        const char* caption;
    };
    static const std::array<Place, kPanels> kPlaces;
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 497;
    static constexpr int kViews = 12;
    static constexpr int kParked = -1000;

    explicit LayerContainer(LayerRef ref, QWidget* parent = nullptr);

    // The layer the page and its panels edit; the window hands another when it
    // edits another.
    void SetRef(LayerRef ref);
    LayerRef Ref() const { return m_ref; }

    QWidget* panel(Panel p) const { return m_panels[size_t(p)]; }
    // The panel at p when it is one of the layer page panels, else null.
    LRC_Panel* lrc(Panel p) const;
    FunWinCon* LRC_Fun() const;
    // Puts a panel in the page at its section rectangle; the page owns it and
    // drops the one it replaces.
    void SetPanel(Panel p, QWidget* widget);
    LscrollClass* ScrollMe() const { return m_scroll; }

    // Whether the layer on display is an FM layer; the arrangement follows.
    bool FM() const { return m_fm; }
    void SetFM(bool fm);
    // Arranges the panels for view 0..11.
    void ArrControls(int view);
    void ArrControls_FM(int view);
    void ResizeMe();
    void ShowMe();
    void HideMe();
    // Shows a whole layer: every rule of visibility applied, then each panel
    // marked for one full repaint (no control is drawn one by one).
    void DisplayLayer(int channel, int layer);
    // Repaints what shows one layer (common) parameter of the current layer,
    // on the panel its control's group names; with a change of a mode
    // parameter the controls it shows or hides follow.
    void Par_SetValue_L(int id);
    void Par_SetValueC(int id);
    // Shows or hides one layer control on the panel its group names.
    void Par_SetVisibleL(int id, bool visible);
    // The panel that shows a layer (common) control of this group, or kPanels.
    static Panel PanelOfLayerGroup(int64_t group);
    static Panel PanelOfCommonGroup(int64_t group);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int offset(int row, int view) const;
    void applyVisibility();
    LayerRef m_ref;
    std::array<QWidget*, kPanels> m_panels{};
    LscrollClass* m_scroll = nullptr;
    bool m_fm = false;
};
