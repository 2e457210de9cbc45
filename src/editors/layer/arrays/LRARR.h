#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"

#include <QHash>
#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class Button_Class;
class LEDClass;
class ParameterControl;
class ParameterLAY;
class QLabel;
class QScrollArea;
class QStackedWidget;

// The layer array: every layer of the current channel's edit program on a
// row of its own, on two pages. Keymaps: mute, solo, Key Map 1, Stereo and
// Key Map 2 (stereo layers only). Controls: one chosen layer parameter for
// every layer, with its chooser above the rows. The 32 rows of each page sit
// in a scroll area. Rows show the model and follow its announcements; a
// row's edit takes the layer page control of its parameter, so it is stored,
// announced and sent like any layer edit.
class LRARR : public EditorWindow<LRARR, QWidget> {
public:
    static constexpr int kWidth = 434;
    static constexpr int kHeight = 746;
    static constexpr int kRows = 32;
    static constexpr int kPageTop = 24;

    // The one window, created hidden on first use.
    static LRARR& instance();
    static bool exists();

    int CCount = 0;    // last row ShowMe shows
    int CTM = 0;       // kind of the Controls rows
    int LW = 0;        // value-box width of the Controls rows
    bool HB = false;   // bevel of the Controls rows
    int Spacer_Q = 20; // row pitch of the Controls page
    int ActCnt = 0;    // the row control the arrows and Return act on (100+i Key Map 1, 200+i Key Map 2,
                       // 300+i Stereo, 400 the chooser, 1000+i a Controls row)
    int Spacer_K = 26; // row pitch of the Keymaps page
    int PARANO = 0;    // layer parameter of the Controls rows

    QStackedWidget* PageP = nullptr;
    std::array<QScrollArea*, 2> Pages{};
    std::array<Button_Class*, 2> ButC{};
    ParameterLAY* LabP = nullptr;
    QLabel* ST = nullptr;
    std::array<ParameterLAY*, kRows> ParV{};
    std::array<ParameterLAY*, kRows> ParS{};
    std::array<ParameterLAY*, kRows> ParK1{};
    std::array<ParameterLAY*, kRows> ParK2{};
    std::array<LEDClass*, kRows> MuteL{};
    std::array<LEDClass*, kRows> SoloL{};

    // The text a control of these windows shows for value v: a parameter's
    // name for the chooser, else the value's text for the control's layer.
    static QString ValueText(const ParameterControl& control, int64_t v);
    // Shows v with its text; reports nothing.
    static void Display(ParameterControl& control, int64_t v);

    // Shows rows 0..lastRow with layer parameter n on the Controls page.
    void ShowMe(int lastRow, int n);
    // Makes n the Controls rows' parameter and rebuilds them.
    void SetParamet(int n);
    // Records n and takes the rows' look for it (a number without one keeps the look).
    void SetParLayControl(int n);
    // Rebuilds row i for parameter n from the channel's edit program; shows nothing new, sends nothing.
    void PrepareMix(int channel, int i, int n);
    // The value menu of row i (parameter n, shown value v) at a screen position.
    void Showpopup(int n, int i, int x, int y, int64_t v);

    void ButC_Click(int page);
    void ParV_ValueChanged(int i, int64_t v);
    void ParV_ShowMenu(int i);
    // Stereo, Key Map 1 and Key Map 2 of row i.
    void ParKeymap_ValueChanged(int i, int parameter, int64_t v);
    void ParK_ShowMenu(int i, int slot);
    void LabP_ValueChanged(int64_t m);
    void LabP_ShowMenu();
    void MuteL_Click(int i, int64_t s);
    void SoloL_Click(int i, int64_t s);
    // A typed key by its first byte; true when handled.
    bool KeyDown(const QString& key, bool commandKey = false);
    // The control ActCnt names, or none.
    ParameterControl* ActiveControl() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LRARR();
    void rebuildRows(int n);
    void fitPages();
    void showKeymapRow(int i);
    void showSwitches();
    void showRowValue(int i);
    void followModel();
    void watch(QWidget* control, int code);

    // The channel whose layers the rows show.
    LayerRef m_ref = EditObjects::CurrentLayer();
    QHash<QObject*, int> m_codes;
};
