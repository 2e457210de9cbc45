/*
 * Edits a name in a frameless field and carries the result to the object it belongs to. ShowMe
 * stores the function code, number and trimmed name, places the field and opens it; typing passes
 * through textEdited, which holds it to what a name can take. A commit reaches CloseMe, which
 * hides the window and hands copies of the stored values to Rename, where the function code picks
 * the branch. Stored programs and multis share renameStored with its checks and question; the
 * other branches ask nothing. One window serves every caller, so its members describe only the
 * last ShowMe that was not refused.
 */
#include "windows/frame/RenWin.h"

#include "librarian/library/Lib_Prg_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "model/WriteStore.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "platform/NestedLoop.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>
#include <QWindow>

namespace D = Declaration_Module;

namespace {

// Both numbers go out as the type in storedObjectChanged, which is how a listener tells a program
// from a multi.
constexpr int kProgramType = 138;
constexpr int kMultiType = 155;

// The QPointer turns null when the window is destroyed, so instance() then makes a new one instead
// of returning a dangling reference.
QPointer<RenWin>& live() {
    static QPointer<RenWin> window;
    return window;
}

// Case does not matter: "progcomrom" and "ProgComRom" pick the same branch.
bool is(const QString& code, const char* name) {
    return code.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Stored objects of the factory range or below are never written.
bool userId(QObject* owner, int64_t id, const char* what) {
    // Below 1 there is no object to speak of, so this is refused without a note; from 1 up to the
    // first user number the user is told why.
    if (id < 1)
        return false;
    if (id < WriteStore::kFirstUserId) {
        Platform::TellUser(
            owner, QObject::tr("%1 %2 is a factory number; only user numbers (%3 and up) can be renamed.")
                       .arg(QLatin1String(what))
                       .arg(id)
                       .arg(WriteStore::kFirstUserId));
        return false;
    }
    return true;
}

// The name arrives padded with NULs, so it is cut at the first one for display: "Bass" in 20 bytes
// is quoted as four characters. A name without a NUL is shown whole.
bool agreed(QObject* owner, const char* what, int64_t id, const QByteArray& name) {
    return Platform::AskUser(
        owner,
        QObject::tr("Rename user %1 %2 to \"%3\" and write the name to the instrument?")
            .arg(QObject::tr(what))
            .arg(id)
            .arg(QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0')))));
}

// What differs between the two stored renames, so that renameStored can serve both. The context is
// the label given to Platform::Guarded.
struct StoredKind {
    const char* heading; // in the factory note
    const char* word;    // in the question
    int type;
    ModelOutbound::Write write;
    const char* context;
};
constexpr StoredKind kProgram{"Program", "program", kProgramType, ModelOutbound::Write::ProgramNameStored,
                              "writing the program's name"};
constexpr StoredKind kMulti{"Multi", "multi", kMultiType, ModelOutbound::Write::SetupNameStored,
                            "writing the multi's name"};

// Null for every code that does not name a stored object. ShowMe relies on that to make its
// offline check for stored objects only.
const StoredKind* storedKind(const QString& functionCode) {
    if (is(functionCode, "ProgComRom"))
        return &kProgram;
    if (is(functionCode, "SetupRom"))
        return &kMulti;
    return nullptr;
}

// Refused at once, as a write is, while no instrument is there to take the name.
bool refusedOffline(QObject* owner, const StoredKind& kind, int64_t id) {
    return WriteStore::RefusedOffline(
        owner, QObject::tr("%1 %2 was not renamed").arg(QLatin1String(kind.heading)).arg(id));
}

// A stored user object, renamed and written once the user agreed.
bool renameStored(QObject* owner, const StoredKind& kind, int64_t id, bool held, const QByteArray& name) {
    // The order decides what the user sees: a factory number gets its note even when nothing is
    // held there, and a user number with no valid object is refused silently. The question comes
    // last, so nobody agrees to a write already ruled out.
    if (!userId(owner, id, kind.heading) || !held)
        return false;
    if (refusedOffline(owner, kind, id))
        return false;
    if (!agreed(owner, kind.word, id, name))
        return false;
    // Set only after writeStored has returned, so a write that throws never counts as a rename.
    bool renamed = false;
    Platform::Guarded(kind.context, [&] {
        ModelOutbound::current().writeStored({.what = kind.write, .id = id, .data = name});
        renamed = true;
    });
    emit ModelNotifications::instance().storedObjectChanged(kind.type, int(id));
    return renamed;
}

} // namespace

RenWin& RenWin::instance() {
    if (!live())
        live() = new RenWin;
    return *live();
}

RenWin* RenWin::existing() {
    return live().data();
}

// A tool window without a frame, so that its geometry is exactly that of the display it covers.
// The sizes set here are placeholders until ShowMe lays it out.
RenWin::RenWin(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("RenWin"));
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    Platform::CountAsABox(*this);
    resize(397, 64);
    RenText = new QLineEdit(this);
    RenText->setObjectName(QStringLiteral("RenText"));
    RenText->setGeometry(0, 0, 353, 38);
    QFont bold = RenText->font();
    bold.setBold(true);
    RenText->setFont(bold);
    BevelB = new QPushButton(QStringLiteral("OK"), this);
    BevelB->setObjectName(QStringLiteral("BevelB"));
    // The button must not take the focus: the field's FocusOut would hide the window before the
    // click arrived, and CloseMe does nothing once hidden.
    BevelB->setFocusPolicy(Qt::NoFocus);
    BevelB->setGeometry(367, 0, kButtonWidth, 38);
    RenText->installEventFilter(this);
    // textEdited fires for the user's typing only, so the setText calls in the handler and in
    // ShowMe do not call it again.
    connect(RenText, &QLineEdit::textEdited, this, &RenWin::textEdited);
    connect(BevelB, &QPushButton::clicked, this, &RenWin::CloseMe);
    hide();
}

void RenWin::ShowMe(const QString& functionCode, int64_t number, const QString& name, int textSize,
                    const QColor& background, const QColor& textColour, int left, int top, int width,
                    int height) {
    // A stored object's name cannot reach an instrument that is not there:
    // said before anything is typed.
    // Its notes and questions show over the window whose display it covers:
    // the window that asked, by the one rule.
    QWidget* asking = Platform::PromptWindow(Platform::NoWindow);
    // When the pop-up is itself the window in front, the one that asked before stays the asker;
    // otherwise its notes would be tied to a window about to hide.
    if (asking == this)
        asking = m_asker;
    if (const StoredKind* kind = storedKind(functionCode))
        if (refusedOffline(asking, *kind, number))
            return;
    PrNo = number;
    FunctionX = functionCode;
    // Trimmed because CloseMe compares trimmed texts: blanks around the name do not make it a new
    // one.
    NameX = name.trimmed();
    // The button keeps its 30 pixels at the right and the field gets the rest: a width of 200
    // gives a field of 170 and a button starting at 170. Below 30 the field's width stops at 0.
    BevelB->setGeometry(width - kButtonWidth, 0, kButtonWidth, height);
    RenText->setGeometry(0, 0, std::max(0, width - kButtonWidth), height);
    RenText->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %2; }")
                               .arg(background.name(), textColour.name()));
    QFont font = RenText->font();
    // setPixelSize needs a value above 0, so a text size of 0 or less becomes 1.
    font.setPixelSize(std::max(1, textSize));
    RenText->setFont(font);
    RenText->setText(WriteStore::PrintableName(NameX, kMaxChars));
    // The starting point for textEdited, which falls back to this text when the first edit is too
    // long.
    m_kept = RenText->text();
    if (asking)
        m_asker = asking;
    setGeometry(left, top, width, height);
    // Kept over that window; holding the keyboard there, it is a box: a key
    // acts on it or on nothing.
    winId();
    // winId() above has created the native window, without which windowHandle() would be null and
    // no transient parent could be set before the first show.
    if (QWindow* own = windowHandle())
        own->setTransientParent(m_asker ? m_asker->window()->windowHandle() : nullptr);
    show();
    activateWindow();
    RenText->setFocus(Qt::OtherFocusReason);
    // With everything selected, the first character typed replaces the old name.
    RenText->selectAll();
}

