#pragma once

#include "model/EditObjects.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <functional>

class ButtonLayerClass;
class LscrollClass;
class NoteIndClass;

// The program window's strip of layer buttons: button i always stands for
// layer i, buttons of layers the program has are stacked 40 pixels apart,
// a skinned scroll bar appears when they do not fit. It also keeps the
// program's last layer index for the windows that read it.
class LayerSumCon : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtons = 32;
    static constexpr int kPitch = 40;

    // ref: the program (its channel) whose layers the strip stands for.
    explicit LayerSumCon(LayerRef ref, QWidget* parent = nullptr);
    void SetRef(LayerRef ref) { m_ref = ref; }

    int L_Count = 0; // index of the program's last layer; -1 without layers

    // Nothing for an index outside 0..31.
    ButtonLayerClass* LYR(int index) const;
    NoteIndClass* NoteInd() const { return m_noteInd; }
    LscrollClass* ScrollMe() const { return m_scroll; }

    // Services the host wires. Mute and solo answer whether the message went
    // out: the button's mark only changes when it did.
    std::function<void(int channel, int layer)> EditLayer;
    std::function<void(int layer, QPoint screen)> PopOneLayer;
    std::function<bool(int channel, int layer, int mode)> MuteLayer;  // 1 unmute, 2 mute
    std::function<bool(int channel, int layer, int state)> SoloLayer; // 0 clear, 1 solo

    void Set_BLayers(int last);
    void ScrollON();
    void ResizeMe(int width, int height);

    void LYR_Click(int index);
    void LYR_Pop(int index, int x, int y);
    void LYR_PopMute(int index, int state);
    void LYR_PopSolo(int index, int state);
    void ScrollMe_Changed();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    LayerRef m_ref;
    std::array<ButtonLayerClass*, kButtons> m_buttons{};
    NoteIndClass* m_noteInd;
    LscrollClass* m_scroll;
};
