/*
 * Runs a window that asks the instrument for algorithm information, parameters and preset names,
 * one item at a time, and saves the answers as catalogue files. Each kind has its own walk:
 * StartWalk sends the first request, MidiExclRec stores the reply in the shared tables and picks
 * the next item through goOn, and walkOn then appends the request for it. A parameter walk takes
 * its length from the counts in the tables, so those should come from the loaded catalogue or an
 * information walk first. Most save methods refuse until the walk they depend on has covered its
 * numbers.
 */
#include "debug/fxcatalogue/GetFXAlg.h"

#include "files/Resource_Data_Module.h"
#include "midi/DumpReq_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "model/FXALGModule.h"
#include "model/FX_Alg_Class.h"
#include "model/InstrumentReplies.h"
#include "platform/Bytes.h"
#include "platform/UserPrompt.h"
#include "platform/WindowPlacement.h"
#include "state/Declaration_Module.h"
#include "windows/frame/OperationWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// A QPointer turns null when the window is destroyed, so instance() makes a new window after the
// old one was closed and deleted.
QPointer<GetFXAlg> s_window;

// Both arrays are indexed by Part, so their order has to follow that enumeration.
const char* const kWhat[] = {"algorithm information", "algorithm parameters", "preset names"};
// The button that starts each part's walk.
const char* const kGet[] = {"Get Alg Info", "Get Alg Param", "Get Preset Name"};

// A record shown as text: bytes that are no characters become dots.
QString shown(const QByteArray& bytes) {
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (c.unicode() < 32 || (c.unicode() >= 127 && c.unicode() < 160))
            c = QLatin1Char('.');
    return text;
}

} // namespace

GetFXAlg& GetFXAlg::instance() {
    if (!s_window)
        s_window = new GetFXAlg();
    return *s_window;
}

bool GetFXAlg::exists() {
    return !s_window.isNull();
}

