/*
 * Copies what the windows show of the engine into a VueBot. The start window counts as visible
 * only when the engine shows it and the attach form is hidden. Console fields are copied one for
 * one; state and queue lines are built by the sim helpers.
 */
#include "desktop/VueBot.h"

#include "app/Melorama.h"
#include "sim/Etat.h"

namespace melo::bureau {

VueBot PrendVue(const Melorama& m, bool attacheVisible, int connexionsTerminees, const std::string& dossier) {
  const Controle& c = m.console;
  VueBot v;
  v.principaleVisible = m.connexion.FenetreDemarrageVisible && !attacheVisible;
  v.legende = m.connexion.LegendeBouton;
  v.attacheVisible = attacheVisible;
  v.consoleVisible = c.Visible;
  v.Label3 = c.Label3;
  v.Label4 = c.Label4;
  v.Label5 = c.Label5;
  v.Label14 = c.Label14;
  v.Titre = c.Titre;
  v.interprete = c.interprete;
  v.Album = c.Album;
  v.Duree = c.Duree;
  v.Label11 = c.Label11;
  v.Label8 = c.Label8;
  v.Label13 = c.Label13;
  v.Label9 = c.Label9;
  v.Label24 = c.Label24;
  v.Label26 = c.Label26;
  v.ValeurVolume = c.ValeurVolume;
  v.Text1 = c.Text1;
  v.Text2 = c.Text2;
  v.Text3 = c.Text3;
  v.ScrollVolume = c.ScrollVolume;
  v.Check1 = c.Check1;
  v.PeriodeVisible = c.PeriodeVisible;
  v.Check2 = c.Check2;
  v.SilenceVisible = c.SilenceVisible;
  v.MarqueOui = c.MarqueOui;
  v.MarqueNon = c.MarqueNon;
  v.Frame1Top = c.Frame1Top;
  v.Hauteur = c.Hauteur;
  // Paths in the state lines are made relative to the given program folder.
  v.etat = sim::LignesEtat(m, [&](const std::string& p) { return sim::CheminRelatif(p, dossier); });
  v.file = sim::LignesFile(m.file);
  v.connexionsTerminees = connexionsTerminees;
  return v;
}

}  // namespace melo::bureau
