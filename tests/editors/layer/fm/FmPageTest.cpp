// The FM page of the layer window after the real start-up, against a fake
// instrument on the loopback that holds a two-layer program whose second
// layer is an FM layer with its FM part.
#include "app/App.h"
#include "windows/frame/OperationWindow.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/fm/FMC_Group.h"
#include "model/FM_Class.h"
#include "editors/layer/fm/FM_Module.h"
#include "editors/layer/fm/fmContainer.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/LayerContainer.h"
#include "editors/layer/Layer_Menu_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NRPN_Module.h"
#include "model/FmAddresses.h"
#include "model/FmFields.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/Picture.h"
#include "model/InstrumentOperation.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/FmLayerFixture.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "support/TestClock.h"
#include "ui/widgets/popups/Cnt_Combo.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/EnvFMClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/popups/Cnt_Combo.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/values/SMSlidVClass.h"
#include "ui/widgets/virtual/VtXVirFMCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace D = Declaration_Module;

void Hover(QWidget& w, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

class FmPage : public FmLayerFixture {
protected:
    // Values the tests step from; the FM layer is layer 2.
    void SetUp() override {
        fmPart.setByte(11, 12);
        fmPart.setByte(FM_Class::fm_main_Level(0), 50);
        const int rates[4] = {90, 40, 20, 99};
        for (int k = 0; k < 4; ++k)
            fmPart.setByte(FM_Class::fm_main_R1(0) + 4 * k, rates[k]);
        fmPart.setByte(FM_Class::fm_main_L2(3), 30);
        fmPart.setByte(19, 3);                  // feedback
        fmPart.setByte(1001, 60);               // amp adjust
        fmPart.setByte(1050, 99);               // pan centre
        parts.layers[kFmLayer].setByte(186, 0); // alternative-input adjust 0 dB
    }
    void start(bool holdFmPart = true) {
        FmLayerFixture::start(holdFmPart);
        Win_Manage_Module::Pref_Control[0] = 1;
    }
    // The layer window on the FM layer, its layer and, after it, its FM part come.
    LAYR& open() {
        D::CUR_LAYER = kFmLayer;
        int layerCame = 0;
        QObject context;
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerChanged, &context,
                         [&](int ch, int l) { layerCame += ch == kChannel && l == kFmLayer; });
        LAYR& w = LAYR::instance();
        w.Edit_Layer(kFmLayer, true);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &activate);
        EXPECT_TRUE(MidiRig::waitFor([&] { return layerCame > 0 && fm().Received(kFmLayer); }))
            << "the layer and its FM part came";
        return w;
    }
    LayerIntClass& layerObject() { return *Program_Banks_Module::NQ1EDIT[kChannel]->LAY_X[size_t(kFmLayer)]; }

    ScopedValue<int> wheel{Win_Manage_Module::Pref_Control[0]};
};

} // namespace

