#pragma once
// Reading the script directives shared by the scenario runner and the
// desktop program's script runner.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace melo::sim {

struct ErreurScript : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a directive's words one at a time; TEXT is what is left after the
// words and one space, taken as it stands.
class Lecture {
 public:
  explicit Lecture(const std::string& l) : l_(l) {}
  std::string Mot() {
    size_t fin = l_.find(' ', p_);
    std::string m = l_.substr(p_, fin == std::string::npos ? std::string::npos : fin - p_);
    p_ = fin == std::string::npos ? l_.size() : fin + 1;
    return m;
  }
  std::string Reste() const { return l_.substr(p_); }
  bool Fini() const { return p_ >= l_.size(); }
  // After the last word of `verbe`: nothing may be left.
  void Termine(const std::string& verbe) const {
    if (!Fini()) throw ErreurScript("unexpected argument to " + verbe);
  }

 private:
  const std::string& l_;
  size_t p_ = 0;
};

inline double Secondes(const std::string& t) {
  if (t.empty()) throw ErreurScript("missing number of seconds");
  size_t fin = 0;
  double v = 0;
  try {
    v = std::stod(t, &fin);
  } catch (...) {
    throw ErreurScript("bad number of seconds: " + t);
  }
  if (fin != t.size() || v < 0 || v > 1e7) throw ErreurScript("bad number of seconds: " + t);
  return v;
}

// `console volume N`: 0 to 100.
inline int Volume(const std::string& t) {
  size_t fin = 0;
  int v = -1;
  try {
    v = std::stoi(t, &fin);
  } catch (...) {
  }
  if (fin != t.size() || v < 0 || v > 100) throw ErreurScript("console volume takes 0 to 100");
  return v;
}

// A line number of a window's list: 0 or more.
inline int Numero(const std::string& t, const std::string& directive) {
  size_t fin = 0;
  int n = 0;
  try {
    n = std::stoi(t, &fin);
  } catch (...) {
    fin = 0;
  }
  if (t.empty() || fin != t.size() || n < 0) throw ErreurScript(directive + " takes a line number");
  return n;
}

// `console ACTION on|off`.
inline bool SurOff(const std::string& action, const std::string& t) {
  if (t != "on" && t != "off") throw ErreurScript("console " + action + " takes on or off");
  return t == "on";
}

inline int64_t Ms(double secondes) { return static_cast<int64_t>(secondes * 1000 + 0.5); }

}  // namespace melo::sim
