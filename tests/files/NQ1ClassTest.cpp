#include "files/NQ1Class.h"

#include <gtest/gtest.h>

#include <memory>

TEST(NQ1Class, NewStoreHoldsEmptyObjectsButKeymapZero) {
    NQ1Class store;
    EXPECT_EQ(store.FXXChain.size(), 10001u);
    EXPECT_EQ(store.Program.size(), 8201u);
    const int types[] = {103, 112, 133, 138, 149, 151, 155, 156, 158, 163, 164, 168, 174};
    for (int type : types) {
        SCOPED_TRACE(type);
        for (int n : {0, 1, 4096, 8191}) {
            const MemoryBlock* image = store.ImageOf(type, n);
            ASSERT_NE(image, nullptr);
            if (type == 133 && n == 0)
                EXPECT_EQ(image->toByteArray(), QByteArray("ZLF Sine") + QByteArray(14, ' '));
            else
                EXPECT_TRUE(image->isEmpty());
        }
        // Numbers off the store are refused, not indexed.
        EXPECT_EQ(store.ImageOf(type, 8192), nullptr);
        EXPECT_EQ(store.ImageOf(type, -1), nullptr);
    }
    EXPECT_EQ(store.FXXChain[10000], nullptr);
    EXPECT_EQ(store.ImageOf(157, 1), nullptr);
}

TEST(NQ1Class, StoresShareNoObjectsAndRenewEmptiesOneSlot) {
    NQ1Class a;
    NQ1Class b;
    a.Program[5]->PUT(MemoryBlock(10), MemoryBlock(20));
    EXPECT_FALSE(b.Program[5]->OK());

    a.Renew(138, 5);
    EXPECT_FALSE(a.Program[5]->OK());
    a.Sample[7]->CopyFrom(MemoryBlock(30));
    EXPECT_FALSE(a.Renew(158, 7)); // samples are not emptied from the protocol
    EXPECT_TRUE(a.Sample[7]->OK());
    EXPECT_FALSE(a.Renew(138, 9000));
}

// An object taken from the store stays whole after the store and its slot
// went: each slot shares the ownership of what holds its object.
TEST(NQ1Class, AnObjectTakenFromTheStoreOutlivesTheStoreAndItsSlot) {
    auto store = std::make_unique<NQ1Class>();
    std::shared_ptr<ObjProgramClass> program = store->Program[8191];
    std::shared_ptr<ObjMultiClass> multi = store->Multi[0];
    program->PUT(MemoryBlock(10), MemoryBlock(20));
    store->Renew(138, 8191);
    EXPECT_FALSE(store->Program[8191]->OK());
    EXPECT_NE(store->Program[8191], program);
    store.reset();
    EXPECT_TRUE(program->OK());
    EXPECT_TRUE(multi->DATA.isEmpty());
    multi->DATA.append(uint8_t(7));
    EXPECT_EQ(multi->DATA.size(), 1);
}

// Reads make no objects, so an empty store and the walks over it cost nothing;
// an object asked for, also through a const store, is the one every later
// write reaches.
TEST(NQ1Class, ReadsMakeNoObjectsAndAnObjectAskedForIsTheOneWritesReach) {
    NQ1Class store;
    const NQ1Class& view = store;
    for (int n = 0; n <= NQ1Class::kLastNumber; ++n) {
        ASSERT_TRUE(store.ImageOf(138, n)->isEmpty());
        ASSERT_EQ(NQ1Class::Filled(store.Program, n), nullptr);
        ASSERT_FALSE(NQ1Class::Peek(store.Multi, n)->OK());
        store.Peek(156, n, [](const auto& chain) { EXPECT_FALSE(chain.OK()); });
    }
    for (int n : {0, 1, 255, 256, 4096, 8191})
        EXPECT_FALSE(store.Program.made(size_t(n))) << n;
    EXPECT_EQ(NQ1Class::Peek(store.Program, 7), &NQ1Class::Array<ObjProgramClass>::Empty());

    const ObjProgramClass* asked = view.Program[4100].get();
    ASSERT_NE(asked, nullptr);
    store.Program[4100]->PUT(MemoryBlock(10), MemoryBlock(20));
    EXPECT_TRUE(asked->OK());
    EXPECT_EQ(NQ1Class::Peek(store.Program, 4100), asked);
    EXPECT_EQ(NQ1Class::Filled(store.Program, 4100), asked);
    EXPECT_EQ(store.ImageOf(138, 4100), &asked->DATA);
    EXPECT_EQ(NQ1Class::Filled(store.Program, 4101), nullptr) << "made with its page, but empty";
    EXPECT_EQ(NQ1Class::At(store.Program, 4100), asked);
    EXPECT_FALSE(store.Program.made(100));
}

// An object put in a slot is the one every read finds from then on, while
// its neighbours keep the objects made with their page; a copy of the array
// shares both, and a later put in one leaves the other as it was.
TEST(NQ1Class, AnObjectPutInASlotIsWhatEveryReadFindsAndCopiesShareIt) {
    NQ1Class store;
    ObjProgramClass* neighbour = store.Program[4101].get();
    neighbour->PUT(MemoryBlock(10), MemoryBlock(20));
    auto put = std::make_shared<ObjProgramClass>();
    put->PUT(MemoryBlock(11), MemoryBlock(20));
    store.Program[4100] = put;
    EXPECT_EQ(store.Program[4100].get(), put.get());
    EXPECT_EQ(store.Program[4100].shared(), put);
    EXPECT_EQ(&store.Program.peek(4100), put.get());
    EXPECT_EQ(NQ1Class::Filled(store.Program, 4100), put.get());
    EXPECT_EQ(NQ1Class::At(store.Program, 4101), neighbour);
    EXPECT_TRUE(store.Program[4101]->OK());

    NQ1Class::Array<ObjProgramClass> copy = store.Program;
    EXPECT_EQ(copy[4100].get(), put.get());
    EXPECT_EQ(copy[4101].get(), neighbour);
    copy[4101] = store.Program[4100]; // one slot's object put in another
    EXPECT_EQ(copy[4101].get(), put.get());
    EXPECT_EQ(store.Program[4101].get(), neighbour);
    store.Program[4100] = std::make_shared<ObjProgramClass>();
    EXPECT_EQ(copy[4100].get(), put.get());
    EXPECT_FALSE(store.Program[4100]->OK());

    // No object put below 8192 reads as an empty one; above, a slot holds
    // only what is put there.
    store.Program[4100] = nullptr;
    ASSERT_NE(store.Program[4100], nullptr);
    EXPECT_FALSE(store.Program[4100]->OK());
    EXPECT_EQ(store.FXXChain[9000], nullptr);
    EXPECT_FALSE(store.FXXChain.made(9000));
    auto chain = std::make_shared<ObjFXChainClass>();
    store.FXXChain[9000] = chain;
    EXPECT_EQ(store.FXXChain[9000].get(), chain.get());
    EXPECT_TRUE(store.FXXChain.made(9000));
}
