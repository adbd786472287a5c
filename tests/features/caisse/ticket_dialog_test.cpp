// The receipt dialog on the real widgets over the application's providers: the payment block,
// the print tile and the printer row, WhatsApp with its PDF fall-back, the invoice, the tools
// menu's ten minutes on the application's clock, and the cancellation against the contract
// server on a real database file.
#include "features/caisse/recu/ticket_dialog.h"

#include "core/liens_externes.h"
#include "core/partage.h"
#include "core/uuid.h"
#include "features/caisse/recu_fixture.h"
#include "features/caisse/recu/recu_pieces.h"
#include "features/caisse/recu/recu_vente.h"
#include "features/sync/sync_fixture.h"
#include "features/ventes/ventes.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/roue_outils.h"
#include "shared/impression/printer_config_screen.h"
#include "shared/documents/montrer_facture.h"
#include "shared/theme/colors.h"
#include "support/captures.h"
#include "support/fake_share.h"
#include "support/pdf_outils.h"
#include "support/reduced_motion.h"
#include "shared/impression/texte_ticket.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace Kovalu;
using namespace Kovalu::Caisse;
using namespace Kovalu::Testing;
using namespace Kovalu::Testing::Caisse;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A print service whose printer the test sets, and whose prints succeed or fail as told.
class ImprimantesScriptees final : public Shared::Impression::ThermalPrintService {
public:
    bool connectee = false;
    std::optional<Shared::Impression::SavedPrinter> sauvee;
    enum class Echec { aucun, indisponible, autre } echec = Echec::aucun;
    QList<Shared::Impression::TicketThermique> tickets;

    bool isConnected(bool) const override { return connectee; }
    QCoro::Task<std::optional<Shared::Impression::SavedPrinter>> savedPrinter(bool) override
    {
        auto copie = sauvee;
        co_return copie;
    }
    QCoro::Task<void> printTicket(Shared::Impression::TicketThermique ticket) override
    {
        if (echec == Echec::indisponible)
            throw Shared::Impression::ImprimanteIndisponibleException(u"Imprimante « POS-58 » introuvable sur cet ordinateur."_s);
        if (echec == Echec::autre)
            throw std::runtime_error("câble débranché");
        tickets << ticket;
        connectee = true;
        co_return;
    }
};

class LiensScriptes final : public Platform::UrlLauncher {
public:
    bool ouvre = true;
    QList<QUrl> liens;
    bool open(const QUrl &url) override
    {
        liens << url;
        return ouvre;
    }
};

// The customers' rule for tests: ten digits give "225" and the digits.
std::optional<QString> numeroDe(const std::optional<QString> &telephone)
{
    QString chiffres;
    for (const QChar c : telephone.value_or(QString()))
        if (c.isDigit())
            chiffres += c;
    if (chiffres.size() != 10)
        return std::nullopt;
    return u"225"_s + chiffres;
}

class TicketDialogTest : public SyncFixture {
protected:
    TicketDialogTest()
    {
        container.reset();
        auto surcharges = overrides();
        surcharges.push_back(Shared::Impression::thermalPrintServiceProvider.overrideWithValue(
            std::static_pointer_cast<Shared::Impression::ThermalPrintService>(imprimantes)));
        surcharges.push_back(Core::shareProvider.overrideWithValue(std::static_pointer_cast<Platform::Share>(partage)));
        surcharges.push_back(Core::urlLauncherProvider.overrideWithValue(std::static_pointer_cast<Platform::UrlLauncher>(liens)));
        surcharges.push_back(numeroWhatsAppRecuProvider.overrideWithValue(NumeroWhatsApp(numeroDe)));
        auto *rafraichis = &this->rafraichis;
        surcharges.push_back(rafraichirChiffresApresAnnulationProvider.overrideWithValue(
            RafraichirChiffres([rafraichis](State::ProviderContainer &) { ++*rafraichis; })));
        surcharges.push_back(crochetsVentesProvider.overrideWithValue(Ventes::crochetsDeLaCaisse()));
        container = std::make_unique<State::ProviderContainer>(std::move(surcharges));
        fenetre.resize(1280, 800);
        fenetre.show();
    }

