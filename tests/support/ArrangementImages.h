#pragma once

#include "model/ObjProgramClass.h"
#include "support/StoreFiller.h"

#include <QByteArray>

#include <vector>

// Stored images for arrangement tests: programs whose layers name their own
// chains and algorithms, and named effect chains.
namespace ArrangementImages {

struct Layer {
    int mode;  // 0 the program's effects, 1 its own insert chain, 2 another layer's
    int chain; // the layer's insert chain number
    int alg;   // the layer's algorithm number
};

inline MemoryBlock Program(const QByteArray& name, int ins, int aux1, int aux2, const std::vector<Layer>& layers) {
    const MemoryBlock base = ObjProgramClass::DefaultImage();
    MemoryBlock image = base.mid(0, ObjProgramClass::kLayersOff);
    for (size_t l = 0; l < layers.size(); ++l)
        image.append(base.mid(ObjProgramClass::kLayersOff, ObjProgramClass::kLayerLen));
    image.append(MemoryBlock(30)); // separator and a short tail
    image.setByte(60, int(layers.size()));
    ObjProgramClass p;
    p.CopyFrom(image);
    p.ReName(name);
    p.Change_Insert(ins);
    p.Change_AUX1(aux1);
    p.Change_AUX2(aux2);
    for (size_t l = 0; l < layers.size(); ++l) {
        p.DATA.setByte(ObjProgramClass::OF_Layer(int64_t(l)) + 280, layers[l].mode);
        p.Change_LayInsert(int64_t(l), layers[l].chain);
        p.Change_LayAlg(int64_t(l), layers[l].alg);
    }
    return p.DATA;
}

inline MemoryBlock Chain(const QByteArray& name, int seed) {
    MemoryBlock image = StoreFiller::Image(156, seed, 300);
    for (int i = 0; i < 20; ++i)
        image.setByte(i, i < name.size() ? uint8_t(name[i]) : 0);
    return image;
}

} // namespace ArrangementImages
