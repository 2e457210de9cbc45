/*
 * Draws a strip that sums up one layer and reports clicks on it and on its two LEDs. The setters
 * store their values in fields, draw the affected area into BUFF and ask for that rectangle to be
 * repainted. Event_Paint rebuilds the face from the fields, through MakeLayer and then Pic_Up or
 * PicDn, and copies BUFF to the screen. A press on the layer sets MDown, which selects the sunken
 * face; the release clears it and decides whether Click goes out.
 */
#include "ui/widgets/values/ButtonLayerClass.h"

#include "state/Declaration_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/skin/FlatButtonFace.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

#include <QGuiApplication>
#include <QVector>

#include <cmath>

namespace {

constexpr int kLastStoredId = 8191;
constexpr QRgb kMargin = qRgb(0x14, 0x16, 0x18);

// Where each area lies in the strip; the layer picture starts 10 further left.
constexpr QPoint kName(75, 9), kKeyMap0(235, 6), kKeyMap1(235, 18), kGain(385, 15), kZone(465, 8),
    kEnvelope(755, 5), kMuteLed(20, 20), kSoloLed(45, 20);

// The hit boxes serve both the press handler and the tool tips, and must move with the LED
// positions above.
bool inMuteLed(int x, int y) {
    return x >= 20 && x <= 32 && y >= 21 && y <= 29;
}

bool inSoloLed(int x, int y) {
    return x >= 45 && x <= 56 && y >= 21 && y <= 29;
}

// The picture stays owned by the shared LED set. The result is null for an unknown state and for
// an LED that has not been loaded.
Picture* ledPicture(bool mute, int state) {
    if (state < 0 || state > 2)
        return nullptr;
    const auto& set = mute ? Visual_Par_Module::LedRdm : Visual_Par_Module::LedYem;
    return set[size_t(state)].get();
}

// Entry 0 is skipped and the rest are read as x, y pairs, so 15 entries give 7 points.
QVector<QPoint> polygon(const std::array<int, 15>& ax) {
    QVector<QPoint> points;
    for (size_t i = 1; i + 1 < ax.size(); i += 2)
        points << QPoint(ax[i], ax[i + 1]);
    return points;
}

} // namespace

ButtonLayerClass::ButtonLayerClass(QWidget* parent) : Platform::Canvas(parent) {
    // Without tracking, moves arrive only while a mouse button is held, and the LED tool tips
    // would not follow the pointer.
    setMouseTracking(true);
    // Built at once, so a strip filled before its first paint has its gain field.
    DrawBevel(0, 50, 14);
}

ButtonLayerClass::~ButtonLayerClass() = default;

void ButtonLayerClass::Event_Open() {
    if (!BUFF) {
        // Placeholder sizes; Event_Paint swaps in pictures of the strip's size.
        BUFF = std::make_unique<Picture>(10, 10);
        BG = std::make_unique<Picture>(20, 20);
    }
}

// ---- Area pictures ----

std::unique_ptr<Picture> ButtonLayerClass::SetNameCap() const {
    auto caption = std::make_unique<Picture>(150, 18);
    Graphics& g = caption->graphics();
    g.drawPicture(Pictures::LCD_pic().get(), 0, 0, 150, 18, 0, 0, 160, 38);
    g.setForeColor(qRgb(255, 255, 255));
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setBold(true);
    g.drawString(CapName, 6, 13);
    g.setForeColor(qRgb(0, 0, 0));
    g.drawLine(0, 0, 150, 0);
    g.drawLine(0, 0, 0, 17);
    g.setForeColor(qRgb(0x5B, 0x5B, 0x5B));
    g.drawLine(0, 17, 150, 17);
    g.drawLine(149, 0, 149, 17);
    return caption;
}

std::unique_ptr<Picture> ButtonLayerClass::SetKeyMap(int slot) const {
    auto caption = std::make_unique<Picture>(120, 12);
    Graphics& g = caption->graphics();
    // One flat colour taken from the strip's tile, without its texture.
    if (const auto tile = Pictures::LaySumImg_C())
        g.drawPicture(tile.get(), 0, 0.5, 5, 5, 5, 5, 5, tile->height());
    // The colour has to be read between drawing the tile and filling, since the fill covers the
    // sampled pixel.
    g.setForeColor(QColor::fromRgb(caption->pixel(2, 2)).rgb());
    g.fillRect(0, 0, 120, 12);
    g.setForeColor(qRgb(0xD2, 0xD2, 0xD2));
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(10);
    g.setBold(false);
    if (slot == 0 || slot == 1)
        g.drawString(CapKeyMap[size_t(slot)], 0, 9);
    return caption;
}

