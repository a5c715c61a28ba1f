/*
 * Writes the list of the library as a text file and, when set, as an HTML catalogue page, then
 * uploads both through the ClientFtp steps, reporting each failure to the user and to the room. A
 * run starts either from the timer on its third counted tick or from the menu after a
 * confirmation. Occupation keeps a second run from starting while one goes on. CreeListeFichiers
 * sets the names, paths and the ListeEcrite and PageEcrite flags that the upload and the closing
 * message of ListeFichiers_Click read later. Each directory is read again for every use: twice for
 * the text file and once more for the page.
 */
#include "publishing/Publication.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "app/Melorama.h"
#include "app/Profil.h"
#include "library/InfosTitre.h"
#include "publishing/PageCatalogue.h"
#include "support/CryptText.h"
#include "support/Texte.h"

namespace melo {
namespace {

namespace fs = std::filesystem;
using texte::A;

// The list file is written in binary with CR LF line ends.
const std::string kCrLf = "\r\n";
// Each title of the text list is padded or cut to this width, so two of them sit side by side with
// "  |  " between them.
constexpr int kLargeurColonne = 65;

// The nickname comes from the room: it must not bring a path separator or a
// control character into the file name.
std::string PartieNom(const std::string& pseudo) {
  std::string r = pseudo;
  for (char& c : r) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  }
  return r;
}

std::string RappelCommandes() {
  static const char* const kItems[] = {
      "$ATT : liste des morceaux en attente",
      "$LISTE : liste des répertoires, de A à Z",
      "$REPRISE : reprend après une pause",
      "$MIC : fait prendre ou lâcher le voice si besoin",
      "$SKIP : saute le morceau en cours",
      "$DELPROG : efface la programmation que vous avez effectuée",
      "$STOP : Arrête le bot immédiatement ou après le titre en cours (*)",
      "$AUTO : lance le mode automatique : joue des morceaux pris aléatoirement dans tous les répertoires",
      "$AUTO x : lance le mode automatique : joue des morceaux pris aléatoirement dans le répertoire indiqué "
      "par x. Ex: $AUTO B",
      "$?    : affiche les données concernant le morceau en cours de diffusion",
      "$A10 (par ex.) pour demander le morceau n° 10 du répertoire A",
      "$B05-10 (par ex.) pour demander les morceaux de 5 à 10 du répertoire B",
      "$VOL+ ou $VOL- monte ou diminue le volume d'un cran",
      "",
      "(*) Fonctionnement de la commande STOP :",
      "Donnée par l'usager qui a demandé le titre en cours : arrêt immédiat, conservation des autres titres "
      "programmés par cet usager",
      "Donnée par un autre usager : arrêt à la fin du titre en cours. La programmation est conservée en entier.",
  };
  // Items end with a lone carriage return, not kCrLf, and the text starts with one as well.
  std::string r = "\r";
  for (const char* item : kItems) r += A(item) + "\r";
  return r;
}

bool Lisible(const std::string& repertoire) {
  std::error_code ec;
  // Opening an iterator is the whole test; no entry is read.
  fs::directory_iterator it(CheminFs(repertoire), ec);
  return !ec;
}

// "musiques_Bob*.txt": the name starts with the prefix and ends with the
// extension.
bool EstAncienneListe(const std::string& nom, const std::string& prefixe, const std::string& extension) {
  // The size check comes first, so the end comparison never starts before the beginning of a name
  // too short to hold both.
  return nom.size() >= prefixe.size() + extension.size() && nom.compare(0, prefixe.size(), prefixe) == 0 &&
         nom.compare(nom.size() - extension.size(), extension.size(), extension) == 0;
}

// A file name as the lists show it: without its extension.
std::string NomSansExtension(const std::string& natif) {
  std::string nom = NomAffiche(natif);
  // Drops the last four characters whatever they are: "chanson.mp3" gives "chanson", and a name of
  // four characters or fewer gives an empty text.
  nom.resize(nom.size() > 4 ? nom.size() - 4 : 0);
  return nom;
}

// The room's word for a missing tag says nothing on the page.
std::string Renseigne(std::string&& info) { return info == A("Non renseigné") ? std::string() : std::move(info); }

// Written aside and renamed, so that a failed write leaves no partial list.
bool EcritEnEntier(const std::string& chemin, const std::string& octets) {
  const std::string provisoire = chemin + ".partiel";
  bool ecrit;
  {
    // Truncated, so a leftover ".partiel" from an earlier run is overwritten.
    std::ofstream f(CheminFs(provisoire), std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    f.close();
    // Read after close, so a failure to flush the data counts as well as a failed write.
    ecrit = static_cast<bool>(f);
  }
  std::error_code ec;
  if (ecrit) fs::rename(CheminFs(provisoire), CheminFs(chemin), ec);
  if (ecrit && !ec) return true;
  // On any failure the temporary file is removed, and the file at `chemin`, if any, is left as it
  // was.
  fs::remove(CheminFs(provisoire), ec);
  return false;
}

}  // namespace

// 5 gives "A05", 10 gives "A10" and 123 gives "A123": only numbers below 10 get a leading zero.
std::string CodeTitre(char lettre, int n) { return std::string(1, lettre) + (n < 10 ? "0" : "") + texte::Dec(n); }

LigneCatalogue LigneDuCatalogue(char lettre, int n, const std::string& dossier, const std::string& fichier) {
  // Reads the file's tags, so building the page opens every title of the library.
  InfosTitre infos = LitInfosTitre(Joint(dossier, fichier));
  return {"$" + CodeTitre(lettre, n), Renseigne(std::move(infos.InfoTitre)), Renseigne(std::move(infos.InfoArtiste)),
          Renseigne(std::move(infos.InfoAlbum)), NomSansExtension(fichier)};
}

// Marks a run in progress for as long as it lives.
struct Publication::Occupation {
  // enCours_ is cleared by the destructor on every way out of a run, early returns included.
  explicit Occupation(Publication& p) : p_(p) { p_.enCours_ = true; }
  ~Occupation() { p_.enCours_ = false; }
  Publication& p_;
};

// ---- The list file ----

bool Publication::CreeListeFichiers() {
  // Reset first, so that a run that stops early never leaves the flags of the previous run to the
  // click's closing message.
  ListeEcrite = false;
  PageEcrite = false;
  const std::string rappel = RappelCommandes();
  // The slashes of the date and the colons of the time are replaced so both can go into a file
  // name. Only the first five characters of the time are kept: "14:30:12" gives "14.30".
  const std::string partieDate = texte::Remplace(m_.pf.horloge.DateCourte(), "/", "-");
  const std::string partieHeure = texte::Remplace(m_.pf.horloge.HeureCourte(), ":", ".").substr(0, 5);
  std::string& pseudo = m_.connexion.PseudoRobot;
  // Changes the stored nickname itself, so the list, the page and every later run use it without
  // its spaces.
  std::erase(pseudo, ' ');
  const std::string nom = PartieNom(pseudo);
  NomFichierListe = "musiques_" + nom + "_" + partieDate + "_" + partieHeure + ".txt";
  // Old lists go before the new one is written; the new name has the same prefix but does not
  // exist yet.
  EffaceAnciennesListes(NomNatif("musiques_" + nom), ".txt");
  CheminFichierListe = Joint(m_.pf.dossier.string(), NomNatif(NomFichierListe));

  bool lisible = true;
  std::string contenu = ContenuListe(rappel, partieHeure, lisible);
  // An unreadable directory has already been reported by ListeRepertoire.
  if (!lisible) return false;
  if (!EcritEnEntier(CheminFichierListe, contenu)) {
    m_.Message(A("La liste de musiques n'a pas pu être écrite sur le disque :") + "\n" + NomAffiche(CheminFichierListe),
               "Erreur !", Icone::Erreur);
    return false;
  }
  ListeEcrite = true;
  if (m_.reglages.PageCatalogue) {
    // Swaps the four characters of ".txt" for ".html", so the page shares the list's name.
    NomFichierPage = NomFichierListe.substr(0, NomFichierListe.size() - 4) + ".html";
    EffaceAnciennesListes(NomNatif("musiques_" + nom), ".html");
    // A page failure does not change the result: the list was written.
    CreePage(partieHeure);
  }
  return true;
}

// A page that cannot be written is reported; the list goes online without it.
void Publication::CreePage(const std::string& heure) {
  CheminFichierPage = Joint(m_.pf.dossier.string(), NomNatif(NomFichierPage));
  bool lisible = true;
  const std::string page = ContenuPage(heure, lisible);
  if (!lisible) return;
  if (!EcritEnEntier(CheminFichierPage, page)) {
    m_.Message(A("La page de la liste n'a pas pu être écrite sur le disque :") + "\n" + NomAffiche(CheminFichierPage),
               "Erreur !", Icone::Erreur);
    return;
  }
  PageEcrite = true;
}

void Publication::EffaceAnciennesListes(const std::string& prefixe, const std::string& extension) {
  std::error_code ec;
  std::vector<fs::path> anciennes;
  // increment(ec) stops the loop at the first error instead of throwing, and the files found so
  // far are still deleted.
  for (fs::directory_iterator it(m_.pf.dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code type;
    // An entry whose type cannot be read counts as a file and is still matched by its name.
    if (!it->is_directory(type) && EstAncienneListe(it->path().filename().string(), prefixe, extension)) {
      anciennes.push_back(it->path());
    }
  }
  // One that cannot be deleted stays; the new list is written all the same.
  for (const fs::path& p : anciennes) fs::remove(p, ec);
}

bool Publication::ListeRepertoire(int i) {
  Bibliotheque& b = m_.biblio;
  std::string chemin = b.CheminRepertoire(i);
  if (!Lisible(chemin)) {
    m_.Message(A("La liste de musiques n'a pas pu être créée : ce répertoire ne peut pas être lu :") + "\n" +
                   NomAffiche(chemin),
               "Erreur !", Icone::Erreur);
    return false;
  }
  // Leaves NbFichiersRep and FichiersRep, indexed from 1, describing directory `chemin` for the
  // caller.
  b.ListeFichiersRep(chemin);
  return true;
}

std::string Publication::ContenuListe(const std::string& rappel, const std::string& heure, bool& lisible) {
  Bibliotheque& b = m_.biblio;
  const std::string separateur(140, '-');
  int total = 0;
  // This first pass only counts the titles for the header; the loop below lists each directory
  // again.
  for (int i = 1; i <= b.NbRepertoires; ++i) {
    if (!(lisible = ListeRepertoire(i))) return "";
    total += b.NbFichiersRep;
  }

  std::string c;
  c += "Melorama V" + m_.VersionProgramme + " - Liste des fichiers au " + m_.pf.horloge.DateCourte() + A(" à ") +
       heure + kCrLf + kCrLf + kCrLf;
  c += "Rappel des commandes :" + kCrLf;
  c += rappel + kCrLf;
  c += "Pseudo : " + m_.connexion.PseudoRobot + " - Nombre de titres au total : " + texte::Dec(total) + kCrLf + kCrLf;
  c += separateur + kCrLf + kCrLf;

  for (int i = 1; i <= b.NbRepertoires; ++i) {
    if (!(lisible = ListeRepertoire(i))) return "";
    const char lettre = Lettre(b.Repertoires[i]);
    c += A("Répertoire: ") + NomAffiche(b.Repertoires[i]) + "- Nombre de titres :" + texte::Dec(b.NbFichiersRep) +
         kCrLf + kCrLf;
    // Two titles per line: with 5 titles the lines hold 1 and 2, 3 and 4, then 5 alone.
    for (int n = 1; n <= b.NbFichiersRep; n += 2) {
      c += Colonne(lettre, n) + "  |  ";
      // When the count is odd, the last line's second column is left out instead of being read
      // beyond the listing.
      if (static_cast<size_t>(n + 1) < b.FichiersRep.size() && !b.FichiersRep[n + 1].empty()) {
        c += Colonne(lettre, n + 1);
      }
      c += kCrLf;
    }
    c += separateur + kCrLf + kCrLf;
  }
  return c;
}

std::string Publication::Colonne(char lettre, int n) const {
  std::string col = CodeTitre(lettre, n) + "   " + NomSansExtension(m_.biblio.FichiersRep[n]);
  // Pads with blanks, or cuts a longer name at 65 characters.
  col.resize(kLargeurColonne, ' ');
  return col;
}

std::string Publication::ContenuPage(const std::string& heure, bool& lisible) {
  Bibliotheque& b = m_.biblio;
  std::vector<RepertoireCatalogue> repertoires;
  for (int i = 1; i <= b.NbRepertoires; ++i) {
    if (!(lisible = ListeRepertoire(i))) return "";
    RepertoireCatalogue& r = repertoires.emplace_back();
    r.lettre = Lettre(b.Repertoires[i]);
    r.nom = NomAffiche(b.Repertoires[i]);
    const std::string chemin = b.CheminRepertoire(i);
    for (int n = 1; n <= b.NbFichiersRep; ++n) {
      r.titres.push_back(LigneDuCatalogue(r.lettre, n, chemin, b.FichiersRep[n]));
    }
  }
  // The nickname given here is the one CreeListeFichiers has already stripped of spaces.
  return PageCatalogue({m_.connexion.PseudoRobot, m_.pf.horloge.DateCourte(), heure}, repertoires);
}

// ---- The upload ----

bool Publication::TraiteCheminFTP(const std::string& definition) {
  std::vector<std::string> champs{""};
  // "FTPCHEM" is removed wherever it appears, then the text is split on each '#'. Empty fields are
  // kept, and "a#b#c#d#e" gives five.
  for (char c : texte::Remplace(definition, "FTPCHEM", "")) {
    if (c == '#') {
      champs.emplace_back();
    } else {
      champs.back() += c;
    }
  }
  // With fewer than five fields, the members keep their earlier values; fields past the fifth are
  // ignored.
  if (champs.size() < 5) {
    m_.Message(A("La définition du serveur de listes (DefinitionListes) doit avoir cinq champs séparés par #"
                 " : serveur, utilisateur, mot de passe, adresse publique, répertoire.") +
                   "\n" + A("Elle n'est pas prise en compte."),
               "Erreur !", Icone::Erreur);
    return false;
  }
  // The host, the user and the password are stored deciphered with PhraseCle, and the port is
  // split from the host after deciphering.
  SepareHotePort(DechiffreValeur(champs[0], m_.PhraseCle), ServeurListes, PortListes);
  UtilisateurListes = DechiffreValeur(champs[1], m_.PhraseCle);
  MotPasseListes = DechiffreValeur(champs[2], m_.PhraseCle);
  AdresseListes = champs[3];
  RepertoireListes = champs[4];
  return true;
}

void Publication::LitDefinition() {
  std::string definition = LitIni("Parametres", "DefinitionListes", m_.FichierIni());
  // Without a definition, the server members keep what they held before.
  if (!definition.empty()) TraiteCheminFTP(definition);
}

void Publication::CreeEtEnvoieListeSurFtp() {
  // Read again on each run, so a change to the settings file applies to the next upload.
  LitDefinition();
  ListePubliee = false;
  ClientFtp& ftp = m_.pf.ftp;
  if (!CreeListeFichiers()) {
    AnnonceEchec();
    Progression.panneau = false;
    return;
  }
  // An incomplete definition is only reported, and the upload is still attempted.
  if (UtilisateurListes.empty() || ServeurListes.empty() || AdresseListes.empty() || RepertoireListes.empty()) {
    m_.Message(A("Erreur dans le fichier de définition du serveur de listes") + "\n" +
               "La liste ne sera pas disponible");
  }
  // A failed step is reported and the next one still runs; only the directory change and the
  // upload decide the outcome.
  if (!ftp.Ouvre()) SignaleErreurInternet(ftp.DerniereErreur(), "InternetOpen");
  if (!ftp.Connecte(ServeurListes, PortListes, UtilisateurListes, MotPasseListes)) {
    SignaleErreurInternet(ftp.DerniereErreur(), "InternetConnect");
  }
  // Without the right directory the file would land elsewhere and the link
  // would lead nowhere: the upload is then not attempted.
  bool repertoire = ChangeRepertoireFtp(RepertoireListes);
  // The && keeps the upload from running when the directory could not be set.
  if (repertoire && ftp.Envoie(CheminFichierListe, NomNatif(NomFichierListe))) {
    // The page follows on the same connection; the room still gets the list.
    const bool pageEnvoyee = PageEcrite && ftp.Envoie(CheminFichierPage, NomNatif(NomFichierPage));
    ListePubliee = true;
    LienListe = AdresseListes + "/" + NomFichierListe;
    if (m_.reglages.LienEnSalle) {
      m_.salle.EnvoieLigne(A("(*) La liste vient d'être transmise en ligne, à l'adresse (*)") + kCrLf + LienListe);
    } else {
      m_.salle.EnvoieLigne(
          A(" (*) La liste vient d'être transmise en ligne. Pour avoir le lien, tapez $listetotale (*)"));
    }
    if (PageEcrite && !pageEnvoyee) {
      m_.Message(A("La page de la liste n'a pas été transmise au site, veuillez réessayer plus tard.") + "\n" +
                 NomFichierPage);
    }
  } else {
    AnnonceEchec();
  }
  // Closed in every case, including after SignaleErreurInternet has already closed on a Yes.
  ftp.Ferme();
  Progression.panneau = false;
}

void Publication::AnnonceEchec() {
  m_.salle.EnvoieLigne(A(":-( La liste n'a pas pu être transmise en ligne :-)"));
  m_.Message(A("La liste de musiques n'a pas été transmise au site, veuillez réessayer plus tard."));
}

bool Publication::ChangeRepertoireFtp(const std::string& repertoire) {
  if (repertoire.empty()) {
    m_.Message("Please enter the directory to CD");
    return false;
  }
  ClientFtp& ftp = m_.pf.ftp;
  if (ftp.ChangeRepertoire(NomNatif(repertoire))) return true;
  SignaleErreurInternet(ftp.DerniereErreur(), "rcd");
  return false;
}

void Publication::SignaleErreurInternet(long erreur, const std::string& operation) {
  ClientFtp& ftp = m_.pf.ftp;
  // When the server refused, its reply code and text come first, with the user name and password
  // masked.
  if (erreur == erreur_ftp::kReponseServeur) {
    m_.Message(operation + " Extd Err: " + texte::Dec(ftp.CodeDerniereReponse()) + " " +
               MasqueSecrets(ftp.DerniereReponse()));
  }
  Reponse r = m_.Message(operation + " Err: " + texte::Dec(erreur) + kCrLf + "Close Connection and Session?", "",
                         Icone::Aucune, Boutons::OuiNon);
  // The user chooses whether the session is closed at once; the run goes on either way.
  if (r == Reponse::Oui) ftp.Ferme();
}

// A server may echo what it was sent; its reply is shown without the login.
std::string Publication::MasqueSecrets(const std::string& t) const {
  std::string r = t;
  for (const std::string* s : {&UtilisateurListes, &MotPasseListes}) {
    // Every occurrence is masked; an empty user or password is skipped.
    if (!s->empty()) r = texte::Remplace(r, *s, "****");
  }
  return r;
}

// ---- The two starts ----

// The panel shows before the work blocks the loop.
void Publication::Commence() {
  Progression = {ProgressionPublication::Etape::EnCours, true};
  // Refreshed now because the run that follows blocks the loop until it ends.
  m_.pf.boucle.Rafraichit();
}

void Publication::envoifichiers_Timer() {
  if (enCours_) return;  // a run in progress: this tick does not count
  // Counts only the ticks with no run in progress: ticks 1 and 2 return, the third one runs and
  // resets the count.
  if (++tempoenvoifichier <= 2) return;
  tempoenvoifichier = 0;
  Occupation occupe(*this);
  Commence();
  CreeEtEnvoieListeSurFtp();
  Progression.etape = ProgressionPublication::Etape::FinieSeule;
  // The timer is stopped after one run.
  m_.minuteries.envoifichiers->Arrete();
}

void Publication::ListeFichiers_Click() {
  // Dropped, not queued: the user has to ask again.
  if (enCours_) return;  // the other run goes on; this request is dropped
  Occupation occupe(*this);
  Controle& console = m_.console;
  // When the console is kept above the room window, it is lowered around each message box and
  // raised back afterwards.
  auto Dessous = [&] {
    if (m_.reglages.ConsoleDessus) m_.salle.EnleveDessus(console.Hwnd_);
  };
  auto Dessus = [&] {
    if (m_.reglages.ConsoleDessus) m_.salle.MetDessus(console.Hwnd_);
  };

  Dessous();
  Reponse r = m_.Message(A("Vous allez créer une liste de vos fichiers et la\n"
                           "transmettre sur le site lorvane pour la mettre\n"
                           "à disposition de tous les users de la room."),
                         A("Création liste"), Icone::Information, Boutons::OkAnnuler);
  Dessus();
  if (r != Reponse::Ok) return;

  Commence();
  CreeEtEnvoieListeSurFtp();
  // Unlike the timer run, this clears the panel and marks the end as requested.
  Progression = {ProgressionPublication::Etape::FinieDemandee, false};
  if (!ListeEcrite) return;  // the write failure has been reported already

  Dessous();
  // Names the list file, and the page only when it was written.
  m_.Message(
      (ListePubliee ? A("La liste a été créée sur votre disque dur et transmise. Nom du fichier :")
                    : A("La liste a été créée sur votre disque dur mais sa transmission a échoué. Nom du fichier :")) +
          "\n" + NomAffiche(CheminFichierListe) + (PageEcrite ? "\n" + NomAffiche(CheminFichierPage) : ""),
      A("Fichier créé !"), Icone::Information);
  Dessus();
}

}  // namespace melo
