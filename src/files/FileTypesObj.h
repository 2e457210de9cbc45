#pragma once

#include "files/QRT_FileM_Module.h"

#include <vector>

// The eight bank-data document types (keymap, song, pattern, intonation,
// sample, arpeggiator and CC-sequencer preset banks).
namespace FileTypesObj {

using QRT_FileM_Module::FileType;

const FileType& KeyMapBankData();
const FileType& SongBankData();
const FileType& ShiftPatternBankData();
const FileType& VelocityPatternBankData();
const FileType& IntonationBankData();
const FileType& SampleBankData();
const FileType& ArpPresetBankData();
const FileType& CCSeqPresetBankData();
// All eight, in the order they are registered.
std::vector<const FileType*> AllTypes();

} // namespace FileTypesObj