// The three FM buttons show the FM page at its operators, its layer section
// and its inputs; a wheel notch over a control of each of five panes (the
// amplifier and output at the last scroll position) lands on the instrument
// at the parameter's address and in the layer's block, and the control then
// shows what the model holds.
TEST_F(FmPage, WheelEditsOnItsPanesReachTheInstrumentAndTheBlock) {
    start();
    LAYR& w = open();
    fmContainer& page = *w.FMLR;
    EXPECT_EQ(page.Notice(), QString());
    // What the opening asked has come: a late answer would put the
    // instrument's stored value back over an edit.
    ASSERT_TRUE(MidiRig::waitFor([] { return !InstrumentOperation::Waiting(); }, 5000));
    TestSupport::SettleLog([&] { return synth.received().size(); });
    struct Case {
        const char* name;
        int button; // FM OPER, FM LAYER, FM INPUT; -1: the scroll bar's last position
        int pane;
        int top;
        int id;
        bool inLayerBlock;
    };
    const Case cases[] = {
        {"operator 1 level", 0, 0, 89, 215, false}, {"feedback", 1, 12, 89, 19, false},
        {"input adjust", 2, 14, 89, 186, true},     {"amp adjust", -1, 17, 89, 1001, false},
        {"pan", -1, 18, 283, 1050, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.button >= 0)
            w.ClickPageButton(c.button);
        else
            page.ScrollMe()->SetPosition(fmContainer::kMaxPosition, true);
        EXPECT_TRUE(page.isVisible());
        EXPECT_FALSE(w.dral_L->isVisible());
        FMC_Group& pane = *page.FMC_GR(c.pane);
        ASSERT_TRUE(pane.isVisible()) << page.Notice().toStdString();
        EXPECT_EQ(pane.y(), c.top);
        VtXVirFMCont& control = *FM_Module::Control(c.id, c.inLayerBlock);
        CanvasEvents::render(pane);
        const int64_t before = c.inLayerBlock ? layerObject().FML_Value_get(kFmLayer, c.id)
                                              : fm().FM_Value_get(kFmLayer, c.id);
        EXPECT_EQ(control.mValue, before);
        const int applied = synth.editsApplied();
        Hover(pane, int(control.Left + control.width / 2), int(control.Top + control.Height / 2));
        EXPECT_TRUE(CanvasEvents::wheel(pane, true));
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
        const FM_Module::Address a = c.inLayerBlock ? FM_Module::get_XPM_FM_Input(c.id) : [&] {
            FM_Module::Address out{};
            FM_Module::AddressOfFm(c.id, out);
            return out;
        }();
        EXPECT_EQ(synth.editValue({kChannel, 22, kFmLayer, a[0], a[1], a[2]}), before + 1);
        const int64_t after = c.inLayerBlock ? layerObject().FML_Value_get(kFmLayer, c.id)
                                             : fm().FM_Value_get(kFmLayer, c.id);
        EXPECT_EQ(after, before + 1);
        CanvasEvents::render(pane);
        EXPECT_EQ(control.mValue, after) << "the control follows the model";
    }
}

// The wheel steps the FM knobs the way the preference says, as every other
// knob of the program: with "Scroll Up to Increase values" a notch up raises
// operator 1's level from 50, a notch down lowers it.
TEST_F(FmPage, TheWheelStepsTheWayThePreferenceSays) {
    start();
    LAYR& w = open();
    ASSERT_TRUE(MidiRig::waitFor([] { return !InstrumentOperation::Waiting(); }, 5000));
    w.ClickPageButton(0);
    FMC_Group& pane = *w.FMLR->FMC_GR(0);
    ASSERT_TRUE(pane.isVisible());
    VtXVirFMCont& control = *FM_Module::Control(215, false);
    CanvasEvents::render(pane);
    const struct {
        int preference; // 1: scroll down to increase, -1: scroll up to increase
        bool scrollDown;
        int step;
    } cases[] = {{-1, false, 1}, {-1, true, -1}, {1, true, 1}, {1, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.preference << (c.scrollDown ? " down" : " up"));
        Win_Manage_Module::Pref_Control[0] = c.preference;
        const int64_t before = fm().FM_Value_get(kFmLayer, 215);
        Hover(pane, int(control.Left + control.width / 2), int(control.Top + control.Height / 2));
        EXPECT_TRUE(CanvasEvents::wheel(pane, c.scrollDown));
        EXPECT_EQ(fm().FM_Value_get(kFmLayer, 215), before + c.step);
    }
}

