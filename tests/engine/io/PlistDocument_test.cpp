// Sections: read and refused tables · the node handle · the generated corpus against the pugixml
// reference (valid files, truncations, mutations) · bad and big files.

#include "engine/io/PlistDocument.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/io/PlistWriter.h"
#include "tests/engine/io/PugixmlPlistReader.h"
#include "tests/support/TestSupport.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testsupport::readPlistWithPugixml;

// Returns a value that outlives the document, which is local here, so the copy by toValue() has to
// be made before returning. nullopt stands for a refused file. Without fullEntry no root entry is
// exempt from the depth limit.
std::optional<PlistValue> readWithOurs(const std::string& bytes, size_t depth = PlistDocument::kMaxDepth,
                                       std::optional<std::string_view> fullEntry = std::nullopt) {
    const std::optional<PlistDocument> document = PlistDocument::parse(bytes, depth, fullEntry);
    if (!document) return std::nullopt;
    return document->root().toValue();
}

// Gives a refused file a text of its own, so that results can be printed in messages and also
// compared as strings.
std::string describe(const std::optional<PlistValue>& value) {
    return value ? writePlist(*value) : std::string("(refused)\n");
}

// Both readers read `bytes` the same way, and a read with each depth limit the passes use (with
// and without a root entry in full) sees what the full read sees down to that depth; returns what
// the full read gave.
std::optional<PlistValue> readWithBoth(const std::string& bytes, const std::string& label) {
    const std::optional<PlistValue> ours = readWithOurs(bytes);
    const std::optional<PlistValue> reference = readPlistWithPugixml(bytes);
    // EXPECT is used because ASSERT works only in functions returning void. A mismatch is recorded
    // and the function goes on, so callers in long loops look at HasFailure() to stop.
    EXPECT_TRUE(testsupport::agreesWithPugixml(bytes, ours, reference)) << label << "\n--- bytes:\n"
                                                                        << bytes << "\n--- ours:\n"
                                                                        << describe(ours) << "--- pugixml:\n"
                                                                        << describe(reference);
    // The entry to read in full is the first key of the root. When the root has no entries, is no
    // dictionary, or the file was refused, "0" is asked for instead, which then names nothing.
    const std::string entry = ours && ours->isDictionary() && ours->size() > 0 ? ours->entries()[0].first : "0";
    struct Limit {
        size_t depth;
        std::optional<std::string_view> fullEntry;
    };
    // The views in the last two limits point into `entry`, which lives longer than this loop. With
    // limit 1 the root's entries are read but containers among them come back empty; limit 2 keeps
    // one level more.
    for (const Limit limit :
         {Limit{0, {}}, Limit{1, {}}, Limit{2, {}}, Limit{3, {}}, Limit{1, entry}, Limit{2, entry}}) {
        const std::optional<PlistValue> shallow = readWithOurs(bytes, limit.depth, limit.fullEntry);
        std::optional<PlistValue> cut;
        // For a refused file `cut` stays empty, so the limited read must refuse it too: passing
        // over a part may not hide a fault in it.
        if (ours) cut = testsupport::cutAsDepthLimitedRead(*ours, limit.depth, limit.fullEntry);
        EXPECT_EQ(shallow, cut) << label << ", read to depth " << limit.depth
                                << (limit.fullEntry ? " with the entry \"" + entry + "\" in full" : std::string())
                                << "\n--- bytes:\n"
                                << bytes << "\n--- depth-limited:\n"
                                << describe(shallow) << "--- full, cut:\n"
                                << describe(cut);
    }
    return ours;
}

// The value is put in as raw markup, so a text with '<' or '&' in it must come escaped from the
// caller.
std::string inPlist(const std::string& value) { return "<plist version=\"1.0\">" + value + "</plist>"; }

// A C string ends at its first NUL, so an expected value holding one is built from a std::string
// instead.
PlistValue text(const char* value) { return PlistValue::text(value); }

PlistValue dictionaryOf(std::initializer_list<std::pair<const char*, PlistValue>> entries) {
    PlistValue result = PlistValue::dictionary();
    for (const auto& [key, value] : entries) result.set(key, value);
    return result;
}

PlistValue arrayOf(std::initializer_list<PlistValue> items) {
    PlistValue result = PlistValue::array();
    for (const PlistValue& item : items) result.append(item);
    return result;
}

TEST(PlistDocument, ReadsEveryScalarAsItsText) {
    struct Case {
        const char* name;
        std::string bytes;
        PlistValue expected;
    };
    const Case cases[] = {
        {"an integer reads as its text", inPlist("<integer>15</integer>"), text("15")},
        {"true reads as the text true", inPlist("<true/>"), text("true")},
        {"false reads as the text false", inPlist("<false />"), text("false")},
        {"an open true with whitespace inside", inPlist("<true>\n</true>"), text("true")},
        {"a real, a date and data as written",
         inPlist("<array><real>-1.5e3</real><date>2024-01-01T00:00:00Z</date><data> AAEC\n</data></array>"),
         arrayOf({text("-1.5e3"), text("2024-01-01T00:00:00Z"), text(" AAEC\n")})},
        {"texts keep their spaces", inPlist("<string>  a b  </string>"), text("  a b  ")},
        {"a text of spaces only", inPlist("<string>   </string>"), text("   ")},
        {"self-closing and empty strings", inPlist("<array><string/><string></string><integer /></array>"),
         arrayOf({text(""), text(""), text("")})},
        {"the five entities and character references",
         inPlist("<string>&lt;&gt;&amp;&quot;&apos; &#65;&#x42;&#x43f;&#1082; &#x1F600;</string>"),
         text("<>&\"' ABпк 😀")},
        {"an unknown or unfinished reference stays as written",
         inPlist("<string>&nbsp; &am &#; &#x; &#12a; &#X41; &</string>"), text("&nbsp; &am &#; &#x; &#12a; &#X41; &")},
        {"line ends become LF", inPlist("<string>a\r\nb\rc\n</string>"), text("a\nb\nc\n")},
        {"a referenced CR stays", inPlist("<string>a&#13;&#xA;b</string>"), text("a\r\nb")},
        {"CDATA is taken as it is", inPlist("<string><![CDATA[<dict> & &amp; ]]]></string>"), text("<dict> & &amp; ]")},
        {"texts join across comments, CDATA and processing instructions",
         inPlist("<string>a<!-- c --> b<![CDATA[ c ]]><?pi x?>d</string>"), text("a b c d")},
        {"Cyrillic and emoji", inPlist("<string>Кот 😺 мяу</string>"), text("Кот 😺 мяу")},
    };
    for (const Case& c : cases) {
        // A refused file is an empty optional and differs from any expected value, so this also
        // checks that the file is accepted.
        EXPECT_EQ(readWithBoth(c.bytes, c.name), c.expected) << c.name;
    }
}

TEST(PlistDocument, LeavesAReferenceToNoCharacterAsWrittenAndDecodesNul) {
    // pugixml writes such references out as bytes that are not UTF-8, and cuts a text at a NUL, so
    // only ours is checked here; the writer escapes a NUL as &#0;
    EXPECT_EQ(readWithOurs(inPlist("<string>&#xD800; &#x110000; &#99999999999; &#0;!</string>")),
              PlistValue::text("&#xD800; &#x110000; &#99999999999; \0!"s));
}