    ~TicketDialogTest() override
    {
        Shared::AppSnackbar::masquer();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                d->reject();
        }
        EXPECT_TRUE(waitUntilIdle());
    }

    // The summary of a sale made now on the fake clock, 500 in cash.
    VenteResume resume(std::optional<QString> venteId = u"v1"_s)
    {
        VenteResume v = venteSimple();
        v.lignes = {simple("riz", 500)};
        v.sousTotal = v.total = v.montantRecu = 500;
        v.date = horloge.now();
        v.venteId = std::move(venteId);
        return v;
    }

    TicketDialog *ouvrir(const VenteResume &vente, TicketDialog::Imprimer imprimer = {}, bool dejaImprime = false)
    {
        Async::launch(TicketDialog::afficher(&fenetre, *container, vente, std::move(imprimer), dejaImprime));
        TicketDialog *dialogue = nullptr;
        waitUntil([&] { return (dialogue = fenetre.findChild<TicketDialog *>()) != nullptr && dialogue->isVisible(); });
        waitUntilIdle(); // the saved printer is read once the dialog is shown
        return dialogue;
    }

    static Internal::TuileAction *tuile(TicketDialog *d, const char *nom)
    {
        return d->findChild<Internal::TuileAction *>(QString::fromLatin1(nom));
    }
    static Internal::EtatImprimante *etat(TicketDialog *d) { return d->findChild<Internal::EtatImprimante *>(); }
    static QString texte(QWidget *racine, const char *nom)
    {
        auto *l = racine->findChild<QLabel *>(QString::fromLatin1(nom));
        return l ? l->text() : QString();
    }
    static QString texteToast()
    {
        QWidget *toast = Shared::AppSnackbar::courant();
        auto *label = toast ? toast->findChild<QLabel *>(u"messageToast"_s) : nullptr;
        return label ? label->text() : QString();
    }
    static bool attendreToast(const QString &attendu)
    {
        return waitUntil([&] { return texteToast() == attendu; });
    }
    static Shared::Desktop::RoueOutils *outils(TicketDialog *d)
    {
        auto *o = d->findChild<Shared::Desktop::RoueOutils *>(u"outils"_s);
        return o && o->isVisibleTo(d) ? o : nullptr;
    }
    // The button of that label in the dialog shown on top (the confirmation).
    static QPushButton *bouton(const QString &libelle)
    {
        QPushButton *trouve = nullptr;
        waitUntil([&] {
            for (QWidget *w : QApplication::allWidgets()) {
                auto *b = qobject_cast<QPushButton *>(w);
                if (b && b->isVisible() && b->text() == libelle) {
                    trouve = b;
                    return true;
                }
            }
            return false;
        });
        return trouve;
    }
    // The confirmation's labels, as shown.
    static QStringList textesVisibles()
    {
        QStringList textes;
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *l = qobject_cast<QLabel *>(w); l && l->isVisible())
                textes << l->text();
        }
        return textes;
    }

    // The sale of the dialog, recorded and uploaded, in an open session of this device.
    void venteEnvoyee(const QString &id = u"v1"_s)
    {
        serveur.ajouterSession(u"b1"_s, u"s1"_s);
        auto session = Local::LocalSessionsCompanion::insert(u"s1"_s, u"b1"_s, u"Awa"_s);
        session.dateOuverture = horloge.now().addSecs(-3600);
        session.synced = true;
        await(db()->upsertSession(session));
        produitLocal(u"riz"_s, 10);
        vendre({.id = id, .date = horloge.now(), .session = u"s1"_s});
        push();
        ASSERT_TRUE(venteLocale(id)->serverVenteId);
    }

    std::shared_ptr<ImprimantesScriptees> imprimantes = std::make_shared<ImprimantesScriptees>();
    std::shared_ptr<FakeShare> partage = std::make_shared<FakeShare>();
    std::shared_ptr<LiensScriptes> liens = std::make_shared<LiensScriptes>();
    int rafraichis = 0;
    QWidget fenetre;
};

} // namespace

