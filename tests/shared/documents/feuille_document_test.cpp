// The document sheet and the delivery-note form, driven like a user would (clicks and typing),
// over a share sheet and a print dialog that record what they are given.
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/documents/montrer_facture.h"
#include "shared/documents/partage_pdf.h"
#include "shared/impression/thermal_print_service.h"
#include "support/captures.h"
#include "support/fake_pdf_printer.h"
#include "support/fake_share.h"
#include "support/pdf_outils.h"
#include "support/test_app.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Kovalu;
using namespace Kovalu::Shared::Documents;
using namespace Kovalu::Testing;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Gives an empty string when there is no toast or no label in it, so the wait loops can compare it
// at any moment without testing for null first.
QString texteToast()
{
    QWidget *toast = Shared::AppSnackbar::courant();
    auto *label = toast ? toast->findChild<QLabel *>(u"messageToast"_s) : nullptr;
    return label ? label->text() : QString();
}

// Finds a button by its object name. The result is null for an unknown name and the tests use it
// unchecked, so renaming a button in the sheet means changing these names too.
Shared::AppButton *bouton(QWidget *w, const char *nom)
{
    return w->findChild<Shared::AppButton *>(QString::fromLatin1(nom));
}

QString texte(QWidget *w, const char *nom)
{
    auto *label = w->findChild<QLabel *>(QString::fromLatin1(nom));
    return label ? label->text() : QString();
}

// A generator that counts its runs, can be held until released and can be told to fail. Its
// state is shared with the runs: a run still held when the test ends outlives the generator.
struct Generateur {
    struct Etat {
        // Counts the runs that have started. While a run is held this is already one more than
        // finis, which is how a test knows that it is waiting inside a run.
        int appels = 0;
        int finis = 0; // runs that have given their outcome
        bool retenir = false;
        bool echouer = false;
    };
    // Has to be declared before the three references, since members are initialised in the order
    // of their declaration and the references bind to what this points to. Setting g.retenir
    // therefore reaches runs already in progress.
    std::shared_ptr<Etat> etat = std::make_shared<Etat>();
    int &appels = etat->appels;
    bool &retenir = etat->retenir;
    bool &echouer = etat->echouer;

    std::function<Async::Task<QByteArray>()> fonction()
    {
        // The closure takes its own share of the state, so the function still works after its
        // Generateur is gone; tests below pass Generateur().fonction() from a temporary.
        return [etat = etat] { return produire(etat); };
    }

    // A coroutine of its own, not the lambda's body: its frame keeps the state, where a lambda
    // coroutine would read its captures through a closure that may be gone.
    static Async::Task<QByteArray> produire(std::shared_ptr<Etat> etat)
    {
        ++etat->appels;
        // Read before the first pause, so a run keeps its own number even if another one starts
        // while it is held.
        const int numero = etat->appels;
        // Looks at the flag every 5 ms and gives the event loop back in between, so the sheet
        // stays alive and a release is noticed at the next turn.
        while (etat->retenir) {
            auto pause = Async::delay(5ms);
            co_await std::move(pause);
        }
        // Counted before the throw, so a failing run counts as finished too.
        ++etat->finis;
        if (etat->echouer)
            throw std::runtime_error("fonts missing");
        // The bytes carry the number of the run: "%PDF-2" in a share or a print shows that it came
        // from the second run, and the same bytes in both show that the document was reused.
        co_return QByteArray("%PDF-") + QByteArray::number(numero);
    }
};

// Holds the fakes behind the sheet's services. They are shared pointers, so a test can read what
// was recorded after the sheet has been deleted.
class FeuilleDocumentTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeShare> partage = std::make_shared<FakeShare>();
    std::shared_ptr<FakePdfPrinter> imprimante = std::make_shared<FakePdfPrinter>();
    // Number of times the brand function has run, which tells whether a document refreshed its
    // shop's brand before being made.
    int marques = 0;

    ServicesDocument services()
    {
        // The lambda keeps a pointer to the fixture, so a sheet built on these services must not
        // call it once the test is over. It counts the call and returns the header with only its
        // brand changed.
        return {partage, imprimante, [this](EnteteBoutique e) -> Async::Task<EnteteBoutique> {
                    ++marques;
                    co_return e.avecMarque(0x1F5FA8, std::nullopt, std::nullopt);
                }};
    }

    // The toast belongs to the program and not to a sheet, so one left by an earlier test could
    // satisfy a wait at once.
    void SetUp() override { Shared::AppSnackbar::masquer(); }
};

