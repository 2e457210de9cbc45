#pragma once

#include <QString>

#include <functional>

class QWidget;

// Menu commands bound to item names, compared without regard to case. A
// window's handler for a name goes before the application's while that window
// is the active one. Any of them may close or replace windows (an editor opens
// in the place of another): chosen while a loop runs, the command does not run
// (RunUnlessALoopRuns), and the waiting window says so in `refusal`, or by
// default in words naming the menu entry.
namespace Platform::MenuHandlers {

using Handler = std::function<bool()>;

void AddMenuHandler(const QString& name, Handler handler, const QString& refusal = {});
void AddMenuHandler(QWidget* window, const QString& name, Handler handler);
// True when the application has a handler for the name.
bool Has(const QString& name);
// Runs the handler for the name; false when none ran (none is bound, a loop
// runs) or it reported false.
bool Dispatch(const QString& name);
// Forgets every handler (tests, a second start-up).
void Clear();

} // namespace Platform::MenuHandlers
