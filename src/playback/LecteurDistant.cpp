/*
 * Implements LecteurMedia over a separate player program reached through a CanalLecteur. Demarre
 * checks the file, makes sure the program runs, sends a numbered "play" line and arms a relève on
 * the event loop. Releve then runs every kReleveMs while a title is active: it reads the program's
 * lines, drops those about other numbers, updates state and position, and checks the deadlines. A
 * failed deadline ends and restarts the program through Perd, and Echoue raises ErreurLecture.
 */
#include "playback/LecteurDistant.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "library/FormatsAudio.h"
#include "playback/FichierMidi.h"
#include "support/Texte.h"

namespace melo {

namespace {

// 16 MiB bounds the MIDI file that is read whole into memory for the check below.
constexpr std::uintmax_t kTailleMaxMidi = 16 << 20;

// What the bot can tell without the player: the file is there, readable,
// not empty, and a MIDI file's chunks hold together.
void VerifieFichier(const std::string& chemin) {
  // The path travels on one protocol line, and a line break would split the message.
  if (chemin.find_first_of("\r\n") != std::string::npos) throw ErreurLecteur("line break in the path");
  const std::filesystem::path p = CheminFs(chemin);
  std::ifstream f(p, std::ios::binary);
  std::error_code ec;
  const std::uintmax_t taille = std::filesystem::file_size(p, ec);
  if (!f || ec) throw ErreurLecteur("cannot open " + chemin);
  if (taille == 0) throw ErreurLecteur("empty file " + chemin);
  // By the extension only, through the format table: a file named ".mid" has none.
  if (GenreDe("", p.extension().string()) != GenreAudio::Midi) return;
  if (taille > kTailleMaxMidi) throw ErreurLecteur("MIDI file too large");
  const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (!MidiBienForme(octets)) throw ErreurLecteur("damaged MIDI file " + chemin);
}

}  // namespace

LecteurDistant::LecteurDistant(std::unique_ptr<CanalLecteur> canal, BoucleEvenements& boucle)
    : Signale([](const std::string& l) { std::cerr << "melorama: " << l << '\n'; }),
      canal_(std::move(canal)),
      boucle_(boucle) {
  // Started now: the first title does not wait for the program.
  try {
    AssureProgramme();
  } catch (const ErreurLecteur& e) {
    Signale(e.what());  // every title will try again
  }
}

LecteurDistant::~LecteurDistant() {
  // Only a program that was actually started is ended.
  if (programmeDemarre_) canal_->Termine();
}

void LecteurDistant::FixeURL(const std::string& chemin) {
  // A new URL stops the title on first.
  if (Actif()) Stop();
  url_ = chemin;
  if (!autoStart_ || chemin.empty()) return;
  try {
    Demarre();
  } catch (const ErreurLecteur&) {
    // As the control does: the next Play() reports it.
  }
}

void LecteurDistant::FixeVolume(int v) {
  // When the program is not running, the volume is kept and sent by AssureProgramme when the
  // program starts.
  volume_ = v < 0 ? 0 : v > 100 ? 100 : v;
  if (programmeDemarre_) canal_->Ecrit("volume " + std::to_string(volume_));
}

void LecteurDistant::Play() {
  if (Actif()) return;  // started already (autoStart)
  try {
    Demarre();
  } catch (const ErreurLecteur& e) {
    Signale(url_ + ": " + e.what());
    throw;
  }
}

void LecteurDistant::Stop() {
  if (Actif()) canal_->Ecrit("stop");
  // State 0, never played, stays 0; any other state becomes stopped.
  etat_ = etat_ == 0 ? 0 : kArrete;
  position_.clear();
}

void LecteurDistant::Demarre() {
  if (url_.empty()) throw ErreurLecteur("no URL");
  VerifieFichier(url_);
  const int lancesAvant = lancements_;
  AssureProgramme();
  // Unread lines about earlier titles are drained before the new number is sent.
  canal_->Lit();  // what is left of earlier titles
  ++numero_;
  Envoie(protocole::Ligne("play", numero_, url_));
  etat_ = kTransition;
  position_.clear();
  // When a fresh program was launched for this title, both deadlines move later. For example, at
  // 10000 ms demande_ becomes 13000, so the opening limit falls at 14500 instead of 11500.
  demande_ = dernierSigne_ = boucle_.Maintenant() + (lancements_ != lancesAvant ? kLancementMs : 0);
  ProgrammeReleve();
}

void LecteurDistant::AssureProgramme() {
  // A live program is reused. A dead one is ended and counted as a restart.
  if (programmeDemarre_ && canal_->Vivant()) return;
  if (programmeDemarre_) {
    canal_->Termine();
    ++redemarrages_;
  }
  programmeDemarre_ = canal_->Demarre();
  if (!programmeDemarre_) throw ErreurLecteur("the player program cannot start: " + canal_->Erreur());
  ++lancements_;
  // A new program gets the current volume before any title.
  canal_->Ecrit("volume " + std::to_string(volume_));
}

void LecteurDistant::Envoie(const std::string& ligne) {
  // There is one retry on a fresh program; a second refusal throws.
  if (canal_->Ecrit(ligne)) return;
  // Gone, or alive and no longer reading: once more on a fresh one.
  canal_->Termine();
  programmeDemarre_ = false;
  ++redemarrages_;
  AssureProgramme();
  if (!canal_->Ecrit(ligne)) throw ErreurLecteur("the player program does not listen");
}

void LecteurDistant::ProgrammeReleve() {
  // At most one relève is pending at a time.
  if (releveProgramme_) return;
  releveProgramme_ = true;
  // The weak_ptr expires with the object, so an event that fires after destruction does nothing.
  boucle_.Programme(boucle_.Maintenant() + kReleveMs, [this, vivant = std::weak_ptr<bool>(vivant_)] {
    if (vivant.expired()) return;
    releveProgramme_ = false;
    Releve();
  });
}

void LecteurDistant::Releve() {
  if (!Actif()) return;
  // The number is kept to stop reading once a callback in Traite has started another title.
  const long numero = numero_;
  for (const std::string& l : canal_->Lit()) {
    // Any line counts as a sign of life.
    dernierSigne_ = boucle_.Maintenant();
    if (auto m = protocole::Analyse(l)) Traite(*m);
    if (!Actif() || numero_ != numero) return;  // ended, failed or replaced meanwhile
  }
  const int64_t maintenant = boucle_.Maintenant();
  if (!canal_->Vivant()) {
    Perd("the player program ended");
  } else if (maintenant - dernierSigne_ > kSilenceMaxMs) {
    Perd("the player program stopped answering");
  } else if (etat_ == kTransition && maintenant - demande_ > kOuvertureMaxMs) {
    Perd("the player program did not start the title");
  } else if (etat_ == kEnLecture && maintenant - derniereAvance_ > kImmobileMaxMs) {
    Perd("the title stopped moving in the player program");
  } else {
    // Rescheduled only when nothing failed. A title that ended or failed leaves Actif false, and
    // the relève stops.
    ProgrammeReleve();
  }
}

void LecteurDistant::Traite(const protocole::Message& m) {
  if (m.numero != numero_) return;  // news of an earlier title
  if (m.verbe == "playing") {
    // A "playing" line for the current number moves the title from transition to playing and
    // restarts the movement clock.
    if (etat_ == kTransition) etat_ = kEnLecture;
    derniereAvance_ = boucle_.Maintenant();
  } else if (m.verbe == "pos") {
    // Position lines arrive every 250 ms but count whole seconds, so only a change of text
    // restarts the immobility clock.
    if (m.reste != position_) derniereAvance_ = boucle_.Maintenant();
    position_ = m.reste;
  } else if (m.verbe == "end") {
    etat_ = kTermine;
    position_.clear();
    if (FinDeFlux) FinDeFlux();
  } else if (m.verbe == "error") {
    Echoue(m.reste);
  }
}

void LecteurDistant::Perd(const std::string& raison) {
  canal_->Termine();
  programmeDemarre_ = false;
  ++redemarrages_;
  // The program is ended before Echoue reports, so a program that answers late cannot interfere.
  Echoue(raison);
  // Ready again before the next title.
  try {
    AssureProgramme();
  } catch (const ErreurLecteur& e) {
    Signale(e.what());
  }
}

void LecteurDistant::Echoue(const std::string& raison) {
  Signale(url_ + ": " + raison);
  // kPret makes Actif false, which stops the relève.
  etat_ = kPret;
  position_.clear();
  if (ErreurLecture) ErreurLecture(raison);
}

}  // namespace melo
