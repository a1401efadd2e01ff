/*
 * Turns findings and the totals of a check into text, one line at a time. One path builds the
 * plain line for people and editors, the other a JSON object whose free text passes through
 * jsonString, which leans on utf8Length to decide what may be copied. The summary counts the
 * findings by severity, then words the state of the packs. The functions keep no state and return
 * new strings, so they can be called in any order.
 */
#include "tools/check/FindingOutput.h"

#include <algorithm>
#include <cstdio>

#include "tools/check/Checker.h"

namespace check {

namespace {

const char* severityName(Severity severity) { return severity == Severity::Error ? "error" : "warning"; }

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
size_t utf8Length(const std::string& text, size_t at) {
    // Reading past the end gives 0, which is not a continuation byte, so a sequence cut off by the
    // end of the text counts as malformed.
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    const auto continues = [&](size_t i) { return (byte(i) & 0xC0) == 0x80; };
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only spell an ASCII character in two bytes, which
    // UTF-8 forbids.
    if (lead >= 0xC2 && lead <= 0xDF) return continues(at + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned second = byte(at + 1);
        // After E0 a second byte below A0 would encode a value that fits in two bytes, and after
        // ED one from A0 up would encode a surrogate, U+D800 to U+DFFF.
        const bool shortest = lead != 0xE0 || second >= 0xA0;
        const bool notSurrogate = lead != 0xED || second < 0xA0;
        return continues(at + 1) && continues(at + 2) && shortest && notSurrogate ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned second = byte(at + 1);
        // The same for four bytes: F0 needs 90 or more to be the shortest form, and F4 needs less
        // than 90 to stay within U+10FFFF.
        const bool inRange = (lead != 0xF0 || second >= 0x90) && (lead != 0xF4 || second < 0x90);
        return continues(at + 1) && continues(at + 2) && continues(at + 3) && inRange ? 4 : 0;
    }
    return 0;
}

}  // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        const size_t length = utf8Length(text, i);
        // Skips a single byte, so that decoding resumes at the next one: E2 82 41 gives two
        // replacements and then "A".
        if (length == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out + "\"";
}

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (const char c : name) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there, and
        // the letters of a UTF-8 name would be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string findingLine(const Finding& finding) {
    return finding.file + ":" + std::to_string(finding.line) + ": " + severityName(finding.severity) + ": " +
           finding.code + ": " + finding.message;
}

std::string summaryLine(const CheckReport& report) {
    const auto counted = [](size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    // Severity has two values, so the findings that are not errors are the warnings.
    const size_t errors = size_t(std::count_if(report.findings.begin(), report.findings.end(),
                                               [](const Finding& f) { return f.severity == Severity::Error; }));
    std::string line = "soundboard-check: " + counted(errors, "error") + ", " +
                       counted(report.findings.size() - errors, "warning") + "; ";
    const std::string catalogue = report.catalogues.size() > 1 ? "the catalogues name" : "the catalogue names";
    // The subtraction is unsigned and relies on packsChecked() not exceeding the number of packs.
    const size_t checked = report.packsChecked(), missing = report.packs.size() - checked;
    if (report.packs.empty()) return line + "no packs checked: " + catalogue + " no packs";
    // Has to precede the lines below, which dereference packsFolder.
    if (!report.packsFolder) return line + "no packs checked: no packs folder beside the catalogue and no --packs";
    if (checked == 0) {
        return line + "no packs checked: " +
               (missing == 1 ? "the pack " + catalogue + " is not in "
                             : "none of the " + std::to_string(missing) + " packs " + catalogue + " is in ") +
               *report.packsFolder;
    }
    line += counted(checked, "pack") + " checked in " + *report.packsFolder;
    return missing == 0 ? line : line + ", " + std::to_string(missing) + " missing";
}

std::string findingJson(const Finding& finding) {
    return "{\"file\": " + jsonString(finding.file) + ", \"line\": " + std::to_string(finding.line) +
           ", \"severity\": \"" + severityName(finding.severity) + "\", \"code\": " + jsonString(finding.code) +
           ", \"category\": " + jsonString(finding.category) + ", \"sound\": " + jsonString(finding.sound) +
           ", \"message\": " + jsonString(finding.message) + "}";
}

}  // namespace check
