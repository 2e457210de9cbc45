#pragma once

#include "model/EditObjects.h"
#include "windows/frame/EditorWindow.h"

#include <QPointer>
#include <QTimer>

#include <array>
#include <map>

class Button_Class;
class JustCont;
class LCDClass;
class Multi_RibbonCon;
class OperationLine;
class QLabel;
class SetupCommonCon;
class SetupZoneCon;

// "Multi": the editor of the edit multi, one zone at a time. Sixteen zone
// buttons and a zone selector pick the zone; the zone pane shows it; a column
// of page buttons brings one page of the multi (common settings, the zone's
// controller pages) beside or over the zone pane. The window holds the zone
// it edits and hands it to its panes: the zone chosen (zoneSelected), taken
// again from the current zone at each real activation, which asks the
// instrument for the multi's base and that zone; each deactivation asks for
// its summary; our own pop-ups suppress one of them.
class SetupWin : public EditorWindow<SetupWin, QWidget> {
    Q_OBJECT
public:
    static constexpr int kWidth = 970;
    static constexpr int kHeight = 722;
    static constexpr int kStatusMs = 1000;

    // Page numbers (the page buttons' indices).
    enum Page {
        kCommon = 0,
        kWheels = 1,
        kSliders = 2,
        kSwitches = 3,
        kPedalSW = 4,
        kPedalCC = 5,
        kArp = 6,
        kRiff = 7,
        kMultiFX = 8,
        kMasterFX = 9,
        kKeys = 20,
        kPressure = 21,
        kKnobs = 22,
        kRibbon = 23,
        kPads = 24
    };

    // The window, created hidden on first use (zone 1 current).
    static SetupWin& instance();
    // Shows the multi editor (created on first use) when show; a window already
    // in front asks the instrument for the multi's base and current zone again.
    static void Edit_Setup(bool show);
    // Makes zone 0..15 the current zone: the multi editor shows it and the
    // instrument is asked for it.
    static void Edit_Zone(int zone);
    // Shows the window (created on first use) in front.
    static void ShowMe();
    // Binds the commands that open and serve the window, and the multi's value texts.
    static void StartUp();

    bool No_Dump_A = false;
    bool No_Dump_D = false;

    Button_Class* Butt(int page) const;
    Button_Class* ButtM(int index) const { return m_buttM.at(size_t(index)); }
    Button_Class* ButZ(int index) const { return m_butZ.at(size_t(index)); }
    Button_Class* ButCCseq() const { return m_butCCseq; }
    SetupZoneCon* ZonePanel() const { return m_zonePanel; }
    JustCont* SwZones() const { return m_swZones; }
    LCDClass* LCD() const { return m_lcd; }
    QLabel* Stat() const { return m_stat; }
    QTimer& TimerSTAT() { return m_timerStat; }
    SetupCommonCon* SetupCommon() const { return m_common; }
    // The page container of a page number once made, and whether it is shown.
    QWidget* PageWidget(int page) const;
    bool PageShown(int page) const { return m_shown == page && PageWidget(page); }
    int ShownPage() const { return m_shown; }

    // The zone the window edits.
    ZoneRef Zone() const { return m_zone; }

    void DisplayCon(int page);
    void Select_Zone(int zone);
    void Display_Zone(int zone);
    void Display_Multi_Base(const QString& text);
    void Display_FX();
    void Set_No_Dump(bool flag);
    void set_Buttons();
    void Status(const QString& text);
    // Asks the instrument for the multi's base (when base) and zone (0..15,
    // -1 none) through one operation; the status line shows it, and a part
    // that does not come ends it with a message that offers to ask again
    // (after a No, the line only says it; a click on it asks again).
    // While one runs, a further ask only goes out.
    void AskMulti(bool base, int zone);
    OperationLine* Asking() const { return m_ask; }

    void Butt_Click(int page);
    void ButtM_Click(int index);
    void ButZ_Click(int zone);

protected:
    void onActivated() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SetupWin();
    void build();
    // With no instrument and no multi received, the status line says so.
    void sayIfNothingReceived();
    void connectionChanged();
    void follow();
    void deactivated();
    QWidget* makePage(int page);
    void hidePage(int page);
    void showPage(int page);
    static QRect placeOf(int page);
    static bool coversZonePane(int page);
    Multi_RibbonCon* shownRibbon() const;
    // Takes the zone and hands it to the panes, nothing shown.
    void setZone(ZoneRef zone);
    // A zone the window chooses itself: the current zone too, and the other windows are told.
    void chooseZone(int zone);

    LCDClass* m_lcd = nullptr;
    std::array<Button_Class*, 4> m_buttM{};
    QLabel* m_stat = nullptr;
    JustCont* m_swZones = nullptr;
    std::array<Button_Class*, 16> m_butZ{};
    SetupZoneCon* m_zonePanel = nullptr;
    std::map<int, Button_Class*> m_butt;
    Button_Class* m_butCCseq = nullptr;
    QTimer m_timerStat;
    SetupCommonCon* m_common = nullptr;
    std::map<int, QPointer<QWidget>> m_pages;
    int m_shown = -1; // the page shown, -1 none
    OperationLine* m_ask = nullptr;
    QString m_outcome; // what the line says of the last wait that ended without its answer
    QString m_notReceived; // the words that nothing was received, with the connection's then
    ZoneRef m_zone;
};
