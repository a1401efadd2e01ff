/*
 * Checks the block counter and the storage behind reference-counted objects and containers. Counts
 * are compared with a reading taken at the start of a test, as other code in the process may hold
 * blocks of its own. Raw blocks are filled with byte patterns and read back after a round of frees
 * and new takes, which would show two live blocks overlapping.
 */
#include "engine/base/RefMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace {

namespace refmemory = engine::refmemory;

// A reference-counted object of N bytes of its own, which says when it goes.
template <size_t N>
struct Sized : engine::Ref {
    // The counter is kept by reference, so it must outlive the object, whose destructor writes to
    // it.
    explicit Sized(int& counter) : alive(counter) {
        ++alive;
        std::memset(bytes, 0x5a, N);
    }
    ~Sized() override { --alive; }
    int& alive;
    unsigned char bytes[N];
};

TEST(RefMemory, EveryObjectMadeCountsAsInUseUntilItsLastReleaseWhateverItsSize) {
    int alive = 0;
    const size_t before = refmemory::blocksInUse();
    {
        const engine::RefPtr<Sized<8>> small = engine::adopt(new Sized<8>(alive));
        const engine::RefPtr<Sized<300>> row = engine::adopt(new Sized<300>(alive));
        const engine::RefPtr<Sized<5000>> large = engine::adopt(new Sized<5000>(alive));
        EXPECT_EQ(refmemory::blocksInUse(), before + 3);
        engine::RefPtr<Sized<300>> second = row;
        EXPECT_EQ(refmemory::blocksInUse(), before + 3) << "a second reference is no second block";
    }
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(refmemory::blocksInUse(), before);
}

TEST(RefMemory, BlocksInUseAtOnceNeverShareABytePastAnyMixOfSizesAndFrees) {
    // sizes on and around the steps between block sizes, and past the largest pooled one
    const size_t sizes[] = {1, 15, 16, 17, 48, 100, 1023, 1024, 1025, 4096};
    struct Block {
        unsigned char* bytes;
        size_t size;
        unsigned char fill;
    };
    std::vector<Block> blocks;
    const auto take = [&](size_t size) {
        // The pattern follows the block's index: 0 gives 1, 1 gives 38, 7 gives 260, cut to 4. As
        // 37 is odd, 256 blocks in a row get different patterns, so an overlap between near
        // neighbours changes a byte.
        const auto fill = static_cast<unsigned char>(blocks.size() * 37 + 1);
        auto* bytes = static_cast<unsigned char*>(refmemory::allocate(size));
        // A failed ASSERT leaves this lambda and not the test; the block is then not recorded.
        ASSERT_EQ(reinterpret_cast<uintptr_t>(bytes) % alignof(std::max_align_t), 0u) << "size " << size;
        std::memset(bytes, fill, size);
        blocks.push_back({bytes, size, fill});
    };
    for (int round = 0; round < 50; ++round) {
        for (const size_t size : sizes) take(size);
    }
    // every other block freed, then as many taken again: the freed ones come back to the new
    for (size_t i = 0; i < blocks.size(); i += 2) refmemory::deallocate(blocks[i].bytes, blocks[i].size);
    std::vector<Block> kept;
    for (size_t i = 1; i < blocks.size(); i += 2) kept.push_back(blocks[i]);
    // The freed blocks must leave the list before the final check, since their bytes may by now
    // belong to blocks taken later.
    blocks = kept;
    for (int round = 0; round < 25; ++round) {
        for (const size_t size : sizes) take(size);
    }
    for (const Block& block : blocks) {
        for (size_t i = 0; i < block.size; ++i) ASSERT_EQ(block.bytes[i], block.fill) << "a block of " << block.size;
    }
    for (const Block& block : blocks) refmemory::deallocate(block.bytes, block.size);
}

TEST(RefMemory, AContainerOnThePooledStorageHoldsItsBlocksUntilItLetsThemGo) {
    const size_t before = refmemory::blocksInUse();
    {
        const std::string words = "a text too long to be kept inside the string itself";
        std::basic_string<char, std::char_traits<char>, refmemory::Allocator<char>> text(words.begin(), words.end());
        std::vector<int, refmemory::Allocator<int>> numbers;
        for (int i = 0; i < 1000; ++i) numbers.push_back(i);  // grown past the largest pooled block
        EXPECT_EQ(refmemory::blocksInUse(), before + 2);
        text += text;
        EXPECT_EQ(std::string(text.begin(), text.end()), words + words);
        EXPECT_EQ(numbers[999], 999);
    }
    EXPECT_EQ(refmemory::blocksInUse(), before);
}

}  // namespace
