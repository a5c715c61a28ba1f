#pragma once
// One window of the program as a dialog from melorama.rc, bound to its model
// by control name through the table: a copy of the model applied to the
// controls, and every control's event sent back as a gesture. Nothing here
// knows what a control does; window-specific code is about Win32 only (the
// attach drag, the logo) and hooks in through Souris and Dessin.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Fenetre.h"
#include "host/Affichage.h"

namespace melo::bureau {

struct LienControle;

class FenetreWin32 {
 public:
  // `envoi` gets each gesture and a call to make once the engine handled it.
  using Envoi = std::function<void(const std::string& fenetre, Geste g, std::function<void()> fait)>;
  // `proprietaire`: the window it stays above (null for none).
  FenetreWin32(std::string nom, Envoi envoi, HWND proprietaire = nullptr);
  ~FenetreWin32();
  FenetreWin32(const FenetreWin32&) = delete;
  FenetreWin32& operator=(const FenetreWin32&) = delete;

  const std::string& Nom() const { return nom_; }
  HWND Hwnd() const { return hwnd_; }
  HWND Controle(const std::string& nom) const;  // null for a menu entry or an unknown name
  const LienControle* LienDe(const std::string& nom) const;

  void Applique(const hote::CopieFenetre& c);
  // The next copy is applied whole (after the window was hidden).
  void Oublie() {
    avant_.clear();
    active_ = false;
  }

  // A folder list's lines: their native paths (UTF-8), and the current one (from 1).
  const std::vector<std::string>& Chemins(const std::string& controle) const;
  int LigneCourante(const std::string& controle) const;

  // Window-specific Win32: mouse messages of the dialog and of its controls
  // (true: handled), and owner-drawn controls.
  std::function<bool(HWND, UINT, WPARAM, LPARAM)> Souris;
  std::function<void(const DRAWITEMSTRUCT&)> Dessin;

  // The gesture machinery, for the dialog and control procedures.
  INT_PTR Procedure(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT ProcedureControle(HWND h, UINT msg, WPARAM wp, LPARAM lp);
  void Envoie(TypeGeste type, const std::string& controle, std::string texte = {}, int valeur = 0,
              std::function<void()> fait = {});

 private:
  struct Dossiers {
    std::vector<std::string> chemins;
    int courante = 0;
  };
  void Valeur(const ValeurControle& v, bool change);
  void Commande(int id, int code, HWND ctl);
  void RemplitDossiers(HWND liste, const std::string& nom, const std::wstring& chemin);
  void Deplace(const LienControle& l, int y);
  void Polices(bool nouvelleEchelle);
  void ChangeDpi(UINT dpi, const RECT& suggere);
  void Echap();
  void DessineLien(const DRAWITEMSTRUCT& d);

  std::string nom_;
  Envoi envoi_;
  HWND hwnd_ = nullptr;
  bool applique_ = false;  // the model is writing: no gesture
  bool active_ = false;    // activated since it last showed
  std::map<std::string, std::string> avant_;
  std::map<int, int> saisiesEnCours_;  // keys typed in a box, not yet handled by the engine
  std::map<std::string, Dossiers> dossiers_;
  std::map<int, std::vector<HWND>> cadres_;  // each frame's contents
  UINT dpi_ = 96;              // the scale the dialog is laid out at
  LOGFONTW police_{};          // the dialog's font at that scale
  std::vector<HFONT> polices_;  // the dialog's font after a change of scale, then the labels' own
  HBRUSH fond_ = nullptr;
};

// The text of a control through WM_GETTEXT, in UTF-16.
std::wstring TexteFenetre(HWND h);

}  // namespace melo::bureau
