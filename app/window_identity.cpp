// window_identity - WM_CLASS, _NET_WM_NAME and _NET_WM_ICON on the window GLUT made.
#include "app/window_identity.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/icon_image.h"
#include "assets/ppm_reader.h"
#include "assets/texture_files.h"
#include "base/problems.h"
#include "version.h"

namespace {

const char windowClass[] = QUENDRA_APP_ID;
const char windowTitle[] = QUENDRA_TITLE;
const int iconSizes[] = {48, 64};

void setWindowClass(Display* display, Window window) {
    XClassHint* hint = XAllocClassHint();
    if (!hint)
        return;
    // XClassHint takes non-const char pointers, hence these writable copies, terminators included.
    // They must outlive the XSetClassHint call; XFree then releases only the structure, while the
    // vectors free the text.
    std::vector<char> name(programName, programName + std::strlen(programName) + 1);
    std::vector<char> className(windowClass, windowClass + sizeof windowClass);
    hint->res_name = name.data();
    hint->res_class = className.data();
    XSetClassHint(display, window, hint);
    XFree(hint);
}

void setUtf8Name(Display* display, Window window) {
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    // With format 8 the length counts bytes, and the terminating zero is not part of the property.
    XChangeProperty(display, window, netWmName, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(windowTitle), int(std::strlen(windowTitle)));
}

// Only a regular file that starts like a PPM or PGM, so that the reader has nothing to say
// about it: a bad image is named once, by the texture loader.
bool looksLikeImage(const char* path) {
    struct stat info;
    // The file type is checked before fopen, which would wait for a writer on a FIFO.
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    char magic[2] = {0, 0};
    const bool read = std::fread(magic, 1, 2, file) == 2;
    std::fclose(file);
    // strchr also finds the terminator of "2356", so a zero byte after the P has to be excluded
    // separately.
    return read && magic[0] == 'P' && std::strchr("2356", magic[1]) != nullptr && magic[1] != '\0';
}

// Each size as width, height, then one ARGB pixel per long, as Xlib hands 32-bit items over.
std::vector<unsigned long> iconData(const unsigned char* samples, int width, int height, int channels) {
    // Both icons share one array, back to back: 2 + 48 * 48 longs and then 2 + 64 * 64, 6404 in
    // all. The width and height before each block tell a reader where the next one starts.
    std::vector<unsigned long> data;
    for (const int size : iconSizes) {
        const std::vector<unsigned char> rgba = scaleToIcon(samples, width, height, channels, size);
        data.push_back(static_cast<unsigned long>(size));
        data.push_back(static_cast<unsigned long>(size));
        // Reorders RGBA bytes into alpha, red, green, blue from the high byte down: 255, 128, 0
        // with alpha 255 becomes 0xFFFF8000. The cast to unsigned long comes before the shift,
        // since alpha shifted by 24 would not fit a signed int.
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            data.push_back(static_cast<unsigned long>(rgba[i + 3]) << 24 | static_cast<unsigned long>(rgba[i]) << 16 |
                           static_cast<unsigned long>(rgba[i + 1]) << 8 | rgba[i + 2]);
    }
    return data;
}

void setIcon(Display* display, Window window, const char* imageFolder) {
    const std::string path = imageFolder ? std::string(imageFolder) + "/" + textureFiles[textureBun] : textureFiles[textureBun];
    if (!looksLikeImage(path.c_str()))
        return;
    int width = 0, height = 0, channels = 0;
    unsigned char* samples = readPpm(path.c_str(), width, height, channels);
    // readPpm accepts a header with a side of 0 and still returns a buffer, but scaling needs at
    // least one pixel to sample.
    if (samples && width > 0 && height > 0 && (channels == 1 || channels == 3)) {
        const std::vector<unsigned long> data = iconData(samples, width, height, channels);
        const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
        // With format 32 the length counts items, not bytes, and Xlib reads each item from a whole
        // long even where a long has 64 bits.
        XChangeProperty(display, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    }
    // Reached whether or not the icon was set, as the samples belong to this function; deleting
    // null does nothing.
    delete[] samples;
}

}  // namespace

void identifyWindow(Display* display, Window window, const char* imageFolder) {
    setWindowClass(display, window);
    setUtf8Name(display, window);
    setIcon(display, window, imageFolder);
}
