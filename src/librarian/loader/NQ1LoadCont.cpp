/*
 * Shows the content of a loaded data file and sends chosen objects of it to the instrument.
 * Load_ALL_User cuts the text into four tagged parts and reads them into a fresh store, which then
 * becomes NQ1mOBJ. DisplayObj sets ModeP and fills the object list; selecting a row runs
 * LoadObject, which records the number and, for a multi or program, builds the arrangement SAX
 * behind the dependency list. SendSelected sends several rows straight from the store, a single
 * multi or program through SAX, and a single chain or algorithm from the store to a chosen number.
 * Sending alters SAX, so it is rebuilt from NQ1mOBJ afterwards.
 */
#include "librarian/loader/NQ1LoadCont.h"

#include "state/Declaration_Module.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "files/ROM_Obj_Module.h"
#include "librarian/CommandModule.h"
#include "librarian/WriteAlg.h"
#include "librarian/WriteFX.h"
#include "librarian/WritePRG.h"
#include "librarian/WriteSTP.h"
#include "librarian/loader/LoaderSends.h"
#include "model/EditObjects.h"
#include "model/Program_Banks_Module.h"
#include "platform/MemoryBlock.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTreeWidget>

#include <array>
#include <cstring>

namespace {

namespace L = Load_Obj_from_File_Module;

// The order is that of the entries in m_select, so ModeP indexes this table directly: row 1,
// Programs, gives 138. Reordering one means reordering the other.
constexpr int kTypes[4] = {155, 138, 156, 149};

// Can be null, so callers test it before they compare anything with the instrument's slots.
const NQ1Class* working() {
    return EditObjects::Read().store();
}

// Pads to four digits, 7 becoming "0007". DisplayObj relies on this width when it cuts a row after
// four characters.
QString four(int64_t n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QByteArray shown(QByteArray name) {
    name.replace('\0', "");
    return name.trimmed();
}

// The label is a child of parent, which deletes it, so callers may keep a plain pointer.
QLabel* caption(QWidget* parent, QRect at, int size, bool bold, const char* colour) {
    auto* l = new QLabel(parent);
    l->setGeometry(at);
    QFont f = l->font();
    f.setPixelSize(size); // the given sizes are screen points of 72 per inch
    f.setBold(bold);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(colour)));
    return l;
}

// The default write dialogs of the single sends, by object type.
std::optional<NQ1LoadCont::Written> writeDialog(int type, int64_t proposed, const QByteArray& name, int catM,
                                                int catS) {
    QWidget* parent = Platform::PromptWindow(Platform::NoWindow);
    std::optional<NQ1LoadCont::Written> answer;
    // The common course of the four dialogs: take reads the choice once exec has returned, and
    // answer stays empty when nothing was chosen.
    const auto run = [&](auto* dialog, auto take) {
        // exec runs an event loop in which the parent, and the dialog with it, may be deleted. The
        // guard then reads null, and neither take nor delete touches the dead object.
        QPointer guard(dialog);
        // With this attribute set, the dialog could be deleted when it closes, before take has
        // read the choice. It is deleted by hand below instead.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        // Only a number within the dialog's slots is passed on; with any other, the preselection
        // is left to the dialog.
        if (proposed >= WriteSlotDialog::kFirst && proposed <= WriteSlotDialog::kLast)
            dialog->AssertObj(proposed);
        dialog->exec();
        if (!guard)
            return;
        take(*dialog);
        delete dialog;
    };
    switch (type) {
    case 155: {
        auto* d = new WriteSTP(parent);
        d->Prepare(988, name);
        run(d, [&](WriteSTP& w) {
            if (w.Chosen())
                answer = NQ1LoadCont::Written{w.Chosen()->id, w.Chosen()->name};
        });
        break;
    }
    case 138: {
        auto* d = new WritePRG(parent);
        d->Prepare(proposed, 988, name, catM, catS);
        run(d, [&](WritePRG& w) {
            if (w.Chosen())
                answer = NQ1LoadCont::Written{w.Chosen()->id, w.Chosen()->name};
        });
        break;
    }
    case 156: {
        auto* d = new WriteFX(parent);
        d->Prepare(proposed, WriteFX::kChooseForLoader, 0, name);
        run(d, [&](WriteFX& w) {
            if (w.Chosen())
                answer = NQ1LoadCont::Written{w.Chosen()->id, w.Chosen()->name};
        });
        break;
    }
    case 149: {
        auto* d = new WriteAlg(parent);
        d->Prepare(WriteAlg::kChooseForLoader);
        // Chosen holds a bare number for an algorithm, so the name in the answer stays empty.
        run(d, [&](WriteAlg& w) {
            if (w.Chosen())
                answer = NQ1LoadCont::Written{*w.Chosen(), {}};
        });
        break;
    }
    default:
        break;
    }
    return answer;
}

