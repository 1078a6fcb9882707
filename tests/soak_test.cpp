// The soak: the real game, in the build that checks glGetError after every frame, played for
// about two minutes (SOAK_SECONDS=N for longer, SOAK_SEED=N for another stream) by a seeded
// random player through xdotool, while its resident memory is sampled from outside and its heap
// in use from inside (a preloaded sampler). It must end with status 0 on Escape, name no GL
// error, and keep both flat after the first half minute, clicks included; what the resident size
// grew in stretches with clicks and without is printed apart.
//
// Aiming needs the start-up camera and a scene that does not spin, so the play comes in two
// stretches: the kitchen (serving orders with clicks on tiles and burgers, and letting orders
// go to waste into game overs, among key presses and holds, mouse-look toggles, "l", "p" and
// clicks elsewhere, none of which moves the camera), then the flight (all of that plus right
// and middle drags, flying in mouse look and new games after each game over).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/elapsed.h"
#include "support/files.h"
#include "support/game_process.h"
#include "support/pick_memory.h"
#include "support/served_order.h"

#ifndef QUENDRA_CHECKED_GAME_PATH
#error "QUENDRA_CHECKED_GAME_PATH must name the game built with its GL error check"
#endif
#ifndef QUENDRA_TEXTURE_DIR
#error "QUENDRA_TEXTURE_DIR must name the folder the game reads its images from"
#endif

namespace {

int environmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// [SECTION] Resident memory, sampled on a thread of its own

struct MemorySample {
    Clock::time_point when;
    double megabytes;
};

class MemoryWatch {
public:
    void start(int pid) {
        thread = std::thread([this, pid] {
            GameProcess probe;  // the thread's own: the test goes on using the game's record
            probe.pid = pid;
            while (!stopping) {
                const long kb = residentKb(probe);
                if (kb >= 0) {
                    std::lock_guard<std::mutex> lock(mutex);
                    taken.push_back({Clock::now(), kb / 1024.0});
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));  // often: its floors count
            }
        });
    }
    std::vector<MemorySample> stop() {
        stopping = true;
        if (thread.joinable())
            thread.join();
        return taken;
    }
    ~MemoryWatch() { stop(); }

private:
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::vector<MemorySample> taken;
};

// What the samples after the first half minute say, the growth split by whether a left
// click came within `settle` seconds before or during each interval between two samples.
struct MemoryReport {
    double grown = 0;               // MB, last sample against the first after the warm-up
    double clickGrowth = 0;         // MB over the intervals with clicks
    int clicks = 0;                 // left clicks sent in those intervals
    double quietGrowth = 0;         // MB over the intervals without
    double quietSeconds = 0;
    double measuredSeconds = 0;
};

MemoryReport splitGrowth(const std::vector<MemorySample>& samples, const std::vector<Clock::time_point>& clicks,
                         Clock::time_point begin, double warmUp, double settle) {
    MemoryReport report;
    const MemorySample* first = nullptr;
    for (size_t i = 0; i + 1 < samples.size(); ++i) {
        const MemorySample& a = samples[i];
        const MemorySample& b = samples[i + 1];
        if (secondsBetween(begin, a.when) < warmUp)
            continue;
        if (first == nullptr)
            first = &a;
        int inside = 0, near = 0;
        for (Clock::time_point click : clicks) {
            const double sinceA = secondsBetween(a.when, click);
            if (sinceA > 0 && click <= b.when)
                ++inside;
            else if (sinceA > -settle && click <= b.when)
                ++near;
        }
        const double growth = b.megabytes - a.megabytes;
        if (inside + near == 0) {
            report.quietGrowth += growth;
            report.quietSeconds += secondsBetween(a.when, b.when);
        } else {
            report.clickGrowth += growth;
            report.clicks += inside;
        }
        report.grown = b.megabytes - first->megabytes;
        report.measuredSeconds = secondsBetween(first->when, b.when);
    }
    return report;
}

// The heap samples that the preloaded sampler wrote: seconds since the test's clock began, and MB.
std::vector<MemorySample> readHeapLog(const std::string& path) {
    std::vector<MemorySample> samples;
    std::istringstream text(readFile(path));
    long long nanoseconds = 0;
    unsigned long long bytes = 0;
    while (text >> nanoseconds >> bytes) {
        const Clock::time_point when{std::chrono::nanoseconds(nanoseconds)};
        samples.push_back({when, bytes / (1024.0 * 1024.0)});
    }
    return samples;
}

