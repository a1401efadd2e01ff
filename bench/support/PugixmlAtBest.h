#pragma once

#include <string>

// pugixml set up at its best, the reference the benches hold our reader and the app against:
// every allocation comes from a bump arena that is allocated and touched once and kept between
// parses (freeing is a no-op; the arena starts again once a document is gone), and the parse
// flags are the fastest that read a property list's values as ours reads them. One at a time:
// pugixml's allocator is global.
class PugixmlAtBest {
public:
    // How the reference is set up, for a bench's output.
    static const char* description();

    PugixmlAtBest();
    ~PugixmlAtBest();  // gives pugixml its own allocator back
    PugixmlAtBest(const PugixmlAtBest&) = delete;
    PugixmlAtBest& operator=(const PugixmlAtBest&) = delete;

    // One parse of bytes in memory (copied into the arena, as our reader copies them), the
    // document dropped after it; false when they do not parse.
    bool parse(const std::string& bytes);
    // One parse of a file, read into the arena.
    bool parseFile(const std::string& path);
    // Exits with a message unless this parse reads the same property-list value from the bytes as
    // our reader does: the check that makes its times a reference, made once before timing.
    void checkReadsAsOurReader(const std::string& bytes);
};
