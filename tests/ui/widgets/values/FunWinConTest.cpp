/*
 * Tests a panel that owns the sliders and captions but reaches its value cells through lookup
 * callbacks, with recording cells in place of the real ones. The fixture lays out twelve layer
 * cells and six global cells, the latter in the same rectangles as every second layer cell.
 * Switching mode decides which of the two is hit, edited and shown there. Mouse events and slider
 * changes go in at the panel, and the shared log tells which cell received them and with what
 * arguments. Values travel the other way when a test changes a cell's model and asks the panel to
 * show it again.
 */
#include "ui/widgets/values/FunWinCon.h"

#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/GridEvents.h"
#include "support/ScopedValue.h"
#include "ui/widgets/values/HSlider.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// A cell control that records what the panel hands it and shows a value
// kept as its "model".
struct Cell : VtXVirPRGCont {
    // Not owned, and null until Panel::add sets it. The logging handlers use it unchecked, so a
    // cell has to be made through add.
    QStringList* log = nullptr;
    int64_t number = 0;
    // Stands for the stored parameter. A change here reaches mValue only when ImageX or getValue
    // is called, so a test must have the panel refresh afterwards.
    int64_t model = 0;
    // The prefix tells the tables apart in the log: domain 701 gives C, as in "C68", and anything
    // else gives L, as in "L113".
    QString name() const {
        return (DomainType == 701 ? QStringLiteral("C") : QStringLiteral("L")) + QString::number(number);
    }
    bool EH_MouseDown(int64_t, int64_t, int64_t x, int64_t y) override {
        *log << QStringLiteral("%1 down %2,%3").arg(name()).arg(x).arg(y);
        // Taking the press is what makes the drag and release that follow come to this cell.
        return true;
    }
    void EH_MouseDrag(int64_t, int64_t, int64_t x, int64_t y) override {
        *log << QStringLiteral("%1 drag %2,%3").arg(name()).arg(x).arg(y);
    }
    void EH_MouseUp(int64_t, int64_t, int64_t x, int64_t y) override {
        *log << QStringLiteral("%1 up %2,%3").arg(name()).arg(x).arg(y);
    }
    bool EH_MouseWheel(int64_t, int64_t, int64_t x, int64_t y, int64_t d) override {
        *log << QStringLiteral("%1 wheel %2,%3 %4").arg(name()).arg(x).arg(y).arg(d);
        return true;
    }
    // Not logged, so hovering leaves the log untouched; the flag is the only trace of a move that
    // reached a cell.
    void EH_MouseMove(int64_t, int64_t, int64_t, int64_t) override { New_ProgramModule::ACT_READY = true; }
    void PutValue(int64_t, int64_t, int64_t v) override {
        *log << QStringLiteral("%1 put %2").arg(name()).arg(v);
    }
    std::shared_ptr<Picture> ImageX(int64_t, int64_t) override {
        mValue = model;
        return ImageQ;
    }
    // Stores and returns the model in one step, so mValue is fresh whichever way the panel reads
    // it.
    int64_t getValue(int64_t, int64_t) override { return mValue = model; }
};

// The panel with its twelve layer cells and six global cells, as the layer
// page lays them out.
struct Panel {
    // The log, the flag and the cells are declared before the panel so that they outlive it: its
    // callbacks capture this object and the cells write to the log.
    QStringList log;
    bool global = false;
    std::map<int64_t, std::unique_ptr<Cell>> layer, common;
    FunWinCon panel;

    Cell& add(std::map<int64_t, std::unique_ptr<Cell>>& table, int64_t n, int slot, int domain) {
        auto cell = std::make_unique<Cell>();
        cell->log = &log;
        cell->number = n;
        cell->DomainType = domain;
        // Slots run down columns of four, 150 apart across and 38 down. Slot 7 is column 1, row 3,
        // so it sits at (420, 153).
        cell->InitBounds(270 + 150 * (slot / 4), 39 + 38 * (slot % 4), 130, 18, true, 0);
        // Taken before the move, which leaves the local pointer empty while the cell itself stays
        // where it is on the heap.
        Cell& ref = *cell;
        table[n] = std::move(cell);
        return ref;
    }

