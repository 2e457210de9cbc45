// The gallery's panels drawn after the real start-up, so their value boxes
// and knobs carry the texts the program gives them, with the fixture's
// values brought inside each control's range.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "editors/layer/LAYR.h"
#include "editors/layer/LayMix.h"
#include "editors/layer/arrays/LRARR.h"
#include "editors/layer/arrays/LRMAKE.h"
#include "editors/layer/panels/LRC_Panel.h"
#include "editors/organ/RQ8Win.h"
#include "editors/program/LayerSumCon.h"
#include "editors/program/PrgCOMM.h"
#include "editors/program/SlidWin.h"
#include "midi/MIDI_IO.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/GEN_StrLayer_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/Fonts.h"
#include "platform/MenuBar.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/GridEvents.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/values/ParameterLAY.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "support/StartedProgram.h"
#include "support/TextFits.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"
#include "windows/frame/CategoryControl.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/BankCont.h"
#include "windows/main/BankFixture.h"
#include "windows/main/VMAIN.h"
#include "windows/main/ZoneArrayCont.h"
#include "ui/widgets/canvas/ZoneSummaryClass.h"

#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

namespace D = Declaration_Module;
using namespace New_ProgramModule;

class GalleryAfterStartUp : public ::testing::Test {
protected:
    static constexpr int kChannel = 4;
    static constexpr int kShown = 2;

    void SetUp() override {
        rig.loop.addDestination("Synth", "Vantrell");
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }

    // A program of three layers on the channel's edit buffer, as a reply
    // brings it, its last layer on display.
    NQ1ProgClass& bring() {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, ProgramFixtures::LayerProgram(3));
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        D::CUR_CHANNEL = kChannel;
        D::CUR_Prg[kChannel] = 12;
        D::CUR_LAYER = kShown;
        program->Display_Common(kChannel);
        for (int l = 0; l < 3; ++l)
            program->Display_Layer(kChannel, l);
        return *program;
    }

    // The fixture's bytes follow a pattern, not the ranges: each value a page
    // shows is folded into its control's range, as the instrument would send it.
    static int64_t fold(const VtXVirPRGCont& control, int64_t value) {
        if (control.Max < control.Min || (value >= control.Min && value <= control.Max))
            return value;
        const int64_t span = control.Max - control.Min + 1;
        return control.Min + ((value - control.Min) % span + span) % span;
    }
    static void keepInRange() {
        for (int n = 0; n < int(VTXCOM.size()); ++n)
            if (VTXCOM[size_t(n)] && fold(*VTXCOM[size_t(n)], PRG_COM(kChannel, n)) != PRG_COM(kChannel, n))
                PCMN_ValueChanged(kChannel, n, fold(*VTXCOM[size_t(n)], PRG_COM(kChannel, n)));
        // The bend ranges allow far more than a program uses: two semitones ("200 ct").
        PCMN_ValueChanged(kChannel, 37, 55);
        PCMN_ValueChanged(kChannel, 53, 55);
        // An aux send a little under full, and the second aux modulated by
        // the wheel rather than by an inverted clock ("~BCkl4").
        PCMN_ValueChanged(kChannel, 176, 0);
        PCMN_ValueChanged(kChannel, 86, 71);
        PCMN_ValueChanged(kChannel, 91, 1);
        for (int layer = 0; layer < 3; ++layer)
            for (int n = 0; n < int(VTXLAY.size()); ++n) {
                if (!VTXLAY[size_t(n)] || n == 302) // 302 shows the level (76) a second time
                    continue;
                const int64_t value = PRG_LAY(kChannel, layer, n);
                if (fold(*VTXLAY[size_t(n)], value) != value)
                    LAYR_ValueChanged(kChannel, layer, n, fold(*VTXLAY[size_t(n)], value));
            }
    }

    MidiRig rig;
    RecordingPrompt user;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

} // namespace

