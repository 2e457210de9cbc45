/*
 * Sets up a DoubleIntClass by constructing its Values member from 9001.
 */
#include "ui/widgets/DoubleIntClass.h"

DoubleIntClass::DoubleIntClass() : Values(9001) {}