    Panel() {
        for (int slot = 0; slot < 12; ++slot)
            add(layer, 112 + slot, slot, 709);
        // The odd slots, so each global cell covers a layer cell exactly: 68 lies on slot 1, over
        // 113, and 77 on slot 11, over 123.
        const std::pair<int64_t, int> globals[] = {{68, 1}, {78, 3}, {69, 5}, {79, 7}, {67, 9}, {77, 11}};
        for (auto [n, slot] : globals)
            add(common, n, slot, 701);
        // Hands out a plain pointer while the map keeps ownership; an unknown number gives null.
        // The callbacks are set before Open, so the panel has its tables from the start.
        panel.LayerTable = [this](int64_t n) -> VtXVirPRGCont* {
            auto it = layer.find(n);
            return it == layer.end() ? nullptr : it->second.get();
        };
        panel.CommonTable = [this](int64_t n) -> VtXVirPRGCont* {
            auto it = common.find(n);
            return it == common.end() ? nullptr : it->second.get();
        };
        panel.GlobalsOn = [this] { return global; };
        panel.resize(1004, 196);
        panel.Open();
    }

    void setGlobal(bool on) {
        // The flag changes first, so that GlobalsOn already agrees with the mode when ShowMode
        // runs.
        global = on;
        panel.ShowMode(on);
    }
};

} // namespace

// Cell 112 spans x 270 to 400 and y 39 to 57, with the borders themselves outside: (271, 40) and
// (399, 56) hit, while x 270, x 400, y 39 and y 57 miss. The same point can give two answers:
// (300, 80) is 113 in layer mode and 68 in global mode, whereas 118 sits on an even slot and
// stays.
TEST(FunWinCon, HitTestFindsTheCellStrictlyInsideItsRectangle) {
    struct Case {
        int x, y;
        bool global;
        int64_t cell;
    };
    const Case cases[] = {
        {271, 40, false, 112}, {399, 56, false, 112}, {270, 40, false, -1},   {400, 40, false, -1},
        {300, 39, false, -1},  {300, 57, false, -1},  {600, 60, false, -1},   {300, 80, false, 113},
        {300, 80, true, 68},   {571, 154, true, 77},  {571, 154, false, 123}, {450, 120, true, 118},
        {0, 0, false, -1},
    };
    Panel p;
    for (const Case& c : cases) {
        p.setGlobal(c.global);
        EXPECT_EQ(p.panel.FindControl(c.x, c.y), c.cell) << c.x << "," << c.y << (c.global ? " global" : "");
    }
}

TEST(FunWinCon, MouseGoesToTheCellPressedUntilRelease) {
    Panel p;
    p.setGlobal(true);
    CanvasEvents::press(p.panel, 300, 80);
    // This point lies over cell 114 and the release over no cell, yet both go to 68, with panel
    // coordinates passed on unchanged.
    CanvasEvents::drag(p.panel, 300, 120);
    CanvasEvents::release(p.panel, 900, 190);
    EXPECT_EQ(p.log, (QStringList{"C68 down 300,80", "C68 drag 300,120", "C68 up 900,190"}));
    EXPECT_EQ(p.panel.Cur_Cnt, 68);

    p.log.clear();
    p.setGlobal(false);
    CanvasEvents::press(p.panel, 300, 80);
    EXPECT_EQ(p.log, QStringList{"L113 down 300,80"});

    // A press on no cell is not taken: nothing follows it.
    p.log.clear();
    CanvasEvents::press(p.panel, 270, 40);
    // Over cell 112, which would log a drag if it were sent one.
    CanvasEvents::drag(p.panel, 300, 45);
    CanvasEvents::release(p.panel, 300, 45);
    EXPECT_EQ(p.panel.Cur_Cnt, -1);
    EXPECT_TRUE(p.log.isEmpty()) << p.log.join("; ").toStdString();
}

TEST(FunWinCon, WheelGoesToTheCellUnderTheLastMoveAndMovesSetKeyboardReadiness) {
    Panel p;
    ScopedValue ready(New_ProgramModule::ACT_READY, true);
    // No move yet: (0, 0) hits no cell, the step is not taken.
    EXPECT_FALSE(GridEvents::wheelAt(p.panel, 300, 45, true));
    EXPECT_TRUE(p.log.isEmpty());
    GridEvents::hover(p.panel, 430, 80);
    // The wheel's own position is ignored: the cell gets (430, 80) from the last move, which lies
    // in slot 5, cell 117.
    GridEvents::wheelAt(p.panel, 10, 10, true);
    EXPECT_EQ(p.log, QStringList{"L117 wheel 430,80 1"});
    GridEvents::hover(p.panel, 100, 100);
    // Over no cell the flag ends up false; only a move handed on to a cell turns it on.
    EXPECT_FALSE(New_ProgramModule::ACT_READY);
    GridEvents::hover(p.panel, 300, 45);
    EXPECT_TRUE(New_ProgramModule::ACT_READY);
}

