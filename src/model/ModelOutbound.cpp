/*
 * Callers get one permanent front object, which forwards calls to whichever sender is bound at
 * that moment, or to a fallback that logs and reports failure. On the way, commands that change an
 * edit object are translated into a Change and put to the installed rule, and a refusal ends the
 * call before the sender sees it. Part requests pass a second gate, which drops repeats while the
 * instrument's return is being handled. The binding, rule, watch, record of asks and hold count
 * are file-level state, so they are shared by all callers and survive a change of sender.
 */
#include "model/ModelOutbound.h"


#include "platform/ErrorPolicy.h"

#include <set>
#include <string>
#include <tuple>

namespace {

// Start-up has not bound the MIDI side (or a test left it out): nothing leaves.
class Unbound final : public ModelOutbound {
public:
    bool sendDump(const Dump& dump) override {
        return refuse("dump part of area " + std::to_string(dump.area));
    }
    bool sendEdit(const EditMessage&) override { return refuse("edit message"); }
    bool sendCommand(Command, int64_t, int64_t) override { return refuse("instrument command"); }
    void forgetEditAddress() override {}
    void askPart(Part, int64_t, int, int) override { refuse("dump request"); }
    void askObject(int, int64_t) override { refuse("object request"); }
    void askChain(int, int64_t, int) override { refuse("effect chain request"); }
    bool sendBoxCommand(BoxCommand, int64_t, int64_t, int64_t) override { return refuse("effect box command"); }
    void readObject(int, int, int, int, int64_t) override { refuse("object read"); }
    void dropDeferredAlgorithmRequest() override {}
    void deferAlgorithmRequest() override {}
    bool sendLayerCommand(LayerCommand, int, int64_t, int64_t) override { return refuse("layer command"); }
    bool sendPart(const PartSend&) override { return refuse("edit buffer part"); }
    bool writeStored(const StoredWrite&) override { return refuse("stored-object write"); }
    void newQueue() override { refuse("transmit queue"); }
    // Stays false even after newQueue, which only logs here and creates nothing.
    bool hasQueue() const override { return false; }
    bool queueMessage(const QByteArray&, const QString&, int) override { return refuse("queued message"); }
    bool queueObject(const ObjectWrite& write) override {
        return refuse("object write of type " + std::to_string(write.type));
    }
    bool runQueue() override { return refuse("transmit queue run"); }

private:
    // Returns false so that an override can log and report failure in one expression; the void
    // overrides drop the result.
    static bool refuse(const std::string& what) {
        Platform::LogError("outbound", ("no MIDI output bound; not sent: " + what).c_str());
        return false;
    }
};

Unbound s_unbound;
// Not owned: whoever binds a sender must keep it alive until it is unbound or replaced. Null
// selects s_unbound.
ModelOutbound* s_bound = nullptr;
ModelOutbound::Rule s_rule = nullptr;
ModelOutbound::CommonWatch s_commonWatch = nullptr;

// The parts asked from the instrument since its return, whoever asked, and
// how many AtReturn are held.
using AskKey = std::tuple<ModelOutbound::Part, int64_t, int, int>;
// The whole key must match, so layer 2 and layer 3 of the same program count as separate asks.
std::set<AskKey> s_askedSinceReturn;
// A count rather than a flag, so holds may overlap: with two held, releasing one leaves 1 and
// repeats are still dropped.
int s_atReturn = 0;

// Looked up on every call, so a reference kept from current() follows a later bind or Scope.
ModelOutbound& target() {
    return s_bound ? *s_bound : s_unbound;
}

// True means the send must stop. With no Change to judge, or no rule installed, the send goes
// ahead.
bool refused(const std::optional<ModelOutbound::Change>& change) {
    return change && s_rule && s_rule(*change);
}

// The bound outbound behind the rule: each command that changes an edit
// object is asked for first, whoever sends it.
class Ruled final : public ModelOutbound {
public:
    bool sendDump(const Dump& dump) override { return target().sendDump(dump); }
    bool sendEdit(const EditMessage& message) override { return target().sendEdit(message); }
    bool sendCommand(Command command, int64_t a, int64_t b) override {
        return target().sendCommand(command, a, b);
    }
    void forgetEditAddress() override { target().forgetEditAddress(); }
    void askPart(Part part, int64_t id, int channel, int index) override {
        // Read once before forwarding, so the repeat check and the recording below work from the
        // same answer even if the connection changes during the send.
        const bool connected = target().instrumentConnected();
        const AskKey key{part, id, channel, index};
        // A window asking at the return what another asked since: the answer
        // to that ask shows in every window, so it goes out once.
        if (connected && s_atReturn > 0 && s_askedSinceReturn.count(key))
            return;
        target().askPart(part, id, channel, index);
        // An ask made while disconnected is not recorded; otherwise the same ask at the return
        // would be dropped as a repeat.
        if (!connected)
            return;
        // Recorded even when no AtReturn is held, so a later holder can skip it. Outside a hold a
        // repeated ask goes out again, and the insert then changes nothing.
        s_askedSinceReturn.insert(key);
        // Only the edit buffer (id 0) counts; asking for a stored program's common leaves the
        // watch alone. A dropped repeat has returned earlier, so it does not reach the watch
        // either.
        if (part == Part::ProgramCommon && id == 0 && s_commonWatch)
            s_commonWatch(channel);
    }
    // Neither recorded nor reported to the watch, because this request does not reach the
    // instrument.
    void askPartOffLine(Part part, int64_t id, int channel) override {
        target().askPartOffLine(part, id, channel);
    }
    void askChain(int channel, int64_t chain, int box) override { target().askChain(channel, chain, box); }
    bool sendBoxCommand(BoxCommand command, int64_t chain, int64_t box, int64_t preset) override {
        if (refused(Change{Change::Object::Chain, -1, chain}))
            return false;
        return target().sendBoxCommand(command, chain, box, preset);
    }
    void askObject(int code, int64_t number) override { target().askObject(code, number); }
    void readObject(int operation, int receive, int channel, int layer, int64_t number) override {
        target().readObject(operation, receive, channel, layer, number);
    }
    void dropDeferredAlgorithmRequest() override { target().dropDeferredAlgorithmRequest(); }
    void deferAlgorithmRequest() override { target().deferAlgorithmRequest(); }
    bool sendLayerCommand(LayerCommand command, int channel, int64_t layer, int64_t value) override {
        if (refused(ChangeOf(command, channel, layer)))
            return false;
        return target().sendLayerCommand(command, channel, layer, value);
    }
    bool sendPart(const PartSend& part) override {
        if (refused(ChangeOf(part)))
            return false;
        return target().sendPart(part);
    }
    bool writeStored(const StoredWrite& write) override {
        if (refused(ChangeOf(write)))
            return false;
        return target().writeStored(write);
    }
    void newQueue() override { target().newQueue(); }
    bool hasQueue() const override { return target().hasQueue(); }
    bool queueMessage(const QByteArray& message, const QString& description, int kind) override {
        return target().queueMessage(message, description, kind);
    }
    bool queueObject(const ObjectWrite& write) override { return target().queueObject(write); }
    bool runQueue() override { return target().runQueue(); }
    // This and the next two overrides must stay although the base class has defaults: without them
    // the front would answer from those defaults, for example queueRunning false and
    // instrumentConnected true, whatever the bound sender says.
    QueueRun runQueueCallerTells() override { return target().runQueueCallerTells(); }
    bool queueRunning() const override { return target().queueRunning(); }
    bool instrumentConnected() const override { return target().instrumentConnected(); }
    void sendControlChange(int status, int number, int value) override {
        target().sendControlChange(status, number, value);
    }
};

Ruled s_ruled;

} // namespace

