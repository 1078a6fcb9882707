// textures - the texture table: every image read once at start-up into a mipmapped texture.
#include "assets/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <new>
#include <string>

#include "assets/ppm_reader.h"
#include "base/problems.h"
#include "game/game_state.h"

namespace {

// In place of an image that could not be read: a magenta and black checker of 4 by 4 squares,
// loud enough that a player notices.
enum { placeholderSize = 16, placeholderSquare = 4 };

void fillPlaceholder(unsigned char* rgb) {
    for (int y = 0; y < placeholderSize; ++y)
        for (int x = 0; x < placeholderSize; ++x) {
            unsigned char on = ((x / placeholderSquare + y / placeholderSquare) % 2 == 0) ? 255 : 0;
            unsigned char* pixel = rgb + (y * placeholderSize + x) * 3;
            pixel[0] = on;
            pixel[1] = 0;
            pixel[2] = on;
        }
}

// The RGB upload reads three bytes per pixel, so a grey image is widened first.
unsigned char* widenToRgb(const unsigned char* grey, int width, int height) {
    std::size_t pixels = std::size_t(width) * std::size_t(height);
    unsigned char* rgb = new (std::nothrow) unsigned char[pixels * 3];
    if (!rgb)
        return nullptr;
    for (std::size_t i = 0; i < pixels; ++i)
        rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = grey[i];
    return rgb;
}

// Reads one file as tightly packed RGB; null when it cannot be used, with the reason.
unsigned char* readRgbImage(const char* fileName, int& width, int& height, const char*& problem) {
    int channels = 0;
    PpmReport report;
    unsigned char* samples = readPpmReporting(fileName, width, height, channels, report);
    problem = report.headerOutOfRange ? "A number in the header is out of range in the image" : "Cannot read the image";
    if (samples && report.cutShort)
        reportProblem("The image \"%s\" ends early; its missing pixels are black.", fileName);
    if (samples && (width <= 0 || height <= 0)) {
        problem = "There are no pixels in the image";
        delete[] samples;
        return nullptr;
    }
    if (samples && channels == 1) {
        unsigned char* rgb = widenToRgb(samples, width, height);
        delete[] samples;
        return rgb;
    }
    return samples;
}

// GLU's mipmap builder loses rows when it rescales only one side (3 x 2 to 4 x 2 leaves the second
// row black), so images are brought to the power of two it would pick (nearest, ties upward) first.
int nearestPowerOfTwo(int n, int largest) {
    int lower = 1;
    while (lower * 2 <= n)
        lower *= 2;
    int chosen = (n - lower < lower * 2 - n) ? lower : lower * 2;
    return std::max(1, std::min(chosen, largest));
}

// Box filter along one line: each output sample averages the input span it covers.
template <class Sample>
void resampleLine(const Sample* in, int inCount, int inStride, float* out, int outCount, int outStride) {
    double span = double(inCount) / outCount;
    for (int o = 0; o < outCount; ++o) {
        double start = o * span, end = start + span, sum = 0;
        for (int i = int(start); i < inCount && i < end; ++i)
            sum += (std::min(end, i + 1.0) - std::max(start, double(i))) * in[std::size_t(i) * inStride];
        out[std::size_t(o) * outStride] = float(sum / span);
    }
}

// Returns a new RGB image of newWidth x newHeight, or null when memory runs out.
unsigned char* resampleRgb(const unsigned char* rgb, int width, int height, int newWidth, int newHeight) {
    std::size_t rowSamples = std::size_t(newWidth) * 3;
    float* across = new (std::nothrow) float[rowSamples * height];
    float* column = new (std::nothrow) float[newHeight];
    unsigned char* scaled = new (std::nothrow) unsigned char[rowSamples * newHeight];
    if (across && column && scaled) {
        for (int y = 0; y < height; ++y)
            for (int c = 0; c < 3; ++c)
                resampleLine(rgb + std::size_t(y) * width * 3 + c, width, 3, across + y * rowSamples + c, newWidth, 3);
        for (std::size_t x = 0; x < rowSamples; ++x) {
            resampleLine(across + x, height, int(rowSamples), column, newHeight, 1);
            for (int y = 0; y < newHeight; ++y)
                scaled[y * rowSamples + x] = static_cast<unsigned char>(std::min(255.0f, std::max(0.0f, column[y])) + 0.5f);
        }
    } else {
        delete[] scaled;
        scaled = nullptr;
    }
    delete[] across;
    delete[] column;
    return scaled;
}

// Replaces rgb by a copy of power-of-two size when it is not one already.
unsigned char* toPowerOfTwo(unsigned char* rgb, int& width, int& height) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    int newWidth = nearestPowerOfTwo(width, largest);
    int newHeight = nearestPowerOfTwo(height, largest);
    if (newWidth == width && newHeight == height)
        return rgb;
    unsigned char* scaled = resampleRgb(rgb, width, height, newWidth, newHeight);
    delete[] rgb;
    width = newWidth;
    height = newHeight;
    return scaled;
}

void setTextureParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
}

void loadTexture(TextureId id, const char* folder) {
    const std::string path = folder ? std::string(folder) + "/" + textureFiles[id] : textureFiles[id];
    int width = 0;
    int height = 0;
    const char* problem = nullptr;
    unsigned char* rgb = readRgbImage(path.c_str(), width, height, problem);
    glBindTexture(GL_TEXTURE_2D, game.textures[id]);
    setTextureParameters();
    if (rgb)
        rgb = toPowerOfTwo(rgb, width, height);
    if (rgb) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        delete[] rgb;
        return;
    }
    if (folder)
        reportProblem("%s \"%s\"; showing a placeholder instead. The game looks for its images in \"%s\".",
                      problem, textureFiles[id], folder);
    else
        reportProblem("%s \"%s\"; showing a placeholder instead. The game looks for its images in the working directory.",
                      problem, textureFiles[id]);
    unsigned char placeholder[placeholderSize * placeholderSize * 3];
    fillPlaceholder(placeholder);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, placeholderSize, placeholderSize, GL_RGB,
                      GL_UNSIGNED_BYTE, placeholder);
}

}  // namespace

void loadTextures(const char* folder) {
    glGenTextures(textureCount, game.textures);
    // Rows of three-byte pixels are tightly packed, whatever their length.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (TextureId id = 0; id < textureCount; ++id)
        loadTexture(id, folder);
}

void bindTexture(TextureId id) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, game.textures[id]);
    glColor4d(1, 1, 1, 1);
}
