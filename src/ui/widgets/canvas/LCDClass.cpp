#include "ui/widgets/canvas/LCDClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>
#include <stdexcept>

namespace {

// The category strip and its row for a main and sub-category; no picture for
// an unknown category.
std::pair<std::shared_ptr<Picture>, int> categoryPicture(int catM, int catS) {
    using namespace Pictures;
    switch (catM) {
    case 0:
        return {unassigned_Cat(), 0};
    case 1:
        return {Piano_Cat(), catS >= 2 && catS <= 4 ? catS - 1 : 0};
    case 2:
        return {epiano_cat(), catS >= 1 && catS <= 3 ? catS : 0};
    case 3:
        return {clavier_cat(), catS == 2 ? 1 : 0};
    case 4:
        return {Organ_Cat(), catS >= 2 && catS <= 4 ? catS - 1 : 0};
    case 5:
        if (catS == 1)
            return {strings_Cat(), 1};
        return {catS == 2 ? pads_Cat() : strings_Cat(), 0};
    case 6:
        return {catS == 2 ? Winds_Cat() : Brass_Cat(), 0};
    case 7:
        return {catS == 2 ? leads_Cat() : catS == 3 ? synbass_Cat() : synth_Cat(), 0};
    case 8:
        if (catS == 1)
            return {Guitar_Cat(), 1};
        if (catS == 2)
            return {Bass_cat(), 1};
        return {Guitar_Cat(), 0};
    case 9:
        return {catS == 2 ? Perc_Cat() : Drums_Cat(), 0};
    case 10:
        return {Misc_Cat(), 0};
    default:
        return {nullptr, 0};
    }
}

} // namespace

LCDClass::LCDClass(QWidget* parent) : Platform::Canvas(parent) {
    TextColors.fill(0xFF000000);
}

void LCDClass::Add_Label(int left, int top, int width, int height, bool centred, int fontSize, bool bold,
                         QRgb colour) {
    if (Count >= kSlots)
        throw std::out_of_range("LCDClass::Add_Label: all six caption slots are taken");
    const auto i = size_t(Count);
    CapLeft[i] = left;
    capTop[i] = top;
    CapWidth[i] = width;
    CapHeight[i] = height;
    Centered[i] = centred;
    FontSize[i] = fontSize;
    Bold[i] = bold;
    TextColors[i] = colour;
    ++Count;
}

void LCDClass::SetCaption(int index, const QString& text, int catM, int catS) {
    if (index < 0 || index >= kSlots)
        throw std::out_of_range("LCDClass::SetCaption: no caption slot " + std::to_string(index));
    Cat_M = catM;
    Cat_S = catS;
    Caption[size_t(index)] = text;
    reDraw(false);
}

void LCDClass::SetCaptions(const QStringList& texts, int catM, int catS) {
    Cat_M = catM;
    Cat_S = catS;
    // The slots beyond the texts keep theirs: the FM mark in slot 4 stays when
    // a program's common part arrives with four lines.
    for (int i = 0; i < texts.size(); ++i) {
        if (i >= kSlots)
            throw std::out_of_range("LCDClass::SetCaptions: no caption slot " + std::to_string(i));
        Caption[size_t(i)] = texts[i];
    }
    reDraw(false);
}

void LCDClass::reDraw(bool erase) {
    invalidate(erase);
}

int LCDClass::SlotAt(int x, int y) const {
    if (x < 1 || y < 1)
        return -1;
    for (int i = 0; i < Count; ++i) {
        const auto s = size_t(i);
        if (CapLeft[s] < x && x < CapLeft[s] + CapWidth[s] && capTop[s] < y && y < capTop[s] + CapHeight[s])
            return i;
    }
    return -1;
}

bool LCDClass::Event_MouseDown(int, int) {
    return true; // so that the release comes here
}

void LCDClass::Event_MouseUp(int x, int y) {
    if (const int slot = SlotAt(x, y); slot >= 0)
        emit Click(slot);
}

void LCDClass::DrawLCD_NQS(Graphics& g) {
    const int w = width(), h = height();
    if (style != 1) {
        g.drawPicture(Pictures::LCD_pic().get(), 0, 0, w, h, 0, 0, 160, 38);
        return;
    }
    // The pictures are 73 high and the frame's window reaches 77: their last
    // line goes on down to the frame, so the bottom captions (67 to 82) stand
    // on one glass rather than across its lower edge.
    const auto glass = [&](Picture* picture, int top) {
        g.drawPicture(picture, 0, 0, 150, 73, 0, top, 150, 73);
        g.drawPicture(picture, 0, 73, 150, std::max(0, h - 73), 0, top + 72, 150, 1);
    };
    if (Cat_Type == 1 || Cat_Type == 2) {
        glass(Pictures::LCD_Tarvo_Stp().get(), 0);
    } else if (Cat_Type == 0) {
        const auto [strip, row] = categoryPicture(Cat_M, Cat_S);
        glass(strip.get(), 73 * row);
    }
    g.drawPicture(Pictures::LCD_frame().get(), 0, 0, w, h, 0, 0, 150, 82);
}

void LCDClass::Event_Paint(Graphics& target) {
    const int w = width(), h = height();
    Picture back(std::max(1, w), std::max(1, h));
    Graphics& g = back.graphics();
    DrawLCD_NQS(g);
    g.setTextFont(QStringLiteral("Arial"));
    const int shown = std::max(1, Count);
    for (int i = 0; i < shown; ++i) {
        const auto s = size_t(i);
        g.setBold(Bold[s]);
        g.setTextSize(FontSize[s]);
        // The category pictures are bright behind the name line: a dark band
        // under the name itself keeps it readable, and leaves the picture's
        // own lettering beside it alone.
        if (i == 0 && style == 1 && Cat_Type == 0 && !Caption[s].isEmpty()) {
            g.setForeColor(QColor(0, 0, 0, kNameBandAlpha));
            const int bandWidth = std::min(w - 9, g.stringWidth(Caption[s]) + 6);
            g.fillRect(CapLeft[s] + 1, capTop[s] + 1, bandWidth, CapHeight[s] - 1);
        }
        g.setForeColor(TextColors[s]);
        g.drawString(Caption[s], CapLeft[s] + 4, capTop[s] + FontSize[s] + 1);
    }
    g.setForeColor(QColor(Qt::black));
    g.drawLine(0, 0, w, 0);
    g.drawLine(0, 0, 0, h - 1);
    g.setForeColor(style != 0 ? QColor(0x40, 0x40, 0x40) : QColor(0x5C, 0x5C, 0x5C));
    g.drawLine(w - 1, 0, w - 1, h);
    g.drawLine(0, h - 1, w, h - 1);
    if (Caption[4] == QLatin1String("FM")) {
        g.setForeColor(QColor(Qt::white));
        g.setTextSize(8);
        g.drawString(QStringLiteral("FM"), 126, 49);
    }
    target.drawPicture(&back, 0, 0);
}
