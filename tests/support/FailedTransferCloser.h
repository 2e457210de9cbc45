#pragma once

#include "midi/M_BAR_PN.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// While it lives, closes the modal transfer window as the user would once it
// says what failed (its button then reads "Close").
class FailedTransferCloser {
public:
    FailedTransferCloser() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (auto* bar = dynamic_cast<M_BAR_PN*>(QApplication::activeModalWidget());
                bar && bar->Cancel->Caption == QLatin1String("Close"))
                QTest::mouseClick(bar->Cancel, Qt::LeftButton, {}, QPoint(5, 5));
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};