// A new FM part of the layer replaces what the page shows; a mode edit makes
// the frequency a fixed frequency, hides the fine ratio and names hertz.
TEST_F(FmPage, ThePageFollowsRepliesAndTheModeDependency) {
    start();
    LAYR& w = open();
    w.ClickPageButton(0);
    fmContainer& page = *w.FMLR;
    VtXVirFMCont& alg = *FM_Module::Control(11, false);
    CanvasEvents::render(*page.FMC_GR(FMC_Group::kMain));
    EXPECT_EQ(alg.ValueLabel, QStringLiteral("12"));
    EXPECT_EQ(page.FMC_GR(FMC_Group::kMain)->FAlgNo, 12);

    fmPart.setByte(11, 30);
    holdFm(fmPart);
    // The late answer to the start's own request still holds algorithm 12:
    // only the part that holds the new one ends the wait.
    bool arrived = false;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::fmPartArrived, &context,
                     [&](int, int layer) {
                         arrived = arrived || (layer == kFmLayer && fm().FM_Value_get(kFmLayer, 11) == 30);
                     });
    w.UpdateLR();
    ASSERT_TRUE(MidiRig::waitFor([&] { return arrived; }));
    CanvasEvents::render(*page.FMC_GR(FMC_Group::kMain));
    EXPECT_EQ(alg.mValue, 30);
    EXPECT_EQ(page.FMC_GR(FMC_Group::kMain)->FAlgNo, 30);

    VtXVirFMCont& fine = *FM_Module::Control(FM_Class::fm_main_RatioFine(0), false);
    VtXVirFMCont& frequency = *FM_Module::Control(FM_Class::fm_main_Freq_ms(0), false);
    EXPECT_TRUE(fine.Visible);
    FM_Module::Control(FM_Class::fm_main_Mode(0), false)->PutValue(kChannel, kFmLayer, 1);
    EXPECT_FALSE(fine.Visible) << "a fixed frequency has no fine ratio";
    CanvasEvents::render(*page.FMC_GR(0));
    EXPECT_EQ(frequency.Max, 399);
    EXPECT_EQ(frequency.ValueLabel, QStringLiteral("1 Hz")) << "the mode change reset the frequency";
    frequency.Step(kChannel, kFmLayer, 1);
    CanvasEvents::render(*page.FMC_GR(0));
    EXPECT_EQ(fm().FM_Value_get(kFmLayer, FM_Class::fm_main_Freq_ms(0)), 1);
    EXPECT_EQ(frequency.ValueLabel, QStringLiteral("1.023 Hz"));
}

// Dragging a point sideways writes its rate (99 - time), up and down its
// level; held at the left edge, the drag still moves the level. A group
// slider moves the four rates by its displacement, each held within 0..99,
// and back again.
TEST_F(FmPage, EnvelopeDragsAndGroupSlidersEditRatesAndLevels) {
    start();
    LAYR& w = open();
    w.ClickPageButton(0);
    fmContainer& page = *w.FMLR;
    page.ScrollMe()->SetPosition(3, true);
    EnvFMClass& env = *page.EnvFM(3);
    ASSERT_TRUE(env.isVisible());
    const QPoint p2 = env.PointAt(2);
    const int64_t rate2 = FM_Class::fm_main_R2(3), level2 = FM_Class::fm_main_L2(3);
    EXPECT_EQ(fm().FM_Value_get(kFmLayer, level2), 30);
    CanvasEvents::press(env, p2.x(), p2.y());
    CanvasEvents::drag(env, p2.x() - 300, p2.y());
    EXPECT_EQ(fm().FM_Value_get(kFmLayer, rate2), 99) << "time 0 is the fastest rate";
    CanvasEvents::drag(env, p2.x() - 300, p2.y() - 10);
    EXPECT_EQ(fm().FM_Value_get(kFmLayer, rate2), 99);
    EXPECT_EQ(fm().FM_Value_get(kFmLayer, level2), 40) << "the level moves while the time is held";
    CanvasEvents::release(env, p2.x() - 300, p2.y() - 10);

    page.ScrollMe()->SetPosition(0, true);
    SMSlidVClass& rates = *page.HS(0);
    int x10 = 0;
    while (rates.GetValueH(x10) < 10)
        ++x10;
    const int thumb = int(rates.offsetOf(rates.Value())) + 3;
    const auto ratesNow = [&] {
        std::vector<int64_t> v;
        for (int k = 0; k < 4; ++k)
            v.push_back(fm().FM_Value_get(kFmLayer, FM_Class::fm_main_R1(0) + 4 * k));
        return v;
    };
    CanvasEvents::press(rates, thumb, 5);
    CanvasEvents::drag(rates, x10, 5);
    EXPECT_EQ(ratesNow(), (std::vector<int64_t>{99, 50, 30, 99}));
    CanvasEvents::drag(rates, thumb, 5);
    EXPECT_EQ(ratesNow(), (std::vector<int64_t>{90, 40, 20, 99}));
    CanvasEvents::release(rates, thumb, 5);
    const FM_Module::Address r1 = FM_Module::get_XPM_FM_Main(FM_Class::fm_main_R1(0));
    ASSERT_TRUE(MidiRig::waitFor(
        [&] { return synth.editValue({kChannel, 22, kFmLayer, r1[0], r1[1], r1[2]}) == std::optional<int>(90); }));
}

