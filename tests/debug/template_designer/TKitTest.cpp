/*
 * Drives the template designer as a user would: controls are added, dragged, copied and deleted on
 * the canvas, edited in the property panel, saved and reloaded, and the widgets are compared with
 * the content the controls store. The fixture works on the one TKit instance and discards it after
 * each test. Menus and dialogs are answered in code: choose() sets what MenuTree::Runner will
 * return and must be called before the step that opens the menu, FixedPath supplies a file name,
 * and RecordingPrompt collects the messages.
 */
#include "debug/template_designer/TKit.h"

#include "debug/template_designer/TKitCon.h"
#include "debug/template_designer/TKitProp.h"
#include "params/GEN_StrLayer_Module.h"
#include "platform/FileChooser.h"
#include "platform/MenuBar.h"
#include "platform/MenuItem.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers the file dialogs with a fixed path.
class FixedPath : public Platform::FileChooser {
public:
    QString path;
    QStringList titles;
    QString choosePath(Platform::FileChoice, const QString& title, const QString&, const QString&,
                       const QString&) override {
        titles << title;
        return path;
    }
};

class Designer : public ::testing::Test {
protected:
    // kit, canvas and panel are borrowed from the single TKit instance. They dangle once
    // TKit::Discard has run, so a test that discards the designer itself must not touch them
    // afterwards.
    void SetUp() override {
        kit = &TKit::instance();
        canvas = &kit->KitC();
        panel = &kit->TKitP();
    }
    void TearDown() override { TKit::Discard(); }

    // Chooses the menu entry with this caption (a path of captions), or dismisses the menu.
    void choose(std::initializer_list<QString> path) {
        // An initializer_list does not keep its strings past the call, and the menu opens later,
        // so the captions are copied into a vector that the lambda holds.
        std::vector<QString> p(path);
        menuChoice = [p](const MenuTree& tree, QPoint) -> std::optional<int> {
            const std::vector<MenuEntry>* entries = &tree.entries;
            const MenuEntry* found = nullptr;
            for (const QString& caption : p) {
                // Cleared at each level, so a caption missing further down dismisses the menu
                // instead of returning the parent's tag.
                found = nullptr;
                for (const MenuEntry& e : *entries)
                    if (e.caption == caption)
                        found = &e;
                if (!found)
                    return std::nullopt;
                entries = &found->entries;
            }
            // An empty path skips the loop and leaves found null, so choose({}) dismisses the
            // menu. An entry without a tag gives the same answer.
            return found ? found->tag : std::nullopt;
        };
    }
    // Column 1 takes the parameter number and column 3 the layer counted from 1. The control
    // stores the layer counted from 0, so 7 typed here ends up as "6" in PLayer.
    void bindRow(int row, int parameter, int layerShown) {
        panel->ListP->item(row, 1)->setText(
            QString::number(parameter)); // typed: the row takes the catalogue's range
        panel->ListP->item(row, 3)->setText(QString::number(layerShown));
    }

    RecordingPrompt user;
    std::function<std::optional<int>(const MenuTree&, QPoint)> menuChoice;
    // Declared after menuChoice, so it is destroyed first, while the menuChoice its lambda reads
    // is still alive. A test that sets no choice has its menus dismissed.
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [this](const MenuTree& t, QPoint at) {
            return menuChoice ? menuChoice(t, at) : std::optional<int>();
        }};
    TKit* kit = nullptr;
    TKitCon* canvas = nullptr;
    TKitProp* panel = nullptr;
};

TEST_F(Designer, OpensWithOneUntitledKnobShownInThePanel) {
    EXPECT_EQ(kit->windowTitle(), QStringLiteral("Template Design Kit"));
    EXPECT_EQ(canvas->CntCount, 1);
    ParameterKIT* c = canvas->ParK(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Caption, QStringLiteral("Untitled"));
    EXPECT_EQ(c->kind(), 3);
    EXPECT_EQ(c->geometry(), QRect(0, 0, 59, 100));
    EXPECT_EQ(panel->CaptionT->text(), QStringLiteral("Untitled"));
    EXPECT_EQ(panel->TypeT->currentText(), QStringLiteral("3 Knob"));
    EXPECT_EQ(panel->TypePar->currentText(), QStringLiteral("Control No. 1"));
    EXPECT_EQ(canvas->geometry(), QRect(0, 0, 1021, 416));
    EXPECT_EQ(panel->geometry(), QRect(0, 416, 1021, 133));
}

