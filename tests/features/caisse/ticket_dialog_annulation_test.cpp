// The receipt dialog's cancellation against the contract server on a real database file, and its
// screenshots.
#include "features/caisse/ticket_dialog_fixture.h"
#include "support/qt_warnings.h"

// Cancels sales through the receipt dialog's tools wheel: choisir(1) brings up the confirmation,
// and its two buttons keep or cancel the sale. The outcome is read from the toast, from the
// requests and returns recorded by the contract server, and from the local database. Whether the
// sale has already reached the server decides the path, so each test prepares that state before it
// opens the dialog. Time passes on the fixture's fake clock, which the tests move only once the
// awaited request has arrived. The last test cancels nothing and captures the dialog at two
// widths.
TEST_F(TicketDialogTest, CancellationAsksFirstWithWhatToGiveBack)
{
    struct Cas {
        const char *nom;
        VenteResume vente;
        QString message;
    };
    // The amount to give back is the total less the exchange voucher: 7 x 500 = 3 500, less 1 000,
    // gives 2 500. resume() leaves montantRecu at 500, so the expected text also shows that the
    // refund is not taken from that field.
    VenteResume avecBon = resume();
    avecBon.lignes = {simple("riz", 500, 7)};
    avecBon.total = 3500;
    avecBon.avoir = 1000;
    VenteResume credit = aCredit(resume(), 0);
    const std::vector<Cas> cas = {
        {"espèces avec bon", avecBon,
         u"Les articles reviennent dans le stock. Rendez 2 500 FCFA au client. Le patron verra l’annulation."_s},
        {"crédit sans acompte", credit,
         u"Les articles reviennent dans le stock. Rien n’a été payé. Le patron verra l’annulation."_s},
    };
    for (const Cas &c : cas) {
        TicketDialog *d = ouvrir(c.vente);
        ASSERT_TRUE(outils(d)) << c.nom;
        EXPECT_TRUE(outils(d)->choisir(1));
        QPushButton *garder = bouton(u"Garder la vente"_s);
        ASSERT_TRUE(garder) << c.nom;
        ASSERT_TRUE(bouton(u"Annuler la vente"_s));
        // textesVisibles() reads the labels once, without waiting. It comes after both bouton()
        // calls, which wait for the confirmation to be on screen.
        const QStringList textes = textesVisibles();
        EXPECT_TRUE(textes.contains(u"Annuler cette vente ?"_s)) << c.nom;
        EXPECT_TRUE(std::any_of(textes.begin(), textes.end(), [&](const QString &t) { return espacesSimples(t) == c.message; }))
            << c.nom << "\n" << textes.join(u'\n').toStdString();
        // Taken before the click, because the button and its window may be destroyed by it. The
        // QPointer then turns null, so the wait accepts a deleted confirmation as well as a hidden
        // one.
        QPointer<QWidget> confirmation = garder->window();
        garder->click();
        ASSERT_TRUE(waitUntil([&] { return confirmation.isNull() || !confirmation->isVisible(); })) << c.nom;
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty()) << "nothing happens when kept";
        // The dialog must be gone before the next case: ouvrir() takes the first TicketDialog
        // found under fenetre and would otherwise return this one again.
        d->findChild<Shared::AppButton *>(u"nouvelleVente"_s)->click();
        waitUntil([&] { return fenetre.findChild<TicketDialog *>() == nullptr; });
    }
}