// The title of the write dialog of an object type: the question it answers.
QString writeTitle(int type) {
    switch (type) {
    case 155:
        return QStringLiteral("Write Multi");
    case 138:
        return QStringLiteral("Write Program");
    case 156:
        return QStringLiteral("Save FX Chain");
    case 149:
        return QStringLiteral("Write Algorithm");
    default:
        return {};
    }
}

// Where each tag first stands in text (ends: from byte 14 on, as a bank's
// part is cut), -1 where it does not: found in one pass over the text, not
// one search of it per tag. Every tag holds a '*', rare in the records'
// bytes, so only the places of one are compared.
struct SectionTags {
    const char* start;
    const char* end;
};
template <size_t N> std::array<std::pair<qsizetype, qsizetype>, N> FindSections(const QByteArray& text,
                                                                                const SectionTags (&tags)[N]) {
    struct Tag {
        QByteArrayView bytes;
        qsizetype star; // where its first '*' stands in it
        qsizetype from; // the first place it counts at
        qsizetype* found;
    };
    // Each Tag points at its own place in this array, so a hit is written straight into the
    // result. The pointers are not used after the return.
    std::array<std::pair<qsizetype, qsizetype>, N> at;
    std::array<Tag, 2 * N> all;
    for (size_t i = 0; i < N; ++i) {
        at[i] = {-1, -1};
        const QByteArrayView start(tags[i].start);
        const QByteArrayView end(tags[i].end);
        // Start and end tags alternate: pair i lies at 2i and 2i + 1, so four pairs give eight
        // tags. The first star of each tag is looked up once here, because the scan below moves
        // from star to star.
        all[2 * i] = {start, start.indexOf('*'), 0, &at[i].first};
        all[2 * i + 1] = {end, end.indexOf('*'), 14, &at[i].second};
    }
    const char* const begin = text.constData();
    const qsizetype size = text.size();
    size_t left = all.size();
    // The scan stops as soon as no tag is left to find; one missing tag makes it run to the last
    // star of the text.
    for (qsizetype p = 0; left > 0 && p < size;) {
        const void* star = std::memchr(begin + p, '*', size_t(size - p));
        if (!star)
            break;
        p = static_cast<const char*>(star) - begin;
        for (Tag& t : all) {
            // The star at p fixes where the tag would have to begin. In "Prog*Bank>" the star
            // stands at 4, so a star at 104 puts the tag at 100.
            const qsizetype s = p - t.star;
            // A tag already found is skipped, which keeps its first place. The test against from
            // also rejects a negative s, and the test against size keeps memcmp inside the text.
            if (*t.found >= 0 || s < t.from || s + t.bytes.size() > size)
                continue;
            if (std::memcmp(begin + s, t.bytes.data(), size_t(t.bytes.size())) == 0) {
                *t.found = s;
                --left;
            }
        }
        // The scan goes on by a single byte because some tags hold runs of stars: the first star
        // of "Set**Bank>" may itself follow another star in the text.
        ++p;
    }
    return at;
}

bool userNumber(int64_t id) {
    return id >= SetupArrangeClass::kFirstUser && id <= SetupArrangeClass::kLast;
}

} // namespace

