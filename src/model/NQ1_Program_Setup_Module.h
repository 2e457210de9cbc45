#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class ObjProgramClass;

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

// What the main window shows of a stored program: the program panel's five
// lines (number and name, main and sub-category, layer count or "-RQ8-", "FM"
// when layer 0 is an FM layer) and the channel button's text.
struct ProgramDisplay {
    QStringList lines;
    int catM = 0;
    int catS = 0;
    QString channelText;
};
ProgramDisplay ProgramDisplayOf(int64_t number, const ObjProgramClass& program);
// A channel button's caption: the channel + 1 as two digits, ":  ", the text.
QString ChannelCaption(int channel, const QString& text);

} // namespace NQ1_Program_Setup_Module