TEST(PlistDocument, ReadsTheShapesOfAPropertyListFile) {
    const PlistValue catalogue = dictionaryOf(
        {{"0", dictionaryOf({{"name_in_menu", text("Животные")},
                             {"name_sounds", dictionaryOf({{"0", dictionaryOf({{"coin", text("15")}})}})}})}});
    struct Case {
        const char* name;
        std::string bytes;
        PlistValue expected;
    };
    // A default PlistValue is an empty dictionary, which is why PlistValue() is what <dict/> must
    // read as in these rows. In the repeated-key row "a" is first 1 and later 3, and reads as 3
    // while keeping its place before "b".
    const Case cases[] = {
        {"the full header", writePlist(catalogue), catalogue},
        {"no header at all", "<plist><dict/></plist>", PlistValue()},
        {"a byte-order mark, declaration, doctype with an internal subset, comments",
         "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\n<!-- first -->\n"
         "<!DOCTYPE plist [ <!ENTITY x \"y>\"> <!-- c --> <?pi?> ]>\n<?app hint?>"
         "<plist version = '1.0' ><dict></dict></plist>\n<!-- last -->\n",
         PlistValue()},
        {"whitespace and whitespace references between elements",
         inPlist("\r\n\t<dict>&#10;<key>k</key>&#x20;\t<array >\n</array\n></dict >\n"),
         dictionaryOf({{"k", PlistValue::array()}})},
        {"attributes are ignored",
         inPlist("<dict id=\"1\"><key xml:space='preserve'>k</key><string a=\"&lt;\">v</string></dict>"),
         dictionaryOf({{"k", text("v")}})},
        {"empty containers in every form",
         inPlist("<array><dict/><dict></dict><array /><array><!-- none --></array></array>"),
         arrayOf({PlistValue(), PlistValue(), PlistValue::array(), PlistValue::array()})},
        {"an empty key", inPlist("<dict><key/><string>a</string><key></key><string>b</string></dict>"),
         dictionaryOf({{"", text("b")}})},
        {"a repeated key keeps its first place and its last value",
         inPlist(
             "<dict><key>a</key><string>1</string><key>b</key><string>2</string><key>a</key><string>3</string></dict>"),
         dictionaryOf({{"a", text("3")}, {"b", text("2")}})},
        {"a root that is an array", inPlist("<array><string>x</string></array>"), arrayOf({text("x")})},
        {"a root that is a text", inPlist("<string>x</string>"), text("x")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readWithBoth(c.bytes, c.name), c.expected) << c.name;
    }
}

TEST(PlistDocument, RefusesWhatIsNotAWellFormedPropertyList) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Rows holding a NUL give their length, since a string built from a plain literal would end at
    // the first NUL. The 35 bytes of the first such row run to the end of </plist>; the UTF-16 row
    // has a two-byte mark and two characters of two bytes.
    const Case cases[] = {
        {"empty", ""},
        {"whitespace only", " \n\t"},
        {"not XML", "coins = 30;"},
        {"a NUL byte", std::string("<plist><string>a\0b</string></plist>", 35)},
        {"a bare dict root", "<dict><key>a</key><string>b</string></dict>"},
        {"a bare string root", "<string>x</string>"},
        {"another root element", "<root><dict/></root>"},
        {"an empty plist", "<plist></plist>"},
        {"a self-closing plist", "<plist version=\"1.0\"/>"},
        {"two values in the plist", inPlist("<dict/><dict/>")},
        {"two roots", "<plist><dict/></plist><plist><dict/></plist>"},
        {"a plist inside the plist", inPlist("<plist><dict/></plist>")},
        {"unclosed", "<plist><dict>"},
        {"unclosed root", "<plist><dict/>"},
        {"mismatched tags", inPlist("<dict></array>")},
        {"a mismatched scalar end tag", inPlist("<string>a</integer>")},
        {"an end tag with a longer name", inPlist("<string>a</stringx>")},
        {"a stray end tag", inPlist("<dict/></dict>")},
        {"an unknown element", inPlist("<dict><key>a</key><number>1</number></dict>")},
        {"an unknown empty element", inPlist("<array><nil/></array>")},
        {"a key without a value", inPlist("<dict><key>a</key></dict>")},
        {"a value without a key", inPlist("<dict><string>a</string></dict>")},
        {"two keys in a row", inPlist("<dict><key>a</key><key>b</key><string>c</string></dict>")},
        {"a key in an array", inPlist("<array><key>a</key></array>")},
        {"a key as the root value", inPlist("<key>a</key>")},
        {"text in a dictionary", inPlist("<dict>x<key>a</key><string>b</string></dict>")},
        {"text in an array", inPlist("<array><string>a</string>b</array>")},
        {"text in the plist", inPlist("x<dict/>")},
        {"a character reference to a letter between elements", inPlist("<array>&#65;</array>")},
        {"an entity between elements", inPlist("<array>&amp;</array>")},
        {"text before the root", "x<plist><dict/></plist>"},
        {"text after the root", "<plist><dict/></plist>x"},
        {"CDATA in a container", inPlist("<array><![CDATA[ ]]></array>")},
        {"CDATA outside the root", "<plist><dict/></plist><![CDATA[x]]>"},
        {"text inside true", inPlist("<true>yes</true>")},
        {"an element inside a string", inPlist("<string>a<b/>c</string>")},
        {"a stray '<' in a text", inPlist("<string>1 < 2</string>")},
        {"a lone '<' at the very end", "<plist><dict/></plist>\n<"},
        {"a DOCTYPE after the root", "<plist><dict/></plist><!DOCTYPE plist>"},
        {"two DOCTYPEs", "<!DOCTYPE plist><!DOCTYPE plist><plist><dict/></plist>"},
        {"a DOCTYPE inside the root", inPlist("<!DOCTYPE plist><dict/>")},
        {"an unknown declaration", "<!ELEMENT plist ANY><plist><dict/></plist>"},
        {"an unterminated comment", "<plist><dict/></plist><!-- x"},
        {"an unterminated processing instruction", "<?xml version=\"1.0\"<plist><dict/></plist>"},
        {"a processing instruction without a target", "<? x?><plist><dict/></plist>"},
        {"an attribute without a value", "<plist version><dict/></plist>"},
        {"an unquoted attribute", "<plist version=1.0><dict/></plist>"},
        {"attributes without space between them", "<plist a='1'b='2'><dict/></plist>"},
        {"an unterminated attribute", "<plist version=\"1.0><dict/></plist>"},
        {"a space after '<'", "< plist><dict/></plist>"},
        {"a slash before a space in an empty tag", inPlist("<dict/ >")},
        {"UTF-16", std::string("\xFF\xFE<\0p\0", 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readWithBoth(c.bytes, c.name), std::nullopt) << c.name;
    }
}

