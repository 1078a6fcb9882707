// An export drawn with no display shows, pixel for pixel on the same Mesa, what the windowed replay
// shows at the same turn: the first frame, a frame just after a pick, one at level 2 with the
// scene turned, and the last. The windowed side is the game's own window in a child of the test,
// its turns run one by one and its back buffer read before each swap; which turn each frame shows
// is worked out here from the recording's clock lines.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "app/glut_front_end.h"
#include "app/startup.h"
#include "assets/textures.h"
#include "game/frame_clock.h"
#include "game/game_state.h"
#include "game/new_game.h"
#include "game/random.h"
#include "input/pointer.h"
#include "loop/front_end.h"
#include "loop/turn.h"
#include "session/session.h"
#include "support/child_run.h"
#include "support/export_frames.h"
#include "support/files.h"
#include "support/program_run.h"

namespace {

const std::string gameProgram = QUENDRA_GAME_PATH;
const std::string images = QUENDRA_TEXTURE_DIR;
const int side = 500;

std::string stored(const std::string& name) {
    return std::string(QUENDRA_RECORDINGS_DIR) + "/" + name;
}

// The recording as this test reads it: each turn's first clock reading in milliseconds from the
// recording's first, turn 0 the start; the end turn; the turns of the first and the last pick line
// (-1 for none).
struct Timeline {
    std::vector<long long> turnMs;
    int endTurn = -1;
    int firstPick = -1, lastPick = -1;
};

Timeline readTimeline(const std::string& text) {
    Timeline t;
    std::istringstream lines(text);
    std::string line;
    long long firstMs = -1;
    while (std::getline(lines, line)) {
        int turn = 0, ms = 0, name = 0;
        long long seconds = 0;
        if (std::sscanf(line.c_str(), "clock %d %lld %d", &turn, &seconds, &ms) == 3) {
            const long long at = seconds * 1000 + ms;
            if (firstMs < 0)
                firstMs = at;
            if (turn == static_cast<int>(t.turnMs.size()))
                t.turnMs.push_back(at - firstMs);
        } else if (std::sscanf(line.c_str(), "pick %d %d", &turn, &name) == 2 && t.firstPick < 0) {
            t.firstPick = turn;
        }
        if (std::sscanf(line.c_str(), "pick %d %d", &turn, &name) == 2) {
            t.lastPick = turn;
        }
        std::sscanf(line.c_str(), "end %d", &t.endTurn);
    }
    t.turnMs.resize(static_cast<size_t>(t.endTurn) + 1);
    return t;
}

// Frame k at fps shows the last turn whose time is at or before k / fps s: in whole numbers,
// turnMs * fps <= k * 1000.
int turnOfFrame(const Timeline& t, long k, int fps) {
    int turn = 0;
    while (turn + 1 < static_cast<int>(t.turnMs.size()) && t.turnMs[static_cast<size_t>(turn) + 1] * fps <= k * 1000)
        ++turn;
    return turn;
}

long framesOf(const Timeline& t, int fps) {
    return t.turnMs.back() * fps / 1000 + 1;
}

// [SECTION] the windowed replay, in a child

struct WindowCapture {
    const Timeline* timeline;
    int fps;
    std::vector<long> frames;   // the frames to read from the window
    bool wantsLevelTwo;         // also the first frame 2 s into level 2, the scene turned by then
    std::string folder;         // window-K.rgb for each frame read
    std::vector<long> pending;  // the frames the next swap shows
};

WindowCapture* capture = nullptr;
void (*swapBuffers)() = nullptr;

// The GLUT list's swap, with the back buffer read first when a frame is wanted.
void readThenSwap() {
    if (!capture->pending.empty()) {
        std::vector<unsigned char> bottomUp(3 * side * side), rgb(3 * side * side);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, side, side, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        for (int y = 0; y < side; ++y)
            std::copy_n(&bottomUp[3 * side * (side - 1 - y)], 3 * side, &rgb[3 * side * y]);
        for (long k : capture->pending)
            writeFile(capture->folder + "/window-" + std::to_string(k) + ".rgb", std::string(rgb.begin(), rgb.end()));
        capture->pending.clear();
    }
    swapBuffers();
}

// The display pass after a turn, as GLUT runs one after every turn of a replay (each asks for
// one), with the wanted frames that show this turn read from it.
void captureTurn(int turn, long& levelTwoSince) {
    const Timeline& t = *capture->timeline;
    if (capture->wantsLevelTwo && levelTwoSince < 0 && game.level == 2)
        levelTwoSince = t.turnMs[static_cast<size_t>(turn)];
    for (long k = 0; k < framesOf(t, capture->fps); ++k) {
        if (turnOfFrame(t, k, capture->fps) != turn)
            continue;
        bool wanted = false;
        for (long frame : capture->frames)
            wanted = wanted || frame == k;
        if (capture->wantsLevelTwo && levelTwoSince >= 0 && game.level == 2 && game.sceneSpin != 0 &&
            t.turnMs[static_cast<size_t>(turn)] >= levelTwoSince + 2000) {
            writeFile(capture->folder + "/level-two", std::to_string(k));
            capture->wantsLevelTwo = false;
            wanted = true;
        }
        if (wanted)
            capture->pending.push_back(k);
    }
    runDisplay();
}

// The start as the game's main makes it for a replay at max speed, then every turn to the end
// turn, the recording's end never reached (it would end the process).
int replayInWindow(const std::string& recording, WindowCapture& wanted) {
    capture = &wanted;
    char name[] = "quendra-burger";
    char* argv[] = {name, nullptr};
    int argc = 1;
    startSession(nullptr, recording.c_str(), true);
    connectSession(false, false);
    setPointerLive(false);
    seedRandom(session().seed(static_cast<unsigned int>(std::time(nullptr))));
    startClock();
    openWindow(&argc, argv);
    useGlutFrontEnd();
    FrontEnd reading = frontEnd();
    swapBuffers = reading.showFrame;
    reading.showFrame = readThenSwap;
    useFrontEnd(reading);
    setFixedGlState();
    loadTextures(images.c_str());
    enterWaitingState();
    game.mouseLook = 0;
    session().begins();
    long levelTwoSince = -1;
    captureTurn(0, levelTwoSince);
    for (int turn = 1; turn <= wanted.timeline->endTurn; ++turn) {
        if (runTurn() != turnRan)
            return 10;
        captureTurn(turn, levelTwoSince);
    }
    return 0;
}

// [SECTION] the comparison

struct PixelCase {
    const char* name;
    const char* recording;
    int fps;
    bool pick;       // the first frame after the first pick
    bool levelTwo;   // a frame at level 2 with the scene turned
};

class ExportPixelsTest : public testing::TestWithParam<PixelCase> {};

TEST_P(ExportPixelsTest, ExportedFramesEqualTheWindowsBackBuffer) {
    const PixelCase& row = GetParam();
    const std::string recording = stored(row.recording);
    const Timeline timeline = readTimeline(readFile(recording));
    ASSERT_GT(timeline.endTurn, 0);
    const long frameCount = framesOf(timeline, row.fps);
    ScratchFolder folder("export-pixels");
    const std::string pictures = folder.file("frames");
    const std::vector<std::string> command = {gameProgram, "--images", images, "--replay", recording,
                                              "--export", pictures, "--export-fps", std::to_string(row.fps)};
    const ProgramRun exported = runProgram(command, "/", {"DISPLAY"});
    ASSERT_EQ(exported.status, 0) << exported.errors;
    ASSERT_EQ(static_cast<long>(pathsEndingIn(pictures, ".png").size()), frameCount);

    WindowCapture wanted{&timeline, row.fps, {0, frameCount - 1}, row.levelTwo, folder.path(), {}};
    if (row.pick) {
        ASSERT_GE(timeline.firstPick, 0);
        // A pick line's turn is the one before its click's input was handed on: the next turn shows it.
        for (int pick : {timeline.firstPick, timeline.lastPick}) {
            long k = 0;
            while (turnOfFrame(timeline, k, row.fps) <= pick)
                ++k;
            wanted.frames.push_back(k);
        }
    }
    const ChildRun window = runInChild([&] { return replayInWindow(recording, wanted); });
    ASSERT_EQ(window.status, 0) << window.errors;
    std::vector<long> frames = wanted.frames;
    if (row.levelTwo) {
        const std::string levelTwo = readFile(folder.file("level-two"));
        ASSERT_FALSE(levelTwo.empty()) << "the replay never showed level 2 with the scene turned";
        frames.push_back(std::stol(levelTwo));
    }
    for (long k : frames) {
        char png[32];
        std::snprintf(png, sizeof png, "/frame-%06ld.png", k + 1);
        int width = 0, height = 0;
        const Frame offscreen = readPng(pictures + png, width, height);
        const std::string shown = readFile(folder.file("window-" + std::to_string(k) + ".rgb"));
        ASSERT_EQ(width, side) << png;
        ASSERT_EQ(height, side) << png;
        ASSERT_EQ(shown.size(), offscreen.size()) << "frame " << k;
        long differing = 0;
        for (size_t i = 0; i < shown.size(); i += 3)
            for (size_t c = 0; c < 3; ++c)
                if (static_cast<unsigned char>(shown[i + c]) != offscreen[i + c]) {
                    ++differing;
                    break;
                }
        EXPECT_EQ(differing, 0) << "frame " << k << " (turn " << turnOfFrame(timeline, k, row.fps) << ")";
        std::printf("%s frame %ld (turn %d): %ld of %d pixels differ\n", row.recording, k,
                    turnOfFrame(timeline, k, row.fps), differing, side * side);
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, ExportPixelsTest, testing::Values(
    PixelCase{"AServedOrderWithItsPicks", "served-order.rec", 30, true, false},
    PixelCase{"LevelsDownToGameOver", "waste-to-game-over.rec", 10, false, true}),
    [](const testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

}  // namespace
