#pragma once

#include <QByteArray>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class Button_Class;
class LayButtonClass;
class QWidget;
class VtxGridControl;

// What the paste-layer and zone copy windows share: their push buttons, the
// buttons that show the chosen object's layers or zones, the list of stored
// objects in its four views, and their background.
namespace CopyWindowParts {

Button_Class* PushButton(QWidget* parent, const QString& caption, QRect at, int skin);
// A layer or zone button, hidden until the chosen object fills it.
LayButtonClass* SourceButton(QWidget* parent, QRect at, int fondOffset);
// Fills grid with view 1 (the stored objects found), 2 (those by name), 3
// (every number, under allHeading) or 4 (the user ones), names the view on
// viewButton and returns the view the button shows next. nameOf gives the
// name of a stored object, none where the number holds none.
int ShowStoredView(VtxGridControl& grid, Button_Class& viewButton, int view, const char* allHeading,
                   const std::function<std::optional<QByteArray>(int)>& nameOf);
void PaintBackground(QWidget& window);

} // namespace CopyWindowParts