TEST_F(TicketDialogTest, PaymentBlockFollowsTheSale)
{
    struct Cas {
        const char *nom;
        VenteResume vente;
        QString statut, details;
        std::optional<QString> boite, sousTitre;
    };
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
        const Internal::Encaissement bloc(c.vente);
        EXPECT_EQ(texte(const_cast<Internal::Encaissement *>(&bloc), "statut"), c.statut) << c.nom;
        EXPECT_EQ(espacesSimples(texte(const_cast<Internal::Encaissement *>(&bloc), "details")), c.details) << c.nom;
        const QString boite = texte(const_cast<Internal::Encaissement *>(&bloc), "titreBoite");
        EXPECT_EQ(boite.isEmpty() ? std::nullopt : std::optional(boite), c.boite) << c.nom;
        const QString sous = espacesSimples(texte(const_cast<Internal::Encaissement *>(&bloc), "sousTitreBoite"));
        EXPECT_EQ(sous.isEmpty() ? std::nullopt : std::optional(sous), c.sousTitre) << c.nom;
    }
    VenteResume un = venteSimple();
    un.lignes = {simple("riz", 500)};
    EXPECT_EQ(Internal::Encaissement::articles(un), u"1 article"_s);

    // The title's reference and date; no invoice tile without an id or a number.
    TicketDialog *d = ouvrir(resume(std::nullopt));
    EXPECT_EQ(texte(d, "sousTitre"), dateLocale(d->vente(), "dd/MM/yyyy · HH:mm"));
    EXPECT_FALSE(tuile(d, "tuileFacture"));
    EXPECT_FALSE(outils(d)) << "a reprint is never cancellable here";

    // On the desktop, Enter closes the dialog so that the next sale can begin.
    auto *nouvelle = d->findChild<Shared::AppButton *>(u"nouvelleVente"_s);
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == nouvelle; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return fenetre.findChild<TicketDialog *>() == nullptr; }));
}

TEST_F(TicketDialogTest, PaperTicketShowsACheaperBundleInGreen)
{
    VenteResume lot = venteSimple();
    lot.lignes = {dansLot(simple("Riz", 1500, 2), "l1", 3000, "Duo"), dansLot(simple("Savon", 500), "l1", 3000, "Duo")};
    std::unique_ptr<QWidget> apercu(Internal::apercuTicket(lot));
    QLabel *difference = nullptr;
    for (QWidget *bloc : apercu->findChildren<QWidget *>(u"ligneArticle"_s)) {
        if (texte(bloc, "designation") == u"Prix groupé « Duo »"_s)
            difference = bloc->findChild<QLabel *>(u"montant"_s);
    }
    ASSERT_TRUE(difference);
    EXPECT_EQ(espacesSimples(difference->text()), u"-500 F"_s);
    EXPECT_EQ(difference->palette().color(QPalette::WindowText), Theme::couleur(Theme::Couleurs::vert));
    EXPECT_FALSE(apercu->findChild<QLabel *>(u"ligne:Donné"_s)) << "paid exactly: no change lines";
}

