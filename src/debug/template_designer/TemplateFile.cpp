#include "debug/template_designer/TemplateFile.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace TemplateFile {

QByteArray Number(int n) {
    return QByteArray::number(n).rightJustified(3, '0');
}

QByteArray Escape(const QString& text) {
    QByteArray out;
    const QByteArray bytes = text.toUtf8();
    out.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

QString Unescape(const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '&') {
            const QByteArray rest = bytes.mid(i, 5);
            if (rest.startsWith("&amp;")) {
                out += '&';
                i += 4;
                continue;
            }
            if (rest.startsWith("&lt;")) {
                out += '<';
                i += 3;
                continue;
            }
            if (rest.startsWith("&gt;")) {
                out += '>';
                i += 3;
                continue;
            }
        }
        out += bytes[i];
    }
    return QString::fromUtf8(out);
}

QByteArray K_GET_DATA_FROM_FILE(const QByteArray& open, const QByteArray& close, const QByteArray& source) {
    const qsizetype p = source.indexOf(open);
    if (p < 0)
        return {};
    const qsizetype from = p + open.size();
    const qsizetype q = source.indexOf(close, from);
    if (q < 0)
        return {};
    return source.mid(from, q - from);
}

bool HasField(const QByteArray& open, const QByteArray& close, const QByteArray& source) {
    const qsizetype p = source.indexOf(open);
    return p >= 0 && source.indexOf(close, p + open.size()) >= 0;
}

namespace {

void field(QByteArray& out, const char* open, const char* close, const QByteArray& value) {
    out += open;
    out += value;
    out += close;
}

QByteArray integer(int v) {
    return QByteArray::number(v);
}

} // namespace

QByteArray CollectTempCntr(int n, const Record& record) {
    const KitContent& c = record.content;
    QByteArray out = "<Control" + Number(n);
    field(out, "<ControlCap", "ControlCap>", Escape(c.Caption));
    field(out, "<ControlMin", "ControlMin>", Escape(c.Min));
    field(out, "<ControlMax", "ControlMax>", Escape(c.Max));
    field(out, "<ControlLeft", "ControlLeft>", integer(record.left));
    field(out, "<ControlTop", "ControlTop>", integer(record.top));
    field(out, "<ControlWdh", "ControlWdh>", integer(record.width));
    field(out, "<ControlHigh", "ControlHigh>", integer(record.height));
    field(out, "<ControlType", "ControlType>", Escape(c.CntType));
    const int64_t count = std::clamp<int64_t>(c.PCount, 0, KitContent::kSlots);
    field(out, "<ParCount", "ParCount>", QByteArray::number(qlonglong(count)));
    for (int k = 0; k < count; ++k) {
        const size_t i = size_t(k);
        out += "<Parameter" + Number(k);
        field(out, "<ParIndex", "ParIndex>", Escape(c.PInx[i]));
        field(out, "<ParLayer", "ParLayer>", Escape(c.PLayer[i]));
        field(out, "<ParMin", "ParMin>", Escape(c.PMin[i]));
        field(out, "<ParMAX", "ParMax>", Escape(c.PMax[i]));
        field(out, "<ParAct", "ParAct>", Escape(c.PAct[i]));
        out += "Parameter>" + Number(k);
    }
    out += "Control>" + Number(n);
    return out;
}

QByteArray Kit_CollectAll(const std::vector<Record>& records) {
    QByteArray out;
    const int count = std::min<int>(int(records.size()), kMaxControls);
    for (int n = 0; n < count; ++n)
        out += CollectTempCntr(n, records[size_t(n)]);
    return out;
}

