/*
 * Keeps one zone's row in the picture IMG, which each paint copies. SetZone builds the whole row
 * afresh, and the note methods then draw and remove key marks directly in it, with KeysOn
 * recording the lit notes so that ResetKeys can find them. Index must be set before SetZone, which
 * draws the row number from it. Press edges go into IMG too, so they last from one paint to the
 * next.
 */
#include "ui/widgets/canvas/ZoneSummaryClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

namespace {

// Low edge of each key of an octave on the 25-pixel octave of the keyboard.
constexpr std::array<int, 12> kLowEdge = {0, 3, 5, 8, 9, 10, 13, 15, 19, 21, 22, 25};
// Origin of the keyboard inside the row. From 395 its 269 pixels end at 663, between the label
// boxes at 362 and 666.
constexpr int kKeyboardX = 395;
constexpr int kKeyboardY = 1;
constexpr int kMarkY = 12;
constexpr int kMarkW = 2;
constexpr int kMarkH = 8;
// Marks are drawn in the note-name colour, visible on the dark and the bright keys.
constexpr QRgb kMark = qRgb(0xFF, 0xFF, 0xF0);

} // namespace

ZoneSummaryClass::ZoneSummaryClass(QWidget* parent) : Platform::Canvas(parent) {}

ZoneSummaryClass::~ZoneSummaryClass() = default;

void ZoneSummaryClass::Event_Open() {
    // Holds the place until the first SetZone, which puts a 700 x 23 picture in its stead. A size
    // of at least 1 covers a widget with no extent yet.
    IMG = std::make_unique<Picture>(std::max(1, width()), std::max(1, height()));
    LabP = Visual_Par_Module::DrawBevelGlobal(32, 14);
}

int ZoneSummaryClass::MarkX(int note) {
    // Note 61 gives 395 + 125 + 3 = 523. B has offset 25, the same x as the C above it, so those
    // two notes share one mark. The note must be 0 or more; the note methods check that first.
    return kKeyboardX + (note / 12) * 25 + kLowEdge[size_t(note % 12)];
}

std::unique_ptr<Picture> ZoneSummaryClass::SetKeyZone() const {
    return ZoneKeyClass::KeyZonePicture(KeyL, KeyR);
}

void ZoneSummaryClass::SetZone(const std::array<int, 5>& values) {
    Open();
    // Chan counts from 0, while the text drawn below shows the channel as given: a value of 1 is
    // stored as 0 and shown as 1.
    Chan = values[4] - 1;
    const int n = values[0] * 256 + values[1];
    // The new picture carries no key marks. KeysOn keeps its flags, and for those a later
    // ResetKeys just draws plain keys again.
    IMG = std::make_unique<Picture>(700, 23);
    Graphics& g = IMG->graphics();
    g.setForeColor(qRgb(0, 0, 0));
    g.fillRect(0, 0, 700, 23);

    const WidgetStore* store = WidgetProviders::Store;
    const auto name = store && n >= 0 ? store->Name(WidgetStore::Kind::Program, n) : std::nullopt;
    if (name) {
        mProgName = QString::fromLatin1(*name);
        const int cat = store->ProgramCategory(n);
        mCatM = WidgetProviders::Names ? WidgetProviders::Names->ProgramCategory(cat) : QString();
    } else {
        // Without a stored name the program number takes the name's place and the category stays
        // empty.
        mProgName = QString::number(n);
        mCatM.clear();
    }
    mChan = QStringLiteral("Chn: ") + QString::number(values[4]);

    g.drawPicture(Pictures::LCD_Zone_pic().get(), 20, 0, 336, 23, 0, 0, 336, 23);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(qRgb(0xC0, 0xC0, 0xC0));
    // Index counts from 0, so up to 8 the number has one digit and starts further right; Index 9
    // is drawn as "10." from x 1.
    g.drawString(QString::number(Index + 1) + QLatin1Char('.'), Index <= 8 ? 7 : 1, 13);
    g.setBold(true);
    g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
    g.drawString(mProgName, 70, 13);
    g.setBold(false);
    g.drawString(QString::number(n), 40, 13);
    g.setTextSize(10);
    g.drawString(mChan, 310, 13);
    g.setForeColor(qRgb(0xE9, 0xE9, 0xE9));
    g.drawString(mCatM, 230, 13);

    KeyL = values[2];
    KeyR = values[3];
    g.drawPicture(SetKeyZone().get(), kKeyboardX, kKeyboardY);
    g.setForeColor(qRgb(0, 0, 0));
    g.drawPicture(LabP.get(), 362, 1);
    g.drawPicture(LabP.get(), 666, 1);
    g.setTextSize(11);
    g.setForeColor(kMark);
    g.drawString(KeyNames::KeyName(KeyL), 365, 12);
    g.drawString(KeyNames::KeyName(KeyR), 669, 12);
    reDraw(false);
}

