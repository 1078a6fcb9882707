// files - stdio reads and writes of whole files; scratch folders by mkdtemp, emptied by a depth-first walk.
#include "support/files.h"

#include <ftw.h>
#include <stdlib.h>

#include <cstdio>
#include <vector>

std::string readFile(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

namespace {

// Links are removed as links (FTW_PHYS) and folders after what they hold (FTW_DEPTH).
int removeOne(const char* path, const struct stat*, int, struct FTW*) {
    std::remove(path);
    return 0;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr)
        folder = name.data();
}

ScratchFolder::~ScratchFolder() {
    if (made())
        nftw(folder.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}
