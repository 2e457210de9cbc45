#pragma once

#include "editors/performance/Mix_Module.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>

class Button_Class;
class ChanButClass;
class Graphics;
class MixCatClass;
class MixComp;
class PBarClass;
class QLabel;
class VtxBut;
namespace Platform {
class Canvas;
}

// The mixer panel: 16 channel columns (number button, program button, strip,
// category label), the tool buttons Load, Save, Copy, Paste, MIDI and Init,
// EFFECT and CONTROLS. A column shows the common parameters of the channel's
// edit program; every strip edit goes through the program-common control of
// its parameter, so it is stored, sent and announced like an edit on the
// program common page, and comes back to the strip as the page's change.
class MixerNQ1Class : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 986;
    static constexpr int kHeight = 684;
    // The program-common parameter of each strip element.
    static constexpr std::array<int, 13> kParameters{100, 84, 83, 96, 86, 95, 186, 108, 87, 107, 187, 58, 55};

    explicit MixerNQ1Class(QWidget* parent = nullptr);
    ~MixerNQ1Class() override;

    bool bDown = false;

    // The arrays; null for an index without a member (ToolB has 2..7).
    MixComp* ChnV(int i) const;
    ChanButClass* ChanBut(int i) const;
    VtxBut* ToolB(int i) const;
    Platform::Canvas* ButCH(int i) const;
    MixCatClass* MixCat(int i) const;
    PBarClass* pbAR() const { return m_bar; }
    Button_Class* ButFX() const { return m_fx; }
    Button_Class* ButCN() const { return m_cn; }
    // What the last request run or load said went wrong; empty when all went well.
    QLabel* Status() const { return m_status; }

    void Event_Open();

    // Refresh.
    void xMIX_Parameter(int channel, int parameter, int64_t value, bool apply);
    void UpChannel(int channel);
    void SetPrgChannel(int channel, int64_t program);
    void UpdateVolp();
    void UpdateVolpChannel(int channel);
    void UpdateFX() {}

    // Snapshots.
    QByteArray ChannelGet(int channel) const;
    QByteArray PackMixer(int number) const;
    // The number of the block's levels the channel's program could not take
    // (not sent, the strip keeps the program's); those waiting for the
    // program that arrives are none.
    int ChannelSet(int channel, const QByteArray& block, bool send);
    // Applies the first snapshot numbered `number` in text once it is found
    // whole; else nothing changes and the reason comes back. Levels not
    // applied are told once on the status line.
    QString LoadMix(const QByteArray& text, int number);

    // Handlers.
    void ChnV_VtxMixCompAct(int channel);
    void ChanBut_showPRBanks(int channel);
    void ChanBut_showEdit(int channel);
    void ToolB_VtxButAct(int command, int x, int y);
    bool ButCH_MouseDown(int channel);
    void ButCH_MouseUp(int channel);
    void Paint_ButCH(int i, Graphics& g) const;
    void ButFX_Click();
    void ButCN_Click();

    // Commands (x, y: the release point in the tool button, y less its height).
    void CommandMenuLoad(int x, int y);
    void CommandMenuSave();
    void CommandMenuCopy(int x, int y);
    void CommandMenuPaste(int x, int y);
    void CommandMenuDump(int x, int y);
    void CommandMenuInit(int x, int y);
    void CommandMenuEffect();
    // Sends the strip's values of channel as program-common edits (no program
    // change); false, nothing sent, while the channel's program has not arrived.
    bool SendChannel(int channel);
    void InitChannel(int channel);

    // Set by the panel's commands that open another window or a dialog;
    // the mixer window reads and clears them on its next activation.
    bool* LoadON = nullptr;
    bool* DISREC = nullptr;

    void ShowStatus(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Names the channel's program as not arrived on the strip while the edit
    // program is another program's; false when it is the channel's.
    bool showNotArrived(int c);
    // The strip's send types and levels from a channel block; sent when send
    // holds. The number of levels the channel's program could not take.
    int setLevels(int channel, const Mix_Module::ChannelState& s, bool send);
    // Says on the status line that settings of the channels were not applied; nothing for none.
    void tellNotApplied(int settings, const QStringList& channels);
    QPoint menuPoint(int x, int y) const;
    // A strip edit the channel's program cannot carry yet: told, and the
    // strip shows the model's value again.
    bool refuseEdit(int channel, int parameter);

    // A channel's levels pasted or loaded with its program, waiting until that program has arrived.
    std::array<QByteArray, 16> m_waitingLevels{};
    std::array<MixComp*, 16> m_strips{};
    std::array<ChanButClass*, 16> m_programs{};
    std::array<Platform::Canvas*, 16> m_headers{};
    std::array<MixCatClass*, 16> m_cats{};
    std::array<VtxBut*, 8> m_tools{};
    PBarClass* m_bar = nullptr;
    Button_Class* m_fx = nullptr;
    Button_Class* m_cn = nullptr;
    QLabel* m_status = nullptr;
};