// A catalogue whose first sound record holds `content`: four levels down, below what a pass over
// the categories reads.
std::string inSoundRecord(const std::string& content) {
    // Root, category, name_sounds and record make four levels. Category "1" comes after the
    // content, so a read that loses its place while passing over the record also gets the next
    // category wrong.
    return inPlist(
        "<dict><key>0</key><dict><key>name_in_menu</key><string>A</string><key>name_sounds</key><dict>"
        "<key>0</key><dict>" +
        content +
        "</dict></dict></dict>"
        "<key>1</key><dict><key>name_in_menu</key><string>B</string></dict></dict>");
}

TEST(PlistDocument, ADepthLimitedReadAcceptsAndSeesExactlyWhatTheFullReadDoes) {
    // These kMaxDepth arrays lie inside a record that is already four dictionaries deep, so the
    // limit is crossed in the part that shallow reads pass over.
    std::string deep = "<key>a</key>";
    for (size_t i = 0; i < PlistDocument::kMaxDepth; ++i) deep += "<array>";
    for (size_t i = 0; i < PlistDocument::kMaxDepth; ++i) deep += "</array>";
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    // The accepted rows hide markup where it does not count. Passing over a container by counting
    // "<dict" and "</dict>" would go wrong on them: in <dict x='/>'> the quoted characters do not
    // close the element. The refused rows put a fault at the same depth, where it must still be
    // found.
    const Case cases[] = {
        {"a '>' in an attribute", inSoundRecord("<key>autor</key><string hint=\"a > b\">x</string>"), true},
        {"a '<' in an attribute", inSoundRecord("<key>autor</key><string hint=\"<dict>\">x</string>"), true},
        {"an attribute that looks like a self-closing end", inSoundRecord("<key>l</key><dict x='/>'></dict>"), true},
        {"an attribute that holds a whole category",
         inSoundRecord(
             "<key>autor</key><string hint=\"</dict></dict></dict><key>2</key><dict><key>name_in_menu</key>"
             "<string>INJECTED</string></dict><key>3</key><dict><key>z</key><dict><dict><key>w</key><string>\">"
             "x</string>"),
         true},
        {"quotes of the other kind inside quotes", inSoundRecord("<key a=\"'\" b='\"'>k</key><array q='\"<'/>"), true},
        {"markup inside comments, processing instructions and CDATA",
         inSoundRecord(
             "<!-- </dict> --><key>t</key><string><![CDATA[</dict><dict>]]><?pi </dict>?></string><?pi <dict>?>"),
         true},
        {"an unknown element passed over", inSoundRecord("<key>a</key><nil/>"), false},
        {"text in a dictionary passed over", inSoundRecord("x<key>a</key><string>b</string>"), false},
        {"CDATA between elements passed over", inSoundRecord("<![CDATA[x]]>"), false},
        {"a key without its value passed over", inSoundRecord("<key>a</key>"), false},
        {"a value without its key passed over", inSoundRecord("<string>a</string>"), false},
        {"a DOCTYPE passed over", inSoundRecord("<!DOCTYPE plist>"), false},
        {"an unquoted attribute passed over", inSoundRecord("<key>a</key><string b=1>x</string>"), false},
        {"a stray '<' in a text passed over", inSoundRecord("<key>a</key><string>1 < 2</string>"), false},
        {"a NUL in a text passed over", inSoundRecord(std::string("<key>a</key><string>\0</string>", 29)), false},
        {"a mismatched end tag passed over", inSoundRecord("<key>a</key><string>x</integer>"), false},
        {"text inside true passed over", inSoundRecord("<key>a</key><true>yes</true>"), false},
        {"an unterminated comment passed over", inSoundRecord("<!-- x"), false},
        {"nesting past the limit passed over", inSoundRecord(deep), false},
    };
    for (const Case& c : cases) {
        // This compares acceptance alone; the agreement of the shallow reads with the full one is
        // checked inside readWithBoth.
        EXPECT_EQ(readWithBoth(c.bytes, c.name).has_value(), c.accepted) << c.name;
    }
}

// The depth counts the opened containers without the leaf: nested(2, "<array>", "</array>") gives
// <plist><array><array></array></array></plist>.
std::string nested(size_t depth, const std::string& open, const std::string& close, const std::string& leaf = "") {
    std::string bytes = "<plist>";
    for (size_t i = 0; i < depth; ++i) bytes += open;
    bytes += leaf;
    for (size_t i = 0; i < depth; ++i) bytes += close;
    return bytes + "</plist>";
}

TEST(PlistDocument, ReadsNestingUpToTheDepthLimitAndRefusesDeeper) {
    const size_t limit = PlistDocument::kMaxDepth;
    const std::string dictOpen = "<dict><key>k</key>";
    EXPECT_TRUE(readWithBoth(nested(limit, "<array>", "</array>"), "arrays at the limit"));
    // A text inside the deepest dictionary is no further level. In the last check the leaf is a
    // container itself, which makes limit + 1 levels and is refused even though it is empty.
    EXPECT_TRUE(readWithBoth(nested(limit, dictOpen, "</dict>", "<string>x</string>"), "dictionaries at the limit"));
    EXPECT_FALSE(readWithBoth(nested(limit + 1, "<array>", "</array>"), "arrays past the limit"));
    EXPECT_FALSE(readWithBoth(nested(limit, dictOpen, "</dict>", "<dict/>"), "an empty container past the limit"));
}

TEST(PlistDocument, RefusesAHundredThousandLevelsWithoutCrashing) {
    // A reader that called itself once for each level without a bound could run out of stack here,
    // so the refusal has to come before the nesting is followed to its end.
    EXPECT_FALSE(PlistDocument::parse(nested(100000, "<array>", "</array>")));
    EXPECT_FALSE(PlistDocument::parse(nested(100000, "<dict><key>k</key>", "</dict>", "<string>x</string>")));
    EXPECT_FALSE(readPlistWithPugixml(nested(100000, "<array>", "</array>")));
    // Without end tags the depth is met before the missing ends are.
    std::string unclosed = "<plist>";
    for (int i = 0; i < 100000; ++i) unclosed += "<array>";
    EXPECT_FALSE(PlistDocument::parse(unclosed));
}

