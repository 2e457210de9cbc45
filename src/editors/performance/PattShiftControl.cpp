/*
 * Edits a step pattern of up to 48 values through sliders, LEDs, arrow strips and captions that
 * share one column per step. m_pattern holds the data; an edit changes it first and then calls
 * showStep or showAll, which copy it to the strips. The visible value range lives in m_slid and is
 * set by SetZoom, while the steps that chords and functions work on come from the From and To
 * sliders through rangeMoved. The constructor makes and opens the strips before it sets the
 * length, because SetPatLen resizes them.
 */
#include "editors/performance/PattShiftControl.h"

#include "windows/frame/EditorWindow.h"
#include "state/MacModule.h"
#include "editors/performance/PatGridClass.h"
#include "editors/performance/SlidButClass.h"
#include "editors/performance/SlidLabClass.h"
#include "editors/performance/SliderGroupClass.h"
#include "model/ModelNotifications.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/SMSlidVClass.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kRepeatMs = 300;
constexpr int kNoticeMs = 3000;

// The octave arrows beside the range: a press applies the octave function.
class OctaveArrow : public QWidget {
public:
    OctaveArrow(QWidget* parent, bool up, std::function<void()> pressed)
        : QWidget(parent), m_up(up), m_pressed(std::move(pressed)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const std::shared_ptr<Picture> p = m_up ? Pictures::ArrOrangUp() : Pictures::ArrOrangDn();
        if (!p)
            return;
        QPainter painter(this);
        painter.drawImage(0, 0, p->composed());
    }
    void mousePressEvent(QMouseEvent*) override { m_pressed(); }

private:
    bool m_up;
    std::function<void()> m_pressed;
};

QLabel* label(QWidget* parent, QRect at, const QString& text, const char* colour, int points = 11,
              const char* family = "Arial") {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(points);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    return l;
}

// These sliders count steps from 1, as the user sees them. The value is set before the caller
// connects the signal, so making one does not call rangeMoved while the strips are still missing.
QSlider* rangeSlider(QWidget* parent, QRect at, int value) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setGeometry(at);
    s->setRange(1, StepPattern::kMaxSteps);
    s->setSingleStep(1);
    s->setPageStep(1);
    s->setTracking(true);
    s->setValue(value);
    return s;
}

MenuTree menuOf(std::initializer_list<std::pair<const char*, int>> items) {
    MenuTree m;
    // Tag 0 is a real choice, so a menu closed without one has to answer -1.
    m.dismissed = -1;
    for (const auto& [caption, tag] : items)
        m.entries.push_back(MenuEntry::Item(QString::fromLatin1(caption), tag));
    return m;
}

} // namespace

