#include "ui/widgets/values/ButtonComClass.h"

#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <QImage>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct ClickCase {
    int kind;
    int before;
    QPoint release;
    int after;    // state after the release
    bool changed; // ChangeValue raised
};

} // namespace

// A release inside (border included) steps the kind's settings round; one
// outside drops the press.
TEST(ButtonComClass, ReleaseInsideStepsTheKindsSettings) {
    const ClickCase cases[] = {
        {0, 0, {5, 5}, 1, true},   {0, 1, {5, 5}, 0, true},   {0, 5, {5, 5}, 0, true},
        {1, 0, {34, 11}, 1, true}, {2, 0, {5, 5}, 1, true},   {2, 1, {5, 5}, 2, true},
        {2, 2, {0, 0}, 0, true},   {2, 5, {5, 5}, 5, true},   {3, 2, {5, 5}, 0, true},
        {0, 0, {35, 5}, 0, false}, {3, 1, {5, 12}, 1, false}, {3, 1, {-1, 5}, 1, false},
    };
    for (const ClickCase& c : cases) {
        ButtonComClass b;
        b.TypeX = c.kind;
        b.SetValue(c.before);
        QSignalSpy changed(&b, &ButtonComClass::ChangeValue);
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(b.mDown);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, c.release);
        EXPECT_FALSE(b.mDown);
        EXPECT_EQ(b.Value, c.after) << c.kind << " from " << c.before;
        ASSERT_EQ(changed.size(), c.changed ? 1 : 0) << c.kind << " from " << c.before;
        if (c.changed) {
            EXPECT_EQ(changed.front().at(0).toInt(), c.after);
        }
    }
}

TEST(ButtonComClass, PutValueTakesOnlyTheKindsSettings) {
    struct Case {
        int kind, value;
        bool taken;
        const char* caption;
    };
    const Case cases[] = {
        {0, 2, false, ""},   {0, 1, true, "Sub"},  {1, -1, false, ""},
        {3, 2, true, "Pre"}, {2, 0, true, "Auto"}, {7, 0, true, ""},
    };
    for (const Case& c : cases) {
        ButtonComClass b;
        b.TypeX = c.kind;
        b.SetValue(9);
        QSignalSpy changed(&b, &ButtonComClass::ChangeValue);
        b.PutValue(c.value);
        EXPECT_EQ(changed.size(), c.taken ? 1 : 0) << c.kind << "/" << c.value;
        EXPECT_EQ(b.Value, c.taken ? c.value : 9) << c.kind << "/" << c.value;
        EXPECT_EQ(ButtonComClass::Caption(c.kind, c.value), QString::fromLatin1(c.caption));
    }
}

// The caption follows the released picture only: it keeps the last one
// while the button is held.
TEST(ButtonComClass, CaptionFollowsTheReleasedLook) {
    ButtonComClass b;
    b.TypeX = 3;
    b.SetValue(1);
    b.grab();
    EXPECT_EQ(b.ValueLabel, "Post");
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    b.SetValue(2);
    b.grab();
    EXPECT_EQ(b.ValueLabel, "Post");
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(40, 40));
    b.grab();
    EXPECT_EQ(b.ValueLabel, "Pre");
}

// Every routing face is drawn at the size of the buttons that show it (the
// button here and the routing controls of the program common page), so its
// word ("PROG", "POST") shows whole, with the face's right and lower rim.
TEST(ButtonComClass, FacesShowWholeInTheButton) {
    struct Case {
        int kind, value;
        std::shared_ptr<Picture> (*face)();
    };
    const Case cases[] = {{3, 0, &Pictures::ComPrgup}, {2, 0, &Pictures::ComAutoup}, {1, 1, &Pictures::ComPreup},
                          {1, 0, &Pictures::ComPostup}, {0, 0, &Pictures::ComMainup}, {0, 1, &Pictures::ComSubup}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.value);
        std::shared_ptr<Picture> face = c.face();
        ASSERT_TRUE(face);
        ASSERT_EQ(QSize(face->width(), face->height()), QSize(ButtonComClass::kWidth, ButtonComClass::kHeight));
        ButtonComClass b;
        b.TypeX = c.kind;
        b.SetValue(c.value);
        const QImage shown = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, face->composed().convertToFormat(QImage::Format_RGB32));
    }
}