// A box of two values toggles at every press, on its caption strip too, and
// takes the press; no menu opens for it.
TEST_F(FmPage, TwoValueBoxesToggleOnEveryPress) {
    start();
    LAYR& w = open();
    fmContainer& page = *w.FMLR;
    struct Case {
        const char* name;
        int button; // FM OPER, FM LAYER; -1: the scroll bar's last position
        int id;
    };
    const Case cases[] = {
        {"Mode", 0, 203}, {"Osc Key Sync", 1, 23}, {"FM LFO Key Sync", 1, 47}, {"Crossfade Sens", -1, 1052}};
    ScopedValue runner(MenuTree::Runner, std::function<std::optional<int>(const MenuTree&, QPoint)>(
                                             [](const MenuTree&, QPoint) -> std::optional<int> {
                                                 ADD_FAILURE() << "a two-value box opened a menu";
                                                 return std::nullopt;
                                             }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.button >= 0)
            w.ClickPageButton(c.button);
        else
            page.ScrollMe()->SetPosition(fmContainer::kMaxPosition, true);
        FMC_Group* pane = nullptr;
        VtXVirFMCont* box = nullptr;
        for (int i = 0; i < fmContainer::kPanes && !box; ++i)
            for (bool inLayer : {false, true}) {
                VtXVirFMCont* candidate = FM_Module::Control(c.id, inLayer);
                FMC_Group* p = page.FMC_GR(i);
                const auto& list = p->Controls();
                if (candidate && p->isVisible() &&
                    std::find(list.begin(), list.end(), candidate) != list.end()) {
                    pane = p;
                    box = candidate;
                    break;
                }
            }
        ASSERT_TRUE(box && pane);
        EXPECT_EQ(box->caption, QString::fromLatin1(c.name));
        const bool inLayer = box->DomainType != VtxOwners::Code(VtxOwners::Domain::Fm);
        const auto value = [&] {
            return inLayer ? layerObject().FML_Value_get(kFmLayer, c.id) : fm().FM_Value_get(kFmLayer, c.id);
        };
        CanvasEvents::render(*pane);
        ASSERT_EQ(box->Min, 0);
        ASSERT_EQ(box->Max, 1);
        const int x = int(box->Left + box->width / 2);
        for (int dy : {3, 10, 22, 3}) {
            const int64_t before = value();
            CanvasEvents::click(*pane, x, int(box->Top) + dy);
            EXPECT_EQ(value(), 1 - before) << "a press at " << dy;
            CanvasEvents::render(*pane);
        }
        const int64_t before = value();
        EXPECT_TRUE(box->EH_MouseDown(kChannel, kFmLayer, x, box->Top + 5)) << "the press is taken";
        EXPECT_TRUE(box->Toggled);
        box->EH_MouseUp(kChannel, kFmLayer, x, box->Top + 5);
        EXPECT_EQ(value(), 1 - before);
    }
}

// Knob captions stand centred on their drawn width: as much of the face
// left of the text as right of it, and a caption wider than its knob is cut
// on both sides alike.
TEST_F(FmPage, KnobCaptionsAreCentredOnTheirDrawnWidth) {
    start();
    LAYR& w = open();
    fmContainer& page = *w.FMLR;
    int knobs = 0;
    for (int button : {0, 1, 2}) {
        w.ClickPageButton(button);
        for (int i = 0; i < fmContainer::kPanes; ++i) {
            FMC_Group& pane = *page.FMC_GR(i);
            if (!pane.isVisible())
                continue;
            CanvasEvents::render(pane);
            for (VtXVirPRGCont* c : pane.Controls()) {
                if (c->CntType != 3 || !c->Visible || !c->ImageQ || c->caption.isEmpty())
                    continue;
                const QImage face = c->ImageQ->composed();
                int left = face.width(), right = -1;
                for (int y = 0; y <= 10; ++y)
                    for (int x = 0; x < face.width(); ++x)
                        if (qGray(face.pixel(x, y)) > 120) {
                            left = std::min(left, x);
                            right = std::max(right, x);
                        }
                if (right < 0)
                    continue;
                ++knobs;
                const int l = left, r = face.width() - 1 - right;
                EXPECT_LE(std::abs(l - r), 2) << c->caption.toStdString() << " " << l << "/" << r;
                if (std::min(l, r) == 0) {
                    EXPECT_LE(std::max(l, r), 1) << c->caption.toStdString() << " is cut on one side only";
                }
            }
        }
    }
    EXPECT_GT(knobs, 10);
}

