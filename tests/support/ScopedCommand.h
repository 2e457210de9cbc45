#pragma once

#include "platform/CommandNames.h"

#include <QObject>

#include <utility>

// Offers a command for one scope, in front of any earlier registration, which
// is back when the scope ends:
//   ScopedCommand write(Commands::Names::ProgramWrite, [&] { ++writes; });
template <class Sig> class ScopedCommand {
public:
    template <class F> ScopedCommand(Commands::Name<Sig> name, F&& fn) {
        Commands::Register(name, &m_owner, std::forward<F>(fn));
    }
    ScopedCommand(const ScopedCommand&) = delete;
    ScopedCommand& operator=(const ScopedCommand&) = delete;

private:
    QObject m_owner; // its registration goes with it
};

template <class Sig, class F> ScopedCommand(Commands::Name<Sig>, F&&) -> ScopedCommand<Sig>;
