#pragma once

#include <QString>

#include <cstdint>

// Creation of the edit objects, and the program-mode selection of channel,
// program and editor mode.
namespace NQ1_Program_Setup_Module {

inline int pCUR_CHANNEL = 0; // channel last chosen in program mode
inline int zCUR_CHANNEL = 0; // channel last current in multi mode

void InitializeNQ1Class();
void Category_NQS_Load();

void Select_Prg_Channel(int channel);
void Select_Prg_Program(int channel, int64_t program);
void Change_Mode(int mode);

// The number in decimal followed by three blanks ("12   ").
QString BANKNOPROGNO(int64_t number);

} // namespace NQ1_Program_Setup_Module
