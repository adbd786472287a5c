// The restaurant's order store on a real database file: the orders with their lines as the
// screens read them, what goes to the server and its confirmation by rev, moving lines to another
// order, folding in the server's copy, and deleting old finished orders.
#include "base_locale.h"

#include "data/local/restaurant_operations.h"
#include "data/local/suivi_commandes.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Kovalu::Local;
using Kovalu::Testing::BaseLocale;
using Kovalu::Testing::TempDir;

namespace {

namespace Ops = OperationsRestaurant;
using Ops::CommandeLignes;
using Ops::FiltreCommandes;

// The store joins payment texts through the caller; the union keeps the first of each id.
QString reunirParId(const QString &locaux, const QString &serveur)
{
    // Local payments are read first, so for an id on both sides the local amount stays. Local p1
    // and p2 (9) joined with server p2 (1) give p1 and p2 (9).
    QJsonArray reunis;
    QSet<QString> vus;
    for (const QString &texte : {locaux, serveur}) {
        // Text that is empty or not valid JSON parses to a null document, whose array is empty, so
        // that side simply adds nothing.
        for (const QJsonValue &p : QJsonDocument::fromJson(texte.toUtf8()).array()) {
            // toString() gives an empty string for an id that is a number. The payment with id 3
            // in the fold test is therefore seen under the empty key.
            const QString id = p.toObject().value(u"id"_qs).toString();
            if (!vus.contains(id)) {
                vus.insert(id);
                reunis.append(p);
            }
        }
    }
    // The compact form, with the keys of each object sorted by Qt, lets the tests compare the
    // stored payments as exact text.
    return QString::fromUtf8(QJsonDocument(reunis).toJson(QJsonDocument::Compact));
}

// The tests' own rule for an order in progress, kept apart from the store's code. Whatever is
// neither OUVERTE nor ADDITION counts as finished and is expected to have a closing time.
bool commandeEnCoursDeTest(const QString &statut)
{
    return statut == u"OUVERTE"_qs || statut == u"ADDITION"_qs;
}

class RestaurantOperationsTest : public testing::Test {
protected:
    RestaurantOperationsTest() : base(dossier.filePath(u"kovalu.db"_qs)) {}

    // Opens an order through the store, so it starts unsent at rev 1. The minutes are counted from
    // debut, and a negative number opens it earlier.
    void commande(const QString &id, const QString &statut = u"OUVERTE"_qs, int minutes = 0,
                  const QString &boutique = u"b1"_qs)
    {
        auto c = LocalCommandesTableCompanion::insert(id, boutique, debut.addSecs(60 * minutes));
        c.statut = statut;
        Ops::ouvrirCommande(base.r(), c);
    }
    // Adds a line to an order that is already open. The minutes set its creation time, which
    // decides its place among the lines of the order.
    void ligne(const QString &id, const QString &commandeId, const QString &statut = u"A_ENVOYER"_qs, int minutes = 0)
    {
        auto l = LocalLignesCommandeCompanion::insert(id, commandeId, u"Garba"_qs, 1000, debut.addSecs(60 * minutes));
        l.statut = statut;
        Ops::ajouterLigne(base.r(), l);
    }
    // Writes each order as its id followed by its line ids, such as "c1[l1,l2]", or "vide[]"
    // without lines. The sequence is kept, so one comparison checks content and order together.
    QStringList ids(const std::vector<CommandeLignes> &commandes)
    {
        QStringList liste;
        for (const auto &c : commandes) {
            QStringList lignes;
            for (const auto &l : c.lignes)
                lignes << l.id;
            liste << c.commande.id + u'[' + lignes.join(u',') + u']';
        }
        return liste;
    }
    qint64 synced(const QString &table, const QString &id)
    {
        // SQL parameters can bind values but not table names, so the table is joined into the text
        // and only the id is bound.
        return base.entier(u"SELECT synced AS n FROM "_qs + table + u" WHERE id = ?"_qs, {id});
    }
    // Folds a server copy into shop b1 and gives the whole result, for the tests that look at the
    // closing flags or the unbilled lines.
    Ops::CommandeFusionnee fusion(const QJsonObject &objet)
    {
        return Ops::fusionnerCommandeServeur(base.r(), u"b1"_qs, objet, reunirParId, QDateTime::currentDateTime());
    }
    // The same fold, reduced to the ids of the payments the server's copy holds.
    QStringList fusionner(const QJsonObject &objet)
    {
        return Ops::fusionnerCommandeServeur(base.r(), u"b1"_qs, objet, reunirParId, QDateTime::currentDateTime()).paiements;
    }

