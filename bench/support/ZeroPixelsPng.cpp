#include "bench/support/ZeroPixelsPng.h"

#include <zlib.h>

#include <vector>

#include "bench/support/BenchApp.h"
#include "tests/support/TestSupport.h"

namespace bench {

namespace {

// Runs deflate on what the stream holds until it asks for no more room, appending its output.
void deflateInto(z_stream& stream, int flush, std::string& compressed) {
    unsigned char out[1 << 16];
    do {
        stream.next_out = out;
        stream.avail_out = sizeof out;
        if (deflate(&stream, flush) == Z_STREAM_ERROR) fail("deflate failed");
        compressed.append(reinterpret_cast<const char*>(out), sizeof out - stream.avail_out);
    } while (stream.avail_out == 0);
}

}  // namespace

std::string zeroPixelsPng(uint32_t width, uint32_t height) {
    // a row is its filter byte (none) and four bytes a pixel, all zero
    std::vector<unsigned char> row(1 + size_t(width) * 4, 0);
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) fail("deflateInit failed");
    std::string compressed;
    for (uint32_t y = 0; y < height; ++y) {
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        deflateInto(stream, Z_NO_FLUSH, compressed);
    }
    deflateInto(stream, Z_FINISH, compressed);
    deflateEnd(&stream);
    return testsupport::rgbaPng(width, height, compressed);
}

}  // namespace bench
