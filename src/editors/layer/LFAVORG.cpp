/*
 * Runs a floating window in which the mixer's favourites are reordered and removed. ShowMe copies
 * the list into FAVOR and fills the list widget; from then on row i of the widget shows FAVOR[i],
 * and every change must touch both. Selecting a row applies that favourite to an open mixer while
 * Browse is ticked. OK hands the whole working copy to the mixer, whereas Cancel closes without
 * doing so.
 */
#include "editors/layer/LFAVORG.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/layer/LayMix.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>

#include <utility>

namespace {

namespace G = GEN_StrLayer_Module;

QPointer<LFAVORG> s_window;

struct ButtonPlace {
    const char* caption;
    int top;
};
// The position in this table is the action number in PushB_Action, so the order here cannot change
// alone. Cancel, the last entry, sits above OK on screen.
constexpr ButtonPlace kButtons[] = {{"Up", 81}, {"Down", 111}, {"Remove", 154}, {"OK", 337}, {"Cancel", 307}};

} // namespace

LFAVORG& LFAVORG::instance() {
    if (!s_window)
        s_window = new LFAVORG();
    return *s_window;
}

LFAVORG::LFAVORG() {
    // Closing destroys the window and empties s_window, so the next instance() starts afresh with
    // Browse ticked.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Organize Favorites"));
    // Floating over the mixer, which stays usable.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setObjectName(QStringLiteral("LFAVORG"));
    resize(kWidth, kHeight);
    setMinimumSize(250, 250);
    setMaximumSize(32000, 32000);
    SetOpenFlag(Declaration_Module::LFAVORG_Win);
    SetCleanUpName("LFAVORG");

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListF"));
    m_list->setGeometry(6, 7, 365, 363);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setDragDropMode(QAbstractItemView::NoDragDrop);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ListF_Change(); });

    for (int i = 0; i < int(m_buttons.size()); ++i) {
        auto* b = new QPushButton(QString::fromLatin1(kButtons[i].caption), this);
        b->setObjectName(QStringLiteral("PushB%1").arg(i));
        b->setGeometry(383, kButtons[i].top, 80, 20);
        connect(b, &QPushButton::clicked, this, [this, i] { PushB_Action(i); });
        m_buttons[size_t(i)] = b;
    }
    m_buttons[3]->setDefault(true);
    m_browse = new QCheckBox(QStringLiteral("Browse"), this);
    m_browse->setObjectName(QStringLiteral("CheckB"));
    // As wide as the buttons below it: 100 pixels would leave the window.
    m_browse->setGeometry(383, 14, 80, 20);
    m_browse->setChecked(true);

    // Each call continues from the widget the last one ended with; out of sequence the chain would
    // break.
    setTabOrder(m_list, m_buttons[3]);
    setTabOrder(m_buttons[3], m_buttons[0]);
    setTabOrder(m_buttons[0], m_buttons[1]);
    setTabOrder(m_buttons[1], m_buttons[2]);
    setTabOrder(m_buttons[2], m_browse);
    setTabOrder(m_browse, m_buttons[4]);
}

QPushButton* LFAVORG::PushB(int index) const {
    return index >= 0 && index < int(m_buttons.size()) ? m_buttons[size_t(index)] : nullptr;
}

// Two entries labelled A and B read "A | B"; an empty favourite gives an empty row.
QString LFAVORG::RowText(const G::Favourite& favourite) {
    QStringList labels;
    for (int n : favourite)
        labels << G::Label(n);
    return labels.join(QStringLiteral(" | "));
}

// The labels are loaded first because RowText needs them. Signals are blocked during the refill so
// that no favourite is applied before the user picks one. A second call replaces the working copy,
// including changes not yet confirmed.
void LFAVORG::ShowMe(const QString& kind, const G::Favourites& list) {
    G::LoadVLYRLabels();
    FAVOR = list;
    Typex = kind;
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const G::Favourite& favourite : FAVOR)
            m_list->addItem(RowText(favourite));
        m_list->setCurrentRow(-1);
    }
    show();
    raise();
    activateWindow();
}

// The selection is first cleared in silence, so that setting the row counts as a change and
// reaches ListF_Change even if that row was already current.
void LFAVORG::select(int row) {
    {
        const QSignalBlocker quiet(m_list);
        m_list->setCurrentRow(-1);
    }
    if (row >= 0)
        m_list->setCurrentRow(row);
}

void LFAVORG::ListF_Change() {
    const int s = m_list->currentRow();
    if (s < 0 || size_t(s) >= FAVOR.size() || !m_browse->isChecked())
        return;
    if (LayMix* mixer = LayMix::ifOpen())
        mixer->ApplyARR(FAVOR[size_t(s)]);
}

void LFAVORG::PushB_Action(int index) {
    const int s = m_list->currentRow();
    const int n = m_list->count();
    switch (index) {
    case 0:
        if (s <= 0 || n < 2)
            return;
        // The items stay where they are and only their texts are rewritten. The selection follows
        // the moved favourite.
        std::swap(FAVOR[size_t(s)], FAVOR[size_t(s - 1)]);
        m_list->item(s)->setText(RowText(FAVOR[size_t(s)]));
        m_list->item(s - 1)->setText(RowText(FAVOR[size_t(s - 1)]));
        select(s - 1);
        return;
    case 1:
        if (s < 0 || n < 2 || s + 1 >= n)
            return;
        std::swap(FAVOR[size_t(s)], FAVOR[size_t(s + 1)]);
        m_list->item(s)->setText(RowText(FAVOR[size_t(s)]));
        m_list->item(s + 1)->setText(RowText(FAVOR[size_t(s + 1)]));
        select(s + 1);
        return;
    case 2: {
        if (s < 0)
            return;
        FAVOR.erase(FAVOR.begin() + s);
        {
            const QSignalBlocker quiet(m_list);
            // takeItem hands the item over to the caller, so it must be deleted here.
            delete m_list->takeItem(s);
        }
        // The row that moved up is selected next: of three rows, removing row 1 selects the former
        // row 2. Removing the last row leaves none selected.
        select(s < m_list->count() ? s : -1);
        return;
    }
    case 3:
        // If the mixer has been closed meanwhile, the list is dropped and the window closes all
        // the same.
        if (LayMix* mixer = LayMix::ifOpen())
            mixer->LFav = FAVOR;
        close();
        return;
    case 4:
        close();
        return;
    default:
        return;
    }
}

// Buttons are 80 wide at W - 90, leaving a margin of 10. At the smallest height of 250, OK lands
// at 210 and Cancel at 180, still below Remove, which ends at 174.
void LFAVORG::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int W = width(), H = height();
    m_browse->move(W - 90, m_browse->y());
    for (QPushButton* b : m_buttons)
        b->move(W - 90, b->y());
    m_list->resize(W - 108, H - 15);
    m_buttons[3]->move(m_buttons[3]->x(), H - 40);
    m_buttons[4]->move(m_buttons[4]->x(), H - 70);
}

void LFAVORG::keyPressEvent(QKeyEvent* event) {
    const bool command = event->modifiers().testFlag(Qt::ControlModifier);
    if (!Win_Manage_Module::Win_Key_Down(this, 0, 0, Win_Manage_Module::KeyCodeText(*event), command))
        QWidget::keyPressEvent(event);
}
