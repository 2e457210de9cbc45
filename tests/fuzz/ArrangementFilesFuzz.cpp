// The program and multi arrangement files: read as the librarian's Load
// reads them (a damaged file is refused with its reason), then the rows
// listed; an arrangement read and written again reads back as it was written.
#include "FuzzSupport.h"

#include "editors/multi/SetupArrangeClass.h"
#include "librarian/DependencyList.h"

#include <cstddef>
#include <cstdint>

namespace {

// Imports text as a multi's or a program's arrangement, empty when refused;
// otherwise the file the arrangement writes.
QByteArray importedAndRendered(bool program, const QByteArray& text) {
    SetupArrangeClass a;
    const QString why = program ? a.ImportProgram(text, 3) : a.ImportSetup(text);
    if (!why.isEmpty())
        return {};
    for (const SetupArrangeClass::Row& r : a.Rows())
        (void)(a.OldOf(r) + a.NewOf(r) + a.EnabledOf(r) + a.ObjectOf(r).DATA.size() +
               SetupArrangeClass::Det_Type(r.label));
    a.VerifyMe();
    return program ? a.RenderPRG(a.PrgId) : a.RenderSTP(a.SetID);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

// The first byte chooses the kind (odd: a program's); the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const bool program = data[0] & 1;
    const QString path = Fuzz::Scratch(QStringLiteral("arrangement"));
    Fuzz::Write(path, Fuzz::Bytes(data + 1, size - 1));
    const std::optional<QByteArray> read = DependencyList::ReadArrangementFile(program ? 9 : 14, false, path);
    if (!read)
        return 0;
    const QByteArray first = importedAndRendered(program, *read);
    if (first.isEmpty())
        return 0;
    const QByteArray second = importedAndRendered(program, first);
    if (first != second)
        Fuzz::Broken(program ? "a program arrangement file" : "a multi arrangement file", first, second);
    return 0;
}
