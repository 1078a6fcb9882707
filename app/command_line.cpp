// command_line - --help and --version, answered without a display.
#include "app/command_line.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef QUENDRA_VERSION
#error "QUENDRA_VERSION must give the project version"
#endif

const char* const usageText =
    "Usage: quendra-burger [--help | --version] [X toolkit options such as -display NAME]\n"
    "       quendra-burger --record FILE | --replay FILE [--replay-speed X] [--replay-hold]\n"
    "Quendra Burger Simulator: put the toppings the order asks for on burgers riding a belt.\n"
    "\n"
    "Keys:\n"
    "  o             new game (the score carries over)\n"
    "  l             100 extra points\n"
    "  p             frame statistics on standard output\n"
    "  space         mouse look on or off\n"
    "  w x d a z c   with mouse look on: fly forward, back, right, left, up, down\n"
    "  e q           with mouse look on: roll\n"
    "  Escape        quit\n"
    "Mouse:\n"
    "  left click    take a palette item in hand, then put it on a burger in an open box\n"
    "  right drag    with mouse look off: fly forward (drag up) and roll (drag sideways)\n"
    "  middle drag   with mouse look off: turn the view\n"
    "\n"
    "Options:\n"
    "  --help        show this text and exit\n"
    "  --version     show the version and exit\n"
    "  --record FILE     play as usual and write the session to FILE\n"
    "  --replay FILE     play a recorded session back; live input is ignored except Escape\n"
    "  --replay-speed X  with --replay: X times the recorded pace (default 1), or max\n"
    "  --replay-hold     with --replay: keep the window open at the end of the recording\n"
    "\n"
    "The game reads its 47 images from the working directory; the installed quendra-burger\n"
    "command starts it from the folder where they are installed.\n";

void answerInfoOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usageText, stdout);
            std::exit(0);
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("quendra-burger %s\n", QUENDRA_VERSION);
            std::exit(0);
        }
    }
}
