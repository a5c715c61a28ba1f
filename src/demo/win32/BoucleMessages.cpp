/*
 * Runs timers and message pumping on the Win32 message loop. Both use thread timers made by
 * SetTimer with no window. Their procedure gets only the timer id, so a shared map from id to
 * action finds the work to run. MinuterieWin32 timers repeat until stopped, while Programme timers
 * run once and remove themselves. LaisserPasser sends out the messages waiting in the thread's
 * queue.
 */
#include "demo/win32/BoucleMessages.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <map>

namespace melo {
namespace {

// A thread timer's procedure gets no pointer of ours: its id finds the action.
std::map<UINT_PTR, std::function<void()>>& Actions() {
  static std::map<UINT_PTR, std::function<void()>> a;
  return a;
}

void CALLBACK Tic(HWND, UINT, UINT_PTR id, DWORD) {
  auto it = Actions().find(id);
  if (it == Actions().end()) return;
  // The action is copied before it runs, so it can stop its own timer, which erases the map entry,
  // without destroying the function that is still running.
  std::function<void()> action = it->second;  // the action may stop its own timer
  action();
}

}  // namespace

class BoucleMessages::MinuterieWin32 : public Minuterie {
 public:
  MinuterieWin32(int intervalle, std::function<void()> tic) : intervalle_(intervalle), tic_(std::move(tic)) {}
  ~MinuterieWin32() override { Arrete(); }
  void Demarre() override {
    // Starting a running timer does nothing, so a restart needs Arrete first.
    if (id_) return;
    id_ = SetTimer(nullptr, 0, static_cast<UINT>(intervalle_), Tic);
    // The action is registered only when SetTimer gave an id.
    if (id_) Actions()[id_] = tic_;
  }
  void Arrete() override {
    if (!id_) return;
    KillTimer(nullptr, id_);
    Actions().erase(id_);
    id_ = 0;
  }
  bool Actif() const override { return id_ != 0; }
  int Intervalle() const override { return intervalle_; }
  // Runs the tick at once, with no timer involved.
  void Declenche() override { tic_(); }

 private:
  int intervalle_;
  std::function<void()> tic_;
  UINT_PTR id_ = 0;
};

BoucleMessages::BoucleMessages() : debut_(GetTickCount64()) {}

BoucleMessages::~BoucleMessages() {
  // The timers' destructors stop them and erase their entries first; the loop then kills what is
  // left, the pending Programme one-shots.
  minuteries_.clear();
  for (auto& [id, action] : Actions()) KillTimer(nullptr, id);
  Actions().clear();
}

int64_t BoucleMessages::Maintenant() const { return static_cast<int64_t>(GetTickCount64() - debut_); }

void BoucleMessages::Attendre(int ms) { Sleep(static_cast<DWORD>(std::max(ms, 0))); }

void BoucleMessages::LaisserPasser() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      // WM_QUIT is posted again so the outer loop also sees it; messages after it stay queued.
      PostQuitMessage(static_cast<int>(m.wParam));  // for the program's own loop
      return;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

Minuterie* BoucleMessages::CreeMinuterie(std::string, int intervalleMs, std::function<void()> tic) {
  minuteries_.push_back(std::make_unique<MinuterieWin32>(intervalleMs, std::move(tic)));
  return minuteries_.back().get();
}

void BoucleMessages::Programme(int64_t quand, std::function<void()> action) {
  // A time already past is clamped to the minimum delay: quand 500 with Maintenant 800 gives -300,
  // which becomes USER_TIMER_MINIMUM.
  const int64_t delai = std::clamp<int64_t>(quand - Maintenant(), USER_TIMER_MINIMUM, 0x7FFFFFFF);
  const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(delai), [](HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Actions().find(id);
    if (it == Actions().end()) return;
    // The timer is killed and its entry removed before the action runs, so it fires once and the
    // action may schedule more.
    KillTimer(nullptr, id);
    std::function<void()> a = std::move(it->second);
    Actions().erase(it);
    a();
  });
  if (id) Actions()[id] = std::move(action);
}

}  // namespace melo