// Without its FM part the page shows no values and says so; when the wait
// runs out it says that the part did not come and offers to ask again.
TEST_F(FmPage, APartThatDoesNotComeIsToldAndNoValuesShow) {
    TestSupport::TestClock clock;
    RecordingPrompt user;
    start(false);
    D::CUR_LAYER = kFmLayer;
    LAYR& w = LAYR::instance();
    w.Edit_Layer(kFmLayer, true);
    w.ClickPageButton(0);
    fmContainer& page = *w.FMLR;
    EXPECT_TRUE(page.Notice().startsWith(QStringLiteral("Waiting for the FM settings of layer 2")));
    EXPECT_FALSE(page.FMC_GR(0)->isVisible());
    EXPECT_TRUE(page.FMC_GR(FMC_Group::kMain)->Blank()) << "the algorithm of a block of zeros is not shown";
    EXPECT_TRUE(page.FMC_GR(FMC_Group::kMain)->Controls().empty());
    ASSERT_TRUE(page.PartWait()->Running());
    clock.PassSilence();
    EXPECT_TRUE(page.Notice().startsWith(QStringLiteral("The FM part of layer 2 did not come from the instrument in time")));
    ASSERT_TRUE(MidiRig::waitFor([&] { return !user.questions.isEmpty(); }));
    EXPECT_EQ(user.questions.last(), "The FM part of layer 2 did not arrive from the instrument. Nothing was done "
                                     "yet. Ask the instrument again?");
    EXPECT_FALSE(page.FMC_GR(0)->isVisible());
    EXPECT_FALSE(fm().Received(kFmLayer));

    // Asked again once the instrument has the part, the page shows it.
    holdFm(fmPart);
    w.UpdateLR();
    EXPECT_TRUE(page.Notice().startsWith(QStringLiteral("Waiting for the FM settings of layer 2")));
    ASSERT_TRUE(MidiRig::waitFor([&] { return fm().Received(kFmLayer); }));
    EXPECT_EQ(page.Notice(), QString());
    EXPECT_TRUE(page.FMC_GR(0)->isVisible());
    EXPECT_FALSE(page.FMC_GR(FMC_Group::kMain)->Blank());
}

// With no instrument connected the page starts no wait for its FM part: it
// says at once what it lacks and why.
TEST_F(FmPage, WithNoInstrumentConnectedThePageSaysItHasNothingAndStartsNoWait) {
    start(false);
    ScopedValue<bool> away{Global_Module::offline, false};
    D::CUR_LAYER = kFmLayer;
    LAYR& w = LAYR::instance();
    w.Edit_Layer(kFmLayer, true);
    w.ClickPageButton(0);
    fmContainer& page = *w.FMLR;
    EXPECT_TRUE(page.Notice().startsWith(QStringLiteral("The FM settings of layer 2 were not received.")))
        << page.Notice().toStdString();
    EXPECT_TRUE(page.Notice().endsWith(QStringLiteral("They show here once the instrument answers.")))
        << page.Notice().toStdString();
    EXPECT_FALSE(page.PartWait()->Running()) << "a wait for what cannot come";
    EXPECT_FALSE(InstrumentOperation::Waiting());
    EXPECT_FALSE(page.FMC_GR(0)->isVisible());
}

