#pragma once

#include <QString>

#include <functional>

class QWidget;

// Menu commands bound to item names, compared without regard to case. A
// window's handler for a name goes before the application's while that window
// is the active one.
namespace Platform::MenuHandlers {

using Handler = std::function<bool()>;

void AddMenuHandler(const QString& name, Handler handler);
void AddMenuHandler(QWidget* window, const QString& name, Handler handler);
// True when the application has a handler for the name.
bool Has(const QString& name);
// Runs the handler for the name; false when none ran or it reported false.
bool Dispatch(const QString& name);
// Forgets every handler (tests, a second start-up).
void Clear();

} // namespace Platform::MenuHandlers
