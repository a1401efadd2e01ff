/*
 * Collects the hashes of many near-identical inputs in one set, where two equal hashes would merge
 * and lower the final count.
 */
#include "core/catalogue/ContentHash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ContentHash, EveryOneByteChangeAndEveryLengthGivesAnotherHash) {
    const std::string base(100, 'a');
    std::set<uint64_t> hashes;
    for (size_t length = 0; length <= base.size(); ++length) hashes.insert(contentHash(base.data(), length));
    for (size_t at = 0; at < base.size(); ++at) {
        for (const char c : {'b', char(0), char(0xff)}) {
            std::string changed = base;
            changed[at] = c;
            hashes.insert(contentHash(changed.data(), changed.size()));
        }
    }
    // Lengths 0 to 100 give 101 hashes; three bytes other than 'a' at each of 100 places give 300.
    EXPECT_EQ(hashes.size(), 101u + 300u);
}

}  // namespace
