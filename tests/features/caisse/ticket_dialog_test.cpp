// The receipt dialog on the real widgets: the payment block, the print tile and the printer row,
// WhatsApp with its PDF fall-back, the invoice, and the tools menu's ten minutes on the
// application's clock.
#include "features/caisse/ticket_dialog_fixture.h"
#include "features/caisse/recu/ticket_thermique.h"

// Checks what the receipt dialog shows and what its tiles do, on real widgets found by their
// object names. The payment block and the paper preview are built alone; the other tests open the
// dialog with ouvrir() and touch its tiles. The fixture's scripted printer, link opener and share
// sheet decide whether an action succeeds and keep what they were given. Tiles work
// asynchronously, so a touch is followed by a wait for its visible effect before anything is
// compared. A dialog or sheet must be gone before another of its kind is opened, as the lookups
// return the first one found.
TEST_F(TicketDialogTest, PaymentBlockFollowsTheSale)
{
    // boite and sousTitre are empty when the block must show no box, or a box without a second
    // line.
    struct Cas {
        const char *nom;
        VenteResume vente;
        QString statut, details;
        std::optional<QString> boite, sousTitre;
    };
    // With 5 000 given and 1 500 to hand back, the box announces the change and its second line
    // recalls the amount given.
    VenteResume monnaie = venteSimple();
    monnaie.montantRecu = 5000;
    monnaie.monnaie = 1500;
    const std::vector<Cas> cas = {
        {"payé juste", venteSimple(), u"Paiement reçu"_s, u"Espèces · 3 articles"_s, {}, {}},
        {"monnaie", monnaie, u"Paiement reçu"_s, u"Espèces · 3 articles"_s, u"Monnaie à rendre"_s,
         u"Le client a donné 5 000 FCFA"_s},
        {"crédit", aCredit(venteSimple(), 0), u"Vente à crédit enregistrée"_s, u"À crédit · 3 articles · Koffi"_s,
         u"Reste à payer"_s, {}},
        {"crédit et acompte", aCredit(venteSimple(), 1000), u"Vente à crédit enregistrée"_s,
         u"À crédit · 3 articles · Koffi"_s, u"Reste à payer"_s, u"Déjà payé 1 000 FCFA"_s},
    };
    for (const Cas &c : cas) {
        // The block is built without a parent and never shown: its labels are filled by the
        // constructor, so they can be read straight away.
        const Internal::Encaissement bloc(c.vente);
        EXPECT_EQ(texte(const_cast<Internal::Encaissement *>(&bloc), "statut"), c.statut) << c.nom;
        EXPECT_EQ(espacesSimples(texte(const_cast<Internal::Encaissement *>(&bloc), "details")), c.details) << c.nom;
        const QString boite = texte(const_cast<Internal::Encaissement *>(&bloc), "titreBoite");
        // texte() gives an empty string for a missing label as for an empty one, and both count
        // here as no box.
        EXPECT_EQ(boite.isEmpty() ? std::nullopt : std::optional(boite), c.boite) << c.nom;
        const QString sous = espacesSimples(texte(const_cast<Internal::Encaissement *>(&bloc), "sousTitreBoite"));
        EXPECT_EQ(sous.isEmpty() ? std::nullopt : std::optional(sous), c.sousTitre) << c.nom;
    }
    VenteResume un = venteSimple();
    un.lignes = {simple("riz", 500)};
    EXPECT_EQ(Internal::Encaissement::articles(un), u"1 article"_s);

    // The title's reference and date; no invoice tile without an id or a number.
    TicketDialog *d = ouvrir(resume(std::nullopt));
    // Without a sale identifier the subtitle is the date alone; with "v1" it would start with
    // "Réf. V1 · ".
    EXPECT_EQ(texte(d, "sousTitre"), dateLocale(d->vente(), "dd/MM/yyyy · HH:mm"));
    EXPECT_FALSE(tuile(d, "tuileFacture"));
    EXPECT_FALSE(outils(d)) << "a reprint is never cancellable here";

    // On the desktop, Enter closes the dialog so that the next sale can begin.
    auto *nouvelle = d->findChild<Shared::AppButton *>(u"nouvelleVente"_s);
    // The focus is awaited because the key press below goes to whichever widget holds it.
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == nouvelle; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return fenetre.findChild<TicketDialog *>() == nullptr; }));
}

