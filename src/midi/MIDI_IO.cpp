/*
 * Builds and runs the MIDI Setup window: three switchable sections for the port lists, the
 * controller keyboard and the chunk sizes, between a connection line and the channel and velocity
 * controls. The user's picks go from the lists to Connection or SetMIDIControlPort, while port
 * changes arrive through Connection's signals or the TimerConn tick and are redrawn by ShowPorts.
 * Both directions share Declaration_Module::GONOT, which must be true while code selects rows, or
 * a redraw would be taken for a user's choice. Port counts, names and chosen numbers live in
 * MIDI_Module and must be up to date before ShowPorts copies them.
 */
#include "midi/MIDI_IO.h"

#include "midi/Connection.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/ObjectModule.h"
#include "model/ModelNotifications.h"
#include "platform/ErrorPolicy.h"
#include "platform/WindowPlacement.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/SettingsChange.h"
#include "ui/widgets/values/FitLabel.h"
#include "ui/widgets/values/MChannelClass.h"
#include "ui/widgets/values/MSButton.h"
#include "ui/widgets/values/msCheckClass.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace {

// The connection's line: two lines of its words over the section buttons.
const QRect kStatusLine(15, 0, 589, 28);

// Holds the channel when NoteChannel was still null as the window was built; the constructor
// points NoteChannel here so that its own reads of *NoteChannel have a target.
int s_noteChannel = 0;
// Turned true by aboutToQuit and read by closeEvent, which then lets the window go instead of
// hiding it.
bool s_quitting = false;

// A points value of 0 keeps the font size the label already has, so later calls can change colour
// and weight alone. Palette and font are copied, altered and put back, which leaves their other
// attributes as they were.
void setLook(QLabel* label, const QColor& colour, bool bold, int points = 0) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(bold);
    if (points > 0)
        f.setPixelSize(points); // font points are pixels at 72 dpi
    label->setFont(f);
}

// The parent owns the label. White suits the dark fill that paintEvent draws; a label that needs
// another colour gets it from a later setLook call.
QLabel* label(QWidget* parent, const QString& text, QRect at, int points, bool centred = false) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    setLook(l, Qt::white, false, points);
    if (centred)
        l->setAlignment(Qt::AlignCenter);
    return l;
}

// Starts without rows: fillList sets the row count, then puts the port's number in column 0 and
// its name in column 1. Selecting single, whole rows is what lets selectedRow read the choice as
// one row number.
QTableWidget* portList(QWidget* parent, QRect at) {
    auto* list = new QTableWidget(0, 2, parent);
    list->setGeometry(at);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(20);
    list->setColumnWidth(0, 20);
    // The names fill the rest: a wider column scrolled the row numbers out of
    // sight when a click brought a name into view. Long names are elided and
    // shown whole in their tooltip.
    list->horizontalHeader()->setStretchLastSection(true);
    list->setTextElideMode(Qt::ElideMiddle);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(false);
    return list;
}

// Black cells; pale blue text, black on the selected row over the list's own
// highlight. Given when the window is first shown: a style sheet costs its
// widget a style of its own, and most sessions never open the window.
void stylePortList(QTableWidget* list) {
    list->setStyleSheet(QStringLiteral("QTableWidget { background: black; color: rgb(205, 226, 252); }"
                                       "QTableWidget::item:selected { color: black; }"
                                       "QTableWidget { selection-color: black; }"));
}

MSButton* sectionButton(QWidget* parent, const QString& caption, QRect at) {
    auto* b = new MSButton(parent);
    b->setGeometry(at);
    b->Caption = caption;
    b->Style = 16;
    b->ForeColor = Qt::black;
    b->FontSize = 12;
    return b;
}