TEST_F(Designer, ControlsAreAddedOnTheGridAndATakenUpMemberStartsUnbound) {
    // With the control the designer opens with, this makes 21, at indexes 0 to 20. Ten fit in a
    // row at steps of 100 pixels, so index 9 belongs at (900, 0) and index 10 at (0, 100).
    for (int i = 0; i < 20; ++i)
        canvas->AddControl(true);
    EXPECT_EQ(canvas->ParK(1)->pos(), QPoint(100, 0));
    EXPECT_EQ(canvas->ParK(9)->pos(), QPoint(900, 0));
    EXPECT_EQ(canvas->ParK(10)->pos(), QPoint(0, 100));
    EXPECT_EQ(canvas->ParK(20)->pos(), QPoint(0, 200));
    EXPECT_EQ(panel->PIndex, 20);
    EXPECT_EQ(panel->TypePar->count(), 21);

    // NewProject hides member 1 but ParK(1) still returns it, and the next AddControl takes the
    // same member up again. The count set here would survive into the new control if it were not
    // reset.
    canvas->ParK(1)->PCount = 3;
    canvas->NewProject();
    EXPECT_EQ(canvas->CntCount, 1);
    EXPECT_FALSE(canvas->ParK(1)->isVisibleTo(kit));
    EXPECT_EQ(panel->PIndex, 0); // the panel follows the new project
    EXPECT_EQ(panel->TypePar->count(), 1);
    canvas->AddControl(true);
    EXPECT_EQ(canvas->ParK(1)->PCount, 0);
    EXPECT_EQ(canvas->ParK(1)->pos(), QPoint(100, 0));
}

TEST_F(Designer, MovingWithShiftAndAltOnlyAndNeverLeftOfTheEdge) {
    canvas->AddControl(true); // at (100, 0), 59 x 100
    kit->show();
    ParameterKIT* c = canvas->ParK(1);
    const Qt::KeyboardModifiers both = Qt::ShiftModifier | Qt::AltModifier;
    QTest::mousePress(c, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
    QTest::mouseRelease(c, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 10));
    // The canvas takes the press and the drag from the control, which keeps the pointer.
    const auto local = [&](QPoint onCanvas) { return c->mapFrom(canvas, onCanvas); };
    QTest::mousePress(c, Qt::LeftButton, both, QPoint(10, 10));
    // The control keeps the offset of the press, so its corner lands at (160 - 10, 60 - 10) =
    // (150, 50). local() is worked out anew for each event, because the control has moved in
    // between and the same canvas point has other local coordinates.
    QTest::mouseMove(c, local(QPoint(160, 60)));
    EXPECT_EQ(c->pos(), QPoint(150, 50));
    QTest::mouseRelease(c, Qt::LeftButton, both, local(QPoint(160, 60)));
    EXPECT_EQ(c->pos(), QPoint(150, 50));
    EXPECT_EQ(panel->LeftT->text(), QStringLiteral("150"));
    QTest::mousePress(c, Qt::LeftButton, both, QPoint(10, 10));
    QTest::mouseMove(c, local(QPoint(-100, -50)));
    EXPECT_EQ(c->pos(), QPoint(-110, -60)); // the drag may pass the edge
    // The drag left the control at (-100 - 10, -50 - 10) = (-110, -60); the release brings both
    // negative coordinates up to 0.
    QTest::mouseRelease(c, Qt::LeftButton, both, local(QPoint(-100, -50)));
    EXPECT_EQ(c->pos(), QPoint(0, 0));
}

