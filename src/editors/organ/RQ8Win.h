#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"

#include <QTimer>

#include <array>
#include <functional>
#include <vector>

class Button_Class;
class EnvASRClass;
class FunWinCon;
class QLabel;
class LCDClass;
class LscrollClass;
class MoonPanelClass;
class RQC_Panel;
class VtXVirPRGCont;

// The editor of an organ program on the current channel: a header with the
// section buttons and the program display over a page of sections that
// jumps from section to section. The sections show the organ, program-common
// and layer controls whose section codes they carry; edits go through the
// controls' owners, and every change the model announces for the current
// channel is shown in the section that hosts the parameter.
class RQ8Win : public EditorWindow<RQ8Win> {
    Q_OBJECT
public:
    static constexpr int kWidth = 1034;
    static constexpr int kHeight = 740;
    static constexpr int kPageTop = 62;
    // The user sizes the window up to this; the page scrolls by sections.
    static constexpr int kMaxWidthBeforeOpen = 1012;
    static constexpr int kMaxHeight = 600;

    // Creates the window, hidden, on first use.
    static RQ8Win& instance();
    // The editor command: shows the window for the current channel when its
    // program is an organ program; false (nothing shown) otherwise.
    static bool ShowForCurrentChannel();
    // Binds the command by which incoming controllers on the current channel
    // reach the editor; `slider` gives the controller of front-panel slider
    // 0..8, which plays drawbar 72 + i.
    static void StartUp(std::function<int(int slider)> slider);
    static inline std::function<int(int slider)> SliderController;
    // A controller the instrument sent on the current channel while the
    // window is open: the drawbars its sliders play and the switches and
    // settings the control map gives that controller take the value; nothing
    // is sent back.
    static void ControllerUpdate(int controller, int value);

    // Set by the organ file menu: the next activation asks for nothing.
    bool NoDump = false;

    // Redraws one parameter in the section that shows it; nothing when no
    // section does.
    void Par_SetValueK(int i);
    void Par_SetValueC(int i);
    void Par_SetValueL(int i);
    // Shows or hides drawbar-section control i.
    void Par_SetVisibleK(int i, bool visible);
    // Everything again from the caches (a received program).
    void DisplayAll();

    // Puts section n (0..8) under the header.
    void ArrControls(int n);
    int TopSection() const;

    // Controller input moved drawbar i: redrawn at the next 10 ms tick.
    void MarkDirty(int i);
    // A control that holds back its send: sent by the 100 ms timer, the last
    // control handed over replacing the one before.
    void SlowParChange(VtXVirPRGCont* control);

    // The header's commands, by index: 0 Edit, 1 File, 5 Write, 6 Params.
    void ButF_Click(int index);
    void ButARP_Click();
    // A click on a line of the program display: the name line opens the rename field.
    void LCD_Click(int line);
    // The rename field's text taken: the edit program gets the name and the
    // instrument its common part; an empty or unchanged name changes nothing.

    // A point of an ASR graph dragged: the parameter the point shows takes
    // the value (ASR 2 is the program's global one while its globals are on).
    void EnvASR_ValueChangedX(int graph, int64_t point, int64_t value);
    // Shows ASR 2, LFO 2 and functions 2 and 4 from the program's global
    // controls or from the layer's, as the edit program's globals say.
    void ApplyGlobals();

    RQC_Panel* Panel(const char* name) const;
    EnvASRClass* EnvASR(int index) const;
    QLabel* ASRCap(int index) const;
    QLabel* GLASR() const { return m_glasr; }
    QLabel* GLLFO() const { return m_gllfo; }
    // A section by name, the functions included.
    QWidget* Section(const char* name) const;
    // The header: the skinned panel behind the buttons and the display.
    MoonPanelClass* MoonC1() const { return m_header; }
    FunWinCon* Functions() const { return m_functions; }
    Button_Class* ButF(int index) const;
    Button_Class* ButARP() const { return m_butArp; }
    LCDClass* LCD() const { return m_lcd; }
    const std::vector<RQC_Panel*>& Panels() const { return m_panels; }
    Button_Class* SectionButton(int index) const;
    LscrollClass* ScrollMe() const { return m_scroll; }
    QTimer& ParTimer() { return m_parTimer; }
    QTimer& TimCC() { return m_timCC; }

protected:
    void onActivated() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    RQ8Win();
    void buildHeader();
    void buildCommands();
    void buildAsrGraphs();
    bool globalsOn() const;
    void showAsrPoint(int graph, int point, int64_t value);
    QPoint popupPoint(const QWidget* control) const;
    void follow();
    void rebindPanels();
    void sendHeld();
    void redrawDirty();
    void showCaptions();
    void ResizeMe();
    void routeTo(const VtXVirPRGCont* control);
    // Takes the program to edit and hands it to the sections.
    void setRef(LayerRef ref);

    // The channel whose organ program the window shows, layer 0.
    LayerRef m_ref = EditObjects::CurrentLayer();
    std::vector<RQC_Panel*> m_panels;
    bool m_opened = false;
    std::array<Button_Class*, 7> m_sectionButtons{};
    std::array<Button_Class*, 7> m_commandButtons{};
    Button_Class* m_butArp = nullptr;
    FunWinCon* m_functions = nullptr;
    MoonPanelClass* m_header = nullptr;
    std::array<EnvASRClass*, 2> m_envAsr{};
    std::array<QLabel*, 2> m_asrCap{};
    QLabel* m_glasr = nullptr;
    QLabel* m_gllfo = nullptr;
    LCDClass* m_lcd = nullptr;
    LscrollClass* m_scroll = nullptr;
    QTimer m_timCC;
    QTimer m_parTimer;
    std::array<bool, 101> m_dirty{};
    VtXVirPRGCont* m_parRef = nullptr;
};