void RenWin::HideMe() {
    hide();
}

void RenWin::CloseMe() {
    // Losing the focus may have hidden the window already; a commit arriving after that must
    // rename nothing.
    if (!isVisible())
        return;
    QString refused;
    const QByteArray name = NameBytes(RenText->text(), &refused);
    // Copied before any note or question runs, since a ShowMe during one would overwrite the
    // members and send this name to another object.
    const QString code = FunctionX;
    const int64_t number = PrNo;
    const bool unchanged = RenText->text().trimmed() == NameX;
    QObject* asker = m_asker.data();
    // Hidden first: a question or a note takes the focus away.
    hide();
    if (!refused.isEmpty())
        Platform::TellUser(asker, WriteStore::RefusedNote(refused));
    if (unchanged)
        return;
    // An emptied field renames too: the name is then 20 NUL bytes.
    Rename(code, number, name, asker);
}

// "Piano" gives 5 characters and 15 NULs. The text is held to 16 bytes, so the padding length is
// at least 4 and cannot be negative.
QByteArray RenWin::NameBytes(const QString& typed, QString* refused) {
    QByteArray name = WriteStore::PrintableName(typed, kMaxChars, refused);
    name.append(QByteArray(kNameBytes - name.size(), '\0'));
    return name;
}

bool RenWin::Rename(const QString& functionCode, int64_t number, const QByteArray& name, QObject* owner) {
    auto& out = ModelOutbound::current();
    auto& hub = ModelNotifications::instance();
    bool renamed = false;
    if (is(functionCode, "ProgComEdit")) {
        const int channel = int(number);
        // The range is checked first, so that the edit store is only asked for channels 0 to 15.
        if (channel < 0 || channel >= 16 || !EditObjects::Read().program(channel))
            return false;
        Platform::Guarded("renaming the edit program", [&] {
            renamed = out.writeStored(
                {.what = ModelOutbound::Write::ProgramNameEdit, .channel = channel, .data = name});
        });
        if (renamed)
            emit hub.programPartChanged(channel, ModelNotifications::ProgramPart::Common);
    } else if (is(functionCode, "ProgComRom")) {
        // With no object store p stays null, which renameStored receives as not held and refuses.
        const ObjProgramClass* p = D::NQ1OBJ ? NQ1Class::At(D::NQ1OBJ->Program, number) : nullptr;
        renamed = renameStored(owner, kProgram, number, p && p->OK(), name);
    } else if (is(functionCode, "LibRename")) {
        // number: the position + 1 in the category the librarian shows.
        renamed = Lib_Prg_Module::RenameEntry(Lib_Prg_Module::Cur_LPrgCat, int(number) - 1, name);
    } else if (is(functionCode, "SetupRom")) {
        const ObjMultiClass* m = D::NQ1OBJ ? NQ1Class::At(D::NQ1OBJ->Multi, number) : nullptr;
        renamed = renameStored(owner, kMulti, number, m && m->OK(), name);
    } else if (is(functionCode, "LayerEdit")) {
        // The number is a layer index counted from 0, and the channel is read at the moment of the
        // rename. The note adds 1 to both: channel 0 and index 2 read as channel 1, layer 3.
        const int channel = D::CUR_CHANNEL;
        if (!EditObjects::Read().layer(channel, number)) {
            Platform::LogError("RenWin::Rename", "no such layer; nothing renamed");
            Platform::SayWhereTheUserActs(QObject::tr("Nothing renamed: the program on channel %1 has no layer %2.")
                                              .arg(channel + 1)
                                              .arg(number + 1));
            return false;
        }
        Platform::Guarded("renaming the layer", [&] {
            renamed = out.writeStored({.what = ModelOutbound::Write::LayerNameEdit,
                                       .channel = channel,
                                       .index = int(number),
                                       .data = name});
        });
        // Listeners are told only after a successful write, so they do not refresh for a name that
        // was not taken.
        if (renamed)
            emit hub.layerChanged(channel, int(number));
    }
    return renamed;
}

