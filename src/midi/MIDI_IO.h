#pragma once

#include "platform/WaitClock.h"
#include "windows/frame/EditorWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class MChannelClass;
class MSButton;
class msCheckClass;

// The MIDI Setup window: port choice, controller keyboard, SysEx chunk sizes,
// note-play channel and velocity, and the connection status line. One
// instance, created hidden on first use.
class MIDI_IO : public EditorWindow<MIDI_IO> {
public:
    static MIDI_IO& instance();
    static bool exists();

    // The note-play channel 0..15 of the on-screen and computer keyboards.
    static inline int* NoteChannel = nullptr;

    // Port lists (list boxes of two columns: number, display name).
    // DisplayDevices lists the ports anew and asks the instrument who it is;
    // ShowPorts shows the lists as they are, selecting the connected ports.
    void DisplayDevices();
    void ShowPorts();
    void SetMIDIControlPort(int row);
    void M_Activate();
    void M_Open() {}
    bool DeviceList_Changed();
    void cbi_Change();
    void Cbo_Change();
    void cbk_Change();
    void ChKbd_Clicked();

    // The connection's words as the connection (midi/Connection) has them:
    // blinking while they say what is missing, steady once it answered.
    void ShowConnection();
    void SetViews(int view);
    void Action_TVO() {}
    void Action_NQ2() {}
    void Action_TK3() {}
    void Action_TVL() {}
    void Action_W51() {}

    // Timer actions.
    void TimerConn_Action();
    void TimerNote_Action();

    QPushButton* Welcl = nullptr;
    QLabel* StatC = nullptr;
    QPushButton* Gtt = nullptr;
    QSlider* SliderVol = nullptr;
    std::array<QLabel*, 7> Captions{};
    QComboBox* ChunkIN = nullptr;
    QComboBox* ChunkOUT = nullptr;
    QLabel* BUFF_Cap_in = nullptr;
    QLabel* BUFF_Cap_out = nullptr;
    QLabel* LabVol = nullptr;
    QTableWidget* cbk = nullptr;
    QTableWidget* cbi = nullptr;
    QTableWidget* Cbo = nullptr;
    MSButton* MSButton1 = nullptr;
    MSButton* MSButton2 = nullptr;
    MSButton* MSButton3 = nullptr;
    QLabel* cbi_LB = nullptr;
    QLabel* cbo_LB = nullptr;
    QLabel* cbk_LB = nullptr;
    MChannelClass* MChannel = nullptr;
    QLabel* mSChanCap = nullptr;
    QLabel* ChKbd_LB = nullptr;
    msCheckClass* ChKbd = nullptr;
    MSButton* MSButBuff = nullptr;
    QLabel* NoMidiService = nullptr; // says why the lists are empty when there is no MIDI at all

    QTimer WinMIDITimer; // 100 ms: Windows client idle (nothing starts it)
    QTimer TimerNote;    // nothing starts it: a computer-keyboard note ends when its key's release arrives
    QTimer SpeakTmr;     // nothing starts it: spoken text waits on the speech module's own 10 ms timer
    QTimer TimerConn;    // 500 ms: blink "Not Connected", follow the port lists

    void SetChannel(int channel); // shows the note-play channel without storing it

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void onActivated() override;

private:
    MIDI_IO();
    static int selectedRow(const QTableWidget* list);
    static void selectRow(QTableWidget* list, int row);
    // The connected port's row; no row when none is connected.
    static void selectRemembered(QTableWidget* list, int& number);
    void fillList(QTableWidget* list, int count, const std::array<QString, 65>& names);
    void chunkChanged(QComboBox* list, int& size);

    static inline QPointer<MIDI_IO> s_instance;
    bool m_noService = false;
    bool m_listsStyled = false;
};