// The first sample of every stretch of the given seconds, for the printed curves.
std::vector<MemorySample> everyFewSeconds(const std::vector<MemorySample>& samples, Clock::time_point begin,
                                          double seconds) {
    std::vector<MemorySample> kept;
    double next = 0;
    for (const MemorySample& sample : samples) {
        const double t = secondsBetween(begin, sample.when);
        if (t < next)
            continue;
        next = t + seconds;
        kept.push_back(sample);
    }
    return kept;
}

// The heap in use every ten seconds, as the sampler saw it.
void printHeapCurve(const std::vector<MemorySample>& samples, Clock::time_point begin) {
    std::printf("soak heap curve (seconds since start-up, heap in use MB):\n");
    for (const MemorySample& sample : everyFewSeconds(samples, begin, 10))
        std::printf("  %6.1f s %8.2f MB\n", secondsBetween(begin, sample.when), sample.megabytes);
}

// What a memory curve grew by between from and to (seconds since begin), read off the median of
// the slopes between its samples at least five seconds apart: a leak is the same slope all along,
// while a frame's own allocations, a stretch when the game held a little less, and the driver's
// buffers of ten to twenty-five megabytes that come and go for seconds at a time (llvmpipe's, in
// the resident size, with the heap flat) do not move the median. At most 400 samples are taken,
// evenly. None where no two samples lie five seconds apart.
std::optional<double> steadyGrowthBetween(const std::vector<MemorySample>& samples, Clock::time_point begin, double from, double to) {
    std::vector<std::pair<double, double>> points;
    for (const MemorySample& sample : samples) {
        const double t = secondsBetween(begin, sample.when);
        if (t >= from && t <= to)
            points.push_back({t, sample.megabytes});
    }
    const size_t step = points.size() / 400 + 1;
    std::vector<std::pair<double, double>> taken;
    for (size_t i = 0; i < points.size(); i += step)
        taken.push_back(points[i]);
    std::vector<double> slopes;
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t j = i + 1; j < taken.size(); ++j)
            if (taken[j].first - taken[i].first >= 5)
                slopes.push_back((taken[j].second - taken[i].second) / (taken[j].first - taken[i].first));
    if (slopes.empty())
        return std::nullopt;
    std::nth_element(slopes.begin(), slopes.begin() + slopes.size() / 2, slopes.end());
    return slopes[slopes.size() / 2] * (to - from);
}

void printCurve(const std::vector<MemorySample>& samples, const std::vector<Clock::time_point>& clicks,
                Clock::time_point begin) {
    std::printf("soak memory curve (seconds since start-up, resident MB, left clicks so far):\n");
    for (const MemorySample& sample : everyFewSeconds(samples, begin, 5)) {
        const long sent = std::count_if(clicks.begin(), clicks.end(), [&](Clock::time_point c) { return c <= sample.when; });
        std::printf("  %6.1f s %8.1f MB %5ld clicks\n", secondsBetween(begin, sample.when), sample.megabytes, sent);
    }
}

// [SECTION] The random player

struct ScreenPoint {
    int x, y;  // window pixels, origin top left, as xdotool and GLUT count them
};

const char* const flyKeys[] = {"w", "x", "d", "a", "z", "c", "e", "q"};
const char* const idleKeys[] = {"W", "O", "k", "Tab", "Return", "1"};  // keys the game ignores

class Player {
public:
    Player(GameProcess& game, unsigned int seed) : game(game), random(seed) {}

    // [SUBSECTION] Console bookkeeping, on a reading position of its own

    // Reads what the game printed: served orders, game overs, scores, burgers on the belt.
    void follow() {
        pumpOutput(game, 0);
        const std::regex spawned("Burger spawned in slot ([0-2])");
        const std::regex scored("Burger is (served|wasted)!  Score: ([0-9]+)");
        const std::regex ordered("Burger order at (-?[0-9]+) has [0-9]+ items");
        std::smatch match;
        for (; followed < game.lines.size(); ++followed) {
            const std::string& line = game.lines[followed];
            if (std::regex_match(line, match, ordered)) {
                newestStamp = std::max(newestStamp, std::atoi(match[1].str().c_str()));
            } else if (std::regex_match(line, match, spawned)) {
                riding.push_back({std::atoi(match[1].str().c_str()), Clock::now()});
            } else if (std::regex_match(line, match, scored)) {
                score = std::atoi(match[2].str().c_str());
                if (!riding.empty())
                    riding.erase(riding.begin());  // the oldest burger reaches the end first
                if (match[1] == "wasted")
                    beltSpeed += 0.5;
            } else if (line == "Order fulfilled") {
                ++ordersServed;
                beltSpeed = 1.0;
            } else if (line == "Game Over") {
                ++gameOvers;
                gameOverPending = true;
            }
        }
    }