// The layer window on an FM layer at its three FM views, after the real
// start-up and the FM part's arrival: each shown control shows a value in
// its range with its text.
TEST_F(FmPage, GalleryShowsTheLayerWindowAtEachFmView) {
    // Values inside their ranges, apart from zero, so the texts show.
    for (int id : FmFields::Ids()) {
        const FmFields::Field f = *FmFields::Of(id);
        if (f.storage == FmFields::Storage::Frequency || f.param == FmFields::kModeFormat)
            continue;
        const int v = f.storage == FmFields::Storage::Source ? (id % 7) : int(f.min + (id * 7) % (f.max - f.min + 1));
        fmPart.setByte(id, f.storage == FmFields::Storage::Offset7 ? v + 7 : v & 0xFF);
    }
    for (int id = 131; id <= 195; ++id)
        if (const LayerIntClass::FmInputField* f = LayerIntClass::FmInput(id)) {
            const int v = f->max == 998 ? id % 7 : id == 131 ? 0 : f->min + (id * 5) % (f->max - f->min + 1);
            parts.layers[kFmLayer].setByte(id, v & 0xFF);
        }
    fmPart.setByte(11, 5);
    fmPart.setByte(FM_Class::fm_main_Mode(1), 1);
    fmPart.setByte(FM_Class::fm_main_Freq_ms(1), 150); // fixed: 1 x 256 + 150 = 406 would leave the range
    fmPart.setByte(FM_Class::fm_main_Freq_ms(1) - 1, 0);
    start();
    LAYR& w = open();
    const char* names[3] = {"FmOper", "FmLayer", "FmInput"};
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(names[b]);
        w.ClickPageButton(b);
        const QImage image = Gallery::Render(w, QStringLiteral("LAYR_%1").arg(names[b]));
        ExpectNoTextCut(&w);
        EXPECT_EQ(image.size(), QSize(LAYR::kWidth, LAYR::kHeight));
        for (int pane = 0; pane < fmContainer::kPanes; ++pane) {
            FMC_Group& g = *w.FMLR->FMC_GR(pane);
            if (!g.isVisible())
                continue;
            for (int64_t id : g.CntP) {
                const VtXVirFMCont& c = *FM_Module::Control(id, g.LYP);
                if (!c.Visible)
                    continue;
                EXPECT_GE(c.mValue, c.Min) << id;
                EXPECT_LE(c.mValue, c.Max) << id;
                if (c.Param != 304) {
                    EXPECT_FALSE(c.ValueLabel.isEmpty()) << id;
                }
            }
        }
    }
}

// Every value box, knob and slider of the three FM views holds the widest
// text any value of its range gives; the text a value gives is the one the
// page shows for it.
TEST_F(FmPage, EveryFmValueTextFitsItsPlaceAtItsWidestValue) {
    start();
    LAYR& w = open();
    const auto show = [](VtXVirPRGCont& c) { c.SetValueLAY(kChannel, kFmLayer); };
    int checked = 0;
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        w.ClickPageButton(b);
        for (int pane = 0; pane < fmContainer::kPanes; ++pane) {
            FMC_Group& g = *w.FMLR->FMC_GR(pane);
            if (!g.isVisible())
                continue;
            for (int64_t id : g.CntP) {
                VtXVirFMCont& c = *FM_Module::Control(id, g.LYP);
                if (!c.Visible || c.Left < 0)
                    continue;
                c.Refresh(kChannel, kFmLayer);
                const QString refreshed = c.ValueLabel;
                c.nValue = c.mValue - 1; // shown anew
                show(c);
                EXPECT_EQ(c.ValueLabel, refreshed) << id << ": the text measured is the page's";
                checked += TextFits::ExpectWidestValueTextFits(c, int(id), show) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(checked, 20) << "the views' controls were measured";
}

// The crossfade has no address on the instrument: a change is stored, not
// sent, and the user is told so once. A copy of the FM layer says that its
// FM settings stay behind; a copy of the other layer says nothing.
TEST_F(FmPage, WhatIsNotSentOrNotCopiedIsTold) {
    start();
    LAYR& w = open();
    w.ClickPageButton(0);
    RecordingPrompt user;
    VtXVirFMCont& crossfade = *FM_Module::Control(1051, false);
    const int applied = synth.editsApplied();
    crossfade.PutValue(kChannel, kFmLayer, 5);
    crossfade.PutValue(kChannel, kFmLayer, 6);
    EXPECT_EQ(fm().FM_Value_get(kFmLayer, 1051), 6);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_EQ(user.messages[0], QStringLiteral("Crossfade has no address on the instrument: a change is kept in "
                                               "the editor only and is not sent."));
    // A later edit that does go out shows that nothing of the crossfade went before it.
    FM_Module::Control(FM_Class::fm_main_Level(0), false)->PutValue(kChannel, kFmLayer, 42);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
    EXPECT_EQ(synth.editsApplied(), applied + 1);

    user.messages.clear();
    Layer_Menu_Module::HandlerPopUpLayerEdit(kChannel, 0, 1);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" / ").toStdString();
    Layer_Menu_Module::HandlerPopUpLayerEdit(kChannel, kFmLayer, 1);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith(QStringLiteral("Layer 2 is an FM layer: the copy holds its layer "
                                                           "settings but not its FM settings")));
}

