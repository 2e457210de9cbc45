#include "librarian/KeyMSel.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/GEN_StrLayer_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "support/CanvasEvents.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ResourcesIn.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/SamplesGrid.h"
#include "ui/widgets/values/Button_Class.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace D = Declaration_Module;

// Edit programs of two layers on channels 5 and 6, a store of a few keymaps,
// the layer controls, and no factory keymap file; the window goes after each test.
class KeymapSelector : public ::testing::Test {
protected:
    void SetUp() override {
        New_ProgramModule::Initialize_VTXCOM();
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::RegisterOwners();
        GEN_StrLayer_Module::LoadVLYRLabels();
        for (int ch : {5, 6}) {
            auto p = std::make_shared<NQ1ProgClass>();
            p->SetChannel(ch);
            ProgramFixtures::Receive(*p, ProgramFixtures::LayerProgram(2));
            Program_Banks_Module::NQ1EDIT[size_t(ch)] = p;
        }
        for (auto [id, name] : {std::pair{5, "Grand A"}, std::pair{4100, "My Bass"},
                                std::pair{4200, "My Pad"}, std::pair{5200, "Too High"}}) {
            D::NQ1OBJ->KeyMap[size_t(id)]->DATA = MemoryBlock(60);
            D::NQ1OBJ->KeyMap[size_t(id)]->ReName(name);
        }
    }
    void TearDown() override {
        if (KeyMSel* w = KeyMSel::ifExists())
            delete w;
    }
    static int64_t Keymap(int channel, int layer, int slot) {
        return Program_Banks_Module::NQ1EDIT[size_t(channel)]->LAY_X[size_t(layer)]->DAT_L[size_t(slot)];
    }
    // Clicks the row of a keymap id in the grid shown, at the point returned.
    static QPoint ClickId(KeyMSel& w, int64_t id) {
        SamplesGrid& g = *w.SampleG();
        for (int r = 0; r < g.Rows; ++r)
            if (g.Cell(r, 0).toLongLong() == id) {
                g.TopIndex(r, false);
                QTest::qWait(0);
                const QPoint at(60 + int(id % 7), 20 + (r - g.indexTop()) * 18 + 4);
                CanvasEvents::click(g, at.x(), at.y());
                return at;
            }
        ADD_FAILURE() << "no row for keymap " << id;
        return {};
    }

    QTemporaryDir dir;
    ResourcesIn resources{dir.path()};
    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ, std::make_shared<NQ1Class>()};
    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE, std::array<bool, 16>{}};
    ScopedValue<int> channel{D::CUR_CHANNEL, 5};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<int> flag{D::KeyMSel_win, 0};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    TestSupport::OutboundRecorder out;
    ModelOutbound::Scope bound{out};
};

} // namespace

// Opening shows "Piano" with nothing selected; aiming the window titles it
// and keeps what it showed.
TEST_F(KeymapSelector, OpensOnPianoAndTakesItsTarget) {
    KeyMSel& w = KeyMSel::instance();
    EXPECT_EQ(D::KeyMSel_win, 1);
    EXPECT_EQ(w.SampleG()->Heading, QStringLiteral("Piano"));
    EXPECT_EQ(w.SampleG()->Rows, 1);
    EXPECT_EQ(w.SampleG()->Cell(0, 1), QStringLiteral("Grand A"));
    emit w.ButC(28)->Click(); // "User": without a factory file, every stored keymap
    EXPECT_EQ(w.SampleG()->Rows, 4);
    w.ShowMe(5, 2, false, 1, 57, QPoint(300, 200));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Layer: 3 Keymap: 2"));
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("Layer: 3 Keymap: 2"));
    EXPECT_EQ(w.SampleG()->Heading, QStringLiteral("User"));
    EXPECT_EQ(w.SampleG()->ListIndex(), -1);
    EXPECT_EQ(w.size(), QSize(KeyMSel::kWidth, KeyMSel::kHeight));
    EXPECT_EQ(w.ButC(30)->toolTip(), QStringLiteral("Keymaps ID# 2561 and up"));
    EXPECT_TRUE(out.edits.empty());
}

