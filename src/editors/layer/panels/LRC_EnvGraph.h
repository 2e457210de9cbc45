#pragma once

#include "model/EditObjects.h"
#include "ui/widgets/canvas/EnvClass.h"

// An envelope graph of the layer page (0 amp envelope, 1 envelope 2, 2
// envelope 3). It draws the layer it is handed from the value
// cache at every paint, and a dragged point edits that point's time and level
// parameters through their controls, one edit per change.
class LRC_EnvGraph : public EnvClass {
    Q_OBJECT
public:
    LRC_EnvGraph(int envelope, LayerRef ref, QWidget* parent = nullptr);

    int Index() const { return m_envelope; }
    // The layer the graph shows and edits.
    void SetRef(LayerRef ref) { m_ref = ref; }
    // Takes the points from the cache (also done at every paint outside a drag).
    void Load();

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;

private:
    int m_envelope;
    LayerRef m_ref;
};
