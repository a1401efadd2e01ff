// The property-list reader: one pass over the file's bytes with an explicit stack, texts decoded in
// place, one vector of nodes in document order (a container's first child is the node after it).
//
// Accepted, and read the way an XML DOM parser (pugixml with its defaults) reads it:
// - UTF-8 only, an optional UTF-8 byte-order mark; no NUL byte anywhere.
// - Outside the root element: whitespace, comments, processing instructions (the XML declaration
//   among them, wherever it stands) and at most one DOCTYPE, before the root.
// - The root is <plist> (any attributes) holding exactly one value; a bare <dict> root is refused.
// - Values: <dict>, <array> (up to kMaxDepth nested), <string>, <integer>, <real>, <date>, <data>,
//   all self-closing or not, and <true/>, <false/> read as the texts "true" and "false". Every
//   scalar is text, taken exactly as written: no trimming, no number check.
// - A dictionary holds <key> / value pairs; a repeated key is kept (see PlistNode::find).
// - Texts: character data and CDATA sections, joined across comments and processing instructions;
//   &lt; &gt; &amp; &quot; &apos; &#N; &#xH; decoded (a reference that is not one of these, or names
//   no Unicode scalar value, stays as written); CR LF and lone CR become LF.
// - Between elements and inside <true>/<false>: whitespace only (a character reference to
//   whitespace counts as whitespace); no CDATA there. Attributes are checked for form and ignored.
// Refused: anything else, in particular truncated files, mismatched or unclosed tags, unknown
// element names, a dictionary that is not key / value pairs and text outside a scalar.
//
// Fast paths, each beside the general code that checks everything else: a start tag is told apart
// by its first letters and read by code made for its element; a tag as most are written ("<key>",
// "</key>") is one compare of eight bytes; a text without references, CRs or markup is one scan;
// the whitespace between tags is compared with the gap before the last tag rather than scanned,
// so that reading the next tag need not wait for it.
//
// Sections: the node · character classes and element names · scanning helpers · the parser
// (document, tags, containers, texts, references, comments, DOCTYPE) · PlistDocument · PlistNode.

#include "engine/io/PlistDocument.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/io/FileUtils.h"

namespace engine {

struct PlistDocument::Node {
    uint32_t keyOffset = 0;  // in a dictionary: the entry's key
    uint32_t keyLength = 0;
    uint32_t textOffset = 0;  // a scalar's decoded text; where a container's element starts
    uint32_t size = 0;        // a scalar's text length; a container's entries or items
    uint32_t next = 0;        // the next sibling; 0 for none (node 0 is the root, nobody's sibling)
    PlistValue::Kind kind = PlistValue::Kind::Text;
};

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

enum CharClass : uint8_t { kSpace = 1, kNameStart = 2, kName = 4 };

// XML whitespace, and the name characters as pugixml counts them (every byte of a multi-byte UTF-8
// sequence is a name character).
constexpr auto kCharClasses = [] {
    std::array<uint8_t, 256> table{};
    for (unsigned c : {' ', '\t', '\n', '\r'}) table[c] = kSpace;
    for (unsigned c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
        const bool other = (c >= '0' && c <= '9') || c == '-' || c == '.';
        if (letter) table[c] = kNameStart | kName;
        if (other) table[c] = kName;
    }
    return table;
}();

inline bool isSpace(char c) { return kCharClasses[static_cast<unsigned char>(c)] & kSpace; }
inline bool isNameStart(char c) { return kCharClasses[static_cast<unsigned char>(c)] & kNameStart; }
inline bool isName(char c) { return kCharClasses[static_cast<unsigned char>(c)] & kName; }

enum class Element : uint8_t { Plist, Dict, Array, Key, String, Integer, Real, Date, Data, True, False, Unknown };

constexpr std::string_view kElementNames[] = {"plist", "dict", "array", "key",  "string", "integer",
                                              "real",  "date", "data",  "true", "false",  ""};

constexpr size_t nameLength(Element element) { return kElementNames[static_cast<size_t>(element)].size(); }

// Eight bytes as a number whose lowest byte is the first, whatever the byte order.
inline uint64_t loadWord(const char* s) {
    uint64_t word;
    std::memcpy(&word, s, sizeof word);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// The mask of the `count` lowest bytes of a word, up to eight.
constexpr uint64_t lowBytes(size_t count) { return count >= 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * count)) - 1; }

// An element's name and the '>' after it as loadWord reads them, the same with a '/' for the '>',
// and the mask of those bytes: one compare recognises a tag without attributes.
struct NameWord {
    uint64_t word;
    uint64_t closing;
    uint64_t mask;
};

constexpr NameWord nameWordOf(std::string_view name) {
    uint64_t letters = 0;
    for (size_t i = 0; i < name.size(); ++i) letters |= uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
    return {letters | uint64_t('>') << (8 * name.size()), letters | uint64_t('/') << (8 * name.size()),
            lowBytes(name.size() + 1)};
}

