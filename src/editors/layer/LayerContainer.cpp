#include "editors/layer/LayerContainer.h"

#include "params/LayerBoundsModule.h"
#include "ui/widgets/LscrollClass.h"

#include <QPainter>

namespace {

const LayerBoundsModule::PageLayout& Layout() {
    static const LayerBoundsModule::PageLayout layout = LayerBoundsModule::LayerPageLayout();
    return layout;
}

// Stands in for a panel until its class is put in place.
class PanelFrame : public QWidget {
public:
    PanelFrame(const QString& caption, QWidget* parent) : QWidget(parent), m_caption(caption) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x23, 0x25, 0x28));
        p.setPen(QColor(0x44, 0x47, 0x4C));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(QColor(0xEE, 0xEE, 0xEE));
        QFont f = font();
        f.setPixelSize(12);
        p.setFont(f);
        p.drawText(26, 21, m_caption);
    }

private:
    QString m_caption;
};

} // namespace

const std::array<LayerContainer::Place, LayerContainer::kPanels> LayerContainer::kPlaces = {{
    {7, 5, "ENVELOPE 3"},
    {6, 4, "ENVELOPE 2"},
    {4, 2, "AMP ENVELOPE"},
    {12, 9, "ALGORITHM"},
    {10, 7, "LFO 2"},
    {8, 6, "ASR"},
    {0, 0, "KEYMAP"},
    {15, 11, "FUNCTIONS"},
    {13, 10, "DSP FUNCTIONS"},
    {1, 0, "LAYER"},
    {2, 1, "OUTPUT"},
    {5, 3, "AMP ENVELOPE CONTROLS"},
    {3, 1, "LAYER FX"},
    {11, 8, "DSP CONTROL"},
    {9, 7, "LFO 1"},
}};

LayerContainer::LayerContainer(QWidget* parent) : QWidget(parent) {
    resize(kWidth, kHeight);
    for (int i = 0; i < kPanels; ++i)
        SetPanel(Panel(i), new PanelFrame(QString::fromLatin1(kPlaces[size_t(i)].caption), this));
    m_scroll = new LscrollClass(this);
    m_scroll->setGeometry(1008, 1, LscrollClass::kThickness, 103);
    m_scroll->Orient = 0;
    m_scroll->Max = kViews - 1;
    m_scroll->LargeChange = 1;
    connect(m_scroll, &LscrollClass::Changed, this, [this] { ArrControls(int(m_scroll->Value)); });
    ResizeMe();
    ArrControls(0);
}

void LayerContainer::SetPanel(Panel p, QWidget* widget) {
    QWidget*& slot = m_panels[size_t(p)];
    const int top = slot ? slot->y() : Layout().T[size_t(kPlaces[size_t(p)].section)];
    const int left = slot ? slot->x() : Layout().L[size_t(kPlaces[size_t(p)].section)];
    delete slot;
    slot = widget;
    if (!widget)
        return;
    const int s = kPlaces[size_t(p)].section;
    widget->setParent(this);
    widget->setGeometry(left, top, Layout().W[size_t(s)], Layout().H[size_t(s)]);
    widget->show();
    // The stacking order stays that of the panels; the scroll bar stays on top.
    for (int i = int(p) + 1; i < kPanels; ++i)
        if (m_panels[size_t(i)]) {
            widget->stackUnder(m_panels[size_t(i)]);
            break;
        }
    if (m_scroll)
        m_scroll->raise();
}

void LayerContainer::SetFM(bool fm) {
    m_fm = fm;
    ArrControls(int(m_scroll->Value));
}

int LayerContainer::offset(int row, int view) const {
    return Layout().Y[size_t(row)] - Layout().Y[size_t(view)];
}

void LayerContainer::ArrControls(int view) {
    view = std::clamp(view, 0, kViews - 1);
    if (m_fm) {
        ArrControls_FM(view);
        return;
    }
    for (int i = 0; i < kPanels; ++i) {
        QWidget* w = m_panels[size_t(i)];
        const int off = offset(kPlaces[size_t(i)].row, view);
        int left = w->x();
        if (i == DSP || i == ALGP || i == DRAL)
            left = Layout().L[11];
        w->move(left, off >= 0 ? off : kParked);
    }
}

void LayerContainer::ArrControls_FM(int view) {
    view = std::clamp(view, 0, kViews - 1);
    const int shift = m_panels[ENV3P]->height() + 4;
    auto shifted = [&](int row) {
        const int off = offset(row, view);
        return off >= 0 ? off - shift : kParked;
    };
    for (int i = 0; i < kPanels; ++i) {
        QWidget* w = m_panels[size_t(i)];
        const int row = kPlaces[size_t(i)].row;
        if (row <= 4) {
            const int off = offset(row, view);
            w->move(w->x(), off >= 0 ? off : kParked);
        }
    }
    m_panels[ENV3P]->move(m_panels[ENV3P]->x(), -2000);
    for (Panel p : {ASRP, LFO1, LFO2, DSP})
        m_panels[p]->move(m_panels[p]->x(), shifted(kPlaces[p].row));
    for (Panel p : {ALGP, DRAL, DSP})
        m_panels[p]->move(-2000, p == DSP ? m_panels[p]->y() : shifted(kPlaces[p].row));
    // The functions take the DSP row.
    m_panels[Fun]->move(m_panels[Fun]->x(), shifted(8));
}

void LayerContainer::ResizeMe() {
    m_scroll->setGeometry(1008, 1, LscrollClass::kThickness, std::max(16, height() - 2));
}

void LayerContainer::ShowMe() {
    show();
}

void LayerContainer::HideMe() {
    hide();
    move(-2000, y());
}

void LayerContainer::DisplayLayer(int channel, int layer) {
    for (QWidget* w : m_panels)
        if (auto* view = dynamic_cast<LayerPageView*>(w))
            view->DisplayLayer(channel, layer);
}

void LayerContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_scroll)
        ResizeMe();
}
