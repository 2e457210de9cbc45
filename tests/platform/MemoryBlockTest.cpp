/*
 * Pins down the contract of a resizable byte block: checked access, big-endian fields, growth with
 * zero fill, and a revision number that stands in for comparing contents. Changes must move the
 * revision, while copies may keep it, so two blocks at the same revision can be taken as equal.
 * Blocks can also share bytes, either with a buffer named by a SharedBytesScope or with each other
 * through SharedCopy. A shared block takes bytes of its own before its first change, so the other
 * holders never see it.
 */
#include "platform/MemoryBlock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

TEST(MemoryBlock, CheckedAccessThrowsOutsideTheBlock) {
    MemoryBlock block(4);
    EXPECT_EQ(block.byteAt(3), 0);
    EXPECT_THROW(block.byteAt(4), std::out_of_range);
    EXPECT_THROW(block.byteAt(-1), std::out_of_range);
    EXPECT_THROW(block.setByte(4, 1), std::out_of_range);
    // The whole field has to fit, not just its first byte: this read needs bytes 3 and 4 of a
    // block that ends at 3.
    EXPECT_THROW(block.uint16BE(3), std::out_of_range);
    EXPECT_THROW(block.uint32BE(1), std::out_of_range);
    EXPECT_THROW(block.setUInt32BE(2, 0), std::out_of_range);
    EXPECT_THROW(block.mid(2, 3), std::out_of_range);
    EXPECT_THROW(block.mid(-1, 1), std::out_of_range);
    EXPECT_THROW(block.resize(-1), std::out_of_range);
    EXPECT_EQ(block, MemoryBlock(4)); // failed writes changed nothing
    // A start equal to the size is allowed as long as no bytes are asked for.
    EXPECT_TRUE(block.mid(4, 0).isEmpty());
}

