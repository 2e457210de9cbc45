/*
 * Covers its host with a dimming picture and holds one skinned bar with a field. A derived class
 * calls makeBar first, since placeBar and makeField work on m_bar, and supplies HideMe and
 * ExecuteMe. Confirm keys reach ExecuteMe through keyPressEvent when the panel has the focus and
 * through eventFilter when the field has it.
 */
#include "ui/widgets/values/DimmedBarPanel.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

bool isConfirmKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The bar draws the skin the panel painted for it.
class SkinnedBar : public QWidget {
public:
    using QWidget::QWidget;
    std::shared_ptr<Picture> skin;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!skin)
            return;
        QPainter p(this);
        Graphics g(p, width(), height());
        g.drawPicture(skin.get(), 0, 0);
    }
};

} // namespace

DimmedBarPanel::DimmedBarPanel(QWidget* host, int dimLevel) : QWidget(host), m_dimLevel(dimLevel) {}

void DimmedBarPanel::makeBar() {
    m_bar = new SkinnedBar(this);
}

void DimmedBarPanel::placeBar(int left, int top, int width, int height) {
    m_bar->setGeometry(left, top, width, height);
    m_skin = std::make_shared<Picture>(width, height);
    Graphics_Module::PunchGroupSkin(*m_skin);
    // The cast relies on m_bar being the SkinnedBar from makeBar. Each call replaces the shared
    // picture, so the skin matches the new size.
    static_cast<SkinnedBar*>(m_bar)->skin = m_skin;
}

QLineEdit* DimmedBarPanel::makeField() {
    m_edit = new QLineEdit(m_bar);
    m_edit->installEventFilter(this);
    return m_edit;
}

void DimmedBarPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    if (auto dim = Global_Module::MakeDimmer(width(), height(), m_dimLevel))
        g.drawPicture(dim.get(), 0, 0);
}

void DimmedBarPanel::mousePressEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    const QRect bar = m_bar->geometry();
    // A plain QWidget ignores presses, so those on the bar's bare surface arrive here too and must
    // not dismiss. For a bar at 100 that is 50 wide, x from 101 to 149 counts as inside.
    const bool inside = bar.left() < pt.x() && pt.x() < bar.left() + bar.width() && bar.top() < pt.y() &&
                        pt.y() < bar.top() + bar.height();
    event->accept();
    if (!inside)
        HideMe();
}

void DimmedBarPanel::keyPressEvent(QKeyEvent* event) {
    if (isConfirmKey(event)) {
        ExecuteMe();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool DimmedBarPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress &&
        isConfirmKey(static_cast<QKeyEvent*>(event))) {
        ExecuteMe();
        // Ending the key here keeps it from travelling up to keyPressEvent and confirming a second
        // time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
