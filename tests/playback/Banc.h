/*
 * Gives each playback test a started bot on its own copy of the generated library. The constructor
 * derives a temporary directory from the running test's suite and name, clears and refills it,
 * then hands it with the seed to the simulator and runs "start". The destructor deletes the
 * directory and ignores errors. LignesSalle reads the transcript from where it last stopped, so
 * each room line is returned only once.
 */
#pragma once
// A started bot on the generated test library, for the playback tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/Mp3Factice.h"
#include "sim/Simulateur.h"
#include "support/Texte.h"

namespace melo::test {

class Banc {
 public:
  explicit Banc(uint64_t graine = 1) : dossier_(DossierDuTest()), sim_(PrepareDossier(dossier_), graine) {
    sim_.Execute("start");
  }
  ~Banc() {
    std::error_code ec;
    std::filesystem::remove_all(dossier_, ec);
  }

  sim::Simulateur& Sim() { return sim_; }
  Melorama& Bot() { return sim_.Bot(); }
  const std::filesystem::path& Dossier() const { return dossier_; }

  // The room lines posted since the last call, in UTF-8 without time stamps.
  std::vector<std::string> LignesSalle() {
    std::vector<std::string> r;
    const auto& t = sim_.Transcript();
    for (; lu_ < t.size(); ++lu_) {
      const std::string& l = t[lu_];
      size_t p = l.find("] ROOM ");
      // Seven is the length of "] ROOM ", so only the text after the marker is kept.
      if (p != std::string::npos) r.push_back(l.substr(p + 7));
    }
    return r;
  }
  std::string DerniereLigneSalle() {
    std::vector<std::string> l = LignesSalle();
    return l.empty() ? "" : l.back();
  }

  // The selection codes waiting, in order.
  std::vector<std::string> Selections() {
    std::vector<std::string> r;
    const FileAttente& f = sim_.Bot().file;
    // Waiting entries sit in slots 1 to NbAttente, and slot 0 is not read.
    for (int i = 1; i <= f.NbAttente; ++i) r.push_back(f.ListeAttente[i].Selection);
    return r;
  }

 private:
  static std::filesystem::path DossierDuTest() {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::string nom = std::string("melo_playback_") + t->test_suite_name() + "_" + t->name();
    for (char& c : nom) {
      if (c == '/') c = '_';
    }
    return std::filesystem::temp_directory_path() / nom;
  }
  static std::filesystem::path PrepareDossier(const std::filesystem::path& d) {
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    fixtures::CreeBibliothequeTest(d);
    return d;
  }

  // Declared before sim_, so it is initialized first, as sim_'s initializer reads it.
  std::filesystem::path dossier_;
  sim::Simulateur sim_;
  size_t lu_ = 0;
};

}  // namespace melo::test
