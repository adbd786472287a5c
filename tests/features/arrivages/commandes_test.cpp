// Supplier orders without their screens: how an order's state reads, the new-order form's
// products, levels, prices and quantities, and a reception over the contract server (its key
// across failures, the received goods in the local stock, the server's own record told).
#include "features/arrivages/arrivages.h"
#include "support/caisse_base_fixture.h"
#include "support/contract_server_commandes.h"
#include "features/arrivages/commandes.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Arrivages::FormulaireCommande;
using Remote::CommandeFournisseur;
using Remote::LigneCommande;

// Only the fields the tests read are set. With the default alert of 2, a stock of 0 or 1 counts as
// running short and 50 does not.
Local::LocalProduit produit(const char *id, const char *nom, qint64 stock, qint64 alerte = 2, double cout = 100)
{
    Local::LocalProduit p;
    p.id = QString::fromLatin1(id);
    p.boutiqueId = u"b1"_s;
    p.nom = QString::fromUtf8(nom);
    p.stockActuel = stock;
    p.stockAlerte = alerte;
    p.prixAchatMoyen = cout;
    return p;
}

// The factor is the number of base units in one of this level, so a pack of factor 6 at 250 a unit
// costs 1500.
Local::LocalConditionnement niveau(const char *id, const char *produitId, const char *nom, qint64 facteur)
{
    return {.id = QString::fromLatin1(id), .boutiqueId = u"b1"_s, .produitId = QString::fromLatin1(produitId),
            .nom = QString::fromUtf8(nom), .facteur = facteur};
}

// Keeps the order of the list, so a comparison checks the sorting as well as the contents. The
// pointers are only borrowed and must still point at living products here.
QStringList ids(const std::vector<const Local::LocalProduit *> &liste)
{
    QStringList r;
    for (const auto *p : liste)
        r.append(p->id);
    return r;
}

TEST(StatutCommande, LabelsAndTheLateBoundaryAtTheEndOfTheExpectedDay)
{
    const QDateTime minuit(QDate(2026, 3, 10), QTime(0, 0)); // a plain day reads as its local midnight
    // 3 of 5 are already received, yet the label follows the status: EN_COURS still reads as
    // plainly ordered.
    CommandeFournisseur c{.statut = u"EN_COURS"_s, .dateLivraisonPrevue = minuit,
                          .lignes = {{.id = u"l1"_s, .quantiteCommandee = 5, .quantiteRecue = 3}}};
    // The whole expected day is on time. Its very last instant, 24 hours after midnight, is not
    // late yet, and one second more is.
    const QDateTime finDuJour = minuit.addSecs(24 * 3600);
    EXPECT_EQ(Arrivages::statutCommande(c, finDuJour).libelle, u"Commandée"_s);
    EXPECT_EQ(Arrivages::statutCommande(c, finDuJour.addSecs(1)).libelle, u"En retard"_s);
    EXPECT_EQ(Arrivages::statutCommande(c, finDuJour.addSecs(1)).fond, QColor(0xFDECEA));
    c.statut = u"PARTIELLE"_s;
    EXPECT_EQ(Arrivages::statutCommande(c, finDuJour).libelle, u"Livrée en partie"_s);
    EXPECT_EQ(Arrivages::statutCommande(c, finDuJour.addSecs(1)).libelle, u"En retard"_s);
    struct Cas {
        const char *statut;
        int recue;
        const char *libelle;
    };
    // One RECUE status gives two labels, by comparing the counts: 3 of 5 is finished but partial,
    // 5 of 5 is received. A status the code does not know reads as cancelled. The clock stands
    // five days past the boundary, so any lateness would show.
    for (const Cas &k : std::vector<Cas>{{"RECUE", 3, "Terminée, reçue en partie"},
                                         {"RECUE", 5, "Reçue"},
                                         {"ANNULEE", 0, "Annulée"},
                                         {"AUTRE", 0, "Annulée"}}) {
        c.statut = QString::fromLatin1(k.statut);
        c.lignes[0].quantiteRecue = k.recue;
        EXPECT_EQ(Arrivages::statutCommande(c, finDuJour.addDays(5)).libelle, QString::fromUtf8(k.libelle))
            << k.statut << " never late once finished";
    }
    // With no lines there is nothing to divide by: the share has to come out as 0.0, not as the
    // result of 0 / 0.
    const Arrivages::Avancement vide = Arrivages::avancement({});
    EXPECT_EQ(vide.recus, 0);
    EXPECT_EQ(vide.commandes, 0);
    EXPECT_EQ(vide.part(), 0.0);
}

