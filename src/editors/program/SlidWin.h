#pragma once

#include "windows/frame/EditorWindow.h"
#include "model/EditObjects.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Button_Class;
class Picture;
class VtXVirPRGCont;
class VtxPageHost;

// The "Controls" window: the controller sliders of the program common page
// (common parameters of group 114) on their own, with an "OK" button. While
// it is open the common page hands every changed group-114 parameter to
// Par_SetValueC, so its sliders follow edits made elsewhere. Keys go to the
// active parameter control or play notes, as in the other editor windows.
// Program Common's Edit menu opens it; it closes with that window.
class SlidWin : public EditorWindow<SlidWin, QWidget> {
public:
    static constexpr int kGroup = 114;
    // The common entries it hosts, in hit-test order: "Mod Wh", "Breath",
    // "Switch 2", then the nine sliders "A" to "I".
    static constexpr std::array<int, 12> kHosted = {50, 51, 52, 41, 42, 43, 44, 45, 46, 47, 48, 49};
    // Where the letter strip lies on the panel's backdrop.
    static constexpr int kStripLeft = 166;
    static constexpr int kStripTop = 198;

    // The window, created and shown on first use.
    static SlidWin& instance();
    // Binds the command that shows the common page's controller sliders here.
    static void StartUp();

    // The sliders shown: the common page's controls of group 114 (they must
    // outlive the window or be replaced first).
    void SetSliders(std::vector<VtXVirPRGCont*> controls);
    // Shows the current value of common parameter index; nothing for a
    // parameter outside group 114.
    void Par_SetValueC(int64_t index);
    // The backdrop: the group skin with the letter strip under the sliders.
    void Punch(int width, int height);
    // Every visible slider shows the LED column beside it.
    void AddGlass();
    const std::shared_ptr<Picture>& Pic() const { return m_pic; }

    VtxPageHost& CMN_Slid();
    Button_Class& ExitC();

protected:
    void onActivated() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    SlidWin();

    // The channel whose program the sliders edit.
    LayerRef m_ref = EditObjects::CurrentLayer();
    QPointer<VtxPageHost> m_sliders;
    QPointer<Button_Class> m_exit;
    std::shared_ptr<Picture> m_pic;
};
