#!/usr/bin/env python3
# A ten-minute recording for the verify benchmark: "o" at turn 5, then the game left to itself for
# 36,000 turns of 1/60 s (format 1: no state checks). Each turn reads the clock twice; where the game
# reads it once more (an order made), the verify run that meets it says so, and the reading is added.
#   python3 bench/make-long-recording.py GAME IMAGES OUT
import re
import subprocess
import sys

game, images, out = sys.argv[1:4]
seed = 1798633137
turns = 36000
extra = {}


def write():
    lines = ["quendra-burger-recording 1", "game 0.1", "seed %d" % seed, "clock 0 %d 0" % seed]
    for turn in range(1, turns + 1):
        ms = turn * 50 // 3
        reading = "clock %d %d %d" % (turn, seed + ms // 1000, ms % 1000)
        lines += [reading, reading]
        if turn == 5:
            lines += ["key 5 down 111 1 1", "key 5 up 111 1 1"]
        lines += [reading] * extra.get(turn, 0)
    lines.append("end %d" % turns)
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


for attempt in range(1000):
    write()
    run = subprocess.run([game, "--images", images, "--verify", out], capture_output=True, text=True,
                         env={"PATH": "/usr/bin:/bin"})
    more = re.search(r"diverged at turn (\d+): a clock reading recorded at turn", run.stderr)
    if not more:
        sys.exit(run.returncode)
    extra[int(more.group(1))] = extra.get(int(more.group(1)), 0) + 1
sys.exit(1)
