#include "playback/pulse/SynthetiseurMidi.h"

#include <fluidsynth.h>

#include "playback/LecteurMedia.h"

namespace melo {

namespace {

// After the last event, notes fade out; a piece that never falls silent is
// cut after this much.
constexpr int kQueueMaxMs = 3000;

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

class SynthetiseurMidi::DecodeurMidi : public Decodeur {
 public:
  DecodeurMidi(fluid_synth_t* synthe, const std::string& midi) : synthe_(synthe) {
    frequence = kFrequence;
    canaux = 2;
    fluid_synth_system_reset(synthe_);
    joueur_ = new_fluid_player(synthe_);
    if (!joueur_ || fluid_player_add_mem(joueur_, midi.data(), midi.size()) != FLUID_OK ||
        fluid_player_play(joueur_) != FLUID_OK) {
      throw ErreurLecteur("FluidSynth cannot play this MIDI file");
    }
  }
  ~DecodeurMidi() override {
    if (!joueur_) return;
    fluid_player_stop(joueur_);
    delete_fluid_player(joueur_);
  }

  size_t Lit(float* trames, size_t nombre) override {
    if (fini_) return 0;
    const int n = static_cast<int>(nombre);
    fluid_synth_write_float(synthe_, n, trames, 0, 2, trames, 1, 2);
    if (!finEvenements_) {
      // The player keeps "playing" for a while after the last event: stop
      // it at the last tick rather than render seconds of nothing.
      const int total = fluid_player_get_total_ticks(joueur_);
      finEvenements_ = fluid_player_get_status(joueur_) != FLUID_PLAYER_PLAYING ||
                       (total > 0 && fluid_player_get_current_tick(joueur_) >= total);
      if (finEvenements_) fluid_player_stop(joueur_);
    } else {
      queueMs_ += n * 1000 / kFrequence;
      fini_ = fluid_synth_get_active_voice_count(synthe_) == 0 || queueMs_ > kQueueMaxMs;
    }
    return nombre;
  }

 private:
  fluid_synth_t* synthe_;
  fluid_player_t* joueur_ = nullptr;
  bool finEvenements_ = false, fini_ = false;
  int queueMs_ = 0;
};

std::unique_ptr<Decodeur> SynthetiseurMidi::Ouvre(const std::string& midi) {
  if (!Pret()) throw ErreurLecteur("no sound font for MIDI titles");
  return std::make_unique<DecodeurMidi>(moteur_->synthe, midi);
}

}  // namespace melo