// Creates the child widgets up front and hides those that belong to one display; DisplayObj,
// LoadObject and ShowReport decide later which are seen. NQ1mOBJ starts as an empty store, not as
// null, so it can be read before a file has been loaded.
NQ1LoadCont::NQ1LoadCont(QWidget* parent) : QWidget(parent), NQ1mOBJ(std::make_shared<NQ1Class>()) {
    setObjectName(QStringLiteral("NQ1PrgC"));
    setFocusPolicy(Qt::NoFocus);
    m_lcds = caption(this, QRect(296, 0, 220, 20), 13, true, "#FFFFFF");
    m_lcds->setObjectName(QStringLiteral("LCDs"));
    const struct {
        QRect at;
        int size;
        bool bold;
    } lines[4] = {{{296, 2, 280, 20}, 14, true},
                  {{299, 23, 87, 15}, 11, false},
                  {{389, 23, 107, 15}, 11, false},
                  {{502, 23, 81, 15}, 11, false}};
    for (size_t i = 0; i < 4; ++i) {
        m_lcdp[i] = caption(this, lines[i].at, lines[i].size, lines[i].bold, i == 0 ? "#FFFFFF" : "#E9E9E9");
        m_lcdp[i]->setObjectName(QStringLiteral("LCDp%1").arg(i));
    }
    m_depend = DependencyList::Make(this, QRect(280, 58, 678, 266), QStringLiteral(" "));
    m_depend->setObjectName(QStringLiteral("DependList"));
    const int dependWidths[] = {40, 60, 50, 50, 190, 40}; // the kind column fits "Lr INS 12"
    for (int c = 0; c < 6; ++c)
        m_depend->header()->resizeSection(c, dependWidths[c]);
    connect(m_depend, &QTreeWidget::itemChanged, this, &NQ1LoadCont::dependChanged);
    connect(m_depend, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        DependencyClicked(m_depend->indexOfTopLevelItem(item), column);
    });
    m_buttonC = DependencyList::FlatButton(this, QStringLiteral("Send Selected"), QRect(610, 11, 122, 18),
                                           qRgb(100, 20, 50));
    m_buttonC->setObjectName(QStringLiteral("ButtonC"));
    connect(m_buttonC, &Button_Class::Click, this, [this] { SendSelected(); });

    m_listObj = new QTreeWidget(this);
    m_listObj->setObjectName(QStringLiteral("ListObj"));
    m_listObj->setGeometry(8, 25, 261, 302);
    m_listObj->setColumnCount(3);
    m_listObj->setHeaderHidden(true);
    m_listObj->setRootIsDecorated(false);
    m_listObj->setUniformRowHeights(true);
    m_listObj->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listObj->header()->resizeSection(0, 40);
    // The name column takes what the other two leave, less a margin of 4: 261 - 40 - 60 - 4 = 157.
    m_listObj->header()->resizeSection(1, 261 - 40 - 60 - 4);
    m_listObj->header()->resizeSection(2, 60);
    m_listObj->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listObj->setStyleSheet(
        QStringLiteral("QTreeWidget { background: rgb(20,22,24); color: rgb(221,221,221); }"));
    connect(m_listObj, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> chosen = m_listObj->selectedItems();
        // An emptied selection leaves the object loaded last, and its display, as they are.
        if (chosen.isEmpty())
            return;
        // The first selected row in list order.
        int first = m_listObj->topLevelItemCount();
        // selectedItems() promises no list order, so the smallest row index is searched for.
        for (QTreeWidgetItem* item : chosen)
            first = std::min(first, m_listObj->indexOfTopLevelItem(item));
        LoadObject(rowNumber(first));
    });

    m_setLab = caption(this, QRect(293, 42, 245, 15), 11, false, "#E6E6E6");
    m_setLab->setText(QStringLiteral("Object dependencies:"));
    m_setLab->setObjectName(QStringLiteral("SetLab"));
    m_buttonO =
        DependencyList::FlatButton(this, QStringLiteral("Options"), QRect(667, 39, 65, 18), qRgb(35, 35, 35));
    m_buttonO->setObjectName(QStringLiteral("ButtonO"));
    connect(m_buttonO, &Button_Class::Click, this,
            [this] { OptionsMenu(m_buttonO->mapToGlobal(QPoint(0, m_buttonO->height()))); });
    m_select = new QComboBox(this);
    m_select->setObjectName(QStringLiteral("SelectObj"));
    m_select->setGeometry(8, 0, 261, 20);
    m_select->addItems({QStringLiteral("Multi"), QStringLiteral("Programs"), QStringLiteral("FX Chains"),
                        QStringLiteral("Algorithms")});
    connect(m_select, &QComboBox::currentIndexChanged, this, [this](int row) { DisplayObj(row); });

    m_disList = new QTreeWidget(this);
    m_disList->setObjectName(QStringLiteral("DisList"));
    m_disList->setGeometry(278, 7, 678, 323);
    m_disList->setRootIsDecorated(false);
    m_disList->setUniformRowHeights(true);
    m_disList->setSortingEnabled(false);
    m_disList->header()->setMinimumSectionSize(0); // the program report hides the multi columns
    DependencyList::ShadeRows(m_disList);
    m_disList->hide();
    for (QWidget* w : {static_cast<QWidget*>(m_lcds), static_cast<QWidget*>(m_setLab),
                       static_cast<QWidget*>(m_buttonO), static_cast<QWidget*>(m_buttonC)})
        w->hide();
    hideProgramDisplay();
    ROM_Obj_Module::Initialize_ROM_Obj();
}

NQ1LoadCont::~NQ1LoadCont() = default;

void NQ1LoadCont::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x14, 0x16, 0x18));
}

// The two lists on the right take the width left of the panel less 5, and each list reaches down
// to the bottom edge. The lower limit of 0 covers a panel smaller than a list's origin: at width
// 250 the dependency list at x 280 would get 250 - 280 - 5 = -35.
void NQ1LoadCont::resizeEvent(QResizeEvent*) {
    const int w = width();
    const int h = height();
    m_depend->setGeometry(m_depend->x(), m_depend->y(), std::max(0, w - m_depend->x() - 5),
                          std::max(0, h - m_depend->y()));
    m_disList->setGeometry(m_disList->x(), m_disList->y(), std::max(0, w - m_disList->x() - 5),
                           std::max(0, h - m_disList->y()));
    m_listObj->setGeometry(m_listObj->x(), m_listObj->y(), m_listObj->width(),
                           std::max(0, h - m_listObj->y()));
}

