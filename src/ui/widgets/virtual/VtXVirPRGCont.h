#pragma once

#include "ui/widgets/virtual/VtxOwnerKeys.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class Picture;
struct VtxCall;

// Geometry and pictures that differ between the kinds of parameter control
// (program pages, effect modulation, controller, pads). The program pages use
// the defaults; a derived kind passes its own set to the constructor.
struct VtxKindParams {
    // Vertical slider: the track is Height - KnTop - vTrackReserve long, the
    // thumb travels vTravelReserve pixels less than Height - KnTop.
    int vTrackReserve = 26;
    int vTravelReserve = 42;
    // Horizontal slider: the thumb travels SliderSize - hTravelReserve.
    int hTravelReserve = 38;
    // Drawbar: track Height - KnTop - drawbarTrackReserve, travel
    // Height - KnTop - drawbarTravelReserve.
    int drawbarTrackReserve = 16;
    int drawbarTravelReserve = 32;
    // Knob: the sweep in degrees and the degrees per filmstrip frame.
    float knobSweep = 290.0f;
    float knobDegreesPerFrame = 5.3f;
    // Top of the knob graphic and of its background in the face.
    int knobTop = 14;
};

// The window-less parameter control of the editor pages: a knob, slider, value
// box, label button, LED, picture button or drawbar that draws itself into its
// own face picture. A host canvas draws the face at (Left, Top) and forwards
// pointer, wheel and key events with two context integers (channel and layer,
// or 0 and the zone on the multi pages). A value the user chooses goes at once
// to the owner of the control's domain (VtxOwners.h); what the control shows
// is read back from the model whenever the host paints.
//
// Control kinds (CntType): 0 value box, 1 LED, 2 horizontal slider, 3 knob,
// 4 vertical slider, 5 label button, 11 picture button, 77 drawbar, 100
// modulated effect parameter. DomainType holds a VtxOwners::Domain code; the
// control's route (its row's, or RouteOf its domain and group) names the
// owners that hear it.
class VtXVirPRGCont {
public:
    VtXVirPRGCont();
    explicit VtXVirPRGCont(const VtxKindParams& kind);
    virtual ~VtXVirPRGCont();
    VtXVirPRGCont(const VtXVirPRGCont&) = delete;
    VtXVirPRGCont& operator=(const VtXVirPRGCont&) = delete;

    // The record. Integers are 64-bit, colours opaque QRgb values.
    int64_t mValue = 0;
    int64_t Min = 0;
    int64_t Max = 0;
    float Range = 0; // sliders, drawbar: values per pixel of travel; knob: Max - Min
    QString ValueLabel;
    int64_t Param = 0;
    int64_t CntType = 0;
    int64_t SliderZone = 0;
    int64_t Offset = 0;
    int64_t KnobIndex = 0; // knob: the frame last painted; label button: the x of the press
    int64_t KnLeft = 0;
    int64_t CapLeft = 0;
    std::shared_ptr<Picture> LabP;
    int64_t Align = 0;
    int64_t KnTop = 0;
    int64_t BackValue = 0; // value at the press of a drag; at set-up the label surface number
    int64_t SliderSize = 0;
    bool HasBevel = false;
    int64_t nValue = 0; // the value last shown; -999 = none yet
    int64_t ValueLabWidth = 0;
    int64_t ParamType = 0; // 567: a modulation-source list, which the wheel does not step
    int64_t EQT = 0;
    int64_t MixP = 0; // the DSP block 0..3 of a DSP-block control
    int64_t Domain = 0;
    QRgb LayParCaptionColor = 0xFF000000;
    QRgb LayParCntColor = 0xFF000000;
    int64_t LayParCntFontSize = 0;
    QRgb LayParLabColor = 0xFF000000;
    int64_t DownB = 0;
    int64_t sValue = 0;
    int64_t Cur_X = 0;
    int64_t Cur_Y = 0;
    bool DB_ON = false;
    QString caption;
    bool HasCaption = false;
    int64_t XPM = 0;
    int64_t xIndex = 0;
    float ScaleWN = 0;
    std::shared_ptr<Picture> ImageQ;
    int64_t width = 0;
    int64_t Height = 0;
    int64_t Left = 0;
    int64_t Top = 0;
    QString HelpTag;
    bool Visible = false;
    int64_t Group = 0;
    int64_t DomainType = 0;
    int64_t BackStyle = 0;
    bool FXMoD = false;
    int64_t FXnoIndex = 0;
    int64_t mcntTypex = 0;
    int64_t FXPmIndex = 0;
    int64_t Unit_type = 0;
    int64_t Display_Type = 0;
    int64_t BoxNo = 0;
    int64_t NRPN_i = 0;
    int64_t NRPN_s = 0;
    int64_t NRPN_p = 0;
    int64_t KnobType = 0;
    QRgb SliderColor = 0xFF202020;
    int64_t SliderType = 0;
    bool BlockDragSend = false; // organ pages: changes are stored, the page sends later
    bool DragON = false;
    bool isMOD = false;
    int64_t NRPN_d = 0;
    int64_t NRPN_l = 0;
    bool popmode_modal = false;
    int64_t iValue = -3;
    // Set before InitBounds by the tables of pages that are not open: the
    // face pictures are then made when the control is first drawn or touched.
    bool LazyFace = false;
    // The control has a face, made or still to be made.
    bool hasFace() const { return ImageQ || m_facePending; }
    // The face is still to be made (see LazyFace).
    bool FacePending() const { return m_facePending; }