TEST(MemoryBlock, BigEndianFields) {
    MemoryBlock block(6);
    block.setUInt16BE(0, 0x1234);
    // Chosen so the sign shows: the same bytes read as 0xFFFFFFFE unsigned and -2 signed, and the
    // upper two alone as -1.
    block.setUInt32BE(2, 0xFFFFFFFE);
    EXPECT_EQ(block, (MemoryBlock{0x12, 0x34, 0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(block.uint16BE(0), 0x1234);
    EXPECT_EQ(block.int16BE(2), -1);
    EXPECT_EQ(block.uint32BE(2), 0xFFFFFFFEu);
    EXPECT_EQ(block.int32BE(2), -2);
    block.setUInt16BE(0, -1); // two's complement
    EXPECT_EQ(block.uint16BE(0), 0xFFFF);
    block.setByte(0, 0x1AB); // a byte keeps its low eight bits
    EXPECT_EQ(block.byteAt(0), 0xAB);
}

TEST(MemoryBlock, CopiesGrowthAndByteArrays) {
    const MemoryBlock source{1, 2, 3, 4, 5};
    EXPECT_EQ(source.mid(1, 3), (MemoryBlock{2, 3, 4}));

    MemoryBlock target(5);
    // The arguments run source, place in the source, place in the target, count: bytes 3 and 4 of
    // the source land at 0 and 1.
    target.copyFrom(source, 3, 0, 2);
    EXPECT_EQ(target, (MemoryBlock{4, 5, 0, 0, 0}));
    // The source bytes 4 5 0 must arrive as they were before the copy. A plain forward byte loop
    // would read its own output and give 4 4 4 4 0.
    target.copyFrom(target, 0, 1, 3); // overlapping copy inside one block
    EXPECT_EQ(target, (MemoryBlock{4, 4, 5, 0, 0}));
    // Bytes 4 and 5 are asked for, but the source ends at byte 4.
    EXPECT_THROW(target.copyFrom(source, 4, 0, 2), std::out_of_range);

    MemoryBlock grown = source;
    // Growth keeps the old bytes and fills the new ones with zero.
    grown.resize(7);
    EXPECT_EQ(grown, (MemoryBlock{1, 2, 3, 4, 5, 0, 0}));
    grown.append(MemoryBlock{9});
    grown.append(QByteArray("\xF7", 1));
    EXPECT_EQ(grown.size(), 9);
    EXPECT_EQ(grown.byteAt(8), 0xF7);

    // Bytes appended from the block itself survive its growth.
    MemoryBlock doubled{1, 2, 3};
    // Six doublings take the size from 3 to 192, so the block is likely to move its storage on the
    // way.
    for (int i = 0; i < 6; ++i) {
        const MemoryBlock before = doubled;
        const auto* own = reinterpret_cast<const char*>(std::as_const(doubled).data());
        // fromRawData wraps the pointer without copying, so the argument points into the very
        // storage that append may replace.
        doubled.append(QByteArray::fromRawData(own, qsizetype(doubled.size())));
        ASSERT_EQ(doubled.size(), 2 * before.size());
        EXPECT_EQ(doubled.mid(0, before.size()), before);
        EXPECT_EQ(doubled.mid(before.size(), before.size()), before);
    }
    // Reserving must not alter the bytes; the resize then adds eight zeros after the 192 bytes
    // present.
    doubled.reserve(1000);
    doubled.resize(200);
    EXPECT_EQ(doubled.mid(0, 3), (MemoryBlock{1, 2, 3}));
    EXPECT_EQ(doubled.byteAt(199), 0);

    const QByteArray bytes("\x00\x80\xFF", 3);
    EXPECT_EQ(MemoryBlock::fromByteArray(bytes).toByteArray(), bytes);
    EXPECT_EQ(MemoryBlock::fromByteArray(bytes).byteAt(2), 0xFF);
}

TEST(MemoryBlock, EveryChangeMovesTheRevisionAndReadsDoNot) {
    struct Change {
        const char* what;
        std::function<void(MemoryBlock&)> apply;
    };
    // Eight bytes, so that each change below stays in range, up to the four-byte write at offset
    // 4.
    const MemoryBlock fresh{9, 9, 9, 9, 9, 9, 9, 9};
    const Change changes[] = {
        {"setByte", [](MemoryBlock& b) { b.setByte(1, 7); }},
        {"setUInt16BE", [](MemoryBlock& b) { b.setUInt16BE(2, 7); }},
        {"setUInt32BE", [](MemoryBlock& b) { b.setUInt32BE(4, 7); }},
        {"copyFrom", [](MemoryBlock& b) { b.copyFrom(MemoryBlock{1}, 0, 0, 1); }},
        {"resize", [](MemoryBlock& b) { b.resize(3); }},
        {"clear", [](MemoryBlock& b) { b.clear(); }},
        {"append byte", [](MemoryBlock& b) { b.append(uint8_t(1)); }},
        {"append block", [](MemoryBlock& b) { b.append(MemoryBlock{1}); }},
        {"append bytes", [](MemoryBlock& b) { b.append(QByteArray("x")); }},
        {"writable data", [](MemoryBlock& b) { b.data()[0] = 1; }},
        // A source that has seen fewer changes brings its own revision, never
        // one the block had with other bytes.
        {"assign", [&fresh](MemoryBlock& b) { b = fresh; }},
        {"move assign", [](MemoryBlock& b) { b = MemoryBlock(2); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        MemoryBlock block = fresh;
        // Five writes carry the block away from the revision it took over from fresh, which the
        // assign case then brings back.
        for (int i = 0; i < 5; ++i)
            block.setByte(0, i);
        const uint64_t before = block.revision();
        // Reads go through a const reference because data() on a non-const block hands out a
        // writable pointer and counts as a change.
        const MemoryBlock& reader = block;
        (void)reader.byteAt(0);
        (void)reader.uint32BE(0);
        (void)reader.mid(0, 2);
        (void)reader.data();
        EXPECT_EQ(block.revision(), before);
        c.apply(block);
        EXPECT_NE(block.revision(), before);
    }
    // Equality is about the bytes only.
    MemoryBlock changed = fresh;
    // Writes the 9 that is already there, so the bytes match whatever the two revisions are.
    changed.setByte(0, 9);
    EXPECT_EQ(changed, fresh);
}

// Quit learns which banks changed from the revisions alone: two blocks at one
// revision must hold the same bytes, however each came to be.
TEST(MemoryBlock, BlocksAtTheSameRevisionHoldTheSameBytes) {
    struct Step {
        const char* what;
        // The result is compared with the source as the step leaves it, so a step may change or
        // empty its argument.
        std::function<MemoryBlock(MemoryBlock&)> make; // a block made from the source, which it may change
    };
    const Step steps[] = {
        {"copy", [](MemoryBlock& s) { return MemoryBlock(s); }},
        {"copy then source changed",
         [](MemoryBlock& s) {
             MemoryBlock c(s);
             // The copy was made at the source's revision; this write has to take the source to
             // another one, or the two would differ at the same number.
             s.setByte(0, 1);
             return c;
         }},
        {"copy then copy changed",
         [](MemoryBlock& s) {
             MemoryBlock c(s);
             c.setByte(0, 1);
             return c;
         }},
        {"moved out", [](MemoryBlock& s) { return MemoryBlock(std::move(s)); }},
        {"move assigned out",
         [](MemoryBlock& s) {
             MemoryBlock c{5};
             c = std::move(s);
             return c;
         }},
        {"copy assigned",
         [](MemoryBlock& s) {
             MemoryBlock c{5, 6};
             c = s;
             return c;
         }},
        {"part", [](MemoryBlock& s) { return s.mid(0, 2); }},
        {"from bytes", [](MemoryBlock& s) { return MemoryBlock::fromByteArray(s.toByteArray()); }},
        {"sized", [](MemoryBlock&) { return MemoryBlock(4); }},
        {"listed",
         [](MemoryBlock&) {
             return MemoryBlock{9, 9, 9, 9};
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Built anew for each step, since some steps write to it or move it away.
        MemoryBlock source{9, 9, 9, 9};
        const MemoryBlock made = step.make(source);
        // The rule runs one way: the same revision demands the same bytes, but equal bytes may
        // well stand at different revisions.
        if (made.revision() == source.revision())
            EXPECT_EQ(made, source);
        else
            EXPECT_TRUE(made.revision() != 0 || made.isEmpty());
        EXPECT_TRUE(source.revision() != 0 || source.isEmpty()) << "a block with bytes never has revision 0";
    }
    // A block moved out is left empty at the revision of a block never filled.
    MemoryBlock source{1, 2};
    const MemoryBlock taken(std::move(source));
    EXPECT_TRUE(source.isEmpty());
    EXPECT_EQ(source.revision(), MemoryBlock().revision());
    EXPECT_EQ(taken.size(), 2);
}

// Sharing depends on where the bytes lie: only those inside the range given to the scope are
// shared, and only while the scope lives. A block made there holds on to the owner by itself
// afterwards.
TEST(MemoryBlock, BlocksMadeInASharingScopeShareTheBytesUntilTheirFirstChange) {
    auto owner = std::make_shared<const QByteArray>("0123456789abcdef");
    // Watches the buffer without keeping it alive, so it shows when the last holder lets go.
    const std::weak_ptr<const QByteArray> watch = owner;
    const QByteArray& text = *owner;
    // The same characters in a buffer of their own, to show that the address decides and not the
    // content.
    const QByteArray other("0123456789abcdef");
    MemoryBlock shared;
    {
        SharedBytesScope scope(owner, text.constData(), text.size());
        const QByteArray slice = SharedBytesScope::Slice(text, 2, 6);
        // Inside the scope a slice points straight into the text, two bytes in, with nothing
        // copied.
        EXPECT_EQ(slice.constData(), text.constData() + 2);
        shared = MemoryBlock::fromByteArray(slice);
        EXPECT_TRUE(shared.isShared());
        EXPECT_EQ(std::as_const(shared).data(), reinterpret_cast<const uint8_t*>(text.constData() + 2));
        // Bytes outside the scope's range are copied.
        EXPECT_FALSE(MemoryBlock::fromByteArray(other).isShared());
        EXPECT_NE(SharedBytesScope::Slice(other, 2, 6).constData(), other.constData() + 2);
        EXPECT_EQ(SharedBytesScope::Slice(other, 2, 6), "234567");
    }
    EXPECT_FALSE(MemoryBlock::fromByteArray(text).isShared()); // no scope now
    // The same slice after the scope has ended is a copy.
    EXPECT_NE(SharedBytesScope::Slice(text, 2, 6).constData(), text.constData() + 2);
    owner.reset();
    EXPECT_FALSE(watch.expired()); // the block keeps its bytes alive
    EXPECT_EQ(shared.toByteArray(), "234567");
    EXPECT_EQ(shared.mid(1, 2), MemoryBlock::fromByteArray("34"));
    EXPECT_EQ(shared, MemoryBlock::fromByteArray("234567"));

    struct Change {
        const char* what;
        std::function<void(MemoryBlock&)> apply;
        QByteArray after;
    };
    // Each change starts from 234567. Copying onto itself puts bytes 0 and 1 at places 1 and 2,
    // which gives 223567.
    const Change changes[] = {
        {"setByte", [](MemoryBlock& b) { b.setByte(0, 'x'); }, "x34567"},
        {"setUInt16BE", [](MemoryBlock& b) { b.setUInt16BE(0, 0x7879); }, "xy4567"},
        {"setUInt32BE", [](MemoryBlock& b) { b.setUInt32BE(0, 0x78797A77); }, "xyzw67"},
        {"copyFrom itself", [](MemoryBlock& b) { b.copyFrom(b, 0, 1, 2); }, "223567"},
        {"resize", [](MemoryBlock& b) { b.resize(2); }, "23"},
        {"clear", [](MemoryBlock& b) { b.clear(); }, ""},
        {"append byte", [](MemoryBlock& b) { b.append(uint8_t('x')); }, "234567x"},
        {"append itself", [](MemoryBlock& b) { b.append(b); }, "234567234567"},
        {"append bytes", [](MemoryBlock& b) { b.append(QByteArray("x")); }, "234567x"},
        {"writable data", [](MemoryBlock& b) { b.data()[0] = 'x'; }, "x34567"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Copying a shared block shares again, so each case begins with bytes that other blocks
        // hold too.
        MemoryBlock block = shared;
        ASSERT_TRUE(block.isShared());
        c.apply(block);
        EXPECT_FALSE(block.isShared());
        EXPECT_EQ(block.toByteArray(), c.after);
        // The shared bytes and the other blocks sharing them are untouched.
        EXPECT_EQ(shared.toByteArray(), "234567");
    }
    // This was the last holder: owner was reset above and the blocks of the loop are gone, so the
    // buffer is freed here.
    shared = MemoryBlock();
    EXPECT_TRUE(watch.expired());
}

// A copy handed to another thread shares the block's own bytes instead of
// copying them, at the same revision; the block's next change copies them
// first, so the copy keeps the bytes as they were, and the last holder frees them.
TEST(MemoryBlock, ASharedCopyTakesNoCopyAndKeepsItsBytesWhenTheBlockChanges) {
    MemoryBlock block = MemoryBlock::fromByteArray("abcdef");
    // as_const matters here and below: the writable data() would make a shared block take its own
    // bytes, and the addresses would no longer match.
    const uint8_t* bytes = std::as_const(block).data();
    const uint64_t revision = block.revision();
    // Afterwards both sides count as shared, the original included, though neither its bytes nor
    // its revision moved.
    MemoryBlock copy = block.SharedCopy();
    EXPECT_TRUE(block.isShared());
    EXPECT_EQ(std::as_const(block).data(), bytes) << "the bytes stay where they were";
    EXPECT_EQ(std::as_const(copy).data(), bytes);
    EXPECT_EQ(block.revision(), revision);
    EXPECT_EQ(copy.revision(), revision);
    // Already shared: the next copy shares the same bytes again.
    const MemoryBlock again = block.SharedCopy();
    EXPECT_EQ(again.data(), bytes);

    // The block that changes is the one that moves to new storage; the copies stay at the old
    // address.
    block.setByte(0, 'x');
    EXPECT_FALSE(block.isShared());
    EXPECT_EQ(block.toByteArray(), "xbcdef");
    EXPECT_EQ(copy.toByteArray(), "abcdef");
    EXPECT_EQ(std::as_const(copy).data(), bytes);
    // Dropping one holder must not disturb the block, which has had its own bytes since the write.
    copy = MemoryBlock();
    EXPECT_EQ(block.toByteArray(), "xbcdef");

    MemoryBlock empty;
    // With no bytes there is nothing to share, so an empty block stays unshared even after the
    // call.
    EXPECT_TRUE(empty.SharedCopy().isEmpty());
    EXPECT_FALSE(empty.isShared());
}
