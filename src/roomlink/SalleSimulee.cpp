#include "roomlink/SalleSimulee.h"

namespace melo {

SalleSimulee::SalleSimulee(BoucleEvenements& boucle, std::string pseudoRobot)
    : boucle_(boucle), pseudoRobot_(std::move(pseudoRobot)) {}

bool SalleSimulee::Existe(Hwnd h) const {
  if (ferme_) return false;
  return h == kSalle || h == kChat || h == kSaisie || h == kAutre || (h >= kPremierBouton && h < kPremierBouton + 9);
}

void SalleSimulee::AjouteLigne(const std::string& ligne) {
  if (ferme_) return;
  chat_ += ligne;
  chat_ += "\r\n";
  ++lignes_;
  Change();
}

void SalleSimulee::Efface() {
  chat_.clear();
  lignes_ = 0;
  Change();
}

void SalleSimulee::Ferme() {
  ferme_ = true;
  chat_.clear();
  lignes_ = 0;
  Change();
}

void SalleSimulee::Elague() {
  if (LignesMax == 0 || lignes_ <= LignesMax + LignesMax / 4) return;
  size_t fin = 0;
  for (; lignes_ > LignesMax; --lignes_) {
    const size_t p = chat_.find("\r\n", fin);
    if (p == std::string::npos) break;
    fin = p + 2;
  }
  chat_.erase(0, fin);
}

void SalleSimulee::FixeTexte(Hwnd h, const std::string& texte) {
  if (!Existe(h)) return;
  if (h == kSaisie) saisie_ = texte;
}

long SalleSimulee::LongueurTexte(Hwnd h) {
  if (!Existe(h) || h != kChat) return 0;
  return static_cast<long>(chat_.size());
}

std::string SalleSimulee::LitTexte(Hwnd h, long max) {
  if (!Existe(h) || h != kChat || max <= 0) return "";
  return chat_.substr(0, static_cast<size_t>(max));
}

void SalleSimulee::BoutonEnfonce(Hwnd h) {
  if (Existe(h)) enfonce_ = h;
}

void SalleSimulee::BoutonRelache(Hwnd h) {
  if (!Existe(h) || enfonce_ != h) return;
  enfonce_ = 0;
  if (h == kPremierBouton) Envoie();
  if (h == kPremierBouton + 7) BasculeParoleRobot();
}

// The input box's text goes out as the bot's line, or as a private message.
void SalleSimulee::Envoie() {
  const std::string t = saisie_;
  saisie_.clear();
  if (t.rfind("/msg ", 0) == 0) {
    size_t fin = t.find(' ', 5);
    if (fin != std::string::npos) {
      Signale("PM " + t.substr(5, fin - 5) + " " + t.substr(fin + 1));
      return;
    }
  }
  Signale("ROOM " + t);
  std::string ligne = pseudoRobot_ + "  : ";
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r' || t[i] == '\n') {
      chat_ += ligne + "\r\n";
      ++lignes_;
      ligne.clear();
      if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      ligne += t[i];
    }
  }
  chat_ += ligne + "\r\n";
  ++lignes_;
  Change();
  if (ApresLigneRobot) ApresLigneRobot();
}

void SalleSimulee::BasculeParoleRobot() {
  if (parleur_ == Parleur::Personne) {
    DonneParole(Parleur::Robot);
  } else if (parleur_ == Parleur::Robot) {
    DonneParole(Parleur::Personne);
    TourSuivant();
  }
}

void SalleSimulee::DonneParole(Parleur p) {
  if (p == parleur_) return;
  const bool avant = parleur_ == Parleur::Robot;
  parleur_ = p;
  Change();
  const bool apres = parleur_ == Parleur::Robot;
  if (avant != apres) Signale(apres ? "TALK on" : "TALK off");
  if (ApresChangementParole) ApresChangementParole();
}

void SalleSimulee::Parle(const std::string& pseudo, int64_t ms) {
  attente_.push_back({pseudo, boucle_.Maintenant() + ms});
  if (parleur_ == Parleur::Personne) TourSuivant();
}

// The next waiting speaker whose time is not over takes the talk.
void SalleSimulee::TourSuivant() {
  while (!attente_.empty()) {
    Tour t = attente_.front();
    attente_.pop_front();
    if (t.fin <= boucle_.Maintenant()) continue;
    DonneParole(Parleur::Autre);
    finAutre_ = t.fin;
    const uint64_t g = ++generation_;
    boucle_.Programme(t.fin, [this, g] {
      if (g != generation_ || parleur_ != Parleur::Autre) return;
      DonneParole(Parleur::Personne);
      TourSuivant();
    });
    return;
  }
}

bool SalleSimulee::EstActive(Hwnd h) {
  if (!Existe(h)) return false;
  if (h == kPremierBouton + 7) return parleur_ != Parleur::Autre;
  if (h == kPremierBouton + 8) return parleur_ == Parleur::Personne;
  return true;
}

Hwnd SalleSimulee::EnfantSuivant(Hwnd parent, Hwnd apres, const std::string& classe) {
  if (!Existe(parent) || parent != kSalle) return 0;
  // Children in creation order: a static label, the chat, the input box, the buttons.
  const Hwnd enfants[] = {kAutre, kChat, kSaisie, kPremierBouton, kPremierBouton + 1, kPremierBouton + 2,
                          kPremierBouton + 3, kPremierBouton + 4, kPremierBouton + 5, kPremierBouton + 6,
                          kPremierBouton + 7, kPremierBouton + 8};
  bool apresVu = apres == 0;
  for (Hwnd e : enfants) {
    if (!apresVu) {
      apresVu = e == apres;
      continue;
    }
    const char* c = e == kAutre ? "Static" : e == kChat ? "RichEdit20W" : e == kSaisie ? "Edit" : "Button";
    if (classe == c) return e;
  }
  return 0;
}

void SalleSimulee::Dessus(Hwnd h, bool dessus) {
  if (h < kSalle || h >= kSalle + 64) return;
  const std::uint64_t bit = std::uint64_t{1} << (h - kSalle);
  dessus_ = dessus ? (dessus_ | bit) : (dessus_ & ~bit);
}

bool SalleSimulee::Dessus(Hwnd h) const {
  if (h < kSalle || h >= kSalle + 64) return false;
  return (dessus_ >> (h - kSalle)) & 1;
}

}  // namespace melo
