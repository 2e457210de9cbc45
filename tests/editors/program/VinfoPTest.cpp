#include "editors/program/VinfoP.h"

#include "state/Declaration_Module.h"
#include "editors/program/PrgCOMM.h"
#include "ui/widgets/values/RenameContainer.h"
#include "editors/program/VPaddCont.h"
#include "app/App.h"
#include "files/NQ1_File_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/InstrumentFixture.h"
#include "ui/widgets/Global_Module.h"
#include "files/NQ1Class.h"
#include "librarian/Menu_Module.h"
#include "midi/FIFOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "params/New_SetupModule.h"
#include "params/VP_Module.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MidiRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/VptGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ModEditCont.h"
#include "librarian/WritePRG.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

using TestSupport::OutboundRecorder;
namespace D = Declaration_Module;

namespace {

constexpr int kChannel = 3;
constexpr int kProgram = 7;

struct Record {
    int control;
    QByteArray name;
    int value;
};
struct Entry {
    int subsystem, control, value, cc;
};

MemoryBlock InfoBlock(const std::vector<Record>& records) {
    MemoryBlock b{0, 2, 0, static_cast<uint8_t>(records.size())};
    for (const Record& r : records) {
        MemoryBlock head(8);
        head.setUInt16BE(2, r.control);
        head.setUInt16BE(4, r.value);
        head.setUInt16BE(6, int(r.name.size()));
        b.append(head);
        b.append(r.name);
    }
    return b;
}

MemoryBlock MapBlock(const std::vector<Entry>& entries) {
    MemoryBlock b{0, 3, 0, static_cast<uint8_t>(entries.size())};
    for (const Entry& e : entries)
        for (int v : {e.subsystem, e.control, e.value, e.cc})
            b.append(static_cast<uint8_t>(v));
    return b;
}

const std::vector<Record> kRecords = {{10, "Cutoff", 5}, {11, "Brightness", 0xFFFF}, {12, "Drive", 127}};
// The fourth entry has no info record; the info table has one record less.
const std::vector<Entry> kEntries = {{1, 10, 64, 20}, {4, 11, 100, 255}, {1, 12, 255, 21}, {0, 40, 130, 255}};

ProgramFixtures::ProgramParts Parts() {
    ProgramFixtures::ProgramParts p = ProgramFixtures::LayerProgram(2);
    p.info = InfoBlock(kRecords);
    p.controlMap = MapBlock(kEntries);
    return p;
}

// The edit program of channel 3 holds Parts(); stored program 7 is named;
// the window closes when the fixture goes.
struct InfoWindow {
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ, std::make_shared<NQ1Class>()};
    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    ScopedValue<std::function<int(const VPTClass&, QPoint)>> menu{VinfoP::PopMidiCC};
    ScopedValue<decltype(Commands::Bound)> commands{Commands::Bound};
    std::shared_ptr<NQ1ProgClass> program = std::make_shared<NQ1ProgClass>();
    QPointer<VinfoP> window;

    InfoWindow() {
        VP_Module::Initialize_INFOVP();
        New_ProgramModule::Initialize_VTXCOM();
        New_SetupModule::Initialize_VTXSTP();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, Parts());
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        auto stored = D::NQ1OBJ->Program[kProgram];
        if (!stored)
            stored = std::make_shared<ObjProgramClass>();
        stored->DATA = MemoryBlock(200);
        stored->ReName(" Velvet Pad ");
        D::CUR_Prg[kChannel] = kProgram;
    }
    ~InfoWindow() { delete window.data(); }

    VinfoP& open() {
        VinfoP::ShowForChannel(kChannel);
        window = VinfoP::ifOpen();
        EXPECT_TRUE(window);
        return *window;
    }
    VPTClass& table() const { return VP_Module::INFOVP[kChannel]; }
};

// The tables as they come back from the edit program's blocks.
VPTClass Decoded(const MemoryBlock& info, const MemoryBlock& map) {
    VPTClass t;
    t.Decode_IP(info);
    t.Decode_VP(map);
    return t;
}