// Before IMG exists a note is dropped, not remembered. With refresh false the mark is drawn in the
// picture only, and the caller must ask for the repaint.
void ZoneSummaryClass::SetKeyNoteSm(int note, bool refresh) {
    if (note < 0 || note > 127 || !IMG)
        return;
    const int x = MarkX(note);
    KeysOn[size_t(note)] = true;
    Graphics& g = IMG->graphics();
    g.setForeColor(kMark);
    g.fillRect(x, kMarkY, kMarkW, kMarkH);
    if (refresh)
        reDrawRect(x, kMarkY, kMarkW, kMarkH, false);
}

void ZoneSummaryClass::ResetKeyNoteSm(int note, bool refresh) {
    if (note < 0 || note > 127 || !IMG)
        return;
    // Puts back the keyboard under the mark.
    const int x = MarkX(note);
    // The keyboard is rendered again from the current range, so the patch comes back bright or
    // dark as it should. Its source position is taken relative to the keyboard's origin: the mark
    // of note 60 at x 520, y 12 is copied from 125, 11.
    const std::unique_ptr<Picture> keys = SetKeyZone();
    IMG->graphics().drawPicture(keys.get(), x, kMarkY, kMarkW, kMarkH, x - kKeyboardX, kMarkY - kKeyboardY,
                                kMarkW, kMarkH);
    if (refresh)
        reDraw(false);
}

void ZoneSummaryClass::ResetKeys() {
    for (int note = 0; note < 128; ++note)
        if (KeysOn[size_t(note)]) {
            // No refresh per note; one repaint after the loop serves them all. ResetKeyNoteSm
            // leaves the flag alone, so it is cleared here.
            ResetKeyNoteSm(note, false);
            KeysOn[size_t(note)] = false;
        }
    reDraw(false);
}

void ZoneSummaryClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void ZoneSummaryClass::reDrawRect(int left, int top, int w, int h, bool eraseBackground) {
    invalidateRect(left, top, w, h, eraseBackground);
}

void ZoneSummaryClass::Event_Paint(Graphics& g) {
    g.drawPicture(IMG.get(), 0, 0);
}

bool ZoneSummaryClass::Event_MouseDown(int, int) {
    // A contextual click returns before the edges are drawn, so the row keeps its normal look.
    if (isContextualClick()) {
        emit Pop();
        return false;
    }
    if (IMG) {
        const int w = width(), h = height();
        Graphics& g = IMG->graphics();
        g.setForeColor(qRgb(0x80, 0x80, 0x80));
        g.drawLine(1, 0, w - 1, 0);
        g.drawLine(0, 1, 0, h - 1);
        g.setForeColor(qRgb(0xCC, 0xCC, 0xCC));
        g.drawLine(1, h - 2, w - 1, h - 2);
        g.drawLine(w - 1, 1, w - 1, h);
    }
    reDraw(false);
    return true;
}

void ZoneSummaryClass::Event_MouseUp(int x, int y) {
    const int w = width(), h = height();
    if (IMG) {
        Graphics& g = IMG->graphics();
        // The light bottom line of the press is part of IMG, so it has to be painted over here; a
        // repaint alone would show it again.
        g.setForeColor(qRgb(0x0B, 0x13, 0x1A));
        g.drawLine(1, h - 2, w - 1, h - 2);
    }
    reDraw(false);
    if (x >= 0 && x <= w && y >= 0 && y <= h)
        emit Click();
}
