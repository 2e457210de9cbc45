#pragma once

#include <QByteArray>

// Routines that work without the instrument.
namespace Off_Line_Module {

// Receiver of the off-line requests; takes them and does nothing.
void Get_OFFLINE(bool, const QByteArray& request);

} // namespace Off_Line_Module
