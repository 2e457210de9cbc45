#include "model/RecordText.h"

#include "files/NQ1_File_Module.h"

namespace RecordText {

QByteArray Between(const QByteArray& text, const QByteArray& start, const QByteArray& end) {
    return NQ1_File_Module::GET_DATA_FROM_FILE(start, end, text);
}

QByteArray Digits(int n, int width) {
    return NQ1_File_Module::Digits(n, width);
}

} // namespace RecordText
