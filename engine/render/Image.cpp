// PNG and JPEG decoding and encoding. libpng and libjpeg report errors by longjmp: every function that calls
// setjmp keeps its state in a struct reached through an unchanging pointer and creates no C++ object with a
// destructor, so a jump back skips nothing that needed to run.
#include "engine/render/Image.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>
#include <cstdio>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/AssetFile.h"

namespace engine {

namespace {

// Converts pictures between PNG or JPEG bytes and one in-memory form, 8-bit RGBA rows from the top
// without padding. Loading goes from initWithImageFile to initWithImageData, which picks decodePng
// or decodeJpeg by the leading bytes; saving goes from saveToFile through encodePNG or encodeJPEG.
// Each codec is split in two: an outer function owns the state and the cleanup, and an inner
// "Rows" function holds the setjmp and the library calls. sizeAcceptable limits the size before
// pixel memory is reserved, and a failed load leaves the image empty.
bool sizeAcceptable(unsigned long width, unsigned long height, char* reason, size_t reasonSize) {
    if (width == 0 || height == 0) {
        std::snprintf(reason, reasonSize, "it declares an empty size of %lux%lu", width, height);
        return false;
    }
    // The product is formed in 64 bits because unsigned long may have 32: 65536 x 65536 x 4 would
    // wrap to 0 there and pass. The side limits are tested first, which keeps the product small.
    if (width > static_cast<unsigned long>(Image::MAX_SIDE) ||
        height > static_cast<unsigned long>(Image::MAX_SIDE) ||
        static_cast<unsigned long long>(width) * height * 4 > Image::MAX_BYTES) {
        std::snprintf(reason, reasonSize, "its declared size of %lux%lu is too large", width, height);
        return false;
    }
    return true;
}

// ---- PNG ---------------------------------------------------------------------------------------------

struct PngDecode {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // Borrowed from the caller, who must keep the bytes alive until decodePng returns.
    const uint8_t* data = nullptr;
    size_t size = 0;
    // Bytes already handed to libpng; stays at or below `size`.
    size_t offset = 0;
    std::vector<uint8_t>* pixels = nullptr;
    // Lives in the state and not in decodePngRows, so a jump back there skips no destructor.
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    char reason[256] = {0};
};

// libpng requires its error handler not to return, so this jumps to the setjmp in decodePngRows. A
// reason already recorded is kept.
void pngError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngDecode*>(png_get_error_ptr(png));
    if (state && state->reason[0] == '\0') {
        std::snprintf(state->reason, sizeof(state->reason), "%s", message);
    }
    png_longjmp(png, 1);
}

// Warnings are dropped and decoding goes on; a null handler would make libpng use its own, which
// prints to stderr.
void pngWarning(png_structp, png_const_charp) {}

// Feeds libpng from memory instead of a FILE.
void pngRead(png_structp png, png_bytep out, png_size_t count) {
    auto* state = static_cast<PngDecode*>(png_get_io_ptr(png));
    // Compared against what is left, which cannot wrap: with 100 bytes, offset 96 and a request
    // for 8, 8 > 4 stops the read. png_error does not return, so the copy below is not reached.
    if (count > state->size - state->offset) {
        png_error(png, "the data ends early");
    }
    std::memcpy(out, state->data + state->offset, count);
    state->offset += count;
}

// Runs the libpng calls that may jump. False comes either from a jump or from a check here; both
// leave the reason in the state, which decodePng reads.
bool decodePngRows(PngDecode* state) {
    // Must precede the calls below, since an error raised by any of them lands here.
    if (setjmp(png_jmpbuf(state->png))) {
        return false;
    }
    png_set_read_fn(state->png, state, pngRead);
    // Makes libpng itself refuse a header with a longer side; sizeAcceptable then adds the limit
    // on total bytes.
    png_set_user_limits(state->png, Image::MAX_SIDE, Image::MAX_SIDE);
    png_read_info(state->png, state->info);
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(state->png, state->info, &state->width, &state->height, &bitDepth, &colorType, &interlace,
                 nullptr, nullptr);
    if (!sizeAcceptable(state->width, state->height, state->reason, sizeof(state->reason))) {
        return false;
    }
    // Everything becomes 8-bit RGBA.
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        // The conversions build on each other: palette entries become RGB, grey of 1, 2 or 4 bits
        // becomes 8, a transparent colour becomes an alpha channel, 16 bits become 8, and grey
        // becomes RGB.
        png_set_palette_to_rgb(state->png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) {
        png_set_expand_gray_1_2_4_to_8(state->png);
    }
    if (png_get_valid(state->png, state->info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(state->png);
    }
    if (bitDepth == 16) {
        png_set_strip_16(state->png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(state->png);
    }
    // Adds an opaque alpha byte to pixels that have none; pictures which already carry alpha keep
    // theirs.
    png_set_filler(state->png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run the several passes of an interlaced picture over the same rows.
    png_set_interlace_handling(state->png);
    // Applies the conversions requested above to `info`; before this call png_get_rowbytes would
    // still describe the stored layout.
    png_read_update_info(state->png, state->info);
    const size_t rowBytes = static_cast<size_t>(state->width) * 4;
    // Keeps libpng from writing past a row: a picture 3 pixels wide must give exactly 12 bytes.
    if (png_get_rowbytes(state->png, state->info) != rowBytes) {
        std::snprintf(state->reason, sizeof(state->reason), "its pixel layout cannot be converted to RGBA8");
        return false;
    }
    state->pixels->resize(rowBytes * state->height);
    state->rows.resize(state->height);
    for (png_uint_32 y = 0; y < state->height; ++y) {
        // Each entry points into `pixels`, which must not be resized again until the rows are
        // read.
        state->rows[y] = state->pixels->data() + rowBytes * y;
    }
    png_read_image(state->png, state->rows.data());
    return true;
}

// Owns the libpng structures around decodePngRows. `width` and `height` are written on success
// alone, `reason` on failure.
bool decodePng(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int& width, int& height,
               std::string& reason) {
    PngDecode state;
    state.data = data;
    state.size = size;
    state.pixels = &pixels;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, pngError, pngWarning);
    if (state.png) {
        state.info = png_create_info_struct(state.png);
    }
    bool ok = state.png && state.info && decodePngRows(&state);
    // Runs on both outcomes and accepts structures that were not created.
    png_destroy_read_struct(&state.png, &state.info, nullptr);
    if (!ok) {
        // No recorded reason means that a libpng structure came back null before any row was
        // decoded.
        reason = state.reason[0] ? state.reason : "libpng could not start";
        // A jump in the middle of reading leaves rows half filled, so they are thrown away.
        pixels.clear();
        return false;
    }
    width = static_cast<int>(state.width);
    height = static_cast<int>(state.height);
    return true;
}

// Shared by encodePngRows and the callbacks. The containers are borrowed from encodePNG, which
// does not call setjmp itself, so a jump does not skip their destructors.
struct PngEncode {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t>* out = nullptr;
    const std::vector<png_bytep>* rows = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    char reason[256] = {0};
};

// As in decoding, the handler must not return; it jumps to the setjmp in encodePngRows.
void pngEncodeError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngEncode*>(png_get_error_ptr(png));
    std::snprintf(state->reason, sizeof(state->reason), "%s", message);
    png_longjmp(png, 1);
}

// Called by libpng for each piece of output; the file builds up in `out` in order.
void pngWrite(png_structp png, png_bytep data, png_size_t count) {
    auto* state = static_cast<PngEncode*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + count);
}

// Nothing is buffered here. Passing null instead would select libpng's own flush, which treats the
// io pointer as a FILE.
void pngFlush(png_structp) {}

// Writes rows that encodePNG has already laid out in the channel count of colorType; a mismatch
// would make libpng read the wrong number of bytes per row.
bool encodePngRows(PngEncode* state) {
    if (setjmp(png_jmpbuf(state->png))) {
        return false;
    }
    png_set_write_fn(state->png, state, pngWrite, pngFlush);
    png_set_IHDR(state->png, state->info, state->width, state->height, 8, state->colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(state->png, state->info);
    // The cast is for libpng's signature; no transformation is set, and the rows are just read.
    png_write_image(state->png, const_cast<png_bytepp>(state->rows->data()));
    png_write_end(state->png, state->info);
    return true;
}

// ---- JPEG --------------------------------------------------------------------------------------------

struct JpegError {
    // Must stay the first member: libjpeg hands the callbacks a jpeg_error_mgr pointer, and they
    // cast it back to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    // libjpeg's own text, which encodeJPEG logs as it stands.
    char message[JMSG_LENGTH_MAX];
    // The wording for a failed decode; the extra 64 bytes leave room for the words put around a
    // full-length message.
    char reason[JMSG_LENGTH_MAX + 64];
};

// Every way out of a failed decode: the reason is kept and the decode unwinds to its setjmp.
[[noreturn]] void jpegRefuse(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

// libjpeg's fatal-error hook for decoding and encoding. It must not return, since libjpeg would
// then carry on in a broken state.
void jpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    const int code = info->err->msg_code;
    // Beyond its memory limit libjpeg turns to temporary storage, and a build without any reports
    // JERR_NO_BACKING_STORE. Both codes therefore mean too much memory and get one message.
    if (code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY) {
        std::snprintf(error->reason, sizeof(error->reason),
                      "decoding it would take more than %zu MB of memory",
                      Image::MAX_DECODER_BYTES / (1024u * 1024u));
    } else {
        std::snprintf(error->reason, sizeof(error->reason), "%s", error->message);
    }
    jpegRefuse(info);
}

// Level -1 messages are warnings about damaged data (a premature end, a bad Huffman code); libjpeg would
// carry on and fill the rest with grey, so the picture is refused at the first. Bytes between segments
// (before a marker) are the one exception: the picture's data is whole, so they are skipped, as a baseline
// picture's are when they stand before its end.
void jpegEmitMessage(j_common_ptr info, int level) {
    // Levels from 0 up are trace messages and need no action.
    if (level >= 0 || info->err->msg_code == JWRN_EXTRANEOUS_DATA) {
        return;
    }
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::snprintf(error->reason, sizeof(error->reason), "its data is damaged (%s)", error->message);
    jpegRefuse(info);
}

// Called while libjpeg reads: a progressive picture that repeats scans would otherwise hold the decoding
// thread for as many passes over its coefficients as it has scans.
void jpegProgress(j_common_ptr info) {
    // Valid because decodeJpegRows is where this monitor is installed, so `info` belongs to a
    // decompressor.
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    // A picture with exactly MAX_JPEG_SCANS scans still passes; the next scan is refused while the
    // input is being read.
    if (decompress->input_scan_number > Image::MAX_JPEG_SCANS) {
        auto* error = reinterpret_cast<JpegError*>(info->err);
        std::snprintf(error->reason, sizeof(error->reason), "it has more than %d scans",
                      Image::MAX_JPEG_SCANS);
        jpegRefuse(info);
    }
}

// State of one decode, owned by decodeJpeg and reached by decodeJpegRows through a pointer, so its
// values survive a jump.
struct JpegDecode {
    jpeg_decompress_struct info;
    JpegError error;
    jpeg_progress_mgr progress;
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::vector<uint8_t>* pixels = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    // Tells decodeJpeg whether `info` was initialised and has to be destroyed.
    bool created = false;
    char reason[JMSG_LENGTH_MAX + 64] = {0};
};

// Runs the libjpeg calls that may jump. On failure `reason` comes from sizeAcceptable, from a
// check here, or is copied from the error state after a jump.
bool decodeJpegRows(JpegDecode* state) {
    // The error manager and the jump target must be in place before jpeg_create_decompress, which
    // can already report errors.
    state->info.err = jpeg_std_error(&state->error.manager);
    state->error.manager.error_exit = jpegErrorExit;
    state->error.manager.emit_message = jpegEmitMessage;
    state->error.message[0] = '\0';
    state->error.reason[0] = '\0';
    if (setjmp(state->error.jump)) {
        std::snprintf(state->reason, sizeof(state->reason), "%s", state->error.reason);
        return false;
    }
    jpeg_create_decompress(&state->info);
    state->created = true;
    // A progressive picture keeps every coefficient (two bytes per sample) while it is read.
    state->info.mem->max_memory_to_use = static_cast<long>(Image::MAX_DECODER_BYTES);
    state->progress.progress_monitor = jpegProgress;
    // jpeg_create_decompress clears the struct except for a few fields such as `err`, so a monitor
    // installed earlier would be lost.
    state->info.progress = &state->progress;
    jpeg_mem_src(&state->info, state->data, static_cast<unsigned long>(state->size));
    // TRUE makes a stream that holds tables but no picture an error.
    jpeg_read_header(&state->info, TRUE);
    // Judged from the header alone, before jpeg_start_decompress allocates its working buffers.
    if (!sizeAcceptable(state->info.image_width, state->info.image_height, state->reason,
                        sizeof(state->reason))) {
        return false;
    }
    if (state->info.jpeg_color_space == JCS_CMYK || state->info.jpeg_color_space == JCS_YCCK) {
        std::snprintf(state->reason, sizeof(state->reason), "CMYK pictures are not supported");
        return false;
    }
    // A libjpeg-turbo colour space: it writes four bytes per pixel with alpha 255, so rows land in
    // the final layout without a second pass.
    state->info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&state->info);
    // The row arithmetic below assumes 4 bytes per pixel; any other count would not match the
    // buffer.
    if (state->info.output_components != 4) {
        std::snprintf(state->reason, sizeof(state->reason), "its colours cannot be converted to RGBA8");
        return false;
    }
    state->width = state->info.output_width;
    state->height = state->info.output_height;
    const size_t rowBytes = static_cast<size_t>(state->width) * 4;
    state->pixels->resize(rowBytes * state->height);
    // jpeg_read_scanlines advances output_scanline. In a picture 100 pixels wide, row 3 goes to
    // byte 1200. Data that ends early raises a warning, which jpegEmitMessage turns into a
    // refusal, so the rest is not filled in.
    while (state->info.output_scanline < state->info.output_height) {
        JSAMPROW row = state->pixels->data() + rowBytes * state->info.output_scanline;
        jpeg_read_scanlines(&state->info, &row, 1);
    }
    return true;
}

// Owns the decompressor around decodeJpegRows and destroys it after success and failure alike.
// `width` and `height` are written on success alone.
bool decodeJpeg(const uint8_t* data, size_t size, std::vector<uint8_t>& pixels, int& width, int& height,
                std::string& reason) {
    JpegDecode state;
    state.data = data;
    state.size = size;
    state.pixels = &pixels;
    const bool ok = decodeJpegRows(&state);
    if (state.created) {
        jpeg_destroy_decompress(&state.info);
    }
    if (!ok) {
        reason = state.reason;
        pixels.clear();
        return false;
    }
    width = static_cast<int>(state.width);
    height = static_cast<int>(state.height);
    return true;
}

// State of one encode. The null `buffer` and zero `size` tell libjpeg to allocate the output
// itself; encodeJPEG frees it.
struct JpegEncode {
    jpeg_compress_struct info;
    JpegError error;
    const std::vector<uint8_t>* rgb = nullptr;
    unsigned width = 0;
    unsigned height = 0;
    int quality = 90;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool created = false;
};

// Runs the libjpeg calls that may jump. False means that a jump came back, with the text in
// error.message.
bool encodeJpegRows(JpegEncode* state) {
    state->info.err = jpeg_std_error(&state->error.manager);
    state->error.manager.error_exit = jpegErrorExit;
    state->error.message[0] = '\0';
    if (setjmp(state->error.jump)) {
        return false;
    }
    jpeg_create_compress(&state->info);
    state->created = true;
    // libjpeg enlarges the output as needed; `buffer` and `size` hold the final result after
    // jpeg_finish_compress.
    jpeg_mem_dest(&state->info, &state->buffer, &state->size);
    state->info.image_width = state->width;
    state->info.image_height = state->height;
    state->info.input_components = 3;
    state->info.in_color_space = JCS_RGB;
    // Needs in_color_space set beforehand, and resets the compression settings, so the quality has
    // to follow it.
    jpeg_set_defaults(&state->info);
    // TRUE keeps the quantisation values within the 8-bit range of baseline JPEG, which matters at
    // low quality.
    jpeg_set_quality(&state->info, state->quality, TRUE);
    jpeg_start_compress(&state->info, TRUE);
    const size_t rowBytes = static_cast<size_t>(state->width) * 3;
    // jpeg_write_scanlines advances next_scanline, one row of width * 3 bytes at a time.
    while (state->info.next_scanline < state->info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(state->rgb->data() + rowBytes * state->info.next_scanline);
        jpeg_write_scanlines(&state->info, &row, 1);
    }
    jpeg_finish_compress(&state->info);
    return true;
}

// Ignores case in `text`, so "Shot.PNG" ends with ".png". `ending` must be given in lower case
// because it is compared as it stands.
bool endsWith(const std::string& text, const char* ending) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const size_t n = std::strlen(ending);
    // The length test comes first, as the subtraction would wrap for a text shorter than the
    // ending.
    return lower.size() >= n && lower.compare(lower.size() - n, n, ending) == 0;
}

}  // namespace