    // [SUBSECTION] Single actions

    void wait(int ms) {
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            const int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            pumpOutput(game, std::max(1, std::min(left, 50)));
        }
        follow();
    }

    void tap(const std::string& key) {
        act(sendKey(game, key));
        if (key == "l")
            score += 100;
    }

    void hold(const std::string& key, int ms) {
        act(runXdotool({"keydown", "--window", game.windowId, key}));
        wait(ms);
        act(runXdotool({"keyup", "--window", game.windowId, key}));
    }

    void leftClick(ScreenPoint p) { act(clickAt(game, p.x, p.y)); }

    // A right or middle drag: press, a few steps away from the press point, held, release.
    void drag(int button) {
        const ScreenPoint from = anywhere();
        const std::string b = std::to_string(button);
        act(runXdotool({"mousemove", "--window", game.windowId, std::to_string(from.x), std::to_string(from.y),
                        "mousedown", b}));
        const int dx = pick(-60, 60), dy = pick(-60, 60);
        for (int step = 1; step <= 3; ++step) {
            const int x = std::clamp(from.x + dx * step / 3, 0, 499), y = std::clamp(from.y + dy * step / 3, 0, 499);
            act(runXdotool({"mousemove", "--window", game.windowId, std::to_string(x), std::to_string(y)}));
            wait(pick(20, 200));
        }
        act(runXdotool({"mouseup", b}));
    }

    // Mouse look on and off again; what happens between may move the camera only if asked.
    void lookAround(bool moveCamera) {
        tap("space");
        const int steps = pick(0, 4);
        for (int i = 0; i < steps; ++i) {
            if (!moveCamera) {
                tap(pick(0, 1) ? "p" : idleKeys[pick(0, 5)]);
            } else if (pick(0, 2) == 0) {
                const ScreenPoint p = {250 + pick(-40, 40), 250 + pick(-40, 40)};
                act(runXdotool({"mousemove", "--window", game.windowId, std::to_string(p.x), std::to_string(p.y)}));
            } else {
                hold(flyKeys[pick(0, 7)], pick(50, 500));
            }
        }
        tap("space");
    }

    // [SUBSECTION] Aim

    ScreenPoint anywhere() { return {pick(5, 494), pick(5, 494)}; }

    ScreenPoint anyTile() {
        ScreenPoint p;
        tileOnScreen(pick(lettuceTile, topBunTile), p.x, p.y);
        return p;
    }

    ScreenPoint onBelt(double position) {
        ScreenPoint p;
        burgerOnScreen(position, p.x, p.y);
        return p;
    }

    // A burger on the belt where it should be now, or any point of the belt when none rides.
    ScreenPoint anyBurger() {
        if (riding.empty())
            return onBelt(pick(0, 13));
        const Riding& burger = riding[static_cast<size_t>(pick(0, static_cast<int>(riding.size()) - 1))];
        return onBelt(std::min(13.5, secondsBetween(burger.spawned, Clock::now()) * beltSpeed));
    }

    // [SUBSECTION] Streams of play

    // One action that leaves the camera where it is; clicks only when asked for.
    void kitchenAction(bool clicks) {
        const int roll = pick(0, 99);
        if (roll < 20)
            tap(flyKeys[pick(0, 7)]);  // mouse look is off: the game ignores them
        else if (roll < 35)
            hold(pick(0, 1) ? flyKeys[pick(0, 7)] : idleKeys[pick(0, 5)], pick(50, 700));
        else if (roll < 45)
            tap(idleKeys[pick(0, 5)]);
        else if (roll < 55)
            tap("p");
        else if (roll < 60)
            lookAround(false);
        else if (roll < 64 && score < 100)
            tap("l");
        else if (!clicks || roll < 70)
            wait(pick(20, 300));
        else if (roll < 80)
            leftClick(anyTile());
        else if (roll < 90)
            leftClick(anyBurger());
        else
            leftClick(anywhere());
    }

    // One action of any kind; left clicks only when asked for.
    void flightAction(bool clicks) {
        const int roll = pick(0, 99);
        if (roll < 40)
            kitchenAction(clicks);
        else if (roll < 55)
            drag(3);
        else if (roll < 70)
            drag(2);
        else if (roll < 85)
            lookAround(true);
        else if (roll < 90)
            tap("l");
        else
            wait(pick(20, 300));
        if (gameOverPending) {
            gameOverPending = false;
            tap("o");
        }
    }

    // Play for about `seconds` (the camera left alone unless `flying`), in spans with clicks and
    // longer spans without, so that the memory samples can tell what clicks cost from what
    // time costs.
    void playFor(double seconds, bool flying, bool stopAtGameOver) {
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        bool clicks = true;
        while (Clock::now() < until && !(stopAtGameOver && gameOverPending)) {
            const Clock::time_point spanEnd = Clock::now() + std::chrono::milliseconds(clicks ? pick(3000, 8000) : pick(12000, 20000));
            while (Clock::now() < std::min(spanEnd, until) && !(stopAtGameOver && gameOverPending)) {
                if (flying)
                    flightAction(clicks);
                else
                    kitchenAction(clicks);
            }
            clicks = !clicks;
        }
    }

    // [SUBSECTION] Serving

    // Builds the burger of the next order stamped later than afterStamp, with camera-neutral
    // keys between the items, then plays without clicks until it is judged. True when it was
    // served; stamp is the order's.
    bool serveOrder(int afterStamp, int& stamp, std::string& failure) {
        std::vector<int> tiles;
        failure = readOrderAfter(game, afterStamp, tiles, stamp);
        if (!failure.empty())
            return false;
        std::string line;
        const std::regex spawnedLine("Burger spawned in slot ([0-2])");
        std::smatch match;
        while (!std::regex_match(line, match, spawnedLine))
            if (!nextLine(game, line, 10000)) {
                failure = "no burger spawned for the order";
                return false;
            }
        const int slot = std::atoi(match[1].str().c_str());
        const Clock::time_point spawned = Clock::now();
        const auto between = [this] {
            if (pick(0, 2) == 0)
                kitchenAction(false);
        };
        failure = buildBurger(game, slot, tiles, spawned, between);
        if (!failure.empty())
            return false;
        for (;;) {
            kitchenAction(false);
            pumpOutput(game, 0);
            while (game.nextLine < game.lines.size()) {
                line = game.lines[game.nextLine++];
                if (line.rfind("Burger is served!  Score: ", 0) == 0)
                    return true;
                if (line.rfind("Burger is wasted!", 0) == 0) {
                    failure = "the burger built for the order was wasted";
                    return false;
                }
            }
            if (secondsBetween(spawned, Clock::now()) > 40) {
                failure = "the burger built for the order was never judged";
                return false;
            }
        }
    }

    // A new game, then orders served one after another while the level stays at 1 (from
    // level 2 on the scene spins and the aim would be off), at most `count` of them.
    void serveOrders(int count) {
        follow();
        game.nextLine = game.lines.size();
        int stamp = newestStamp;  // the new game's order is stamped later than any before
        tap("o");
        for (int served = 0; served < count; ++served) {
            std::string failure;
            EXPECT_TRUE(serveOrder(stamp, stamp, failure)) << failure;
            follow();
            if (!failure.empty() || score + 5 >= 200)
                return;
        }
    }

    int ordersServed = 0;
    int gameOvers = 0;
    bool gameOverPending = false;
    int actionsFailed = 0;
    int actions = 0;