TEST(PlistDocument, NodesAnswerLookupsInFileOrder) {
    const std::optional<PlistDocument> document = PlistDocument::parse(
        inPlist("<dict><key>name</key><string>Кот</string><key>coin</key><integer>15</integer>"
                "<key>list</key><array><string>a</string><dict/></array><key>name</key><string>Пёс</string></dict>"));
    ASSERT_TRUE(document);
    const PlistNode root = document->root();
    EXPECT_TRUE(root.isDictionary());
    EXPECT_EQ(root.size(), 4u) << "a repeated key counts each time";
    EXPECT_EQ(root.keyAt(0), "name");
    EXPECT_EQ(root.at(0).text(), "Кот");
    EXPECT_EQ(root.find("name").text(), "Пёс") << "the last entry of a key wins";
    EXPECT_EQ(root.find("coin").text(), "15");
    EXPECT_EQ(root.keyAt(2), "list");

    const PlistNode list = root.find("list");
    EXPECT_TRUE(list.isArray());
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(0).text(), "a");
    EXPECT_TRUE(list.at(1).isDictionary());
    EXPECT_EQ(list.keyAt(0), "") << "array items have no key";
    EXPECT_EQ(list.text(), "") << "containers have no text";

    // Five ways to reach no value: a missing key, the index just past the last entry, a key asked
    // of an array, an item asked of a text, and a default node. Each answers further lookups with
    // nothing again, so a chain of find() calls needs no check between its steps.
    const PlistNode nothing[] = {root.find("absent"), root.at(4), list.find("a"), list.at(0).at(0), PlistNode()};
    for (const PlistNode& node : nothing) {
        EXPECT_FALSE(node);
        EXPECT_FALSE(node.isText() || node.isArray() || node.isDictionary());
        EXPECT_EQ(node.text(), "");
        EXPECT_EQ(node.size(), 0u);
        EXPECT_FALSE(node.find("name"));
        EXPECT_EQ(node.keyAt(0), "");
        EXPECT_FALSE(node.first() || node.next());
    }
    EXPECT_EQ(root.find("list").toValue(), arrayOf({text("a"), PlistValue()}));

    std::vector<std::pair<std::string_view, std::string_view>> walked;
    // The loop ends when next() gives a node that converts to false; the collected views are
    // compared while the document is still alive.
    for (PlistNode entry = root.first(); entry; entry = entry.next()) walked.emplace_back(entry.key(), entry.text());
    EXPECT_EQ(walked, (std::vector<std::pair<std::string_view, std::string_view>>{
                          {"name", "Кот"}, {"coin", "15"}, {"list", ""}, {"name", "Пёс"}}))
        << "every entry once, in file order, a repeated key each time";
    EXPECT_EQ(list.first().text(), "a");
    EXPECT_EQ(list.first().key(), "");
    EXPECT_TRUE(list.first().next().isDictionary());
    EXPECT_FALSE(list.first().next().next()) << "nothing after the last item";
    EXPECT_FALSE(list.at(1).first()) << "an empty container has no first item";
    EXPECT_FALSE(root.find("coin").first());
    EXPECT_FALSE(root.next()) << "the root has no siblings";
}

TEST(PlistDocument, EveryValueAndKeyKnowsWhereItsElementStartsEvenAfterTextsAreDecoded) {
    // each value's element starts with '<' followed by the letter given; the texts before them
    // shrink as they are decoded in place
    const std::string bytes = inPlist(
        "\n<dict>\n\t<key>a&amp;b</key>\n\t<string attr=\"x\">&#x41;&lt;&#10;\r\n</string>\n"
        "\t<key>b</key><array>\n\t\t<integer>7</integer><true/><false></false><string/>\n"
        "\t\t<dict/><data><![CDATA[<not a tag>]]></data>\n\t</array>\n</dict>\n");
    // Offsets count in the bytes as given, not as decoded. The string's content "&#x41;&lt;&#10;"
    // with its line end takes 17 bytes and shrinks to 4, so an offset counted in decoded text
    // would point too early for what follows.
    const std::optional<PlistDocument> document = PlistDocument::parse(bytes);
    ASSERT_TRUE(document);
    // The array is the root's last entry, so root, entries and then items is also the order in the
    // file: 1 + 2 + 6 nodes for the nine expected starts.
    std::vector<PlistNode> nodes{document->root()};
    for (PlistNode child = document->root().first(); child; child = child.next()) nodes.push_back(child);
    for (PlistNode item = document->root().find("b").first(); item; item = item.next()) nodes.push_back(item);
    const std::string expected[] = {"<dict",  "<string",  "<array", "<integer", "<true",
                                    "<false", "<string/", "<dict/", "<data"};
    ASSERT_EQ(nodes.size(), std::size(expected));
    // The root passes the first comparison because the <plist> tag stands before it.
    size_t previous = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(bytes.compare(nodes[i].offset(), expected[i].size(), expected[i]), 0)
            << "value " << i << " is said to start at: " << bytes.substr(nodes[i].offset(), 12);
        EXPECT_GT(nodes[i].offset(), previous) << "offsets grow in file order";
        previous = nodes[i].offset();
    }
    for (PlistNode entry = document->root().first(); entry; entry = entry.next()) {
        EXPECT_EQ(bytes.compare(entry.keyOffset(), 5, "<key>"), 0) << "the key of " << entry.key();
        EXPECT_LT(entry.keyOffset(), entry.offset());
    }
    EXPECT_EQ(document->root().find("b").first().keyOffset(), 0u) << "an array item has no key";
    // Zero can mean "no place", since a value or key always has at least the <plist> tag in front
    // of it.
    EXPECT_EQ(PlistNode().offset(), 0u);
}

TEST(PlistDocument, ARefusedFileSaysWhereReadingStopped) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string stopsAt;  // the first bytes from the fault on; "" for the end
    };
    const Case cases[] = {
        {"an unknown element", inPlist("<dict>\n<key>a</key>\n<strin>x</strin></dict>"), "<strin>x"},
        {"a mismatched end tag", inPlist("<dict><key>a</key><string>x</integer></dict>"), "</integer>"},
        {"text between elements", inPlist("<dict>oops<key>a</key></dict>"), "oops"},
        {"a truncated file", "<plist version=\"1.0\">\n<dict><key>a</key>", ""},
    };
    for (const Case& c : cases) {
        PlistFault fault;
        EXPECT_FALSE(PlistDocument::parse(c.bytes, fault)) << c.what;
        // At least one byte is asked for, because a length of 0 would give "" wherever reading
        // stopped. With length 1 the result is "" only when the offset is exactly the size of the
        // file.
        EXPECT_EQ(c.bytes.substr(fault.offset, std::max<size_t>(c.stopsAt.size(), 1)), c.stopsAt) << c.what;
    }
    PlistFault untouched{42};
    EXPECT_TRUE(PlistDocument::parse(inPlist("<dict/>"), untouched));
    EXPECT_EQ(untouched.offset, 42u) << "a file read leaves the fault as it was";
}

TEST(PlistDocument, ADeepCopyOfALargeDictionaryKeepsTheLastValueOfARepeatedKey) {
    std::string bytes = "<plist><dict>";
    PlistValue expected;
    for (int i = 0; i < 1000; ++i) {
        // Keys "0" to "299" come twice and "300" to "699" once, so 1000 entries become 700. Key
        // "5" is first 5 and then 705, and 705 must remain.
        const std::string key = std::to_string(i % 700);
        bytes += "<key>" + key + "</key><string>" + std::to_string(i) + "</string>";
        expected.set(key, PlistValue::text(std::to_string(i)));
    }
    bytes += "</dict></plist>";
    EXPECT_EQ(readWithBoth(bytes, "a large dictionary"), expected);
}

// A deterministic generator of valid property-list files of many shapes, each written in one of
// many ways XML allows, with the value it must read as and the places where markup starts.
struct GeneratedFile {
    std::string bytes;
    PlistValue value;
    size_t rootEnd = 0;                              // just past </plist>
    size_t plistClose = 0;                           // at </plist>
    // The pairs are half-open ranges of offsets into `bytes`: the first is at the '<' and the
    // second just past the '>', so their difference is the length to cut or erase.
    std::pair<size_t, size_t> rootValue;             // the plist's value element
    std::vector<size_t> startTags;                   // every element's '<'
    std::vector<std::pair<size_t, size_t>> endTags;  // every end tag
    std::vector<std::pair<size_t, size_t>> keys;     // every <key> element
};