constexpr auto kNameWords = [] {
    std::array<NameWord, std::size(kElementNames)> words{};
    for (size_t i = 0; i < words.size(); ++i) words[i] = nameWordOf(kElementNames[i]);
    return words;
}();

constexpr const NameWord& nameWord(Element element) { return kNameWords[static_cast<size_t>(element)]; }

// Whether the bytes at `name`, `available` of them readable, start with the name of `element`.
bool startsWithNameOf(const char* name, size_t available, Element element) {
    const std::string_view expected = kElementNames[static_cast<size_t>(element)];
    return element != Element::Unknown && available >= expected.size() &&
           std::memcmp(name, expected.data(), expected.size()) == 0;
}

// Calls `visit` with the only element a name starting at `name` can be, by its first letters, as
// a constant (std::integral_constant), Element::Unknown when none. A name ends at the NUL after the
// bytes at the latest, so reading on while the letters match stays inside.
template <class Visit>
auto visitCandidate(const char* name, Visit&& visit) {
    using E = Element;
    switch (name[0]) {
        case 'k': return visit(std::integral_constant<E, E::Key>());
        case 's': return visit(std::integral_constant<E, E::String>());
        case 'd':
            if (name[1] == 'i') return visit(std::integral_constant<E, E::Dict>());
            if (name[1] == 'a' && name[2] == 't' && name[3] == 'e') return visit(std::integral_constant<E, E::Date>());
            return visit(std::integral_constant<E, E::Data>());
        case 'i': return visit(std::integral_constant<E, E::Integer>());
        case 'a': return visit(std::integral_constant<E, E::Array>());
        case 't': return visit(std::integral_constant<E, E::True>());
        case 'f': return visit(std::integral_constant<E, E::False>());
        case 'r': return visit(std::integral_constant<E, E::Real>());
        case 'p': return visit(std::integral_constant<E, E::Plist>());
        default: return visit(std::integral_constant<E, E::Unknown>());
    }
}

// The element whose name is the whole run of name characters at `name`, `available` bytes readable.
Element identify(const char* name, size_t available) {
    const Element element = visitCandidate(name, [](auto candidate) { return candidate.value; });
    if (!startsWithNameOf(name, available, element) || isName(name[nameLength(element)])) return Element::Unknown;
    return element;
}

constexpr bool isValue(Element element) {
    return element != Element::Plist && element != Element::Key && element != Element::Unknown;
}

inline bool startsWith(const char* p, const char* end, std::string_view prefix) {
    return static_cast<size_t>(end - p) >= prefix.size() && std::memcmp(p, prefix.data(), prefix.size()) == 0;
}

// Whether `word` follows at `s`, compared byte by byte: the first byte that differs, the NUL after
// the bytes at the latest, ends the reading.
constexpr bool follows(const char* s, std::string_view word) {
    for (const char c : word) {
        if (*s++ != c) return false;
    }
    return true;
}

// The first occurrence of `sequence` in [from, end), or nullptr.
const char* findSequence(const char* from, const char* end, std::string_view sequence) {
    while (static_cast<size_t>(end - from) >= sequence.size()) {
        const void* hit = std::memchr(from, sequence[0], static_cast<size_t>(end - from) - sequence.size() + 1);
        if (!hit) return nullptr;
        const char* candidate = static_cast<const char*>(hit);
        if (std::memcmp(candidate + 1, sequence.data() + 1, sequence.size() - 1) == 0) return candidate;
        from = candidate + 1;
    }
    return nullptr;
}

bool hasNul(const char* from, const char* to) {
    return std::memchr(from, '\0', static_cast<size_t>(to - from)) != nullptr;
}

// The first '<', '&', CR or NUL in [p, end], the NUL at `end` included: where a text stops being
// copied as it is. A text that is only checked stops at '<' and NUL alone.
template <bool kDecoding>
inline char* findTextStop(char* p, char* end) {
    const auto stops = [](char c) { return c == '<' || c == '\0' || (kDecoding && (c == '&' || c == '\r')); };
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i amp = _mm_set1_epi8(kDecoding ? '&' : '<');
    const __m128i cr = _mm_set1_epi8(kDecoding ? '\r' : '<');
    const __m128i nul = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, lt), _mm_cmpeq_epi8(chunk, amp)),
                                          _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, nul)));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (!stops(*p)) ++p;
    return p;
}

// A numeric character reference at `s` ("&#65;", "&#x41;"): its code point and length, or false.
bool readCharacterReference(const char* s, uint32_t& codePoint, size_t& length) {
    const char* p = s + 2;  // after "&#"
    const bool hex = *p == 'x';
    if (hex) ++p;
    const char* digits = p;
    uint32_t value = 0;
    bool tooBig = false;
    for (;; ++p) {
        uint32_t digit;
        const char c = *p;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (hex && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')) {
            digit = static_cast<uint32_t>((c | 0x20) - 'a' + 10);
        } else {
            break;
        }
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x10FFFF) {
            tooBig = true;
            value = 0x110000;  // keeps the arithmetic bounded while the digits run on
        }
    }
    if (p == digits || *p != ';' || tooBig || (value >= 0xD800 && value <= 0xDFFF)) return false;
    codePoint = value;
    length = static_cast<size_t>(p + 1 - s);
    return true;
}