    // Declared before base, which opens its file in this directory and must be destroyed first.
    TempDir dossier;
    BaseLocale base;
    // Read once per fixture, one hour in the past, so all the times of a test are offsets from a
    // single instant.
    const QDateTime debut = QDateTime::currentDateTime().addSecs(-3600);
};

TEST_F(RestaurantOperationsTest, OrdersComeWithTheirLinesInOpeningOrder)
{
    // Opened first but one minute later than c1, so an answer in insertion order would fail. The
    // lines l2 and l1 are reversed in the same way.
    commande(u"vide"_qs, u"OUVERTE"_qs, 1);
    commande(u"c1"_qs, u"ADDITION"_qs, 0);
    ligne(u"l2"_qs, u"c1"_qs, u"EN_CUISINE"_qs, 5);
    ligne(u"l1"_qs, u"c1"_qs, u"A_ENVOYER"_qs, 2);
    commande(u"payeeEnCuisine"_qs, u"PAYEE"_qs, 2);
    // A ready line that is not served yet keeps its paid order in the kitchen list. The served
    // line of payeeServie does not.
    ligne(u"l3"_qs, u"payeeEnCuisine"_qs, u"PRETE"_qs);
    commande(u"payeeServie"_qs, u"PAYEE"_qs, 3);
    ligne(u"l4"_qs, u"payeeServie"_qs, u"SERVIE"_qs);
    commande(u"annulee"_qs, u"ANNULEE"_qs, 4);
    commande(u"ailleurs"_qs, u"OUVERTE"_qs, 0, u"b2"_qs);

    EXPECT_EQ(ids(Ops::getCommandesAvecLignes(base.r(), FiltreCommandes::EnCours, u"b1"_qs)),
              (QStringList{u"c1[l1,l2]"_qs, u"vide[]"_qs}));
    // The kitchen list holds the orders in progress, even one without lines, plus the paid orders
    // with a line still to serve.
    EXPECT_EQ(ids(Ops::getCommandesAvecLignes(base.r(), FiltreCommandes::EnCuisine, u"b1"_qs)),
              (QStringList{u"c1[l1,l2]"_qs, u"vide[]"_qs, u"payeeEnCuisine[l3]"_qs}));
    // Reading by id applies neither filter: this order is in none of the two lists above and is
    // still found.
    const auto une = Ops::getCommandeAvecLignes(base.r(), u"payeeServie"_qs);
    ASSERT_TRUE(une);
    EXPECT_EQ(ids({*une}), QStringList{u"payeeServie[l4]"_qs});
    EXPECT_FALSE(Ops::getCommandeAvecLignes(base.r(), u"inconnue"_qs));
}

TEST_F(RestaurantOperationsTest, AnEditMadeDuringASendIsSentNext)
{
    commande(u"c"_qs);
    // Opened ten minutes before c, so sorting by opening time alone would send it first.
    commande(u"annulee"_qs, u"ANNULEE"_qs, -10);
    ligne(u"l"_qs, u"c"_qs);
    EXPECT_EQ(Ops::getCommande(base.r(), u"c"_qs)->rev, 1);
    EXPECT_EQ(Ops::commandesAEnvoyer(base.r(), u"b1"_qs), (QStringList{u"c"_qs, u"annulee"_qs})) << "cancelled last";

    // The restaurant pass reads the order, then a waiter edits it before the server answers.
    const CommandeLignes lu = *Ops::getCommandeAvecLignes(base.r(), u"c"_qs);
    LocalCommandesTableCompanion couverts;
    couverts.couverts = qint64(6);
    Ops::modifierCommande(base.r(), u"c"_qs, couverts);
    Ops::modifierLigneEnAttente(base.r(), u"l"_qs, qint64(3), std::nullopt, std::nullopt);

    // The rev read before the edits no longer matches, as each edit raised it. The confirmation is
    // refused and the row stays unsent; accepting it would lose the edit, which the server has not
    // received.
    EXPECT_FALSE(Ops::confirmerEnvoiCommande(base.r(), u"c"_qs, lu.commande.rev));
    EXPECT_FALSE(Ops::confirmerEnvoiLigne(base.r(), u"l"_qs, lu.lignes.front().rev));
    EXPECT_EQ(synced(u"local_commandes_table"_qs, u"c"_qs), 0);
    EXPECT_EQ(synced(u"local_lignes_commande"_qs, u"l"_qs), 0);

    const CommandeLignes suivant = *Ops::getCommandeAvecLignes(base.r(), u"c"_qs);
    EXPECT_EQ(suivant.commande.couverts, 6) << "the next pass sends the edit";
    EXPECT_EQ(suivant.lignes.front().quantite, 3);
    // Confirming with the rev that was read along with the edited values is accepted, so c leaves
    // the list of orders to send. The cancelled order was not confirmed and stays in it.
    EXPECT_TRUE(Ops::confirmerEnvoiCommande(base.r(), u"c"_qs, suivant.commande.rev));
    EXPECT_TRUE(Ops::confirmerEnvoiLigne(base.r(), u"l"_qs, suivant.lignes.front().rev));
    EXPECT_EQ(Ops::commandesAEnvoyer(base.r(), u"b1"_qs), QStringList{u"annulee"_qs});
}

TEST_F(RestaurantOperationsTest, ClosingAnOrderSetsItsClosingTime)
{
    commande(u"c"_qs);
    const QDateTime midi(QDate(2024, 3, 15), QTime(12, 0), Qt::UTC);
    // ADDITION still counts as in progress, so the time passed here must not be stored as a
    // closing time.
    Ops::changerStatutCommande(base.r(), u"c"_qs, u"ADDITION"_qs, std::nullopt, midi);
    EXPECT_FALSE(Ops::getCommande(base.r(), u"c"_qs)->fermeeLe);
    Ops::changerStatutCommande(base.r(), u"c"_qs, u"PAYEE"_qs, u"v1"_qs, midi);
    const auto payee = *Ops::getCommande(base.r(), u"c"_qs);
    EXPECT_EQ(payee.fermeeLe, std::optional(midi)) << "the time given, the application's clock";
    EXPECT_EQ(payee.venteIdLocal, u"v1"_qs);
    // Opening gives rev 1 and each of the two status changes adds one: 1 + 1 + 1 = 3.
    EXPECT_EQ(payee.rev, 3);
    EXPECT_FALSE(payee.synced);
}

TEST_F(RestaurantOperationsTest, MovingLinesTakesOnlyUnsentOnesAndClosesTheSource)
{
    commande(u"source"_qs);
    commande(u"cible"_qs);
    ligne(u"envoyee"_qs, u"source"_qs, u"EN_CUISINE"_qs);
    ligne(u"enAttente"_qs, u"source"_qs);
    // This confirmation is what makes the line a sent one. The other line is left unsent and is
    // the one expected to move.
    Ops::confirmerEnvoiLigne(base.r(), u"envoyee"_qs, 1);
    // Even a change with no column set raises the rev, from 1 to 2. The check on the rev at the
    // end starts from this value.
    Ops::modifierCommande(base.r(), u"source"_qs, {});

    Ops::rattacherCommande(base.r(), u"source"_qs, u"cible"_qs, QDateTime::currentDateTime());
    // The line already sent stays on the source although the source ends up cancelled.
    EXPECT_EQ(ids({*Ops::getCommandeAvecLignes(base.r(), u"source"_qs)}), QStringList{u"source[envoyee]"_qs});
    EXPECT_EQ(ids({*Ops::getCommandeAvecLignes(base.r(), u"cible"_qs)}), QStringList{u"cible[enAttente]"_qs});
    const auto source = *Ops::getCommande(base.r(), u"source"_qs);
    EXPECT_EQ(source.statut, u"ANNULEE"_qs);
    EXPECT_TRUE(source.fermeeLe);
    // The source was never confirmed, so it is the move itself that marks it as sent and takes it
    // out of the pending orders.
    EXPECT_TRUE(source.synced);
    EXPECT_EQ(source.rev, 2) << "closing is not a change to send";
}

TEST_F(RestaurantOperationsTest, TheServersCopyFoldsInWithoutLosingLocalEdits)
{
    // The value types are mixed on purpose: numbers written as text, a real quantity, a boolean as
    // text, a payment with a numeric id and a date without a zone. The type of the order and the
    // station of the line are left out to show the defaults.
    const QJsonObject serveur{
        {"id", "c"},
        {"statut", "ADDITION"},
        {"couverts", "4"},
        {"pourboire", 500},
        {"remise_valeur", "10.5"},
        {"ouverte_le", "2026-03-01T10:00:00"},
        {"paiements", QJsonArray{QJsonObject{{"id", "p2"}, {"montant", 1}}, QJsonObject{{"id", 3}, {"montant", 2}}}},
        {"lignes", QJsonArray{QJsonObject{{"id", "l1"}, {"nom", "Alloco"}, {"quantite", 2.7}, {"offert", "true"}},
                              QJsonObject{{"id", "locale"}, {"nom", "Du serveur"}}}},
    };

    // A new order: every column from the server, with the defaults.
    EXPECT_EQ(fusionner(serveur), (QStringList{u"p2"_qs, u"3"_qs}));
    auto c = *Ops::getCommande(base.r(), u"c"_qs);
    EXPECT_EQ(c.statut, u"ADDITION"_qs);
    EXPECT_EQ(c.type, u"SUR_PLACE"_qs);
    EXPECT_EQ(c.couverts, 4);
    EXPECT_DOUBLE_EQ(c.pourboire, 500);
    EXPECT_DOUBLE_EQ(c.remiseValeur, 10.5);
    // An order that comes from the server starts at rev 0, while one opened on this device starts
    // at 1.
    EXPECT_EQ(c.rev, 0);
    EXPECT_TRUE(c.synced);
    // A server time without a zone is read as UTC, so 10:00 means 10:00 UTC whatever the zone of
    // the machine.
    EXPECT_EQ(c.ouverteLe, QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    auto lignes = Ops::getLignesCommande(base.r(), u"c"_qs);
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0].quantite, 2) << "a real is truncated";
    EXPECT_FALSE(lignes[0].offert) << "only true itself offers";
    EXPECT_EQ(lignes[0].poste, u"CUISINE"_qs);

