#pragma once

#include "ui/widgets/virtual/VtxPageHost.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Picture;

// A panel of the Global Settings window: the global parameter controls it
// lists, drawn over its group skin with its caption. The MIDI panel also
// draws the master tempo as a number above its two tempo sliders.
class CMN_MST_Panel : public VtxPageHost {
    Q_OBJECT
public:
    enum class Kind { Main1, Main2, Midi };
    static constexpr int kWidth = 260;
    static constexpr int kHeight = 370;
    // The tempo box of the MIDI panel.
    static constexpr int kTempoLeft = 80, kTempoTop = 236, kTempoWidth = 100, kTempoHeight = 20;

    CMN_MST_Panel(Kind kind, QWidget* parent);

    Kind kind() const { return m_kind; }
    // The global parameters shown, in hit-test and drawing order.
    const std::vector<int>& List() const { return m_list; }
    bool Lists(int param) const;
    // Redraws parameter n from the master object when the panel lists it;
    // a tempo row redraws the tempo box too.
    void Par_SetValue(int n);
    // The tempo as the box shows it: whole beats, a point, two digits.
    static QString TempoText(int64_t bpm, int64_t hundredths);
    QString ShownTempo() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void makeGlass();

    Kind m_kind;
    std::vector<int> m_list;
    std::shared_ptr<Picture> m_glass;
};