void ModelOutbound::KeepRule(Rule rule) {
    s_rule = rule;
}

void ModelOutbound::WatchCommonAsks(CommonWatch watch) {
    s_commonWatch = watch;
}

// Forgets earlier asks, so each part can go out once more after this point.
void ModelOutbound::ReturnBegins() {
    s_askedSinceReturn.clear();
}

bool ModelOutbound::AskedSinceReturn(Part part, int64_t id, int channel, int index) {
    return s_askedSinceReturn.count(AskKey{part, id, channel, index}) > 0;
}

ModelOutbound::AtReturn::AtReturn() {
    ++s_atReturn;
}

ModelOutbound::AtReturn::~AtReturn() {
    --s_atReturn;
}

std::optional<ModelOutbound::Change> ModelOutbound::ChangeOf(const PartSend& part) {
    using O = Change::Object;
    // A part that gets no case here ends at the final nullopt and is sent without the rule being
    // asked.
    switch (part.part) {
    case EditPart::ProgramCommon:
    case EditPart::ProgramInfo:
        return Change{O::Common, part.channel, 0};
    case EditPart::Layer:
        return Change{O::Layer, part.channel, part.layer};
    case EditPart::ProgramVPS:
        return Change{O::ControlMap, part.channel, 0};
    case EditPart::Algorithm:
        return Change{O::Algorithm, part.channel, part.layer};
    case EditPart::ProgramArp:
        return Change{O::Arp, part.channel, 0};
    case EditPart::ChainInfo:
        return std::nullopt; // the chain being edited, which the sender knows
    }
    return std::nullopt;
}

std::optional<ModelOutbound::Change> ModelOutbound::ChangeOf(const StoredWrite& write) {
    using O = Change::Object;
    // A new write that touches an edit buffer needs its own case, since the default lets it pass
    // unasked.
    switch (write.what) {
    case Write::ProgramNameEdit:
    case Write::ProgramCategoryEdit:
    case Write::ProgramSubCategoryEdit:
        return Change{O::Common, write.channel, 0};
    case Write::LayerNameEdit:
        return Change{O::Layer, write.channel, write.index};
    case Write::SetupNameEdit:
        // The edit multi is not kept per channel, so write.channel is ignored and 0 stands in.
        return Change{O::Multi, 0, 0};
    default:
        return std::nullopt; // a stored object: no edit object changes
    }
}

ModelOutbound::Change ModelOutbound::ChangeOf(LayerCommand command, int channel, int64_t layer) {
    // A layer added changes the common (its count); the others change their layer.
    if (command == LayerCommand::Add)
        return {Change::Object::Common, channel, 0};
    return {Change::Object::Layer, channel, layer};
}

// The fallback sender inherits this body, as does any bound sender that does not override it.
void ModelOutbound::sendControlChange(int, int, int) {
    Platform::LogError("outbound", "no MIDI output bound; not sent: control change");
}

ModelOutbound& ModelOutbound::current() {
    return s_ruled;
}

// Calls made through this pointer bypass the rule and the repeat check.
ModelOutbound* ModelOutbound::bound() {
    return s_bound;
}

void ModelOutbound::bind(ModelOutbound* outbound) {
    s_bound = outbound;
}

ModelOutbound::Scope::Scope(ModelOutbound& outbound) : m_previous(s_bound) {
    s_bound = &outbound;
}

// Scopes must end in reverse order of creation. With B opened inside A, ending B puts A's sender
// back and ending A restores the first one. A bind made inside a scope is overwritten here.
ModelOutbound::Scope::~Scope() {
    s_bound = m_previous;
}
