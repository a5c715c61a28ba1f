#!/usr/bin/env python3
"""Runs the desktop program in automatic mode for a given time and watches it:
titles played, gaps between titles, restarts of the player program, resident
memory and CPU of the bot and of its player. Used by scripts/soak-player.sh and
scripts/soak-windows.sh.

  endurance.py PROGRAM LIBRARY SECONDS WORKDIR [extra program options...]

With SOAK_VERIFIE set, the status is 1 also when the player program was
replaced, a silence lasted 5 s or more, or fewer than a title per 10 s played.
SOAK_LANCEUR names a program that runs PROGRAM (Wine's loader for melorama.exe).
"""
import os
import re
import subprocess
import sys
import time

TICK = os.sysconf("SC_CLK_TCK")
PAGE = os.sysconf("SC_PAGE_SIZE")
WARMUP = 120  # seconds before memory is taken as settled


def proc_stat(pid):
    """(cpu seconds, resident MiB) of a process, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            champs = f.read().rsplit(")", 1)[1].split()
        with open(f"/proc/{pid}/statm") as f:
            resident = int(f.read().split()[1])
    except (FileNotFoundError, ProcessLookupError, IndexError):
        return None
    return (int(champs[11]) + int(champs[12])) / TICK, resident * PAGE / 2**20


def enfant(pid, marque, nom="melorama-lecteu"):
    """The bot's player program: its child, or under Wine, where a new process
    hangs from init, the one of that name that inherited the bot's mark."""
    for p in os.listdir("/proc"):
        if not p.isdigit():
            continue
        try:
            with open(f"/proc/{p}/stat") as f:
                s = f.read()
            comm = s[s.index("(") + 1:s.rindex(")")]
            if comm != nom:
                continue
            if int(s.rsplit(")", 1)[1].split()[1]) == pid:
                return int(p)
            with open(f"/proc/{p}/environ", "rb") as f:
                if marque in f.read().split(b"\0"):
                    return int(p)
        except OSError:
            continue
    return None


def main():
    programme, bibliotheque, secondes, travail = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    script = os.path.join(travail, "endurance.sim")
    with open(script, "w") as f:
        f.write(f"nick Robot\nstart\nconsole auto\nwait {secondes}\nconsole stop\nanswer yes\nconsole quit\n")
    journal = os.path.join(travail, "endurance.journal")
    erreurs = open(os.path.join(travail, "stderr.txt"), "w")
    lanceur = [os.environ["SOAK_LANCEUR"]] if os.environ.get("SOAK_LANCEUR") else []
    marque = f"MELO_ENDURANCE={travail}"
    bot = subprocess.Popen([*lanceur, programme, "--dir", bibliotheque, "--script", script, "--journal", journal,
                            "--player", "real", *sys.argv[5:]], stderr=erreurs,
                           env={**os.environ, "MELO_ENDURANCE": travail})
    debut = time.monotonic()
    lu = 0
    titres = fins = echecs = 0
    dernier_play = derniere_fin = None
    plus_long_play = plus_long_silence = 0.0
    echantillons = []  # (t, bot cpu, bot MiB, player cpu, player MiB)
    prochain = 0.0
    while bot.poll() is None:
        time.sleep(0.2)
        t = time.monotonic() - debut
        try:
            with open(journal, encoding="utf-8", errors="replace") as f:
                f.seek(lu)
                nouveau = f.read()
                lu = f.tell()
        except FileNotFoundError:
            nouveau = ""
        for ligne in nouveau.splitlines():
            # "[seconds] LINE": the program's own time of each line.
            m = re.match(r"\[([0-9.]+)\] (.*)", ligne)
            if not m:
                continue
            t, ligne = float(m.group(1)), m.group(2)
            if ligne.startswith("PLAY "):
                titres += 1
                if dernier_play is not None:
                    plus_long_play = max(plus_long_play, t - dernier_play)
                if derniere_fin is not None:
                    plus_long_silence = max(plus_long_silence, t - derniere_fin)
                dernier_play = t
                derniere_fin = None
            elif ligne.startswith("END "):
                fins += 1
                derniere_fin = t
            elif "problème de lecture" in ligne or "Titre non trouvé" in ligne:
                echecs += 1
                derniere_fin = t
        t = time.monotonic() - debut
        if t >= prochain:
            prochain += 60
            b = proc_stat(bot.pid)
            lp = enfant(bot.pid, marque.encode())
            l = proc_stat(lp) if lp else None
            if b:
                echantillons.append((t, b[0], b[1], l[0] if l else None, l[1] if l else None))
                joueur = f"{l[1]:.1f} MiB" if l else "not started yet"
                print(f"[{t/60:6.1f} min] titles {titres}, bot {b[1]:.1f} MiB, player {joueur}", flush=True)
        if t > secondes + 120:
            bot.kill()
            print("the program did not end after the soak", file=sys.stderr)
            break
    duree = time.monotonic() - debut
    erreurs.close()
    with open(os.path.join(travail, "stderr.txt"), encoding="utf-8", errors="replace") as f:
        stderr = f.read()
    redemarrages = len(re.findall(r"player program (ended|stopped answering|did not start)|stopped moving in the "
                                  r"player program", stderr))

    def pente(index):
        """The memory's trend in MiB/h, or why there is none (too short a run)."""
        pts = [(e[0], e[index]) for e in echantillons if e[0] >= WARMUP and e[index] is not None]
        n = len(pts)
        mt = sum(p[0] for p in pts) / n if n else 0
        den = sum((p[0] - mt) ** 2 for p in pts)
        if n < 3 or not den:
            return f"no trend (run shorter than the {WARMUP:.0f} s warm-up and 3 samples after it)"
        mv = sum(p[1] for p in pts) / n
        num = sum((p[0] - mt) * (p[1] - mv) for p in pts)
        return f"trend {num / den * 3600:+.2f} MiB/h"

    premier = next((e for e in echantillons if e[0] >= WARMUP), echantillons[0] if echantillons else None)
    dernier = echantillons[-1] if echantillons else None
    print("\n== soak report ==")
    print(f"run: {duree/60:.1f} min, program exit status {bot.returncode}")
    print(f"titles started: {titres}; ended: {fins}; failed (error line): {echecs}")
    print(f"longest time between two title starts: {plus_long_play:.2f} s")
    print(f"longest silence from a title's end to the next start: {plus_long_silence:.2f} s")
    print(f"player program restarts: {redemarrages}")
    if premier and dernier:
        print(f"bot resident memory: {premier[2]:.1f} MiB after warm-up, {dernier[2]:.1f} MiB at the end, "
              f"{pente(2)}")
        if premier[4] is not None and dernier[4] is not None:
            print(f"player resident memory: {premier[4]:.1f} MiB after warm-up, {dernier[4]:.1f} MiB at the end, "
                  f"{pente(4)}")
        span = dernier[0] - premier[0]
        if span > 0:
            cb = (dernier[1] - premier[1]) / span * 100
            cl = ((dernier[3] or 0) - (premier[3] or 0)) / span * 100
            print(f"CPU after warm-up: bot {cb:.2f} %, player {cl:.2f} % of one core (a fresh player "
                  f"after a restart starts its count again)")
    bruit = [l for l in stderr.splitlines() if l.strip()]
    print(f"standard error: {len(bruit)} lines")
    for l in bruit[:10]:
        print("   ", l)
    ok = bot.returncode == 0 and titres > 0
    if os.environ.get("SOAK_VERIFIE"):
        # A healthy player is never replaced and never leaves the room silent.
        ok = ok and redemarrages == 0 and plus_long_silence < 5 and titres >= secondes / 10
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
