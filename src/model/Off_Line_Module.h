#pragma once

#include <QByteArray>

class MultiClass;

// Routines that work without the instrument.
namespace Off_Line_Module {

// Receiver of the off-line requests; takes them and does nothing.
void Get_OFFLINE(bool, const QByteArray& request);

// Shows the multi's zones (at most 16) on the main window's zone summary
// strip, as a summary reply would; asks the instrument nothing.
void SetV_SetupSum(MultiClass& multi);

} // namespace Off_Line_Module