void ExpectSameTables(const VPTClass& a, const VPTClass& b) {
    ASSERT_EQ(a.PVP.Item_Count_IP, b.PVP.Item_Count_IP);
    ASSERT_EQ(a.PVP.Item_Count_VP, b.PVP.Item_Count_VP);
    for (int i = 0; i < a.PVP.Item_Count_IP; ++i) {
        EXPECT_EQ(a.ip_String[i], b.ip_String[i]) << i;
        EXPECT_EQ(a.ip_Cnt_No[i], b.ip_Cnt_No[i]) << i;
        EXPECT_EQ(a.ip_Cnt_Val[i], b.ip_Cnt_Val[i]) << i;
    }
    for (int i = 0; i < a.PVP.Item_Count_VP; ++i) {
        EXPECT_EQ(a.PVP.vp_subsystem[i], b.PVP.vp_subsystem[i]) << i;
        EXPECT_EQ(a.PVP.vp_control_id[i], b.PVP.vp_control_id[i]) << i;
        const auto value = [](int v) { return v < 0 || v > 127 ? 255 : v; }; // written as "none"
        EXPECT_EQ(value(a.PVP.vp_value[i]), value(b.PVP.vp_value[i])) << i;
        EXPECT_EQ(a.PVP.vp_midi_cc[i], b.PVP.vp_midi_cc[i]) << i;
    }
}

void Rename(VinfoP& w, int row, const QString& text) {
    w.IPT_PopCell(row, VinfoP::kNameColumn, 0);
    ASSERT_TRUE(w.RenameCon()->isVisible()) << row;
    w.RenameCon()->EditF()->setText(text);
    w.RenameCon()->ExecuteMe();
}

// Deletes what a close left for the event loop, as a nested loop would.
void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Opening shows the channel's edit program: title, rows, every column's text,
// and one request for the edit buffer. A channel without a program opens nothing.
TEST(VinfoP, OpensOnTheChannelsEditProgram) {
    InfoWindow f;
    OutboundRecorder out;
    D::CUR_Prg[kChannel] = 0;
    VinfoP::ShowForChannel(kChannel);
    EXPECT_EQ(VinfoP::ifOpen(), nullptr);
    EXPECT_TRUE(out.asked.empty());
    EXPECT_EQ(D::VinfoP_Win, 0);

    D::CUR_Prg[kChannel] = kProgram;
    VinfoP& w = f.open();
    EXPECT_EQ(D::VinfoP_Win, 1);
    EXPECT_EQ(w.C_CHAN, kChannel);
    EXPECT_EQ(w.PNO, kProgram);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vitrual Parameter Table:  (0007 Velvet Pad)"));
    EXPECT_TRUE(w.isModal());
    ASSERT_EQ(out.asked.size(), 1u);
    EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::ProgramCommon);
    EXPECT_EQ(out.asked[0].id, 0);
    EXPECT_EQ(out.asked[0].channel, kChannel);
    EXPECT_EQ(w.IPT()->Rows, 4);

    const std::vector<std::array<const char*, 8>> rows = {
        {"1.", "10", "Cutoff", "Synth", "CONTROLLER #20", "# 20", "", "5"},
        {"2.", "11", "Brightness", "Prg Insert", "CC PEDAL", "-", "", "----"},
        {"3.", "12", "Drive", "Synth", "CONTROLLER #21", "# 21", "", "127"},
        {"4.", "40", "", "Global", "CONTROLLER #40", "-", "", ""},
    };
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(w.IPT_GetVPCaption(r, c), QString::fromLatin1(rows[r][c])) << r << "," << c;
    EXPECT_EQ(w.IPT_GetVPCaption(4, 1), QString());
    EXPECT_EQ(w.IPT_GetVPCaption(4, 0), QStringLiteral("5."));

    // Opening another program while it is open shows that one in the same
    // window, with its panels put away, and the window stays counted as open.
    w.IPT_PopCell(0, VinfoP::kNameColumn, 0);
    ASSERT_TRUE(w.RenameCon()->isVisible());
    D::NQ1OBJ->Program[4100] = std::make_shared<ObjProgramClass>();
    D::NQ1OBJ->Program[4100]->DATA = MemoryBlock(200);
    D::NQ1OBJ->Program[4100]->ReName("Choir");
    VinfoP::ShowForProgram(4100, 5);
    FlushDeletes();
    EXPECT_EQ(VinfoP::ifOpen(), &w);
    EXPECT_EQ(D::VinfoP_Win, 1);
    EXPECT_FALSE(w.RenameCon()->isVisible());
    EXPECT_EQ(w.C_CHAN, 5);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vitrual Parameter Table:  (4100 Choir)"));
    EXPECT_EQ(out.asked.back().channel, 5);
}

