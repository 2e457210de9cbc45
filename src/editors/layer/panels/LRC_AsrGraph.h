#pragma once

#include "model/EditObjects.h"
#include "ui/widgets/canvas/EnvASRClass.h"

// An ASR graph of the layer page (0 ASR 1, 1 ASR 2). It draws the delay,
// attack and release of the layer it is handed from the value
// cache at every paint; ASR 2 shows and edits the program's global ASR, in
// the alternate colours, while the program's globals are on. A dragged point
// edits its time parameter through its control.
class LRC_AsrGraph : public EnvASRClass {
    Q_OBJECT
public:
    LRC_AsrGraph(int asr, LayerRef ref, QWidget* parent = nullptr);

    int Index() const { return m_asr; }
    // The layer the graph shows and edits.
    void SetRef(LayerRef ref) { m_ref = ref; }
    void Load();

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;

private:
    int m_asr;
    LayerRef m_ref;
};
