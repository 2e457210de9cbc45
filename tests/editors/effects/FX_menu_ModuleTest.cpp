#include "editors/effects/FX_menu_Module.h"

#include "app/Declaration_Module.h"
#include "editors/effects/FXChainClass.h"
#include "support/ScopedValue.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

// The chain editor goes while a box's menu is up: the menu went with it, so
// it must not live on the stack, and nothing is done on the box.
TEST(FX_menu_Module, ABoxMenuReturnsSafelyWhenItsWindowWentUnderIt) {
    ScopedValue chains{Declaration_Module::NQ1Chain};
    auto chain = std::make_shared<FXChainClass>();
    chain->NoOfBoxes = 2;
    Declaration_Module::NQ1Chain[35] = chain;
    QPointer<QWidget> window = new QWidget;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* up = QApplication::activePopupWidget();
        if (!up)
            return;
        delete window.data();
        if ((up = QApplication::activePopupWidget()))
            up->close();
    });
    poll.start(0);
    FX_menu_Module::PopUpFXChainBev(window, ChainRef{35}, 0, QPoint(10, 10), QStringLiteral("300  Big Hall"));
    poll.stop();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(chain->NoOfBoxes, 2);
}
