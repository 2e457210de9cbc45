#pragma once

#include "platform/Canvas.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

class Graphics;
class Picture;

// One channel strip of the mixer: 13 elements bound to program-common
// parameters of the channel's program (effect chain names, sends, pre/post,
// pan, gain fader, the globals LED, three routing switches kept off the
// strip). The strip stores nothing the user drags: it raises VtxMixCompAct
// with CallType and Param and the owner edits the program; the value comes
// back through ValueChanged_NQ2. Every paint draws the whole strip from its
// state (lit level LEDs and the pressed looks included).
class MixComp : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kWidth = 58;
    static constexpr int kHeight = 584;
    static constexpr int kElements = 13;
    static constexpr int kSlots = 257;
    // A shown value that no element can take, so the next value always redraws.
    static constexpr int64_t kNotShown = std::numeric_limits<int64_t>::min();

    explicit MixComp(QWidget* parent = nullptr);
    ~MixComp() override;

    using Values = std::array<int64_t, kSlots>;
    Values Par_kIndex{}, Par_Left{}, Par_Top{}, Par_Width{}, Par_Height{};
    Values Min{}, Max{}, CntType{}, ParamType{}, Range{}, KnobIndex{}, KnobType{};
    Values Par_Value{}, Par_mValue{}, chValue{}, dbt{};
    std::array<QString, kSlots> Caption{};

    int64_t ChanNo = 0;
    int64_t CallType = 0;
    int64_t Param = 0;
    int64_t xIndex = 0;
    int64_t bValue = 0;
    int64_t DownCntr = -1;
    bool DownOn = false;
    bool DragOn = false;
    int64_t THUMBSize = 0;
    int64_t SliderZone = 0;
    float SliderRange = 0;
    int64_t X_onMouseDown = 0;
    int64_t Y_onMouseDown = 0;
    // The name of a stored effect chain, handed in by the owner; unset: no names.
    std::function<QString(int64_t chain)> ChainName;

    void Initialize_MIX();
    void SetMinMax(int64_t element, int64_t min, int64_t max);
    // The aux send knob (4 or 8) takes the range of its send type: 0..120 for
    // type 0, 0..100 for type 1; the type is kept in dbt.
    void SetSendType(int64_t element, int64_t type);
    void SetCaption(int64_t element, int64_t value);
    void MoveSlider(int64_t element, int64_t value);
    int64_t GetValueK(int64_t element, int64_t value) const;
    int64_t GetValueV(int64_t element, int64_t y) const;
    int64_t FindControl(int64_t x, int64_t y) const;
    void ValueChanged_NQ2(int64_t element, int64_t value);
    void ValueChanged_TVO(int64_t, int64_t) {}
    void ValueChanged_TVL(int64_t, int64_t) {}
    void ValueChanged_TK3(int64_t, int64_t) {}
    // Every element's next value redraws, also one equal to the shown value.
    void ForgetShown();
    void Send_Change(int64_t element);
    void reDrawRect(int x, int y, int width, int height, bool erase);
    // How many level LEDs a gain lights (0 below -90).
    static int LitLevelLeds(int64_t level);

    // Mouse in strip pixels (the canvas routes Qt's events here).
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    // The knob or fader under (x, y) steps by one value.
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

    // The whole strip as a paint draws it, for the gallery and benchmarks.
    void PaintMe_NQ2(Graphics& g);

signals:
    void VtxMixCompAct();

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;

private:
    void valueCaption(Graphics& g, int x, int y, const QString& text);
    void valueFXCaption(Graphics& g, int x, int y, const QString& text);
    bool pressedLook(int64_t element) const;

    std::unique_ptr<Picture> m_buff;
    std::unique_ptr<Picture> m_valPic;
    std::unique_ptr<Picture> m_valFxPic;
};
