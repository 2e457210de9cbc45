/*
 * Checks the access point to the objects being edited. Get gives writable access and Read const
 * access to the same EditObjects. Its object accessors look into the static tables at the time of
 * the call and return a pointer, which is null when the number is out of range or nothing is held
 * there. The tests put objects into those tables themselves and compare addresses, so a copy made
 * on the way would fail them.
 */
#include "model/EditObjects.h"

#include "state/Declaration_Module.h"
#include "model/FXChainClass.h"
#include "files/NQ1Class.h"
#include "model/LayerIntClass.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

namespace {

namespace D = Declaration_Module;

// Read through a const reference, every accessor hands out a const object.
template <class Call> constexpr bool readsConst(Call call) {
    using Result = decltype(call(std::declval<const EditObjects&>()));
    return std::is_pointer_v<Result> && std::is_const_v<std::remove_pointer_t<Result>>;
}
// These hold at compile time: an accessor that hands out a writable object through Read stops the
// build. Overloads by number and by LayerRef or ChainRef are checked apart, since one could lose
// its const without the other.
static_assert(readsConst([](const EditObjects& e) { return e.program(0); }));
static_assert(readsConst([](const EditObjects& e) { return e.layer(0, 0); }));
static_assert(readsConst([](const EditObjects& e) { return e.layer(LayerRef{}); }));
static_assert(readsConst([](const EditObjects& e) { return e.layerSlot(0, 0); }));
static_assert(readsConst([](const EditObjects& e) { return e.multi(); }));
static_assert(readsConst([](const EditObjects& e) { return e.master(); }));
static_assert(readsConst([](const EditObjects& e) { return e.store(); }));
static_assert(readsConst([](const EditObjects& e) { return e.chain(0); }));
static_assert(readsConst([](const EditObjects& e) { return e.chain(ChainRef{}); }));
static_assert(std::is_same_v<decltype(EditObjects::Read()), const EditObjects&>);

// Channel 5 gets the only program, with 3 counted layers; its neighbour, channel 6, serves as the
// empty one.
constexpr int kChannel = 5;
constexpr int kLayers = 3;

class EditObjectsAccess : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the ScopedValue members meet the
    // tables before they are cleared, and m_program exists when it is put in place.
    EditObjectsAccess() {
        Program_Banks_Module::NQ1EDIT.fill(nullptr);
        D::NQ1Chain.fill(nullptr);
        m_program->ProgramLayerNo = kLayers;
        Program_Banks_Module::NQ1EDIT[kChannel] = m_program;
    }

    std::shared_ptr<NQ1ProgClass> m_program = std::make_shared<NQ1ProgClass>();
    ScopedValue<decltype(Program_Banks_Module::NQ1EDIT)> m_edit{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::shared_ptr<MultiClass>> m_multi{Program_Banks_Module::NQ1SET, nullptr};
    ScopedValue<std::shared_ptr<MasterClass>> m_master{D::NQ1MASTER, nullptr};
    ScopedValue<std::shared_ptr<NQ1Class>> m_store{D::NQ1OBJ, nullptr};
    ScopedValue<decltype(D::NQ1Chain)> m_chains{D::NQ1Chain};
    // With this off, a missing chain stays null. Only the first test turns it on.
    ScopedValue<bool> m_onDemand{D::NQ1ChainOnDemand, false};
};

// The start-up makes an edit chain on its first use only: an untouched chain
// costs nothing, a used one is the same object on every later use.
TEST_F(EditObjectsAccess, EditChainsAreMadeOnFirstUseOnce) {
    D::NQ1ChainOnDemand = true;
    // 501 is one past the last chain and gives null even when chains are made on demand. Slot 7 is
    // still empty after it, so a chain comes into being only when its own number is asked for.
    EXPECT_EQ(EditObjects::Read().chain(501), nullptr);
    EXPECT_EQ(D::NQ1Chain[7], nullptr);
    // Even the const access makes the chain, and the writable access has to find that same one
    // afterwards.
    const FXChainClass* first = EditObjects::Read().chain(7);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Number, 7);
    EXPECT_FALSE(first->HasChain());
    EXPECT_EQ(EditObjects::Get().chain(7), first);
    EXPECT_EQ(D::NQ1Chain[7].get(), first);
    EXPECT_EQ(std::count_if(D::NQ1Chain.begin(), D::NQ1Chain.end(), [](const auto& c) { return c != nullptr; }), 1);
}

