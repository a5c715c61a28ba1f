/*
 * Runs timers and one-shot events on a virtual clock that moves only when Attendre or Avance is
 * called, or when a due item is run. ExecuteJusqua calls ExecuteProchain over and over; each call
 * picks the earliest timer tick or event due by a limit, moves the clock to its time and runs it.
 * One shared ordre_ counter stamps timer starts and scheduled events, so ties go to whichever came
 * first. profondeur_ counts handlers in progress, which is what Occupe reports.
 */
#include "app/BoucleVirtuelle.h"

#include <algorithm>

namespace melo {

namespace {
// Keeps the loop's busy count right when a handler throws (the program ending).
struct Profondeur {
  int& p;
  explicit Profondeur(int& x) : p(x) { ++p; }
  ~Profondeur() { --p; }
};
}  // namespace

struct BoucleVirtuelle::MinuterieV : Minuterie {
  BoucleVirtuelle* boucle;
  std::string nom;
  int intervalle;
  std::function<void()> tic;
  bool actif = false;
  int64_t prochain = 0;
  uint64_t ordre = 0;

  MinuterieV(BoucleVirtuelle* b, std::string n, int i, std::function<void()> t)
      : boucle(b), nom(std::move(n)), intervalle(i > 0 ? i : 1), tic(std::move(t)) {}
  void Demarre() override {
    if (actif) return;
    actif = true;
    // The first tick is due one interval after the start; since a running timer returns early,
    // restarting it keeps its schedule and its tie order.
    prochain = boucle->maintenant_ + intervalle;
    ordre = boucle->ordre_++;
  }
  void Arrete() override { actif = false; }
  bool Actif() const override { return actif; }
  int Intervalle() const override { return intervalle; }
  void Declenche() override {
    Profondeur p(boucle->profondeur_);
    tic();
  }
};

BoucleVirtuelle::BoucleVirtuelle() = default;
BoucleVirtuelle::~BoucleVirtuelle() = default;

void BoucleVirtuelle::Attendre(int ms) {
  if (ms > 0) maintenant_ += ms;
}

void BoucleVirtuelle::LaisserPasser() { ExecuteJusqua(maintenant_); }

Minuterie* BoucleVirtuelle::CreeMinuterie(std::string nom, int intervalleMs, std::function<void()> tic) {
  minuteries_.push_back(std::make_unique<MinuterieV>(this, std::move(nom), intervalleMs, std::move(tic)));
  return minuteries_.back().get();
}

void BoucleVirtuelle::Programme(int64_t quand, std::function<void()> action) {
  evenements_.push_back({quand, ordre_++, std::move(action)});
}

void BoucleVirtuelle::Avance(int64_t ms) {
  const int64_t cible = maintenant_ + std::max<int64_t>(ms, 0);
  ExecuteJusqua(cible);
  // The max keeps the clock from going back if a handler's Attendre moved it past the target.
  maintenant_ = std::max(maintenant_, cible);
}

void BoucleVirtuelle::ExecuteJusqua(int64_t limite) {
  while (ExecuteProchain(limite)) {
  }
}

// Picks the earliest due timer or event (ties: the one started first), runs
// it, and reports whether anything ran.
bool BoucleVirtuelle::ExecuteProchain(int64_t limite) {
  MinuterieV* m = nullptr;
  for (auto& x : minuteries_) {
    if (!x->actif || x->prochain > limite) continue;
    if (!m || x->prochain < m->prochain || (x->prochain == m->prochain && x->ordre < m->ordre)) m = x.get();
  }
  auto e = evenements_.end();
  for (auto it = evenements_.begin(); it != evenements_.end(); ++it) {
    if (it->quand > limite) continue;
    if (e == evenements_.end() || it->quand < e->quand || (it->quand == e->quand && it->ordre < e->ordre)) e = it;
  }
  // At equal times, an event runs before a timer only if its stamp is older.
  const bool prendEvenement =
      e != evenements_.end() && (!m || e->quand < m->prochain || (e->quand == m->prochain && e->ordre < m->ordre));
  if (prendEvenement) {
    maintenant_ = std::max(maintenant_, e->quand);
    // The action is moved out and erased before it runs, because a handler may call Programme,
    // whose push_back could invalidate the iterator.
    std::function<void()> action = std::move(e->action);
    evenements_.erase(e);
    Profondeur garde(profondeur_);
    action();
    return true;
  }
  if (!m) return false;
  maintenant_ = std::max(maintenant_, m->prochain);
  // Ticks missed while the thread was busy collapse into this one; the next
  // tick keeps the timer's rhythm.
  const int64_t retard = maintenant_ - m->prochain;
  // Example: prochain 1000, intervalle 300, clock 1700: retard 700, 700/300 = 2, so prochain
  // becomes 1000 + 3 * 300 = 1900.
  m->prochain += (retard / m->intervalle + 1) * m->intervalle;
  Profondeur garde(profondeur_);
  m->tic();
  return true;
}

}  // namespace melo
