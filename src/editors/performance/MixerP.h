#pragma once

#include "windows/frame/EditorWindow.h"

#include <QWidget>

class MixerNQ1Class;

// "Channel Mixer": the mixer panel in its window. Each real activation asks
// the instrument for the master mixer volumes and then for the common part
// of the 16 channels one after the other, unless the mixer itself opened the
// window or dialog the user comes back from. Typed keys play notes.
class MixerP : public EditorWindow<MixerP> {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MixerP)

public:
    static constexpr int kWidth = 984;
    static constexpr int kHeight = 740;

    static MixerP& instance();
    // Binds the commands and the reply hook that open and fill the mixer.
    static void StartUp();

    MixerNQ1Class* Mix() const { return m_mix; }
    void showMe();
    void LoadMIXER();
    void UpdateVolpT() {}
    void UpdateEditT() {}

    bool DISREC = false;
    bool LoadON = false;

protected:
    void onActivated() override;
    void onInstrumentReturned() override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MixerP();
    void follow();

    MixerNQ1Class* m_mix = nullptr;
};
