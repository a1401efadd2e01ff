/*
 * Checks the property-list writer in two ways. Small values are compared with the exact expected
 * bytes, which pins down header, tabs, element order and escaping. Other values make a round trip:
 * they are written, parsed again with PlistDocument and compared with the original, so those tests
 * depend on writer and parser together and a failure may come from either side.
 */
#include "engine/io/PlistWriter.h"

#include <gtest/gtest.h>

#include "engine/io/PlistDocument.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Ends just before the root element; the closing plist tag is spelled out in each expectation.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Gives nullopt when the parser refuses the bytes. Comparing that with a value fails the check
// normally, and the depth test uses it to observe a refusal.
std::optional<PlistValue> readBack(const std::string& bytes) {
    const std::optional<PlistDocument> document = PlistDocument::parse(bytes);
    if (!document) return std::nullopt;
    return document->root().toValue();
}

TEST(PlistWriter, WritesTheAppleLayoutWithTabsAndEveryScalarAsString) {
    // A default-constructed value is already a dictionary, so set() can be used at once here and
    // for the root.
    PlistValue sound;
    sound.set("coin", PlistValue::text("15"));
    sound.set("tags", PlistValue::array());
    PlistValue list = PlistValue::array();
    list.append(PlistValue::text("a"));
    list.append(PlistValue::dictionary());
    PlistValue root;
    root.set("0", std::move(sound));
    root.set("list", std::move(list));
    root.set("empty", PlistValue::text(""));

    // Entries appear in insertion order: "list" precedes "empty", which sorting would reverse. The
    // root element is not indented under plist; tabs start with its children, one per level, so
    // "coin" inside "0" gets two.
    EXPECT_EQ(writePlist(root), std::string(kHeader) +
                                    "<dict>\n"
                                    "\t<key>0</key>\n"
                                    "\t<dict>\n"
                                    "\t\t<key>coin</key>\n"
                                    "\t\t<string>15</string>\n"
                                    "\t\t<key>tags</key>\n"
                                    "\t\t<array/>\n"
                                    "\t</dict>\n"
                                    "\t<key>list</key>\n"
                                    "\t<array>\n"
                                    "\t\t<string>a</string>\n"
                                    "\t\t<dict/>\n"
                                    "\t</array>\n"
                                    "\t<key>empty</key>\n"
                                    "\t<string></string>\n"
                                    "</dict>\n"
                                    "</plist>\n");
}

TEST(PlistWriter, AnEmptyRootIsSelfClosing) {
    EXPECT_EQ(writePlist(PlistValue()), std::string(kHeader) + "<dict/>\n</plist>\n");
    // The root need not be a container: a bare text is written straight inside plist.
    EXPECT_EQ(writePlist(PlistValue::text("x")), std::string(kHeader) + "<string>x</string>\n</plist>\n");
}

TEST(PlistWriter, EscapesMarkupInKeysAndTexts) {
    PlistValue root;
    // Quotes stay as they are because they need escaping only inside attribute values. The ending
    // ]]> matters because XML forbids that sequence in character data, so its > has to be escaped.
    root.set("a<b>&c", PlistValue::text("1 < 2 && 3 > 2 \"quoted\" 'single' ]]>"));
    const std::string written = writePlist(root);
    EXPECT_NE(written.find("<key>a&lt;b&gt;&amp;c</key>"), std::string::npos) << written;
    EXPECT_NE(written.find("<string>1 &lt; 2 &amp;&amp; 3 &gt; 2 \"quoted\" 'single' ]]&gt;</string>"),
              std::string::npos)
        << written;
}

TEST(PlistWriter, AnyTextReadsBackIdentically) {
    // Some rows are hard for XML: a parser normally turns a raw CR or CRLF into LF, and XML 1.0
    // does not allow most control characters. The row with a NUL needs the s suffix, since a plain
    // literal would be cut to "a" when converted to std::string.
    const std::string texts[] = {
        "",
        "plain",
        "Звуки животных",
        "Кот Матроскин: «Ну и что?»",
        "😀🎵🔊 emoji outside the BMP 𝄞",
        "  leading and trailing spaces  ",
        " ",
        "\t\n",
        "line one\nline two\r\nline three\rline four",
        "&amp; is already escaped, &lt; too, &#65; and &#x42;",
        "<dict><key>not markup</key></dict>",
        "]]> <![CDATA[ x ]]> <!-- not a comment -->",
        "a\0b"s,
        "\x01\x1F control bytes",
    };
    for (const std::string& text : texts) {
        PlistValue root;
        // Each text is tried as a key, as a dictionary value and, below, as an array item. A row
        // spelled "list" would have its entry replaced by the array set under that key.
        root.set(text, PlistValue::text(text));
        PlistValue list = PlistValue::array();
        list.append(PlistValue::text(text));
        root.set("list", std::move(list));
        EXPECT_EQ(readBack(writePlist(root)), root) << text;
    }
}

TEST(PlistWriter, NestedAndEmptyContainersReadBackIdentically) {
    PlistValue category;
    category.set("name_in_menu", PlistValue::text("Животные"));
    category.set("file_in_device", PlistValue::text("1"));
    PlistValue sounds;
    // Produces keys "0" to "2" with coins "0", "5" and "10", giving dictionaries inside a
    // dictionary inside the category.
    for (int i = 0; i < 3; ++i) {
        PlistValue sound;
        sound.set("autor", PlistValue::text("Автор " + std::to_string(i)));
        sound.set("coin", PlistValue::text(std::to_string(i * 5)));
        sounds.set(std::to_string(i), std::move(sound));
    }
    category.set("name_sounds", std::move(sounds));
    category.set("no_sounds", PlistValue::dictionary());
    // The items differ in kind, and equality compares kinds, so an array that came back as a
    // dictionary would fail the test.
    PlistValue lists = PlistValue::array();
    lists.append(PlistValue::array());
    lists.append(PlistValue::dictionary());
    lists.append(PlistValue::text(""));
    category.set("lists", std::move(lists));
    PlistValue root;
    root.set("0", std::move(category));
    EXPECT_EQ(readBack(writePlist(root)), root);
}

TEST(PlistWriter, WritesTheDeepestReadableValueWithoutRecursion) {
    PlistValue value = PlistValue::text("bottom");
    // Wraps the text in exactly kMaxDepth containers, starting with a dictionary at i = 0 and then
    // alternating with arrays. The text itself does not count as a level.
    for (size_t i = 0; i < PlistDocument::kMaxDepth; ++i) {
        PlistValue wrapper = i % 2 ? PlistValue::array() : PlistValue::dictionary();
        if (wrapper.isArray()) {
            wrapper.append(std::move(value));
        } else {
            wrapper.set("k", std::move(value));
        }
        value = std::move(wrapper);
    }
    EXPECT_EQ(readBack(writePlist(value)), value);

    // One more array makes kMaxDepth + 1 levels. It takes over value by move, so the comparison
    // above has to come first.
    PlistValue deeper = PlistValue::array();
    deeper.append(std::move(value));
    EXPECT_EQ(readBack(writePlist(deeper)), std::nullopt) << "one level past kMaxDepth is refused";
}

}  // namespace
}  // namespace engine
