#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class Button_Class;
class QLabel;
class QMainWindow;
class QWidget;
class WindowMenuBar;

// The frame the program and multi loader windows share around their
// arrangement panels: the window with its own menu bar and content, the
// dependencies caption, the Options button, the answer to the loading-mode
// choice, the background and the panel's height.
namespace LoaderFrame {

// Sets the window up with menus as its bar; returns the content widget, sized
// content below the bar.
QWidget* SetUp(QMainWindow& window, WindowMenuBar& menus, const QString& name, const QString& title,
               QSize content);
QLabel* DependenciesCaption(QWidget* body, const QString& text, QRect at);
// Hidden until the panel lists an arrangement.
Button_Class* OptionsButton(QWidget* body, QRect at);
// The screen point below the button, where its menu opens.
QPoint BelowButton(QWidget* body, const QWidget* button);
// 3 "Send to original locations": send, then close; 1 "Custom": the list
// stays in front to be edited; 0 "Cancel": close.
void AnswerLoadMode(QWidget& window, int answer, const std::function<void()>& send);
void PaintBackground(QWidget& window);
// The panel takes the content's height less a margin of 20 below it.
void FitPanel(QMainWindow& window, QWidget* panel);

} // namespace LoaderFrame