// Every layer panel with its graphs, the globals on and the amp envelope set
// by hand so its knobs show; each shown control shows a value in its range
// and, where it has a value box, a text.
TEST_F(GalleryAfterStartUp, LayerPanelsShowTheirValuesAndTexts) {
    bring();
    keepInRange();
    PCMN_ValueChanged(kChannel, 100, 1);
    LAYR_ValueChanged(kChannel, kShown, 41, 0);
    for (const LRC_PanelTables::Panel* description : LRC_PanelTables::All()) {
        SCOPED_TRACE(description->name);
        auto panel = std::make_unique<LRC_Panel>(*description, LayerRef{kChannel, kShown});
        panel->Open();
        panel->ApplyVisibility(kChannel, kShown);
        const QImage image =
            Gallery::Render(*panel, QStringLiteral("LayerPanel") + QString::fromLatin1(description->name));
        EXPECT_EQ(image.size(), panel->size());
        int shown = 0, texts = 0;
        for (const LRC_PanelTables::Control& c : description->controls) {
            if (c.table != ControlRows::Table::Layer || !VTXLAY[size_t(c.id)] ||
                !VTXLAY[size_t(c.id)]->Visible)
                continue;
            ++shown;
            const VtXVirPRGCont& control = *VTXLAY[size_t(c.id)];
            EXPECT_GE(control.mValue, control.Min) << c.id;
            EXPECT_LE(control.mValue, control.Max) << c.id;
            texts += control.ValueLabel.isEmpty() ? 0 : 1;
        }
        if (shown > 0 && description != &LRC_PanelTables::TitleBar &&
            description != &LRC_PanelTables::Algorithm) {
            EXPECT_GT(texts, 0) << "the value texts the start-up installs";
        }
    }
}

// Every value box, knob and slider of the layer panels holds the widest text
// any value of its range gives; the rate knobs of the first LFO are drawn at
// their widest texts.
TEST_F(GalleryAfterStartUp, EveryLayerValueTextFitsItsPlaceAtItsWidestValue) {
    bring();
    keepInRange();
    PCMN_ValueChanged(kChannel, 100, 1);
    int checked = 0;
    for (const LRC_PanelTables::Panel* description : LRC_PanelTables::All()) {
        SCOPED_TRACE(description->name);
        auto panel = std::make_unique<LRC_Panel>(*description, LayerRef{kChannel, kShown});
        panel->Open();
        panel->ApplyVisibility(kChannel, kShown);
        for (const LRC_PanelTables::Control& c : description->controls) {
            if (c.table != ControlRows::Table::Layer || !VTXLAY[size_t(c.id)])
                continue;
            VtXVirPRGCont& control = *VTXLAY[size_t(c.id)];
            int64_t widest = 0;
            if (!TextFits::ExpectWidestValueTextFits(
                    control, c.id, [](VtXVirPRGCont& c) { c.SetValueLAY(kChannel, kShown); }, &widest))
                continue;
            ++checked;
            if (c.id == 96 || c.id == 97)
                LAYR_ValueChanged(kChannel, kShown, c.id, widest);
        }
        if (description == &LRC_PanelTables::Lfo1) {
            panel->ApplyVisibility(kChannel, kShown);
            Gallery::Render(*panel, QStringLiteral("LayerPanelLfo1_WidestRates"));
        }
    }
    EXPECT_GT(checked, 100) << "the panels' controls were measured";
}

