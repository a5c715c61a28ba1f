// The bot's own room-link code (attach, lines, private messages, talk) on the
// demonstration room through the Qt window operations.
#include "desktop/qt/SalleDemo.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <vector>

#include "fixtures/PlateformeFactice.h"
#include "roomlink/LignesSalle.h"
#include "roomlink/qt/SystemeFenetresQt.h"

namespace melo {
namespace {

using fixtures::DialoguesFactices;
using fixtures::FtpFactice;
using fixtures::HorlogeFactice;
using fixtures::LecteurFactice;

// Members are built in declaration order, so each clock sits above what takes it by reference. The
// room has its own virtual clock, which the tests move, apart from the bot's loop `boucle`, which
// no test moves. The bot drives the room through the Qt window operations and the fixture player,
// dialogs, clock and FTP, with the temporary directory as its folder.
struct Banc {
  BoucleVirtuelle boucleSalle;  // the room's clock, moved by the test
  SalleDemo salle{boucleSalle};
  BoucleVirtuelle boucle;
  SystemeFenetresQt fenetres;
  LecteurFactice lecteur;
  DialoguesFactices dialogues;
  HorlogeFactice horloge;
  FtpFactice ftp;
  Melorama bot{Plateforme{boucle, fenetres, lecteur, dialogues, horloge, ftp, std::filesystem::temp_directory_path()}};
  std::vector<std::string> evenements;

