#pragma once

class QWidget;

// The controller page of a multi page number (1 wheels, 2 sliders, 3
// switches, 4 switch pedal, 5 continuous pedal, 20 keys, 21 pressure, 22
// knobs, 24 pads), made for the multi window; nullptr while none is built.
QWidget* MakeControllerPage(int page, QWidget* parent);