// next() builds a file in m_out while value() builds, alongside it, what the file must read as;
// positions are taken from m_out's size just before a part is written. The random choices come
// from m_random, so one seed and one order of calls give one series of files. Adding or removing a
// draw changes the files after it. The distribution's results are not fixed by the standard, so
// the series can differ between standard libraries.
class CorpusGenerator {
public:
    explicit CorpusGenerator(uint32_t seed) : m_random(seed) {}

    // The parts go in the order XML asks for: a byte-order mark first, then the declaration, which
    // nothing but the mark may precede, then the DOCTYPE before the root. After the root come only
    // whitespace, a comment or a processing instruction.
    GeneratedFile next() {
        m_file = GeneratedFile();
        m_out.clear();
        if (chance(10)) m_out += "\xEF\xBB\xBF";
        if (chance(60)) {
            m_out += pick({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?xml version='1.0'?>",
                           "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"});
            m_out += pick({"\n", "", "\r\n", " "});
        }
        if (chance(20)) m_out += "<!-- made by the corpus -->\n";
        if (chance(60)) {
            m_out +=
                pick({"<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">",
                      "<!DOCTYPE plist>", "<!DOCTYPE plist SYSTEM 'plist.dtd'>",
                      "<!DOCTYPE plist [\n  <!ENTITY name \"value > here\">\n  <!-- a comment -->\n  <?pi x?>\n]>"});
            m_out += pick({"\n", "", "\n\n"});
        }
        m_file.startTags.push_back(m_out.size());
        m_out += pick({"<plist version=\"1.0\">", "<plist version='1.0'>", "<plist>", "<plist  version = \"1.0\"  >"});
        gap();
        // The range is taken between the two gaps, so erasing it leaves a plist with nothing but
        // whitespace, references to it, comments and instructions inside.
        m_file.rootValue.first = m_out.size();
        m_file.value = value(0);
        m_file.rootValue.second = m_out.size();
        gap();
        m_file.plistClose = m_out.size();
        endTag(pick({"</plist>", "</plist >", "</plist\n>"}));
        m_file.rootEnd = m_out.size();
        m_out += pick({"", "\n", "\r\n", "\n<!-- end -->\n", "<?pi end?>", "\n  \t"});
        m_file.bytes = m_out;
        return m_file;
    }

    // A text of words, spaces, line ends and markup characters; Cyrillic and emoji often.
    std::string text(size_t maxPieces) {
        // The pieces are plain content and not markup yet. "&amp;" here means five characters,
        // which may be written as "&amp;amp;" and must read back as the five, so a reader that
        // decoded twice would be caught.
        static const char* const pieces[] = {"a",
                                             "word",
                                             "Hello",
                                             "Привет",
                                             "Звук кота",
                                             "ёжик",
                                             "Мяу-мяу!",
                                             "😀",
                                             "🎵🔊",
                                             "𝄞",
                                             "日本",
                                             " ",
                                             "  ",
                                             "\t",
                                             "\n",
                                             "\r",
                                             "&",
                                             "<",
                                             ">",
                                             "\"",
                                             "'",
                                             "]]>",
                                             "<dict>",
                                             "&amp;",
                                             "-->",
                                             "15",
                                             "-7",
                                             "true",
                                             "a & b < c > d",
                                             "  leading",
                                             "trailing  "};
        std::string result;
        // The count runs from 0 to maxPieces, so an empty text is among the results.
        const size_t count = below(maxPieces + 1);
        for (size_t i = 0; i < count; ++i) result += pieces[below(std::size(pieces))];
        return result;
    }

    // n must be at least 1: for 0 the upper bound n - 1 would wrap round to the largest size_t.
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }
    bool chance(size_t percent) { return below(100) < percent; }
    // A choice listed twice is drawn twice as often: {">", ">", " >"} gives the plain form in two
    // of three draws. The returned pointer is to a string literal and stays valid after the list
    // is gone.
    const char* pick(std::initializer_list<const char*> choices) { return choices.begin()[below(choices.size())]; }

