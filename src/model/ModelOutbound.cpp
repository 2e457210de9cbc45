#include "model/ModelOutbound.h"

#include "platform/ErrorPolicy.h"

#include <string>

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
    void sendPart(const PartSend&) override { refuse("edit buffer part"); }
    void writeStored(const StoredWrite&) override { refuse("stored-object write"); }
    void newQueue() override { refuse("transmit queue"); }
    bool hasQueue() const override { return false; }
    bool queueMessage(const QByteArray&, const QString&, int) override { return refuse("queued message"); }
    bool queueObject(const ObjectWrite& write) override {
        return refuse("object write of type " + std::to_string(write.type));
    }
    bool runQueue() override { return refuse("transmit queue run"); }

private:
    static bool refuse(const std::string& what) {
        Platform::LogError("outbound", ("no MIDI output bound; not sent: " + what).c_str());
        return false;
    }
};

Unbound s_unbound;
ModelOutbound* s_bound = nullptr;

} // namespace

void ModelOutbound::sendControlChange(int, int, int) {
    Platform::LogError("outbound", "no MIDI output bound; not sent: control change");
}

ModelOutbound& ModelOutbound::current() {
    return s_bound ? *s_bound : s_unbound;
}

ModelOutbound* ModelOutbound::bound() {
    return s_bound;
}

void ModelOutbound::bind(ModelOutbound* outbound) {
    s_bound = outbound;
}

ModelOutbound::Scope::Scope(ModelOutbound& outbound) : m_previous(s_bound) {
    s_bound = &outbound;
}

ModelOutbound::Scope::~Scope() {
    s_bound = m_previous;
}
