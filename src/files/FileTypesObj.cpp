/*
 * Gives each bank-data type a named accessor that finds its entry in the shared file-kind table by
 * number.
 */
#include "files/FileTypesObj.h"

namespace FileTypesObj {

namespace {
// The file kinds of the eight types share one table with every other kind.
const FileType& kind(int n) {
    // The result is dereferenced untested, so each number used below must exist in that table.
    return *QRT_FileM_Module::TypeOfKind(n);
}
} // namespace

const FileType& KeyMapBankData() {
    return kind(17);
}
const FileType& SongBankData() {
    return kind(21);
}
const FileType& ShiftPatternBankData() {
    return kind(19);
}
const FileType& VelocityPatternBankData() {
    return kind(20);
}
const FileType& IntonationBankData() {
    return kind(18);
}
const FileType& SampleBankData() {
    return kind(22);
}
const FileType& ArpPresetBankData() {
    return kind(195);
}
const FileType& CCSeqPresetBankData() {
    return kind(197);
}

// The pointers lead to the table's own entries; the caller must not delete them.
std::vector<const FileType*> AllTypes() {
    return {&KeyMapBankData(),     &SongBankData(),   &ShiftPatternBankData(), &VelocityPatternBankData(),
            &IntonationBankData(), &SampleBankData(), &ArpPresetBankData(),    &CCSeqPresetBankData()};
}

} // namespace FileTypesObj