PattShiftControl::PattShiftControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The strips that resizeEvent moves do not exist yet. That is fine here because Qt holds back
    // the resize event of a hidden widget until it is shown.
    resize(1041, 386);

    static const struct {
        const char* caption;
        QRect at;
    } kButtons[] = {{" Mode", {24, 0, 60, 18}},  {"Chords", {144, 0, 60, 18}}, {"Functions", {84, 0, 60, 18}},
                    {"File", {24, -28, 60, 18}}, {"Write", {273, 0, 60, 18}},  {"Keys", {204, 0, 60, 18}}};
    // The index is the button's identity: ButF_Click and BarAction test for it, so the order in
    // the table must stay, although the buttons stand in another order on screen.
    for (int i = 0; i < 6; ++i) {
        auto* b = new Button_Class(this);
        b->setGeometry(kButtons[i].at);
        b->FontSize = 10;
        b->TextColor = 0xFFFFFFFF;
        b->RC = b->GC = b->BC = 96;
        b->SetCaption(QString::fromLatin1(kButtons[i].caption));
        connect(b, &Button_Class::Click, this, [this, i] { ButF_Click(i); });
        m_butF[size_t(i)] = b;
    }
    m_butF[3]->hide();
    m_butF[4]->RC = 100;
    m_butF[4]->GC = 20;
    m_butF[4]->BC = 50;

    m_scrollL = new SMSlidVClass(this);
    m_scrollL->setGeometry(24, 26, 120, 10);
    m_scrollL->CntType = 1;
    // Covers lengths 1 to 24; longer ones, up to 48, are typed into the length entry. The signal
    // is connected after the first value is set, because SetPatLen needs widgets made further
    // down.
    m_scrollL->SetMinMax(1, 24);
    m_scrollL->setValue(1);
    connect(m_scrollL, &SMSlidVClass::Change, this, [this](int64_t v) { SetPatLen(int(v)); });

    m_labLen = label(this, {165, 22, 46, 16}, QStringLiteral("Length:"), "#DADADA");
    m_stepsNum = label(this, {208, 22, 28, 16}, QStringLiteral("1"), "#F4F4F4");
    m_stepsNum->installEventFilter(this);
    m_labStep = label(this, {241, 22, 46, 16}, QStringLiteral("Step No."), "#DADADA");
    m_labStep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_stepNC = label(this, {294, 22, 14, 16}, QStringLiteral("-"), "#DADADA");
    m_stepVC = label(this, {318, 22, 30, 16}, QStringLiteral("-"), "#DADADA");
    m_editLen = new QLineEdit(this);
    m_editLen->setGeometry(244, -30, 33, 16);
    m_editLen->setFrame(false);
    m_editLen->setStyleSheet(
        QStringLiteral("QLineEdit { background: black; color: #DADADA; border: none; }"));
    m_editLen->installEventFilter(this);
    connect(m_editLen, &QLineEdit::textChanged, this, &PattShiftControl::lengthTyped);
    // Parked above the pane: hidden until the length is edited.
    m_editLen->hide();
    // At the pane's top edge, whole (a pixel higher cut the caption's top).
    m_fromCap = label(this, {372, 0, 58, 16}, QStringLiteral("From Step"), "#C0C0C0", 11, "System");
    m_toCap = label(this, {372, 22, 58, 16}, QStringLiteral("To Step"), "#C0C0C0", 11, "System");
    m_from = rangeSlider(this, {442, 2, 100, 16}, 1);
    m_to = rangeSlider(this, {442, 22, 100, 16}, StepPattern::kMaxSteps);
    m_labFrom = label(this, {542, 0, 30, 16}, QStringLiteral("1"), "#E0E0E0", 10, "System");
    m_labFrom->setAlignment(Qt::AlignCenter);
    m_labTo = label(this, {542, 18, 30, 16}, QStringLiteral("48"), "#E0E0E0", 10, "System");
    m_labTo->setAlignment(Qt::AlignCenter);
    connect(m_from, &QSlider::valueChanged, this, &PattShiftControl::rangeMoved);
    connect(m_to, &QSlider::valueChanged, this, &PattShiftControl::rangeMoved);
    m_canUp = new OctaveArrow(this, true, [this] { ApplyFunction(6); });
    m_canUp->setGeometry(595, 10, 18, 10);
    m_canDn = new OctaveArrow(this, false, [this] { ApplyFunction(7); });
    m_canDn->setGeometry(595, 20, 18, 10);
    m_statN = label(this, {188, -18, 333, 15}, QStringLiteral("Mouse over a step and press keys on the NQ1."),
                    "#E5E5E5", 11, "System");
    m_statN->hide();

    m_led = new PatGridClass(this);
    m_led->setGeometry(24, 40, 1008, 18);
    connect(m_led, &PatGridClass::Click, this, [this](int, int step) {
        // A click on an LED switches the step off but not on again; a slider, the up arrow or a
        // key does that.
        SwitchOff(step);
        CapStep(step);
    });
    m_up = new SlidButClass(this);
    m_up->setGeometry(24, 59, 1008, 10);
    m_slid = new SliderGroupClass(this);
    m_slid->setGeometry(24, 70, 1008, 271);
    connect(m_slid, &SliderGroupClass::ValueChanged, this, [this](int step, int64_t v) {
        SetValue(step, v);
        CapStep(step);
    });
    connect(m_slid, &SliderGroupClass::MouseMoveAct, this, [this](int step) {
        CurrentStep = step;
        CapStep(step);
    });
    m_dn = new SlidButClass(this);
    m_dn->Orient = 1;
    m_dn->setGeometry(24, 342, 1008, 10);
    for (SlidButClass* strip : {m_up, m_dn}) {
        connect(strip, &SlidButClass::Click, this,
                [this, strip](int step) { arrow(step, strip == m_up ? 0 : 1); });
        connect(strip, &SlidButClass::MouseUpAct, this, [this] { m_timer1->stop(); });
    }
    m_lab = new SlidLabClass(this);
    m_lab->setGeometry(24, 352, 1008, 14);

    m_scrollV = new SMSlidVClass(this);
    m_scrollV->setGeometry(6, 70, 10, 270);
    m_scrollV->CntType = 0;
    m_scrollV->SetMinMax(1, 11);
    m_scrollV->setValue(11);
    connect(m_scrollV, &SMSlidVClass::Change, this, [this](int64_t v) { SetZoom(int(v)); });

    m_timer1 = new QTimer(this);
    m_timer1->setInterval(kRepeatMs);
    connect(m_timer1, &QTimer::timeout, this, &PattShiftControl::repeat);
    m_timer2 = new QTimer(this);
    m_timer2->setSingleShot(true);
    m_timer2->setInterval(kNoticeMs);
    connect(m_timer2, &QTimer::timeout, this, &PattShiftControl::endNotice);

    // The strips draw into their pictures from the start, so a pattern loaded
    // before the editor is first shown is there when it is.
    m_led->Open();
    m_up->Open();
    m_slid->Open();
    m_dn->Open();
    m_lab->Open();
    // An empty editor shows its 48 steps at once rather than one column until a pattern comes.
    SetPatLen(StepPattern::kMaxSteps);
    showAll();
}

