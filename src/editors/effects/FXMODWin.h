#pragma once

#include "windows/frame/EditorWindow.h"
#include "editors/effects/FXVPClass.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <memory>

class Button_Class;
class EnvASRClass;
class HSlider;
class LscrollClass;
class QLabel;
class RenameContainer;
class VtXCCont;

// The scrolled content of the routing page: 30 rows, 100 pixels apart, each
// with its five row controls, its caption "Mod: n", its information label and
// its controller knob. Controls are drawn and hit in content coordinates.
class FXModRows : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kRowPitch = 100;
    static constexpr int kLabelLeft = 426;
    static constexpr int kLabelTop = 40;
    static constexpr int kLabelWidth = 180;
    static constexpr int kLabelHeight = 20;
    static constexpr int kKnobLeft = 616;

    explicit FXModRows(QWidget* parent);
    ~FXModRows() override;

    VtXCCont& CC_Cnt(int row) const { return *m_knobs[size_t(row)]; }
    // Per row: whether the row shows an information item, and which.
    std::array<bool, 30> InfoON{};
    std::array<int, 30> InfoStrNo{};
    const FXVPClass* Info = nullptr;

    // The row whose information label lies at (x, y), or -1.
    int Find_MP(int x, int y) const;
    // The row controls and the knobs, in hit-test order.
    void Rebuild();

signals:
    void labelClicked(int row);
    // After a press on a box or parameter field: its index and value.
    void MOD_Changed(int index, int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool Event_MouseDown(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void Event_MouseMove(int x, int y) override;

private:
    std::array<std::unique_ptr<VtXCCont>, 30> m_knobs;
    int m_msX = 0;
    int m_msY = 0;
};

// The routing page: the rows' viewport, its scroll bar and the rename panel.
class FXMODCon : public QWidget {
    Q_OBJECT
public:
    explicit FXMODCon(QWidget* parent);

    FXModRows& Rows() const { return *m_rows; }
    LscrollClass& ScrollMe() const { return *m_scroll; }
    RenameContainer& RenameCon() const { return *m_rename; }
    FXVPClass INFOFX;
    int TopCnt() const { return m_top; }

    // Scrolls to whole row `position`; an unfinished rename stays.
    void SetTop(int position);
    // The page reaches from its top down to height; the scroll range follows.
    void ResizeMe(int width, int height);
    // Which fields each row shows, from the rows' boxes.
    void UpdateMeFM();
    // Decodes the chain's information page into the labels and knobs; a
    // refused page changes nothing.
    void UpdateMeVP(const MemoryBlock& record);
    // Redraws row control slot (0..149), and the row's other fields after a box change.
    void Par_SetValueFXM(int slot);
    void MP_Click(int row);

signals:
    // A changed information text, to be sent.
    void infoRenamed();

private:
    QWidget* m_viewport = nullptr;
    FXModRows* m_rows = nullptr;
    LscrollClass* m_scroll = nullptr;
    RenameContainer* m_rename = nullptr;
    int m_top = 0;
};

// The function, LFO and ASR pages: a page host over the controls of their
// slots, looked up at every showing (the controls are made anew at each
// opening of the window), with their static captions.
class FXFieldPanel : public VtxPageHost {
    Q_OBJECT
public:
    enum class Kind { Functions, Lfo, Asr };
    FXFieldPanel(QWidget* parent, Kind kind);

    Kind PanelKind() const { return m_kind; }
    // Takes the controls of its slots and shows their values.
    void ShowMe();
    // Redraws the control at slot (and moves an ASR graph point).
    void Par_SetValueF(int slot);
    EnvASRClass& EnvASR(int n) const { return *m_graphs[size_t(n)]; }
    // The slider under function input slot (112..119).
    HSlider& SliD(int slot) const { return *m_sliders[size_t(slot - 112)]; }
    const std::vector<int>& Slots() const { return m_slots; }

signals:
    // After a press on a box-kind control: its index and value.
    void MOD_Changed(int index, int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool Event_MouseDown(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
    Kind m_kind;
    std::vector<int> m_slots;
    std::array<EnvASRClass*, 2> m_graphs{};
    std::array<HSlider*, 8> m_sliders{};
};

// "FX Mods": the modulation of the chain being edited as four pages
// (routings, ASRs, LFOs, functions). Opening asks for the chain; every chain
// reply refreshes all four pages and is followed by the information page.
// Edits are sent as they are made; a box or source change of a routing reads
// the chain again under the transfer window, and every press on a box field
// of a page asks for the chain again.
class FXMODWin : public EditorWindow<FXMODWin, QDialog> {
    Q_OBJECT
public:
    // The base's overloads stay callable beside this class's own.
    using QDialog::open;
    static constexpr int kWidth = 821;
    static constexpr int kHeight = 422;

    static FXMODWin& instance();
    static bool exists();
    // Loads the chain into the controls and opens the window for the chain editor's context.
    static void ShowFXMODS(int context);
    // Binds the command and the owner of the controls.
    static void StartUp();

    int ArrType = 0;
    int C_Layer = 0;

    FXMODCon& FXMOD() const { return *m_rows; }
    FXFieldPanel& FXFUN() const { return *m_fun; }
    FXFieldPanel& FX_LFO() const { return *m_lfo; }
    FXFieldPanel& FX_ASR() const { return *m_asr; }
    Button_Class& Button(int index) const { return *m_buttons[size_t(index)]; } // 0 Modulation .. 5 Write
    Button_Class& ExitC() const { return *m_exit; }

    void Arrange(int page);
    void ResizeMe();
    // The chain request of "Receive".
    void FX_CHAIN_REQ();
    // A panel's press on a box field asks for the chain after this pause, once per press.
    static inline int ModChangedMs = 100;
    // "Write": the chain write dialog for the chain editor's chain.
    void WriteChain();
    // Sends the information page under the transfer window ("Sending FX Mod Info ").
    void SendInfo();
    // Reads the chain again under the transfer window; a failure is told.
    void Reread();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void onActivated() override;

private:
    FXMODWin();
    Q_DISABLE_COPY_MOVE(FXMODWin)
    void open(int context);
    void chainArrived(int chain);
    void fieldChanged(int chain, int offset);
    void infoArrived(int chain);

    FXMODCon* m_rows = nullptr;
    FXFieldPanel* m_fun = nullptr;
    FXFieldPanel* m_lfo = nullptr;
    FXFieldPanel* m_asr = nullptr;
    std::array<Button_Class*, 6> m_buttons{};
    Button_Class* m_exit = nullptr;
    QLabel* m_stat = nullptr;
};