    // A local edit not yet sent: the order takes only the payments it lacks, the line stays.
    LocalCommandesTableCompanion locale;
    locale.couverts = qint64(7);
    // p2 is on both sides with different amounts, 9 here and 1 on the server, so the result shows
    // which one wins.
    locale.paiementsJson = u"[{\"id\":\"p1\",\"montant\":5},{\"id\":\"p2\",\"montant\":9}]"_qs;
    Ops::modifierCommande(base.r(), u"c"_qs, locale);
    // Only the line "locale" is edited. l1 stays as the server sent it, so the fold meets one
    // edited and one untouched line.
    Ops::modifierLigneEnAttente(base.r(), u"locale"_qs, qint64(5), std::nullopt, std::nullopt);
    fusionner(serveur);
    c = *Ops::getCommande(base.r(), u"c"_qs);
    EXPECT_EQ(c.couverts, 7);
    // The edit took the rev from 0 to 1. Folding in a copy over unsent changes does not raise it,
    // so a confirmation carrying rev 1 will still match.
    EXPECT_EQ(c.rev, 1);
    EXPECT_FALSE(c.synced);
    // The local payments come first and unchanged, p2 keeping its 9, and only the missing payment
    // 3 is added.
    EXPECT_EQ(c.paiementsJson,
              u"[{\"id\":\"p1\",\"montant\":5},{\"id\":\"p2\",\"montant\":9},{\"id\":3,\"montant\":2}]"_qs);
    lignes = Ops::getLignesCommande(base.r(), u"c"_qs);
    const auto editee = std::find_if(lignes.cbegin(), lignes.cend(), [](const auto &l) { return l.id == u"locale"_qs; });
    // Stops the test if the line is gone, because the checks below dereference the iterator.
    ASSERT_NE(editee, lignes.cend());
    EXPECT_EQ(editee->quantite, 5);
    EXPECT_FALSE(editee->synced);

    // Once sent, the server's copy wins again, a cleared column included, at the local rev.
    Ops::confirmerEnvoiCommande(base.r(), u"c"_qs, 1);
    // With the order marked as sent, the same copy now replaces the 7 covers with the server's 4.
    fusionner(serveur);
    c = *Ops::getCommande(base.r(), u"c"_qs);
    EXPECT_EQ(c.couverts, 4);
    EXPECT_EQ(c.rev, 1);
    EXPECT_TRUE(c.synced);
}