GetFXAlg::GetFXAlg() {
    // Set here as well as in instance(), so the window is already known to exists() while the rest
    // of the constructor runs.
    s_window = this;
    setAttribute(Qt::WA_DeleteOnClose);
    SetUpForm(this, QStringLiteral("Get Algs"), QSize(843, 524),
              Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // The form gives the window no place of its own.
    Platform::WindowPlacement::OpensOverTheMainWindow(*this);
    // Without a loaded catalogue the tables start with zero counts. A parameter walk then asks for
    // parameter 0 of an algorithm and moves on, until an information walk has filled in the
    // counts.
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    m_tables = std::make_unique<CatalogueTables>(catalogue ? catalogue->fx_alg_param_count : QByteArray());

    Text1 = new QLineEdit(this);
    Text1->setGeometry(8, 8, 827, 22);
    const int listX[] = {8, 268, 408};
    const int listW[] = {254, 134, 134};
    QStringList numbers;
    numbers.reserve(CatalogueTables::kLastNumber + 1);
    for (int i = 0; i <= CatalogueTables::kLastNumber; ++i)
        numbers << QString::number(i);
    for (int k = 0; k < 3; ++k) {
        QListWidget* list = new QListWidget(this);
        list->setGeometry(listX[k], 36, listW[k], 300);
        list->setUniformItemSizes(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->addItems(numbers);
        List[size_t(k)] = list;
    }
    // The first list just shows its row's text in the field above. Clicks in the other two start a
    // walk from the clicked number.
    connect(List[0], &QListWidget::currentRowChanged, this, [this](int row) {
        Text1->setText(row >= 0 && row < List[0]->count() ? List[0]->item(row)->text() : QString());
    });
    connect(List[1], &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { listClicked(Parameter, List[1]->row(item)); });
    connect(List[2], &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { listClicked(PresetName, List[2]->row(item)); });
    EditField1 = new QPlainTextEdit(this);
    EditField1->setReadOnly(true); // the algorithm's report
    EditField1->setGeometry(548, 36, 287, 300);

    const auto button = [this](const QString& caption, int x, int y) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(x, y, 128, 26);
        return b;
    };
    BevelButton1 = button(QStringLiteral("Get Alg Info"), 8, 344);
    BevelButton2 = button(QStringLiteral("Get Alg Param"), 142, 344);
    BevelButton3 = button(QStringLiteral("Get Preset Name"), 276, 344);
    BevelButton11 = button(QStringLiteral("Untitled"), 410, 344);
    StopButton = button(QStringLiteral("Stop"), 544, 344);
    BevelButton10 = button(QStringLiteral("Save Alg Info"), 8, 376);
    BevelButton5 = button(QStringLiteral("Save Alg Par"), 142, 376);
    BevelButton9 = button(QStringLiteral("Save Alg Presets"), 276, 376);
    Command2 = button(QStringLiteral("SaveFXAlgNAme"), 410, 376);
    connect(BevelButton1, &QPushButton::clicked, this, [this] { StartWalk(Info, 1); });
    connect(BevelButton2, &QPushButton::clicked, this, [this] { StartWalk(Parameter, 1, 0); });
    connect(BevelButton3, &QPushButton::clicked, this, [this] { StartWalk(PresetName, 1); });
    connect(BevelButton11, &QPushButton::clicked, this, [this] { BevelButton11_Action(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopWalks(); });
    connect(BevelButton10, &QPushButton::clicked, this, [this] { SaveAlgInfo(); });
    connect(BevelButton5, &QPushButton::clicked, this, [this] { SaveAlgPar(); });
    connect(BevelButton9, &QPushButton::clicked, this, [this] { SavePresetNames(); });
    connect(Command2, &QPushButton::clicked, this, [this] { SaveFXAlgName(); });

    statA = new QLineEdit(this);
    statA->setReadOnly(true);
    statA->setGeometry(8, 410, 520, 22);
    StatB = new QLabel(QStringLiteral("Label2"), this);
    StatB->setGeometry(536, 410, 299, 22);
    statC = new QPlainTextEdit(this);
    statC->setReadOnly(true);
    statC->setGeometry(8, 438, 827, 78);

    // Connected before any walk starts: a reply is stored before its walk asks for the next item.
    connect(&InstrumentReplies::instance(), &InstrumentReplies::catalogueReplied, this,
            [this](const InstrumentReplies::CatalogueReply& r) { MidiExclRec(r.text); });
    for (size_t k = 0; k < m_walks.size(); ++k) {
        // The window's line says how a walk ended; a walk asks nobody again.
        auto* line = new OperationLine(this, nullptr);
        line->SetOffersAgain(false);
        connect(line, &OperationLine::ended, this,
                [this, k](const InstrumentOperation::Result& r) { ended(Part(k), r); });
        m_walks[k].line = line;
        // Sized by the tables and indexed by number directly, so slot 0 exists although no walk
        // visits it.
        m_walks[k].taken.assign(CatalogueTables::kLastNumber + 1, false);
    }
}

GetFXAlg::~GetFXAlg() {
    s_window = nullptr;
}

bool GetFXAlg::Walking(Part part) const {
    return m_walks[size_t(part)].line->Running();
}

// Looks at numbers 1..WalkEnd; the offset of one skips slot 0, which StartWalk refuses and which
// would otherwise keep the part incomplete for good.
bool GetFXAlg::Whole(Part part) const {
    const std::vector<bool>& taken = m_walks[size_t(part)].taken;
    return std::all_of(taken.begin() + 1, taken.begin() + 1 + WalkEnd, [](bool t) { return t; });
}

bool GetFXAlg::AnyWalking() const {
    for (const Walk& w : m_walks)
        if (w.line->Running())
            return true;
    return false;
}

// Builds the request for the walk's current item, with the reply it waits for and what happens
// after it. The number and parameter are copied into the send function, so later changes to the
// walk do not alter a request that is already built.
InstrumentOperation::Step GetFXAlg::ask(Part part) {
    Walk& w = m_walks[size_t(part)];
    const int number = w.number;
    const int param = w.param;
    // The default is to go on to the next number. It stands whenever the reply handler does not
    // call goOn, as with a short reply for the last number.
    w.nextNumber = number + 1;
    w.nextParam = 0;
    InstrumentOperation::Step s;
    s.send = [part, number, param] {
        DumpReq_Module::ASK_FX_PRESET(number, part, param);
        return true;
    };
    // Only parameter replies are matched by index as well; the other parts pass -1 in its place.
    s.await = OperationAwait::CatalogueEntry(part, number, part == Parameter ? param : -1);
    s.waitsFor = QStringLiteral("%1 %2").arg(kWhat[part]).arg(number);
    s.took = [this, part] { return walkOn(part); };
    return s;
}

void GetFXAlg::StartWalk(Part part, int number, int param) {
    // Number 0 ends here too, so a click on the first row of a list starts nothing.
    if (number < 1 || number > WalkEnd)
        return;
    Walk& w = m_walks[size_t(part)];
    // A walk from the start collects the part anew.
    if (number == 1)
        w.taken.assign(w.taken.size(), false);
    w.number = number;
    w.param = param;
    w.cut = false;
    m_endSaid = false;
    // The operation starts with a single step. walkOn appends the next one after each reply,
    // because the following item is not known until then.
    w.line->Start([this, part] { return std::vector<InstrumentOperation::Step>{ask(part)}; });
}

void GetFXAlg::StopWalks() {
    for (const Walk& w : m_walks)
        w.line->Cancel();
}

// Runs once the awaited reply has been taken, after MidiExclRec has stored it and set the next
// position. Marks the number as taken when the walk leaves it, then extends the operation by one
// request.
bool GetFXAlg::walkOn(Part part) {
    Walk& w = m_walks[size_t(part)];
    InstrumentOperation* op = w.line->Operation();
    // Between two parameters of one algorithm the number stays the same and nothing is marked, so
    // a walk stopped halfway through an algorithm leaves it untaken.
    if (w.nextNumber != w.number)
        w.taken[size_t(w.number)] = true; // the walk goes past it: the number is whole
    // With no step appended the operation runs out of work and ends; there is also nothing to
    // extend when it is already gone.
    if (w.nextNumber > WalkEnd || !op)
        return true; // the walk is done
    w.number = w.nextNumber;
    w.param = w.nextParam;
    op->append(ask(part));
    return true;
}

// Only notes the next position. The request itself is made later by walkOn, so the reply is fully
// handled before anything new is sent.
void GetFXAlg::goOn(Part part, int number, int param) {
    Walk& w = m_walks[size_t(part)];
    w.nextNumber = number;
    w.nextParam = param;
}

// Resumes the walks that a timeout cut off, and restarts those still running, from the item they
// were waiting for. A walk that was stopped by hand or has finished is left alone, as its cut flag
// is false.
void GetFXAlg::onInstrumentReturned() {
    for (size_t k = 0; k < m_walks.size(); ++k) {
        const Walk& w = m_walks[k];
        if (w.cut || w.line->Running())
            StartWalk(Part(k), w.number, w.param);
    }
}

void GetFXAlg::ended(Part part, const InstrumentOperation::Result& result) {
    Walk& w = m_walks[size_t(part)];
    // Of the outcomes, a timeout alone marks the walk for resuming in onInstrumentReturned.
    w.cut = result.outcome == InstrumentOperation::Outcome::TimedOut;
    switch (result.outcome) {
    case InstrumentOperation::Outcome::Done:
        say(QStringLiteral("Done: %1 up to %2").arg(kWhat[part]).arg(WalkEnd));
        break;
    case InstrumentOperation::Outcome::Cancelled:
        say(QStringLiteral("Stopped: %1 at %2").arg(kWhat[part]).arg(w.number));
        break;
    default:
        say(QStringLiteral("No answer for %1: the walk stopped").arg(result.missing));
        break;
    }
    // From here on MidiExclRec keeps late replies off the status line until another walk starts.
    m_endSaid = true;
}

void GetFXAlg::listClicked(Part part, int row) {
    if (row < 0)
        return;
    // The number is split into two 7-bit parts, as in the replies: row 300 gives bank 2 and
    // program 44.
    BankNo = row / 128;
    ProgNo = row % 128;
    Seg = part;
    // This begins a walk that runs from the clicked number to the end, not a request for one
    // entry.
    StartWalk(part, row, 0);
}

// Handles each catalogue reply, whether or not a walk asked for it. The tables and lists take what
// the reply holds, but the walk's next position changes only if the reply matches the item it is
// waiting for.
void GetFXAlg::MidiExclRec(const QByteArray& m) {
    // The fixed part is 11 bytes long; the reads at 5, 6, 8 and 9 below depend on this check.
    if (m.size() < 11)
        return;
    BankNo = Bytes::at(m, 5);
    ProgNo = Bytes::at(m, 6);
    // The reverse of the split in listClicked: bank 2 and program 44 give 2 * 128 + 44 = 300.
    const int n = BankNo * 128 + ProgNo;
    const int part = Bytes::at(m, 8);
    const int p = Bytes::at(m, 9);
    // The value indexes m_walks below, so an unknown part must be turned away first.
    if (part > PresetName)
        return;
    // A reply after its walk ended (Stop, the silence) leaves the word that
    // says how it ended.
    const bool tells = m_walks[size_t(part)].line->Running() || !m_endSaid;
    // Silences the status word alone; a late reply is still stored.
    const auto tell = [this, tells](const QString& word) {
        if (tells)
            say(word);
    };
    // Replies beyond the tables (another tool's request, another instrument) have no slot.
    if (!CatalogueTables::InTables(n) || (part == Parameter && !CatalogueTables::InParams(p))) {
        tell(part == Parameter ? QStringLiteral("Dropped: a reply for parameter %1 of %2").arg(p).arg(n)
                               : QStringLiteral("Dropped: a reply for number %1").arg(n));
        return;
    }
    const Walk& w = m_walks[size_t(part)];
    // Only the reply to the walk's own request carries the walk on (its
    // operation takes that reply after this).
    const bool answers = w.line->Running() && w.number == n && (part != Parameter || w.param == p);
    // The packed data lies between the 11 leading bytes and the single closing byte. A 20-byte
    // message thus has 8 bytes to unpack, from 11 to 18, and one of 12 bytes or fewer gives an
    // empty record.
    const QByteArray record =
        m.size() > 12 ? MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(m.mid(11, m.size() - 12)))
                            .toByteArray()
                      : QByteArray();
    switch (part) {
    case Info:
        // No record for the last number: the walk ends there, and nothing changes.
        if (m.size() < 15 && n >= CatalogueTables::kLastNumber)
            break;
        // The test is on the length of the whole message: under 15 bytes it stands for an empty
        // slot, and its count becomes 0.
        if (m.size() < 15) {
            tell(QString::number(n) + QStringLiteral(" Empty "));
            m_tables->SetEmpty(n);
        } else {
            m_tables->SetInfo(n, record);
            List[0]->item(n)->setText(shown(record));
            tell(QString::number(n) + QLatin1Char(' ') + shown(record.left(20)) +
                 QString::number(m_tables->Count(n)));
        }
        if (answers)
            goOn(Info, n + 1, 0);
        break;
    case Parameter: {
        // Too short to hold even the 20-byte name, so there is no such parameter. The walk skips
        // the rest of this algorithm, whatever its count says.
        if (record.size() < 20) {
            if (answers)
                goOn(Parameter, n + 1, 0);
            break;
        }
        m_tables->SetParam(n, p, record);
        const int count = m_tables->Count(n);
        const QString word =
            QStringLiteral("%1 %2 out of %3:  ").arg(n).arg(p).arg(count) + shown(record.left(20));
        tell(word);
        if (n == 12)
            statC->appendPlainText(word);
        StatB->setText(CatalogueTables::SortedText(record));
        if (answers) {
            // With a count of 5, replies 0..3 lead to the next parameter and reply 4 to the next
            // algorithm. A count of 0 makes the test 0 < -1, so the walk moves on after parameter
            // 0. The second limit keeps the index within the tables.
            if (p < count - 1 && p < CatalogueTables::kLastParam)
                goOn(Parameter, n, p + 1);
            else
                goOn(Parameter, n + 1, 0);
        }
        break;
    }
    case PresetName:
        if (record.size() < 20 && n >= CatalogueTables::kLastNumber)
            break;
        // An empty preset also clears a name collected earlier, in the table and in the list, so
        // the saved file has spaces there.
        if (record.size() < 20) {
            List[2]->item(n)->setText(QString());
            m_tables->SetPresetName(n, {});
            tell(QString::number(n) + QStringLiteral(" Empty"));
        } else {
            m_tables->SetPresetName(n, record.left(20));
            List[2]->item(n)->setText(shown(record.left(20)));
            tell(shown(record));
        }
        if (answers)
            goOn(PresetName, n + 1, 0);
        break;
    default:
        break;
    }
}

// Reports algorithm 1 from the loaded catalogue, not from the tables being collected, so a walk in
// progress does not change the text.
QString GetFXAlg::ParameterReport() {
    const FX_Alg_Class* c = FXALGModule::FX_Alg_Obj.get();
    if (!c)
        return {};
    const QString nl = Declaration_Module::NL;
    QString text = QStringLiteral("1  ") + QString::fromLatin1(c->algName(1)) + nl;
    const int count = c->algParCount(1);
    text += QStringLiteral("Paramerer count: ") + QString::number(count) + nl + nl;
    for (int i = 0; i < count; ++i) {
        text += QString::fromLatin1(c->get_Param_Name(1, i)) + nl;
        text += QStringLiteral("     min:  ") + QString::number(c->get_Param_Min(1, i)) + nl;
        text += QStringLiteral("     max:  ") + QString::number(c->get_Param_Max(1, i)) + nl;
        text += QStringLiteral("     Dtyp:  ") + QString::number(c->get_Param_DisplayType(1, i)) + nl;
        text += QStringLiteral("     Utyp:  ") + QString::number(c->get_Param_UnitType(1, i)) + nl;
    }
    return text;
}

void GetFXAlg::BevelButton11_Action() {
    if (!FXALGModule::FX_Alg_Obj) {
        say(QStringLiteral("No effect catalogue is loaded"));
        return;
    }
    EditField1->setPlainText(ParameterReport());
}

// Shows the word on the status line, shortened in the middle when it is too wide. The log gets the
// longer text in whole if one is given; otherwise it gets the word itself, but only when the line
// had to cut it.
void GetFXAlg::say(const QString& word, const QString& whole) {
    // The available width depends on the style's frame, so it is asked from the style with the
    // same option data a line edit would use.
    QStyleOptionFrame option;
    option.initFrom(statA);
    option.rect = statA->rect();
    option.lineWidth =
        statA->hasFrame() ? statA->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, statA) : 0;
    const QMargins margins = statA->textMargins();
    // The room inside the frame and the text margins, less the two pixels Qt keeps on each side.
    const int room = statA->style()->subElementRect(QStyle::SE_LineEditContents, &option, statA).width() -
                     margins.left() - margins.right() - 4;
    const QString line = statA->fontMetrics().elidedText(word, Qt::ElideMiddle, room);
    statA->setText(line);
    statA->setCursorPosition(0); // its start, where a long word says what it is
    if (!whole.isEmpty())
        statC->appendPlainText(whole);
    else if (line != word)
        statC->appendPlainText(word);
}