EnteteBoutique boutiqueFeuille()
{
    return {.nom = u"Chez Awa"_s, .adresse = u"Cocody"_s};
}

// One invoice of a single line, 2 × 12500 = 25000, with no validity date, so it is an invoice
// until a test adds one. Only the customer varies: absent, blank or named.
FactureDonnees facture(std::optional<QString> client)
{
    FactureDonnees f;
    f.numero = 42;
    f.date = QDateTime(QDate(2025, 3, 9), QTime(14, 5));
    f.boutique = boutiqueFeuille();
    f.lignes = {{.designation = u"Riz parfumé (Carton)"_s, .quantite = 2, .prixUnitaire = 12500, .montant = 25000,
                 .conditionnementNom = u"Carton"_s, .unite = u"kg"_s, .facteur = 10}};
    f.total = 25000;
    f.modePaiement = u"ESPECES"_s;
    f.clientNom = std::move(client);
    return f;
}

} // namespace

TEST_F(FeuilleDocumentTest, SendThenPrintMakeOnePdfAndAFailureIsTriedAgain)
{
    Generateur g;
    ContenuDocument contenu{.titre = u"Relevé"_s, .sousTitre = u"3 lignes"_s};
    contenu.actions = {.generer = g.fonction(), .nomFichier = u"releve.pdf"_s, .sujet = u"Relevé"_s, .message = u"Bonjour"_s};
    FeuilleDocument feuille(contenu, services());
    feuille.show();
    // The button exists in every sheet and is only hidden, which is why it can be read here
    // without a null check.
    EXPECT_FALSE(bouton(&feuille, "ticket")->isVisible()) << "no ticket without a ticket printer function";
    EXPECT_EQ(bouton(&feuille, "envoyer")->text(), u"Envoyer au client"_s);

    g.echouer = true;
    QTest::mouseClick(bouton(&feuille, "envoyer"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([] { return texteToast() == u"Le document n'a pas pu être préparé. Réessayez."_s; }));
    // A kept failure would make the second click share nothing or fail again without calling the
    // generator.
    EXPECT_FALSE(feuille.actions()->aUnDocument()) << "a failed generation caches nothing";
    EXPECT_TRUE(partage->partages.isEmpty());

    g.echouer = false;
    QTest::mouseClick(bouton(&feuille, "envoyer"), Qt::LeftButton);
    // Waiting for the share alone is not enough: until the action has ended the sheet refuses
    // another one, and the click on print would be lost.
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 1 && !feuille.actions()->enCours(); }));
    QTest::mouseClick(bouton(&feuille, "imprimer"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return imprimante->impressions.size() == 1; }));
    // Run 1 failed and run 2 served both the share and the print. Had printing made its own
    // document, the count would be 3 and the printed bytes "%PDF-3".
    EXPECT_EQ(g.appels, 2) << "one failed run, then one PDF for both actions";
    EXPECT_EQ(partage->partages[0].contenus[0], QByteArray("%PDF-2"));
    EXPECT_EQ(imprimante->impressions[0].pdf, QByteArray("%PDF-2"));
    EXPECT_EQ(imprimante->impressions[0].nom, u"releve.pdf"_s);
    EXPECT_EQ(partage->partages[0].texte, u"Bonjour"_s);
    EXPECT_EQ(partage->partages[0].sujet, u"Relevé"_s);
    EXPECT_EQ(QFileInfo(partage->partages[0].fichiers[0].path).fileName(), u"releve.pdf"_s);

    // Nothing on the computer opens PDFs: the sheet says where the document was saved.
    partage->aucunLecteur = true;
    QTest::mouseClick(bouton(&feuille, "envoyer"), Qt::LeftButton);
    const QString enregistre =
        u"PDF « releve.pdf » enregistré dans "_s + QDir::toNativeSeparators(u"Documents/Kovalu"_s) + u'.';
    // This outcome is no failure, so the toast is the exception's own text and not the general
    // "could not be prepared" message.
    EXPECT_TRUE(waitUntil([&] { return texteToast() == enregistre; })) << texteToast().toStdString();
    // The fake's setting is put back only after the action has ended, and the next click also
    // needs the sheet to be free.
    ASSERT_TRUE(waitUntil([&] { return !feuille.actions()->enCours(); }));
    partage->aucunLecteur = false;

    // Share and print failures after a good generation show the same message.
    imprimante->echec = true;
    // Takes the previous message down, so the wait below can only be met by a toast from the
    // failed print.
    Shared::AppSnackbar::masquer();
    QTest::mouseClick(bouton(&feuille, "imprimer"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([] { return texteToast() == u"Le document n'a pas pu être préparé. Réessayez."_s; }));
    EXPECT_TRUE(bouton(&feuille, "envoyer")->isEnabled()) << "the sheet stays usable";
}

