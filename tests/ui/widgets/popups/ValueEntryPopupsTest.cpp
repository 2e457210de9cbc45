/*
 * Drives the one-line strips in which a value is typed or picked from a list, and checks exactly
 * which values reach the control behind them. Each table case runs a list of steps on the strip's
 * combo box and compares the recorded values with the expected ones, in order. Strips over layer
 * controls hand on a value at each keystroke that matches; strips over canvas controls do so on
 * Return. The strips are shared instances, so a fixture closes them and puts back the speech and
 * label state after each test that uses it. The remaining tests cover what happens when the
 * control, the window below or the whole process goes first.
 */
#include "ui/widgets/popups/CntCnt.h"
#include "ui/widgets/popups/Cnt_Combo.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"

#include "params/NQ1_Labels_Module.h"
#include "support/Gallery.h"
#include "support/ScopedValue.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// A layer control whose value list is the percent texts 0 % .. 100 %, and
// which records every value handed to it.
struct RecordingControl : VtXVirPRGCont {
    // The percent texts' list, 0 to 100.
    void makePercent() {
        DomainType = 709;
        xIndex = 144;
        Max = 100;
    }
    // Values in the order they arrived, repeats included, so a test can tell one application of a
    // value from two.
    std::vector<int64_t> put;
    void PutValue(int64_t, int64_t, int64_t v) override {
        // Both ends count as inside the range; a value outside it leaves no trace in the record.
        // Nothing is written to the control itself.
        if (v >= Min && v <= Max)
            put.push_back(v);
    }
};

// Keymaps whose names make a picked row differ from the first prefix match.
ValueLists::Sources keymapSources() {
    // Begins with the store's own sources and replaces the keymap names alone, so the other lists
    // still read as usual.
    ValueLists::Sources s = ValueLists::StoreSources();
    // The order matters: row 0 is slot 3 and row 1 is slot 12. Typing "piano" finds "Piano Grand"
    // first and gives 3, although slot 12 is the exact name; only picking row 1 gives 12.
    s.KeyMaps = [](const ValueLists::Sources::SlotVisitor& visit) {
        visit(3, "Piano Grand");
        visit(12, "Piano");
    };
    return s;
}

using Step = std::function<void(ValueEntryCombo&)>;

// Sends one key per character, so a strip that follows typing reacts to each prefix. The step
// keeps only the pointer, so the text must outlive it, as a string literal does.
Step type(const char* text) {
    return [text](ValueEntryCombo& c) { QTest::keyClicks(c.lineEdit(), QString::fromLatin1(text)); };
}
// Sends the key to the text field, where the combo box sees it before the strip does.
Step key(Qt::Key k) {
    return [k](ValueEntryCombo& c) { QTest::keyClick(c.lineEdit(), k); };
}
// A key that reaches the strip itself, past the combo box.
Step windowKey(Qt::Key k) {
    return [k](ValueEntryCombo& c) { QTest::keyClick(c.window(), k); };
}
Step pick(int row) {
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the step emits it itself.
    return [row](ValueEntryCombo& c) {
        c.setCurrentIndex(row);
        emit c.activated(row);
    };
}

