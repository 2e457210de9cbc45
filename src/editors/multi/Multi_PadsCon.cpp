/*
 * Shows the sixteen pads as four banks of four switch blocks, with one bank in view. All banks are
 * built at once and start hidden; ShowPad then moves one into place and parks the others.
 * Refreshes and zones go to every bank, so switching banks needs no reload, while a single changed
 * parameter is sent to the one bank whose index range holds it.
 */
#include "editors/multi/Multi_PadsCon.h"

#include "editors/multi/MLT_Switch_Class.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"

namespace {
constexpr int kPadGroup = 45;
}

MultiPadCon::MultiPadCon(int bank, QWidget* parent) : QWidget(parent), m_bank(bank) {
    setObjectName(QStringLiteral("Pad%1").arg(QChar('A' + bank)));
    for (int i = 0; i < 4; ++i) {
        auto* b = new MLT_Switch_Class(this);
        // Each pad owns a hundred indices: bank 1 with i 2 starts at 3400 + 200 = 3600, is
        // captioned "Pad 7" and lies at 180.
        b->Construct_Me(kPadGroup, FirstIndex() + 100 * i, QStringLiteral("Pad %1").arg(4 * bank + i + 1),
                        90 * i, 90);
        m_blocks[size_t(i)] = b;
    }
    m_blocks[3]->BottomLine = true;
    // BottomLine was set after Construct_Me here, so the block is refreshed once more.
    m_blocks[3]->Update_SW();
    HideMe();
}

MLT_Switch_Class* MultiPadCon::MLT_Switch(int index) const {
    return index >= 0 && index < 4 ? m_blocks[size_t(index)] : nullptr;
}

void MultiPadCon::Update_Controls() {
    for (auto* b : m_blocks)
        b->Update_SW();
}

void MultiPadCon::Update_Param(int index) {
    // Takes the fifty indices from SW_Index on: 3600 to 3649 for the pad that starts at 3600. An
    // index between two pads' windows changes nothing.
    for (auto* b : m_blocks)
        if (b->SW_Index - 1 < index && index < b->SW_Index + 50)
            b->Par_SetValueS(index, true);
}

void MultiPadCon::Update_Addition() {
    for (auto* b : m_blocks)
        b->Update_ADDP();
}

void MultiPadCon::HideMe() {
    setVisible(false);
    // The hidden bank is also moved far above the page; RestoreMe sets its full place again.
    setGeometry(50, -2001, 20, 10);
}

void MultiPadCon::RestoreMe() {
    setGeometry(0, 40, 860, 670);
    setVisible(true);
}

Multi_PadsCon::Multi_PadsCon(QWidget* parent) : ControllerPage(parent) {
    setObjectName(QStringLiteral("Multi_PadsCon"));
    setWorkPlace(55, 670);
    static const char* const kCaptions[4] = {"Pads 1 - 4", "Pads 5 - 8", "Pads 9 - 12", "Pads 13 - 16"};
    static const int kLefts[4] = {19, 101, 183, 265};
    for (int bank = 0; bank < 4; ++bank) {
        m_banks[size_t(bank)] = new MultiPadCon(bank, this);
        auto* button = new Button_Class(this);
        button->SetCaption(QString::fromLatin1(kCaptions[bank]));
        Global_Module::Set_But_RGB(*button, 0);
        button->TextColor = qRgb(0xDD, 0xDD, 0xDD);
        button->FontSize = 10;
        button->setGeometry(kLefts[bank], 8, 81, 20);
        button->setObjectName(QStringLiteral("Button_Class%1").arg(bank + 1));
        connect(button, &Button_Class::Click, this, [this, bank] { ShowPad(bank); });
        m_buttons[size_t(bank)] = button;
    }
    // Every bank hid itself when built, so one has to be brought up.
    ShowPad(0);
}

void Multi_PadsCon::ShowPad(int bank) {
    if (bank < 0 || bank > 3)
        return;
    // Remembered so that RestoreMe brings the page back with the same bank.
    m_padActive = bank;
    for (int b = 0; b < 4; ++b)
        if (b != bank)
            m_banks[size_t(b)]->HideMe();
    m_banks[size_t(bank)]->RestoreMe();
}

// One request for the zone's additional part: a per-key pad needs nothing more
// than the reply that request already brings.
void Multi_PadsCon::Update_Controls() {
    for (auto* bank : m_banks)
        bank->Update_Controls();
    askAddition();
}

void Multi_PadsCon::Repaint_Controls() {
    for (auto* bank : m_banks)
        bank->Update_Controls();
}

void Multi_PadsCon::Update_Param(int group, int n) {
    if (group != kPadGroup || n < 3000)
        return;
    // Each bank spans 400 indices, so 3750 belongs to bank 1. Anything from 4200 on goes to the
    // last bank, whose pads ignore what lies outside their windows.
    const int bank = n < 3400 ? 0 : n < 3800 ? 1 : n < 4200 ? 2 : 3;
    m_banks[size_t(bank)]->Update_Param(n);
}

void Multi_PadsCon::Update_Addition() {
    for (auto* bank : m_banks)
        bank->Update_Addition();
}

void Multi_PadsCon::RestoreMe() {
    m_banks[size_t(m_padActive)]->RestoreMe();
    ControllerPage::RestoreMe();
}

void Multi_PadsCon::handZone() {
    for (MultiPadCon* bank : m_banks)
        for (int i = 0; i < 4; ++i)
            bank->MLT_Switch(i)->SetZone(Zone());
}