// The window's form at its first size, as the gallery shows it; resizing
// keeps the bars at the bottom and the grid above them.
TEST(VinfoP, FormAndResizing) {
    InfoWindow f;
    OutboundRecorder out;
    VinfoP& w = f.open();
    EXPECT_EQ(w.size(), QSize(VinfoP::kWidth, VinfoP::kHeight));
    EXPECT_EQ(w.minimumSize(), QSize(VinfoP::kMinWidth, VinfoP::kMinHeight));
    const struct {
        QWidget* control;
        QRect at;
    } placed[] = {
        {w.IPT(), {10, 23, 860, 507}},  {w.Cap(0), {10, 3, 94, 18}},     {w.Cap(1), {136, 3, 214, 18}},
        {w.Cap(3), {413, 3, 77, 18}},   {w.Cap(2), {503, 3, 134, 18}},   {w.Cap(5), {649, 3, 186, 18}},
        {w.FBar(), {0, 540, 466, 40}},  {w.DBar(), {681, 540, 201, 40}}, {w.ButF(4), {50, 10, 69, 20}},
        {w.ButF(5), {130, 10, 69, 20}}, {w.ButF(0), {45, 10, 52, 20}},   {w.ExitC(), {107, 10, 52, 20}}};
    for (const auto& p : placed)
        EXPECT_EQ(p.control->geometry(), p.at) << p.control->metaObject()->className();
    for (int hidden : {1, 2, 3})
        EXPECT_FALSE(w.ButF(hidden)->isVisible()) << hidden;
    EXPECT_EQ(w.ButF(4)->Caption, QStringLiteral("Add"));
    EXPECT_EQ(w.ExitC()->Caption, QStringLiteral("OK"));
    EXPECT_EQ(w.IPT()->ColWidth[VinfoP::kValueColumn], 200);
    EXPECT_EQ(w.IPT()->ColType[VinfoP::kValueColumn], 1);
    const QImage shot = Gallery::Render(w, QStringLiteral("VinfoP"));
    ExpectNoTextCut(&w);
    EXPECT_EQ(shot.size(), QSize(VinfoP::kWidth, VinfoP::kHeight));
    EXPECT_EQ(shot.pixelColor(876, 300).rgb(), 0xFF141618u); // the editor background right of the grid
    // The sliders of the first two rows stand at their values 64 and 100.
    EXPECT_NE(shot.copy(650, 27, 190, 12), shot.copy(650, 63, 190, 12));

    const struct {
        QSize size;
        int gridHeight, barTop, dbarLeft;
    } sizes[] = {{{780, 360}, 287, 320, 579}, {{882, 580}, 507, 540, 681}, {{1200, 700}, 627, 660, 999}};
    for (const auto& s : sizes) {
        w.resize(s.size);
        EXPECT_EQ(w.IPT()->height(), s.gridHeight) << s.size.width();
        EXPECT_EQ(w.FBar()->y(), s.barTop) << s.size.width();
        EXPECT_EQ(w.DBar()->geometry().topLeft(), QPoint(s.dbarLeft, s.barTop)) << s.size.width();
        EXPECT_EQ(w.IPT()->width(), 860);
    }
}

// Every edit made in the window reaches the edit program's blocks through
// Send Buffer, and decoding those blocks gives back exactly the edited tables.
TEST(VinfoP, EditsRoundTripThroughTheBlocks) {
    InfoWindow f;
    OutboundRecorder out;
    RecordingPrompt prompt;
    VinfoP& w = f.open();
    VinfoP::PopMidiCC = [](const VPTClass&, QPoint) { return 33; };

    Rename(w, 2, QStringLiteral("Drive Amount"));
    w.IPT_PopCell(1, VinfoP::kCcColumn, 0);
    EXPECT_EQ(w.IPT_GetVPCaption(1, VinfoP::kCcColumn), QStringLiteral("# 33"));
    for (auto [row, x] : {std::pair{0, -400}, std::pair{2, 400}}) { // to NONE, to the top
        w.IPT_Mouse_Down(row, VinfoP::kValueColumn, 100, 18);
        w.IPT_Mouse_Drag(row, VinfoP::kValueColumn, x, 18);
        w.IPT_Mouse_Up(row, VinfoP::kValueColumn, x, 18);
    }
    EXPECT_EQ(f.table().PVP.vp_value[0], 255);
    EXPECT_EQ(f.table().PVP.vp_value[2], 127);
    w.VPadd_AddVP(QStringLiteral("Resonance"), 40);
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(prompt.messages.isEmpty());

    ASSERT_EQ(f.table().PVP.Item_Count_IP, 4);
    EXPECT_EQ(f.table().ip_String[2], QByteArray("Drive Amount"));
    EXPECT_EQ(f.table().Description_Info(3), QByteArray("Resonance"));
    ExpectSameTables(Decoded(f.program->DAT_I, f.program->DAT_VPS), f.table());
    // The edit program keeps them: a working copy written now carries them.
    NQ1ProgClass copy;
    copy.Unpack_Info(f.program->Pack_Info());
    copy.Unpack_VPTB(f.program->Pack_VPS());
    ExpectSameTables(Decoded(copy.DAT_I, copy.DAT_VPS), f.table());
    // After the add the edit buffer is asked for again.
    ASSERT_FALSE(out.asked.empty());
    EXPECT_EQ(out.asked.back().part, ModelOutbound::Part::ProgramCommon);
}

