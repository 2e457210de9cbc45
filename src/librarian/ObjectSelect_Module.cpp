/*
 * Shows the pop-up menus for one kind of stored object and keeps a copy buffer for each kind. A
 * menu runs to its end first, and the chosen tag then decides what happens: a bulk dialog command,
 * a copy into Clipboards, a paste or a delete command. The kind table decides which kinds have
 * actions behind their edit menu. A paste passes its checks and questions in turn, then goes
 * either straight into the editor's store or through the outbound queue to the instrument, and
 * finally announces the change by signal.
 */
#include "librarian/ObjectSelect_Module.h"

#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/WriteStore.h"
#include "platform/CommandNames.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "ui/widgets/popups/MenuTree.h"

#include <QObject>

namespace ObjectSelect_Module {

namespace {

constexpr int kSample = 158;
constexpr int kIntonation = 103;

struct Kind {
    int code;
    const char* word; // of the transfer menu
    int bulkTag;
};

// Being listed here is what makes a kind known to PopSubObjEdit. Kind 158 is listed with no word
// and tag 0, so its objects can be copied, pasted and deleted although it has no bulk dialog code.
const Kind kKinds[] = {
    {103, "Intonation Table", 475}, {112, "Songs", 405},          {133, "Keymaps", 480},
    {156, "FX Chains", 13},         {158, "", 0},                 {163, "Shift Pattern", 455},
    {164, "Velocity Pattern", 465}, {168, "Arp Preset", 4555},    {174, "CCS Preset", 4775},
};

const Kind* find(int64_t kind) {
    for (const Kind& k : kKinds)
        if (k.code == kind)
            return &k;
    return nullptr;
}

int choose(std::vector<MenuEntry> entries, QPoint at, QWidget* owner = nullptr) {
    MenuTree menu;
    menu.entries = std::move(entries);
    // Closing the menu without a choice gives -1, which stays apart from the entry tags, as those
    // start at 1.
    menu.dismissed = -1;
    return menu.Exec(owner, at);
}

// The bytes and name the store holds for kind at id; false when it holds no object there.
bool stored(int kind, int64_t id, QByteArray* data, QByteArray* name) {
    const auto& store = Declaration_Module::NQ1OBJ;
    // Stays false when there is no store or Visit does not call back. The two outputs are then
    // left as the caller set them, so callers pass in empty arrays.
    bool held = false;
    if (store)
        store->Visit(kind, id, [&](auto& object) {
            held = object.OK();
            if (data)
                *data = object.DATA.toByteArray();
            if (name)
                *name = object.Name();
            return true;
        });
    return held;
}

// The name is the first 20 bytes, cut at the first zero byte: "Bass" followed by zeros gives
// "Bass". Data shorter than 20 bytes gives an empty name. Padding spaces are kept, so the replace
// question trims them itself.
QByteArray nameOf(const QByteArray& data) {
    QByteArray name = data.size() >= 20 ? data.left(20) : QByteArray();
    const qsizetype end = name.indexOf('\0');
    return end >= 0 ? name.left(end) : name;
}

// The user is told over owner, the chooser whose menu pasted.
void paste(QObject* owner, int kind, int64_t id) {
    const auto copied = Clipboards.find(kind);
    // Nothing copied, or a copy of an empty slot: nothing to paste.
    if (copied == Clipboards.end() || copied->second.isEmpty())
        return;
    // The lowest user slot is itself allowed: for kind 103, id 31 is refused and id 32 goes on.
    if (id < FirstUserId(kind)) {
        Platform::TellUser(
            owner, QObject::tr("%1 is a factory slot; a copy is pasted only into user slots (%2 and up).")
                       .arg(id)
                       .arg(FirstUserId(kind)));
        return;
    }
    // Refused at once, as a write is (samples are kept here only).
    if (kind != kSample && WriteStore::RefusedOffline(owner, QObject::tr("%1 was not pasted").arg(id)))
        return;
    QByteArray heldName;
    // The question is asked only when the slot holds an object, so a paste into an empty user slot
    // goes ahead without one.
    if (stored(kind, id, nullptr, &heldName) &&
        !Platform::AskUser(owner, QObject::tr("%1 \"%2\" is stored there. Replace it with \"%3\"?")
                                      .arg(id)
                                      .arg(QString::fromLatin1(heldName).trimmed())
                                      .arg(QString::fromLatin1(nameOf(copied->second)).trimmed())))
        return;
    const MemoryBlock image = MemoryBlock::fromByteArray(copied->second);
    // A sample needs no acknowledgement: it is put into the store here and the signal follows at
    // once, without using the outbound queue.
    if (kind == kSample) {
        // Samples are kept in the editor's store only.
        Declaration_Module::NQ1OBJ->Visit(kind, id, [&](auto& object) {
            object.DATA = image;
            return true;
        });
        emit ModelNotifications::instance().storedObjectChanged(kind, int(id));
        return;
    }
    // The store's slot takes the copy once the instrument acknowledged it.
    ModelOutbound::ObjectWrite write;
    write.type = kind;
    write.id = id;
    // The write carries a pointer to image, so image has to stay in scope until runQueue has
    // returned.
    write.image = &image;
    write.name = nameOf(copied->second);
    ModelOutbound& out = ModelOutbound::current();
    out.newQueue();
    // The queue runs only if the object was accepted into it. A failure in either step ends the
    // paste before the signal, so listeners are not told of a change that did not happen.
    if (!out.queueObject(write) || !out.runQueue()) {
        Platform::TellUser(
            owner, QObject::tr("The instrument did not acknowledge the paste into %1 (refused, no answer "
                               "or cancelled): it was not stored.")
                       .arg(id));
        return;
    }
    // The store holds the copy now: the lists and the working copy follow.
    emit ModelNotifications::instance().storedObjectChanged(kind, int(id));
}

} // namespace

void StartUp(QObject* owner) {
    // The command carries no window, so the menu opens with a null owner and the prompts of a
    // paste get null as well.
    Commands::Register(Commands::Names::ObjectPopupMenu, owner,
                       [](int type, int64_t number, QPoint at) { return PopSubObjEdit(nullptr, type, number, at); });
}

int BulkTag(int64_t kind) {
    // Samples give 0 through their table entry and unknown kinds through the null check.
    const Kind* k = find(kind);
    return k ? k->bulkTag : 0;
}

int64_t FirstUserId(int64_t kind) {
    return kind == kIntonation ? 32 : 4096;
}

void PopSubObjMIDI(int64_t kind, int64_t, QPoint at) {
    const Kind* k = find(kind);
    const QString word = QLatin1String(k ? k->word : "");
    const int tag = choose({MenuEntry::Item(QStringLiteral("Receive ") + word + QStringLiteral(" Data"), 1),
                            MenuEntry::Item(QStringLiteral("Send ") + word + QStringLiteral(" Data"), 2)},
                           at);
    namespace N = Commands::Names;
    // A dismissed menu gives -1, which matches neither tag, so no dialog opens.
    if (tag == 1)
        Commands::Call(N::BulkReceive, BulkTag(kind));
    else if (tag == 2)
        Commands::Call(N::BulkTransmit, BulkTag(kind));
}

int PopSubObjEdit(QWidget* owner, int64_t kind, int64_t id, QPoint at) {
    if (id < 1)
        return -1;
    // An unknown kind still gets a menu, with no name and no paste entry. Its chosen tag is
    // returned, but no action runs.
    const bool known = find(kind) != nullptr;
    QByteArray data;
    QByteArray name;
    // Bytes and name are read before the menu opens, so Copy takes the object as it was at that
    // moment.
    if (known)
        stored(int(kind), id, &data, &name);
    std::vector<MenuEntry> entries{MenuEntry::Item(QStringLiteral("Copy ") + QString::fromLatin1(name), 1)};
    const auto copied = known ? Clipboards.find(int(kind)) : Clipboards.end();
    if (copied != Clipboards.end())
        entries.push_back(
            MenuEntry::Item(QStringLiteral("Paste ") + QString::fromLatin1(nameOf(copied->second)), 2));
    entries.push_back(MenuEntry::Separator());
    entries.push_back(MenuEntry::Item(QStringLiteral("Delete ") + QString::fromLatin1(name), 3));
    const int tag = choose(std::move(entries), at, owner);
    if (!known || tag < 1)
        return tag < 1 ? -1 : tag;
    switch (tag) {
    case 1:
        Clipboards[int(kind)] = data; // its own bytes: later changes of the source stay out
        break;
    case 2:
        paste(owner, int(kind), id);
        break;
    case 3:
        Commands::Run(Commands::Names::DeleteStoredObject, owner, int(kind), id);
        break;
    default:
        break;
    }
    // The tag tells what was chosen, not whether it succeeded: a paste refused inside paste()
    // still returns 2.
    return tag;
}

} // namespace ObjectSelect_Module
