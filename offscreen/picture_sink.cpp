// picture_sink - numbered PNG pictures, written with libpng into a new folder beside OUT that is
// renamed into OUT's place when the last one is written.
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "offscreen/frame_sink.h"
#include "offscreen/offscreen_state.h"

namespace {

// "frame-000001.png" for the first frame: six digits, more for a longer export.
// Async-signal-safe, for abandonExport: no formatting library, only the caller's buffer.
void picturePath(char* path, const char* folder, long number) {
    char digits[24];
    int count = 0;
    for (long rest = number; rest > 0 || count < 6; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    char* end = path;
    for (const char* c = folder; *c; ++c)
        *end++ = *c;
    for (const char* c = "/frame-"; *c; ++c)
        *end++ = *c;
    while (count > 0)
        *end++ = digits[--count];
    for (const char* c = ".png"; *c; ++c)
        *end++ = *c;
    *end = '\0';
}

// The file a picture goes to, and the first write error met, for the message.
struct PictureFile {
    int fd;
    int error;
    std::uint64_t bytes;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    PictureFile& file = *static_cast<PictureFile*>(png_get_io_ptr(png));
    while (length > 0) {
        const ssize_t written = ::write(file.fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            file.error = written < 0 ? errno : EIO;
            png_error(png, "write failed");
        }
        data += written;
        length -= static_cast<png_size_t>(written);
        file.bytes += static_cast<std::uint64_t>(written);
    }
}

void flushNothing(png_structp) {}

// libpng's own problems end in the message, not on standard error.
void libpngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(text, 256, "%s", message);
    png_longjmp(png, 1);
}

void libpngWarning(png_structp, png_const_charp) {}

// Encodes one picture into an open file; false with why in reason.
bool encodePicture(PictureFile& file, const unsigned char* rgb, int width, int height, char* reason) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, reason, libpngError, libpngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(reason, 256, "libpng could not start");
        return false;
    }
    static std::vector<png_bytep> rows;
    rows.resize(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(rgb + 3 * static_cast<size_t>(width) * y);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &file, writeBytes, flushNothing);
    // Speed over size: the fastest deflate, unfiltered (the game's frames came out both faster and
    // smaller so than with the up filter: 7.1 s and 191 MB against 7.8 s and 205 MB for 1,112).
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool openPictures(int, int, int) {
    ExportRun& run = offscreenState.run;
    if (!namePartialOutput(".part-XXXXXX"))
        return false;
    if (mkdtemp(run.part) == nullptr) {
        const int error = errno;
        run.partNamed = 0;
        return failExport("cannot make a folder beside it: %s", std::strerror(error));
    }
    chmod(run.part, 0777 & ~currentUmask());  // mkdtemp's folder is the owner's alone; OUT is an ordinary folder
    return true;
}

bool writePicture(const unsigned char* rgb) {
    ExportRun& run = offscreenState.run;
    char path[exportPathRoom];
    // Counted before it is made, so that a signal between the two still has abandonExport remove it.
    ++run.framesWritten;
    picturePath(path, run.part, run.framesWritten);
    PictureFile file{open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), 0, 0};
    if (file.fd < 0)
        return failExport("cannot write '%s': %s", path, std::strerror(errno));
    char reason[256] = "";
    const bool encoded = encodePicture(file, rgb, run.width, run.height, reason);
    const int closed = close(file.fd);
    if (!encoded)
        return failExport("cannot write '%s': %s", path, file.error ? std::strerror(file.error) : reason);
    if (closed != 0)
        return failExport("cannot write '%s': %s", path, std::strerror(errno));
    run.bytesWritten += file.bytes;
    return true;
}

// An empty folder in OUT's place is replaced by the rename itself.
bool finishPictures() {
    ExportRun& run = offscreenState.run;
    if (rename(run.part, run.out) != 0)
        return failExport("cannot put the pictures in place: %s", std::strerror(errno));
    run.partNamed = 0;
    return true;
}

void abandonPictures() {
    ExportRun& run = offscreenState.run;
    if (!run.partNamed)
        return;
    char path[exportPathRoom];
    for (long number = run.framesWritten; number >= 1; --number) {
        picturePath(path, run.part, number);
        unlink(path);
    }
    rmdir(run.part);
    run.partNamed = 0;
    run.framesWritten = 0;
}

}  // namespace

const FrameSink pictureSink = {openPictures, writePicture, finishPictures, abandonPictures};
