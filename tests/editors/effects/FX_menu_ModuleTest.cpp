#include "editors/effects/FX_menu_Module.h"

#include "state/Declaration_Module.h"
#include "model/FXChainClass.h"
#include "midi/M_REC_SM.h"
#include "midi/ObjectModule.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/FileChooser.h"
#include "support/ChainFixture.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "support/WaitFor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// The chain editor goes while a box's menu is up: the menu went with it, so
// it must not live on the stack, and nothing is done on the box.
TEST(FX_menu_Module, ABoxMenuReturnsSafelyWhenItsWindowWentUnderIt) {
    ScopedValue chains{Declaration_Module::NQ1Chain};
    auto chain = std::make_shared<FXChainClass>();
    chain->NoOfBoxes = 2;
    Declaration_Module::NQ1Chain[35] = chain;
    // QPointer turns null when the widget is deleted. The final check relies on that, and a later
    // timer tick then deletes a null pointer, which does nothing.
    QPointer<QWidget> window = new QWidget;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* up = QApplication::activePopupWidget();
        if (!up)
            return;
        delete window.data();
        // The popup is looked up afresh, since the pointer taken before the delete may dangle. One
        // that is still up gets closed, so that the menu call below can return.
        if ((up = QApplication::activePopupWidget()))
            up->close();
    });
    // Must start before the menu call, which returns only after the menu is gone; the timer fires
    // from the event loop running inside that call.
    poll.start(0);
    FX_menu_Module::PopUpFXChainBev(window, ChainRef{35}, 0, QPoint(10, 10), QStringLiteral("300  Big Hall"));
    poll.stop();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(chain->NoOfBoxes, 2);
}

namespace {

// Takes the place of the file dialog: returns a preset path, counts the calls and keeps the
// proposed name.
struct SavePath : Platform::FileChooser {
    QString path;
    int asked = 0;
    QString proposed;
    QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                       const QString& name) override {
        ++asked;
        proposed = name;
        return path;
    }
};

} // namespace

// "Save FX Chain As..." fetches the chain being edited from the instrument,
// each of its boxes too, then offers its file under the chain's name; a box
// that does not come is named and nothing is written.
TEST(FX_menu_Module, SaveFXChainAsFetchesTheEditedChainWholeThenSavesIt) {
    constexpr int kChannel = 2;
    constexpr int kChain = 35;
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    RecordingPrompt user;
    QTemporaryDir dir;
    SavePath chooser;
    Platform::ScopedFileChooser bound{&chooser};
    ScopedValue chains{Declaration_Module::NQ1Chain};
    ScopedValue channel{Declaration_Module::CUR_CHANNEL, kChannel};
    ScopedValue edited{ObjectModule::Cur_Chain, kChain};
    TestSupport::TestClock clock;
    // Answers for the user with the tag of the second entry, so no menu has to be shown.
    ScopedValue runner(MenuTree::Runner, [](const MenuTree& menu, QPoint) -> std::optional<int> {
        EXPECT_EQ(menu.entries.size(), 2u);
        EXPECT_EQ(menu.entries.at(1).caption, QStringLiteral("Save FX Chain As..."));
        return menu.entries.at(1).tag;
    });
    const std::vector<ChainFixture::Box> boxes = {{7, 300, {1, 2}}, {12, 301, {}}, {9, 302, {}}};
    for (bool boxLost : {false, true}) {
        SCOPED_TRACE(boxLost);
        // A fresh chain for each pass, so that boxes fetched in the first cannot pass for arrived
        // ones in the second. The local pointer also shows that the fetch fills this very object.
        auto chain = std::make_shared<FXChainClass>();
        Declaration_Module::NQ1Chain[kChain] = chain;
        ChainFixture::Hold(synth, kChannel, kChain, " Hall Chain ", boxes);
        const DumpInstrument::PartKey lost = DumpInstrument::Key(0, 13, kChannel, 17, kChain);
        if (boxLost) {
            synth.answerMissing = false;
            synth.dropPart(lost);
        }
        // The instrument serves both passes, so its count may already be above zero; the wait
        // below looks for a rise over this value.
        const int asked = synth.asked(lost);
        // Both passes share one directory. Different stems keep the file saved by the first pass
        // out of the second's "lost*" search.
        chooser.path = dir.filePath(boxLost ? QStringLiteral("lost") : QStringLiteral("hall"));
        chooser.asked = 0;
        user.messages.clear();
        QWidget editor;
        FX_menu_Module::PopFX_ChainFile(&editor, ChainRef{kChain}, QPoint(10, 10));
        if (boxLost) {
            // The silence passes once the instrument has left the lost box unanswered.
            ASSERT_TRUE(TestSupport::WaitFor([&] { return synth.asked(lost) > asked; }, 5000));
            clock.PassSilence();
        }
        // Files and messages are read only after M_REC_SM::ifExists() returns null; sooner, an
        // empty directory would prove nothing.
        ASSERT_TRUE(TestSupport::WaitFor([] { return M_REC_SM::ifExists() == nullptr; }, 5000));
        const QStringList files = QDir(dir.path()).entryList({boxLost ? "lost*" : "hall*"}, QDir::Files);
        if (boxLost) {
            EXPECT_EQ(chooser.asked, 0);
            EXPECT_TRUE(files.isEmpty());
            ASSERT_EQ(user.messages.size(), 1);
            EXPECT_EQ(user.messages[0],
                      "The effect chain being edited did not arrive from the instrument. Nothing "
                      "was done yet.");
            continue;
        }
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
        EXPECT_EQ(chooser.asked, 1);
        EXPECT_EQ(chooser.proposed, "Hall Chain") << "the chain's name without its blanks";
        ASSERT_EQ(files.size(), 1);
        QFile f(dir.filePath(files[0]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file must hold exactly the bytes that the filled chain formats to, not merely exist.
        EXPECT_EQ(f.readAll(), chain->Format_FXC(0));
        EXPECT_EQ(chain->NoOfBoxes, 3);
        for (int b = 0; b < 3; ++b)
            EXPECT_TRUE(chain->HasBox(b)) << b;
    }
}

