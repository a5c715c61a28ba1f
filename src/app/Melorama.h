#pragma once
// One running bot: its state, its subsystems and its timers. Several can live
// in one process (the tests make many); nothing is global.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "announcements/EditeurAnnonces.h"
#include "announcements/GestionAnnonces.h"
#include "app/BoucleEvenements.h"
#include "app/Dialogues.h"
#include "app/Droits.h"
#include "app/Horloge.h"
#include "app/Reglages.h"
#include "chat/Chat.h"
#include "chat/Recherche.h"
#include "console/AideFr.h"
#include "console/Controle.h"
#include "console/DroitsOp.h"
#include "console/Preferences.h"
#include "console/VisuTitres.h"
#include "library/Bibliotheque.h"
#include "library/TesteMP3.h"
#include "playback/ControleMicro.h"
#include "playback/FileAttente.h"
#include "playback/LecteurMedia.h"
#include "playback/Lecteur.h"
#include "publishing/ClientFtp.h"
#include "publishing/Publication.h"
#include "publishing/ServeurListes.h"
#include "roomlink/ConnexMan.h"
#include "roomlink/Connexion.h"
#include "roomlink/LiaisonSalle.h"
#include "roomlink/SystemeFenetres.h"

namespace melo {

// What the host gives the engine.
struct Plateforme {
  BoucleEvenements& boucle;
  SystemeFenetres& fenetres;
  LecteurMedia& MPlayer;
  Dialogues& dialogues;
  HorlogeMurale& horloge;
  ClientFtp& ftp;
  std::filesystem::path dossier;  // the program's folder
  uint64_t graine = 0;            // base seed of the random generator
  // With --demo, the library carried by the program: played when the
  // operator has none, never stored as theirs.
  std::filesystem::path musiqueDemo{};
};

struct Minuteries {
  Minuterie* boucle;
  Minuterie* timerplay;
  Minuterie* envoifichiers;
  Minuterie* Annonces;
  Minuterie* timerannonces;
  Minuterie* TimerLecture;
  Minuterie* AttenteMicro;
  Minuterie* Timer1Attache;
};

class Melorama {
 public:
  explicit Melorama(Plateforme pf);
  Melorama(const Melorama&) = delete;
  Melorama& operator=(const Melorama&) = delete;

  Plateforme pf;

  // Files of the program's folder.
  std::filesystem::path FichierIni() const { return pf.dossier / "melorama.ini"; }
  std::filesystem::path FichierAnnonces() const { return pf.dossier / "annonces.txt"; }
  std::filesystem::path FichierDroits() const { return pf.dossier / "rights.txt"; }

  // Program-wide texts (Windows-1252).
  const std::string VersionProgramme = "1.64";
  std::string PhraseCle;
  std::string PrefixeVersion, SuffixeVersion;

  Aleatoire alea;
  Reglages reglages;
  Droits droits;
  LiaisonSalle salle;
  ConnexMan attache;
  Connexion connexion;
  Chat chat;
  Recherche recherche;
  Bibliotheque biblio;
  FileAttente file;
  Lecteur lecteur;
  ControleMicro micro;
  GestionAnnonces annonces;
  Controle console;
  Publication publication;
  // The windows the console opens.
  TesteMP3 testeMP3;
  EditeurAnnonces editeurAnnonces;
  Preferences preferences;
  DroitsOp droitsOp;
  VisuTitres visuTitres;
  AideFr aideFr;
  ServeurListes serveurListes;
  Minuteries minuteries;

  // The window of that name among the bot's ("Controle", "TesteMP3", ...);
  // null for another name (the chooser lives only while it is shown).
  Fenetre* FenetreNommee(std::string_view nom);

  // Start-up steps 3 to 8: stored texts, preferences and console, rights,
  // seed, bit-rate table, then the connection. Ending other copies (step 2)
  // is the desktop program's own business.
  void Demarre();

  // Short for the message box of the host.
  Reponse Message(const std::string& texte, const std::string& titre = "", Icone icone = Icone::Aucune,
                  Boutons boutons = Boutons::Ok) {
    return pf.dialogues.Message(texte, titre, icone, boutons);
  }
};

}  // namespace melo