// Closes whatever strip a test left open; the lists read the value texts the
// start-up installs.
struct Popups {
    // No speaker is called while a test types; the former one returns when the fixture goes.
    ScopedValue<std::function<void(const QString&)>> mute{Speech_Module::Speaker, nullptr};
    ScopedValue<QString> spoken{Speech_Module::SpeakText};
    // Members are set up before the constructor's body, so this keeps the table as it was before
    // InstallLabels fills it, and restores that afterwards.
    ScopedValue<std::map<LabelFamilies::Key, LabelFamilies::Family>> labels{LabelFamilies::Table()};
    Popups() { NQ1_Labels_Module::InstallLabels(); }
    ~Popups() {
        // The destructor's body runs before the members restore anything, so the strips close
        // while the labels are still installed and the speaker still muted. A strip that is not
        // open gives null and is skipped.
        for (QWidget* w :
             {static_cast<QWidget*>(Cnt_POP_nor::ifOpen()), static_cast<QWidget*>(Cnt_POP_mod::ifOpen()),
              static_cast<QWidget*>(CntCnt::ifOpen())})
            if (w)
                w->close();
        // A deferred delete waits for an event loop, and none runs between tests. Sending it here
        // keeps a closed strip from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// Typing "12" applies 1 and then 12, and Return applies 12 once more, hence 1, 12, 12. Escape in
// the text field closes the strip without that last value, whereas Escape sent to the strip itself
// repeats 12 and leaves it open.
TEST(Cnt_POP_nor, KeysApplyTypedValuesAndEscapeKeepsThem) {
    struct Case {
        const char* name;
        int xIndex;
        bool keymaps;
        std::vector<Step> steps;
        // Every value handed over, in order. For "piano" that is slot 3 for each of the five
        // letters and again for Return, six in all; a picked row counts once for the pick and once
        // for Return.
        std::vector<int64_t> put;
        // Whether the strip has been destroyed, not merely hidden, once the steps are done.
        bool closed;
    };
    const Case cases[] = {
        {"typing follows each keystroke, Return applies and closes",
         144,
         false,
         {type("12"), key(Qt::Key_Return)},
         {1, 12, 12},
         true},
        {"Escape keeps the values typing applied and sends nothing more",
         144,
         false,
         {type("12"), key(Qt::Key_Escape)},
         {1, 12},
         true},
        {"Escape that reaches the strip keeps the typed value", 144, false,
         {type("12"), windowKey(Qt::Key_Escape)}, {1, 12, 12}, false},
        {"Escape without a change sends nothing", 144, false, {type("zz"), key(Qt::Key_Escape)}, {}, true},
        {"text that begins no caption applies nothing",
         144,
         false,
         {type("x"), key(Qt::Key_Return)},
         {},
         true},
        {"blanks apply nothing", 144, false, {type("   "), key(Qt::Key_Enter)}, {}, true},
        {"a picked row applies its own value", 0, true, {pick(1), key(Qt::Key_Return)}, {12, 12}, true},
        {"typed text takes the first caption it begins",
         0,
         true,
         {type("piano"), key(Qt::Key_Return)},
         {3, 3, 3, 3, 3, 3},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Popups popups;
        ScopedValue sources(ValueLists::Bound(), c.keymaps ? keymapSources() : ValueLists::StoreSources());
        RecordingControl control;
        control.DomainType = 709;
        control.xIndex = c.xIndex;
        control.Min = 0;
        // The keymap cases need a range that holds slots 3 and 12, since the recording control
        // drops what lies outside it.
        control.Max = c.keymaps ? 8191 : 100;
        control.mValue = 50;
        Cnt_POP_nor::instance().Show_Me(control, 2, 1, 50, 100, 120, 150);
        // Becomes null when the strip is deleted, which is how the end of the loop tells a closed
        // strip. Asking instance() again there could make a new one instead.
        QPointer<Cnt_POP_nor> window = &Cnt_POP_nor::instance();
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(window->geometry(), QRect(100, 120, 150, 20));
        // The field opens empty although the control stands at 50, so the first key typed is the
        // whole text to match.
        EXPECT_TRUE(window->Combo()->currentText().isEmpty());
        for (const Step& step : c.steps)
            step(*window->Combo());
        EXPECT_EQ(control.put, c.put);
        // Until this line a closed strip still exists, so the steps above can go on using its
        // combo box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.isNull(), c.closed) << "a closed strip is made anew by the next opening";
    }
}

TEST(Cnt_POP_nor, ControlsWithoutAListOpenNothingAndAHiddenStripEditsNothing) {
    Popups popups;
    RecordingControl control;
    // This domain has no value list, so the strip must neither show nor bind itself to the
    // control.
    control.DomainType = 799;
    Cnt_POP_nor::instance().Show_Me(control, 0, 0, 0, 10, 10, 100);
    EXPECT_FALSE(Cnt_POP_nor::ifOpen());
    EXPECT_FALSE(Cnt_POP_nor::instance().Combo()->isBound());

    control.DomainType = 709;
    control.xIndex = 144;
    control.Max = 100;
    Cnt_POP_nor& window = Cnt_POP_nor::instance();
    window.Show_Me(control, 0, 0, 0, 10, 10, 100);
    ASSERT_TRUE(window.isVisible());
    window.Event_Deactivate(); // the user clicked elsewhere
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.Combo()->isBound());
    // 7 is within the range and begins a caption of the percent list, so a combo box still bound
    // to the control would have recorded it.
    window.Combo()->ChangeValue(QStringLiteral("7"));
    EXPECT_TRUE(control.put.empty()) << "once hidden, the strip is no longer bound to the control";

    // A control that goes while its strip is open is forgotten.
    ScopedValue entryBound(VtxOwners::ValueEntry);
    // Installs the entry that is used through VtxOwners::ValueEntry below; the scoped value above
    // has already kept the former one.
    VirtualValueEntry::Install();
    auto doomed = std::make_unique<RecordingControl>();
    doomed->DomainType = 709;
    doomed->xIndex = 144;
    doomed->Max = 100;
    // The last argument chooses the strip: false opens the plain one, true the modal one.
    VtxOwners::ValueEntry->Show(*doomed, 0, 0, 0, 10, 10, 100, false);
    ASSERT_TRUE(Cnt_POP_nor::ifOpen());
    doomed.reset();
    EXPECT_FALSE(Cnt_POP_nor::ifOpen());
    EXPECT_FALSE(Cnt_POP_nor::instance().Combo()->isBound());

    // The modal strip is a window of its own with the apply hint.
    RecordingControl tune;
    tune.DomainType = 709;
    tune.xIndex = 144;
    tune.Max = 100;
    VirtualValueEntry entry;
    entry.Show(tune, 0, 0, 0, 20, 20, 80, true);
    ASSERT_TRUE(Cnt_POP_mod::ifOpen());
    EXPECT_EQ(Cnt_POP_mod::ifOpen()->Combo()->toolTip(), "Press Enter to apply change");
    EXPECT_FALSE(Cnt_POP_nor::ifOpen());
}

// The strip returns the user to the window it was opened over, never to
// itself or another strip: one still counted active when it opens again
// is no window to go back to, nor one to follow until it goes.
TEST(Cnt_POP_nor, NeverTakesAStripAsTheWindowToGoBackTo) {
    Popups popups;
    RecordingControl control;
    control.makePercent();
    Cnt_POP_nor& strip = Cnt_POP_nor::instance();
    strip.Show_Me(control, 0, 0, 0, 10, 10, 100);
    ASSERT_TRUE(strip.isVisible());
    // Active, hidden, then made active again: this sets up a hidden strip that the application may
    // still count as its active window when it reopens.
    QApplication::setActiveWindow(&strip);
    strip.hide();
    QApplication::setActiveWindow(&strip);
    strip.Show_Me(control, 0, 0, 0, 10, 10, 100);
    EXPECT_NE(strip.TheForm.data(), static_cast<QWidget*>(&strip));
    Cnt_POP_mod& modal = Cnt_POP_mod::instance();
    // The plain strip is still showing here, so the modal one must pass over both that strip and
    // itself when it notes the window to return to.
    modal.Show_Me(control, 0, 0, 0, 10, 10, 100);
    EXPECT_NE(modal.TheForm.data(), static_cast<QWidget*>(&strip));
    EXPECT_NE(modal.TheForm.data(), static_cast<QWidget*>(&modal));
    modal.close();
}

// A window key that closes the window under the strip hides the strip; what
// is up over the strip goes with it: its text field's menu, the combo's list.
TEST(Cnt_POP_nor, WhatIsUpOverTheStripGoesWithIt) {
    Popups popups;
    RecordingControl control;
    control.makePercent();
    for (const bool list : {false, true}) {
        SCOPED_TRACE(list ? "the combo's list" : "the text field's menu");
        QWidget form;
        form.show();
        // The strip notes the active window as the one it was opened over, so the form must be
        // active before Show_Me.
        QApplication::setActiveWindow(&form);
        Cnt_POP_nor& strip = Cnt_POP_nor::instance();
        strip.Show_Me(control, 0, 0, 0, 10, 10, 100);
        ASSERT_TRUE(strip.isVisible());
        ASSERT_EQ(strip.TheForm.data(), &form);
        if (list) {
            strip.Combo()->showPopup();
        } else {
            QLineEdit* field = strip.Combo()->lineEdit();
            // Sent straight to the field. QLineEdit pops its menu up without waiting for a choice,
            // so the test goes on with the menu still open.
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(field, &menu);
        }
        // A guarded pointer, because the text field's menu deletes itself on closing while the
        // combo's list may merely be hidden; the check below accepts either.
        const QPointer<QWidget> up = QApplication::activePopupWidget();
        ASSERT_FALSE(up.isNull()) << "nothing came up over the strip";
        form.hide(); // as Ctrl+W over the window does
        EXPECT_FALSE(strip.isVisible());
        EXPECT_TRUE(up.isNull() || !up->isVisible()) << "it stays on the screen";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// Unlike the layer strips, typing sends nothing here and the strip stays up after Return. With
// levels in dB, "-9" begins the caption of value 0, "-96 dB", so Return applies 0.
TEST(CntCnt, CanvasControlsTakeTheValueOnReturnOnly) {
    struct Case {
        const char* name;
        // Names the list to show. Upper and lower case are taken alike, as the "lmx" case shows.
        const char* key;
        std::vector<Step> steps;
        std::vector<int64_t> put;
        bool shown;
    };
    const Case cases[] = {
        {"Return applies the typed value", "LMX", {type("-9"), key(Qt::Key_Return)}, {0}, true},
        {"typing alone applies nothing", "LMX", {type("0 d")}, {}, true},
        {"Escape applies nothing", "lmx", {type("0"), key(Qt::Key_Escape)}, {}, true},
        {"Escape that reaches the strip applies nothing", "LMX", {type("0"), windowKey(Qt::Key_Escape)}, {}, true},
        {"a picked row applies its own value", "LMX", {pick(96), key(Qt::Key_Return)}, {96}, true},
        {"the effect-chain list hands nothing back", "FXC", {type("F"), key(Qt::Key_Return)}, {}, true},
        {"a key without a list shows nothing", "PRG", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Popups popups;
        ValueLists::Sources sources = ValueLists::StoreSources();
        // Gives the effect-chain captions a known form, F0, F1 and so on, so that "F" does match a
        // row. The empty result then shows that this list hands nothing back, not that no text
        // matched. Other families keep their usual texts.
        sources.Text = [](LabelFamilies::Key family, const LabelFamilies::Query& q) {
            return family == LabelFamilies::kEffectChainCommon ? QStringLiteral("F%1").arg(q.value)
                                                               : LabelFamilies::Text(family, q);
        };
        ScopedValue bound(ValueLists::Bound(), sources);
        QObject control;
        std::vector<int64_t> put;
        CanvasOpener opener;
        opener.control = &control;
        opener.description.min = 0;
        opener.description.max = 127;
        opener.description.dbOn = true; // aux levels in dB: value 0 reads -96 dB
        opener.value = 20;
        opener.put = [&](int64_t v) { put.push_back(v); };
        QWidget host;
        const bool shown =
            CntCnt::instance().ShowMe(QString::fromLatin1(c.key), 290, &host, opener, QRect(50, 60, 140, 20));
        EXPECT_EQ(shown, c.shown);
        if (!shown) {
            EXPECT_FALSE(CntCnt::ifOpen());
            continue;
        }
        QPointer<CntCnt> window = &CntCnt::instance();
        EXPECT_EQ(window->geometry(), QRect(50, 60, 140, 20));
        for (const Step& step : c.steps)
            step(*window->Combo());
        EXPECT_EQ(put, c.put);
    }
}

// The text typed is noted for speech even though the fixture has removed the speaker. After the
// control is destroyed the strip's combo box still takes keys, but Return must no longer call put.
TEST(CntCnt, AControlThatGoesIsForgottenAndTypingIsSpoken) {
    Popups popups;
    ScopedValue on(Speech_Module::SpeechON, true);
    auto control = std::make_unique<QObject>();
    std::vector<int64_t> put;
    CanvasOpener opener;
    opener.control = control.get();
    opener.description.max = 100;
    opener.put = [&](int64_t v) { put.push_back(v); };
    QWidget host;
    ASSERT_TRUE(CntCnt::instance().ShowMe("LMX", 291, &host, opener, QRect(0, 0, 100, 20)));
    CntCombo* combo = CntCnt::instance().Combo();
    QTest::keyClicks(combo->lineEdit(), "5");
    EXPECT_EQ(Speech_Module::SpeakText, "5");
    control.reset();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(put.empty());
}

TEST(CntCnt, GalleryShowsTheStripWithItsList) {
    Popups popups;
    QObject control;
    CanvasOpener opener;
    opener.control = &control;
    opener.description.max = 10;
    opener.put = [](int64_t) {};
    QWidget host;
    ASSERT_TRUE(CntCnt::instance().ShowMe("LMX", 291, &host, opener, QRect(0, 0, 170, 20)));
    const QImage image = Gallery::Render(CntCnt::instance(), QStringLiteral("CntCnt"));
    EXPECT_EQ(image.size(), QSize(170, 20));
    // One row for each value with both ends included: 0 to 10 makes 11.
    EXPECT_EQ(CntCnt::instance().Combo()->count(), 11);
}

TEST(Cnt_POP_nor, GalleryShowsTheStripAtItsWidth) {
    Popups popups;
    RecordingControl control;
    control.DomainType = 709;
    control.xIndex = 144;
    control.Max = 100;
    Cnt_POP_nor::instance().Show_Me(control, 0, 0, 0, 0, 0, 110);
    const QImage image = Gallery::Render(Cnt_POP_nor::instance(), QStringLiteral("Cnt_POP_nor"));
    EXPECT_EQ(image.size(), QSize(110, 20));
    EXPECT_EQ(Cnt_POP_nor::instance().Combo()->geometry(), QRect(0, 0, 110, 20));
    // 0 to 100 with both ends included makes 101 rows.
    EXPECT_EQ(Cnt_POP_nor::instance().Combo()->count(), 101);
}

namespace {
// Made before the pop-ups' own file statics (this file starts first), so
// destroyed after them, as the page tables' controls are.
std::unique_ptr<VtXVirPRGCont> s_lateControl;
} // namespace

// Runs in a child process, where std::exit destroys the statics but not the locals. The control is
// therefore moved into a static, or its destructor would never run, and the strips are closed by
// hand. Exit code 0 is reached only if the destruction of the statics ends without a crash.
TEST(Cnt_POP_nor, ExitAfterAStripWasUsedForgetsTheControlsSafely) {
    EXPECT_EXIT(
        {
            // Freed memory reads as garbage, so a read of it fails.
            mallopt(M_PERTURB, 0x5a);
            VirtualValueEntry::Install();
            auto control = std::make_unique<RecordingControl>();
            control->DomainType = 709;
            control->xIndex = 144;
            control->Max = 100;
            VtxOwners::ValueEntry->Show(*control, 0, 0, 0, 10, 10, 100, false);
            VtxOwners::ValueEntry->Show(*control, 0, 0, 0, 10, 10, 100, true);
            for (QWidget* w :
                 {static_cast<QWidget*>(Cnt_POP_nor::ifOpen()), static_cast<QWidget*>(Cnt_POP_mod::ifOpen())})
                if (w)
                    w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            s_lateControl = std::move(control);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
