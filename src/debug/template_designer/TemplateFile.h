#pragma once

#include "debug/template_designer/ParameterKIT.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// The template file (".q1t"): one tagged record per control, "<Control000"
// ... "Control000>", holding its caption, range, place, size, kind and count,
// then one "<Parameter000" ... "Parameter000>" record per bound parameter.
// Values are text; '&', '<' and '>' in them are written as "&amp;", "&lt;"
// and "&gt;" so that no value can be taken for a tag.
namespace TemplateFile {

// Writer and reader agree: a panel holds at most this many controls.
inline constexpr int kMaxControls = 301;
inline constexpr int kMinFileBytes = 10;
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
inline constexpr int kLayers = 32;

struct Record {
    KitContent content;
    int left = 0, top = 0, width = 0, height = 0;
};

// n in the "000" form: at least three digits.
QByteArray Number(int n);
QByteArray Escape(const QString& text);
QString Unescape(const QByteArray& bytes);

// The value between the first opening tag and the first closing tag after
// it; empty when either is missing.
QByteArray K_GET_DATA_FROM_FILE(const QByteArray& open, const QByteArray& close, const QByteArray& source);
// Whether the field's tags are there at all (an empty value is a value).
bool HasField(const QByteArray& open, const QByteArray& close, const QByteArray& source);

QByteArray CollectTempCntr(int n, const Record& record);
QByteArray Kit_CollectAll(const std::vector<Record>& records);

struct Read {
    std::vector<Record> records;
    int droppedEntries = 0;  // bound parameters with an unknown number, a bad layer or no record
    int ignoredControls = 0; // records past the limit
    QString refusal;         // why the whole text was refused; empty when it was read
};
// Reads and checks a whole template text; nothing is applied anywhere. A
// text is refused whole when it holds no control 000 or a control record
// lacks a field or has a kind outside 0 to 5 or a count that is not a
// number. `known` tells whether a layer parameter number names a parameter.
Read Parse(const QByteArray& text, const std::function<bool(int64_t)>& known);

} // namespace TemplateFile

// The template file type, registered with the other file types at start-up.
namespace KitFileTypes {
struct FileType {
    QString name;
    QString extensions;
    bool imported = false;
};
void Initialize();
// Null before Initialize.
const FileType* ApplicationNq1Q1t();
inline std::vector<const FileType*> AllFileTypes;
// The dialogs' filter line.
QString Filter();
} // namespace KitFileTypes
