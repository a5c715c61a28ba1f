#include "playback/qt/SynthetiseurMidi.h"

#include <fcntl.h>
#include <fluidsynth.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "playback/LecteurMedia.h"

namespace melo {

namespace {

// After the last event, notes fade out; a piece that never falls silent is
// cut after this much.
constexpr int kQueueMaxMs = 3000;

void Petit32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
}

void Petit16(std::string& s, uint16_t v) {
  s += static_cast<char>(v);
  s += static_cast<char>(v >> 8);
}

// A WAV header whose sizes say "until the stream ends".
std::string EnteteWavOuverte() {
  constexpr int kCanaux = 2, kOctets = 2;
  std::string h = "RIFF";
  Petit32(h, 0xFFFFFFFF);
  h += "WAVEfmt ";
  Petit32(h, 16);
  Petit16(h, 1);
  Petit16(h, kCanaux);
  Petit32(h, SynthetiseurMidi::kFrequence);
  Petit32(h, SynthetiseurMidi::kFrequence * kCanaux * kOctets);
  Petit16(h, kCanaux * kOctets);
  Petit16(h, 8 * kOctets);
  h += "data";
  Petit32(h, 0xFFFFFFFF);
  return h;
}

}  // namespace

struct SynthetiseurMidi::Moteur {
  fluid_settings_t* reglages = nullptr;
  fluid_synth_t* synthe = nullptr;

  ~Moteur() {
    if (synthe) delete_fluid_synth(synthe);
    if (reglages) delete_fluid_settings(reglages);
  }

  bool Charge(const std::filesystem::path& soundFont) {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    reglages = new_fluid_settings();
    if (!reglages) return false;
    fluid_settings_setnum(reglages, "synth.sample-rate", kFrequence);
    fluid_settings_setint(reglages, "synth.cpu-cores", 1);
    // Only the instruments a piece uses are read from the sound font (the
    // whole General MIDI font is about 150 MB), when the piece selects them.
    fluid_settings_setint(reglages, "synth.dynamic-sample-loading", 1);
    synthe = new_fluid_synth(reglages);
    if (!synthe) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(soundFont, ec)) return false;
    return fluid_synth_sfload(synthe, soundFont.c_str(), 1) != FLUID_FAILED;
  }
};

SynthetiseurMidi::SynthetiseurMidi(std::filesystem::path soundFont) : moteur_(std::make_unique<Moteur>()) {
  charge_ = std::async(std::launch::async, [m = moteur_.get(), sf = std::move(soundFont)] { return m->Charge(sf); })
                .share();
}

SynthetiseurMidi::~SynthetiseurMidi() { charge_.wait(); }

bool SynthetiseurMidi::Pret() { return charge_.get(); }

void SynthetiseurMidi::Rend(const std::string& midi, const Ecrivain& ecrit) {
  fluid_synth_t* synthe = moteur_->synthe;
  fluid_synth_system_reset(synthe);
  fluid_player_t* joueur = new_fluid_player(synthe);
  if (!joueur) return;
  std::vector<int16_t> bloc(2 * kTrameBloc);
  if (fluid_player_add_mem(joueur, midi.data(), midi.size()) == FLUID_OK && fluid_player_play(joueur) == FLUID_OK) {
    bool finEvenements = false;
    int queueMs = 0;
    for (;;) {
      fluid_synth_write_s16(synthe, kTrameBloc, bloc.data(), 0, 2, bloc.data(), 1, 2);
      if (!ecrit(bloc.data(), kTrameBloc)) break;
      if (!finEvenements) {
        // The player keeps "playing" for a while after the last event:
        // stop it at the last tick rather than render seconds of nothing.
        const int total = fluid_player_get_total_ticks(joueur);
        finEvenements = fluid_player_get_status(joueur) != FLUID_PLAYER_PLAYING ||
                        (total > 0 && fluid_player_get_current_tick(joueur) >= total);
        if (finEvenements) fluid_player_stop(joueur);
      } else {
        queueMs += kTrameBloc * 1000 / kFrequence;
        if (fluid_synth_get_active_voice_count(synthe) == 0 || queueMs > kQueueMaxMs) break;
      }
    }
  }
  fluid_player_stop(joueur);
  delete_fluid_player(joueur);
}

FluxMidi::FluxMidi(SynthetiseurMidi& synthe, std::string midi) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw ErreurLecteur("no pipe for the MIDI stream");
  lecture_ = fds[0];
  ecriture_ = fds[1];
  fcntl(ecriture_, F_SETFL, O_NONBLOCK);
  fil_ = std::thread([this, &synthe, m = std::move(midi)] { Produit(synthe, m); });
}

FluxMidi::~FluxMidi() {
  arret_ = true;
  if (fil_.joinable()) fil_.join();
  if (ecriture_ >= 0) close(ecriture_);
  close(lecture_);
}

std::string FluxMidi::CheminLecture() const { return "/proc/self/fd/" + std::to_string(lecture_); }

void FluxMidi::Produit(SynthetiseurMidi& synthe, const std::string& midi) {
  const std::string entete = EnteteWavOuverte();
  if (Envoie(entete.data(), entete.size())) {
    synthe.Rend(midi, [this](const int16_t* trames, int nombre) {
      return Envoie(reinterpret_cast<const char*>(trames), static_cast<size_t>(nombre) * 2 * sizeof(int16_t));
    });
  }
  // Closing the only writer ends the stream for the reader.
  close(ecriture_);
  ecriture_ = -1;
}

bool FluxMidi::Envoie(const char* octets, size_t taille) {
  while (taille > 0) {
    if (arret_) return false;
    const ssize_t n = write(ecriture_, octets, taille);
    if (n > 0) {
      octets += n;
      taille -= static_cast<size_t>(n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      return false;
    } else {
      // The reader has enough for now: wait for room, looking at the stop
      // request now and then.
      pollfd p{ecriture_, POLLOUT, 0};
      poll(&p, 1, 50);
    }
  }
  return true;
}

}  // namespace melo
