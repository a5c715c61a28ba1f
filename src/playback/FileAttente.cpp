#include "playback/FileAttente.h"

#include "app/Melorama.h"

namespace melo {

// Placeholder bodies; the playback engine fills them.
void FileAttente::DemandeTitre(const std::string&, const std::string&) {}
void FileAttente::DemandePlage(char, int16_t, int16_t, const std::string&) {}
void FileAttente::effaceproguser(const std::string&) {}
void FileAttente::DefileTete() {}

}  // namespace melo
