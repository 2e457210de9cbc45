/*
 * Builds the three-tab Preferences window and ties its controls to the in-memory arrays
 * Pref_Control and Pref_StartUp. Data flows both ways: Activate loads the stored values into the
 * controls, and the change handlers write a choice back at once and report it through
 * SettingsChange::Made. Loading also triggers those handlers wherever a control really changes, so
 * the mapping in Activate and the one in the handlers must stay exact inverses.
 */
#include "app/PrefWin.h"

#include "state/SettingsChange.h"
#include "state/Win_Manage_Module.h"

#include <QKeyEvent>
#include <QPointer>

namespace {

// A QPointer turns null when the window is destroyed, so instance() then builds a new one instead
// of returning a dangling pointer.
QPointer<PrefWin> s_pref;

namespace W = Win_Manage_Module;

QComboBox* combo(QWidget* parent, QRect at, const QStringList& rows) {
    auto* c = new QComboBox(parent);
    c->setGeometry(at);
    c->setEditable(true);
    // Has to follow setEditable(true), which creates the line edit and its default completer;
    // without a line edit this call does nothing.
    c->setCompleter(nullptr);
    // Typed text never becomes a row, which keeps row numbers usable as stored values.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(rows);
    // Adding rows to an empty combo selects the first one; this clears it, so that no choice shows
    // before Activate runs.
    c->setCurrentIndex(-1);
    return c;
}

QLabel* label(QWidget* parent, QRect at, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    return l;
}

// The row a stored value selects; -1 (no selection) for a value outside the list.
int rowOf(int value, const QComboBox* c) {
    return (value >= 0 && value < c->count()) ? value : -1;
}

} // namespace

PrefWin& PrefWin::instance() {
    if (!s_pref)
        s_pref = new PrefWin();
    return *s_pref;
}

bool PrefWin::exists() {
    return !s_pref.isNull();
}