// The program common window on its first and its routing page: the value
// boxes carry the program's texts and the layer strip names the layers.
TEST_F(GalleryAfterStartUp, ProgramCommonWindowShowsItsValuesAndTexts) {
    bring();
    keepInRange();
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    PrgCOMM& w = *PrgCOMM::ifOpen();
    // The layer summary the window asks for, as its reply announces it: a
    // split with a layered top, each layer with its keymap, level and envelope.
    struct Layer {
        const char* name;
        int keyLow, keyHigh, gain, keymap1, keymap2;
    };
    const Layer layers[] = {{"Cello Section", 21, 59, -3, 130, 0},
                            {"Violins Legato", 60, 108, 0, 131, 132},
                            {"Air Pad", 48, 108, -12, 45, 0}};
    for (int k = 0; k < 3; ++k) {
        ModelNotifications::LayerSummary s;
        s.name = QByteArray(layers[k].name).leftJustified(20, '\0');
        s.keyLow = layers[k].keyLow;
        s.keyHigh = layers[k].keyHigh;
        s.gain = layers[k].gain;
        s.keymap1 = layers[k].keymap1;
        s.keymap2 = layers[k].keymap2;
        const int asr[6] = {10, 40, 60, 12, 50, 70};
        std::copy(asr, asr + 6, s.asr);
        emit ModelNotifications::instance().layerSummaryArrived(kChannel, k, s);
    }
    for (const auto& [page, name] : {std::pair{1, "PrgCOMM"}, std::pair{2, "PrgCOMM_Routing"}}) {
        w.ArrangeComm(page);
        const QImage image = Gallery::Render(w, QString::fromLatin1(name));
        ExpectNoTextCut(&w);
        EXPECT_EQ(image.size(), QSize(955, 600));
    }
    EXPECT_EQ(VTXCOM[86]->ValueLabel, QStringLiteral("-25 dB"));
    EXPECT_EQ(VTXCOM[91]->ValueLabel, QStringLiteral("Mod Wheel"));
    EXPECT_EQ(VTXCOM[37]->ValueLabel, QStringLiteral("200 ct"));
    for (int n = 0; n < int(VTXCOM.size()); ++n) {
        // The arpeggiator's rows follow the arpeggiator part of the program, which the window asks for.
        if (!VTXCOM[size_t(n)] || !VTXCOM[size_t(n)]->Visible || VTXCOM[size_t(n)]->Group == 480)
            continue;
        const VtXVirPRGCont& control = *VTXCOM[size_t(n)];
        EXPECT_GE(control.mValue, control.Min) << n;
        EXPECT_LE(control.mValue, control.Max) << n;
    }
    w.close();
}

// Every value box, knob and slider of the program common window's pages
// holds the widest text any value of its range gives.
TEST_F(GalleryAfterStartUp, EveryCommonValueTextFitsItsPlaceAtItsWidestValue) {
    bring();
    keepInRange();
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    PrgCOMM& w = *PrgCOMM::ifOpen();
    int checked = 0;
    for (int page : {1, 2}) {
        w.ArrangeComm(page);
        for (int n = 0; n < int(VTXCOM.size()); ++n) {
            VtXVirPRGCont* control = VTXCOM[size_t(n)].get();
            // The arpeggiator's rows show in the arpeggiator window, not on these pages.
            if (!control || !control->Visible || control->Group == 480 || control->Left < 0)
                continue;
            checked += TextFits::ExpectWidestValueTextFits(
                           *control, n, [](VtXVirPRGCont& c) { c.SetValueCOM(kChannel); })
                           ? 1
                           : 0;
        }
    }
    EXPECT_GT(checked, 10) << "the pages' controls were measured";
    w.close();
}

// Every value box, knob and slider of the organ editor's sections holds the
// widest text any value of its range gives.
TEST_F(GalleryAfterStartUp, EveryOrganValueTextFitsItsPlaceAtItsWidestValue) {
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(kChannel);
    ProgramFixtures::Receive(*program, ProgramFixtures::OrganProgram());
    Program_Banks_Module::NQ1EDIT[kChannel] = program;
    D::CUR_CHANNEL = kChannel;
    D::CUR_LAYER = 0;
    program->Display_Common(kChannel);
    program->Display_RQ8(kChannel);
    program->Display_Layer(kChannel, 0);
    ASSERT_TRUE(RQ8Win::ShowForCurrentChannel());
    RQ8Win& w = *RQ8Win::ifOpen();
    int checked = 0;
    // Each table's controls show their texts as the organ page shows them.
    const auto measure = [&](auto& table, const char* name, const TextFits::ShowValue& show) {
        SCOPED_TRACE(name);
        for (int n = 0; n < int(table.size()); ++n) {
            VtXVirPRGCont* control = table[size_t(n)].get();
            // The arpeggiator's rows show in the arpeggiator window.
            if (control && control->Visible && control->Left >= 0 && control->Group != 480)
                checked += TextFits::ExpectWidestValueTextFits(*control, n, show) ? 1 : 0;
        }
    };
    measure(VTXRQ8, "organ", [](VtXVirPRGCont& c) { c.SetValueRQ8(kChannel); });
    measure(VTXCOM, "common", [](VtXVirPRGCont& c) { c.SetValueCOM(kChannel); });
    measure(VTXLAY, "layer", [](VtXVirPRGCont& c) { c.SetValueLAY(kChannel, 0); });
    EXPECT_GT(checked, 10) << "the sections' controls were measured";
    w.close();
}

