/*
 * Provides two outputs: a PulseAudio simple stream fed blocking writes of 32-bit little-endian
 * floats, and a silent output that sleeps for as long as the frames written would play. Ouvre
 * tries the server with a short target buffer and falls back to the silent output when no stream
 * opens; a stream whose write later fails passes the rest of the title to a silent output held in
 * secours_.
 */
#include "playback/pulse/SortieAudio.h"

#include <pulse/simple.h>

#include <chrono>
#include <thread>

namespace melo {

namespace {

using Horloge = std::chrono::steady_clock;

class SortiePulse : public SortieAudio {
 public:
  SortiePulse(pa_simple* s, int frequence, int canaux) : s_(s), frequence_(frequence), canaux_(canaux) {}
  ~SortiePulse() override {
    pa_simple_flush(s_, nullptr);
    pa_simple_free(s_);
  }
  void Ecrit(const float* trames, size_t nombre) override {
    if (secours_) return secours_->Ecrit(trames, nombre);
    if (pa_simple_write(s_, trames, nombre * static_cast<size_t>(canaux_) * sizeof(float), nullptr) < 0) {
      // The server went away: the rest of the title keeps its real length.
      secours_ = Muette(frequence_, canaux_);
    }
  }
  void Vide() override {
    if (secours_) return secours_->Vide();
    pa_simple_drain(s_, nullptr);
  }

 private:
  pa_simple* s_;
  int frequence_, canaux_;
  std::unique_ptr<SortieAudio> secours_;
};

class SortieMuette : public SortieAudio {
 public:
  explicit SortieMuette(int frequence) : frequence_(frequence) {}
  void Ecrit(const float*, size_t nombre) override {
    // The clock starts at the first block, so the time before it does not count.
    if (ecrites_ == 0) debut_ = Horloge::now();
    ecrites_ += static_cast<int64_t>(nombre);
    // Taken as fast as a sound card would: at most a block ahead.
    std::this_thread::sleep_until(debut_ + Duree(ecrites_ - static_cast<int64_t>(nombre)));
  }
  void Vide() override { std::this_thread::sleep_until(debut_ + Duree(ecrites_)); }

 private:
  std::chrono::microseconds Duree(int64_t trames) const {
    // Multiplies before dividing to keep precision: 1102 frames at 44100 Hz give 24988 µs.
    return std::chrono::microseconds(trames * 1000000 / frequence_);
  }
  int frequence_;
  int64_t ecrites_ = 0;
  Horloge::time_point debut_;
};

}  // namespace

std::unique_ptr<SortieAudio> SortieAudio::Ouvre(int frequence, int canaux) {
  const pa_sample_spec format{PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(frequence), static_cast<uint8_t>(canaux)};
  // A short buffer: a stop is heard at once.
  pa_buffer_attr attr{};
  // -1 leaves these values to the server's default.
  attr.maxlength = static_cast<uint32_t>(-1);
  // 150 ms at 44100 Hz stereo is 6615 frames of 8 bytes, 52920 bytes.
  attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(150000, &format));
  attr.prebuf = static_cast<uint32_t>(-1);
  attr.minreq = static_cast<uint32_t>(-1);
  attr.fragsize = static_cast<uint32_t>(-1);
  pa_simple* s = pa_simple_new(nullptr, "Melorama", PA_STREAM_PLAYBACK, nullptr, "Titre", &format, nullptr, &attr, nullptr);
  if (s) return std::make_unique<SortiePulse>(s, frequence, canaux);
  return Muette(frequence, canaux);
}

std::unique_ptr<SortieAudio> SortieAudio::Muette(int frequence, int) { return std::make_unique<SortieMuette>(frequence); }

}  // namespace melo
