// export_frames - made-up frames and libpng's simplified reader.
#include "support/export_frames.h"

#include <png.h>

#include "offscreen/frame_sink.h"

// Makes numbered RGB frames, sends them through the export sinks and decodes PNG files into the
// same layout, so that written pictures can be compared with their source. Frames are packed
// without padding, 3 * width * height bytes each, and exportFrames hands over bare pointers, so
// its width and height must be those of the frames.
Frame madeUpFrame(int width, int height, int k) {
    Frame rgb(3 * static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * width + x)];
            // A width of 5 gives 0, 63, 127, 191 and 255; a width of 1 divides by 1 instead of 0.
            p[0] = static_cast<unsigned char>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<unsigned char>(y * 255 / (height > 1 ? height - 1 : 1));
            // The cast wraps at 256: frame 7 starts with 259, stored as 3.
            p[2] = static_cast<unsigned char>(37 * k + x + y);
        }
    return rgb;
}

std::vector<Frame> madeUpFrames(int width, int height, int count) {
    std::vector<Frame> frames;
    for (int k = 0; k < count; ++k)
        frames.push_back(madeUpFrame(width, height, k));
    return frames;
}

bool exportFrames(const std::string& out, int width, int height, int fps, const std::vector<Frame>& frames) {
    if (chooseExport(out.c_str()) != 0 || !openExport(width, height, fps, static_cast<long>(frames.size())))
        return false;
    for (const Frame& frame : frames)
        if (!writeExportFrame(frame.data()))
            return false;
    return finishExport();
}

Frame readPng(const std::string& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return {};
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGB;
    Frame rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}