// Live edits go out as the entry edit messages, the tables as dump parts in
// the given order and flags: to the edit buffer, or into a stored program.
TEST(VinfoP, ExactBytesOnTheInstrument) {
    InfoWindow f;
    RecordingPrompt prompt;
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    ProgramFixtures::Hold(synth, 0, kChannel, Parts());
    NRPN_Module::Reset_NRPNs();
    rig.start(":NQ2 SE", ":NQ2 SE");
    NQ1_MIDI_Declarations_Module::Reset_FIFO();
    NQ1_MIDI_Module::FIFO_Receive = [](const MemoryBlock& message) {
        NQ1_MIDI_Declarations_Module::FIFO->Receive(message);
    };
    TestSupport::RealOutbound real;
    QSignalSpy refreshed(&ModelNotifications::instance(), &ModelNotifications::programPartChanged);
    VinfoP& w = f.open();
    // The open request runs the refresh chain: common, info, then the control map.
    ASSERT_TRUE(MidiRig::waitFor([&] {
        for (const auto& s : refreshed)
            if (s.at(1).value<ModelNotifications::ProgramPart>() ==
                ModelNotifications::ProgramPart::ControlMap)
                return true;
        return false;
    }));

    VinfoP::PopMidiCC = [](const VPTClass&, QPoint) { return 45; };
    int applied = synth.editsApplied();
    w.IPT_PopCell(1, VinfoP::kCcColumn, 0);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
    EXPECT_EQ(synth.editValue({kChannel, 1, 4, 9, 1, 2}), 45);
    applied = synth.editsApplied();
    w.IPT_Mouse_Down(2, VinfoP::kValueColumn, 100, 18);
    w.IPT_Mouse_Drag(2, VinfoP::kValueColumn, 400, 18);
    w.IPT_Mouse_Up(2, VinfoP::kValueColumn, 400, 18);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
    EXPECT_EQ(synth.editValue({kChannel, 1, 1, 9, 2, 1}), 127);
    // The edit program keeps what the instrument now has.
    EXPECT_EQ(Decoded(f.program->DAT_I, f.program->DAT_VPS).PVP.vp_midi_cc[1], 45);
    EXPECT_EQ(Decoded(f.program->DAT_I, f.program->DAT_VPS).PVP.vp_value[2], 127);

    using Key = DumpInstrument::PartKey;
    struct Case {
        int64_t number;
        std::vector<std::pair<Key, int>> parts; // where each part lands, with its flag
        bool dialog;
    };
    const Case cases[] = {
        {1024,
         {{DumpInstrument::Key(1024, 2, 32, 4, 0), 3},
          {DumpInstrument::Key(1024, 2, 32, 5, 0), 3},
          {DumpInstrument::Key(1024, 2, 32, 0, 0), 1}},
         false},
        {1023,
         {{DumpInstrument::Key(0, 2, kChannel, 4, 0), 3},
          {DumpInstrument::Key(0, 2, kChannel, 5, 0), 3},
          {DumpInstrument::Key(0, 2, kChannel, 0, 0), 1}},
         true},
    };
    Rename(w, 0, QStringLiteral("Filter"));
    for (const Case& c : cases) {
        for (const auto& [key, flag] : c.parts)
            synth.setPart(key, QByteArray());
        int dialogs = 0;
        ScopedCommand writeDialog(Commands::Names::ProgramWriteDialog, [&] { ++dialogs; });
        w.PNO = c.number;
        emit w.ButF(0)->Click();
        const auto& last = c.parts.back().first;
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.part(last) && !synth.part(last)->isEmpty(); }))
            << c.number;
        const QByteArray expected[] = {f.program->Pack_Info(), f.program->Pack_VPS(),
                                       f.program->PackCommon()};
        for (size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(synth.part(c.parts[i].first).value_or(QByteArray()), expected[i])
                << c.number << " " << i;
            EXPECT_EQ(synth.flagOf(c.parts[i].first), c.parts[i].second) << c.number << " " << i;
        }
        EXPECT_EQ(dialogs, c.dialog ? 1 : 0) << c.number;
        EXPECT_TRUE(w.isVisible());
    }
    VPTClass sent;
    NQ1ProgClass receiver;
    receiver.Unpack_Info(*synth.part(DumpInstrument::Key(1024, 2, 32, 4, 0)));
    sent.Decode_IP(receiver.DAT_I);
    EXPECT_EQ(sent.ip_String[0], QByteArray("Filter"));
    EXPECT_TRUE(prompt.messages.isEmpty());
}