TEST_F(FeuilleDocumentTest, OneActionAtATimeAndNothingShownOnceClosed)
{
    Generateur g;
    // Captured by reference and changed between two clicks, so it is declared before the sheet and
    // lives to the end of the test.
    bool ticketEchoue = false;
    ContenuDocument contenu{.titre = u"Reçu"_s};
    contenu.actions.generer = g.fonction();
    contenu.actions.nomFichier = u"recu.pdf"_s;
    contenu.actions.imprimerTicket = [&ticketEchoue]() -> Async::Task<void> {
        if (ticketEchoue)
            throw std::runtime_error("port closed");
        co_return;
    };
    // Made on the heap because the test deletes it while an action is still running.
    auto *feuille = new FeuilleDocument(contenu, services());
    feuille->show();
    ASSERT_TRUE(bouton(feuille, "ticket")->isVisible());

    g.retenir = true;
    QTest::mouseClick(bouton(feuille, "envoyer"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return g.appels == 1; }));
    EXPECT_EQ(feuille->actions()->enCours(), ActionsDocument::Action::envoyer);
    // The button that was clicked shows the wait, but all three are disabled, because the limit of
    // one action covers the whole sheet.
    EXPECT_TRUE(bouton(feuille, "envoyer")->loading());
    for (const char *nom : {"envoyer", "ticket", "imprimer"})
        EXPECT_FALSE(bouton(feuille, nom)->isEnabled()) << nom;
    // Calls the action directly, past the disabled button, to check the guard in ActionsDocument
    // itself. It must return at once: the generator is still held, so an action that queued behind
    // the first would keep this await from ending.
    await(feuille->actions()->lancer(ActionsDocument::Action::imprimer));
    EXPECT_TRUE(imprimante->impressions.isEmpty()) << "a second action waits for none: it does not run";
    g.retenir = false;
    ASSERT_TRUE(waitUntil([&] { return !feuille->actions()->enCours(); }));
    for (const char *nom : {"envoyer", "ticket", "imprimer"})
        EXPECT_TRUE(bouton(feuille, nom)->isEnabled()) << nom;

    // Printing a ticket goes through its own function and never asks for the PDF, so the count of
    // generator runs stays at 1 until the send further down.
    QTest::mouseClick(bouton(feuille, "ticket"), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([] { return texteToast() == u"Ticket imprimé."_s; }));
    ticketEchoue = true;
    QTest::mouseClick(bouton(feuille, "ticket"), Qt::LeftButton);
    // A plain exception from the ticket function becomes advice about the printer, not the message
    // used for documents.
    EXPECT_TRUE(waitUntil([] { return texteToast() == u"Imprimante injoignable. Allumez-la puis réessayez."_s; }));

    // Closed while the share sheet is being prepared: nothing is shown afterwards.
    Shared::AppSnackbar::masquer();
    // The share is set to fail so that an action which carried on after the closing would have an
    // error to show.
    partage->echec = true;
    g.retenir = true;
    auto *actions = feuille->actions();
    // The first send left a PDF in the sheet. Changing the second argument drops it, so the next
    // send has to run the generator, where it can be held.
    actions->mettreAJour(contenu.actions, u"autre"_s);
    Async::launch(actions->lancer(ActionsDocument::Action::envoyer));
    ASSERT_TRUE(waitUntil([&] { return g.appels == 2; }));
    // The sheet goes while its generator is held. Neither feuille nor actions may be used from
    // here on; the run goes on with the state it shares with g.
    delete feuille;
    g.retenir = false;
    // First the held run has to end, then whatever follows it has to settle. Checking for a toast
    // any sooner would pass without proving anything.
    ASSERT_TRUE(waitUntil([&] { return g.etat->finis == 2; }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(Shared::AppSnackbar::courant(), nullptr);
}

// A print that ends by a stop (its page asked it to) is no failure: the sheet says nothing and
// takes the next action; closed meanwhile, nothing is shown or touched afterwards.
TEST_F(FeuilleDocumentTest, AStoppedTicketShowsNoErrorAndAClosedSheetIsLeftAlone)
{
    // Shared between the test and the ticket coroutine, which outlives the sheet in the second
    // half.
    struct Etat {
        bool retenir = true;
        int arretes = 0;
    };
    auto etat = std::make_shared<Etat>();
    ContenuDocument contenu{.titre = u"Reçu"_s};
    contenu.actions.generer = Generateur().fonction();
    contenu.actions.imprimerTicket = [etat]() -> Async::Task<void> {
        auto garde = etat; // the frame's own copy: the closure may go with the sheet
        while (garde->retenir) {
            auto pause = Async::delay(5ms);
            co_await std::move(pause);
        }
        ++garde->arretes;
        // Cancelled marks a stop that was asked for. Any other exception here would bring up the
        // message about an unreachable printer.
        throw Async::Cancelled();
    };
    auto *feuille = new FeuilleDocument(contenu, services());
    feuille->show();
    QTest::mouseClick(bouton(feuille, "ticket"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return feuille->actions()->enCours() == ActionsDocument::Action::ticket; }));
    etat->retenir = false;
    // The action must be cleared after a stop just as after a success; otherwise the buttons would
    // stay disabled.
    ASSERT_TRUE(waitUntil([&] { return !feuille->actions()->enCours(); }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(Shared::AppSnackbar::courant(), nullptr) << texteToast().toStdString();
    EXPECT_TRUE(bouton(feuille, "ticket")->isEnabled());

    etat->retenir = true;
    QTest::mouseClick(bouton(feuille, "ticket"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return feuille->actions()->enCours() == ActionsDocument::Action::ticket; }));
    // The same stop, but with the sheet deleted while the ticket is still printing.
    delete feuille;
    etat->retenir = false;
    // The count was 1 after the first half, so 2 means that the second coroutine has also reached
    // its end.
    ASSERT_TRUE(waitUntil([&] { return etat->arretes == 2; }));
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_EQ(Shared::AppSnackbar::courant(), nullptr) << texteToast().toStdString();
}

TEST_F(FeuilleDocumentTest, AFailedTicketShowsThePrintServicesOwnReason)
{
    struct Cas {
        std::function<void()> echec;
        QString attendu;
    };
    // Three kinds of failure: the print service's own exception and an AppException keep their
    // message, while an exception of an unknown type gets the general text and its "port closed"
    // is not shown.
    const Cas cas[] = {
        {[] {
             throw Shared::Impression::ImprimanteIndisponibleException(
                 u"Aucune imprimante choisie. Allez dans Paramètres, puis Imprimante."_s);
         },
         u"Aucune imprimante choisie. Allez dans Paramètres, puis Imprimante."_s},
        {[] { Core::AppException(Core::AppException::Kind::Network).raise(); },
         Core::AppException::defaultMessage(Core::AppException::Kind::Network)},
        {[] { throw std::runtime_error("port closed"); }, u"Imprimante injoignable. Allumez-la puis réessayez."_s},
    };
    for (const Cas &c : cas) {
        Shared::AppSnackbar::masquer();
        ContenuDocument contenu{.titre = u"Reçu"_s};
        contenu.actions.generer = Generateur().fonction();
        // The reference to the case is valid for the whole run, since the table outlives every
        // sheet made in the loop.
        contenu.actions.imprimerTicket = [&c]() -> Async::Task<void> {
            c.echec();
            // This line makes the lambda a coroutine, so what echec throws is carried by the task
            // and met by the code that awaits it, instead of escaping from the call itself.
            co_return;
        };
        FeuilleDocument feuille(contenu, services());
        feuille.show();
        QTest::mouseClick(bouton(&feuille, "ticket"), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return texteToast() == c.attendu; })) << c.attendu.toStdString();
        // The sheet is destroyed at the end of each turn, so its action has to be over first.
        ASSERT_TRUE(waitUntil([&] { return !feuille.actions()->enCours(); }));
    }
}

