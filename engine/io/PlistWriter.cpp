#include "engine/io/PlistWriter.h"

#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// & < > would be markup; a raw CR would come back as LF (XML end-of-line handling) and a raw NUL is
// not allowed in XML at all, so both go as character references.
void appendEscaped(std::string& out, std::string_view text) {
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* replacement = nullptr;
        switch (text[i]) {
            case '&': replacement = "&amp;"; break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '\r': replacement = "&#13;"; break;
            case '\0': replacement = "&#0;"; break;
            default: continue;
        }
        out.append(text.data() + plain, i - plain);
        out.append(replacement);
        plain = i + 1;
    }
    out.append(text.data() + plain, text.size() - plain);
}

void appendElement(std::string& out, std::string_view name, std::string_view text, size_t depth) {
    out.append(depth, '\t');
    out += '<';
    out += name;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

}  // namespace

std::string writePlist(const PlistValue& value) {
    std::string out(kHeader);

    // open containers and the index of their next child; an explicit stack, so any depth is fine
    struct Open {
        const PlistValue* container;
        size_t next;
    };
    std::vector<Open> open;

    // writes one value at the depth of open.size(); opens it when it is a non-empty container
    auto writeValue = [&](const PlistValue& v) {
        const size_t depth = open.size();
        if (v.isText()) {
            appendElement(out, "string", v.asText(), depth);
            return;
        }
        const std::string_view name = v.isDictionary() ? "dict" : "array";
        out.append(depth, '\t');
        out += '<';
        out += name;
        if (v.size() == 0) {
            out += "/>\n";
            return;
        }
        out += ">\n";
        open.push_back({&v, 0});
    };

    writeValue(value);
    while (!open.empty()) {
        Open& top = open.back();
        const PlistValue& container = *top.container;
        if (top.next == container.size()) {
            open.pop_back();
            out.append(open.size(), '\t');
            out += container.isDictionary() ? "</dict>\n" : "</array>\n";
            continue;
        }
        const size_t index = top.next++;
        if (container.isDictionary()) {
            const PlistValue::Entry& entry = container.entries()[index];
            appendElement(out, "key", entry.first, open.size());
            writeValue(entry.second);  // may grow `open`: `top` is not used after this
        } else {
            writeValue(container.items()[index]);
        }
    }
    out += "</plist>\n";
    return out;
}

}  // namespace engine
