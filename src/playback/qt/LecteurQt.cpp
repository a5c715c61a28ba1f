#include "playback/qt/LecteurQt.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>
#include <QAudio>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/Profil.h"
#include "playback/FichierMidi.h"
#include "playback/qt/SynthetiseurMidi.h"
#include "support/Texte.h"

namespace melo {

namespace {

constexpr std::uintmax_t kTailleMaxMidi = 16 << 20;

bool EstMidi(const std::filesystem::path& chemin) {
  const std::string ext = texte::Majuscules(chemin.extension().string());
  return ext == ".MID";
}

// The file's size, or an error the engine reports as a playing problem.
std::uintmax_t TailleLisible(const std::filesystem::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::error_code ec;
  const std::uintmax_t taille = std::filesystem::file_size(chemin, ec);
  if (!f || ec) throw ErreurLecteur("cannot open " + chemin.string());
  if (taille == 0) throw ErreurLecteur("empty file " + chemin.string());
  return taille;
}

std::string LitMidi(const std::filesystem::path& chemin) {
  if (TailleLisible(chemin) > kTailleMaxMidi) throw ErreurLecteur("MIDI file too large");
  std::ifstream f(chemin, std::ios::binary);
  std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (!MidiBienForme(octets)) throw ErreurLecteur("damaged MIDI file " + chemin.string());
  return octets;
}

}  // namespace

LecteurQt::LecteurQt(const std::filesystem::path& soundFont, BoucleEvenements* boucle)
    : synthe_(std::make_unique<SynthetiseurMidi>(soundFont)), boucle_(boucle) {
  // The first player of the process starts the backend (a quarter of a
  // second): pay it now rather than at the first title.
  QMediaPlayer chauffe;
}

LecteurQt::~LecteurQt() { Arrete(0); }

void LecteurQt::FixeURL(const std::string& chemin) {
  if (etat_ == kEnLecture || etat_ == kTransition) Arrete(kArrete);
  url_ = chemin;
  if (!autoStart_ || chemin.empty()) return;
  try {
    Demarre();
  } catch (const ErreurLecteur&) {
    // As the control does: a file that cannot start leaves the player ready,
    // and the next Play() reports the error.
  }
}

void LecteurQt::FixeVolume(int v) {
  volume_ = v < 0 ? 0 : v > 100 ? 100 : v;
  ApplitVolume();
}

void LecteurQt::ApplitVolume() {
  if (!joueur_) return;
  joueur_->audioOutput()->setVolume(static_cast<float>(
      QAudio::convertVolume(volume_ / 100.0, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale)));
}

void LecteurQt::Play() {
  if (etat_ == kEnLecture || etat_ == kTransition) return;  // started already (autoStart)
  Demarre();
}

void LecteurQt::Stop() { Arrete(etat_ == 0 ? 0 : kArrete); }

std::string LecteurQt::PositionCourante() const {
  if (etat_ != kEnLecture || !joueur_) return "";
  const qint64 s = joueur_->position() / 1000;
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d", static_cast<int>(s / 60 % 100), static_cast<int>(s % 60));
  return b;
}

void LecteurQt::Demarre() {
  Arrete(kPret);
  if (url_.empty()) throw ErreurLecteur("no URL");
  const std::filesystem::path chemin(url_);
  QString source;
  if (EstMidi(chemin)) {
    std::string midi = LitMidi(chemin);
    if (!synthe_->Pret()) throw ErreurLecteur("no sound font for MIDI titles");
    flux_ = std::make_unique<FluxMidi>(*synthe_, std::move(midi));
    source = QString::fromStdString(flux_->CheminLecture());
  } else {
    TailleLisible(chemin);
    source = QFile::decodeName(QByteArray::fromStdString(url_));
  }
  const uint64_t g = ++generation_;
  joueur_ = new QMediaPlayer(&contexte_);
  joueur_->setAudioOutput(new QAudioOutput(joueur_));
  ApplitVolume();
  QObject::connect(joueur_, &QMediaPlayer::mediaStatusChanged, &contexte_, [this, g](QMediaPlayer::MediaStatus s) {
    if (g == generation_) SurStatut(s);
  });
  QObject::connect(joueur_, &QMediaPlayer::errorOccurred, &contexte_, [this, g] {
    if (g == generation_) SurErreur();
  });
  etat_ = kTransition;
  joueur_->setSource(QUrl::fromLocalFile(source));
  joueur_->play();
}

void LecteurQt::Arrete(int etat) {
  ++generation_;
  etat_ = etat;
  Libere();
}

void LecteurQt::Libere() {
  // The stream's end first: a reader waiting on the pipe then lets go.
  flux_.reset();
  // One step from wherever the backend stands to nothing: a stop or an
  // emptied source before it adds state changes (and a rewind) that have
  // been seen to deadlock GStreamer's WAV reader. Never called from the
  // player's own signals (they queue their work), so it can go at once.
  delete joueur_;
  joueur_ = nullptr;
}

void LecteurQt::SurStatut(int statut) {
  if (etat_ != kTransition && etat_ != kEnLecture) return;
  switch (statut) {
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
      if (joueur_->playbackState() == QMediaPlayer::PlayingState) etat_ = kEnLecture;
      break;
    case QMediaPlayer::EndOfMedia:
      etat_ = kTermine;
      SignaleFin();
      break;
    case QMediaPlayer::InvalidMedia:
      SurErreur();
      break;
    default:
      break;
  }
}

void LecteurQt::SignaleFin() {
  // Delivered once the backend's handler has returned: the engine may stop
  // or start the player from its end-of-stream handling.
  auto fin = [this, g = generation_, vivant = std::weak_ptr<bool>(vivant_)] {
    if (vivant.expired() || g != generation_) return;
    Libere();
    if (FinDeFlux) FinDeFlux();
  };
  if (boucle_) {
    boucle_->Programme(boucle_->Maintenant(), fin);
  } else {
    QMetaObject::invokeMethod(&contexte_, fin, Qt::QueuedConnection);
  }
}

void LecteurQt::SurErreur() {
  if (etat_ != kTransition && etat_ != kEnLecture) return;
  // Not an end of stream: the end-of-title watch sees a player that does not
  // play and moves on. Nothing is left half-open.
  etat_ = kPret;
  const uint64_t g = generation_;
  QMetaObject::invokeMethod(
      &contexte_,
      [this, g] {
        if (g == generation_) Arrete(kPret);
      },
      Qt::QueuedConnection);
}

std::unique_ptr<LecteurMedia> CreeLecteurReel(const std::filesystem::path& dossierProgramme,
                                              BoucleEvenements* boucle) {
  const std::string reglage = texte::Trim(LitIni("Parametres", "SoundFont", dossierProgramme / "melorama.ini"));
  std::filesystem::path soundFont = reglage.empty() ? LecteurQt::kSoundFontDefaut : reglage;
  if (soundFont.is_relative()) soundFont = dossierProgramme / soundFont;
  return std::make_unique<LecteurQt>(soundFont, boucle);
}

}  // namespace melo
