#include "editors/multi/SetupArrangeClass.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "files/ROM_Obj_Module.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/RecordText.h"
#include "support/ArrangementImages.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/MultiFixture.h"
#include "support/RecordingPrompt.h"
#include "support/ResourcesIn.h"
#include "support/ScopedValue.h"
#include "support/StoreFiller.h"
#include "ui/widgets/Global_Module.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Kind = SetupArrangeClass::Kind;

namespace {

using ArrangementImages::Layer;

MemoryBlock ProgramImage(const QByteArray& name, int ins, int aux1, int aux2, const std::vector<Layer>& layers) {
    return ArrangementImages::Program(name, ins, aux1, aux2, layers);
}

MemoryBlock ChainImage(const QByteArray& name, int seed) {
    return ArrangementImages::Chain(name, seed);
}

MemoryBlock AlgImage(int seed) {
    return StoreFiller::Image(149, seed, 24);
}

MemoryBlock MultiImage(const std::vector<int64_t>& programs, const QByteArray& name = "ARRANGED") {
    ObjMultiClass m;
    m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(int(programs.size())), name));
    for (size_t z = 0; z < programs.size(); ++z)
        m.Change_Zone_Prg(int(z), programs[z]);
    return m.DATA;
}

// A store and a factory set: factory chain 12 and algorithm 12 as the
// instrument ships them, user objects at 4100 and up.
struct Stores {
    NQ1Class store;
    NQ1Class factory;
    Stores() {
        factory.FXXChain[12]->DATA = ChainImage("Factory Hall", 12);
        factory.Alg[12]->DATA = AlgImage(12);
        store.FXXChain[12]->DATA = factory.FXXChain[12]->DATA;
        store.Alg[12]->DATA = factory.Alg[12]->DATA;
        store.Program[4100]->DATA = ProgramImage("Strings", 4300, 0, 5000,
                                                 {{1, 5000, 12}, {2, 12, 0}, {1, 4301, 4500}});
        store.FXXChain[4300]->DATA = ChainImage("Warm Room", 4300);
        store.FXXChain[4301]->DATA = ChainImage("Chorus Box", 4301);
        store.FXXChain[5000]->DATA = ChainImage("Big Plate", 5000);
        store.Alg[4500]->DATA = AlgImage(4500);
        store.Multi[4200]->DATA = MultiImage({4100, 12});
    }
    SetupArrangeClass Collect(int64_t multi = 4200) {
        SetupArrangeClass a;
        a.Factory = &factory;
        a.SetID = multi;
        a.Reset();
        a.ObjSet.CopyFrom(store.Multi[size_t(multi)]->DATA);
        a.CollectSetup(store);
        return a;
    }
};

struct RowText {
    const char* label;
    int64_t old;
    const char* name;
    const char* origin;
};

void ExpectRows(const SetupArrangeClass& a, const std::vector<RowText>& want) {
    ASSERT_EQ(a.Rows().size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& r = a.Rows()[i];
        SCOPED_TRACE(want[i].label);
        EXPECT_EQ(r.label, QString::fromLatin1(want[i].label));
        EXPECT_EQ(a.OldOf(r), want[i].old);
        EXPECT_EQ(r.name, QString::fromLatin1(want[i].name));
        EXPECT_EQ(r.origin, QString::fromLatin1(want[i].origin));
        EXPECT_TRUE(a.EnabledOf(r));
    }
}

} // namespace

// The worked example: one zone, program 4100 without chains or layers,
// rendered as multi 4200: two records back to back, nothing else.
TEST(SetupArrange, RenderedFileIsTheRecordsByteForByte) {
    NQ1Class store;
    store.Program[4100]->DATA = ProgramImage("Plain", 0, 0, 0, {});
    store.Multi[4200]->DATA = MultiImage({4100});
    SetupArrangeClass a;
    a.Factory = &store;
    a.Reset();
    a.ObjSet.CopyFrom(store.Multi[4200]->DATA);
    a.CollectSetup(store);
    const QByteArray multi = store.Multi[4200]->DATA.toByteArray();
    const QByteArray program = store.Program[4100]->DATA.toByteArray();
    const QByteArray want = "Set**Dat*>4200Set*-Dat*>" + multi + "<Set*-Dat*<Set**Dat*4200" +
                            "Prog*Dat*>4100Prog_Dat*>" + program + "<Prog_Dat*<Prog*Dat*4100";
    EXPECT_EQ(a.RenderSTP(4200), want);
    EXPECT_EQ(SetupArrangeClass::Det_Type(QStringLiteral("PROG_1")), 138);
}