// A description is cut at the bytes a record carries and keeps only plain
// ASCII; the cut stays inside its own record, so every other record of the
// written block decodes as it was.
TEST(VinfoP, DescriptionsAreCutAtTheRecordLimit) {
    const QString nonAscii = QStringLiteral("Cutoff \u00E9\u20AC");
    const struct {
        QString typed;
        int kept;
        QString refused;
    } cases[] = {
        {QString(127, QLatin1Char('a')), 127, {}},     {QString(128, QLatin1Char('b')), 128, {}},
        {QString(129, QLatin1Char('c')), 128, {}},     {QString(300, QLatin1Char('d')), 128, {}},
        {nonAscii, 7, QStringLiteral("\u00E9\u20AC")}, {QStringLiteral("Tab\there"), 7, QStringLiteral("\t")},
    };
    for (const auto& c : cases) {
        QString refused;
        const QByteArray text = VinfoP::InfoText(c.typed, &refused);
        EXPECT_EQ(text.size(), c.kept) << c.typed.left(10).toStdString();
        EXPECT_EQ(refused, c.refused) << c.typed.left(10).toStdString();

        InfoWindow f;
        OutboundRecorder out;
        RecordingPrompt prompt;
        VinfoP& w = f.open();
        Rename(w, 1, c.typed);
        w.VPadd_AddVP(c.typed, 60);
        EXPECT_EQ(prompt.messages.size(), c.refused.isEmpty() ? 0 : 2);
        // What the grid shows is what is written.
        EXPECT_EQ(f.table().ip_String[1], text);
        EXPECT_EQ(f.table().ip_String[3], text);
        const MemoryBlock& block = f.program->DAT_I;
        int64_t expectedSize = 4;
        for (const QByteArray& name : {QByteArray("Cutoff"), text, QByteArray("Drive"), text})
            expectedSize += 8 + name.size();
        EXPECT_EQ(block.size(), expectedSize);
        const VPTClass back = Decoded(block, f.program->DAT_VPS);
        ASSERT_EQ(back.PVP.Item_Count_IP, 4);
        const QByteArray names[] = {"Cutoff", text, "Drive", text};
        const int controls[] = {10, 11, 12, 60};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(back.ip_String[i], names[i]) << i;
            EXPECT_EQ(back.ip_Cnt_No[i], controls[i]) << i;
        }
    }
}

// A program selection that arrives while the MIDI CC menu is up closes and
// deletes the window: the choice is dropped, nothing is sent or stored. An
// answer that replaces the table under the menu drops the choice too.
TEST(VinfoP, ReplyClosingOrReplacingUnderTheMenuIsSafe) {
    const struct {
        const char* what;
        std::function<void(InfoWindow&)> reply;
        bool windowGone;
    } cases[] = {
        {"program selected",
         [](InfoWindow& f) {
             NQ1_Program_Setup_Module::Select_Prg_Program(9, 100);
             FlushDeletes(); // as the menu's own loop would
             EXPECT_FALSE(f.window.isNull());
             EXPECT_EQ(VinfoP::ifOpen(), nullptr);
             EXPECT_EQ(D::VinfoP_Win, 0);
         },
         true},
        {"shorter control map",
         [](InfoWindow& f) {
             f.program->DAT_VPS = MapBlock({kEntries[0]});
             f.table().Decode_VP(f.program->DAT_VPS);
             emit ModelNotifications::instance().programPartChanged(
                 kChannel, ModelNotifications::ProgramPart::ControlMap);
         },
         false},
        {"other entry on the row",
         [](InfoWindow& f) {
             f.program->DAT_VPS = MapBlock({kEntries[0], kEntries[2], kEntries[1]});
             f.table().Decode_VP(f.program->DAT_VPS);
         },
         false},
    };
    for (const auto& c : cases) {
        InfoWindow f;
        OutboundRecorder out;
        f.open();
        const MemoryBlock mapBefore = f.program->DAT_VPS;
        VinfoP::PopMidiCC = [&](const VPTClass&, QPoint) {
            c.reply(f);
            return 50;
        };
        f.window->IPT_PopCell(1, VinfoP::kCcColumn, 0);
        FlushDeletes();
        EXPECT_EQ(f.window.isNull(), c.windowGone) << c.what;
        EXPECT_TRUE(out.edits.empty()) << c.what;
        for (int i = 0; i < f.table().PVP.Item_Count_VP; ++i)
            EXPECT_NE(f.table().PVP.vp_midi_cc[i], 50) << c.what << " " << i;
        if (c.windowGone) {
            EXPECT_EQ(f.program->DAT_VPS, mapBefore) << c.what;
        }
    }
}

