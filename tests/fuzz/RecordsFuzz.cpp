// The record readers: the walk over one kind's records that every bank and
// working copy goes through, the single-object files (an algorithm, a layer,
// an effect chain) and the tagged-text and 7-bit helpers under them.
#include "FuzzSupport.h"

#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "model/FXChainClass.h"
#include "model/ObjectKinds.h"

#include <cstddef>
#include <cstdint>

namespace F = NQ1_File_Module;

namespace {

// Ids must rise strictly within 1 to kind.lastId. As last starts at 0, id 1 may come first; after
// 5, another 5 or a 4 fails.
void walk(const ObjectKind& kind, const QByteArray& text) {
    int last = 0;
    Load_Obj_from_File_Module::WalkRecords(text, kind, 1, kind.lastId, [&](int id, const QByteArray&) {
        if (id < 1 || id > kind.lastId || id <= last)
            Fuzz::Failed("the walk handed a record out of its range or order", text);
        last = id;
        return true;
    });
}

// The input itself is never compared, since arbitrary bytes need not survive a read. Only the two
// texts written by the program must match.
void algorithmFile(const QByteArray& text) {
    QByteArray alg;
    F::ModBox a{}, b{}, c{}, d{};
    F::U_Format_NQ1_AlgFun(text, alg, a, b, c, d);
    const QByteArray first = F::S_Format_nQ1_AlgFun(alg, a, b, c, d);
    F::U_Format_NQ1_AlgFun(first, alg, a, b, c, d);
    const QByteArray second = F::S_Format_nQ1_AlgFun(alg, a, b, c, d);
    if (first != second)
        Fuzz::Broken("an algorithm file", first, second);
    (void)F::U_Format_NQ1_Alg_One(text, 1);
}

void helpers(const QByteArray& text) {
    (void)F::U_Format_NQ1_Layer(text);
    (void)F::Get_ID_Nu_File(text, "Prog*Dat*>");
    (void)F::Get_File_Bank_No(text);
    (void)F::U_Format_DATA(text);
    // This position outlives a call, so it is zeroed before and after the loop to keep one input
    // from affecting the next.
    F::PosInString = 0;
    // The condition does the reading; it stops at the first empty result or after four.
    for (int i = 0; i < 4 && !F::GET_DATA_FROM_FILE_fast("Prog*Dat*>", "<Prog*Dat*", text).isEmpty(); ++i) {
    }
    F::PosInString = 0;
    (void)MIDI_codec_Module::Data_DeCode(text, 0);
    (void)MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(text));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

// The first byte chooses the reader; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte, size - 1 would wrap around.
    if (size < 1)
        return 0;
    const QByteArray text = Fuzz::Bytes(data + 1, size - 1);
    const auto kinds = ObjectKinds::All();
    const size_t choice = data[0];
    // Bytes below the number of kinds pick a kind, so adding one moves a kept input from the
    // algorithm reader to the walk. 130 picks the chain, 200 the helpers.
    if (choice < kinds.size()) {
        if (kinds[choice].recordOpen)
            walk(kinds[choice], text);
    } else if (choice < 128) {
        algorithmFile(text);
    } else if (choice < 192) {
        // This reader takes a path, so the text goes through a scratch file that each such input
        // overwrites.
        const QString path = Fuzz::Scratch(QStringLiteral("chain.nqc"));
        Fuzz::Write(path, text);
        (void)F::LoadTo_Single_FXChain_Edit(false, path);
    } else {
        helpers(text);
    }
    return 0;
}