TEST(FormulaireCommande, RestockFirstThenSearchOverEverythingAndNeverSerialProducts)
{
    // Given out of name order, so the sorting shows. Sucre (1) and Eau (0) are at or under their
    // alert of 2, Huile (50) is well above it.
    std::vector<Local::LocalProduit> tous{produit("sucre", "Sucre", 1), produit("huile", "Huile", 50),
                                          produit("eau", "Eau", 0), produit("tel", "Téléphone", 0)};
    tous[3].gereParSerie = true;
    tous[1].suiviStock = false;
    const auto proposes = FormulaireCommande::produitsProposes(Local::ListeProduits(tous));
    ASSERT_EQ(proposes.size(), 3u) << "serial-tracked products are never ordered";
    EXPECT_EQ(proposes[0].id, u"eau"_s) << "by name";
    FormulaireCommande f;
    // Eau and Sucre. Huile does not count, its stock being neither short nor tracked.
    EXPECT_EQ(FormulaireCommande::nombreAReapprovisionner(proposes), 2);
    // A new form starts with the restock filter on: without a search or a quantity, only the short
    // products are listed.
    EXPECT_EQ(ids(f.listes(proposes)), (QStringList{u"eau"_s, u"sucre"_s}));
    f.changer(u"huile"_s, 1);
    EXPECT_EQ(ids(f.listes(proposes)), (QStringList{u"eau"_s, u"huile"_s, u"sucre"_s})) << "an ordered product stays";
    // Back to 0, Huile loses what kept it in the restock list, so only the search can bring it
    // back. The leading space and the capitals also check that the text is trimmed and matched
    // without regard to case.
    f.changer(u"huile"_s, -1);
    f.setRecherche(u" HUI"_s);
    EXPECT_EQ(ids(f.listes(proposes)), QStringList{u"huile"_s}) << "a search looks at every product";
    f.setRecherche(QString());
    f.setReapprovisionner(false);
    EXPECT_EQ(ids(f.listes(proposes)).size(), 3);
}

TEST(FormulaireCommande, LevelsPricesAndQuantities)
{
    // One bottle costs 250 on average, and each level's price is derived from that.
    Local::LocalProduit eau = produit("eau", "Eau", 30, 5, 250);
    eau.unite = u"Bouteille"_s;
    const Catalogue::ConditionnementsParProduit conds{
        {u"eau"_s, {niveau("pack", "eau", "Pack", 6), niveau("palette", "eau", "Palette", 24)}}};
    FormulaireCommande f;
    // No level has been chosen yet, so this is the default one. Its price is the factor times the
    // average cost: 24 × 250 = 6000.
    auto l = f.ligne(eau, conds);
    ASSERT_TRUE(l.niveau);
    EXPECT_EQ(l.niveau->facteur, 24) << "opens on the largest level";
    EXPECT_DOUBLE_EQ(l.prix, 24 * 250);
    f.fixerPrix(u"eau"_s, 5000);
    EXPECT_DOUBLE_EQ(f.ligne(eau, conds).prix, 5000);
    // A factor of 1 stands for the base unit, which is no stored level and so has no id.
    f.changerNiveau(u"eau"_s, 1);
    l = f.ligne(eau, conds);
    EXPECT_EQ(l.niveau->id, std::nullopt);
    EXPECT_DOUBLE_EQ(l.prix, 250) << "a typed price is dropped on a level change";

    f.changer(u"eau"_s, 1);
    f.changer(u"eau"_s, -1);
    EXPECT_TRUE(f.vide()) << "one less at 1 takes it out";
    for (int i = 0; i < 3; ++i)
        f.changer(u"eau"_s, 1);
    // Changing the level does not convert the quantity: 3 bottles become 3 packs, which is 18
    // bottles.
    f.changerNiveau(u"eau"_s, 6);
    EXPECT_EQ(f.quantite(u"eau"_s), 3) << "the number stays, now in packs";
    // Going past the limit stops at the limit instead of being refused.
    f.changer(u"eau"_s, Arrivages::kQuantiteMax + 5);
    EXPECT_EQ(f.quantite(u"eau"_s), Arrivages::kQuantiteMax);
    // The price sent is that of one pack, 6 × 250 = 1500, and the total multiplies it by the
    // number of packs.
    const auto articles = f.articles({eau}, conds);
    ASSERT_EQ(articles.size(), 1);
    EXPECT_EQ(articles[0].conditionnementId, u"pack"_s);
    EXPECT_DOUBLE_EQ(articles[0].prixAchatUnitaire, 6 * 250);
    EXPECT_DOUBLE_EQ(f.total({eau}, conds), Arrivages::kQuantiteMax * 6.0 * 250);
    // The form still holds a quantity for eau, but the list it is given no longer has it. The
    // whole call throws rather than quietly ordering less than the user typed.
    EXPECT_THROW(f.articles({}, conds), Core::UnknownException) << "a product gone from the catalogue sends nothing";
}

