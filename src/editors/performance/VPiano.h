#pragma once

#include "windows/frame/EditorWindow.h"

#include <QWidget>

class Button_Class;
class GrandPiano_Class;
class LabelClass;
class ParameterP;
class QLabel;
class QSlider;

// "Piano": a clickable keyboard with pitch and modulation wheels, sustain,
// the channel, velocity and octave boxes, the chord chooser and the
// transparency pop-up. Notes and wheels go out at once on the piano channel;
// notes and wheels arriving on that channel show on it. Closing hides it.
class VPiano : public EditorWindow<VPiano> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VPiano)

public:
    static constexpr int kWidth = 841;
    static constexpr int kHeight = 120;
    // The slot of the window transparency it keeps.
    static constexpr int kTransparencySlot = 9;

    static VPiano& instance();
    // Binds the piano's command and the incoming notes and wheels it follows.
    static void StartUp();

    GrandPiano_Class* GrandP() const { return m_piano; }
    ParameterP* SlidMd() const { return m_mod; }
    ParameterP* SlidWh() const { return m_pitch; }
    QLabel* MIDIbox() const { return m_channel; }
    QLabel* LabVol() const { return m_velocity; }
    QLabel* LabOct() const { return m_octave; }
    LabelClass* LabChord() const { return m_chord; }
    QSlider* Slid() const { return m_slid; }
    Button_Class* SusBut() const { return m_sustain; }
    QWidget* CTrans() const { return m_trans; }

    int Transp = 36;
    int Adj = 0;

    void NoteON(int note);
    void NoteOFF(int note);
    void ResizeMe();
    void GrandP_Key_ON(int key);
    void GrandP_Key_OFF(int key);
    // A click on a value box (1 channel, 2 velocity, 3 octave) opens the adjuster.
    void OpenAdjuster(int box);
    void Slid_ValueChanged(int value);
    void MIDIbox_MouseWheel(int deltaY);
    void LabChord_Click();
    void SusBut_Click();
    void ShowBoxes();

protected:
    void onActivated() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VPiano();
    void send(int status, int data1, int data2);

    GrandPiano_Class* m_piano = nullptr;
    ParameterP* m_mod = nullptr;
    ParameterP* m_pitch = nullptr;
    QLabel* m_channel = nullptr;
    QLabel* m_velocity = nullptr;
    QLabel* m_octave = nullptr;
    QLabel* m_chordHeading = nullptr;
    LabelClass* m_chord = nullptr;
    QSlider* m_slid = nullptr;
    Button_Class* m_sustain = nullptr;
    QWidget* m_trans = nullptr;
};