TEST_F(FeuilleDocumentTest, InvoiceQuoteAndPurchaseOrderTexts)
{
    struct Cas {
        const char *nom;
        std::optional<QString> client;
        bool devis;
        QString titre, sousTitre, sujet, message;
    };
    // A blank customer counts as none: the invoice says "Client comptant" and the greeting has no
    // name. A name is trimmed, " Koffi " giving "Bonjour Koffi,". A quote without a customer says
    // only "Client", as nothing has been paid yet.
    const std::vector<Cas> cas{
        {"facture comptant", u"   "_s, false, u"Facture N° 000042"_s, u"Client comptant · 25 000 FCFA"_s,
         u"Facture N° 000042 — Chez Awa"_s,
         u"Bonjour, voici votre facture N° 000042 de Chez Awa (25 000 FCFA). Merci pour votre confiance."_s},
        {"facture client", u" Koffi "_s, false, u"Facture N° 000042"_s, u"Koffi · 25 000 FCFA"_s,
         u"Facture N° 000042 — Chez Awa"_s,
         u"Bonjour Koffi, voici votre facture N° 000042 de Chez Awa (25 000 FCFA). Merci pour votre confiance."_s},
        {"devis sans client", std::nullopt, true, u"Devis DV-000042"_s, u"Client · 25 000 FCFA"_s,
         u"Devis DV-000042 — Chez Awa"_s, u"Bonjour, voici notre devis DV-000042 (25 000 FCFA). Nous restons à votre disposition."_s},
    };
    for (const Cas &c : cas) {
        FactureDonnees f = facture(c.client);
        // The validity date alone turns the invoice into a quote, with its own title, number and
        // message.
        if (c.devis)
            f.dateValidite = f.date.addDays(30);
        const ContenuDocument contenu = contenuFacture(f, services());
        // Amounts are grouped with a no-break space, which looks the same as a plain one in a
        // failure message, so it is replaced before comparing.
        auto sansInsecable = [](QString t) { return t.replace(QChar(0x00A0), u' '); };
        EXPECT_EQ(contenu.titre, c.titre) << c.nom;
        EXPECT_EQ(sansInsecable(contenu.sousTitre), c.sousTitre) << c.nom;
        EXPECT_EQ(contenu.actions.sujet, c.sujet) << c.nom;
        EXPECT_EQ(sansInsecable(contenu.actions.message.value_or(QString())), c.message) << c.nom;
        EXPECT_EQ(contenu.actions.nomFichier, f.nomFichier()) << c.nom;
        // Only an invoice offers a linked document, the delivery note; a quote has nothing to
        // deliver.
        EXPECT_EQ(contenu.documentLie.has_value(), !c.devis) << c.nom;
        EXPECT_FALSE(contenu.actions.imprimerTicket) << c.nom;
    }

    // The purchase order is made as built: no brand refresh.
    BonCommandeDonnees bon{.reference = u"BC-000012"_s, .date = QDateTime(QDate(2025, 3, 10), QTime(8, 0)),
                           .boutique = boutiqueFeuille(), .fournisseurNom = u"Sodeci"_s, .lignes = {{u"Riz"_s, 3, 1250.5}}};
    const ContenuDocument commande = contenuBonCommande(bon);
    EXPECT_EQ(commande.titre, u"Bon de commande BC-000012"_s);
    // 3 × 1250.5 = 3751.5, shown rounded to 3 752.
    EXPECT_EQ(QString(commande.sousTitre).replace(QChar(0x00A0), u' '), u"Sodeci · 3 752 FCFA"_s);
    EXPECT_EQ(commande.actions.sujet, u"Bon de commande BC-000012 — Chez Awa"_s);
    EXPECT_EQ(commande.actions.message, u"Bonjour Sodeci, voici notre bon de commande BC-000012. Merci de nous confirmer la livraison."_s);
    EXPECT_EQ(commande.actions.envoyerLabel, u"Envoyer au fournisseur"_s);
    FeuilleDocument feuille(commande, services());
    feuille.show();
    EXPECT_EQ(bouton(&feuille, "envoyer")->text(), u"Envoyer au fournisseur"_s);
    QTest::mouseClick(bouton(&feuille, "envoyer"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 1; }));
    // The services given to the sheet do include the brand function, so zero shows that a purchase
    // order never calls it.
    EXPECT_EQ(marques, 0);
    EXPECT_EQ(QFileInfo(partage->partages[0].fichiers[0].path).fileName(), u"Bon-de-commande-BC-000012.pdf"_s);
    // Here the real generator has run, so the text is read back out of the PDF that was shared.
    EXPECT_TRUE(texteDuPdf(partage->partages[0].contenus[0]).contains(u"TOTAL ESTIMÉ"_s));
}