QComboBox* chunkList(QWidget* parent, QRect at) {
    auto* c = new QComboBox(parent);
    c->setGeometry(at);
    c->setEditable(true);
    c->setCompleter(nullptr);
    // Typed text never becomes an entry: only the listed sizes can be chosen.
    c->setInsertPolicy(QComboBox::NoInsert);
    for (int size : ObjectModule::kChunkSizes)
        c->addItem(QString::number(size));
    // Text that is none of them gives way to the size in force once typing ends.
    QObject::connect(c->lineEdit(), &QLineEdit::editingFinished, c, [c] {
        // With index -1 no size has been chosen to go back to, so the typed text stays. Setting
        // the edit text leaves the index alone, so this does not run chunkChanged.
        if (c->currentIndex() >= 0 && c->currentText() != c->itemText(c->currentIndex()))
            c->setEditText(c->itemText(c->currentIndex()));
    });
    // Adding the first item to an empty combo box selects it, so the choice is cleared again and
    // the box stays blank until M_Activate finds the size in force. The constructor connects
    // currentIndexChanged after this returns, so filling the list does not reach chunkChanged.
    c->setCurrentIndex(-1);
    return c;
}

// The wording for a missing service that none of the client's states (stopped, sought, busy)
// explains. The label is also created with it.
QString noMidiServiceText() {
#if defined(Q_OS_LINUX)
    return QObject::tr("No MIDI service: start the ALSA sequencer or a JACK server, then the program again.");
#else
    return QObject::tr("No MIDI service was found on this computer.");
#endif
}

QString serverStoppedText() {
    return QObject::tr("The MIDI server stopped: its ports are connected again when it runs again.");
}

QString serverBusyText() {
    return QObject::tr(
        "The MIDI server runs but has not taken the program in yet: its ports show here as soon "
        "as it does.");
}

QString serverSoughtText() {
    return QObject::tr("Looking for the MIDI server: its ports show here as soon as one runs.");
}

// The client of the platform in use, lent to the caller and not handed over. It may be null, which
// ShowPorts treats like a client that is not valid.
const MidiClient* midiService() {
    return MacModule::MACX ? MIDI_OSX_Module::client.get() : MIDI_PC_Module::MIDI_PC_CLIENT.get();
}

} // namespace

// The QPointer turns null by itself when the window is destroyed, and the next call then builds a
// fresh one. A reference should therefore not be kept across a close.
MIDI_IO& MIDI_IO::instance() {
    if (!s_instance)
        s_instance = new MIDI_IO();
    return *s_instance;
}

// Answers without building the window, which instance() would do.
bool MIDI_IO::exists() {
    return !s_instance.isNull();
}

