// The quick sale's payment sheet on screen: the quick amounts and the change, the order type of a
// restaurant, one sale per payment however fast the taps, the tickets it prints, credit to a
// customer and the refusal of a closed till.
#include "vente_rapide_fixture.h"

#include "features/caisse/vente_rapide/elements_paiement.h"
#include "features/caisse/vente_rapide/feuille_paiement_vente_rapide.h"
#include "features/caisse/noyau/tarif.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/caisse/recu/lignes_ticket.h"
#include "features/caisse/recu/ticket_thermique.h"
#include "shared/impression/texte_ticket.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/dialogue.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QLineEdit>
#include <QTest>

namespace Kovalu::Caisse {
namespace {

using namespace Qt::StringLiterals;
using Models::Activite::Fonction;
using Models::Activite::Metier;

// Drives the payment sheet through its widgets and follows each sale to the receipt, the stored
// row and the printed bytes. A test sets the trade and the basket, then ouvrir starts the sheet's
// flow as a coroutine and finds the sheet on screen. Payment goes through a button, the Return key
// or payer, and suivreLaVente follows it until recu holds the receipt to compare. The till session
// must be open beforehand, or the payment is refused. The flag fini turns true when the flow has
// ended, which matters before the same window opens another sheet.
const QString kNbsp = QString(QChar(0x00A0));

// Expected texts use the formatter of the shared amount widget, so they do not depend on how it
// groups thousands.
QString montant(double m)
{
    return Shared::AmountText::format(m);
}

class FeuillePaiementVenteRapide : public Testing::VenteRapideFixture {
protected:
    // Returns the visible sheet, or null if none has appeared by the end of the wait, which is why
    // callers assert on feuille before using it.
    FeuillePaiement *ouvrir()
    {
        // A new flag for each opening: the coroutine shares ownership of the one it was given, so
        // an earlier flow that ends late cannot mark this one as finished.
        fini = std::make_shared<bool>(false);
        // The lambda captures nothing and takes what it needs as parameters. Parameters are copied
        // into the coroutine's frame, whereas captures would die with the temporary lambda at the
        // first suspension.
        Async::launch([](State::ProviderContainer &c, QWidget *f, std::shared_ptr<bool> fin) -> QCoro::Task<void> {
            co_await ouvrirFeuillePaiement(c, f);
            *fin = true;
        }(*container, &fenetre, fini));
        // The sheet shown: the one closed before may still wait for its deletion.
        Testing::waitUntil([this] {
            feuille = nullptr;
            for (auto *f : fenetre.findChildren<FeuillePaiement *>())
                if (f->isVisible())
                    feuille = f;
            return feuille != nullptr;
        });
        tourner(5);
        return feuille;
    }
    QStringList libellesBillets() const
    {
        QStringList l;
        for (auto *b : feuille->billets())
            l << b->text();
        return l;
    }
    void taper(const QString &texte)
    {
        // The field is emptied first, then receives real key presses, so that its own filtering of
        // letters and length acts on each character as it does for a cashier.
        feuille->champMontant()->clear();
        QTest::keyClicks(feuille->champMontant(), texte);
        tourner();
    }
    // A tap on the segment of the order type: "Sur place", "Emporter", "Livrer".
    void choisirType(const QString &type)
    {
        const QStringList types{u"SUR_PLACE"_s, u"EMPORTER"_s, u"LIVRAISON"_s};
        auto *s = feuille->selecteurType();
        // Aims at the middle of one of three equal segments, at (2i + 1) / 6 of the width: 50, 150
        // and 250 for a width of 300. A type outside the list has index -1 and the click would
        // land left of the widget.
        const int x = s->width() * (2 * int(types.indexOf(type)) + 1) / 6;
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(x, s->height() / 2));
        tourner();
    }
    // Dismisses the sheet without paying; the flow then ends.
    void fermerFeuille()
    {
        // The sheet is a child somewhere inside its dialog, so the parents are climbed to the
        // nearest QDialog, and that one is rejected. Waiting on fini then keeps the next opening
        // from overlapping this flow.
        for (QWidget *w = feuille; w; w = w->parentWidget())
            if (auto *d = qobject_cast<QDialog *>(w)) {
                d->reject();
                break;
            }
        EXPECT_TRUE(Testing::waitUntil([this] { return *fini; }));
    }
    // Null when no button of the open sheet carries the code.
    Internal::Operateur *operateur(const QString &code) const
    {
        for (auto *o : feuille->operateurs())
            if (o->code() == code)
                return o;
        return nullptr;
    }

