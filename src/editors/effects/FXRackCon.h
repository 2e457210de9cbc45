#pragma once

#include "model/EditObjects.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QByteArray>
#include <QPoint>

#include <array>
#include <cstdint>
#include <memory>

class Button_Class;
class LCDClass;
class Picture;

// The rack of one effect box: its caption "FX n", a display naming the box's
// preset and algorithm, the on/off LED, "Select", "Edit" and "More", and the
// box's parameter controls (New_FXModule::VTXFXR, shared with the enlarged
// rack). The rack keeps no values: the controls read the chain through their
// owner. The LED sends bypass and unbypass at once; the buttons' actions
// belong to the window, which hears them through the signals.
class FXRackCon : public VtxPageHost {
    Q_OBJECT
public:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 100;
    static constexpr QRect kLed{167, 9, 14, 10};

    FXRackCon(QWidget* parent, ChainRef chain, int box);

    int BoxNumber = 0;
    bool exists = false;
    bool Initalized = false;
    bool FX_ON = true;
    int RACKID = -1;
    int64_t FXPresetNo = 0;
    bool MoreON = false; // the enlarged rack: every parameter row

    void SetChain(ChainRef chain) { m_chain = chain; }
    // The rack shows box (its controls, caption and LED).
    void SetBox(int box);
    // Prepares the rack once.
    void InitializeR();
    // Shows the box's preset and asks the instrument for the box, unless
    // askBox is false (an operation is under way that asks by itself).
    void Select_FXPR(int64_t preset, bool askBox = true);
    // Sets the controls up for the algorithm and shows it on the display's second line.
    void Select_FX(int algorithm, int count, const QByteArray& category);
    // Enlarged mode: every parameter row, the buttons hidden, height as given.
    void InitializeMoreR(int height);
    // Shows and sends the box's on/off state.
    void Set_OnOff(bool on);
    // The controls the rack shows now (count of them visible).
    int VisibleParameters() const;

    LCDClass& LCD() const { return *m_lcd; }
    Button_Class& ButC(int index) const { return *m_buttons[size_t(index)]; }

signals:
    void selectPressed(int box);
    // The screen point below the "Edit" button.
    void editPressed(int box, QPoint global);
    void morePressed(int box);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;

private:
    void paintBackdrop();
    static bool onLed(int x, int y);

    ChainRef m_chain;
    LCDClass* m_lcd = nullptr;
    std::array<Button_Class*, 3> m_buttons{};
    std::shared_ptr<Picture> m_backdrop;
    bool m_ledPressed = false;
};