void NQ1LoadCont::hideProgramDisplay() {
    for (QLabel* l : m_lcdp)
        l->hide();
}

// Returns false when the user declines to go on with a damaged file; NQ1mOBJ and SAX are then
// unchanged. The object list is not refilled here, so DisplayObj has to follow a true result for
// the rows to match the new store.
bool NQ1LoadCont::Load_ALL_User(const QByteArray& text) {
    // The file is read into a store of its own: what the panel showed stays
    // until the whole file has been read.
    auto fresh = std::make_shared<NQ1Class>();
    // The readers take a reference store besides the one they fill. Without a ROM store an empty
    // one stands in, so the dereference in the loop holds.
    std::shared_ptr<NQ1Class> reference =
        ROM_Obj_Module::rom_OBJECT ? ROM_Obj_Module::rom_OBJECT : std::make_shared<NQ1Class>();
    struct Section {
        const char* what;
        void (*reader)(NQ1Class&, NQ1Class&, const QByteArray&);
    };
    static const SectionTags kTags[] = {
        {"Prog*Bank>", "<Prog*Bank"},
        {"Set**Bank>", "<Set**Bank"},
        {"FX***Bank>", "<FX***Bank"},
        {"Alg**Bank>", "<Alg**Bank"},
    };
    // Runs parallel to kTags: index i joins a part's tags with its reader and with the word used
    // for it in the damage report. A new part needs an entry in both tables at the same place.
    static const Section kSections[] = {
        {"programs", L::LoadTo_USER_Program_All},
        {"multis", L::LoadTo_USER_Setup_All},
        {"effect chains", L::LoadTo_USER_FXChain_All},
        {"algorithms", L::LoadTo_USER_Alg_All},
    };
    const auto found = FindSections(text, kTags);
    QStringList damage;
    for (size_t i = 0; i < std::size(kSections); ++i) {
        const Section& s = kSections[i];
        // A part is what stands between its tags; one whose first end tag
        // stands before it is empty.
        const auto [start, end] = found[i];
        // Meaningful only when the start tag was found; the uses below test start first.
        const qsizetype from = start + qsizetype(qstrlen(kTags[i].start));
        // The part runs from behind its start tag up to its end tag. With the ten characters of
        // "Prog*Bank>" at 0 and the end tag at 500, it is bytes 10 to 499. Testing end against
        // from as well keeps the length from going negative.
        L::LoadedDATA = start >= 0 && end > start && end >= from ? SharedBytesScope::Slice(text, from, end - from)
                                                                  : QByteArray();
        // A part that starts and never ends: the file is cut. What it holds up
        // to the cut is read (the walk tells the record it ends inside), and
        // the cut is told rather than shown as a smaller whole.
        if (start >= 0 && (end < from ? text.indexOf(kTags[i].end, from) : end) < 0) {
            damage << QStringLiteral("%1: the file ends inside them").arg(QLatin1String(s.what));
            L::LoadedDATA = text.mid(from);
        }
        s.reader(*fresh, *reference, L::LoadedDATA);
        // LastWalk is one variable for all four readers, so its damage is collected right after
        // each of them.
        for (const QString& d : L::LastWalk.damage)
            damage << QStringLiteral("%1: %2").arg(QLatin1String(s.what), d);
    }
    // LoadedDATA belongs to the module and outlives this call; it is emptied so that it does not
    // hold on to the file's bytes.
    L::LoadedDATA.clear();
    // The instrument keeps its own objects at the factory numbers: nothing
    // there is listed or sent, whatever the file holds.
    for (int64_t id = 1; id < SetupArrangeClass::kFirstUser; ++id) {
        // Listed rejects an object whose ROM mark is set, which is how these numbers drop out of
        // the lists, the counts and the sends.
        fresh->FXXChain[size_t(id)]->ROM = true;
        fresh->Alg[size_t(id)]->ROM = true;
    }
    if (!damage.isEmpty()) {
        // At most 12 records are named, to keep the question readable: of 20, twelve are listed
        // and the text ends in "... and 8 more".
        const QStringList shownDamage = damage.mid(0, 12);
        if (!Platform::AskUser(this,
                QStringLiteral("The file is damaged; these records cannot be read:\n") +
                shownDamage.join(QLatin1Char('\n')) +
                (damage.size() > shownDamage.size()
                     ? QStringLiteral("\n... and %1 more").arg(damage.size() - shownDamage.size())
                     : QString()) +
                QStringLiteral("\nShow the records that could be read?")))
            return false;
    }
    // The stores are exchanged only now that the user has accepted the result. SAX was built from
    // the old store and goes with it; until a row is loaded again, sending or saving an
    // arrangement returns at once.
    NQ1mOBJ = fresh;
    SAX.reset();
    return true;
}

