/*
 * Simulates a MIDI service in memory. Clients, ports and published endpoints share one
 * LoopbackHub, which holds the endpoint lists, the named objects and the open input ports. What a
 * source sends goes through the hub to the input ports connected to it; what an output port sends
 * is recorded at the destination and passed on to its receiver when a client published it. Both
 * ways end in a queued call, so nothing arrives before the receiver's event loop runs. The hub has
 * no lock, so its users must stay on one thread.
 */
#include "platform/midi/LoopbackBackend.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <map>
#include <stdexcept>

class LoopbackInputPort;
class LoopbackVirtualDestination;

// Kept alive by whoever still holds a shared_ptr to it, so ports may outlive their client and the
// backend. Pointers from find() go into the vectors and hold only until the next add or remove.
struct LoopbackHub {
    struct Endpoint {
        MidiEndpoint props;
        // Null for an external device, and null again once the published destination is destroyed.
        QPointer<LoopbackVirtualDestination> receiver; // a published destination
        std::vector<QByteArray> sent;
    };
    std::vector<Endpoint> sources;
    std::vector<Endpoint> destinations;
    // Endpoints are entered here too; nullopt marks an object that is known but has no name.
    std::map<int32_t, std::optional<QString>> objects;
    // Not owned: each port enters itself when constructed and takes itself out when destroyed.
    std::vector<LoopbackInputPort*> inputPorts;
    // Counts up and is never reused: a first endpoint gets 1, and if it is removed and added again
    // it gets 2. 0 stays free to mean no endpoint.
    int32_t nextId = 1;
    bool running = true;
    bool byName = false;

    int32_t add(std::vector<Endpoint>& list, const QString& name, const QString& model,
                std::vector<int32_t> connectionIds) {
        Endpoint e;
        e.props.name = name;
        e.props.model = model;
        e.props.connectionUniqueIds = std::move(connectionIds);
        e.props.uniqueId = nextId++;
        objects[e.props.uniqueId] = name;
        list.push_back(std::move(e));
        return list.back().props.uniqueId;
    }
    Endpoint* find(std::vector<Endpoint>& list, int32_t id) {
        auto it = std::find_if(list.begin(), list.end(),
                               [id](const Endpoint& e) { return e.props.uniqueId == id; });
        return it == list.end() ? nullptr : &*it;
    }
    // The endpoint a client's view names: by its id, or by its name when ids are not shown.
    Endpoint* find(std::vector<Endpoint>& list, const MidiEndpoint& seen) {
        if (!byName)
            return find(list, seen.uniqueId);
        // Of several endpoints with one name the first in the list is found; an empty backend name
        // finds none.
        auto it = std::find_if(list.begin(), list.end(), [&](const Endpoint& e) {
            return !seen.backendName.isEmpty() && e.props.name == seen.backendName;
        });
        return it == list.end() ? nullptr : &*it;
    }
    // Only the copy handed out loses its id; the hub's own entry keeps it for connections and
    // removal.
    MidiEndpoint seen(const Endpoint& e) const {
        MidiEndpoint view = e.props;
        if (byName) {
            view.uniqueId = 0;
            view.backendName = view.name;
        }
        return view;
    }
    // Ids are shared by both lists, so at most one entry goes, and an unknown id changes nothing.
    // Input ports keep their connection under the old id, which no later endpoint gets.
    void remove(int32_t id) {
        auto gone = [id](const Endpoint& e) { return e.props.uniqueId == id; };
        std::erase_if(sources, gone);
        std::erase_if(destinations, gone);
        objects.erase(id);
    }
    void fromSource(int32_t sourceId, const MidiPacketList& packets);
};

class LoopbackInputPort : public MidiInputPort {
public:
    explicit LoopbackInputPort(std::shared_ptr<LoopbackHub> hub) : m_hub(std::move(hub)) {
        m_hub->inputPorts.push_back(this);
    }
    ~LoopbackInputPort() override { std::erase(m_hub->inputPorts, this); }

    void connectSource(const MidiEndpoint& source) override {
        const auto* found = m_hub->find(m_hub->sources, source);
        if (!found)
            throw std::runtime_error("no such loopback source");
        // Keyed by the real id even when the view shows 0, so connecting twice to one endpoint
        // still gives one connection.
        m_connected[found->props.uniqueId] = source;
    }
    void disconnectSource(const MidiEndpoint& source) override {
        // Compares with the stored views and does not ask the hub, so it also works after the
        // source has gone.
        std::erase_if(m_connected, [&](const auto& c) { return c.second.sameAs(source); });
    }

