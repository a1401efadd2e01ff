#include "engine/render/PngFile.h"

#include <zlib.h>

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

namespace {

// Where the decoder reads from: a file, or bytes in memory.
struct Source {
    std::FILE* file = nullptr;
    std::string_view bytes;
    size_t at = 0;
};

void readSource(png_structp png, png_bytep into, size_t length) {
    auto& source = *static_cast<Source*>(png_get_io_ptr(png));
    size_t got = 0;
    if (source.file) {
        got = std::fread(into, 1, length, source.file);
    } else {
        got = std::min(length, source.bytes.size() - source.at);
        std::memcpy(into, source.bytes.data() + source.at, got);
        source.at += got;
    }
    if (got != length) png_error(png, "the file ends early");
}

// What one decoding holds; libpng jumps out of its calls on an error, past no destructor of this.
struct Decoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    SdlSurface pixels;
    std::vector<png_bytep> rows;

    ~Decoding() { png_destroy_read_struct(&png, &info, nullptr); }
};

void failed(png_structp png, png_const_charp message) {
    static_cast<Decoding*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// a picture decodes whatever an ancillary chunk warns of
void warned(png_structp, png_const_charp) {}

// Only plain data lives here: a jump back to setjmp leaves nothing to destroy.
bool decodeInto(Decoding& decoding) {
    png_structp png = decoding.png;
    png_infop info = decoding.info;
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kLongestSide, kLongestSide);
    png_read_info(png, info);
    const PixelSize size{png_get_image_width(png, info), png_get_image_height(png, info)};
    if (pastPixelBudget(size)) {
        decoding.error = std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels, past the " +
                         std::to_string(kPixelBudget) + " the engine decodes";
        return false;
    }
    // every kind widened to 8-bit RGBA, as the renderer takes it
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    decoding.pixels.reset(
        SDL_CreateRGBSurfaceWithFormat(0, int(size.width), int(size.height), 32, SDL_PIXELFORMAT_RGBA32));
    if (!decoding.pixels) {
        decoding.error = SDL_GetError();
        return false;
    }
    decoding.rows.resize(size.height);
    for (uint32_t y = 0; y < size.height; ++y) {
        decoding.rows[y] = static_cast<png_bytep>(decoding.pixels->pixels) + size_t(y) * size_t(decoding.pixels->pitch);
    }
    // what follows the pixels is not read: a picture whose end is cut after them still shows
    png_read_image(png, decoding.rows.data());
    return true;
}

SdlSurface decode(Source& source, std::string& error) {
    png_byte signature[8];
    const size_t signatureBytes = source.file ? std::fread(signature, 1, sizeof signature, source.file)
                                              : std::min(sizeof signature, source.bytes.size());
    if (!source.file) std::memcpy(signature, source.bytes.data(), signatureBytes);
    source.at = signatureBytes;
    if (!isPng(std::string_view(reinterpret_cast<const char*>(signature), signatureBytes))) {
        error = "not a PNG";
        return nullptr;
    }
    Decoding decoding;
    decoding.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, failed, warned);
    if (decoding.png) decoding.info = png_create_info_struct(decoding.png);
    if (!decoding.info) {
        error = "out of memory";
        return nullptr;
    }
    png_set_read_fn(decoding.png, &source, readSource);
    png_set_sig_bytes(decoding.png, sizeof signature);
    if (!decodeInto(decoding)) {
        error = decoding.error;
        return nullptr;
    }
    return std::move(decoding.pixels);
}

// A screenshot's rows are deflated in bands, each on a thread of its own. A band's stream ends on a
// byte boundary (a sync flush; the last band's ends the stream), so the bands joined in order are one
// zlib stream, whose checksum is the bands' checksums combined.
struct Band {
    int firstRow = 0, rows = 0;
    bool last = false;
    uLong adler = 1;   // of the band's filtered rows
    size_t bytes = 0;  // the filtered rows' length
    std::vector<unsigned char> out;
    bool deflated = false;
};

// enough rows that a band's thread pays for itself; a 450 x 800 frame takes 8 bands
constexpr int kRowsPerBand = 100;
constexpr unsigned kMostBands = 8;
// the speed-for-size balance libpng's fast mode strikes
constexpr int kLevel = 3;

std::vector<Band> bandsOf(int height) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int count = std::max(1, std::min({height / kRowsPerBand, int(cores), int(kMostBands)}));
    std::vector<Band> bands(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bands[size_t(i)].firstRow = height * i / count;
        bands[size_t(i)].rows = height * (i + 1) / count - bands[size_t(i)].firstRow;
    }
    bands.back().last = true;
    return bands;
}

