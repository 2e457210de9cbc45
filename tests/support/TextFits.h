#pragma once

#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FitLabel.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace TextFits {

// The room a control has for its value text (a box's picture, a knob's face,
// a slider's or a value box's label) and the font it draws it in; no room for the kinds
// that show no text.
inline std::pair<int, QFont> ValueTextRoom(const VtXVirPRGCont& control) {
    int room = 0;
    int size = int(std::max<int64_t>(1, control.LayParCntFontSize));
    if (control.CntType == 0) {
        room = control.LabP ? control.LabP->width() : int(control.width);
        size = 11;
    } else if (control.CntType == 3) {
        room = int(control.width);
    } else if (control.CntType == 2 || control.CntType == 4 || control.CntType == 5) {
        room = int(control.ValueLabWidth);
    }
    QFont font = Platform::TextFont(QStringLiteral("Arial"));
    font.setPixelSize(size);
    return {room, font};
}

// Shows the control's mValue as its page does (its text into ValueLabel).
using ShowValue = std::function<void(VtXVirPRGCont&)>;

// The value of the control's range whose shown text is the widest; the text
// is expected to fit the control's room. False for a control that shows no
// text. The control shows its own value again after.
inline bool ExpectWidestValueTextFits(VtXVirPRGCont& control, int id, const ShowValue& show,
                                      int64_t* widestValue = nullptr) {
    const auto [room, font] = ValueTextRoom(control);
    if (room <= 0)
        return false;
    const int64_t kept = control.mValue;
    const auto textOf = [&](int64_t v) {
        control.mValue = v;
        show(control);
        return control.ValueLabel;
    };
    const QFontMetrics metrics(font);
    int64_t widest = control.Min;
    int widestWidth = metrics.horizontalAdvance(textOf(widest));
    for (int64_t v = control.Min; v <= control.Max; ++v)
        if (const int w = metrics.horizontalAdvance(textOf(v)); w > widestWidth) {
            widest = v;
            widestWidth = w;
        }
    const QString text = textOf(widest);
    control.mValue = kept;
    show(control);
    if (text.isEmpty())
        return false; // a face without a text
    EXPECT_LE(widestWidth, room - 2) << '"' << text.toStdString() << "\" of parameter " << id << " in " << room
                                     << " pixels";
    if (widestValue)
        *widestValue = widest;
    return true;
}

// The width a line edit has for its text: inside its frame, its text margins
// and the two pixels Qt keeps on each side.
inline int LineEditRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 4;
}

// A picture button's caption in the font it is drawn with; the Tarvo skins
// draw their captions plain.
inline int ButtonCaptionWidth(const Button_Class& button) {
    QFont font = Platform::TextFont(QStringLiteral("Arial"));
    font.setPixelSize(qMax(1, button.FontSize));
    font.setBold(button.Bold && button.Style < 100);
    return QFontMetrics(font).horizontalAdvance(button.Caption);
}

// The pixels a display panel's caption slot covers with its text.
inline QRect LcdCaptionRect(const LCDClass& lcd, int slot) {
    const auto s = size_t(slot);
    QFont font = Platform::TextFont(QStringLiteral("Arial"));
    font.setPixelSize(qMax(1, lcd.FontSize[s]));
    font.setBold(lcd.Bold[s]);
    const QFontMetrics metrics(font);
    const int baseline = lcd.capTop[s] + lcd.FontSize[s] + 1;
    return QRect(lcd.CapLeft[s] + 4, baseline - metrics.ascent(), metrics.horizontalAdvance(lcd.Caption[s]),
                 metrics.ascent() + metrics.descent());
}

// Over the multi picture no display caption runs into the picture's own
// lettering: under each caption the picture is dark glass.
inline void ExpectLcdCaptionsClear(LCDClass& lcd) {
    if (lcd.style != 1 || (lcd.Cat_Type != 1 && lcd.Cat_Type != 2))
        return;
    constexpr int kFrame = 5;
    Picture back(lcd.width(), lcd.height());
    lcd.DrawLCD_NQS(back.graphics());
    const QImage& picture = back.image();
    for (int i = 0; i < std::max(1, lcd.Count); ++i) {
        if (lcd.Caption[size_t(i)].isEmpty() || lcd.CapWidth[size_t(i)] <= 0)
            continue;
        const QRect under = LcdCaptionRect(lcd, i) & picture.rect().adjusted(kFrame, kFrame, -kFrame, -kFrame);
        int brightest = 0;
        for (int y = under.top(); y <= under.bottom(); ++y)
            for (int x = under.left(); x <= under.right(); ++x)
                brightest = std::max(brightest, qGray(picture.pixel(x, y)));
        EXPECT_LT(brightest, 0x60) << '"' << lcd.Caption[size_t(i)].toStdString()
                                   << "\" runs into the display picture's lettering";
    }
}