char* writeUtf8(char* out, uint32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

// Every scan may read the byte at `end`: std::string keeps a NUL there, so any expected character
// stops at it. XML has no NUL: scans that stop at characters stop at a NUL too and fail there, and
// scans that jump (memchr for the end of a comment, a quote...) check what they jumped over.
struct PlistDocument::Parser {
    struct Open {
        uint32_t node;   // kNone for <plist>
        uint32_t last;   // the last child so far, kNone before the first
        uint32_t count;  // children so far; the node learns it when it closes
        Element element;
        bool kept;        // its children become nodes; below the kept depth they are only checked
        bool keyPending;  // dictionary: a key was read, its value is next
        bool hasValue;    // plist: its one value was read
        uint32_t keyOffset;
        uint32_t keyLength;
    };
    struct StartTag {
        const char* name;
        size_t length;
        Element element;
        bool selfClosing;
    };

    char* base;
    char* p;
    char* end;
    std::vector<Node>& nodes;
    size_t keptDepth;
    std::vector<Open> open;
    std::optional<std::string_view> fullEntry;
    size_t fullEntryLevel = 0;  // the open containers while inside the full entry; 0 outside it
    bool rootSeen = false;
    bool doctypeSeen = false;
    // the whitespace before the last tag and its '<' as loadWord reads them, when under 16 bytes,
    // with the mask of those bytes; the empty gap at first
    uint64_t gapBytes[2] = {'<', 0};
    uint64_t gapMask[2] = {lowBytes(1), 0};
    size_t gapLength = 0;

    uint32_t offsetOf(const char* at) const { return static_cast<uint32_t>(at - base); }

    [[gnu::flatten]] bool parseDocument() {
        if (startsWith(p, end, "\xEF\xBB\xBF")) p += 3;
        open.reserve(64);
        for (;;) {
            if (!skipWhitespaceData()) return false;
            if (p == end) return rootSeen && open.empty();
            // at '<': most often a start tag, told apart by its first letter before anything else
            if (!visitCandidate(p + 1, [this](auto element) { return readMarkup<element.value>(); })) return false;
        }
    }

    template <Element kCandidate>
    bool readMarkup() {
        if constexpr (kCandidate != Element::Unknown) {
            return readElement<kCandidate>();
        } else {
            return readOtherMarkup();
        }
    }

    // At '<' but for a start tag: an end tag, a comment, a DOCTYPE or a processing instruction.
    bool readOtherMarkup() {
        const char c = p[1];
        if (c == '/') return !open.empty() && closeContainer();
        if (c == '?') return skipProcessingInstruction();
        if (c != '!') return false;  // a name that no element has, or no name
        if (p[2] == '-' && p[3] == '-') return skipComment();
        if (!startsWith(p + 2, end, "DOCTYPE")) return false;  // CDATA outside a scalar, or a declaration out of place
        if (rootSeen || doctypeSeen || !skipDoctype()) return false;
        doctypeSeen = true;
        return true;
    }

    // A start tag at '<' whose name can only be `kElement`'s, with what it holds, where the open
    // container's rules allow it.
    template <Element kElement>
    bool readElement() {
        StartTag tag;
        if (!readStartTag<kElement>(tag)) return false;
        if (!open.empty()) return placeElement<kElement>(tag);
        if (kElement != Element::Plist || rootSeen || tag.selfClosing) return false;
        rootSeen = true;
        open.push_back({kNone, kNone, 0, Element::Plist, true, false, false, 0, 0});
        return true;
    }

    // Whitespace up to the next '<' or the end; false on any other character data.
    bool skipWhitespaceData() {
        if (skipRepeatedGap()) return true;
        char* const start = p;
        for (;;) {
            skipSpaces();
            if (*p != '&') break;
            uint32_t codePoint = 0;
            size_t length = 0;
            if (p[1] != '#' || !readCharacterReference(p, codePoint, length)) return false;
            if (codePoint != ' ' && codePoint != '\t' && codePoint != '\n' && codePoint != '\r') return false;
            p += length;
        }
        rememberGap(start);
        return *p == '<' || p == end;
    }

    // Indentation repeats: the whitespace before a tag is most often the same bytes as before the
    // last one. Comparing them with those is cheaper than a scan, and only the check waits for the
    // bytes, while a scan would hold up every step after it.
    bool skipRepeatedGap() {
        if (end - p < 16) return false;
        const uint64_t differences =
            ((loadWord(p) ^ gapBytes[0]) & gapMask[0]) | ((loadWord(p + 8) ^ gapBytes[1]) & gapMask[1]);
        if (differences != 0) return false;
        p += gapLength;
        return true;
    }

    // The gap from `start` to p, a '<' after it, as the one to expect next.
    void rememberGap(const char* start) {
        const size_t length = static_cast<size_t>(p - start);
        if (length >= 16 || end - start < 16 || *p != '<') return;
        gapBytes[0] = loadWord(start);
        gapBytes[1] = loadWord(start + 8);
        const size_t inFirst = std::min<size_t>(length + 1, 8);  // the gap's bytes and the '<'
        gapMask[0] = lowBytes(inFirst);
        gapMask[1] = lowBytes(length + 1 - inFirst);
        gapLength = length;
    }

    void skipSpaces() {
#if defined(__SSE2__)
        // the indentation between elements, without a loop whose exit the branch predictor misses
        while (end - p >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i blanks =
                _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\t')));
            const __m128i lineEnds =
                _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(chunk, _mm_set1_epi8('\r')));
            const __m128i spaces = _mm_or_si128(blanks, lineEnds);
            const unsigned others = static_cast<unsigned>(_mm_movemask_epi8(spaces)) ^ 0xFFFFu;
            if (others != 0) {
                p += __builtin_ctz(others);
                return;
            }
            p += 16;
        }
#endif
        while (isSpace(*p)) ++p;
    }

    // A start tag at '<' whose name can only be `kElement`'s: its name and whether it closes itself;
    // attributes are checked and skipped.
    template <Element kElement>
    bool readStartTag(StartTag& tag) {
        char* const s = p + 1;
        constexpr NameWord name = nameWord(kElement);
        constexpr size_t length = nameLength(kElement);
        tag.name = s;
        tag.length = length;
        tag.element = kElement;
        if (end - s >= 8) {
            // as most tags are written, "<name>" and "<name/>"
            const uint64_t word = loadWord(s);
            if (((word ^ name.word) & name.mask) == 0) {
                tag.selfClosing = false;
                p = s + length + 1;
                return true;
            }
            if (((word ^ name.closing) & name.mask) == 0 && s[length + 1] == '>') {
                tag.selfClosing = true;
                p = s + length + 2;
                return true;
            }
        }
        return readStartTagInFull(tag) && tag.element == kElement;
    }

    [[gnu::noinline]] bool readStartTagInFull(StartTag& tag) {
        char* s = p + 1;
        tag.element = identify(s, static_cast<size_t>(end - s));
        if (tag.element == Element::Unknown) return false;
        tag.length = nameLength(tag.element);
        s += tag.length;
        for (;;) {
            if (*s == '>') {
                tag.selfClosing = false;
                p = s + 1;
                return true;
            }
            if (*s == '/') {
                if (s[1] != '>') return false;
                tag.selfClosing = true;
                p = s + 2;
                return true;
            }
            if (!isSpace(*s)) return false;
            while (isSpace(*s)) ++s;
            if (!isNameStart(*s)) continue;
            while (isName(*s)) ++s;
            while (isSpace(*s)) ++s;
            if (*s != '=') return false;
            ++s;
            while (isSpace(*s)) ++s;
            const char quote = *s;
            if (quote != '"' && quote != '\'') return false;
            const char* close = static_cast<const char*>(std::memchr(s + 1, quote, static_cast<size_t>(end - s - 1)));
            if (!close || hasNul(s + 1, close)) return false;
            s = const_cast<char*>(close) + 1;
            if (*s != '>' && *s != '/' && !isSpace(*s)) return false;
        }
    }

    // An end tag at '<' naming exactly `kElement`.
    template <Element kElement>
    bool readEndTag() {
        const char* s = p + 2;
        constexpr NameWord name = nameWord(kElement);
        if (end - s >= 8 && ((loadWord(s) ^ name.word) & name.mask) == 0) {
            p = const_cast<char*>(s) + nameLength(kElement) + 1;
            return true;
        }
        return readEndTagInFull(kElement);
    }

    [[gnu::noinline]] bool readEndTagInFull(Element element) {
        const char* s = p + 2;
        if (!startsWithNameOf(s, static_cast<size_t>(end - s), element)) return false;
        s += nameLength(element);
        if (isName(*s)) return false;
        while (isSpace(*s)) ++s;
        if (*s != '>') return false;
        p = const_cast<char*>(s) + 1;
        return true;
    }

    bool closeContainer() {
        const Open& top = open.back();
        switch (top.element) {
            case Element::Dict:
                if (!readEndTag<Element::Dict>() || top.keyPending) return false;
                break;
            case Element::Array:
                if (!readEndTag<Element::Array>()) return false;
                break;
            default:
                if (!readEndTag<Element::Plist>() || !top.hasValue) return false;
                break;
        }
        if (top.node != kNone) nodes[top.node].size = top.count;
        if (open.size() == fullEntryLevel) fullEntryLevel = 0;
        open.pop_back();
        return true;
    }

    // A start tag of `kElement` inside an open container, where the container's rules allow it.
    template <Element kElement>
    bool placeElement(const StartTag& tag) {
        Open& top = open.back();
        switch (top.element) {
            case Element::Plist:
                if (top.hasValue || !isValue(kElement)) return false;
                top.hasValue = true;
                return addValue<kElement>(tag, 0, 0);
            case Element::Dict:
                if (!top.keyPending) {
                    if (kElement != Element::Key) return false;
                    uint32_t offset = offsetOf(p);
                    uint32_t length = 0;
                    if (!tag.selfClosing && !(top.kept ? readText<kElement>(offset, length) : checkText<kElement>())) {
                        return false;
                    }
                    top.keyPending = true;
                    top.keyOffset = offset;
                    top.keyLength = length;
                    return true;
                }
                if (!isValue(kElement)) return false;
                top.keyPending = false;
                return addValue<kElement>(tag, top.keyOffset, top.keyLength);
            case Element::Array:
                if (!isValue(kElement)) return false;
                return addValue<kElement>(tag, 0, 0);
            default: return false;
        }
    }

    template <Element kElement>
    bool addValue(const StartTag& tag, uint32_t keyOffset, uint32_t keyLength) {
        if (!open.back().kept) return checkValue<kElement>(tag);
        // made in place before its text is read: a refused text refuses the whole document anyway
        const uint32_t index = append(keyOffset, keyLength);
        Node& node = nodes[index];
        if constexpr (kElement == Element::Dict || kElement == Element::Array) {
            if (open.size() - 1 >= kMaxDepth) return false;  // open holds <plist> too
            node.kind = kElement == Element::Dict ? PlistValue::Kind::Dictionary : PlistValue::Kind::Array;
            node.textOffset = offsetOf(tag.name) - 1;
            if (tag.selfClosing) return true;
            const bool opensFullEntry = fullEntryLevel == 0 && isFullEntry(keyOffset, keyLength);
            const bool kept = open.size() - 1 < keptDepth || fullEntryLevel != 0 || opensFullEntry;
            open.push_back({index, kNone, 0, kElement, kept, false, false, 0, 0});
            if (opensFullEntry) fullEntryLevel = open.size();
            return true;
        } else if constexpr (kElement == Element::True || kElement == Element::False) {
            // the tag's own name is the text
            node.textOffset = offsetOf(tag.name);
            node.size = static_cast<uint32_t>(tag.length);
            return tag.selfClosing || skipEmptyContent<kElement>();
        } else {
            node.textOffset = offsetOf(p);
            return tag.selfClosing || readText<kElement>(node.textOffset, node.size);
        }
    }

    // A value inside a container read as empty: checked as addValue would read it, no node made.
    template <Element kElement>
    bool checkValue(const StartTag& tag) {
        if constexpr (kElement == Element::Dict || kElement == Element::Array) {
            if (open.size() - 1 >= kMaxDepth) return false;
            if (!tag.selfClosing) open.push_back({kNone, kNone, 0, kElement, false, false, false, 0, 0});
            return true;
        } else if constexpr (kElement == Element::True || kElement == Element::False) {
            return tag.selfClosing || skipEmptyContent<kElement>();
        } else {
            return tag.selfClosing || checkText<kElement>();
        }
    }

    // A value about to open directly in the root dictionary, under the key read in full.
    bool isFullEntry(uint32_t keyOffset, uint32_t keyLength) const {
        return fullEntry && open.size() == 2 && open.back().element == Element::Dict &&
               std::string_view(base + keyOffset, keyLength) == *fullEntry;
    }

    uint32_t append(uint32_t keyOffset, uint32_t keyLength) {
        const uint32_t index = static_cast<uint32_t>(nodes.size());
        Open& parent = open.back();
        if (parent.last != kNone) nodes[parent.last].next = index;
        parent.last = index;
        ++parent.count;
        nodes.push_back({keyOffset, keyLength, 0, 0, 0, PlistValue::Kind::Text});
        return index;
    }

    // The content of a scalar or key up to and past its end tag, decoded in place:
    // [offset, offset + length).
    template <Element kElement>
    bool readText(uint32_t& offset, uint32_t& length) {
        char* const start = p;
        p = findTextStop<true>(p, end);
        char* out = p;
        if ((*p != '<' || p[1] != '/') && !readTextPieces<true>(out)) return false;
        offset = offsetOf(start);
        length = static_cast<uint32_t>(out - start);
        return readEndTag<kElement>();
    }

    // The same text only checked, as fast as a scan: references never make a text wrong.
    template <Element kElement>
    bool checkText() {
        p = findTextStop<false>(p, end);
        char* out = nullptr;
        if ((*p != '<' || p[1] != '/') && !readTextPieces<false>(out)) return false;
        return readEndTag<kElement>();
    }

    // From a stop in a text that is more than plain characters up to its end tag's '<': references
    // and CRs decoded, CDATA sections taken as they are, comments and processing instructions
    // passed over. When decoding, the text is written from `out` on, never ahead of the reading.
    template <bool kDecoding>
    [[gnu::noinline]] bool readTextPieces(char*& out) {
        for (;;) {
            if (kDecoding && *p == '&') {
                decodeReference(out);
            } else if (kDecoding && *p == '\r') {
                *out++ = '\n';
                p += p[1] == '\n' ? 2 : 1;
            } else if (*p != '<') {
                return false;  // the end, or a NUL inside
            } else if (p[1] == '/') {
                return true;
            } else if (p[1] == '!' && p[2] == '-' && p[3] == '-') {
                if (!skipComment()) return false;
            } else if (p[1] == '!' && startsWith(p + 2, end, "[CDATA[")) {
                const char* content = p + 9;
                const char* close = findSequence(content, end, "]]>");
                if (!close || hasNul(content, close)) return false;
                if constexpr (kDecoding) out = copyNormalisingLineEnds(out, content, close);
                p = const_cast<char*>(close) + 3;
            } else if (p[1] == '?') {
                if (!skipProcessingInstruction()) return false;
            } else {
                return false;  // an element inside a text, or a stray '<'
            }
            char* const stop = findTextStop<kDecoding>(p, end);
            if constexpr (kDecoding) {
                if (out != p) std::memmove(out, p, static_cast<size_t>(stop - p));
                out += stop - p;
            }
            p = stop;
        }
    }

    // Between <true> and </true>: nothing but whitespace, comments and processing instructions.
    template <Element kElement>
    bool skipEmptyContent() {
        for (;;) {
            if (!skipWhitespaceData() || p == end) return false;
            if (p[1] == '/') return readEndTag<kElement>();
            if (p[1] == '!' && p[2] == '-' && p[3] == '-') {
                if (!skipComment()) return false;
            } else if (p[1] == '?') {
                if (!skipProcessingInstruction()) return false;
            } else {
                return false;
            }
        }
    }

    // At '&': the decoded character, or the '&' as it is when no known reference follows.
    [[gnu::noinline]] void decodeReference(char*& out) {
        if (p[1] == '#') {
            uint32_t codePoint = 0;
            size_t length = 0;
            if (readCharacterReference(p, codePoint, length)) {
                // never longer than the reference it replaces, so `out` stays behind `p`
                out = writeUtf8(out, codePoint);
                p += length;
                return;
            }
        }
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
        for (const auto& [name, decoded] : kNamed) {
            if (follows(p + 1, name)) {
                *out++ = decoded;
                p += 1 + name.size();
                return;
            }
        }
        *out++ = '&';
        ++p;
    }

    [[gnu::noinline]] static char* copyNormalisingLineEnds(char* out, const char* from, const char* to) {
        if (!std::memchr(from, '\r', static_cast<size_t>(to - from))) {
            std::memmove(out, from, static_cast<size_t>(to - from));
            return out + (to - from);
        }
        while (from < to) {
            if (*from == '\r') {
                *out++ = '\n';
                from += (from + 1 < to && from[1] == '\n') ? 2 : 1;
            } else {
                *out++ = *from++;
            }
        }
        return out;
    }

    // At "<!--": up to and past "-->".
    [[gnu::noinline]] bool skipComment() {
        const char* close = findSequence(p + 4, end, "-->");
        if (!close || hasNul(p + 4, close)) return false;
        p = const_cast<char*>(close) + 3;
        return true;
    }

    // At "<?": a target name, then anything up to "?>".
    [[gnu::noinline]] bool skipProcessingInstruction() {
        const char* s = p + 2;
        if (!isNameStart(*s)) return false;
        while (isName(*s)) ++s;
        const char* close = findSequence(s, end, "?>");
        if (!close || hasNul(s, close)) return false;
        p = const_cast<char*>(close) + 2;
        return true;
    }

    // At "<!DOCTYPE": the declaration with its internal subset, nested the way pugixml nests it:
    // quoted strings, comments and processing instructions are opaque, "<!..." opens a group that
    // '>' closes, "<![" ... "]]>" sections nest.
    [[gnu::noinline]] bool skipDoctype() {
        const char* s = p + 2;
        size_t depth = 0;
        while (*s) {
            if (s[0] == '<' && s[1] == '!' && s[2] != '-') {
                if (s[2] == '[') {
                    s = skipIgnoreSection(s);
                    if (!s) return false;
                } else {
                    s += 2;
                    ++depth;
                }
            } else if (s[0] == '<' || s[0] == '"' || s[0] == '\'') {
                s = skipDoctypePrimitive(s);
                if (!s) return false;
            } else if (s[0] == '>') {
                if (depth == 0) {
                    p = const_cast<char*>(s) + 1;
                    return true;
                }
                --depth;
                ++s;
            } else {
                ++s;
            }
        }
        return false;
    }

    const char* skipDoctypePrimitive(const char* s) const {
        const char* close = nullptr;
        size_t closeLength = 0;
        if (*s == '"' || *s == '\'') {
            close = static_cast<const char*>(std::memchr(s + 1, *s, static_cast<size_t>(end - s - 1)));
            closeLength = 1;
        } else if (s[1] == '?') {
            close = findSequence(s + 2, end, "?>");
            closeLength = 2;
        } else if (s[1] == '!' && s[2] == '-' && s[3] == '-') {
            close = findSequence(s + 4, end, "-->");
            closeLength = 3;
        }
        return close && !hasNul(s, close) ? close + closeLength : nullptr;
    }

    const char* skipIgnoreSection(const char* s) const {
        size_t depth = 0;
        s += 3;
        while (*s) {
            if (s[0] == '<' && s[1] == '!' && s[2] == '[') {
                s += 3;
                ++depth;
            } else if (s[0] == ']' && s[1] == ']' && s[2] == '>') {
                s += 3;
                if (depth == 0) return s;
                --depth;
            } else {
                ++s;
            }
        }
        return nullptr;
    }
};