int NQ1LoadCont::Display_NofO(int type) const {
    int n = 0;
    for (int64_t id = 1; id <= NQ1Class::kLastNumber; ++id)
        n += LoaderSends::Listed(*NQ1mOBJ, type, id) ? 1 : 0;
    return n;
}

// Gives rows such as "4100 Name": four digits, a blank, then the name. Algorithms have no name of
// their own, so "Alg 4100" is put in its place.
QStringList NQ1LoadCont::DisplayObjElse(int type) const {
    QStringList rows;
    for (int64_t id = 1; id <= NQ1Class::kLastNumber; ++id) {
        if (!LoaderSends::Listed(*NQ1mOBJ, type, id))
            continue;
        QByteArray name;
        if (type == 149)
            name = "Alg " + four(id).toLatin1();
        else
            NQ1mOBJ->Visit(type, id, [&](auto& object) {
                if constexpr (requires { object.Name(); })
                    name = shown(object.Name());
            });
        rows << four(id) + QLatin1Char(' ') + QString::fromLatin1(name);
    }
    return rows;
}

// Switches the panel to one kind of object, 0 to 3, and hides what belongs to a single object
// until a row is selected. Any other kind empties the list and leaves no entry chosen in m_select.
void NQ1LoadCont::DisplayObj(int kind) {
    {
        // Setting the index would otherwise call this method again through currentIndexChanged.
        const QSignalBlocker quiet(m_select);
        m_select->setCurrentIndex(kind >= 0 && kind < 4 ? kind : -1);
    }
    // Stored even when it is out of range, which is why LoadObject and SendSelected test ModeP
    // again.
    ModeP = kind;
    for (QWidget* w :
         {static_cast<QWidget*>(m_depend), static_cast<QWidget*>(m_disList), static_cast<QWidget*>(m_buttonO),
          static_cast<QWidget*>(m_lcds), static_cast<QWidget*>(m_buttonC), static_cast<QWidget*>(m_setLab)})
        w->hide();
    hideProgramDisplay();
    // Keeps the selection handler from running while the rows are being exchanged.
    const QSignalBlocker quiet(m_listObj);
    m_listObj->clear();
    if (kind < 0 || kind > 3)
        return;
    QList<QTreeWidgetItem*> rows;
    for (const QString& row : DisplayObjElse(kTypes[kind])) {
        auto* item = new QTreeWidgetItem();
        // Undoes the row format of DisplayObjElse: "4100 Name" splits into "4100" and, from
        // position 5, "Name". rowNumber later reads the number back out of column 0.
        item->setText(0, row.left(4));
        item->setText(1, row.mid(5));
        rows << item;
    }
    m_listObj->addTopLevelItems(rows);
}

// Gives 0 for a row that does not exist. LoadObject ignores numbers below 1, so the result can be
// passed on untested.
int64_t NQ1LoadCont::rowNumber(int row) const {
    QTreeWidgetItem* item = m_listObj->topLevelItem(row);
    return item ? item->text(0).toLongLong() : 0;
}

// Records the selected number in the member of the current mode, where SendSelected finds it, and
// places the send button to suit that mode's display.
void NQ1LoadCont::LoadObject(int64_t number) {
    if (number < 1)
        return;
    switch (ModeP) {
    case 0:
        mSetID = number;
        Internal_Load_SETUP();
        m_lcds->show();
        m_buttonC->move(552, 0);
        m_buttonC->show();
        m_setLab->show();
        break;
    case 1:
        mPrgId = number;
        Internal_Load_PROGRAM();
        for (QLabel* l : m_lcdp)
            l->show();
        m_buttonC->move(608, 10);
        m_buttonC->show();
        m_setLab->show();
        break;
    case 2:
        // For chains and algorithms the number is enough: sendSingleObject reads the object from
        // the store and needs no arrangement.
        mFXcID = number;
        m_buttonC->move(290, 30);
        m_buttonC->show();
        break;
    case 3:
        mAlgID = number;
        m_buttonC->move(290, 30);
        m_buttonC->show();
        break;
    default:
        break;
    }
}

// Needs an existing SAX; both loading methods create it before they call this.
void NQ1LoadCont::showDependencies() {
    DependencyList::Fill(m_depend, *SAX);
    m_buttonO->show();
    m_depend->show();
}

