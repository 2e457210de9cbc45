#include "ui/widgets/Global_Module.h"

#include "state/Win_Manage_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/Button_Class.h"

#include <QImage>

#include <map>
#include <memory>
#include <tuple>

namespace Global_Module {

void Change_Advanced_type(int level) {
    if (level == USER_TYPE_ADV)
        return;
    USER_TYPE_ADV = level;
    // Only the multi-mode bank view shows the user level.
    if (Win_Manage_Module::NQ1_Mode == 1 && BankBrowserRepaint)
        BankBrowserRepaint();
}

int get_ValInt16(const MemoryBlock& block, int64_t offset) {
    return block.int16BE(offset);
}

int64_t get_ValInt32(const MemoryBlock& block, int64_t offset) {
    if (block.byteAt(offset) != 0)
        return -1;
    if (block.byteAt(offset + 1) != 0)
        return -1;
    return block.uint16BE(offset + 2);
}

int WheelStep(int dy) {
    const int s = Win_Manage_Module::Pref_Control[0];
    return dy < 0 ? -s : dy > 0 ? s : 0;
}

void PaintBackground_MAIN(Graphics& g, int w, int h) {
    g.setForeColor(qRgb(0x03, 0x04, 0x05));
    g.fillRect(0, 0, w, h);
}

void PaintBackground_EDIT(Graphics& g, int w, int h) {
    PaintBackground_EDIT_rect(g, 0, 0, w, h);
}

void PaintBackground_EDIT_rect(Graphics& g, int x, int y, int w, int h) {
    g.setForeColor(GetColor_EDIT());
    g.fillRect(x, y, w, h);
}

QRgb GetGrpCaptionColor() {
    return qRgb(0xF4, 0xF4, 0xF4);
}
QRgb GetColor_EDIT() {
    return qRgb(0x14, 0x16, 0x18);
}
QRgb GetColor_Label() {
    return qRgb(0xFF, 0xD8, 0xB0);
}
QRgb GetColor_Envelope_Back() {
    return qRgb(0x08, 0x08, 0x08);
}
QRgb GetColor_Envelope_Grid() {
    return qRgb(0x31, 0x31, 0x31);
}
QRgb GetColor_Envelope_Fill() {
    return qRgb(0x2D, 0x38, 0x40);
}
QRgb GetColor_Envelope_Draw() {
    return qRgb(0x79, 0x91, 0xA2);
}
QRgb GetColor_Envelope_Grid_Alt() {
    return qRgb(0x0B, 0x9C, 0xAC);
}
QRgb GetColor_Envelope_Fill_Alt() {
    return qRgb(0x0C, 0x28, 0x36);
}
QRgb GetColor_Envelope_Draw_Alt() {
    return qRgb(0x0D, 0xB7, 0xCA);
}

namespace {

// A glass is one grey of the level seen through its shape's alpha: the alpha
// alone gives it again, at a quarter of the bytes of the whole picture.
QImage glassOfAlpha(const QImage& alpha, int level) {
    QImage out(alpha.size(), QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        const uchar* from = alpha.constScanLine(y);
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = qRgba(level, level, level, from[x]);
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage alphaOf(const QImage& picture) {
    QImage alpha(picture.size(), QImage::Format_Alpha8);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        uchar* row = alpha.scanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            row[x] = uchar(qAlpha(from[x]));
    }
    return alpha;
}

} // namespace

void SetGlass_1(Graphics& g, int x, int y, int w, int h, int level) {
    if (w <= 0 || h <= 0)
        return;
    // A glass of one size and level is the same at every paint: it is made
    // once (the envelope graphs lay it over themselves at each repaint). A
    // large one (the main window's band) is kept as its alpha, the picture
    // made from it at each of its rare draws; a small one, drawn at every
    // repaint of its graph, is kept whole.
    // Pictures read anew (ForgetAll) make the glass anew.
    struct Made {
        uint64_t pictures = 0;
        QImage alpha;
        // A small glass, or one its alpha would not give again.
        std::unique_ptr<Picture> whole;
    };
    // Kept to the end of the process: no picture outlives the application's teardown.
    static auto& made = *new std::map<std::tuple<int, int, int>, Made>;
    const std::tuple<int, int, int> key{w, h, level};
    auto found = made.find(key);
    if (found == made.end() || found->second.pictures != Pictures::Generation()) {
        const std::shared_ptr<Picture> shape = Pictures::Glass_1_Mask();
        if (!shape)
            return;
        // A window resized through many widths must not keep a glass of each.
        if (made.size() >= 32)
            made.clear();
        auto glass = std::make_unique<Picture>(w, h);
        glass->mask(true)->graphics().drawPicture(shape.get(), 0, 0, w, h, 0, 0, 607, 260);
        glass->graphics().setForeColor(qRgb(level, level, level));
        glass->graphics().fillRect(0, 0, w, h);
        // Only the composed glass is drawn: its colour and mask pictures need
        // not stay, nor the shape, read again for a glass of another size.
        const QImage& composed = glass->composed();
        constexpr qsizetype kKeptWholeUpTo = 256 * 1024;
        Made kept{Pictures::Generation(), QImage(), nullptr};
        if (composed.sizeInBytes() > kKeptWholeUpTo)
            kept.alpha = alphaOf(composed);
        if (kept.alpha.isNull() || glassOfAlpha(kept.alpha, level) != composed) {
            kept.alpha = QImage();
            kept.whole = std::make_unique<Picture>(composed);
        }
        found = made.insert_or_assign(key, std::move(kept)).first;
        Pictures::Forget(PictureCatalog::Id::Glass_1_Mask);
    }
    if (found->second.whole) {
        g.drawPicture(found->second.whole.get(), x, y);
        return;
    }
    Picture drawn(glassOfAlpha(found->second.alpha, level));
    g.drawPicture(&drawn, x, y);
}

std::shared_ptr<Picture> MakeDimmer(int w, int h, int level) {
    auto dimmer = std::make_shared<Picture>(w, h);
    dimmer->graphics().setForeColor(qRgb(0, 0, 0));
    dimmer->graphics().fillRect(0, 0, w, h);
    Graphics& mask = dimmer->mask(true)->graphics();
    mask.setForeColor(qRgb(level, level, level));
    mask.fillRect(0, 0, w, h);
    return dimmer;
}

std::array<QRgb, 13> SetGridColors(int kind) {
    return SetGridColors_TVO(kind);
}

std::array<QRgb, 13> SetGridColors_TVO(int kind) {
    // Columns: kind 2, kinds 5 and 7, kind 8, every other kind.
    static constexpr QRgb kSchemes[4][10] = {
        {0x000000, 0xDDBBFF, 0x0F0F0F, 0xF8E2B1, 0xD8D8D8, 0x4F4F4F, 0x0D0D0D, 0x000000, 0x313846, 0xFFFFD2},
        {0x000000, 0xDDBBFF, 0x0F0F0F, 0xB4CDF3, 0xD8D8D8, 0x4F4F4F, 0x131E22, 0x313131, 0x313846, 0xFFFFD2},
        {0x000000, 0xDDBBFF, 0x0F0F0F, 0xD7FFFF, 0xD8D8D8, 0x4F4F4F, 0x151726, 0x313131, 0x313846, 0xFFFFD2},
        {0x333333, 0xFFFFFF, 0x0F0F0F, 0xFFFFFF, 0x999999, 0x4D4D4D, 0x141414, 0x141414, 0x696969, 0xFFFF33},
    };
    const int scheme = kind == 2 ? 0 : (kind == 5 || kind == 7) ? 1 : kind == 8 ? 2 : 3;
    std::array<QRgb, 13> colors{};
    for (int i = 0; i < 13; ++i)
        colors[i] = 0xFF000000u | (i < 10 ? kSchemes[scheme][i] : 0);
    return colors;
}

void Set_But_RGB(Button_Class& button, int kind) {
    Set_But_RGB_TVO(button, kind);
}

void Set_But_RGB_TVO(Button_Class& button, int kind) {
    button.Style = kind == 10 ? 101 : 100;
    button.TextColor = qRgb(0xFF, 0xFF, 0xFF);
    button.resize(button.width(), 20);
}

} // namespace Global_Module