PlistDocument::PlistDocument(PlistDocument&&) noexcept = default;
PlistDocument& PlistDocument::operator=(PlistDocument&&) noexcept = default;
PlistDocument::~PlistDocument() = default;

std::optional<PlistDocument> PlistDocument::parseNoting(std::string bytes, size_t depth,
                                                        std::optional<std::string_view> fullEntry, PlistFault* fault,
                                                        PlistDocument* spent) {
    if (bytes.size() >= kNone) {  // offsets are 32-bit
        if (fault) fault->offset = kNone;
        return std::nullopt;
    }
    PlistDocument document;
    if (spent) {
        document.m_nodes.swap(spent->m_nodes);
        document.m_nodes.clear();
        spent->m_bytes.clear();
    }
    document.m_bytes = std::move(bytes);
    // a catalogue has about one node per 50 bytes, a dense file one per 20; reserving by bytes
    // spares the copies of a growing vector, and untouched capacity costs no memory
    document.m_nodes.reserve(document.m_bytes.size() / 24 + 1);
    char* data = document.m_bytes.data();
    char* const end = data + document.m_bytes.size();
    Parser parser{data, data, end, document.m_nodes, std::min(depth, kMaxDepth), {}, fullEntry};
    if (!parser.parseDocument()) {
        if (fault) fault->offset = parser.offsetOf(parser.p);
        return std::nullopt;
    }
    return std::optional<PlistDocument>(std::move(document));
}

