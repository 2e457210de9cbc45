#pragma once

#include "model/EditObjects.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

class Button_Class;
class EnvFMClass;
class FMC_Group;
class LscrollClass;
class OperationLine;
class QLabel;
class SMSlidVClass;

// The FM page of the layer window: the main strip with the operator buttons,
// then the section panes stacked under it from the one the scroll bar
// chooses (two panes per step): six operators of two panes each, layer,
// pitch envelope, the three inputs, amplifier and output. Each operator's
// main pane and the pitch-envelope pane carry an envelope graph with a group
// slider for the rates and one for the levels. The page edits the layer the
// window hands it and holds no values: its controls read the layer when they
// paint and edit through their owners; it follows the model's announcements.
// Until the layer's FM part has come from the instrument the panes are not
// shown (a block of zeros is not the layer's settings), and the page says so.
class fmContainer : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1028;
    static constexpr int kPanes = 19;
    static constexpr int kMaxPosition = 9;

    explicit fmContainer(LayerRef ref, QWidget* parent = nullptr);

    void SetRef(LayerRef ref);
    LayerRef Ref() const { return m_ref; }

    FMC_Group* FMC_GR(int index) const;
    Button_Class* Button_C(int k) const { return m_buttons[size_t(k)]; }
    EnvFMClass* EnvFM(int k) const { return m_env[size_t(k)]; }
    SMSlidVClass* HS(int k) const { return m_hs[size_t(k)]; }
    SMSlidVClass* VS(int k) const { return m_vs[size_t(k)]; }
    EnvFMClass* EnvEG() const { return m_env[6]; }
    SMSlidVClass* HSEG() const { return m_hs[6]; }
    SMSlidVClass* VSEG() const { return m_vs[6]; }
    LscrollClass* ScrollMe() const { return m_scroll; }
    // What the page tells the user instead of the panes; empty while they show.
    QString Notice() const;

    // Stacks the panes under the main strip, skipping the first count (twice
    // the scroll position).
    void ArrControls(int count);
    void ResizeMe();
    void HideMe();
    void ShowMe();
    // Shows the layer when it is the one on display: the frequency controls
    // in their mode's form, every pane, the seven envelope graphs. Before
    // its FM part has come (the window has just asked for it), an instrument
    // operation waits for it and the page says so; a part that does not come
    // is told, with the offer to ask again.
    void Display_FM(int layer);
    // The wait for the FM part of the layer shown.
    OperationLine* PartWait() const { return m_partWait; }

    // What an edit of the FM parameter changes on the page.
    void ParameterChanged(int id, bool inLayerBlock);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The pane that shows a control of this group, or -1.
    static int PaneOfGroup(int64_t group);
    void showPanes(bool shown, const QString& notice);
    void applyFrequencyModes();
    void loadEnvelope(int graph);
    void snapshot(SMSlidVClass* slider, int graph, bool rates);
    void applyGroup(int graph, bool rates, const QVector<int64_t>& values);
    int64_t envelopeId(int graph, bool rate, int point) const;

    LayerRef m_ref;
    std::array<FMC_Group*, kPanes> m_panes{};
    FMC_Group* m_main = nullptr;
    std::array<Button_Class*, 6> m_buttons{};
    std::array<EnvFMClass*, 7> m_env{};
    std::array<SMSlidVClass*, 7> m_hs{};
    std::array<SMSlidVClass*, 7> m_vs{};
    LscrollClass* m_scroll = nullptr;
    QLabel* m_notice = nullptr;
    OperationLine* m_partWait = nullptr;
    int m_waitingFor = -1;
    int m_count = 0;
    bool m_panesShown = true;
};