// A member's Copy/Delete menu closes the designer and Delete is chosen:
// nothing reaches the canvas that went.
TEST_F(Designer, AMemberMenuChoiceAfterTheDesignerWentReachesNothing) {
    // Discard runs inside the menu callback, so kit, canvas, panel and member dangle when the
    // signal returns. The QPointer turns null when the window is destroyed and is what can still
    // be read. TearDown then calls Discard a second time, with no designer left.
    QPointer<TKit> window = kit;
    ParameterKIT* member = canvas->ParK(0);
    menuChoice = [&](const MenuTree&, QPoint) -> std::optional<int> {
        TKit::Discard();
        return 2; // Delete
    };
    emit member->Right_Click(member);
    EXPECT_TRUE(window.isNull());
}

TEST_F(Designer, DeleteCopyAndPasteMoveContentAndThePanelFollows) {
    canvas->AddControl(true);
    canvas->AddControl(true);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        canvas->ParK(i)->Caption = QString::fromLatin1(names[i]);
    canvas->ParK(2)->PCount = 1;
    canvas->ParK(2)->PInx[0] = QStringLiteral("76");
    panel->ShowMe(2); // the panel shows C
    // Content moves down one index: B goes to 0 and C to 1. The panel follows the control it was
    // showing, so its index drops from 2 to 1 while its caption stays C.
    canvas->DelControl(0);
    EXPECT_EQ(canvas->CntCount, 2);
    EXPECT_EQ(canvas->ParK(0)->Caption, QStringLiteral("B"));
    EXPECT_EQ(canvas->ParK(1)->Caption, QStringLiteral("C"));
    EXPECT_EQ(canvas->ParK(1)->pos(), QPoint(100, 0)); // places stay with the members
    EXPECT_EQ(panel->PIndex, 1);
    EXPECT_EQ(panel->CaptionT->text(), QStringLiteral("C"));

    canvas->PasteControl(); // nothing copied yet
    EXPECT_EQ(canvas->CntCount, 2);
    // The copy holds the content as it is at this moment. Renaming the control afterwards does not
    // alter it, so both pastes bring C along with its bound parameter 76.
    canvas->CopyControl(1);
    canvas->ParK(1)->Caption = QStringLiteral("changed");
    canvas->PasteControl();
    canvas->PasteControl();
    EXPECT_EQ(canvas->CntCount, 4);
    EXPECT_EQ(canvas->ParK(3)->Caption, QStringLiteral("C"));
    EXPECT_EQ(canvas->ParK(3)->PInx[0], QStringLiteral("76"));
    EXPECT_EQ(canvas->ParK(3)->pos(), QPoint(300, 0));
    EXPECT_EQ(panel->CaptionT->text(), QStringLiteral("C"));

    // Stops at one control, because the last one cannot be deleted and a loop down to 0 would
    // never end.
    while (canvas->CntCount > 1)
        canvas->DelControl(canvas->CntCount - 1);
    canvas->DelControl(0); // the last control stays
    EXPECT_EQ(canvas->CntCount, 1);
}

