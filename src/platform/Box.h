#pragma once

class QWidget;

namespace Platform {

// What a box is, for the loops (NestedLoop) and for where a window goes
// (WindowPlacement) alike: a window that stands over the window it was opened
// from while it is up. A dialog of a window (a message box, a question, a
// write dialog, a wait), any modal window, a pop-up (a menu, a combo box's
// list), a tooltip, or a window marked CountAsABox. It stands over its
// parent's window, else the window the window system keeps it over (Qt keeps
// a modal box of no parent over the window that was active).
bool IsABox(const QWidget& window);

// The window a box stands over; none for a window that is no box, or a box
// that stands over none.
QWidget* WindowUnder(const QWidget& box);

// Marks a window that holds the keyboard over the window it was opened from
// without a modality of its own (the value pop-up beside a non-modal
// editor): while it is the active window it is a box, as a modal one is, so
// a key acts on it or on nothing and a command is refused meanwhile.
void CountAsABox(QWidget& window);
// Whether the window was marked so.
bool CountsAsABox(const QWidget& window);

} // namespace Platform