// One order from shop b1, known to both the contract server and the local database, ready to be
// received through the real service.
class ReceptionTest : public CaisseBaseFixture {
protected:
    ReceptionTest()
    {
        // Offline for the engine: the catalogue pull after a reception does nothing, so the local
        // echo is what is seen. Requests still reach the loopback server.
        reseau->emettre({Platform::TypeConnexion::aucune});
        // Both sides start from the same stocks, rice 10 and salt 4, so what a reception adds
        // locally can be compared with what the server recorded.
        produitLocal(u"riz"_s, 10);
        produitLocal(u"sel"_s, 4);
        serveur.ajouterProduit(u"b1"_s, {.id = u"riz"_s, .nom = u"Riz"_s, .stockActuel = 10});
        serveur.ajouterProduit(u"b1"_s, {.id = u"sel"_s, .nom = u"Sel"_s, .stockActuel = 4});
        commandes.ajouterFournisseur(u"f1"_s, u"Sodiba"_s);
        // Rice: 5 cartons of 12 ordered and 2 already in, so 3 remain. Salt: 4 ordered, none in.
        json = commandes.ajouter(u"b1"_s, u"f1"_s, {{.produitId = u"riz"_s, .quantite = 5, .facteur = 12, .recue = 2},
                                                    {.produitId = u"sel"_s, .quantite = 4}});
        commande = CommandeFournisseur::fromJson(json);
    }
    Arrivages::CommandesService &service() { return *container->read(Arrivages::commandesServiceProvider); }
    // Builds an entry holding exactly the given counts. The entry opens at the remainder and
    // changer() takes a difference, so for 1 rice it passes 1 - 3 = -2. It starts from the order
    // as first created, even after a reception.
    Arrivages::ReceptionSaisie saisie(int riz, int sel, const char *mode = "ESPECES")
    {
        auto s = Arrivages::ReceptionSaisie::depuis(commande, horloge.now());
        s.changer(commande, commande.lignes[0].id, riz - s.recue(commande.lignes[0].id));
        s.changer(commande, commande.lignes[1].id, sel - s.recue(commande.lignes[1].id));
        s.modePaiement = QString::fromLatin1(mode);
        return s;
    }
    // The full path, API prefix included, as failRequest() needs it. requetes() is given the path
    // without that prefix.
    QString chemin() const { return ContractServer::api(u"/commandes-fournisseurs/"_s + commande.id + u"/reception"_s); }

    // Built from the base's server before the constructor body runs, so the body can already add
    // the supplier and the order to it.
    ServeurCommandes commandes{serveur};
    QJsonObject json;
    CommandeFournisseur commande;
};

TEST_F(ReceptionTest, TheSheetOpensAtTheRemainderAndTheGoodsComeInAtTheirFactor)
{
    const auto s = Arrivages::ReceptionSaisie::depuis(commande, horloge.now());
    // 5 ordered less 2 received.
    EXPECT_EQ(s.recue(commande.lignes[0].id), 3);
    auto plus = s;
    plus.changer(commande, commande.lignes[0].id, +1);
    EXPECT_EQ(plus.recue(commande.lignes[0].id), 3) << "never above the remainder";
    // A due day is proposed whatever the payment mode. It is the local calendar day, so the
    // expected value goes through local time too.
    EXPECT_EQ(s.echeance, horloge.now().addDays(30).toLocalTime().date());

    // Rice is now complete, 2 + 3 = 5, but salt is still at 0 of 4, so the order stays partial.
    // The 3 cartons bring in 3 × 12 = 36 units.
    const auto recue = await(service().receptionner(commande, saisie(3, 0)));
    EXPECT_EQ(recue.commande.statut, u"PARTIELLE"_s);
    EXPECT_EQ(recue.avertissement, std::nullopt);
    EXPECT_EQ(stock(u"riz"_s), 10 + 36);
    EXPECT_EQ(stock(u"sel"_s), 4) << "a count of 0 adds nothing";
    const QJsonArray lignes = commandes.receptions().last().value(u"lignes"_s).toArray();
    ASSERT_EQ(lignes.size(), 2) << "the 0 is sent too";
    EXPECT_EQ(lignes[1].toObject().value(u"quantite"_s).toInt(), 0);
    // Paid in cash: the due day the entry holds must not be sent.
    EXPECT_FALSE(commandes.receptions().last().contains(u"date_echeance"_s));
}