std::optional<PlistDocument> PlistDocument::parse(std::string bytes, size_t depth,
                                                  std::optional<std::string_view> fullEntry) {
    return parseNoting(std::move(bytes), depth, fullEntry, nullptr);
}

std::optional<PlistDocument> PlistDocument::parse(std::string bytes, PlistFault& fault) {
    return parseNoting(std::move(bytes), kMaxDepth, std::nullopt, &fault);
}

std::optional<PlistDocument> PlistDocument::parse(std::string bytes, PlistDocument& spent) {
    return parseNoting(std::move(bytes), kMaxDepth, std::nullopt, nullptr, &spent);
}

std::string PlistDocument::releaseBytes() {
    m_nodes.clear();
    return std::move(m_bytes);
}

std::optional<PlistDocument> PlistDocument::readFile(const std::string& path, size_t depth,
                                                     std::optional<std::string_view> fullEntry) {
    std::optional<std::string> bytes = FileUtils::shared().readFile(path);
    if (!bytes) return std::nullopt;
    return parse(std::move(*bytes), depth, fullEntry);
}

PlistValue::Kind PlistNode::kind() const {
    return m_document ? m_document->m_nodes[m_index].kind : PlistValue::Kind::Text;
}

bool PlistNode::isText() const { return m_document && kind() == PlistValue::Kind::Text; }
bool PlistNode::isArray() const { return m_document && kind() == PlistValue::Kind::Array; }
bool PlistNode::isDictionary() const { return m_document && kind() == PlistValue::Kind::Dictionary; }

