/*
 * Reads and rewrites a program kept as one text. The getters cut their piece straight out of Data,
 * while the setters go through rewrite, which parses the text into a fresh NQ1ProgClass, changes
 * that and lays out name, category byte and record again. The two send methods parse the text the
 * same way and transmit the result, leaving Data as it is.
 */
#include "librarian/library/Patch_Obj.h"

#include "state/MacModule.h"
#include "files/NQ1_File_Module.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "model/NQ1ProgClass.h"

#include <functional>

namespace {

constexpr int kNameBytes = 20;

QByteArray section(const char* start, const char* end, const QByteArray& data) {
    return NQ1_File_Module::GET_DATA_FROM_FILE(QByteArray(start), QByteArray(end), data);
}

// Parses the record, applies the change and writes the whole text anew;
// Data stays as it was when any step throws.
void rewrite(QByteArray& data, const std::function<void(NQ1ProgClass&)>& change) {
    NQ1ProgClass program;
    program.U_Format_PRG(data);
    change(program);
    // The name is read after change has run, so a rename reaches the 20-byte head as well as the
    // record.
    QByteArray text = program.ProgramName();
    MacModule::NameStrN(text, kNameBytes);
    // One byte holds the category, so only the low 8 bits survive: 300 would be stored as 44.
    text.append(char(program.ProgramCatM & 0xFF));
    text += program.Format_PRG(0);
    data = text;
}

} // namespace

QByteArray Patch_Obj::Name() const {
    const QByteArray head = Data.left(kNameBytes);
    // A name that fills all 20 bytes has no zero byte and is returned whole.
    const qsizetype zero = head.indexOf('\0');
    return zero < 0 ? head : head.left(zero);
}

int Patch_Obj::Cat() const {
    // The category byte sits at index 20, so a text of 20 bytes or fewer has none and counts as
    // category 0.
    return Data.size() > kNameBytes ? uint8_t(Data[kNameBytes]) : 0;
}

bool Patch_Obj::Exist() const {
    return !section("Prog*Comm>", "<Prog*Comm", Data).isEmpty();
}

QByteArray Patch_Obj::GetPage() const {
    return section("<InfoPages", "InfoPages>", Data);
}

QByteArray Patch_Obj::GetVirTable() const {
    return section("<VirParTab", "VirParTab>", Data);
}

void Patch_Obj::Rename(const QByteArray& name) {
    rewrite(Data, [&](NQ1ProgClass& p) { p.Rename(name); });
}

void Patch_Obj::SetCat(int category) {
    rewrite(Data, [&](NQ1ProgClass& p) { p.ProgramCatM = category; });
}

void Patch_Obj::SetPage(const QByteArray& pages) {
    rewrite(Data, [&](NQ1ProgClass& p) { p.DAT_I = MemoryBlock::fromByteArray(pages); });
}

void Patch_Obj::SetVirTable(const QByteArray& table) {
    rewrite(Data, [&](NQ1ProgClass& p) { p.DAT_VPS = MemoryBlock::fromByteArray(table); });
}

bool Patch_Obj::LibSend_Edit_Patch(int channel) const {
    if (Data.isEmpty() || channel < 0 || channel > 15)
        return false;
    NQ1ProgClass program;
    program.U_Format_PRG(Data);
    return program.Send(channel, 0, true);
}

bool Patch_Obj::LibSend_Write_Patch(int bank, int program) const {
    if (Data.isEmpty())
        return false;
    // Bank 32, program 0 gives 32 * 128 + 0 + 1 = 4097; 8191 is the highest number let through.
    const int64_t number = int64_t(bank) * 128 + program + 1;
    // Factory slots are never written, whatever the record says.
    if (Lib_Prg_Module::is_ROM(number) || number > 8191)
        return false;
    NQ1ProgClass parsed;
    parsed.U_Format_PRG(Data);
    return parsed.Send(0, number, true);
}
