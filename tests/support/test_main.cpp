#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Death tests fork; the threadsafe style re-executes the binary, which is safe with the
    // engine's and the allocator's threads and with the sanitizers.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
