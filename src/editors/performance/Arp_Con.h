#pragma once

#include "platform/LifeToken.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Button_Class;
class LCDClass;
class OperationLine;
class QLabel;
class VtXVirPRGCont;
class ZoneKeyClass;

// The arpeggiator window's settings panel: the 23 parameter controls of a
// program's (701) or a zone's (713) arpeggiator laid out by arpeggiator mode,
// the key-range bar, the preset display and the button row. It asks for the
// arpeggiator again 200 ms after the mode or the step count changed.
class Arp_Con : public VtxPageHost {
    Q_OBJECT
public:
    // The base's overloads stay callable beside this class's own.
    using VtxPageHost::setVisible;
    static constexpr int kControls = 23;

    explicit Arp_Con(QWidget* parent = nullptr);
    ~Arp_Con() override;

    // Builds the controls for a domain and for what it edits: the program on
    // channel, or zone of the edit multi.
    void Initilize(int64_t domain, int channel, int zone);
    // The layout of the mode in ARP_VAL(9): Off, Classic or Step Sequencer.
    void UpdateARP();
    void Mode_0();
    void Mode_1();
    void Mode_2();
    void placeLimitOption(bool stepSequencer);
    void Par_SetValueS(int n);
    void Par_SetVisibleS(int n, bool visible);
    // The control strictly under (x, y) among the active ones, or -1.
    int FindControl(int x, int y) const;
    // The arpeggiator is asked for once, 200 ms from now.
    void Changed_StepNumber();
    // What the Receive button and the timer ask for.
    // Asks for the arpeggiator settings through one operation; a reply that
    // does not come ends it with a message that offers to ask again.
    // byUser: its Receive button (offers to ask again after a No too).
    void RequestArp(bool byUser = false);
    OperationLine* Asking() const { return m_ask; }
    // A captured key range into the key-zone controls and the bar.
    void PutKeyRange(int low, int high);

    VtXVirPRGCont* Control(int n) const;
    // Whether the control still lives: a panel's control goes with its
    // window, which a menu's loop may close; any other control always lives.
    static LifeToken::Watch Watched(const VtXVirPRGCont& control);
    const std::vector<int>& CntP() const { return m_cntP; }
    int64_t ModeX = 0;
    int Channel() const { return m_channel; }
    int Zone() const { return m_zone; }

    ZoneKeyClass* ParKZ() const { return m_parKZ; }
    QLabel* KeyLab() const { return m_keyLab; }
    LCDClass* aLCD() const { return m_lcd; }
    QTimer& TimerReqArp() { return m_timer; }
    Button_Class* ButWRITE() const { return m_write; }
    Button_Class* ButCOPY() const { return m_copy; }
    Button_Class* ButMD() const { return m_mode; }
    Button_Class* ButRQ() const { return m_receive; }

signals:
    // The window's title while the Mode of a zone is pressed, and after.
    void TitleWanted(const QString& title);
    // The wheel over the preset display stepped "Arp Preset" to n.
    void PresetStepped(int64_t n);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void Event_MouseMove(int x, int y) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ButMD_Click();
    void setVisible(std::initializer_list<int> numbers, bool visible);
    bool zone() const;

    std::array<std::unique_ptr<VtXVirPRGCont>, kControls + 1> m_par;
    std::vector<int> m_cntP;
    int m_channel = 0;
    int m_zone = 0;
    int m_curCnt = -1;
    int m_msX = -1;
    int m_msY = -1;
    ZoneKeyClass* m_parKZ = nullptr;
    QLabel* m_keyLab = nullptr;
    LCDClass* m_lcd = nullptr;
    QTimer m_timer;
    OperationLine* m_ask = nullptr;
    Button_Class* m_write = nullptr;
    Button_Class* m_copy = nullptr;
    Button_Class* m_mode = nullptr;
    Button_Class* m_receive = nullptr;
};
