// files - whole files read and written in one call, what a folder holds, and scratch folders
// that remove themselves.
#pragma once

#include <string>
#include <vector>

// Every byte of the file; empty when it cannot be read.
std::string readFile(const std::string& path);

// Replaces the file with exactly these bytes; false when it cannot be written in full.
bool writeFile(const std::string& path, const std::string& bytes);

// Waits (up to timeoutMs) until the file holds a line that matches the pattern as a whole: a
// recording being written, which the game flushes at least once a second.
bool fileGetsLine(const std::string& path, const std::string& pattern, int timeoutMs = 10000);

// The same for a line matching then somewhere after one matching first.
bool fileGetsLineAfter(const std::string& path, const std::string& first, const std::string& then,
                       int timeoutMs = 10000);

// Whether anything is there: a file, a folder, or a link (a dangling one too).
bool exists(const std::string& path);

// The paths (folder/name) of the folder's entries whose names end in suffix and are longer than
// it, sorted; none when the folder cannot be read.
std::vector<std::string> pathsEndingIn(const std::string& folder, const std::string& suffix);

// Every entry of a folder by name, sorted, "." and ".." left out.
std::vector<std::string> entriesOf(const std::string& folder);

// A fresh folder /tmp/<prefix>-XXXXXX, removed with all it holds when the object goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool made() const { return !folder.empty(); }
    const std::string& path() const { return folder; }  // empty when mkdtemp failed
    std::string file(const std::string& name) const { return folder + "/" + name; }

private:
    std::string folder;
};
