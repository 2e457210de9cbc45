#pragma once

#include "model/EditObjects.h"
#include "model/InstrumentOperation.h"

#include <vector>

class OperationWindow;

// The multi receive pop-up behind the zone copy: an instrument operation that
// asks the instrument for one zone of its edit multi, waits for it (with the
// operation's time-out and Cancel) and puts the zone that arrived into the
// zone copy buffer. A reply for another zone is stored in the edit multi as
// any reply is, but not copied.
class RecMLT {
public:
    static constexpr int kWidth = 302;
    static constexpr int kHeight = 36;
    static constexpr int kCopyZone = 110;

    // Starts an operation (110: copy zone) and waits until it ends; true
    // when the zone was copied. Refused, with the reason told, while a
    // transfer runs or another copy waits. A zone that did not come is told,
    // with the offer to ask again.
    static bool ShowMe(int code, int zone);
    // The pop-up while it waits; null otherwise.
    static OperationWindow* ifOpen();
    // Binds the copy command.
    static void StartUp();

    // The steps of a zone copy.
    static std::vector<InstrumentOperation::Step> CopySteps(ZoneRef zone);
};
