#pragma once

#include "midi/TransferProgress.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The receive dispatcher and the state of the receive under way. Every
// complete SysEx message from the instrument comes to Receive: identity
// replies, object-protocol messages (to the object-protocol engine), status
// replies and data replies routed by slot, area and part.
//
// Handlers read the reply in three forms: the realigned reply (four zero
// bytes, then the message from byte 5: byte i is wire byte i + 1), the reply
// text (the same as bytes, 1-based position p holding wire byte p) and the
// payload text (reply text from position 12, closing F7 included).
class FIFOClass {
public:
    virtual ~FIFOClass() = default;

    int64_t RecType = 0;
    bool FON = false;
    int64_t LrNo = 0;
    ProgressLink Controls; // status line, progress bar and close timer of the window
    int64_t ZoneNo = 0;
    bool TIMR_ON = false;
    int64_t ChanX = 0;
    // A whole-program receive asked for the control map and goes on with the
    // layers when it arrives (once: an organ's layer asks for it again).
    bool FetchMapAsked = false;
    bool SendAgain_OK = false;

    void Receive(const MemoryBlock& message);
    // A message this program has just sent, applied to its own editor copy.
    void Receive_OFF(const MemoryBlock& message);
    void EXCEPTION_CHECK(const QByteArray& text);

    void DeviceInq(const MemoryBlock& message);
    void DeviceInq_nq1(const MemoryBlock& message);
    void NQ1ERRORMESS(const QByteArray& text);

    void StartRec(int64_t code, int64_t first, int64_t second, TransferProgress* controls);
    void RequestOne(int64_t code, int64_t number);
    void CloseMe(int64_t, int64_t, int64_t);
    void SendAgain(int64_t number, int area, int part, int index, int status, int64_t received,
                   int64_t expected);

    void ReceiveROMCur(const QByteArray& text, int64_t number, int area, int part, int index, int status);
    void ReceiveROM(const QByteArray& text, int64_t number, int area, int part, int index, int status);
    void ReceiveROM_Alg(const QByteArray& text, int64_t number, int area, int part, int index, int status);
    void ReceiveROM_FXChain(const QByteArray& text, int64_t number, int area, int part, int index,
                            int status);
    void ReceiveROM_FXChainBox(const QByteArray& text, int64_t number, int area, int part, int index,
                               int status);
    void ReceiveROM_FXBox(const QByteArray& text, int64_t number, int area, int part, int index, int status);

    // Reply handlers of the edit objects; each object's subsystem fills its own.
    virtual void ReceiveBUFR_Program(const MemoryBlock& reply, int slot, int area, int part, int index,
                                     int status);
    virtual void ReceiveBUFR_Master(const MemoryBlock& reply, int part);
    virtual void ReceiveBUFR_Setup(const MemoryBlock& reply, int slot, int area, int part, int index,
                                   int status);
    // An algorithm record (28 septets and F7) into layer of channel's edit program.
    virtual void Receive_Edit_Alg(int channel, int layer, const QByteArray& packed);
    // An edit chain's chain block (to the chain of its own number), a box of
    // the chain under edit, and a chain's control map.
    virtual void Receive_Edit_FX_Chain(const QByteArray& payload, int chain);
    virtual void Receive_Edit_FX_ChainBox(const QByteArray& payload, int box);
    virtual void Receive_Edit_FX_VP(const QByteArray& payload, int chain);
    virtual void Receive_ROM_Prog_Comm_Cur(int64_t number, const QByteArray& payload);
    virtual void Receive_ROM_LayerSumary(int64_t, const QByteArray&) {}
    virtual void Receive_ROM_SetupSumary(int64_t number, const QByteArray& payload);
    virtual void Receive_ROM_FX_Chain_Cur(int64_t, const QByteArray&) {}
    virtual void Receive_ROM_FX_ChainBox_Cur(int64_t, int, const QByteArray&) {}
    // These return a description of what was stored, for the status line.
    virtual QString Receive_ROM_Alg(int64_t number, const QByteArray& packed, bool toEditor);
    virtual QString Receive_ROM_FX_Chain(int64_t number, const QByteArray& payload, bool repaint);
    virtual QString Receive_ROM_FX_ChainBox(int64_t number, int box, const QByteArray& payload, bool flag);
    // Multi replies while the multi receive pop-up waits: the base, the
    // effects and the zones are stored, the other parts dropped, and no
    // receive's chain goes on.
    virtual void ReceiveFUN_Multi(const MemoryBlock& reply, int slot, int area, int part, int index,
                                  int status);

    // Parts of a channel's edit program; each takes the payload text. The
    // three whole blocks answer false when the program refused them.
    bool Receive_Edit_Prog_Comm(int channel, const QByteArray& payload);
    bool Receive_Edit_Layer(int channel, int layer, const QByteArray& payload);
    bool Receive_Edit_RQ8(int channel, const QByteArray& payload);
    void Receive_Edit_LayerSumary(int channel, const QByteArray& payload);
    void Receive_Edit_Prog_INFO(int channel, const QByteArray& payload);
    void Receive_Edit_Prog_VPT(int channel, const QByteArray& payload);
    void Receive_Edit_Prog_ARP(int channel, const QByteArray& payload);
    void Receive_Edit_Prog_EXTRA(int channel, const QByteArray& payload);
    void Receive_Edit_Prog_FM(int channel, int layer, const QByteArray& payload);
    void Receive_Edit_Prog_CCS(int channel, const QByteArray& payload);
    void Receive_Edit_Prog_Pad(int channel, const QByteArray& payload);

    // Multi parts of the edit multi; false when the multi refused the part.
    bool Receive_Edit_Setup_Base(const QByteArray& payload);
    bool Receive_Edit_Setup_FX(const QByteArray& payload);
    bool Receive_Edit_Setup_Zone(int zone, const QByteArray& payload);
    void Receive_Edit_Setup_Additional(int zone, const QByteArray& payload);
    void Receive_Edit_SetupSumary(const QByteArray& payload);
    // The pop-up's status line tells the base that came.
    void ReceiveFUN_Multi_Base();

    void Receive_Edit_Master_MIDI(const QByteArray& payload);
    void Receive_Edit_Master_FX(const QByteArray& payload);
    void Receive_Edit_Master_EDIT(const QByteArray& payload);
    void Receive_Edit_Master_VOLP(const QByteArray& payload);
    void Receive_Edit_Master_MESS(const QByteArray& payload);

private:
    // The next box of the chain being edited while it is fetched whole; past the last, the fetch ends.
    void askEditChainBox(int box);
    // Base or effects reply of the wrong size: reported, nothing stored.
    bool multiPartSizeOk(const MemoryBlock& reply, int area, int part, int index, int status);
    void Dispatch(const MemoryBlock& message, bool ownMessage);
    void SetProgressValue(int64_t value);
    void SetStatus(const QString& text);
    void FireClose();
};