// Starts from a new arrangement each time, so choices made for the object shown before are
// dropped. It holds the multi's data apart from the store, so a later rename or new number does
// not alter what the file held.
void NQ1LoadCont::Internal_Load_SETUP() {
    m_disList->hide();
    SAX = std::make_unique<SetupArrangeClass>();
    SAX->Reset();
    // Hidden first and shown again by showDependencies, so the early return for a multi without
    // data leaves no list of the previous object standing.
    m_depend->hide();
    m_buttonO->hide();
    SAX->SetID = mSetID;
    if (const ObjMultiClass* m = NQ1Class::At(NQ1mOBJ->Multi, mSetID))
        SAX->ObjSet.CopyFrom(m->DATA);
    if (!SAX->ObjSet.OK())
        return;
    ImpType = false;
    m_lcds->setText(QString::fromLatin1(shown(SAX->ObjSet.Name())));
    m_lcds->show();
    SAX->CollectSetup(*NQ1mOBJ);
    showDependencies();
    if (SAX->ObjSet.FUN_Zone_Count() > SetupArrangeClass::kZones)
        Platform::TellUser(this, QStringLiteral("Multi %1 names %2 zones: only the first 16 are listed and sent.")
                               .arg(mSetID)
                               .arg(SAX->ObjSet.FUN_Zone_Count()));
}

bool NQ1LoadCont::Save_Setup_Arrangements(bool ask, const QString& name) {
    constexpr int kMultiFileKind = 14;
    if (!SAX || !SAX->ObjSet.OK())
        return false;
    const QByteArray text = SAX->RenderSTP(mSetID);
    // The render numbers the arrangement's copies anew: the list shows them.
    DependencyList::Fill(m_depend, *SAX);
    return DependencyList::SaveArrangementFile(kMultiFileKind, text, ask, name);
}

void NQ1LoadCont::Internal_Load_PROGRAM() {
    // The program is put in the arrangement's slot for the current channel. The clamp keeps the
    // index within 0 to 15 whatever CUR_CHANNEL holds.
    const int channel = std::clamp(Declaration_Module::CUR_CHANNEL, 0, 15);
    m_disList->hide();
    SAX = std::make_unique<SetupArrangeClass>();
    SAX->SetNo = mPrgId;
    SAX->PrgId = mPrgId;
    // sendSingleArrangement later reads mCHAN and SetNo, so Reset, which runs after they are set,
    // has to leave them alone.
    SAX->mCHAN = channel;
    SAX->Reset();
    m_depend->hide();
    m_buttonO->hide();
    ObjProgramClass& p = SAX->ObjPrg[size_t(channel)];
    if (const ObjProgramClass* stored = NQ1Class::At(NQ1mOBJ->Program, mPrgId)) {
        p.CopyFrom(stored->DATA);
        // CopyFrom is given the data alone, so the ROM mark is carried over separately.
        p.ROM = stored->ROM;
    }
    if (!p.OK())
        return;
    ImpType = false;
    m_lcdp[0]->setText(QString::fromLatin1(shown(p.Name())));
    const int cat = p.CatM();
    // The category comes from the file and may lie beyond the table; the line is then left blank.
    m_lcdp[1]->setText(cat >= 0 && cat < int(Program_Banks_Module::CategoryPrg_M.size())
                           ? Program_Banks_Module::CategoryPrg_M[size_t(cat)]
                           : QString());
    m_lcdp[2]->clear();
    m_lcdp[3]->setText(p.RQ8on() ? QStringLiteral("RQ8")
                                 : QStringLiteral("Layers:") + QString::number(p.FUN_Layer_Count()));
    SAX->Ad__ProgramEdit(*NQ1mOBJ, channel);
    SAX->EditSelectAll(true);
    showDependencies();
}

// Carries a tick in the dependency list over to the arrangement. itemChanged is also emitted for
// other columns, hence the test for column 0. A list row is used as an index into SAX->Rows(), so
// the list has to be refilled whenever the arrangement's rows change; the range test covers a row
// that has no counterpart.
void NQ1LoadCont::dependChanged(QTreeWidgetItem* item, int column) {
    if (column != 0 || !SAX)
        return;
    const int row = m_depend->indexOfTopLevelItem(item);
    if (row < 0 || size_t(row) >= SAX->Rows().size())
        return;
    const auto& r = SAX->Rows()[size_t(row)];
    SAX->ObjEnable(r.kind, r.zone, r.layer, item->checkState(0) == Qt::Checked);
}

void NQ1LoadCont::DependencyClicked(int row, int column) {
    // New numbers are judged against the working copies: they name the instrument's slots.
    const NQ1Class* w = working();
    if (column != 3 || !SAX || !w)
        return;
    if (DependencyList::ChooseDestination(this, *SAX, *w, row))
        DependencyList::Fill(m_depend, *SAX);
}

void NQ1LoadCont::OptionsMenu(QPoint at) {
    const NQ1Class* w = working();
    if (!SAX || !w)
        return;
    if (DependencyList::OptionsMenu(this, *SAX, *w, at))
        DependencyList::Fill(m_depend, *SAX);
}

