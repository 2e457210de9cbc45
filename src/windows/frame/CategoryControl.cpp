/*
 * Builds a fixed grid of category buttons inside a painted frame and turns a click into the
 * CategoryChosen signal. The constructor creates a button for each index from 1 to kButtons,
 * hidden, and then places, captions and shows those listed in kPlaces. Listing a category there is
 * therefore what makes it reachable by the user.
 */
#include "windows/frame/CategoryControl.h"

#include "model/Program_Banks_Module.h"
#include "platform/Graphics.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/VMAIN_Module.h"

#include <QPainter>

namespace {

struct Place {
    int index, left, top, width;
};
// Four rows of three; the fourth row's left place stays empty.
constexpr Place kPlaces[] = {
    {1, 12, 24, 92},  {2, 112, 24, 92},   {3, 212, 24, 92},   {4, 12, 60, 92},
    {5, 112, 60, 92}, {6, 212, 60, 92},   {7, 12, 96, 92},    {8, 112, 96, 92},
    {9, 212, 96, 92}, {10, 112, 132, 92}, {14, 212, 132, 88},
};

} // namespace

CategoryControl::CategoryControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(316, 168);
    // Counting starts at 1 so that the array index equals the category number; slot 0 stays null.
    for (int i = 1; i <= kButtons; ++i) {
        auto* b = new Button_Class(this);
        b->Style = 102;
        b->FontSize = 11;
        b->TextColor = i == 4 ? qRgb(0x00, 0xAB, 0xDF) : qRgb(0xFF, 0xFF, 0xFF);
        b->RC = 21;
        b->GC = 36;
        b->BC = 42;
        b->setFocusPolicy(Qt::StrongFocus);
        // Parked outside the frame until placed below: 1 to 10 and 14 get a place, the others stay
        // hidden here.
        b->setGeometry(-200, -200, 92, 25);
        b->hide();
        m_buttons[size_t(i)] = b;
        connect(b, &Button_Class::Click, this, [this, i] {
            // LocationType is read at the click, so the host may set it after construction; other
            // values silence the buttons.
            if (isEnabled() && (LocationType == 0 || LocationType == 1))
                emit CategoryChosen(i);
        });
    }
    for (const Place& p : kPlaces) {
        Button_Class* b = m_buttons[size_t(p.index)];
        b->SetCaption(p.index == VMAIN_Module::kFmCategory
                          ? QStringLiteral("FM")
                          : Program_Banks_Module::CategoryPrg_M[size_t(p.index)]);
        b->setGeometry(p.left, p.top, p.width, 25);
        b->show();
    }
}

Button_Class* CategoryControl::BCat(int index) const {
    return index >= 1 && index <= kButtons ? m_buttons[size_t(index)] : nullptr;
}

void CategoryControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    VMAIN_Module::NQ2_Frame_It(g, width(), height(), QStringLiteral("CATEGORY"));
}
