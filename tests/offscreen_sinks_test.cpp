// The export's sinks against the real thing: PNG pictures read back with libpng, videos made by
// the real ffmpeg and measured with ffprobe, OUT put in place only when whole, names refused.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "offscreen/frame_sink.h"
#include "support/captured_output.h"
#include "support/export_frames.h"
#include "support/files.h"
#include "support/program_run.h"

namespace {

std::string pictureName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", number);
    return name;
}

// [SECTION] Pictures

TEST(PictureSink, WritesNumberedPicturesThatReadBackTheSame) {
    ScratchFolder scratch("picture-sink");
    const int width = 37, height = 23;  // odd sides: rows are not padded
    const std::vector<Frame> frames = madeUpFrames(width, height, 5);
    const std::string out = scratch.file("pictures");
    bool done = false;
    const std::string errors = stderrOf([&] { done = exportFrames(out, width, height, 30, frames); });
    ASSERT_TRUE(done) << errors;
    EXPECT_TRUE(std::regex_match(errors, std::regex("quendra-burger: exported 5 frames of 37x23 to '" + out +
                                                    "': [0-9.]+ (bytes|kB) in [0-9]+\\.[0-9] s\n")))
        << errors;
    EXPECT_EQ(entriesOf(scratch.path()), std::vector<std::string>{"pictures"}) << "nothing left beside it";
    std::vector<std::string> expectedNames;
    for (int number = 1; number <= 5; ++number)
        expectedNames.push_back(pictureName(number));
    ASSERT_EQ(entriesOf(out), expectedNames);
    for (int k = 0; k < 5; ++k) {
        int w = 0, h = 0;
        const Frame read = readPng(out + "/" + pictureName(k + 1), w, h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        EXPECT_TRUE(read == frames[static_cast<size_t>(k)]) << "picture " << k + 1;
    }
}

// An existing empty folder is OUT: it stays empty while the pictures are made beside it, and
// holds them once the export is whole. A trailing slash names the same folder.
TEST(PictureSink, ReplacesAnEmptyFolderOnlyWhenWhole) {
    ScratchFolder scratch("picture-sink");
    const std::string out = scratch.file("shots");
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    const std::vector<Frame> frames = madeUpFrames(8, 6, 3);
    stderrOf([&] {
        ASSERT_EQ(chooseExport((out + "/").c_str()), 0);
        ASSERT_TRUE(openExport(8, 6, 30, 3));
        for (const Frame& frame : frames)
            ASSERT_TRUE(writeExportFrame(frame.data()));
        EXPECT_TRUE(entriesOf(out).empty()) << "OUT filled before the export is whole";
        EXPECT_EQ(entriesOf(scratch.path()).size(), 2u) << "a new folder beside OUT";
        ASSERT_TRUE(finishExport());
    });
    EXPECT_EQ(entriesOf(out).size(), 3u);
    EXPECT_EQ(entriesOf(scratch.path()), std::vector<std::string>{"shots"});
}

// [SECTION] Names

struct RefusedName {
    const char* name;   // in the scratch folder
    const char* why;    // the reason the line gives
};

const RefusedName refusedNames[] = {
    {"game.avi", "the ending is not one the export knows"},
    {"game.mp4.txt", "the ending is not one the export knows"},
    {"game.MP4", "the ending is not one the export knows"},
    {"full", "it is a folder that is not empty"},
    {"plain-file", "it is there and is not a folder"},
};

TEST(ExportNames, OthersAreRefusedWithWhatIsTaken) {
    ScratchFolder scratch("export-names");
    ASSERT_EQ(mkdir(scratch.file("full").c_str(), 0755), 0);
    ASSERT_TRUE(writeFile(scratch.file("full/kept"), "x"));
    ASSERT_TRUE(writeFile(scratch.file("plain-file"), "x"));
    for (const RefusedName& r : refusedNames) {
        const std::string out = scratch.file(r.name);
        int status = -1;
        const std::string errors = stderrOf([&] { status = chooseExport(out.c_str()); });
        EXPECT_EQ(status, 2) << r.name;
        EXPECT_EQ(errors, "quendra-burger: cannot export to '" + out + "': " + r.why +
                              "; an export takes a name ending in .mp4 (H.264), .webm (VP9), .mkv (H.264 in "
                              "Matroska) or .gif, or a folder for numbered PNG pictures (new, or existing and empty)\n")
            << r.name;
    }
    EXPECT_EQ(entriesOf(scratch.path()), (std::vector<std::string>{"full", "plain-file"}));
}

// [SECTION] Videos

// What ffprobe says of a video's one stream.
struct Probed {
    std::string codec;
    int width = 0, height = 0;
    long frames = 0;
    double seconds = 0;
};

Probed probe(const std::string& path) {
    const ProgramRun run = runProgram({"ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                       "-show_entries", "stream=codec_name,width,height,nb_read_frames:format=duration",
                                       "-of", "default=noprint_wrappers=1", path});
    Probed p;
    std::smatch m;
    std::regex field("([a-z_]+)=([^\n]*)");
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), field); it != std::sregex_iterator(); ++it) {
        const std::string key = (*it)[1], value = (*it)[2];
        if (key == "codec_name") p.codec = value;
        if (key == "width") p.width = std::stoi(value);
        if (key == "height") p.height = std::stoi(value);
        if (key == "nb_read_frames") p.frames = std::stol(value);
        if (key == "duration") p.seconds = std::stod(value);
    }
    return p;
}

