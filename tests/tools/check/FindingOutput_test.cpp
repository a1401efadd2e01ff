/*
 * Checks how findings are turned into text for a reader of JSON and for a reader of lines. One
 * table of messages runs through findingJson, which must keep every byte sequence, valid or not,
 * inside a well-formed JSON string. The quoted form is held to one line by writing control bytes
 * as hex escapes.
 */
#include "tools/check/FindingOutput.h"

#include <gtest/gtest.h>

namespace {

using check::Finding;
using check::Severity;

Finding findingWithMessage(const std::string& message) {
    return {"dir/all.plist", 12, Severity::Warning, "unused-file", "3", "", message};
}

TEST(FindingOutput, JsonStringsAreEscapedAndStayWellFormedUtf8) {
    struct Case {
        const char* what;
        std::string message;
        std::string json;
    };
    const Case cases[] = {
        {"quotes and backslashes", "a\"b\\c", "a\\\"b\\\\c"},
        {"line ends and tabs", "a\nb\tc\rd", "a\\nb\\tc\\u000dd"},
        {"other control characters", std::string("a\x01") + '\0' + "b", "a\\u0001\\u0000b"},
        {"Cyrillic and emoji as they are", "Мемы 😀", "Мемы 😀"},
        {"a byte that starts no UTF-8 sequence",
         "a\xFF"
         "b",
         "a\\ufffdb"},
        {"a sequence cut short", "a\xD0", "a\\ufffd"},
        {"an overlong form", "\xC0\xAF", "\\ufffd\\ufffd"},
        {"a surrogate", "\xED\xA0\x80", "\\ufffd\\ufffd\\ufffd"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check::findingJson(findingWithMessage(c.message)),
                  "{\"file\": \"dir/all.plist\", \"line\": 12, \"severity\": \"warning\", \"code\": \"unused-file\", "
                  "\"category\": \"3\", \"sound\": \"\", \"message\": \"" +
                      c.json + "\"}")
            << c.what;
    }
}

TEST(FindingOutput, AQuotedNameKeepsAFindingOnItsLine) {
    // The literal is split so that the c is not read as a further hex digit of \x7F.
    EXPECT_EQ(check::quoted("a\nb\x7F"
                            "c"),
              "\"a\\x0ab\\x7fc\"");
}

}  // namespace