void ButtonLayerClass::DrawBevel(int index, int width, int height) {
    if (index == 0 || index == 1)
        LabP[size_t(index)] = Visual_Par_Module::DrawBevelGlobal(width, height);
}

std::unique_ptr<Picture> ButtonLayerClass::SetGain() const {
    auto field = std::make_unique<Picture>(50, 14);
    Graphics& g = field->graphics();
    g.drawPicture(LabP[0].get(), 0, 0);
    g.setForeColor(qRgb(0xCF, 0xCF, 0xCF));
    g.setTextFont(QGuiApplication::font().family());
    g.setTextSize(11);
    g.setBold(false);
    g.drawString(CapGain, 8, 11);
    Graphics& mask = field->mask(true)->graphics();
    for (const QPoint corner : {QPoint(0, 0), QPoint(49, 0), QPoint(0, 13), QPoint(49, 13)})
        mask.setPixel(corner.x(), corner.y(), Qt::white);
    return field;
}

std::unique_ptr<Picture> ButtonLayerClass::SetKeyZone() const {
    return ZoneKeyClass::KeyZonePicture(KeyL, KeyR);
}

std::unique_ptr<Picture> ButtonLayerClass::SetASR() const {
    Picture graph(70, 17);
    Graphics& g = graph.graphics();
    g.setForeColor(Global_Module::GetColor_Envelope_Fill());
    g.fillRect(0, 0, 70, 17);
    // ASR 1 over ASR 2.
    for (const auto& [ax, fill] :
         {std::pair{&AX2, qRgb(0x49, 0x52, 0x41)}, std::pair{&AX1, qRgb(0x4B, 0x4B, 0x4B)}}) {
        g.setForeColor(fill);
        g.fillPolygon(polygon(*ax));
        g.setForeColor(qRgb(0x7F, 0x7F, 0x7F));
        g.drawPolygon(polygon(*ax));
    }
    auto frame = std::make_unique<Picture>(76, 23);
    Graphics& f = frame->graphics();
    f.setForeColor(Global_Module::GetColor_Envelope_Fill());
    f.fillRect(0, 0, 76, 23);
    Graphics_Module::DrawSunkenFrame(f, 76, 23, qRgb(0x0C, 0x0C, 0x0C));
    // The 70 x 17 graph sits 3 pixels in from each side of the 76 x 23 frame.
    f.drawPicture(&graph, 3, 3);
    return frame;
}

// Holds all but the LEDs, which each face adds itself after placing this picture.
std::unique_ptr<Picture> ButtonLayerClass::MakeLayer() const {
    const int W = width(), H = height();
    // After HideMe the strip is 5 wide and W - 20 is -15, so the lower bound of 1 keeps the
    // picture size valid.
    auto layer = std::make_unique<Picture>(qMax(1, W - 20), qMax(1, H));
    Graphics& g = layer->graphics();
    if (const auto tile = Pictures::LaySumImg_C()) {
        for (int x = 0; x <= W - 20; x += 40)
            g.drawPicture(tile.get(), x, 0);
    }
    g.setForeColor(qRgb(0xEF, 0xEF, 0xEF));
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(10);
    g.setBold(true);
    if (Index >= 0)
        g.drawString(QStringLiteral("LAYER ") + QString::number(Index + 1), 6, 14);
    // Positions are given for the strip, hence the 10 taken off: the name at 75 lands at 65 here.
    // The temporary picture lives until the call has returned.
    g.drawPicture(SetNameCap().get(), kName.x() - 10, kName.y());
    g.drawPicture(SetKeyMap(0).get(), kKeyMap0.x() - 10, kKeyMap0.y());
    g.drawPicture(SetKeyMap(1).get(), kKeyMap1.x() - 10, kKeyMap1.y());
    g.setForeColor(qRgb(0xEF, 0xEF, 0xEF));
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(10);
    g.setBold(false);
    g.drawString(QStringLiteral("Level"), 387, 11);
    g.drawPicture(SetGain().get(), kGain.x() - 10, kGain.y());
    g.drawPicture(SetKeyZone().get(), kZone.x() - 10, kZone.y());
    g.drawPicture(SetASR().get(), kEnvelope.x() - 10, kEnvelope.y());
    return layer;
}

// ---- Faces ----

