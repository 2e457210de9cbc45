/*
 * Checks the program menus at three levels: the item lists as plain data, the Pop functions that
 * show a list and act on the tag chosen, and the pasting of a common part down to the MIDI bytes.
 * Instead of a real menu, a replaced MenuTree::Runner returns a preset tag, and replaced commands
 * and actions write what they were called with to a log. The edit programs sit in NQ1EDIT by
 * channel number counted from 0, so the tests fill the slot of the channel they use before they
 * act on it.
 */
#include "editors/program/Program_Menu_Module.h"

#include "state/Declaration_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Program_Menu_Module;

namespace {

// Reduces a menu to caption and tag pairs for comparison. An entry without a tag reads as 0, so it
// can't be told from one whose tag is 0, and the enabled state is left out, which is why the test
// below checks it entry by entry.
std::vector<std::pair<QString, int>> Shown(const MenuTree& menu) {
    std::vector<std::pair<QString, int>> out;
    for (const MenuEntry& e : menu.entries)
        out.emplace_back(e.caption, e.tag.value_or(0));
    return out;
}

// The copy text of a program: its name padded to 20, a category byte, its record.
QByteArray CopyText(NQ1ProgClass& program) {
    // The last argument lets leftJustified cut as well as pad, so a longer name also gives exactly
    // 20 bytes, the category byte lands at offset 20 and the record starts at offset 21.
    QByteArray name = program.ProgramName().leftJustified(20, ' ', true);
    return name + char(3) + program.Format_PRG(0);
}

// Builds a program that holds data by feeding it the fixture's parts, in contrast to a bare
// NQ1ProgClass, which the last test uses as one that has not arrived.
std::shared_ptr<NQ1ProgClass> Received(const ProgramFixtures::ProgramParts& parts) {
    auto p = std::make_shared<NQ1ProgClass>();
    ProgramFixtures::Receive(*p, parts);
    return p;
}

} // namespace

