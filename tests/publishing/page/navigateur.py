#!/usr/bin/python3
"""The catalogue page in a real browser (Debian's headless Chromium, driven
through the DevTools protocol on a pipe, standard library only).

The program's folder holds a generated library (melorama-fixtures grande).
This script starts the local FTP server of the publishing tests, lets
melorama-sim publish with the page switched on, then loads the uploaded page:
every row there, typing filters them (checked against its own count of the
rows that should match), a copy button copies its code (through the clipboard
API from a file, through the fallback from plain http), and with scripts off
the whole list is still there. Pictures go to --images. Every process it
starts is stopped by its own id.

  navigateur.py --sim BIN --chiffre BIN --dir DIR --images DIR [--mesure]
"""
import argparse
import glob
import http.server
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import unicodedata

ICI = os.path.dirname(os.path.abspath(__file__))
SERVEUR_FTP = os.path.join(ICI, "..", "serveur_ftp.py")
TITRES = 25000


class Chromium:
    """One headless Chromium; commands and replies on its DevTools pipe."""

    def __init__(self, profil):
        # Chromium reads its commands on fd 3 and writes on fd 4.
        entree_r, entree_w = os.pipe()
        lit_chrome, ecrit_chrome = os.pipe()

        def fds():
            a, b = os.dup(entree_r), os.dup(ecrit_chrome)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.proc = subprocess.Popen(
            ["/usr/bin/chromium", "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
             "--no-first-run", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--user-data-dir=" + profil, "--remote-debugging-pipe",
             "--hide-scrollbars", "--force-color-profile=srgb",
             # The list server's public name, served here: a page over plain http.
             "--host-resolver-rules=MAP listes.test 127.0.0.1", "about:blank"],
            pass_fds=(3, 4), preexec_fn=fds, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(entree_r)
        os.close(ecrit_chrome)
        self.ecrit = entree_w
        self.lit = lit_chrome
        self.tampon = b""
        self.n = 0
        self.evenements = []
        self.session = None

    def _message(self):
        while b"\0" not in self.tampon:
            morceau = os.read(self.lit, 1 << 16)
            if not morceau:
                raise RuntimeError("Chromium has gone")
            self.tampon += morceau
        m, self.tampon = self.tampon.split(b"\0", 1)
        return json.loads(m)

    def envoie(self, methode, session=True, **params):
        self.n += 1
        m = {"id": self.n, "method": methode, "params": params}
        if session and self.session:
            m["sessionId"] = self.session
        os.write(self.ecrit, json.dumps(m).encode() + b"\0")
        while True:
            r = self._message()
            if r.get("id") == self.n:
                if "error" in r:
                    raise RuntimeError("%s: %s" % (methode, r["error"]))
                return r.get("result", {})
            self.evenements.append(r)

    def attend_evenement(self, methode, limite=60):
        fin = time.monotonic() + limite
        while time.monotonic() < fin:
            for i, e in enumerate(self.evenements):
                if e.get("method") == methode:
                    del self.evenements[i]
                    return e
            self.evenements.append(self._message())
        raise RuntimeError("no " + methode)

    def evalue(self, expression, promesse=False):
        r = self.envoie("Runtime.evaluate", expression=expression, returnByValue=True,
                        awaitPromise=promesse, userGesture=True)
        if "exceptionDetails" in r:
            raise RuntimeError("%s: %s" % (expression, r["exceptionDetails"]))
        return r["result"].get("value")

    def ouvre_onglet(self):
        cible = self.envoie("Target.createTarget", session=False, url="about:blank")["targetId"]
        self.session = self.envoie("Target.attachToTarget", session=False, targetId=cible,
                                   flatten=True)["sessionId"]
        self.envoie("Page.enable")
        self.envoie("Emulation.setFocusEmulationEnabled", enabled=True)

    def charge(self, url):
        self.evenements = [e for e in self.evenements if e.get("method") != "Page.loadEventFired"]
        debut = time.monotonic()
        self.envoie("Page.navigate", url=url)
        self.attend_evenement("Page.loadEventFired")
        return time.monotonic() - debut

    def image(self, chemin):
        import base64
        donnees = self.envoie("Page.captureScreenshot", format="png")["data"]
        with open(chemin, "wb") as f:
            f.write(base64.b64decode(donnees))

    def clique(self, x, y):
        for genre in ("mousePressed", "mouseReleased"):
            self.envoie("Input.dispatchMouseEvent", type=genre, x=x, y=y, button="left", clickCount=1)

    def arrete(self):
        try:
            self.envoie("Browser.close", session=False)
            self.proc.wait(timeout=10)
        except Exception:
            pass
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def plie(s):
    """What the page's search compares: no case, no accents."""
    s = unicodedata.normalize("NFD", s.lower())
    s = "".join(c for c in s if not unicodedata.combining(c))
    return s.replace("\u0153", "oe").replace("\u00e6", "ae").replace("\u00df", "ss")


def lignes_attendues(page, requete):
    """The rows that should stay for a query, read from the page's text."""
    import html
    mots = plie(requete).split()
    n = 0
    for ligne in re.findall(r"<tr><td>\$[^\n]*", page):
        cellules = [html.unescape(c) for c in ligne.split("<td>")[2:]]
        texte = plie("\n".join(cellules))
        n += all(m in texte for m in mots)
    return n


def attend_affichage(c):
    """After the next frame: the rows are filtered and drawn."""
    c.evalue("new Promise(r => requestAnimationFrame(() => setTimeout(r, 0)))", promesse=True)


def tape(c, texte):
    """Types key by key; returns each key's time to the filtered rows drawn."""
    c.evalue("document.getElementById('q').focus()")
    temps = []
    for car in texte:
        debut = time.monotonic()
        c.envoie("Input.insertText", text=car)
        attend_affichage(c)
        temps.append(time.monotonic() - debut)
    return temps


def efface(c):
    c.evalue("(() => { const q = document.getElementById('q'); q.value = '';"
             " q.dispatchEvent(new Event('input')); })()")
    attend_affichage(c)


# Rows drawn (content-visibility may skip them: they count as shown).
VISIBLES = "[...document.querySelectorAll('tbody tr')].filter(r => r.checkVisibility()).length"


# A failed check is told and counted; the checks after it still run.
ECHECS = []


def verifie(condition, message):
    print(("PASSED: " if condition else "FAILED: ") + message)
    if not condition:
        ECHECS.append(message)


def publie(args, travail):
    """melorama-sim publishes with the page on, to a local FTP server."""
    racine = os.path.join(travail, "ftp")
    os.makedirs(os.path.join(racine, "listes"))
    serveur = subprocess.Popen(["/usr/bin/python3", SERVEUR_FTP, "--user", "robot", "--password", "m0t",
                                "--dir", racine], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        port = int(serveur.stdout.readline())
        champs = subprocess.run([args.chiffre, "--dir", args.dir, "127.0.0.1:%d" % port, "robot", "m0t"],
                                check=True, capture_output=True, text=True).stdout.split()
        with open(os.path.join(args.dir, "melorama.ini"), "w", encoding="cp1252") as f:
            f.write("[Parametres]\r\nPageCatalogue=1\r\nDefinitionListes=%s#%s#%s#http://listes.test#listes\r\n"
                    % tuple(champs))
        debut = time.monotonic()
        sortie = subprocess.run([args.sim, "--dir", args.dir, "-"], input="nick Robot\nstart\nwait 5\n",
                                check=True, capture_output=True, text=True).stdout
        duree = time.monotonic() - debut
    finally:
        serveur.kill()
        serveur.wait()
    verifie("ROOM (*) La liste vient d'être transmise en ligne, à l'adresse (*)\\r\\nhttp://listes.test/musiques_Robot_"
            in sortie and ".txt" in sortie and "BOX" not in sortie,
            "melorama-sim published the list, the room line names the text list")
    pages = glob.glob(os.path.join(racine, "listes", "musiques_Robot_*.html"))
    verifie(len(pages) == 1, "the page is on the FTP server beside the list")
    if len(pages) != 1:
        raise RuntimeError("no page to open in the browser")
    return pages[0], duree


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--sim", required=True)
    p.add_argument("--chiffre", required=True)
    p.add_argument("--dir", required=True)
    p.add_argument("--images", required=True)
    p.add_argument("--mesure", action="store_true")
    args = p.parse_args()
    os.makedirs(args.images, exist_ok=True)
    travail = tempfile.mkdtemp(prefix="melo-page.")
    chrome = None
    httpd = None
    try:
        chemin, duree_sim = publie(args, travail)
        print("  (melorama-sim: %.1f s)" % duree_sim)
        page = open(chemin, encoding="utf-8").read()
        liste = chemin[:-5] + ".txt"
        taille_page, taille_liste = os.path.getsize(chemin), os.path.getsize(liste)
        verifie(page.count("<tr><td>$") == TITRES, "%d rows in the page" % TITRES)
        verifie(taille_page <= 2 * taille_liste,
                "page %d bytes, list %d bytes: %.2f times" % (taille_page, taille_liste, taille_page / taille_liste))

        chrome = Chromium(os.path.join(travail, "profil"))
        chrome.ouvre_onglet()
        chrome.envoie("Browser.grantPermissions", session=False,
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        chrome.envoie("Emulation.setDeviceMetricsOverride", width=412, height=860, deviceScaleFactor=2, mobile=True)
        url = "file://" + chemin
        chargements = [chrome.charge(url) for _ in range(3 if args.mesure else 1)]
        verifie(chrome.evalue("document.documentElement.className") == "js", "the page's script runs")
        verifie(chrome.evalue(VISIBLES) == TITRES, "every row shows")
        debut = time.monotonic()
        chrome.evalue("document.getElementById('q').focus()")
        duree_focus = time.monotonic() - debut

        temps = []
        for requete in ("celine faure", "ETE", "rock & roll", "coeur d'hiver"):
            efface(chrome)
            temps += tape(chrome, requete)
            attendu = lignes_attendues(page, requete)
            visibles = chrome.evalue(VISIBLES)
            verifie(0 < visibles == attendu < TITRES, "'%s' leaves %d rows" % (requete, visibles))
            verifie(chrome.evalue("document.getElementById('n').textContent") == "%d / %d titres" % (attendu, TITRES),
                    "the count says %d / %d" % (attendu, TITRES))
        efface(chrome)
        tape(chrome, "Céline Fauré")
        attendu = lignes_attendues(page, "celine faure")
        verifie(chrome.evalue(VISIBLES) == attendu, "accents and capitals typed give the same %d rows" % attendu)
        chrome.image(os.path.join(args.images, "catalogue-telephone.png"))

        # Copy: a real click on the first row's button.
        def copie_premiere():
            boite = chrome.evalue(
                "(() => { const b = [...document.querySelectorAll('tbody tr')].find(r => r.checkVisibility())"
                ".querySelector('button'); b.scrollIntoView({block: 'center'}); const r = b.getBoundingClientRect();"
                " return [r.x + r.width / 2, r.y + r.height / 2, b.parentNode.firstChild.nodeValue]; })()")
            chrome.clique(boite[0], boite[1])
            chrome.evalue("new Promise(r => setTimeout(r, 100))", promesse=True)
            return boite[2], chrome.evalue("document.querySelector('button.ok, button.ko')?.className ?? ''")

        code, etat = copie_premiere()
        verifie(etat == "ok", "the copy button says the code %s is copied" % code)
        presse = chrome.evalue("navigator.clipboard.readText()", promesse=True)
        verifie(presse == code, "the clipboard holds %s" % code)
        chrome.image(os.path.join(args.images, "catalogue-copie.png"))

        # Over plain http there is no clipboard API: the fallback copies.
        dossier = os.path.dirname(chemin)

        class Silencieux(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *a, **k):
                super().__init__(*a, directory=dossier, **k)

            def log_message(self, *a):
                pass

        httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Silencieux)
        threading.Thread(target=httpd.serve_forever, daemon=True).start()
        chrome.charge("http://listes.test:%d/%s" % (httpd.server_address[1], os.path.basename(chemin)))
        verifie(chrome.evalue("window.isSecureContext") is False, "over http the page is not a secure context")
        efface(chrome)
        tape(chrome, "zoe moreau")
        code, etat = copie_premiere()
        verifie(etat == "ok", "the fallback copies %s" % code)
        chrome.charge(url)
        verifie(chrome.evalue("navigator.clipboard.readText()", promesse=True) == code,
                "the clipboard holds %s" % code)

        # Scripts off: the whole list, no dead search box or buttons.
        chrome.envoie("Emulation.setDeviceMetricsOverride", width=1280, height=900, deviceScaleFactor=1,
                      mobile=False)
        chrome.envoie("Emulation.setScriptExecutionDisabled", value=True)
        chrome.charge(url)
        verifie(chrome.evalue("document.documentElement.className") == "", "with scripts off the script did not run")
        verifie(chrome.evalue(VISIBLES) == TITRES, "with scripts off every row shows")
        verifie(chrome.evalue("getComputedStyle(document.querySelector('button')).display") == "none" and
                chrome.evalue("getComputedStyle(document.getElementById('b')).display") == "none",
                "with scripts off the buttons and the search box are hidden")
        chrome.image(os.path.join(args.images, "catalogue-sans-script.png"))
        chrome.envoie("Emulation.setScriptExecutionDisabled", value=False)

        if args.mesure:
            print("MESURE titres %d" % TITRES)
            print("MESURE octets_liste %d" % taille_liste)
            print("MESURE octets_page %d" % taille_page)
            print("MESURE page_sur_liste %.2f" % (taille_page / taille_liste))
            print("MESURE sim_publication_s %.2f" % duree_sim)
            print("MESURE chargement_ms %s" % " ".join("%.0f" % (1000 * t) for t in chargements))
            print("MESURE focus_ms %.1f" % (1000 * duree_focus))
            temps.sort()
            print("MESURE touche_ms mediane %.1f p90 %.1f max %.1f sur %d touches" % (
                1000 * statistics.median(temps), 1000 * temps[int(0.9 * len(temps))], 1000 * temps[-1], len(temps)))
    except Exception as e:
        verifie(False, "the browser run stopped: %s: %s" % (type(e).__name__, e))
    finally:
        if httpd:
            httpd.shutdown()
        if chrome:
            chrome.arrete()
        shutil.rmtree(travail, ignore_errors=True)


if __name__ == "__main__":
    main()
    print("navigateur.py: %d failed" % len(ECHECS))
    sys.exit(1 if ECHECS else 0)