TEST_F(Designer, ContextAndValueMenusOfferWhatTheyShould) {
    QStringList offered;
    menuChoice = [&](const MenuTree& t, QPoint) -> std::optional<int> {
        offered.clear();
        for (const MenuEntry& e : t.entries)
            offered << e.caption;
        return std::nullopt;
    };
    canvas->ParK_Right_Click(canvas->ParK(0));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Copy "), QStringLiteral("Delete")}));
    // The list has 1001 places, and place i reads i + 1 when i lies within the two limits, both
    // included. Limits 2 and 4 fill three places with 3, 4 and 5 and leave 998 blank; limits in
    // the wrong order fill none.
    const QStringList values = TKitCon::ValuesMenu(2, 4);
    EXPECT_EQ(values.size(), 1001);
    EXPECT_EQ(values.mid(2, 3), (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
    EXPECT_EQ(values.count(QString()), 998);
    EXPECT_EQ(TKitCon::ValuesMenu(5, 2).count(QString()), 1001);
    EXPECT_EQ(TKitCon::ValuesMenu(-5, 2000).count(QString()), 0); // only what fits the list
    choose({QStringLiteral("b")});
    // The answer is the position in the list passed in, with the "-" and the blank entry counted,
    // so "b" returns 3.
    EXPECT_EQ(
        TKitCon::KitPopMenu({QStringLiteral("a"), QStringLiteral("-"), QString(), QStringLiteral("b")}, 0, 0),
        3);
}

TEST_F(Designer, PropertyFieldsEditTheSelectedControlLive) {
    ParameterKIT* c = canvas->ParK(0);
    // The text is read as far as it is a number and cut toward zero, so 12.9 gives 12 and -3.7
    // gives -3. Text without a leading number counts as 0.
    const struct {
        const char* text;
        int64_t min;
    } cases[] = {{"12.9", 12}, {"-3.7", -3}, {"", 0}, {"abc", 0}, {"40px", 40}};
    for (const auto& k : cases) {
        panel->MinT->setText(QString::fromLatin1(k.text));
        EXPECT_EQ(c->minValue(), k.min) << k.text;
    }
    panel->CaptionT->setText(QString());
    EXPECT_EQ(c->Caption, QString());
    // While gon is true, changes to the panel's fields are not passed on to the control, so its
    // caption remains empty.
    panel->gon = true;
    panel->CaptionT->setText(QStringLiteral("ignored"));
    panel->gon = false;
    EXPECT_EQ(c->Caption, QString());

    for (int i = 0; i < 13; ++i)
        canvas->AddControl(true);
    // Index 13 sits in column 3 of the second row, at (300, 100). Kind 4 widens the control from
    // 59 to 100 pixels and leaves its place alone.
    panel->ShowMe(13);
    panel->TypeT->setCurrentIndex(4);
    EXPECT_EQ(canvas->ParK(13)->kind(), 4);
    EXPECT_EQ(canvas->ParK(13)->geometry(), QRect(300, 100, 100, 100));
}

TEST_F(Designer, BoundParameterRowsAreStoredAsEdited) {
    ParameterKIT* c = canvas->ParK(0);
    panel->AddParam();
    EXPECT_EQ(c->PCount, 0); // a new row reaches the control when it is first touched
    bindRow(0, 76, 7);
    EXPECT_EQ(c->PCount, 1);
    EXPECT_EQ(c->PInx[0], QStringLiteral("76"));
    EXPECT_EQ(c->PLayer[0], QStringLiteral("6"));
    EXPECT_EQ(c->PMax[0], QString::number(GEN_StrLayer_Module::LR_Max[76]));
    EXPECT_EQ(panel->ListP->item(0, 2)->text(), GEN_StrLayer_Module::LR_Label[76]);
    EXPECT_EQ(c->PAct[0], QStringLiteral("1"));

    panel->ListP->item(0, 6)->setCheckState(Qt::Unchecked); // stored once it has toggled
    EXPECT_EQ(c->PAct[0], QStringLiteral("0"));
    panel->ListP->item(0, 3)->setText(QStringLiteral("x")); // letters are no layer
    EXPECT_EQ(c->PLayer[0], QStringLiteral("6"));
    EXPECT_EQ(panel->ListP->item(0, 3)->text(), QStringLiteral("7"));
    panel->ListP->item(0, 1)->setText(QStringLiteral("abc")); // not parameter 0
    // -1 marks a row with no parameter chosen; its range columns then read 0 to 100.
    EXPECT_EQ(c->PInx[0], QStringLiteral("-1"));
    EXPECT_EQ(panel->ListP->item(0, 4)->text(), QStringLiteral("0"));
    EXPECT_EQ(panel->ListP->item(0, 5)->text(), QStringLiteral("100"));
    panel->ListP->item(0, 1)->setText(QStringLiteral("600"));
    EXPECT_EQ(c->PInx[0], QStringLiteral("-1"));
}

TEST_F(Designer, RowsAreChosenFromTheCatalogueAndRemovedWithTheirEntries) {
    ParameterKIT* c = canvas->ParK(0);
    for (int i = 0; i < 3; ++i)
        panel->AddParam();
    // Column 2 opens the parameter chooser and column 3 the layer menu. The answer is set before
    // each click, because ListP_CellClick opens the menu and acts on the result in the same call.
    choose({QStringLiteral("LAYER"), GEN_StrLayer_Module::LR_Label[10]});
    panel->ListP_CellClick(0, 2);
    EXPECT_EQ(c->PInx[0], QStringLiteral("10"));
    choose({QStringLiteral("Layer 7")});
    panel->ListP_CellClick(0, 3);
    EXPECT_EQ(c->PLayer[0], QStringLiteral("6"));
    choose({QStringLiteral("AMP"), GEN_StrLayer_Module::LR_Label[76]});
    panel->ListP_CellClick(1, 2);
    choose({});
    panel->ListP_CellClick(1, 3); // a dismissed menu changes nothing
    EXPECT_EQ(c->PInx[1], QStringLiteral("76"));
    EXPECT_EQ(c->PCount, 3);

    choose({QStringLiteral("    NONE ")});
    // NONE removes the row together with its stored entry, and later entries close up: parameter
    // 76 moves from slot 1 to slot 0.
    panel->ListP_CellClick(0, 2);
    EXPECT_EQ(panel->ListP->rowCount(), 2);
    EXPECT_EQ(c->PCount, 2);
    EXPECT_EQ(c->PInx[0], QStringLiteral("76"));

    // A row never stored takes no stored entry with it.
    panel->AddParam();
    choose({QStringLiteral("    NONE ")});
    panel->ListP_CellClick(2, 2);
    EXPECT_EQ(c->PCount, 2);
}

TEST_F(Designer, TheChooserOffersTheLayerPageSectionsInOrder) {
    const MenuTree tree = TKitProp::LayerParameterMenu();
    ASSERT_EQ(tree.entries.size(), 20u);
    EXPECT_EQ(tree.entries[0].caption, QStringLiteral("    NONE "));
    EXPECT_EQ(tree.entries[0].tag, 9999);
    const MenuEntry* fx = tree.find({QStringLiteral("LAYER FX")});
    ASSERT_NE(fx, nullptr);
    // The tags are compared in menu order, which is not numerical: 280 and 281 come before 277.
    // Reading *e.tag requires that no entry of this section lacks a tag.
    std::vector<int> order;
    for (const MenuEntry& e : fx->entries)
        order.push_back(*e.tag);
    EXPECT_EQ(order, (std::vector<int>{280, 281, 277, 278, 282, 290, 292, 279, 283, 291, 293}));
    EXPECT_EQ(tree.tags().size(), 165u);
    choose({});
    // Dismissing gives -1, which differs from the 9999 of NONE, so no choice can be told from the
    // choice to clear a row.
    EXPECT_EQ(TKitProp::PopLayParInx(0, 0), -1);
}

TEST_F(Designer, RowsPastTheLastSlotAreRefused) {
    for (int i = 0; i < KitContent::kSlots; ++i)
        panel->AddParam();
    EXPECT_TRUE(user.messages.isEmpty());
    // The first kSlots rows went in without a message; this one adds no row and tells the user
    // once.
    panel->AddParam();
    EXPECT_EQ(panel->ListP->rowCount(), KitContent::kSlots);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("at most 401")));
}