    // Becomes null by itself when the sheet is deleted, which lets tests check that the sheet has
    // gone without touching freed memory.
    QPointer<FeuillePaiement> feuille;
    std::shared_ptr<bool> fini;
};

TEST_F(FeuillePaiementVenteRapide, QuickAmountsChangeAndTheAmountField)
{
    ouvrirSession();
    commerce(Metier::boutique);
    panier({Testing::ligneDe("garba", "Garba", 1750)});
    ouvrir();
    ASSERT_TRUE(feuille);
    EXPECT_EQ(feuille->nombreArticles()->text(), u"1 article"_s);
    // For 1750 the notes offered are those above the total, after the exact amount. The thousands
    // are separated by a no-break space, so a plain space here would not match. These positions
    // are the ones that marque refers to below.
    EXPECT_EQ(libellesBillets(), (QStringList{u"Juste"_s, u"2"_s + kNbsp + u"000"_s, u"5"_s + kNbsp + u"000"_s,
                                              u"10"_s + kNbsp + u"000"_s}));
    EXPECT_FALSE(feuille->monnaie()) << "nothing given yet";
    EXPECT_EQ(feuille->champMontant()->objectName(), u"montant-recu"_s);

    struct Cas {
        const char *nom;
        QString tape;
        QString champ;
        bool manque;
        double montant;
        bool especes;
        int marque; // the note shown as selected, -1 for none
    };
    // All worked from a total of 1750. Giving 1000 leaves 750 missing, and montant then holds the
    // shortfall and cash is disabled. Giving 5000 returns 3250 and marks note 2. Typing 2a0b0c0
    // keeps only 2000, so 250 comes back and note 1 is marked. The nine digits kept from the
    // longest entry match no note, so none is marked.
    const std::vector<Cas> cas{
        {"short of money", u"1000"_s, u"1000"_s, true, 750, false, -1},
        {"change on a note", u"5000"_s, u"5000"_s, false, 3250, true, 2},
        {"exact amount", u"1750"_s, u"1750"_s, false, 0, true, 0},
        {"letters refused", u"2a0b0c0"_s, u"2000"_s, false, 250, true, 1},
        {"nine digits at most", u"123456789012"_s, u"123456789"_s, false, 123456789 - 1750, true, -1},
    };
    for (const Cas &c : cas) {
        taper(c.tape);
        EXPECT_EQ(feuille->champMontant()->text(), c.champ) << c.nom;
        ASSERT_TRUE(feuille->monnaie()) << c.nom;
        EXPECT_EQ(feuille->monnaie()->manque(), c.manque) << c.nom;
        EXPECT_EQ(feuille->monnaie()->texte(), c.manque ? u"Il manque"_s : u"Monnaie à rendre"_s) << c.nom;
        EXPECT_EQ(feuille->monnaie()->montant(), c.montant) << c.nom;
        EXPECT_EQ(feuille->boutonEspeces()->isEnabled(), c.especes) << c.nom;
        for (int i = 0; i < feuille->billets().size(); ++i)
            EXPECT_EQ(feuille->billets().at(i)->marque(), i == c.marque) << c.nom << " note " << i;
    }

    // A note puts its amount into the field, with a click.
    const int clics = audio->clics;
    feuille->billets().at(3)->click();
    tourner();
    EXPECT_EQ(feuille->champMontant()->text(), u"10000"_s);
    EXPECT_EQ(audio->clics, clics + 1);
    // The fourth button is the 10000 note: 10000 less 1750.
    EXPECT_EQ(feuille->monnaie()->montant(), 8250);
    EXPECT_EQ(nombreVentes(), 0) << "nothing recorded by a note";
}

// Two plates at 10000 make 20000, which no note covers, so only the exact amount is left. The
// article count adds up quantities: a single line of two reads as two articles.
TEST_F(FeuillePaiementVenteRapide, AboveTheLargestNoteOnlyTheExactAmountIsOffered)
{
    ouvrirSession();
    commerce(Metier::boutique);
    panier({Testing::ligneDe("plat", "Plateau", 10000, 2)});
    ouvrir();
    EXPECT_EQ(libellesBillets(), QStringList{u"Juste"_s});
    EXPECT_EQ(feuille->nombreArticles()->text(), u"2 articles"_s);
}

TEST_F(FeuillePaiementVenteRapide, CashTappedTwiceQuicklyRecordsOneSale)
{
    ouvrirSession();
    commerce(Metier::boutique);
    imprimanteTickets();
    panier({Testing::ligneDe("garba", "Garba", 1750)});
    ouvrir();
    taper(u"5000"_s);
    // The second attempt calls payer directly, because a disabled button would ignore a click and
    // the guard inside payer would go untested.
    feuille->boutonEspeces()->click();
    feuille->payer(u"ESPECES"_s); // the second tap lands before the sheet is gone
    EXPECT_TRUE(feuille->occupe());
    EXPECT_FALSE(feuille->boutonEspeces()->isEnabled());
    for (auto *o : feuille->operateurs())
        EXPECT_FALSE(o->isEnabled()) << o->code().toStdString();

    const std::optional<QString> texte = suivreLaVente();
    ASSERT_TRUE(texte);
    EXPECT_EQ(*texte, montant(1750) + u"\nRendre "_s + montant(3250)) << "no order number outside restaurants";
    EXPECT_TRUE(Testing::waitUntil([this] { return *fini; })) << "the flow ends once the receipt is closed";
    EXPECT_EQ(nombreVentes(), 1);
    EXPECT_EQ(audio->impacts, 1);
    ASSERT_TRUE(recu);
    EXPECT_EQ(recu->modePaiement, u"ESPECES"_s);
    EXPECT_EQ(recu->montantRecu, 5000);
    EXPECT_EQ(recu->monnaie, 3250);
    EXPECT_EQ(recu->total, 1750);
    ASSERT_TRUE(recu->venteId);
    const auto vente = venteLocale(*recu->venteId);
    ASSERT_TRUE(vente);
    // The order type and the order number belong to restaurant sales, so a shop's row leaves both
    // empty.
    EXPECT_FALSE(vente->service);
    EXPECT_FALSE(vente->numeroCommande);
    EXPECT_TRUE(lignes().isEmpty()) << "the basket is cleared by the recording";

    // The ticket may reach the transport after the receipt has closed, so it is waited for before
    // counting. A count of one also shows that the second tap printed nothing more.
    Testing::waitUntil([this] { return !transport->envois.isEmpty(); });
    const QStringList imprimes = tickets();
    ASSERT_EQ(imprimes.size(), 1);
    EXPECT_TRUE(imprimes.at(0).contains(u"Merci pour votre achat !"_s));
    EXPECT_FALSE(imprimes.at(0).contains(u"COMMANDE"_s));
}

// What the sheet shows, the row stored, the receipt on screen and the paper ticket are one sale:
// the quick sale pays through the till core and prints the receipt it shows.
TEST_F(FeuillePaiementVenteRapide, TheSheetTheStoredSaleTheReceiptAndThePaperTicketAgree)
{
    using Kovalu::Catalogue::Tarif;
    // The line carries both prices: at the wholesale tariff three bottles come to 3 x 600 = 1800,
    // where the normal price would give 2100.
    PanierItem aTarifs = Testing::ligneDe("biere", "Bière Flag", 700, 3);
    aTarifs.prixNormal = 700;
    aTarifs.prixGrossiste = 600;
    // A line sold by the crate: 15000 is the price of one crate, so two make 30000. The factor of
    // 24 bottles must not enter the total.
    PanierItem casier = Testing::ligneDe("biere", "Bière Flag", 15000, 2);
    casier.conditionnementId = u"casier"_s;
    casier.conditionnementNom = u"Casier"_s;
    casier.facteur = 24;
    casier.unite = u"Bouteille"_s;
    struct Cas {
        const char *nom;
        QList<PanierItem> panier;
        double remise;
        std::optional<Tarif> tarif;
        QString mode;
        std::optional<QString> operateur;
        QString donne;
        // seen on the sheet, then stored and printed
        double total;
        double monnaie;
        std::optional<QString> tarifStocke;
        QString libelleMode;
    };
    // First case: 3 x 1500 + 3 x 650 = 6450, less 10 % is 5805, and 10000 given returns 4195.
    // Second: nothing is typed, so there is no change to return. Third: 3500 less 5 % is 3325,
    // paid by telephone, so the 1000 typed counts for nothing. Only the wholesale case expects a
    // stored tariff.
    const std::vector<Cas> cas{
        {"remise globale", {Testing::ligneDe("garba", "Garba", 1500, 3), Testing::ligneDe("jus", "Jus de bissap", 650, 3)},
         10, std::nullopt, u"ESPECES"_s, std::nullopt, u"10000"_s, 5805, 4195, std::nullopt, u"Espèces"_s},
        {"tarif grossiste", {aTarifs}, 0, Tarif(Tarif::grossiste), u"ESPECES"_s, std::nullopt, u""_s, 1800, 0,
         u"GROSSISTE"_s, u"Espèces"_s},
        {"par téléphone, avec l'opérateur", {Testing::ligneDe("garba", "Garba", 1750, 2)}, 5, std::nullopt,
         u"MOBILE_MONEY"_s, u"WAVE"_s, u"1000"_s, 3325, 0, std::nullopt, u"Wave"_s},
        {"casier d'un code remis à la caisse complète", {casier}, 0, std::nullopt, u"ESPECES"_s, std::nullopt,
         u"30000"_s, 30000, 0, std::nullopt, u"Espèces"_s},
    };
    ouvrirSession();
    commerce(Metier::boutique);
    imprimanteTickets();
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The sent tickets and the receipt outlive a case. Left in place, those of the previous
        // sale could satisfy the waits and checks of this one.
        transport->envois.clear();
        recu.reset();
        panier(c.panier);
        container->read(remiseGlobaleProvider.notifier()).set(c.remise);
        if (c.tarif)
            choisirTarif(*container, *c.tarif);
        ouvrir();
        ASSERT_TRUE(feuille);
        EXPECT_DOUBLE_EQ(feuille->findChild<Shared::AmountText *>(u"totalAEncaisser"_s)->montant(), c.total);
        if (!c.donne.isEmpty()) {
            taper(c.donne);
            ASSERT_TRUE(feuille->monnaie());
            // The change is compared for cash alone. In the telephone case 1000 is typed against
            // 3325, so the sheet shows a shortfall although the payment goes through and the
            // receipt has no change.
            if (c.mode == u"ESPECES"_s)
                EXPECT_DOUBLE_EQ(feuille->monnaie()->montant(), c.monnaie);
        }
        feuille->payer(c.mode, c.operateur);
        ASSERT_TRUE(suivreLaVente());
        ASSERT_TRUE(recu && recu->venteId);

        // The row stored.
        const auto vente = venteLocale(*recu->venteId);
        ASSERT_TRUE(vente);
        EXPECT_DOUBLE_EQ(vente->montantTotal, c.total);
        EXPECT_EQ(vente->modePaiement, c.mode);
        EXPECT_EQ(vente->operateurMobile, c.operateur);
        EXPECT_EQ(vente->tarif, c.tarifStocke);
        // The stored lines must already carry the global discount: in the first case they add up
        // to 5805 and not to 6450.
        double stockees = 0;
        for (const auto &l : lignesDe(vente->idLocal))
            stockees += l.prixVenduReel * l.quantite;
        EXPECT_DOUBLE_EQ(stockees, c.total) << "the stored lines";

        // The receipt: the stored money, its lines and discount adding up to its total.
        EXPECT_DOUBLE_EQ(recu->total, c.total);
        EXPECT_DOUBLE_EQ(recu->monnaie, c.monnaie);
        EXPECT_DOUBLE_EQ(recu->remiseGlobale, c.remise);
        EXPECT_EQ(recu->modePaiement, c.mode);
        // Unlike the stored lines, those of the receipt keep the global discount apart, so it is
        // taken off their sum before comparing with the total.
        double lignesRecu = 0;
        for (const LigneTicketVue &l : lignesDuTicket(recu->lignes))
            lignesRecu += l.montant;
        EXPECT_DOUBLE_EQ(lignesRecu - recu->montantRemiseGlobale(), c.total);

        // The paper ticket is that receipt, line by line, discount line and payment included.
        Testing::waitUntil([this] { return !transport->envois.isEmpty(); });
        ASSERT_EQ(transport->envois.size(), 1);
        const QByteArray papier = transport->envois.at(0).octets;
        // Each line is encoded in code page 437 before the search, because the paper bytes are not
        // UTF-8 and accented letters would not be found otherwise. Entries marked saut are not
        // searched for.
        for (const auto &ligne : lignesTicketThermique(*recu)) {
            if (!ligne.saut)
                EXPECT_TRUE(papier.contains(Shared::Impression::octetsPc437(ligne.texte))) << ligne.texte.toStdString();
        }
        EXPECT_EQ(papier.contains("Remise "), c.remise > 0);
        // The label is not always that of the mode: a MOBILE_MONEY payment made with WAVE prints
        // as Wave.
        EXPECT_TRUE(papier.contains(Shared::Impression::octetsPc437(c.libelleMode)));
        // The flow must end before the next case opens a sheet in the same window.
        EXPECT_TRUE(Testing::waitUntil([this] { return *fini; }));
    }
}

