// The property-list reader on any bytes, three ways: our full read, our depth-limited reads, and
// the pugixml reference. They must accept the same files, the full read must read what pugixml
// reads (but for the references PugixmlPlistReader.h names), and each depth-limited read must see
// what the full read sees down to its depth. Walking the nodes must stay inside the document, and
// each value must start at a '<' of the bytes, after its container's and its elder sibling's.
#include <cstdint>
#include <string>

#include "engine/io/PlistDocument.h"
#include "tests/engine/io/PugixmlPlistReader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

using engine::PlistDocument;
using engine::PlistNode;
using engine::PlistValue;

std::optional<PlistValue> valueOf(const std::optional<PlistDocument>& document) {
    if (!document) return std::nullopt;
    return document->root().toValue();
}

// Every node once, through the sibling walk, checking each container's count and offsets.
void walk(const PlistNode& root, const std::string& bytes) {
    fuzzcheck::check(root.offset() < bytes.size() && bytes[root.offset()] == '<', "the root starts at no '<'");
    std::vector<PlistNode> open{root};
    while (!open.empty()) {
        const PlistNode container = open.back();
        open.pop_back();
        size_t count = 0;
        size_t previous = container.offset();
        for (PlistNode entry = container.first(); entry; entry = entry.next(), ++count) {
            fuzzcheck::check(container.isDictionary() || entry.key().empty(), "an array item has a key");
            fuzzcheck::check(entry.offset() > previous && entry.offset() < bytes.size() && bytes[entry.offset()] == '<',
                             "a value starts at no '<' after its container's and its elder sibling's");
            previous = entry.offset();
            if (!entry.isText()) open.push_back(entry);
        }
        fuzzcheck::check(count == container.size(), "the walk and the count of a container disagree");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<PlistDocument> full = PlistDocument::parse(bytes);
    const std::optional<PlistValue> value = valueOf(full);
    fuzzcheck::check(testsupport::agreesWithPugixml(bytes, value, testsupport::readPlistWithPugixml(bytes)),
                     "the full read and pugixml read the bytes differently");
    if (full) walk(full->root(), bytes);

    // the depths the catalogue passes read at, with the first root entry, or "0", read in full
    const std::string entry = value && value->isDictionary() && value->size() > 0 ? value->entries()[0].first : "0";
    const std::optional<std::string_view> fullEntries[] = {std::nullopt, entry};
    for (size_t depth = 0; depth <= 3; ++depth) {
        for (const std::optional<std::string_view>& fullEntry : fullEntries) {
            const std::optional<PlistDocument> shallow = PlistDocument::parse(bytes, depth, fullEntry);
            fuzzcheck::check(shallow.has_value() == value.has_value(),
                             "a depth-limited read and the full read accept differently");
            if (!shallow) continue;
            fuzzcheck::check(shallow->root().toValue() == testsupport::cutAsDepthLimitedRead(*value, depth, fullEntry),
                             "a depth-limited read sees other values than the full read");
            walk(shallow->root(), bytes);
        }
    }
    return 0;
}
