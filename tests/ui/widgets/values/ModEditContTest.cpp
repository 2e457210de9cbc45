/*
 * Runs the modulation panel over a host window. ModGrid lists 39 modulation targets, choosing one
 * fills ParGrid with a row per layer of the program on the current channel, and choosing a layer
 * hands the parameter, channel and layer to ChangeSource. Names and changes go through the
 * WidgetProviders::Modulation pointer, which is aimed at a recording Sources object. Grid rows
 * count from 1 and layers from 0. ShowMe lays the panel over the host, and closing parks it off
 * screen.
 */
#include "ui/widgets/values/ModEditCont.h"

#include "state/Declaration_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/ScopedValue.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// A host window with the panel parked in it, and a program of n layers on channel 3.
struct Host {
    QWidget window;
    ModEditCont* panel;
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 3};
    // The constructor body writes ProgramLayerNo through this slot, so the program has to be
    // installed by then.
    ScopedValue<std::shared_ptr<NQ1ProgClass>> program{Program_Banks_Module::NQ1EDIT[3],
                                                       std::make_shared<NQ1ProgClass>()};
    explicit Host(int layers) {
        window.resize(1000, 600);
        window.setStyleSheet(QStringLiteral("background: #808080"));
        panel = new ModEditCont(&window);
        Program_Banks_Module::NQ1EDIT[3]->ProgramLayerNo = layers;
    }
};

// Names each assignment by where it is and records the offers.
struct Sources final : WidgetModulation {
    std::vector<std::tuple<int, int, int>> offered;
    // Spells its arguments out, so a caption shows which channel, parameter and layer the panel
    // asked for.
    QString AssignedName(int channel, int64_t parameter, int layer) const override {
        return QStringLiteral("ch%1 %2 layer%3").arg(channel).arg(parameter).arg(layer);
    }
    void ChangeSource(int64_t parameter, int channel, int layer) override {
        offered.emplace_back(int(parameter), channel, layer);
    }
};

// Sends both the key and its text: 13 gives Return, 3 gives Enter, and every other code becomes a
// plain a.
void key(QWidget& w, int code) {
    QKeyEvent e(QEvent::KeyPress,
                code == 13  ? Qt::Key_Return
                : code == 3 ? Qt::Key_Enter
                            : Qt::Key_A,
                Qt::NoModifier,
                code == 13  ? QStringLiteral("\r")
                : code == 3 ? QString(QChar(3))
                            : "a");
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(ModulationAssignment, ShowsEveryLayersSourceAndOffersAnother) {
    Host host(5);
    ModEditCont& p = *host.panel;
    Sources sources;
    // Declared after sources so that the shared pointer is put back before the object it names is
    // destroyed.
    ScopedValue<WidgetModulation*> provider{WidgetProviders::Modulation, &sources};
    std::vector<std::tuple<int, int, int>>& offered = sources.offered;

    EXPECT_EQ(p.ModGrid()->Rows, 39);
    EXPECT_EQ(p.ModGrid_GetCaption(1, 0), "1");
    EXPECT_EQ(p.ModGrid_GetCaption(1, 1), "  Enable");
    EXPECT_EQ(p.ModGrid_GetCaption(39, 1), "  DSP Depth Cntr Block 4");
    EXPECT_EQ(p.ModGrid_GetCaption(24, 1), "  DSP Source 1 Block 1");

    p.ShowMe(QStringLiteral("VirDesc"), 0, 0, 1000, 600, 0);
    EXPECT_EQ(p.geometry(), QRect(0, 0, 1000, 600));
    // The frame is centred across the host: (1000 - 618) / 2 = 191.
    EXPECT_EQ(p.BarCan4()->geometry(), QRect(191, 42, 618, 454));
    EXPECT_EQ(p.ExitOK()->pos(), QPoint(542, 414));
    EXPECT_EQ(p.ExitOK()->Caption, "Close");

    p.ModGrid_ValueChanged(24, 1);
    EXPECT_EQ(p.ModType, 404);
    EXPECT_FALSE(p.ParGrid()->isHidden());
    // Five layers at 20 pixels a row.
    EXPECT_EQ(p.ParGrid()->height(), 100);
    EXPECT_EQ(p.ParGrid_GetCaption(3, 0), "Layer 3");
    // Row 3 is layer index 2.
    EXPECT_EQ(p.ParGrid_GetCaption(3, 1), "  ch3 404 layer2");
    EXPECT_EQ(p.ParGrid_GetCaption(1, 1), "  ch3 404 layer0");

    p.ParGrid_ValueChanged(3, 1);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], std::make_tuple(404, 3, 2));

    const QImage image = Gallery::Render(host.window, QStringLiteral("ModEditCont"));
    ExpectNoTextCut(&host.window);
    ASSERT_EQ(image.size(), QSize(1000, 600));
    // The host is darkened outside the frame.
    EXPECT_LT(qRed(image.pixel(50, 300)), 0x80);

    // Lists as tall as 16 rows at most; none without layers.
    Program_Banks_Module::NQ1EDIT[3]->ProgramLayerNo = 20;
    p.DisplayMods(9);
    // 20 layers would need 400 pixels; the limit is 16 times 20.
    EXPECT_EQ(p.ParGrid()->height(), 320);
    Program_Banks_Module::NQ1EDIT[3]->ProgramLayerNo = 0;
    p.DisplayMods(9);
    EXPECT_TRUE(p.ParGrid()->isHidden());
    // Without layers a click on row 1 has nothing to offer, so the count stays at 1.
    p.ParGrid_ValueChanged(1, 1);
    EXPECT_EQ(offered.size(), 1u);
}

TEST(ModulationAssignment, ClosesOnCloseReturnEnterAndClicksOutsideTheFrame) {
    Host host(2);
    ModEditCont& p = *host.panel;
    int hidden = 0;
    QObject::connect(&p, &ModEditCont::OnHide, [&] { ++hidden; });
    const struct {
        const char* label;
        std::function<void()> act;
        bool closes;
    } cases[] = {
        {"click on the frame's left edge", [&] { CanvasEvents::press(p, 191, 100); }, true},
        {"click on the frame's top edge", [&] { CanvasEvents::press(p, 300, 42); }, true},
        {"click just right of the frame", [&] { CanvasEvents::press(p, 191 + 618, 100); }, true},
        {"Return", [&] { key(p, 13); }, true},
        {"Enter", [&] { key(p, 3); }, true},
        {"another key", [&] { key(p, 'a'); }, false},
        {"Close", [&] { emit p.ExitOK()->Click(); }, true},
    };
    // Presses at x 191, at x 809 (191 + 618) and at y 42 all close the panel, so these borders of
    // the frame count as outside.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an open panel, since the one before may have closed it.
        p.ShowMe(QStringLiteral("VirDesc"), 0, 0, 1000, 600, 64);
        // Read after ShowMe so that only a hide caused by the act is counted.
        const int before = hidden;
        c.act();
        EXPECT_EQ(hidden - before, c.closes ? 1 : 0);
        EXPECT_EQ(p.isHidden(), c.closes);
        if (c.closes) {
            EXPECT_EQ(p.geometry(), QRect(-1000, -1000, 100, 100));
        }
    }
}
