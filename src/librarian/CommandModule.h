#pragma once

#include "platform/MemoryBlock.h"

#include <cstdint>

// Selecting programs, multis and the program channel on the instrument, as
// the bank lists and the channel picker do it.
namespace CommandModule {

// Set once a program has been selected since start-up.
inline int Loaded_PN = 0;

// Program change of number on channel (the channel's current program); the
// stored program is copied into the channel's edit program, so the editors
// show it before the instrument answers; then the program's summary is asked
// for, or with organ the channel's organ part. Negative numbers do nothing.
void Select_Program(int channel, int number, bool organ);
// Opens the program editor of channel, made the current channel first: the
// organ editor for an organ program, the program common window otherwise,
// showing what the edit program holds. Before any program was selected since
// start-up, program 1 is selected first.
void Edit_Program(int channel, bool show);
// Opens the layer editor on layer of channel's program; not for an organ
// program (an open layer editor is hidden), nor while the algorithm editor is
// open. Without show, only an open layer editor follows.
void Edit_Layer(int channel, int layer, bool show);
// Shows the multi editor (created on first use) when show; a window already
// in front asks the instrument for the multi's base and current zone again.
void Edit_Setup(bool show);
// Makes zone 0..15 the current zone: the multi editor shows it and the
// instrument is asked for it.
void Edit_Zone(int zone);
// Makes channel 0..15 the program channel and asks for its program's common data.
void Select_ProgramChannel(int channel);
// Makes number the instrument's current multi (the stored image becomes the
// edit multi) and asks for its base and summary. Numbers below 1 do nothing.
void Select_Setup(int number);
// The edit multi as the last multi choice left it.
inline MemoryBlock EditMultiAsLoaded;
void MarkEditMultiLoaded();
// True when the edit multi has changed since it was last chosen: choosing
// another multi would replace those changes.
bool EditMultiHasUnsavedChanges();

} // namespace CommandModule