private:
    struct Riding {
        int slot;
        Clock::time_point spawned;
    };

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void act(bool done) {
        ++actions;
        if (!done)
            ++actionsFailed;
    }

    GameProcess& game;
    std::mt19937 random;
    size_t followed = 0;
    std::vector<Riding> riding;
    double beltSpeed = 1.0;
    int score = 0;
    int newestStamp = 0;  // of all orders printed so far
};

class Soak : public testing::Test {
protected:
    void TearDown() override {
        stopGame(game);
        std::remove(errorFile.c_str());
        std::remove(heapFile.c_str());
    }

    GameProcess game;
    std::string errorFile = testing::TempDir() + "soak-stderr-" + std::to_string(getpid()) + ".txt";
    std::string heapFile = testing::TempDir() + "soak-heap-" + std::to_string(getpid()) + ".txt";
};

TEST_F(Soak, RandomPlayKeepsMemoryFlatAndGlClean) {
    const int seconds = environmentNumber("SOAK_SECONDS", 120);
    const unsigned int seed = static_cast<unsigned int>(environmentNumber("SOAK_SEED", 20261230));
    const double warmUp = 30, settle = 8;
    // What the heap in use may grow by after the warm-up.
    const double heapAllowedMb = 0.25, heapPerClickKb = 1;
    std::printf("soak: %d s of play, seed %u\n", seconds, seed);

    ASSERT_TRUE(startProgram(game, {{QUENDRA_CHECKED_GAME_PATH},
                                    QUENDRA_TEXTURE_DIR,
                                    {"LD_PRELOAD=" QUENDRA_HEAP_SAMPLER, "QUENDRA_HEAP_LOG=" + heapFile},
                                    errorFile}))
        << "the game's window did not appear";
    ASSERT_TRUE(waitForLine(game, "text-0.ppm Works"));
    const Clock::time_point begin = Clock::now();
    MemoryWatch watch;
    watch.start(game.pid);
    const auto elapsed = [&] { return secondsBetween(begin, Clock::now()); };

    // The kitchen: rounds of orders served, then an order left to go to waste into a game over,
    // for the first 60% of the time, each round started only while a whole one still fits.
    Player player(game, seed);
    const double kitchenEnd = 0.6 * seconds;
    do {
        player.serveOrders(2);
        player.playFor(60, false, true);
        player.gameOverPending = false;
    } while (elapsed() + 75 < kitchenEnd && !HasFailure());

    // The flight: everything, the camera anywhere, a new game after each game over.
    player.tap("o");
    player.playFor(seconds - elapsed(), true, false);

    ASSERT_TRUE(pressEscape(game));
    EXPECT_EQ(waitForExit(game), 0) << "the game did not end with status 0 on Escape";
    const std::vector<MemorySample> samples = watch.stop();
    player.follow();

    std::printf("soak: %d actions (%d refused by xdotool), %zu left clicks, %d orders served, %d game overs\n",
                player.actions, player.actionsFailed, game.leftClicks.size(), player.ordersServed, player.gameOvers);
    printCurve(samples, game.leftClicks, begin);
    const MemoryReport memory = splitGrowth(samples, game.leftClicks, begin, warmUp, settle);
    std::printf("soak memory after the first %.0f s (%.0f s measured): grew %.1f MB from sample to sample\n",
                warmUp, memory.measuredSeconds, memory.grown);
    std::printf("  with left clicks: %.1f MB over %d clicks, %.0f kB a click\n",
                memory.clickGrowth, memory.clicks, memory.clicks ? memory.clickGrowth * 1024 / memory.clicks : 0.0);
    std::printf("  without clicks: %+.2f MB over %.0f s\n", memory.quietGrowth, memory.quietSeconds);
    std::fflush(stdout);

    const std::string errors = readFile(errorFile);
    EXPECT_NE(errors.find("quendra-burger: GL errors are checked after every frame\n"), std::string::npos)
        << "the game that ran was not the build with the GL error check:\n" << errors;
    EXPECT_EQ(errors.find("GL error 0x"), std::string::npos) << errors;

    EXPECT_EQ(player.actionsFailed, 0) << "xdotool could not deliver some of the play";
    EXPECT_GE(player.ordersServed, 2);
    EXPECT_GE(player.gameOvers, 1);
    EXPECT_GE(memory.quietSeconds, 0.2 * memory.measuredSeconds) << "too little time without clicks to judge";
    // All growth after the warm-up, clicks included, must be nil but for noise, both in the
    // resident size and in the heap in use. The resident size alone hides a leak of a few bytes a
    // frame in the free space of the driver's pools; the heap does not: it stayed within 0.01 MB
    // over two clean minutes on Mesa 22.3, while a leak of 96 bytes a frame grew it by 0.45 MB.
    const double playEnd = secondsBetween(begin, samples.empty() ? begin : samples.back().when);
    const std::optional<double> residentGrowth = steadyGrowthBetween(samples, begin, warmUp, playEnd);
    ASSERT_TRUE(residentGrowth) << "too few resident sizes were read after the warm-up";
    const double allowed = 2.5 + 0.25 * memory.measuredSeconds / 60 + memory.clicks * pickLossKbFlat / 1024;
    std::printf("soak resident size: grew %.1f MB from %.0f s to the end at its steady rate (allowed %.1f MB, "
                "%.0f kB for each of %d clicks)\n",
                *residentGrowth, warmUp, allowed, pickLossKbFlat, memory.clicks);

    const std::vector<MemorySample> heap = readHeapLog(heapFile);
    printHeapCurve(heap, begin);
    const std::optional<double> heapGrowth = steadyGrowthBetween(heap, begin, warmUp, playEnd);
    ASSERT_TRUE(heapGrowth) << "the heap sampler wrote too little after the warm-up";
    const double heapGrown = *heapGrowth;
    const double heapAllowed = heapAllowedMb + memory.clicks * heapPerClickKb / 1024;
    std::printf("soak heap in use: grew %.2f MB from %.0f s to the end at its steady rate (allowed %.2f MB)\n",
                heapGrown, warmUp, heapAllowed);
    EXPECT_LT(*residentGrowth, allowed) << "the resident size grows in play";
    EXPECT_LT(heapGrown, heapAllowed) << "the heap grows in play";
}

}  // namespace
