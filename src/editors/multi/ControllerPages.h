#pragma once

class QWidget;

// The controller page of a multi page number (1 wheels, 2 sliders, 3
// switches, 4 switch pedal, 5 continuous pedal, 20 keys, 21 pressure, 22
// knobs, 24 pads), made for the multi window; nullptr while none is built.
// The window places, shows and hides the page; a page that offers the slot
// (or Q_INVOKABLE) Update_Controls() is refreshed through it from the current
// zone when it is shown, on a zone pick and when the zone's data change.
QWidget* MakeControllerPage(int page, QWidget* parent);
