#pragma once

#include "windows/frame/EditorWindow.h"
#include "windows/frame/ObjectChooser.h"

#include <cstdint>

class PattShiftControl;

// "Arp Preset Select": the stored arpeggiator presets by number, name and
// mode. A click puts the number into the arpeggiator panel's preset control
// (stored and sent as its edit) and shows the preset on the panel, which
// sends nothing.
class ArpSelect : public EditorWindow<ArpSelect, ObjectChooser> {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 472;

    static ArpSelect& instance();
    static void StartUp();

    int64_t MBn = 0;
    int64_t MPr = 0;
    int64_t DomX = 0;

    // Opens over the arpeggiator window for its preset control.
    void ShowArpSelect(int64_t domain);

    Button_Class* ButSelNone() const { return m_none; }
    // The step editor the window carries, hidden: played keys reach it only while its "Keys" is latched.
    PattShiftControl* PSC() const { return m_psc; }

protected:
    void ApplyToTarget(int64_t n) override;
    void onActivated() override;

private:
    ArpSelect();
    Button_Class* m_none = nullptr;
    PattShiftControl* m_psc = nullptr;
};