TEST_F(TicketDialogTest, PrintTileWithoutPrinterOpensTheSettingsThenPrints)
{
    TicketDialog *d = ouvrir(resume());
    EXPECT_EQ(texte(d, "sousTitre"), u"Réf. V1 · "_s + dateLocale(d->vente(), "dd/MM/yyyy · HH:mm"));
    auto *impression = tuile(d, "tuileImpression");
    ASSERT_TRUE(impression);
    EXPECT_EQ(impression->libelle(), u"Imprimer"_s);
    EXPECT_FALSE(impression->misEnAvant());
    EXPECT_TRUE(tuile(d, "tuileWhatsApp")->misEnAvant());
    EXPECT_FALSE(tuile(d, "tuilePdf")->misEnAvant());
    EXPECT_EQ(etat(d)->premiereLigne(), u"Aucune imprimante"_s);
    EXPECT_EQ(etat(d)->secondeLigne(), u"Imprimante à connecter"_s);
    EXPECT_EQ(etat(d)->bouton(), u"Rechercher"_s);

    impression->toucher();
    Shared::Impression::PrinterConfigScreen *reglages = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (reglages = fenetre.findChild<Shared::Impression::PrinterConfigScreen *>()) != nullptr; }));
    EXPECT_FALSE(reglages->bar()) << "the tickets printer, not the bar's";
    EXPECT_TRUE(imprimantes->tickets.isEmpty());
    imprimantes->sauvee = Shared::Impression::SavedPrinter{.name = u"POS-58"_s, .address = u"windows:POS-58"_s};
    reglages->accept();
    ASSERT_TRUE(waitUntil([&] { return impression->misEnAvant(); }));
    EXPECT_FALSE(tuile(d, "tuileWhatsApp")->misEnAvant());
    EXPECT_EQ(etat(d)->premiereLigne(), u"POS-58"_s);
    EXPECT_EQ(etat(d)->secondeLigne(), u"Se connecte au moment d’imprimer"_s);
    EXPECT_EQ(etat(d)->bouton(), u"Changer"_s);

    impression->toucher();
    ASSERT_TRUE(waitUntil([&] { return impression->libelle() == u"Réimprimer"_s; }));
    ASSERT_EQ(imprimantes->tickets.size(), 1);
    EXPECT_TRUE(imprimantes->tickets[0].lignes.contains(
        Shared::Impression::LigneThermique{.texte = Shared::Impression::ligneGaucheDroite(u"TOTAL"_s, u"500 F"_s), .gras = true}));
    EXPECT_EQ(etat(d)->secondeLigne(), u"Connectée · prête à imprimer"_s);
}

TEST_F(TicketDialogTest, PrintFailuresKeepTheTileAndSayWhy)
{
    imprimantes->sauvee = Shared::Impression::SavedPrinter{.name = u"POS-58"_s, .address = u"windows:POS-58"_s};
    imprimantes->connectee = true;
    TicketDialog *d = ouvrir(resume());
    auto *impression = tuile(d, "tuileImpression");
    EXPECT_TRUE(impression->misEnAvant());
    EXPECT_EQ(etat(d)->secondeLigne(), u"Connectée · prête à imprimer"_s);

    imprimantes->echec = ImprimantesScriptees::Echec::indisponible;
    imprimantes->connectee = false;
    impression->toucher();
    EXPECT_TRUE(attendreToast(u"Imprimante « POS-58 » introuvable sur cet ordinateur."_s));
    waitUntil([&] { return !impression->occupee(); });
    EXPECT_EQ(impression->libelle(), u"Imprimer"_s);
    EXPECT_EQ(etat(d)->secondeLigne(), u"Se connecte au moment d’imprimer"_s);

    imprimantes->echec = ImprimantesScriptees::Echec::autre;
    impression->toucher();
    EXPECT_TRUE(attendreToast(u"Impression impossible. Vérifiez que l'imprimante est allumée."_s));
    waitUntil([&] { return !impression->occupee(); });
    EXPECT_EQ(impression->libelle(), u"Imprimer"_s);
}

TEST_F(TicketDialogTest, OwnPrintActionAndAlreadyPrinted)
{
    imprimantes->connectee = true;
    int propres = 0;
    TicketDialog::Imprimer imprimer = [&propres]() -> QCoro::Task<void> {
        ++propres;
        co_return;
    };
    TicketDialog *d = ouvrir(resume(), imprimer, true);
    auto *impression = tuile(d, "tuileImpression");
    EXPECT_EQ(impression->libelle(), u"Réimprimer"_s);
    impression->toucher();
    ASSERT_TRUE(waitUntil([&] { return propres == 1; }));
    EXPECT_TRUE(imprimantes->tickets.isEmpty()) << "the caller's print replaces the receipt";
}

