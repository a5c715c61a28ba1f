// MPEG audio through libmpg123, as floats at the stream's own rate.
#include <mpg123.h>

#include <mutex>

#include "playback/LecteurMedia.h"
#include "playback/pulse/Decodeur.h"

namespace melo {

namespace {

class DecodeurMp3 : public Decodeur {
 public:
  explicit DecodeurMp3(const std::filesystem::path& chemin) {
    static std::once_flag init;
    std::call_once(init, [] { mpg123_init(); });
    int err = MPG123_OK;
    poignee_.mh = mh_ = mpg123_new(nullptr, &err);
    if (!mh_) throw ErreurLecteur("mpg123 cannot start");
    // Its complaints about damaged frames are not the operator's business.
    mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(mh_);
    const long* frequences = nullptr;
    size_t nombre = 0;
    mpg123_rates(&frequences, &nombre);
    for (size_t i = 0; i < nombre; ++i) {
      mpg123_format(mh_, frequences[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    }
    long f = 0;
    int c = 0, enc = 0;
    if (mpg123_open(mh_, chemin.c_str()) != MPG123_OK || mpg123_getformat(mh_, &f, &c, &enc) != MPG123_OK) {
      throw ErreurLecteur(std::string("not an MPEG audio file: ") + mpg123_strerror(mh_));
    }
    frequence = static_cast<int>(f);
    canaux = c;
  }

  size_t Lit(float* trames, size_t nombre) override {
    const size_t taille = nombre * static_cast<size_t>(canaux) * sizeof(float);
    for (int essais = 0; essais < 4; ++essais) {
      size_t faits = 0;
      const int r = mpg123_read(mh_, reinterpret_cast<unsigned char*>(trames), taille, &faits);
      if (faits > 0) return faits / (static_cast<size_t>(canaux) * sizeof(float));
      // A new format mid-stream gives no samples this time; anything else
      // ends the title with what was heard.
      if (r != MPG123_NEW_FORMAT && r != MPG123_OK) return 0;
    }
    return 0;
  }

 private:
  // Closed even when the constructor throws.
  struct Poignee {
    mpg123_handle* mh = nullptr;
    ~Poignee() {
      if (!mh) return;
      mpg123_close(mh);
      mpg123_delete(mh);
    }
  } poignee_;
  mpg123_handle* mh_ = nullptr;
};

}  // namespace

std::unique_ptr<Decodeur> OuvreMp3(const std::filesystem::path& chemin) { return std::make_unique<DecodeurMp3>(chemin); }

}  // namespace melo
