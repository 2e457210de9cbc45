/*
 * Builds the rename bar once and then shows or parks it for each request. ShowMe remembers the
 * kind, number and name, and lays the panel and bar out; the OK button leads to ExecuteMe and
 * Cancel to HideMe. ExecuteMe also ends in HideMe, so a RenameObj event comes before OnHide.
 */
#include "ui/widgets/values/RenameContainer.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kBarTop = 131;
constexpr int kBarHeight = 91;

} // namespace

RenameContainer::RenameContainer(QWidget* host) : DimmedBarPanel(host, 127) {
    setFocusPolicy(Qt::NoFocus);
    // Has to come first: the label and the buttons are created as children of m_bar.
    makeBar();
    m_bar->setGeometry(108, kBarTop, 290, kBarHeight);
    m_caption = new QLabel(QStringLiteral("Rename"), m_bar);
    m_caption->setGeometry(19, 6, 183, 18);
    m_caption->setStyleSheet(QStringLiteral("color: #D1D1D1; background: transparent;"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    m_caption->setFont(f);
    m_ok = new Button_Class(m_bar);
    m_cancel = new Button_Class(m_bar);
    for (Button_Class* b : {m_ok, m_cancel}) {
        b->FontSize = 11;
        b->RC = b->GC = b->BC = 35;
        Global_Module::Set_But_RGB(*b, 5);
        b->resize(52, 20);
    }
    m_ok->SetCaption(QStringLiteral("OK"));
    m_cancel->SetCaption(QStringLiteral("Cancel"));
    makeField();
    m_edit->setGeometry(20, 27, 247, 22);
    QFont ef(QStringLiteral("Arial"));
    ef.setPixelSize(14);
    m_edit->setFont(ef);
    m_edit->setStyleSheet(QStringLiteral("background: white; color: black;"));
    m_edit->hide();
    connect(m_ok, &Button_Class::Click, this, &RenameContainer::ExecuteMe);
    connect(m_cancel, &Button_Class::Click, this, &RenameContainer::HideMe);
    // Parked outside the host as well as hidden, as HideMe leaves it too.
    setGeometry(-1000, -1000, 100, 100);
    hide();
}

void RenameContainer::ShowMe(const QString& kind, const QString& name, int left, int top, int width,
                             int height, int64_t number, int barWidth) {
    setGeometry(left, top, width, height);
    PatchNum = number;
    // The trimmed name is what ExecuteMe compares with, so blanks around the host's name do not
    // count as a change.
    nText = name.trimmed();
    m_edit->setText(nText);
    TypeX = kind;
    // For a bar 290 wide the field is 250, Cancel starts at 150 and OK at 214.
    m_edit->resize(barWidth - 40, m_edit->height());
    m_cancel->move(barWidth - 140, 60);
    m_ok->move(barWidth - 76, 60);
    m_ok->SetCaption(QStringLiteral("OK"));
    m_cancel->SetCaption(QStringLiteral("Cancel"));
    m_edit->show();
    int barLeft = (width - barWidth) / 2;
    // A centred bar may not start left of 320, except for the kind FXMod: a panel 800 wide with a
    // bar of 290 gives 255, which becomes 320.
    if (kind.compare(QLatin1String("FXMod"), Qt::CaseInsensitive) != 0 && barLeft < 320)
        barLeft = 320;
    placeBar(barLeft, kBarTop, barWidth, kBarHeight);
    m_edit->setFocus();
    m_edit->selectAll();
    emit OnShow();
    raise();
    show();
}

void RenameContainer::HideMe() {
    setGeometry(-1000, -1000, 100, 100);
    m_edit->hide();
    emit OnHide();
    hide();
}

void RenameContainer::ExecuteMe() {
    const QString typed = m_edit->text();
    // The text goes out as typed, untrimmed; an emptied field differs from a non-empty name and is
    // sent as an empty one.
    if (typed.compare(nText, Qt::CaseInsensitive) != 0)
        emit RenameObj(TypeX, PatchNum, typed);
    HideMe();
}
