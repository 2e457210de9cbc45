#pragma once

#include "windows/frame/EditorWindow.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class Picture;

// "Layer Monitor": where each note played on the instrument lies on a
// 128-note strip and which layers of the edited program sound it, by their
// key ranges. Marks and lit bars clear a second after the last note. It
// belongs to the program common window and closes with it.
class WhatPlay : public EditorWindow<WhatPlay> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WhatPlay)

public:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 240;

    ~WhatPlay() override;
    static WhatPlay& instance();
    // Binds the program common window's "LM" command.
    static void StartUp();

    // The x of a note's mark on the strip: 25 pixels an octave.
    static int MarkX(int note);
    void SetKeyNoteSm(int channel, int note);
    void TimerNT_Action();
    // The window as painted (for tests and the gallery).
    Picture* GGG() const { return m_ggg.get(); }
    std::array<int, 32> CL{};
    std::array<int, 32> CT{};
    QTimer TimerNT;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WhatPlay();
    void Event_Open();

    std::unique_ptr<Picture> m_ggg;
};
