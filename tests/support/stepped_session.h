// stepped_session - a short recording whose clock steps between its second and third turns from one
// reading to any other in the 64-bit range, and the console the rules give for it; for the replay
// tests in a game process and in the test's own.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// The 32-bit elapsed time of a reading `seconds` and `milliseconds` after start-up's reading (at
// .000), as the rules have it: seconds x 1000 + milliseconds in 32-bit signed arithmetic.
inline int ruleElapsedMs(unsigned long long seconds, int milliseconds) {
    const unsigned long long ms = seconds * 1000ULL + static_cast<unsigned long long>(milliseconds);
    return static_cast<int>(static_cast<unsigned int>(ms));
}

// Four turns, every reading the game takes: start-up's, two a turn, and the two of "p". The clock
// reads `before` seconds up to turn 2 and `after` from turn 3 on; "l" after turn 2, "p" after turn 3.
inline std::string steppedRecording(long long before, long long after) {
    const std::string b = " " + std::to_string(before) + " ", a = " " + std::to_string(after) + " ";
    const std::vector<std::string> lines = {
        "clock 0" + b + "0",
        "clock 1" + b + "40", "clock 1" + b + "41",
        "clock 2" + b + "50", "clock 2" + b + "50",
        "key 2 down 108 9 9", "key 2 up 108 9 9",
        "clock 3" + a + "300", "clock 3" + a + "301",
        "key 3 down 112 9 9", "clock 3" + a + "400", "clock 3" + a + "500", "key 3 up 112 9 9",
        "clock 4" + a + "800", "clock 4" + a + "800",
    };
    std::string text = "quendra-burger-recording 1\ngame 0.1\nseed 7\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text + "end 4\n";
}

// What the game prints replaying it: the waiting state's lines, then "p": the elapsed time at .400,
// the shortest and longest of the frame times 40, 9 and the step's, the rate at .500 after 3 turns.
inline std::string steppedConsole(long long before, long long after) {
    const unsigned long long step = static_cast<unsigned long long>(after) - static_cast<unsigned long long>(before);
    const int third = static_cast<int>(static_cast<unsigned int>(ruleElapsedMs(step, 300)) - 50u);
    const int frameTimes[] = {40, 9, third == 0 ? 1 : third};
    int shortest = 100, longest = 0;
    for (int frame : frameTimes) {
        shortest = std::min(shortest, frame);
        longest = std::max(longest, frame);
    }
    char statistics[200];
    std::snprintf(statistics, sizeof statistics, "%d\nDuration Min: %d - Duration Max: %d\nFPS: %f\n",
                  ruleElapsedMs(step, 400), shortest, longest, 3.0 / ruleElapsedMs(step, 500) * 1000.0);
    return std::string("Started\ntext-0.ppm Works\nBurger order at 0 has 0 items\n"
                       "Spawn delay time to next burger 2000\n") + statistics;
}

// The one line a paced replay of it says when the step is longer than a second, its length as
// the replay gives it ("30.250").
inline std::string steppedCutLine(const std::string& path, const std::string& step) {
    return "quendra-burger: replay of " + path + ": the recording's clock steps " + step +
           " s before turn 3; each step longer than 1 s is replayed as 1 s\n";
}
