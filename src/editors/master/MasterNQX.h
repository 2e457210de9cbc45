#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/InstrumentOperation.h"

#include <QWidget>

class Button_Class;
class CMN_MST_Panel;
class OperationLine;
class QLabel;

// The "Global Settings" window: the Main 1, Main 2 and MIDI panels of the
// global parameters. While it is open the instrument is in its global mode;
// each activation asks for the master MIDI block, whose arrival refreshes the
// panels and asks for the edit block, one instrument operation each. A block
// that does not come in time is said in the window.
class MasterNQX : public EditorWindow<MasterNQX, QWidget> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MasterNQX)
public:
    static constexpr int kWidth = 788;
    static constexpr int kHeight = 431;
    // The window, created hidden on first use.
    static MasterNQX& instance();
    // Shows the window and brings it to the front.
    static void ShowMe();
    // Binds the commands that open the window.
    static void StartUp();

    CMN_MST_Panel& CMN_MST_main1() const { return *m_main1; }
    CMN_MST_Panel& CMN_MST_main2() const { return *m_main2; }
    CMN_MST_Panel& CMN_MST_main3() const { return *m_main3; }
    Button_Class& ExitC() const { return *m_exit; }
    // What the window says about the instrument's answers; empty while all came.
    QString AnswerNote() const;

    // Redraws global parameter param on the panel that lists it.
    void Par_SetValue(int param);
    // After a received master MIDI block: its 27 rows and the tempo.
    void Display_MIDI();
    // After a received master edit block.
    void Display_EDIT();

protected:
    void onActivated() override;
    void onInstrumentReturned() override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    MasterNQX();
    enum class Waiting { Nothing, Midi, Edit };
    void blockArrived(int block);
    // Asks for a master block through the window's operation.
    void ask(Waiting block);
    void ended(const InstrumentOperation::Result& result);
    void say(const QString& text);

    CMN_MST_Panel* m_main1 = nullptr;
    CMN_MST_Panel* m_main2 = nullptr;
    CMN_MST_Panel* m_main3 = nullptr;
    Button_Class* m_exit = nullptr;
    QLabel* m_note = nullptr;
    OperationLine* m_ask = nullptr;
    Waiting m_waiting = Waiting::Nothing;
    bool m_opened = false;
    bool m_closed = false;
    bool m_notReceived = false; // the note says the panels are not the instrument's
};