// A line's life only goes forward: a server copy older than what this device sent may not move
// its status back, revive it once cancelled or lower its paid units. The local value stays and the
// line waits to be sent again; what moves forward is taken without sending anything back.
TEST_F(RestaurantOperationsTest, AStaleServerCopyNeverUndoesALine)
{
    // Each case gives the state of the line here, then the server's, then what must remain.
    // renvoyee says whether the line has to go out again, and drives the checks on synced, rev and
    // the list of orders to send.
    struct Cas {
        const char *nom;
        QString statutLocal;
        qint64 payeeLocale;
        QString statutServeur;
        qint64 payeeServeur;
        QString statut;
        qint64 payee;
        QString motif;
        bool renvoyee;
    };
    // Status and paid units are judged separately, and "both kept at once" covers the two
    // together. With 2 units paid here and 1 on the server, 2 stays. A status the store cannot
    // rank, such as EMBALLEE, is taken as the server gives it.
    const std::vector<Cas> cas{
        {"a status moved back", u"PRETE"_qs, 0, u"EN_CUISINE"_qs, 0, u"PRETE"_qs, 0, QString(), true},
        {"a cancelled line revived", u"ANNULEE"_qs, 0, u"PRETE"_qs, 0, u"ANNULEE"_qs, 0, u"Renversée"_qs, true},
        {"fewer units paid", u"EN_CUISINE"_qs, 2, u"EN_CUISINE"_qs, 1, u"EN_CUISINE"_qs, 2, QString(), true},
        {"both kept at once", u"SERVIE"_qs, 2, u"A_ENVOYER"_qs, 0, u"SERVIE"_qs, 2, QString(), true},
        {"forward, more units paid", u"EN_CUISINE"_qs, 1, u"SERVIE"_qs, 2, u"SERVIE"_qs, 2, QString(), false},
        {"cancelled on the server", u"PRETE"_qs, 1, u"ANNULEE"_qs, 1, u"ANNULEE"_qs, 1, QString(), false},
        {"a status outside the vocabulary", u"PRETE"_qs, 0, u"EMBALLEE"_qs, 0, u"EMBALLEE"_qs, 0, QString(), false},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        const Cas &c = cas[i];
        const QString commandeId = u"c%1"_qs.arg(i);
        const QString ligneId = u"l%1"_qs.arg(i);
        commande(commandeId);
        // Built by hand instead of with ligne(), because the paid units and the quantity that
        // bounds them must be set before the line is added.
        auto l = LocalLignesCommandeCompanion::insert(ligneId, commandeId, u"Garba"_qs, 1000, debut);
        l.quantite = qint64(3);
        l.statut = c.statutLocal;
        l.quantitePayee = c.payeeLocale;
        if (c.statutLocal == u"ANNULEE"_qs)
            l.motif = u"Renversée"_qs;
        Ops::ajouterLigne(base.r(), l);
        // Line and order must both count as sent before the fold. An unsent line is kept whatever
        // the server says, so without this step the test would not exercise the comparison of
        // statuses.
        ASSERT_TRUE(Ops::confirmerEnvoiLigne(base.r(), ligneId, 1)) << c.nom;
        ASSERT_TRUE(Ops::confirmerEnvoiCommande(base.r(), commandeId, 1)) << c.nom;
        // The server's copy carries no reason, so the "Renversée" expected on the cancelled line
        // can only be the local one.
        fusionner(QJsonObject{{"id", commandeId},
                              {"lignes", QJsonArray{QJsonObject{{"id", ligneId}, {"nom", "Garba"}, {"prix_unitaire", 1000},
                                                                {"quantite", 3}, {"statut", c.statutServeur},
                                                                {"quantite_payee", c.payeeServeur}}}}});
        const auto lignes = Ops::getLignesCommande(base.r(), commandeId);
        ASSERT_EQ(lignes.size(), 1u) << c.nom;
        EXPECT_EQ(lignes[0].statut, c.statut) << c.nom;
        EXPECT_EQ(lignes[0].quantitePayee, c.payee) << c.nom;
        EXPECT_EQ(lignes[0].motif, c.motif) << c.nom;
        EXPECT_EQ(lignes[0].synced, !c.renvoyee) << c.nom;
        // Keeping a local value against the server raises the rev from 1 to 2, as an edit does.
        // Taking a value that moves forward leaves it at 1.
        EXPECT_EQ(lignes[0].rev, c.renvoyee ? 2 : 1) << c.nom;
        // The order itself was confirmed above. Keeping a line that the server has wrong must be
        // enough to list its order again.
        EXPECT_EQ(Ops::commandesAEnvoyer(base.r(), u"b1"_qs).contains(commandeId), c.renvoyee) << c.nom;
    }
}

