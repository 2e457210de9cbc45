#include "editors/layer/WinCopyLayer.h"

#include "state/Declaration_Module.h"
#include "editors/layer/Layer_Menu_Module.h"
#include "editors/layer/Paste_Module_Layer.h"
#include "files/NQ1Class.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "support/TextFits.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/ButtonLayerClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/LayButtonClass.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace {

constexpr int kChannel = 6;

// A stored program of `layers` layers whose layer k is the fixture's block
// k + seed, with byte 17 (the FM flag's byte) as given for layer k.
void Store(int id, const QByteArray& name, int layers, int seed = 100, std::map<int, int> flags = {}) {
    auto p = Declaration_Module::NQ1OBJ->Program[size_t(id)];
    if (!p)
        p = std::make_shared<ObjProgramClass>();
    MemoryBlock image(int(ObjProgramClass::OF_Layer(layers)) + 1);
    image.setByte(60, layers);
    for (int k = 0; k < layers; ++k) {
        MemoryBlock block = ProgramFixtures::LayerBlock(seed + k);
        block.setByte(17, flags.count(k) ? flags[k] : 0);
        for (int i = 0; i < block.size(); ++i)
            image.setByte(int(ObjProgramClass::OF_Layer(k)) + i, block.byteAt(i));
    }
    p->DATA = image;
    p->ReName(name);
}

class PasteLayerWindow : public ::testing::Test {
protected:
    NQ1ProgClass& Bring(int layers) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(layers));
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        return *program;
    }
    static QByteArray Target(const NQ1ProgClass& p, int layer) {
        return p.LAY_X[size_t(layer)]->MLbL.toByteArray();
    }
    static QByteArray StoredLayer(int id, int layer) {
        return Declaration_Module::NQ1OBJ->Program[size_t(id)]->GET_Layer(layer).toByteArray();
    }

    ScopedValue<std::shared_ptr<NQ1Class>> store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> flag{Declaration_Module::WinCopyLayer_Win, 0};
    TestSupport::SentMidi sent;
    TestSupport::OutboundRecorder out{&MidiOutbound::instance()};
    RecordingPrompt prompt;
    struct Guard {
        ~Guard() {
            if (WinCopyLayer* w = WinCopyLayer::ifOpen())
                delete w;
        }
    } guard;
};

} // namespace

// A stored program's layers appear as buttons; a click writes the layer into
// the target layer of the edit program and sends it, another click writes the
// target again, and Cancel puts back what the target held. On a small and on
// a full program, the target the last layer.
TEST_F(PasteLayerWindow, ClickedLayerIsWrittenAndSentAndCancelPutsTheTargetBack) {
    Store(4100, "Strings", 10);
    for (const int layers : {3, 32}) {
        SCOPED_TRACE(layers);
        NQ1ProgClass& p = Bring(layers);
        const int target = layers - 1;
        const QByteArray before = Target(p, target);
        const QByteArray untouched = Target(p, 0);
        QPointer<WinCopyLayer> w = &WinCopyLayer::instance();
        out.asked.clear();
        w->ShowMe(QStringLiteral("P"), kChannel, target);
        EXPECT_EQ(w->windowTitle(), "Paste Layer From...");
        EXPECT_EQ(w->size(), QSize(670, 439));
        EXPECT_TRUE(w->ExitC1->isVisible());
        EXPECT_EQ(Declaration_Module::WinCopyLayer_Win, 1);
        ASSERT_EQ(out.asked.size(), 1u); // the target layer as the instrument holds it
        EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::ProgramLayer);
        EXPECT_EQ(out.asked[0].index, target);

        w->GridAction(4100);
        for (int k = 0; k < 32; ++k)
            EXPECT_EQ(w->ButL[size_t(k)]->isVisible(), k < 10) << k;
        EXPECT_TRUE(w->ButL[8]->Caption().startsWith("9    "));
        EXPECT_TRUE(w->ButL[9]->Caption().startsWith("10   "));
        EXPECT_EQ(w->ButL[16]->geometry(), QRect(498, 51, 160, 20));
        EXPECT_EQ(w->ButL[4]->geometry(), QRect(326, 141, 160, 20));

        for (const int pick : {9, 2}) {
            sent.clear();
            CanvasEvents::click(*w->ButL[size_t(pick)], 10, 10);
            EXPECT_EQ(Target(p, target), StoredLayer(4100, pick)) << pick;
            EXPECT_TRUE(w->ButL[size_t(pick)]->mValue);
            EXPECT_EQ(sent.sysex().size(), 1u) << "the layer's dump";
        }
        EXPECT_FALSE(w->ButL[9]->mValue);
        EXPECT_TRUE(w->LYRW->isVisible());
        EXPECT_EQ(Target(p, 0), untouched);
        if (layers == 3) {
            // The paste mode as the user meets it: Cancel beside OK, the
            // grid's heading light on its dark ramp.
            const QImage image = Gallery::Render(*w, QStringLiteral("WinCopyLayer"));
            ExpectNoTextCut(w);
            bool headingLight = false;
            for (int x = 8 + 3 + 7; x < 8 + 3 + 60; ++x)
                for (int y = 73 + 4; y < 73 + 20; ++y)
                    headingLight |= qGray(image.pixel(x, y)) > 150;
            EXPECT_TRUE(headingLight) << "\"Found:\" readable";
            EXPECT_EQ(w->ExitC1->geometry(), QRect(523, 415, 52, 20));
        }

        emit w->ExitC1->Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << "closing ends the window";
        EXPECT_EQ(Target(p, target), before);
        EXPECT_EQ(Declaration_Module::WinCopyLayer_Win, 0);
    }
}