// Replies refresh an open window of their channel only, and never create one.
TEST(VinfoP, RepliesRefreshOnlyAnOpenWindowOfTheirChannel) {
    InfoWindow f;
    OutboundRecorder out;
    auto& hub = ModelNotifications::instance();
    emit hub.programPartChanged(kChannel, ModelNotifications::ProgramPart::ControlMap);
    emit hub.programPartChanged(kChannel, ModelNotifications::ProgramPart::Info);
    EXPECT_EQ(VinfoP::ifOpen(), nullptr);

    VinfoP& w = f.open();
    f.table().Decode_VP(MapBlock({kEntries[0], kEntries[1]}));
    f.table().PVP.MostCount = 2;
    emit hub.programPartChanged(kChannel + 1, ModelNotifications::ProgramPart::ControlMap);
    EXPECT_EQ(w.IPT()->Rows, 4);
    emit hub.programPartChanged(kChannel, ModelNotifications::ProgramPart::ControlMap);
    EXPECT_EQ(w.IPT()->Rows, 2);
    // Selecting a program on any channel closes it.
    NQ1_Program_Setup_Module::Select_Prg_Program(12, 3);
    EXPECT_EQ(VinfoP::ifOpen(), nullptr);
    EXPECT_EQ(D::VinfoP_Win, 0);
}

// The description pop-up renames only the program's own info record behind
// an entry, found again by its control number when a reply reorders the table.
TEST(VinfoP, RenameTargetsTheEntrysOwnRecord) {
    InfoWindow f;
    OutboundRecorder out;
    VinfoP& w = f.open();
    const MemoryBlock infoBefore = f.program->DAT_I;

    // No record: the fourth entry; past the entries: row 4; an effect chain's record.
    for (int row : {3, 4}) {
        w.IPT_PopCell(row, VinfoP::kNameColumn, 0);
        EXPECT_FALSE(w.RenameCon()->isVisible()) << row;
    }
    f.table().Decode_FX_INS(InfoBlock({{11, "Insert Mix", 0}, {99, "pad", 0}, {98, "pad", 0}}));
    w.IPT_PopCell(1, VinfoP::kNameColumn, 0);
    EXPECT_FALSE(w.RenameCon()->isVisible());
    EXPECT_EQ(w.IPT_GetVPCaption(1, VinfoP::kNameColumn), QStringLiteral("Insert Mix"));

    // Escape is the field's while the panel is up.
    w.IPT_PopCell(2, VinfoP::kNameColumn, 0);
    ASSERT_TRUE(w.RenameCon()->isVisible());
    EXPECT_EQ(w.RenameCon()->EditF()->text(), QStringLiteral("Drive"));
    EXPECT_FALSE(w.FBar()->isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &escape);
    EXPECT_TRUE(w.isVisible());
    // A resize keeps what was typed and the record.
    w.RenameCon()->EditF()->setText(QStringLiteral("Overdrive"));
    w.resize(900, 600);
    EXPECT_EQ(w.RenameCon()->EditF()->text(), QStringLiteral("Overdrive"));
    // A reply puts the records in another order before the rename is confirmed.
    f.table().Decode_IP(InfoBlock({kRecords[2], kRecords[0], kRecords[1]}));
    w.RenameCon()->ExecuteMe();
    EXPECT_EQ(f.table().ip_String[0], QByteArray("Overdrive"));
    EXPECT_EQ(f.table().ip_String[1], QByteArray("Cutoff"));
    EXPECT_TRUE(w.FBar()->isVisible());
    // Nothing reaches the program or the instrument before Write or a send.
    EXPECT_EQ(f.program->DAT_I, infoBefore);
    EXPECT_TRUE(out.edits.empty());
    // A kind that is not a description is ignored.
    w.RenameCon_RenameObj(QStringLiteral("Prog"), 0, QStringLiteral("x"));
    EXPECT_EQ(f.table().ip_String[0], QByteArray("Overdrive"));

    QCoreApplication::sendEvent(&w, &escape);
    EXPECT_FALSE(w.isVisible());
}

// Write and Send Buffer refuse an edit program whose common part never
// arrived: they say so and close, and the program's blocks stay as they were.
TEST(VinfoP, WritingWithoutTheCommonPartIsRefused) {
    for (int button : {0, 4}) {
        InfoWindow f;
        OutboundRecorder out;
        RecordingPrompt prompt;
        VinfoP& w = f.open();
        const QPointer<VinfoP> alive(&w);
        f.program->DAT_C = MemoryBlock(49);
        const MemoryBlock info = f.program->DAT_I;
        Rename(w, 0, QStringLiteral("Lost?"));
        if (button == 0)
            emit w.ButF(0)->Click();
        else
            w.VPadd_AddVP(QStringLiteral("Resonance"), 40);
        EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("Can't update the NQ2 SE Info...")}) << button;
        EXPECT_EQ(f.program->DAT_I, info) << button;
        EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << button;
    }
}