TEST_F(Designer, HidingThePanelGivesTheCanvasTheWindowAndClosingOnlyHides) {
    Platform::MenuItem& item = kit->ViewHidePanel();
    EXPECT_EQ(item.Text(), QStringLiteral("Hide Property Panel"));
    kit->_ViewHidePanel_Action();
    EXPECT_EQ(item.Text(), QStringLiteral("Show Property Panel"));
    EXPECT_EQ(canvas->height(), TKit::kHeight);
    kit->_ViewHidePanel_Action();
    EXPECT_EQ(canvas->height(), TKit::kHeight - TKitProp::kHeight);
    panel->PushO->click();
    EXPECT_EQ(item.Text(), QStringLiteral("Show Property Panel"));

    kit->show();
    canvas->ParK(0)->Caption = QStringLiteral("kept");
    // close() may report either result as long as the window ends up hidden, which the next line
    // demands. The instance and its controls survive the closing.
    EXPECT_TRUE(kit->close() == false || !kit->isVisible());
    EXPECT_FALSE(kit->isVisible());
    EXPECT_EQ(&TKit::instance(), kit);
    EXPECT_EQ(canvas->ParK(0)->Caption, QStringLiteral("kept"));
}

TEST_F(Designer, TemplatesAreSavedAtomicallyAndLoadedBackWholeOrNotAtAll) {
    QTemporaryDir dir;
    FixedPath dialog;
    // Declared after dialog, so the binding is destroyed before the chooser it refers to.
    Platform::ScopedFileChooser binding(&dialog);
    canvas->AddControl(true);
    canvas->ParK(1)->Caption = QStringLiteral("Cut<off>");
    panel->ShowMe(1);
    panel->AddParam();
    bindRow(0, 76, 2);

    // The name has no extension; saving adds .q1t to it.
    dialog.path = dir.filePath(QStringLiteral("panel"));
    canvas->Kit_Save_As();
    const QString saved = dir.filePath(QStringLiteral("panel.q1t"));
    ASSERT_TRUE(QFile::exists(saved));
    EXPECT_EQ(dialog.titles.last(), QStringLiteral("Save Template"));

    canvas->NewProject();
    dialog.path = saved;
    canvas->Kit_Load_As();
    EXPECT_EQ(canvas->CntCount, 2);
    EXPECT_EQ(canvas->ParK(1)->Caption, QStringLiteral("Cut<off>"));
    EXPECT_EQ(canvas->ParK(1)->PInx[0], QStringLiteral("76"));
    EXPECT_EQ(canvas->ParK(1)->PLayer[0], QStringLiteral("1"));
    EXPECT_EQ(panel->PIndex, 0); // a load refreshes the panel
    EXPECT_TRUE(user.messages.isEmpty());

    // A damaged file is refused and the panel stays as it is.
    QFile damaged(dir.filePath(QStringLiteral("bad.q1t")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The record has a start, a caption and an end, but its other fields are missing, so the file
    // is refused. Each refused load from here on adds exactly one message, which is why the
    // expected count keeps rising.
    damaged.write("<Control000<ControlCapXControlCap>Control>000");
    damaged.close();
    dialog.path = damaged.fileName();
    canvas->Kit_Load_As();
    EXPECT_EQ(canvas->CntCount, 2);
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].contains(QStringLiteral("\"bad.q1t\" was not loaded")))
        << user.messages[0].toStdString();

    dialog.path = dir.filePath(QStringLiteral("notes.txt"));
    canvas->Kit_Load_As();
    EXPECT_EQ(user.messages.size(), 2);
    EXPECT_EQ(canvas->CntCount, 2);

    QFile huge(dir.filePath(QStringLiteral("huge.q1t")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(TemplateFile::kMaxFileBytes + 1)); // sparse: nothing is written
    huge.close();
    dialog.path = huge.fileName();
    canvas->Kit_Load_As();
    ASSERT_EQ(user.messages.size(), 3);
    EXPECT_TRUE(user.messages[2].contains(QStringLiteral("too large")));
    EXPECT_EQ(canvas->CntCount, 2);

    // A copy cut inside its second control is refused, not read as one control.
    QFile whole(saved);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray text = whole.readAll();
    whole.close();
    QFile cut(dir.filePath(QStringLiteral("cut.q1t")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // The last 30 bytes include the end tag Control>001, which is 11 long, so the first control is
    // still complete and the second has no end.
    cut.write(text.left(text.size() - 30));
    cut.close();
    // Differs from the caption in the file, so a load that replaced part of the panel before
    // refusing would show here.
    canvas->ParK(1)->Caption = QStringLiteral("kept");
    dialog.path = cut.fileName();
    canvas->Kit_Load_As();
    ASSERT_EQ(user.messages.size(), 4);
    EXPECT_TRUE(user.messages[3].contains(QStringLiteral("control 2 has no end"))) << user.messages[3].toStdString();
    EXPECT_EQ(canvas->CntCount, 2);
    EXPECT_EQ(canvas->ParK(1)->Caption, QStringLiteral("kept"));
}

} // namespace
