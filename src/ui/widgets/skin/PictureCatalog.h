#pragma once

#include <QStringView>

#include <cstdint>
#include <iterator>

// The table of every picture file: name, file, size, frames, how the accessor
// treats it and how our generator draws it. The rows live in
// PictureCatalog.def; the program, the tests and tools/picgen all read them
// from here.
namespace PictureCatalog {

enum class Variant : uint8_t { Plain, WhiteTransparent, Masked };

// The generator's painters; the rows' a and b say what each one draws.
enum class Paint : uint8_t {
    WheelBody,
    WheelThumb,
    TinyThumb,
    PianoWhite,
    PianoBlack,
    AlgBlockFace,
    AlgBlockLayout,
    AlgInOut,
    AlgBox,
    Pipe,
    FmAlg,
    Arrow,
    FxModBadge,
    FxBoxSlot,
    RackFace,
    SetImg,
    RouteFace,
    Drawbar,
    MaskOf,
    EnvSuv,
    Logo,
    OctaveSmall,
    Keyboard127,
    ScrollEnd,
    ScrollThumb,
    ButtonCap,
    RubberFace,
    RubberMask,
    MsButton,
    MsCheck,
    SlvArrow,
    SlvTrack,
    GridThumb,
    SeqStep,
    SeqMarker,
    Led,
    RoundLed,
    LedLadder,
    LedSegment,
    ConnectedIcon,
    LcdGlass,
    LcdFrame,
    LcdStamp,
    LcdZone,
    LayerTile,
    Category,
    MixStrip,
    MixFx,
    MixLabel,
    EditCorner,
    SendSwitch,
    Brushed,
    AlumBar,
    BankBar,
    KbdLogo,
    ValueTexture,
    GlassMask,
    DrawbarBack,
    FrameCorner,
    Splash,
    TrackPiece,
    SliderThumb,
    SuvArea,
    Knob,
    KnobStamp,
    KnobShadow,
};

enum class Id : int {
#define PICTURE(name, file, w, h, frames, variant, link, paint, a, b) name,
#include "ui/widgets/skin/PictureCatalog.def"
#undef PICTURE
    none
};

struct Entry {
    const char* name;
    const char* file;
    int width;
    int height;
    int frames;
    Variant variant;
    Id link;
    Paint paint;
    int a;
    int b;
};

inline constexpr Entry kEntries[] = {
#define PICTURE(name, file, w, h, frames, variant, link, paint, a, b)                                        \
    {#name, file, w, h, frames, Variant::variant, Id::link, Paint::paint, a, b},
#include "ui/widgets/skin/PictureCatalog.def"
#undef PICTURE
};

inline constexpr int kCount = int(std::size(kEntries));
static_assert(kCount == int(Id::none));

inline constexpr const Entry& Get(Id id) {
    return kEntries[int(id)];
}
// The entry of a picture by its accessor name, or null.
const Entry* Find(QStringView name);
Id IdOf(const Entry& entry);

// The masks the start-up sequence gives twelve pictures, in its order; a step
// without a mask sets the picture's transparency mode to 1 instead.
struct MaskStep {
    Id picture;
    Id mask;
};
inline constexpr MaskStep kStartupMasks[] = {
    {Id::Knob_NQ2_46_Filmstrip, Id::Knob_TK3_46_Filmstrip_mask},
    {Id::Knob_NQ2_46_Filmstrip_pan, Id::Knob_TK3_46_Filmstrip_pan_mask},
    {Id::Knob_TK3_Stamp, Id::none},
    {Id::Knob_Vekko_x432pxShadow, Id::Knob_Vekko_x432pxShadow_Mask},
    {Id::LCD_frame, Id::LCD_frame_mask},
    {Id::slidHPX, Id::slidHPX_mask},
    {Id::slidVPX, Id::slidVPX_mask},
    {Id::SuvNQ2Tmb_V, Id::SuvNQ2Tmb_V_mask},
    {Id::SuvNQ2Tmb_H, Id::SuvNQ2Tmb_H_mask},
    {Id::SuvTmb, Id::SuvTmb_mask},
    {Id::iLed_Round_White_OFF, Id::iLed_Round_White_OFF_Mask},
    {Id::iLed_Round_White_ON, Id::iLed_Round_White_OFF_Mask},
    {Id::iconnected, Id::iconnected_mask},
};

} // namespace PictureCatalog
