#pragma once

#include "editors/performance/StepPattern.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <random>

class Button_Class;
class PatGridClass;
class QLabel;
class QLineEdit;
class QSlider;
class QTimer;
class SMSlidVClass;
class SliderGroupClass;
class SlidButClass;
class SlidLabClass;

// The step editor of a shift or velocity pattern: 1 to 48 steps as sliders
// with an LED (lit while the step holds a value), arrows and a value label
// each; a length read-out with a typed entry and a length slider, a from/to
// range for the menus' chords and functions, a zoom of the value range, and
// Write, which stores the pattern through the object write dialog. While
// "Keys" is latched a note played on the instrument sets the step last
// pointed at. Loading a pattern sends nothing; only Write leaves the editor.
class PattShiftControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1039;

    explicit PattShiftControl(QWidget* parent = nullptr);

    int Ort = 0;
    int StepCur = 0;
    int PatType = 0;
    bool AcceptArpKey = false;
    int CurrentStep = 0;

    const StepPattern& Pattern() const { return m_pattern; }
    int64_t PNX() const { return m_pattern.number; }
    const QByteArray& NameX() const { return m_pattern.name; }
    int PatLen() const { return m_pattern.length; }

    // The value range the zoom shows: Min = -r, Max = r.
    int64_t Min() const;
    int64_t Max() const;

    // A step holding a value; SwitchOff makes it hold none.
    void SetValue(int step, int64_t value);
    void SwitchOff(int step);
    void CapStep(int step);
    void SetPatLen(int count);
    // Loads an image from its byte 20 on; refused whole (false, nothing
    // changed) unless it holds 6 + n bytes with n in 1..48.
    bool SetPattern(int64_t objectNumber, const MemoryBlock& data, const QByteArray& name);
    void ApplyChord(int preset);
    void ApplyFunction(int code);
    // The whole image; the name becomes exactly 20 bytes first.
    MemoryBlock RenderPattern();
    // The menu of a command button (0 mode, 1 chords, 2 functions) at a
    // screen point, or Write (4).
    void BarAction(int kind, QPoint at);
    void SetPatType(int type);
    // A played note sets the current step while "Keys" is latched.
    void SetByKey(int key);
    void SetZoom(int zoom);
    void ButF_Click(int button);

    Button_Class* ButF(int i) const { return m_butF[size_t(i)]; }
    SliderGroupClass* PatSlid() const { return m_slid; }
    PatGridClass* PatLed() const { return m_led; }
    SlidButClass* ButUp() const { return m_up; }
    SlidButClass* ButDn() const { return m_dn; }
    SlidLabClass* PatLab() const { return m_lab; }
    SMSlidVClass* ScrollL() const { return m_scrollL; }
    SMSlidVClass* ScrollV() const { return m_scrollV; }
    QSlider* S_From() const { return m_from; }
    QSlider* S_To() const { return m_to; }
    QLabel* StepsNum() const { return m_stepsNum; }
    QLabel* StepNC() const { return m_stepNC; }
    QLabel* StepVC() const { return m_stepVC; }
    QLabel* Lab_From() const { return m_labFrom; }
    QLabel* Lab_To() const { return m_labTo; }
    QLabel* StatN() const { return m_statN; }
    QLineEdit* EditLEN() const { return m_editLen; }
    QTimer* Timer1() const { return m_timer1; }
    QTimer* Timer2() const { return m_timer2; }
    void OpenLengthEntry();

signals:
    // Write stored the pattern under this number.
    void Written(int64_t id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStep(int step);
    void showAll();
    void arrow(int step, int direction);
    void repeat();
    void lengthTyped(const QString& text);
    void rangeMoved();
    void endNotice();

    StepPattern m_pattern;
    std::mt19937 m_random{std::random_device{}()};
    std::array<Button_Class*, 6> m_butF{};
    SMSlidVClass* m_scrollL = nullptr;
    SMSlidVClass* m_scrollV = nullptr;
    QLabel* m_labLen = nullptr;
    QLabel* m_stepsNum = nullptr;
    QLabel* m_labStep = nullptr;
    QLabel* m_stepNC = nullptr;
    QLabel* m_stepVC = nullptr;
    QLineEdit* m_editLen = nullptr;
    QLabel* m_fromCap = nullptr;
    QLabel* m_toCap = nullptr;
    QSlider* m_from = nullptr;
    QSlider* m_to = nullptr;
    QLabel* m_labFrom = nullptr;
    QLabel* m_labTo = nullptr;
    QWidget* m_canUp = nullptr;
    QWidget* m_canDn = nullptr;
    QLabel* m_statN = nullptr;
    PatGridClass* m_led = nullptr;
    SlidButClass* m_up = nullptr;
    SliderGroupClass* m_slid = nullptr;
    SlidButClass* m_dn = nullptr;
    SlidLabClass* m_lab = nullptr;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
};