namespace {

bool wholeNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

struct Checked {
    bool ok = false;
    QString why;
};

// Counts dropped entries up to a bound: a file can claim any count in each of
// its controls.
void addDropped(int& dropped, int64_t more) {
    dropped = int(std::min<int64_t>(int64_t(dropped) + more, 1 << 30));
}

Checked readControl(int n, const QByteArray& rec, Record& r, int& dropped,
                    const std::function<bool(int64_t)>& known) {
    static constexpr const char* kFields[][2] = {
        {"<ControlCap", "ControlCap>"},   {"<ControlMin", "ControlMin>"},   {"<ControlMax", "ControlMax>"},
        {"<ControlLeft", "ControlLeft>"}, {"<ControlTop", "ControlTop>"},   {"<ControlWdh", "ControlWdh>"},
        {"<ControlHigh", "ControlHigh>"}, {"<ControlType", "ControlType>"}, {"<ParCount", "ParCount>"},
    };
    const QString which = QStringLiteral("control %1").arg(n + 1);
    for (const auto& f : kFields)
        if (!HasField(f[0], f[1], rec))
            return {false, QStringLiteral("%1 has no %2 field").arg(which, QString::fromLatin1(f[0] + 1))};
    const auto text = [&](const char* open, const char* close) {
        return Unescape(K_GET_DATA_FROM_FILE(open, close, rec));
    };
    KitContent& c = r.content;
    c.Caption = text("<ControlCap", "ControlCap>");
    c.Min = text("<ControlMin", "ControlMin>");
    c.Max = text("<ControlMax", "ControlMax>");
    c.CntType = text("<ControlType", "ControlType>");
    const auto geometry = [&](const char* open, const char* close) {
        return int(std::clamp<int64_t>(KitValues::Integer(text(open, close)), -100000, 100000));
    };
    r.left = geometry("<ControlLeft", "ControlLeft>");
    r.top = geometry("<ControlTop", "ControlTop>");
    r.width = geometry("<ControlWdh", "ControlWdh>");
    r.height = geometry("<ControlHigh", "ControlHigh>");
    if (!wholeNumber(c.CntType) || KitValues::Integer(c.CntType) < 0 || KitValues::Integer(c.CntType) > 5)
        return {false, QStringLiteral("%1 has the kind \"%2\", not 0 to 5").arg(which, c.CntType)};
    const QString countText = text("<ParCount", "ParCount>");
    if (!wholeNumber(countText) || KitValues::Integer(countText) < 0)
        return {false, QStringLiteral("%1 has the parameter count \"%2\"").arg(which, countText)};
    const int64_t count = KitValues::Integer(countText);
    if (count > KitContent::kSlots)
        addDropped(dropped, count - KitContent::kSlots);
    int64_t kept = 0;
    for (int64_t k = 0; k < std::min<int64_t>(count, KitContent::kSlots); ++k) {
        const QByteArray kn = Number(int(k));
        const QByteArray par = K_GET_DATA_FROM_FILE("<Parameter" + kn, "Parameter>" + kn, rec);
        const QString index = Unescape(K_GET_DATA_FROM_FILE("<ParIndex", "ParIndex>", par));
        const QString layer = Unescape(K_GET_DATA_FROM_FILE("<ParLayer", "ParLayer>", par));
        const QString pMin = Unescape(K_GET_DATA_FROM_FILE("<ParMin", "ParMin>", par));
        const QString pMax = Unescape(K_GET_DATA_FROM_FILE("<ParMAX", "ParMax>", par));
        const QString act = Unescape(K_GET_DATA_FROM_FILE("<ParAct", "ParAct>", par));
        const int64_t number = KitValues::Integer(index);
        const bool indexOk = wholeNumber(index) && (number == -1 || (number >= 0 && known && known(number)));
        const bool layerOk = KitValues::IsNumber(layer) && KitValues::Number(layer) >= 0 &&
                             KitValues::Number(layer) < kLayers &&
                             std::trunc(KitValues::Number(layer)) == KitValues::Number(layer);
        const bool rangeOk =
            KitValues::IsNumber(pMin) && KitValues::IsNumber(pMax) && KitValues::IsNumber(act);
        if (par.isEmpty() || !indexOk || !layerOk || !rangeOk) {
            addDropped(dropped, 1);
            continue;
        }
        const size_t i = size_t(kept++);
        c.PInx[i] = index;
        c.PLayer[i] = layer;
        c.PMin[i] = pMin;
        c.PMax[i] = pMax;
        c.PAct[i] = act;
    }
    c.PCount = kept;
    return {true, {}};
}

// The lowest number from n on that a control's start or end tag carries;
// -1 when none does. Values are escaped, so the tags are the only raw "<"
// and ">" around those words.
int LaterControl(const QByteArray& text, int n) {
    int lowest = -1;
    for (const QByteArray& tag : {QByteArray("<Control"), QByteArray("Control>")}) {
        for (qsizetype p = text.indexOf(tag); p >= 0; p = text.indexOf(tag, p + 1)) {
            qsizetype q = p + tag.size();
            int number = 0, digits = 0;
            while (q < text.size() && text[q] >= '0' && text[q] <= '9' && digits < 9) {
                number = number * 10 + (text[q] - '0');
                ++q;
                ++digits;
            }
            if (digits > 0 && number >= n && (lowest < 0 || number < lowest))
                lowest = number;
        }
    }
    return lowest;
}

} // namespace

