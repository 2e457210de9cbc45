/*
 * Paints a small button with two click zones and cuts its caption to fit. SetCaptions trims the
 * name, has FilterText split it into xCaptionT and xCaptionB, and asks for a redraw. PaintMe
 * composes everything in m_buf and copies it out in one step. The mouse handlers set DownAOn or
 * DownBOn, which PaintMe reads for the pressed look, and a signal is raised on release.
 */
#include "editors/performance/ChanButClass.h"

#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <QFontMetrics>

namespace {

// Dark top and left edges with light bottom and right ones make the area look pressed in.
void sunkenFrame(Graphics& g, int x, int w, int h) {
    g.setForeColor(qRgb(0, 0, 0));
    g.drawLine(x + 1, 0, x + w - 1, 0);
    g.drawLine(x, 1, x, h - 1);
    g.setForeColor(qRgb(0xCC, 0xCC, 0xCC));
    g.drawLine(x + 1, h - 1, x + w - 1, h - 1);
    g.drawLine(x + w - 1, 1, x + w - 1, h);
}

} // namespace

ChanButClass::ChanButClass(QWidget* parent) : Platform::Canvas(parent) {
    resize(kWidth, kHeight);
}

ChanButClass::~ChanButClass() = default;

// Call this before SetCaptions: FilterText measures with the font stored here, and a later font
// change does not cut the lines again.
void ChanButClass::InitializeMe(const QString&, const QString& font, int64_t size, QRgb colour, bool bold,
                                int64_t justification) {
    TextFont = font;
    FontSize = size;
    ForeColor = colour;
    Bold = bold;
    Justif = justification;
}

QFont ChanButClass::font() const {
    QFont f = Platform::TextFont(TextFont);
    // Qt takes only pixel sizes above 0, so the initial FontSize of 0 becomes 1.
    f.setPixelSize(int(std::max<int64_t>(1, FontSize)));
    f.setBold(Bold);
    return f;
}

int ChanButClass::TextWidth(const QString& text) const {
    return QFontMetrics(font()).horizontalAdvance(text);
}

void ChanButClass::SetCaptions(int64_t number, const QString& name) {
    nCaption = name.trimmed();
    FilterText(nCaption);
    xNum = QString::number(number);
    reDraw(false);
}

// Positions below count characters from 0; names are shown one character a byte.
void ChanButClass::FilterText(const QString& name) {
    // name is read again after both lines are written, so it must not be xCaptionT or xCaptionB
    // itself.
    xCaptionT = name;
    xCaptionB.clear();
    if (TextWidth(name) < 51)
        return;
    const qsizetype b = name.indexOf(QLatin1Char(' '));
    // The blank stays on the top line: "Grand Piano" gives "Grand " and "Piano".
    const auto splitAfter = [&](qsizetype at) {
        xCaptionT = name.left(at + 1);
        xCaptionB = name.mid(at + 1);
    };
    if (b >= 5) { // the first word has 5 characters or more
        splitAfter(b);
        return;
    }
    if (b >= 0) {
        // A short first word takes the second along if both fit: "Pop Organ 1" gives "Pop Organ "
        // and "1". If they don't, the whole name stays in xCaptionT and PaintMe wraps it.
        const qsizetype c = name.indexOf(QLatin1Char(' '), b + 1);
        if (c < 0)
            splitAfter(b);
        else if (TextWidth(name.left(c + 1)) < 53)
            splitAfter(c);
        return;
    }
    // No blank: cut before the first capital from the third character on.
    for (qsizetype k = 2; k < name.size(); ++k)
        if (name.at(k) >= QLatin1Char('A') && name.at(k) <= QLatin1Char('Z')) {
            // "SynBrass" gives "Syn" and "Brass". "EPiano" stays whole, as its P is only the
            // second character.
            xCaptionT = name.left(k);
            xCaptionB = name.mid(k);
            return;
        }
}

void ChanButClass::reDraw(bool erase) {
    invalidate(erase);
}

void ChanButClass::Event_Open() {
    m_buf = std::make_unique<Picture>(kWidth, kHeight);
}

void ChanButClass::PaintMe(Graphics& out) {
    // Follows a resize; the minimum of 1 keeps the picture from having no area.
    if (!m_buf || m_buf->width() != width() || m_buf->height() != height())
        m_buf = std::make_unique<Picture>(std::max(1, width()), std::max(1, height()));
    const int W = width();
    const int H = height();
    Graphics& g = m_buf->graphics();
    g.clearRect(0, 0, W, H);
    g.drawPicture(Pictures::MixLab().get(), 0, 0);
    g.drawPicture(Pictures::Edsmbut().get(), W - 15, 0);
    if (DownBOn)
        sunkenFrame(g, W - 15, 15, 16);
    g.setTextFont(TextFont);
    g.setTextSize(int(FontSize));
    g.setBold(Bold);
    // The pressed text sits one pixel lower, without the wrapping and shortening done below.
    if (DownAOn) {
        sunkenFrame(g, 0, W, H);
        g.setForeColor(qRgb(0xEA, 0xEA, 0xEA));
        g.drawString(xNum, 4, 13);
        g.setForeColor(ForeColor);
        g.drawString(xCaptionT, 4, 26);
        g.drawString(xCaptionB, 4, 39);
    } else {
        g.setForeColor(qRgb(0xEA, 0xEA, 0xEA));
        g.drawString(xNum, 4, 12);
        g.setForeColor(ForeColor);
        // The top line wraps at 50 pixels, a word at a time.
        const QFontMetrics fm(font());
        QString line;
        int baseline = 25;
        for (const QString& word : xCaptionT.split(QLatin1Char(' '), Qt::KeepEmptyParts)) {
            const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A line is broken only when it already holds text, so a single word wider than 50 is
            // drawn whole.
            if (!line.isEmpty() && fm.horizontalAdvance(tried) > 50) {
                g.drawString(line, 4, baseline);
                baseline += fm.height();
                line = word;
            } else {
                line = tried;
            }
        }
        g.drawString(line, 4, baseline);
        if (!xCaptionB.isEmpty()) {
            if (fm.horizontalAdvance(xCaptionB) < 52)
                g.drawString(xCaptionB, 4, 38);
            else
                g.drawString(fm.elidedText(xCaptionB, Qt::ElideRight, 50), 4, 39);
        }
    }
    out.drawPicture(m_buf.get(), 0, 0);
}

void ChanButClass::Event_Paint(Graphics& g) {
    PaintMe(g);
}

bool ChanButClass::Event_MouseDown(int x, int y) {
    // At width 58 this is x from 43 and y up to 15, the area of the edit picture.
    if (x > width() - 16 && y < 16)
        DownBOn = true;
    else
        DownAOn = true;
    reDraw(false);
    return true;
}

void ChanButClass::Event_MouseUp(int x, int y) {
    // A release outside the button cancels the click. Inside, the zone that was pressed decides,
    // even if the mouse has moved to the other.
    const bool counts = 0 < x && x < width() && 0 < y && y < height();
    const bool a = DownAOn;
    const bool b = DownBOn;
    DownAOn = DownBOn = false;
    reDraw(false);
    if (!counts)
        return;
    if (a)
        emit showPRBanks();
    else if (b)
        emit showEdit();
}