std::string_view PlistNode::text() const {
    if (!isText()) return {};
    const PlistDocument::Node& node = m_document->m_nodes[m_index];
    return std::string_view(m_document->m_bytes.data() + node.textOffset, node.size);
}

size_t PlistNode::size() const {
    if (!m_document || isText()) return 0;
    return m_document->m_nodes[m_index].size;
}

PlistNode PlistNode::find(std::string_view key) const {
    if (!isDictionary()) return {};
    const auto& nodes = m_document->m_nodes;
    const char* bytes = m_document->m_bytes.data();
    uint32_t found = kNone;
    uint32_t child = m_index + 1;
    for (uint32_t i = 0; i < nodes[m_index].size; ++i, child = nodes[child].next) {
        const PlistDocument::Node& node = nodes[child];
        if (node.keyLength == key.size() && std::memcmp(bytes + node.keyOffset, key.data(), key.size()) == 0) {
            found = child;
        }
    }
    return found == kNone ? PlistNode() : PlistNode(m_document, found);
}

PlistNode PlistNode::at(size_t index) const {
    if (index >= size()) return {};
    const auto& nodes = m_document->m_nodes;
    uint32_t child = m_index + 1;
    for (size_t i = 0; i < index; ++i) child = nodes[child].next;
    return PlistNode(m_document, child);
}

