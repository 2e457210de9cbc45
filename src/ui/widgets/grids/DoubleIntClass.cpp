/*
 * Creates all 9001 rows at once, each value-initialised to zeros.
 */
#include "ui/widgets/grids/DoubleIntClass.h"

DoubleIntClass::DoubleIntClass() : Values(9001) {}
