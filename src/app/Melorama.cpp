#include "app/Melorama.h"

#include "support/CryptText.h"
#include "support/Texte.h"
#include "support/TextesStockes.h"

namespace melo {

Melorama::Melorama(Plateforme p)
    : pf(std::move(p)),
      alea(pf.graine),
      salle(*this),
      attache(*this),
      connexion(*this),
      chat(*this),
      recherche(*this),
      biblio(*this),
      file(*this),
      lecteur(*this),
      micro(*this),
      annonces(*this),
      console(*this),
      publication(*this),
      testeMP3(*this),
      editeurAnnonces(*this),
      preferences(*this),
      droitsOp(*this),
      visuTitres(*this),
      aideFr(pf.dialogues),
      serveurListes(*this) {
  BoucleEvenements& b = pf.boucle;
  // The search index grows on the chat's ticks, before the lines they read.
  minuteries.boucle = b.CreeMinuterie("boucle", 500, [this] {
    recherche.Tranche();
    chat.boucle_Timer();
  });
  minuteries.timerplay = b.CreeMinuterie("timerplay", 1000, [this] { lecteur.timerplay_Timer(); });
  minuteries.envoifichiers = b.CreeMinuterie("envoifichiers", 1000, [this] { publication.envoifichiers_Timer(); });
  minuteries.Annonces = b.CreeMinuterie("Annonces", 1000, [this] { micro.Annonces_Timer(); });
  minuteries.timerannonces = b.CreeMinuterie("timerannonces", 1000, [this] { annonces.timerannonces_Timer(); });
  minuteries.TimerLecture = b.CreeMinuterie("TimerLecture", 2000, [this] { lecteur.TimerLecture_Timer(); });
  minuteries.AttenteMicro = b.CreeMinuterie("AttenteMicro", 200, [this] { micro.AttenteMicro_Timer(); });
  minuteries.Timer1Attache = b.CreeMinuterie("Timer1", 100, [this] { attache.Timer1_Timer(); });
  pf.MPlayer.FinDeFlux = [this] { lecteur.MPlayer_EndOfStream(); };
  pf.MPlayer.ErreurLecture = [this](const std::string&) { lecteur.MPlayer_Erreur(); };
  connexion.LegendeBouton = texte::A("Connexion  à la salle");
}

void Melorama::Demarre() {
  // 3. Version, pass phrase and stored texts.
  PhraseCle = PhraseCleEnVigueur(FichierIni());
  PrefixeVersion = DechiffreValeur(kPrefixeVersionHex, PhraseCleIntegree());
  SuffixeVersion = DechiffreValeur(kSuffixeVersionHex, PhraseCleIntegree());
  // 4. Preferences; the console is created with them and applies its own.
  reglages.LitPrefs(FichierIni());
  console.Creation();
  // 5. Rights.
  droits.LitDroits(FichierDroits());
  // 6. Seed from the clock.
  alea.Reseme(pf.boucle.Maintenant());
  // 7. The bit-rate table is a constant of the MPEG reader.
  // The start-window timer Annonces runs from load.
  minuteries.Annonces->Demarre();
  // 8. The start window is shown; its first activation connects.
  connexion.Connexionroom_Click();
}

Fenetre* Melorama::FenetreNommee(std::string_view nom) {
  for (Fenetre* f : std::initializer_list<Fenetre*>{&connexion, &attache, &console, &testeMP3, &editeurAnnonces,
                                                     &preferences, &droitsOp, &droitsOp.aide, &visuTitres, &aideFr,
                                                     &serveurListes})
    if (nom == f->Nom()) return f;
  return nullptr;
}

}  // namespace melo