std::string_view PlistNode::keyAt(size_t index) const { return isDictionary() ? at(index).key() : std::string_view(); }

PlistNode PlistNode::first() const { return size() > 0 ? PlistNode(m_document, m_index + 1) : PlistNode(); }

PlistNode PlistNode::next() const {
    if (!m_document) return {};
    const uint32_t sibling = m_document->m_nodes[m_index].next;
    return sibling != 0 ? PlistNode(m_document, sibling) : PlistNode();
}

std::string_view PlistNode::key() const {
    if (!m_document) return {};
    const PlistDocument::Node& node = m_document->m_nodes[m_index];
    return std::string_view(m_document->m_bytes.data() + node.keyOffset, node.keyLength);
}

namespace {

// The '<' that opens the element whose content starts at `content`: a scalar's or a key's text
// starts right after its start tag (<true/> and <false/> at their name), and decoding writes only
// from there on, so it is the last '<' before it (unless an attribute of the tag holds a '<', which
// XML forbids).
size_t startTagBefore(const std::string& bytes, size_t content) {
    const void* open = memrchr(bytes.data(), '<', content);
    return open ? size_t(static_cast<const char*>(open) - bytes.data()) : 0;
}

}  // namespace

size_t PlistNode::offset() const {
    if (!m_document) return 0;
    const PlistDocument::Node& node = m_document->m_nodes[m_index];
    return node.kind == PlistValue::Kind::Text ? startTagBefore(m_document->m_bytes, node.textOffset) : node.textOffset;
}