    // Connected to that very endpoint: one that came back under its name is another.
    bool listensTo(int32_t id) const { return m_connected.count(id) != 0; }
    // The packets are copied into the call, and Qt drops the call if the port is destroyed first.
    // Connections are checked before posting, so packets already queued still arrive after a
    // disconnect.
    void post(const MidiPacketList& packets) {
        QMetaObject::invokeMethod(
            this, [this, packets] { deliver(packets); }, Qt::QueuedConnection);
    }

private:
    std::shared_ptr<LoopbackHub> m_hub;
    std::map<int32_t, MidiEndpoint> m_connected; // by the endpoint's own id: as the client saw it
};

class LoopbackVirtualDestination : public MidiVirtualDestination {
public:
    LoopbackVirtualDestination(std::shared_ptr<LoopbackHub> hub, const QString& name)
        : m_hub(std::move(hub)) {
        m_id = m_hub->add(m_hub->destinations, name, {}, {});
        // Looked up again because add() returns only the id; from here on, sends to this endpoint
        // also reach this object.
        m_hub->find(m_hub->destinations, m_id)->receiver = this;
    }
    ~LoopbackVirtualDestination() override { m_hub->remove(m_id); }

    void post(const QByteArray& bytes) {
        QMetaObject::invokeMethod(
            this,
            [this, bytes] {
                deliver({{bytes, 0}});
            },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<LoopbackHub> m_hub;
    int32_t m_id = 0;
};

// Defined after the port class, whose members it needs. Posting only queues, so no handler can run
// inside the loop and change inputPorts under it.
void LoopbackHub::fromSource(int32_t sourceId, const MidiPacketList& packets) {
    for (LoopbackInputPort* port : inputPorts) {
        if (port->listensTo(sourceId))
            port->post(packets);
    }
}

namespace {

class LoopbackOutputPort : public MidiOutputPort {
public:
    explicit LoopbackOutputPort(std::shared_ptr<LoopbackHub> hub) : m_hub(std::move(hub)) {}

    bool send(const MidiEndpoint& destination, const QByteArray& bytes) override {
        // Nothing to send counts as success, and this is tested before the service, so it holds
        // while the service is stopped too.
        if (!destination.isValid() || bytes.isEmpty())
            return true;
        if (!m_hub->running)
            return false; // the service stopped under the port
        if (!m_hub->byName) {
            auto* d = m_hub->find(m_hub->destinations, destination.uniqueId);
            if (!d)
                return false; // unplugged
            deliver(*d, bytes);
            return true;
        }
        // As RtMidi does: the port stays connected to the endpoint it opened
        // while the name it is asked for stays the same.
        if (!m_open || !m_openAs.sameAs(destination)) {
            const auto* found = m_hub->find(m_hub->destinations, destination);
            if (!found)
                return false;
            // If the name was opened as id 2, then removed and added again as id 3, m_open stays
            // 2: sends return true but reach nothing until close() or a send to another
            // destination makes the port look the name up again.
            m_open = found->props.uniqueId;
            m_openAs = destination;
        }
        // An endpoint that went takes the bytes with it, without a word, as over JACK.
        if (auto* d = m_hub->find(m_hub->destinations, m_open))
            deliver(*d, bytes);
        return true;
    }
    void close() override {
        m_open = 0;
        m_openAs = {};
    }

private:
    // Recorded at once, with or without a receiver, while the receiver gets its copy later from
    // the event loop.
    static void deliver(LoopbackHub::Endpoint& d, const QByteArray& bytes) {
        d.sent.push_back(bytes);
        if (d.receiver)
            d.receiver->post(bytes);
    }

    std::shared_ptr<LoopbackHub> m_hub;
    int32_t m_open = 0; // the endpoint connected to, by its own id
    MidiEndpoint m_openAs;
};

class LoopbackVirtualSource : public MidiVirtualSource {
public:
    LoopbackVirtualSource(std::shared_ptr<LoopbackHub> hub, const QString& name) : m_hub(std::move(hub)) {
        m_id = m_hub->add(m_hub->sources, name, {}, {});
    }
    ~LoopbackVirtualSource() override { m_hub->remove(m_id); }

    bool send(const QByteArray& bytes) override {
        if (!bytes.isEmpty())
            m_hub->fromSource(m_id, {{bytes, 0}});
        return true;
    }

private:
    std::shared_ptr<LoopbackHub> m_hub;
    int32_t m_id = 0;
};

class LoopbackClient : public MidiClient {
public:
    explicit LoopbackClient(std::shared_ptr<LoopbackHub> hub)
        : m_hub(std::move(hub)), m_sawRunning(m_hub->running) {}

    bool isValid() const override { return m_hub->running; }
    // False for a client made while the service was off, and false again as soon as the service
    // runs.
    bool serviceStopped() const override { return m_sawRunning && !m_hub->running; }
    QString apiName() const override { return QStringLiteral("Loopback"); }
    int numberOfSources() override { return m_hub->running ? static_cast<int>(m_hub->sources.size()) : 0; }
    int numberOfDestinations() override {
        return m_hub->running ? static_cast<int>(m_hub->destinations.size()) : 0;
    }
    MidiEndpoint source(int index) override { return at(m_hub->sources, index); }
    MidiEndpoint destination(int index) override { return at(m_hub->destinations, index); }
    // Three answers: nullopt for an unknown id, an empty string for an object without a name,
    // otherwise the name.
    std::optional<QString> nameOfObject(int32_t uniqueId) override {
        auto it = m_hub->objects.find(uniqueId);
        if (it == m_hub->objects.end())
            return std::nullopt;
        return it->second.value_or(QString());
    }
    std::unique_ptr<MidiInputPort> createInputPort(const QString&) override {
        return std::make_unique<LoopbackInputPort>(m_hub);
    }
    std::unique_ptr<MidiOutputPort> createOutputPort(const QString&) override {
        return std::make_unique<LoopbackOutputPort>(m_hub);
    }
    // The source is listed from construction until the returned object is destroyed.
    std::unique_ptr<MidiVirtualSource> createSource(const QString& name) override {
        return std::make_unique<LoopbackVirtualSource>(m_hub, name);
    }
    std::unique_ptr<MidiVirtualDestination> createDestination(const QString& name) override {
        return std::make_unique<LoopbackVirtualDestination>(m_hub, name);
    }

private:
    MidiEndpoint at(const std::vector<LoopbackHub::Endpoint>& list, int index) const {
        // Checked before the cast, since -1 as size_t would be a huge index.
        if (index < 0 || index >= static_cast<int>(list.size()))
            return {};
        return m_hub->seen(list[static_cast<size_t>(index)]);
    }
    std::shared_ptr<LoopbackHub> m_hub;
    bool m_sawRunning; // the service ran when the client was made
};

} // namespace

LoopbackBackend::LoopbackBackend() : m_hub(std::make_shared<LoopbackHub>()) {}
LoopbackBackend::~LoopbackBackend() = default;

std::unique_ptr<MidiClient> LoopbackBackend::createClient(const QString&) {
    return std::make_unique<LoopbackClient>(m_hub);
}

int32_t LoopbackBackend::addSource(const QString& name, const QString& model,
                                   std::vector<int32_t> connectionIds) {
    return m_hub->add(m_hub->sources, name, model, std::move(connectionIds));
}

int32_t LoopbackBackend::addDestination(const QString& name, const QString& model,
                                        std::vector<int32_t> connectionIds) {
    return m_hub->add(m_hub->destinations, name, model, std::move(connectionIds));
}

void LoopbackBackend::removeEndpoint(int32_t uniqueId) {
    m_hub->remove(uniqueId);
}

// Replaces the entry of an id already known; an endpoint's name in the lists does not follow.
void LoopbackBackend::addObject(int32_t uniqueId, std::optional<QString> name) {
    m_hub->objects[uniqueId] = std::move(name);
}

void LoopbackBackend::sendFromSource(int32_t sourceId, const MidiPacketList& packets) {
    m_hub->fromSource(sourceId, packets);
}

// An unknown or removed id gives an empty list, just like a destination nothing was sent to.
std::vector<QByteArray> LoopbackBackend::sentTo(int32_t destinationId) const {
    auto* d = m_hub->find(m_hub->destinations, destinationId);
    return d ? d->sent : std::vector<QByteArray>{};
}

void LoopbackBackend::clearSent(int32_t destinationId) {
    if (auto* d = m_hub->find(m_hub->destinations, destinationId))
        d->sent.clear();
}

// Endpoints and connections are kept, so they are there again under the same ids when it is turned
// back on. Clients are not told; they see it at their next call.
void LoopbackBackend::setServiceRunning(bool running) {
    m_hub->running = running;
}

void LoopbackBackend::setIdentity(Identity identity) {
    // Views already handed out do not change: one taken by name carries id 0, which matches no
    // endpoint once ids are used.
    m_hub->byName = identity == Identity::Names;
}

int LoopbackBackend::listenersOf(int32_t sourceId) const {
    return static_cast<int>(
        std::count_if(m_hub->inputPorts.begin(), m_hub->inputPorts.end(),
                      [sourceId](LoopbackInputPort* p) { return p->listensTo(sourceId); }));
}
