#pragma once
// Publishing the full list: the list file and its upload.
#include <string>

namespace melo {

class Melorama;

// A title's code in the lists, without the "$": the directory's letter and
// the number on at least two digits ("A01", "A10", "A100").
std::string CodeTitre(char lettre, int n);

struct LigneCatalogue;
// Title n of a directory as the catalogue page shows it (code with its "$",
// tags with nothing for a missing one, file name without extension), read
// from the file; `dossier` and `fichier` are native.
LigneCatalogue LigneDuCatalogue(char lettre, int n, const std::string& dossier, const std::string& fichier);

// How far the publication has got, as the console shows it.
struct ProgressionPublication {
  enum class Etape { AucuneEncore, EnCours, FinieSeule, FinieDemandee };
  Etape etape = Etape::AucuneEncore;
  bool panneau = false;  // the progress panel shows
};

class Publication {
 public:
  explicit Publication(Melorama& m) : m_(m) {}

  std::string LienListe;
  bool ListePubliee = false;
  int tempoenvoifichier = 0;
  ProgressionPublication Progression;

  // The list file: its name (Windows-1252 text) and its native path.
  std::string NomFichierListe;
  std::string CheminFichierListe;
  // False when the last CreeListeFichiers could not write its file.
  bool ListeEcrite = false;
  // The catalogue page beside it (same name, ".html"), when the setting
  // PageCatalogue asks for it; PageEcrite false when none was written.
  std::string NomFichierPage;
  std::string CheminFichierPage;
  bool PageEcrite = false;

  // The list server, empty until a definition has been read. The three first
  // are secrets: never written, shown or printed.
  std::string ServeurListes, UtilisateurListes, MotPasseListes, AdresseListes, RepertoireListes;
  int PortListes = 21;

  // True while a publication runs (its boxes included).
  bool EnCours() const { return enCours_; }

  void envoifichiers_Timer();
  void ListeFichiers_Click();  // console menu "Création liste fichiers"

  // Writes the list file; false (and a report box) when it could not.
  bool CreeListeFichiers();
  void CreeEtEnvoieListeSurFtp();
  // False when the directory is empty or the server refused it.
  bool ChangeRepertoireFtp(const std::string& repertoire);
  void SignaleErreurInternet(long erreur, const std::string& operation);
  // Reads a definition text; false (and a box) when it has fewer than five
  // fields, the values staying as they were.
  bool TraiteCheminFTP(const std::string& definition);

 private:
  struct Occupation;
  void Commence();
  void LitDefinition();
  void EffaceAnciennesListes(const std::string& prefixeNatif, const std::string& extension);
  // Lists directory i into the library's buffer; false (reported) when it
  // cannot be read.
  bool ListeRepertoire(int i);
  // The file's text for the current library; lisible false when a directory
  // could not be listed (reported).
  std::string ContenuListe(const std::string& rappel, const std::string& heure, bool& lisible);
  // The catalogue page of the same titles; lisible as above.
  std::string ContenuPage(const std::string& heure, bool& lisible);
  void CreePage(const std::string& heure);
  std::string Colonne(char lettre, int n) const;
  std::string MasqueSecrets(const std::string& texte) const;
  void AnnonceEchec();

  Melorama& m_;
  bool enCours_ = false;
};

}  // namespace melo