size_t PlistNode::keyOffset() const {
    if (!m_document || m_index == 0) return 0;
    const PlistDocument::Node& node = m_document->m_nodes[m_index];
    // an array item's key is empty at offset 0
    return node.keyOffset == 0 && node.keyLength == 0 ? 0 : startTagBefore(m_document->m_bytes, node.keyOffset);
}

PlistValue PlistNode::toValue() const {
    if (!m_document) return PlistValue::text("");
    const auto& nodes = m_document->m_nodes;
    const char* bytes = m_document->m_bytes.data();

    const auto makeValue = [&](const PlistDocument::Node& node) {
        PlistValue value;
        value.m_kind = node.kind;
        switch (node.kind) {
            case PlistValue::Kind::Text: value.m_text.assign(bytes + node.textOffset, node.size); break;
            case PlistValue::Kind::Dictionary: value.m_entries.reserve(node.size); break;
            case PlistValue::Kind::Array: value.m_items.reserve(node.size); break;
        }
        return value;
    };

    // Containers being filled. Their vectors were reserved to their full count, so a pointer to a
    // child stays valid while that child is filled. Large dictionaries index their keys to find a
    // repeated key without a quadratic scan.
    struct Open {
        PlistValue* value;
        uint32_t remaining;
        bool indexed;
        std::unordered_map<std::string_view, size_t> positions;  // key -> entry, when indexed
    };
    constexpr uint32_t kScanLimit = 16;

    PlistValue result = makeValue(nodes[m_index]);
    std::vector<Open> open;
    const uint32_t rootCount = nodes[m_index].size;
    if (!result.isText() && rootCount > 0) open.push_back({&result, rootCount, rootCount > kScanLimit, {}});
    for (uint32_t i = m_index + 1; !open.empty(); ++i) {
        const PlistDocument::Node& node = nodes[i];
        Open& top = open.back();
        PlistValue& container = *top.value;
        PlistValue* child = nullptr;
        if (container.isArray()) {
            container.m_items.push_back(makeValue(node));
            child = &container.m_items.back();
        } else {
            const std::string_view key(bytes + node.keyOffset, node.keyLength);
            PlistValue* existing = nullptr;
            if (!top.indexed) {
                existing = container.find(key);
            } else {
                const auto [it, fresh] = top.positions.try_emplace(key, container.m_entries.size());
                if (!fresh) existing = &container.m_entries[it->second].second;
            }
            if (existing) {
                *existing = makeValue(node);
                child = existing;
            } else {
                container.m_entries.emplace_back(std::string(key), makeValue(node));
                child = &container.m_entries.back().second;
            }
        }
        if (--top.remaining == 0) open.pop_back();  // `top` is gone from here on
        if (!child->isText() && node.size > 0) open.push_back({child, node.size, node.size > kScanLimit, {}});
    }
    return result;
}

PlistValue readDictionaryFile(const std::string& path) {
    const std::optional<PlistDocument> document = PlistDocument::readFile(path);
    if (!document || !document->root().isDictionary()) return PlistValue::dictionary();
    return document->root().toValue();
}

}  // namespace engine