// The first and last rows of an image that hold any ink; -1 for none.
inline std::pair<int, int> InkRows(const QImage& image) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return {top, bottom};
}

// The rows a text's ink covers in the program's font with nothing to cut it.
inline int FreeInkHeight(const QString& text, const QString& fontName, int size) {
    QImage image(std::max(1, 8 + 2 * size * int(text.size())), 4 * size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        QFont font = Platform::TextFont(fontName);
        font.setPixelSize(size);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QPointF(4, 2 * size), text);
    }
    const auto [top, bottom] = InkRows(image.convertToFormat(QImage::Format_ARGB32));
    return top < 0 ? 0 : bottom - top + 1;
}

// A status line shows its caption whole from top to bottom (accents,
// underscores, descenders): its label cuts none of the text's rows.
inline void ExpectStatCaptionWhole(StatClass& stat) {
    if (stat.ShownCaption().isEmpty())
        return;
    QImage image(stat.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    stat.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const auto [top, bottom] = InkRows(image.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(top < 0 ? 0 : bottom - top + 1, FreeInkHeight(stat.ShownCaption(), QStringLiteral("Arial"),
                                                            int(std::max<int64_t>(1, stat.FontSize))))
        << '"' << stat.ShownCaption().toStdString() << "\" is cut by its " << stat.height() << "-pixel line";
}

} // namespace TextFits

// The captions of those rows of a list fit the part of their cells the list
// shows, bold as a chosen row draws them; the scroll strip keeps the last 24
// pixels of the list.
inline void ExpectGridCaptionsWhole(const VtxGridControl& grid, std::initializer_list<int> values) {
    QFont font = Platform::TextFont(QStringLiteral("Arial"));
    font.setPixelSize(qMax(1, grid.TextSize));
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int shown = grid.width() - 24;
    int x = 4 + grid.ColWidth[0];
    for (int column = 1; column < grid.Cols; ++column) {
        const int cellRight = qMin(x - 4 + grid.ColWidth[size_t(column)], shown);
        for (int value : values) {
            const QString text = grid.GetCaption ? grid.GetCaption(value, column) : QString();
            EXPECT_LE(x + 2 + metrics.horizontalAdvance(text), cellRight)
                << text.toStdString() << " in column " << column;
        }
        x += grid.ColWidth[size_t(column)];
    }
}

// Every text a window shows fits its control, and the control its parent:
// labels, combo and check boxes, line edits (value boxes too: the whole
// text, not the part scrolled into view) and the captions of picture buttons.
inline void ExpectNoTextCut(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        QString text;
        if (const auto* line = qobject_cast<FitLabel*>(w)) {
            // A line may be cut as long as its tool tip holds the whole text.
            text = line->text();
            if (line->Cut()) {
                EXPECT_TRUE(line->TipText().contains(text)) << text.toStdString() << " cut without a tip";
            }
        } else if (const auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            EXPECT_GE(w->width(), w->sizeHint().width()) << text.toStdString();
        } else if (const auto* combo = qobject_cast<QComboBox*>(w)) {
            text = combo->currentText();
            EXPECT_GE(w->width(), w->sizeHint().width()) << text.toStdString();
        } else if (const auto* box = qobject_cast<QCheckBox*>(w)) {
            text = box->text();
            EXPECT_GE(w->width(), w->sizeHint().width()) << text.toStdString();
        } else if (const auto* edit = qobject_cast<QLineEdit*>(w)) {
            text = edit->text();
            EXPECT_LE(edit->fontMetrics().horizontalAdvance(text), TextFits::LineEditRoom(*edit))
                << text.toStdString() << " in " << edit->width() << " pixels";
        } else if (auto* stat = qobject_cast<StatClass*>(w)) {
            text = stat->Caption();
            TextFits::ExpectStatCaptionWhole(*stat);
        } else if (auto* lcd = qobject_cast<LCDClass*>(w)) {
            TextFits::ExpectLcdCaptionsClear(*lcd);
            continue;
        } else if (const auto* button = qobject_cast<Button_Class*>(w)) {
            if (button->HasPicture || button->Caption.isEmpty())
                continue;
            text = button->Caption;
            EXPECT_LE(TextFits::ButtonCaptionWidth(*button), button->width() - 2)
                << text.toStdString() << " in " << button->width() << " pixels";
        } else {
            continue;
        }
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << '"' << text.toStdString() << "\" (" << w->metaObject()->className() << ' '
            << w->objectName().toStdString() << " at " << w->x() << ", " << w->y() << ", " << w->width() << " x "
            << w->height() << ") leaves its parent " << w->parentWidget()->metaObject()->className() << " of "
            << w->parentWidget()->width() << " x " << w->parentWidget()->height();
    }
}