// A slider edits the input its row shows: in global mode the sliders of rows
// 2 and 4 are the global inputs, and they show those inputs' values.
TEST(FunWinCon, SlidersEditAndShowTheInputTheirRowShows) {
    struct Case {
        bool global;
        int slider;
        const char* receiver;
    };
    // Sliders keep their layer numbers in both modes. In global mode 113, 115, 117 and 119 write
    // to 68, 78, 69 and 79, while 112 and 118 still write to their layer cells.
    const Case cases[] = {
        {false, 112, "L112"}, {false, 113, "L113"}, {false, 119, "L119"},
        {true, 112, "L112"},  {true, 113, "C68"},   {true, 115, "C78"},
        {true, 117, "C69"},   {true, 119, "C79"},   {true, 118, "L118"},
    };
    Panel p;
    for (const Case& c : cases) {
        p.setGlobal(c.global);
        // The log is shared across the cases, and the comparison below expects exactly one entry.
        p.log.clear();
        p.panel.SliD_Change(c.slider, 200);
        EXPECT_EQ(p.log, QStringList{QStringLiteral("%1 put 200").arg(c.receiver)}) << c.slider;
    }

    p.setGlobal(true);
    HSlider* slider = p.panel.SliD(113);
    QSignalSpy changes(slider, &HSlider::Change);
    p.common[68]->model = 150;
    p.panel.Par_SetValueC(68);
    EXPECT_EQ(slider->Value(), 150);
    // Changed while cell 68 owns the row. The value has to wait in the model and appear, as 240,
    // only after the switch back to layer mode.
    p.layer[113]->model = 240;
    p.panel.Par_SetValueL(113);
    EXPECT_EQ(slider->Value(), 150) << "the hidden layer input leaves the slider of the global one";
    p.layer[112]->model = 140;
    p.panel.Par_SetValueL(112);
    EXPECT_EQ(p.panel.SliD(112)->Value(), 140);
    // Back in layer mode the slider follows the layer input again.
    p.setGlobal(false);
    EXPECT_EQ(slider->Value(), 240);
    EXPECT_EQ(changes.count(), 0) << "showing model values never reports a change";
}

TEST(FunWinCon, ModeSwitchRenamesRowsTwoAndFour) {
    Panel p;
    p.setGlobal(true);
    // Captions count from 0, so ST(1) is the second row.
    EXPECT_EQ(p.panel.ST(1)->text(), "GLB FUN 2");
    EXPECT_EQ(p.panel.ST(3)->text(), "GLB FUN 4");
    EXPECT_EQ(p.panel.ST(1)->palette().color(QPalette::WindowText), QColor(0x0D, 0xB7, 0xCA));
    // The odd positions hold the global numbers and the even ones keep their layer numbers, in the
    // slot order of the fixture.
    EXPECT_EQ((std::vector<int64_t>(p.panel.CntP.begin(), p.panel.CntP.begin() + 12)),
              (std::vector<int64_t>{112, 68, 114, 78, 116, 69, 118, 79, 120, 67, 122, 77}));
    p.setGlobal(false);
    EXPECT_EQ(p.panel.ST(1)->text(), "FUNCTION 2");
    EXPECT_EQ(p.panel.ST(3)->palette().color(QPalette::WindowText), QColor(0xD4, 0xD4, 0xD4));
    EXPECT_EQ(p.panel.CntP[1], 113);
}

TEST(FunWinCon, GalleryShowsTheCellsOverTheSkin) {
    Panel p;
    for (auto& [n, cell] : p.layer) {
        // Paints straight into the picture that ImageX returns, so this colour in the render
        // proves that the panel drew the cell there.
        Graphics& g = cell->ImageQ->graphics();
        g.setForeColor(qRgb(0x30, 0x60, 0x90));
        g.fillRect(0, 0, 130, 18);
    }
    const QImage image = Gallery::Render(p.panel, QStringLiteral("FunWinCon"));
    ExpectNoTextCut(&p.panel);
    EXPECT_EQ(image.size(), QSize(1004, 196));
    EXPECT_EQ(image.pixel(300, 45), qRgb(0x30, 0x60, 0x90)) << "cell 112 at (270, 39)";
    EXPECT_EQ(image.pixel(600, 160), qRgb(0x30, 0x60, 0x90)) << "cell 123 at (570, 153)";
    // Row 66 lies between the first row's end at 57 and the second row's start at 77.
    EXPECT_NE(image.pixel(600, 66), qRgb(0x30, 0x60, 0x90)) << "gap between rows";
}