TEST_F(FeuillePaiementVenteRapide, EnterInTheAmountFieldPaysInCashUnlessShort)
{
    ouvrirSession();
    commerce(Metier::boutique);
    panier({Testing::ligneDe("garba", "Garba", 1750)});
    ouvrir();
    taper(u"1000"_s);
    QTest::keyClick(feuille->champMontant(), Qt::Key_Return);
    // Nothing is expected to happen here, so there is no condition to wait for. Letting pending
    // work run out gives a sale started by mistake the time to show in the count.
    Testing::waitUntilIdle();
    EXPECT_TRUE(feuille) << "short of money: the sheet stays";
    EXPECT_EQ(nombreVentes(), 0);

    taper(u"2000"_s);
    QTest::keyClick(feuille->champMontant(), Qt::Key_Return);
    const std::optional<QString> texte = suivreLaVente();
    ASSERT_TRUE(texte);
    EXPECT_EQ(*texte, montant(1750) + u"\nRendre "_s + montant(250));
    EXPECT_EQ(nombreVentes(), 1);
    ASSERT_TRUE(recu);
    EXPECT_EQ(recu->modePaiement, u"ESPECES"_s);
}

TEST_F(FeuillePaiementVenteRapide, RestaurantOrderTypeDeliveryAndKitchenTickets)
{
    struct Cas {
        const char *nom;
        bool cuisine;
        QString type;
        QString telephone;
        QString adresse;
        std::optional<QString> livraison;
        int tickets;
    };
    // Kitchen tickets add a second ticket to the customer's. The delivery text is trimmed and
    // joins telephone and address with a middle dot. A blank address drops out along with the dot,
    // so the third case keeps the telephone alone.
    const std::vector<Cas> cas{
        {"eaten in, kitchen tickets on", true, u"SUR_PLACE"_s, {}, {}, std::nullopt, 2},
        {"taken out, kitchen tickets off", false, u"EMPORTER"_s, {}, {}, std::nullopt, 1},
        {"delivered, telephone alone", true, u"LIVRAISON"_s, u" 07 07 07 07 07 "_s, u"  "_s,
         u"07 07 07 07 07"_s, 2},
        {"delivered, both", false, u"LIVRAISON"_s, u"0707070707"_s, u"Cocody, Riviera 3"_s,
         u"0707070707 · Cocody, Riviera 3"_s, 1},
    };
    ouvrirSession();
    commerce(Metier::restaurant);
    imprimanteTickets();
    for (const Cas &c : cas) {
        transport->envois.clear();
        bonsCuisine(c.cuisine);
        // The provider may still hold the setting of the previous case, so it is invalidated after
        // the change and its value is awaited before paying.
        container->invalidate(Restaurant::imprimeBonsCuisineProvider);
        panier({Testing::ligneDe("garba", "Garba", 1500, 2)});
        ouvrir();
        ASSERT_TRUE(feuille) << c.nom;
        EXPECT_TRUE(feuille->billets().isEmpty() && !feuille->champMontant()) << c.nom << ": no amount given";
        EXPECT_FALSE(feuille->boutonCredit()) << c.nom;
        ASSERT_TRUE(feuille->selecteurType()) << c.nom;
        choisirType(c.type);
        EXPECT_EQ(feuille->type(), c.type) << c.nom;
        // isVisibleTo asks whether the field shows whenever the sheet does, whatever the state of
        // the windows above it.
        EXPECT_EQ(feuille->champTelephone()->isVisibleTo(feuille), c.type == u"LIVRAISON"_s) << c.nom;
        if (c.type == u"LIVRAISON"_s) {
            QTest::keyClicks(feuille->champTelephone(), c.telephone);
            feuille->champAdresse()->setText(c.adresse);
        }
        Testing::waitUntil([this] { return container->read(Restaurant::imprimeBonsCuisineProvider).hasValue(); });
        feuille->boutonEspeces()->click();
        const std::optional<QString> texte = suivreLaVente();
        ASSERT_TRUE(texte) << c.nom;
        ASSERT_TRUE(recu && recu->venteId) << c.nom;
        const auto vente = venteLocale(*recu->venteId);
        ASSERT_TRUE(vente && vente->numeroCommande) << c.nom;
        // The order number is read back from the stored row, since the test does not fix it. What
        // matters is that the screen and the row agree.
        EXPECT_EQ(*texte, u"Commande "_s + QString::number(*vente->numeroCommande) + u'\n' + montant(3000)) << c.nom;
        EXPECT_EQ(vente->service, std::optional(c.type)) << c.nom;
        EXPECT_EQ(vente->livraison, c.livraison) << c.nom;
        EXPECT_EQ(recu->montantRecu, 3000) << c.nom << ": cash is the exact total";
        EXPECT_EQ(recu->monnaie, 0) << c.nom;

        Testing::waitUntil([&] { return transport->envois.size() >= c.tickets; });
        // The wait above stops at the expected number. Going on until idle lets a ticket too many
        // arrive and break the equality below.
        Testing::waitUntilIdle();
        const QStringList imprimes = tickets();
        ASSERT_EQ(imprimes.size(), c.tickets) << c.nom;
        EXPECT_TRUE(imprimes.at(0).contains(u"TOTAL"_s)) << c.nom << ": the customer's first";
        if (c.livraison)
            EXPECT_TRUE(imprimes.at(0).contains(c.telephone.trimmed())) << c.nom;
        // The kitchen's ticket comes second: it carries the order number but no total.
        if (c.tickets == 2) {
            EXPECT_TRUE(imprimes.at(1).startsWith(u"COMMANDE N"_s) || imprimes.at(1).contains(u"COMMANDE N"_s)) << c.nom;
            EXPECT_FALSE(imprimes.at(1).contains(u"TOTAL"_s)) << c.nom;
        }
    }
    EXPECT_EQ(nombreVentes(), qint64(cas.size()));
}