// The add and modulation panels cover the grid and bars while they are up.
TEST(VinfoP, PanelsCoverTheWindow) {
    InfoWindow f;
    OutboundRecorder out;
    VinfoP& w = f.open();
    emit w.ButF(4)->Click();
    EXPECT_TRUE(w.VPadd()->isVisible());
    EXPECT_EQ(w.VPadd()->geometry(), QRect(0, 0, w.width(), w.height()));
    EXPECT_FALSE(w.IPT()->isVisible());
    EXPECT_FALSE(w.DBar()->isVisible());
    w.VPadd()->HideMe();
    EXPECT_TRUE(w.IPT()->isVisible());
    emit w.ButF(5)->Click();
    EXPECT_TRUE(w.ModEdit()->isVisible());
    EXPECT_EQ(w.ModEdit()->AmtDim, 64);
    EXPECT_FALSE(w.FBar()->isVisible());
    w.ModEdit()->HideMe();
    EXPECT_TRUE(w.FBar()->isVisible());
    for (int idle : {1, 2, 3})
        emit w.ButF(idle)->Click();
    EXPECT_TRUE(out.edits.empty());
    EXPECT_TRUE(w.isVisible());
}

// "Params" of the program common window opens this window on the current channel.
TEST(VinfoP, ProgramCommonParamsOpensIt) {
    InfoWindow f;
    OutboundRecorder out;
    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{D::RQ8_MODE};
    ScopedValue<int> layer{D::CUR_LAYER, 0};
    ScopedValue<decltype(Commands::Bound)> commands{Commands::Bound};
    New_ProgramModule::Initialize_VTXLAY();
    New_ProgramModule::Initialize_VTXRQ8();
    New_ProgramModule::RegisterOwners();
    PrgCOMM::StartUp();
    f.program->Display_Common(kChannel);
    ASSERT_TRUE(PrgCOMM::ShowForCurrentChannel());
    const QPointer<PrgCOMM> common = PrgCOMM::ifOpen();
    ASSERT_TRUE(common);
    emit common->ButVPT()->Click();
    f.window = VinfoP::ifOpen();
    ASSERT_TRUE(f.window);
    EXPECT_EQ(f.window->C_CHAN, kChannel);
    EXPECT_EQ(f.window->PNO, kProgram);
    common->close();
    FlushDeletes();
}

// The bank list menu's "Info Page" entry opens this window on the stored
// program it was chosen for, with the current channel.
TEST(VinfoP, BankMenuInfoPageOpensItOnTheStoredProgram) {
    InfoWindow f;
    OutboundRecorder out;
    PrgCOMM::StartUp();
    Menu_Module::HandlerPopUpInBank(9, kProgram);
    f.window = VinfoP::ifOpen();
    ASSERT_TRUE(f.window);
    EXPECT_EQ(f.window->PNO, kProgram);
    EXPECT_EQ(f.window->C_CHAN, kChannel);
    EXPECT_EQ(D::VinfoP_Win, 1);
}

namespace {

// The real start-up against an instrument that holds the program on a
// channel and does not answer for its control map.
class ControlMapFromTheInstrument : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        ProgramFixtures::Hold(*synth, 0, kChannel, parts);
        synth->dropPart(mapKey());
        synth->answerMissing = false;
    }
    std::vector<QWidget*> WindowsToClose() override { return {VinfoP::ifOpen()}; }
    static DumpInstrument::PartKey mapKey() { return DumpInstrument::Key(0, 2, kChannel, 5, 0); }

    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
};

} // namespace

