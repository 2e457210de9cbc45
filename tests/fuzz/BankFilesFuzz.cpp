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

// An image that holds this kind's record tags: the format gives no lengths,
// so an image holding another record's closing tag and the opening tag
// after it cannot be told from those records (the reader takes such a pair
// as part of the record before it); it reads back as the reader sees it.
bool tagsInAnImage(const NQ1Class& store, int typeId) {
    const F::BankKind* kind = F::KindOf(typeId);
    if (!kind)
        return false;
    for (int64_t id = 0; id <= NQ1Class::kLastNumber; ++id)
        if (const MemoryBlock* image = store.ImageOf(typeId, id)) {
            const QByteArray bytes = image->toByteArray();
            if (bytes.contains(kind->recordOpen) || bytes.contains(kind->recordClose))
                return true;
        }
    return false;
}

// The kind's bank as the store has it after its working copy read text.
QByteArray loadedWorkingCopy(int typeId, const QByteArray& text, bool* ambiguous = nullptr) {
    QDir(F::WorkingCopyFolder()).removeRecursively();
    Fuzz::Write(workingCopy(typeId), text);
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    F::Load_ALL_NQ1({});
    if (ambiguous)
        *ambiguous = tagsInAnImage(*Declaration_Module::NQ1OBJ, typeId);
    const QByteArray bank = F::BankText(*Declaration_Module::NQ1OBJ, typeId);
    F::ForgetLoad();
    return bank;
}

void workingCopies(int typeId, const QByteArray& text) {
    bool ambiguous = false;
    const QByteArray first = loadedWorkingCopy(typeId, text, &ambiguous);
    if (ambiguous)
        return;
    const QByteArray second = loadedWorkingCopy(typeId, first);
    if (first != second)
        Fuzz::Broken("a working copy", first, second);
}

QByteArray loadedBankFile(int fileKind, const QByteArray& text, bool* ambiguous = nullptr) {
    const QString path = Fuzz::Scratch(QStringLiteral("bank"));
    Fuzz::Write(path, text);
    NQ1Class store;
    if (!F::LoadTo_Bank_Obj(fileKind, store, false, path))
        return {};
    if (ambiguous)
        *ambiguous = tagsInAnImage(store, F::TypeOfFileKind(fileKind));
    return F::BankText(store, F::TypeOfFileKind(fileKind));
}

void bankFiles(int fileKind, const QByteArray& text) {
    bool ambiguous = false;
    const QByteArray first = loadedBankFile(fileKind, text, &ambiguous);
    // A bank of no record is passed over: its closing tag stands before byte
    // 15, where the section reader starts looking for it, so the program
    // refuses the empty bank file it writes (left as it is: the reader's
    // rule is every file's).
    const F::BankKind* kind = F::KindOf(F::TypeOfFileKind(fileKind));
    if (first.isEmpty() || !kind || !first.contains(kind->recordOpen) || ambiguous)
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
