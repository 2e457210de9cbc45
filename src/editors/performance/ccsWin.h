#pragma once

#include "model/EditObjects.h"
#include "platform/WaitClock.h"
#include "windows/frame/EditorWindow.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class OperationLine;

class Button_Class;
class CCS_Class;
class LCDClass;
class SQ_ScrollClass;
class SeqCC_Class;
class SeqCC_Group;
class StepScroll_Class;
class ccIndClass;

// The editor of the CC sequencer of the current channel's edit program (701)
// or of the zone being edited (713): four step lanes with their settings, the
// settings the lanes share, the length and step scrollers, the run indicators
// and Write, Copy From and Receive. It is handed the program (its channel) or
// the zone it edits, takes them again as it comes to the front, when a
// channel or a zone is chosen, asks for the sequencer each time it comes to
// the front and shows what the block holds whenever that block changes.
class ccsWin : public EditorWindow<ccsWin> {
    Q_OBJECT
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 752;
    // Where the screen does not hold the whole window, it opens as much shorter
    // as it takes, down to the bottom of its lanes.
    static constexpr int kLeastHeight = 724;
    static constexpr int kProgram = 701;
    static constexpr int kZone = 713;
    static constexpr int kIndicatorMs = 800; // a lane's run indicator goes out this long after its controller
    // Beside the name while the window shows the editor's own sequencer
    // because the instrument's did not come when asked for.
    static inline const QString kNotReceived = QStringLiteral("not received");

    static ccsWin& instance();
    // Binds the window's openers and the indicators' feed.
    static void StartUp();
    ~ccsWin() override;

    int DomainType = 0;
    std::array<int, 4> indCC{};

    // Opens on the sequencer of the program of ref's channel, or of the zone.
    void ShowMe(LayerRef program);
    void ShowMe(ZoneRef zone);
    // The channel whose edit program holds the sequencer edited: the
    // program's, or the zone's number (a zone's sequencer is kept there).
    int Target() const { return DomainType == kZone ? m_zone.zone : m_program.channel; }
    // The open window's Target(), for the chooser and the library beside it;
    // the current channel without a window.
    static int EditedChannel();
    void ResizeMe();
    void Display_CCS();
    void Display_Param(int parameter, int group);
    void set_CC_SeqLength(int position);
    void set_CC_Mode(int lane);
    void set_CC_sync();
    void set_CC_indicators();
    void Fire_Indicator(int controller, int value);
    void TMindic_Action(int lane);
    void undo_CC();
    void undo_CC_Add();
    void undo_CC_Apply();
    void undo_CC_Redo();
    void ButWRITE_Click();
    void ButCOPY_Click();
    void ButRQ_Click();

    SeqCC_Class* SeqCC(int i) const { return m_lanes[size_t(i)]; }
    SeqCC_Group* CCgroup(int i) const { return m_groups[size_t(i)]; }
    ccIndClass* ccInd(int i) const { return m_ind[size_t(i)]; }
    Platform::WaitTimer* TMindic(int i) const { return m_timers[size_t(i)]; }
    SQ_ScrollClass* Scr_Len() const { return m_len; }
    StepScroll_Class* StepSc() const { return m_steps; }
    LCDClass* ccsLCD() const { return m_lcd; }
    Button_Class* ButWRITE() const { return m_write; }
    Button_Class* ButCOPY() const { return m_copy; }
    Button_Class* ButRQ() const { return m_receive; }
    // The wait for the sequencer asked for; it ends with a message when the
    // sequencer does not come, and Escape cancels it.
    OperationLine* Asking() const { return m_ask; }

protected:
    void onActivated() override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ccsWin();
    void follow();
    void ccsLCD_Click();
    void stepChanged(int lane, int step, int value);
    // Asks for the sequencer of the program of channel (mode 0) or of zone channel (mode 1).
    // byUser: the Receive button (a wait that does not come offers to ask again after a No too).
    void askSequencer(int mode, int channel, bool byUser = false);
    void open(int domainType);
    CCS_Class* block() const;
    // The groups' context follows what the window edits.
    void handTarget();
    // The display's second line: whether what it shows came from the instrument.
    void showReceived();

    std::array<SeqCC_Group*, 5> m_groups{};
    std::array<SeqCC_Class*, 4> m_lanes{};
    std::array<ccIndClass*, 4> m_ind{};
    std::array<Platform::WaitTimer*, 4> m_timers{};
    SQ_ScrollClass* m_len = nullptr;
    StepScroll_Class* m_steps = nullptr;
    LCDClass* m_lcd = nullptr;
    Button_Class* m_write = nullptr;
    Button_Class* m_copy = nullptr;
    Button_Class* m_receive = nullptr;
    int m_shown = -1; // the channel or zone whose block the window shows
    LayerRef m_program = EditObjects::CurrentLayer();
    ZoneRef m_zone = EditObjects::CurrentZone();
    OperationLine* m_ask = nullptr;
    int m_asked = -1;   // the channel or zone asked for last
    int m_notRead = -1; // the channel or zone whose sequencer did not come when asked for; -1 none
};