    // Set by a host for the duration of a press that is a contextual click
    // (secondary button, or Control-click on macOS).
    static inline bool ContextualPress = false;
    // The active control's key handler as the editor windows' common key
    // handler calls it: Return, Enter and the arrows go to Active.
    static bool ActiveKeyDown(int64_t channel, int64_t layer, const QString& key);

    // The control's domain, from its DomainType code.
    VtxOwners::Domain domain() const { return VtxOwners::DomainOf(DomainType); }
    // The owners that hear the control: the route its row named, or else the
    // one of its domain and group.
    VtxOwners::Route ownerRoute() const;
    // A row's route; setting the control up again (InitParams, SetCont,
    // InitFXR) drops it.
    void SetOwnerRoute(const VtxOwners::Route& route) { m_route = route; }

    // The control keys go to: the last one the pointer moved over, while it
    // is ready for keys (New_ProgramModule::VTXACT and ACT_READY).
    static inline VtXVirPRGCont* Active = nullptr;
    static inline bool ActiveReady = false;

    // The kind's geometry constants.
    const VtxKindParams& kindParams() const { return m_kind; }

    // Virtual operations; channel and layer are the host's context integers,
    // x and y the pointer in the host's coordinates.
    virtual void SetMinMax(int64_t min, int64_t max);
    virtual void Repaint();
    virtual void PutValue(int64_t channel, int64_t layer, int64_t value);
    virtual void SetCaption(const QString& text);
    // True when the host should send the drags and the release to this control.
    virtual bool EH_MouseDown(int64_t channel, int64_t layer, int64_t x, int64_t y);
    virtual void EH_MouseUp(int64_t channel, int64_t layer, int64_t x, int64_t y);
    virtual void EH_MouseDrag(int64_t channel, int64_t layer, int64_t x, int64_t y);
    virtual void EH_GotFocus(int64_t channel, int64_t layer);
    // True when the wheel step was consumed.
    virtual bool EH_MouseWheel(int64_t channel, int64_t layer, int64_t x, int64_t y, int64_t delta);
    virtual void EH_LostFocus(int64_t channel, int64_t layer);
    virtual void InitBounds(int64_t left, int64_t top, int64_t width, int64_t height, bool visible,
                            int64_t backStyle);
    // The seventh argument is accepted for the tables' sake and not used.
    virtual void InitParams(int64_t xIndex, const QString& caption, int64_t domainCode, int64_t min,
                            int64_t max, int64_t subDomain, int64_t unused, int64_t paramType, int64_t param,
                            int64_t group, int64_t tag);
    virtual void InitApear(int64_t kind, int64_t valueLabWidth, int64_t align, bool hasBevel, bool hasCaption,
                           int64_t sliderSize);
    virtual void CEXE_Show_Menu(int64_t channel, int64_t layer, int64_t xIndex, int64_t value, int64_t dx,
                                int64_t dy);
    // key: the key's text, its first character code telling 3, 13 and 28 to 31.
    virtual bool EH_KeyDown(int64_t channel, int64_t layer, const QString& key);
    virtual void PROPERT();
    virtual std::shared_ptr<Picture> ImageX(int64_t channel, int64_t layer);
    // The value ImageX would show, read as it reads it, the face left as it
    // is: the next ImageX paints it.
    int64_t ShownValue(int64_t channel, int64_t layer);
    virtual void EH_MouseMove(int64_t channel, int64_t layer, int64_t x, int64_t y);
    virtual void Show_Menu(int64_t channel, int64_t layer, int64_t x, int64_t y);
    virtual void SetFXMOD(bool on);
    virtual void SetParamFXC(int64_t algorithm, int64_t parameter);
    virtual void InitializeFX(int64_t algorithm, int64_t parameter);
    virtual void SetValueFXR();
    virtual void InitFXR(int64_t box, int64_t parameter, int64_t width, int64_t height);
    virtual void MFX_SetParam_X(int64_t algorithm, int64_t parameter);
    virtual void MFX_SetParam_D(int64_t algorithm, int64_t parameter);
    virtual void SetCont(int64_t xIndex, const QString& caption, int64_t min, int64_t max, int64_t domainCode,
                         int64_t group, int64_t s, int64_t i, int64_t p, int64_t param);
    virtual QString ValueText(int64_t channel, int64_t layer);
    virtual void PaintDrawBar();
    virtual std::shared_ptr<Picture> AddShadow(int64_t w, int64_t h, int64_t level, int64_t count,
                                               int64_t step);
    virtual void SetParamGlass(const std::shared_ptr<Picture>& background);
    virtual void Indic_SliderCobV();
    virtual void Indic_SliderTvoV();
    virtual void CEXE_ValueChanging(int64_t channel, int64_t layer, int64_t xIndex, int64_t value);
    virtual bool ToggleValue(int64_t channel, int64_t layer);
    virtual void Indic_SliderNQ2V(int64_t trackLength);
    virtual int64_t FXM_Exceptions();
    virtual void set_NRPN(int64_t d, int64_t l, int64_t s, int64_t i, int64_t p);
    // Sends the value as one edit message at the stored address; false (logged,
    // nothing sent) when a byte would leave 0..127.
    virtual bool send_NRPN(int64_t channel, int64_t value);
    virtual int64_t getValue(int64_t channel, int64_t layer);
    // The value getValue gives, read from the model without being shown: a
    // host that only decides with it (a mode, a hidden row) makes no face.
    int64_t ReadValue(int64_t channel, int64_t layer);
    virtual std::shared_ptr<Picture> Image_X(int64_t channel, int64_t layer);

