#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

// Every text a window shows fits its control, and the control its parent.
inline void ExpectNoTextCut(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) ||
            !(qobject_cast<QLabel*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)))
            continue;
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* combo = qobject_cast<QComboBox*>(w);
        const auto* box = qobject_cast<QCheckBox*>(w);
        const QString text = label ? label->text() : combo ? combo->currentText() : box->text();
        EXPECT_GE(w->width(), w->sizeHint().width()) << text.toStdString();
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << text.toStdString();
    }
}
