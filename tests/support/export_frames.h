// export_frames - frames made up for the export tests, each telling its number, and a whole
// export of them through the offscreen sinks.
#pragma once

#include <string>
#include <vector>

using Frame = std::vector<unsigned char>;  // width x height RGB, top row first

// Frame number k of a made-up export: a gradient whose colours shift with k, so that any two
// frames and any two rows differ.
Frame madeUpFrame(int width, int height, int k);

// count of them from the first.
std::vector<Frame> madeUpFrames(int width, int height, int count);

// Chooses, opens, writes every frame and finishes an export to out; false at the first step that fails.
bool exportFrames(const std::string& out, int width, int height, int fps, const std::vector<Frame>& frames);

// Decoded from a PNG file with libpng as RGB, top row first; empty when it cannot be read.
Frame readPng(const std::string& path, int& width, int& height);
