/*
 * Parses and builds the one-line messages. Verbs without a number keep all text after the first
 * space as reste. Numbered verbs need a decimal number right after the space, then either nothing
 * or a space and the rest. Unknown verbs give no message.
 */
#include "playback/ProtocoleLecteur.h"

#include <charconv>
#include <set>

namespace melo::protocole {

namespace {

const std::set<std::string, std::less<>> kAvecNumero = {"play", "error", "playing", "pos", "end"};
const std::set<std::string, std::less<>> kSansNumero = {"ready", "stop", "volume", "quit"};

}  // namespace

std::optional<Message> Analyse(const std::string& ligne) {
  std::string_view l(ligne);
  // A trailing CR is dropped, so lines ending in CRLF parse like LF lines.
  if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  const size_t espace = l.find(' ');
  Message m;
  m.verbe = std::string(l.substr(0, espace));
  const std::string_view suite = espace == std::string_view::npos ? std::string_view() : l.substr(espace + 1);
  if (kSansNumero.count(m.verbe)) {
    m.reste = std::string(suite);
    return m;
  }
  if (!kAvecNumero.count(m.verbe)) return std::nullopt;
  // For example, "pos 4 01:23" gives numero 4 and reste "01:23".
  const auto [fin, ec] = std::from_chars(suite.data(), suite.data() + suite.size(), m.numero);
  if (ec != std::errc() || fin == suite.data()) return std::nullopt;
  std::string_view reste = suite.substr(static_cast<size_t>(fin - suite.data()));
  // A number glued to other text, such as "pos 4x", is rejected.
  if (!reste.empty() && reste.front() != ' ') return std::nullopt;
  if (!reste.empty()) reste.remove_prefix(1);
  m.reste = std::string(reste);
  return m;
}

std::string Ligne(const std::string& verbe, long numero, const std::string& reste) {
  std::string l = verbe + ' ' + std::to_string(numero);
  // With an empty rest there is no trailing space, so the line is just "end 4".
  if (!reste.empty()) l += ' ' + reste;
  return l;
}

std::string Ligne(const std::string& verbe) { return verbe; }

}  // namespace melo::protocole
