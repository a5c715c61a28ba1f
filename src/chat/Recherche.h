#pragma once
// $CHERCHE: an index of the library's titles, filled a slice at a time on the
// chat timer's ticks (a large library would otherwise hold up the room), and
// the private answers drawn from it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace melo {

class Melorama;

struct LigneCatalogue;

// One title as the search sees it.
struct TitreIndexe {
  std::string ligne;  // "$A12 Titre - Artiste", as sent
  std::string plie;   // title, artist, album and file name folded, tab-separated
};

TitreIndexe IndexeTitre(const LigneCatalogue& l);

// The answer to a search over `titres` (Windows-1252): up to kLignesMax lines,
// then how many more; or that none matched; or the hint when the words hold
// fewer than two letters.
std::string ReponseRecherche(const std::vector<TitreIndexe>& titres, std::string_view mots);

class IndexRecherche {
 public:
  // Starts over on the directories `repertoires` (native names) of `data`.
  void Commence(std::string data, std::vector<std::string> repertoires);
  // Reads up to `budget` titles (a directory's listing counts as one).
  void Tranche(int budget);
  bool Lance() const { return commence_; }
  bool Pret() const { return pret_; }
  const std::string& Data() const { return data_; }
  const std::vector<std::string>& Repertoires() const { return repertoires_; }
  const std::vector<TitreIndexe>& Titres() const { return titres_; }

 private:
  std::string data_;
  std::vector<std::string> repertoires_;
  std::vector<TitreIndexe> titres_;
  size_t rep_ = 0;
  std::vector<std::string> fichiers_;  // of directory rep_, once listed
  bool liste_ = false;
  size_t suivant_ = 0;  // next of fichiers_
  bool pret_ = false;
  bool commence_ = false;
};

class Recherche {
 public:
  static constexpr int kTitresParTranche = 200;
  static constexpr int64_t kIntervalleMs = 5000;  // between two searches of one person

  explicit Recherche(Melorama& m) : m_(m) {}

  // On each tick of the chat timer: follows the library, reads the next slice.
  void Tranche();
  // The private answer to "$CHERCHE mots" from `dequi`; empty: none is due.
  std::string Demande(const std::string& dequi, std::string_view mots);

 private:
  Melorama& m_;
  IndexRecherche index_;
  std::map<std::string, int64_t> derniere_;  // by nickname, when they last got an answer
};

}  // namespace melo
