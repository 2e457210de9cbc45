#pragma once

#include "windows/frame/EditorWindow.h"

#include <QByteArray>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Button_Class;
class Graphics;
class ModEditCont;
class NQ1ProgClass;
class FitLabel;
class QLabel;
class RenameContainer;
class VPTClass;
class VPaddCont;
class VptGridControl;

// The control-map and info page window: one grid of a channel's control-map
// entries (controller, subsystem, assignment, MIDI CC, entry value) beside the
// program's info records that describe them. Entry values and MIDI CCs go to
// the instrument as they are edited; renamed and added descriptions stay in
// the channel's table until "Write" or a buffer send puts both tables back
// into the edit program and sends them.
class VinfoP : public EditorWindow<VinfoP> {
public:
    static constexpr int kWidth = 882, kHeight = 580;
    static constexpr int kMinWidth = 780, kMinHeight = 360;
    static constexpr int kRowHeight = 36;
    static constexpr int kValueColumn = 6;
    static constexpr int kCcColumn = 5;
    static constexpr int kNameColumn = 2;
    static constexpr int kRenameBarWidth = 500;
    static constexpr int kAddDim = 64;
    // A record's name carries at most this many bytes.
    static constexpr int kNameLimit = 128;
    // Below this the edit program's common part has not arrived.
    static constexpr int kCommonReceived = 50;

    // Opens the window for the current program of the channel; nothing opens
    // (and nothing is asked of the instrument) when the channel has none.
    static void ShowForChannel(int channel);
    // Opens it for stored program number on the channel; an open window shows it instead.
    static void ShowForProgram(int64_t number, int channel);

    // Shows the MIDI CC menu of a table at a screen point; 999 when dismissed.
    static std::function<int(const VPTClass& table, QPoint at)> PopMidiCC;

    int64_t PNO = 0;
    int64_t C_CHAN = 0;
    int64_t Cur_R = 0;

    void ShowMePrg(int channel);
    void ShowMeObj(int64_t number, int channel);
    void Display_VP_FromDump();
    void Display_IP_FromDump();
    // What the window says over a table without entries; empty while it has some.
    QString EmptyNote() const;
    void reDrawRect(int left, int top, int width, int height, bool erase);

    void Function_Write();
    // False when the edit program cannot take the tables (the window then closes).
    bool Function_SendBuffer();
    void Function_Add();
    void Function_EditMods();
    void ButF_Click(int index);

    // The grid's answers and pointer events.
    QString IPT_GetVPCaption(int row, int column) const;
    void IPT_GetPicture(Graphics& g, int column, int row);
    void IPT_PopCell(int row, int column, int top);
    void IPT_Mouse_Down(int row, int column, int x, int y);
    void IPT_Mouse_Drag(int row, int column, int x, int y);
    void IPT_Mouse_Up(int row, int column, int x, int y);

    // The embedded panels' results.
    void RenameCon_RenameObj(const QString& kind, int64_t number, const QString& text);
    void VPadd_AddVP(const QString& description, int64_t controller);

    // A typed description as the table keeps it: printable ASCII only, at
    // most kNameLimit bytes; refused characters are collected in refused.
    static QByteArray InfoText(const QString& typed, QString* refused = nullptr);

    // The form's controls.
    VptGridControl* IPT() const { return m_grid; }
    QLabel* Cap(int index) const { return m_caps.at(size_t(index)); }
    QWidget* FBar() const { return m_fbar; }
    QWidget* DBar() const { return m_dbar; }
    Button_Class* ButF(int index) const { return m_butF.at(size_t(index)); }
    Button_Class* ExitC() const { return m_exit; }
    Button_Class* bReqGB() const { return m_reqGB; }
    Button_Class* bReqGR() const { return m_reqGR; }
    Button_Class* bReqSB() const { return m_reqSB; }
    RenameContainer* RenameCon() const { return m_rename; }
    VPaddCont* VPadd() const { return m_add; }
    ModEditCont* ModEdit() const { return m_mods; }

    void ResizeMe();

protected:
    void onActivated() override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    VinfoP();
    // The window, created and shown when none is open.
    static VinfoP& instance();

    VPTClass& table() const;
    // The edit program with both tables collected into it; null, after telling
    // the user and closing, when its common part has not arrived.
    NQ1ProgClass* programForWriting();
    int channel() const;
    void IPT_Open();
    void showEmptyNote();
    void showRename(int record);
    void drawValueCell(Graphics& g, int row, bool framed);
    void setPanelsCover(bool barsHidden, bool gridHidden);
    void hidePanels();
    // Identifies what a row shows, so an answer that arrives while a menu or
    // panel is up can be told apart from the row it was opened for.
    struct RowKey {
        int subsystem = -1;
        int control = -1;
        bool operator==(const RowKey&) const = default;
    };
    RowKey keyOf(int row) const;

    VptGridControl* m_grid = nullptr;
    FitLabel* m_empty = nullptr;
    std::array<QLabel*, 6> m_caps{};
    QWidget* m_fbar = nullptr;
    QWidget* m_dbar = nullptr;
    std::array<Button_Class*, 6> m_butF{};
    Button_Class* m_exit = nullptr;
    Button_Class* m_reqGB = nullptr;
    Button_Class* m_reqGR = nullptr;
    Button_Class* m_reqSB = nullptr;
    RenameContainer* m_rename = nullptr;
    VPaddCont* m_add = nullptr;
    ModEditCont* m_mods = nullptr;
    // The control number of the info record the rename panel edits.
    int m_renameControl = -1;

    // Held by every handler that may run a pop-up, message or dialog: any
    // close asked for under it (a reply, a key, the OK button, reached while
    // its loop runs) only hides the window, and the window goes when the
    // outermost handler has returned.
    class Busy {
    public:
        explicit Busy(VinfoP& window);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        QPointer<VinfoP> m_window;
    };
    void closeWhenIdle();
    int m_busy = 0;
    bool m_closePending = false;
};
