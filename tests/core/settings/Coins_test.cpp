/*
 * Pins coinsAfterEarning to the 32-bit range: 2147483640 + 20 stops at 2147483647, LONG_MIN is
 * raised to -2147483648 before 5 is added, and a negative amount leaves the balance as it was.
 */
#include "core/settings/Coins.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(Coins, EarningAddsWithinTheRangeTheHostReadsAndNeverLowersTheBalance) {
    struct Case {
        long balance, amount, after;
    };
    for (const Case& c : {Case{30, 20, 50}, Case{2147483640, 20, 2147483647}, Case{LONG_MAX, 20, 2147483647},
                          Case{75, -5, 75}, Case{LONG_MIN, 5, -2147483643}, Case{0, LONG_MAX, 2147483647}}) {
        EXPECT_EQ(coinsAfterEarning(c.balance, c.amount), c.after) << c.balance << " + " << c.amount;
    }
}

}  // namespace
