#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class Graphics;
class Picture;

// The single-parameter canvas control shared by the layer parameter control,
// the multi control and the grouped layer control: one value inside Min..Max
// shown as a value box (0), LED (1), horizontal slider (2), knob (3),
// vertical slider (4) or value field (5). It keeps the value it shows, turns
// mouse and wheel input into values and reports them; the owner stores them
// and echoes the model's value back through SetValue. The three controls
// differ in a few rules, which their classes choose through Rules.
class ParameterControl : public Platform::Canvas {
    Q_OBJECT
public:
    enum Kind : int64_t { ValueBox = 0, Led = 1, SliderH = 2, Knob = 3, SliderV = 4, ValueField = 5 };

    // The record; colours opaque.
    int64_t mValue = 0;
    int64_t Min = 0;
    int64_t Max = 0;
    float Range = 0;
    QString ValueLabel;
    int64_t Param = 0;
    int64_t CntType = 0;
    int64_t ValueLabIndex = 0;
    int64_t SliderZone = 0;
    int64_t Offset = 0;
    int64_t KnobIndex = 0;
    int64_t KnLeft = 0;
    int64_t CapLeft = 0;
    std::shared_ptr<Picture> LabP;
    int64_t Align = 0;
    int64_t KnTop = 0;
    int64_t BackValue = 0;
    int64_t SliderSize = 0;
    bool HasBevel = false;
    int64_t nValue = -999;
    int64_t ValueLabWidth = 0;
    int64_t ParamType = 0;
    int64_t EQT = 0;
    int64_t MixP = 0;
    int64_t Domain = 0;
    QRgb LayParCaptionColor = qRgb(0xCB, 0xCB, 0xCB);
    QRgb LayParCntColor = qRgb(0xE8, 0xE8, 0xE8);
    int64_t LayParCntFontSize = 11;
    QRgb LayParLabColor = qRgb(0xBB, 0xF3, 0xFD);
    int64_t DownB = 0;
    int64_t sValue = 0;
    int64_t Cur_X = 0;
    int64_t Cur_Y = 0;
    bool DB_ON = false;
    QString caption;
    bool HasCaption = false;
    int64_t KnobType = 0;
    QRgb SliderColor = qRgb(0x14, 0x14, 0x16);
    // Position in the owner's control array; -1 for a single control.
    int Index = -1;

    // The wheel searches take their texts from the label families: the
    // catalogue's label of a layer parameter, and the value text of a
    // parameter on a layer (without that family, the layer texts on the
    // channel being edited). Empty texts are skipped; without a family nothing
    // has a text.
    // Whether stored keymap number n holds data; unset, the object store is asked.
    static inline std::function<bool(int64_t keymap)> KeymapHoldsData;

    int64_t Value() const { return mValue; }
    // Shows the value without a report.
    void setValue(int64_t v);
    int64_t ValueQ() const { return mValue; }
    // Shows the value and reports it.
    void setValueQ(int64_t v);

    // Lays the control out for its kind; runs when it opens.
    virtual void Init();
    void SetMinMax(int64_t min, int64_t max, bool redraw);
    // Shows a value of the model: never reports.
    virtual void SetValue(int64_t v);
    // Takes a value chosen outside the control (the value-entry pop-up).
    virtual void PutValue(int64_t v);
    virtual void Increment(int64_t step);
    void reDraw(bool eraseBackground);

    int64_t GetValueH(int64_t p) const;
    int64_t GetValueV(int64_t p) const;
    int64_t GetValueK(int64_t x, int64_t y) const;
    // Builds the bevelled value-label picture w x h into LabP.
    void DrawBevel(int w, int h);

    // Draws the whole control (Event_Paint calls it).
    void Repaint(Graphics& g);

    // The rules that tell the three controls apart.
    struct Rules {
        bool captionAlways = false; // caption drawn for every kind (else value box and LED, when HasCaption)
        bool noCaption = false;     // never a caption
        bool boxIgnoresCaptionStrip = true;  // value box, Align 0: presses above y 14 are not taken
        bool centredBox = false;             // value box, Align 0: the box at the top, centred
        bool align2Yellow = true;            // value box, Align 2: centred at the top, bold yellow
        bool boxUnderCaptionCentred = false; // value box, Align 0: under the caption, centred
        bool knobHitTest = true;             // knob: presses only over the 50-pixel knob
        bool fieldHitTest = true;            // value field: presses only over the label
        bool fieldTopAlign0 = false;         // value field, Align 0: KnTop 0 (else 13)
        bool fieldCentredAlign0 = true;      // value field, Align 0: centred (else at the left)
        bool mouseUpAfterDrag = true;        // value field: Mouse_UP after a drag
        bool sliderTexts = false;            // sliders draw their value text
        bool putStores = true;               // PutValue stores the value before reporting
        bool wheelSearches = true;           // the wheel searches texts by Domain
        bool wheelNeedsArray = false;        // the wheel only acts in a control array
    };

signals:
    void ValueChanged(int64_t value);
    void ShowMenu();
    void Right_Click();
    void Mouse_UP(int64_t value);
    void Pop_Cnt();

protected:
    explicit ParameterControl(const Rules& rules, QWidget* parent = nullptr);

    // The reports of a step, for the kinds of control that differ there.
    virtual void afterStep();
    // Moves a control-source value off the values that have no source.
    static int64_t SkipSourceGap(int64_t parameter, int64_t v);
    // One wheel-like step in a direction, with the text searches.
    void Increase(int64_t direction);
    // Opens the canvas value-entry pop-up for this control with a list key.
    void openValueEntry(const QString& key, int64_t number);

    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    void Event_LostFocus() override { reDraw(false); }

    const Rules m_rules;

private:
    void report(int64_t v);
    bool searchStep(int64_t step);
    int ledWidth() const;
    int ledHeight() const;
    void paintCaption(Graphics& g);
    void paintValueLabel(Graphics& g);
    void paintKnob(Graphics& g);
    void paintLed(Graphics& g);
    void paintSlidH(Graphics& g);
    void paintSlidV(Graphics& g);
};
