/*
 * Shows which stored programs use an effect chain, as plain text in a read-only pane with a
 * progress bar and two buttons. DisplayUsage is the single way in: Refresh, the store's change
 * signal and outside callers go through it, and it remembers the chain in m_chain so that a later
 * store change can repeat the same search. The search itself fills a collection of lines and is
 * handed the bar. resizeEvent sets the final heights, so the tops given in the constructor are
 * provisional.
 */
#include "editors/effects/FX_UsageCont.h"

#include "state/Declaration_Module.h"
#include "platform/STCollection.h"
#include "librarian/Property_Module.h"
#include "model/ModelNotifications.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QLabel>
#include <QTextEdit>

#include <algorithm>

FX_UsageCont::FX_UsageCont(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FX_Usage"));
    // Qt holds back the resize event of a widget that is not yet shown, so resizeEvent runs after
    // the children it moves have been made.
    resize(kWidth, kHeight);
    auto* caption = new QLabel(QStringLiteral("FX Chain usage in Programs:"), this);
    caption->setObjectName(QStringLiteral("StatCap"));
    // Within the pane: 327 pixels would run past its edge.
    caption->setGeometry(8, 6, kWidth - 8, 20);
    caption->setStyleSheet(QStringLiteral("color: rgb(211, 211, 211); background: transparent;"));
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("EditF"));
    m_text->setGeometry(0, 26, 256, 375);
    m_text->setReadOnly(true);
    m_text->setFrameStyle(0);
    m_text->setStyleSheet(QStringLiteral("background: #232323; color: #A5A905;"));
    auto button = [this](const char* name, int left, const char* text) {
        auto* b = new Button_Class(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 430, 52, 18);
        b->FontSize = 11;
        b->SetCaption(QString::fromLatin1(text));
        Global_Module::Set_But_RGB(*b, 95);
        return b;
    };
    // The search's progress: it moves while the programs are scanned.
    m_bar = new PBarClass(this);
    m_bar->setObjectName(QStringLiteral("pbAR"));
    m_bar->setGeometry(0, 3, 273, 6);
    m_bar->Multip = 1;
    m_bar->Forecolor = qRgb(0xA5, 0xA9, 0x05);
    m_bar->BAckColor = qRgb(0x69, 0x6B, 0x03);
    m_refresh = button("RefreshB", 74, "Refresh");
    m_close = button("ButClose", 136, "Close");
    // Refresh takes the globally current chain, not m_chain, and DisplayUsage then makes it the
    // remembered one. The reset comes before the search.
    connect(m_refresh, &Button_Class::Click, this, [this] {
        Property_Module::ResetFXChainInPrograms();
        DisplayUsage(Declaration_Module::Cur_FXChain);
    });
    connect(m_close, &Button_Class::Click, this, [this] { emit HideMe(); });
    // A program stored, loaded or deleted changes the lines.
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, this,
            [this](int, int) {
                if (isVisible())
                    DisplayUsage(m_chain);
            });
}

void FX_UsageCont::DisplayUsage(int64_t chain) {
    // No chain, or the pane not shown: the text stays.
    if (chain < 1)
        return;
    // Stored before the visibility test, so a call made while hidden still changes which chain the
    // next store change looks up.
    m_chain = chain;
    if (!isVisible())
        return;
    STCollection lines;
    Property_Module::FindFXChainInPrograms(chain, lines, m_bar);
    QString text;
    for (int64_t i = 0; i < lines.Count; ++i)
        text += QString::fromLatin1(lines.Item[size_t(i)]) + QLatin1Char('\n');
    m_text->setPlainText(text);
}

void FX_UsageCont::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Works upward from the bottom edge. At height 470 the buttons go to 434, the bar to 416 and
    // the text becomes 381 high, ending at 407. The bar must move before the text is sized,
    // because the text height is taken from the bar's new y; max keeps it from going negative in a
    // very low pane.
    const int buttons = height() - 36;
    m_refresh->move(m_refresh->x(), buttons);
    m_close->move(m_close->x(), buttons);
    m_bar->move(m_bar->x(), buttons - 18);
    m_text->resize(m_text->width(), std::max(0, m_bar->y() - 35));
}