// Collection lists each zone's program, its chains, then its layers' chains
// and algorithms; origins by number for programs, by bytes for the rest.
// A factory program the store lacks is missing, never an empty "ROM" row.
TEST(SetupArrange, CollectionListsEveryObjectWithItsOrigin) {
    Stores s;
    SetupArrangeClass a = s.Collect();
    ExpectRows(a, {
                      {"PROG_1", 4100, "Strings", "USER"},
                      {"INSRT", 4300, "      - Warm Room", "USER"},
                      {"AUX2", 5000, "      - Big Plate", "USER"},
                      {"Lr INS 1", 5000, "      - Big Plate", "USER"},
                      {"Lr INS 3", 4301, "      - Chorus Box", "USER"},
                      {"Lr ALG 1", 12, "      - Layer 1 Alg", "ROM"},
                      {"Lr ALG 3", 4500, "      - Layer 3 Alg", "USER"},
                      {"PROG_2", 12, "", "!"},
                  });
    EXPECT_EQ(a.IDL_Ins[0][1], 0) << "a layer on another layer's effects has no chain of its own";
    EXPECT_FALSE(a.RenameSet("Caf\xe9"));
    EXPECT_EQ(a.ObjSet.Name(), "ARRANGED") << "a refused name changes nothing";
    EXPECT_TRUE(a.RenameSet("Evening"));
    EXPECT_EQ(a.ObjSet.Name(), "Evening");
    RecordingPrompt prompt;
    EXPECT_FALSE(a.VerifyMe());
    EXPECT_TRUE(a.RenderSTP(4200).isEmpty());
    ASSERT_EQ(prompt.messages.size(), 2);
    EXPECT_EQ(prompt.messages[0], "Missing object data: PROG_2 0012 ");
    EXPECT_EQ(prompt.messages[1], prompt.messages[0]);

    // A changed factory chain is a user chain.
    s.store.FXXChain[12]->DATA.setByte(40, s.store.FXXChain[12]->DATA.byteAt(40) ^ 1);
    s.store.Program[12]->DATA = ProgramImage("Factory Pad", 12, 0, 0, {});
    SetupArrangeClass b = s.Collect();
    ASSERT_EQ(b.Rows().size(), 9u);
    EXPECT_EQ(b.Rows()[7].origin, "ROM");
    EXPECT_EQ(b.Rows()[8].label, "INSRT");
    EXPECT_EQ(b.Rows()[8].origin, "USER");
}

// Objects the store lacks keep their rows' texts: an algorithm is named by its
// layer, a chain has an empty name; both are missing ("!").
TEST(SetupArrange, ObjectsTheStoreLacksKeepTheirRowTexts) {
    Stores s;
    s.store.Alg[4500]->DATA = MemoryBlock();
    s.store.FXXChain[4301]->DATA = MemoryBlock();
    SetupArrangeClass a = s.Collect();
    ASSERT_EQ(a.Rows().size(), 8u);
    const auto& chain = a.Rows()[4];
    const auto& alg = a.Rows()[6];
    EXPECT_EQ(chain.label, "Lr INS 3");
    EXPECT_EQ(chain.name, "      - ");
    EXPECT_EQ(chain.origin, "!");
    EXPECT_EQ(alg.label, "Lr ALG 3");
    EXPECT_EQ(alg.name, "      - Layer 3 Alg");
    EXPECT_EQ(alg.origin, "!");
}

