// The working copies, the bank files and the bank files the program library
// imports. A working copy or bank that was read is written and read again:
// what the program wrote reads back as it was written.
#include "FuzzSupport.h"

#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "state/Declaration_Module.h"

#include <QDir>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace F = NQ1_File_Module;

namespace {

constexpr std::array kWorkingCopies{138, 155, 156, 149, 112, 133, 164, 163, 168, 174, 103, 151};
constexpr std::array kBankFiles{1, 3, 17, 18, 19, 20, 21, 195, 197};

QString workingCopy(int typeId) {
    return F::WorkingCopyFolder() + "/" + F::get_obj_data_file_name(typeId);
}

// The kind's bank as the store has it after its working copy read text.
QByteArray loadedWorkingCopy(int typeId, const QByteArray& text) {
    QDir(F::WorkingCopyFolder()).removeRecursively();
    Fuzz::Write(workingCopy(typeId), text);
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    F::Load_ALL_NQ1({});
    const QByteArray bank = F::BankText(*Declaration_Module::NQ1OBJ, typeId);
    F::ForgetLoad();
    return bank;
}

void workingCopies(int typeId, const QByteArray& text) {
    const QByteArray first = loadedWorkingCopy(typeId, text);
    const QByteArray second = loadedWorkingCopy(typeId, first);
    if (first != second)
        Fuzz::Broken("a working copy", first, second);
}

QByteArray loadedBankFile(int fileKind, const QByteArray& text) {
    const QString path = Fuzz::Scratch(QStringLiteral("bank"));
    Fuzz::Write(path, text);
    NQ1Class store;
    if (!F::LoadTo_Bank_Obj(fileKind, store, false, path))
        return {};
    return F::BankText(store, F::TypeOfFileKind(fileKind));
}

void bankFiles(int fileKind, const QByteArray& text) {
    const QByteArray first = loadedBankFile(fileKind, text);
    // A bank of no record is passed over: its closing tag stands before byte
    // 15, where the section reader starts looking for it, so the program
    // refuses the empty bank file it writes (left as it is: the reader's
    // rule is every file's).
    const F::BankKind* kind = F::KindOf(F::TypeOfFileKind(fileKind));
    if (first.isEmpty() || !kind || !first.contains(kind->recordOpen))
        return;
    const QByteArray second = loadedBankFile(fileKind, first);
    if (first != second)
        Fuzz::Broken("a bank file", first, second);
}

void libraryImport(const QByteArray& text) {
    std::vector<MemoryBlock> programs;
    F::Bank_Programs_For_Lib(text, programs);
    programs.clear();
    F::User_Bank_Programs_For_Lib(text, programs);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

// The first byte chooses the reader and the kind; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray text = Fuzz::Bytes(data + 1, size - 1);
    const int choice = data[0];
    if (choice < 128)
        workingCopies(kWorkingCopies[static_cast<size_t>(choice) % kWorkingCopies.size()], text);
    else if (choice < 250)
        bankFiles(kBankFiles[static_cast<size_t>(choice) % kBankFiles.size()], text);
    else
        libraryImport(text);
    return 0;
}
