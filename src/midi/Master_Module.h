#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

class QObject;

// Instrument commands. SysEx commands are the header, an operation byte, one
// byte per argument and F7, sent at once; algorithm-editor commands and the
// mode switch are parameter-edit messages. A command with an argument byte
// outside 0..127 is refused with a log line and not sent.
namespace Master_Module {

// Header + bytes + F7; empty (logged) when a byte lies outside 0..127.
QByteArray Print_Command(std::initializer_list<int64_t> bytes);

void COM_ChangeProgram(int64_t channel, int64_t number);
void COM_ChangeSetup(int64_t number);
void COM_FXBOXenter(int64_t chain);
void COM_FXBOXleave(int64_t chain);
bool COM_FXBOXInsert(int64_t chain, int64_t box);
bool COM_FXBOXdelete(int64_t chain, int64_t box);
bool COM_FXBOXbypass(int64_t chain, int64_t box);
bool COM_FXBOXunbypass(int64_t chain, int64_t box);
bool COM_FXBOXChange(int64_t chain, int64_t box, int64_t preset);
void COM_ChangeChannel(int64_t channel);
// A layer's solo (state 1 on, 0 off) and mute (kind 0 no layer of the
// channel muted, 1 the layer not muted, 2 muted); false when refused.
bool COM_SoloLayer(int64_t channel, int64_t layer, int64_t state);
bool COM_MuteLayer(int64_t channel, int64_t layer, int64_t kind);
void COM_GetChannel();

void COM_ALGEnter(int64_t channel, int64_t layer);
void COM_ALGLeave(int64_t channel, int64_t layer);
void COM_ALGSave(int64_t channel, int64_t layer, int64_t algorithm);
void AL_Input_no(int64_t channel, int64_t layer, int64_t n, int64_t state);
void AL_Output_no(int64_t channel, int64_t layer, int64_t n, int64_t state);
void AL_Connect_no(int64_t channel, int64_t layer, int64_t n, int64_t step);
void AL_Out_Mode(int64_t channel, int64_t layer, int64_t mode);
void COM_Mode(int64_t mode);
void COM_Mode_Tvo(int64_t mode);

// Deleting a stored object (numbers from 1): the slot of the object store is
// emptied and the windows listing that kind refreshed before the message
// leaves. By dump-format area code, asking nothing; the instrument's
// acknowledgement then runs the read-back follow-up of that area.
void COM_Delete(int64_t area, int64_t number);
// By object-protocol type, after the user has said Yes; refused at once
// (the user told) while the instrument is not connected.
void COM_Delete_OBJ(QObject* owner, int64_t type, int64_t number);
// "Program: 4100   Grand", the object as the delete question names it (untrimmed).
QString DeleteDescription(int64_t type, int64_t number);

// Set by the main window: its flag that skips its next mode command.
inline std::function<void()> SetNoDump;

// Copies the stored multi of that number into the edit multi when it holds
// data; bound at start-up to the edit multi's copy.
inline std::function<void(int64_t number)> Bring_Multi_Obj;

} // namespace Master_Module
