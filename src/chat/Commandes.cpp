/*
 * Interprets the "$" commands read from the chat. traitecommande upper-cases the word after "$"
 * and refuses everything while the voice is blocked. It runs LISTETOTALE and MIC directly, then
 * walks kTable in order and calls the action of each matching row. Actions set traitee when they
 * handled the call and finie to stop it. A call no row handled goes on to Selection, and if still
 * neither handled nor ended, the room is told the command is incorrect. All handlers act on the
 * shared Melorama state: queue, player, room and rights.
 */
#include "app/Melorama.h"
#include "chat/Chat.h"
#include "chat/Selection.h"
#include "support/Texte.h"

namespace melo {
namespace {

const char CRLF[] = "\r\n";

std::string Entier(long long n) { return texte::Dec(n); }

// Whoever may stop or skip the title playing without an owner's right.
bool PeutAgirSurLeTitre(const std::string& demandeur, const std::string& dequi) {
  // True for the title's own requester, the console, or any requester whose name starts with the
  // auto prefix.
  return demandeur == dequi || demandeur == kDemandeurConsole || texte::CommencePar(demandeur, kDemandeurAuto);
}

}  // namespace

// Evaluated in this order; every matching row runs until one ends the call.
const Chat::LigneTable Chat::kTable[] = {
    {"ATT", true, -1, &Chat::Att},
    {"DELPROG", true, 0, &Chat::DelprogSalle},
    {"DELPROG", true, 1, &Chat::DelprogPrive},
    {"VOL+", false, -1, &Chat::VolumePlus},
    {"VOL-", false, -1, &Chat::VolumeMoins},
    {"LISTE", true, -1, &Chat::Liste},
    {"STOP", false, -1, &Chat::Stop},
    {"AIDE", true, -1, &Chat::Aide},
    {"REPRISE", false, -1, &Chat::Reprise},
    {"AUTO", false, -1, &Chat::Auto},
    {"?", false, -1, &Chat::EnCours},
    {"SKIP", false, -1, &Chat::Skip},
    {"CHERCHE", false, -1, &Chat::Cherche},
};

void Chat::traitecommande(const std::string& commande, const std::string& dequi, const std::string&) {
  // C drops the first character, the "$": "$att" gives "ATT", and a one-character command gives an
  // empty C.
  Appel a{commande, dequi, texte::Majuscules(commande.size() > 1 ? commande.substr(1) : "")};
  if (a.C.empty()) return;  // "$" alone is not a command
  if (m_.micro.VoixBloquee) {
    m_.salle.EnvoieLigne(
        texte::A("(st) Mon micro est bloqué, je ne peux prendre aucune commande ! Débloquez mon micro SVP (st)"));
    return;
  }
  // These two bypass the table and return at once, so they never reach Selection or the
  // incorrect-command reply.
  if (a.C == "LISTETOTALE") return ListeTotale(a);
  if (a.C == "MIC") return Mic();
  // A match does not stop the walk: only finie does, so a row that just sets traitee lets later
  // rows be tried on the same call.
  for (const LigneTable& l : kTable) {
    if (Correspond(l, a)) (this->*l.action)(a);
    if (a.finie) return;
  }
  // A row that matched but set neither flag, such as a refused DelprogPrive or a Reprise without a
  // pause, still leaves the call to Selection.
  if (!a.traitee) Selection(a);
  if (a.finie || a.traitee) return;
  m_.salle.EnvoieLigne("(st) " + dequi + " ! La commande " + commande + " est incorrecte ! (st)");
}

bool Chat::Correspond(const LigneTable& l, const Appel& a) const {
  // A row with -1 matches anywhere, 0 only outside a private message, and 1 only inside one. So
  // "$DELPROG" in the room erases the sender's programme, and in private it erases the programme
  // of the playing title's requester.
  if (l.prive >= 0 && MessagePrive != (l.prive == 1)) return false;
  // Non-exact rows match by prefix, so "VOL+5" runs VolumePlus and "STOPX" runs Stop.
  return l.exact ? a.C == l.mot : texte::CommencePar(a.C, l.mot);
}

void Chat::ListeTotale(Appel& a) {
  const std::string& lien = m_.publication.LienListe;
  // The setting decides between a room line with the link and a private message to the asker.
  if (m_.reglages.LienEnSalle) {
    m_.salle.EnvoieLigne(texte::A("La liste complète de mes musiques est disponible ici :") + CRLF + lien);
  } else {
    m_.salle.Sendperso(a.dequi, "Lien vers la liste : " + lien);
  }
}

void Chat::Mic() {
  if (!m_.salle.MicroPris) {
    m_.salle.PrendMicro();
  } else {
    m_.salle.LibereMicro();
  }
}

void Chat::Att(Appel& a) {
  const FileAttente& file = m_.file;
  // ListeAttente is used from index 1 to NbAttente. In auto mode only entry 1 is shown.
  if (file.NbAttente == 0) {
    m_.salle.Sendperso(a.dequi, "Aucun morceau en attente !");
  } else if (m_.lecteur.ModeAuto) {
    m_.salle.Sendperso(a.dequi, "Prochain morceau : " + file.ListeAttente[1].Selection);
  } else {
    std::string liste = std::string(CRLF) + "Liste des morceaux en attente : " + CRLF;
    for (int i = 1; i <= file.NbAttente; ++i) liste += file.ListeAttente[i].Selection + "   ";
    m_.salle.Sendperso(a.dequi, liste);
  }
  a.traitee = true;
}

void Chat::DelprogSalle(Appel& a) {
  // The erased count is read from NbEffaces after the call.
  m_.file.effaceproguser(a.dequi);
  if (m_.file.NbEffaces != 0) {
    m_.salle.EnvoieLigne("La programmation de " + a.dequi + texte::A(" a été effacée : ") +
                         Entier(m_.file.NbEffaces) + " titres.");
  } else {
    m_.salle.EnvoieLigne("Aucune programmation faite par " + a.dequi + texte::A(" n'a été trouvée !"));
  }
  a.traitee = true;
}

// From an owner, in private: erases the programme of the requester of the
// title playing.
void Chat::DelprogPrive(Appel& a) {
  // A refused non-owner leaves the call neither handled nor ended, so later rows and Selection
  // still see it.
  if (m_.droits.EstOwner(a.dequi) != 1) {
    m_.salle.Sendperso(a.dequi, texte::A("Désolé, vous n'avez pas le droit à cette commande !"));
    return;
  }
  if (m_.lecteur.EnLecture != 1) {
    m_.salle.Sendperso(a.dequi, texte::A("Cette commande n'est acceptée que pendant la diffusion d'un titre !"));
    a.finie = true;
    return;
  }
  const std::string demandeur = m_.lecteur.DemandeurEnCours;
  m_.file.effaceproguser(demandeur);
  if (m_.file.NbEffaces != 0) {
    m_.salle.EnvoieLigne("La programmation de " + demandeur + texte::A(" a été effacée : ") +
                         Entier(m_.file.NbEffaces) + " titres.");
  } else {
    // Unlike the room variant, the "nothing found" reply goes privately to the owner.
    m_.salle.Sendperso(a.dequi, "Aucune programmation faite par " + demandeur + texte::A(" n'a été trouvée !"));
  }
  a.traitee = true;
}

void Chat::VolumePlus(Appel& a) {
  a.traitee = true;
  int v = m_.pf.MPlayer.Volume();
  // Only a value of exactly 100 is refused. Otherwise the value moves by 10, and the reported
  // value is the one read back from the player, not v + 10.
  if (v == 100) {
    m_.salle.EnvoieLigne(texte::A("(st) Le volume est déjà à 100 % ! (st)"));
    a.finie = true;
    return;
  }
  m_.pf.MPlayer.FixeVolume(v + 10);
  int w = m_.pf.MPlayer.Volume();
  AfficheVolume(w);
  m_.salle.EnvoieLigne(texte::A(" :-) Volume augmenté d'un cran ! Valeur actuelle : ") + Entier(w) + " % :-)");
}

void Chat::VolumeMoins(Appel& a) {
  a.traitee = true;
  int v = m_.pf.MPlayer.Volume();
  // No lower bound is checked here; the value shown is the one the player reports afterwards.
  m_.pf.MPlayer.FixeVolume(v - 10);
  int w = m_.pf.MPlayer.Volume();
  AfficheVolume(w);
  m_.salle.EnvoieLigne(texte::A(" :-) Volume diminué d'un cran ! Valeur actuelle : ") + Entier(w) + " % :-)");
}

// Only stores the value in the player state; it sends nothing.
void Chat::AfficheVolume(int w) { m_.lecteur.Volume = w; }

void Chat::Liste(Appel& a) {
  affichelistefichiersseule(a.dequi);
  a.traitee = true;
}

void Chat::Stop(Appel& a) {
  Lecteur& lecteur = m_.lecteur;
  // In auto mode, Stop empties the queue count and leaves auto mode. It marks the call handled
  // without ending it, so later rows still run.
  if (lecteur.ModeAuto) {
    m_.salle.EnvoieLigne(
        texte::A("Arrêt immédiat du mode automatique. Le voice est libéré - Tapez $AUTO pour relancer le mode auto"));
    m_.salle.LibereMicro();
    lecteur.RetourAttente();
    m_.file.NbAttente = 0;
    lecteur.EnLecture = 0;
    lecteur.CompteurSilence = 0;
    lecteur.ModeAuto = false;
    lecteur.RepAuto.clear();
    a.traitee = true;
    return;
  }
  // Set first, so outside auto mode every branch below ends the call.
  a.finie = true;
  const std::string& demandeur = lecteur.DemandeurEnCours;
  // An immediate stop is for those PeutAgirSurLeTitre accepts or for an owner. Anyone else only
  // asks for a stop after the title, and a second request while one is pending gets an error.
  const bool immediat = PeutAgirSurLeTitre(demandeur, a.dequi) || m_.droits.EstOwner(a.dequi) == 1;
  if (immediat) {
    // With titles waiting, EnPause keeps the programme until $reprise clears it.
    if (m_.file.NbAttente > 0) {
      m_.salle.EnvoieLigne(
          texte::A("Arrêt demandé. La programmation est conservée, pour reprendre tapez $reprise."));
      lecteur.EnPause = true;
    } else {
      m_.salle.EnvoieLigne(texte::A("Arrêt demandé. Aucun titre en attente. Prêt pour commande suivante."));
      lecteur.EnPause = false;
    }
    m_.salle.LibereMicro();
    lecteur.RetourAttente();
    lecteur.EnLecture = 0;
    lecteur.ModeAuto = false;
    lecteur.RepAuto.clear();
  } else if (lecteur.PauseDemandee) {
    m_.salle.EnvoieLigne(texte::A(":-( Erreur ! Arrêt déjà demandé ! Patience !! :-)"));
  } else {
    m_.salle.EnvoieLigne(texte::A("Arrêt à l'issue du morceau en cours ... La liste d'attente sera conservée.") +
                         CRLF + "Pour reprendre, tapez la commande $reprise ");
    lecteur.PauseDemandee = true;
  }
}

void Chat::Aide(Appel& a) {
  a.traitee = true;
  m_.salle.Sendperso(a.dequi, texte::A("Liste des commandes : \r"
                                       "$ATT : liste des morceaux en attente\r"
                                       "$LISTE : liste des répertoires, de A à Z \r"
                                       "$LISTETOTALE : donne un lien pour lire la liste complète sur le site lorvane\r"
                                       "$STOP : libère le voice immédiatement ou à la fin du titre en cours\r"
                                       "$DELPROG : efface la programmation que vous avez effectuée\r"));
  // Blocks the loop's thread for two seconds between the two halves of the help, delaying every
  // timer.
  m_.pf.boucle.Attendre(2000);
  m_.salle.Sendperso(a.dequi, texte::A("$REPRISE : reprend après un arrêt initié par la commande STOP\r"
                                       "$SKIP : saute le morceau en cours\r"
                                       "$A10 (par ex.) demande le n° 10 du répertoire A\r"
                                       "$B05-10 (par ex.) demande les morceaux de 5 à 10 du répertoire B\r"
                                       "$MIC : vous permet de faire reprendre ou lâcher le voice au robot si besoin"));
}

// Without a pause in force the command counts as not understood.
void Chat::Reprise(Appel& a) {
  Lecteur& lecteur = m_.lecteur;
  // Both pause flags are cleared, so a stop still pending after the title is cancelled too.
  if (lecteur.EnPause) {
    lecteur.EnPause = false;
    lecteur.PauseDemandee = false;
    a.traitee = true;
  } else {
    m_.salle.EnvoieLigne("(st) Le robot n'est pas en pause, la commande REPRISE est ineffective ! (st)");
  }
}

void Chat::Auto(Appel& a) {
  Lecteur& lecteur = m_.lecteur;
  // AUTO is refused while a title plays or titles are queued, and either refusal ends the call.
  if (lecteur.EnLecture == 1) {
    m_.salle.EnvoieLigne(std::string("(st) Un titre est en cours de diffusion. La commande AUTO n'est") + CRLF +
                         "      possible que lorsque le Bot est en attente de programmation ! (st)");
    a.finie = true;
    return;
  }
  if (m_.file.NbAttente != 0) {
    m_.salle.EnvoieLigne(texte::A("(st) Des titres sont encore programmés. La commande AUTO n'est") + CRLF +
                         "     possible que lorsque le Bot est en attente de programmation !" + CRLF +
                         "Tapez $delprog pour effacer la prog en cours ou $reprise pour la reprendre (st)");
    a.finie = true;
    return;
  }
  a.traitee = true;
  // "AUTO" alone plays from any directory. "AUTO B", six characters with a space at index 4, sets
  // RepAuto to "B" without a reply. Any other length gets the syntax error.
  if (a.C.size() == 4) {
    lecteur.ModeAuto = true;
    lecteur.RepAuto.clear();
    m_.salle.EnvoieLigne(texte::A("Mode automatique enclenché. Le bot va jouer des morceaux au hasard.") + CRLF +
                         texte::A("     Tapez $stop pour l'arrêter à tout moment ou programmez un titre pour "
                                  "annuler ce mode.") +
                         CRLF + "Tapez $SKIP pour sauter le morceau en cours :-)");
  } else if (a.C.size() == 6 && a.C[4] == ' ') {
    lecteur.RepAuto = a.C.substr(5);
    lecteur.ModeAuto = true;
  } else {
    m_.salle.EnvoieLigne(texte::A("Syntaxe incorrecte ! Soit $auto soit $auto x, où x est un répertoire"));
  }
}

// What plays, or what played last.
void Chat::EnCours(Appel& a) {
  a.traitee = true;
  const Lecteur& l = m_.lecteur;
  // The fields are those of the current title, or of the last one if nothing plays now.
  m_.salle.Sendperso(a.dequi, std::string(CRLF) + "En cours de diffusion :" + CRLF + "Titre : " + l.TitreEnCours +
                                  CRLF + "Artiste : " + l.ArtisteEnCours + CRLF + "Album : " + l.AlbumEnCours + CRLF +
                                  texte::A("Durée : ") + l.DureeEnCours + texte::A("     Sélection ") +
                                  l.SelectionEnCours + CRLF + texte::A("Demandé par : ") + l.DemandeurEnCours);
}

// Only the requester of the title may skip it; owners get no extra right.
void Chat::Skip(Appel& a) {
  a.traitee = true;
  Lecteur& lecteur = m_.lecteur;
  const std::string& demandeur = lecteur.DemandeurEnCours;
  if (PeutAgirSurLeTitre(demandeur, a.dequi)) {
    m_.pf.MPlayer.Stop();
    m_.salle.EnvoieLigne("Passage au morceau suivant");
    // Auto-start is turned off right after stopping the player, and both pause flags are cleared.
    m_.pf.MPlayer.FixeAutoStart(false);
    lecteur.PauseDemandee = false;
    lecteur.EnPause = false;
  } else {
    m_.salle.EnvoieLigne(texte::A("Désolé, ") + a.dequi +
                         texte::A(", seule la personne qui a demandé un morceau peut le faire passer !"));
  }
}

// Off, the line stays the unknown command it always was. A search too soon
// after the asker's last one is dropped without a word.
void Chat::Cherche(Appel& a) {
  // With search off the call stays unhandled and unended, so it falls to Selection and the
  // incorrect-command path.
  if (!m_.reglages.Recherche) return;
  a.finie = true;
  // The prefix match on "CHERCHE" guarantees at least eight characters, so substr(8) drops
  // "$CHERCHE" and cannot go out of range. An empty reply sends nothing.
  const std::string reponse = m_.recherche.Demande(a.dequi, std::string_view(a.commande).substr(8));
  if (!reponse.empty()) m_.salle.Sendperso(a.dequi, reponse);
}

void Chat::Selection(Appel& a) {
  LectureSelection s = LitSelection(a.C);
  if (!s.lettre) {
    m_.salle.EnvoieLigne(
        texte::A("Erreur ! Le premier argument doit être une lettre de A à Z ! exemple : $A10 ou $A5-12"));
    return;
  }
  // Without a dash, only a number from 1 to 999 queues the first four characters of C, for example
  // "A10". Any other number leaves the call unhandled, so it ends in the incorrect-command reply.
  if (s.tiret == 0) {
    if (s.numero > 0 && s.numero <= 999) {
      m_.file.DemandeTitre(a.C.substr(0, 4), a.dequi);
      a.traitee = true;
    }
    return;
  }
  // Every range form ends the call, whether it is accepted or refused.
  a.finie = true;
  int16_t nbAttente = m_.file.NbAttente;
  if (s.tiret < 3 || s.tiret > 5) {
    m_.salle.EnvoieLigne(
        texte::A("Erreur ! le tiret doit être en 3ème, 4ème ou 5ème position ! Ex: A5-40 ou A10-20"));
  } else if (s.second <= s.premier) {
    m_.salle.EnvoieLigne(texte::A("Erreur ! le deuxième nombre doit être > au premier !"));
  } else if (s.second - s.premier > 49 - nbAttente) {
    m_.salle.EnvoieLigne(texte::A("Erreur ! Programmation limitée à 50 titres ! Il ne reste que ") +
                         Entier(50 - nbAttente) + " titres possibles.");
  } else {
    m_.file.DemandePlage(a.C[0], s.premier, s.second, a.dequi);
    a.traitee = true;
  }
}

}  // namespace melo
