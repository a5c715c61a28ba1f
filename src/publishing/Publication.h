#pragma once
// Publishing the full list: the list file and its upload.
#include <string>

namespace melo {

class Melorama;

class Publication {
 public:
  explicit Publication(Melorama& m) : m_(m) {}

  std::string LienListe;
  bool ListePubliee = false;
  int tempoenvoifichier = 0;

  void envoifichiers_Timer();
  void ListeFichiers_Click();  // console menu "Création liste fichiers"

 private:
  Melorama& m_;
};

}  // namespace melo