// The sale exists on the device only, first because the server refuses it, then because its push
// takes too long. Both times the cancellation must give up with the same message, leave the dialog
// open and create no return.
TEST_F(TicketDialogTest, CancellationOfASaleNotYetUploadedChangesNothing)
{
    produitLocal(u"riz"_s, 10);
    vendre({.id = u"v1"_s, .date = horloge.now()});
    serveur.refuserVente(u"v1"_s, u"Session de caisse inconnue"_s);
    // Copied after the sale is recorded and before the dialog opens, so that the comparison below
    // covers the whole local record, not just its status.
    const auto avant = venteLocale(u"v1"_s);
    TicketDialog *d = ouvrir(resume());
    ASSERT_TRUE(outils(d)->choisir(1));
    bouton(u"Annuler la vente"_s)->click();
    EXPECT_TRUE(attendreToast(u"Pas d'internet : annulez-la depuis « Ventes faites » dès le retour du réseau."_s));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->findChild<QProgressBar *>()->isVisibleTo(d));
    EXPECT_TRUE(serveur.retours().isEmpty());
    EXPECT_EQ(venteLocale(u"v1"_s), avant);

    // A push still running after 20 s: the sale is not on the server for this cancellation.
    serveur.accepterVente(u"v1"_s);
    serveur.programmer(u"POST"_s, u"/sync/push"_s, ContractServer::Panne::enRetard(1'500ms));
    // The second attempt expects the same words as the first. Without hiding the old toast,
    // attendreToast() would succeed at once on the message already shown.
    Shared::AppSnackbar::masquer();
    // The refused attempt may already have left a push in the server's list, so the wait below
    // looks for one more than this count rather than for a first one.
    const auto envoisAvant = serveur.requetes(u"POST"_s, u"/sync/push"_s).size();
    ASSERT_TRUE(outils(d)->choisir(1));
    bouton(u"Annuler la vente"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return serveur.requetes(u"POST"_s, u"/sync/push"_s).size() > envoisAvant; }));
    // Moved only once the server has the request. Advanced earlier, the twenty seconds could pass
    // before the dialog had started to wait for the push.
    horloge.advance(20s);
    EXPECT_TRUE(attendreToast(u"Pas d'internet : annulez-la depuis « Ventes faites » dès le retour du réseau."_s));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(serveur.retours().isEmpty());
}

// The full path of a successful cancellation: one return on the server, the cash noted in the open
// session, the figures refreshed once, the catalogue pulled again and the dialog closed.
TEST_F(TicketDialogTest, CancellationReturnsTheWholeSaleNotesTheDrawerAndCloses)
{
    venteEnvoyee();
    const int pullsAvant = int(serveur.requetes(u"GET"_s, u"/sync/pull"_s).size());
    TicketDialog *d = ouvrir(resume());
    // Closing may delete the dialog, so the wait goes through a QPointer instead of the raw
    // pointer.
    QPointer<TicketDialog> garde(d);
    ASSERT_TRUE(outils(d)->choisir(1));
    bouton(u"Annuler la vente"_s)->click();
    EXPECT_TRUE(attendreToast(u"Vente annulée."_s));
    EXPECT_TRUE(waitUntil([&] { return garde.isNull() || !garde->isVisible(); })) << "the dialog closes";

    const auto retours = serveur.retours();
    ASSERT_EQ(retours.size(), 1);
    // The return must name the sale by the identifier the server gave it at the push, not by the
    // local "v1".
    EXPECT_EQ(retours[0].venteId, *venteLocale(u"v1"_s)->serverVenteId);
    EXPECT_FALSE(retours[0].recu.contains(u"lignes"_s)) << "the whole sale";
    EXPECT_EQ(retours[0].recu.value(u"echange"_s), QJsonValue(false));
    EXPECT_FALSE(retours[0].idRetour.isEmpty());
    // The 500 is the total of resume(), a sale paid wholly in cash.
    EXPECT_EQ(await(db()->getSessionOuverte(u"b1"_s))->remboursementsEspeces, 500) << "cash back out of the drawer";
    EXPECT_EQ(rafraichis, 1);
    EXPECT_GT(serveur.requetes(u"GET"_s, u"/sync/pull"_s).size(), pullsAvant) << "the catalogue is pulled again";
    EXPECT_EQ(serveur.produit(u"riz"_s)->stockActuel, 10) << "the goods are back on the server";
}