int64_t PattShiftControl::Min() const {
    return m_slid->Min;
}

int64_t PattShiftControl::Max() const {
    return m_slid->Max;
}

// Copies one step from m_pattern to its LED, caption and slider. A step that is off puts its
// slider one below the range: with -24 to 24 that is -25, while a value of 30 is captioned 30 with
// its slider at 24.
void PattShiftControl::showStep(int step) {
    if (step < 0 || step >= StepPattern::kMaxSteps)
        return;
    const StepPattern::Step& s = m_pattern.steps[size_t(step)];
    // A value outside the zoom's range is still a value: lit and named, its
    // slider at the end of the range.
    const bool lit = !s.off;
    m_led->SetValue(0, step, lit ? 1 : 0);
    m_lab->SetCaption(step, lit ? QString::number(s.value) : QString());
    m_slid->SetValue(step, s.off ? Min() - 1 : std::clamp(s.value, Min(), Max()));
}

void PattShiftControl::showAll() {
    for (int i = 0; i < StepPattern::kMaxSteps; ++i)
        showStep(i);
}

void PattShiftControl::SetValue(int step, int64_t value) {
    if (step < 0 || step >= StepPattern::kMaxSteps)
        return;
    // Stored without clamping to the zoom, and storing also switches the step on.
    m_pattern.steps[size_t(step)] = {value, false};
    showStep(step);
}

void PattShiftControl::SwitchOff(int step) {
    if (step < 0 || step >= StepPattern::kMaxSteps)
        return;
    // The old value is lost: when the up arrow switches the step on again, it starts from Min().
    m_pattern.steps[size_t(step)] = {0, true};
    showStep(step);
}

void PattShiftControl::CapStep(int step) {
    if (step < 0 || step >= StepPattern::kMaxSteps)
        return;
    const StepPattern::Step& s = m_pattern.steps[size_t(step)];
    m_stepNC->setText(QString::number(step + 1));
    m_stepVC->setText(s.off ? QStringLiteral("NONE") : QString::number(s.value));
}

// Sets the length and fits the strips to it. Steps past the end stay in m_pattern, so typing 12,
// which passes through length 1, costs no values.
void PattShiftControl::SetPatLen(int count) {
    count = std::clamp(count, 1, StepPattern::kMaxSteps);
    m_pattern.length = count;
    m_slid->ChangeCols(count);
    m_led->ChangeCols(count);
    m_dn->ChangeCols(count);
    m_up->ChangeCols(count);
    m_lab->ChangeCols(count);
    m_stepsNum->setText(QString::number(count));
    // The maximum goes first, since QSlider would cut a value that lies above the old one.
    m_from->setMaximum(count);
    m_to->setMaximum(count);
    m_from->setValue(1);
    m_to->setValue(count);
    // Called directly because the sliders signal nothing when their values stay the same, and
    // m_slid has to get the range in that case too.
    rangeMoved();
    // Puts the bare number into an open entry, so "12a" becomes "12". That calls lengthTyped once
    // more, and the chain ends there because setText with the same text emits no textChanged.
    if (m_editLen->isVisible())
        m_editLen->setText(m_stepsNum->text());
}

bool PattShiftControl::SetPattern(int64_t objectNumber, const MemoryBlock& data, const QByteArray& name) {
    if (!m_pattern.SetPattern(objectNumber, data, name, Max()))
        return false;
    // The strips get their new width before the steps are shown. Data that the pattern refuses
    // does not get this far and leaves the strips as they are.
    SetPatLen(m_pattern.length);
    for (int i = 0; i < m_pattern.length; ++i)
        showStep(i);
    return true;
}

