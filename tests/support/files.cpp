// files - whole files through one descriptor or stdio stream; scratch folders by mkdtemp, emptied
// by a depth-first walk.
#include "support/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sstream>

#include "support/elapsed.h"
#include "support/read_to_end.h"

// Gives tests whole-file reads and writes, folder listings and scratch folders. Waiting for a line
// is done by polling: fileGetsLine passes to fileGetsLineAfter, which reads the whole file again
// through readFile in each round. Folder listings share pathsEndingIn, which entriesOf calls with
// an empty suffix.
std::string readFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return std::string();
    std::string bytes = readToEnd(fd);
    close(fd);
    return bytes;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the file only at fclose, so its result counts too; it runs first so
    // that the file is closed after a short write as well.
    return std::fclose(file) == 0 && written;
}

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> pathsEndingIn(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> paths;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return paths;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // The size test also keeps the subtraction from wrapping below zero for names shorter than
        // the suffix.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            paths.push_back(folder + "/" + name);
    }
    closedir(dir);
    // readdir promises no order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

namespace {

// Links are removed as links (FTW_PHYS) and folders after what they hold (FTW_DEPTH).
int removeOne(const char* path, const struct stat*, int, struct FTW*) {
    // A failed removal is passed over, because a non-zero return would stop nftw and leave the
    // rest of the tree.
    std::remove(path);
    return 0;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable copy that ends in a zero byte.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr)
        folder = name.data();
}

ScratchFolder::~ScratchFolder() {
    if (made())
        nftw(folder.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
}

bool fileGetsLineAfter(const std::string& path, const std::string& first, const std::string& then, int timeoutMs) {
    const std::regex firstLine(first), thenLine(then);
    const Clock::time_point start = Clock::now();
    do {
        std::istringstream text(readFile(path));
        // An empty first counts as seen from the start, which is how fileGetsLine accepts a match
        // on any line.
        bool seenFirst = first.empty();
        for (std::string line; std::getline(text, line);) {
            if (seenFirst && std::regex_match(line, thenLine))
                return true;
            // Updated after the match above, so one line cannot serve as both first and then.
            seenFirst = seenFirst || std::regex_match(line, firstLine);
        }
        usleep(50000);
    } while (msSince(start) < timeoutMs);
    return false;
}

bool fileGetsLine(const std::string& path, const std::string& pattern, int timeoutMs) {
    return fileGetsLineAfter(path, "", pattern, timeoutMs);
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& path : pathsEndingIn(folder, "")) {
        // Cuts off the folder and its slash: "/tmp/a/b" in "/tmp/a" is cut at 7 and leaves "b".
        const std::string name = path.substr(folder.size() + 1);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}
