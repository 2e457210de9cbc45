/*
 * Turns the object store into plain lists for grids and the search box, and draws a titled frame.
 * Stored objects are collected by walking a number range clamped to 1..8191, so those lists come
 * out ascending until a caller sorts them; the bank functions instead list places without asking
 * the store. SearchEntries builds on the same views, and FindEntry and FindSelected then search
 * such entries. The lists are copies: after a change in the store they have to be built again.
 */
#include "windows/main/VMAIN_Module.h"

#include "files/NQ1Class.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/Graphics.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>

namespace VMAIN_Module {

namespace {

// keep is asked last, only about programs that are filled and pass OK().
template <class Keep> View programsWhere(const NQ1Class& store, int from, int to, Keep keep) {
    View view;
    // A range of -5..9000 becomes 1..8191; one that lies wholly outside leaves from above to, and
    // the loop does not run.
    from = std::max(from, kFirstNumber);
    to = std::min(to, kLastNumber);
    for (int n = from; n <= to; ++n) {
        const ObjProgramClass* p = NQ1Class::Filled(store.Program, n);
        if (p && p->OK() && keep(*p))
            view.push_back({n, p->Name()});
    }
    return view;
}

} // namespace

View StoredPrograms(const NQ1Class& store, int from, int to) {
    return programsWhere(store, from, to, [](const ObjProgramClass&) { return true; });
}

View StoredMultis(const NQ1Class& store, int from, int to) {
    return StoredObjects(store, 155, from, to);
}

std::vector<int> StoredProgramNumbers(const NQ1Class& store, int from, int to) {
    std::vector<int> numbers;
    from = std::max(from, kFirstNumber);
    to = std::min(to, kLastNumber);
    for (int n = from; n <= to; ++n) {
        const ObjProgramClass* p = NQ1Class::Filled(store.Program, n);
        if (p && p->OK())
            numbers.push_back(n);
    }
    return numbers;
}

std::vector<int> StoredMultiNumbers(const NQ1Class& store, int from, int to) {
    std::vector<int> numbers;
    from = std::max(from, kFirstNumber);
    to = std::min(to, kLastNumber);
    for (int n = from; n <= to; ++n) {
        const ObjMultiClass* m = NQ1Class::Filled(store.Multi, n);
        if (m && m->OK())
            numbers.push_back(n);
    }
    return numbers;
}

View StoredObjects(const NQ1Class& store, int type, int from, int to) {
    View view;
    from = std::max(from, kFirstNumber);
    to = std::min(to, kLastNumber);
    for (int n = from; n <= to; ++n)
        store.Peek(type, n, [&](const auto& object) {
            // The object's class depends on type, so the visitor is generic and uses only DATA and
            // Name(). An object without bytes gets no row.
            if (object.DATA.size() > 0)
                view.push_back({n, object.Name()});
            return true;
        });
    return view;
}

View ProgramsOf(const NQ1Class& store, const std::vector<int>& numbers) {
    View view;
    // Numbers that fail the test are skipped and a repeated number gives a repeated row, so
    // positions in the view need not match those in the input.
    for (int n : numbers) {
        const ObjProgramClass* p = NQ1Class::Filled(store.Program, n);
        if (n >= kFirstNumber && p && p->OK())
            view.push_back({n, p->Name()});
    }
    return view;
}

View ProgramsOfCategory(const NQ1Class& store, int category) {
    // Tested before the range check, which would reject 14. An FM program is picked by its layer 0
    // whatever its main category, so it can also be listed under one of 1..10.
    if (category == kFmCategory)
        return programsWhere(store, kFirstNumber, kLastNumber,
                             [](const ObjProgramClass& p) { return p.is_FM(0); });
    if (category < 1 || category > 10)
        return {};
    return programsWhere(store, kFirstNumber, kLastNumber,
                         [category](const ObjProgramClass& p) { return p.CatM() == category; });
}

QString CategoryHeading(int category) {
    if (category == kFmCategory)
        return QStringLiteral("FM Programs");
    // Wider than the range ProgramsOfCategory lists: 0 and numbers above 10 have a heading as long
    // as the table holds them.
    if (category < 0 || category >= int(Program_Banks_Module::CategoryPrg_M.size()))
        return {};
    return Program_Banks_Module::CategoryPrg_M[size_t(category)];
}

void SortByName(View& view) {
    // Bytes are compared as they are, so "Zither" comes before "alto".
    std::stable_sort(view.begin(), view.end(),
                     [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

void SortByNameIgnoringCase(View& view) {
    // Folded once each: compared many times.
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(view.size());
    for (size_t i = 0; i < view.size(); ++i)
        keys.emplace_back(QString::fromLatin1(view[i].name).toCaseFolded(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    View sorted;
    sorted.reserve(view.size());
    // Each index appears once among the keys, so no entry is moved from twice; view holds
    // moved-from entries until the assignment below.
    for (const auto& key : keys)
        sorted.push_back(std::move(view[key.second]));
    view = std::move(sorted);
}

std::vector<int> Numbers(const View& view) {
    std::vector<int> numbers;
    numbers.reserve(view.size());
    for (const Entry& e : view)
        numbers.push_back(e.number);
    return numbers;
}

Bank ProgramBank(int bank) {
    Bank b;
    // A negative bank leaves from at 0, so the loop below ends at its first test and the bank
    // stays empty, with no heading and first 0.
    int from = 0, count = 128;
    if (bank == 32) {
        from = 4096;
    } else if (bank == 33) {
        from = 951;
        count = 8;
        b.heading = QStringLiteral("GM Drum Kits");
    } else if (bank >= 0) {
        // Bank 2 covers 257 to 384.
        from = bank * 128 + 1;
        b.heading = Program_Banks_Module::BankNameLG(bank);
    }
    for (int n = from; n < from + count && n >= kFirstNumber && n <= kLastNumber; ++n)
        b.numbers.push_back(n);
    // The bank's own first place: selecting a place outside the listed bank
    // would switch the instrument to a program the user did not pick.
    const bool selects = (bank >= 0 && bank <= 19) || bank == 25 || bank == 32 || bank == 33;
    if (selects && !b.numbers.empty())
        b.first = b.numbers.front();
    return b;
}

Bank RomOrUserBank(bool user) {
    Bank b;
    const int from = user ? kFirstUser : kFirstNumber;
    const int to = user ? kLastNumber : kFirstUser - 1;
    b.numbers.reserve(size_t(to - from + 1));
    for (int n = from; n <= to; ++n)
        b.numbers.push_back(n);
    b.heading = Program_Banks_Module::BankNameLGx(user);
    return b;
}

// Returns a position in the list, not an object number as FindEntry does, and compares the text
// untrimmed.
int FindSelected(const std::vector<SearchEntry>& entries, const QString& text) {
    if (text.isEmpty())
        return -1;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text.compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool IsNumberMode(SearchMode mode) {
    return mode == SearchMode::ProgramNumber || mode == SearchMode::MultiNumber;
}

std::vector<SearchEntry> SearchEntries(const NQ1Class& store, SearchMode mode) {
    View view;
    switch (mode) {
    case SearchMode::ProgramName:
    case SearchMode::ProgramNumber:
        view = StoredPrograms(store);
        break;
    case SearchMode::MultiName:
    case SearchMode::MultiNumber:
        view = StoredMultis(store);
        break;
    case SearchMode::None:
        return {};
    }
    std::vector<SearchEntry> entries;
    entries.reserve(view.size());
    const bool numbered = IsNumberMode(mode);
    for (const Entry& e : view) {
        const QString name = QString::fromLatin1(e.name);
        entries.push_back({e.number, numbered ? QString::number(e.number) + QLatin1Char(' ') + name : name});
    }
    return entries;
}

int FindEntry(const std::vector<SearchEntry>& entries, SearchMode mode, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0;
    if (IsNumberMode(mode)) {
        // A typed number, or an entry's whole text ("4100 Warm Pad").
        bool ok = false;
        const int number = text.section(QLatin1Char(' '), 0, 0).toInt(&ok);
        if (!ok)
            return 0;
        // The whole number has to match: typing 41 does not find 410, and a first word such as 41x
        // was already refused above.
        for (const SearchEntry& e : entries)
            if (e.number == number)
                return number;
        return 0;
    }
    // Whole names are tried over the full list first: with "Pad One" listed before "Pad", typing
    // "pad" still finds "Pad".
    for (const SearchEntry& e : entries)
        if (e.text.trimmed().compare(text, Qt::CaseInsensitive) == 0)
            return e.number;
    for (const SearchEntry& e : entries)
        if (e.text.startsWith(text, Qt::CaseInsensitive))
            return e.number;
    return 0;
}

void NQ2_Frame_It(Graphics& g, int w, int h, const QString& title) {
    using namespace Pictures;
    // The upper left corner stands for all four: once it reads 1, the others are not set again.
    if (auto lt = tk3frame_LT(); lt && lt->transparent() != 1)
        for (const auto& corner : {lt, tk3frame_RT(), tk3frame_LB(), tk3frame_RB()})
            if (corner)
                corner->setTransparent(1);
    g.setForeColor(QColor(0xA8, 0xA8, 0xA8));
    g.drawLine(0, 26, 0, h - 14);
    g.drawLine(w - 1, 25, w - 1, h - 14);
    g.drawLine(14, h - 1, w - 14, h - 1);
    g.fillRect(12, 0, w - 24, 14);
    // Drawn after the lines and the bar, so the corner pictures come out on top where they meet.
    g.drawPicture(tk3frame_LT().get(), 0, 0);
    g.drawPicture(tk3frame_RT().get(), w - 12, 0);
    g.drawPicture(tk3frame_LB().get(), 0, h - 14);
    g.drawPicture(tk3frame_RB().get(), w - 14, h - 14);
    g.setForeColor(QColor(Qt::black));
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(true);
    g.setTextSize(11);
    // A title 60 wide in a frame 200 wide starts at x 70.
    g.drawString(title, (w - g.stringWidth(title)) / 2, 11);
}

} // namespace VMAIN_Module
