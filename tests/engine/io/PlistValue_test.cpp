/*
 * Exercises an ordered property-list value that is a text, an array or a dictionary: building it,
 * looking things up, editing it in place and comparing it. Dictionaries are mostly built by a
 * helper that inserts pairs in the order given, and that order matters, because both entries() and
 * equality depend on it. Later tests lean on this by comparing an edited value with a freshly
 * built one instead of walking its entries.
 */
#include "engine/io/PlistValue.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Pairs go through set(), so a repeated key would not add a second entry: {"a","1"}, {"a","2"}
// would leave one "a" holding "2".
PlistValue dictionaryOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
    PlistValue result = PlistValue::dictionary();
    for (const auto& [key, text] : entries) result.set(key, PlistValue::text(text));
    return result;
}

TEST(PlistValue, ADefaultValueIsAnEmptyDictionary) {
    const PlistValue value;
    EXPECT_TRUE(value.isDictionary());
    EXPECT_EQ(value.size(), 0u);
    EXPECT_EQ(value.asText(), "");
}

TEST(PlistValue, EachKindAnswersOnlyItsOwnQuestions) {
    const PlistValue text = PlistValue::text("15");
    EXPECT_TRUE(text.isText());
    EXPECT_EQ(text.asText(), "15");
    // size() counts children, not characters, so the two-character text "15" gives 0.
    EXPECT_EQ(text.size(), 0u);
    EXPECT_EQ(text.find("15"), nullptr);

    PlistValue array = PlistValue::array();
    array.append(PlistValue::text("a"));
    array.append(PlistValue::array());
    EXPECT_TRUE(array.isArray());
    EXPECT_EQ(array.size(), 2u);
    EXPECT_EQ(array.items()[0].asText(), "a");
    EXPECT_EQ(array.asText(), "");
}

TEST(PlistValue, SetReplacesAnExistingKeyInItsPlaceAndAppendsANewOne) {
    PlistValue value = dictionaryOf({{"coins", "30"}, {"unlock", ""}});
    value.set("coins", PlistValue::text("45"));
    value.set("launch", PlistValue::text("1"));
    // Must stop the test on failure, since entries()[2] below would be out of range with fewer
    // than three entries.
    ASSERT_EQ(value.size(), 3u);
    EXPECT_EQ(value.entries()[0].first, "coins");
    EXPECT_EQ(value.entries()[0].second.asText(), "45");
    EXPECT_EQ(value.entries()[2].first, "launch");
    ASSERT_NE(value.find("unlock"), nullptr);
    EXPECT_EQ(value.find("absent"), nullptr);
}

TEST(PlistValue, EraseRemovesThePickedEntriesAndKeepsTheOrderOfTheRest) {
    PlistValue value = dictionaryOf({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "2"}});
    // The matches, "b" and "d", are not neighbours, so the survivor "c" has to move up without
    // changing places with "a".
    value.eraseEntriesIf([](const PlistValue::Entry& entry) { return entry.second.asText() == "2"; });
    EXPECT_EQ(value, dictionaryOf({{"a", "1"}, {"c", "3"}}));
}

TEST(PlistValue, FoundValuesCanBeChangedInPlace) {
    PlistValue value;
    value.set("sounds", PlistValue::array());
    // find() points at the stored array itself; were it a copy, the second lookup would still see
    // size 0.
    value.find("sounds")->append(PlistValue::text("7.mp3"));
    EXPECT_EQ(value.find("sounds")->size(), 1u);
}

TEST(PlistValue, EqualityComparesKindTextAndEntriesInOrder) {
    struct Case {
        const char* name;
        PlistValue a;
        PlistValue b;
        bool equal;
    };
    // The two nested values share kinds, sizes and keys and differ only in the innermost text, so
    // comparing the outer levels is not enough to tell them apart.
    PlistValue nested = PlistValue::array();
    nested.append(dictionaryOf({{"k", "v"}}));
    PlistValue nestedOther = PlistValue::array();
    nestedOther.append(dictionaryOf({{"k", "w"}}));
    const Case cases[] = {
        {"same texts", PlistValue::text("x"), PlistValue::text("x"), true},
        {"different texts", PlistValue::text("x"), PlistValue::text("y"), false},
        {"empty text and empty array", PlistValue::text(""), PlistValue::array(), false},
        {"empty array and empty dictionary", PlistValue::array(), PlistValue::dictionary(), false},
        {"same entries", dictionaryOf({{"a", "1"}, {"b", "2"}}), dictionaryOf({{"a", "1"}, {"b", "2"}}), true},
        {"entries in another order", dictionaryOf({{"a", "1"}, {"b", "2"}}), dictionaryOf({{"b", "2"}, {"a", "1"}}),
         false},
        {"another key", dictionaryOf({{"a", "1"}}), dictionaryOf({{"c", "1"}}), false},
        {"a difference deep inside", nested, nestedOther, false},
        {"equal nested values", nested, nested, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
}

TEST(PlistValue, EqualityOfDeepValuesDoesNotRecurse) {
    // deep enough that a recursive comparison would be noticeable, shallow enough for the destructor
    auto deep = [](const char* leaf) {
        PlistValue value = PlistValue::text(leaf);
        for (int i = 0; i < 2000; ++i) {
            PlistValue wrapper = PlistValue::array();
            wrapper.append(std::move(value));
            // Moving in both directions keeps each round cheap; copying would duplicate the whole
            // chain built so far.
            value = std::move(wrapper);
        }
        return value;
    };
    EXPECT_EQ(deep("x"), deep("x"));
    // The sole difference lies beneath 2000 arrays, so a comparison that gave up early would call
    // these equal.
    EXPECT_NE(deep("x"), deep("y"));
}

}  // namespace
}  // namespace engine