MIDI_IO::MIDI_IO() {
    if (!NoteChannel)
        NoteChannel = &s_noteChannel;
    // The static initialiser runs once per program, so the quit signal is connected a single time
    // although the constructor can run again after a window was destroyed.
    static const bool watchQuit = [] {
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { s_quitting = true; });
        return true;
    }();
    (void)watchQuit;

    SetUpForm(this, tr("MIDI Setup"), QSize(619, 307),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Its description gives the window no place of its own.
    Platform::WindowPlacement::OpensOverTheMainWindow(*this);
    SetOpenFlag(MIDI_Module::Win_MIDI_IO);

    Welcl = new QPushButton(tr("Done"), this);
    Welcl->setGeometry(523, 278, 69, 20);
    Welcl->setDefault(true);
    connect(Welcl, &QPushButton::clicked, this, [this] { close(); });

    // The connection's words take the window's width and two lines, so its
    // longest ones show whole; longer still would be cut, and whole in the tip.
    StatC = new FitLabel(QStringLiteral("-"), this);
    StatC->setGeometry(kStatusLine);
    setLook(StatC, Qt::white, false, 12);
    StatC->setAlignment(Qt::AlignCenter);
    StatC->setWordWrap(true);
    setLook(StatC, QColor(0x00, 0x00, 0x80), true);
#ifdef Q_OS_MACOS
    // Only a Mac has that utility.
    setLook(StatC, QColor(0x00, 0x00, 0x80), false);
    StatC->setText(
        tr("Important: Some MIDI Interfaces require device connections in the Utilities/AudioMIDISetup"));
#endif

    WinMIDITimer.setInterval(100);
    TimerNote.setInterval(10);
    connect(&TimerNote, &QTimer::timeout, this, [this] { TimerNote_Action(); });

    Gtt = new QPushButton(tr("Poll"), this);
    Gtt->setGeometry(415, 278, 69, 20);
    Gtt->setToolTip(tr("Request Selvane Device ID"));
    Gtt->hide();
    connect(Gtt, &QPushButton::clicked, this, [] { Platform::Guarded("Poll", MIDI_Module::POLL); });

    SpeakTmr.setInterval(10);
    SpeakTmr.setSingleShot(true);

    SliderVol = new QSlider(Qt::Horizontal, this);
    SliderVol->setGeometry(32, 254, 117, 16);
    // A note-on of velocity 0 is a note-off: the slider takes what the preferences keep.
    SliderVol->setRange(1, 127);
    SliderVol->setSingleStep(1);
    SliderVol->setPageStep(20);
    SliderVol->setTracking(true);
    Captions[6] = label(this, tr("Note Play Velocity:"), {32, 230, 120, 18}, 11);
    ChunkIN = chunkList(this, {160, 100, 93, 20});
    ChunkOUT = chunkList(this, {160, 142, 93, 20});
    BUFF_Cap_in = label(this, tr("MIDI IN port:"), {32, 104, 100, 14}, 11);
    BUFF_Cap_out = label(this, tr("MIDI OUT port:"), {32, 149, 100, 14}, 11);
    LabVol = label(this, QStringLiteral("-"), {157, 252, 32, 20}, 12, true);
    // Runs for M_Activate's setValue as well as for the user's drags, so opening the window can
    // also report a settings change. With tracking on, it runs during a drag and not just at its
    // end.
    connect(SliderVol, &QSlider::valueChanged, this, [this](int v) {
        Declaration_Module::MIDIVolume = v;
        SettingsChange::Made();
        LabVol->setText(QString::number(v));
    });
    // The lists set the object protocol's read and write chunk sizes.
    connect(ChunkIN, &QComboBox::currentIndexChanged, this,
            [this] { chunkChanged(ChunkIN, ObjectModule::Chunk_Size_IN); });
    connect(ChunkOUT, &QComboBox::currentIndexChanged, this,
            [this] { chunkChanged(ChunkOUT, ObjectModule::Chunk_Size_OUT); });

    TimerConn.setInterval(500);
    connect(&TimerConn, &QTimer::timeout, this,
            [this] { Platform::Guarded("MIDI status", [this] { TimerConn_Action(); }); });
    // The timer runs from construction on, whether or not the window is shown. If the line still
    // holds its starting text at the first tick, that text does not begin with N and
    // TimerConn_Action stops the timer; ShowConnection starts it again when needed.
    TimerConn.start();

    // The places given to the lists here are provisional, below the window's height of 307;
    // SetViews moves and resizes them for the section on show.
    cbk = portList(this, {232, 360, 117, 39});
    cbi = portList(this, {15, 360, 97, 39});
    Cbo = portList(this, {124, 360, 86, 39});
    connect(cbi, &QTableWidget::itemSelectionChanged, this,
            [this] { Platform::Guarded("MIDI input choice", [this] { cbi_Change(); }); });
    connect(Cbo, &QTableWidget::itemSelectionChanged, this,
            [this] { Platform::Guarded("MIDI output choice", [this] { Cbo_Change(); }); });
    connect(cbk, &QTableWidget::itemSelectionChanged, this,
            [this] { Platform::Guarded("controller keyboard choice", [this] { cbk_Change(); }); });

    MSButton1 = sectionButton(this, tr("MIDI PORT CONNECTIONS"), {6, 31, 198, 16});
    MSButton2 = sectionButton(this, tr("MIDI IN CONTROLLER"), {207, 31, 198, 16});
    MSButton3 = sectionButton(this, tr("SYSEX BUFFER SIZE"), {408, 31, 198, 16});
    connect(MSButton1, &MSButton::Changed, this, [this] { SetViews(0); });
    connect(MSButton2, &MSButton::Changed, this, [this] { SetViews(1); });
    connect(MSButton3, &MSButton::Changed, this, [this] { SetViews(2); });
    cbi_LB = label(this, tr("MIDI IN PORT"), {27, 57, 170, 20}, 12, true);
    cbo_LB = label(this, tr("MIDI OUT PORT"), {174, 57, 170, 20}, 12, true);
    cbk_LB = label(this, tr("MIDI IN (Midi Controller) "), {351, 57, 170, 20}, 12, true);

    MChannel = new MChannelClass(this);
    MChannel->setGeometry(140, 328, 100, 16);
    MChannel->Open(); // sizes itself to 110 x 18
    // The chooser shows the channel picked; the window keeps it for the notes played.
    connect(MChannel, &MChannelClass::Changed, this, [](int ch) {
        *NoteChannel = ch;
        SettingsChange::Made();
    });
    mSChanCap = label(this, tr("MIDI Global Channel:"), {6, 328, 122, 20}, 12);
    ChKbd_LB = label(this, tr("Activate MIDI Controller port"), {681, 101, 213, 20}, 12);
    NoMidiService = label(this, noMidiServiceText(), {20, 174, 580, 20}, 12);
    setLook(NoMidiService, QColor(0xFF, 0x59, 0x59), true);
    NoMidiService->hide();
    ChKbd = new msCheckClass(this);
    ChKbd->setGeometry(647, 104, 22, 16);
    ChKbd->Open();
    connect(ChKbd, &msCheckClass::Clicked, this,
            [this] { Platform::Guarded("controller keyboard switch", [this] { ChKbd_Clicked(); }); });
    MSButBuff = sectionButton(this, tr("DEFAULT VALUES"), {72, 300, 155, 16});
    connect(MSButBuff, &MSButton::Changed, this, [this] {
        // Picks the fourth listed size. The change of index runs chunkChanged, which stores it; a
        // list already at index 3 emits nothing and keeps its size.
        ChunkIN->setCurrentIndex(3);
        ChunkOUT->setCurrentIndex(3);
    });

    // These calls come after the widgets are made because SetViews touches nearly all of them
    // through their pointers, which are null until then.
    SetChannel(*NoteChannel);
    SetViews(0);

    // The connection is the MIDI layer's; the window shows it and its port lists.
    Connection& connection = Connection::instance();
    connect(&connection, &Connection::changed, this, [this] { ShowConnection(); });
    connect(&connection, &Connection::portsListed, this,
            [this] { Platform::Guarded("MIDI Setup's port lists", [this] { ShowPorts(); }); });
    // A connection that had its words before this window existed will not signal them again for
    // it, so they are shown at once.
    if (!connection.text().isEmpty())
        ShowConnection();
}

