#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

// Where replies and transfers reach parts of the program that live in other
// subsystems: the questions the engines put to an open window, and the steps
// of a window's own operation that an acknowledgement runs. What the model
// announces to windows goes through ModelNotifications. Each hook is set by
// its owner; an unset hook does nothing (a value-returning one gives the
// neutral value), so the transfer engines never depend on a window that is
// not there.
namespace ReplyHooks {

// Windows that follow acknowledgements.
inline std::function<void(int channel)> Select_ProgramChannel;
// Run after "Monophonic" or "Portamento" went out: the program common window
// asks the instrument for the common part again. Set by that window.
inline std::function<void()> RequestProgramCommonAgain;

// Programs: the decoders of a channel's info pages and control map (the
// virtual parameter tables).
inline std::function<void(int channel, const MemoryBlock& block)> Decode_IP;
inline std::function<void(int channel, const MemoryBlock& block)> Decode_VP;

// The debug window's copy of each received program, multi and chain image.
inline std::function<void(const MemoryBlock& image)> DebugObject;

// The completion step of a transfer window (kind, channel, layer, object number).
inline std::function<void(int functionX, int chanX, int layerX, int prNo)> TransferCompleted;

// Calls hook with args when it is set.
template <class Hook, class... Args> void Call(const Hook& hook, Args&&... args) {
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace ReplyHooks