private:
    PlistValue value(size_t depth) {
        // Rolls 0 to 4 give a scalar, 5 to 7 a dictionary, and 8 or 9 an array. From depth 5 on
        // only scalars are made, which ends the recursion with at most five containers inside one
        // another. The root can be a scalar too.
        const size_t roll = below(10);
        if (depth >= 5 || roll < 5) return scalar();
        const bool dictionary = roll < 8;
        const std::string name = dictionary ? "dict" : "array";
        // One in five containers is empty by this draw; otherwise it gets 0 to 4 entries, or now
        // and then up to 11.
        const size_t count = chance(20) ? 0 : below(chance(10) ? 12 : 5);
        PlistValue result = dictionary ? PlistValue::dictionary() : PlistValue::array();
        m_file.startTags.push_back(m_out.size());
        if (count == 0 && chance(60)) {
            m_out += "<" + name + (chance(20) ? attribute() : "") + pick({"/>", " />"});
            return result;
        }
        m_out += "<" + name + (chance(20) ? attribute() : "") + pick({">", ">", " >", "\n>"});
        std::vector<std::string> keys;
        for (size_t i = 0; i < count; ++i) {
            gap();
            if (dictionary) {
                // A key already used in this dictionary may come again. result.set() then replaces
                // the earlier value, just as the reader lets the last one win.
                const std::string key = !keys.empty() && chance(10) ? keys[below(keys.size())] : text(3);
                keys.push_back(key);
                // The end is not known yet and is filled in once the key is written. That happens
                // before the value is made, because a nested dictionary adds keys of its own and
                // back() would no longer be this one.
                m_file.keys.emplace_back(m_out.size(), 0);
                m_file.startTags.push_back(m_out.size());
                if (key.empty() && chance(50)) {
                    m_out += "<key/>";
                } else {
                    m_out += chance(90) ? "<key>" : "<key" + attribute() + ">";
                    writeText(key);
                    endTag("</key>");
                }
                m_file.keys.back().second = m_out.size();
                gap();
                PlistValue item = value(depth + 1);
                result.set(key, std::move(item));
            } else {
                result.append(value(depth + 1));
            }
        }
        gap();
        endTag("</" + name + pick({">", ">", " >", "\n\t>"}));
        return result;
    }

    PlistValue scalar() {
        std::string content = chance(10) ? pick({"true", "false"}) : text(6);
        m_file.startTags.push_back(m_out.size());
        // The words true and false can also come out of text(), so the content is tested and not
        // the draw. In the other cases they are written inside an ordinary element, as in
        // <string>true</string>, and must read as the same text.
        if ((content == "true" || content == "false") && chance(70)) {
            const std::string name = content;
            m_out += "<" + name;
            const size_t form = below(4);
            if (form == 0) {
                m_out += "/>";
            } else if (form == 1) {
                m_out += " />";
            } else {
                m_out += ">";
                // An open true or false may hold whitespace, a reference to it, or a comment, none
                // of which becomes part of the value.
                m_out += form == 2 ? "" : pick({" ", "\n\t", "<!-- empty -->", "&#10;"});
                endTag("</" + name + ">");
            }
            return PlistValue::text(content);
        }
        // The name is drawn without regard to the content, so an <integer> may hold words: the
        // reader takes a scalar's text as it stands and does not check its type.
        const std::string name = pick({"string", "string", "string", "integer", "real", "date", "data"});
        if (content.empty() && chance(50)) {
            m_out += "<" + name + pick({"/>", " />"});
            return PlistValue::text(content);
        }
        m_out += "<" + name + (chance(10) ? attribute() + ">" : ">");
        writeText(content);
        endTag("</" + name + pick({">", ">", " >"}));
        return PlistValue::text(content);
    }

    // An attribute, often with markup characters inside its quotes, which XML takes as they are.
    std::string attribute() {
        // The choices begin with a space of their own, which XML wants between the name and the
        // attribute, so callers add them straight after the name.
        return pick({" hint=\"a > b\"", " a='</dict></array>' b=\"<dict>\"", " x='/>'", " q=\"'\" r='\"'",
                     " s=\"<!-- <![CDATA[\"", " t='<key>0</key><dict/>'"});
    }

    void endTag(const std::string& tag) {
        // The end tags of the file are written through here, which is what makes the list complete
        // for the tests that damage or drop one.
        m_file.endTags.emplace_back(m_out.size(), m_out.size() + tag.size());
        m_out += tag;
    }

    // Whitespace, whitespace references, comments or processing instructions between elements.
    void gap() {
        const size_t parts = below(3);
        for (size_t i = 0; i < parts; ++i) {
            // The references stand for whitespace only; one to any other character would be text
            // between elements and make the file invalid.
            m_out += pick({"\n", "\n\t", "\n\t\t\t", " ", "\t", "\r\n", "\r\n\t", "&#10;", "&#x20;", "&#9;", "&#13;",
                           "<!-- gap -- note -->", "\n<?pi gap?>\n", "<!---->"});
        }
    }

    // `text` as character data, references and CDATA sections, split by comments now and then.
    void writeText(const std::string& text) {
        size_t i = 0;
        while (i < text.size()) {
            // A piece is 1 to 12 bytes, lengthened over bytes of the form 10xxxxxx, which continue
            // a UTF-8 character. A cut after the first byte of "К" moves on by one, so a comment
            // or section boundary does not split it.
            size_t end = std::min(text.size(), i + 1 + below(12));
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
            const std::string piece = text.substr(i, end - i);
            // "]]>" would end the section early, and a raw CR would read back as LF although the
            // expected value holds a CR. Such pieces are written as character data, where a CR
            // becomes a reference.
            if (chance(15) && piece.find("]]>") == std::string::npos && piece.find('\r') == std::string::npos) {
                std::string content = piece;
                // The reader turns CR LF into LF, so the expected value stays the same.
                if (chance(30)) content = replaceAll(content, "\n", "\r\n");
                m_out += "<![CDATA[" + content + "]]>";
            } else {
                writeCharacterData(piece);
            }
            if (chance(8)) m_out += pick({"<!-- inside -->", "<?pi inside?>"});
            i = end;
        }
    }

    void writeCharacterData(const std::string& piece) {
        for (size_t i = 0; i < piece.size();) {
            size_t length = 1;
            while (i + length < piece.size() && (static_cast<unsigned char>(piece[i + length]) & 0xC0) == 0x80)
                ++length;
            const std::string character = piece.substr(i, length);
            i += length;
            // The `continue` statements go on with the loop, past the rest of its body; just the
            // characters without a case reach the code below the switch.
            switch (character[0]) {
                case '&': m_out += pick({"&amp;", "&amp;", "&#38;", "&#x26;"}); continue;
                case '<': m_out += pick({"&lt;", "&lt;", "&#60;", "&#x3C;"}); continue;
                case '>': m_out += pick({">", "&gt;", "&#62;"}); continue;
                case '"': m_out += pick({"\"", "&quot;"}); continue;
                case '\'': m_out += pick({"'", "&apos;"}); continue;
                // A CR is written as a reference in each form, since a raw one would be read as a
                // line end and come back as LF.
                case '\r': m_out += pick({"&#13;", "&#xD;", "&#xd;", "&#x000D;"}); continue;
                case '\n': m_out += pick({"\n", "\n", "\r\n", "&#10;"}); continue;
                default: break;
            }
            if (chance(5)) {
                // For example "К" is D0 9A: 10 shifted left by six bits, joined with 1A, gives
                // 41A, so it is written as &#1050; or &#x41A;.
                const uint32_t codePoint = decodeUtf8(character);
                m_out += chance(50) ? "&#" + std::to_string(codePoint) + ";" : "&#x" + hex(codePoint) + ";";
            } else {
                m_out += character;
            }
        }
    }

    static uint32_t decodeUtf8(const std::string& c) {
        const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(c[i])); };
        // Expects exactly one whole UTF-8 character: the byte count picks the masks, and nothing
        // here checks the bytes.
        switch (c.size()) {
            case 1: return byte(0);
            case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
            case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
            default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
        }
    }

    static std::string hex(uint32_t value) {
        // A 32-bit number has at most 8 hexadecimal digits, so they fit with the closing NUL.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%X", value);
        return buffer;
    }

    static std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
        // The search goes on behind the inserted text. Replacing "\n" by "\r\n" and searching
        // again from the same place would find the new "\n" without end. `from` must not be empty.
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
        return s;
    }

    std::mt19937 m_random;
    GeneratedFile m_file;
    std::string m_out;
};

TEST(PlistDocumentCorpus, ValidFilesOfManyShapesReadAsWrittenAndAsPugixmlReadsThem) {
    CorpusGenerator generator(20240601);
    for (int i = 0; i < 3000; ++i) {
        const GeneratedFile file = generator.next();
        const std::string label = "valid file " + std::to_string(i);
        EXPECT_EQ(readWithBoth(file.bytes, label), file.value) << label << "\n" << file.bytes;
        // Stops at the first bad file, so its message is not buried under those of thousands more.
        if (HasFailure()) return;
    }
}

TEST(PlistDocumentCorpus, EveryTruncationBeforeTheRootClosesIsRefusedByBoth) {
    CorpusGenerator generator(7);
    int files = 0;
    while (files < 60) {
        const GeneratedFile file = generator.next();
        // Long files are passed over without being counted, because the work grows with the square
        // of the size: each length is parsed again from the start, several times over.
        if (file.bytes.size() > 700) continue;
        ++files;
        for (size_t length = 0; length < file.bytes.size(); ++length) {
            const std::string label = "truncated at " + std::to_string(length);
            const std::optional<PlistValue> read = readWithBoth(file.bytes.substr(0, length), label);
            // Past the root's end either answer can be right: a cut after "\n" leaves a valid
            // file, one inside "<!-- end" does not. There the two readers just have to agree.
            if (length < file.rootEnd) {
                EXPECT_FALSE(read) << label << "\n" << file.bytes;
            }
            if (HasFailure()) return;
        }
    }
}

