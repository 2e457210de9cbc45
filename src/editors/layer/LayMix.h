#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"
#include "params/GEN_StrLayer_Module.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Button_Class;
class LEDClass;
class ParameterLAY;
class Picture;
class QScrollBar;

// The layer mixer: the layers of the current channel's edit program as rows
// (mute and solo LEDs, stereo switch, two keymap pickers and five value
// columns), the five column choosers that bind a layer parameter to each
// column, and the column favourites. Every edit goes through the layer page's
// control of its parameter, so it is stored, sent and shown as any layer edit;
// the rows follow the model's announcements while the window exists.
class LayMix : public EditorWindow<LayMix> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LayMix)

public:
    static constexpr int kWidth = 1018;
    static constexpr int kHeight = 555;
    static constexpr int kRows = 32;
    static constexpr int kColumns = 5;
    static constexpr int kRowPitch = 90;
    static constexpr int kParkTop = -4000; // value-column top of row 0 when scrolled away

    // Creates and opens the window (hidden) on first use.
    static LayMix& instance();

    // Shows the window with rows 0 to lastRow (the layer count minus one).
    void ShowMe(int lastRow);
    // The program common window's command: the mixer, opened when needed,
    // with the rows of the current program.
    static LayMix& OpenForCurrentChannel();
    // Offers that command; the mixer closes with the program common window.
    static void StartUp();
    // Asks the instrument for the whole edit program of the current channel.
    void ReceiveData();
    // The Receive button: the whole program fetched behind the small receive
    // window, with its time-out; the routing columns are shown again after.
    void ReceiveWithProgress();
    // The columns bound to an output or layer-effect routing parameter show
    // every layer's value again.
    void RefreshRoutingColumns();
    void ResizeMe();

    // Binds column to a layer parameter: the choice and the column's look.
    void SetParLayControl(int column, int parameter);
    // Prepares the value control of (column, layer) for the parameter bound
    // to the column: look, range, the layer's value and whether it shows.
    void PrepareMix(int channel, int layer, int parameter, int column);
    // After parameter changed on row, the other columns of the row that
    // depend on it follow (ranges after "Timbre Shift", the effect columns
    // after "Layer FX Mode"); column -1 when the change came from elsewhere.
    void UpdateOther(int column, int row, int parameter);
    // Value entry by pop-up for a value control.
    void Showpopup(int parameter, int row, QPoint at, int64_t value);
    // Binds the five columns to a favourite's parameters, left to right.
    void ApplyARR(const GEN_StrLayer_Module::Favourite& favourite);

    // The control sets; null where a set has no such member.
    Button_Class* ButC(int index) const;
    ParameterLAY* LabP(int column) const;
    ParameterLAY* ParS(int row) const;
    ParameterLAY* ParK1(int row) const;
    ParameterLAY* ParK2(int row) const;
    ParameterLAY* ParL(int column, int row) const;
    LEDClass* MuteL(int row) const;
    LEDClass* SoloL(int row) const;
    QScrollBar* ScrollB() const { return m_scroll; }

    int CCount = 0;  // last row shown
    int MostTop = 0; // row at the top (the scroll position)
    int ActCnt = 0;  // control the pointer last entered: 100+r, 200+r, 300+r, 400+c, 1000(c+1)+r
    int Spacer_Q = kRowPitch;
    std::array<int, kColumns> CTM{};
    std::array<int, kColumns> LW{};
    std::array<bool, kColumns> HB{};
    // The favourites; read from the file on the first use of "Favorites",
    // written back (atomically) when the window closes.
    GEN_StrLayer_Module::Favourites LFav;
    bool ReadWriteLayF_ON = false;

    // The control-set handlers.
    void ButC_Click(int index);
    void LabP_ShowMenu(int column);
    void LabP_ValueChanged(int column, int64_t value);
    void MuteL_Click(int row, int64_t state);
    void SoloL_Click(int row, int64_t state);
    void ParS_ValueChanged(int row, int64_t value);
    void ParK_ValueChanged(int slot, int row, int64_t value);
    void ParK_ShowMenu(int slot, int row);
    void ParV_ValueChanged(int column, int row, int64_t value);
    void ParV_ShowMenu(int column, int row);
    void ScrollB_ValueChanged();
    // True when the key was handled here.
    bool Event_KeyDown(const QString& key, bool commandKey = false);

protected:
    void onActivated() override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LayMix();
    void Event_Open();
    void buildForm();
    void buildRow(int row);
    void buildBand();
    void follow();
    void placeRow(int row, int top);
    void showRowVisibility(int row);
    void showFixedControls(int row);
    void showCell(int column, int row);
    void showLayerParameter(int channel, int layer, int parameter);
    void applyToLayer(int row, int parameter, int64_t value);
    ParameterLAY* activeControl() const;
    bool rowExists(int row) const;
    int layerCount() const;
    // Layer row's value of a layer parameter; 0 where there is none.
    int64_t layerValue(int row, int parameter) const;

    // The channel whose program the rows show.
    LayerRef m_ref = EditObjects::CurrentLayer();

    std::array<Button_Class*, 4> m_butC{};
    std::array<ParameterLAY*, kColumns> m_labP{};
    std::array<std::array<ParameterLAY*, kRows>, kColumns> m_parL{};
    std::array<ParameterLAY*, kRows> m_parS{};
    std::array<ParameterLAY*, kRows> m_parK1{};
    std::array<ParameterLAY*, kRows> m_parK2{};
    std::array<LEDClass*, kRows> m_muteL{};
    std::array<LEDClass*, kRows> m_soloL{};
    QScrollBar* m_scroll = nullptr;
    std::shared_ptr<Picture> m_band; // the row band, drawn once
    bool m_closing = false;
};
