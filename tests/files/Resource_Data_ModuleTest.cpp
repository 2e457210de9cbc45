/*
 * Checks that resource bytes arrive unaltered and that the first answer, even an empty one, holds
 * until ForgetAll.
 */
#include "files/Resource_Data_Module.h"

#include "support/ResourcesIn.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ResourceDataFiles, ReadOnceUnchangedAndMissingStaysMissing) {
    QTemporaryDir dir;
    ResourcesIn resources(dir.path());
    // The explicit length keeps the bytes after the NUL; without it the array would end after two.
    const QByteArray raw("\r\n\x00\xFF\x1A table", 11);
    {
        // Leaving this block closes f, flushing its bytes before the first read.
        QFile f(dir.filePath("FXAlg_Names.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(raw);
    }
    EXPECT_EQ(Resource_Data_Module::FXAlg_Names(), raw);
    // This call must precede the file's creation, so that its absence is what gets remembered.
    EXPECT_TRUE(Resource_Data_Module::NQ2SE_ProgramData().isEmpty());

    // Changed or added after the first call: not seen until the next run.
    QFile::remove(dir.filePath("FXAlg_Names.bin"));
    QFile added(dir.filePath("NQ2SE_Program Data.dat"));
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    added.write("Prog*Bank><Prog*Bank");
    added.close();
    EXPECT_EQ(Resource_Data_Module::FXAlg_Names(), raw);
    EXPECT_TRUE(Resource_Data_Module::NQ2SE_ProgramData().isEmpty());
    EXPECT_TRUE(Resource_Data_Module::AlgTemplate(true, 8).isEmpty());

    Resource_Data_Module::ForgetAll();
    EXPECT_EQ(Resource_Data_Module::NQ2SE_ProgramData(), "Prog*Bank><Prog*Bank");
}
