#!/usr/bin/env python3
"""Compares a desktop program's journal with the expected lines of its script
(both programs, Qt and Win32, play the same scripts and must write the same
lines). Printed differences; exit status 1 when they differ.
    compare-journal.py EXPECTED JOURNAL

What real time makes differ between two runs is left out of the comparison:
- the timestamps;
- the automatic list publication, a timer's 3 s after the attach: whether it
  falls before the script quits, and between which lines, depends on the
  machine's speed;
- the order between independent sources: each window's lines (WINDOW/SHOW of
  one window) are compared in their order, and the rest (room, player, boxes,
  state) in theirs;
- the verification walk's titles after the first: it steps on a timer until
  the script stops it.
"""
import re
import sys

PUBLICATION = ("BOX  | Erreur dans le fichier de définition du serveur de listes",
               "BOX  | Please enter the directory",
               "ROOM :-( La liste n'a pas pu être transmise", "BOX  | La liste de musiques n'a pas été transmise")


def publication(ligne):
    # Its errors ask "... Err: N ... Close Connection and Session?" at each step.
    return ligne.startswith(PUBLICATION) or (ligne.startswith("BOX  | ") and "Close Connection and Session?" in ligne)


def flux(chemin):
    lignes = [re.sub(r"^\[[0-9.]+\] ", "", l.rstrip("\n")) for l in open(chemin, encoding="utf-8")]
    r = {}
    avant = ""
    marche = 0  # titles the verification walk showed
    for l in lignes:
        precedente, avant = avant, l
        # The publication's lines, and the answers to its questions.
        if publication(l) or (l.startswith("ANSWER ") and publication(precedente)):
            continue
        m = re.match(r"(?:WINDOW|SHOW) (\S+)", l)
        cle = m.group(1) if m else ""
        if l == "WINDOW TesteMP3 open":
            marche = 0
        if l.startswith("SHOW TesteMP3 numero="):
            marche += 1
        if cle == "TesteMP3" and marche > 1 and l.startswith("SHOW "):
            continue
        r.setdefault(cle, []).append(l)
    return r


attendu, obtenu = flux(sys.argv[1]), flux(sys.argv[2])
ecarts = 0
for cle in sorted(set(attendu) | set(obtenu)):
    a, o = attendu.get(cle, []), obtenu.get(cle, [])
    if a != o:
        import difflib
        ecarts += 1
        print(f"--- {cle or 'room, player, boxes'}")
        sys.stdout.writelines(l + "\n" for l in difflib.unified_diff(a, o, "expected", sys.argv[2], lineterm="", n=1))
sys.exit(1 if ecarts else 0)
