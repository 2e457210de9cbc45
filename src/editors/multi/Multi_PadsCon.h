#pragma once

#include "editors/multi/ControllerPage.h"

#include <array>

class Button_Class;
class MLT_Switch_Class;

// One bank of four pads: four switch blocks (group 45) stacked from the top.
class MultiPadCon : public QWidget {
    Q_OBJECT
public:
    // bank: 0 pads 1-4, 1 pads 5-8, 2 pads 9-12, 3 pads 13-16.
    MultiPadCon(int bank, QWidget* parent = nullptr);

    MLT_Switch_Class* MLT_Switch(int index) const;
    void Update_Controls();
    void Update_Param(int index);
    void Update_Addition();
    void HideMe();
    void RestoreMe();
    int FirstIndex() const { return 3000 + 400 * m_bank; }

private:
    int m_bank;
    std::array<MLT_Switch_Class*, 4> m_blocks{};
};

// The sixteen pads of the zone in four banks, one bank shown at a time.
class Multi_PadsCon : public ControllerPage {
    Q_OBJECT
public:
    explicit Multi_PadsCon(QWidget* parent = nullptr);

    MultiPadCon* Pad(int bank) const { return m_banks[size_t(bank)]; }
    Button_Class* BankButton(int bank) const { return m_buttons[size_t(bank)]; }
    int PadActive() const { return m_padActive; }
    void ShowPad(int bank);

    void Update_Controls() override;
    void Update_Param(int group, int n) override;
    void Update_Addition() override;
    void Repaint_Controls() override;
    void RestoreMe() override;

protected:
    void handZone() override;

private:
    std::array<MultiPadCon*, 4> m_banks{};
    std::array<Button_Class*, 4> m_buttons{};
    int m_padActive = 0;
};