    // Value model and stepping.
    void Increment(int64_t channel, int64_t layer, int64_t steps);
    void Increase(int64_t channel, int64_t layer, int64_t steps);
    void SetValue(int64_t channel, int64_t layer, int64_t value);
    void SetValueVIR(int64_t channel);
    QString FindLabel(int64_t channel, int64_t layer, int64_t value);
    int64_t FindNext(int64_t channel, int64_t layer, int64_t value, int64_t direction);

    // Pointer helpers and focus feedback.
    int64_t GetValueK(int64_t x, int64_t y);
    int64_t GetValueV(int64_t y);
    int64_t GetValueH(int64_t x);
    void InFocus();
    void Outfocus();

    // Reports to the owner of the control's domain.
    void CEXE_ValueChanged(int64_t channel, int64_t layer, int64_t xIndex, int64_t value);
    void CEXE_MouseUp(int64_t channel, int64_t layer, int64_t xIndex, int64_t value);
    void CEXE_RightClick(int64_t channel, int64_t layer, int64_t xIndex, int64_t value);
    // The value-entry pop-up that Enter, Return and clicks on a value text ask for.
    virtual void CEXE_PopCnt(int64_t channel, int64_t layer, int64_t xIndex, int64_t value);
    // The deferred send of the organ page's timer: the last value this control
    // held back, with the channel and layer of that edit (not those current
    // when the timer fires). Nothing when no value is held back.
    void CEXE_SendHeld();
    bool hasHeldSend() const { return m_held; }

    // Appearance set-up by domain.
    void InitPRG();
    void InitCOM();
    void InitMST();
    void InitSTP();

    // Value display by domain.
    void SetValueLAY(int64_t channel, int64_t layer);
    void SetValueCOM(int64_t channel);
    void SetValueRQ8(int64_t channel);
    void SetValueMST();
    void SetValueSTP();
    void SetValueARP();
    void SetValueFXF();

    // Face painters.
    void DrawBevel(int64_t w, int64_t h);
    void PaintLed();
    void PaintKnob_NQ2();
    void PaintSlidV_NQ2();
    void PaintSlidH_NQ2();
    // Draws a value text by the control's domain; a kind with its own texts
    // picks its painter.
    virtual void ValueLab(const QString& text);
    void ValueLabPRG(const QString& text);
    void ValueLabFXF(const QString& text);
    void ValueLabCOM(const QString& text);
    void ValueLabRQ8(const QString& text);
    void ValueLabMST(const QString& text);
    void ValueLabSTP(const QString& text);
    void ValueLabFXR(const QString& text);
    void PicDn();
    void PicUp();

protected:
    // What a change of a parameter tells the owner of key.
    VtxCall changeCall(const VtxOwners::Key& key, int64_t channel, int64_t layer, int64_t index);
    // What focus feedback speaks for a control that is not an LED.
    virtual QString focusText() const;
    // Reads the model's value and shows it; false when the model has none.
    bool showReadBack(int64_t channel, int64_t layer);