void ButtonLayerClass::Pic_Up() {
    const int W = width(), H = height();
    BG = MakeLayer();
    Graphics& b = BG->graphics();
    b.drawPicture(ledPicture(true, Mute), kMuteLed.x() - 10, kMuteLed.y());
    b.drawPicture(ledPicture(false, Solo), kSoloLed.x() - 10, kSoloLed.y());
    Graphics& g = BUFF->graphics();
    // The margins are filled 20 wide and the layer, drawn from x 10 on, covers their inner halves,
    // so the layer must come second.
    g.setForeColor(kMargin);
    g.fillRect(0, 0, 20, H);
    g.fillRect(W - 20, 0, 20, H);
    g.drawPicture(BG.get(), 10, 0);
}

void ButtonLayerClass::PicDn(bool repaint) {
    const int w = width() - 20, H = height();
    Picture pressed(qMax(1, w), qMax(1, H));
    Graphics& p = pressed.graphics();
    // One pixel right and down, which makes the content sink and leaves row 0 and column 0 to the
    // edge lines.
    p.drawPicture(MakeLayer().get(), 1, 1);
    p.setForeColor(FlatButtonFace::Offset(RC, GC, BC, 96));
    p.drawLine(1, H - 1, w - 2, H - 1);
    p.drawLine(w - 1, 1, w - 1, H - 2);
    p.setForeColor(FlatButtonFace::Offset(RC, GC, BC, -96));
    p.drawLine(0, 1, 0, H - 2);
    p.drawLine(1, 0, w - 2, 0);
    Graphics& mask = pressed.mask(true)->graphics();
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, H - 1), QPoint(w - 1, H - 1)})
        mask.setPixel(corner.x(), corner.y(), Qt::white);
    // The LEDs do not sink with the layer.
    p.drawPicture(ledPicture(true, Mute), kMuteLed.x() - 10, kMuteLed.y());
    p.drawPicture(ledPicture(false, Solo), kSoloLed.x() - 10, kSoloLed.y());
    BUFF->graphics().drawPicture(&pressed, 10, 0);
    // Event_Paint passes false because it copies the buffer itself right afterwards; a request
    // from there would set off another paint.
    if (repaint)
        reDrawRect(10, 0, w, H, false);
}

void ButtonLayerClass::Event_Paint(Graphics& g) {
    Open();
    const int W = width(), H = height();
    // A new size needs a new buffer; what the setters drew into the old one is drawn again from
    // the fields below.
    if (W != gwidth || H != gHeight) {
        BUFF = std::make_unique<Picture>(qMax(1, W), qMax(1, H));
        gwidth = W;
        gHeight = H;
        BG = std::make_unique<Picture>(qMax(1, W - 20), qMax(1, H));
        DrawBevel(0, 50, 14);
    }
    if (MDown)
        PicDn(false);
    else
        Pic_Up();
    g.drawPicture(BUFF.get(), 0, 0);
}

// ---- Setters ----

void ButtonLayerClass::showArea(const Picture* picture, int x, int y) {
    // Callers store the value first: the next paint redraws the face from the fields and would
    // otherwise bring back the old area.
    Open();
    BUFF->graphics().drawPicture(const_cast<Picture*>(picture), x, y);
    reDrawRect(x, y, picture->width(), picture->height(), false);
}

void ButtonLayerClass::Set_KeyZone(int low, int high) {
    KeyL = low;
    KeyR = high;
    showArea(SetKeyZone().get(), kZone.x(), kZone.y());
}

void ButtonLayerClass::Set_NameCap(const QString& name) {
    // A name that begins with three spaces is replaced by the name of key map 0. Set_KeyMap for
    // slot 0 has to run first, as it fills mCapName but does not redraw the name.
    CapName = name.startsWith(QLatin1String("   ")) ? mCapName : name;
    showArea(SetNameCap().get(), kName.x(), kName.y());
}

void ButtonLayerClass::Set_Gain(const QString& text) {
    CapGain = text;
    showArea(SetGain().get(), kGain.x(), kGain.y());
}

void ButtonLayerClass::Set_ASR(int d1, int a1, int r1, int d2, int a2, int r2) {
    // Times are scaled in single precision and cut toward zero.
    static constexpr float k = 0.09485095f;
    // Each x is cut before the next time is added, so fractions are not carried on. With d 100, a
    // 50 and r 100 the corners lie at x 10, 14 and 23.
    const auto shape = [](std::array<int, 15>& ax, int d, int a, int r, int peak) {
        const int x1 = int(std::trunc(float(d) * k + 1.0f));
        const int x2 = int(std::trunc(float(a) * k + float(x1)));
        const int x3 = int(std::trunc(float(r) * k + float(x2)));
        ax = {0, 1, 16, 1, 12, x1, 12, x2, peak, x3, 12, 68, 12, 68, 16};
    };
    shape(AX1, d1, a1, r1, 1);
    // A peak of 0 puts the second shape's tip one row above that of the first, which is painted
    // over it.
    shape(AX2, d2, a2, r2, 0);
    showArea(SetASR().get(), kEnvelope.x(), kEnvelope.y());
}