void MIDI_IO::SetChannel(int channel) {
    MChannel->SetChannel(channel);
}

// The size parameter refers to the object protocol's own variable, so the assignment takes effect
// there directly. M_Activate's setCurrentIndex arrives here too and then writes the same size
// back.
void MIDI_IO::chunkChanged(QComboBox* list, int& size) {
    if (list->currentIndex() < 0)
        return; // typed text is no choice
    size = static_cast<int>(list->itemText(list->currentIndex()).toDouble());
    SettingsChange::Made();
}

// Hides the widgets of all sections first and then places those of the chosen one, so switching
// needs no knowledge of the section shown before. The status line, channel chooser and velocity
// controls are not in the hidden set and stay in view.
void MIDI_IO::SetViews(int view) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{BUFF_Cap_in, BUFF_Cap_out, ChunkIN, ChunkOUT, MSButBuff, cbi, Cbo,
                                         cbi_LB, cbo_LB, cbk, cbk_LB, ChKbd, ChKbd_LB, NoMidiService})
        w->hide();
    // QRect's bottom is the last row inside it: a top of 0 and a height of 28 give 27, so the
    // buttons start at 28, directly under the status line.
    for (MSButton* b : {MSButton1, MSButton2, MSButton3})
        b->move(b->x(), kStatusLine.bottom() + 1);
    StatC->setGeometry(kStatusLine);
    // The caption is never cut: the channel button makes room for it.
    mSChanCap->setGeometry(27, 200, std::max(122, mSChanCap->sizeHint().width()), mSChanCap->height());
    // With the caption at its least width, its right edge is 27 + 122 - 1 = 148 and the chooser
    // goes to 152. A caption 140 wide ends at 166 and pushes the chooser to 170.
    MChannel->move(std::max(152, mSChanCap->geometry().right() + 4), 200);
    for (QWidget* w : std::initializer_list<QWidget*>{cbi, Cbo, cbk})
        w->resize(270, 100);
    for (QWidget* w : std::initializer_list<QWidget*>{cbi_LB, cbo_LB, cbk_LB})
        w->resize(270, 20);

    const auto place = [](QWidget* w, int left, int top) {
        w->move(left, top);
        w->show();
    };
    switch (view) {
    case 0:
        // The label was hidden above with the rest, so it has to be brought back here from the
        // state ShowPorts stored. The buffer section leaves it hidden.
        NoMidiService->setVisible(m_noService);
        place(cbi_LB, 20, 44);
        place(cbo_LB, 302, 44);
        place(cbi, 20, 70);
        place(Cbo, 302, 70);
        break;
    case 1:
        NoMidiService->setVisible(m_noService);
        place(cbk, 20, 70);
        place(cbk_LB, 20, 44);
        place(ChKbd, 350, 90);
        place(ChKbd_LB, 380, 90);
        break;
    case 2:
        place(BUFF_Cap_in, 32, 84);
        place(BUFF_Cap_out, 32, 129);
        place(ChunkIN, 160, 80);
        place(ChunkOUT, 160, 125);
        place(MSButBuff, 64, 170);
        break;
    default:
        break;
    }
}