TEST_F(TicketDialogTest, CancellationDoneOnTheServerIsNeverUndoneNorSentTwice)
{
    // Declared first so that it is already in place when the failed drawer note logs this warning.
    const Kovalu::Testing::ExpectedQtWarning avertissementNonNote(QStringLiteral("Annulation : remboursement non noté dans la caisse"));
    venteEnvoyee();
    // The return is refused once (the server's text is shown, the dialog stays), then its answer
    // is lost: trying again sends the same return identifier, so the server returns the sale once.
    serveur.programmer(u"POST"_s, u"/ventes/"_s + *venteLocale(u"v1"_s)->serverVenteId + u"/retour"_s,
                       ContractServer::Panne::refus(500, u"Erreur interne"_s));
    TicketDialog *d = ouvrir(resume());
    ASSERT_TRUE(outils(d)->choisir(1));
    bouton(u"Annuler la vente"_s)->click();
    // Any text ends this wait, since the exact wording of the refusal is not compared.
    ASSERT_TRUE(waitUntil([] { return !texteToast().isEmpty(); }));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(serveur.retours().isEmpty());

    // The drawer note fails (the sessions table refuses writes): the cancellation still ends as
    // done, with a warning, after trying the note again.
    await(db()->executer([](Local::Requetes &r) {
        // RAISE(ABORT) makes every UPDATE of local_sessions fail, while reads and the other tables
        // keep working. Only the drawer note is hit, after the server has accepted the return.
        r.connexion().executeScript(u"CREATE TRIGGER refus BEFORE UPDATE ON local_sessions BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"_s);
    }));
    Shared::AppSnackbar::masquer();
    QPointer<TicketDialog> garde(d);
    ASSERT_TRUE(outils(d)->choisir(1));
    bouton(u"Annuler la vente"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return serveur.retours().size() == 1; }));
    const QString attendu = u"Vente annulée. Le remboursement n'a pas pu être noté dans la caisse : notez-le à la main."_s;
    // The clock moves at each poll because the pauses between tries run on it. One large advance
    // could come before the next pause had begun and leave the retry waiting.
    EXPECT_TRUE(waitUntil([&] {
        horloge.advance(100ms); // the pauses between the tries of the note
        return texteToast() == attendu;
    }));
    EXPECT_TRUE(waitUntil([&] { return garde.isNull() || !garde->isVisible(); }));
    EXPECT_EQ(serveur.retours().size(), 1);
    // Two requests in all: the refused one and the accepted one. Trying the drawer note again must
    // not send the return again.
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/ventes/"_s + *venteLocale(u"v1"_s)->serverVenteId + u"/retour"_s).size(), 2);
    const auto requetes = serveur.requetes(u"POST"_s, u"/ventes/"_s + *venteLocale(u"v1"_s)->serverVenteId + u"/retour"_s);
    EXPECT_EQ(requetes[0].json().toObject().value(u"id_retour"_s), requetes[1].json().toObject().value(u"id_retour"_s))
        << "one return identifier for every try";
}

// Two widths and two receipts give four images, from recu_bureau_credit to recu_etroit_monnaie.
TEST_F(TicketDialogTest, Screenshots)
{
    ReducedMotion motion; // each receipt captured in place
    VenteResume credit = aCredit(venteSimple(), 1000);
    credit.date = horloge.now();
    credit.vendeur = u"Awa"_s;
    // Both lines carry the same bundle "l1", whose 800 is the price of the whole: 500 + 600 = 1
    // 100 apart, so the receipt has a reduction of 300 to show.
    credit.lignes << dansLot(simple("Savon", 500), "l1", 800, "Duo") << dansLot(simple("Huile", 600), "l1", 800, "Duo");
    VenteResume monnaie = venteSimple();
    monnaie.date = horloge.now();
    monnaie.montantRecu = 5000;
    monnaie.monnaie = 1500;
    monnaie.numero = 128;
    // Set before any dialog opens, because the saved printer is read when the dialog is shown.
    imprimantes->sauvee = Shared::Impression::SavedPrinter{.name = u"POS-58"_s, .address = u"windows:POS-58"_s};
    for (const auto &[largeur, nom] : std::vector<std::pair<int, QString>>{{1280, u"bureau"_s}, {400, u"etroit"_s}}) {
        fenetre.resize(largeur, 820);
        for (const auto &[vente, quoi] : std::vector<std::pair<VenteResume, QString>>{{credit, u"credit"_s}, {monnaie, u"monnaie"_s}}) {
            TicketDialog *d = ouvrir(vente);
            // The card is 560 wide when there is room, and takes the full width of the 400 window.
            if (largeur == 1280)
                EXPECT_EQ(d->window()->findChild<Shared::CarteDialogue *>()->width(), 560);
            else
                EXPECT_EQ(d->window()->findChild<Shared::CarteDialogue *>()->width(), 400);
            ASSERT_TRUE(waitUntilIdle());
            capture(*d->window(), u"recu_"_s + nom + u"_"_s + quoi);
            d->findChild<Shared::AppButton *>(u"nouvelleVente"_s)->click();
            waitUntil([&] { return fenetre.findChild<TicketDialog *>() == nullptr; });
        }
    }
}
