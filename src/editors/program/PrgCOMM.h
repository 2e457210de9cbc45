#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"
#include "ui/widgets/popups/MenuTree.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>

class Button_Class;
class CMN_ComCon;
class CMN_FXCon;
class LCDClass;
class LayerSumCon;
class ModEditCont;
class PadsCon;

// "Program Common": the editor of the current channel's program when it is a
// standard program (organ programs have their own editor). A header with the
// commands and the program display sits over the layer strip and one of two
// pages, the common parameters or the effect routing. Each real activation
// asks the instrument for the program's common part and layer summaries
// 50 ms later; the replies reach the window through the model's notifications.
class PrgCOMM : public EditorWindow<PrgCOMM, QWidget> {
    Q_OBJECT
public:
    static constexpr int kWidth = 955;
    static constexpr int kHeight = 600;
    static constexpr int kMinWidth = 935;
    static constexpr int kMinHeight = 250;
    static constexpr int kRequestDelayMs = 50;
    static constexpr int kPadsTop = 60;

    // The window, created hidden on first use.
    static PrgCOMM& instance();
    // The editor command: shows the window for the current channel unless its
    // program is an organ program (false, nothing shown).
    static bool ShowForCurrentChannel();
    // Binds what the rest of the program reaches the window through: the
    // request after a mono or portamento edit, the owner of the program's
    // extra rows, the note indicator.
    static void StartUp();

    // Set by the File menu: the next activation asks for nothing.
    bool NoDump = false;
    int ArrType = 0;
    bool pads_on = false;

    QWidget* MoonC() const { return m_moon; }
    // ButC 0..13 (nothing for another index).
    Button_Class* ButC(int index) const;
    Button_Class* ButMod() const { return m_butMod; }
    Button_Class* ButVPT() const { return m_butVPT; }
    Button_Class* ButCCseq() const { return m_butCCseq; }
    LCDClass* LCD() const { return m_lcd; }
    LayerSumCon* LSUM() const { return m_lsum; }
    CMN_FXCon* CMN_FX() const { return m_fx; }
    CMN_ComCon* CMN_Com() const { return m_com; }
    ModEditCont* ModEdit() const { return m_modEdit; }
    PadsCon* PAD() const { return m_pads; }
    QTimer& Dreq() { return m_dreq; }

    // Page 1 common parameters, 2 effect routing, any other neither.
    void ArrangeComm(int n);
    // The common values both pages show, again from the caches.
    void DisplayProg();
    // Shows common parameter n on the page that holds it, with the rules of
    // the mono and portamento parameters.
    void Par_SetValueC(int n);
    void Par_SetVisibleC(int n, bool visible);
    void EXTRA_Update(int n);

    // Commands.
    void ButC_Click(int index);
    void ShowPads();
    // The remove and duplicate menus: one item per layer of the strip.
    MenuTree LayerMenu(const QString& prefix) const;
    void PopRemLayers(QPoint at);
    void PopDuplLayers(QPoint at);
    // Where a command's menu opens: the bottom-left corner of its button.
    QPoint MenuPoint(const Button_Class* button) const;

signals:
    // The window is closing: the windows that belong to it close too.
    void Closing();

protected:
    void onActivated() override;
    void onInstrumentReturned() override;
    // The channel's common and layer summaries, from the instrument.
    void askProgram();
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    PrgCOMM();
    void buildHeader();
    void follow();
    void showProgram();
    void showSoloMute();
    void ModEdit_OnShow();
    void ModEdit_OnHide();
    Button_Class* makeButton(QWidget* parent, const QString& caption, QRect at, const QString& tip);
    // Takes the channel to edit and hands it to the panes.
    void setRef(LayerRef ref);

    // The channel whose program the window edits.
    LayerRef m_ref = EditObjects::CurrentLayer();
    QWidget* m_moon = nullptr;
    std::array<Button_Class*, 14> m_butC{};
    Button_Class* m_butMod = nullptr;
    Button_Class* m_butVPT = nullptr;
    Button_Class* m_butCCseq = nullptr;
    LCDClass* m_lcd = nullptr;
    LayerSumCon* m_lsum = nullptr;
    CMN_FXCon* m_fx = nullptr;
    CMN_ComCon* m_com = nullptr;
    ModEditCont* m_modEdit = nullptr;
    PadsCon* m_pads = nullptr;
    QTimer m_dreq;
    // The window has asked for the program's common part and not had it yet.
    bool m_awaitsCommon = false;
    // Opened by the editor command, and the answer to its own request has not come yet.
    bool m_opening = false;
    // The program whose layers the layer rows show.
    int64_t m_rowsOf = -1;
    void showLayerRowsOf(const NQ1ProgClass& p, int64_t program);
    int m_visMoon = 0;
    int m_leftModEdit = 0, m_leftLSUM = 0, m_leftFX = 0, m_leftCom = 0;
};