TEST_F(FeuillePaiementVenteRapide, MobileMoneyRecordsTheOperator)
{
    ouvrirSession();
    commerce(Metier::boutique);
    imprimanteTickets();
    panier({Testing::ligneDe("garba", "Garba", 1750)});
    ouvrir();
    QStringList noms;
    for (auto *o : feuille->operateurs())
        noms << o->text();
    EXPECT_EQ(noms, (QStringList{u"Wave"_s, u"Orange"_s, u"MTN"_s, u"Moov"_s}));
    taper(u"1000"_s); // short of cash does not hold back a payment by telephone
    operateur(u"ORANGE"_s)->click();
    ASSERT_TRUE(suivreLaVente());
    ASSERT_TRUE(recu && recu->venteId);
    const auto vente = venteLocale(*recu->venteId);
    ASSERT_TRUE(vente);
    EXPECT_EQ(vente->modePaiement, u"MOBILE_MONEY"_s);
    EXPECT_EQ(vente->operateurMobile, std::optional(u"ORANGE"_s));
    // The 1000 typed earlier is ignored: paid by telephone, the receipt takes the whole total as
    // received and returns nothing.
    EXPECT_EQ(recu->montantRecu, 1750);
    EXPECT_EQ(recu->monnaie, 0);
    Testing::waitUntil([this] { return !transport->envois.isEmpty(); });
    // The ticket spells out Orange Money where the button reads Orange. With no ticket, value(0)
    // gives an empty string, so the check fails instead of reading out of range.
    EXPECT_TRUE(tickets().value(0).contains(u"Orange Money"_s));
}

