#pragma once

#include "model/EditObjects.h"
#include "ui/widgets/virtual/VtxPageHost.h"

#include <QStringList>

#include <array>
#include <memory>

class Button_Class;
class LCDClass;
class NoteIndClass;
class Picture;
class VtXVirPRGCont;
class ZoneKeyClass;
class ZoneVelClass;

// The zone pane of the multi editor: its zone's program on a display,
// its key and velocity ranges on two bars, a note indicator, a button to the
// zone's program editor and the zone rows of the multi grid. Every edit goes
// through the zone rows' owner (the multi grid), which stores, sends and
// announces it; the window brings the zone back here.
class SetupZoneCon : public VtxPageHost {
    Q_OBJECT
public:
    // The base's overloads stay callable beside this class's own.
    using VtxPageHost::setVisible;
    static constexpr int kWidth = 850;
    static constexpr int kHeight = 200;
    // Zone row indices, in hit-test and painting order.
    static constexpr std::array<int, 23> kHosted = {2,  3,  4, 11, 12, 13, 14, 17, 18, 19, 21, 26,
                                                    28, 93, 5, 95, 34, 35, 37, 31, 33, 36, 38};

    explicit SetupZoneCon(QWidget* parent = nullptr);
    ~SetupZoneCon() override;

    ZoneKeyClass* ZoneKey() const { return m_zoneKey; }
    ZoneVelClass* VelZone() const { return m_velZone; }
    NoteIndClass* NoteInd() const { return m_noteInd; }
    Button_Class* ButP() const { return m_butP; }
    LCDClass* LCD() const { return m_lcd; }

    // The five display texts of a stored program: number and name, the
    // number in four digits, main and sub category, and an empty one.
    static QStringList ProgramTexts(int64_t program);

    // The zone the pane edits, handed by the window (the current one when it is made).
    ZoneRef Zone() const { return m_zone; }
    void SetZone(ZoneRef zone) { m_zone = zone; }

    // Shows zone `zone` (the pane's zone): display, bars, every row, the
    // muted-zone rule. The zone's edit program is left as it is.
    void UpdateZN(int zone);
    // Redraws one zone row with the velocity-mode rule of row 37.
    void Par_SetValueZn(int index, bool repaint);
    void Update_Additional(int channel);
    // A muted zone shows its "Active" switch, the key bar, the indicator and the display only.
    void set_muted();

    // The child handlers.
    void ZoneKey_ValueChangedL(int key);
    void ZoneKey_ValueChangedR(int key);
    void VelZone_ValueChangedB(int velocity);
    void VelZone_ValueChangedT(int velocity);
    void ButP_Click();
    void LCD_Click(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setVisible(int index, bool visible);
    int64_t zoneValue(int index) const;
    void putZone(int index, int64_t value) const;

    std::shared_ptr<Picture> m_pic;
    ZoneKeyClass* m_zoneKey = nullptr;
    ZoneVelClass* m_velZone = nullptr;
    NoteIndClass* m_noteInd = nullptr;
    Button_Class* m_butP = nullptr;
    LCDClass* m_lcd = nullptr;
    ZoneRef m_zone = EditObjects::CurrentZone();
};