// An order ends paid or cancelled and stays so on every device: a finished copy from the server
// closes an order still in progress here, sent or not; a copy still in progress, or one that
// carries a sale and shows it in progress, never reopens an order this device closed, which keeps
// its sale and goes again to mend the server. A reopening of an order in progress is taken. A
// cancellation decided without a share paid here since does not close the order that holds it.
TEST_F(RestaurantOperationsTest, AnOrdersEndIsNeverUndoneByAStaleCopy)
{
    const QString paiementLocal = u"[{\"id\":\"p1\",\"montant\":10000}]"_qs;
    // p9 is the share that the server's copy does not have; p1 is on both sides.
    const QString paiementsLocaux = u"[{\"id\":\"p1\",\"montant\":10000},{\"id\":\"p9\",\"montant\":2000}]"_qs;
    struct Cas {
        const char *nom;
        QString statutLocal;
        std::optional<QString> venteLocale;
        // Whether the order is confirmed before the fold. An unsent order keeps its own covers,
        // but its end can still come from the server.
        bool envoyee;
        QString statutServeur;
        std::optional<QString> venteServeur;
        QString statut;
        std::optional<QString> vente;
        // Set when this fold closed an order still in progress here. An order already closed on
        // both sides does not set it.
        bool fermeeParLeServeur;
        // Set when an order closed and already sent here refuses to reopen. In the case "paid
        // here, not yet sent" it stays false: the order is kept too, but it was already waiting to
        // go.
        bool gardee;
        bool aEnvoyer;
        bool partEnAttente = false; // a share paid here that the server does not have
    };
    // The last two cases hold the same unsent share and differ in the server's status. A
    // cancellation leaves the order OUVERTE so that the share is not lost with it, while a payment
    // closes it as PAYEE. In both, the order still has to be sent.
    const std::vector<Cas> cas{
        {"paid elsewhere, sent here", u"ADDITION"_qs, {}, true, u"PAYEE"_qs, u"v-a"_qs, u"PAYEE"_qs, u"v-a"_qs, true, false, false},
        {"paid elsewhere, bill asked here unsent", u"ADDITION"_qs, {}, false, u"PAYEE"_qs, u"v-a"_qs, u"PAYEE"_qs, u"v-a"_qs, true, false, true},
        {"cancelled elsewhere, unsent here", u"OUVERTE"_qs, {}, false, u"ANNULEE"_qs, {}, u"ANNULEE"_qs, {}, true, false, true},
        {"reopened by a stale bill request", u"PAYEE"_qs, u"v-a"_qs, true, u"ADDITION"_qs, {}, u"PAYEE"_qs, u"v-a"_qs, false, true, true},
        {"reopened, the sale still on it", u"PAYEE"_qs, u"v-a"_qs, true, u"ADDITION"_qs, u"v-a"_qs, u"PAYEE"_qs, u"v-a"_qs, false, true, true},
        {"a cancellation kept", u"ANNULEE"_qs, {}, true, u"OUVERTE"_qs, {}, u"ANNULEE"_qs, {}, false, true, true},
        {"paid here, not yet sent", u"PAYEE"_qs, u"v-a"_qs, false, u"OUVERTE"_qs, {}, u"PAYEE"_qs, u"v-a"_qs, false, false, true},
        {"a copy with a sale is paid", u"OUVERTE"_qs, {}, true, u"ADDITION"_qs, u"v-a"_qs, u"PAYEE"_qs, u"v-a"_qs, true, false, false},
        {"the bill taken back", u"ADDITION"_qs, {}, true, u"OUVERTE"_qs, {}, u"OUVERTE"_qs, {}, false, false, false},
        {"paid on both", u"PAYEE"_qs, u"v-a"_qs, true, u"PAYEE"_qs, u"v-a"_qs, u"PAYEE"_qs, u"v-a"_qs, false, false, false},
        {"cancelled elsewhere, a share paid here unsent", u"OUVERTE"_qs, {}, false, u"ANNULEE"_qs, {}, u"OUVERTE"_qs, {}, false, false, true, true},
        {"paid elsewhere, a share paid here unsent", u"OUVERTE"_qs, {}, false, u"PAYEE"_qs, u"v-a"_qs, u"PAYEE"_qs, u"v-a"_qs, true, false, true, true},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        const Cas &c = cas[i];
        const QString id = u"c%1"_qs.arg(i);
        auto locale = LocalCommandesTableCompanion::insert(id, u"b1"_qs, debut);
        locale.statut = c.statutLocal;
        locale.venteIdLocal = c.venteLocale;
        // Three covers here and five on the server, so the value read back tells which copy gave
        // the ordinary columns.
        locale.couverts = qint64(3);
        locale.paiementsJson = c.partEnAttente ? paiementsLocaux : paiementLocal;
        // The order is opened directly in its final status, without going through
        // changerStatutCommande, so its closing time has to be set here.
        if (!commandeEnCoursDeTest(c.statutLocal))
            locale.fermeeLe = std::optional(debut);
        Ops::ouvrirCommande(base.r(), locale);
        if (c.envoyee)
            ASSERT_TRUE(Ops::confirmerEnvoiCommande(base.r(), id, 1)) << c.nom;
        QJsonObject serveur{{"id", id}, {"statut", c.statutServeur}, {"couverts", 5},
                            {"paiements", QJsonArray{QJsonObject{{"id", "p1"}, {"montant", 10000}}}}};
        // The key is left out when there is no sale, so these cases test a copy where the field is
        // absent, not one where it is null.
        if (c.venteServeur)
            serveur.insert(u"vente_id_local"_qs, *c.venteServeur);
        const Ops::CommandeFusionnee resultat = fusion(serveur);
        const LocalCommandeTable lue = *Ops::getCommande(base.r(), id);
        EXPECT_EQ(lue.statut, c.statut) << c.nom;
        EXPECT_EQ(lue.venteIdLocal, c.vente) << c.nom;
        // Checks both directions: a finished order has a closing time, and one in progress has
        // none, including an order whose bill was taken back.
        EXPECT_EQ(lue.fermeeLe.has_value(), !commandeEnCoursDeTest(c.statut)) << c.nom;
        EXPECT_EQ(resultat.fermeeParLeServeur, c.fermeeParLeServeur) << c.nom;
        EXPECT_EQ(resultat.fermetureGardee, c.gardee) << c.nom;
        EXPECT_EQ(!lue.synced, c.aEnvoyer) << c.nom;
        EXPECT_EQ(lue.couverts, c.envoyee ? 5 : 3) << c.nom << ": an unsent order keeps its other changes";
        // The server's p1 is already here, so joining the payments must give the same text again,
        // without a duplicate and without losing p9.
        EXPECT_EQ(lue.paiementsJson, c.partEnAttente ? paiementsLocaux : paiementLocal) << c.nom;
    }
}

// Lines added on a stale copy of an order the server has closed are billed nowhere: the fold names
// those the server does not hold, not a cancelled one nor a line it holds with a change made here.
TEST_F(RestaurantOperationsTest, TheLinesAnOrderClosedElsewhereNeverBilled)
{
    commande(u"c"_qs);
    ligne(u"servie"_qs, u"c"_qs, u"EN_CUISINE"_qs);
    Ops::confirmerEnvoiLigne(base.r(), u"servie"_qs, 1);
    Ops::confirmerEnvoiCommande(base.r(), u"c"_qs, 1);
    // Plain SQL stands for a change of status made here after sending: the line is unsent again at
    // rev 2, yet the server holds it.
    base.r().connexion().execute(u"UPDATE local_lignes_commande SET rev = rev + 1, synced = 0, statut = 'PRETE' WHERE id = ?"_qs,
                                 {u"servie"_qs});
    ligne(u"biere"_qs, u"c"_qs);
    ligne(u"annulee"_qs, u"c"_qs, u"ANNULEE"_qs);
    // Three lines are unsent when this copy arrives. "servie" is in the copy and "annulee" is
    // cancelled, which leaves only "biere" as not billed.
    const auto resultat = fusion(QJsonObject{
        {"id", "c"}, {"statut", "PAYEE"}, {"vente_id_local", "v-a"},
        {"lignes", QJsonArray{QJsonObject{{"id", "servie"}, {"nom", "Garba"}, {"statut", "EN_CUISINE"}}}}});
    EXPECT_TRUE(resultat.fermeeParLeServeur);
    EXPECT_EQ(resultat.lignesHorsAddition, QStringList{u"biere"_qs});
    // The order is already PAYEE after the first fold, so the second one closes nothing and names
    // no line, although "biere" is still missing from the copy.
    EXPECT_TRUE(fusion(QJsonObject{{"id", "c"}, {"statut", "PAYEE"}}).lignesHorsAddition.isEmpty())
        << "only when this fold closed it";
}

