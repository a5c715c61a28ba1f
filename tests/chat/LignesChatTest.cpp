/*
 * Tests the chat-text helpers. LignesARebours walks CR LF-ended lines newest first, and
 * DerniereLigneComplete gives the newest complete line. RepereAuBout takes a place (avant, fin,
 * lignesEntieres) at the end of a text, and LignesDepuis finds that place in a later text and
 * returns the lines after it. Cases cover the client dropping its oldest lines, runs of identical
 * lines, a cleared chat, and a max beyond which the place counts as lost.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/LignesChat.h"

namespace melo {
namespace {

// Collects lines in the order Suivante yields them, newest first, until it returns false.
std::vector<std::string> Toutes(std::string_view texte) {
  std::vector<std::string> r;
  LignesARebours lignes(texte);
  std::string_view l;
  while (lignes.Suivante(l)) r.emplace_back(l);
  return r;
}

// Only a CR LF pair ends a line; a trailing piece without one is skipped. For example,
// "a\r\r\n\n\r\n" splits into "a\r" and "\n", reported newest first.
TEST(LignesChat, LignesARebours) {
  struct Cas {
    std::string texte;
    std::vector<std::string> lignes;  // newest first
  };
  const Cas cas[] = {
      {"", {}},
      {"pas de fin", {}},
      {"\r\n", {""}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a"}},  // the piece after the last CR LF is not a line yet
      {"a\r\nb\r\nc\r\n", {"c", "b", "a"}},
      {"a\r\n\r\nb\r\n", {"b", "", "a"}},
      {"a\rb\nc\r\n", {"a\rb\nc"}},  // a lone CR or LF does not end a line
      {"a\r\r\n\n\r\n", {"\n", "a\r"}},
  };
  for (const Cas& c : cas) EXPECT_EQ(Toutes(c.texte), c.lignes) << c.texte;
}

// An empty final line gives "", the same as having no line at all.
TEST(LignesChat, DerniereLigneComplete) {
  EXPECT_EQ(DerniereLigneComplete(""), "");
  EXPECT_EQ(DerniereLigneComplete("a\r\nb\r\nen cours"), "b");
  EXPECT_EQ(DerniereLigneComplete("a\r\n\r\n"), "");
}

std::string Repete(const std::string& ligne, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += ligne;
  return r;
}

// Lines "l<debut>" to "l<fin - 1>", each with its CR LF.
std::string Numerotees(int debut, int fin) {
  std::string r;
  for (int i = debut; i < fin; ++i) r += "l" + std::to_string(i) + "\r\n";
  return r;
}

// Whenever the place is not found, no lines come back. More new lines than max also count as not
// found: "one too many" has three new lines with max 2. A drop that cuts inside a line ("ab"
// becoming "b") cannot be matched.
TEST(LignesChat, LignesDepuis) {
  struct Cas {
    const char* quoi;
    std::string lu, texte;  // the text the place was taken in, the text now
    size_t max;
    bool complete, retrouvee;
    std::vector<std::string> lignes;
  };
  const std::string z(5000, 'z');
  const Cas cas[] = {
      {"lines added", "a\r\n", "a\r\nb\r\nc\r\nd\r\n", 300, true, true, {"b", "c", "d"}},
      {"nothing new", "a\r\nb\r\n", "a\r\nb\r\n", 300, true, true, {}},
      {"the line read last, typed again", "x\r\na\r\nx\r\n", "x\r\na\r\nx\r\nx\r\n", 300, true, true, {"x"}},
      {"a piece without CR LF is no line yet", "a\r\n", "a\r\nb\r\nc", 300, true, true, {"b"}},
      {"thousands of equal lines", Repete("Bob  : $att\r\n", 5000), Repete("Bob  : $att\r\n", 5002), 300, true,
       true, {"Bob  : $att", "Bob  : $att"}},
      {"the chat was empty", "", "\r\na\r\n", 300, true, true, {"", "a"}},
      {"cleared", "a\r\nb\r\n", "c\r\n", 300, true, false, {}},
      {"cleared, then longer than before", "a\r\nb\r\n", "c\r\nd\r\ne\r\nf\r\n", 300, true, false, {}},
      {"exactly max new lines", "a\r\n", "a\r\nb\r\nc\r\n", 2, true, true, {"b", "c"}},
      {"one too many", "a\r\n", "a\r\nb\r\nc\r\nd\r\n", 2, true, false, {}},
      {"no complete line", "a\r\n", "pas de ligne", 300, false, false, {}},
      {"empty", "a\r\n", "", 300, false, false, {}},
      // the client drops its oldest lines
      {"dropped before the lines kept", Numerotees(0, 12), Numerotees(2, 12) + "n\r\nn\r\n", 300, true, true,
       {"n", "n"}},
      {"dropped into the lines kept", "a\r\nb\r\nc\r\n", "b\r\nc\r\nd\r\n", 300, true, true, {"d"}},
      {"dropped, equal lines", "a\r\nx\r\nb\r\nx\r\n", "b\r\nx\r\nc\r\nx\r\n", 300, true, true, {"c", "x"}},
      {"dropped, nothing new", Numerotees(0, 12), Numerotees(3, 12), 300, true, true, {}},
      {"dropped in the middle of a line", "ab\r\nc\r\n", "b\r\nc\r\nd\r\n", 300, true, false, {}},
      {"dropped, more new lines than max", Numerotees(0, 12), Numerotees(6, 12) + Numerotees(20, 23), 2, true,
       false, {}},
      {"every line read dropped", "a\r\nb\r\n", "c\r\nd\r\n", 300, true, false, {}},
      {"a line longer than what the place keeps", z + "\r\n", z + "\r\nn\r\n", 300, true, true, {"n"}},
      {"the same, dropped", "a\r\n" + z + "\r\n", z + "\r\nn\r\n", 300, true, true, {"n"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // The place is taken from the earlier text c.lu, as a poll would have left it.
    NouvellesLignes n = LignesDepuis(c.texte, RepereAuBout(c.lu), c.max);
    EXPECT_EQ(n.complete, c.complete);
    EXPECT_EQ(n.retrouvee, c.retrouvee);
    EXPECT_EQ(std::vector<std::string>(n.lignes.begin(), n.lignes.end()), c.lignes);
    // Found or not, the next poll starts after the newest line.
    if (n.complete) {
      EXPECT_EQ(LignesDepuis(c.texte, n.repere, c.max).lignes.size(), 0u);
    }
  }
}

// avant holds only complete lines, so "partie" is left out, and fin is the offset just past the
// last CR LF.
TEST(LignesChat, RepereGardeLesDernieresLignesDansSaLimite) {
  EXPECT_EQ(RepereAuBout(Numerotees(0, 20) + "partie").avant, Numerotees(0, 20));
  EXPECT_EQ(RepereAuBout(Numerotees(0, 20)).fin, Numerotees(0, 20).size());
  // lines "l1000" to "l1999" take 7 bytes each: 585 of them fit
  EXPECT_EQ(RepereAuBout(Numerotees(1000, 2000)).avant, Numerotees(1415, 2000));
  const RepereChat longue = RepereAuBout("a\r\n" + std::string(5000, 'z') + "\r\n");
  // A line longer than kOctets is kept as its last kOctets bytes, CR LF included, and
  // lignesEntieres turns false.
  EXPECT_EQ(longue.avant, std::string(RepereChat::kOctets - 2, 'z') + "\r\n");
  EXPECT_FALSE(longue.lignesEntieres);
  EXPECT_EQ(RepereAuBout("pas de ligne").fin, 0u);
}

TEST(LignesChat, NouvellesLignesDUnLongHistorique) {
  std::string texte;
  for (int i = 0; i < 100000; ++i) texte += "Bob  : ligne " + std::to_string(i) + "\r\n";
  // The place is taken just before "Bob  : ligne 99997", so exactly the three newest lines come
  // out of 100000.
  const RepereChat lu = RepereAuBout(std::string_view(texte).substr(0, texte.rfind("Bob  : ligne 99997")));
  NouvellesLignes n = LignesDepuis(texte, lu, 300);
  ASSERT_TRUE(n.retrouvee);
  EXPECT_EQ(std::vector<std::string>(n.lignes.begin(), n.lignes.end()),
            (std::vector<std::string>{"Bob  : ligne 99997", "Bob  : ligne 99998", "Bob  : ligne 99999"}));
}

}  // namespace
}  // namespace melo
