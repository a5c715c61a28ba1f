#pragma once
// The journal's lines, written by melorama-sim and by the desktop program's
// --journal alike (docs/SCENARIOS.md, "Output"). Texts in, Windows-1252;
// lines out, UTF-8.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Dialogues.h"

namespace melo {
class Melorama;
class FileAttente;
}  // namespace melo

namespace melo::scenario {

// A Windows-1252 text as printed: UTF-8, with \\, \r and \n.
std::string Echappe(const std::string& ansi);
// "[s.mmm] ", the stamp before each line.
std::string Horodatage(int64_t ms);

// A native path as printed: relative to the program's folder with "/"
// separators, or whole when it lies elsewhere.
std::string CheminRelatif(const std::string& chemin, const std::filesystem::path& dossier);
// The folder a script's `choose PATH` confirms (PATH in UTF-8, relative to
// the program's folder or absolute), native, with one trailing separator.
std::string CheminChoisi(const std::string& cheminUtf8, const std::filesystem::path& dossier);

// "ROOM text", "PM nick text" or "TALK on|off" from the simulated room's event.
std::string LigneSalle(const std::string& evenementAnsi);
// "CHAT line": a line the script adds to the room's chat.
std::string LigneChat(const std::string& ligneAnsi);
// "PLAY path", "END path", "STOPPED path" from a player's event (native path).
std::string LigneLecteur(const std::string& evenement, const std::filesystem::path& dossier);
// "BOX title | text"; paths inside the program's folder shown relative to it.
std::string LigneBoite(const std::string& texte, const std::string& titre, const std::filesystem::path& dossier);
// "ANSWER yes|no|ok|cancel".
std::string LigneReponse(melo::Reponse r);
// "EXIT": the program ends.
std::string LigneFin();

// What a box with more than one button gets from a script: its queued
// `answer` WORD, or the default button when `mot` is empty.
melo::Reponse ReponseScript(melo::Boutons boutons, const std::string& mot);

// "STATE NAME=VALUE" lines, in the documented order. `relatif` turns a native
// path into the form printed.
std::vector<std::string> LignesEtat(const Melorama& m, const std::function<std::string(const std::string&)>& relatif);
// "QUEUE n|Selection|Demandeur|Titre|Artiste|Album|Duree|CheminRelatif" lines.
std::vector<std::string> LignesFile(const FileAttente& f);

}  // namespace melo::scenario