// Returns true, after telling the user why, when numbers of the part are still missing. Callers
// must then leave without writing, so an incomplete collection does not replace the files in
// place.
bool GetFXAlg::refusesPart(Part part) {
    if (Whole(part))
        return false;
    const std::vector<bool>& taken = m_walks[size_t(part)].taken;
    const auto begin = taken.begin() + 1;
    const auto end = begin + WalkEnd;
    const int missing = int(std::count(begin, end, false));
    // Measured from taken.begin() and not from begin, so the result is the number itself. If 7 and
    // 9 are missing, the message says two did not come and the first is 7.
    const int first = int(std::find(begin, end, false) - taken.begin());
    const QString word = QStringLiteral("Not saved: the %1 walk is not done").arg(kWhat[part]);
    const QString how =
        QStringLiteral("press \"%1\" and let it run until it says \"Done\"; the previous files stay")
            .arg(kGet[part]);
    // If the whole range is missing the part counts as not run, and the figures are left out.
    say(word, missing == WalkEnd ? QStringLiteral("%1: it has not run; %2").arg(word, how)
                                 : QStringLiteral("%1: %2 of %3 did not come, the first %4; %5")
                                       .arg(word)
                                       .arg(missing)
                                       .arg(WalkEnd)
                                       .arg(first)
                                       .arg(how));
    return true;
}

