#include "platform/Style.h"

#include "support/TestProcess.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>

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

// Each icon is made once and kept for the process: every box after the
// first gets the very icon (with the pixmaps it made), for each direction,
// and it is the base style's icon, pixel for pixel.
TEST(PlainIconStyle, EachIconIsMadeOnceAndLooksAsTheBaseStylesOwn) {
    auto* style = dynamic_cast<Platform::PlainIconStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr) << "the application runs another style";
    const std::unique_ptr<QStyle> base(QStyleFactory::create(style->baseStyle()->name()));
    ASSERT_NE(base, nullptr);
    QStyleOption leftToRight, rightToLeft;
    leftToRight.direction = Qt::LeftToRight;
    rightToLeft.direction = Qt::RightToLeft;
    for (const QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxInformation,
          QStyle::SP_MessageBoxCritical, QStyle::SP_ToolBarHorizontalExtensionButton,
          QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const QStyleOption* option : {&leftToRight, &rightToLeft}) {
            SCOPED_TRACE(option->direction == Qt::RightToLeft ? "right to left" : "left to right");
            const QIcon first = style->standardIcon(icon, option);
            ASSERT_FALSE(first.isNull()) << icon;
            EXPECT_EQ(style->standardIcon(icon, option).cacheKey(), first.cacheKey())
                << icon << ": the icon is made anew for each box";
            const QIcon theirs = base->standardIcon(icon, option);
            const QList<QSize> sizes = theirs.availableSizes() << QSize(32, 32);
            for (const QSize& size : sizes)
                EXPECT_EQ(first.pixmap(size).toImage(), theirs.pixmap(size).toImage())
                    << icon << " " << size.width();
        }
    }
    EXPECT_NE(style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &leftToRight).cacheKey(),
              style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &rightToLeft).cacheKey())
        << "one direction's icon is given for the other";
}

#ifdef Q_OS_LINUX
// What the style is for: the program's start-up, up to its main window and
// the menu bar's first draw, loads no image plugin (nor the JPEG library
// with them). Looked at in the program itself, a process that no test has
// loaded plugins into.
TEST(PlainIconStyle, TheStartUpToTheFirstMenuBarLoadsNoImagePlugin) {
    QTemporaryDir home;
    QProcessEnvironment env = ProgramEnvironment(home);
    // Says "main window drawn" after the first draw, then waits for a line.
    env.insert("NQ2SE_QUIT_AFTER_FIRST_DRAW", "1");
    // The splash still draws and loads; its seven ticks are not waited out.
    env.insert("NQ2SE_SPLASH_TICK_MS", "20");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(NQ2SE_PROGRAM), {});
    QByteArray out;
    const QDeadlineTimer deadline(120000);
    while (!out.contains("main window drawn\n") && !deadline.hasExpired() &&
           program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(int(deadline.remainingTime()));
        out += program.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("main window drawn\n")) << out.toStdString();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    QByteArrayList loaded;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray path = line.mid(line.indexOf('/'));
        if ((path.contains("/imageformats/") || path.contains("libjpeg")) && !loaded.contains(path))
            loaded << path;
    }
    program.write("quit\n");
    program.closeWriteChannel();
    EXPECT_TRUE(program.waitForFinished(60000));
    EXPECT_TRUE(loaded.isEmpty()) << loaded.join("\n").toStdString();
}
#endif
