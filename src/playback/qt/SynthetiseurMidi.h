#pragma once
// MIDI titles through FluidSynth: one synthesiser whose sound font is loaded
// once, in the background, and a stream per title rendered as it plays.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

namespace melo {

class SynthetiseurMidi {
 public:
  static constexpr int kFrequence = 44100;  // stereo, 16-bit
  static constexpr int kTrameBloc = 1024;   // frames rendered at a time

  // Starts loading the sound font on a thread of its own.
  explicit SynthetiseurMidi(std::filesystem::path soundFont);
  ~SynthetiseurMidi();
  SynthetiseurMidi(const SynthetiseurMidi&) = delete;
  SynthetiseurMidi& operator=(const SynthetiseurMidi&) = delete;

  // Waits for the sound font; false when it could not be loaded.
  bool Pret();

  // Renders a MIDI file's bytes block by block (interleaved stereo frames)
  // until its last event and the notes still sounding have ended, or until
  // `ecrit` returns false. One rendering at a time; needs Pret().
  using Ecrivain = std::function<bool(const int16_t* trames, int nombre)>;
  void Rend(const std::string& midi, const Ecrivain& ecrit);

 private:
  struct Moteur;
  std::unique_ptr<Moteur> moteur_;
  std::shared_future<bool> charge_;
};

// One MIDI title being rendered into a pipe that the media player reads as a
// WAV stream of unknown length. The rendering runs on its own thread, paced by
// the pipe, so the bot's thread never waits for it.
class FluxMidi {
 public:
  // Throws ErreurLecteur when no pipe can be made.
  FluxMidi(SynthetiseurMidi& synthe, std::string midi);
  ~FluxMidi();  // stops the rendering; the reader then sees the stream end
  FluxMidi(const FluxMidi&) = delete;
  FluxMidi& operator=(const FluxMidi&) = delete;

  // The path the media player opens to read the stream.
  std::string CheminLecture() const;

 private:
  void Produit(SynthetiseurMidi& synthe, const std::string& midi);
  bool Envoie(const char* octets, size_t taille);

  int lecture_ = -1, ecriture_ = -1;
  std::atomic<bool> arret_{false};
  std::thread fil_;
};

}  // namespace melo