TEST_F(FeuilleDocumentTest, DeliveryNoteFormRemakesThePdfWhenAnInputChanges)
{
    FactureDonnees f = facture(u"Koffi Yao"_s);
    // The note takes its number, customer and lines from the invoice but has a date of its own,
    // three days later here.
    BonLivraisonDonnees bon = BonLivraisonDonnees::depuisFacture(f, QDateTime(QDate(2025, 3, 12), QTime(9, 0)));
    FeuilleBonLivraison feuille(bon, services());
    feuille.resize(420, 700);
    feuille.show();
    EXPECT_EQ(texte(&feuille, "titre"), u"Bon de livraison BL-000042"_s);
    EXPECT_EQ(texte(&feuille, "sousTitre"), u"Facture N° 000042 · Koffi Yao · 1 article"_s);
    EXPECT_FALSE(feuille.findChild<QCheckBox *>(u"montrerPrix"_s)->isChecked());
    capture(feuille, u"feuille_bon_livraison"_s);

    QTest::mouseClick(bouton(&feuille, "envoyer"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 1 && !feuille.actions()->enCours(); }));
    // A copy and not a reference, so that it can be compared with the recorded share after later
    // actions.
    const FakeShare::Partage premier = partage->partages[0];
    EXPECT_EQ(QFileInfo(premier.fichiers[0].path).fileName(), u"Bon-de-livraison-BL-000042.pdf"_s);
    EXPECT_EQ(premier.sujet, u"Bon de livraison BL-000042 — Chez Awa"_s);
    EXPECT_EQ(premier.texte, u"Bonjour Koffi Yao, voici le bon de livraison BL-000042 (facture n° 000042) de Chez Awa."_s);
    EXPECT_FALSE(texteDuPdf(premier.contenus[0]).contains(u"Yopougon"_s));
    EXPECT_EQ(marques, 1) << "the brand is applied before the note is made";

    // The keys go to the inner input, as a user's would, so the form hears of each change through
    // its normal signals.
    QTest::keyClicks(feuille.findChild<Shared::AppTextField *>(u"lieu"_s)->champ(), u"Yopougon"_s);
    // Checked before any new action: the PDF is dropped as soon as the place changes, so printing
    // cannot hand over one made with the old place.
    EXPECT_FALSE(feuille.actions()->aUnDocument()) << "a changed place drops the PDF";
    QTest::mouseClick(bouton(&feuille, "imprimer"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return imprimante->impressions.size() == 1; }));
    EXPECT_TRUE(texteDuPdf(imprimante->impressions[0].pdf).contains(u"Yopougon"_s));
    EXPECT_EQ(partage->partages[0].contenus[0], premier.contenus[0]) << "the earlier share is left as it was";

    // Showing the prices changes the content of the note, so it drops the PDF in the same way as
    // the place does.
    feuille.findChild<QCheckBox *>(u"montrerPrix"_s)->click();
    EXPECT_FALSE(feuille.actions()->aUnDocument());
    QTest::mouseClick(bouton(&feuille, "imprimer"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return imprimante->impressions.size() == 2; }));
    EXPECT_TRUE(texteDuPdf(imprimante->impressions[1].pdf).contains(u"Total de la facture"_s));
    // One brand refresh for each PDF made: the first send, the print with the place, and the print
    // with the prices.
    EXPECT_EQ(marques, 3);
}