// One element of the server's payments that is not an object must not hide the others: the order
// would show nothing paid, and an order with local changes would drop the server's payments.
TEST_F(RestaurantOperationsTest, TheServersReadablePaymentsAreKept)
{
    // A number and a text surround the one readable payment, so stopping at the first bad element
    // would lose it.
    const QJsonArray paiements{1, QJsonObject{{"id", "p2"}, {"montant", 500}}, "x"};
    EXPECT_EQ(fusionner(QJsonObject{{"id", "c"}, {"paiements", paiements}}), QStringList{u"p2"_qs});
    // The stored text is cleaned of the unreadable elements too, not just the list of ids
    // returned.
    EXPECT_EQ(Ops::getCommande(base.r(), u"c"_qs)->paiementsJson, u"[{\"id\":\"p2\",\"montant\":500}]"_qs);

    LocalCommandesTableCompanion locale;
    locale.paiementsJson = u"[{\"id\":\"p1\",\"montant\":5}]"_qs;
    // This makes the order unsent, so the next fold joins the two lists instead of replacing the
    // local one. The bad elements must be dropped on that path as well.
    Ops::modifierCommande(base.r(), u"c"_qs, locale);
    fusionner(QJsonObject{{"id", "c"}, {"paiements", paiements}});
    EXPECT_EQ(Ops::getCommande(base.r(), u"c"_qs)->paiementsJson,
              u"[{\"id\":\"p1\",\"montant\":5},{\"id\":\"p2\",\"montant\":500}]"_qs);
}

TEST_F(RestaurantOperationsTest, AWrongTypedValueLeavesNothing)
{
    // The name of the second line is a number. By the time it is read, the order and the first
    // line are valid, so finding nothing afterwards shows that the fold is all or nothing.
    const QJsonObject serveur{{"id", "c"},
                              {"nom_client", "Awa"},
                              {"lignes", QJsonArray{QJsonObject{{"id", "l1"}, {"nom", "Garba"}},
                                                    QJsonObject{{"id", "l2"}, {"nom", 12}}}}};
    EXPECT_THROW(fusionner(serveur), std::exception);
    EXPECT_FALSE(Ops::getCommande(base.r(), u"c"_qs));
    EXPECT_TRUE(Ops::getLignesCommande(base.r(), u"c"_qs).empty());
}

TEST_F(RestaurantOperationsTest, ServerInstants)
{
    const QDateTime dix(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    struct Cas {
        QJsonValue valeur;
        std::optional<QDateTime> instant;
    };
    // An offset is applied, so 12:00+02:00 is 10:00 UTC, and surrounding spaces are ignored. A
    // date with a time but no zone is read as UTC, whereas a date alone means midnight in local
    // time. Other text, an empty text or a number gives no instant.
    const std::vector<Cas> cas{
        {u"2026-03-01T10:00:00"_qs, dix},
        {u" 2026-03-01T10:00:00Z "_qs, dix},
        {u"2026-03-01T12:00:00+02:00"_qs, dix},
        {u"2026-03-01T12:00:00.250+0200"_qs, dix.addMSecs(250)},
        {u"2026-03-01 10:00:00"_qs, dix},
        {u"2026-03-01"_qs, QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
        {u"hier soir"_qs, std::nullopt},
        {u""_qs, std::nullopt},
        {1772359200, std::nullopt},
    };
    for (const Cas &c : cas) {
        const auto instant = Ops::dateServeur(c.valeur);
        EXPECT_EQ(instant, c.instant) << c.valeur.toVariant().toString().toStdString();
        if (instant) {
            // The comparison above only looks at the instant, so the form is checked apart:
            // whatever the zone in the text, the result is in local time.
            EXPECT_EQ(instant->timeSpec(), Qt::LocalTime);
        }
    }
}

TEST_F(RestaurantOperationsTest, CleaningDeletesOnlyOldSyncedFinishedOrders)
{
    // One reading of the clock serves both the closing times and the cleaning, so the ages below
    // are exact to the second.
    const QDateTime maintenant = QDateTime::currentDateTime();
    // ilYa is the age of the closing in seconds, and a negative value leaves the order without a
    // closing time. Each order gets one line, marked as sent, so the lines left over can be
    // counted.
    auto fini = [&](const QString &id, const QString &statut, qint64 ilYa, bool estSynced) {
        auto c = LocalCommandesTableCompanion::insert(id, u"b1"_qs, maintenant.addDays(-3));
        c.statut = statut;
        if (ilYa >= 0)
            c.fermeeLe = std::optional(maintenant.addSecs(-ilYa));
        Ops::ouvrirCommande(base.r(), c);
        if (estSynced)
            Ops::confirmerEnvoiCommande(base.r(), id, 1);
        ligne(u"l-"_qs + id, id);
        Ops::confirmerEnvoiLigne(base.r(), u"l-"_qs + id, 1);
    };
    // The limit is one day, 86400 seconds: 86401 is just past it and is deleted, 86000 is still
    // within it and stays. The other orders kept each miss one condition: not sent, still open, or
    // without a closing time.
    fini(u"payeeVieille"_qs, u"PAYEE"_qs, 86401, true);
    fini(u"annuleeVieille"_qs, u"ANNULEE"_qs, 90000, true);
    fini(u"payeeRecente"_qs, u"PAYEE"_qs, 86000, true);
    fini(u"nonEnvoyee"_qs, u"PAYEE"_qs, 90000, false);
    fini(u"ouverte"_qs, u"OUVERTE"_qs, 90000, true);
    fini(u"sansFermeture"_qs, u"PAYEE"_qs, -1, true);

    Ops::nettoyerCommandesTerminees(base.r(), maintenant);
    // Six orders less the two old finished ones leave four.
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_commandes_table"_qs), 4);
    EXPECT_FALSE(Ops::getCommande(base.r(), u"payeeVieille"_qs));
    EXPECT_FALSE(Ops::getCommande(base.r(), u"annuleeVieille"_qs));
    // Counts the lines whose order is gone. Deleting an order must take its lines along.
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_lignes_commande WHERE commande_id NOT IN "
                          "(SELECT id FROM local_commandes_table)"_qs),
              0);
    // One line for each order kept, which shows that the cleaning did not take lines from orders
    // that stay.
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_lignes_commande"_qs), 4);
}

} // namespace