TEST_F(TicketDialogTest, WhatsAppOpensTheChatElseSharesThePdf)
{
    VenteResume avecNumero = resume();
    avecNumero.clientTelephone = u"07 08 09 10 11"_s;
    TicketDialog *d = ouvrir(avecNumero);
    tuile(d, "tuileWhatsApp")->toucher();
    ASSERT_TRUE(waitUntil([&] { return liens->liens.size() == 1 && !tuile(d, "tuileWhatsApp")->occupee(); }));
    const QUrl lien = liens->liens[0];
    EXPECT_EQ(lien.scheme(), u"https"_s);
    EXPECT_EQ(lien.host(), u"wa.me"_s);
    EXPECT_EQ(lien.path(), u"/2250708091011"_s);
    EXPECT_EQ(QUrlQuery(lien).queryItemValue(u"text"_s, QUrl::FullyDecoded), texteTicketWhatsApp(avecNumero));
    EXPECT_TRUE(partage->partages.isEmpty());

    liens->ouvre = false;
    tuile(d, "tuileWhatsApp")->toucher();
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 1; }));
    EXPECT_EQ(liens->liens.size(), 2);

    // Without a usable telephone the PDF is shared at once.
    d->findChild<Shared::AppButton *>(u"nouvelleVente"_s)->click();
    waitUntil([&] { return fenetre.findChild<TicketDialog *>() == nullptr; });
    VenteResume sansNumero = resume();
    sansNumero.clientTelephone = u"12 34"_s;
    d = ouvrir(sansNumero);
    tuile(d, "tuileWhatsApp")->toucher();
    ASSERT_TRUE(waitUntil([&] { return partage->partages.size() == 2; }));
    EXPECT_EQ(liens->liens.size(), 2);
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
    vente.date = horloge.now().addSecs(-9 * 60);
    TicketDialog *d = ouvrir(vente);
    ASSERT_TRUE(outils(d));
    EXPECT_EQ(outils(d)->toolTip(), u"Outils"_s);
    horloge.advance(59s);
    QCoreApplication::processEvents();
    EXPECT_TRUE(outils(d)) << "still 1 s left";
    horloge.advance(1s);
    EXPECT_TRUE(waitUntil([&] { return outils(d) == nullptr; })) << "gone at exactly 10 minutes";
    EXPECT_FALSE(d->annulable());
}

TEST_F(TicketDialogTest, InvoiceOpensWithTheNumberOrWaitsForThePush)
{
    VenteResume numerotee = resume();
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
    waitUntil([&] { return fenetre.findChild<Shared::Documents::FeuilleDocument *>() == nullptr; });
    d->findChild<Shared::AppButton *>(u"nouvelleVente"_s)->click();
    waitUntil([&] { return fenetre.findChild<TicketDialog *>() == nullptr; });

    // Recorded, not yet sent: the push before the invoice gives the number.
    produitLocal(u"riz"_s, 10);
    vendre({.id = u"v2"_s, .date = horloge.now()});
    d = ouvrir(resume(u"v2"_s));
    tuile(d, "tuileFacture")->toucher();
    ASSERT_TRUE(waitUntil([&] { return (feuille = fenetre.findChild<Shared::Documents::FeuilleDocument *>()) != nullptr; }));
    EXPECT_EQ(texte(feuille, "titre"), u"Facture N° 000001"_s);
}