TEST(PlistDocumentCorpus, ANulByteAnywhereIsRefused) {
    CorpusGenerator generator(3);
    for (int i = 0; i < 20; ++i) {
        const std::string bytes = generator.next().bytes;
        // The last position is the size itself, which puts the NUL after the final byte.
        for (size_t at = 0; at <= bytes.size(); ++at) {
            std::string damaged = bytes;
            damaged.insert(at, 1, '\0');
            EXPECT_FALSE(PlistDocument::parse(damaged)) << "NUL at " << at << " of\n" << bytes;
            EXPECT_FALSE(readPlistWithPugixml(damaged));
            if (HasFailure()) return;
        }
    }
}

TEST(PlistDocumentCorpus, BrokenStructureIsRefusedByBoth) {
    CorpusGenerator generator(99);
    for (int i = 0; i < 3000; ++i) {
        const GeneratedFile file = generator.next();
        std::string bytes = file.bytes;
        // Kinds 0 to 9 have a case and 10 falls to the default.
        const size_t kind = generator.below(11);
        // The list must not be empty. Start and end tags always include those of the plist, while
        // the keys need the check in case 5.
        auto anyOf = [&](const auto& list) { return list[generator.below(list.size())]; };
        switch (kind) {
            case 0: {  // an end tag with another name
                const auto tag = anyOf(file.endTags);
                // Two bytes past the '<' is the first letter of the name: "</dict>" becomes
                // "</Qict>", which matches no start tag.
                bytes[tag.first + 2] = 'Q';
                break;
            }
            case 1: {  // an end tag missing
                const auto tag = anyOf(file.endTags);
                bytes.erase(tag.first, tag.second - tag.first);
                break;
            }
            case 2: bytes.insert(anyOf(file.startTags), generator.pick({"<foo/>", "<nil></nil>", "<Dict/>"})); break;
            // An element's '<' lies either before the root or directly in a plist, dictionary or
            // array, never inside a scalar, so text put there has no valid place.
            case 3: bytes.insert(anyOf(file.startTags), generator.pick({"x", "Кот", "&#65;", "&amp;"})); break;
            case 4: bytes.insert(anyOf(file.startTags), "<![CDATA[ ]]>"); break;
            case 5: {
                // This `continue` belongs to the loop: a file without keys is left out rather than
                // checked undamaged.
                if (file.keys.empty()) continue;
                const auto key = anyOf(file.keys);
                bytes.erase(key.first, key.second - key.first);
                break;
            }
            case 6: bytes.insert(file.plistClose, "<string>x</string>"); break;
            case 7:
                // Keeps the value alone, without the plist around it or anything before it.
                bytes = file.bytes.substr(file.rootValue.first, file.rootValue.second - file.rootValue.first);
                break;
            case 8: bytes.insert(file.rootEnd, "<!DOCTYPE plist>"); break;
            case 9: bytes.erase(file.rootValue.first, file.rootValue.second - file.rootValue.first); break;
            default: bytes.insert(file.rootEnd, "<plist><dict/></plist>"); break;
        }
        const std::string label = "broken file " + std::to_string(i) + " (mutation " + std::to_string(kind) + ")";
        EXPECT_FALSE(readWithBoth(bytes, label)) << label << "\n" << bytes;
        if (HasFailure()) return;
    }
}

TEST(PlistDocumentCorpus, RandomDamageIsReadTheSameWayByBoth) {
    CorpusGenerator generator(12345);
    static const std::string alphabet = "<>/!?-[]&;#x\"'= \n\tyzКdict";  // no digits: no huge references
    for (int i = 0; i < 4000; ++i) {
        std::string bytes = generator.next().bytes;
        const size_t damages = 1 + generator.below(3);
        // Erasing can use the file up, and below() needs at least 1 to draw from.
        for (size_t d = 0; d < damages && !bytes.empty(); ++d) {
            const size_t at = generator.below(bytes.size());
            switch (generator.below(4)) {
                case 0: bytes.erase(at, 1 + generator.below(3)); break;
                // One byte is drawn at a time, so half of the two-byte letter in the alphabet may
                // be put in and leave broken UTF-8.
                case 1: bytes.insert(at, 1, alphabet[generator.below(alphabet.size())]); break;
                case 2: bytes[at] = alphabet[generator.below(alphabet.size())]; break;
                default: bytes.insert(at, bytes.substr(generator.below(bytes.size()), generator.below(8))); break;
            }
        }
        // No result is expected, as the damage may leave a valid file. The checks are those in
        // readWithBoth: the two readers agree, and the shallow reads agree with the full one.
        readWithBoth(bytes, "damaged file " + std::to_string(i));
        if (HasFailure()) return;
    }
}

TEST(PlistDocumentFiles, ReadDictionaryFileGivesAnEmptyDictionaryForAnythingButADictionaryFile) {
    testsupport::TempDir directory;
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not XML", "{ coins = 30; }"},
        {"truncated", "<plist><dict><key>coins</key><string>30</string>"},
        {"root array", "<plist><array><string>30</string></array></plist>"},
        {"root text", "<plist><string>30</string></plist>"},
    };
    for (const Case& c : cases) {
        const std::string path = directory.file(std::string(c.name) + ".plist");
        // The row without content writes nothing, so its path leads to no file.
        if (c.content) testsupport::writeFile(path, c.content);
        const PlistValue read = readDictionaryFile(path);
        EXPECT_TRUE(read.isDictionary()) << c.name;
        EXPECT_EQ(read.size(), 0u) << c.name;
    }
    EXPECT_EQ(readDictionaryFile(directory.path()), PlistValue()) << "a directory";
}

TEST(PlistDocumentFiles, ReadDictionaryFileReadsWhatTheWriterWrote) {
    testsupport::TempDir directory;
    PlistValue settings;
    settings.set("coins", PlistValue::text("30"));
    settings.set("unlock", PlistValue::text("#3#17"));
    settings.set("name", PlistValue::text("Игрок 😀"));
    testsupport::writeFile(directory.file("gameSettings.plist"), writePlist(settings));
    EXPECT_EQ(readDictionaryFile(directory.file("gameSettings.plist")), settings);
    // readFile returns an optional and so tells a missing file from an empty dictionary, which
    // readDictionaryFile does not.
    EXPECT_TRUE(PlistDocument::readFile(directory.file("gameSettings.plist")));
    EXPECT_FALSE(PlistDocument::readFile(directory.file("absent.plist")));
}

