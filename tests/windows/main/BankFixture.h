#pragma once

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "platform/MemoryBlock.h"
#include "support/ScopedValue.h"

#include <QByteArray>

#include <memory>

// A small object store for the main window's tests: stored programs with
// names, categories and an FM first layer where asked, and stored multis.
namespace BankFixture {

inline MemoryBlock ProgramImage(const QByteArray& name, int catM, int catS = 0, bool fm = false) {
    MemoryBlock image(ObjProgramClass::OF_Layer(1) + 1);
    for (int i = 0; i < name.size() && i < 20; ++i)
        image.setByte(i, uint8_t(name[i]));
    image.setByte(30, catM);
    image.setByte(31, catS);
    image.setByte(60, 1); // one layer
    if (fm)
        image.setByte(ObjProgramClass::OF_Layer(0) + 17, 32);
    return image;
}

inline MemoryBlock MultiImage(const QByteArray& name) {
    MemoryBlock image(200);
    for (int i = 0; i < name.size() && i < 20; ++i)
        image.setByte(i, uint8_t(name[i]));
    return image;
}

struct Program {
    int number;
    const char* name;
    int catM;
    int catS;
    bool fm;
};
struct Multi {
    int number;
    const char* name;
};

// The store every window test starts from.
inline constexpr Program kPrograms[] = {
    {1, "Grand Piano", 1, 1, false},   {2, "Stage EP", 2, 1, false},      {5, "Tonewheel 1", 4, 1, false},
    {7, "Brass Section", 6, 1, false}, {9, "Analog Pad", 5, 2, false},    {12, "DX Tines", 2, 2, true},
    {300, "Pipe Organ", 4, 4, false},  {4095, "Last Rom", 10, 0, false},  {4096, "Warm Pad", 5, 2, false},
    {4100, "Bass Line", 8, 2, false},  {4200, "Analog Pad", 5, 2, false}, {8191, "Top User", 7, 1, true},
};
inline constexpr Multi kMultis[] = {
    {1, "Split Piano"}, {2, "Layer Strings"}, {4097, "Live Set"}, {4200, "Band"}};

inline std::shared_ptr<NQ1Class> Store() {
    auto store = std::make_shared<NQ1Class>();
    for (const Program& p : kPrograms)
        store->Program[size_t(p.number)]->DATA = ProgramImage(p.name, p.catM, p.catS, p.fm);
    for (const Multi& m : kMultis)
        store->Multi[size_t(m.number)]->DATA = MultiImage(m.name);
    return store;
}

// Binds the fixture store and the category names for one scope.
class Scope {
public:
    Scope() { NQ1_Program_Setup_Module::Category_NQS_Load(); }

private:
    ScopedValue<std::shared_ptr<NQ1Class>> m_store{Declaration_Module::NQ1OBJ, Store()};
};

} // namespace BankFixture