TEST_F(TicketDialogTest, InvoiceWaitsAtMostTwentySecondsForThePush)
{
    produitLocal(u"riz"_s, 10);
    vendre({.id = u"v3"_s, .date = horloge.now()});
    serveur.programmer(u"POST"_s, u"/sync/push"_s, ContractServer::Panne::enRetard(1'500ms));
    TicketDialog *d = ouvrir(resume(u"v3"_s));
    tuile(d, "tuileFacture")->toucher();
    ASSERT_TRUE(waitUntil([&] { return !serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty(); }));
    EXPECT_TRUE(tuile(d, "tuileFacture")->occupee());
    horloge.advance(20s);
    EXPECT_TRUE(attendreToast(
        u"Pas de connexion : la facture sera disponible dans l'historique dès que la vente sera envoyée."_s));
    EXPECT_FALSE(tuile(d, "tuileFacture")->occupee());
    EXPECT_FALSE(fenetre.findChild<Shared::Documents::FeuilleDocument *>());
    EXPECT_TRUE(d->isVisible());
}

TEST_F(TicketDialogTest, CancellationAsksFirstWithWhatToGiveBack)
{
    struct Cas {
        const char *nom;
        VenteResume vente;
        QString message;
    };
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
        const QStringList textes = textesVisibles();
        EXPECT_TRUE(textes.contains(u"Annuler cette vente ?"_s)) << c.nom;
        EXPECT_TRUE(std::any_of(textes.begin(), textes.end(), [&](const QString &t) { return espacesSimples(t) == c.message; }))
            << c.nom << "\n" << textes.join(u'\n').toStdString();
        QPointer<QWidget> confirmation = garder->window();
        garder->click();
        ASSERT_TRUE(waitUntil([&] { return confirmation.isNull() || !confirmation->isVisible(); })) << c.nom;
        ASSERT_TRUE(waitUntilIdle());
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/sync/push"_s).isEmpty()) << "nothing happens when kept";
        d->findChild<Shared::AppButton *>(u"nouvelleVente"_s)->click();
        waitUntil([&] { return fenetre.findChild<TicketDialog *>() == nullptr; });
    }
}

TEST_F(TicketDialogTest, CancellationOfASaleNotYetUploadedChangesNothing)
{
    produitLocal(u"riz"_s, 10);
    vendre({.id = u"v1"_s, .date = horloge.now()});
    serveur.refuserVente(u"v1"_s, u"Session de caisse inconnue"_s);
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
    Shared::AppSnackbar::masquer();
    const auto envoisAvant = serveur.requetes(u"POST"_s, u"/sync/push"_s).size();
    ASSERT_TRUE(outils(d)->choisir(1));
    bouton(u"Annuler la vente"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return serveur.requetes(u"POST"_s, u"/sync/push"_s).size() > envoisAvant; }));
    horloge.advance(20s);
    EXPECT_TRUE(attendreToast(u"Pas d'internet : annulez-la depuis « Ventes faites » dès le retour du réseau."_s));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(serveur.retours().isEmpty());
}

TEST_F(TicketDialogTest, CancellationReturnsTheWholeSaleNotesTheDrawerAndCloses)
{
    venteEnvoyee();
    const int pullsAvant = int(serveur.requetes(u"GET"_s, u"/sync/pull"_s).size());
    TicketDialog *d = ouvrir(resume());
    QPointer<TicketDialog> garde(d);
    ASSERT_TRUE(outils(d)->choisir(1));
    bouton(u"Annuler la vente"_s)->click();
    EXPECT_TRUE(attendreToast(u"Vente annulée."_s));
    EXPECT_TRUE(waitUntil([&] { return garde.isNull() || !garde->isVisible(); })) << "the dialog closes";

    const auto retours = serveur.retours();
    ASSERT_EQ(retours.size(), 1);
    EXPECT_EQ(retours[0].venteId, *venteLocale(u"v1"_s)->serverVenteId);
    EXPECT_FALSE(retours[0].recu.contains(u"lignes"_s)) << "the whole sale";
    EXPECT_EQ(retours[0].recu.value(u"echange"_s), QJsonValue(false));
    EXPECT_FALSE(retours[0].idRetour.isEmpty());
    EXPECT_EQ(await(db()->getSessionOuverte(u"b1"_s))->remboursementsEspeces, 500) << "cash back out of the drawer";
    EXPECT_EQ(rafraichis, 1);
    EXPECT_GT(serveur.requetes(u"GET"_s, u"/sync/pull"_s).size(), pullsAvant) << "the catalogue is pulled again";
    EXPECT_EQ(serveur.produit(u"riz"_s)->stockActuel, 10) << "the goods are back on the server";
}

