// The program library's documents (either record format): read, written
// and read again; what the program wrote reads back as it was written.
#include "FuzzSupport.h"

#include "librarian/library/Lib_Prg_Module.h"

#include <cstddef>
#include <cstdint>

namespace L = Lib_Prg_Module;

namespace {

QByteArray collectedAfterLoading(const QByteArray& text) {
    L::Clear();
    L::F_Load_Library_Program(text);
    return L::F_Collect_Library_Program();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray first = collectedAfterLoading(Fuzz::Bytes(data, size));
    const QByteArray second = collectedAfterLoading(first);
    if (first != second)
        Fuzz::Broken("the program library", first, second);
    L::Clear();
    L::LIB_PRG_On = false;
    return 0;
}
