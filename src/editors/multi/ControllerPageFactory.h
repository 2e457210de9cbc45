#pragma once

class QWidget;

// The multi editor's controller pages by page number: 1 wheels, 2 sliders,
// 3 switches, 4 switch pedals, 5 CC pedals, 20 keys, 21 pressure, 22 knobs,
// 24 pads; null for any other number. The page is a ControllerPage, created
// hidden; showing it places it and refreshes it for the current zone.
QWidget* MakeControllerPage(int page, QWidget* parent);
