#pragma once

#include <QString>
#include <QWidget>

#include <array>

class LscrollClass;

// A layer page panel that shows the values of a layer; the page passes each
// panel that implements it the layer on display.
class LayerPageView {
public:
    virtual ~LayerPageView() = default;
    virtual void DisplayLayer(int channel, int layer) = 0;
};

// The layer editor's page: the panels of one layer in page rows, moved so
// that the row of the view the scroll bar gives stands at the top. An FM
// layer has its own arrangement without envelope 3 and the DSP rows. The
// page holds no layer data; a panel class takes its place with SetPanel
// (until then a captioned frame stands in for it).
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

    explicit LayerContainer(QWidget* parent = nullptr);

    QWidget* panel(Panel p) const { return m_panels[size_t(p)]; }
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
    // Gives every panel that shows layer values the layer on display.
    void DisplayLayer(int channel, int layer);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int offset(int row, int view) const;
    std::array<QWidget*, kPanels> m_panels{};
    LscrollClass* m_scroll = nullptr;
    bool m_fm = false;
};
