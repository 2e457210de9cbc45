/*
 * Measures plain text against the label's inner area and, when it does not fit, draws a shortened
 * copy in place of QLabel's own drawing. ShownText does the measuring and stores nothing, so
 * painting, Cut and TipText work from the current text, font and size. A result equal to text() is
 * the sign that nothing was cut.
 */
#include "ui/widgets/values/FitLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

FitLabel::FitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

FitLabel* FitLabel::NoteOver(const QWidget& list, QWidget* parent, const QString& name) {
    auto* note = new FitLabel(parent);
    note->setObjectName(name);
    // The position is in the parent's coordinates, so list is expected to be a child of the same
    // parent. A list at 10, 20 that is 300 wide gets a note at 22, 104 that is 252 wide.
    note->setGeometry(list.x() + 12, list.y() + 84, list.width() - 48, 96);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setMargin(8);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->setStyleSheet(
        QStringLiteral("color: #E2E2E2; background: #0F0F0F; border: 1px solid #4F4F4F; font-size: 12px;"));
    note->hide();
    return note;
}

bool FitLabel::plain() const {
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
}

// Measuring and drawing share this area, so a line cut to its width also fits when drawn.
QRect FitLabel::room() const {
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QString FitLabel::ShownText() const {
    const QString whole = text();
    if (!plain() || whole.isEmpty())
        return whole;
    const QRect r = room();
    const QFontMetrics metrics(font());
    if (!wordWrap()) {
        QStringList lines = whole.split(QLatin1Char('\n'));
        for (QString& line : lines)
            line = metrics.elidedText(line, Qt::ElideRight, r.width());
        return lines.join(QLatin1Char('\n'));
    }
    // Wrapped: the lines that fit the height, the last of them cut.
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    bool cut = false;
    const int lineHeight = metrics.lineSpacing();
    int height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(r.width());
        const bool lastThatFits = height + 2 * lineHeight > r.height();
        if (lastThatFits && line.textStart() + line.textLength() < whole.size()) {
            QString rest = whole.mid(line.textStart());
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << metrics.elidedText(rest, Qt::ElideRight, r.width());
            cut = true;
            break;
        }
        // Trimming drops the blank left at the break, which would push a centred line off its
        // middle.
        lines << whole.mid(line.textStart(), line.textLength()).trimmed();
        height += lineHeight;
    }
    layout.endLayout();
    // Nothing was left out: the label draws the text its own way.
    return cut ? lines.join(QLatin1Char('\n')) : whole;
}

bool FitLabel::Cut() const {
    return ShownText() != text();
}

QString FitLabel::TipText() const {
    const QString own = toolTip();
    if (!Cut() || own.contains(text()))
        return own;
    return own.isEmpty() ? text() : text() + QLatin1Char('\n') + own;
}

void FitLabel::paintEvent(QPaintEvent* event) {
    const QString shown = ShownText();
    if (shown == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    // The breaks are already in the text, so word wrap is masked out; a second wrap could move
    // them.
    style()->drawItemText(&painter, room(), int(align & ~Qt::TextWordWrap), palette(), isEnabled(), shown,
                          foregroundRole());
}

bool FitLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QString tip = TipText();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // An ignored tip request goes on to the parent, which may have a tip of its own.
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        }
        return true;
    }
    return QLabel::event(event);
}