TEST_F(TicketDialogTest, CancellationDoneOnTheServerIsNeverUndoneNorSentTwice)
{
    venteEnvoyee();
    // The return is refused once (the server's text is shown, the dialog stays), then its answer
    // is lost: trying again sends the same return identifier, so the server returns the sale once.
    serveur.programmer(u"POST"_s, u"/ventes/"_s + *venteLocale(u"v1"_s)->serverVenteId + u"/retour"_s,
                       ContractServer::Panne::refus(500, u"Erreur interne"_s));
    TicketDialog *d = ouvrir(resume());
    ASSERT_TRUE(outils(d)->choisir(1));
    bouton(u"Annuler la vente"_s)->click();
    ASSERT_TRUE(waitUntil([] { return !texteToast().isEmpty(); }));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(serveur.retours().isEmpty());

    // The drawer note fails (the sessions table refuses writes): the cancellation still ends as
    // done, with a warning, after trying the note again.
    await(db()->executer([](Local::Requetes &r) {
        r.connexion().executeScript(u"CREATE TRIGGER refus BEFORE UPDATE ON local_sessions BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"_s);
    }));
    Shared::AppSnackbar::masquer();
    QPointer<TicketDialog> garde(d);
    ASSERT_TRUE(outils(d)->choisir(1));
    bouton(u"Annuler la vente"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return serveur.retours().size() == 1; }));
    const QString attendu = u"Vente annulée. Le remboursement n'a pas pu être noté dans la caisse : notez-le à la main."_s;
    EXPECT_TRUE(waitUntil([&] {
        horloge.advance(100ms); // the pauses between the tries of the note
        return texteToast() == attendu;
    }));
    EXPECT_TRUE(waitUntil([&] { return garde.isNull() || !garde->isVisible(); }));
    EXPECT_EQ(serveur.retours().size(), 1);
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/ventes/"_s + *venteLocale(u"v1"_s)->serverVenteId + u"/retour"_s).size(), 2);
    const auto requetes = serveur.requetes(u"POST"_s, u"/ventes/"_s + *venteLocale(u"v1"_s)->serverVenteId + u"/retour"_s);
    EXPECT_EQ(requetes[0].json().toObject().value(u"id_retour"_s), requetes[1].json().toObject().value(u"id_retour"_s))
        << "one return identifier for every try";
}

TEST_F(TicketDialogTest, Screenshots)
{
    ReducedMotion motion; // each receipt captured in place
    VenteResume credit = aCredit(venteSimple(), 1000);
    credit.date = horloge.now();
    credit.vendeur = u"Awa"_s;
    credit.lignes << dansLot(simple("Savon", 500), "l1", 800, "Duo") << dansLot(simple("Huile", 600), "l1", 800, "Duo");
    VenteResume monnaie = venteSimple();
    monnaie.date = horloge.now();
    monnaie.montantRecu = 5000;
    monnaie.monnaie = 1500;
    monnaie.numero = 128;
    imprimantes->sauvee = Shared::Impression::SavedPrinter{.name = u"POS-58"_s, .address = u"windows:POS-58"_s};
    for (const auto &[largeur, nom] : std::vector<std::pair<int, QString>>{{1280, u"bureau"_s}, {400, u"etroit"_s}}) {
        fenetre.resize(largeur, 820);
        for (const auto &[vente, quoi] : std::vector<std::pair<VenteResume, QString>>{{credit, u"credit"_s}, {monnaie, u"monnaie"_s}}) {
            TicketDialog *d = ouvrir(vente);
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
