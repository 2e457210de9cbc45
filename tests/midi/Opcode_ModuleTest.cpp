/*
 * Tests a name cleaner that both changes the bytes it is given and returns a padded copy, so each
 * case lists the two results separately.
 */
#include "midi/Opcode_Module.h"

#include <gtest/gtest.h>

TEST(Opcode_Module, TrimSpaceNameBlanksControlAndHighBytesAndPadsTo20) {
    struct Case {
        QByteArray in;
        QByteArray cleanedInPlace;
        QByteArray out;
    };
    // Bytes 00, 1F and E9 turn into spaces. Padding affects only the returned copy, and 25
    // characters are not cut to 20.
    const Case cases[] = {
        {QByteArray::fromHex("4142001FE9"), QByteArray::fromHex("4142201F20"),
         QByteArray::fromHex("4142201F20") + QByteArray(15, ' ')},
        {QByteArray(), QByteArray(), QByteArray(20, ' ')},
        {QByteArray(25, 'p'), QByteArray(25, 'p'), QByteArray(25, 'p')},
    };
    for (const Case& c : cases) {
        MemoryBlock bytes = MemoryBlock::fromByteArray(c.in);
        EXPECT_EQ(Opcode_Module::TrimSpaceName(bytes), c.out);
        EXPECT_EQ(bytes.toByteArray(), c.cleanedInPlace);
    }
}