void ButtonLayerClass::Set_KeyMap(int slot, int id) {
    if (slot != 0 && slot != 1)
        return;
    // Only ids the store holds are looked up; an empty slot has no name.
    QString name;
    if (id >= 1 && id <= kLastStoredId && WidgetProviders::Store)
        if (const auto stored = WidgetProviders::Store->Name(WidgetStore::Kind::KeyMap, id))
            name = QString::fromLatin1(*stored);
    if (slot == 0)
        mCapName = id >= 1 ? name : QString();
    // Id 12 with the name Piano shows as 12 Piano. An id above the stored range shows its number
    // without a name, and one below 1 clears the text.
    CapKeyMap[size_t(slot)] = id >= 1 ? QString::number(id) + QLatin1Char(' ') + name : QString();
    showArea(SetKeyMap(slot).get(), slot == 0 ? kKeyMap0.x() : kKeyMap1.x(),
             slot == 0 ? kKeyMap0.y() : kKeyMap1.y());
}

void ButtonLayerClass::showLed(bool mute) {
    Picture* led = ledPicture(mute, mute ? Mute : Solo);
    // A hidden strip loses nothing here: the state is already stored and the next paint reads it.
    if (!isVisible() || !led)
        return;
    showArea(led, mute ? kMuteLed.x() : kSoloLed.x(), mute ? kMuteLed.y() : kSoloLed.y());
}

void ButtonLayerClass::Set_Mute(int state) {
    if (state < 0 || state > 2)
        return;
    Mute = state;
    showLed(true);
}

void ButtonLayerClass::Set_Solo(int state) {
    if (state < 0 || state > 2)
        return;
    Solo = state;
    showLed(false);
}

void ButtonLayerClass::HideMe() {
    setVisible(false);
    resize(5, height());
    move(-100, y());
}

void ButtonLayerClass::ShowMe() {
    // Placed and sized while still hidden, so the strip does not flash up narrow or at the
    // position HideMe gave it.
    move(30, y());
    resize(854, height());
    setVisible(true);
}

void ButtonLayerClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void ButtonLayerClass::reDrawRect(int x, int y, int width, int height, bool eraseBackground) {
    invalidateRect(x, y, width, height, eraseBackground);
}

// ---- Mouse ----

bool ButtonLayerClass::Event_MouseDown(int x, int y) {
    if (Declaration_Module::WinCopyLayer_Win >= 1)
        return false;
    // Cleared before the early returns, so the release after a menu or LED press finds MDown false
    // and does not count as a click.
    DraG = false;
    MDown = false;
    if (isContextualClick()) {
        emit Pop(x, y);
        return true;
    }
    if (inMuteLed(x, y)) {
        // State 2 also goes to 0. The LED is not redrawn at this point; that takes Set_Mute or the
        // next paint.
        Mute = Mute == 0 ? 1 : 0;
        emit PopMute(Mute);
        return true;
    }
    if (inSoloLed(x, y)) {
        Solo = Solo == 0 ? 1 : 0;
        emit PopSolo(Solo);
        return true;
    }
    if (x < 70)
        return false;
    MDown = true;
    Open();
    // Drawing straight into the buffer needs one that already has the strip's size.
    if (gwidth == width() && gHeight == height())
        PicDn(true);
    else
        reDraw(false); // the next paint builds the buffer and shows it pressed
    return true;
}

void ButtonLayerClass::Event_MouseUp(int x, int y) {
    if (!MDown)
        return;
    // Cleared before the repaint and Click, so both find the layer released.
    MDown = false;
    reDraw(false);
    const int W = width(), H = height();
    if (x < 0 || x > W || y < 0 || y > H)
        return;
    // Releases in the LED corner and on the 20 pixel edges give no Click. On a strip 854 wide that
    // leaves x 21 to 833 above y 21, and 70 to 833 from there down.
    if (y >= 21 && x <= 69)
        return;
    if ((x >= 0 && x <= 20) || (x >= W - 20 && x <= W))
        return;
    emit Click();
}

void ButtonLayerClass::Event_MouseMove(int x, int y) {
    setToolTip(inMuteLed(x, y)   ? QStringLiteral("Mute")
               : inSoloLed(x, y) ? QStringLiteral("Solo")
                                 : QString());
}
