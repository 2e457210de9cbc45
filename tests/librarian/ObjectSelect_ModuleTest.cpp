// The object browsers' transfer and edit menus of one kind, against the fake
// instrument: copy, paste into user slots only (asking before replacing),
// delete, and the bulk dialogs by the kind's code.
#include "librarian/ObjectSelect_Module.h"

#include "files/NQ1Class.h"
#include "midi/M_BAR_PN.h"
#include "platform/CommandNames.h"
#include "state/Declaration_Module.h"
#include "support/FailedTransferCloser.h"
#include "support/InstrumentRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace D = Declaration_Module;
namespace OS = ObjectSelect_Module;

// Builds a 100-byte image: the name padded with zero bytes to 20, then 80 fill bytes. "Drums A"
// gets 13 zeros. A longer name would not be cut and would shift the data, so names must stay
// within 20 bytes. Different fill letters tell the images apart.
QByteArray object(const QByteArray& name, char fill) {
    return name.leftJustified(20, '\0') + QByteArray(80, fill);
}

// Runs the menus without showing any: the runner notes the captions and answers with the preset
// choice. Members are destroyed in reverse order, so runner goes before choice and offered, which
// the lambda reaches through this.
class ObjectMenus : public ::testing::Test {
protected:
    void SetUp() override {
        MenuTree::Runner = [this](const MenuTree& menu, QPoint) -> std::optional<int> {
            // Cleared per menu, so offered holds the last one only. A call that opens no menu
            // leaves the list as it was.
            offered.clear();
            for (const MenuEntry& e : menu.entries)
                offered << e.caption;
            return choice;
        };
    }
    // Writes straight into the store and not to the fake instrument, so an object later found on
    // the instrument must have been sent there.
    void put(int kind, int id, const QByteArray& data) {
        D::NQ1OBJ->Visit(kind, id, [&](auto& o) {
            o.DATA = MemoryBlock::fromByteArray(data);
            return true;
        });
    }
    QByteArray held(int kind, int id) {
        const MemoryBlock* image = D::NQ1OBJ->ImageOf(kind, id);
        // A slot without an image and one with an empty image both come back as an empty array.
        return image ? image->toByteArray() : QByteArray();
    }

    InstrumentRig rig; // a fresh store, the instrument answering the object protocol
    RecordingPrompt user;
    QStringList offered;
    std::optional<int> choice;
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{MenuTree::Runner};
    ScopedValue<std::map<int, QByteArray>> clipboards{OS::Clipboards};
};

TEST_F(ObjectMenus, CopyAndPasteKeepToUserSlotsAndAskBeforeReplacing) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    put(133, 4100, object("Drums A", 'a'));
    put(133, 4300, object("Keep", 'k'));
    put(112, 4100, object("Song", 's'));
    EXPECT_EQ(OS::PopSubObjEdit(nullptr, 133, 0, {}), -1);
    EXPECT_TRUE(offered.isEmpty()) << "no menu for id 0";

    // The menu is built before the choice takes effect, so this first one still has "-" where
    // Paste will stand.
    choice = 1;
    EXPECT_EQ(OS::PopSubObjEdit(nullptr, 133, 4100, {}), 1);
    EXPECT_EQ(offered, (QStringList{"Copy Drums A", "-", "Delete Drums A"}));
    put(133, 4100, object("Changed", 'c')); // later changes of the source stay out of the copy

    choice = std::nullopt;
    EXPECT_EQ(OS::PopSubObjEdit(nullptr, 112, 4100, {}), -1);
    EXPECT_EQ(offered, (QStringList{"Copy Song", "-", "Delete Song"})) << "each kind its own copy";

    struct Case {
        int id;
        bool yes;
        bool written;
        int questions;
        int messages;
    };
    // The last two columns are running totals, since the prompt is not reset between rows; the
    // order of rows matters. Slot 4300 comes twice: the No must leave "Keep" there for the Yes to
    // replace, which takes the questions from 1 to 2.
    const Case cases[] = {
        {4200, false, true, 0, 0},  // an empty user slot
        {12, true, false, 0, 1},    // a factory slot: refused
        {4300, false, false, 1, 1}, // occupied: No keeps it
        {4300, true, true, 2, 1},   // occupied: Yes replaces it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        user.answer = c.yes;
        choice = 2;
        const QByteArray before = held(133, c.id);
        EXPECT_EQ(OS::PopSubObjEdit(nullptr, 133, c.id, {}), 2);
        EXPECT_EQ(offered[1], QStringLiteral("Paste Drums A"));
        EXPECT_EQ(rig.Objects().Find(133, c.id) != nullptr, c.written);
        // The fill 'a' shows that the paste uses the image as it was when copied, not the later
        // "Changed" with its 'c'. A row that writes nothing must match what the slot held before.
        EXPECT_EQ(held(133, c.id), c.written ? object("Drums A", 'a') : before);
        EXPECT_EQ(user.questions.size(), c.questions);
        EXPECT_EQ(user.messages.size(), c.messages);
    }

    // A copy of an empty slot pastes nothing.
    choice = 1;
    // Slot 5000 was never filled. If the earlier copy of "Drums A" survived this one, it would
    // turn up in 5001.
    OS::PopSubObjEdit(nullptr, 133, 5000, {});
    choice = 2;
    OS::PopSubObjEdit(nullptr, 133, 5001, {});
    EXPECT_EQ(rig.Objects().Find(133, 5001), nullptr);
    EXPECT_TRUE(held(133, 5001).isEmpty());
}

