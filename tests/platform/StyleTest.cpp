#include "platform/Style.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

// The application's style reads the extension buttons' icons itself: they
// are the icons the style it stands for gives, size by size and pixel by pixel.
TEST(PlainIconStyle, TheExtensionButtonsShowTheStylesOwnIcons) {
    auto* style = dynamic_cast<Platform::PlainIconStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr) << "the application runs another style";
    const std::unique_ptr<QStyle> base(QStyleFactory::create(style->baseStyle()->name()));
    ASSERT_NE(base, nullptr);
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon ours = style->standardIcon(icon);
        const QIcon theirs = base->standardIcon(icon);
        ASSERT_FALSE(ours.isNull()) << icon;
        ASSERT_EQ(ours.availableSizes(), theirs.availableSizes()) << icon;
        for (const QSize& size : theirs.availableSizes())
            EXPECT_EQ(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage()) << icon << " " << size.width();
    }
    // Any other icon is the base style's.
    EXPECT_EQ(style->standardIcon(QStyle::SP_MessageBoxWarning).availableSizes(),
              base->standardIcon(QStyle::SP_MessageBoxWarning).availableSizes());
}
