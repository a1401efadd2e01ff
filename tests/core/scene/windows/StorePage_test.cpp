/*
 * Checks storePageAddress against a table of hosts and app ids: letters, digits, dots, hyphens,
 * underscores and tildes pass unchanged while other characters are percent-encoded byte by byte in
 * UTF-8, so "a b&c" gives a%20b%26c, each Cyrillic letter gives two escapes, and an empty id
 * leaves the address ending in "id=".
 */
#include "core/scene/windows/StorePage.h"

#include <gtest/gtest.h>

namespace {

TEST(StorePageTest, TheAddressIsTheStoreHostsDetailsPageWithTheAppIdEscapedAsTheQueryValue) {
    struct Case {
        const char* host;
        const char* appId;
        const char* address;
    };
    for (const Case& c : {
             Case{"shop.test", "app.soundboard.desktop",
                  "https://shop.test/store/apps/details?id=app.soundboard.desktop"},
             Case{"store.example", "a-b_c~d.9", "https://store.example/store/apps/details?id=a-b_c~d.9"},
             Case{"store.example", "a b&c=d#e/f?g+h%",
                  "https://store.example/store/apps/details?id=a%20b%26c%3Dd%23e%2Ff%3Fg%2Bh%25"},
             Case{"store.example", "звук", "https://store.example/store/apps/details?id=%D0%B7%D0%B2%D1%83%D0%BA"},
             Case{"store.example", "", "https://store.example/store/apps/details?id="},
         }) {
        EXPECT_EQ(storePageAddress(c.host, c.appId), c.address) << c.appId;
    }
}

}  // namespace