namespace {

// Adds nothing to the fixture; it gives the menu tests a suite name of their own.
class MenuRestaurantTest : public RestaurantOperationsTest {};

TEST_F(MenuRestaurantTest, TheServersSoldOutListKeepsUnsentToggles)
{
    Ops::rafraichirEpuises(base.r(), u"b1"_qs, {u"attieke"_qs, u"garba"_qs});
    Ops::rafraichirEpuises(base.r(), u"b2"_qs, {u"placali"_qs});
    // Two unsent toggles in opposite directions: alloco, which the server does not list, becomes
    // sold out, and garba, which it does list, becomes available.
    Ops::marquerEpuise(base.r(), u"b1"_qs, u"alloco"_qs, true);
    Ops::marquerEpuise(base.r(), u"b1"_qs, u"garba"_qs, false); // available again, not sent yet
    EXPECT_EQ(Ops::getProduitsEpuises(base.r(), u"b1"_qs), (QSet<QString>{u"attieke"_qs, u"alloco"_qs}));

    // attieke has no local toggle and leaves with the server's new list. garba stays available
    // although the server lists it, and alloco stays sold out although the server does not.
    Ops::rafraichirEpuises(base.r(), u"b1"_qs, {u"garba"_qs});
    EXPECT_EQ(Ops::getProduitsEpuises(base.r(), u"b1"_qs), QSet<QString>{u"alloco"_qs})
        << "the local toggles win until they are sent";
    // Both toggles wait to be sent, including the one that says "available", so that one must be
    // kept as a row and not simply deleted.
    EXPECT_EQ(Ops::getEpuisesNonSync(base.r(), u"b1"_qs).size(), 2u);

    Ops::marquerEpuiseEnvoye(base.r(), u"b1"_qs, u"alloco"_qs, Ops::kJourEpuise);
    Ops::marquerEpuiseEnvoye(base.r(), u"b1"_qs, u"garba"_qs, Ops::kJourEpuise);
    // Both toggles are now sent, so nothing holds against the server's empty list any more.
    Ops::rafraichirEpuises(base.r(), u"b1"_qs, {});
    EXPECT_TRUE(Ops::getProduitsEpuises(base.r(), u"b1"_qs).isEmpty());
    EXPECT_EQ(base.entier(u"SELECT COUNT(*) AS n FROM local_epuises WHERE boutique_id = 'b1'"_qs), 0)
        << "the product marked available again leaves once the server agrees";
    // The refreshes of b1, even the one with an empty list, must leave the list of b2 alone.
    EXPECT_EQ(Ops::getProduitsEpuises(base.r(), u"b2"_qs), QSet<QString>{u"placali"_qs});
}

TEST_F(MenuRestaurantTest, GroupsAreReplacedWholeInListOrder)
{
    // The order number passed in is deliberately misleading, with duplicates and gaps, to show
    // that the store does not use it.
    auto groupe = [](const QString &id, qint64 ordre) {
        LocalGroupeOptions g;
        g.id = id;
        g.boutiqueId = u"b1"_qs;
        g.nom = id;
        g.ordre = ordre;
        return g;
    };
    Ops::remplacerGroupesOptions(base.r(), u"b1"_qs, {groupe(u"a"_qs, 7), groupe(u"b"_qs, 7)}, true);
    // The position in the list becomes the stored order: c, a, d get 0, 1, 2 in place of 9, 3, 3.
    // Group b is not in the new list and disappears. The last argument, false, marks the list as
    // not sent.
    Ops::remplacerGroupesOptions(base.r(), u"b1"_qs, {groupe(u"c"_qs, 9), groupe(u"a"_qs, 3), groupe(u"d"_qs, 3)}, false);
    QStringList ordre;
    for (const auto &g : Ops::getGroupesOptions(base.r(), u"b1"_qs))
        ordre << g.id + u'=' + QString::number(g.ordre);
    EXPECT_EQ(ordre, (QStringList{u"c=0"_qs, u"a=1"_qs, u"d=2"_qs}));
    EXPECT_TRUE(Ops::aGroupesOptionsNonSync(base.r(), u"b1"_qs));

    // A replacement that fails leaves the previous list.
    EXPECT_THROW(Ops::remplacerGroupesOptions(base.r(), u"b1"_qs, {groupe(u"e"_qs, 0), groupe(u"e"_qs, 0)}, true),
                 std::exception);
    // The two groups with the same id make the replacement fail after it has started. Still
    // finding c, a and d shows that the old list is restored.
    EXPECT_EQ(Ops::getGroupesOptions(base.r(), u"b1"_qs).size(), 3u);
}

// The orders lists kept between reads: after each kind of write, what the kept list gives is what
// a fresh read of the file gives, for both filters, whether it read a few lines or all again.
TEST_F(RestaurantOperationsTest, KeptOrdersListsAreTheFilesAfterEveryKindOfWrite)
{
    // Writes straight to the database, without the store's functions, so the kept lists have to
    // notice the change by themselves.
    auto statutLigne = [&](const QString &id, const QString &statut) {
        base.e().execute(u"UPDATE local_lignes_commande SET statut = ?, rev = rev + 1 WHERE id = ?"_qs, {statut, id});
    };
    commande(u"c1"_qs, u"OUVERTE"_qs, 0);
    commande(u"c2"_qs, u"ADDITION"_qs, 1);
    commande(u"p1"_qs, u"PAYEE"_qs, 2); // paid, one line still in the kitchen
    commande(u"p2"_qs, u"PAYEE"_qs, 3); // paid, served
    ligne(u"c1-a"_qs, u"c1"_qs, u"A_ENVOYER"_qs, 0);
    ligne(u"c1-b"_qs, u"c1"_qs, u"EN_CUISINE"_qs, 1);
    ligne(u"c2-a"_qs, u"c2"_qs, u"SERVIE"_qs, 1);
    ligne(u"p1-a"_qs, u"p1"_qs, u"EN_CUISINE"_qs, 2);
    ligne(u"p1-b"_qs, u"p1"_qs, u"SERVIE"_qs, 2);
    ligne(u"p2-a"_qs, u"p2"_qs, u"SERVIE"_qs, 3);

    // The writes build on one another and must stay in this order. For example, p1 leaves the
    // kitchen list when its last kitchen line is served, then p2 enters it when its served line
    // goes back.
    const std::vector<std::pair<const char *, std::function<void()>>> ecritures{
        {"a line to the kitchen", [&] { statutLigne(u"c1-a"_qs, u"EN_CUISINE"_qs); }},
        {"a line ready, another served", [&] {
             // Two lines change between two reads, so the kept list has to catch up on more than
             // one write at a time.
             statutLigne(u"c1-a"_qs, u"PRETE"_qs);
             statutLigne(u"c1-b"_qs, u"SERVIE"_qs);
         }},
        {"nothing written", [] {}},
        {"a paid order's last kitchen line served", [&] { statutLigne(u"p1-a"_qs, u"SERVIE"_qs); }},
        {"a paid order's line back to the kitchen", [&] { statutLigne(u"p2-a"_qs, u"EN_CUISINE"_qs); }},
        {"a line added", [&] { ligne(u"c2-b"_qs, u"c2"_qs, u"A_ENVOYER"_qs, 5); }},
        {"a line moved to another order",
         [&] { base.e().execute(u"UPDATE local_lignes_commande SET commande_id = 'c2' WHERE id = 'c1-a'"_qs); }},
        {"a line's time changed",
         [&] { base.e().execute(u"UPDATE local_lignes_commande SET creee_le = '2025-03-09T11:00:00.000Z' WHERE id = 'c2-b'"_qs); }},
        {"a line deleted", [&] { base.e().execute(u"DELETE FROM local_lignes_commande WHERE id = 'c1-b'"_qs); }},
        {"an order paid", [&] { Ops::changerStatutCommande(base.r(), u"c2"_qs, u"PAYEE"_qs, std::nullopt, debut); }},
        {"many lines at once", [&] {
             // Forty lines in one step, to go beyond the few lines that a kept list may read one
             // by one.
             for (int i = 0; i < 40; ++i)
                 ligne(u"c1-%1"_qs.arg(i), u"c1"_qs, u"A_ENVOYER"_qs, 10 + i);
         }},
        {"many lines to the kitchen", [&] {
             base.e().execute(u"UPDATE local_lignes_commande SET statut = 'EN_CUISINE' WHERE commande_id = 'c1'"_qs);
         }},
        {"a line of another shop's order", [&] {
             // The kept lists are for b1, so neither this order nor the later changes to its line
             // may appear in them.
             auto c = LocalCommandesTableCompanion::insert(u"x1"_qs, u"b2"_qs, debut);
             Ops::ouvrirCommande(base.r(), c);
             ligne(u"x1-a"_qs, u"x1"_qs, u"A_ENVOYER"_qs, 0);
             statutLigne(u"x1-a"_qs, u"EN_CUISINE"_qs);
         }},
        {"that line again", [&] { statutLigne(u"x1-a"_qs, u"PRETE"_qs); }},
    };
    // As the file has it, in order.
    auto liste = [](const std::vector<Ops::CommandeLignes> &commandes) {
        std::vector<std::pair<LocalCommandeTable, std::vector<LocalLigneCommande>>> l;
        for (const auto &c : commandes)
            l.emplace_back(c.commande, c.lignes);
        return l;
    };
    // These two objects must live through all the writes. Building new ones at each step would
    // read everything again and would not test what they keep.
    Ops::SuiviCommandes enCours(FiltreCommandes::EnCours, u"b1"_qs);
    Ops::SuiviCommandes enCuisine(FiltreCommandes::EnCuisine, u"b1"_qs);
    // Compares each kept list with a full read made at the same moment. The name tells which write
    // broke it, and the suffix which filter.
    auto comparer = [&](const char *nom) {
        EXPECT_EQ(liste(enCours.lire(base.r())), liste(Ops::getCommandesAvecLignes(base.r(), FiltreCommandes::EnCours, u"b1"_qs)))
            << nom << " (in progress)";
        EXPECT_EQ(liste(enCuisine.lire(base.r())),
                  liste(Ops::getCommandesAvecLignes(base.r(), FiltreCommandes::EnCuisine, u"b1"_qs)))
            << nom << " (kitchen)";
    };
    // Fills both lists before the first write, so that each later read starts from something kept.
    comparer("first read");
    for (const auto &[nom, ecrire] : ecritures) {
        ecrire();
        // Reading after each write, rather than once at the end, makes the lists go through every
        // intermediate state.
        comparer(nom);
    }
}

} // namespace
