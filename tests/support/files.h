// files - whole files read and written in one call, and scratch folders that remove themselves.
#pragma once

#include <string>

// Every byte of the file; empty when it cannot be read.
std::string readFile(const std::string& path);

// Replaces the file with exactly these bytes; false when it cannot be written in full.
bool writeFile(const std::string& path, const std::string& bytes);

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
