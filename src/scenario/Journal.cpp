/*
 * Turns program state and events into journal lines, each starting with a fixed word such as ROOM,
 * PM, CHAT, BOX, ANSWER, STATE or QUEUE. Echappe is the common step for texts: it converts
 * Windows-1252 to UTF-8 and writes backslash, CR and LF as two-character escapes, so one journal
 * line never spans several. Paths are printed relative to the program's folder, either through
 * CheminRelatif or by removing the folder's prefix, so the lines do not depend on where the
 * program lies. The functions share no state and may be called in any order.
 */
#include "scenario/Journal.h"

#include <cstdio>

#include "app/Melorama.h"
#include "library/Bibliotheque.h"
#include "support/Texte.h"

namespace melo::scenario {

// Converting comes first and escaping goes byte by byte. Doubling the backslash keeps a literal
// backslash followed by n (printed as two backslashes and n) apart from a newline (printed as one
// backslash and n).
std::string Echappe(const std::string& ansi) {
  std::string o;
  for (char c : texte::VersUtf8(ansi)) {
    if (c == '\\')
      o += "\\\\";
    else if (c == '\r')
      o += "\\r";
    else if (c == '\n')
      o += "\\n";
    else
      o += c;
  }
  return o;
}

std::string Horodatage(int64_t ms) {
  char h[32];
  // The milliseconds are padded to three digits: 65432 gives "[65.432] " and 5 gives "[0.005] ".
  std::snprintf(h, sizeof h, "[%lld.%03lld] ", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
  return h;
}

std::string CheminRelatif(const std::string& chemin, const std::filesystem::path& dossier) {
  if (chemin.empty()) return "";
  std::filesystem::path p = CheminFs(chemin);
  // With folder /p, /p/b/x.mp3 gives "b/x.mp3". For /q/y the relative form starts with "..", and
  // an empty result means no relative form exists; in both cases the whole path is printed. The
  // folder itself gives ".".
  std::filesystem::path r = p.lexically_normal().lexically_relative(dossier.lexically_normal());
  if (r.empty() || *r.begin() == "..") return p.generic_string();
  return r.generic_string();
}

std::string CheminChoisi(const std::string& cheminUtf8, const std::filesystem::path& dossier) {
  std::filesystem::path p = std::filesystem::u8path(cheminUtf8);
  if (p.is_relative()) p = dossier / p;
  std::string r = TexteFs(p.lexically_normal());
  while (r.size() > 1 && r.back() == kSeparateur) r.pop_back();
  return r + kSeparateur;
}

std::string LigneSalle(const std::string& e) {
  const size_t esp = e.find(' ');
  const std::string verbe = e.substr(0, esp);
  // PM takes the nick between the first and second spaces, converted but not escaped. Without a
  // second space the text is empty: "PM bob hi there" gives nick bob and text "hi there". Any
  // other verb is printed unchanged.
  if (verbe == "ROOM") return "ROOM " + Echappe(e.substr(esp + 1));
  if (verbe == "PM") {
    const size_t esp2 = e.find(' ', esp + 1);
    return "PM " + texte::VersUtf8(e.substr(esp + 1, esp2 - esp - 1)) + " " +
           Echappe(esp2 == std::string::npos ? "" : e.substr(esp2 + 1));
  }
  return e;
}

std::string LigneChat(const std::string& ligneAnsi) { return "CHAT " + Echappe(ligneAnsi); }

std::string LigneLecteur(const std::string& e, const std::filesystem::path& dossier) {
  const size_t esp = e.find(' ');
  // The verb keeps its space: "PLAY /p/x.mp3" with folder /p gives "PLAY x.mp3".
  return e.substr(0, esp + 1) + CheminRelatif(e.substr(esp + 1), dossier);
}

std::string LigneBoite(const std::string& texteBoite, const std::string& titre, const std::filesystem::path& dossier) {
  // The folder's displayed name plus a separator is removed wherever it appears in the text, so
  // paths inside the folder read as relative to it.
  const std::string prefixe = NomAffiche(TexteFs(dossier)) + kSeparateur;
  return "BOX " + Echappe(titre) + " | " + Echappe(texte::Remplace(texteBoite, prefixe, ""));
}

std::string LigneReponse(melo::Reponse r) {
  // Every value other than Oui, Non and Ok prints as cancel.
  const char* dit = r == melo::Reponse::Oui ? "yes" : r == melo::Reponse::Non ? "no" : r == melo::Reponse::Ok ? "ok" : "cancel";
  return std::string("ANSWER ") + dit;
}

std::string LigneFin() { return "EXIT"; }

melo::Reponse ReponseScript(melo::Boutons boutons, const std::string& motDonne) {
  // With no word, the default button is cancel for OkAnnulerDefautAnnuler and yes otherwise. The
  // words yes and ok both accept and any other word refuses; only OuiNon maps to Oui/Non, so
  // OkAnnuler with "yes" gives Ok.
  const std::string mot =
      !motDonne.empty() ? motDonne : boutons == melo::Boutons::OkAnnulerDefautAnnuler ? "cancel" : "yes";
  const bool accepte = mot == "yes" || mot == "ok";
  if (boutons == melo::Boutons::OuiNon) return accepte ? melo::Reponse::Oui : melo::Reponse::Non;
  return accepte ? melo::Reponse::Ok : melo::Reponse::Annuler;
}

namespace {
std::string Bool(bool b) { return b ? "1" : "0"; }
}  // namespace

// The output order is fixed here. Texts are escaped and numbers are printed bare; CheminData goes
// only through `relatif`.
std::vector<std::string> LignesEtat(const Melorama& m, const std::function<std::string(const std::string&)>& relatif) {
  std::vector<std::string> r;
  auto ligne = [&r](const char* nom, const std::string& ansi) {
    r.push_back(std::string("STATE ") + nom + "=" + Echappe(ansi));
  };
  auto nombre = [&r](const char* nom, long long v) { r.push_back(std::string("STATE ") + nom + "=" + std::to_string(v)); };
  // The console's lines are what its controls show.
  const ValeursControles console = m.console.Controles();
  // This list is both the names looked up in the console's control values and their printed order.
  for (const char* nom : {"Label14", "Titre", "interprete", "Album", "Duree", "Label11", "Label8", "Label13", "Label9",
                          "Label24", "ScrollVolume", "ValeurVolume", "Check1", "Text2", "Check2", "Text3"})
    ligne(nom, ValeurDe(console, nom));
  nombre("NbAttente", m.file.NbAttente);
  nombre("EnLecture", m.lecteur.EnLecture);
  ligne("EnPause", Bool(m.lecteur.EnPause));
  ligne("PauseDemandee", Bool(m.lecteur.PauseDemandee));
  ligne("ModeAuto", Bool(m.lecteur.ModeAuto));
  ligne("RepAuto", m.lecteur.RepAuto);
  ligne("AntiSilence", Bool(m.reglages.AntiSilence));
  nombre("CompteurSilence", m.lecteur.CompteurSilence);
  ligne("MicroPris", Bool(m.salle.MicroPris));
  ligne("MicroBloque", Bool(m.micro.MicroBloque));
  ligne("VoixBloquee", Bool(m.micro.VoixBloquee));
  ligne("PseudoRobot", m.connexion.PseudoRobot);
  ligne("LienListe", m.publication.LienListe);
  ligne("AnnoncesActives", Bool(m.reglages.AnnoncesActives));
  nombre("PeriodeAnnonces", m.reglages.PeriodeAnnonces);
  nombre("NbAnnonces", m.annonces.NbAnnonces);
  ligne("LienEnSalle", Bool(m.reglages.LienEnSalle));
  ligne("PhraseBienvenue", m.reglages.PhraseBienvenue);
  r.push_back("STATE CheminData=" + relatif(m.biblio.CheminData));
  nombre("NbRepertoires", m.biblio.NbRepertoires);
  nombre("NbTitresIndex", m.biblio.NbTitresIndex);
  nombre("NbOwners", m.droits.NbOwners());
  return r;
}

std::vector<std::string> LignesFile(const FileAttente& f) {
  std::vector<std::string> r;
  // Entries start at index 1, and the count is capped at kCapacite whatever NbAttente says.
  for (int n = 1; n <= f.NbAttente && n <= FileAttente::kCapacite; ++n) {
    const EntreeAttente& e = f.ListeAttente[n];
    r.push_back("QUEUE " + std::to_string(n) + "|" + Echappe(e.Selection) + "|" + Echappe(e.Demandeur) + "|" +
                Echappe(e.Titre) + "|" + Echappe(e.Artiste) + "|" + Echappe(e.Album) + "|" + Echappe(e.Duree) +
                "|" + Echappe(e.CheminRelatif));
  }
  return r;
}

}  // namespace melo::scenario
