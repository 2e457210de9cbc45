#pragma once

#include "app/EditorWindow.h"
#include "librarian/ObjectChooser.h"

#include <cstdint>

class Button_Class;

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
    };

    // "SELECT NONE " on a chooser: chooses 0 and closes.
    static Button_Class* SelectNoneButton(ObjectChooser& window);
    static void Follow(Button_Class* none, const Button_Class* ok);

protected:
    // Lays out the chooser's form on window and adds its SELECT NONE button.
    Button_Class* Build(ObjectChooser& window, const Form& form);
    static void Deliver(int control, int64_t n);
};

template <class T> class PatternChooser : public EditorWindow<T, ObjectChooser>, protected PatternChooserBase {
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

protected:
    explicit PatternChooser(const Form& form) : EditorWindow<T, ObjectChooser>(form.kind), m_control(form.control) {
        m_none = Build(*this, form);
    }
    void ApplyToTarget(int64_t n) override {
        MBn = n / 128;
        MPr = n % 128;
        Deliver(m_control, n);
    }
    void onActivated() override { this->Grid()->setFocus(); }
    // SELECT NONE stays 30 pixels above OK.
    void resizeEvent(QResizeEvent* event) override {
        ObjectChooser::resizeEvent(event);
        Follow(m_none, this->ExitC());
    }

private:
    int m_control;
    Button_Class* m_none = nullptr;
};

// "Shift Pattern Select", for the arpeggiator's "Shift Pattern".
class PatShiftEdit final : public PatternChooser<PatShiftEdit> {
public:
    static PatShiftEdit& instance();

private:
    PatShiftEdit();
};

// "Velocity Pattern Select", for the arpeggiator's "Velocity Pattern".
class PatVelEdit final : public PatternChooser<PatVelEdit> {
public:
    static PatVelEdit& instance();

private:
    PatVelEdit();
};

namespace PatternChoosers {
// Binds the arpeggiator window's pattern chooser commands.
void StartUp();
} // namespace PatternChoosers