TEST_F(ReceptionTest, OnlyACreditReceptionCarriesItsDueDay)
{
    await(service().receptionner(commande, saisie(1, 0, "CREDIT")));
    EXPECT_EQ(commandes.receptions().last().value(u"date_echeance"_s).toString(),
              horloge.now().addDays(30).toLocalTime().date().toString(Qt::ISODate));
}

TEST_F(ReceptionTest, AFailedReceptionKeepsItsKeyAndASuccessEndsIt)
{
    // The server answers 500 without recording anything, so the local stock must not move either.
    serveur.http().failRequest(u"POST"_s, chemin(), 1, FakeServer::json(500, QJsonObject{{"detail", "Panne"}}));
    EXPECT_ANY_THROW(await(service().receptionner(commande, saisie(3, 0))));
    EXPECT_EQ(stock(u"riz"_s), 10);
    await(service().receptionner(commande, saisie(1, 1)));
    // Both posts are here, the refused one included, so their keys can be compared.
    const auto envois = serveur.requetes(u"POST"_s, u"/commandes-fournisseurs/"_s + commande.id + u"/reception"_s);
    ASSERT_EQ(envois.size(), 2);
    const QJsonValue cle = envois[1].json()[u"id_local_smartphone"_s];
    EXPECT_EQ(envois[0].json()[u"id_local_smartphone"_s], cle) << "other counts, the same operation";
    // Read again from the server, where rice is now at 3 of 5. The next reception has to start
    // from these counts, not from those of the first order.
    const CommandeFournisseur apres = CommandeFournisseur::fromJson(*commandes.commande(commande.id));
    await(service().receptionner(apres, saisie(1, 0)));
    EXPECT_NE(commandes.receptions().last().value(u"id_local_smartphone"_s), cle) << "after a success, a new one";
}

TEST_F(ReceptionTest, AChangedRetryAfterALostAnswerFollowsWhatTheServerRecordedAndSaysSo)
{
    // The first reception is recorded, its answer lost (and Qt's own resend's too).
    serveur.http().failRequest(u"POST"_s, chemin(), 1, FakeServer::dropped(), FakeServer::Handling::Applied);
    serveur.http().failRequest(u"POST"_s, chemin(), 2, FakeServer::dropped(), FakeServer::Handling::Applied);
    // This would complete the order: 3 more rice and all 4 salt. The server keeps it, but the
    // caller only sees an error.
    EXPECT_ANY_THROW(await(service().receptionner(commande, saisie(3, 4))));
    // Sent with the same key, so the server answers with the order as it already recorded it. The
    // stock added is the difference between the order passed in and that answer: rice 2 to 5 gives
    // 36 units, salt 0 to 4 gives 4.
    const auto recue = await(service().receptionner(commande, saisie(1, 0)));
    EXPECT_EQ(stock(u"riz"_s), 10 + 36) << "the server's first reception, not the retry's counts";
    EXPECT_EQ(stock(u"sel"_s), 8);
    ASSERT_TRUE(recue.avertissement);
    EXPECT_TRUE(recue.avertissement->startsWith(u"Le serveur avait déjà enregistré une réception précédente de cette commande : "_s))
        << recue.avertissement->toStdString();
    // Told in the level received, 3 cartons, not in the 36 units the stock gained.
    EXPECT_TRUE(recue.avertissement->contains(u"3 × Riz (carton de 12)"_s));
    EXPECT_EQ(recue.commande.statut, u"RECUE"_s);
}

} // namespace
} // namespace Kovalu::Testing