// Bought apart, the goods cost 2 x 1 500 + 500 = 3 500. The bundle costs 3 000, so its line must
// read -500 F, in the theme's green.
TEST_F(TicketDialogTest, PaperTicketShowsACheaperBundleInGreen)
{
    VenteResume lot = venteSimple();
    lot.lignes = {dansLot(simple("Riz", 1500, 2), "l1", 3000, "Duo"), dansLot(simple("Savon", 500), "l1", 3000, "Duo")};
    // The preview comes back without an owner, so the unique_ptr deletes it along with the labels
    // read below.
    std::unique_ptr<QWidget> apercu(Internal::apercuTicket(lot));
    QLabel *difference = nullptr;
    for (QWidget *bloc : apercu->findChildren<QWidget *>(u"ligneArticle"_s)) {
        if (texte(bloc, "designation") == u"Prix groupé « Duo »"_s)
            difference = bloc->findChild<QLabel *>(u"montant"_s);
    }
    // Stops here if no block bears the bundle's name, since the next lines read the label.
    ASSERT_TRUE(difference);
    EXPECT_EQ(espacesSimples(difference->text()), u"-500 F"_s);
    EXPECT_EQ(difference->palette().color(QPalette::WindowText), Theme::couleur(Theme::Couleurs::vert));
    EXPECT_FALSE(apercu->findChild<QLabel *>(u"ligne:Donné"_s)) << "paid exactly: no change lines";
}

// The first touch has no printer to print on and opens the settings instead. Once a printer is
// saved there, the dialog updates its tiles and printer row, and a second touch prints.
TEST_F(TicketDialogTest, PrintTileWithoutPrinterOpensTheSettingsThenPrints)
{
    TicketDialog *d = ouvrir(resume());
    EXPECT_EQ(texte(d, "sousTitre"), u"Réf. V1 · "_s + dateLocale(d->vente(), "dd/MM/yyyy · HH:mm"));
    auto *impression = tuile(d, "tuileImpression");
    ASSERT_TRUE(impression);
    EXPECT_EQ(impression->libelle(), u"Imprimer"_s);
    // One tile at a time is put forward: WhatsApp while there is no printer, then printing as soon
    // as one is known.
    EXPECT_FALSE(impression->misEnAvant());
    EXPECT_TRUE(tuile(d, "tuileWhatsApp")->misEnAvant());
    EXPECT_FALSE(tuile(d, "tuilePdf")->misEnAvant());
    EXPECT_EQ(etat(d)->premiereLigne(), u"Aucune imprimante"_s);
    EXPECT_EQ(etat(d)->secondeLigne(), u"Imprimante à connecter"_s);
    EXPECT_EQ(etat(d)->bouton(), u"Rechercher"_s);
    EXPECT_EQ(etat(d)->glyphe(), Shared::Icones::impressionImpossible);

    impression->toucher();
    Shared::Impression::PrinterConfigScreen *reglages = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reglages = fenetre.findChild<Shared::Impression::PrinterConfigScreen *>()) != nullptr; }));
    EXPECT_FALSE(reglages->bar()) << "the tickets printer, not the bar's";
    EXPECT_TRUE(imprimantes->tickets.isEmpty());
    // Saved before accept(), because closing the settings is what makes the dialog read the
    // printer again. In the other order it would still find none.
    imprimantes->sauvee = Shared::Impression::SavedPrinter{.name = u"POS-58"_s, .address = u"windows:POS-58"_s};
    reglages->accept();
    ASSERT_TRUE(waitUntil([&] { return impression->misEnAvant(); }));
    EXPECT_FALSE(tuile(d, "tuileWhatsApp")->misEnAvant());
    EXPECT_EQ(etat(d)->premiereLigne(), u"POS-58"_s);
    // A printer that is saved but not connected is enough to print: the connection is left to the
    // moment of printing.
    EXPECT_EQ(etat(d)->secondeLigne(), u"Se connecte au moment d’imprimer"_s);
    EXPECT_EQ(etat(d)->bouton(), u"Changer"_s);
    EXPECT_EQ(etat(d)->glyphe(), Shared::Icones::appareils);

    impression->toucher();
    // The new label marks the end of the print, so the ticket list and the printer row can be read
    // after it.
    ASSERT_TRUE(waitUntil([&] { return impression->libelle() == u"Réimprimer"_s; }));
    ASSERT_EQ(imprimantes->tickets.size(), 1);
    EXPECT_TRUE(imprimantes->tickets[0].lignes.contains(
        Shared::Impression::LigneThermique{.texte = Shared::Impression::ligneGaucheDroite(u"TOTAL"_s, u"500 F"_s), .gras = true}));
    // The scripted service becomes connected when it prints, and the row must follow without the
    // dialog being opened again.
    EXPECT_EQ(etat(d)->secondeLigne(), u"Connectée · prête à imprimer"_s);
    EXPECT_EQ(etat(d)->glyphe(), Shared::Icones::imprimer);
}

