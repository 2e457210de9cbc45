#pragma once

#include "windows/frame/EditorWindow.h"
#include "windows/frame/ObjectChooser.h"

#include <QRgb>
#include <QString>

#include <cstdint>
#include <functional>

class Button_Class;

// The list windows of the CC sequencer (the preset chooser and the library)
// share their frame: size limits, a three-column list whose third column is
// the kind's, the view button beside "SELECT NONE ".
namespace CCSChooserFrame {
void SetUp(ObjectChooser& window, QRgb listBack, std::function<QString(int n)> thirdColumn);
// The button on screen, beside the view button; its click is the window's.
Button_Class* SelectNone(ObjectChooser& window);
} // namespace CCSChooserFrame

// "CC Seq Preset Select": the stored CC-sequence presets with number, name and
// mode. A click applies the preset to the current channel's CC sequencer: its
// block is installed and shown, and its number goes to the instrument through
// the "CC Seq Preset" control, so the instrument plays what the editor shows.
// A number the control cannot hold (above 127) is refused with a message.
class CCSSelect : public EditorWindow<CCSSelect, ObjectChooser> {
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 472;

    static CCSSelect& instance();
    ~CCSSelect() override;

    int64_t MPr = 0;
    int64_t MBn = 0;
    int DomX = 0;

    void ShowCCSSelect(int domain);
    Button_Class* ButSelNone() const { return m_none; }

protected:
    void ApplyToTarget(int64_t n) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CCSSelect();
    void onActivated() override;
    Button_Class* m_none = nullptr;
};
