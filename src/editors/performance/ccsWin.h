#pragma once

#include "windows/frame/EditorWindow.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class OperationLine;

class Button_Class;
class LCDClass;
class SQ_ScrollClass;
class SeqCC_Class;
class SeqCC_Group;
class StepScroll_Class;
class ccIndClass;

// The editor of the CC sequencer of the current channel's edit program (701)
// or of the zone being edited (713): four step lanes with their settings, the
// settings the lanes share, the length and step scrollers, the run indicators
// and Write, Copy From and Receive. It asks for the sequencer each time it
// comes to the front and shows what the block holds whenever the block of
// the current channel changes.
class ccsWin : public EditorWindow<ccsWin> {
    Q_OBJECT
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 752;
    static constexpr int kProgram = 701;
    static constexpr int kZone = 713;

    static ccsWin& instance();
    // Binds the window's openers and the indicators' feed.
    static void StartUp();
    ~ccsWin() override;

    int DomainType = 0;
    std::array<int, 4> indCC{};

    void ShowMe(int domainType);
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
    QTimer* TMindic(int i) const { return m_timers[size_t(i)]; }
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
    void askSequencer(int mode, int channel);

    std::array<SeqCC_Group*, 5> m_groups{};
    std::array<SeqCC_Class*, 4> m_lanes{};
    std::array<ccIndClass*, 4> m_ind{};
    std::array<QTimer*, 4> m_timers{};
    SQ_ScrollClass* m_len = nullptr;
    StepScroll_Class* m_steps = nullptr;
    LCDClass* m_lcd = nullptr;
    Button_Class* m_write = nullptr;
    Button_Class* m_copy = nullptr;
    Button_Class* m_receive = nullptr;
    int m_shown = -1; // the channel or zone whose block the window shows
    OperationLine* m_ask = nullptr;
};