// A row click sets the aimed keymap slot of the aimed layer of the opener's
// channel through the layer control: stored, sent once, announced. A keymap
// the layer cannot take is refused with a word in the status line.
TEST_F(KeymapSelector, ARowSetsTheLayersKeymap) {
    struct Case {
        int slot;
        int64_t id;
        bool taken;
    };
    for (const Case c : {Case{0, 4100, true}, Case{1, 4200, true}, Case{0, 5, true}, Case{0, 5200, false}}) {
        SCOPED_TRACE(c.id);
        KeyMSel& w = KeyMSel::instance();
        emit w.ButC(28)->Click();
        w.ShowMe(5, 1, false, c.slot, 0, QPoint());
        D::CUR_CHANNEL = 6; // later channel changes do not move the target
        const int64_t before = Keymap(5, 1, c.slot);
        const int64_t other = Keymap(6, 1, c.slot);
        out.edits.clear();
        int announced = 0;
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerParameterChanged, &w,
                         [&](int ch, int l, int p) { announced += ch == 5 && l == 1 && p == c.slot; });
        ClickId(w, c.id);
        EXPECT_EQ(w.Cur_obj_KM, c.id);
        if (c.taken) {
            EXPECT_EQ(Keymap(5, 1, c.slot), c.id);
            ASSERT_EQ(out.edits.size(), 1u);
            EXPECT_EQ(out.edits[0].sender, ModelOutbound::Sender::Layer);
            EXPECT_EQ(out.edits[0].channel, 5);
            EXPECT_EQ(out.edits[0].a1, 1);
            EXPECT_EQ(out.edits[0].number, c.slot);
            EXPECT_EQ(out.edits[0].value, c.id);
            EXPECT_GE(announced, 1);
            EXPECT_EQ(w.Stat()->text(), QStringLiteral("Layer: 2 Keymap: %1").arg(c.slot + 1));
        } else {
            EXPECT_EQ(Keymap(5, 1, c.slot), before);
            EXPECT_TRUE(out.edits.empty());
            EXPECT_EQ(
                w.Stat()->text(),
                QStringLiteral("Keymap 5200 is beyond what a layer takes (0 to 5120): nothing changed"));
        }
        EXPECT_EQ(Keymap(6, 1, c.slot), other);
        EXPECT_TRUE(w.isVisible());
        D::CUR_CHANNEL = 5;
        delete &w;
    }
}

// The layer editor opened before the program's common part arrived: the
// program has no layers yet. The choice is not lost in silence: the common
// part is asked for and the status line says why nothing changed.
TEST_F(KeymapSelector, AChoiceBeforeTheLayersArrivedAsksForThemAndSaysWhy) {
    auto empty = std::make_shared<NQ1ProgClass>();
    empty->SetChannel(7);
    Program_Banks_Module::NQ1EDIT[7] = empty;
    KeyMSel& w = KeyMSel::instance();
    emit w.ButC(28)->Click();
    w.ShowMe(7, 0, false, 0, 0, QPoint());
    ClickId(w, 4100);
    EXPECT_TRUE(out.edits.empty());
    ASSERT_EQ(out.asked.size(), 1u);
    EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::ProgramCommon);
    EXPECT_EQ(out.asked[0].channel, 7);
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("Layer 1 of channel 8 has not arrived: asked for it; choose again once shown"));
}

// A double click applies its row and hides the window, which stays open;
// OK and Escape close it; a new window starts on "Piano".
TEST_F(KeymapSelector, HidingAndClosing) {
    KeyMSel& w = KeyMSel::instance();
    emit w.ButC(29)->Click(); // "Found"
    w.ShowMe(5, 0, false, 0, 0, QPoint());
    const QPoint at = ClickId(w, 4100);
    CanvasEvents::click(*w.SampleG(), at.x(), at.y());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(D::KeyMSel_win, 1);
    EXPECT_EQ(Keymap(5, 0, 0), 4100);
    EXPECT_EQ(&KeyMSel::instance(), &w);
    w.ShowMe(5, 0, false, 0, 0, QPoint());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.SampleG()->Heading, QStringLiteral("Found"));

    QPointer<KeyMSel> gone = &w;
    emit w.ExitB()->Click();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(D::KeyMSel_win, 0);

    KeyMSel& again = KeyMSel::instance();
    EXPECT_EQ(again.SampleG()->Heading, QStringLiteral("Piano"));
    again.ShowMe(5, 0, false, 0, 0, QPoint());
    QPointer<KeyMSel> second = &again;
    CanvasEvents::key(again, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(D::KeyMSel_win, 0);
}

// The grid fits whole rows under its header; names follow the store after a
// change, keeping the view where it was.
TEST_F(KeymapSelector, GridHeightAndFreshNames) {
    KeyMSel& w = KeyMSel::instance();
    w.ShowMe(5, 0, false, 0, 0, QPoint());
    for (auto [height, grid] : {std::pair{420, 380}, std::pair{500, 470}, std::pair{437, 398}}) {
        w.resize(KeyMSel::kWidth, height);
        EXPECT_EQ(w.SampleG()->height(), grid) << height;
    }
    emit w.ButC(28)->Click();
    w.SampleG()->SetListIndex(2);
    D::NQ1OBJ->KeyMap[4200]->ReName("Pasted Pad");
    emit ModelNotifications::instance().storedObjectChanged(133, 4200);
    QTest::qWait(0);
    EXPECT_EQ(w.SampleG()->Cell(2, 1), QStringLiteral("Pasted Pad"));
    EXPECT_EQ(w.SampleG()->ListIndex(), 2);
}

// The layer page's keymap parameters open the selector aimed at their layer.
TEST_F(KeymapSelector, TheLayerPageOpensIt) {
    QObject owner;
    KeyMSel::StartUp(&owner);
    New_ProgramModule::LAYR_ShowMenu(5, 1, 1, 0, 0);
    KeyMSel* w = KeyMSel::ifExists();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Layer: 2 Keymap: 2"));
    EXPECT_EQ(w->K_CHANNEL, 5);
}