// The FM page takes no keys: an arrow or Return over an FM control changes
// nothing, sends nothing and opens neither a menu nor the value entry.
TEST_F(FmPage, KeysDoNotActOnTheFmControls) {
    start();
    ScopedValue<VtxValueEntry*> entryBound{VtxOwners::ValueEntry};
    VirtualValueEntry::Install();
    int menus = 0;
    ScopedValue runner(MenuTree::Runner, std::function<std::optional<int>(const MenuTree&, QPoint)>(
                                             [&](const MenuTree&, QPoint) -> std::optional<int> {
                                                 ++menus;
                                                 return std::nullopt;
                                             }));
    LAYR& w = open();
    w.ClickPageButton(1);
    FMC_Group& pane = *w.FMLR->FMC_GR(12);
    VtXVirFMCont& feedback = *FM_Module::Control(19, false);
    CanvasEvents::render(pane);
    const size_t before = synth.received().size();
    Hover(pane, int(feedback.Left + feedback.width / 2), int(feedback.Top + feedback.Height / 2));
    EXPECT_NE(VtXVirPRGCont::Active, &feedback) << "the FM control does not become the key target";
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        CanvasEvents::key(pane, key);
        EXPECT_EQ(fm().FM_Value_get(kFmLayer, 19), 3);
        EXPECT_FALSE(Cnt_POP_nor::ifOpen());
    }
    EXPECT_EQ(menus, 0);
    QApplication::processEvents();
    EXPECT_EQ(synth.received().size(), before) << "nothing went to the instrument";
}

// A click on a knob's value text opens the value entry with the FM texts of
// its range (for an FM input too, not those of the layer parameter of the
// same number), and a value chosen there is the layer's.
TEST_F(FmPage, TheValueEntryListsTheFmTexts) {
    start();
    // The application installs the value entry when it is made.
    ScopedValue<VtxValueEntry*> entryBound{VtxOwners::ValueEntry};
    VirtualValueEntry::Install();
    LAYR& w = open();
    w.ClickPageButton(2);
    FMC_Group& pane = *w.FMLR->FMC_GR(14);
    VtXVirFMCont& adjust = *FM_Module::Control(186, true);
    CanvasEvents::render(pane);
    const int x = int(adjust.Left + adjust.width / 2), y = int(adjust.Top + 70);
    CanvasEvents::click(pane, x, y);
    Cnt_POP_nor* entry = Cnt_POP_nor::ifOpen();
    ASSERT_TRUE(entry && entry->isVisible());
    const ValueList& list = entry->Combo()->list();
    ASSERT_EQ(list.size(), 48 + 96 + 1);
    EXPECT_EQ(list.caption(0), QStringLiteral("-96 dB"));
    EXPECT_EQ(list.value(96), 0);
    EXPECT_EQ(list.caption(96), QStringLiteral("0 dB"));
    adjust.PutValue(kChannel, kFmLayer, list.value(100));
    EXPECT_EQ(layerObject().FML_Value_get(kFmLayer, 186), 4);
    entry->close();
}