// Replaces the single-object display by a table of the store's programs, or multis, with what they
// use. The rows arrive as text from LoaderSends::Report and are split by character position.
void NQ1LoadCont::ShowReport(bool multis) {
    for (QWidget* w : {static_cast<QWidget*>(m_depend), static_cast<QWidget*>(m_lcds),
                       static_cast<QWidget*>(m_buttonC), static_cast<QWidget*>(m_buttonO)})
        w->hide();
    hideProgramDisplay();
    const QStringList rows = LoaderSends::Report(*NQ1mOBJ, multis);
    m_disList->clear();
    m_disList->setColumnCount(13);
    m_disList->setHeaderLabels({QStringLiteral("No."), QStringLiteral("ID"), QStringLiteral("Setups"),
                                QStringLiteral("ID"), QStringLiteral("Programs"), QStringLiteral("ID"),
                                QStringLiteral("FX Chains"), QStringLiteral("ID"), QStringLiteral("Algs"),
                                QStringLiteral("ID"), QStringLiteral("Keymaps"), QStringLiteral("ID"),
                                QStringLiteral("Samples")});
    // The widths of 0 hide the two multi columns, which a program report leaves empty.
    const int programWidths[13] = {35, 0, 0, 35, 120, 60, 120, 35, 40, 35, 120, 35, 120};
    const int multiWidths[13] = {35, 35, 120, 35, 120, 40, 120, 35, 40, 35, 120, 35, 120};
    for (int c = 0; c < 13; ++c)
        m_disList->header()->resizeSection(c, multis ? multiWidths[c] : programWidths[c]);
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString& text = rows[i];
        auto* item = new QTreeWidgetItem();
        item->setText(0, QString::number(i + 1));
        // The upper case lets the prefix "Alg" of the report match the "ALG" tested below.
        const QString kind = text.left(3).toUpper();
        if (kind == QLatin1String("SET") || kind == QLatin1String("PRG") || kind == QLatin1String("FXC")) {
            // c is the number's column and c + 1 the name's. "PRG 4100 Piano" gives c = 3, so
            // "4100" goes to column 3 and "Piano", from position 9, to column 4.
            const int c = kind == QLatin1String("SET") ? 1 : kind == QLatin1String("PRG") ? 3 : 5;
            item->setText(c, text.mid(4, 4));
            item->setText(c + 1, text.mid(9));
        } else if (kind == QLatin1String("ALG")) {
            // In "Alg ID# 4100" the number starts at position 8. No name follows, so column 8
            // stays blank.
            item->setText(7, text.mid(8, 4));
        }
        items << item;
    }
    m_disList->addTopLevelItems(items);
    m_disList->show();
}

// Several selected rows go out as the file holds them, each to its own number. Otherwise the
// object loaded last is sent through a write dialog, where the user chooses the number; this is
// also the path when no row is selected any more.
void NQ1LoadCont::SendSelected() {
    const QList<QTreeWidgetItem*> chosen = m_listObj->selectedItems();
    if (ModeP < 0 || ModeP > 3)
        return;
    const int type = kTypes[ModeP];
    if (chosen.size() > 1) {
        std::vector<int64_t> ids;
        // The rows are walked in list order, not in that of selectedItems(), so the numbers come
        // out ascending.
        for (int r = 0; r < m_listObj->topLevelItemCount(); ++r)
            if (m_listObj->topLevelItem(r)->isSelected())
                ids.push_back(rowNumber(r));
        const NQ1Class* w = working();
        if (!w)
            return;
        // Only slots whose content would change are listed. When there are none, the send starts
        // without a question.
        const QStringList replaced = LoaderSends::Replacements(*NQ1mOBJ, *w, {type}, ids);
        if (!replaced.isEmpty() &&
            !Platform::AskUser(this, (replaced.size() == 1 ? QStringLiteral("Sending replaces this stored object:\n")
                                                           : QStringLiteral("Sending replaces these stored objects:\n")) +
                                         replaced.join(QLatin1Char('\n')) +
                                         (replaced.size() == 1 ? QStringLiteral("\nReplace it?")
                                                               : QStringLiteral("\nReplace them?"))))
            return;
        // Multis and algorithms equal to the working copies are left out.
        LoaderSends::SendKinds(*NQ1mOBJ, {type}, type == 155 || type == 149, ids);
        return;
    }
    switch (ModeP) {
    case 0:
        sendSingleArrangement(true);
        break;
    case 1:
        sendSingleArrangement(false);
        break;
    case 2:
        sendSingleObject(156, mFXcID);
        break;
    case 3:
        sendSingleObject(149, mAlgID);
        break;
    default:
        break;
    }
}