bool RenWin::commitKey(const QKeyEvent* event) {
    // Every other key, Escape included, is typing in the field.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        CloseMe();
        return true;
    }
    return false;
}

void RenWin::keyPressEvent(QKeyEvent* event) {
    if (!commitKey(event))
        QWidget::keyPressEvent(event);
}

// The filter sees a key before the field does, so Return commits here. A pop-up taking the focus,
// such as the field's context menu, leaves the window open.
bool RenWin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RenText) {
        if (event->type() == QEvent::KeyPress && commitKey(static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::FocusOut && isVisible() &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            HideMe();
    }
    return QWidget::eventFilter(watched, event);
}

bool RenWin::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        HideMe();
    return QWidget::event(event);
}

void RenWin::textEdited(const QString& text) {
    // Counted after what a name cannot take is left out, so that a refused
    // character never pushes a good one out.
    QString refused;
    // One character more than allowed is asked for, so that 17 shows the text is too long while 16
    // still fits.
    const QString kept = QString::fromLatin1(WriteStore::PrintableName(text, kMaxChars + 1, &refused));
    // Moves the cursor back by the characters dropped: with one refused character typed third into
    // "abc", the cursor goes from 3 to 2, where it stood before.
    const int cursor = RenText->cursorPosition() - int(text.size() - kept.size());
    if (kept.size() > kMaxChars) {
        // A 17th character is refused: the field keeps what it held.
        const int back = RenText->cursorPosition() - int(text.size() - m_kept.size());
        // The cursor returns to where it was: typing at position 5 of a full 16-character name
        // moves it to 6, and 6 - (17 - 16) is 5. An overlong paste is undone whole, not cut to
        // fit.
        RenText->setText(m_kept);
        RenText->setCursorPosition(std::max(0, back));
    } else if (!refused.isEmpty()) {
        RenText->setText(kept);
        RenText->setCursorPosition(std::max(0, cursor));
    }
    // Whichever branch ran, the field now holds an acceptable text, and the next overlong edit
    // falls back to it.
    m_kept = RenText->text();
    if (refused.isEmpty())
        return;
    const QString note = WriteStore::RefusedNote(refused);
    QToolTip::showText(RenText->mapToGlobal(QPoint(0, RenText->height())), note, RenText);
    emit Refused(note);
}