// Each row as PNG filters it (type 0, none: a flat frame deflates as well without one), its pixels
// from ARGB words to the R, G, B, A bytes of PNG's order, one row at a time while it is in the cache.
void deflateBand(const SDL_Surface& frame, Band& band) {
    std::vector<unsigned char> row(1 + 4 * size_t(frame.w));
    band.bytes = row.size() * size_t(band.rows);
    z_stream stream{};
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    // a flat frame deflates to a few bytes a row: what comes out is kept in a small piece at a time
    unsigned char piece[16384];
    int result = Z_OK;
    for (int y = 0; y < band.rows && result == Z_OK; ++y) {
        const auto* pixel = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(frame.pixels) +
                                                              size_t(band.firstRow + y) * size_t(frame.pitch));
        unsigned char* to = row.data() + 1;
        for (int x = 0; x < frame.w; ++x, to += 4) {
            to[0] = static_cast<unsigned char>(pixel[x] >> 16);
            to[1] = static_cast<unsigned char>(pixel[x] >> 8);
            to[2] = static_cast<unsigned char>(pixel[x]);
            to[3] = static_cast<unsigned char>(pixel[x] >> 24);
        }
        band.adler = adler32(band.adler, row.data(), uInt(row.size()));
        stream.next_in = row.data();
        stream.avail_in = uInt(row.size());
        const int flush = y + 1 < band.rows ? Z_NO_FLUSH : band.last ? Z_FINISH : Z_SYNC_FLUSH;
        do {
            stream.next_out = piece;
            stream.avail_out = sizeof piece;
            result = deflate(&stream, flush);
            // no progress: the piece filled up exactly last time
            if (result == Z_BUF_ERROR) result = Z_OK;
            band.out.insert(band.out.end(), piece, stream.next_out);
        } while (result == Z_OK && stream.avail_out == 0);
    }
    band.deflated = result == (band.last ? Z_STREAM_END : Z_OK);
    deflateEnd(&stream);
}

void putBigEndian(std::vector<unsigned char>& to, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) to.push_back(static_cast<unsigned char>(value >> shift));
}

bool writeChunk(std::FILE* file, const char* type, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> chunk;
    chunk.reserve(12 + data.size());
    putBigEndian(chunk, uint32_t(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // the checksum covers the type and the data
    putBigEndian(chunk, uint32_t(crc32(0, chunk.data() + 4, uInt(chunk.size() - 4))));
    return std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
}

// The signature, the header (8-bit RGBA, not interlaced), the pixels in one IDAT and the end.
bool writeChunks(std::FILE* file, const SDL_Surface& frame, const std::vector<Band>& bands) {
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    putBigEndian(header, uint32_t(frame.w));
    putBigEndian(header, uint32_t(frame.h));
    header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB_ALPHA, 0, 0, 0});
    // zlib's header: deflate with a 32 KB window, at a middling level
    std::vector<unsigned char> pixels = {0x78, 0x5e};
    uLong adler = 1;
    for (const Band& band : bands) {
        pixels.insert(pixels.end(), band.out.begin(), band.out.end());
        adler = adler32_combine(adler, band.adler, z_off_t(band.bytes));
    }
    putBigEndian(pixels, uint32_t(adler));
    return std::fwrite(kSignature, 1, sizeof kSignature, file) == sizeof kSignature &&
           writeChunk(file, "IHDR", header) && writeChunk(file, "IDAT", pixels) && writeChunk(file, "IEND", {});
}

}  // namespace

bool writePng(const SDL_Surface& frame, const std::string& path, std::string& error) {
    if (frame.format->format != SDL_PIXELFORMAT_ARGB8888) {
        error = "the frame is not ARGB8888";
        return false;
    }
    std::vector<Band> bands = bandsOf(frame.h);
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < bands.size(); ++i) {
        try {
            helpers.emplace_back(deflateBand, std::cref(frame), std::ref(bands[i]));
        } catch (const std::system_error&) {
            deflateBand(frame, bands[i]);  // no thread to spare: this one does it
        }
    }
    deflateBand(frame, bands[0]);
    for (std::thread& helper : helpers) helper.join();
    if (!std::all_of(bands.begin(), bands.end(), [](const Band& band) { return band.deflated; })) {
        error = "out of memory";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = writeChunks(file, frame, bands);
    const int writeError = errno;
    if (std::fclose(file) == 0 && written) return true;
    error = std::strerror(written ? errno : writeError);
    std::remove(path.c_str());
    return false;
}

bool isPng(std::string_view head) {
    return head.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(head.data()), 0, 8) == 0;
}

SdlSurface readPng(const std::string& path, std::string& error) {
    Source source;
    source.file = std::fopen(path.c_str(), "rb");
    if (!source.file) {
        error = std::strerror(errno);
        return nullptr;
    }
    SdlSurface pixels = decode(source, error);
    std::fclose(source.file);
    return pixels;
}

SdlSurface decodePng(std::string_view bytes, std::string& error) {
    Source source;
    source.bytes = bytes;
    return decode(source, error);
}

}  // namespace engine
