#pragma once
// MIDI titles through FluidSynth: one synthesiser whose sound font is loaded
// once, in the background, and a decoder per title that renders it block by
// block as it plays.
#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "playback/pulse/Decodeur.h"

namespace melo {

class SynthetiseurMidi {
 public:
  static constexpr int kFrequence = 44100;  // stereo

  // Starts loading the sound font on a thread of its own.
  explicit SynthetiseurMidi(std::filesystem::path soundFont);
  ~SynthetiseurMidi();
  SynthetiseurMidi(const SynthetiseurMidi&) = delete;
  SynthetiseurMidi& operator=(const SynthetiseurMidi&) = delete;

  // Waits for the sound font; false when it could not be loaded.
  bool Pret();

  // A decoder for a MIDI file's bytes, rendered until its last event and the
  // notes still sounding have ended. One at a time; needs Pret().
  std::unique_ptr<Decodeur> Ouvre(const std::string& midi);

 private:
  struct Moteur;
  class DecodeurMidi;
  std::unique_ptr<Moteur> moteur_;
  std::shared_future<bool> charge_;
};

}  // namespace melo
