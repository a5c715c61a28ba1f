/*
 * Implements LecteurMedia by picking a decoder from the file's first bytes (WAV, MIDI through the
 * synthesiser, otherwise MPEG), then running a thread that reads blocks, scales them by the
 * current gain and writes them to the output. The caller and the thread share only atomics: etat_
 * goes from kTransition to kEnLecture at the first block written, then to kTermine at the end of
 * the title, and arret_ asks the thread to stop. Every stop goes through Arrete, which joins the
 * thread before setting etat_, so at most one thread runs.
 */
#include "playback/pulse/LecteurPulse.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "library/FormatsAudio.h"
#include "playback/FichierMidi.h"
#include "playback/pulse/Decodeur.h"
#include "playback/pulse/SortieAudio.h"
#include "playback/pulse/SynthetiseurMidi.h"
#include "support/Texte.h"

namespace melo {

namespace {

// 16 << 20 is 16,777,216 bytes.
constexpr std::uintmax_t kTailleMaxMidi = 16 << 20;

int64_t MaintenantMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// 0..100 as the ear hears it (an exponential taper) to a linear gain.
float Gain(int volume) { return static_cast<float>((std::pow(100.0, volume / 100.0) - 1.0) / 99.0); }

std::string LitFichier(const std::filesystem::path& chemin) {
  std::error_code ec;
  if (std::filesystem::file_size(chemin, ec) > kTailleMaxMidi) throw ErreurLecteur("MIDI file too large");
  std::ifstream f(chemin, std::ios::binary);
  if (!f) throw ErreurLecteur("cannot open the file");
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

}  // namespace

LecteurPulse::LecteurPulse(const std::filesystem::path& soundFont, bool muet)
    : synthe_(std::make_unique<SynthetiseurMidi>(soundFont)), muet_(muet) {
  gain_ = Gain(volume_);
}

LecteurPulse::~LecteurPulse() { Arrete(0); }

void LecteurPulse::FixeURL(const std::string& chemin) {
  // A title that is on is stopped, with its thread joined, before url_ changes.
  if (etat_ == kEnLecture || etat_ == kTransition) Arrete(kArrete);
  url_ = chemin;
  if (!autoStart_ || chemin.empty()) return;
  try {
    Play();
  } catch (const ErreurLecteur&) {
    // As the control does: the next Play() reports it.
  }
}

void LecteurPulse::FixeVolume(int v) {
  volume_ = v < 0 ? 0 : v > 100 ? 100 : v;
  // 50 gives (10 - 1) / 99, about 0.091; 100 gives 1 and 0 gives 0.
  gain_ = Gain(volume_);
}

void LecteurPulse::Play() {
  if (etat_ == kEnLecture || etat_ == kTransition) return;
  // Joins any finished thread so fil_ can be assigned again; assigning to a joinable std::thread
  // terminates the program.
  Arrete(kPret);
  if (url_.empty()) throw ErreurLecteur("no URL");
  Joue(OuvreDecodeur(CheminFs(url_)));
}

void LecteurPulse::Stop() { Arrete(etat_ == 0 ? 0 : kArrete); }

std::string LecteurPulse::PositionCourante() const {
  if (etat_ != kEnLecture) return "";
  // Whole seconds since the first block: 125 s gives 02:05, and the minutes wrap at 100.
  const int64_t s = (MaintenantMs() - debutMs_) / 1000;
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d", static_cast<int>(s / 60 % 100), static_cast<int>(s % 60));
  return b;
}

std::unique_ptr<Decodeur> LecteurPulse::OuvreDecodeur(const std::filesystem::path& chemin) {
  // By content, not by name (the format table given no name): a renamed
  // file still plays as what it is.
  char tete[kOctetsTete] = {};
  std::streamsize lus = 0;
  {
    std::ifstream f(chemin, std::ios::binary);
    f.read(tete, kOctetsTete);
    lus = f.gcount();
  }
  // Any format other than Wav or Midi falls through to the MP3 decoder.
  switch (Format(GenreDe(std::string_view(tete, static_cast<size_t>(lus)), "")).decodeur) {
    case DecodeurAudio::Wav:
      return OuvreWav(chemin);
    case DecodeurAudio::Midi: {
      const std::string midi = LitFichier(chemin);
      if (!MidiBienForme(midi)) throw ErreurLecteur("damaged MIDI file");
      return synthe_->Ouvre(midi);
    }
    case DecodeurAudio::Mpeg:
      break;
  }
  return OuvreMp3(chemin);
}

void LecteurPulse::Joue(std::unique_ptr<Decodeur> d) {
  std::unique_ptr<SortieAudio> sortie =
      muet_ ? SortieAudio::Muette(d->frequence, d->canaux) : SortieAudio::Ouvre(d->frequence, d->canaux);
  arret_ = false;
  etat_ = kTransition;
  fil_ = std::thread([this, d = std::move(d), s = std::move(sortie)] {
    // Blocks of 25 ms: a stop is taken within that.
    const size_t bloc = static_cast<size_t>(std::max(64, d->frequence / 40));
    std::vector<float> trames(bloc * static_cast<size_t>(d->canaux));
    while (!arret_) {
      const size_t n = d->Lit(trames.data(), bloc);
      if (n == 0) break;
      // The gain is read once per block, so a volume change applies from the next block.
      const float g = gain_;
      for (size_t i = 0; i < n * static_cast<size_t>(d->canaux); ++i) trames[i] *= g;
      s->Ecrit(trames.data(), n);
      int attendu = kTransition;
      // Only the first block moves kTransition to kEnLecture and starts the position clock.
      if (etat_.compare_exchange_strong(attendu, kEnLecture)) debutMs_ = MaintenantMs();
    }
    // A requested stop skips the drain so that Arrete's join returns within a block; otherwise
    // Vide waits until the sound is heard before kTermine.
    if (arret_) return;
    s->Vide();
    etat_ = kTermine;
  });
}

void LecteurPulse::Arrete(int etat) {
  arret_ = true;
  if (fil_.joinable()) fil_.join();
  // Set after the join, so the thread's kTermine cannot overwrite it.
  etat_ = etat;
}

}  // namespace melo
