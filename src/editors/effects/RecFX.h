#pragma once

#include "model/EditObjects.h"
#include "model/InstrumentOperation.h"

#include <QString>

#include <vector>

class OperationWindow;
class QWidget;

// "Receiving": how an operation on the chain being edited is shown. Its steps
// run as one instrument operation under the modal operation window; while it
// waits, the window's line follows the chain ("Base: " and its name) and its
// boxes ("Receiving FX Box: " and the box) as they arrive. One runs at a time.
class RecFX {
public:
    using Step = InstrumentOperation::Step;
    using Result = InstrumentOperation::Result;

    // The window of the operation running now, or null.
    static OperationWindow* Running();
    // Runs steps on chain over `over` and returns when they have ended.
    static Result Run(QWidget* over, ChainRef chain, std::vector<Step> steps);
    // An operation that ends before anything is sent, with its words.
    static Result Refused(const QString& report);

    // The steps of a reload: ask for the chain, then wait for every box
    // (the editor asks for each box when the chain comes).
    static std::vector<Step> ReloadSteps(int channel, ChainRef chain);
    // The status reply to a box command: the command in the area byte, the
    // channel and chain as the number, the box as the slot.
    static OperationAwait BoxReply(int command, int channel, int chain, int box);
};
