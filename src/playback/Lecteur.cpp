/*
 * Runs the playing state machine, one step per timerplay tick. Each tick first counts silence and
 * the room banner, then handles leaving automatic mode, a blocked microphone, a title that is
 * playing, or starting the queue head. DemarreTete copies entry 1 into Etat and the *EnCours
 * fields, announces it, plays it and only then dequeues it. In automatic mode, an empty queue gets
 * a randomly drawn title in entry 1. The media player's end-of-stream and error events, and the
 * TimerLecture watch, bring EnLecture back to 0 so that a later tick moves on.
 */
#include "playback/Lecteur.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "app/Melorama.h"
#include "app/Profil.h"
#include "library/InfosTitre.h"
#include "support/Texte.h"

namespace melo {

namespace {

const char* const kCrLf = "\r\n";

// A 16-bit counter that stops at its top instead of wrapping.
void Incremente(int16_t& compteur) {
  // At 32767 the counter stays put; a wrap to a negative value would make DelaiAntiSilence <
  // CompteurSilence false and stop the anti-silence for good.
  if (compteur < std::numeric_limits<int16_t>::max()) ++compteur;
}

}  // namespace

void Lecteur::Reinitialise() {
  // Only the count is reset: old entries stay in the table but are unreachable until overwritten.
  m_.file.NbAttente = 0;
  EnLecture = 0;
  EnPause = false;
  PauseDemandee = false;
  ModeAuto = false;
  RepAuto.clear();
  SortieModeAuto = false;
  CompteurSilence = 0;
  tempoannonce = 0;
  ControleMicro& micro = m_.micro;
  micro.MicroBloque = false;
  micro.VoixBloquee = false;
  micro.BlocageSignale = false;
  micro.tempmicbloque = 0;
  micro.tempoversion = 0;
  m_.annonces.IndexAnnonce = 0;
  FixeVolume(50);
}

void Lecteur::FixeVolume(int volume) {
  // For example, 150 becomes 100 and -5 becomes 0, and the clamped value is the one passed on to
  // the player.
  Volume = std::clamp(volume, kVolumeMin, kVolumeMax);
  m_.pf.MPlayer.FixeVolume(Volume);
}

void Lecteur::Rapporte(EtatLecture::Statut s) {
  Etat.statut = s;
  // The silence count is taken at the report, so Etat.silence stays the same until the next
  // Rapporte.
  Etat.silence = CompteurSilence;
}

void Lecteur::OublieTitre() {
  for (std::string* champ : {&Etat.artiste, &Etat.titre, &Etat.album, &Etat.duree, &Etat.demandeur, &Etat.selection,
                             &Etat.position, &Etat.fichier})
    champ->clear();
}

void Lecteur::timerplay_Timer() {
  // These run before any early return, so silence and the banner are counted even while the
  // microphone is blocked.
  AntiSilenceTic();
  BanniereTic();
  if (SortieModeAuto) {
    // The automatic title stops; the bot keeps the talk for the request.
    m_.salle.PrendMicro();
    // With EnLecture back at 0, the same tick reaches AucuneLectureTic and starts the queued
    // request.
    RetourAttente();
    EnLecture = 0;
    ModeAuto = false;
    SortieModeAuto = false;
  }
  if (ModeAuto) {
    // A pause is cancelled in automatic mode.
    if (EnPause) {
      EnPause = false;
      PauseDemandee = false;
    }
    // The draw also happens while an automatic title still plays: the drawn title waits in entry 1
    // for the next start.
    if (m_.file.NbAttente == 0) TirageAuto();
  }
  // While the block lasts, every tick stops playback and returns before anything can start.
  if (m_.micro.MicroBloque) {
    RetourAttente();
    EnLecture = 0;
    Rapporte(EtatLecture::Statut::MicroBloque);
    m_.salle.LibereMicro();
    m_.micro.SignaleBlocage();
    return;
  }
  if (EnLecture == 1) {
    Etat.position = m_.pf.MPlayer.PositionCourante();
    // A requested pause does not cut the title. It is reported here and taken only once nothing
    // plays, in AucuneLectureTic.
    Rapporte(PauseDemandee ? EtatLecture::Statut::PauseDemandee : EtatLecture::Statut::Diffusion);
    return;
  }
  AucuneLectureTic();
}

void Lecteur::AntiSilenceTic() {
  if (!m_.reglages.AntiSilence) return;
  Incremente(CompteurSilence);
  if (m_.salle.MicroOccupe()) CompteurSilence = 0;
  if (m_.reglages.DelaiAntiSilence < CompteurSilence) ModeAuto = true;
}

void Lecteur::BanniereTic() {
  Incremente(tempoannonce);
  if (tempoannonce > 300) {
    tempoannonce = 0;
    m_.salle.EnvoieLigne(texte::A("(*) Melorama en service - Tapez $aide pour les commandes ! (*)"));
  }
}

void Lecteur::AucuneLectureTic() {
  if (PauseDemandee && !EnPause) {
    m_.salle.EnvoieLigne(texte::A("(*) Melorama en pause (*)"));
    m_.salle.LibereMicro();
    EnPause = true;
    PauseDemandee = false;
  }
  if (EnPause) {
    // While paused, a report is made only when silence has been counted; otherwise the last report
    // stands.
    if (CompteurSilence != 0) Rapporte(EtatLecture::Statut::EnPauseSilence);
    return;
  }
  // In automatic mode, the draw earlier in this tick has either filled entry 1 or cleared
  // ModeAuto, because every failed draw goes through a path that sets it to false.
  if (m_.file.NbAttente > 0 || ModeAuto) {
    DemarreTete();
    return;
  }
  Rapporte(CompteurSilence == 0 ? EtatLecture::Statut::AttenteSelection : EtatLecture::Statut::Silence);
}

std::string Lecteur::TexteAnnonce(const EntreeAttente& e) const {
  using texte::A;
  // The lines are separated by CRLF. Duration and selection share one line.
  std::string t = std::string(kCrLf) + A("En cours de diffusion :") + kCrLf + A("Titre : ") + e.Titre + kCrLf +
                  A("Artiste : ") + e.Artiste + kCrLf + A("Album : ") + e.Album + kCrLf + A("Durée : ") + e.Duree +
                  A("     Sélection : ") + e.Selection + kCrLf + A("Demandé par : ") + e.Demandeur;
  if (ModeAuto) {
    // The control hint is shown only for automatic titles.
    t += kCrLf + A("(*) $stop = arrêt immédiat   $skip = morceau suivant    $aide = commandes (*)");
  }
  return t;
}

// For example, NbAttente 3 while the head is starting gives 2 waiting after it.
int Lecteur::EnAttenteApres() const { return std::max(0, m_.file.NbAttente - (teteEnDemarrage_ ? 1 : 0)); }

void Lecteur::DemarreTete() {
  // This is a copy: the fields are read after DefileTete has run on the queue.
  const EntreeAttente e = m_.file.ListeAttente[1];
  // This flag lets EnAttenteApres leave out the head for the whole time it is starting.
  teteEnDemarrage_ = true;
  Etat.artiste = e.Artiste;
  Etat.titre = e.Titre;
  Etat.album = e.Album;
  Etat.duree = e.Duree;
  Etat.demandeur = e.Demandeur;
  Etat.selection = e.Selection;
  Etat.fichier = e.CheminRelatif;
  m_.salle.EnvoieLigne(TexteAnnonce(e));
  TitreEnCours = e.Titre;
  ArtisteEnCours = e.Artiste;
  AlbumEnCours = e.Album;
  DemandeurEnCours = e.Demandeur;
  DureeEnCours = e.Duree;
  SelectionEnCours = e.Selection;
  JoueTitre(e.Chemin, e.CheminRelatif);
  // The head is dequeued even when JoueTitre fails, so a missing or unplayable file cannot hold
  // the queue.
  m_.file.DefileTete();
  teteEnDemarrage_ = false;
}

void Lecteur::JoueTitre(const std::string& chemin, const std::string& relatif) {
  if (!FichierExiste(chemin)) {
    // No microphone is taken and EnLecture stays 0, so the next tick goes on with the rest of the
    // queue.
    m_.salle.EnvoieLigne(texte::A(" :-( Erreur ! Titre non trouvé ! :-("));
    return;
  }
  LecteurMedia& mp = m_.pf.MPlayer;
  try {
    mp.FixeURL(chemin);
    Etat.fichier = relatif;
    mp.FixeAutoStart(false);
    mp.Play();
    // A full interval from now, even when the watch still runs from the
    // previous title: a player still opening the file gets its 2 s.
    m_.minuteries.TimerLecture->Arrete();
    m_.minuteries.TimerLecture->Demarre();
    m_.salle.PrendMicro();
    EnLecture = 1;
  } catch (const std::exception&) {
    EchecLecture();
  }
}

void Lecteur::EchecLecture() {
  LecteurMedia& mp = m_.pf.MPlayer;
  m_.salle.EnvoieLigne(texte::A(" :-( Erreur !! problème de lecture de ce morceau ! :-( "));
  mp.Stop();
  // Empties the player's URL, and frees the talk so that the room is not held by a title that
  // never started.
  mp.FixeURL("");
  EnLecture = 0;
  m_.salle.LibereMicro();
}

void Lecteur::MPlayer_Erreur() {
  if (EnLecture == 0) return;  // stopped meanwhile: nothing is left to fail
  // The watch has nothing more to see: the next tick goes on with the queue.
  m_.minuteries.TimerLecture->Arrete();
  EchecLecture();
}

void Lecteur::MPlayer_EndOfStream() {
  EnLecture = 0;
  // The microphone is kept, so the next title follows without freeing the talk.
  if (m_.file.NbAttente != 0) return;  // the next tick starts the next title
  m_.salle.LibereMicro();
  m_.salle.EnvoieLigne(texte::A(":-( Plus aucun morceau à jouer :-("));
  RetourAttente();
  OublieTitre();
}

void Lecteur::RetourAttente() {
  m_.minuteries.TimerLecture->Arrete();
  m_.pf.MPlayer.Stop();
  // The position stays until the title is forgotten.
  const std::string position = Etat.position;
  OublieTitre();
  Etat.position = position;
  Etat.statut = EtatLecture::Statut::AttenteSelection;
}

void Lecteur::TimerLecture_Timer() {
  // Any other state counts as the end, including a title still in transition after the watch's
  // interval.
  if (m_.pf.MPlayer.EtatLecture() == LecteurMedia::kEnLecture) return;
  MPlayer_EndOfStream();
  m_.minuteries.TimerLecture->Arrete();
}

void Lecteur::TirageAuto() {
  Tirage t = RepAuto.empty() ? TireTousRepertoires() : TireUnRepertoire();
  if (!t.trouve) return;
  FileAttente& f = m_.file;
  // The queue holds only this entry, because the draw runs only on an empty queue.
  f.NbAttente = 1;
  EntreeAttente& e = f.ListeAttente[1];
  e.Chemin = t.chemin;
  InfosTitre infos = LitInfosTitre(t.chemin);
  e.Titre = CoupeAuNul(infos.InfoTitre);
  e.Artiste = CoupeAuNul(infos.InfoArtiste);
  e.Album = CoupeAuNul(infos.InfoAlbum);
  // Automatic picks carry the special requester, with its leading space.
  e.Demandeur = kDemandeurAuto;
  e.Duree = infos.InfoDuree;
  e.Selection = t.selection;
  e.CheminRelatif = t.relatif;
}

Lecteur::Tirage Lecteur::TireUnRepertoire() {
  Bibliotheque& b = m_.biblio;
  // Only a one-character RepAuto is looked up as a directory letter. Anything else, or an unknown
  // letter, leads to the error below.
  const int i = RepAuto.size() == 1 ? b.TrouveRepertoire(RepAuto[0]) : 0;
  const std::string d = i != 0 ? b.CheminRepertoire(i) : std::string();
  std::error_code ec;
  if (d.empty() || !std::filesystem::is_directory(CheminFs(d), ec)) {
    m_.salle.EnvoieLigne(texte::A(" :-( Erreur ! Répertoire ") + RepAuto + texte::A(" inexistant ! :-("));
    ModeAuto = false;
    return {};
  }
  b.ListeFichiersRep(d);
  if (b.NbFichiersRep < 1) return RienATirer();
  const int n = TireNumero(b.NbFichiersRep);
  const std::string& fichier = b.FichiersRep[n];
  // The selection code is the letter followed by the drawn number, for example "B" and 12 give
  // "B12".
  return {true, Joint(d, fichier), FileAttente::RelatifAutoRepertoire(RepAuto, fichier), RepAuto + texte::Dec(n)};
}

Lecteur::Tirage Lecteur::TireTousRepertoires() {
  Bibliotheque& b = m_.biblio;
  // The generator is reseeded from the loop's current time before each draw over the whole
  // library.
  m_.alea.Reseme(m_.pf.boucle.Maintenant());
  if (b.NbTitresIndex < 1) return RienATirer();
  const size_t n = static_cast<size_t>(TireNumero(b.NbTitresIndex));
  const std::string code = n < b.IndexTitres.size() ? b.IndexTitres[n] : std::string();
  if (code.empty()) return RienATirer();
  int i = 1;
  while (i <= b.NbRepertoires && Lettre(b.Repertoires[i]) != code[0]) ++i;
  if (i > b.NbRepertoires) return RienATirer();
  const std::string d = b.CheminRepertoire(i);
  b.ListeFichiersRep(d);
  // The digits after the letter pick the file, for example "C7" gives the 7th file of C's listing.
  // A number outside the listing means the listing no longer matches the index.
  const int k = static_cast<int>(texte::ValeurDebut(std::string_view(code).substr(1)));
  if (k < 1 || k > b.NbFichiersRep) return RienATirer();
  const std::string& fichier = b.FichiersRep[k];
  return {true, Joint(d, fichier), FileAttente::RelatifSimple(b.Repertoires[i], fichier), code};
}

int Lecteur::TireNumero(int nombre) {
  // With nombre 10: r = 0 gives 1, and r = 0.95 gives 1 + 9 = 10. The min keeps a float product
  // that rounds up to nombre from giving nombre + 1.
  const int n = 1 + static_cast<int>(static_cast<float>(nombre) * m_.alea.Tirage());
  return std::min(n, nombre);
}

Lecteur::Tirage Lecteur::RienATirer() {
  // The library changed since the connection, or holds nothing: the mode
  // cannot go on.
  m_.salle.EnvoieLigne(texte::A(" :-( Erreur ! Aucun titre à tirer au hasard ! :-("));
  ModeAuto = false;
  return {};
}

}  // namespace melo
