#include "roomlink/LiaisonSalle.h"

#include "app/Melorama.h"

namespace melo {

void LiaisonSalle::PoseEtEnvoie(const std::string& texte) {
  SystemeFenetres& f = m_.pf.fenetres;
  f.FixeTexte(ZoneSaisie, texte);
  f.BoutonEnfonce(BoutonEnvoi);
  f.BoutonRelache(BoutonEnvoi);
  m_.pf.boucle.Attendre(250);  // the client takes the line before the next one is set
}

void LiaisonSalle::EnvoieLigne(const std::string& texte) {
  if (texte.empty()) return;
  std::string t = texte;
  // Two consecutive identical lines differ in the chat by a leading space,
  // as users have always seen them (the poll tells them apart anyway).
  if (t == DerniereLigneEnvoyee) {
    t = " " + t;
    DerniereLigneEnvoyee.clear();
  } else {
    DerniereLigneEnvoyee = t;
  }
  PoseEtEnvoie(t);
}

void LiaisonSalle::Sendperso(const std::string& dequi, const std::string& textmsg) {
  PoseEtEnvoie("/msg " + dequi + " " + textmsg);
}

std::string LiaisonSalle::LitTexteChat() {
  SystemeFenetres& f = m_.pf.fenetres;
  long n = f.LongueurTexte(FenetreChat);
  if (n <= 0) return "";
  return f.LitTexte(FenetreChat, n);
}

bool LiaisonSalle::MicroOccupe() {
  SystemeFenetres& f = m_.pf.fenetres;
  return !(f.EstActive(BoutonParler) && f.EstActive(BoutonParler2));
}

void LiaisonSalle::PrendMicro() {
  if (MicroPris) return;
  if (MicroOccupe()) {
    m_.minuteries.AttenteMicro->Demarre();
    return;
  }
  SystemeFenetres& f = m_.pf.fenetres;
  for (int i = 0; i < kPressionsMaxPrise && !MicroOccupe(); ++i) {
    f.BoutonEnfonce(BoutonParler);
    f.BoutonRelache(BoutonParler);
  }
  MicroPris = true;
}

void LiaisonSalle::LibereMicro() {
  SystemeFenetres& f = m_.pf.fenetres;
  for (int i = 0; i < kPassesMaxLiberation && MicroOccupe(); ++i) {
    f.BoutonEnfonce(BoutonParler);
    m_.pf.boucle.Attendre(500);
    f.BoutonRelache(BoutonParler);
    m_.pf.boucle.Attendre(500);
  }
  MicroPris = false;
}

void LiaisonSalle::MetDessus(Hwnd fenetre) { m_.pf.fenetres.Dessus(fenetre, true); }
void LiaisonSalle::EnleveDessus(Hwnd fenetre) { m_.pf.fenetres.Dessus(fenetre, false); }

}  // namespace melo
