#!/usr/bin/env python3
"""CPU of the bot and of its player program while one MP3 plays: runs
melorama-sim with the real player on a one-title library, samples both
processes over 20 s of the title. Used by scripts/measure-player.sh.

  cpu_lecture.py MELORAMA-SIM LIBRARY
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from endurance import enfant, proc_stat  # noqa: E402


def main():
    sim, bibliotheque = sys.argv[1], sys.argv[2]
    script = "nick Robot\nstart\nsay Bob $M1\nwait 30\n"
    bot = subprocess.Popen([sim, "--player", "real", "--dir", bibliotheque, "-"], stdin=subprocess.PIPE,
                           stdout=subprocess.DEVNULL, text=True)
    bot.stdin.write(script)
    bot.stdin.close()
    time.sleep(6)  # started, joined, the title on
    lecteur = enfant(bot.pid)
    b0, l0, t0 = proc_stat(bot.pid), proc_stat(lecteur), time.monotonic()
    time.sleep(20)
    b1, l1, t1 = proc_stat(bot.pid), proc_stat(lecteur), time.monotonic()
    bot.wait()
    d = t1 - t0
    cb, cl = (b1[0] - b0[0]) / d * 100, (l1[0] - l0[0]) / d * 100
    print(f"CPU while an MP3 plays, over {d:.0f} s: bot {cb:.2f} %, player {cl:.2f} %, together {cb + cl:.2f} % "
          f"of one core; resident: bot {b1[1]:.1f} MiB, player {l1[1]:.1f} MiB")


if __name__ == "__main__":
    main()