struct VideoCase {
    const char* name;
    const char* codec;
    int width, height;  // as the video holds them: odd sides made even for 4:2:0
    double tolerance;   // of the duration, seconds (a GIF counts its delays in hundredths)
};

const VideoCase videoCases[] = {
    {"game.webm", "vp9", 160, 120, 0.04},
    {"game.gif", "gif", 159, 119, 0.06},
    {"game.mp4", "h264", 160, 120, 0.04},
    {"game.mkv", "h264", 160, 120, 0.04},
};

// 45 frames at 30 a second, 159 x 119: every frame there, the size, a second and a half.
TEST(VideoSink, MakesWhatFfprobeMeasures) {
    for (const VideoCase& c : videoCases) {
        ScratchFolder scratch("video-sink");
        const std::string out = scratch.file(c.name);
        bool done = false;
        const std::string errors = stderrOf([&] { done = exportFrames(out, 159, 119, 30, madeUpFrames(159, 119, 45)); });
        ASSERT_TRUE(done) << c.name << ": " << errors;
        EXPECT_TRUE(std::regex_match(errors, std::regex("quendra-burger: exported 45 frames of 159x119 to '" + out +
                                                        "': [0-9.]+ (bytes|kB|MB) in [0-9]+\\.[0-9] s\n")))
            << errors;
        const Probed p = probe(out);
        EXPECT_EQ(p.codec, c.codec) << c.name;
        EXPECT_EQ(p.width, c.width) << c.name;
        EXPECT_EQ(p.height, c.height) << c.name;
        EXPECT_EQ(p.frames, 45) << c.name;
        EXPECT_NEAR(p.seconds, 1.5, c.tolerance) << c.name;
        EXPECT_EQ(entriesOf(scratch.path()), std::vector<std::string>{c.name}) << "nothing left beside it";
    }
}

// An old OUT stays as it was while the video is made, and is replaced when ffmpeg ends well.
TEST(VideoSink, ReplacesAnOldVideoOnlyWhenWhole) {
    ScratchFolder scratch("video-sink");
    const std::string out = scratch.file("game.webm");
    ASSERT_TRUE(writeFile(out, "the old video"));
    stderrOf([&] {
        ASSERT_EQ(chooseExport(out.c_str()), 0);
        ASSERT_TRUE(openExport(64, 48, 30, 10));
        for (const Frame& frame : madeUpFrames(64, 48, 10))
            ASSERT_TRUE(writeExportFrame(frame.data()));
        EXPECT_EQ(readFile(out), "the old video");
        EXPECT_TRUE(exists(out + ".part"));
        ASSERT_TRUE(finishExport());
    });
    EXPECT_EQ(probe(out).frames, 10);
    EXPECT_FALSE(exists(out + ".part"));
}

}  // namespace
