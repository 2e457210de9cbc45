#pragma once

#include <type_traits>

// The numbers the instrument and the transfer windows agree on, one enum per
// dimension. Pure values: model and file code include this freely. Messages,
// files and the engines' fields keep plain integers; codeOf() converts at that
// boundary, so every byte on the wire stays as it is.

// Object types of the object protocol and of the working-copy files.
enum class ObjectType : int {
    IntonationTable = 103,
    Song = 112,
    KeyMap = 133,
    Program = 138,
    Algorithm = 149,
    EffectPreset = 151,
    Multi = 155,
    EffectChain = 156,
    EffectAlgorithmData = 157, // files only
    Sample = 158,
    ShiftPattern = 163,
    VelocityPattern = 164,
    ArpPreset = 168,
    CCSPreset = 174,
};

// Area byte of dump requests, dump sends, replies and the delete command.
enum class Area : int {
    Program = 2,
    System = 3,
    Master = 4,
    Algorithm = 5,
    ArpPreset = 6, // storing the edit arpeggiator
    Song = 8,
    ShiftPattern = 9,
    VelocityPattern = 10,
    Multi = 11,
    EffectPreset = 12,
    EffectChain = 13,
    IntonationTable = 14,
    CCSPreset = 15, // storing the edit CC sequencer
    KeyMap = 16,
    Sample = 17,
    ArpPresetDelete = 33,
    ChannelQuery = 51, // its acknowledgement carries the instrument's channel
    CCSPresetDelete = 55,
    ObjectProtocol = 0x5A,
    ObjectProtocolAlt = 0x5B,
};

// Part byte, one enum per area that has parts.
enum class ProgramPart : int {
    Common = 0,
    Layer = 1,
    Organ = 2,
    Summary = 3,
    Info = 4,
    ControlMap = 5,
    Arp = 6,
    Extra = 7,
    FM = 9,
    CCS = 10,
    Pads = 11,
};

enum class MasterPart : int {
    MIDI = 0,
    Effects = 1,
    Edit = 2,
    Volumes = 3,
    Messages = 5,
};

enum class AlgorithmPart : int {
    Stored = 0,
    EditLayer = 1,
};

enum class MultiPart : int {
    Base = 0,
    Effects = 1,
    Zone = 2,
    Summary = 3,
    CCS = 4,
    ZoneAdditional = 5,
};

// Box n of a chain travels as part FirstBox + n.
enum class ChainPart : int {
    Chain = 0,
    ControlMap = 4,
    FirstBox = 16,
    LastBox = 32,
};

// Channel byte that addresses a stored object instead of an edit buffer.
inline constexpr int kStoredSlot = 32;

// Status byte of a reply; any other value is an error report.
enum class ReplyStatus : int {
    Acknowledged = 0,
    Data = 1,
};

// The receive under way in the dispatcher (its RecType).
enum class ReceiveCode : int {
    None = 0,
    StoredMultis = 8,
    StoredMulti = 9,
    EditMulti = 10,
    StoredChains = 13,
    StoredAlgorithms = 200,
    StoredAlgorithm = 201,
    EditProgram = 205,
    EditLayer = 206,
    StoredChain = 501,
    EditChain = 502,
    EditChainBox = 505,
    EditZone = 2006,
};

// What the transfer progress window fetches and does when it ends (its FunctionX).
enum class TransferOperation : int {
    AddProgramToLibrary = 403,
    ReadAlgorithm = 500,
    ReadChain = 501,
    ReadIntonationTable = 503,
    ReadShiftPattern = 504,
    ReadVelocityPattern = 505,
    ReadProgram = 506,
    ReadMulti = 508,
    ReadSong = 509,
    ReadArpPreset = 5045,
    ReadCCSPreset = 6551,
    CopyStoredProgram = 2008,
    CopyStoredMulti = 2009,
    ReceiveEditMulti = 4010,
    CopyEditProgram = 1201,
    CopyEditChain = 1200,
    CopyEditLayer = 1011,
};

// The kinds the bulk receive and transmit dialogs are opened with.
enum class TransferKind : int {
    Programs = 3,
    Multis = 8,
    EffectChains = 13,
    Algorithms = 200,
    EffectAlgorithmData = 301,
    Songs = 405,
    ShiftPatterns = 455,
    VelocityPatterns = 465,
    IntonationTables = 475,
    KeyMaps = 480,
    Samples = 481,
    EffectPresets = 1313,
    ArpPresets = 4555,
    CCSPresets = 4775,
};

// Steps of the start-up dialogue with the instrument (MIDI_Module::ON_START_Sequence).
enum class StartUpState : int {
    None = 0,
    IdentityRequested = 101,
    MasterMidiRequested = 202,
    MasterEditRequested = 303,
    MasterVolumesRequested = 404,
};

template <class E>
requires std::is_enum_v<E>
constexpr int codeOf(E value) {
    return static_cast<int>(value);
}

constexpr bool IsChainBoxPart(int part) {
    return part >= codeOf(ChainPart::FirstBox) && part <= codeOf(ChainPart::LastBox);
}
