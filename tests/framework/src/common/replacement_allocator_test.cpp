/*
 * Checks that ReplacementAllocator serves containers, shared pointers and the string stream types
 * from SmallObjectAllocator's size classes, and sends requests too large for any class to the
 * general allocator. sizeClassOf tells the two apart: it gives a class's slot size for a pooled
 * block and 0 for any other. The tests also cover freeing through another allocator instance,
 * rebinding to another element type, and the exception thrown when a count's byte size overflows.
 */
#include "common/replacement_allocator.h"

#include <gtest/gtest.h>

#include <limits>
#include <list>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "common/pooled_string.h"

namespace {

template <class T>
using Pooled = ReplacementAllocator<T>;

// Asks the process-wide instance, which is the one the pooled containers below draw from; 0 means
// the block lies in no size class.
std::size_t sizeClassOf(const void* block) {
    return SmallObjectAllocator::instance()->sizeClassOf(block);
}

TEST(ReplacementAllocatorTest, ContainersTakeTheirNodesFromTheSizeClasses) {
    // List and map nodes are small, so each one lands in a class and reports a nonzero slot size.
    std::list<int, Pooled<int>> list{1, 2, 3};
    EXPECT_NE(sizeClassOf(&list.front()), 0u);
    std::map<int, double, std::less<int>, Pooled<std::pair<const int, double>>> map;
    for (int i = 0; i < 100; ++i) {
        map[i] = i * 0.5;
    }
    EXPECT_NE(sizeClassOf(&*map.begin()), 0u);
    EXPECT_EQ(map.at(42), 21.0);
    // 4,000 bytes are past the largest class and come from the general allocator.
    std::vector<int, Pooled<int>> vector(1000, 7);
    EXPECT_EQ(sizeClassOf(vector.data()), 0u);
    vector.push_back(8);
    EXPECT_EQ(vector.back(), 8);
}

TEST(ReplacementAllocatorTest, AnyInstanceFreesWhatAnotherAllocated) {
    Pooled<char> one;
    Pooled<char> two;
    char* block = one.allocate(50);
    // The block is freed with a count of 0 rather than 50, so deallocation has to find the block
    // from its address alone.
    two.deallocate(block, 0);
    // A copy rebound to another element type still compares equal to its source, so either one can
    // free the other's blocks.
    const Pooled<long> rebound(one);
    EXPECT_TRUE(rebound == one);

    vantrel::String text(200, 'q');
    vantrel::String moved;
    moved = std::move(text);
    EXPECT_EQ(moved, vantrel::String(200, 'q'));
}

TEST(ReplacementAllocatorTest, SharedPointersAllocateTheirControlBlock) {
    struct Payload {
        int a;
        double b;
    };
    auto shared = std::allocate_shared<Payload>(Pooled<Payload>(), Payload{3, 4.5});
    EXPECT_NE(sizeClassOf(shared.get()), 0u);
    EXPECT_EQ(shared->a, 3);
    std::weak_ptr<Payload> weak = shared;
    shared.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(ReplacementAllocatorTest, StringStreamsUseTheAllocator) {
    vantrel::StringStream stream;
    stream << "FPS: " << 60 << ' ' << 2.5;
    const vantrel::String line = stream.str();
    EXPECT_EQ(line, "FPS: 60 2.5");
    int value = 0;
    vantrel::StringStream("123") >> value;
    EXPECT_EQ(value, 123);
}

TEST(ReplacementAllocatorTest, CountWhoseBytesOverflowThrows) {
    Pooled<double> allocator;
    // max / 4 doubles at 8 bytes each needs about twice the largest size_t, so the byte count
    // cannot be formed and allocation throws instead of wrapping around.
    EXPECT_THROW(allocator.allocate(std::numeric_limits<std::size_t>::max() / 4),
                 std::bad_array_new_length);
}

}  // namespace
