#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"

#include <QWidget>

#include <array>

class Button_Class;
class fmContainer;
class JustCont;
class KeyZoneClass;
class LayerContainer;
class LEDClass;
class LRC_Panel;
class QLabel;

// The layer editor: one layer of the current channel's edit program, with a
// header (menus, layer number and name, key range, mute and solo, layer
// switch, tabs) over the layer page. It keeps no copy of the layer: it shows
// the layer of the edit program and follows the model's announcements.
class LAYR : public EditorWindow<LAYR, QWidget> {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 740;
    static constexpr int kPageTop = 112;

    // The one window, created hidden on first use.
    static LAYR& instance();
    static bool exists();
    // Opens the layer editor on layer of channel's program; not for an organ
    // program (an open layer editor is hidden), nor while the algorithm editor is
    // open. Without show, only an open layer editor follows, and the layer with
    // its algorithm is asked for (deferred); with show, the window's activation asks.
    static void Edit_ChannelLayer(int channel, int layer, bool show);

    bool FM = false;     // the layer on display is an FM layer
    bool NoDump = false; // activation sends no requests while set

    LRC_Panel* LRC_BAR = nullptr;         // the header panel: the layer's velocity range
    std::array<Button_Class*, 4> ButL{};  // File, Edit, MIDI, Write
    std::array<Button_Class*, 6> ButCT{}; // the tabs
    std::array<Button_Class*, 3> ButF{};  // the page buttons
    QLabel* LCD = nullptr;
    KeyZoneClass* KeyZone = nullptr;
    QLabel* ButK = nullptr; // learns the key range from played notes
    LEDClass* MuteL = nullptr;
    LEDClass* SoloL = nullptr;
    JustCont* SwLayer = nullptr;
    LayerContainer* dral_L = nullptr;
    fmContainer* FMLR = nullptr; // the FM page, shown by the FM buttons of an FM layer

    // Switches to a layer of the current channel and refreshes (shown when asked).
    void Edit_Layer(int layer, bool show);
    // Brings the header and the page to the layer on display.
    void UpdateLR();
    void ShowDRAL();
    // Shows the FM page at a scroll position in place of the layer page.
    void ShowFM(int position);
    // The view of the page a tab (0..5) moves to, for a standard or an FM layer.
    static int TabView(int tab, bool fm);
    void ClickTab(int tab);
    // A page button acts by its caption.
    void ClickPageButton(int index);
    // The header's caption: "01   name".
    static QString LayerCaption(int layer, const QByteArray& name);
    // Opens the rename pop-up over the layer's name; a committed name renames
    // the layer of the edit program and sends it.
    void RenameMe();

protected:
    void onActivated() override;
    void onInstrumentReturned() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_layerOnItsWay = false; // the return asked the layer: its activation asks the rest
    // Closes, saying why, when the channel's program has no such layer.
    void closeIfLayerGone();
    void showCaption();
    LAYR();
    void relabel(bool fm);
    void showSwitches();
    void showKeyRange();
    void setButK(bool down);
    // Takes the layer to edit and hands it to the header and the page.
    void setRef(LayerRef ref);

    // The layer the window edits.
    LayerRef m_ref = EditObjects::CurrentLayer();
};