// A rendered file imports to the same rows, numbers and copies; new numbers
// re-point the multi and the programs inside the file.
TEST(SetupArrange, RenderedFileImportsToTheSameArrangement) {
    Stores s;
    s.store.Program[12]->DATA = ProgramImage("Factory Pad", 0, 0, 0, {{0, 0, 12}});
    SetupArrangeClass a = s.Collect();
    const QByteArray text = a.RenderSTP(4200);
    ASSERT_FALSE(text.isEmpty());

    SetupArrangeClass b;
    b.Factory = &s.factory;
    ASSERT_EQ(b.ImportSetup(text), QString());
    EXPECT_EQ(b.SetID, 4200);
    EXPECT_EQ(SetupArrangeClass::FileSetupNumber(text), 4200);
    ASSERT_EQ(b.Rows().size(), a.Rows().size());
    for (size_t i = 0; i < a.Rows().size(); ++i) {
        const auto& ra = a.Rows()[i];
        const auto& rb = b.Rows()[i];
        EXPECT_EQ(rb.label, ra.label);
        EXPECT_EQ(rb.name, ra.name);
        EXPECT_EQ(rb.origin, ra.origin);
        EXPECT_EQ(b.OldOf(rb), a.OldOf(ra));
    }
    EXPECT_EQ(b.ObjPrg[0].DATA, a.ObjPrg[0].DATA);
    EXPECT_EQ(b.ObjFXaux2[0].DATA, a.ObjFXaux2[0].DATA);
    EXPECT_EQ(b.ObjFXinsLR[0][2].DATA, a.ObjFXinsLR[0][2].DATA);
    EXPECT_EQ(b.Obj_Alg[0][2].DATA, a.Obj_Alg[0][2].DATA);
    EXPECT_EQ(b.ObjSet.DATA, a.ObjSet.DATA);

    // New numbers: the zone's program and the insert chain move.
    a.nIDP_PN[0] = 5000;
    a.nIDP_Ins[0] = 4500;
    const QByteArray moved = a.RenderSTP(4200);
    EXPECT_EQ(a.ObjSet.FUN_Zone_Program(0), 5000);
    EXPECT_EQ(a.ObjPrg[0].PAR_GET_Common(84), 4500);
    EXPECT_TRUE(moved.contains("Prog*Dat*>5000"));
    EXPECT_FALSE(moved.contains("Prog*Dat*>4100"));
    EXPECT_TRUE(moved.contains("FX***Data>4500"));
    EXPECT_FALSE(moved.contains("FX***Data>4300"));
    SetupArrangeClass c;
    c.Factory = &s.factory;
    ASSERT_EQ(c.ImportSetup(moved), QString());
    EXPECT_EQ(c.IDP_PN[0], 5000);
    EXPECT_EQ(c.IDP_Ins[0], 4500);
    EXPECT_EQ(c.Rows()[1].origin, "USER") << "the moved chain was found under its new number";
}

// Arrangement files come from outside: a damaged one is refused with its
// reason before anything is looked up, and the arrangement shown stays.
TEST(SetupArrange, DamagedFilesAreRefusedAndLoseNothing) {
    Stores s;
    s.store.Program[12]->DATA = ProgramImage("Factory Pad", 0, 0, 0, {});
    SetupArrangeClass a = s.Collect();
    const QByteArray good = a.RenderSTP(4200);
    const QByteArray program = "Prog*Dat*>4100Prog_Dat*>";
    const auto cut = [&](const QByteArray& tag) { return good.left(good.indexOf(tag) + tag.size() + 40); };
    const auto replaced = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray t = good;
        return t.replace(from, to);
    };
    QByteArray shortAlg = good;
    {
        const qsizetype at = shortAlg.indexOf("Alg**Data>4500");
        shortAlg.remove(at + 14, 1); // 23 bytes of data
    }
    QByteArray farChain = good;
    {
        // Program 4100's insert chain number 9000, beyond every store.
        ObjProgramClass p;
        p.CopyFrom(a.ObjPrg[0].DATA);
        p.Change_Insert(9000);
        farChain.replace(a.ObjPrg[0].DATA.toByteArray(), p.DATA.toByteArray());
    }
    const struct {
        const char* what;
        QByteArray text;
        const char* says;
    } cases[] = {
        {"no multi", good.mid(good.indexOf(program)), "The file holds no multi."},
        {"a cut multi", good.left(300), "the multi's record is cut off"},
        {"a cut program", cut(program), "program 4100 is cut off"},
        {"a cut chain", cut("FX***Data>4300"), "effect chain 4300 is cut off"},
        {"an algorithm of 23 bytes", shortAlg, "algorithm 4500 holds 23 bytes"},
        {"a chain beyond 8191", farChain, "names effect chain 9000"},
        {"a program without its inner tag", replaced("Prog*Dat*>4100Prog_", "Prog*Dat*>4100Prog-"),
         "program 4100 lacks its inner start tag"},
        {"a file ending inside a record no one names", good + "FX***Data>4999FX*-*Data>abc",
         "the record of effect chain 4999 is cut off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupArrangeClass shown = s.Collect();
        const size_t rows = shown.Rows().size();
        const QString why = shown.ImportSetup(c.text);
        EXPECT_TRUE(why.contains(QLatin1String(c.says))) << why.toStdString();
        EXPECT_EQ(shown.Rows().size(), rows);
        EXPECT_EQ(shown.SetID, 4200);
    }
    // A record that is simply absent is a missing object, marked and refused at send.
    QByteArray absent = good;
    absent.replace("FX***Data>4301", "XX***Data>4301");
    SetupArrangeClass b;
    b.Factory = &s.factory;
    ASSERT_EQ(b.ImportSetup(absent), QString());
    EXPECT_EQ(b.Rows()[4].label, "Lr INS 3");
    EXPECT_EQ(b.Rows()[4].origin, "!");
}