MemoryBlock PattShiftControl::RenderPattern() {
    MacModule::NameStrN(m_pattern.name, StepPattern::kNameBytes);
    return m_pattern.RenderPattern(Max());
}

void PattShiftControl::ApplyChord(int preset) {
    m_pattern.ApplyChord(preset, m_slid->X_From, m_slid->X_To, Max());
    showAll();
}

void PattShiftControl::ApplyFunction(int code) {
    m_pattern.ApplyFunction(code, m_slid->X_From, m_slid->X_To, Max(), m_random);
    showAll();
}

void PattShiftControl::SetPatType(int type) {
    PatType = type;
    // This type goes without Chords and Keys, and Write moves to x 144, where Chords stood.
    if (type == 164) {
        m_butF[1]->hide();
        m_butF[5]->hide();
        m_butF[4]->move(144, m_butF[4]->y());
    }
}

void PattShiftControl::SetByKey(int key) {
    if (!AcceptArpKey)
        return;
    // Key 64 is the value 0, so 60 gives -4 and 76 gives 12. It goes to the step the pointer last
    // moved over and is stored even if it lies outside the zoom's range.
    SetValue(CurrentStep, int64_t(key) - 64);
    m_stepVC->setText(QString::number(m_pattern.steps[size_t(CurrentStep)].value));
}

void PattShiftControl::SetZoom(int zoom) {
    // Zooming leaves m_pattern alone, so a value that no longer fits is shown in full again at a
    // wider range.
    const int64_t r = StepPattern::RangeOfZoom(zoom);
    m_slid->Min = -r;
    m_slid->Max = r;
    m_slid->Initialize();
    // Switched off is one state at every zoom: its slider value follows the new range.
    showAll();
}

void PattShiftControl::ButF_Click(int b) {
    // For these types the button opens its menu or dialog just below itself. Its loop may destroy
    // the editor, so members are used afterwards for button 5 alone, for which BarAction opens
    // nothing.
    if (PatType == 163 || PatType == 164 || PatType == 168) {
        const Button_Class* button = m_butF[size_t(b)];
        BarAction(b, button->mapToGlobal(QPoint(0, button->height())));
    }
    if (b != 5)
        return;
    Button_Class* keys = m_butF[5];
    keys->mValue = !keys->mValue;
    keys->reDraw(false);
    AcceptArpKey = keys->mValue;
    for (QWidget* l :
         std::initializer_list<QWidget*>{m_labLen, m_stepNC, m_stepsNum, m_labStep, m_stepVC, m_toCap})
        l->setVisible(!AcceptArpKey);
    // The notice takes the place of the length labels until endNotice runs after three seconds.
    // Key entry itself stays on until the button is pressed again.
    m_statN->move(m_labLen->pos());
    m_statN->setVisible(AcceptArpKey);
    m_timer2->start();
}

void PattShiftControl::endNotice() {
    for (QWidget* l :
         std::initializer_list<QWidget*>{m_labLen, m_stepNC, m_stepsNum, m_labStep, m_stepVC, m_toCap})
        l->show();
    m_statN->hide();
}

void PattShiftControl::BarAction(int kind, QPoint at) {
    // The dialog's or the menu's loop may close the window, and the editor with it.
    const QPointer<PattShiftControl> alive(this);
    if (kind == 4) {
        // A factory pattern is never written over: the dialog offers the first free user slot.
        const int64_t destination = PNX() >= 4096 && PNX() <= 8191 ? PNX() : -1;
        const QByteArray image = RenderPattern().toByteArray();
        PromptGuard guard(window());
        int64_t written = 0;
        // The dialog answers just yes or no, so the number it wrote to is caught from the
        // notification while it runs. The lambda refers to a local variable, so the connection has
        // to be cut before the function ends; with the editor as its context it also goes when the
        // editor is destroyed.
        const QMetaObject::Connection stored =
            connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, this,
                    [&](int type, int id) {
                        if (type == PatType)
                            written = id;
                    });
        const bool ok =
            Commands::Call(Commands::Names::ObjectWriteDialog, destination, PatType, image, NameX())
                .value_or(false);
        disconnect(stored);
        if (ok && written > 0 && alive)
            emit Written(written);
        return;
    }
    // The tags below are handed on unchanged as grmode, chord preset or function code, so they
    // have to match what ApplyChord and ApplyFunction take.
    MenuTree menu;
    if (kind == 0)
        menu = menuOf({{"Silder", 0}, {"Free Hand", 1}});
    else if (kind == 1)
        menu = menuOf({{"Basic", 0},
                       {"Major", 1},
                       {"Minor", 2},
                       {"Major(2)", 3},
                       {"Minor(2)", 4},
                       {"Major 7", 5},
                       {"Minor 7", 6},
                       {"Major 7 (2)", 7},
                       {"Minor 7 (2)", 8}});
    else if (kind == 2)
        menu = menuOf({{"Reset", 11},
                       {"Copy steps", 0},
                       {"Paste steps", 1},
                       {"Reverse", 2},
                       {"Invert", 3},
                       {"Randomize", 4},
                       {"Octave Up", 6},
                       {"Octave Down", 7}});
    else
        return;
    const int choice = menu.Exec(this, at);
    if (choice < 0)
        return;
    if (kind == 0)
        m_slid->grmode = choice;
    else if (kind == 1)
        ApplyChord(choice);
    else
        ApplyFunction(choice);
}

