// The quick sale's payment apart from its sheet: the amount handed over, the quick amounts, the
// change, the delivery text, the payment label, the messages, and the printing after the sale.
#include "core/errors/app_exception.h"
#include "core/errors/session_requise.h"
#include "core/storage/secure_storage_service.h"
#include "features/caisse/recu/ticket_thermique.h"
#include "features/caisse/vente_rapide/vente_rapide_paiement.h"
#include "shared/amount_text.h"
#include "shared/impression/saved_printer.h"
#include "framework/async/completion.h"
#include "support/fake_clock.h"
#include "support/fake_printer_transport.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {
namespace {

// Built from its code point because a non-breaking space looks like an ordinary one in the source.
// The expected labels need this exact character, and a plain space would make the comparisons
// fail.
const QString kNbspPaiement = QString(QChar(0x00A0));

TEST(PaiementVenteRapide, AmountGivenKeepsTheDigitsOnly)
{
    struct Cas {
        QString texte;
        double attendu;
    };
    // A dot or a space groups thousands and is never a decimal mark: "1.750" is 1750, not 1.75.
    // Text without digits gives 0, the same as an empty field.
    const std::vector<Cas> cas{
        {u""_s, 0}, {u"abc"_s, 0}, {u"5000"_s, 5000}, {u"5 000 F"_s, 5000}, {u"1.750"_s, 1750}, {u"000"_s, 0},
        {u"999999999"_s, 999999999},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(montantDonne(c.texte), c.attendu) << c.texte.toStdString();
}

TEST(PaiementVenteRapide, QuickAmountsAreTheTotalThenThreeNotesAbove)
{
    struct Cas {
        double total;
        QList<double> attendu;
        QStringList libelles;
    };
    // The exact total comes first, followed by at most three larger notes in rising order. For
    // 15000 just 20000 remains above, and for 20000 nothing does, so the list shrinks instead of
    // repeating the total.
    const std::vector<Cas> cas{
        {1750, {1750, 2000, 5000, 10000}, {u"Juste"_s, u"2"_s + kNbspPaiement + u"000"_s, u"5"_s + kNbspPaiement + u"000"_s,
                                           u"10"_s + kNbspPaiement + u"000"_s}},
        {20000, {20000}, {u"Juste"_s}},
        {15000, {15000, 20000}, {u"Juste"_s, u"20"_s + kNbspPaiement + u"000"_s}},
        {500, {500, 1000, 2000, 5000}, {u"Juste"_s, u"1"_s + kNbspPaiement + u"000"_s, u"2"_s + kNbspPaiement + u"000"_s,
                                        u"5"_s + kNbspPaiement + u"000"_s}},
    };
    for (const Cas &c : cas) {
        const QList<double> montants = montantsRapides(c.total);
        EXPECT_EQ(montants, c.attendu) << c.total;
        QStringList libelles;
        // The label depends on the position and not on the amount: the first entry reads "Juste"
        // whatever its value, and the others show their figure.
        for (qsizetype i = 0; i < montants.size(); ++i)
            libelles << libelleBillet(montants.at(i), i == 0);
        EXPECT_EQ(libelles, c.libelles) << c.total;
    }
}

TEST(PaiementVenteRapide, ChangeOrMissingAmount)
{
    const std::vector<PanierItem> panier{PanierItem{.produitId = u"garba"_s, .nom = u"Garba"_s, .prixUnitaire = 1750, .quantite = 1}};
    struct Cas {
        QString donne;
        bool restaurant;
        Rendu attendu;
    };
    // The first field of Rendu tells whether money is missing, the second how much is missing or
    // to be given back. 1000 for 1750 is short by 1750 - 1000 = 750, and 5000 gives back 5000 -
    // 1750 = 3250. An empty field and "0" both count as exact payment, not as 1750 missing.
    const std::vector<Cas> cas{
        {u""_s, false, {false, 0}},      // nothing given: cash is the exact total
        {u"0"_s, false, {false, 0}},
        {u"1000"_s, false, {true, 750}}, // short: "Espèces" is disabled
        {u"1750"_s, false, {false, 0}},
        {u"5000"_s, false, {false, 3250}},
        {u"1000"_s, true, {false, 0}},   // a restaurant takes the exact total
    };
    for (const Cas &c : cas) {
        const MontantsVente m = montantsVenteRapide(panier, 0, u"ESPECES"_s, c.restaurant, c.donne);
        EXPECT_EQ(rendu(m.paiement), c.attendu) << c.donne.toStdString();
        // The amount handed over must leave the total to pay as it is, even when it is short.
        EXPECT_EQ(m.paiement.total, 1750) << c.donne.toStdString();
    }
}

TEST(PaiementVenteRapide, DeliveryTextOnlyWhenARestaurantDelivers)
{
    struct Cas {
        const char *nom;
        bool restaurant;
        QString type;
        QString telephone;
        QString adresse;
        std::optional<QString> attendu;
    };
    // Both parts are trimmed, and the separator appears when both are filled. A delivery with
    // neither gives an empty text, while a sale that is not delivered gives nullopt, so the two
    // stay distinguishable.
    const std::vector<Cas> cas{
        {"telephone and address", true, u"LIVRAISON"_s, u" 07 07 07 07 07 "_s, u"Cocody "_s,
         u"07 07 07 07 07 · Cocody"_s},
        {"telephone alone", true, u"LIVRAISON"_s, u"0707070707"_s, u"  "_s, u"0707070707"_s},
        {"address alone", true, u"LIVRAISON"_s, {}, u"Plateau"_s, u"Plateau"_s},
        {"both empty", true, u"LIVRAISON"_s, {}, {}, u""_s},
        {"taken out", true, u"EMPORTER"_s, u"0707070707"_s, u"Cocody"_s, std::nullopt},
        {"a shop", false, u"LIVRAISON"_s, u"0707070707"_s, u"Cocody"_s, std::nullopt},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(texteLivraison(c.restaurant, c.type, c.telephone, c.adresse), c.attendu) << c.nom;
}

TEST(PaiementVenteRapide, SuccessAndFailureMessages)
{
    // The expected texts go through the same formatter as the messages, so this test checks their
    // wording and leaves the look of an amount aside.
    const QString total = Shared::AmountText::format(1750);
    struct Cas {
        const char *nom;
        std::optional<qint64> numero;
        bool credit;
        std::optional<QString> client;
        double monnaie;
        QString attendu;
    };
    // The second line "Rendre" appears when there is change, and the order number, if there is
    // one, goes on a line before the total. On credit, the customer's name takes the place of the
    // amount, since nothing was received.
    const std::vector<Cas> cas{
        {"a shop's cash sale with change", std::nullopt, false, std::nullopt, 3250,
         total + u"\nRendre "_s + Shared::AmountText::format(3250)},
        {"a restaurant's exact sale", 12, false, std::nullopt, 0, u"Commande 12\n"_s + total},
        {"on credit", std::nullopt, true, u"Awa"_s, 0, u"À crédit · Awa"_s},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(messageVenteEncaissee(c.numero, c.credit, c.client, 1750, c.monnaie), c.attendu) << c.nom;

    // A closed till is known by its type and says it the quick sale's way; a text naming the
    // server's code is only a failure.
    EXPECT_EQ(messageEchecVente(std::make_exception_ptr(Core::SessionRequiseException())),
              u"La caisse est fermée. Ouvrez-la pour vendre."_s);
    EXPECT_EQ(messageEchecVente(std::make_exception_ptr(std::runtime_error("SESSION_REQUISE"))),
              u"La vente n’a pas pu être enregistrée. Réessayez."_s);
    // The text of an AppException is shown as it is, while a plain runtime_error, as below, has
    // its own text hidden behind the general message.
    EXPECT_EQ(messageEchecVente(std::make_exception_ptr(Core::AppException(Core::AppException::Kind::Server, u"Stock épuisé"_s))),
              u"Stock épuisé"_s);
    EXPECT_EQ(messageEchecVente(std::make_exception_ptr(std::runtime_error("disk"))),
              u"La vente n’a pas pu être enregistrée. Réessayez."_s);
}

TEST(PaiementVenteRapide, WhatIsRecordedAndPrinted)
{
    // The other requests are copies of this one or of the restaurant's, each changing what its
    // case is about. They keep the typed 5000 unless they replace it, which shows where a typed
    // amount has to be ignored.
    const DemandePaiement boutique{.mode = u"ESPECES"_s, .montantSaisi = u"5000"_s, .total = 1750,
                                   .articles = {{u"Savon"_s, 1}}};
    DemandePaiement court = boutique;
    court.montantSaisi = u"1000"_s;
    // The copied 5000 stays in the request, yet no cash is expected: outside cash the typed amount
    // is not used, and the total of 1750 goes to the telephone amount.
    DemandePaiement mobile = boutique;
    mobile.mode = u"MOBILE_MONEY"_s;
    mobile.operateur = u"WAVE"_s;
    DemandePaiement credit = boutique;
    credit.mode = u"CREDIT"_s;
    // The typed 5000 is still there too, but a restaurant takes the exact total, so 1750 is
    // expected as cash.
    DemandePaiement restaurant = boutique;
    restaurant.restaurant = true;
    restaurant.type = u"LIVRAISON"_s;
    restaurant.telephone = u"0707070707"_s;
    restaurant.bonsCuisine = true;
    // An unset kitchen setting differs from false in the request but ends the same way, with no
    // kitchen ticket.
    DemandePaiement nonCharge = restaurant;
    nonCharge.bonsCuisine = std::nullopt;
    struct Cas {
        const char *nom;
        DemandePaiement demande;
        std::optional<QString> service;
        std::optional<QString> livraison;
        std::optional<double> especes;   // handed to the recording
        std::optional<double> telephone;
        bool bonCuisine;
    };
    const std::vector<Cas> cas{
        {"cash with change", boutique, std::nullopt, std::nullopt, 5000, std::nullopt, false},
        {"cash, nothing given: the total", [&] { auto d = boutique; d.montantSaisi.clear(); return d; }(),
         std::nullopt, std::nullopt, 1750, std::nullopt, false},
        {"short", court, std::nullopt, std::nullopt, 1000, std::nullopt, false},
        {"mobile money: the total by telephone", mobile, std::nullopt, std::nullopt, std::nullopt, 1750, false},
        {"credit: nothing handed over", credit, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {"a restaurant delivers: no amount given, exact total", restaurant, u"LIVRAISON"_s, u"0707070707"_s, 1750,
         std::nullopt, true},
        {"kitchen setting not loaded: off", nonCharge, u"LIVRAISON"_s, u"0707070707"_s, 1750, std::nullopt, false},
    };
    for (const Cas &c : cas) {
        // A short amount passes through unchanged, 1000 in and 1000 out: preparing a payment
        // neither refuses it nor raises it to the total.
        const PaiementPrepare p = preparerPaiement(c.demande);
        EXPECT_EQ(p.service, c.service) << c.nom;
        EXPECT_EQ(p.livraison, c.livraison) << c.nom;
        // The service and the delivery text are held twice, beside the options and inside them,
        // and the two copies must agree.
        EXPECT_EQ(p.options.service, c.service) << c.nom;
        EXPECT_EQ(p.options.livraison, c.livraison) << c.nom;
        EXPECT_EQ(p.options.especes, c.especes) << c.nom;
        EXPECT_EQ(p.options.telephone, c.telephone) << c.nom;
        EXPECT_FALSE(p.options.avoirMontre) << c.nom << ": the quick sale shows no exchange credit";
        EXPECT_EQ(p.bonCuisine, c.bonCuisine) << c.nom;
        EXPECT_EQ(p.articles.size(), 1) << c.nom;
    }
}

// The short tickets are headed by the current shop's name, whatever the receipt settings call it.
TEST(PaiementVenteRapide, TheTicketsAreHeadedByTheShopsName)
{
    Models::BoutiqueModel awa;
    awa.nom = u"Boutique Awa"_s;
    // A shop that is loaded but has no name gets the same fallback as a shop not loaded yet.
    Models::BoutiqueModel sansNom;
    EXPECT_EQ(nomBoutiqueTickets(awa), u"Boutique Awa"_s);
    EXPECT_EQ(nomBoutiqueTickets(std::nullopt), u"Kovalu"_s) << "not loaded yet";
    EXPECT_EQ(nomBoutiqueTickets(sansNom), u"Kovalu"_s);

    const DemandePaiement demande{.mode = u"ESPECES"_s, .total = 500, .articles = {{u"Savon"_s, 1}}};
    EnteteRecu entete;
    // This name differs from the shop's on purpose: if the receipt settings won, the two checks
    // below would read it instead of "Boutique Awa".
    entete.nomBoutique = u"Reçu personnalisé"_s;
    const VenteResume recu = recuVenteRapide({}, MontantsVente{}, entete, demande, preparerPaiement(demande), std::nullopt,
                                             std::nullopt, std::nullopt, QDateTime(), u"Boutique Awa"_s);
    EXPECT_EQ(recu.venteRapide, u"Boutique Awa"_s);
    // value(0) gives an empty line when the list is empty, so a ticket without lines fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(lignesTicketVenteRapide(recu).value(0).texte, u"Boutique Awa"_s);
}

Local::LocalTier client(const QString &nom, std::optional<QString> telephone, double soldeDu = 0)
{
    Local::LocalTier t;
    t.id = nom;
    t.nom = nom;
    t.telephone = std::move(telephone);
    t.soldeDu = soldeDu;
    return t;
}

TEST(PaiementVenteRapide, CreditCustomerChoice)
{
    // The first customer has both a telephone and a debt, the second a telephone alone, the third
    // neither, which covers each answer of detailClient below.
    const std::vector<Local::LocalTier> clients{client(u"KOFFI Jean"_s, u"07 07 12 34"_s, 2500),
                                                client(u"Awa"_s, u"0505"_s), client(u"Marie"_s, std::nullopt)};
    struct Cas {
        QString recherche;
        QStringList attendu;
    };
    // Blank text gives the whole list in its original order. Names are matched without regard to
    // case and after trimming, so " koffi " finds KOFFI Jean. "0707" finds the same customer
    // because "07 07 12 34" is read as "07071234".
    const std::vector<Cas> cas{
        {u""_s, {u"KOFFI Jean"_s, u"Awa"_s, u"Marie"_s}},
        {u"  "_s, {u"KOFFI Jean"_s, u"Awa"_s, u"Marie"_s}},
        {u" koffi "_s, {u"KOFFI Jean"_s}},
        {u"0707"_s, {u"KOFFI Jean"_s}},  // the telephone is searched without its spaces
        {u"MAR"_s, {u"Marie"_s}},
        {u"zz"_s, {}},
    };
    for (const Cas &c : cas) {
        QStringList noms;
        for (const Local::LocalTier &t : clientsTrouves(clients, c.recherche))
            noms << t.nom;
        EXPECT_EQ(noms, c.attendu) << c.recherche.toStdString();
    }
    // The debt goes before the telephone, although this customer has both. Without a debt the
    // telephone is shown, and without either there is no detail line at all.
    EXPECT_EQ(detailClient(clients[0]), u"Doit déjà "_s + Shared::AmountText::format(2500));
    EXPECT_EQ(detailClient(clients[1]), u"0505"_s);
    EXPECT_EQ(detailClient(clients[2]), std::nullopt);
    EXPECT_EQ(messageAucunClient(true), u"Aucun client. Ajoutez-le dans Crédits."_s);
    EXPECT_EQ(messageAucunClient(false), u"Aucun client trouvé."_s);
    EXPECT_EQ(texteNombreArticles(1), u"1 article"_s);
    EXPECT_EQ(texteNombreArticles(3), u"3 articles"_s);
}

TEST(PaiementVenteRapide, ASecondTapWhileRecordingRecordsNothing)
{
    GardePaiement garde;
    // This answer stays pending until the test sets it, which holds the first payment in the
    // middle of its recording while the second one is tried.
    Async::Completion<bool> reponse;
    int enregistrements = 0;
    const auto enregistrer = [&]() -> QCoro::Task<bool> {
        ++enregistrements;
        co_return co_await reponse;
    };
    // The task is kept without being awaited: it has already run as far as the pending answer, so
    // the guard is busy on the next line.
    auto premier = garde.payer(enregistrer);
    EXPECT_TRUE(garde.occupe());
    // The second call answers false at once and does not run the recording, which is why the
    // counter is still 1 at the end. It has to come before the answer is set, or there would be no
    // recording in progress to protect.
    EXPECT_FALSE(Testing::await(garde.payer(enregistrer)));
    reponse.setValue(true);
    EXPECT_TRUE(Testing::await(std::move(premier)));
    EXPECT_EQ(enregistrements, 1);
    EXPECT_TRUE(garde.occupe()) << "a recorded sale keeps the guard: the sheet closes";

    // A guard of its own, because the first stays busy after its success and would turn away a
    // further payment before it ran.
    GardePaiement apresEchec;
    bool echoue = false;
    try {
        // The co_return after the throw is never reached, but it makes the lambda a coroutine. The
        // exception is then stored in the task and comes out when it is awaited, as with a real
        // recording; without it the lambda would throw on the call itself.
        Testing::await(apresEchec.payer([]() -> QCoro::Task<bool> {
            throw std::runtime_error("SESSION_REQUISE");
            co_return false;
        }));
    } catch (const std::runtime_error &) {
        echoue = true;
    }
    EXPECT_TRUE(echoue) << "the failure reaches the sheet";
    // A failure frees the guard, unlike a success, so the sale can be tried again from the same
    // sheet, as the next payment shows.
    EXPECT_FALSE(apresEchec.occupe());
    EXPECT_TRUE(Testing::await(apresEchec.payer([]() -> QCoro::Task<bool> { co_return true; })));
}

// The real print service and the real storage service run over a fake transport, a fake store and
// a fake clock, so a test reads the bytes that would have reached the printer.
class ImpressionVenteRapide : public ::testing::Test {
protected:
    // The order of these members matters: they are initialised as declared, the storage service
    // takes the fake store, and the print service takes the transport, the storage service and the
    // clock. Moving one above what it uses would pass on a null pointer.
    std::shared_ptr<Testing::FakePrinterTransport> transport = std::make_shared<Testing::FakePrinterTransport>();
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Core::SecureStorageService> store = std::make_shared<Core::SecureStorageService>(magasin);
    std::shared_ptr<Testing::FakeClock> horloge = std::make_shared<Testing::FakeClock>();
    std::shared_ptr<Shared::Impression::ThermalPrintService> service =
        std::make_shared<Shared::Impression::ThermalPrintService>(transport, store, horloge);

    ImpressionVenteRapide()
    {
        transport->systemeFaux = Platform::SystemeImprimantes::windows;
        transport->imprimantes = {{.nom = u"POS-58"_s, .libelle = u"POS-58"_s}};
    }
    // The printer is saved in the same store the print service was given. Nothing here removes it,
    // so once called it stays for the rest of the test.
    void avecImprimante()
    {
        Testing::await(Shared::Impression::PrinterSettingsStorage(store, false)
                           .save(Shared::Impression::SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}));
    }
    QStringList recus() const
    {
        QStringList t;
        for (const auto &envoi : transport->envois)
            t << QString::fromUtf8(envoi.octets);
        return t;
    }
};

TEST_F(ImpressionVenteRapide, CustomerTicketThenKitchenTicket)
{
    const QDateTime midi(QDate(2024, 3, 15), QTime(12, 5));
    VenteResume recu{.lignes = {PanierItem{.produitId = u"garba"_s, .nom = u"Garba"_s, .prixUnitaire = 1500, .quantite = 2}},
                      .sousTotal = 3000,
                      .total = 3000,
                      .modePaiement = u"ESPECES"_s,
                      .date = midi,
                      .nomBoutique = u"Chez Awa"_s};
    // The base has neither order number nor service, as in a shop. The restaurant adds both and
    // the kitchen ticket, and the next two copies each take one thing away, the setting or the
    // number.
    const TicketsVenteRapide base{.recu = recu, .articles = {{u"Garba"_s, 2}}};
    TicketsVenteRapide restaurant = base;
    restaurant.bonCuisine = true;
    restaurant.recu.numeroCommande = 7;
    restaurant.recu.service = u"SUR_PLACE"_s;
    TicketsVenteRapide sansCuisine = restaurant;
    sansCuisine.bonCuisine = false;
    TicketsVenteRapide sansNumero = restaurant;
    sansNumero.recu.numeroCommande = std::nullopt;
    struct Cas {
        const char *nom;
        bool imprimante;
        TicketsVenteRapide tickets;
        bool enPanne;
        int envois;
    };
    // The row without a printer has to stay first: the saved printer is not removed between rows,
    // so placed later it would find one and print.
    const std::vector<Cas> cas{
        {"no tickets printer: nothing", false, restaurant, false, 0},
        {"kitchen tickets on: both", true, restaurant, false, 2},
        {"kitchen tickets off: the customer's alone", true, sansCuisine, false, 1},
        {"no order number: no kitchen ticket", true, sansNumero, false, 1},
        {"a shop: the customer's alone", true, base, false, 1},
        {"the printer fails: silent", true, restaurant, true, 0},
    };
    for (const Cas &c : cas) {
        // Both are emptied for each row, since the tickets are counted per row and a failure code
        // would otherwise reach the following ones.
        transport->envois.clear();
        transport->codes.clear();
        if (c.enPanne)
            transport->codes.insert(u"windows:POS-58"_s, 2);
        if (c.imprimante)
            avecImprimante();
        // A failing printer must not raise anything here: an exception leaving the await would
        // fail the test, so the last row checks the silence as well as the absence of tickets.
        Testing::await(imprimerVenteRapide(service, c.tickets, midi));
        const QStringList envois = recus();
        // An assertion and not an expectation, because at(0) and at(1) below would be out of range
        // with fewer tickets.
        ASSERT_EQ(envois.size(), c.envois) << c.nom;
        // Where both tickets come out, their order is checked too: the customer's, with the shop's
        // name, then the kitchen's, with the order number 7.
        if (c.envois == 2) {
            EXPECT_FALSE(envois.at(0).startsWith(u"COMMANDE"_s)) << c.nom;
            EXPECT_TRUE(envois.at(0).contains(u"Chez Awa"_s)) << c.nom;
            EXPECT_TRUE(envois.at(1).contains(u"COMMANDE N"_s)) << c.nom;
            EXPECT_TRUE(envois.at(1).contains(u"7"_s)) << c.nom;
        }
    }
}

} // namespace
} // namespace Kovalu::Caisse
