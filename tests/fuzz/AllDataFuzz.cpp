// The all-data file, read by the data loader into a store of its own: its
// four bank sections, a damaged one read as far as it goes when the user
// says so; then each kind's objects counted and listed.
#include "FuzzSupport.h"

#include "librarian/loader/NQ1LoadCont.h"

#include <cstddef>
#include <cstdint>

namespace {

NQ1LoadCont* panel = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    panel = new NQ1LoadCont;
    return 0;
}

// The first byte answers the question on a damaged file (odd: yes, show
// what could be read); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    Fuzz::AnswerYes(data[0] & 1);
    const bool loaded = panel->Load_ALL_User(Fuzz::Bytes(data + 1, size - 1));
    Fuzz::AnswerYes(false);
    if (!loaded)
        return 0;
    for (int type : {138, 155, 156, 149})
        if (panel->DisplayObjElse(type).size() != panel->Display_NofO(type))
            Fuzz::Failed("the loader lists another number of objects than it counts",
                         QByteArray::number(type));
    for (int kind = 0; kind < 4; ++kind)
        panel->DisplayObj(kind);
    return 0;
}