// Nothing chosen, an FM layer, or a program gone: nothing is written.
TEST_F(PasteLayerWindow, RefusedLayersLeaveTheTargetAlone) {
    NQ1ProgClass& p = Bring(3);
    const QByteArray before = Target(p, 1);
    WinCopyLayer& w = WinCopyLayer::instance();
    w.ShowMe(QStringLiteral("P"), kChannel, 1);
    w.ButL[0]->show();
    CanvasEvents::click(*w.ButL[0], 10, 10);
    EXPECT_EQ(prompt.messages, QStringList{"Select Program!"});
    EXPECT_EQ(Target(p, 1), before);

    struct Case {
        int flag;
        bool taken;
    };
    const Case cases[] = {{32, false}, {48, false}, {96, false}, {0, true}, {16, true}, {64, true}};
    int layer = 0;
    std::map<int, int> flags;
    for (const Case& c : cases)
        flags[layer++] = c.flag;
    Store(300, "Mixed", int(std::size(cases)), 200, flags);
    w.GridAction(300);
    for (int k = 0; k < int(std::size(cases)); ++k) {
        SCOPED_TRACE(cases[k].flag);
        prompt.messages.clear();
        Paste_Module_Layer::Paste_Layer_Fun_One(kChannel, 1, 1, before);
        CanvasEvents::click(*w.ButL[size_t(k)], 10, 10);
        EXPECT_EQ(Target(p, 1), cases[k].taken ? StoredLayer(300, k) : before);
        EXPECT_EQ(prompt.messages, cases[k].taken ? QStringList() : QStringList{"Can't import FM Layer!"});
    }
    // The chosen program left the store: the click only presses the button.
    Paste_Module_Layer::Paste_Layer_Fun_One(kChannel, 1, 1, before);
    Declaration_Module::NQ1OBJ->Program[300]->DATA = MemoryBlock();
    CanvasEvents::click(*w.ButL[3], 10, 10);
    EXPECT_TRUE(w.ButL[3]->mValue);
    EXPECT_EQ(Target(p, 1), before);
}

// The view button steps through found, by name, all numbers and user
// programs; the list holds what the store holds.
TEST_F(PasteLayerWindow, ViewsListTheStoredPrograms) {
    Store(10, "delta", 1);
    Store(20, "Alpha", 2);
    Store(4096, "charlie", 1);
    Store(8191, "bravo", 1);
    WinCopyLayer& w = WinCopyLayer::instance();
    auto rows = [&] {
        std::vector<int> ids;
        for (int r = 0; r < w.PRGGrid->getRows(); ++r)
            ids.push_back(w.PRGGrid->rowValue(r));
        return ids;
    };
    // A fresh window shows the found programs.
    EXPECT_EQ(w.ButF->Caption, "Found");
    EXPECT_EQ(w.PRGGrid->Heading, "Found:");
    EXPECT_EQ(rows(), (std::vector<int>{10, 20, 4096, 8191}));
    struct Step {
        const char* caption;
        const char* heading;
        std::vector<int> rows; // empty: the direct mode of every number
    };
    const Step steps[] = {
        {"A...Z", "Sorted A...Z:", {20, 8191, 4096, 10}},
        {"All", "All Programs:", {}},
        {"User", "User:", {4096, 8191}},
        {"Found", "Found:", {10, 20, 4096, 8191}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.caption);
        emit w.ButF->Click();
        EXPECT_EQ(w.ButF->Caption, s.caption);
        EXPECT_EQ(w.PRGGrid->Heading, s.heading);
        if (s.rows.empty())
            EXPECT_EQ(w.PRGGrid->getRows(), 8191);
        else
            EXPECT_EQ(rows(), s.rows);
    }
    EXPECT_EQ(w.PRGGrid_GetCaption(20, 0), "20");
    EXPECT_EQ(w.PRGGrid_GetCaption(20, 1), "Alpha");
    EXPECT_EQ(w.PRGGrid_GetCaption(21, 1), "");
    // A number without a program hides every layer button.
    w.GridAction(20);
    EXPECT_TRUE(w.ButL[1]->isVisibleTo(&w));
    w.GridAction(21);
    for (LayButtonClass* b : w.ButL)
        EXPECT_FALSE(b->isVisibleTo(&w));
}

// Adding a layer opens the window in import mode on the new layer, without
// Cancel; Esc still closes it and a letter plays a note.
TEST_F(PasteLayerWindow, AddedLayerOpensTheImportMode) {
    Store(4100, "Strings", 2);
    NQ1ProgClass& p = Bring(31);
    ASSERT_TRUE(Paste_Module_Layer::Insert_Layer(kChannel, Paste_Module_Layer::Initial_Layer()));
    ASSERT_EQ(p.ProgramLayerNo, 32);
    QPointer<WinCopyLayer> w = WinCopyLayer::ifOpen();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Import Layer From...");
    EXPECT_FALSE(w->ExitC1->isVisible());
    EXPECT_EQ(w->ToL, 31);
    w->GridAction(4100);
    CanvasEvents::click(*w->ButL[1], 10, 10);
    EXPECT_EQ(Target(p, 31), StoredLayer(4100, 1));
    EXPECT_EQ(CanvasEvents::render(*w).size(), QSize(670, 439));
    CanvasEvents::key(*w, Qt::Key_Return);
    EXPECT_FALSE(w.isNull()) << "Return does nothing";
    QStringList played;
    ScopedCommand play(Commands::Names::PianoPlayKey, [&](const QString& k) { played << k; });
    CanvasEvents::key(*w, Qt::Key_Z, QStringLiteral("z"));
    EXPECT_EQ(played, QStringList{"z"}) << "a letter plays a note";
    CanvasEvents::key(*w, Qt::Key_Escape, QStringLiteral("\x1b"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}