TEST_F(FeuillePaiementVenteRapide, CreditGoesToTheChosenCustomer)
{
    ouvrirSession();
    commerce(Metier::boutique);
    panier({Testing::ligneDe("garba", "Garba", 1750)});

    // No customer in the shop: the choice says so and closing it records nothing.
    ouvrir();
    ASSERT_TRUE(feuille->boutonCredit());
    feuille->boutonCredit()->click();
    ChoixClient *choix = nullptr;
    // The list can exist before its customers are loaded, so the wait also asks for the message of
    // the empty list.
    Testing::waitUntil([&] { return (choix = fenetre.findChild<ChoixClient *>()) && !choix->messageVide().isEmpty(); });
    ASSERT_TRUE(choix);
    EXPECT_EQ(choix->messageVide(), u"Aucun client. Ajoutez-le dans Crédits."_s);
    for (QWidget *w = choix; w; w = w->parentWidget())
        if (auto *d = qobject_cast<QDialog *>(w)) {
            d->reject();
            break;
        }
    // The closed list must be gone, not just hidden, or findChild could return it in place of the
    // one opened later.
    Testing::waitUntil([this] { return fenetre.findChild<ChoixClient *>() == nullptr; });
    tourner(5);
    EXPECT_TRUE(feuille) << "the payment sheet stays";
    EXPECT_EQ(nombreVentes(), 0);
    fermerFeuille();

    clientLocal(u"awa"_s, u"Awa Koné"_s, 0, 0, u"07 01 02 03 04"_s, true, 5000);
    clientLocal(u"kofi"_s, u"Kofi Yao"_s, 0, 0, u"05 55 66 77 88"_s);
    // The first opening read the customers while there were none. Invalidating makes the next one
    // read the two just added.
    container->invalidate(Tiers::clientsProvider);
    ouvrir();
    feuille->boutonCredit()->click();
    Testing::waitUntil([&] { return (choix = fenetre.findChild<ChoixClient *>()) && choix->noms().size() == 2; });
    ASSERT_TRUE(choix);
    struct Cas {
        QString recherche;
        QStringList noms;
        QString vide;
    };
    // The search ignores case, and 0701 finds a number stored as 07 01 with spaces. A search made
    // only of blanks counts as none and lists everyone. That case stays last because the choice
    // below needs the full list.
    const std::vector<Cas> cas{
        {u"KOFI"_s, {u"Kofi Yao"_s}, {}},
        {u"0701"_s, {u"Awa Koné"_s}, {}},
        {u"zz"_s, {}, u"Aucun client trouvé."_s},
        {u"  "_s, {u"Awa Koné"_s, u"Kofi Yao"_s}, {}},
    };
    for (const Cas &c : cas) {
        choix->recherche()->setText(c.recherche);
        tourner();
        EXPECT_EQ(choix->noms(), c.noms) << c.recherche.toStdString();
        EXPECT_EQ(choix->messageVide(), c.vide) << c.recherche.toStdString();
    }
    Testing::capture(*choix->window(), u"choix_client_credit"_s);
    // The index is that of the list as now filtered: with both customers back, 0 is Awa Koné.
    choix->choisir(0);
    const std::optional<QString> texte = suivreLaVente();
    ASSERT_TRUE(texte);
    EXPECT_EQ(*texte, u"À crédit · Awa Koné"_s);
    ASSERT_TRUE(recu && recu->venteId);
    const auto vente = venteLocale(*recu->venteId);
    ASSERT_TRUE(vente);
    EXPECT_EQ(vente->modePaiement, u"CREDIT"_s);
    EXPECT_EQ(vente->tierId, std::optional(u"awa"_s));
    EXPECT_EQ(recu->clientNom, std::optional(u"Awa Koné"_s));
    EXPECT_DOUBLE_EQ(recu->montantRecu, 1750) << "the total, as the sheet takes it, on credit too";
}

