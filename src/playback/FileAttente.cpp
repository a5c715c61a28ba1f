/*
 * Manages the 1-based request queue ListeAttente. Single-title and range requests from the room
 * are resolved to files of a library directory, given a slot by ChoisitPlace and filled with tag
 * texts by Remplit. effaceproguser drops one requester's entries and DefileTete removes the head.
 * Both request paths list the directory first through ListeRepertoireDeLettre, which fills the
 * library's shared FichiersRep and NbFichiersRep.
 */
#include "playback/FileAttente.h"

#include <algorithm>
#include <vector>

#include "app/Melorama.h"
#include "app/Profil.h"
#include "library/InfosTitre.h"
#include "support/Texte.h"

namespace melo {

namespace {

// The title number after the letter: blanks skipped, digits read up to the
// first other character; 0 when there is none.
int NumeroApresLettre(const std::string& selection) {
  // Index 0 is the directory letter. Reading stops once n reaches 10000, so n stays below 100000:
  // "A 12x" gives 12.
  size_t i = 1;
  while (i < selection.size() && selection[i] == ' ') ++i;
  int n = 0;
  for (; i < selection.size() && selection[i] >= '0' && selection[i] <= '9' && n < 10000; ++i) {
    n = n * 10 + (selection[i] - '0');
  }
  return n;
}

std::string ReponseEnregistree(const std::string& demandeur, int position) {
  return texte::A("Demande bien enregistrée, ") + demandeur + texte::A(", en position d'attente n° ") +
         texte::Dec(position);
}

}  // namespace

std::string FileAttente::RelatifSimple(const std::string& nom, const std::string& fichier) {
  // Display names joined with a backslash, as folder\file.
  return NomAffiche(nom) + "\\" + NomAffiche(fichier);
}

std::string FileAttente::RelatifPlage(const std::string& nom, const std::string& fichier) {
  return NomAffiche(nom) + "\\data\\" + NomAffiche(fichier);
}

std::string FileAttente::RelatifAutoRepertoire(const std::string& lettre, const std::string& fichier) {
  return lettre + "\\" + NomAffiche(fichier);
}

int FileAttente::ChoisitPlace() {
  Lecteur& l = m_.lecteur;
  if (l.ModeAuto) {
    // A request ends the automatic mode: it overwrites the pick waiting in
    // entry 1 and the automatic title stops at the next player tick.
    l.ModeAuto = false;
    NbAttente = 1;
    l.SortieModeAuto = true;
    return 1;
  }
  if (NbAttente >= kCapacite) return 0;  // the callers' limits keep us below
  return ++NbAttente;
}

void FileAttente::Remplit(int p, const std::string& chemin, const std::string& demandeur,
                          const std::string& selection, const std::string& relatif, bool nonRenseigne) {
  EntreeAttente& e = ListeAttente[p];
  e.Chemin = chemin;
  InfosTitre infos = LitInfosTitre(chemin);
  // With nonRenseigne, a text left empty by the cut at its first NUL (one starting with NUL, say)
  // becomes "Non renseigné"; range requests keep it empty.
  auto champ = [&](const std::string& t) {
    std::string c = CoupeAuNul(t);
    return nonRenseigne && c.empty() ? texte::A("Non renseigné") : c;
  };
  e.Titre = champ(infos.InfoTitre);
  e.Artiste = champ(infos.InfoArtiste);
  e.Album = champ(infos.InfoAlbum);
  e.Demandeur = demandeur;
  e.Duree = infos.InfoDuree;
  e.Selection = selection;
  e.CheminRelatif = relatif;
}

// Lists the sub-directory of a letter and gives its index, or tells the room
// there is none and gives 0.
int FileAttente::ListeRepertoireDeLettre(char lettre) {
  Bibliotheque& b = m_.biblio;
  const int i = b.TrouveRepertoire(lettre);
  if (i == 0) {
    m_.salle.EnvoieLigne(texte::A(" :-( Erreur ! Répertoire non trouvé ! :-("));
    return 0;
  }
  // Fills b.FichiersRep and b.NbFichiersRep, which the callers then read.
  b.ListeFichiersRep(b.CheminRepertoire(i));
  return i;
}

void FileAttente::DemandeTitre(const std::string& selection, const std::string& demandeur) {
  if (selection.empty()) return;
  Bibliotheque& b = m_.biblio;
  const int n = NumeroApresLettre(selection);
  const int i = ListeRepertoireDeLettre(selection[0]);
  if (i == 0) return;
  const std::string& nom = b.Repertoires[i];
  const std::string d = b.CheminRepertoire(i);
  // A number beyond the directory's count is refused before FichiersRep is indexed.
  if (b.NbFichiersRep < n) {
    m_.salle.EnvoieLigne(texte::A("Erreur ! Le n° choisi est supérieur au nombre de titres (") +
                         texte::Dec(b.NbFichiersRep) + texte::A(" ) dans le répertoire !"));
    return;
  }
  // Number 0 names no file: it gets the same answer as a vanished one.
  const std::string fichier = n >= 1 ? b.FichiersRep[n] : std::string();
  const std::string chemin = Joint(d, fichier);
  const std::string relatif = RelatifSimple(nom, fichier);
  if (fichier.empty() || !FichierExiste(chemin)) {
    m_.salle.EnvoieLigne(texte::A(":-( Erreur ! Titre non trouvé ! :-("));
    return;
  }
  // In automatic mode ChoisitPlace restarts the queue at entry 1, so the capacity check applies
  // only outside it.
  if (!m_.lecteur.ModeAuto && NbAttente >= kCapacite - 1) {
    m_.salle.EnvoieLigne(
        texte::A("Erreur ! programmation limitée à 50 titres ! Il ne reste plus de place en mémoire."));
    return;
  }
  const int p = ChoisitPlace();
  Remplit(p, chemin, demandeur, selection, relatif, true);
  m_.salle.EnvoieLigne(ReponseEnregistree(demandeur, NbAttente));
  m_.pf.boucle.Attendre(300);
}

void FileAttente::DemandePlage(char lettre, int16_t premier, int16_t dernier, const std::string& demandeur) {
  Bibliotheque& b = m_.biblio;
  const int i = ListeRepertoireDeLettre(lettre);
  if (i == 0) return;
  const std::string& nom = b.Repertoires[i];
  const std::string d = b.CheminRepertoire(i);
  int fin = std::min<int>(dernier, b.NbFichiersRep);
  // Clamps to the places left: with NbAttente 10 and premier 5, fin becomes 5 + kCapacite - 11,
  // which is kCapacite - 10 titles.
  if (NbAttente + (fin - premier + 1) > kCapacite) fin = premier + (kCapacite - 1) - NbAttente;
  // The listing buffer is shared: keep our own copy while the title
  // information is read.
  const std::vector<std::string> fichiers = b.FichiersRep;
  int ajoutes = 0;
  for (int j = premier; j <= fin; ++j) {
    const std::string fichier = j >= 1 ? fichiers[j] : std::string();
    const std::string chemin = Joint(d, fichier);
    // Missing or unnamed files are skipped without using a place; a full queue ends the loop.
    if (fichier.empty() || !FichierExiste(chemin)) continue;
    const int p = ChoisitPlace();
    if (p == 0) break;
    ++ajoutes;
    Remplit(p, chemin, demandeur, std::string(1, lettre) + texte::Dec(j), RelatifPlage(nom, fichier), false);
  }
  // NbAttente - ajoutes + 1 is the position of the first title this range added: 12 added after 10
  // queued gives 11.
  m_.salle.EnvoieLigne(ReponseEnregistree(demandeur, NbAttente - ajoutes + 1));
}

void FileAttente::effaceproguser(const std::string& user) {
  std::vector<EntreeAttente> gardees;
  // Kept entries keep their order and move down to start at entry 1; slots beyond the new count
  // keep their old data. NbEffaces holds how many were removed.
  for (int i = 1; i <= NbAttente; ++i) {
    if (ListeAttente[i].Demandeur != user) gardees.push_back(ListeAttente[i]);
  }
  NbEffaces = static_cast<int16_t>(NbAttente - static_cast<int>(gardees.size()));
  NbAttente = static_cast<int16_t>(gardees.size());
  std::copy(gardees.begin(), gardees.end(), ListeAttente.begin() + 1);
}

void FileAttente::DefileTete() {
  if (NbAttente <= 1) {
    NbAttente = 0;  // entry 1 keeps its data
    return;
  }
  // Entries 2..NbAttente slide down one place, so entry 1 is the next title: with 3 queued,
  // entries 2 and 3 become 1 and 2.
  std::move(ListeAttente.begin() + 2, ListeAttente.begin() + NbAttente + 1, ListeAttente.begin() + 1);
  --NbAttente;
}

}  // namespace melo
