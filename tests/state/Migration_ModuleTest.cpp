/*
 * Checks that folder paths keep their closing separator and that the loader list picks the
 * expected colours. Text colours are compared as returned values; backgrounds are painted into a
 * small image and read back from a pixel.
 */
#include "state/Migration_Module.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Migration_Module;

TEST(Migration_Module, FolderPathsEndWithTheSeparator) {
    EXPECT_EQ(PathUpToLastSeparator("/Applications/NQ2.app/Contents/MacOS/nq2se"),
              "/Applications/NQ2.app/Contents/MacOS/");
    // Without a separator there is no folder part, so the result is empty, not the name itself.
    EXPECT_EQ(PathUpToLastSeparator("nq2se"), "");
    EXPECT_EQ(app_App_Path(), QCoreApplication::applicationDirPath() + "/");
    EXPECT_TRUE(app_Pref_Path().endsWith(FILE_SEP()));
    EXPECT_THROW(GetFolderPath(QFileInfo()), std::invalid_argument);
}

TEST(Migration_Module, LoaderListColours) {
    struct Case {
        bool dark;
        int row, selected, column;
        int rgb; // -1: the platform's own colour
    };
    // selected is a row number, not a flag: in light mode with 2 selected, column 0 is black on
    // row 2 but 0xD3A412 on row 1.
    const Case cases[] = {
        {true, 0, 0, 0, 0xB58B0F},  {true, 1, 0, 3, 0x6098D7},  {true, 1, 0, 1, -1},
        {false, 2, 2, 0, 0x000000}, {false, 1, 2, 0, 0xD3A412}, {false, 1, 2, 1, 0xFFFFFF},
        {false, 1, 2, 2, 0x6098D7}, {false, 1, 2, 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dark << " row " << c.row << " column " << c.column);
        const auto colour = List_CellText(c.row, c.selected, c.column, c.dark);
        if (c.rgb < 0)
            EXPECT_FALSE(colour.has_value());
        else
            EXPECT_EQ(colour.value_or(Qt::transparent), QColor(QRgb(c.rgb)));
    }

    QImage cell(4, 4, QImage::Format_ARGB32);
    cell.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixel is read.
        QPainter g(&cell);
        List_CellBack(g, cell.rect(), true);
    }
    EXPECT_EQ(cell.pixelColor(1, 1), QColor(Qt::white));
    {
        QPainter g(&cell);
        List_CellBack(g, cell.rect(), false);
    }
    EXPECT_EQ(cell.pixelColor(1, 1), QColor(Qt::black));
}