TEST_F(ObjectMenus, APasteNotAcknowledgedLeavesTheSlotAndSamplesStayInTheStore) {
    put(164, 4100, object("Accents", 'v'));
    put(158, 4100, object("Kick", 'k'));
    choice = 1;
    // Both copies are made before any paste. They keep apart because the clipboard is held by
    // kind, so 164 and 158 can be pasted in turn.
    OS::PopSubObjEdit(nullptr, 164, 4100, {});
    OS::PopSubObjEdit(nullptr, 158, 4100, {});
    rig.Objects().Faults.push_back({0x21, -1, FakeObjectProtocol::FaultKind::Refuse, 3, 10});
    // The user closes the transfer window that says what failed.
    FailedTransferCloser closer;
    choice = 2;
    OS::PopSubObjEdit(nullptr, 164, 4200, {});
    EXPECT_TRUE(held(164, 4200).isEmpty()) << "the store takes only what the instrument acknowledged";
    EXPECT_EQ(user.messages.size(), 1);
    // Counted after the refused paste, so that the comparison below covers the sample paste alone.
    const size_t requests = rig.Requests().size();
    OS::PopSubObjEdit(nullptr, 158, 4200, {});
    EXPECT_EQ(held(158, 4200), object("Kick", 'k'));
    EXPECT_EQ(rig.Requests().size(), requests) << "a sample paste sends nothing";
}

TEST_F(ObjectMenus, TransferMenuOpensTheBulkDialogsOfTheKind) {
    std::vector<std::pair<char, int>> opened;
    ScopedCommand<bool(int)> receive{Commands::Names::BulkReceive, [&](int tag) {
                                         opened.push_back({'R', tag});
                                         return true;
                                     }};
    ScopedCommand<bool(int)> transmit{Commands::Names::BulkTransmit, [&](int tag) {
                                          opened.push_back({'T', tag});
                                          return true;
                                      }};
    const struct {
        int kind;
        QString word;
        int tag;
    } cases[] = {{133, "Keymaps", 480}, {174, "CCS Preset", 4775}, {103, "Intonation Table", 475}, {158, "", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        opened.clear();
        choice = 1;
        OS::PopSubObjMIDI(c.kind, 0, {});
        EXPECT_EQ(offered, (QStringList{"Receive " + c.word + " Data", "Send " + c.word + " Data"}));
        choice = 2;
        OS::PopSubObjMIDI(c.kind, 0, {});
        // A dismissed menu must add nothing, which is why exactly two entries are expected after
        // three calls.
        choice = std::nullopt;
        OS::PopSubObjMIDI(c.kind, 0, {});
        EXPECT_EQ(opened, (std::vector<std::pair<char, int>>{{'R', c.tag}, {'T', c.tag}}));
    }
    // Delete goes to the store's delete, which asks first.
    std::vector<std::pair<int, int64_t>> deleted;
    QWidget chooser;
    QObject* asker = nullptr;
    ScopedCommand<void(QObject*, int, int64_t)> del{Commands::Names::DeleteStoredObject,
                                                    [&](QObject* owner, int type, int64_t id) {
                                                        asker = owner;
                                                        deleted.push_back({type, id});
                                                    }};
    // Nothing was put in slot 4100 of kind 168, yet the delete is handed on with kind and number;
    // the menu itself does not remove anything.
    choice = 3;
    EXPECT_EQ(OS::PopSubObjEdit(&chooser, 168, 4100, {}), 3);
    EXPECT_EQ(deleted, (std::vector<std::pair<int, int64_t>>{{168, 4100}}));
    EXPECT_EQ(asker, &chooser) << "asked over the chooser whose menu it was";
}

} // namespace