// Bytes from the instrument outside a control's range: a knob or slider
// shows the range's nearer end, in its text and its position; a value box
// the label table has no word for shows the number. Nothing is sent.
TEST_F(FmPage, ValuesOutsideTheirRangeShowTheNearerEndOrTheNumber) {
    parts.layers[kFmLayer].setByte(186, 117); // input adjust, -96 to 48 dB
    fmPart.setByte(1001, 200);                // amp adjust, 0 to 120 dB
    fmPart.setByte(35, 9);                    // LFO shape, five shapes
    start();
    LAYR& w = open();
    fmContainer& page = *w.FMLR;
    const int applied = synth.editsApplied();
    const struct {
        const char* name;
        int button;
        int pane;
        int id;
        bool inLayerBlock;
        int64_t value;
        const char* shown;
    } cases[] = {
        {"input adjust", 2, 14, 186, true, 117, "48 dB"},
        {"LFO shape", 1, 12, 35, false, 9, "9"},
        {"amp adjust", -1, 17, 1001, false, 200, "120 dB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.button >= 0)
            w.ClickPageButton(c.button);
        else
            page.ScrollMe()->SetPosition(fmContainer::kMaxPosition, true);
        FMC_Group& pane = *page.FMC_GR(c.pane);
        ASSERT_TRUE(pane.isVisible());
        VtXVirFMCont& control = *FM_Module::Control(c.id, c.inLayerBlock);
        CanvasEvents::render(pane);
        EXPECT_EQ(control.mValue, c.value) << "the value stays as it came";
        EXPECT_EQ(control.ValueLabel, QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(synth.editsApplied(), applied);
}

// An FM layer numbered 9 or higher has no FM settings in the program: the
// page says so and shows no panes; nothing is stored or sent for it.
TEST_F(FmPage, ALayerPastTheEighthIsTold) {
    parts = ProgramFixtures::LayerProgram(10);
    parts.layers[9].setByte(17, parts.layers[9].byteAt(17) | 32);
    start();
    D::CUR_LAYER = 9;
    LAYR& w = LAYR::instance();
    w.Edit_Layer(9, true);
    w.ClickPageButton(0);
    EXPECT_EQ(w.FMLR->Notice(), QStringLiteral("Layer 10 is an FM layer, but FM settings are kept for layers 1 "
                                               "to 8 only: its FM settings cannot be shown or edited here."));
    EXPECT_FALSE(w.FMLR->FMC_GR(0)->isVisible());
    const int applied = synth.editsApplied();
    FM_Module::Control(FM_Class::fm_main_Level(0), false)->PutValue(kChannel, 9, 40);
    FM_Module::Control(186, true)->PutValue(kChannel, 9, 1);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; })) << "the layer-block input goes";
    EXPECT_EQ(synth.editsApplied(), applied + 1) << "the FM block edit did not";
}

// Where each pane stands for a scroll position in a page of the default
// height (628): the sections skipped are hidden, a pane whose top lies
// below the page is hidden, amplifier and output follow the inputs and have
// the last position to themselves.
TEST(FmPageStacking, PanesStackUnderTheMainStripForEachCount) {
    FM_Module::Initialize_FM();
    fmContainer page(LayerRef{0, 0});
    page.resize(fmContainer::kWidth, 628);
    page.show();
    struct Pane {
        int index, top;
        bool shown;
    };
    struct Case {
        int count;
        std::vector<Pane> panes;
    };
    const Case cases[] = {
        {0, {{0, 89, true}, {1, 279, true}, {2, 473, true}, {3, 663, false}, {12, 2393, false}}},
        {12, {{11, 0, false}, {12, 89, true}, {13, 279, true}, {14, 473, true}, {15, 607, true}, {16, 741, false}}},
        {14, {{13, 0, false}, {14, 89, true}, {15, 223, true}, {16, 357, true}, {17, 491, true}, {18, 685, false}}},
        {16, {{14, 0, false}, {15, 134, true}, {16, 268, true}, {17, 402, true}, {18, 596, true}}},
        {18, {{16, 0, false}, {0, 0, false}, {17, 89, true}, {18, 283, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        page.ArrControls(c.count);
        for (const Pane& p : c.panes) {
            SCOPED_TRACE(p.index);
            EXPECT_EQ(page.FMC_GR(p.index)->y(), p.top);
            EXPECT_EQ(page.FMC_GR(p.index)->isVisibleTo(&page), p.shown);
        }
    }
    // A taller page restacks at once: the first show never overlaps or hides panes.
    page.ArrControls(0);
    page.resize(fmContainer::kWidth, 900);
    EXPECT_TRUE(page.FMC_GR(3)->isVisibleTo(&page));
    EXPECT_TRUE(page.FMC_GR(4)->isVisibleTo(&page));
    EXPECT_FALSE(page.FMC_GR(5)->isVisibleTo(&page));
}
