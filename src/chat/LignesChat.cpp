#include "chat/LignesChat.h"

namespace melo {
namespace {

constexpr size_t npos = std::string_view::npos;

// Start of the last CR LF lying wholly before `avant`, or npos.
size_t CrLfAvant(std::string_view t, size_t avant) {
  for (size_t i = avant; i-- > 1;) {
    if (t[i] == '\n' && t[i - 1] == '\r') return i - 1;
  }
  return npos;
}

// Just past the last CR LF, or npos.
size_t FinDesLignes(std::string_view t) {
  size_t p = CrLfAvant(t, t.size());
  return p == npos ? npos : p + 2;
}

// Start of the line that ends at `fin` (just past its CR LF).
size_t DebutLigne(std::string_view t, size_t fin) {
  size_t p = CrLfAvant(t, fin - 2);
  return p == npos ? 0 : p + 2;
}

// The place `r` stands at `fin` in `t`: the text before `fin` ends with what
// `r` kept, or, once the client has dropped its oldest lines, is the end of
// it from a line start on.
bool EstA(std::string_view t, size_t fin, const RepereChat& r) {
  const std::string_view a = r.avant;
  if (fin > t.size()) return false;
  if (fin < a.size()) {
    const size_t coupe = a.size() - fin;
    return coupe >= 2 && a.substr(coupe - 2, 2) == "\r\n" && t.substr(0, fin) == a.substr(coupe);
  }
  const size_t debut = fin - a.size();
  if (t.substr(debut, a.size()) != a) return false;
  return !r.lignesEntieres || debut == 0 || t.substr(debut - 2, 2) == "\r\n";
}

// Where the lines after `r` start in `t`, whose lines end at `fin`: its own
// place when the client only added lines, else the newest line end among the
// `max` + 1 newest where its text stands; npos when neither.
size_t Retrouve(std::string_view t, size_t fin, const RepereChat& r, size_t max) {
  if (r.fin <= fin && EstA(t, r.fin, r)) return r.fin;
  size_t e = fin;
  for (size_t n = 0; n <= max && e > 0; ++n, e = DebutLigne(t, e)) {
    if (EstA(t, e, r)) return e;
  }
  return npos;
}

}  // namespace

LignesARebours::LignesARebours(std::string_view texte) : texte_(texte) {
  fin_ = CrLfAvant(texte, texte.size());
  epuise_ = fin_ == npos;
}

bool LignesARebours::Suivante(std::string_view& ligne) {
  if (epuise_) return false;
  size_t precedent = CrLfAvant(texte_, fin_);
  size_t debut = precedent == npos ? 0 : precedent + 2;
  ligne = texte_.substr(debut, fin_ - debut);
  if (precedent == npos) {
    epuise_ = true;
  } else {
    fin_ = precedent;
  }
  return true;
}

std::string_view DerniereLigneComplete(std::string_view texte) {
  std::string_view ligne;
  LignesARebours lignes(texte);
  return lignes.Suivante(ligne) ? ligne : std::string_view{};
}

RepereChat RepereAuBout(std::string_view texte) {
  RepereChat r;
  const size_t fin = FinDesLignes(texte);
  if (fin == npos) return r;
  r.fin = fin;
  // The oldest line start within the allowance.
  const size_t des = fin > RepereChat::kOctets ? fin - RepereChat::kOctets : 0;
  size_t debut = des == 0 ? 0 : texte.find("\r\n", des < 2 ? 0 : des - 2) + 2;
  if (debut == fin) {  // a line longer than the whole allowance: its end only
    debut = des;
    r.lignesEntieres = false;
  }
  r.avant.assign(texte.substr(debut, fin - debut));
  return r;
}

NouvellesLignes LignesDepuis(std::string_view texte, const RepereChat& repere, size_t max) {
  NouvellesLignes r;
  const size_t fin = FinDesLignes(texte);
  if (fin == npos) return r;
  r.complete = true;
  r.repere = RepereAuBout(texte);
  const size_t debut = Retrouve(texte, fin, repere, max);
  if (debut == npos) return r;
  for (size_t p = debut; p < fin;) {
    if (r.lignes.size() == max) {
      r.lignes.clear();
      return r;
    }
    const size_t q = texte.find("\r\n", p);
    r.lignes.push_back(texte.substr(p, q - p));
    p = q + 2;
  }
  r.retrouvee = true;
  return r;
}

}  // namespace melo