// Returns the zero-based row, or -1 when nothing is selected; callers and the port numbers in
// MIDI_Module use the same convention.
int MIDI_IO::selectedRow(const QTableWidget* list) {
    const auto rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Fires itemSelectionChanged when the selection changes, just as a click does, so callers raise
// GONOT first.
void MIDI_IO::selectRow(QTableWidget* list, int row) {
    if (row < 0)
        list->clearSelection();
    else
        list->selectRow(row);
}

// Writes -1 back through the reference, so the stored port number itself is dropped. With two
// ports the rows are 0 and 1; a stored 2 is not below the row count and becomes -1, which clears
// the selection.
void MIDI_IO::selectRemembered(QTableWidget* list, int& number) {
    // Selecting a row that is not connected would show a port in use that is not.
    if (number >= list->rowCount())
        number = -1;
    selectRow(list, number);
}

// Names are counted from 1 and rows from 0: names[1] goes to row 0 and is shown as number 1, while
// names[0] is not read. With 65 entries in the array, count must not exceed 64. The table owns the
// items it is given.
void MIDI_IO::fillList(QTableWidget* list, int count, const std::array<QString, 65>& names) {
    list->clearContents();
    list->setRowCount(count);
    for (int i = 1; i <= count; ++i) {
        list->setItem(i - 1, 0, new QTableWidgetItem(QString::number(i)));
        auto* name = new QTableWidgetItem(names[static_cast<size_t>(i)]);
        name->setToolTip(name->text());
        list->setItem(i - 1, 1, name);
    }
}

// The order matters: the names are read first, on a Mac the ports are matched to them next, and
// only then are the lists drawn. The closing POLL marks the program offline and sends the identity
// request, so this is more than a redraw; use ShowPorts for that.
void MIDI_IO::DisplayDevices() {
    if (MacModule::MACX) {
        MIDI_OSX_Module::GetDeviceNamesOSX();
        MIDI_OSX_Module::RematchPorts();
    } else {
        MIDI_PC_Module::GetDeviceNamesPC();
    }
    ShowPorts();
    MIDI_Module::POLL();
}

void MIDI_IO::ShowPorts() {
    namespace M = MIDI_Module;
    const MidiClient* service = midiService();
    m_noService = !service || !service->isValid();
    // The first state that holds decides the words: stopped goes before sought, and sought before
    // busy.
    NoMidiService->setText(service && service->serviceStopped()  ? serverStoppedText()
                           : service && service->serviceSought() ? serverSoughtText()
                           : service && service->serviceBusy()   ? serverBusyText()
                                                                 : noMidiServiceText());
    // isVisibleTo(this) tells whether a list belongs to the section chosen even while the window
    // itself is hidden, so the message is right when the window is next shown.
    NoMidiService->setVisible(m_noService && (cbi->isVisibleTo(this) || cbk->isVisibleTo(this)));
    Declaration_Module::GONOT = true; // showing the current ports connects nothing
    fillList(cbk, M::MIDIPORT_IN_COUNT, M::MIDIPORT_IN_NAME);
    fillList(cbi, M::MIDIPORT_IN_COUNT, M::MIDIPORT_IN_NAME);
    fillList(Cbo, M::MIDIPORT_OUT_COUNT, M::MIDIPORT_OUT_NAME);

    selectRemembered(cbi, M::MIDI_IN_NUMBER);
    // Unlike the input and output numbers, a keyboard number past the last row is left as it is;
    // just the switch goes off. With two ports and a stored 3, the 3 stays.
    if (cbk->rowCount() > 0 && M::MIDI_KBD_NUMBER < cbk->rowCount()) {
        selectRow(cbk, M::MIDI_KBD_NUMBER);
        ChKbd->SetValue(true);
    } else {
        ChKbd->SetValue(false);
    }
    // The flag follows the switch by hand here, because ChKbd_Clicked, which does it for the
    // user's clicks, is not called by this method.
    M::MC_Enabled = ChKbd->mValue;
    selectRemembered(Cbo, M::MIDI_OUT_NUMBER);
    Declaration_Module::GONOT = false;
}

// MC_Enabled decides the direction, so callers set it before calling: with it off, or with row -1,
// the keyboard is deactivated whatever row is passed. When activating, the row is stored before
// the platform's activation call.
void MIDI_IO::SetMIDIControlPort(int row) {
    if (MIDI_Module::MC_Enabled && row >= 0) {
        MIDI_Module::MIDI_KBD_NUMBER = row;
        if (MacModule::MACX)
            MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
        else
            MIDI_PC_Module::MIDI_KBD_PC_ACTIVATE();
        return;
    }
    if (MacModule::MACX)
        MIDI_OSX_Module::MIDI_KBD_OSX_DEACTIVATE();
    else
        MIDI_PC_Module::MIDI_KBD_PC_DEACTIVATE();
    MIDI_Module::MIDI_KBD_STRING.clear();
    SettingsChange::Made();
}

// Brings the controls in line with the stored settings, then lists the ports. The keyboard switch
// set here is provisional, since ShowPorts decides it again from the ports found.
void MIDI_IO::M_Activate() {
    Declaration_Module::GONOT = true;
    SliderVol->setValue(Declaration_Module::MIDIVolume);
    // Written directly because setValue emits nothing when the slider already stands at the value:
    // a new slider stands at 1, so a stored velocity of 1 would leave the label at "-".
    LabVol->setText(QString::number(Declaration_Module::MIDIVolume));
    SetChannel(*NoteChannel);
    ChKbd->SetValue(MIDI_Module::MIDI_KBD_NUMBER >= 0);
    MIDI_Module::MC_Enabled = ChKbd->mValue;
    Declaration_Module::GONOT = false;
    // Sizes are compared as text with the entries. One that matches no entry leaves the list's
    // index as it was, and an index past the last entry yields empty text, which matches no
    // number.
    for (int i = 0; i < 5; ++i) {
        if (ChunkIN->itemText(i) == QString::number(ObjectModule::Chunk_Size_IN))
            ChunkIN->setCurrentIndex(i);
        if (ChunkOUT->itemText(i) == QString::number(ObjectModule::Chunk_Size_OUT))
            ChunkOUT->setCurrentIndex(i);
    }
    // Comes after GONOT is lowered; ShowPorts raises and lowers the flag itself and would leave it
    // false in any case.
    DisplayDevices();
}

bool MIDI_IO::DeviceList_Changed() {
    int destinations = 0, sources = 0;
    if (MacModule::MACX) {
        return MIDI_OSX_Module::PortsChanged(); // also a port that took another's place
    } else {
        // Without a client there is nothing to count, so no change is reported and the lists stay
        // as they are.
        if (!MIDI_PC_Module::MIDI_PC_CLIENT)
            return false;
        destinations = MIDI_PC_Module::MIDI_PC_CLIENT->numberOfDestinations();
        sources = MIDI_PC_Module::MIDI_PC_CLIENT->numberOfSources();
    }
    // Counts are capped before the comparison, so ports coming or going beyond kMaxPorts do not
    // cause a new listing.
    destinations = std::min(destinations, MIDI_Module::kMaxPorts);
    sources = std::min(sources, MIDI_Module::kMaxPorts);
    return destinations != MIDI_Module::MIDIPORT_OUT_COUNT || sources != MIDI_Module::MIDIPORT_IN_COUNT;
}

void MIDI_IO::cbi_Change() {
    const int row = selectedRow(cbi);
    if (Declaration_Module::GONOT || row < 0)
        return;
    if (selectedRow(cbk) == row && ChKbd->mValue) {
        // The instrument's own input cannot also be the controller keyboard.
        ChKbd->SetValue(false);
        // Has to be false before the next call: SetMIDIControlPort gets a valid row here and would
        // otherwise activate the keyboard again. Doing this first lets go of the keyboard before
        // ChooseInput is given the same row.
        MIDI_Module::MC_Enabled = false;
        SetMIDIControlPort(selectedRow(cbk));
    }
    Connection::instance().ChooseInput(row);
}

// Leaves early during a redraw, when GONOT is true, and when the selection was cleared, so neither
// reaches the connection.
void MIDI_IO::Cbo_Change() {
    const int row = selectedRow(Cbo);
    if (Declaration_Module::GONOT || row < 0)
        return;
    Connection::instance().ChooseOutput(row);
}

// A row that is already the instrument's input is ignored, the counterpart of the rule in
// cbi_Change. With the switch off, a pick goes to the deactivating branch of SetMIDIControlPort.
void MIDI_IO::cbk_Change() {
    const int row = selectedRow(cbk);
    if (Declaration_Module::GONOT || row < 0 || row == selectedRow(cbi))
        return;
    SetMIDIControlPort(row);
}

// Switching on with no row selected passes -1, so nothing is activated until a row is picked;
// cbk_Change then does it.
void MIDI_IO::ChKbd_Clicked() {
    MIDI_Module::MC_Enabled = ChKbd->mValue;
    SetMIDIControlPort(selectedRow(cbk));
}

// The flag belongs to the window object, so the styling is done at its first showing and skipped
// at later ones.
void MIDI_IO::showEvent(QShowEvent* event) {
    if (!m_listsStyled) {
        m_listsStyled = true;
        for (QTableWidget* list : {cbk, cbi, Cbo})
            stylePortList(list);
    }
    EditorWindow<MIDI_IO>::showEvent(event);
}

void MIDI_IO::ShowConnection() {
    const Connection& connection = Connection::instance();
    // The blinking may have left the line hidden at this moment, so it is shown before anything
    // else.
    StatC->setVisible(true);
    StatC->setText(connection.text());
    if (connection.state() == Connection::State::Answered) {
        setLook(StatC, Qt::white, false);
        TimerConn.stop();
    } else {
        setLook(StatC, QColor(0xFF, 0x59, 0x59), true);
        TimerConn.start();
    }
}

// The first letter of the text decides: words beginning with N blink, and any others, such as the
// starting "-", turn white and steady and stop the timer. ShowConnection starts it again for a
// state other than Answered.
void MIDI_IO::TimerConn_Action() {
    if (!StatC->text().startsWith(QLatin1Char('N'), Qt::CaseInsensitive)) {
        setLook(StatC, Qt::white, false);
        StatC->setVisible(true);
        TimerConn.stop();
        return;
    }
    // Turns the line on and off at alternate ticks; at 500 ms a tick, one full blink takes a
    // second.
    StatC->setVisible(StatC->isHidden());
    // The device check shares the blink's timer, so this polling ends when the timer stops. A
    // change leads through DisplayDevices to a new identity request.
    if (DeviceList_Changed())
        DisplayDevices();
}

void MIDI_IO::TimerNote_Action() {
    TimerNote.stop();
}

void MIDI_IO::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), QColor(0x41, 0x41, 0x41));
}

void MIDI_IO::closeEvent(QCloseEvent* event) {
    if (s_quitting || MacModule::MACX) {
        event->accept(); // the window goes; the next use builds a new one
        return;
    }
    // The close becomes a hide and the event is refused, so the window object, its chosen section
    // and a running TimerConn live on, and instance() returns the same window next time.
    hide();
    event->ignore();
}

// An activation does the full round of M_Activate, including a new port listing and identity
// request, not just a repaint.
void MIDI_IO::onActivated() {
    M_Activate();
}

void MIDI_IO::keyPressEvent(QKeyEvent* event) {
    // Keys without another meaning play notes, so the connection can be tried.
    if (!WindowKeys(this, event))
        QWidget::keyPressEvent(event);
}
