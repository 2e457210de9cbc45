#pragma once

#include "windows/frame/EditorWindow.h"
#include "windows/frame/ObjectChooser.h"

#include <QRect>

#include <cstdint>

class Button_Class;
class PattShiftControl;

// What the shift- and velocity-pattern choosers share: the stored patterns
// of their kind; a click puts the number into the arpeggiator panel's
// pattern control (stored and sent as its edit) while the arpeggiator window
// is open; "SELECT NONE " puts 0 there and closes.
class PatternChooserBase {
public:
    struct Form {
        ObjectChooser::Kind kind;
        const char* title;
        const char* cleanUpName;
        int control; // the arpeggiator panel's control that takes the number
        int width, height;
        int minWidth;
        int gridHeight;
        QRect selectNone;
        int noneAboveOk; // how far SELECT NONE stays above OK
        QRect editor;    // the step editor's place
        bool editorShown;
    };

    // "SELECT NONE " on a chooser: chooses 0 and closes.
    static Button_Class* SelectNoneButton(ObjectChooser& window, QRect at = QRect(244, 404, 95, 18));
    static void Follow(Button_Class* none, const Button_Class* ok, int above = 30);
    // The step editor a chooser carries; hidden where it is not used.
    static PattShiftControl* StepEditor(ObjectChooser& window, QRect at, bool shown);

protected:
    // Lays out the chooser's form on window and adds its SELECT NONE button.
    Button_Class* Build(ObjectChooser& window, const Form& form, PattShiftControl*& editor);
    static void Deliver(int control, int64_t n);
};

template <class T>
class PatternChooser : public EditorWindow<T, ObjectChooser>, protected PatternChooserBase {
public:
    int64_t MBn = 0;
    int64_t MPr = 0;
    int64_t DomX = 0;

    void ShowMe(int64_t domain) {
        DomX = domain;
        this->Grid()->PaintMe();
        this->show();
        this->raise();
        this->activateWindow();
    }
    Button_Class* ButSelNone() const { return m_none; }
    PattShiftControl* PSC() const { return m_psc; }

protected:
    explicit PatternChooser(const Form& form)
        : EditorWindow<T, ObjectChooser>(form.kind), m_control(form.control), m_above(form.noneAboveOk) {
        m_none = Build(*this, form, m_psc);
    }
    void ApplyToTarget(int64_t n) override {
        MBn = n / 128;
        MPr = n % 128;
        Deliver(m_control, n);
    }
    void onActivated() override { this->Grid()->setFocus(); }
    void resizeEvent(QResizeEvent* event) override {
        ObjectChooser::resizeEvent(event);
        Follow(m_none, this->ExitC(), m_above);
    }
    int control() const { return m_control; }

private:
    int m_control;
    int m_above;
    Button_Class* m_none = nullptr;
    PattShiftControl* m_psc = nullptr;
};

// "Shift Pattern Select", for the arpeggiator's "Shift Pattern".
class PatShiftEdit final : public PatternChooser<PatShiftEdit> {
public:
    static PatShiftEdit& instance();

private:
    PatShiftEdit();
};

// "Velocity Pattern Select", for the arpeggiator's "Velocity Pattern", with
// the step editor of the chosen pattern beside the list (hidden while the
// library pane is shown). In program and multi mode a choice goes to the
// arpeggiator and into the editor; 0 ("SELECT NONE ") loads nothing.
class PatVelEdit final : public PatternChooser<PatVelEdit> {
public:
    static PatVelEdit& instance();

protected:
    void ApplyToTarget(int64_t n) override;

private:
    PatVelEdit();
};

namespace PatternChoosers {
// Binds the arpeggiator window's pattern chooser commands.
void StartUp();
} // namespace PatternChoosers
