/*
 * Converts text between native UTF-8 and the UTF-16 that Java strings use, one code point at a
 * time. Towards Java, nextCodePoint decodes and utf8ToUtf16 writes one or two units; back again,
 * utf16ToUtf8 joins surrogate pairs and appendUtf8 writes one to four bytes. Malformed input does
 * not stop a conversion: a replacement character goes out and reading continues.
 */
#include "engine/jni/JniStrings.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point at `at`, advancing past it; malformed or overlong sequences and surrogates give
// the replacement character and skip one byte.
char32_t nextCodePoint(const std::string& s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits give the length; 0 marks a byte that cannot start a sequence, such
    // as a continuation byte.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 1) return s[at++];
    // Checked before the loop below, which reads up to length - 1 bytes past the lead with no
    // bounds check of its own.
    if (length == 0 || at + size_t(length) > s.size()) {
        ++at;
        return kReplacement;
    }
    // The mask strips the length bits: 0xE2 leaves 2, and 0x82 0xAC then bring it to 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + size_t(i)) & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(at + size_t(i)) & 0x3F);
    }
    // Indexed by length; a smaller value would have fitted a shorter sequence, as 0xC0 0x80 does
    // for 0.
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += size_t(length);
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    // Enough for any input, since no byte yields more than one unit.
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, at);
        if (cp < 0x10000) {
            out += char16_t(cp);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction: 0x3D on top and 0x200 below, giving
            // 0xD83D 0xDE00.
            out += char16_t(0xD800 + ((cp - 0x10000) >> 10));
            out += char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* utf16, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // The increment consumes the low half, so the loop does not meet it again as an
            // unpaired surrogate.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;  // an unpaired surrogate
        }
        appendUtf8(out, cp);
    }
    return out;
}

jstring toJavaString(JNIEnv* env, const std::string& utf8) {
    const std::u16string utf16 = utf8ToUtf16(utf8);
    // The length is passed explicitly, so a NUL inside the text does not end it.
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), jsize(utf16.size()));
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) return "";
    std::string result = utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), size_t(length));
    env->ReleaseStringChars(text, chars);
    return result;
}

}  // namespace engine