// Program Common's Edit menu opens the layer-mix maker, whose buttons open
// the layer array, and the controller sliders, whose slider edits the
// program; both close with the program common window.
TEST_F(GalleryAfterStartUp, ProgramCommonsEditMenuOpensTheLayerMixMakerAndTheControllerSliders) {
    bring();
    keepInRange();
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    PrgCOMM& w = *PrgCOMM::ifOpen();
    int chosen = 0;
    QStringList offered;
    ScopedValue runner(MenuTree::Runner, std::function<std::optional<int>(const MenuTree&, QPoint)>(
                                             [&](const MenuTree& menu, QPoint) -> std::optional<int> {
                                                 offered.clear();
                                                 for (const MenuEntry& e : menu.entries)
                                                     if (e.enabled && e.tag)
                                                         offered << e.caption;
                                                 return chosen;
                                             }));
    chosen = 20;
    CanvasEvents::click(*w.ButC(1), 5, 5);
    EXPECT_TRUE(offered.contains(QStringLiteral("Layer Mix Maker")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Controller Sliders")));
    ASSERT_TRUE(LRMAKE::exists());
    LRMAKE& maker = LRMAKE::instance();
    EXPECT_TRUE(maker.isVisible());
    EXPECT_EQ(maker.CCount, 2) << "every layer of the program";
    EXPECT_EQ(maker.size(), QSize(LRMAKE::kWidth, LRMAKE::kHeight));
    Gallery::Render(maker, QStringLiteral("LayerMixMaker"));
    ExpectNoTextCut(&maker);
    CanvasEvents::click(*maker.ButC[2], 5, 5);
    ASSERT_TRUE(LRARR::ifOpen()) << "the maker's Keymaps button opens the layer array";
    EXPECT_TRUE(LRARR::ifOpen()->isVisible());
    LRARR::ifOpen()->close();

    chosen = 21;
    CanvasEvents::click(*w.ButC(1), 5, 5);
    SlidWin* sliders = SlidWin::ifOpen();
    ASSERT_NE(sliders, nullptr);
    EXPECT_TRUE(sliders->isVisible());
    EXPECT_EQ(sliders->windowTitle(), QStringLiteral("Controls"));
    EXPECT_EQ(sliders->CMN_Slid().Controls().size(), 12u) << "the common parameters 41 to 52";
    std::vector<int64_t> hosted;
    for (const VtXVirPRGCont* c : sliders->CMN_Slid().Controls()) {
        EXPECT_LE(c->Left + c->width, 702) << c->xIndex;
        EXPECT_EQ(c->SliderType, 1) << c->xIndex << ": the LED column beside the slider";
        hosted.push_back(c->xIndex);
    }
    EXPECT_EQ(hosted, (std::vector<int64_t>{50, 51, 52, 41, 42, 43, 44, 45, 46, 47, 48, 49}));
    const QImage shownSliders = Gallery::Render(*sliders, QStringLiteral("ControllerSliders"));
    // The letter strip under the nine sliders, one dark cell each.
    for (int j = 0; j < 9; ++j)
        EXPECT_EQ(shownSliders.pixel(SlidWin::kStripLeft + 50 * j + 2, SlidWin::kStripTop + 12),
                  qRgb(0x35, 0x32, 0x43))
            << j;
    // A wheel notch over the "Mod Wh" slider edits the program's parameter 50.
    const VtXVirPRGCont& modWheel = *VTXCOM[50];
    const int64_t before = PRG_COM(kChannel, 50);
    GridEvents::hover(sliders->CMN_Slid(), int(modWheel.Left + modWheel.width / 2),
                      int(modWheel.Top + modWheel.Height / 2));
    CanvasEvents::wheel(sliders->CMN_Slid(), before > modWheel.Min);
    EXPECT_NE(PRG_COM(kChannel, 50), before);

    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(SlidWin::ifOpen()) << "closed with the program common window";
    EXPECT_FALSE(LRMAKE::ifOpen()) << "closed with the program common window";
}

// The layer mixer with the columns a user meets first: each value box reads
// as the layer page would name the value ("Alt Method" by its method), and
// no row repeats the column's heading as a caption of its own.
TEST_F(GalleryAfterStartUp, LayerMixerNamesItsValues) {
    bring();
    keepInRange();
    // The mixer's transpose column takes -128..127 semitones; a user sets an octave or so.
    for (int layer = 0; layer < 3; ++layer)
        LAYR_ValueChanged(kChannel, layer, 2, 12 - 12 * layer);
    ScopedValue<std::array<int, 5>> columns{GEN_StrLayer_Module::PARAMLAY,
                                            std::array<int, 5>{2, 76, 6, 5, 7}};
    LayMix& m = LayMix::OpenForCurrentChannel();
    const QImage image = Gallery::Render(m, QStringLiteral("LayerMixer"));
    ExpectNoTextCut(&m);
    EXPECT_EQ(image.size(), QSize(LayMix::kWidth, LayMix::kHeight));
    for (int layer = 0; layer < 3; ++layer) {
        const int64_t method = m.ParL(3, layer)->Value();
        EXPECT_EQ(m.ParL(3, layer)->ValueLabel,
                  LabelFamilies::Text(LabelFamilies::kLayer, {kChannel, layer, 5, method}));
        EXPECT_NE(m.ParL(3, layer)->ValueLabel, QString::number(method)) << layer;
        for (int column = 0; column < LayMix::kColumns; ++column)
            EXPECT_TRUE(m.ParL(column, layer)->caption.isEmpty())
                << m.ParL(column, layer)->caption.toStdString() << " on row " << layer;
    }
    m.close();
}

// The layer window on each of its tabs, as the user meets it after the real
// start-up: the value boxes and knobs of every tab carry texts, in range.
TEST_F(GalleryAfterStartUp, LayerWindowShowsEachTabWithItsValues) {
    bring();
    keepInRange();
    PCMN_ValueChanged(kChannel, 100, 1);
    LAYR_ValueChanged(kChannel, kShown, 41, 0);
    struct Closed {
        ~Closed() {
            if (LAYR::exists())
                delete &LAYR::instance();
        }
    } closed;
    LAYR& w = LAYR::instance();
    w.Edit_Layer(kShown, true);
    const char* names[6] = {"Keymaps", "Output", "AmpEnv", "Env23", "AsrLfo", "DspCntr"};
    for (int tab = 0; tab < 6; ++tab) {
        SCOPED_TRACE(names[tab]);
        w.ClickTab(tab);
        const QImage image = Gallery::Render(w, QStringLiteral("LAYR_%1").arg(names[tab]));
        ExpectNoTextCut(&w);
        EXPECT_EQ(image.size(), QSize(1024, 740));
    }
    int shown = 0, texts = 0;
    for (int n = 0; n < int(VTXLAY.size()); ++n) {
        if (!VTXLAY[size_t(n)] || !VTXLAY[size_t(n)]->Visible)
            continue;
        const VtXVirPRGCont& control = *VTXLAY[size_t(n)];
        ++shown;
        texts += control.ValueLabel.isEmpty() ? 0 : 1;
        EXPECT_GE(control.mValue, control.Min) << n;
        EXPECT_LE(control.mValue, control.Max) << n;
    }
    EXPECT_GT(texts, shown / 2) << "the value texts the start-up installs";
}

TEST_F(GalleryAfterStartUp, MainWindowShowsTheBanksWithItsButtonsAnswering) {
    BankFixture::Scope banks;
    App::OpenMainWindow(); // as the splash window does once the working copies are in
    auto* window = qobject_cast<VMAIN*>(App::MainWindow());
    ASSERT_NE(window, nullptr);
    BankCont* bank = window->BankCnt();
    BankCont::Tarvo_SelectMode(1);
    bank->BOrgClick_prg(2);
    bank->BOrgClick_mlt(2);
    emit ModelNotifications::instance().storedObjectChanged(138, -1);
    emit ModelNotifications::instance().storedObjectChanged(155, -1);
    // The start-up binds what the buttons run, so none of these is greyed.
    for (Button_Class* b : {bank->mButFILE, bank->mButMIDI, bank->mButWRITE})
        EXPECT_TRUE(b->isEnabled()) << b->Caption.toStdString();
    EXPECT_EQ(bank->PRGGrid->GetCaption(300, 1), "Pipe Organ");
    EXPECT_EQ(Gallery::Render(*window, QStringLiteral("VMAIN")).size(), QSize(1009, 640));
    ExpectNoTextCut(window);
    // The instrument's logo stands 280 pixels left of the panel's right edge:
    // its lettering begins right of the CATEGORY frame, not under it.
    const auto logo = Pictures::NQ2SE_Kbdlogo();
    ASSERT_TRUE(logo);
    int lettering = logo->width();
    for (int x = 0; x < logo->width() && lettering == logo->width(); ++x)
        for (int y = 0; y < logo->height(); ++y)
            if (qAlpha(logo->pixel(x, y)) > 128 && qGray(logo->pixel(x, y)) > 128) {
                lettering = x;
                break;
            }
    EXPECT_GT(bank->width() - 280 + lettering, bank->FrameCats->geometry().right());
    // A note in the status line: its underscores and descenders show whole.
    {
        const QString connection = window->StatO->Caption();
        window->StatO->setCaption(
            QStringLiteral("Another program changed NQ2SE_Program Data.dat: the programs "
                           "here are kept and saved over it."));
        Gallery::Render(*window, QStringLiteral("VMAIN_Note"));
        ExpectNoTextCut(window);
        window->StatO->setCaption(connection);
    }
    // A bass program on the display: its picture leaves the lower captions on dark glass.
    {
        ScopedValue<std::array<int, 17>> programs{D::CUR_Prg};
        D::CUR_Prg[size_t(D::CUR_CHANNEL)] = 4100;
        bank->ShowCurrentProgram();
        EXPECT_EQ(bank->LCD_prg->Caption[1], "GUITAR / BASS");
        Gallery::Render(*window, QStringLiteral("VMAIN_Bass"));
        ExpectNoTextCut(window);
    }
    BankCont::Tarvo_SelectMode(0);
    EXPECT_EQ(bank->SpGrid->GetCaption(4097, 1), "Live Set");
    Gallery::Render(*window, QStringLiteral("VMAIN_Multi"));
    ExpectNoTextCut(window);
    // The multi's zones on their lines, a chord played on the second zone's channel.
    {
        ScopedValue<int> accept{D::Accept_Note, 3};
        emit ModelNotifications::instance().multiSummaryChanged(
            {{1, 44, 0, 59, 1}, {16, 4, 21, 59, 2}, {0, 10, 60, 108, 3}}); // programs 300, 4100 and 10
        for (int note : {36, 43, 48})
            emit ModelNotifications::instance().noteArrived(3, 1, note);
        ZoneArrayCont& lines = *bank->ZoneArr;
        EXPECT_EQ(lines.pos(), QPoint(256, 310));
        EXPECT_EQ(lines.ZoneSum(1)->geometry(), QRect(0, 30, 700, 24));
        EXPECT_EQ(lines.ZoneSum(0)->mProgName, "Pipe Organ");
        EXPECT_TRUE(lines.ZoneSum(1)->KeysOn[43] && !lines.ZoneSum(0)->KeysOn[43]);
        Gallery::Render(*window, QStringLiteral("VMAIN_MultiZones"));
        ExpectNoTextCut(window);
        emit ModelNotifications::instance().notesCleared(3);
        EXPECT_FALSE(lines.ZoneSum(1)->KeysOn[43]);
    }
    BankCont::Tarvo_SelectMode(1);
}
