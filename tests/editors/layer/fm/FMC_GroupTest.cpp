// The FM page's panes and the controls they list, built once with no model
// behind them.
#include "editors/layer/fm/FMC_Group.h"

#include "state/Win_Manage_Module.h"
#include "editors/layer/fm/FM_Module.h"
#include "model/FmFields.h"
#include "model/LayerIntClass.h"
#include "params/New_ProgramModule.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/virtual/VtXVirFMCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <set>

namespace {

struct Pane {
    int index;
    const char* caption;
    int height;
    bool layerBlock;
    std::vector<int64_t> firstIds; // the first entries of the walk
    size_t count;
};

const Pane kPanes[] = {
    {FMC_Group::kMain, "FM", 85, false, {11}, 1},
    {0, "OP 1", 190, false, {215, 203, 207}, 12},
    {1, "", 190, false, {307, 291, 219}, 23},
    {10, "OP 6", 190, false, {855, 843, 847}, 12},
    {11, "", 190, false, {947, 931, 859}, 23},
    {12, "FM LAYER", 190, false, {27, 167, 19}, 15},
    {13, "PITCH EG", 190, false, {67, 71, 75}, 8},
    {14, "FM ALT INPUT", 130, true, {131, 186, 189}, 10},
    {15, "KEYMAP LEVEL", 130, true, {164, 167, 166}, 9},
    {16, "KEYMAP PITCH", 130, true, {148, 151, 149}, 10},
    {17, "FM AMP", 190, false, {1001, 1002, 1003}, 9},
    {18, "OUTPUT", 190, false, {1050, 1051, 1052}, 7},
};

} // namespace

// Each pane takes the layout of its index: caption, height, store and the
// ids in walking order; every listed control exists, carries the range,
// format and group of its model row, and lies inside the pane without
// overlapping another.
TEST(FmPanes, LayoutsListTheirControlsInsideThePane) {
    FM_Module::Initialize_FM();
    for (const Pane& p : kPanes) {
        SCOPED_TRACE(p.index);
        FMC_Group pane(p.index);
        pane.Open();
        EXPECT_EQ(pane.Caption, QString::fromLatin1(p.caption));
        EXPECT_EQ(pane.geometry(), QRect(4, 0, 1000, p.height));
        EXPECT_EQ(pane.LYP, p.layerBlock);
        ASSERT_EQ(pane.CntP.size(), p.count);
        EXPECT_TRUE(std::equal(p.firstIds.begin(), p.firstIds.end(), pane.CntP.begin()));
        std::vector<QRect> rects;
        for (int64_t id : pane.CntP) {
            const VtXVirFMCont* c = FM_Module::Control(id, p.layerBlock);
            ASSERT_TRUE(c) << id;
            EXPECT_EQ(c->xIndex, id);
            const QRect r(int(c->Left), int(c->Top), int(c->width), int(c->Height));
            EXPECT_TRUE(QRect(0, 0, 1000, p.height).contains(r)) << id;
            for (const QRect& other : rects)
                EXPECT_FALSE(other.intersects(r)) << id;
            rects.push_back(r);
            if (p.layerBlock) {
                const LayerIntClass::FmInputField* row = LayerIntClass::FmInput(id);
                ASSERT_TRUE(row) << id;
                EXPECT_EQ(c->Min, row->min) << id;
                EXPECT_EQ(c->Group, row->group) << id;
            } else {
                const FmFields::Field row = *FmFields::Of(id);
                EXPECT_EQ(c->Min, row.min) << id;
                EXPECT_EQ(c->Max, row.max) << id;
                EXPECT_EQ(c->Param, row.param) << id;
                EXPECT_EQ(c->Group, row.group) << id;
            }
        }
    }
    // The same number names two controls, one in each store.
    EXPECT_NE(FM_Module::Control(167, false), FM_Module::Control(167, true));
    EXPECT_EQ(FM_Module::Control(167, false)->caption, QStringLiteral("Detune"));
    EXPECT_EQ(FM_Module::Control(167, true)->caption, QStringLiteral("Vel Track"));
    EXPECT_EQ(FM_Module::Control(1050, false)->KnobType, 2) << "the pan knob is bipolar";
}

// The build runs once: a second call replaces no control.
TEST(FmPanes, ControlsAreBuiltOnce) {
    FM_Module::Initialize_FM();
    const VtXVirFMCont* before = FM_Module::Control(947, false);
    FM_Module::Initialize_FM();
    EXPECT_EQ(FM_Module::Control(947, false), before);
    std::set<int64_t> built;
    for (size_t id = 0; id < New_ProgramModule::VTX_FM.size(); ++id)
        if (New_ProgramModule::VTX_FM[id])
            built.insert(int64_t(id));
    EXPECT_EQ(built.size(), 73u + 138u + 15u + 8u + 9u + 7u);
    EXPECT_FALSE(built.count(1010));
    EXPECT_EQ(New_ProgramModule::VTX_LFM[165], nullptr);
    EXPECT_EQ(New_ProgramModule::VTX_LFM[150], nullptr);
}

// Over no control, the wheel on the main strip's rows of the diagram steps
// the algorithm: from x 146 to the right edge, y 6 to 79.
TEST(FmPanes, TheMainStripsDiagramRowsStepTheAlgorithm) {
    FM_Module::Initialize_FM();
    VtxModelOwner owner;
    VtxOwners::ScopedOwner scoped{{VtxOwners::Domain::Fm, VtxOwners::kAnyGroup}, &owner};
    ScopedValue<int> wheel{Win_Manage_Module::Pref_Control[0], 1};
    FMC_Group pane(FMC_Group::kMain);
    pane.Open();
    owner.values[11] = 5;
    struct Case {
        int x, y;
        bool steps;
    };
    const Case cases[] = {{145, 40, false}, {146, 40, true}, {900, 40, true}, {200, 5, false},
                          {200, 6, true},   {200, 79, true}, {200, 80, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        owner.sent.clear();
        FM_Module::Control(11, false)->mValue = 5;
        QMouseEvent move(QEvent::MouseMove, QPointF(c.x, c.y), pane.mapToGlobal(QPointF(c.x, c.y)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&pane, &move);
        QWheelEvent e(QPointF(c.x, c.y), pane.mapToGlobal(QPointF(c.x, c.y)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&pane, &e);
        EXPECT_EQ(owner.sent.size(), c.steps ? 1u : 0u);
    }
}