void PattShiftControl::arrow(int step, int direction) {
    if (step < 0 || step >= StepPattern::kMaxSteps)
        return;
    Ort = direction;
    StepCur = step;
    // The first change comes at once, then one every 300 ms until the strip's MouseUpAct stops the
    // timer. The check above also covers repeat(), which uses StepCur as an index unchecked.
    repeat();
    m_timer1->start();
}

void PattShiftControl::repeat() {
    const StepPattern::Step s = m_pattern.steps[size_t(StepCur)];
    if (Ort == 0) {
        // Up turns a switched-off step on at the lowest value.
        if (s.off)
            SetValue(StepCur, Min());
        else if (s.value < Max())
            SetValue(StepCur, s.value + 1);
    } else if (!s.off && s.value > Min()) {
        // Down stops at Min() and does not switch the step off. A value above the range comes down
        // from where it is: 30 with a Max() of 24 goes to 29, while Up leaves it at 30.
        SetValue(StepCur, s.value - 1);
    }
    CapStep(StepCur);
}

void PattShiftControl::OpenLengthEntry() {
    // The entry is laid over the number it edits. It takes the focus last, once it is visible, and
    // losing the focus hides it again in eventFilter.
    m_editLen->move(m_stepsNum->pos());
    m_editLen->setText(m_stepsNum->text());
    m_editLen->show();
    m_editLen->raise();
    m_editLen->setFocus();
}

void PattShiftControl::lengthTyped(const QString& text) {
    int digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    // Leading digits count and the rest is dropped: "12x" is 12, while "x12" is 0 and clears the
    // entry. Taking nine digits at most keeps the number within a 32-bit int.
    const int x = digits ? text.left(std::min(digits, 9)).toInt() : 0;
    if (x < 1) {
        // Signals are blocked so that clearing does not call this slot again. The length stays as
        // it was, which lets the user empty the field and type a new number.
        const QSignalBlocker block(m_editLen);
        m_editLen->clear();
        return;
    }
    if (x > StepPattern::kMaxSteps) {
        {
            const QSignalBlocker block(m_editLen);
            m_editLen->setText(QStringLiteral("48"));
        }
        SetPatLen(StepPattern::kMaxSteps);
        return;
    }
    SetPatLen(x);
}

void PattShiftControl::rangeMoved() {
    m_labFrom->setText(QString::number(m_from->value()));
    m_labTo->setText(QString::number(m_to->value()));
    // The sliders count from 1 and the slider group from 0: From 5 and To 12 select the indexes 4
    // to 11.
    m_slid->SetToFrom(m_from->value() - 1, m_to->value() - 1);
}

bool PattShiftControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_stepsNum && event->type() == QEvent::MouseButtonRelease) {
        OpenLengthEntry();
        return true;
    }
    if (watched == m_stepsNum && event->type() == QEvent::MouseButtonPress)
        return true;
    // This event is passed on after hiding, since the line edit has its own work to do when it
    // loses the focus.
    if (watched == m_editLen && event->type() == QEvent::FocusOut)
        m_editLen->hide();
    return QWidget::eventFilter(watched, event);
}

void PattShiftControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = height();
    // 101 is the 70 pixels above the sliders plus the strips below and a small margin. At a height
    // of 386 the sliders get 285, the down arrows go to y 356 and the captions to 366; each is
    // placed from the one above, so the order matters.
    m_slid->resize(m_slid->width(), std::max(1, h - 101));
    m_slid->Resized();
    m_slid->PaintMe();
    m_dn->move(m_dn->x(), m_slid->y() + m_slid->height() + 1);
    m_lab->move(m_lab->x(), m_dn->y() + 10);
}