    // Shared with the derived kinds.
    void setUpAppearance(bool measureCaption);
    // Where the caption's baseline starts, by kind and alignment; false: the
    // caption is not drawn. Texts are measured in the caption's font.
    virtual bool captionAt(int64_t& x, int64_t& y);
    // The value a knob, slider or drawbar shows: one from outside its range
    // shows as the range's nearer end, in its position and its text. Value
    // boxes and the other kinds show the value as it is.
    int64_t shownValue() const;
    // Makes a face still to be made; throws when the control has none.
    void requireFace();
    // Reads the value with painting held, as ImageX does before it paints.
    int64_t readHeld(int64_t channel, int64_t layer);
    // What a value the user chose does: by default the domain owner hears it;
    // a kind that sends its own edits overrides it.
    virtual void report(int64_t channel, int64_t layer, int64_t value);
    bool beginDisplay();
    bool clampsShown() const;
    // The value box rules: below the range the number shows (true: shown,
    // nothing more to do); above it an empty text becomes the number.
    bool showBoxBelowRange();
    QString boxText(const QString& text) const;
    enum class Member { LAY, COM, RQ8, MST, STP, ARP, FXF, CCS };
    void display(Member member, int64_t channel, int64_t layer);
    std::optional<QString> memberText(Member member, int64_t channel, int64_t layer);
    void afterShown(int64_t channel, int64_t layer);
    // The value store read of getValue and ValueText; none: no source.
    std::optional<int64_t> readBack(int64_t channel, int64_t layer);
    void refreshRange(int64_t channel, int64_t layer);
    void valueLabScheme(int painter);
    void drawKnobStrip();
    void restoreFrame();
    // Puts the face's own background back under a part about to be painted
    // (the caption too, where it crosses the part), so a part that blends
    // over what lies under it looks the same however often it is painted.
    // The focus outline, while shown, is kept.
    void putBackUnder(int x, int y, int w, int h);
    bool m_focusDrawn = false;
    // Set while ImageX reads the value: the read sets what the face shows
    // (value, text) and ImageX paints it once, instead of the read painting
    // it and ImageX painting it again.
    bool m_paintHeld = false;
    // The text the face is to show: drawn now, or only set while held.
    void showText(const QString& text);

    VtxKindParams m_kind;
    std::optional<VtxOwners::Route> m_route;
    // The face's background as InitBounds or SetParamGlass left it, so a new
    // caption can erase the old one.
    std::shared_ptr<Picture> m_backdrop;
    int m_captionX = 0, m_captionY = 0, m_captionW = 0, m_captionH = 0;
    // What a knob stands on (the face put back around it, the stamp, the
    // ground and the shadow), the same at every value: kept with what it was
    // drawn from, and copied while that stays.
    struct KnobBase {
        QRect place;
        qint64 backdrop = 0;
        int64_t backStyle = 0;
        int64_t left = 0;
        QString caption;
        int64_t captionLeft = 0;
        QRect captionPlace;
        QRgb captionColor = 0;
        bool hasCaption = false;
        uint64_t pictures = 0;
        bool operator==(const KnobBase&) const = default;
    };
    KnobBase m_knobBaseFor;
    QImage m_knobBase;
    bool m_knobBaseOpaque = false; // its pixels were known opaque when it was copied
    // A face still to be made: InitBounds' background, and the caption when
    // one was set meanwhile. Texts are measured as the face's drawing surface
    // would measure them then.
    void makeFace();
    int measuredWidth(const QString& text);
    bool m_facePending = false;
    bool m_captionPending = false;
    QString m_measureFont = QStringLiteral("Arial");
    int m_measureSize = 12;
    // A held-back organ change: its channel and layer.
    bool m_held = false;
    int64_t m_heldChannel = 0;
    int64_t m_heldLayer = 0;

private:
    // What a face painter reads, and the face's content key once painted: a
    // paint of the same on an untouched, settled face draws nothing, so the
    // host draws the face it already drew.
    struct FaceShown {
        int64_t type, value, min, max, knobType, backStyle, left, width, height, knLeft, knTop, sliderZone,
            sliderType, downB, xIndex, align, offset, capLeft, labWidth, fontSize, backValue, domainType;
        float range;
        QRgb sliderColor, textColor, labColor;
        bool bevel;
        const Picture* label;
        const Picture* surface;
        uint64_t pictures;
        QString text;
        qint64 faceKey;
        bool operator==(const FaceShown&) const = default;
    };
    std::optional<FaceShown> faceShown();
    std::optional<FaceShown> m_faceShown;
    bool m_faceSettled = false;
    // Paints of the same that still changed the face; past a few, it is
    // painted as it is without looking.
    int m_faceUnsettled = 0;
};