// Writes the files and reports the outcome: the short text names the folder, and the log adds the
// file names. Returns true only when the whole set was written.
bool GetFXAlg::save(const std::vector<std::pair<QString, QByteArray>>& files) {
    const QStringList failed = CatalogueFiles::Write(files);
    const QString folder = Resource_Data_Module::CatalogueFolder();
    // The line says where; the log below names the files.
    if (!failed.isEmpty()) {
        say(QStringLiteral("Not written into %1 (the previous files stay)").arg(folder),
            QStringLiteral("Not written into %1: %2 (the previous files stay)")
                .arg(folder, failed.join(QStringLiteral(", "))));
        return false;
    }
    QStringList names;
    for (const auto& f : files)
        names << f.first;
    say(QStringLiteral("Written into %1").arg(folder),
        QStringLiteral("Written into %1: %2; the effect editors read them at the next start")
            .arg(folder, names.join(QStringLiteral(", "))));
    return true;
}

// The four files go out in a single call, so a failure on one keeps those after it from being
// replaced.
bool GetFXAlg::SaveAlgInfo() {
    if (refusesPart(Info))
        return false;
    return save({{CatalogueFiles::kParamNum, m_tables->ParamNumFile()},
                 {CatalogueFiles::kCategories, m_tables->CategoriesFile()},
                 {CatalogueFiles::kNames, m_tables->NamesFile()},
                 {CatalogueFiles::kOffsets, m_tables->OffsetsFile()}});
}