TEST_F(FeuillePaiementVenteRapide, ClosedTillClosesTheSheetAndSaysSo)
{
    // No session is opened here, which is what makes the payment refused. The flow still has to
    // end, so the wait below covers both the sheet's deletion and fini.
    commerce(Metier::boutique);
    panier({Testing::ligneDe("garba", "Garba", 1750)});
    ouvrir();
    feuille->boutonEspeces()->click();
    Testing::waitUntil([this] { return !feuille && *fini; });
    EXPECT_FALSE(feuille) << "the sheet closes";
    EXPECT_EQ(Testing::toast(), u"La caisse est fermée. Ouvrez-la pour vendre."_s);
    EXPECT_EQ(nombreVentes(), 0);
    EXPECT_EQ(lignes().size(), 1) << "the basket stays for another try";
    EXPECT_EQ(audio->impacts, 0);
}

TEST_F(FeuillePaiementVenteRapide, Screenshots)
{
    Testing::ReducedMotion motion; // the sheet is in place once shown
    ouvrirSession();
    // No case pays, so this one basket of 3500 serves all four pictures, and the 5000 typed for a
    // shop shows 1500 to return.
    panier({Testing::ligneDe("garba", "Garba poisson", 1500, 2), Testing::ligneDe("alloco", "Alloco", 500)});
    struct Cas {
        Metier metier;
        int largeur;
        const char *nom;
    };
    for (const Cas &c : {Cas{Metier::boutique, 420, "paiement_vente_rapide_boutique_etroit"},
                         Cas{Metier::boutique, 1280, "paiement_vente_rapide_boutique_bureau"},
                         Cas{Metier::restaurant, 420, "paiement_vente_rapide_restaurant_etroit"},
                         Cas{Metier::restaurant, 1280, "paiement_vente_rapide_restaurant_bureau"}}) {
        fenetre.resize(c.largeur, 860);
        tourner();
        commerce(c.metier);
        ouvrir();
        if (c.metier == Metier::boutique)
            taper(u"5000"_s);
        else {
            choisirType(u"LIVRAISON"_s);
        }
        Testing::waitUntilIdle();
        Testing::capture(*feuille->window(), QString::fromLatin1(c.nom));
        if (c.largeur >= 900) {
            // The desktop's window holds to 440 even for a content that asks for more.
            Shared::Dialogue *dialogue = nullptr;
            for (QWidget *w = feuille; w && !dialogue; w = w->parentWidget())
                dialogue = qobject_cast<Shared::Dialogue *>(w);
            ASSERT_TRUE(dialogue);
            // The sheet asks for 600, and the dialog then grows by one pixel so that a resize
            // event lays out the card again. Without it the width read could date from before the
            // request.
            feuille->setMinimumWidth(600);
            dialogue->resize(dialogue->size() + QSize(1, 0));
            tourner();
            EXPECT_EQ(dialogue->carte()->width(), 440) << c.nom;
        }
        // Closing without paying ends the flow and leaves the basket for the next case.
        fermerFeuille();
    }
}

} // namespace
} // namespace Kovalu::Caisse
