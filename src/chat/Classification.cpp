#include "app/Melorama.h"
#include "chat/Chat.h"
#include "support/Texte.h"

namespace melo {
namespace {

const char kPriveAnglais[] = "Private message from";
constexpr size_t kPrefixeAnglais = 21;  // "Private message from "
constexpr size_t kPrefixeFrancais = 17;  // "Message privé de "
const char kArriveeFrancaise[] = "Rejoint la salle :";
const char kVoixRefusee[] = "Your audio channel is blocked by the room operator";

const std::string& PriveFrancais() {
  static const std::string phrase = texte::A("Message privé de");
  return phrase;
}

// A notice of the client counts only when no colon stands before it: after a
// sender's colon it is what a user typed.
bool Avis(std::string_view ligne, std::string_view phrase) {
  size_t p = ligne.find(phrase);
  return p != std::string_view::npos && ligne.substr(0, p).find(':') == std::string_view::npos;
}

// Avis for "blocked " / "unblocked " + nickname + " microphone", without
// building the phrase for every line.
bool AvisMicro(std::string_view ligne, std::string_view verbe, std::string_view pseudo) {
  constexpr std::string_view kMicro = " microphone";
  size_t colon = ligne.find(':');
  for (size_t p = ligne.find(verbe); p != std::string_view::npos && p <= colon; p = ligne.find(verbe, p + 1)) {
    std::string_view suite = ligne.substr(p + verbe.size());
    if (suite.substr(0, pseudo.size()) == pseudo && suite.substr(pseudo.size(), kMicro.size()) == kMicro) return true;
  }
  return false;
}

std::string SansPrefixe(const std::string& ligne, size_t n) { return ligne.size() > n ? ligne.substr(n) : ""; }

}  // namespace

void Chat::traiteligne(std::string ligne) { Classe(ligne); }

// The steps run in order on the same line, rewritten as they go.
void Chat::Classe(std::string& ligne) {
  MessagePrive = false;
  if (!RetireGroupe(ligne) || !MessagePriveAnglais(ligne) || !MessagePriveFrancais(ligne)) return;
  MicroBloqueDebloque(ligne);
  if (ligne == kVoixRefusee) {
    VoixRefusee();
    return;
  }
  size_t f = ligne.find(':');
  if (f == std::string::npos) return;
  if (!Arrivee(ligne)) return;
  if (ligne == "En cours de diffusion :") return;
  // The sender ends two characters before the first colon; the text starts
  // two characters after it.
  if (f < 2 || f + 1 == ligne.size()) return;
  size_t debutTexte = ligne.find_first_not_of(' ', f + 2);
  if (debutTexte == std::string::npos || ligne[debutTexte] != '$') return;
  traitecommande(texte::Trim(ligne.substr(f + 2)), ligne.substr(0, f - 2), ligne);
}

// The group from the first "(" to the first ")", and the character after it,
// goes wherever it occurs.
bool Chat::RetireGroupe(std::string& ligne) {
  size_t c = ligne.find('('), d = ligne.find(')');
  if (c == std::string::npos || d == std::string::npos) return true;
  long longueur = static_cast<long>(d) - static_cast<long>(c) + 2;
  if (longueur < 0) return false;
  if (longueur > 0) ligne = texte::Remplace(ligne, ligne.substr(c, longueur), "");
  return true;
}

bool Chat::MessagePriveAnglais(std::string& ligne) {
  if (!Avis(ligne, kPriveAnglais)) return true;
  std::string reste = SansPrefixe(ligne, kPrefixeAnglais);
  size_t c = reste.find(':');
  if (c == std::string::npos || c + 1 == reste.size()) return false;
  std::string texteMessage = texte::TrimDroite(texte::Remplace(reste.substr(c + 2), "\"", ""));
  MessagePrive = true;
  ligne = reste.substr(0, c) + "  : " + texteMessage;
  return true;
}

// The French client frames the text with two characters on each side.
bool Chat::MessagePriveFrancais(std::string& ligne) {
  if (!Avis(ligne, PriveFrancais())) return true;
  std::string reste = SansPrefixe(ligne, kPrefixeFrancais);
  size_t c = reste.find(':');
  if (c == std::string::npos || reste.size() < c + 5) return false;
  std::string texteMessage = reste.substr(c + 3, reste.size() - c - 5);
  MessagePrive = true;
  ligne = reste.substr(0, c) + "  : " + texteMessage;
  return true;
}

void Chat::MicroBloqueDebloque(const std::string& ligne) {
  const std::string& pseudo = m_.connexion.PseudoRobot;
  ControleMicro& micro = m_.micro;
  if (AvisMicro(ligne, "blocked ", pseudo)) micro.MicroBloque = true;
  if (!AvisMicro(ligne, "unblocked ", pseudo)) return;
  micro.MicroBloque = false;
  micro.VoixBloquee = false;
  if (m_.file.NbAttente > 0) {
    m_.lecteur.EnPause = true;
    m_.salle.EnvoieLigne(texte::A(
        ":-) Merci de m'avoir débloqué le voice !! Je me remets en attente. Tapez $reprise pour relancer la "
        "playliste :-)"));
  } else {
    m_.lecteur.EnPause = false;
    m_.salle.EnvoieLigne(
        texte::A(":-) Merci de m'avoir débloqué le voice !! Je me remets en attente. Aucune programmation en cours."));
  }
  micro.BlocageSignale = false;
}

void Chat::VoixRefusee() {
  m_.micro.VoixBloquee = true;
  m_.micro.tempmicbloque = 0;
  m_.salle.LibereMicro();
  m_.lecteur.RetourAttente();
  m_.lecteur.EnLecture = 0;
}

// A join greets the newcomer; false when a "Join" line is too short to cut.
bool Chat::Arrivee(const std::string& ligne) {
  std::string pseudo;
  if (texte::CommencePar(ligne, "Join")) {
    if (ligne.size() < 6) return false;
    pseudo = texte::Trim(ligne.substr(6));
  } else if (Avis(ligne, kArriveeFrancaise)) {
    pseudo = texte::Trim(texte::Remplace(ligne, kArriveeFrancaise, ""));
  }
  if (!pseudo.empty()) m_.salle.EnvoieLigne(m_.annonces.TexteAccueil(pseudo));
  return true;
}

}  // namespace melo
