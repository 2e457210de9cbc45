/*
 * Composes a zone's summary into the picture IMG, which each paint copies. SetZone calls Open
 * first, since Event_Open creates IMG and LabP, then draws the program row and the keyboard row
 * below it. A press only sets mDown, and the paint adds the sunken edges on top of the copy, so
 * IMG stays unchanged and the release has nothing to restore.
 */
#include "ui/widgets/canvas/ZoneSumClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

namespace {

// Equals a high byte of 31 and a low byte of 255: 31 * 256 + 255.
constexpr int kLastStoredId = 8191;

} // namespace

ZoneSumClass::ZoneSumClass(QWidget* parent) : Platform::Canvas(parent) {}

ZoneSumClass::~ZoneSumClass() = default;

void ZoneSumClass::Event_Open() {
    LabP = Visual_Par_Module::DrawBevelGlobal(32, 14);
    IMG = std::make_unique<Picture>(336, 38);
}

std::unique_ptr<Picture> ZoneSumClass::SetKeyZone() const {
    return ZoneKeyClass::KeyZonePicture(KeyL, KeyR);
}

void ZoneSumClass::SetZone(const std::array<int, 5>& values) {
    Open();
    // High byte 3 and low byte 10 make program 778.
    const int p = values[0] * 256 + values[1];
    Graphics& g = IMG->graphics();
    g.setForeColor(qRgb(0x19, 0x1A, 0x1C));
    g.fillRect(0, 0, 336, 40);
    // Zone bytes come from a multi image: only ids the store holds are looked up.
    const bool stored = p >= 0 && p <= kLastStoredId;
    // An id out of range is treated like an absent store, so the null test below covers both and
    // leaves name and category empty.
    const WidgetStore* store = stored ? WidgetProviders::Store : nullptr;
    const auto name = store ? store->Name(WidgetStore::Kind::Program, p) : std::nullopt;
    mProgName = name ? QString::fromLatin1(*name) : QString();
    mCatM = store && WidgetProviders::Names
                ? WidgetProviders::Names->ProgramCategory(store->ProgramCategory(p))
                : QString();
    mChan = QStringLiteral("Chn: ") + QString::number(values[4]);

    g.drawPicture(Pictures::LCD_pic().get(), 1, 0, 334, 18, 0, 0, 160, 38);
    g.setForeColor(qRgb(0xD3, 0xD3, 0xD3));
    g.drawLine(333, 2, 333, 14);
    g.drawLine(2, 16, 332, 16);
    g.setTextFont(QStringLiteral("Arial"));
    g.setForeColor(qRgb(0, 0, 0));
    g.drawLine(0, 1, 0, 16);
    g.drawLine(335, 1, 335, 16);
    g.drawLine(1, 0, 334, 0);
    g.drawLine(1, 17, 334, 17);
    g.setBold(true);
    g.setForeColor(qRgb(0xEA, 0xEA, 0xEA));
    g.setTextSize(11);
    g.drawString(mBnPr, 4, 13);
    g.drawString(mProgName, 90, 13);
    g.setBold(false);
    g.drawString(QString::number(p), 55, 13);
    g.setTextSize(10);
    g.drawString(mChan, 294, 13);
    g.setForeColor(qRgb(0xD3, 0xD3, 0xD3));
    g.drawString(mCatM, 210, 13);

    // The range has to be stored before SetKeyZone, which reads KeyL and KeyR. The keyboard is 269
    // pixels wide, so from x 33 it ends at 301, just short of the right box at 304.
    KeyL = MvalueL = values[2];
    KeyR = MvalueR = values[3];
    g.drawPicture(SetKeyZone().get(), 33, 19);
    g.setForeColor(qRgb(0, 0, 0));
    g.drawPicture(LabP.get(), 0, 19);
    g.drawPicture(LabP.get(), 304, 19);
    g.setTextSize(11);
    g.setForeColor(qRgb(0xFF, 0xFF, 0xF0));
    g.drawString(KeyNames::KeyName(KeyL), 3, 30);
    g.drawString(KeyNames::KeyName(KeyR), 307, 30);
    reDraw(false);
}

void ZoneSumClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void ZoneSumClass::Event_Paint(Graphics& g) {
    g.drawPicture(IMG.get(), 0, 0);
    if (!mDown)
        return;
    const int W = width(), H = height();
    // Grey on the top and left with a lighter bottom and right makes the strip look pressed in.
    g.setForeColor(qRgb(0x80, 0x80, 0x80));
    g.drawLine(1, 0, W - 1, 0);
    g.drawLine(0, 1, 0, H - 1);
    g.setForeColor(qRgb(0xCC, 0xCC, 0xCC));
    g.drawLine(1, H - 1, W - 1, H - 1);
    g.drawLine(W - 1, 1, W - 1, H);
}

bool ZoneSumClass::Event_MouseDown(int, int) {
    // A contextual click leaves mDown unset, so the strip does not look pressed.
    if (isContextualClick()) {
        emit Pop();
        return false;
    }
    mDown = true;
    reDraw(false);
    return true;
}

void ZoneSumClass::Event_MouseUp(int x, int y) {
    // Cleared before Click goes out, so a listener already finds the strip released.
    mDown = false;
    // Like every button: a release away from the strip is a change of mind.
    if (x >= 0 && x <= width() && y >= 0 && y <= height())
        emit Click();
    reDraw(false);
}