// Images may hold tag text (a name, a chain's bytes): each record is read
// from its own place in the file, never from inside another one's data.
TEST(SetupArrange, TagTextInsideAnImageIsNeverTakenForARecord) {
    const QByteArray fakeAlg = "Alg**Data>4500" + QByteArray(24, 'U') + "<Alg**Data4500";
    const struct {
        const char* what;
        std::function<void(Stores&)> change;
    } cases[] = {
        {"a multi named after a program record",
         [](Stores& s) { s.store.Multi[4200]->DATA = MultiImage({4100, 12}, "Prog*Dat*>4100"); }},
        {"a chain named after a later chain's record",
         [](Stores& s) { s.store.FXXChain[4300]->DATA = ChainImage("FX***Data>4301", 4300); }},
        {"a program image holding a whole algorithm record",
         [&](Stores& s) { s.store.Program[4100]->DATA.append(MemoryBlock::fromByteArray(fakeAlg)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stores s;
        s.store.Program[12]->DATA = ProgramImage("Factory Pad", 0, 0, 0, {});
        c.change(s);
        SetupArrangeClass a = s.Collect();
        const QByteArray text = a.RenderSTP(4200);
        ASSERT_FALSE(text.isEmpty());
        SetupArrangeClass b;
        b.Factory = &s.factory;
        ASSERT_EQ(b.ImportSetup(text), QString());
        EXPECT_EQ(SetupArrangeClass::FileSetupNumber(text), 4200);
        EXPECT_EQ(b.ObjSet.DATA, a.ObjSet.DATA);
        EXPECT_EQ(b.ObjPrg[0].DATA, a.ObjPrg[0].DATA);
        EXPECT_EQ(b.ObjFXins[0].DATA, a.ObjFXins[0].DATA);
        EXPECT_EQ(b.ObjFXinsLR[0][2].DATA, a.ObjFXinsLR[0][2].DATA);
        EXPECT_EQ(b.Obj_Alg[0][2].DATA, a.Obj_Alg[0][2].DATA);
        ASSERT_EQ(b.Rows().size(), a.Rows().size());
        for (size_t i = 0; i < a.Rows().size(); ++i)
            EXPECT_EQ(b.Rows()[i].origin, a.Rows()[i].origin) << a.Rows()[i].label.toStdString();

        // The same program alone, saved and loaded again.
        const QByteArray alone = a.RenderPRG(4100);
        ASSERT_FALSE(alone.isEmpty());
        SetupArrangeClass p;
        p.Factory = &s.factory;
        ASSERT_EQ(p.ImportProgram(alone, 3), QString());
        EXPECT_EQ(p.ObjPrg[3].DATA, a.ObjPrg[0].DATA);
        EXPECT_EQ(p.ObjFXinsLR[3][2].DATA, a.ObjFXinsLR[0][2].DATA);
        EXPECT_EQ(p.Obj_Alg[3][2].DATA, a.Obj_Alg[0][2].DATA);
    }
}

TEST(SetupArrange, RowLabelsGiveTheirObjectKinds) {
    const struct {
        const char* label;
        int type;
    } cases[] = {{"PROG_12", 138}, {"Lr INS 3", 156}, {"INSRT", 156}, {"AUX1", 156}, {"AUX2", 156},
                 {"Lr ALG 30", 149}, {"SETUP", 155}, {"", 0}, {"Lr", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SetupArrangeClass::Det_Type(QString::fromLatin1(c.label)), c.type) << c.label;
}

// Claims: an entry claims its new number, or its old one while it has none.
TEST(SetupArrange, ClaimedNumbersAreFoundAcrossEntries) {
    SetupArrangeClass a;
    a.IDP_PN[0] = 4100;
    a.IDP_PN[3] = 4200;
    a.IDP_PN[5] = 4300;
    a.IDP_Ins[2] = 4400;
    a.IDL_Ins[1][4] = 4401;
    a.IDL_Alg[0][1] = 4500;
    a.IDL_Alg[4][1] = 4501;
    const struct {
        Kind kind;
        int64_t n;
        int zone, layer;
        bool claimed;
        int64_t newZone5 = 0;
        int64_t newZone3 = 0;
    } cases[] = {
        {Kind::Program, 4200, 0, 0, true},
        {Kind::Program, 4200, 0, 0, false, 0, 4300},
        {Kind::Program, 4200, 0, 0, true, 4200, 4300},
        {Kind::Program, 4100, 0, 0, false},
        {Kind::Aux1, 4401, 2, 0, true},  // a layer chain of another zone
        {Kind::Aux1, 4400, 2, 0, true},  // zone 2's insert chain
        {Kind::Insert, 4400, 2, 0, false}, // itself
        {Kind::LayerAlg, 4501, 0, 1, true},
        {Kind::LayerAlg, 4500, 0, 1, false},
        {Kind::LayerAlg, 0, 0, 1, false},
    };
    for (const auto& c : cases) {
        a.nIDP_PN[5] = c.newZone5;
        a.nIDP_PN[3] = c.newZone3;
        EXPECT_EQ(a.CheckForObj(c.kind, c.n, c.zone, c.layer), c.claimed)
            << SetupArrangeClass::TagOf(c.kind) << " " << c.n;
    }
}

// Empty user numbers are given in list order, one per entry; factory
// numbers are never given, so nothing is written over the instrument's own.
TEST(SetupArrange, UnusedNumbersAreUserNumbersTheStoreLeavesEmpty) {
    Stores s;
    for (int n = 4096; n <= 4200; ++n)
        s.store.FXXChain[size_t(n)]->DATA = ChainImage("Taken", n);
    SetupArrangeClass a = s.Collect();
    a.AssignUnused(s.store, Kind::Insert);
    EXPECT_EQ(a.nIDP_Ins[0], 4201);
    EXPECT_EQ(a.nIDP_Aux2[0], 4202);
    EXPECT_EQ(a.nIDL_Ins[0][0], 4203);
    EXPECT_EQ(a.nIDL_Ins[0][2], 4204) << "4300 and 4301 hold chains; 4204 is empty";
    a.AssignUnused(s.store, Kind::LayerAlg);
    EXPECT_EQ(a.nIDL_Alg[0][0], 4096);
    EXPECT_EQ(a.nIDL_Alg[0][2], 4097);
    a.AssignUnused(s.store, Kind::Program);
    EXPECT_EQ(a.nIDP_PN[0], 4096);
    EXPECT_EQ(a.nIDP_PN[1], 4097);

    // A full store gives nothing and keeps what was given.
    NQ1Class full;
    for (int n = 4096; n <= 8191; ++n)
        full.Program[size_t(n)]->DATA = MemoryBlock(10);
    a.AssignUnused(full, Kind::Program);
    EXPECT_EQ(a.nIDP_PN[0], 4096);
}

// Destinations: user numbers only, never one another entry claims, and a
// stored object is replaced only after asking.
TEST(SetupArrange, DestinationsAreRefusedOrAskedAsTheyMust) {
    Stores s;
    SetupArrangeClass a = s.Collect();
    RecordingPrompt prompt;
    EXPECT_FALSE(a.DestObj(s.store, Kind::Aux2, 0, 0, 12));
    EXPECT_EQ(prompt.messages.last(), "Destinations lie in 4096 to 8191: ID# 12 was not taken.");
    EXPECT_FALSE(a.DestObj(s.store, Kind::Aux2, 0, 0, 4301));
    EXPECT_EQ(prompt.messages.last(), " ID# 4301 is already assigned.");
    const qsizetype told = prompt.messages.size();
    EXPECT_FALSE(a.DestObj(s.store, Kind::Insert, 0, 0, 4300)) << "its own number changes nothing";
    EXPECT_EQ(prompt.messages.size(), told);
    EXPECT_TRUE(a.DestObj(s.store, Kind::Program, 0, 0, 4200)) << "an empty program slot";
    EXPECT_TRUE(prompt.questions.isEmpty());
    EXPECT_EQ(a.nIDP_PN[0], 4200);
    s.store.Program[4600]->DATA = ProgramImage("Keep Me", 0, 0, 0, {});
    prompt.answer = false;
    EXPECT_FALSE(a.DestObj(s.store, Kind::Program, 0, 0, 4600));
    EXPECT_EQ(prompt.questions.last(),
              "ID# 4600 holds the stored program \"Keep Me\". Replace it when the arrangement is sent?");
    EXPECT_EQ(a.nIDP_PN[0], 4200);
    prompt.answer = true;
    EXPECT_TRUE(a.DestObj(s.store, Kind::Program, 0, 0, 4600));
    EXPECT_EQ(a.nIDP_PN[0], 4600);

    // A sequential run: chain rows from zone 1's aux 2 on, in row order.
    EXPECT_TRUE(a.MakeItSequential(s.store, Kind::Aux2, 0, 0, 6000));
    EXPECT_EQ(a.nIDP_Ins[0], 0);
    EXPECT_EQ(a.nIDP_Aux2[0], 6000);
    EXPECT_EQ(a.nIDL_Ins[0][0], 6001);
    EXPECT_EQ(a.nIDL_Ins[0][2], 6002);
    EXPECT_FALSE(a.MakeItSequential(s.store, Kind::Aux2, 0, 0, 8190));
    EXPECT_EQ(a.nIDP_Aux2[0], 6000) << "a run past 8191 changes nothing";
    EXPECT_FALSE(a.MakeItSequential(s.store, Kind::LayerInsert, 0, 0, 4299));
    EXPECT_TRUE(prompt.messages.last().contains("4300 is already assigned")) << "the insert chain keeps 4300";
    prompt.answer = false;
    EXPECT_FALSE(a.MakeItSequential(s.store, Kind::LayerAlg, 0, 0, 4500)) << "4500 holds an algorithm";
    EXPECT_TRUE(prompt.questions.last().startsWith("1 of the numbers 4500 to 4501 holds a stored algorithm."));
    EXPECT_EQ(a.nIDL_Alg[0][0], 0);
}

// The send: the multi first, then each zone's objects in order, each
// number once; factory objects stay on the instrument; a refused object is
// told and kept out of the store.
TEST(SetupArrange, SendWritesTheMultiAndItsObjectsInOrder) {
    InstrumentRig rig;
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    FakeTransferWindow window;
    // A failed run waits for the user: the window closes once the run has ended.
    window.WhileShown = [] {
        InstrumentRig::WaitFor([] {
            const auto spool = Write_Module::SendSpool;
            return spool && spool->Outcome() != SpoolClass::Result::Running;
        });
    };
    ScopedValue small(SpoolClass::SmallWindow, [&] { return &window; });
    Stores s;
    s.store.Program[12]->DATA = ProgramImage("Factory Pad", 0, 0, 0, {});
    s.store.Program[4101]->DATA = ProgramImage("Second", 4300, 0, 0, {});
    s.store.Multi[4200]->DATA = MultiImage({4100, 12, 4101});
    SetupArrangeClass a = s.Collect();
    a.nIDP_PN[1] = 4700; // the factory program goes to a user slot
    a.nIDL_Ins[0][2] = 4800;
    a.ObjEnable(Kind::Program, 2, 0, false);
    a.nIDP_PN[2] = 4900; // disabled: not sent, and the multi keeps 4101
    a.SetNo = 4250;
    rig.Objects().Faults.push_back({0x21, 4700, FakeObjectProtocol::FaultKind::Refuse, 3});
    RecordingPrompt prompt;
    const auto report = a.SendSetupArr(false);
    ASSERT_TRUE(report.sent) << report.refusal.toStdString();

    std::vector<std::pair<int64_t, int64_t>> prepared;
    for (const QByteArray& m : rig.Requests())
        if (uint8_t(m.at(6)) == 0x06)
            prepared.emplace_back(uint8_t(m.at(8)) + 128 * uint8_t(m.at(9)), uint8_t(m.at(10)) + 128 * uint8_t(m.at(11)));
    const std::vector<std::pair<int64_t, int64_t>> want = {
        {155, 4250}, {138, 4100}, {156, 4300}, {156, 5000}, {156, 4800}, {149, 4500}, {138, 4700}};
    EXPECT_EQ(prepared, want) << "chain 5000 once for aux 2 and layer 1; chain 4300 once for both zones";
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    ObjMultiClass sent;
    sent.CopyFrom(store.Multi[4250]->DATA);
    EXPECT_EQ(sent.FUN_Zone_Program(1), 4700);
    EXPECT_EQ(sent.FUN_Zone_Program(2), 4101) << "a disabled program row does not re-point the multi";
    EXPECT_FALSE(store.Program[4700]->OK()) << "the refused program was recorded";
    EXPECT_EQ(store.Alg[4500]->DATA, s.store.Alg[4500]->DATA);
    EXPECT_EQ(store.Program[4100]->Name(), "Strings");
    ObjProgramClass written;
    written.CopyFrom(store.Program[4100]->DATA);
    EXPECT_EQ(written.FUN_FX_Layer_ID(2), 4800);
    ASSERT_EQ(report.notWritten.size(), 1);
    EXPECT_EQ(report.notWritten[0], "Program 4700 Factory Pad: not acknowledged by the instrument");
    ASSERT_FALSE(prompt.messages.isEmpty());
    EXPECT_TRUE(prompt.messages.last().contains("Program 4700 Factory Pad: not acknowledged"));
}

// Nothing goes out to a factory multi slot, while another transfer runs, or
// with a missing object; the queue that runs is left alone.
TEST(SetupArrange, SendIsRefusedWhenItMustNotStart) {
    InstrumentRig rig;
    Stores s;
    s.store.Program[12]->DATA = ProgramImage("Factory Pad", 0, 0, 0, {});
    SetupArrangeClass a = s.Collect();
    RecordingPrompt prompt;
    a.SetNo = 100;
    EXPECT_FALSE(a.SendSetupArr(false).sent);
    EXPECT_TRUE(prompt.messages.last().startsWith("The multi can only be written to a user number"));
    a.SetNo = 4250;
    auto running = std::make_shared<SpoolClass>();
    Write_Module::SendSpool = running;
    {
        ScopedValue busy(Write_Module::SendSpoolON, true);
        EXPECT_FALSE(a.SendSetupArr(false).sent);
        EXPECT_TRUE(prompt.messages.last().startsWith("A transfer to the instrument is running"));
    }
    EXPECT_EQ(Write_Module::SendSpool, running) << "the running queue was replaced";
    s.store.Program[12]->DATA = MemoryBlock();
    SetupArrangeClass b = s.Collect();
    b.SetNo = 4250;
    EXPECT_FALSE(b.SendSetupArr(false).sent);
    EXPECT_TRUE(rig.Requests().empty());
}

// Origins come from the factory sets the program ships: a chain and an
// algorithm equal to the shipped ones of their numbers are factory objects.
TEST(SetupArrange, FactoryObjectsAreThoseOfTheShippedSets) {
    ObjFXChainClass chain;
    chain.CopyFrom(ChainImage("Factory Hall", 12));
    ObjAlgClass alg;
    alg.CopyFrom(AlgImage(12));
    QTemporaryDir dir;
    const auto put = [&](const char* name, const QByteArray& text) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    put("NQ2SE_FX Chain Data.dat", chain.Format_FXC(12));
    put("NQ2SE_Alg Data.dat", alg.Format_Alg(12));
    ResourcesIn resources(dir.path());
    ScopedValue rom(ROM_Obj_Module::rom_OBJECT, std::shared_ptr<NQ1Class>());
    ScopedValue filled(ROM_Obj_Module::rom_OBJECT_intialized, false);

    NQ1Class store;
    store.FXXChain[12]->DATA = chain.DATA;
    store.Alg[12]->DATA = alg.DATA;
    store.FXXChain[4300]->DATA = ChainImage("Own Room", 4300);
    store.Program[4100]->DATA = ProgramImage("Pad", 12, 4300, 0, {{0, 0, 12}});
    store.Multi[4200]->DATA = MultiImage({4100});
    SetupArrangeClass a;
    a.Reset();
    a.ObjSet.CopyFrom(store.Multi[4200]->DATA);
    a.CollectSetup(store);
    ExpectRows(a, {
                      {"PROG_1", 4100, "Pad", "USER"},
                      {"INSRT", 12, "      - Factory Hall", "ROM"},
                      {"AUX1", 4300, "      - Own Room", "USER"},
                      {"Lr ALG 1", 12, "      - Layer 1 Alg", "ROM"},
                  });
}

// A program arrangement: the program at its index with its chains and layer
// objects; its file starts with the program under the caller's number and
// holds no multi.
TEST(SetupArrange, ProgramArrangementFileHoldsTheProgramAndItsObjects) {
    Stores s;
    SetupArrangeClass a;
    a.Factory = &s.factory;
    a.Reset();
    a.mCHAN = 3;
    a.IDP_PN[3] = 4100;
    a.ObjPrg[3].CopyFrom(s.store.Program[4100]->DATA);
    a.Ad__ProgramEdit(s.store, 3);
    ASSERT_EQ(a.Rows().size(), 6u) << "no program row";
    EXPECT_EQ(a.Rows()[0].label, "INSRT");
    a.EditSelectAll(true);
    a.nIDL_Ins[3][2] = 4800;
    const QByteArray text = a.RenderPRG(4096);
    EXPECT_TRUE(text.startsWith("Prog*Dat*>4096Prog_Dat*>"));
    EXPECT_FALSE(text.contains("Set**Dat*>"));
    EXPECT_TRUE(text.contains("FX***Data>4800"));
    EXPECT_FALSE(text.contains("FX***Data>4301"));
    EXPECT_EQ(a.ObjPrg[3].FUN_FX_Layer_ID(2), 4800);
    EXPECT_EQ(a.IDP_PN[3], 4100);

    // Read back at another index: the program under its file number, the same rows.
    SetupArrangeClass b;
    b.Factory = &s.factory;
    ASSERT_EQ(b.ImportProgram(text, 5), QString());
    EXPECT_EQ(b.mCHAN, 5);
    EXPECT_EQ(b.SetNo, 4096);
    EXPECT_EQ(b.PrgId, 4096);
    EXPECT_EQ(b.ObjPrg[5].DATA, a.ObjPrg[3].DATA);
    ASSERT_EQ(b.Rows().size(), a.Rows().size());
    for (size_t i = 0; i < a.Rows().size(); ++i) {
        EXPECT_EQ(b.Rows()[i].label, a.Rows()[i].label);
        EXPECT_EQ(b.Rows()[i].origin, a.Rows()[i].origin);
    }
    EXPECT_EQ(b.IDL_Ins[5][2], 4800);
    EXPECT_EQ(b.ObjFXinsLR[5][2].DATA, a.ObjFXinsLR[3][2].DATA);
    EXPECT_EQ(b.ImportProgram(text.left(200), 5), "The arrangement file is damaged: the record of program 4096 is cut "
                                                  "off. Nothing was loaded.");
    EXPECT_EQ(b.ImportProgram("nothing here", 5), "The file holds no program. Nothing was loaded.");
    EXPECT_EQ(b.Rows().size(), a.Rows().size()) << "a refused file leaves the arrangement";
}

// The one-pass collection of a program's layers: each layer's chain whatever
// its FX mode (its number kept), then its algorithm, rows alternating layer by
// layer, labelled without the layer number; algorithms named by their number.
TEST(SetupArrange, OnePassLayerCollectionAlternatesChainAndAlgorithmRows) {
    Stores s;
    SetupArrangeClass a;
    a.Factory = &s.factory;
    a.Reset();
    a.ObjPrg[2].CopyFrom(s.store.Program[4100]->DATA);
    a.Obj_Alg[2][1].CopyFrom(AlgImage(7)); // layer 2 has no algorithm: its entry is emptied
    a.Ad_ProgLayObj(s.store, 2);
    a.EditSelectAll(true);
    EXPECT_EQ(a.IDP_PNLAYS[2], 2);
    ExpectRows(a, {
                      {"Lr INS ", 5000, "      - Big Plate", "USER"},
                      {"Lr ALG ", 12, "      - Alg: 0012", "ROM"},
                      {"Lr INS ", 12, "      - Factory Hall", "ROM"},
                      {"Lr INS ", 4301, "      - Chorus Box", "USER"},
                      {"Lr ALG ", 4500, "      - Alg: 4500", "USER"},
                  });
    EXPECT_EQ(a.IDL_Ins[2][1], 12) << "a layer on another layer's effects keeps its chain number";
    EXPECT_EQ(a.IDL_FXMode[2][1], 2);
    EXPECT_EQ(a.ObjFXinsLR[2][1].DATA, s.factory.FXXChain[12]->DATA);
    EXPECT_TRUE(a.ObjFXinsLR[2][1].ROM);
    EXPECT_FALSE(a.Obj_Alg[2][1].OK());
    EXPECT_EQ(a.Obj_Alg[2][2].DATA, s.store.Alg[4500]->DATA);

    // A program without layers adds nothing; a chain the store lacks still has its row.
    SetupArrangeClass b;
    b.Factory = &s.factory;
    b.Reset();
    b.ObjPrg[0].CopyFrom(ProgramImage("Bare", 0, 0, 0, {}));
    b.Ad_ProgLayObj(s.store, 0);
    EXPECT_EQ(b.IDP_PNLAYS[0], -1);
    EXPECT_TRUE(b.Rows().empty());
    b.ObjPrg[0].CopyFrom(ProgramImage("Lacking", 0, 0, 0, {{0, 6000, 0}}));
    b.Ad_ProgLayObj(s.store, 0);
    b.EditSelectAll(true);
    ExpectRows(b, {{"Lr INS ", 6000, "      - ", "!"}});
}
