// One definition of a box, for the loops and for where a window goes: a
// window that stands over the window it was opened from while it is up.
#include "platform/Box.h"

#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Each case makes one widget and asks whether it counts as a box and which window it stands over.
// Parent and window flags together decide: a dialog with a parent is a box, one without is not.
TEST(Box, AWindowIsABoxWhileItStandsOverTheWindowItWasOpenedFrom) {
    QWidget window;
    // Boxes made from this child must still report the top window, not the pane, as the one under
    // them.
    auto* pane = new QWidget(&window);
    const struct {
        const char* what;
        std::function<QWidget*()> make; // owned by the case
        bool box;
        // Null for what is no box, and also for the modal window of no parent: a box with nothing
        // under it.
        QWidget* under;
    } cases[] = {
        {"a message box of a window",
         [&] { return new QMessageBox(QMessageBox::Question, "", "Sure?", {}, &window); }, true, &window},
        {"a dialog of a widget in a window, not modal", [&] { return new QDialog(pane); }, true, &window},
        {"a window's pop-up menu", [&] { return new QMenu(pane); }, true, &window},
        {"a modal window of no parent",
         [&] {
             auto* w = new QWidget;
             w->setWindowModality(Qt::ApplicationModal);
             return w;
         },
         true, nullptr},
        {"a window marked as one",
         [&] {
             auto* w = new QWidget(&window, Qt::Tool);
             // The mark alone makes the difference: an unmarked Qt::Tool window of the same parent
             // is no box.
             Platform::CountAsABox(*w);
             return w;
         },
         true, &window},
        {"an editor window of dialog type and no parent", [] { return new QWidget(nullptr, Qt::Dialog); },
         false, nullptr},
        {"a tool window of a window", [&] { return new QWidget(&window, Qt::Tool); }, false, nullptr},
        {"a plain window", [] { return new QWidget; }, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* made = c.make();
        // Only a parentless widget is held here; a child is deleted by hand below, which also
        // takes it off its parent's list, so the parent does not delete it again.
        std::unique_ptr<QWidget> owned(made->parent() ? nullptr : made);
        EXPECT_EQ(Platform::IsABox(*made), c.box);
        EXPECT_EQ(Platform::WindowUnder(*made), c.under);
        if (!owned)
            delete made;
    }
}