TEST_F(EditObjectsAccess, ProgramsAndLayersOutOfRangeAreNull) {
    // The low 32 bits of 2^40 are zero, so kHuge + 5 cut to an int would be channel 5, and kHuge +
    // 1 would be layer 1. The range has to be checked on the 64-bit number.
    constexpr int64_t kHuge = int64_t(1) << 40; // would wrap to a valid index as an int
    const EditObjects& read = EditObjects::Read();
    struct Case {
        int64_t channel, layer;
        // What program(), layer() and layerSlot() must find. layer() stops at the program's layer
        // count, layerSlot() only at the end of the slots, so layer 3 of this program has a slot
        // but is not counted.
        bool program, counted, slot;
    };
    const Case cases[] = {
        {kChannel, 0, true, true, true},
        {kChannel, kLayers - 1, true, true, true},
        {kChannel, kLayers, true, false, true}, // past the layer count: a slot only
        {kChannel, NQ1ProgClass::kLayerSlots - 1, true, false, true},
        {kChannel, NQ1ProgClass::kLayerSlots, true, false, false},
        {kChannel, -1, true, false, false},
        {kChannel, kHuge + 1, true, false, false},
        {kChannel + 1, 0, false, false, false}, // no program on the channel
        {-1, 0, false, false, false},
        {16, 0, false, false, false}, // the spare slot of the table is no channel
        {kHuge + kChannel, 0, false, false, false},
        {std::numeric_limits<int64_t>::min(), 0, false, false, false},
    };
    // Filled so that channel 16 gives null because of its number and not because its slot is
    // empty.
    Program_Banks_Module::NQ1EDIT[16] = std::make_shared<NQ1ProgClass>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << ", layer " << c.layer);
        EXPECT_EQ(read.program(c.channel), c.program ? m_program.get() : nullptr);
        // LAY_X is indexed only where the case expects a layer, so the impossible numbers never
        // reach into the array here.
        EXPECT_EQ(read.layer(c.channel, c.layer),
                  c.counted ? m_program->LAY_X[size_t(c.layer)].get() : nullptr);
        EXPECT_EQ(read.layerSlot(c.channel, c.layer),
                  c.slot ? m_program->LAY_X[size_t(c.layer)].get() : nullptr);
    }
    EXPECT_EQ(read.layerCount(kChannel), kLayers);
    EXPECT_EQ(read.layerCount(kChannel + 1), 0);
    EXPECT_EQ(read.layerCount(-1), 0);
    // A count beyond the layers a program can hold stops at them.
    m_program->ProgramLayerNo = 40;
    EXPECT_EQ(read.layerCount(kChannel), NQ1ProgClass::kMaxLayers);
    EXPECT_EQ(read.layer(kChannel, NQ1ProgClass::kMaxLayers), nullptr);
    m_program->ProgramLayerNo = -2;
    EXPECT_EQ(read.layerCount(kChannel), 0);
    EXPECT_EQ(read.layer(kChannel, 0), nullptr);
}

TEST_F(EditObjectsAccess, ReadAndEditHandTheSameObjects) {
    EditObjects& edit = EditObjects::Get();
    const EditObjects& read = EditObjects::Read();
    EXPECT_EQ(&edit, &read);
    const LayerRef ref{kChannel, 2};
    EXPECT_EQ(edit.layer(ref), m_program->LAY_X[2].get());
    EXPECT_EQ(read.layer(ref), edit.layer(kChannel, 2));
    EXPECT_EQ(edit.program(kChannel), read.program(kChannel));

    // Without the objects made, nothing is handed out.
    EXPECT_EQ(read.multi(), nullptr);
    EXPECT_EQ(read.master(), nullptr);
    EXPECT_EQ(read.store(), nullptr);
    EXPECT_EQ(read.chain(1), nullptr);

    // edit and read were taken before these objects existed and still have to find them, so an
    // accessor may not keep a pointer from an earlier call.
    Program_Banks_Module::NQ1SET = std::make_shared<MultiClass>();
    D::NQ1MASTER = std::make_shared<MasterClass>();
    D::NQ1OBJ = std::make_shared<NQ1Class>();
    D::NQ1Chain[0] = std::make_shared<FXChainClass>();
    D::NQ1Chain[500] = std::make_shared<FXChainClass>();
    EXPECT_EQ(edit.multi(), Program_Banks_Module::NQ1SET.get());
    EXPECT_EQ(read.multi(), Program_Banks_Module::NQ1SET.get());
    EXPECT_EQ(edit.master(), D::NQ1MASTER.get());
    EXPECT_EQ(read.master(), D::NQ1MASTER.get());
    EXPECT_EQ(edit.store(), D::NQ1OBJ.get());
    EXPECT_EQ(read.store(), D::NQ1OBJ.get());
    // 0 and 500 are the two ends of the chain numbers; the numbers just outside them are tried
    // below.
    for (const int64_t n : {int64_t(0), int64_t(500)}) {
        EXPECT_EQ(edit.chain(n), D::NQ1Chain[size_t(n)].get()) << n;
        EXPECT_EQ(read.chain(ChainRef{int(n)}), D::NQ1Chain[size_t(n)].get()) << n;
    }
    for (const int64_t n : {int64_t(-1), int64_t(501), (int64_t(1) << 40)})
        EXPECT_EQ(read.chain(n), nullptr) << n;
}

TEST_F(EditObjectsAccess, TheCurrentLayerIsTheGivenChannelAndLayer) {
    // Channel 9 has no program here: CurrentLayer only pairs the two numbers and does not ask
    // whether such a layer exists. The unequal cases change one field at a time, so the comparison
    // has to use both.
    ScopedValue<int> channel{D::CUR_CHANNEL, 9};
    ScopedValue<int> layer{D::CUR_LAYER, 4};
    EXPECT_EQ(EditObjects::CurrentLayer(), (LayerRef{9, 4}));
    EXPECT_NE(EditObjects::CurrentLayer(), (LayerRef{9, 3}));
    EXPECT_NE(EditObjects::CurrentLayer(), (LayerRef{8, 4}));
}

} // namespace