TEST_F(FeuilleDocumentTest, DeliveryNoteSubtitleCountsItsLines)
{
    struct Cas {
        int lignes;
        std::optional<QString> client;
        QString attendu;
    };
    // French takes the singular for zero, so 0 and 1 give "article" and 2 gives "articles". Both
    // an absent and a blank customer are shown as "Client comptant".
    for (const Cas &c : {Cas{0, std::nullopt, u"Facture N° 000042 · Client comptant · 0 article"_s},
                         Cas{1, u"Awa"_s, u"Facture N° 000042 · Awa · 1 article"_s},
                         Cas{2, u"  "_s, u"Facture N° 000042 · Client comptant · 2 articles"_s}}) {
        FactureDonnees f = facture(c.client);
        f.lignes = QList<LigneDocument>(c.lignes, LigneDocument{.designation = u"Savon"_s, .quantite = 1, .montant = 250});
        FeuilleBonLivraison feuille(BonLivraisonDonnees::depuisFacture(f, f.date), services());
        EXPECT_EQ(texte(&feuille, "sousTitre"), c.attendu);
    }
    FactureDonnees f = facture(std::nullopt);
    FeuilleBonLivraison feuille(BonLivraisonDonnees::depuisFacture(f, f.date), services());
    EXPECT_EQ(feuille.documentCourant().lieuLivraison, std::nullopt);
    // Typing only spaces must leave the place absent, not set to a blank text, so that the note
    // keeps its empty line to be filled in by hand.
    QTest::keyClicks(feuille.findChild<Shared::AppTextField *>(u"lieu"_s)->champ(), u"   "_s);
    EXPECT_EQ(feuille.documentCourant().lieuLivraison, std::nullopt) << "a blank place is a line to fill";
}

