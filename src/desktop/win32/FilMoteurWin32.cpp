/*
 * Runs the engine on its own thread around a hidden message-only window. Demarre starts the
 * thread, which creates the window and its Boucle; Demarre blocks until both exist. Boucle maps
 * the engine's timers and scheduled actions to WM_TIMER timers of that window, keyed by ids from
 * one counter. ProcedureMoteur routes WM_TIMER to Boucle::Tic through the window's "boucle"
 * property. Poste queues a call in poste_ and posts kPoste, which Corps and TourneModal catch
 * before dispatch and drain through Vide. Arrete posts the teardown onto the thread and joins it.
 */
#include "desktop/win32/FilMoteurWin32.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <future>
#include <map>

#include "app/BoucleEvenements.h"

namespace melo::bureau {
namespace {

// The message that wakes the loop to drain the posted calls; taken from the WM_APP range so it
// cannot clash with system messages.
constexpr UINT kPoste = WM_APP + 1;
constexpr wchar_t kClasse[] = L"MeloramaMoteur";

LRESULT CALLBACK ProcedureMoteur(HWND h, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace

// Timers and one-shot events are timers of the thread's message window; a
// handler's end lets the windows show the state.
class FilMoteurWin32::Boucle : public BoucleEvenements {
 public:
  // debut_ is the tick count at construction, so Maintenant counts milliseconds from the loop's
  // birth; GetTickCount64 does not wrap.
  explicit Boucle(FilMoteurWin32& fil) : fil_(fil), debut_(GetTickCount64()) {}
  // Kills the timer of every entry still in actions_, one-shot or recurring, while the window
  // handle is still set.
  ~Boucle() override {
    for (auto& [id, a] : actions_) KillTimer(Fenetre(), id);
  }
  int64_t Maintenant() const override { return static_cast<int64_t>(GetTickCount64() - debut_); }
  // Sleeps without pumping messages, so timers and posted calls wait until it returns; Montre
  // first lets the windows show the state before the wait.
  void Attendre(int ms) override {
    Montre();
    if (ms > 0) Sleep(static_cast<DWORD>(ms));
  }
  // Dispatches every pending message of the thread without blocking; a WM_QUIT taken here is
  // posted again so the outer GetMessageW loop still receives it and ends.
  void LaisserPasser() override {
    Montre();
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(m.wParam));
        return;
      }
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
  void Rafraichit() override { Montre(); }
  // The timer is only registered in actions_ here; it starts at Demarre. An interval of 0 or less
  // becomes 1 ms, and the name is not used.
  Minuterie* CreeMinuterie(std::string, int intervalleMs, std::function<void()> tic) override {
    minuteries_.push_back(std::make_unique<MinuterieWin32>(*this, std::max(intervalleMs, 1), std::move(tic)));
    return minuteries_.back().get();
  }
  void Programme(int64_t quand, std::function<void()> action) override {
    const UINT_PTR id = prochain_++;
    // Example: a time 5 ms in the past gives -5, raised to USER_TIMER_MINIMUM (10 ms), so the
    // action runs on the next timer tick; the upper bound keeps the value within the UINT cast.
    const int64_t delai = std::clamp<int64_t>(quand - Maintenant(), USER_TIMER_MINIMUM, 0x7FFFFFFF);
    actions_[id] = {std::move(action), true};
    SetTimer(Fenetre(), id, static_cast<UINT>(delai), nullptr);
  }

  // WM_TIMER of the message window.
  void Tic(UINT_PTR id) {
    auto it = actions_.find(id);
    if (it == actions_.end()) return;
    std::function<void()> a = it->second.action;  // the action may stop its own timer
    // A one-shot is killed and erased before it runs, so a nested loop started by the action
    // cannot dispatch it a second time.
    if (it->second.uneFois) {
      KillTimer(Fenetre(), id);
      actions_.erase(it);
    }
    Traite(a);
  }
  // profondeur_ counts nested handlers (an action may run TourneModal, which runs other timers);
  // only the outermost end calls Montre, so the windows refresh once per handled tick, never
  // mid-handler.
  void Traite(const std::function<void()>& a) {
    ++profondeur_;
    a();
    --profondeur_;
    if (profondeur_ == 0) Montre();
  }
  void Montre() {
    if (montre_) montre_();
  }
  std::function<void()> montre_;

 private:
  struct Action {
    std::function<void()> action;
    bool uneFois = false;
  };
  class MinuterieWin32 : public Minuterie {
   public:
    MinuterieWin32(Boucle& b, int intervalle, std::function<void()> tic)
        : b_(b), intervalle_(intervalle), id_(b.prochain_++) {
      b_.actions_[id_] = {std::move(tic), false};
    }
    ~MinuterieWin32() override { Arrete(); }
    void Demarre() override {
      if (actif_) return;
      // actif_ becomes true only when SetTimer succeeds; a failed SetTimer leaves the timer
      // stopped.
      actif_ = SetTimer(b_.Fenetre(), id_, static_cast<UINT>(intervalle_), nullptr) != 0;
    }
    void Arrete() override {
      if (!actif_) return;
      KillTimer(b_.Fenetre(), id_);
      actif_ = false;
    }
    bool Actif() const override { return actif_; }
    int Intervalle() const override { return intervalle_; }
    // Runs the tick directly, not through Tic and Traite, so no Montre follows it.
    void Declenche() override { b_.actions_[id_].action(); }

   private:
    Boucle& b_;
    int intervalle_;
    UINT_PTR id_;
    bool actif_ = false;
  };
  // Null once Corps has exchanged the handle out at the end of the thread.
  HWND Fenetre() const { return static_cast<HWND>(fil_.fenetre_.load()); }

  FilMoteurWin32& fil_;
  uint64_t debut_;
  int profondeur_ = 0;
  UINT_PTR prochain_ = 1;
  std::map<UINT_PTR, Action> actions_;
  std::vector<std::unique_ptr<MinuterieWin32>> minuteries_;
};

namespace {

LRESULT CALLBACK ProcedureMoteur(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // GWLP_USERDATA is set only after CreateWindowExW returns, so messages sent during creation go
  // to DefWindowProcW.
  auto* fil = reinterpret_cast<FilMoteurWin32*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  if (fil && msg == WM_TIMER) {
    // Arrete removes the property before destroying Boucle, so a late WM_TIMER finds null and is
    // just consumed.
    if (auto* b = reinterpret_cast<FilMoteurWin32::Boucle*>(GetPropW(h, L"boucle"))) b->Tic(wp);
    return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace

FilMoteurWin32::FilMoteurWin32() = default;
// An empty final call; Arrete returns at once when the thread never started.
FilMoteurWin32::~FilMoteurWin32() { Arrete({}); }

void FilMoteurWin32::Demarre(std::function<void(BoucleEvenements&)> debut) {
  std::promise<void> pret;
  auto f = pret.get_future();
  // pret is captured by reference, which holds because Demarre waits on its future; after that
  // wait, Poste and ApresTic find fenetre_ and boucle_ set.
  fil_ = std::thread([this, debut = std::move(debut), &pret]() mutable {
    WNDCLASSW c{};
    c.lpfnWndProc = ProcedureMoteur;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = kClasse;
    RegisterClassW(&c);
    // HWND_MESSAGE makes a message-only window: never shown, it only receives posted and timer
    // messages.
    HWND h = CreateWindowExW(0, kClasse, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, c.hInstance, nullptr);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    fenetre_ = h;
    boucle_ = std::make_unique<Boucle>(*this);
    SetPropW(h, L"boucle", boucle_.get());
    pret.set_value();
    Corps(std::move(debut));
  });
  f.wait();
}

void FilMoteurWin32::Corps(std::function<void(BoucleEvenements&)> debut) {
  // debut runs inside Traite, so the windows show the state it leaves.
  boucle_->Traite([&] { debut(*boucle_); });
  MSG m;
  // GetMessageW returns 0 on WM_QUIT (posted by Arrete's call) and -1 on error; both end the loop.
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    if (m.message == kPoste && m.hwnd == fenetre_.load()) {
      Vide();
      continue;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  // Exchanged to null so that Poste and QuitteModal called from now on post nothing.
  HWND h = static_cast<HWND>(fenetre_.exchange(nullptr));
  RemovePropW(h, L"boucle");
  DestroyWindow(h);
}

void FilMoteurWin32::Vide() { poste_.Vide(); }

// The call is queued before the message is posted, so the drain it triggers finds it; with no
// window, the call is only queued and nothing wakes the loop.
void FilMoteurWin32::Poste(std::function<void()> f) {
  poste_.Depose(std::move(f));
  if (HWND h = static_cast<HWND>(fenetre_.load())) PostMessageW(h, kPoste, 0, 0);
}

// fini lives on this frame and modales_ points at it, so QuitteModal ends only the innermost loop.
void FilMoteurWin32::TourneModal() {
  bool fini = false;
  modales_.push_back(&fini);
  MSG m;
  while (!fini) {
    const BOOL r = GetMessageW(&m, nullptr, 0, 0);
    if (r <= 0) {
      // GetMessageW consumed the WM_QUIT; posting it again with its code lets the enclosing loops
      // (Corps or an outer TourneModal) end as well.
      PostQuitMessage(static_cast<int>(m.wParam));  // for the outer loop
      break;
    }
    if (m.message == kPoste && m.hwnd == fenetre_.load()) {
      Vide();
      continue;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  modales_.pop_back();
}

void FilMoteurWin32::QuitteModal() {
  if (!modales_.empty()) *modales_.back() = true;
  if (HWND h = static_cast<HWND>(fenetre_.load())) PostMessageW(h, kPoste, 0, 0);  // wakes the loop
}

// Boucle::Montre calls this after each outermost handler and before each wait; boucle_ is
// dereferenced, so Demarre must have run.
void FilMoteurWin32::ApresTic(std::function<void()> montre) { boucle_->montre_ = std::move(montre); }

void FilMoteurWin32::Arrete(std::function<void()> fin) {
  if (!fil_.joinable()) return;
  // Called on the engine's own thread, joining would wait on itself forever, so nothing is done.
  if (std::this_thread::get_id() == fil_.get_id()) return;
  // Runs on the thread: fin, then the property is removed so late WM_TIMER are ignored, Boucle is
  // destroyed (killing its timers), and WM_QUIT ends Corps, which destroys the window.
  Poste([this, fin = std::move(fin)] {
    if (fin) fin();
    RemovePropW(static_cast<HWND>(fenetre_.load()), L"boucle");
    boucle_.reset();
    PostQuitMessage(0);
  });
  fil_.join();
}

}  // namespace melo::bureau