TEST(ProgramMenus, ItemsAsShownBeforeAndAfterCopies) {
    using V = std::vector<std::pair<QString, int>>;
    // The blanks around the name are there on purpose: the caption must show it trimmed on both
    // sides.
    EXPECT_EQ(Shown(ProgComFileItems("  Warm Strings   ")), (V{{"Save Program : Warm Strings As...", 1},
                                                               {"Load Program ", 2},
                                                               {"-", 0},
                                                               {"Initial Program ", 3}}));
    EXPECT_EQ(Shown(ProgComRq8FileItems("B3 Full ")),
              (V{{"Save RQ8 Program: B3 Full", 1}, {"Load RQ8 Program ", 2}}));
    // Nothing copied yet: the paste places hold empty items that do nothing.
    EXPECT_EQ(Shown(ProgComEditItems({}, {})), (V{{"Copy Program", 3},
                                                  {"", 0},
                                                  {"-", 0},
                                                  {"Copy Program Common", 1},
                                                  {"", 0},
                                                  {"Add to Program Library", 10},
                                                  {"-", 0},
                                                  {"Layer Mix Maker", 20},
                                                  {"Controller Sliders", 21}}));
    EXPECT_EQ(Shown(ProgComRq8EditItems({})),
              (V{{"Copy RQ8 Program", 3}, {"", 0}, {"Add to Program Library", 10}}));
    // Items whose window does not exist yet are greyed; they come alive once offered.
    EXPECT_FALSE(ProgComFileItems("x").entries[0].enabled);
    // Entry 2 is "Add to Program Library", whose command has not been registered at this point.
    EXPECT_FALSE(ProgComRq8EditItems({}).entries[2].enabled);
    // Registering the save command alone must enable entry 0 and leave entry 1, the load item,
    // grey: each item depends on its own command and not on the menu as a whole.
    ScopedCommand save(Commands::Names::ProgramSave, [](int64_t, int) {});
    EXPECT_TRUE(ProgComFileItems("x").entries[0].enabled);
    EXPECT_FALSE(ProgComFileItems("x").entries[1].enabled);

    auto layers = Received(ProgramFixtures::LayerProgram(2));
    auto organ = Received(ProgramFixtures::OrganProgram());
    const QByteArray layerCopy = CopyText(*layers);
    const QByteArray organCopy = CopyText(*organ);
    // Both kinds of copy are confirmed first, since the organ menu checks further down would prove
    // nothing if the two texts were of the same kind.
    ASSERT_FALSE(IsOrganCopy(layerCopy));
    ASSERT_TRUE(IsOrganCopy(organCopy));
    const QString layerName = QString::fromLatin1(layers->ProgramName().leftJustified(20, ' ', true));
    // The explicit length of 20 matters: without it the QByteArray would end at the first zero
    // byte and hold just "Pad". The ten bytes after the name are filler.
    QByteArray common = QByteArray("Pad\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20) + QByteArray(10, 'x');
    const auto edit = ProgComEditItems(layerCopy, common).entries;
    EXPECT_EQ(edit[1].caption, QStringLiteral("Paste ") + layerName);
    EXPECT_EQ(edit[1].tag, 4);
    EXPECT_EQ(edit[4].caption, QStringLiteral("Paste 'Pad' Common")); // the name up to its zero bytes
    EXPECT_EQ(edit[4].tag, 2);
    // A program that is not an organ program cannot be pasted in the organ window.
    EXPECT_EQ(ProgComRq8EditItems(layerCopy).entries[1].tag, 0);
    EXPECT_EQ(ProgComRq8EditItems(organCopy).entries[1].tag, 4);
    EXPECT_FALSE(IsOrganCopy("not a program"));
}

// Source and target differ in layer count, 1 against 3, so the test can tell whose count ends up
// in the pasted part.
TEST(ProgramMenus, PastedCommonKeepsTheTargetsNameAndLayers) {
    auto source = Received(ProgramFixtures::LayerProgram(1));
    auto target = Received(ProgramFixtures::LayerProgram(3));
    target->Rename("Target Prog");
    source->CollectCommon();
    const QByteArray copied = source->PackCommon();
    const auto packed = PastedCommon(copied, *target);
    ASSERT_TRUE(packed);
    NQ1ProgClass result;
    ASSERT_TRUE(result.Unpack_Common(*packed));
    EXPECT_EQ(result.ProgramName(), QByteArray("Target Prog"));
    EXPECT_EQ(result.ProgramLayerNo, 3);
    // The copied bytes unpacked without the paste step serve as the reference for what the paste
    // may change.
    NQ1ProgClass expected;
    ASSERT_TRUE(expected.Unpack_Common(copied));
    // Everything else is the copied part's.
    std::vector<int64_t> differ;
    // Differing offsets are collected instead of asserted one at a time, so a failure prints the
    // whole list of bytes that changed.
    for (int64_t i = 0; i < expected.DAT_C.size(); ++i)
        if (result.DAT_C.byteAt(i) != expected.DAT_C.byteAt(i))
            differ.push_back(i);
    EXPECT_EQ(differ, (std::vector<int64_t>{35})); // the layer count's byte alone
    EXPECT_EQ(result.DAT_C.byteAt(35), 3);
    // An empty copy and one too short to be a common part give no result, which callers must test
    // for before they use the value.
    EXPECT_FALSE(PastedCommon({}, *target));
    EXPECT_FALSE(PastedCommon("short", *target));
}

// Runs each menu choice through its Pop function and compares the log with the calls expected.
// Distinct numbers and names show where each argument came from: 4 is the channel, 4100 its
// program number, "Edited" the channel's own program and "Other" the copied one.
TEST(ProgramMenus, ChosenItemsRunTheirActionsOnTheCurrentChannel) {
    ScopedValue<int> channel(Declaration_Module::CUR_CHANNEL, 4);
    ScopedValue prg(Declaration_Module::CUR_Prg);
    Declaration_Module::CUR_Prg[4] = 4100;
    auto edit = Received(ProgramFixtures::LayerProgram(2));
    edit->Rename("Edited");
    Program_Banks_Module::NQ1EDIT[4] = edit;
    auto other = Received(ProgramFixtures::LayerProgram(1));
    other->Rename("Other");

    QStringList log;
    // Backs both the command that reads the copied common part and the one that stores it. It
    // starts empty and is shared by all the cases, so a copy made in one case is what a later one
    // pastes.
    QByteArray commonBuffer;
    std::optional<int> answer;
    std::vector<MenuEntry> shown;
    QPoint shownAt;
    namespace N = Commands::Names;
    ScopedCommand copied(N::ProgramCopiedText, [&] { return CopyText(*other); });
    ScopedCommand copiedCommon(N::ProgramCopiedCommon, [&] { return commonBuffer; });
    ScopedCommand setCopiedCommon(N::ProgramSetCopiedCommon, [&](QByteArray b) { commonBuffer = b; });
    ScopedCommand save(N::ProgramSave,
                       [&](int64_t p, int c) { log << QStringLiteral("save %1 %2").arg(p).arg(c); });
    ScopedCommand load(N::ProgramLoad,
                       [&](int64_t p, int c) { log << QStringLiteral("load %1 %2").arg(p).arg(c); });
    ScopedCommand select(N::ProgramSelect, [&](int c, int64_t p, bool o) {
        log << QStringLiteral("select %1 %2 %3").arg(c).arg(p).arg(o ? "true" : "false");
    });
    ScopedCommand library(N::ProgramAddToLibrary, [&](int c) { log << QStringLiteral("library %1").arg(c); });
    Actions a;
    a.CopyProgram = [&](int c) { log << QStringLiteral("copy %1").arg(c); };
    a.SkipNextRequest = [&] { log << QStringLiteral("no request"); };
    // Unpacks the bytes it is handed, so the log shows the name that would really be sent and not
    // the one the target happened to have.
    a.SendCommon = [&](int c, const QByteArray& packed) {
        NQ1ProgClass p;
        p.Unpack_Common(packed);
        log << QStringLiteral("common %1 %2").arg(c).arg(QString::fromLatin1(p.ProgramName()));
    };
    a.SendProgram = [&](int c, NQ1ProgClass& p) {
        log << QStringLiteral("program %1 %2").arg(c).arg(QString::fromLatin1(p.ProgramName()));
    };
    // Stands in for the menu on screen: it records the entries and the position, then returns the
    // preset answer at once, so nothing waits for a user.
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree& tree, QPoint at) {
        shown = tree.entries;
        shownAt = at;
        return answer;
    });

    // One choice: the function that pops the menu, the tag the runner returns, and the log
    // expected afterwards. A tag of nullopt means the menu was dismissed without a choice.
    struct Case {
        const char* what;
        void (*pop)(int, int, int, const Actions&);
        std::optional<int> tag;
        QStringList want;
    };
    // The order counts for the common part: tag 2 must first do nothing while the buffer is empty,
    // then tag 1 fills it, and only then does tag 2 send "common 4 Edited". The File menus log "no
    // request" even when dismissed, while the Edit menus never do.
    const Case cases[] = {
        {"save", PopProgComFile, 1, {"no request", "save 4100 4"}},
        {"load", PopProgComFile, 2, {"no request", "load 4100 4"}},
        {"initial program", PopProgComFile, 3, {"no request", "select 4 999 false"}},
        {"dismissed", PopProgComFile, std::nullopt, {"no request"}},
        {"empty item", PopProgComEdit, 0, {}},
        {"copy program", PopProgComEdit, 3, {"copy 4"}},
        {"paste program", PopProgComEdit, 4, {"program 4 Other"}},
        {"paste nothing copied", PopProgComEdit, 2, {}},
        {"copy common", PopProgComEdit, 1, {}},
        {"paste common keeps the name", PopProgComEdit, 2, {"common 4 Edited"}},
        {"library", PopProgComEdit, 10, {"library 4"}},
        {"organ save", PopProgComRq8File, 1, {"no request", "save 4100 4"}},
        {"organ copy", PopProgComRq8Edit, 3, {"copy 4"}},
        {"organ library", PopProgComRq8Edit, 10, {"library 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        answer = c.tag;
        c.pop(4, 300, 200, a);
        EXPECT_EQ(log, c.want);
        EXPECT_EQ(shownAt, QPoint(300, 200));
    }
    // The copy case has an empty log because it goes through the command that stores the buffer,
    // so its effect is checked here.
    EXPECT_FALSE(commonBuffer.isEmpty()); // the copy of the common part landed in its buffer
    // The File menu names the channel's program.
    PopProgComFile(4, 0, 0, a);
    EXPECT_EQ(shown[0].caption, QStringLiteral("Save Program : Edited As..."));

    // The window that popped the menu goes while it is up: the choice does nothing.
    const Case closed[] = {
        {"save", PopProgComFile, 1, {"no request"}},
        {"copy program", PopProgComEdit, 3, {}},
        {"organ library", PopProgComRq8Edit, 10, {}},
    };
    for (const Case& c : closed) {
        SCOPED_TRACE(std::string("window closed under the menu, ") + c.what);
        // The QPointer turns null when the runner deletes the widget, so the test itself holds no
        // dangling pointer either.
        QPointer<QWidget> window = new QWidget;
        a.Window = window;
        // Deletes the window and still returns a valid tag, so the Pop function gets control back
        // with a choice made but its window gone. The File menu still logs "no request", yet no
        // save may follow.
        ScopedValue closing(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
            delete window.data();
            return c.tag;
        });
        log.clear();
        c.pop(4, 300, 200, a);
        EXPECT_EQ(log, c.want);
    }
}

