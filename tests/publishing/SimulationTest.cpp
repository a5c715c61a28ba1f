// The whole program in the scenario runner, publishing to a real local server
// a few seconds after the connection.
#include <gtest/gtest.h>

#include "Banc.h"
#include "app/Profil.h"
#include "fixtures/Mp3Factice.h"
#include "sim/Simulateur.h"
#include "support/CryptText.h"

namespace melo::essai {
namespace {

namespace fs = std::filesystem;

// The virtual time of a transcript line, in milliseconds.
long Instant(const std::string& ligne) {
  // The first character is skipped, the seconds run up to the first dot and exactly three digits
  // of milliseconds follow it; for example "[12.345] ROOM x" gives 12 * 1000 + 345 = 12345.
  size_t point = ligne.find('.');
  return std::stol(ligne.substr(1, point - 1)) * 1000 + std::stol(ligne.substr(point + 1, 3));
}

TEST(PublicationSimulee, TroisSecondesApresLaConnexion) {
  DossierTemporaire d;
  fixtures::CreeBibliothequeTest(d.Chemin());
  const fs::path ini = d.Chemin() / "melorama.ini";
  const std::string phrase = "phrase du simulateur";
  EcritIni("Parametres", "PhraseCle", phrase, ini);
  // Same layout the window saves: host:port, user and password each encrypted with the profile's
  // key phrase, then the public address and the folder in clear, all joined by '#'.
  EcritIni("Parametres", "DefinitionListes",
           ChiffreValeur("127.0.0.1:" + std::to_string(ServeurReel().Port()), phrase) + "#" +
               ChiffreValeur(kUtilisateur, phrase) + "#" + ChiffreValeur(kMotDePasse, phrase) +
               "#http://listes.test/sim#listes",
           ini);

  sim::Simulateur s(d.Chemin(), 1);
  s.Execute("nick Simu");
  s.Execute("start");
  // Taken right after "start", so the announcement's delay is measured from the connection and not
  // from the later request.
  const long connexion = s.Bot().pf.boucle.Maintenant();
  s.Execute("wait 5");
  s.Execute("say Bob $LISTETOTALE");
  s.Execute("wait 1");

  const std::string nom = "musiques_Simu_15-05-2011_14.30.txt";
  const std::string lien = "http://listes.test/sim/" + nom;
  // Stays -1 if the announcement never appears, which makes the lower bound check below fail.
  long quand = -1;
  bool listeTotale = false;
  for (const std::string& l : s.Transcript()) {
    if (l.find("] ROOM (*) La liste vient d") != std::string::npos) {
      EXPECT_EQ(l.substr(l.find(']') + 2),
                "ROOM (*) La liste vient d'être transmise en ligne, à l'adresse (*)\\r\\n" + lien);
      quand = Instant(l);
    }
    if (l.find("disponible ici :\\r\\n" + lien) != std::string::npos) listeTotale = true;
    // Each line is also checked: no dialog box was opened and neither the user nor the password
    // ever reached the room.
    EXPECT_EQ(l.find("BOX"), std::string::npos) << l;
    EXPECT_EQ(l.find(kMotDePasse), std::string::npos) << l;
    EXPECT_EQ(l.find(kUtilisateur), std::string::npos) << l;
  }
  EXPECT_GE(quand - connexion, 3000);
  EXPECT_LT(quand - connexion, 4500);
  EXPECT_TRUE(listeTotale);
  // The uploaded copy must be byte for byte the list written in the program folder.
  EXPECT_EQ(LitFichier(RacineServeur() / "listes" / nom), LitFichier(d.Chemin() / nom));
  EXPECT_FALSE(s.Bot().minuteries.envoifichiers->Actif());
}

}  // namespace
}  // namespace melo::essai
