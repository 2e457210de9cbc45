// The pictures the program reads: a file of any bytes under the names it
// reads pictures by (the reader goes by the first bytes, whatever the name).
#include "FuzzSupport.h"

#include "platform/Picture.h"

#include <array>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::array<QString, 3> names{QStringLiteral("picture.png"), QStringLiteral("picture.bmp"),
                                              QStringLiteral("picture.jpg")};
    if (size < 1)
        return 0;
    const QString path = Fuzz::Scratch(names[data[0] % names.size()]);
    Fuzz::Write(path, Fuzz::Bytes(data + 1, size - 1));
    if (const auto picture = Picture::Open(path)) {
        // What was read can be drawn, with white as transparent too.
        (void)picture->drawn();
        picture->setTransparent(1);
        (void)picture->composed();
    }
    return 0;
}
