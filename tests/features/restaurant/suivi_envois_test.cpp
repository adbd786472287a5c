// The record of the order changes not yet accepted: what a send carries, what its acceptance
// forgets, and what it keeps (an edit made during the send, fields a waiter may not send).
#include "features/restaurant/restaurant.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/suivi_envois.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {
namespace {

// The fields a waiter's order may carry: after a restart, his unsent order sends exactly these.
// Discount and tip are missing because they need the right to take payment.
const QStringList kOuverture{u"table"_s, u"couverts"_s, u"nom_client"_s, u"statut"_s};
// envoyes() walks this list, so the expected lists in the cases must follow its order.
const QStringList kChamps{u"table"_s, u"couverts"_s, u"nom_client"_s, u"statut"_s, u"remise"_s, u"pourboire"_s};

// The order is c1 at table t1 in every test, so notes made under "c1" apply to it. synced tells
// whether the server already has the order.
CommandeAvecLignes commande(bool synced, QString statut = u"OUVERTE"_s, QString paiementsJson = {},
                            std::vector<Local::LocalLigneCommande> lignes = {})
{
    Local::LocalCommandeTable c;
    c.id = u"c1"_s;
    c.tableId = u"t1"_s;
    c.synced = synced;
    c.statut = std::move(statut);
    c.paiementsJson = std::move(paiementsJson);
    return {c, std::move(lignes)};
}

// Asks the send about each known field. A field outside kChamps would go unseen.
QStringList envoyes(const Remote::EnvoiCommande &envoi)
{
    QStringList champs;
    for (const QString &champ : kChamps) {
        if (envoi.envoie(champ))
            champs << champ;
    }
    return champs;
}

TEST(SuiviEnvois, ViderOublieChaqueCommande)
{
    // This test works on the shared instance, the one the application uses; the tests below each
    // build their own.
    suiviEnvois().noter(QStringLiteral("c1"), QStringLiteral("statut"));
    suiviEnvois().noter(QStringLiteral("c1"), QStringLiteral("remise"));
    suiviEnvois().noter(QStringLiteral("c2"), QStringLiteral("couverts"));
    EXPECT_EQ(suiviEnvois().champsChanges(QStringLiteral("c1")), (QSet<QString>{"statut", "remise"}));
    // An order without notes gives nullopt, not an empty set.
    EXPECT_FALSE(suiviEnvois().champsChanges(QStringLiteral("c3")));

    suiviEnvois().vider();
    EXPECT_FALSE(suiviEnvois().champsChanges(QStringLiteral("c1")));
    EXPECT_FALSE(suiviEnvois().champsChanges(QStringLiteral("c2")));
    // A second emptying finds nothing to forget and must simply pass.
    suiviEnvois().vider();
}

TEST(SuiviEnvois, WhatASendCarries)
{
    // With no notes, synced decides what goes. An order the server lacks sends every field its
    // sender may send, while one it already has sends none, since nothing says that a field
    // changed.
    struct Cas {
        const char *nom;
        QStringList notes; // none noted: a restart
        bool synced;
        QString statut;
        // encaisse is the right to take payment, false for a waiter. prudent is the cautious send,
        // which holds back discount, tip and a paid or cancelled status.
        bool encaisse, prudent;
        QStringList envoyes;
    };
    const std::vector<Cas> cas{
        {"a fresh order from the till", kOuverture, false, u"OUVERTE"_s, true, false, kOuverture},
        {"after a restart, an unsent order sends what it may", {}, false, u"OUVERTE"_s, true, false, kChamps},
        {"after a restart, a waiter's unsent order", {}, false, u"OUVERTE"_s, false, false, kOuverture},
        {"after a restart, a sent order with new lines sends no field", {}, true, u"OUVERTE"_s, true, false, {}},
        {"a waiter never sends discount or tip", {u"remise"_s, u"pourboire"_s, u"couverts"_s}, false, u"OUVERTE"_s,
         false, false, {u"couverts"_s}},
        {"a cautious send keeps discount and tip", {u"remise"_s, u"pourboire"_s}, false, u"ADDITION"_s, true, true,
         {}},
        {"a cautious send keeps a status in progress", {u"statut"_s}, false, u"ADDITION"_s, true, true, {u"statut"_s}},
        {"a cautious send drops a paid status", {u"statut"_s}, false, u"PAYEE"_s, true, true, {}},
        {"a cautious send drops a cancelled status", {u"statut"_s}, false, u"ANNULEE"_s, true, true, {}},
        {"a paid status goes on a normal send", {u"statut"_s}, true, u"PAYEE"_s, true, false, {u"statut"_s}},
    };
    for (const Cas &c : cas) {
        // A new record for each case, so notes left over from one cannot reach the next.
        SuiviEnvois suivi;
        // The restart cases must not touch the record at all: they stand for an order it has never
        // heard of.
        if (!c.notes.isEmpty())
            suivi.noter(u"c1"_s, c.notes);
        const auto envoi = suivi.preparer(commande(c.synced, c.statut), c.encaisse, c.prudent);
        EXPECT_EQ(envoyes(envoi), c.envoyes) << c.nom;

        suivi.envoye(envoi);
        // What must survive the acceptance is the notes minus the fields sent. For the waiter who
        // noted discount, tip and covers, only covers goes, so discount and tip stay for a later
        // send by someone who may send them.
        QStringList restent = c.notes;
        for (const QString &champ : c.envoyes)
            restent.removeAll(champ);
        const auto notes = suivi.champsChanges(u"c1"_s);
        EXPECT_EQ(notes.value_or(QSet<QString>{}), QSet<QString>(restent.cbegin(), restent.cend()))
            << c.nom << ": a field left out stays noted";
        // When the last note goes, the order's entry goes with it: the answer is nullopt and not
        // an empty set.
        EXPECT_EQ(notes.has_value(), !restent.isEmpty()) << c.nom;
    }
}

TEST(SuiviEnvois, AnEditDuringTheSendStaysNoted)
{
    SuiviEnvois suivi;
    suivi.noter(u"c1"_s, kOuverture);
    suivi.noterDeplacement({u"l1"_s, u"l2"_s});
    Local::LocalLigneCommande l1, l2;
    l1.id = u"l1"_s;
    l2.id = u"l2"_s;
    // The send is a snapshot: it remembers which notes and which moved lines it took, so that its
    // acceptance clears those and nothing newer.
    const auto envoi = suivi.preparer(commande(false, u"OUVERTE"_s, {}, {l1, l2}), true);
    EXPECT_EQ(envoi.lignesDeplacees.keys().size(), 2);

    // Covers and line l2 change again while the send is under way. Its acceptance clears the other
    // three fields and l1, but these two carry a newer note and must go again, or the last edit
    // would never reach the server.
    suivi.noter(u"c1"_s, u"couverts"_s);
    suivi.noterDeplacement({u"l2"_s});
    suivi.envoye(envoi);
    EXPECT_EQ(suivi.champsChanges(u"c1"_s), QSet<QString>{u"couverts"_s});

    const auto suivant = suivi.preparer(commande(false, u"OUVERTE"_s, {}, {l1, l2}), true);
    EXPECT_EQ(envoyes(suivant), QStringList{u"couverts"_s});
    EXPECT_EQ(suivant.lignesDeplacees.keys(), QList<QString>{u"l2"_s}) << "moved again during the send";
}

TEST(SuiviEnvois, PaymentsGoOnceAndNeverBack)
{
    // The order's text lists all three payments throughout the test. Only the record knows which
    // of them the server already has.
    const QString paiements = Remote::PaiementPartiel::ecrire(
        {{.id = u"p1"_s, .montant = 1000}, {.id = u"p2"_s, .montant = 2000}, {.id = u"p3"_s, .montant = 500}});
    auto ids = [](const Remote::EnvoiCommande &envoi) {
        QStringList liste;
        for (const auto &p : envoi.paiements())
            liste << p.id;
        return liste;
    };
    SuiviEnvois suivi;
    suivi.paiementsConnus(u"c1"_s, {u"p2"_s}); // came from the server
    // p2 is known to the server, so p1 and p3 are left to send.
    const auto envoi = suivi.preparer(commande(false, u"ADDITION"_s, paiements), true);
    EXPECT_EQ(ids(envoi), (QStringList{u"p1"_s, u"p3"_s}));
    // Neither a waiter nor a cautious send carries payments. These two calls only prepare and are
    // never accepted, so the payments remain due.
    EXPECT_TRUE(ids(suivi.preparer(commande(false, u"ADDITION"_s, paiements), false)).isEmpty()) << "a waiter";
    EXPECT_TRUE(ids(suivi.preparer(commande(false, u"ADDITION"_s, paiements), true, true)).isEmpty()) << "cautious";

    // Acceptance makes p1 and p3 known too, so the same order sent again carries no payment and
    // none is recorded twice.
    suivi.envoye(envoi);
    EXPECT_TRUE(ids(suivi.preparer(commande(false, u"ADDITION"_s, paiements), true)).isEmpty());
}

TEST(SuiviEnvois, EmptyingKeepsTheCounter)
{
    SuiviEnvois suivi;
    suivi.noter(u"c1"_s, u"couverts"_s);
    // Prepared before the emptying and accepted after it, like an answer that comes back late.
    const auto ancien = suivi.preparer(commande(false), true);
    suivi.vider();
    EXPECT_FALSE(suivi.champsChanges(u"c1"_s));

    suivi.noter(u"c1"_s, u"couverts"_s);
    // champsNotes gives each field the number of its note. If the count began again after an
    // emptying, the new note could get the same number as the old one, and the late acceptance
    // would erase a change that was never sent.
    const qint64 avant = ancien.champsNotes->value(u"couverts"_s);
    const qint64 apres = suivi.preparer(commande(false), true).champsNotes->value(u"couverts"_s);
    EXPECT_GT(apres, avant);
    suivi.envoye(ancien);
    EXPECT_EQ(suivi.champsChanges(u"c1"_s), QSet<QString>{u"couverts"_s}) << "a send from before is no match";
}

} // namespace
} // namespace Kovalu::Restaurant