PrefWin::PrefWin() {
    SetUpForm(this, tr("Preferences"), QSize(492, 311),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    TabPanel1 = new QTabWidget(this);
    TabPanel1->setGeometry(20, 14, 452, 269);
    auto* editor = new QWidget;
    auto* startUp = new QWidget;
    auto* yox = new QWidget;
    TabPanel1->addTab(editor, tr("Editor Controls"));
    TabPanel1->addTab(startUp, tr("Start up and Exit"));
    TabPanel1->addTab(yox, tr("Yox Controls"));
    // Places are in window coordinates; the tab pages start below the tab bar.
    const QPoint page = QPoint(20, 14) + QPoint(0, TabPanel1->tabBar()->sizeHint().height());
    // Converts window coordinates to page coordinates. With a tab bar 30 high, page is (20, 44),
    // and a control placed at (43, 79) lands at (23, 35) on its page.
    const auto at = [&](int l, int t, int w, int h) { return QRect(QPoint(l, t) - page, QSize(w, h)); };

    label(editor, at(43, 79, 201, 20), tr("Mouse wheel value adjustment:"));
    ECcom[0] = combo(editor, at(256, 79, 202, 20),
                     {tr("Scroll Down to Increase values"), tr("Scroll Up to Increase values")});
    label(editor, at(43, 111, 201, 20), tr("Parameter label-slider resolution:"));
    // The row is stored, not the number shown: choosing "3" stores 2.
    ECcom[1] = combo(editor, at(256, 110, 74, 20), {"1", "2", "3", "4", "5"});
    label(editor, at(43, 143, 201, 20), tr("Knob Value adjustment:"));
    ECcom[2] = combo(editor, at(256, 143, 202, 20), {tr("Vertical"), tr("Circular")});

    label(startUp, at(39, 66, 166, 20), tr("Editor start screen:           "))->hide();
    SUCom0 = combo(startUp, at(217, 66, 202, 20), {tr("Setup Bank Window"), tr("Program Bank Window")});
    SUCom0->hide();
    SUBox1 = new QCheckBox(tr("Check for USB MIDI and connect"), startUp);
    SUBox1->setGeometry(at(39, 98, 252, 20));
    SUBox2 = new QCheckBox(tr("Prompt on exit"), startUp);
    SUBox2->setGeometry(at(39, 130, 252, 20));

    label(yox, at(44, 71, 201, 20), tr("To change parameter values use:"));
    ValueEntry = combo(yox, at(257, 70, 173, 20), {tr("List Box"), tr("Autocomplete Combo")});

    PushButton1 = new QPushButton(tr("OK"), this);
    PushButton1->setGeometry(361, 286, 80, 18);
    // Push buttons in a dialog are auto-default, so Enter in one of the editable combos could
    // otherwise press OK and close the window.
    PushButton1->setAutoDefault(false);
    PushButton1->setDefault(false);

    // Connected only after the rows are filled and cleared, so building the window overwrites no
    // stored preference.
    for (int i = 0; i < 3; ++i)
        connect(ECcom[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { ECcom_Change(i); });
    connect(SUCom0, &QComboBox::currentIndexChanged, this, [this] { SUCom_Change(); });
    connect(SUBox1, &QCheckBox::toggled, this, [](bool on) {
        W::Pref_StartUp[1] = on ? 1 : 0;
        SettingsChange::Made();
    });
    // The stored flag is inverted: a ticked box stores 0, an unticked one 1.
    connect(SUBox2, &QCheckBox::toggled, this, [](bool on) {
        W::Pref_StartUp[2] = on ? 0 : 1;
        SettingsChange::Made();
    });
    connect(ValueEntry, &QComboBox::currentIndexChanged, this, [this] { ValueEntry_Change(); });
    // OK only closes, since the choices have already been stored; there is nothing to apply or
    // roll back.
    connect(PushButton1, &QPushButton::clicked, this, &QWidget::close);
}

// Texts are never cut: a control narrower than its text grows, and moves left
// where it would pass the page's edge. The pages have their size once shown.
void PrefWin::fitTexts() {
    for (int i = 0; i < TabPanel1->count(); ++i) {
        QWidget* page = TabPanel1->widget(i);
        // The page on show lends its width to all pages, because a tab not yet opened may not have
        // been laid out.
        const int pageRight = TabPanel1->currentWidget()->width();
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const int wanted = w->sizeHint().width();
            if (wanted <= w->width())
                continue;
            QRect r = w->geometry();
            r.setWidth(wanted);
            // On a page 448 wide, a control at 300 that needs 160 would end at 459, so it moves to
            // start at 288 and end at 447.
            if (r.right() >= pageRight)
                r.moveRight(pageRight - 1);
            w->setGeometry(r);
        }
    }
}

void PrefWin::showEvent(QShowEvent* e) {
    fitTexts();
    QDialog::showEvent(e);
}

void PrefWin::keyPressEvent(QKeyEvent* e) {
    if (!CloseKey(this, e))
        QDialog::keyPressEvent(e);
}

void PrefWin::Activate() {
    // Any stored value other than 1 shows as the second row, so this combo always has a selection
    // after loading.
    ECcom[0]->setCurrentIndex(W::Pref_Control[0] == 1 ? 0 : 1);
    ECcom[1]->setCurrentIndex(rowOf(W::Pref_Control[1], ECcom[1]));
    ECcom[2]->setCurrentIndex(rowOf(W::Pref_Control[2], ECcom[2]));
    SUCom0->setCurrentIndex(rowOf(W::Pref_StartUp[0], SUCom0));
    SUBox1->setChecked(W::Pref_StartUp[1] != 0);
    SUBox2->setChecked(W::Pref_StartUp[2] < 1);
    // The value-entry style is stored, not shown: the box opens with no row.
}

void PrefWin::ECcom_Change(int index) {
    const int row = ECcom[size_t(index)]->currentIndex();
    if (row < 0)
        return;
    // Stores a direction, 1 or -1, and never 0, which the preferences reader rejects for this
    // setting.
    if (index == 0)
        W::Pref_Control[0] = row == 0 ? 1 : -1;
    else
        W::Pref_Control[size_t(index)] = row;
    SettingsChange::Made();
}

void PrefWin::SUCom_Change() {
    // Row -1 means no selection, as Activate sets for an out-of-range value, and must not
    // overwrite the stored screen.
    if (SUCom0->currentIndex() >= 0)
        W::Pref_StartUp[0] = SUCom0->currentIndex();
    SettingsChange::Made();
}

void PrefWin::ValueEntry_Change() {
    const int row = ValueEntry->currentIndex();
    if (row >= 0)
        W::Pref_Control[3] = row == 0 ? 0 : 1;
    SettingsChange::Made();
}