  Banc() {
    // Every event the room reports is kept in order, so a test can compare the whole sequence,
    // including that nothing was added.
    salle.Evenement = [this](const std::string& e) { evenements.push_back(e); };
    salle.move(50, 50);
    salle.show();
  }
  // The attach form's drag, dropped at `point`.
  bool Attache(QPoint point) {
    // The cursor moves between the press and a single tick of the form's timer, so that tick sees
    // the target. The release's result tells whether the drop attached the room.
    bot.attache.BoutonEnfonce();
    QCursor::setPos(point);
    bot.attache.Timer1_Timer();
    return bot.attache.BoutonRelache();
  }
  LiaisonSalle& L() { return bot.salle; }
  // This reads the widget itself, converted to the ANSI code page, so its lines end in "\n" where
  // the link's LitTexteChat gives "\r\n".
  std::string ChatAffiche() { return AnsiDepuisQt(static_cast<QPlainTextEdit*>(salle.Chat())->toPlainText()); }
};

TEST(SalleDemo, AttachesOnTheTitleStripNotOnTheChat) {
  Banc b;
  // A drop on the chat fails, but the link is still left holding the chat's handle as its room
  // window.
  EXPECT_FALSE(b.Attache(b.salle.PointChat()));
  EXPECT_EQ(b.L().FenetreSalle, b.fenetres.Handle(b.salle.Chat()));  // the rich edit, not its viewport
  ASSERT_TRUE(b.Attache(b.salle.PointTitre()));
  EXPECT_EQ(b.L().FenetreSalle, b.fenetres.Handle(b.salle.Conteneur()));
  EXPECT_EQ(b.L().FenetreChat, b.fenetres.Handle(b.salle.Chat()));
  const auto boutons = b.salle.Conteneur()->findChildren<QPushButton*>();
  // The room has nine buttons in creation order: the send button is the first, and the two talk
  // buttons are the eighth and ninth. A search after the ninth finds nothing.
  ASSERT_EQ(boutons.size(), 9);
  EXPECT_EQ(b.fenetres.Widget(b.L().BoutonEnvoi), boutons[0]);
  EXPECT_EQ(b.fenetres.Widget(b.L().BoutonParler), boutons[7]);
  EXPECT_EQ(b.fenetres.Widget(b.L().BoutonParler2), boutons[8]);
  EXPECT_EQ(b.fenetres.EnfantSuivant(b.L().FenetreSalle, b.L().BoutonParler2, "Button"), 0u);
}

TEST(SalleDemo, TheBotsLinesEnterTheChatAndPrivateMessagesDoNot) {
  Banc b;
  ASSERT_TRUE(b.Attache(b.salle.PointTitre()));
  b.L().EnvoieLigne("hello");
  // A line shows the pseudonym, two spaces, a colon and the text, and ends in CRLF.
  EXPECT_EQ(b.L().LitTexteChat(), "Robot  : hello\r\n");
  // The private message is reported as an event but adds nothing to the chat. A new pseudonym is
  // used for later lines, and Windows-1252 bytes pass through unchanged.
  b.L().Sendperso("Bob", "psst");
  b.salle.FixePseudoRobot("Zo\xE9");
  b.L().EnvoieLigne("caf\xE9 \x80");
  EXPECT_EQ(b.L().LitTexteChat(), "Robot  : hello\r\nZo\xE9  : caf\xE9 \x80\r\n");
  EXPECT_EQ(b.evenements, (std::vector<std::string>{"ROOM hello", "PM Bob psst", "ROOM caf\xE9 \x80"}));
  EXPECT_EQ(b.fenetres.LitTexte(b.L().ZoneSaisie, 100), "");  // sent: the input line is empty again

  // Emptied, then appended to: the widget shows the model's text.
  b.salle.Efface();
  // After Efface, the chat read through the link equals the model's text, with only the appended
  // action line.
  b.salle.AjouteLigne(*LigneAction("join", "Bob", "", "Robot"));
  EXPECT_EQ(b.L().LitTexteChat(), "Join: Bob\r\n");
  EXPECT_EQ(b.L().LitTexteChat(), b.salle.Modele().TexteChat());
}

// The panel's buttons make the lines of the scenario directives.
TEST(SalleDemo, ThePanelActsAsAnotherUser) {
  Banc b;
  b.salle.findChild<QLineEdit*>("Pseudo")->setText(QString::fromUtf8("Zoé"));
  b.salle.findChild<QLineEdit*>("Texte")->setText("$A1");
  b.salle.findChild<QPushButton*>("BoutonDire")->click();
  b.salle.findChild<QPushButton*>("BoutonBloque")->click();
  b.salle.findChild<QPushButton*>("BoutonRefuseAudio")->click();
  // "Zoé" typed as UTF-8 comes out as byte E9. The widget ends lines with "\n" and the model with
  // "\r\n".
  EXPECT_EQ(b.ChatAffiche(),
            "Zo\xE9  : $A1\nZo\xE9 blocked Robot microphone\nYour audio channel is blocked by the room operator\n");
  EXPECT_EQ(b.salle.Modele().TexteChat(),
            "Zo\xE9  : $A1\r\nZo\xE9 blocked Robot microphone\r\nYour audio channel is blocked by the room operator\r\n");
  b.salle.findChild<QPushButton*>("BoutonParle")->click();
  EXPECT_TRUE(b.salle.Modele().AutreParle());
  b.salle.findChild<QPushButton*>("BoutonEfface")->click();
  EXPECT_EQ(b.ChatAffiche(), "");
}

TEST(SalleDemo, TalkButtonsFollowWhoTalks) {
  Banc b;
  ASSERT_TRUE(b.Attache(b.salle.PointTitre()));
  SystemeFenetres& f = b.fenetres;
  EXPECT_TRUE(f.EstActive(b.L().BoutonParler) && f.EstActive(b.L().BoutonParler2));
  // While the bot talks, its first talk button stays enabled and the second is disabled.
  b.L().PrendMicro();
  EXPECT_TRUE(b.L().MicroPris);
  EXPECT_TRUE(f.EstActive(b.L().BoutonParler));
  EXPECT_FALSE(f.EstActive(b.L().BoutonParler2));
  b.L().LibereMicro();
  EXPECT_FALSE(b.L().MicroOccupe());
  EXPECT_EQ(b.evenements, (std::vector<std::string>{"TALK on", "TALK off"}));

  // Bob talks for 1000 ms on the room's clock.
  b.salle.Parle("Bob", 1000);  // another user: both disabled, presses do nothing
  EXPECT_FALSE(f.EstActive(b.L().BoutonParler));
  EXPECT_FALSE(f.EstActive(b.L().BoutonParler2));
  b.L().PrendMicro();
  EXPECT_FALSE(b.L().MicroPris);
  // A press while another user talks does not take the microphone; it starts the bot's
  // AttenteMicro timer instead.
  EXPECT_TRUE(b.bot.minuteries.AttenteMicro->Actif());
  // Advancing only the room's clock ends Bob's turn. The bot's loop never ticked, so no new TALK
  // event appears.
  b.boucleSalle.Avance(1000);
  EXPECT_FALSE(b.L().MicroOccupe());
  EXPECT_EQ(b.evenements.size(), 2u);
}

TEST(SalleDemo, AClosedRoomIsAVanishedWindow) {
  Banc b;
  ASSERT_TRUE(b.Attache(b.salle.PointTitre()));
  b.L().EnvoieLigne("hello");
  // Once closed, the room's widgets are gone and the link reads an empty chat. A closed room
  // counts as a busy microphone, and sends or mic requests make no events.
  b.salle.close();
  EXPECT_EQ(b.salle.Conteneur(), nullptr);
  EXPECT_EQ(b.salle.Chat(), nullptr);
  EXPECT_EQ(b.L().LitTexteChat(), "");
  EXPECT_TRUE(b.L().MicroOccupe());
  b.L().EnvoieLigne("encore");
  b.L().PrendMicro();
  EXPECT_EQ(b.evenements, std::vector<std::string>{"ROOM hello"});
  EXPECT_EQ(b.fenetres.EnfantSuivant(b.L().FenetreSalle, 0, "Button"), 0u);
  b.salle.AjouteLigne("Join: Bob");  // the script runner may still act: nothing happens
  b.salle.Ferme();
}

}  // namespace
}  // namespace melo
