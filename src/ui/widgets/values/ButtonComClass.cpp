/*
 * Paints a small switch from a table of captions and pictures and steps it on a click. TypeX picks
 * the table row and Value the setting in it. A left press sets mDown; a release inside the button
 * then steps Value and raises ChangeValue. A value without a setting leaves the face undrawn.
 */
#include "ui/widgets/values/ButtonComClass.h"

#include "platform/Graphics.h"
#include "ui/widgets/skin/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace {

using PictureFn = std::shared_ptr<Picture> (*)();

// The picture accessors are stored uncalled, so a picture is fetched when the button paints and
// not when the table is built.
struct Setting {
    const char* caption;
    PictureFn up;
    PictureFn down;
};

struct Kind {
    int states;
    Setting settings[3];
};

// Row order gives TypeX its meaning and setting order does so for Value, so moving an entry
// changes what ChangeValue reports. The checks against 3 must grow with the table.
const Kind kKinds[] = {
    {2,
     {{"Main", Pictures::ComMainup, Pictures::ComMaindn},
      {"Sub", Pictures::ComSubup, Pictures::ComSubdn},
      {}}},
    {2,
     {{"Post", Pictures::ComPostup, Pictures::ComPostdn},
      {"Pre", Pictures::ComPreup, Pictures::ComPredn},
      {}}},
    {3,
     {{"Auto", Pictures::ComAutoup, Pictures::ComAutodn},
      {"Main", Pictures::ComMainup, Pictures::ComMaindn},
      {"Sub", Pictures::ComSubup, Pictures::ComSubdn}}},
    {3,
     {{"Program", Pictures::ComPrgup, Pictures::ComPrgdn},
      {"Post", Pictures::ComPostup, Pictures::ComPostdn},
      {"Pre", Pictures::ComPreup, Pictures::ComPredn}}},
};

// The test against states keeps callers away from the empty third entry of the two-way kinds,
// whose picture functions are null.
const Setting* settingOf(int kind, int value) {
    if (kind < 0 || kind > 3)
        return nullptr;
    const Kind& k = kKinds[kind];
    return value >= 0 && value < k.states ? &k.settings[value] : nullptr;
}

} // namespace

ButtonComClass::ButtonComClass(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
}

int ButtonComClass::HighestState(int kind) {
    return kind >= 0 && kind <= 3 ? kKinds[kind].states - 1 : 0;
}

QString ButtonComClass::Caption(int kind, int value) {
    const Setting* s = settingOf(kind, value);
    return s ? QString::fromLatin1(s->caption) : QString();
}

void ButtonComClass::SetValue(int v) {
    Value = v;
    reDraw(false);
}

void ButtonComClass::PutValue(int v) {
    if (v < 0 || v > HighestState(TypeX))
        return;
    SetValue(v);
    emit ChangeValue(v);
}

void ButtonComClass::reDraw(bool) {
    update();
}

void ButtonComClass::paintEvent(QPaintEvent*) {
    const Setting* s = settingOf(TypeX, Value);
    if (!s)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Graphics g(painter, width(), height());
    std::shared_ptr<Picture> pic = mDown ? s->down() : s->up();
    // The whole face, fitted to the button.
    if (pic)
        g.drawPicture(pic.get(), 0, 0, width(), height(), 0, 0, pic->width(), pic->height());
    // The label follows the painted state, so it lags behind Value until the next released paint.
    if (!mDown)
        ValueLabel = QString::fromLatin1(s->caption);
}

void ButtonComClass::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    mDown = true;
    reDraw(false);
}

void ButtonComClass::mouseReleaseEvent(QMouseEvent* event) {
    if (!mDown)
        return;
    mDown = false;
    const QPoint p = event->position().toPoint();
    if (p.x() < 0 || p.x() > kWidth || p.y() < 0 || p.y() > kHeight) {
        reDraw(false);
        return;
    }
    // Three-way kinds run 0, 1, 2, 0; the others swap 0 and 1.
    if (TypeX == 2 || TypeX == 3) {
        if (Value >= 0 && Value <= 1)
            ++Value;
        else if (Value == 2)
            Value = 0;
    } else {
        Value = Value == 0 ? 1 : 0;
    }
    reDraw(false);
    emit ChangeValue(Value);
}
