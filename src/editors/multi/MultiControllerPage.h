#pragma once

#include "editors/multi/ControllerPage.h"

#include <QString>

#include <vector>

class Button_Class;
class ControllerBlock;

// A page of controller blocks stacked one under another (wheels, sliders,
// knobs, pressure, CC pedals, switch pedals, switches, keys), built from its
// table; the switches and keys pages show one group of blocks at a time.
class MultiControllerPage : public ControllerPage {
    Q_OBJECT
public:
    enum class BlockKind { Continuous, Switch, Key };
    enum class AdditionRule { None, Always, PerKey };
    struct BlockRow {
        int group;
        int index;
        const char* caption;
        int top;
        bool bottomLine;
    };
    struct GroupButton {
        const char* caption;
        int left;
        int firstShown, lastShown; // the blocks it shows; every other block is hidden
    };
    struct Spec {
        const char* name; // the page's object name
        BlockKind kind;
        int blockHeight;
        std::vector<BlockRow> blocks;
        int noOfSw;              // the last block refreshed
        int window;              // parameters a block answers for from its first index
        std::vector<int> groups; // the groups whose changes the page redraws
        AdditionRule addition;
        bool additionVisibleOnly;
        std::vector<int> hiddenAfterBuild;
        std::vector<GroupButton> buttons;
        int workTop, workHeight;
    };

    MultiControllerPage(const Spec& spec, QWidget* parent = nullptr);

    void Update_Controls() override;
    void Update_Param(int group, int n) override;
    void Update_Addition() override;
    void Repaint_Controls() override;

    int No_of_SW() const { return m_spec.noOfSw; }
    ControllerBlock* Block(int k) const;
    int BlockCount() const { return int(m_blocks.size()); }
    Button_Class* GroupButtonAt(int k) const;
    // What a group button's click does: shows its blocks and hides the others.
    void ShowGroup(int button);

protected:
    void handZone() override;

private:
    Spec m_spec;
    std::vector<ControllerBlock*> m_blocks;
    std::vector<Button_Class*> m_buttons;
};
