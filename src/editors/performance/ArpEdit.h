#pragma once

#include "windows/frame/EditorWindow.h"

#include <QWidget>

#include <cstdint>

class Arp_Con;
class Button_Class;
class MemoryBlock;
class SeqClass;
class VtXVirPRGCont;

// The arpeggiator window, "Arp Settings": the settings panel over the step
// grid, for the arpeggiator of the program on a channel (701) or of a zone of
// the edit multi (713). It asks for the arpeggiator on every real activation,
// shows what arrives and sends the edits made in it; showing sends nothing.
class ArpEdit : public EditorWindow<ArpEdit> {
public:
    static constexpr int kWidth = 828;
    static constexpr int kHeight = 700;
    static constexpr int kProgram = 701;
    static constexpr int kZone = 713;

    static ArpEdit& instance();
    // Binds the openers and the key capture's target.
    static void StartUp();

    // Opens for a program on channel, or for a zone of the edit multi.
    void ShowMe(int64_t domain, int channel, int zone);
    int64_t DomainType = 0;
    int Channel() const { return m_channel; }
    int Zone() const { return m_zone; }

    // Layout consequences of parameter n changed in ARP_VAL.
    void Update_ARP_Par(VtXVirPRGCont& control, int64_t zone, int64_t n);
    // A program's or preset's arpeggiator block onto the panel and the grid;
    // false when the block is refused (too short for what it says it holds).
    bool Arrange_Arp_Prg(const MemoryBlock& block);
    // A zone of the edit multi onto the panel and the grid.
    void Arrange_Arp_Mlt(int zone);
    // Stored preset n on the panel: its name on the display and its settings
    // when it holds them; false when the slot is empty. Sends nothing.
    bool DisplayPreset(int64_t n);
    void ResizeMe();

    Arp_Con* ArpX() const { return m_panel; }
    SeqClass* ArpSeq() const { return m_grid; }
    Button_Class* ExitCC() const { return m_exit; }

protected:
    void onActivated() override;
    // Asks again whenever the instrument comes back, also right after the opening.
    void onInstrumentReturned() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ArpEdit();
    // Builds the panel and the grid for what the window edits and shows what the model holds.
    void target(int64_t domain, int channel, int zone);
    void showGrid(bool on);
    // Asks the instrument for what the window edits.
    void ask();
    void stepChanged(int lane, int step, int64_t value);

    Arp_Con* m_panel = nullptr;
    SeqClass* m_grid = nullptr;
    Button_Class* m_exit = nullptr;
    int m_channel = 0;
    int m_zone = 0;
};
