#!/usr/bin/python3
"""A local FTP server for the upload tests.

Listens on 127.0.0.1 on a free port, prints the port on its first line of
output, and serves until it is killed or its standard input is closed (so
that it never outlives the test that started it).

  serveur_ftp.py --user U --password P --dir DIR   a real FTP server
  serveur_ftp.py --silent                          accepts and never answers
"""
import argparse
import logging
import os
import socket
import sys
import threading


def quitte_a_la_fin_de_stdin():
    def attend():
        try:
            while sys.stdin.buffer.read(4096):
                pass
        finally:
            os._exit(0)
    threading.Thread(target=attend, daemon=True).start()


def annonce(port):
    sys.stdout.write("%d\n" % port)
    sys.stdout.flush()


def serveur_muet():
    ecoute = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    ecoute.bind(("127.0.0.1", 0))
    ecoute.listen(16)
    annonce(ecoute.getsockname()[1])
    gardees = []
    while True:
        connexion, _ = ecoute.accept()
        gardees.append(connexion)  # held open, never written to


def serveur_ftp(utilisateur, mot_de_passe, dossier):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer

    logging.basicConfig(level=logging.CRITICAL)
    logging.getLogger("pyftpdlib").setLevel(logging.CRITICAL)
    autorisations = DummyAuthorizer()
    autorisations.add_user(utilisateur, mot_de_passe, dossier, perm="elradfmw")
    gestionnaire = FTPHandler
    gestionnaire.authorizer = autorisations
    gestionnaire.banner = "Serveur de test pret."
    gestionnaire.auth_failed_timeout = 0.1
    serveur = FTPServer(("127.0.0.1", 0), gestionnaire)
    annonce(serveur.socket.getsockname()[1])
    serveur.serve_forever(handle_exit=False)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--user")
    p.add_argument("--password")
    p.add_argument("--dir")
    p.add_argument("--silent", action="store_true")
    a = p.parse_args()
    quitte_a_la_fin_de_stdin()
    if a.silent:
        serveur_muet()
    else:
        serveur_ftp(a.user, a.password, a.dir)


if __name__ == "__main__":
    main()
