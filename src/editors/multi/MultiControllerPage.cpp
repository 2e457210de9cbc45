/*
 * Builds a page of controller blocks from its Spec and routes refreshes to them. The constructor
 * makes one block per row in table order, so a position in m_spec.blocks is also the position in
 * m_blocks that hiddenAfterBuild, the group buttons and noOfSw refer to. Refreshes reach the
 * blocks from 0 to noOfSw, whether they show or not, except where additionVisibleOnly narrows
 * Update_Addition.
 */
#include "editors/multi/MultiControllerPage.h"

#include "editors/multi/MLT_Key_Class.h"
#include "editors/multi/MLT_Slider_Class.h"
#include "editors/multi/MLT_Switch_Class.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <algorithm>

MultiControllerPage::MultiControllerPage(const Spec& spec, QWidget* parent)
    : ControllerPage(parent), m_spec(spec) {
    setObjectName(QString::fromLatin1(spec.name));
    setWorkPlace(spec.workTop, spec.workHeight);
    for (const BlockRow& r : m_spec.blocks) {
        ControllerBlock* b = nullptr;
        switch (m_spec.kind) {
        case BlockKind::Continuous:
            b = new MLT_Slider_Class(this);
            break;
        case BlockKind::Switch:
            b = new MLT_Switch_Class(this);
            break;
        case BlockKind::Key:
            b = new MLT_Key_Class(this);
            break;
        }
        b->BottomLine = r.bottomLine;
        b->Construct_Me(r.group, r.index, QString::fromLatin1(r.caption), r.top, m_spec.blockHeight);
        b->setObjectName(QString::fromLatin1(r.caption).trimmed());
        m_blocks.push_back(b);
    }
    // These are positions in m_blocks, so they can be applied only once the loop above has filled
    // it.
    for (int k : m_spec.hiddenAfterBuild)
        m_blocks[size_t(k)]->setVisible(false);
    for (size_t i = 0; i < m_spec.buttons.size(); ++i) {
        const GroupButton& g = m_spec.buttons[i];
        auto* button = new Button_Class(this);
        button->SetCaption(QString::fromLatin1(g.caption));
        Global_Module::Set_But_RGB(*button, 0);
        button->TextColor = qRgb(0xDD, 0xDD, 0xDD);
        button->FontSize = 10;
        button->setGeometry(g.left, 10, 80, 20);
        button->setObjectName(QStringLiteral("GroupButton%1").arg(i));
        connect(button, &Button_Class::Click, this, [this, i] { ShowGroup(int(i)); });
        m_buttons.push_back(button);
    }
}

ControllerBlock* MultiControllerPage::Block(int k) const {
    return k >= 0 && k < int(m_blocks.size()) ? m_blocks[size_t(k)] : nullptr;
}

Button_Class* MultiControllerPage::GroupButtonAt(int k) const {
    return k >= 0 && k < int(m_buttons.size()) ? m_buttons[size_t(k)] : nullptr;
}

// The group is an inclusive range: firstShown 4 and lastShown 7 show blocks 4 to 7 and hide the
// rest. The index must be one of m_spec.buttons.
void MultiControllerPage::ShowGroup(int button) {
    const GroupButton& g = m_spec.buttons[size_t(button)];
    for (int k = 0; k < int(m_blocks.size()); ++k)
        m_blocks[size_t(k)]->setVisible(k >= g.firstShown && k <= g.lastShown);
}

void MultiControllerPage::Update_Controls() {
    // noOfSw is an index, not a count, so it is capped at the last block: 20 with 8 blocks gives
    // 7. A page without blocks gives -1 and the loops do not run.
    const int last = std::min(m_spec.noOfSw, int(m_blocks.size()) - 1);
    for (int k = 0; k <= last; ++k)
        m_blocks[size_t(k)]->Update_SW();
    switch (m_spec.addition) {
    case AdditionRule::None:
        break;
    case AdditionRule::Always:
        askAddition();
        break;
    case AdditionRule::PerKey:
        for (int k = 0; k <= last; ++k)
            if (m_blocks[size_t(k)]->is_PerKey()) {
                // One request serves the whole page, so the search ends at the first per-key
                // block.
                askAddition();
                break;
            }
        break;
    }
}

// Redraws the same blocks as Update_Controls but sends no request for the additional part.
void MultiControllerPage::Repaint_Controls() {
    const int last = std::min(m_spec.noOfSw, int(m_blocks.size()) - 1);
    for (int k = 0; k <= last; ++k)
        m_blocks[size_t(k)]->Update_SW();
}

void MultiControllerPage::Update_Param(int group, int n) {
    if (std::find(m_spec.groups.begin(), m_spec.groups.end(), group) == m_spec.groups.end())
        return;
    const int last = std::min(m_spec.noOfSw, int(m_blocks.size()) - 1);
    for (int k = 0; k <= last; ++k) {
        ControllerBlock* b = m_blocks[size_t(k)];
        // The window is half open: SW_Index 100 with a window of 50 takes 100 to 149.
        if (b->SW_Index <= n && n < b->SW_Index + m_spec.window)
            b->Par_SetValueS(n, true);
    }
}

void MultiControllerPage::Update_Addition() {
    const int last = std::min(m_spec.noOfSw, int(m_blocks.size()) - 1);
    for (int k = 0; k <= last; ++k) {
        ControllerBlock* b = m_blocks[size_t(k)];
        // isHidden tells the block's own state, so a shown block still counts while the page
        // around it is hidden.
        if (!m_spec.additionVisibleOnly || !b->isHidden())
            b->Update_ADDP();
    }
}

void MultiControllerPage::handZone() {
    for (ControllerBlock* b : m_blocks)
        b->SetZone(Zone());
}
