#include "midi/StatWin.h"

#include "platform/Canvas.h"
#include "midi/NRPN_Module.h"
#include "platform/Miscellaneous.h"
#include "windows/frame/EditorWindow.h"

#include <QKeyEvent>
#include <QPainter>

StatWin& StatWin::instance() {
    if (!s_instance) {
        s_instance = new StatWin();
        s_instance->show();
    }
    return *s_instance;
}

bool StatWin::exists() {
    return !s_instance.isNull();
}

StatWin::StatWin() {
    EditorWindowBase::SetUpForm(this, QString(), QSize(275, 20), Qt::Tool | Qt::FramelessWindowHint);
    Stat = new QLabel(tr("Label:"), this);
    Stat->setGeometry(15, 1, 240, 20);
    Stat->setAlignment(Qt::AlignCenter);
    QFont f = Stat->font();
    f.setBold(true);
    f.setPixelSize(12);
    Stat->setFont(f);
    QPalette p = Stat->palette();
    p.setColor(QPalette::WindowText, QColor(0x00, 0xFF, 0xFF));
    Stat->setPalette(p);
    Timer1.setInterval(1000);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &QWidget::close);
    Timer1.start();
    Miscellaneous::CenterWithSize(this);
}

void StatWin::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(0x33, 0x33, 0x33));
}

void StatWin::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setFocus();
        // As on every editor window: the next edit sends its whole address again.
        NRPN_Module::NRPN_1 = 0;
    }
}

void StatWin::keyPressEvent(QKeyEvent* event) {
    if (Platform::IsEntryOrArrowKey(event->key())) {
        // The message comes over an editor: its active control still takes these.
        EditorWindowBase::WindowKeys(this, event);
        return;
    }
    if (EditorWindowBase::CloseKey(this, event))
        return;
    if (const QString typed = Platform::TypedText(*event); PlayNoteON && !typed.isEmpty())
        PlayNoteON(typed);
}