// Two failures, two messages: an unavailable printer's own text is shown as it is, while any other
// exception gives the general advice. In both cases the tile keeps "Imprimer", as nothing was
// printed.
TEST_F(TicketDialogTest, PrintFailuresKeepTheTileAndSayWhy)
{
    imprimantes->sauvee = Shared::Impression::SavedPrinter{.name = u"POS-58"_s, .address = u"windows:POS-58"_s};
    imprimantes->connectee = true;
    TicketDialog *d = ouvrir(resume());
    auto *impression = tuile(d, "tuileImpression");
    EXPECT_TRUE(impression->misEnAvant());
    EXPECT_EQ(etat(d)->secondeLigne(), u"Connectée · prête à imprimer"_s);

    imprimantes->echec = ImprimantesScriptees::Echec::indisponible;
    // The connection drops along with the failure, so the row must read the printer's state again
    // after a print that failed.
    imprimantes->connectee = false;
    impression->toucher();
    EXPECT_TRUE(attendreToast(u"Imprimante « POS-58 » introuvable sur cet ordinateur."_s));
    // The toast may come before the tile is free again. The label is read, and the tile touched
    // again, only after that.
    waitUntil([&] { return !impression->occupee(); });
    EXPECT_EQ(impression->libelle(), u"Imprimer"_s);
    EXPECT_EQ(etat(d)->secondeLigne(), u"Se connecte au moment d’imprimer"_s);

    imprimantes->echec = ImprimantesScriptees::Echec::autre;
    impression->toucher();
    EXPECT_TRUE(attendreToast(u"Impression impossible. Vérifiez que l'imprimante est allumée."_s));
    waitUntil([&] { return !impression->occupee(); });
    EXPECT_EQ(impression->libelle(), u"Imprimer"_s);
}

TEST_F(TicketDialogTest, AlreadyPrintedOffersAReprintOfTheReceipt)
{
    // No printer is saved here: being connected is enough for the touch to print without going
    // through the settings.
    imprimantes->connectee = true;
    TicketDialog *d = ouvrir(resume(), true);
    auto *impression = tuile(d, "tuileImpression");
    EXPECT_EQ(impression->libelle(), u"Réimprimer"_s);
    impression->toucher();
    ASSERT_TRUE(waitUntil([&] { return imprimantes->tickets.size() == 1; }));
    // resume() can be built anew for the comparison because the fake clock has not moved: both
    // sales bear the same date.
    EXPECT_EQ(imprimantes->tickets.at(0).lignes, lignesTicketThermique(resume())) << "the receipt shown";
}

