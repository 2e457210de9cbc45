/*
 * Takes an off-line request and drops it, changing no state.
 */
#include "midi/Off_Line_Module.h"

namespace Off_Line_Module {

void Get_OFFLINE(bool, const QByteArray&) {}

} // namespace Off_Line_Module
