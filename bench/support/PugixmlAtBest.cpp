#include "bench/support/PugixmlAtBest.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/io/PlistDocument.h"
#include "tests/engine/io/PugixmlPlistReader.h"

namespace {

// Escapes decoded; no whitespace-only texts, comments, processing instructions nor DOCTYPE kept,
// no CR LF conversion: none of them changes a value of a catalogue without CR, CDATA or texts of
// whitespace alone, which readsAsOurReader checks.
constexpr unsigned kFlags = pugi::parse_minimal | pugi::parse_escapes;

// Blocks touched when they are made and kept for the process: a parse after the first finds its
// pages mapped and warm.
class Arena {
public:
    void* allocate(size_t size) {
        size = (size + kAlignment - 1) / kAlignment * kAlignment;
        while (m_block < m_blocks.size() && m_used + size > m_blocks[m_block].size) {
            ++m_block;
            m_used = 0;
        }
        if (m_block == m_blocks.size()) m_blocks.push_back(Block::make(std::max(size, nextBlockSize())));
        void* memory = m_blocks[m_block].memory.get() + m_used;
        m_used += size;
        return memory;
    }
    void reset() {
        m_block = 0;
        m_used = 0;
    }

private:
    static constexpr size_t kAlignment = alignof(std::max_align_t);
    struct Block {
        static Block make(size_t size) {
            Block block{std::make_unique<char[]>(size), size};  // value-initialised: every page touched
            return block;
        }
        std::unique_ptr<char[]> memory;
        size_t size;
    };
    // 64 MiB, then as much again as all the blocks before
    size_t nextBlockSize() const {
        size_t total = 0;
        for (const Block& block : m_blocks) total += block.size;
        return std::max<size_t>(total, size_t(64) << 20);
    }

    std::vector<Block> m_blocks;
    size_t m_block = 0;
    size_t m_used = 0;
};

Arena& arena() {
    static Arena* shared = new Arena;
    return *shared;
}

void* allocate(size_t size) { return arena().allocate(size); }
void deallocate(void*) {}

bool installed = false;

// A document in the arena, which starts again when the document is gone.
class Parse {
public:
    Parse() = default;
    ~Parse() {
        m_document.reset();
        arena().reset();
    }
    pugi::xml_document& document() { return *m_document; }

private:
    std::unique_ptr<pugi::xml_document> m_document = std::make_unique<pugi::xml_document>();
};

}  // namespace

const char* PugixmlAtBest::description() {
    return "pugixml at its best: warm arena (allocated and touched once, kept between parses), "
           "flags parse_minimal | parse_escapes, encoding given as UTF-8";
}

PugixmlAtBest::PugixmlAtBest() {
    if (installed) {
        std::fprintf(stderr, "PugixmlAtBest: only one at a time\n");
        std::abort();
    }
    installed = true;
    pugi::set_memory_management_functions(allocate, deallocate);
}

PugixmlAtBest::~PugixmlAtBest() {
    pugi::set_memory_management_functions(std::malloc, std::free);
    installed = false;
}

bool PugixmlAtBest::parse(const std::string& bytes) {
    Parse parse;
    return bool(parse.document().load_buffer(bytes.data(), bytes.size(), kFlags, pugi::encoding_utf8));
}

bool PugixmlAtBest::parseFile(const std::string& path) {
    Parse parse;
    return bool(parse.document().load_file(path.c_str(), kFlags, pugi::encoding_utf8));
}

void PugixmlAtBest::checkReadsAsOurReader(const std::string& bytes) {
    const std::optional<engine::PlistDocument> ours = engine::PlistDocument::parse(bytes);
    Parse parse;
    const bool parsed = parse.document().load_buffer(bytes.data(), bytes.size(), kFlags, pugi::encoding_utf8);
    const pugi::xml_node value = parse.document().child("plist").first_child();
    std::optional<engine::PlistValue> theirs;
    if (parsed && value && !value.next_sibling()) theirs = testsupport::pugixmlplist::readValue(value, 0);
    if (!ours || !theirs || *theirs != ours->root().toValue()) {
        std::fprintf(stderr, "pugixml and our reader read the catalogue differently\n");
        std::exit(1);
    }
}
