#include "chat/Recherche.h"

#include "app/Melorama.h"
#include "library/Bibliotheque.h"
#include "publishing/PageCatalogue.h"
#include "publishing/Publication.h"
#include "support/Texte.h"

namespace melo {
namespace {

constexpr int kLignesMax = 8;
constexpr size_t kLongueurPart = 80;  // of a tag or of the echoed words, in the answer

// Control characters (line ends above all) would cut the message and let the
// rest pass for a command of the room's client: a blank each, as on the page.
std::string SansControle(std::string_view t) {
  std::string r(t);
  for (char& c : r) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) c = ' ';
  }
  return r;
}

std::string Coupe(std::string t) {
  if (t.size() > kLongueurPart) t = t.substr(0, kLongueurPart) + "...";
  return t;
}

// Words as typed, on one line, blanks run together.
std::string Echo(std::string_view mots) {
  std::string r;
  for (char c : SansControle(mots)) {
    if (c == ' ' || c == '\xA0') {
      if (!r.empty() && r.back() != ' ') r += ' ';
    } else {
      r += c;
    }
  }
  return Coupe(texte::TrimDroite(r));
}

bool EstLettre(unsigned char b) {
  return (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || (b >= 0xC0 && b != 0xD7 && b != 0xF7);
}

bool Correspond(const TitreIndexe& t, const std::vector<std::string>& mots) {
  for (const std::string& m : mots) {
    if (t.plie.find(m) == std::string::npos) return false;
  }
  return true;
}

}  // namespace

TitreIndexe IndexeTitre(const LigneCatalogue& l) {
  const std::string titre = SansControle(l.titre), artiste = SansControle(l.artiste);
  const std::string album = SansControle(l.album), fichier = SansControle(l.fichier);
  TitreIndexe t;
  t.ligne = l.code + " " + Coupe(titre.empty() ? fichier : titre);
  if (!artiste.empty()) t.ligne += " - " + Coupe(artiste);
  t.plie = texte::Plie(titre + '\t' + artiste + '\t' + album + '\t' + fichier);
  return t;
}

std::string ReponseRecherche(const std::vector<TitreIndexe>& titres, std::string_view mots) {
  const std::vector<std::string> plies = texte::MotsPlies(mots);
  size_t lettres = 0;
  for (const std::string& m : plies) {
    for (char c : m) lettres += EstLettre(static_cast<unsigned char>(c));
  }
  if (lettres < 2) return texte::A("Tapez au moins 2 lettres, par exemple : $CHERCHE titre ou artiste");
  std::string r;
  size_t trouves = 0;
  for (const TitreIndexe& t : titres) {
    if (!Correspond(t, plies)) continue;
    if (++trouves <= kLignesMax) r += (r.empty() ? "" : "\r\n") + t.ligne;
  }
  if (trouves == 0) return texte::A("Aucun titre ne contient « ") + Echo(mots) + texte::A(" ».");
  if (trouves > kLignesMax) {
    r += "\r\n... et " + texte::Dec(static_cast<long long>(trouves - kLignesMax)) +
         texte::A(" autres : précisez votre recherche");
  }
  return r;
}

void IndexRecherche::Commence(std::string data, std::vector<std::string> repertoires) {
  *this = IndexRecherche();
  data_ = std::move(data);
  repertoires_ = std::move(repertoires);
  commence_ = true;
  pret_ = repertoires_.empty();
}

void IndexRecherche::Tranche(int budget) {
  while (commence_ && !pret_ && budget-- > 0) {
    const std::string& rep = repertoires_[rep_];
    const std::string dossier = Joint(data_, rep);
    if (!liste_) {
      fichiers_ = ListeTitres(dossier);
      liste_ = true;
      suivant_ = 0;
    } else {
      const int n = static_cast<int>(++suivant_);
      titres_.push_back(IndexeTitre(LigneDuCatalogue(Lettre(rep), n, dossier, fichiers_[n - 1])));
    }
    // A directory done leaves the next one due, so a finished index is ready at once.
    if (suivant_ == fichiers_.size()) {
      liste_ = false;
      pret_ = ++rep_ == repertoires_.size();
    }
  }
}

void Recherche::Tranche() {
  if (!m_.reglages.Recherche) return;
  const Bibliotheque& b = m_.biblio;
  const size_t nb = b.NbRepertoires > 0 ? static_cast<size_t>(b.NbRepertoires) : 0;
  std::vector<std::string> reps(b.Repertoires.begin() + 1, b.Repertoires.begin() + 1 + nb);
  if (!index_.Lance() || b.CheminData != index_.Data() || reps != index_.Repertoires()) {
    index_.Commence(b.CheminData, std::move(reps));
  }
  index_.Tranche(kTitresParTranche);
}

std::string Recherche::Demande(const std::string& dequi, std::string_view mots) {
  const int64_t maintenant = m_.pf.boucle.Maintenant();
  auto d = derniere_.find(dequi);
  if (d != derniere_.end() && maintenant - d->second < kIntervalleMs) return "";
  if (derniere_.size() >= 1000) {  // only the recent ones matter
    std::erase_if(derniere_, [&](const auto& e) { return maintenant - e.second >= kIntervalleMs; });
  }
  derniere_[dequi] = maintenant;
  if (!index_.Pret()) return texte::A("Recherche pas encore prête, réessayez dans un instant.");
  return ReponseRecherche(index_.Titres(), mots);
}

}  // namespace melo