Image::Image() = default;
Image::~Image() = default;

// Every init method starts with this, so a refused input does not leave the previous picture in
// place.
void Image::reset() {
    _pixels.clear();
    _width = 0;
    _height = 0;
    _format = Format::UNKNOWN;
    _premultiplied = false;
}

// Resolves the name, reads the whole file and passes it to initWithImageData. A decoding failure
// gives two log lines: the reason from there and the path from here.
bool Image::initWithImageFile(const std::string& path) {
    reset();
    const std::string fullPath = resolveAssetPath(path);
    std::vector<uint8_t> bytes;
    if (fullPath.empty()) {
        log("Cannot load the picture %s: the file is missing.", path.c_str());
        return false;
    }
    if (!readAssetFile(fullPath, bytes)) {
        log("Cannot load the picture %s: the file cannot be read.", path.c_str());
        return false;
    }
    // readAssetFile counts an empty file as read, so it is caught here with its own message.
    if (bytes.empty()) {
        log("Cannot load the picture %s: the file is empty.", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        log("Cannot load the picture %s: it could not be decoded.", path.c_str());
        return false;
    }
    return true;
}

// The format follows from the leading bytes and not from a file name, so a JPEG stored as ".png"
// still loads. Decoded colours count as straight alpha, since reset() clears _premultiplied.
bool Image::initWithImageData(const uint8_t* data, size_t length) {
    reset();
    static const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::string reason;
    bool ok = false;
    if (data && length >= 8 && std::memcmp(data, pngSignature, 8) == 0) {
        ok = decodePng(data, length, _pixels, _width, _height, reason);
        if (ok) {
            _format = Format::PNG;
        } else {
            log("Cannot decode a PNG picture: %s.", reason.c_str());
        }
    } else if (data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        ok = decodeJpeg(data, length, _pixels, _width, _height, reason);
        if (ok) {
            _format = Format::JPG;
        } else {
            log("Cannot decode a JPEG picture: %s.", reason.c_str());
        }
    } else {
        log("Cannot decode a picture of %zu bytes: it is neither PNG nor JPEG.", length);
    }
    if (!ok) {
        reset();
    }
    return ok;
}

// Copies RGBA pixels whose rows follow each other without padding; the caller keeps its buffer.
// `premultipliedAlpha` is recorded, not applied.
bool Image::initWithRawData(const uint8_t* data, size_t length, int width, int height, int bitsPerComponent,
                            bool premultipliedAlpha) {
    reset();
    char reason[128];
    if (bitsPerComponent != 8) {
        log("Cannot make an image from raw data with %d bits per component: only 8 is supported.",
            bitsPerComponent);
        return false;
    }
    // The signs are tested before the casts, which would turn a negative side into a huge one.
    if (width <= 0 || height <= 0 ||
        !sizeAcceptable(static_cast<unsigned long>(width), static_cast<unsigned long>(height), reason,
                        sizeof(reason))) {
        log("Cannot make an image of %dx%d from raw data: the size is out of range.", width, height);
        return false;
    }
    // For example 64 x 32 needs 8192 bytes. Longer data is accepted and its tail ignored.
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (!data || length < needed) {
        log("Cannot make an image of %dx%d from raw data: %zu bytes given, %zu needed.", width, height,
            data ? length : 0, needed);
        return false;
    }
    _pixels.assign(data, data + needed);
    _width = width;
    _height = height;
    _format = Format::RAW;
    _premultiplied = premultipliedAlpha;
    return true;
}

// Looks at every fourth byte from byte 3 and stops at the first that is not 255. An opaque picture
// is scanned to its end, and an empty one answers false.
bool Image::hasAlpha() const {
    for (size_t i = 3; i < _pixels.size(); i += 4) {
        if (_pixels[i] != 255) {
            return true;
        }
    }
    return false;
}

// Outside the picture, and for any position in an empty one, the answer is transparent black.
// Colours come back as stored, premultiplied or not.
Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Color4B(0, 0, 0, 0);
    }
    // In a picture 10 pixels wide, x = 2 and y = 1 gives (10 + 2) * 4 = byte 48.
    const uint8_t* p =
        _pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