// Uses the standard actions in place of recording ones, so the paste runs through to the outgoing
// MIDI and into the edit program itself.
TEST(ProgramMenus, PastingACommonPartSendsItAndTheEditProgramTakesIt) {
    TestSupport::SentMidi sent;
    ScopedValue<int> channel(Declaration_Module::CUR_CHANNEL, 3);
    auto edit = Received(ProgramFixtures::LayerProgram(2));
    edit->Rename("Mine");
    Program_Banks_Module::NQ1EDIT[3] = edit;
    auto source = Received(ProgramFixtures::LayerProgram(1));
    source->Rename("Theirs");
    source->CollectCommon();
    Actions a = StandardActions();
    const QByteArray copied = source->PackCommon();
    ScopedCommand copiedCommon(Commands::Names::ProgramCopiedCommon, [&] { return copied; });
    // Computed before the paste, because the paste changes the edit program that PastedCommon
    // takes the name and layer count from.
    const QByteArray expected = *PastedCommon(copied, *edit);
    PasteEditProg(3, a);
    const auto out = sent.sysex();
    // Stops the test here if the count is wrong, since out[0] is read below.
    ASSERT_EQ(out.size(), 1u);
    // Header, program area, the edit buffer of channel 3, common part, flag 1,
    // the packed part (closed by its F7).
    QByteArray want = QByteArray::fromHex("F007460300020000030000 01").toHex(' ').toUpper() + ' ' +
                      expected.toHex(' ').toUpper();
    EXPECT_EQ(out[0].toStdString(), want.toStdString());
    EXPECT_EQ(edit->ProgramName(), QByteArray("Mine"));
    EXPECT_EQ(edit->ProgramLayerNo, 2);
    NQ1ProgClass theirs;
    ASSERT_TRUE(theirs.Unpack_Common(copied));
    // Compares bytes 40 to 99, which lie past the layer count at byte 35, so they must equal the
    // copied part without exception.
    EXPECT_EQ(edit->DAT_C.mid(40, 60).toByteArray(), theirs.DAT_C.mid(40, 60).toByteArray());
}

// With the instrument off nothing has arrived: the common copy says so and
// keeps what the buffer held.
TEST(ProgramMenus, CopyingTheCommonPartOfAProgramThatHasNotArrivedIsRefused) {
    RecordingPrompt user;
    // A program that was given no parts stands for one that has not arrived.
    Program_Banks_Module::NQ1EDIT[6] = std::make_shared<NQ1ProgClass>();
    QByteArray buffer = "earlier copy";
    ScopedCommand set(Commands::Names::ProgramSetCopiedCommon, [&](QByteArray b) { buffer = b; });
    // Tag 1 is "Copy Program Common". The actions are left empty, as a refused copy has no need of
    // them.
    RunProgComEdit(6, 1, Actions{});
    EXPECT_EQ(buffer, QByteArray("earlier copy"));
    ASSERT_EQ(user.messages.size(), 1);
    // The message counts channels from 1, so slot 6 is named as channel 7.
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("channel 7"))) << user.messages[0].toStdString();
}