// Over an empty grid the table says whether the program's control map has not
// come from the instrument or came without an entry; entries leave no word.
TEST_F(ControlMapFromTheInstrument, AnEmptyTableSaysWhetherTheMapCame) {
    const struct {
        const char* name;
        int entries; // -1: the instrument does not answer for the map
        const char* note;
    } cases[] = {
        {"VinfoP_MapNotArrived", -1,
         "The control map of this program has not arrived from the instrument yet."},
        {"VinfoP_MapWithoutEntries", 0, "The control map of this program holds no virtual parameter."},
        {nullptr, 5, ""},
    };
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    const MemoryBlock info = parts.info;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        if (c.entries >= 0) {
            // A table's rows are its entries and its info pages: none of either.
            parts.info = c.entries == 0 ? ProgramFixtures::InfoPages({}) : info;
            parts.controlMap = ProgramFixtures::ControlMap(c.entries);
            ProgramFixtures::Hold(*synth, 0, kChannel, parts);
        }
        const int asked = synth->asked(mapKey());
        Commands::Run(Commands::Names::ProgramControlMapOf, int64_t(4100), kChannel);
        QPointer<VinfoP> w = VinfoP::ifOpen();
        ASSERT_TRUE(w);
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth->asked(mapKey()) > asked; }))
            << "the map was asked for";
        ASSERT_TRUE(MidiRig::waitFor([&] { return w->EmptyNote() == QLatin1String(c.note); }))
            << w->EmptyNote().toStdString();
        EXPECT_EQ(w->IPT()->Rows, std::max(c.entries, 0));
        if (c.name) {
            Gallery::Render(*w, QString::fromLatin1(c.name));
            ExpectNoTextCut(w);
        }
        w->close();
        FlushDeletes();
    }
}

namespace {

// The real start-up against an instrument that holds the program of the
// channel whole.
class ControlMapWritten : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override { ProgramFixtures::Hold(*synth, 0, kChannel, Parts()); }
    std::vector<QWidget*> WindowsToClose() override { return {VinfoP::ifOpen()}; }
    ScopedValue<int> channel{D::CUR_CHANNEL};
};

// Runs `action` once the write dialog's loop runs: at the first turn of the
// loop after the dialog has shown.
class OnceTheDialogShows : public QObject {
public:
    explicit OnceTheDialogShows(std::function<void(WritePRG&)> action) : m_action(std::move(action)) {
        qApp->installEventFilter(this);
    }
    bool ran = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !ran)
            if (auto* dialog = qobject_cast<WritePRG*>(watched)) {
                ran = true;
                QTimer::singleShot(0, dialog, [this, d = QPointer<WritePRG>(dialog)] {
                    if (d)
                        m_action(*d);
                });
            }
        return false;
    }

private:
    std::function<void(WritePRG&)> m_action;
};

// While it lives, a deletion of the watched object that a close posted is
// held back and told: a window deleted under a loop its own code runs would
// crash the test when that code goes on, where this names the fault.
class DeletionHeldBack : public QObject {
public:
    explicit DeletionHeldBack(QObject* watched) : m_watched(watched) { watched->installEventFilter(this); }
    ~DeletionHeldBack() override {
        if (m_watched)
            m_watched->removeEventFilter(this);
    }
    DeletionHeldBack(const DeletionHeldBack&) = delete;
    DeletionHeldBack& operator=(const DeletionHeldBack&) = delete;
    bool came = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::DeferredDelete)
            return false;
        came = true;
        return true;
    }

private:
    QPointer<QObject> m_watched;
};

} // namespace

// Write opens the main window's write dialog for a user slot; the window's
// close key reaches the window while the dialog's loop runs. The window is
// not deleted under that loop: it hides, and goes once Write has returned.
TEST_F(ControlMapWritten, ClosedWhileItsWriteDialogRunsItGoesOnceWriteReturns) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    D::CUR_CHANNEL = kChannel; // the write dialog writes the current channel's program
    Commands::Run(Commands::Names::ProgramControlMapOf, int64_t(kProgram), kChannel);
    const QPointer<VinfoP> w = VinfoP::ifOpen();
    ASSERT_TRUE(w);
    ASSERT_TRUE(MidiRig::waitFor([&] { return w->IPT()->Rows == int(kEntries.size()); }))
        << "the program and its control map arrived";

    bool deletedUnderTheLoop = false;
    bool hidden = false;
    OnceTheDialogShows underTheLoop([&](WritePRG& dialog) {
        const DeletionHeldBack held(w.data());
        QTest::keyClick(w.data(), Qt::Key_W, Qt::ControlModifier);
        // Whatever the close posted runs now, within the dialog's loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        deletedUnderTheLoop = held.came;
        hidden = w && !w->isVisible();
        dialog.reject();
    });
    emit w->ButF(0)->Click();
    ASSERT_TRUE(underTheLoop.ran) << "Write ran the write dialog";
    EXPECT_FALSE(deletedUnderTheLoop) << "the close deleted the window under the write dialog's loop, "
                                         "with Write still to go on in it (held back here)";
    EXPECT_TRUE(hidden) << "the window did not hide";
    if (deletedUnderTheLoop && w)
        w->deleteLater(); // what that close asked for, now that Write has returned
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w) << "the window goes once Write has returned";
    EXPECT_EQ(D::VinfoP_Win, 0);
}