TEST_F(FeuilleDocumentTest, InvoiceSheetOpensItsDeliveryNoteOverIt)
{
    QWidget fenetre;
    fenetre.resize(1200, 800);
    fenetre.show();
    // Launched and not awaited, because the test has to click in the sheet while this call is
    // still in progress.
    Async::launch(montrerFacture(&fenetre, facture(std::nullopt), services()));
    FeuilleDocument *feuille = nullptr;
    // The assignment inside the condition is intended: each try looks for the sheet again and
    // keeps the pointer once it is there.
    ASSERT_TRUE(waitUntil([&] { return (feuille = fenetre.findChild<FeuilleDocument *>()) != nullptr; }));
    EXPECT_EQ(texte(feuille, "aideDocumentLie"),
              u"Pour faire livrer le client : articles et quantités, place pour signer à la réception."_s);
    capture(*feuille->window(), u"feuille_facture_bureau"_s);
    QTest::mouseClick(bouton(feuille, "documentLie"), Qt::LeftButton);
    FeuilleBonLivraison *bon = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bon = fenetre.findChild<FeuilleBonLivraison *>()) != nullptr; }));
    EXPECT_TRUE(feuille->isVisible()) << "the invoice sheet stays open under it";
    capture(*bon->window(), u"feuille_bon_livraison_bureau"_s);
    // Closed from the top down: the note first, then the invoice sheet that opened it.
    bon->window()->close();
    feuille->window()->close();
}