// The chat link is tried when the telephone gives a usable number, and the PDF is shared when it
// does not or when the link fails to open.
TEST_F(TicketDialogTest, WhatsAppOpensTheChatElseSharesThePdf)
{
    VenteResume avecNumero = resume();
    // Its ten digits, 0708091011, become 2250708091011 through numeroDe(), and that is the path of
    // the link.
    avecNumero.clientTelephone = u"07 08 09 10 11"_s;
    TicketDialog *d = ouvrir(avecNumero);
    tuile(d, "tuileWhatsApp")->toucher();
    // Also waits for the tile to be free, since it is touched again just below.
    ASSERT_TRUE(waitUntil([&] { return liens->ouverts.size() == 1 && !tuile(d, "tuileWhatsApp")->occupee(); }));
    const QUrl lien = liens->ouverts[0];
    EXPECT_EQ(lien.scheme(), u"https"_s);
    EXPECT_EQ(lien.host(), u"wa.me"_s);
    EXPECT_EQ(lien.path(), u"/2250708091011"_s);
    // The text is percent-encoded inside the link, so it is fully decoded before being compared
    // with the message.
    EXPECT_EQ(QUrlQuery(lien).queryItemValue(u"text"_s, QUrl::FullyDecoded), texteTicketWhatsApp(avecNumero));
    EXPECT_TRUE(partage->partages.isEmpty());

    liens->reussit = false;
    tuile(d, "tuileWhatsApp")->toucher();
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 1; }));
    // The second link was tried before the share: a failed opening counts in ouverts too.
    EXPECT_EQ(liens->ouverts.size(), 2);

    // Without a usable telephone the PDF is shared at once.
    d->findChild<Shared::AppButton *>(u"nouvelleVente"_s)->click();
    waitUntil([&] { return fenetre.findChild<TicketDialog *>() == nullptr; });
    VenteResume sansNumero = resume();
    // Four digits are too few for numeroDe(), which then gives no number. The count of links stays
    // at 2 because none is tried.
    sansNumero.clientTelephone = u"12 34"_s;
    d = ouvrir(sansNumero);
    tuile(d, "tuileWhatsApp")->toucher();
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 2; }));
    EXPECT_EQ(liens->ouverts.size(), 2);
    const auto &pdf = partage->partages[1];
    EXPECT_TRUE(pdf.fichiers[0].path.endsWith(u"/ticket_"_s + dateLocale(sansNumero, "yyyyMMdd_HHmm") + u".pdf"_s));
    EXPECT_EQ(pdf.fichiers[0].mimeType, u"application/pdf"_s);
    EXPECT_TRUE(pdf.contenus[0].startsWith("%PDF"));
    EXPECT_TRUE(texteDuPdf(pdf.contenus[0]).contains(u"TOTAL"_s));

    // A share sheet that fails says so.
    partage->echec = true;
    tuile(d, "tuilePdf")->toucher();
    EXPECT_TRUE(attendreToast(u"Le document n'a pas pu être partagé."_s));
}

TEST_F(TicketDialogTest, ToolsMenuForTenMinutesOnTheClock)
{
    VenteResume vente = resume();
    // Nine minutes old at the start: 59 s more make 9 min 59 s, and the last second reaches the
    // ten minutes.
    vente.date = horloge.now().addSecs(-9 * 60);
    TicketDialog *d = ouvrir(vente);
    ASSERT_TRUE(outils(d));
    EXPECT_EQ(outils(d)->toolTip(), u"Outils"_s);
    horloge.advance(59s);
    // Lets any timer already due run, so that a menu hidden one second early would be noticed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(outils(d)) << "still 1 s left";
    horloge.advance(1s);
    EXPECT_TRUE(waitUntil([&] { return outils(d) == nullptr; })) << "gone at exactly 10 minutes";
    EXPECT_FALSE(d->annulable());
}

