#pragma once

#include "windows/frame/EditorWindow.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class Graphics;
class ParameterANY;
class Picture;
class QLabel;

// "Controllers": five sliders, knobs and buttons standing on a drawing of
// the instrument's front panel, playing the controllers the instrument's own
// controls send, on the channel the box shows. The values live in the
// controller cache; control changes that arrive on that channel (the
// window's own echoed sends included) move the controls.
class CC_Controls : public EditorWindow<CC_Controls> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CC_Controls)

public:
    static constexpr int kWidth = 489;
    static constexpr int kHeight = 450;

    ~CC_Controls() override;
    static CC_Controls& instance();
    // The controller cache and the front panel's controller numbers (kind 0
    // slider, 1 knob, 2 button; index 0..8), which the MIDI side keeps and
    // binds at start-up.
    struct Cache {
        std::function<int(int channel, int controller)> value;
        std::function<void(int channel, int controller, int value)> store;
        std::function<int(int kind, int index)> number;
    };
    static inline Cache ControllerCache;
    // Binds the commands that open the window and the hooks of incoming controllers.
    static void StartUp();
    // Shows the window centred on the screen.
    static void ShowCentred();

    ParameterANY* ParS(int i) const;
    ParameterANY* ParK(int i) const;
    ParameterANY* ParB(int i) const;
    QLabel* MIDIbox() const { return m_box; }
    QLabel* Stat() const { return m_stat; }
    QTimer TimCC;
    QTimer TimerStat;

    int M_Channel = 0;
    bool NoDump = false;

    void SetSliders();
    void setStat(int channel, int controller, int value);
    // The channel box: the channel chosen in its menu, or the one shown when dismissed.
    void MIDIbox_MouseDown();
    // A stored value written by incoming MIDI (kind 0 slider, 1 knob, 2 button).
    void SetStored(int kind, int index, int value);
    void Frame_CC_NQ2_SE(Graphics& g);
    // The other models' panels, which no window draws: the NQ2's (the same
    // frame with the organ section's labels, its group brackets and their
    // captions centred over span pixels) and the W5160's, which is empty.
    void Frame_CC_NQ2(Graphics& g);
    void drawBarVal(Graphics& g, int column);
    void drawCap(Graphics& g, int column);
    void drawChorus(Graphics& g, int span);
    void drawPerc(Graphics& g, int span);
    void drawBottom(Graphics& g);
    void Frame_CC_W5160(Graphics& g);

protected:
    void onActivated() override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CC_Controls();
    void Event_Open();
    void valueChanged(ParameterANY& control, int kind, int index, int64_t value);
    void giveChannel();
    void drawColumnLabel(Graphics& g, int column, const QString& text, int above);
    void drawGroupCaption(Graphics& g, const QString& text, int anchor, int span);

    std::array<std::array<ParameterANY*, 9>, 3> m_controls{}; // slider, knob, button
    QLabel* m_box = nullptr;
    QLabel* m_stat = nullptr;
    std::unique_ptr<Picture> m_buff;
};