// A position outside is ignored. The colour is stored as given, so for a premultiplied image the
// caller passes premultiplied values.
void Image::setPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    uint8_t* p =
        _pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

// Builds a converted copy of the pixels and lets encodePngRows compress it. Without alpha the
// colours are written as stored, even when premultiplied.
bool Image::encodePNG(std::vector<uint8_t>& out, bool withAlpha) const {
    out.clear();
    if (!hasData()) {
        log("Cannot encode an empty image as PNG.");
        return false;
    }
    const size_t channels = withAlpha ? 4 : 3;
    const size_t pixelCount = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    std::vector<uint8_t> converted(pixelCount * channels);
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* s = _pixels.data() + i * 4;
        uint8_t* d = converted.data() + i * channels;
        // With alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128, where adding a / 2
        // rounds to nearest. A colour above its alpha would exceed 255 and is capped. Alpha 0 is
        // left out to avoid dividing by zero, and 255 needs no change.
        const unsigned a = s[3];
        for (int c = 0; c < 3; ++c) {
            // PNG holds straight alpha, so premultiplied colours are divided back out.
            d[c] = (_premultiplied && withAlpha && a > 0 && a < 255)
                       ? static_cast<uint8_t>(std::min(255u, (s[c] * 255u + a / 2) / a))
                       : s[c];
        }
        if (withAlpha) {
            d[3] = s[3];
        }
    }
    // Points into `converted`; both must stay untouched until encodePngRows returns.
    std::vector<png_bytep> rows(static_cast<size_t>(_height));
    for (int y = 0; y < _height; ++y) {
        rows[static_cast<size_t>(y)] =
            converted.data() + static_cast<size_t>(y) * static_cast<size_t>(_width) * channels;
    }
    PngEncode state;
    state.out = &out;
    state.rows = &rows;
    state.width = static_cast<png_uint_32>(_width);
    state.height = static_cast<png_uint_32>(_height);
    state.colorType = withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, pngEncodeError, pngWarning);
    if (state.png) {
        state.info = png_create_info_struct(state.png);
    }
    const bool ok = state.png && state.info && encodePngRows(&state);
    png_destroy_write_struct(&state.png, &state.info);
    if (!ok) {
        log("Cannot encode an image as PNG: %s.", state.reason[0] ? state.reason : "libpng could not start");
        // An error part way leaves the beginning of a file in `out`, which is dropped.
        out.clear();
    }
    return ok;
}