// A numbered sale opens its invoice at once. A sale with no number yet is first pushed, and takes
// the number the server gives it.
TEST_F(TicketDialogTest, InvoiceOpensWithTheNumberOrWaitsForThePush)
{
    VenteResume numerotee = resume();
    // The number is padded to six digits, in the title as in the file name: 42 gives 000042.
    numerotee.numero = 42;
    TicketDialog *d = ouvrir(numerotee);
    tuile(d, "tuileFacture")->toucher();
    Shared::Documents::FeuilleDocument *feuille = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (feuille = fenetre.findChild<Shared::Documents::FeuilleDocument *>()) != nullptr; }));
    EXPECT_EQ(texte(feuille, "titre"), u"Facture N° 000042"_s);
    // The sheet sends the invoice itself, under its file name.
    feuille->findChild<Shared::AppButton *>(u"envoyer"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 1; }));
    EXPECT_EQ(QFileInfo(partage->partages[0].fichiers[0].path).fileName(), u"Facture-000042.pdf"_s);
    const QString pdf = texteDuPdf(partage->partages[0].contenus[0]);
    EXPECT_TRUE(pdf.contains(u"N° 000042"_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"TOTAL"_s));
    feuille->window()->close();
    qobject_cast<QDialog *>(feuille->window()) ? qobject_cast<QDialog *>(feuille->window())->reject() : void();
    // The second part looks for a sheet again, so the first must be gone or it would be found in
    // its place.
    waitUntil([&] { return fenetre.findChild<Shared::Documents::FeuilleDocument *>() == nullptr; });
    d->findChild<Shared::AppButton *>(u"nouvelleVente"_s)->click();
    waitUntil([&] { return fenetre.findChild<TicketDialog *>() == nullptr; });

    // Recorded, not yet sent: the push before the invoice gives the number.
    produitLocal(u"riz"_s, 10);
    // Recorded on the device only. The summary below carries the same identifier and no number, so
    // the tile has to go through the push.
    vendre({.id = u"v2"_s, .date = horloge.now()});
    d = ouvrir(resume(u"v2"_s));
    tuile(d, "tuileFacture")->toucher();
    ASSERT_TRUE(waitUntil([&] { return (feuille = fenetre.findChild<Shared::Documents::FeuilleDocument *>()) != nullptr; }));
    EXPECT_EQ(texte(feuille, "titre"), u"Facture N° 000001"_s);
}

// The invoice cannot be numbered while the push is still unanswered. After twenty seconds on the
// application's clock the wait ends with a message, the tile is free again and no sheet opens.
TEST_F(TicketDialogTest, InvoiceWaitsAtMostTwentySecondsForThePush)
{
    produitLocal(u"riz"_s, 10);
    vendre({.id = u"v3"_s, .date = horloge.now()});
    // Programmed before the tile is touched, so that the push started by that touch is the one
    // held back.
    serveur.programmer(u"POST"_s, u"/sync/push"_s, ContractServer::Panne::enRetard(1'500ms));
    TicketDialog *d = ouvrir(resume(u"v3"_s));
    tuile(d, "tuileFacture")->toucher();
    // The push must have reached the server before the clock moves, so that the deadline falls
    // during the wait.
    ASSERT_TRUE(waitUntil([&] { return !serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty(); }));
    EXPECT_TRUE(tuile(d, "tuileFacture")->occupee());
    horloge.advance(20s);
    EXPECT_TRUE(attendreToast(
        u"Pas de connexion : la facture sera disponible dans l'historique dès que la vente sera envoyée."_s));
    EXPECT_FALSE(tuile(d, "tuileFacture")->occupee());
    EXPECT_FALSE(fenetre.findChild<Shared::Documents::FeuilleDocument *>());
    EXPECT_TRUE(d->isVisible());
}
