#pragma once
// The lines of the `state` and `queue` directives, shared by the scenario
// runner and the desktop program's script runner.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace melo {
class Melorama;
class FileAttente;
}  // namespace melo

namespace melo::sim {

// "STATE NAME=VALUE" lines, in the documented order. `relatif` turns a native
// path into the form printed (relative to the program's folder).
std::vector<std::string> LignesEtat(const Melorama& m, const std::function<std::string(const std::string&)>& relatif);
// A native path as printed: relative to the program's folder with "/"
// separators, or whole when it lies elsewhere.
std::string CheminRelatif(const std::string& chemin, const std::filesystem::path& dossier);
// The journal line of a room event of the simulated room ("ROOM text",
// "PM nick text", "TALK on|off", Windows-1252), escaped.
std::string LigneSalle(const std::string& evenementAnsi);
// The journal line of a message box; paths inside the program's folder are
// shown relative to it.
std::string LigneBoite(const std::string& texte, const std::string& titre, const std::filesystem::path& dossier);
// The folder a script's `choose PATH` confirms (PATH in UTF-8, relative to
// the program's folder or absolute), native, with one trailing separator.
std::string CheminChoisi(const std::string& cheminUtf8, const std::filesystem::path& dossier);
// "QUEUE n|Selection|Demandeur|Titre|Artiste|Album|Duree|CheminRelatif" lines.
std::vector<std::string> LignesFile(const FileAttente& f);

}  // namespace melo::sim
