#pragma once

#include "params/VPTClass.h"

#include <array>
#include <cstddef>
#include <memory>

// The control-map tables of the edit programs, one per MIDI channel.
namespace VP_Module {

// The 16 channels' tables, each made empty when first asked for (also through
// a const reference): a table is some 50 KB and most channels never get one.
class ChannelTables {
public:
    static constexpr size_t kChannels = 16;

    ChannelTables() = default;
    ChannelTables(const ChannelTables& other) { *this = other; }
    ChannelTables& operator=(const ChannelTables& other) {
        for (size_t c = 0; c < kChannels; ++c)
            m_tables[c] = other.m_tables[c] ? std::make_unique<VPTClass>(*other.m_tables[c]) : nullptr;
        return *this;
    }
    ChannelTables(ChannelTables&&) noexcept = default;
    ChannelTables& operator=(ChannelTables&&) noexcept = default;

    static constexpr size_t size() { return kChannels; }
    // The channel must be below size().
    VPTClass& operator[](size_t channel) const {
        std::unique_ptr<VPTClass>& table = m_tables.at(channel);
        if (!table)
            table = std::make_unique<VPTClass>();
        return *table;
    }
    // Every channel's table empty again.
    void clear() {
        for (auto& table : m_tables)
            table.reset();
    }

private:
    mutable std::array<std::unique_ptr<VPTClass>, kChannels> m_tables;
};

inline ChannelTables INFOVP;

// Fresh tables for every channel, and the receive side's info and control-map
// replies decoded into the channel's table.
void Initialize_INFOVP();

// Decodes the channel's edit program into its table: info block, control map,
// then the effect-info tables of its chains (as when a program is brought
// into the edit buffer or the control-map editor shows it).
void Decode_EditProgram(int channel);

// Puts the channel's control map back into its edit program, after an entry
// edit went to the instrument, so the program keeps what the instrument has.
void KeepControlMap(int channel);

} // namespace VP_Module