Read Parse(const QByteArray& text, const std::function<bool(int64_t)>& known) {
    Read read;
    if (text.size() < kMinFileBytes) {
        read.refusal = QStringLiteral("it is too short to hold a control");
        return read;
    }
    for (int n = 0;; ++n) {
        const QByteArray nn = Number(n);
        const QByteArray rec = K_GET_DATA_FROM_FILE("<Control" + nn, "Control>" + nn, text);
        if (rec.isEmpty()) {
            // The next control starts and never ends: the file is cut, and a
            // panel read up to there would lack what followed without a word.
            if (text.contains("<Control" + nn) && !HasField("<Control" + nn, "Control>" + nn, text)) {
                read.records.clear();
                read.refusal = QStringLiteral("it is cut: control %1 has no end").arg(n + 1);
                return read;
            }
            // A later control without this one: a start tag is damaged, and
            // a panel read up to here would lack the rest without a word.
            if (const int later = LaterControl(text, n); later >= 0) {
                read.records.clear();
                read.refusal = text.contains("Control>" + nn)
                                   ? QStringLiteral("it is damaged: control %1 has no start").arg(n + 1)
                                   : QStringLiteral("it is damaged: control %1 is missing before control %2")
                                         .arg(n + 1)
                                         .arg(later + 1);
                return read;
            }
            break;
        }
        if (n >= kMaxControls) {
            ++read.ignoredControls;
            continue;
        }
        auto record = std::make_unique<Record>();
        const Checked checked = readControl(n, rec, *record, read.droppedEntries, known);
        if (!checked.ok) {
            read.records.clear();
            read.refusal = checked.why;
            return read;
        }
        read.records.push_back(std::move(*record));
    }
    if (read.records.empty())
        read.refusal = QStringLiteral("it holds no control record");
    return read;
}

} // namespace TemplateFile

namespace KitFileTypes {

namespace {
std::unique_ptr<FileType>& slot() {
    static std::unique_ptr<FileType> type;
    return type;
}
} // namespace

void Initialize() {
    if (!slot()) {
        slot() = std::make_unique<FileType>();
        slot()->name = QStringLiteral("application/nq1 q1t");
        slot()->extensions = QStringLiteral("q1t");
        slot()->imported = true;
    }
    if (std::find(AllFileTypes.begin(), AllFileTypes.end(), slot().get()) == AllFileTypes.end())
        AllFileTypes.push_back(slot().get());
}

const FileType* ApplicationNq1Q1t() {
    return slot().get();
}

QString Filter() {
    return QStringLiteral("application/nq1 q1t (*.q1t)");
}

} // namespace KitFileTypes