// This and the three methods after it write one file apiece, yet ask for a complete information
// walk just as SaveAlgInfo does.
bool GetFXAlg::Save_FXAlgParamNum() {
    if (refusesPart(Info))
        return false;
    return save({{CatalogueFiles::kParamNum, m_tables->ParamNumFile()}});
}

bool GetFXAlg::Save_FXAlgCategories() {
    if (refusesPart(Info))
        return false;
    return save({{CatalogueFiles::kCategories, m_tables->CategoriesFile()}});
}

bool GetFXAlg::Save_FXAlgNames() {
    if (refusesPart(Info))
        return false;
    return save({{CatalogueFiles::kNames, m_tables->NamesFile()}});
}

bool GetFXAlg::Save_FXAlgOffsets() {
    if (refusesPart(Info))
        return false;
    return save({{CatalogueFiles::kOffsets, m_tables->OffsetsFile()}});
}

// Depends on the parameter walk alone; the state of the information walk is not checked here.
bool GetFXAlg::SaveAlgPar() {
    if (refusesPart(Parameter))
        return false;
    return save({{CatalogueFiles::kParameters, m_tables->ParametersFile()}});
}

bool GetFXAlg::SavePresetNames() {
    if (refusesPart(PresetName))
        return false;
    return save({{CatalogueFiles::kPresetNames, m_tables->PresetNamesFile()}});
}

// Needs the information walk, not the preset one, because the content is the table of algorithm
// names.
bool GetFXAlg::Save_AlgPresetNames() {
    if (refusesPart(Info))
        return false;
    const QPointer<GetFXAlg> alive(this); // the message's loop may close the window
    Platform::TellUser(this, QStringLiteral("Receive FX PRESET OBJECTS First"));
    // If the window went away during the message, its tables went with it, and nothing below may
    // touch a member.
    if (!alive)
        return false;
    return save({{CatalogueFiles::kAlgPresetNames, m_tables->NamesFile()}});
}

// Has no completeness check: the list takes the algorithms named so far and leaves out the others.
bool GetFXAlg::SaveFXAlgName() {
    return save({{CatalogueFiles::kNamesList, m_tables->NamesListFile()}});
}

// A key that CloseKey takes as its own goes no further; other keys get the usual widget handling.
void GetFXAlg::keyPressEvent(QKeyEvent* event) {
    if (!CloseKey(this, event))
        QWidget::keyPressEvent(event);
}
