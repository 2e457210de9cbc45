/*
 * Builds the diagram of one edit layer's algorithm, captions and draws it, and replaces the shared
 * diagram when an algorithm is decoded. FromLayer copies layout, counts, wiring and function codes
 * but draws nothing; ALGTYPECONFIG then sets the captions and calls SetAlg, which fills the
 * segment list. The helper share joins these steps and stores the result in
 * Alg_Fun_Module::AlgCnt. The connecting functions listen to the same signal and differ in which
 * layers they let through to share.
 */
#include "params/AlgControl.h"

#include "model/AlgDiagramTables.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "params/Alg_Fun_Module.h"
#include "params/ModToVP_module.h"

namespace {
uint64_t s_drawings = 0; // revisions stay distinct across renderers
}

void AlgControl::Constructor() {
    width = 450;
    height = 90;
    m_drawing.segments.clear();
    m_revision = ++s_drawings;
}

void AlgControl::ALGTYPECONFIG(int64_t a, int64_t b, int64_t c, int64_t d) {
    BlockFunction = {a, b, c, d};
    if (AlgTypeNo >= 0 && AlgTypeNo <= 7) {
        // True only once AlgCnt holds this object, so share has to store the diagram before it
        // configures it.
        const bool shared = Alg_Fun_Module::AlgCnt.get() == this;
        for (int s = 0; s < 4; ++s) {
            const int span = AlgDiagram::Span(AlgTypeNo, s);
            // A slot joined to its left neighbour has no block: in layout 1 the block at slot 0
            // spans two slots and the caption of slot 1 is emptied.
            if (span == 0) {
                Caption[size_t(s)].clear();
                continue;
            }
            const int64_t f = BlockFunction[size_t(s)];
            // A renderer of its own is captioned from its own counts and
            // leaves the catalogue's rows to the shared diagram.
            Caption[size_t(s)] =
                shared ? Alg_Fun_Module::ALGTSETCAPTION(s, f)
                       : Alg_Fun_Module::CaptionFor(span, NoIns[size_t(s)], NoOuts[size_t(s)], f);
        }
    }
    SetAlg();
}

AlgDiagram::Model AlgControl::Model() const {
    return {AlgTypeNo, NoIns, NoOuts, ConnectIN};
}

void AlgControl::SetAlg() {
    // The list only appends, so the previous drawing has to go first. m_points is kept, because
    // slots that begin no block leave their old points in it.
    m_drawing.segments.clear();
    const AlgDiagram::Model model = Model();
    AlgDiagram::Draw(AlgDiagram::Editor(), model, m_points, m_drawing);
    BOXE = m_points.BOXE;
    m_revision = ++s_drawings;
}

int AlgControl::GetBox(int64_t x, int64_t y) const {
    return AlgDiagram::GetBox(AlgDiagram::Editor(), AlgTypeNo, x, y);
}

std::shared_ptr<AlgControl> AlgControl::FromLayer(int channel, int layer) {
    if (channel < 0 || channel >= ModToVP_module::kChannels || layer < 0 ||
        layer >= NQ1ProgClass::kLayerSlots)
        return nullptr;
    const LayerIntClass* layerX = EditObjects::Read().layerSlot(channel, layer);
    if (!layerX)
        return nullptr;
    auto diagram = std::make_shared<AlgControl>();
    diagram->Constructor();
    diagram->Shows = LayerRef{channel, layer};
    // Stage 4 is the output mode: it has inputs and wiring but no outputs, hence the guard for
    // NoOuts.
    for (size_t s = 0; s < 5; ++s) {
        diagram->NoIns[s] = layerX->NoIns[s];
        if (s < 4)
            diagram->NoOuts[s] = layerX->NoOuts[s];
        diagram->ConnectIN[s] = layerX->ConnectIN[s];
    }
    diagram->AlgTypeNo = layerX->AlgType;
    const auto function = [&](const ModToVP_module::BoxTable& box) {
        return box[static_cast<size_t>(channel)][static_cast<size_t>(layer)][14];
    };
    diagram->BlockFunction = {function(ModToVP_module::Mod_A_Box), function(ModToVP_module::Mod_B_Box),
                              function(ModToVP_module::Mod_C_Box), function(ModToVP_module::Mod_D_Box)};
    return diagram;
}

std::optional<AlgTables> Alg_Fun_Module::DiagramTables(int channel, int layer) {
    const std::shared_ptr<AlgControl> diagram = AlgCnt;
    // A diagram of no layer has an empty Shows, which differs from any LayerRef and so gives no
    // tables either.
    if (!diagram || diagram->Shows != LayerRef{channel, layer})
        return std::nullopt;
    return AlgTables{diagram->AlgTypeNo, diagram->NoIns, diagram->NoOuts, diagram->ConnectIN};
}

namespace {

void share(int channel, int layer) {
    // A layer that does not exist leaves the shared diagram as it was.
    if (auto diagram = AlgControl::FromLayer(channel, layer)) {
        // Shared first, so the captions refill the catalogue's rows.
        Alg_Fun_Module::AlgCnt = diagram;
        const auto f = diagram->BlockFunction;
        diagram->ALGTYPECONFIG(f[0], f[1], f[2], f[3]);
    }
}

} // namespace

void AlgControl::FollowDecodedAlgorithms(QObject* context) {
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::algorithmChanged, context, &share);
}

void AlgControl::KeepSharedDiagramCurrent() {
    static QMetaObject::Connection follower;
    // On the first call the handle is empty and this does nothing; later it drops the earlier
    // follower.
    QObject::disconnect(follower);
    ModelNotifications& hub = ModelNotifications::instance();
    follower =
        QObject::connect(&hub, &ModelNotifications::algorithmChanged, &hub, [](int channel, int layer) {
            // The copied pointer keeps the old diagram alive while share puts another in its
            // place.
            const std::shared_ptr<AlgControl> diagram = Alg_Fun_Module::AlgCnt;
            if (diagram && diagram->Shows == LayerRef{channel, layer})
                share(channel, layer);
        });
}

void AlgControl::FollowDecodedAlgorithms(QObject* context, std::function<LayerRef()> layer) {
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::algorithmChanged, context,
                     [layer = std::move(layer)](int channel, int l) {
                         if (LayerRef{channel, l} == layer())
                             share(channel, l);
                     });
}
