#pragma once

#include <QPoint>
#include <QSize>

#include <cstdint>

class QWidget;

namespace Miscellaneous {

// v limited to low..high.
int64_t AssertSize(int64_t v, int64_t low, int64_t high);
// Top-left that centres a window of size window on an available area of size
// available, kept inside it at the top and left.
QPoint CenteredTopLeft(QSize available, QSize window);
// Shows w centred on the main screen's available area.
void CenterWithSize(QWidget* w);

} // namespace Miscellaneous
