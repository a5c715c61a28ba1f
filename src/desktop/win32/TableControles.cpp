// Generated once from the forms, then kept by hand with melorama.rc: each
// window's control by name, its resource identifier and its look.
#include "desktop/win32/TableControles.h"

#include "desktop/win32/Ressources.h"

namespace melo::bureau {

using G = GenreControle;

const std::vector<LienControle>& TableControles() {
  static const std::vector<LienControle> table = {
      {"Principale", "Logo", IDC_Principale_Logo, G::Image, ""},
      {"Principale", "Titre", IDC_Principale_Titre, G::Etiquette, "", {22, true, true, false, 0x9a1b6a}},
      {"Principale", "Version", IDC_Principale_Version, G::Etiquette, ""},
      {"Principale", "TexteStocke", IDC_Principale_TexteStocke, G::Etiquette, "", {0, false, false, false, 0x444444}},
      {"Principale", "Connexionroom", IDC_Principale_Connexionroom, G::Bouton, ""},
      {"ConnexMan", "Label1", IDC_ConnexMan_Label1, G::Etiquette, ""},
      {"Controle", "mnuQuitter", IDC_Controle_mnuQuitter, G::Menu, ""},
      {"Controle", "mnuCreationListe", IDC_Controle_mnuCreationListe, G::Menu, ""},
      {"Controle", "mnuVerifier", IDC_Controle_mnuVerifier, G::Menu, ""},
      {"Controle", "mnuChangerRep", IDC_Controle_mnuChangerRep, G::Menu, ""},
      {"Controle", "mnuServeurListes", IDC_Controle_mnuServeurListes, G::Menu, ""},
      {"Controle", "mnuDroits", IDC_Controle_mnuDroits, G::Menu, ""},
      {"Controle", "mnuAide", IDC_Controle_mnuAide, G::Menu, ""},
      {"Controle", "mnuOui", IDC_Controle_mnuOui, G::Menu, ""},
      {"Controle", "mnuNon", IDC_Controle_mnuNon, G::Menu, ""},
      {"Controle", "mnuPreferences", IDC_Controle_mnuPreferences, G::Menu, ""},
      {"Controle", "Label3", IDC_Controle_Label3, G::Etiquette, "", {0, true, false, false, -1}},
      {"Controle", "Titre", IDC_Controle_Titre, G::Etiquette, "", {0, false, false, false, 0x7a3000}},
      {"Controle", "Label4", IDC_Controle_Label4, G::Etiquette, "", {0, true, false, false, -1}},
      {"Controle", "interprete", IDC_Controle_interprete, G::Etiquette, "", {0, false, false, false, 0x7a3000}},
      {"Controle", "Label5", IDC_Controle_Label5, G::Etiquette, "", {0, true, false, false, -1}},
      {"Controle", "Album", IDC_Controle_Album, G::Etiquette, "", {0, false, false, false, 0x7a3000}},
      {"Controle", "Label10", IDC_Controle_Label10, G::Etiquette, "", {0, true, false, false, -1}},
      {"Controle", "Label11", IDC_Controle_Label11, G::Etiquette, "", {0, false, false, false, 0x7a3000}},
      {"Controle", "Label2", IDC_Controle_Label2, G::Etiquette, ""},
      {"Controle", "Duree", IDC_Controle_Duree, G::Etiquette, "", {0, false, false, false, 0x7a3000}},
      {"Controle", "Label1", IDC_Controle_Label1, G::Etiquette, ""},
      {"Controle", "Label9", IDC_Controle_Label9, G::Etiquette, "", {0, false, false, false, 0x7a3000}},
      {"Controle", "Label7", IDC_Controle_Label7, G::Etiquette, ""},
      {"Controle", "Label8", IDC_Controle_Label8, G::Etiquette, "", {0, false, false, false, 0x7a3000}},
      {"Controle", "Label12", IDC_Controle_Label12, G::Etiquette, ""},
      {"Controle", "Label13", IDC_Controle_Label13, G::Etiquette, "", {0, false, false, false, 0x7a3000}},
      {"Controle", "Label29", IDC_Controle_Label29, G::Etiquette, "", {0, false, false, true, 0xad4506}},
      {"Controle", "Label19", IDC_Controle_Label19, G::Etiquette, "", {0, false, false, true, 0xad4506}},
      {"Controle", "Label15", IDC_Controle_Label15, G::Etiquette, "", {0, false, false, true, 0xad4506}},
      {"Controle", "Label18", IDC_Controle_Label18, G::Etiquette, "", {0, false, false, true, 0xad4506}},
      {"Controle", "Label14", IDC_Controle_Label14, G::Etiquette, "", {0, true, false, false, -1}},
      {"Controle", "Label24", IDC_Controle_Label24, G::Etiquette, "", {0, false, false, false, 0x555555}},
      {"Controle", "Command2", IDC_Controle_Command2, G::Bouton, ""},
      {"Controle", "Command4", IDC_Controle_Command4, G::Bouton, ""},
      {"Controle", "Command5", IDC_Controle_Command5, G::Bouton, ""},
      {"Controle", "Command1", IDC_Controle_Command1, G::Bouton, ""},
      {"Controle", "Command7", IDC_Controle_Command7, G::Bouton, ""},
      {"Controle", "Label6", IDC_Controle_Label6, G::Etiquette, ""},
      {"Controle", "Text1", IDC_Controle_Text1, G::Saisie, ""},
      {"Controle", "Label21", IDC_Controle_Label21, G::Etiquette, ""},
      {"Controle", "ScrollVolume", IDC_Controle_ScrollVolume, G::Defilement, ""},
      {"Controle", "ValeurVolume", IDC_Controle_ValeurVolume, G::Etiquette, ""},
      {"Controle", "Check1", IDC_Controle_Check1, G::Case, ""},
      {"Controle", "Label28", IDC_Controle_Label28, G::Etiquette, ""},
      {"Controle", "Command3", IDC_Controle_Command3, G::Bouton, ""},
      {"Controle", "Label17", IDC_Controle_Label17, G::Etiquette, ""},
      {"Controle", "Text2", IDC_Controle_Text2, G::Saisie, ""},
      {"Controle", "Label16", IDC_Controle_Label16, G::Etiquette, ""},
      {"Controle", "Check2", IDC_Controle_Check2, G::Case, ""},
      {"Controle", "Label33", IDC_Controle_Label33, G::Etiquette, ""},
      {"Controle", "Label32", IDC_Controle_Label32, G::Etiquette, ""},
      {"Controle", "Text3", IDC_Controle_Text3, G::Saisie, ""},
      {"Controle", "Label31", IDC_Controle_Label31, G::Etiquette, ""},
      {"Controle", "Label20", IDC_Controle_Label20, G::Etiquette, "", {16, true, true, false, 0x9a1b6a}},
      {"Controle", "Label26", IDC_Controle_Label26, G::Etiquette, ""},
      {"Controle", "Label30", IDC_Controle_Label30, G::Etiquette, "Frame1", {14, true, false, false, -1}},
      {"Controle", "Label25", IDC_Controle_Label25, G::Etiquette, "Frame1"},
      {"Controle", "Frame1", IDC_Controle_Frame1, G::Cadre, ""},
      {"TesteMP3", "Label6", IDC_TesteMP3_Label6, G::Etiquette, ""},
      {"TesteMP3", "numero", IDC_TesteMP3_numero, G::Etiquette, ""},
      {"TesteMP3", "Fichier", IDC_TesteMP3_Fichier, G::Etiquette, ""},
      {"TesteMP3", "Chemin", IDC_TesteMP3_Chemin, G::Etiquette, ""},
      {"TesteMP3", "Label3", IDC_TesteMP3_Label3, G::Etiquette, ""},
      {"TesteMP3", "Titre", IDC_TesteMP3_Titre, G::Etiquette, ""},
      {"TesteMP3", "Label4", IDC_TesteMP3_Label4, G::Etiquette, ""},
      {"TesteMP3", "interprete", IDC_TesteMP3_interprete, G::Etiquette, ""},
      {"TesteMP3", "Label5", IDC_TesteMP3_Label5, G::Etiquette, ""},
      {"TesteMP3", "Album", IDC_TesteMP3_Album, G::Etiquette, ""},
      {"TesteMP3", "Label2", IDC_TesteMP3_Label2, G::Etiquette, ""},
      {"TesteMP3", "Duree", IDC_TesteMP3_Duree, G::Etiquette, ""},
      {"TesteMP3", "Label1", IDC_TesteMP3_Label1, G::Etiquette, "", {0, true, false, false, -1}},
      {"TesteMP3", "Command1", IDC_TesteMP3_Command1, G::Bouton, ""},
      {"VisuTitres", "Label3", IDC_VisuTitres_Label3, G::Etiquette, ""},
      {"VisuTitres", "Recherche", IDC_VisuTitres_Recherche, G::Saisie, ""},
      {"VisuTitres", "Command1", IDC_VisuTitres_Command1, G::Bouton, ""},
      {"VisuTitres", "DebutRecherche", IDC_VisuTitres_DebutRecherche, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Reper", IDC_VisuTitres_Reper, G::Etiquette, ""},
      {"VisuTitres", "Label1(0)", IDC_VisuTitres_Label1_0, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(1)", IDC_VisuTitres_Label1_1, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(2)", IDC_VisuTitres_Label1_2, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(3)", IDC_VisuTitres_Label1_3, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(4)", IDC_VisuTitres_Label1_4, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(5)", IDC_VisuTitres_Label1_5, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(6)", IDC_VisuTitres_Label1_6, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(7)", IDC_VisuTitres_Label1_7, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(8)", IDC_VisuTitres_Label1_8, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(9)", IDC_VisuTitres_Label1_9, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(10)", IDC_VisuTitres_Label1_10, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(11)", IDC_VisuTitres_Label1_11, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(12)", IDC_VisuTitres_Label1_12, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(13)", IDC_VisuTitres_Label1_13, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(14)", IDC_VisuTitres_Label1_14, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(15)", IDC_VisuTitres_Label1_15, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(16)", IDC_VisuTitres_Label1_16, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(17)", IDC_VisuTitres_Label1_17, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(18)", IDC_VisuTitres_Label1_18, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(19)", IDC_VisuTitres_Label1_19, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(20)", IDC_VisuTitres_Label1_20, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(21)", IDC_VisuTitres_Label1_21, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(22)", IDC_VisuTitres_Label1_22, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(23)", IDC_VisuTitres_Label1_23, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(24)", IDC_VisuTitres_Label1_24, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label1(25)", IDC_VisuTitres_Label1_25, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label2", IDC_VisuTitres_Label2, G::Etiquette, ""},
      {"VisuTitres", "RepAAfficher", IDC_VisuTitres_RepAAfficher, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "NbTitres", IDC_VisuTitres_NbTitres, G::Etiquette, ""},
      {"VisuTitres", "Label8", IDC_VisuTitres_Label8, G::Etiquette, ""},
      {"VisuTitres", "Label5", IDC_VisuTitres_Label5, G::Etiquette, ""},
      {"VisuTitres", "Label6", IDC_VisuTitres_Label6, G::Etiquette, "", {0, true, false, false, -1}},
      {"VisuTitres", "Label7", IDC_VisuTitres_Label7, G::Etiquette, ""},
      {"VisuTitres", "ListeFichiers", IDC_VisuTitres_ListeFichiers, G::Liste, ""},
      {"VisuTitres", "Label4", IDC_VisuTitres_Label4, G::Etiquette, ""},
      {"Annonces", "Label1", IDC_Annonces_Label1, G::Etiquette, "", {0, true, false, false, -1}},
      {"Annonces", "Listedesannonces", IDC_Annonces_Listedesannonces, G::Liste, ""},
      {"Annonces", "Command1", IDC_Annonces_Command1, G::Bouton, ""},
      {"Annonces", "Command2", IDC_Annonces_Command2, G::Bouton, ""},
      {"Annonces", "Label2", IDC_Annonces_Label2, G::Etiquette, ""},
      {"Annonces", "Nouvannonce", IDC_Annonces_Nouvannonce, G::Saisie, ""},
      {"Annonces", "ajout_annonce", IDC_Annonces_ajout_annonce, G::Bouton, ""},
      {"Annonces", "Annuler", IDC_Annonces_Annuler, G::Bouton, ""},
      {"Annonces", "Label3", IDC_Annonces_Label3, G::Etiquette, ""},
      {"DroitsOp", "Label4", IDC_DroitsOp_Label4, G::Etiquette, ""},
      {"DroitsOp", "Listowners", IDC_DroitsOp_Listowners, G::Liste, ""},
      {"DroitsOp", "nom_owner_ajout", IDC_DroitsOp_nom_owner_ajout, G::Saisie, ""},
      {"DroitsOp", "ajouter_owner", IDC_DroitsOp_ajouter_owner, G::Bouton, ""},
      {"DroitsOp", "supprimer_owner", IDC_DroitsOp_supprimer_owner, G::Bouton, ""},
      {"DroitsOp", "Command3", IDC_DroitsOp_Command3, G::Bouton, ""},
      {"DroitsOp", "Label3", IDC_DroitsOp_Label3, G::Etiquette, ""},
      {"Aidedroits", "Label1", IDC_Aidedroits_Label1, G::Etiquette, ""},
      {"pref", "Frame1", IDC_pref_Frame1, G::Cadre, ""},
      {"pref", "Option1", IDC_pref_Option1, G::Option, "Frame1"},
      {"pref", "Option2", IDC_pref_Option2, G::Option, "Frame1"},
      {"pref", "Frame2", IDC_pref_Frame2, G::Cadre, ""},
      {"pref", "Option4", IDC_pref_Option4, G::Option, "Frame2"},
      {"pref", "Option3", IDC_pref_Option3, G::Option, "Frame2"},
      {"pref", "Text1", IDC_pref_Text1, G::Saisie, "Frame2"},
      {"pref", "Label1", IDC_pref_Label1, G::Etiquette, "Frame2"},
      {"pref", "Command1", IDC_pref_Command1, G::Bouton, ""},
      {"pref", "Command2", IDC_pref_Command2, G::Bouton, ""},
      {"AideFr", "Label1", IDC_AideFr_Label1, G::Etiquette, ""},
      {"DirPathShell", "Label1", IDC_DirPathShell_Label1, G::Etiquette, ""},
      {"DirPathShell", "Label2", IDC_DirPathShell_Label2, G::Etiquette, ""},
      {"DirPathShell", "Drive1", IDC_DirPathShell_Drive1, G::Combo, ""},
      {"DirPathShell", "Dir1", IDC_DirPathShell_Dir1, G::Dossiers, ""},
      {"DirPathShell", "Frame1", IDC_DirPathShell_Frame1, G::Cadre, ""},
      {"DirPathShell", "Text1", IDC_DirPathShell_Text1, G::Saisie, "Frame1"},
      {"DirPathShell", "trouve", IDC_DirPathShell_trouve, G::Bouton, ""},
      {"ServeurListes", "Label1", IDC_ServeurListes_Label1, G::Etiquette, ""},
      {"ServeurListes", "Label2", IDC_ServeurListes_Label2, G::Etiquette, ""},
      {"ServeurListes", "Label3", IDC_ServeurListes_Label3, G::Etiquette, ""},
      {"ServeurListes", "Label4", IDC_ServeurListes_Label4, G::Etiquette, ""},
      {"ServeurListes", "Label5", IDC_ServeurListes_Label5, G::Etiquette, ""},
      {"ServeurListes", "txtServeur", IDC_ServeurListes_txtServeur, G::Saisie, ""},
      {"ServeurListes", "txtUtilisateur", IDC_ServeurListes_txtUtilisateur, G::Saisie, ""},
      {"ServeurListes", "txtMotDePasse", IDC_ServeurListes_txtMotDePasse, G::Saisie, ""},
      {"ServeurListes", "txtAdresse", IDC_ServeurListes_txtAdresse, G::Saisie, ""},
      {"ServeurListes", "txtRepertoire", IDC_ServeurListes_txtRepertoire, G::Saisie, ""},
      {"ServeurListes", "lblResultat", IDC_ServeurListes_lblResultat, G::Etiquette, ""},
      {"ServeurListes", "cmdTester", IDC_ServeurListes_cmdTester, G::Bouton, ""},
      {"ServeurListes", "cmdEnregistrer", IDC_ServeurListes_cmdEnregistrer, G::Bouton, ""},
      {"ServeurListes", "cmdAnnuler", IDC_ServeurListes_cmdAnnuler, G::Bouton, ""},
  };
  return table;
}

int IdDialogue(std::string_view fenetre) {
  static const std::pair<const char*, int> ids[] = {
      {"Principale", IDD_Principale},
      {"ConnexMan", IDD_ConnexMan},
      {"Controle", IDD_Controle},
      {"TesteMP3", IDD_TesteMP3},
      {"VisuTitres", IDD_VisuTitres},
      {"Annonces", IDD_Annonces},
      {"DroitsOp", IDD_DroitsOp},
      {"Aidedroits", IDD_Aidedroits},
      {"pref", IDD_pref},
      {"AideFr", IDD_AideFr},
      {"DirPathShell", IDD_DirPathShell},
      {"ServeurListes", IDD_ServeurListes},
  };
  for (const auto& [nom, id] : ids)
    if (fenetre == nom) return id;
  return 0;
}

Echappement ToucheEchap(std::string_view fenetre) {
  // The program's own windows are no dialogs to dismiss.
  for (const char* principale : {"Principale", "ConnexMan", "Controle"})
    if (fenetre == principale) return {false, nullptr};
  static const std::pair<const char*, const char*> annulations[] = {
      {"Annonces", "Annuler"},  // shown while a line is edited
      {"pref", "Command2"},
      {"ServeurListes", "cmdAnnuler"},
  };
  for (const auto& [nom, bouton] : annulations)
    if (fenetre == nom) return {true, bouton};
  return {true, nullptr};
}

}  // namespace melo::bureau
namespace melo::bureau {

const LienControle* Lien(std::string_view fenetre, std::string_view controle) {
  for (const LienControle& l : TableControles())
    if (fenetre == l.fenetre && controle == l.controle) return &l;
  return nullptr;
}

const LienControle* LienParId(std::string_view fenetre, int id) {
  for (const LienControle& l : TableControles())
    if (fenetre == l.fenetre && id == l.id) return &l;
  return nullptr;
}

}  // namespace melo::bureau