// Sends the arrangement in SAX: the user chooses number and name, confirms what is replaced, and
// then the object is renamed, sent, selected on the instrument and loaded again from the file's
// store. Names and number in SAX are not touched before the questions have been answered.
void NQ1LoadCont::sendSingleArrangement(bool multi) {
    const NQ1Class* w = working();
    const int channel = std::clamp(Declaration_Module::CUR_CHANNEL, 0, 15);
    if (!SAX || !w)
        return;
    // A program lies in the slot of the channel it was loaded for. After a change of channel,
    // ObjPrg[channel] is a different slot, so nothing is sent until the program has been loaded
    // again.
    if (multi ? !SAX->ObjSet.OK() : (SAX->mCHAN != channel || !SAX->ObjPrg[size_t(channel)].OK()))
        return;
    const int type = multi ? 155 : 138;
    const ObjProgramClass& program = SAX->ObjPrg[size_t(channel)];
    const QByteArray name = shown(multi ? SAX->ObjSet.Name() : program.Name());
    // Off while the questions are open; it is switched on just before the send.
    SAX->WriteON = false;
    const std::optional<Written> chosen =
        Platform::AskNumberAndName(this, writeTitle(type), {SAX->SetNo, name}, [&] {
            return writeDialog(type, SAX->SetNo, name, multi ? 0 : program.CatM(), multi ? 0 : program.CatS());
        });
    if (!chosen)
        return;
    QPointer<NQ1LoadCont> self(this);
    if (!userNumber(chosen->number)) {
        Platform::TellUser(this,
            QStringLiteral("Objects can only be written to user numbers (4096 to 8191): nothing "
                           "was sent."));
        return;
    }
    const MemoryBlock* held = w->ImageOf(type, chosen->number);
    const MemoryBlock& mine = multi ? SAX->ObjSet.DATA : program.DATA;
    // The question is asked only when the slot holds different content: an empty slot, or one
    // equal to this object, passes silently.
    if (held && !held->isEmpty() && *held != mine &&
        !Platform::AskUser(this, QStringLiteral("%1 %2 is stored there. Replace it?")
                               .arg(multi ? QStringLiteral("Multi") : QStringLiteral("Program"))
                               .arg(chosen->number)))
        return;
    if (!DependencyList::AskBeforeReplacing(*SAX, *w))
        return;
    // The rename comes before the new number and WriteON, so a refused name leaves both as they
    // were.
    if (!(multi ? SAX->RenameSet(chosen->name) : SAX->RenamePrg(chosen->name))) {
        Platform::TellUser(this,
            QStringLiteral("The name may hold printable ASCII characters only: nothing was sent."));
        return;
    }
    SAX->SetNo = chosen->number;
    SAX->WriteON = true;
    // Kept in a local, so the selection below need not read SAX once the send has run.
    const int64_t number = SAX->SetNo;
    const SetupArrangeClass::SendReport report =
        multi ? SAX->SendSetupArr(false) : SAX->SendProgramArr(false);
    // self is null when the panel was deleted during the send; no member may be touched then.
    if (!self)
        return;
    // The instrument is switched to the new slot only after a send that reports success.
    if (report.sent) {
        if (multi)
            CommandModule::Select_Setup(int(number));
        else
            CommandModule::Select_Program(channel, int(number), false);
    }
    // Tested a second time because the selection calls lie in between.
    if (!self)
        return;
    // The list shows the file's state again.
    if (multi)
        Internal_Load_SETUP();
    else
        Internal_Load_PROGRAM();
}

void NQ1LoadCont::sendSingleObject(int type, int64_t id) {
    const NQ1Class* w = working();
    // Listed also confirms that id is within 1 to 8191, so the store can be indexed with it below.
    if (!w || !LoaderSends::Listed(*NQ1mOBJ, type, id))
        return;
    // A reference, so the chosen number ends up in the member itself. The member reads -1 until a
    // user number has been chosen, and keeps that value after a cancelled dialog.
    int64_t& destination = type == 156 ? FXcID_DST : algcID_DST;
    destination = -1;
    QByteArray name;
    if (type == 156)
        name = shown(NQ1mOBJ->FXXChain[size_t(id)]->Name());
    const std::optional<Written> chosen = Platform::AskNumberAndName(
        this, writeTitle(type), {id, name}, [&] { return writeDialog(type, id, name, 0, 0); });
    if (!chosen)
        return;
    QPointer<NQ1LoadCont> self(this);
    if (!userNumber(chosen->number)) {
        Platform::TellUser(this,
            QStringLiteral("Objects can only be written to user numbers (4096 to 8191): nothing "
                           "was sent."));
        return;
    }
    destination = chosen->number;
    const MemoryBlock* held = w->ImageOf(type, destination);
    if (held && !held->isEmpty() && *held != *NQ1mOBJ->ImageOf(type, id) &&
        !Platform::AskUser(this,
            QStringLiteral("%1 %2 is stored there. Replace it?")
                .arg(type == 156 ? QStringLiteral("Effect chain") : QStringLiteral("Algorithm"))
                .arg(destination)))
        return;
    // Only algorithms are compared with the working copy first: an equal one is left out and the
    // user is told that nothing was sent, whereas a chain is written even when it is equal.
    LoaderSends::SendOne(*NQ1mOBJ, type, id, destination, type == 149);
}