TEST(PlistDocumentFiles, AFiftyMegabyteCatalogueParses) {
    std::string bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    const std::string sound =
        "\t\t\t<dict>\n\t\t\t\t<key>autor</key>\n\t\t\t\t<string>Кот Матроскин</string>\n"
        "\t\t\t\t<key>text</key>\n\t\t\t\t<string>Ну что, &quot;брат&quot;, поехали &amp; споём? Мяу-мяу 😺</string>\n"
        "\t\t\t\t<key>coin</key>\n\t\t\t\t<integer>15</integer>\n\t\t\t</dict>\n";
    size_t categories = 0;
    while (bytes.size() < 50u * 1024 * 1024) {
        bytes +=
            "\t<key>" + std::to_string(categories++) + "</key>\n\t<dict>\n\t\t<key>name_sounds</key>\n\t\t<dict>\n";
        for (int j = 0; j < 100; ++j) bytes += "\t\t\t<key>" + std::to_string(j) + "</key>\n" + sound;
        bytes += "\t\t</dict>\n\t</dict>\n";
    }
    bytes += "</dict>\n</plist>\n";

    const std::optional<PlistDocument> document = PlistDocument::parse(bytes);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->root().size(), categories);
    // The last sound of the last category lies near the end of the file, so finding it shows that
    // reading went all the way through.
    const PlistNode last = document->root().find(std::to_string(categories - 1)).find("name_sounds").find("99");
    EXPECT_EQ(last.find("text").text(), "Ну что, \"брат\", поехали & споём? Мяу-мяу 😺");
    EXPECT_EQ(last.find("coin").text(), "15");
    EXPECT_EQ(document->root().toValue().size(), categories);
}

TEST(PlistDocument, AParseIntoASpentDocumentsStorageReadsAsAFreshParse) {
    // larger, smaller and refused files after one another, each parsed into the storage of the last
    const std::string files[] = {
        "<plist><dict><key>0</key><dict><key>a</key><string>один &amp; два</string></dict>"
        "<key>1</key><array><integer>5</integer><true/></array></dict></plist>",
        "<plist><array><string>x</string></array></plist>",
        "<plist><dict><key>a</key><string>unclosed</dict></plist>",
        "<plist><dict><key>b</key><dict><key>c</key><real>1.5</real></dict><key>d</key><string>e</string></dict>"
        "</plist>",
    };
    std::optional<PlistDocument> kept = PlistDocument::parse(files[0]);
    ASSERT_TRUE(kept);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // The bytes are taken out for reuse and the rest of the document is handed to the next
        // parse as storage. From here on `kept` is spent, and nodes or texts taken from it earlier
        // must not be used.
        std::string buffer = kept->releaseBytes();
        buffer.assign(file);
        std::optional<PlistDocument> next = PlistDocument::parse(std::move(buffer), *kept);
        EXPECT_EQ(describe(next ? std::optional<PlistValue>(next->root().toValue()) : std::nullopt),
                  describe(readWithOurs(file)));
        // After a refused file the spent document stays in `kept` and serves again in the next
        // round, so a parse that failed halfway must leave storage that can still be used.
        if (next) kept = std::move(next);
    }
}

}  // namespace
}  // namespace engine

namespace {

TEST(PlistDocumentDepth, ContainersBelowTheKeptDepthReadAsEmptyAndTheRestAsInFull) {
    const std::string bytes = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>0</key><dict><key>name_in_menu</key><string>Мемы &amp; кино</string>
    <key>name_sounds</key><dict>
      <key>0</key><dict><key>text</key><string><![CDATA[</dict></array>]]></string><!-- </dict> --></dict>
      <key>1</key><dict/><key>2</key><array><dict><key>a</key><array/></dict></array>
    </dict>
    <key>image</key><string>icon.png</string></dict>
  <key>1</key><dict><key>name_in_menu</key><string>Кино</string></dict>
</dict></plist>)";
    // With depth 2 the root and the categories are read. name_sounds is a third level, so it keeps
    // its type but has no entries, and the end tags inside its CDATA and comment must not end it
    // early.
    const auto shallow = engine::PlistDocument::parse(bytes, 2);
    ASSERT_TRUE(shallow);
    const engine::PlistNode first = shallow->root().find("0");
    EXPECT_EQ(first.find("name_in_menu").text(), "Мемы & кино");
    EXPECT_TRUE(first.find("name_sounds").isDictionary());
    EXPECT_EQ(first.find("name_sounds").size(), 0u) << "passed over";
    EXPECT_EQ(first.find("image").text(), "icon.png") << "what follows a skipped container is read";
    EXPECT_EQ(shallow->root().find("1").find("name_in_menu").text(), "Кино");

    const auto full = engine::PlistDocument::parse(bytes);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->root().find("0").find("name_sounds").size(), 3u);

    // In both files the fault lies in the third level, which depth 2 passes over: one dictionary
    // is never closed, the other is closed as an array.
    for (const char* broken : {"<plist><dict><key>0</key><dict><key>a</key><dict><key>b</key></plist>",
                               "<plist><dict><key>0</key><dict><key>a</key><dict></array></dict></dict></plist>"}) {
        EXPECT_FALSE(engine::PlistDocument::parse(broken, 2)) << broken;
    }
}

TEST(PlistDocumentDepth, TheRootEntryNamedForAFullReadKeepsEveryLevelWhileTheOthersAreCut) {
    // The key "1" also occurs deeper, under "2" and inside the array of "x". The name given to the
    // parse counts for entries of the root alone, so those deeper ones must be cut like the rest.
    const std::string bytes = R"(<plist><dict>
  <key>0</key><dict><key>name_sounds</key><dict><key>0</key><dict><key>text</key><string>a</string></dict></dict></dict>
  <key>1</key><dict><key>name_sounds</key><dict><key>0</key><dict><key>text</key><string>b</string></dict></dict>
    <key>after</key><string>c</string></dict>
  <key>2</key><dict><key>x</key><dict><key>1</key><dict/></dict></dict>
  <key>x</key><array><dict><key>1</key><dict/></dict></array>
</dict></plist>)";
    for (size_t depth : {size_t(1), size_t(2)}) {
        const auto document = engine::PlistDocument::parse(bytes, depth, "1");
        ASSERT_TRUE(document) << depth;
        const engine::PlistNode root = document->root();
        EXPECT_EQ(root.size(), 4u);
        EXPECT_EQ(root.find("1").find("name_sounds").find("0").find("text").text(), "b") << depth;
        EXPECT_EQ(root.find("1").find("after").text(), "c") << "what follows inside the entry is read";
        EXPECT_TRUE(root.find("0").isDictionary());
        // At depth 1 entry "0" is itself empty; at depth 2 it holds name_sounds, which is empty in
        // turn.
        EXPECT_EQ(root.find("0").size(), depth == 1 ? 0u : 1u) << "cut at the depth";
        EXPECT_EQ(root.find("0").find("name_sounds").size(), 0u);
        // Zero for two reasons: at depth 1 "x" is not found and an absent node has size 0, while
        // at depth 2 it is there but cut.
        EXPECT_EQ(root.find("2").find("x").size(), 0u);
    }
    // An empty name is still a name, unlike leaving the argument out. The document is a temporary
    // that lasts to the end of this expression, long enough for the chain.
    EXPECT_EQ(engine::PlistDocument::parse(bytes, 1, "")->root().find("1").size(), 0u) << "no entry has that key";
    // Three dictionaries are opened and two closed, so </plist> arrives one level too early.
    const char* unclosed = "<plist><dict><key>1</key><dict><key>a</key><dict></dict></plist>";
    EXPECT_FALSE(engine::PlistDocument::parse(unclosed, 1, "1")) << "the entry read in full is checked in full";
}

}  // namespace
