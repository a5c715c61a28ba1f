#include "console/AideFr.h"

#include "app/Dialogues.h"
#include "library/FormatsAudio.h"
#include "support/Texte.h"

namespace melo {

std::string AideFr::Caption() const { return texte::A("Aide sur la structure des fichiers MP3"); }

ValeursControles AideFr::Controles() const {
  return {{"Label1",
           texte::A("Vos titres se rangent dans des sous-répertoires d'un répertoire nommé \"data\".\r\n\r\n"
                    "Chaque sous-répertoire commence par une lettre différente : 26 sous-répertoires au plus.\r\n\r\n"
                    "Chaque sous-répertoire peut contenir jusqu'à 999 titres.\r\n\r\n"
                    "Un titre se demande par la lettre de son sous-répertoire suivie de son numéro : "
                    "\"$A3\" joue le troisième titre du sous-répertoire A.\r\n\r\n"
                    "Après la première lettre, le nom du sous-répertoire est libre (un genre musical, par "
                    "exemple : \"Années 80\", \"Blues\").\r\n\r\n"
                    "Les fichiers ") +
               TexteAideFormats() +
               texte::A(" sont acceptés.\r\n\r\n"
                        "Les tags des fichiers MP3 (titre, artiste, album) sont affichés en room.")}};
}

void AideFr::Ouverture() {
  Visible = true;
  d_.MontreFenetre(*this);  // or to the front when shown
}

void AideFr::Fermeture() {
  if (!Visible) return;
  Visible = false;
  d_.FermeFenetre(*this);
}

void AideFr::Evenement(const Geste& g) {
  if (g.type == TypeGeste::Fermeture) Fermeture();
}

}  // namespace melo
