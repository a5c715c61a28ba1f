#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/LignesChat.h"

namespace melo {
namespace {

std::vector<std::string> Toutes(std::string_view texte) {
  std::vector<std::string> r;
  LignesARebours lignes(texte);
  std::string_view l;
  while (lignes.Suivante(l)) r.emplace_back(l);
  return r;
}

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

TEST(LignesChat, DerniereLigneComplete) {
  EXPECT_EQ(DerniereLigneComplete(""), "");
  EXPECT_EQ(DerniereLigneComplete("a\r\nb\r\nen cours"), "b");
  EXPECT_EQ(DerniereLigneComplete("a\r\n\r\n"), "");
}

TEST(LignesChat, LignesDepuis) {
  struct Cas {
    std::string texte, vue;
    size_t max;
    bool complete, retrouvee;
    std::string derniere;
    std::vector<std::string> lignes;
  };
  const Cas cas[] = {
      {"a\r\nb\r\nc\r\nd\r\n", "a", 300, true, true, "d", {"b", "c", "d"}},
      {"a\r\nb\r\n", "b", 300, true, true, "b", {}},
      // the newest occurrence of the last line seen counts
      {"x\r\na\r\nx\r\nb\r\n", "x", 300, true, true, "b", {"b"}},
      // not found: the chat was cleared
      {"b\r\nc\r\n", "a", 300, true, false, "c", {}},
      // exactly max new lines, then one too many
      {"a\r\nb\r\nc\r\n", "a", 2, true, true, "c", {"b", "c"}},
      {"a\r\nb\r\nc\r\nd\r\n", "a", 2, true, false, "d", {}},
      {"pas de ligne", "a", 300, false, false, "", {}},
      {"", "", 300, false, false, "", {}},
      {"\r\na\r\n", "", 300, true, true, "a", {"a"}},
  };
  for (const Cas& c : cas) {
    NouvellesLignes n = LignesDepuis(c.texte, c.vue, c.max);
    EXPECT_EQ(n.complete, c.complete) << c.texte;
    EXPECT_EQ(n.retrouvee, c.retrouvee) << c.texte;
    EXPECT_EQ(n.derniere, c.derniere) << c.texte;
    EXPECT_EQ(std::vector<std::string>(n.lignes.begin(), n.lignes.end()), c.lignes) << c.texte;
  }
}

TEST(LignesChat, NouvellesLignesDUnLongHistorique) {
  std::string texte;
  for (int i = 0; i < 100000; ++i) texte += "Bob  : ligne " + std::to_string(i) + "\r\n";
  NouvellesLignes n = LignesDepuis(texte, "Bob  : ligne 99996", 300);
  ASSERT_TRUE(n.retrouvee);
  EXPECT_EQ(std::vector<std::string>(n.lignes.begin(), n.lignes.end()),
            (std::vector<std::string>{"Bob  : ligne 99997", "Bob  : ligne 99998", "Bob  : ligne 99999"}));
}

}  // namespace
}  // namespace melo