// JPEG has no alpha channel, so alpha is dropped and the colours are written as stored.
bool Image::encodeJPEG(std::vector<uint8_t>& out, int quality) const {
    out.clear();
    if (!hasData()) {
        log("Cannot encode an empty image as JPEG.");
        return false;
    }
    const size_t pixelCount = static_cast<size_t>(_width) * static_cast<size_t>(_height);
    std::vector<uint8_t> rgb(pixelCount * 3);
    for (size_t i = 0; i < pixelCount; ++i) {
        std::memcpy(rgb.data() + i * 3, _pixels.data() + i * 4, 3);
    }
    JpegEncode state;
    state.rgb = &rgb;
    state.width = static_cast<unsigned>(_width);
    state.height = static_cast<unsigned>(_height);
    // Outside values are brought into libjpeg's range: 0 becomes 1 and 150 becomes 100.
    state.quality = std::clamp(quality, 1, 100);
    const bool ok = encodeJpegRows(&state);
    if (ok) {
        // Copied before the buffer is released below.
        out.assign(state.buffer, state.buffer + state.size);
    }
    if (state.created) {
        jpeg_destroy_compress(&state.info);
    }
    // libjpeg allocates this buffer with malloc and leaves it to the caller; destroying the
    // compressor does not free it.
    std::free(state.buffer);
    if (!ok) {
        log("Cannot encode an image as JPEG: %s.", state.error.message);
    }
    return ok;
}

// The file name's ending picks the format, in any case of letters; `isToRGB` drops the alpha
// channel of a PNG and changes nothing for JPEG. The file is written after the whole picture has
// been encoded, so a failed encode leaves an existing file as it was.
bool Image::saveToFile(const std::string& path, bool isToRGB) const {
    std::vector<uint8_t> bytes;
    bool encoded = false;
    if (endsWith(path, ".png")) {
        encoded = encodePNG(bytes, !isToRGB);
    } else if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
        encoded = encodeJPEG(bytes);
    } else {
        log("Cannot save the image to %s: only .png and .jpg files are supported.", path.c_str());
        return false;
    }
    if (!encoded) {
        log("Cannot save the image to %s: encoding failed.", path.c_str());
        return false;
    }
    if (!writeAssetFile(path, bytes)) {
        log("Cannot save the image to %s: the file cannot be written.", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
