#pragma once
// The lines of the `state` and `queue` directives, shared by the scenario
// runner and the desktop program's script runner.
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
// "QUEUE n|Selection|Demandeur|Titre|Artiste|Album|Duree|CheminRelatif" lines.
std::vector<std::string> LignesFile(const FileAttente& f);

}  // namespace melo::sim
