// The record card of a customer or supplier: the actions each balance and telephone allows, the
// purchases kept to the customer's own, the history, and a deletion that waits for unsent work
// and asks the server only for a record it has. Screenshots at a narrow and a desktop width.
#include "core/liens_externes.h"
#include "features/activite/activite.h"
#include "features/registre/ligne_vente.h"
#include "features/tiers/fiche/fiche_tier.h"
#include "features/tiers/paiements/paiement_tier.h"
#include "features/tiers/paiements/recu_paiement.h"
#include "features/tiers/tiers.h"
#include "shared/amount_text.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/desktop/roue_outils.h"
#include "shared/forms/feuille_formulaire.h"
#include "shared/forms/fiche_bureau.h"
#include "shared/forms/historique.h"
#include "shared/navigation.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/reduced_motion.h"
#include "support/fake_url_launcher.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Kovalu::Tiers;
using namespace Qt::StringLiterals;

namespace {


// Fields not set here keep the model's defaults. fromLatin1 reads one byte as one character, so
// keep ids and modes to ASCII: an accented letter in UTF-8 source would become two wrong ones.
Models::VenteHistorique vente(const char *id, const char *tier, QDateTime quand, double total, const char *mode)
{
    Models::VenteHistorique v;
    v.id = QString::fromLatin1(id);
    v.tierId = QString::fromLatin1(tier);
    v.dateVente = quand;
    v.montantTotal = total;
    v.modePaiement = QString::fromLatin1(mode);
    v.caissierNom = u"Awa"_s;
    return v;
}

// Opens one card at a time in a bare window. A test first sets the members the overrides read
// (achats, achatsEnPanne, poussee, fonctions), then calls ouvrir(), then looks the card's widgets
// up by object name. The overrides capture this, not copies, so they see the members as they stand
// when a provider runs.
class Fiche : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::shared_ptr<Kovalu::Testing::FakeUrlLauncher> liens = std::make_shared<Kovalu::Testing::FakeUrlLauncher>();
    std::unique_ptr<QWidget> fenetre;
    // The window owns the card, through its layout. This pointer only watches: it turns null when
    // the card is destroyed, by the test or by itself, which is how tests tell that it has gone.
    QPointer<FicheTierScreen> fiche;
    std::vector<Models::VenteHistorique> achats;
    bool achatsEnPanne = false;
    // Whether the card stands as a page pushed over another, as the shell opens it.
    bool poussee = false;
    int retours = 0;
    // A shop that sells on credit and takes no supplier orders, unless a case says otherwise.
    QList<Models::Activite::Fonction> fonctions{Models::Activite::Fonction::credits};

    Fiche()
    {
        // While a base constructor runs, a virtual call reaches the base's own overrides(), so a
        // container holding the ones below has to be built here. The old container is destroyed
        // first; a plain assignment would build the new one while the old still lived.
        container.reset();
        container = std::make_unique<State::ProviderContainer>(overrides());
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
    // Runs before the members are destroyed, so dialogs close while the window and the card under
    // them still exist.
    ~Fiche() override { fermerLesDialogues(); }
    std::vector<State::Override> overrides() override
    {
        auto liste = CaisseBaseFixture::overrides();
        // The provider is given the base interface, while the test keeps the fake under its own
        // type to read the links opened and to make an opening fail.
        liste.push_back(Core::urlLauncherProvider.overrideWithValue(std::shared_ptr<Platform::UrlLauncher>(liens)));
        // Going back is possible only when poussee is set and the asking widget lies inside the
        // card; isAncestorOf is false for the card itself. fiche is assigned after the card's
        // constructor returns, so a question asked during construction is answered no.
        liste.push_back(Shared::navigationProvider.overrideWithValue(Shared::Navigation{
            .peutRevenir = [this](QWidget *contexte) { return poussee && fiche && fiche->isAncestorOf(contexte); },
            .revenir = [this](QWidget *) {
                ++retours;
                fiche->fermer();
            }}));
        // fonctions is read when the provider runs, not when the override is made. A test that
        // changes it between two cards must invalidate the provider.
        liste.push_back(Activite::activiteActiveProvider.overrideWith([this](State::Ref &) {
            return Models::Activite::ActiviteBoutique(true, Models::Activite::Metier::boutique, fonctions);
        }));
        // The key is ignored: whichever customer is asked for, the answer is the achats of the
        // moment.
        liste.push_back(achatsClientProvider.overrideWith(
            [this](State::Ref &, std::pair<QString, QString>) -> QCoro::Task<std::vector<Models::VenteHistorique>> {
                // The co_return below makes this a coroutine, so the exception is carried by the
                // task and appears when it is awaited, not at the call.
                if (achatsEnPanne)
                    throw Core::AppException(Core::AppException::Kind::Network);
                co_return achats;
            }));
        return liste;
    }
    // The ASSERT below needs a function returning void and leaves only this one, so the card is
    // handed over through the fiche member rather than returned.
    void ouvrir(const Local::LocalTier &tier, int largeur)
    {
        // Announces that the network is gone before the card exists. Direct calls still reach the
        // contract server: the deletion test counts a DELETE after this.
        reseau->emettre({Platform::TypeConnexion::aucune});
        // Replacing the window destroys the former one along with any card still in it.
        fenetre = std::make_unique<QWidget>();
        auto *pile = new QVBoxLayout(fenetre.get());
        pile->setContentsMargins(0, 0, 0, 0);
        fenetre->resize(largeur, 900);
        fenetre->show();
        fiche = new FicheTierScreen(*container, tier);
        pile->addWidget(fiche);
        ASSERT_TRUE(waitUntil([this] { return container->read(paiementsTierProvider(fiche->tier().id)).hasValue(); }));
        // Qt shows a widget added to the layout of a visible window through a queued call, so
        // events must run before visibility or geometry is looked at.
        QCoreApplication::processEvents();
    }
    // The names come in the order of this array, not in the order on screen, so expected lists
    // must be written encaisser, commander, whatsapp, appeler. findChild also finds hidden
    // buttons: this tells which exist, not which are seen.
    QStringList boutons() const
    {
        QStringList l;
        for (const char *nom : {"encaisser", "commander", "whatsapp", "appeler"})
            if (fiche->findChild<QPushButton *>(QString::fromLatin1(nom)))
                l << QString::fromLatin1(nom);
        return l;
    }
    QString texte(const QString &nom) const
    {
        // A missing label gives an empty string, so the comparison fails with a readable message
        // instead of dereferencing null.
        auto *l = fiche->findChild<QLabel *>(nom);
        return l ? l->text() : QString();
    }
};

// The buttons and fields each kind, balance and telephone gives.
TEST_F(Fiche, ActionsFollowTheBalanceAndTheTelephone)
{
    struct Cas {
        const char *nom;
        const char *type;
        std::optional<QString> telephone;
        double solde;
        QStringList boutons;
        QString soldeAffiche;
        // Index of the current step in the status bar: 0 while something is owed, 1 once the
        // balance is zero or below.
        int etape;
        bool arrivages = false; // the shop takes supplier orders
    };
    // The rows differ by one condition at a time. At 5000 owed, the ten-digit number gives
    // whatsapp and appeler, while the eight-digit 21020304 gives neither. At 0, encaisser and
    // whatsapp go and appeler stays. A balance of -200 reads as nothing to pay, not as a negative
    // amount. A supplier gets no whatsapp even when 8000 is due, and commander needs both a
    // supplier and a shop that takes orders: the last row has the shop but a customer, so no
    // commander.
    const std::vector<Cas> cas = {
        {"doit, mobile", "CLIENT", u"0701020304"_s, 5000, {u"encaisser"_s, u"whatsapp"_s, u"appeler"_s},
         Shared::AmountText::format(5000), 0},
        {"ancienne ligne fixe", "CLIENT", u"21020304"_s, 5000, {u"encaisser"_s}, Shared::AmountText::format(5000), 0},
        {"soldé", "CLIENT", u"0701020304"_s, 0, {u"appeler"_s}, u"Rien à payer ✓"_s, 1},
        {"a trop payé", "CLIENT", std::nullopt, -200, {}, u"Rien à payer ✓"_s, 1},
        {"fournisseur à payer", "FOURNISSEUR", u"0701020304"_s, 8000, {u"encaisser"_s, u"appeler"_s},
         Shared::AmountText::format(8000), 0},
        {"fournisseur d’une boutique qui commande", "FOURNISSEUR", u"0701020304"_s, 8000,
         {u"encaisser"_s, u"commander"_s, u"appeler"_s}, Shared::AmountText::format(8000), 0, true},
        {"client d’une boutique qui commande", "CLIENT", u"0701020304"_s, 0, {u"appeler"_s}, u"Rien à payer ✓"_s, 1, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        fonctions = {Models::Activite::Fonction::credits};
        if (c.arrivages)
            fonctions << Models::Activite::Fonction::arrivages;
        // The provider keeps its last value; without this the card would still see the functions
        // of the previous case.
        container->invalidate(Activite::activiteActiveProvider);
        Local::LocalTier t = clientLocal(u"t1"_s, u"Awa Koné"_s, 0, 0, c.telephone, true, c.solde);
        // Changed on the copy handed to the card, after the record was made.
        t.typeTiers = QString::fromLatin1(c.type);
        ouvrir(t, 420);
        EXPECT_EQ(boutons(), c.boutons);
        EXPECT_EQ(texte(u"soldeFiche"_s), c.soldeAffiche);
        EXPECT_EQ(texte(u"telephoneFiche"_s), c.telephone.value_or(u"Pas de numéro"_s));
        EXPECT_EQ(fiche->findChild<Shared::Forms::BarreStatut *>()->actuelle(), c.etape);
        auto *encaisser = fiche->findChild<QPushButton *>(u"encaisser"_s);
        // The cases with nothing to pay have no such button. string_view makes the comparison one
        // of characters; two const char pointers would be compared by address.
        if (encaisser)
            EXPECT_EQ(encaisser->text(), c.type == std::string_view("CLIENT") ? u"Il paie maintenant"_s
                                                                              : u"Enregistrer un paiement"_s);
        // Removed before the next turn changes fonctions and invalidates its provider, so no card
        // of an earlier case is left to react.
        delete fiche.data();
    }
}

TEST_F(Fiche, CallAndReminderOpenTheirLinksAndAFailedReminderSaysSo)
{
    ouvrir(clientLocal(u"t1"_s, u"Awa"_s, 0, 0, u"0701020304"_s, true, 5000), 420);
    fiche->appeler();
    // A fatal check, because back() on an empty list is undefined behaviour.
    ASSERT_EQ(liens->ouverts.size(), 1u);
    EXPECT_EQ(liens->ouverts.back().scheme(), u"tel"_s);
    fiche->rappelWhatsApp();
    ASSERT_EQ(liens->ouverts.size(), 2u);
    EXPECT_EQ(liens->ouverts.back().scheme(), u"https"_s);
    // The path is the country code 225 followed by the whole local number, its leading 0 kept: 225
    // + 0701020304.
    EXPECT_EQ(liens->ouverts.back().path(), u"/2250701020304"_s);
    liens->reussit = false;
    fiche->rappelWhatsApp();
    EXPECT_EQ(toast(), u"WhatsApp n'a pas pu s'ouvrir."_s);
}

TEST_F(Fiche, PurchasesAndPaymentsMakeTheHistoryNewestFirst)
{
    const QDateTime t0 = horloge.now();
    // With the payment below dated t0, the expected history is p1, then v1 a day older. v2 was
    // paid in cash, so it stays out of the history but still counts among the purchase rows.
    achats = {vente("v1", "t1", t0.addDays(-1), 3000, "CREDIT"), vente("v2", "t1", t0.addDays(-3), 1500, "ESPECES")};
    clientLocal(u"t1"_s, u"Awa"_s, 0, 0, u"0701020304"_s, true, 2000);
    Local::LocalPaiementsTiersCompanion p;
    p.id = u"p1"_s;
    p.tierId = u"t1"_s;
    p.boutiqueId = u"b1"_s;
    p.montant = 1000.0;
    p.soldeApres = 2000.0;
    p.modePaiement = u"ESPECES"_s;
    p.datePaiement = t0;
    p.auteurNom = u"Awa"_s;
    // An unsent payment is what gives its line the ending "gardé dans le téléphone" checked below.
    p.synced = false;
    await(db()->enregistrerPaiementTier(p));
    // The record is read back after the payment is saved, so the card opens on what the database
    // then holds. At 1440 the card takes its two-pane form.
    ouvrir(*await(db()->getTier(u"t1"_s)), 1440);
    // Two lines, not three: the payment and the credit sale. The payments are loaded when ouvrir()
    // returns, but the purchases may still be on their way.
    ASSERT_TRUE(waitUntil([this] { return fiche->findChild<Shared::Forms::Historique *>() &&
                                          fiche->findChild<Shared::Forms::Historique *>()->premieresLignes().size() == 2; }));
    const QStringList lignes = fiche->findChild<Shared::Forms::Historique *>()->premieresLignes();
    EXPECT_TRUE(lignes[0].contains(u"Awa"_s));
    auto *histo = fiche->findChild<Shared::Forms::Historique *>();
    QStringList textes;
    for (auto *l : histo->findChildren<QLabel *>())
        textes << l->text();
    EXPECT_TRUE(textes.contains(u"A payé "_s + Shared::AmountText::format(1000)));
    EXPECT_TRUE(std::any_of(textes.begin(), textes.end(), [](const QString &t) { return t.endsWith(u" · gardé dans le téléphone"_s); }));
    EXPECT_TRUE(textes.contains(u"Vente à crédit · "_s + Shared::AmountText::format(3000)));
    EXPECT_FALSE(textes.contains(u"Vente à crédit · "_s + Shared::AmountText::format(1500))) << "a cash sale is no debt";
    // indexOf gives -1 for a missing text, which would pass as "before"; the contains checks above
    // rule that out.
    EXPECT_TRUE(textes.indexOf(u"A payé "_s + Shared::AmountText::format(1000))
                < textes.indexOf(u"Vente à crédit · "_s + Shared::AmountText::format(3000)));
    EXPECT_TRUE(fiche->findChild<Shared::Forms::FicheBureau *>());
    // The purchases are the sales history's own rows, with their day.
    const auto tuiles = fiche->findChildren<Registre::VenteTile *>();
    ASSERT_EQ(tuiles.size(), 2);
    EXPECT_EQ(tuiles[0]->vente().id, u"v1"_s);
    capture(*fenetre, u"fiche_tier_bureau"_s);
    fenetre->resize(420, 900);
}

// Whatever the width, the action bar, the record sheet and the history never overlap (the history
// beside the sheet from 1400, under it below), and every action of the bar is wholly inside it
// and the window: a row too wide for a phone wraps rather than cutting "Appeler".
TEST_F(Fiche, TheCardsPartsNeverOverlapAndEveryActionIsWhollyShown)
{
    achats = {vente("v1", "t1", horloge.now().addDays(-1), 3000, "CREDIT")};
    const Local::LocalTier tier = clientLocal(u"t1"_s, u"Awa Koné"_s, 0, 0, u"0701020304"_s, true, 5000);
    for (const int largeur : {1440, 1100, 420, 360}) {
        SCOPED_TRACE(largeur);
        ouvrir(tier, largeur);
        // ouvrir() waits for the payments only. Measuring before the purchase row arrives would
        // miss the height it adds.
        ASSERT_TRUE(waitUntil([this] { return fiche->findChildren<Registre::VenteTile *>().size() == 1; }));
        waitUntilIdle();
        // The parts may have different parents, so their rectangles are brought to window
        // coordinates before being compared.
        const auto place = [this](const QWidget *w) { return QRect(w->mapTo(fenetre.get(), QPoint(0, 0)), w->size()); };
        auto *barre = fiche->findChild<Shared::Forms::BarreActions *>();
        auto *feuille = fiche->findChild<Shared::Forms::FeuilleFormulaire *>();
        auto *histo = fiche->findChild<Shared::Forms::Historique *>();
        ASSERT_TRUE(barre && feuille && histo);
        EXPECT_FALSE(place(barre).intersects(place(feuille)));
        EXPECT_FALSE(place(feuille).intersects(place(histo)));
        EXPECT_FALSE(place(barre).intersects(place(histo)));
        // QRect's right() and bottom() are the last pixel inside: a sheet at x 0 and 900 wide has
        // right() 899, and a history starting at 900 passes.
        if (largeur >= Shared::Forms::FicheBureau::kLargeurDeuxVolets)
            EXPECT_GE(place(histo).left(), place(feuille).right()) << "the history beside the sheet";
        else
            EXPECT_GE(place(histo).top(), place(feuille).bottom()) << "the history under the sheet";
        EXPECT_EQ(boutons(), (QStringList{u"encaisser"_s, u"whatsapp"_s, u"appeler"_s}));
        for (const QString &nom : boutons()) {
            auto *bouton = fiche->findChild<QPushButton *>(nom);
            EXPECT_TRUE(bouton->isVisibleTo(fenetre.get())) << nom.toStdString();
            EXPECT_TRUE(place(barre).contains(place(bouton))) << nom.toStdString();
            EXPECT_TRUE(fenetre->rect().contains(place(bouton))) << nom.toStdString();
        }
        capture(*fenetre, u"fiche_tier_%1"_s.arg(largeur));
        delete fiche.data();
    }
}

// Pushed over a page on a narrow window, the card's bar leads with "Retour", which closes it.
TEST_F(Fiche, PushedOnANarrowWindowItsBarGoesBack)
{
    // Set before the card is built, since the bar asks whether going back is possible while it is
    // being made.
    poussee = true;
    ouvrir(clientLocal(u"t1"_s, u"Awa Koné"_s, 0, 0, u"0701020304"_s, true, 5000), 420);
    // The card builds its page again as its data comes: the bar shown is the one to look at.
    const auto tete = [this]() -> QToolButton * {
        // A rebuilt page can leave more than one button of this name in the tree for a while, so
        // the first visible one is taken, not the first found.
        for (auto *b : fiche->findChildren<QToolButton *>(u"TeteBarre"_s))
            if (b->isVisibleTo(fenetre.get()))
                return b;
        return nullptr;
    };
    // tete() searches again at each call. A pointer kept across the event loop could belong to a
    // page that has since been replaced.
    ASSERT_TRUE(waitUntil([&] {
        waitUntilIdle();
        return tete() && tete()->toolTip() == u"Retour"_s;
    }));
    capture(*fenetre, u"fiche_tier_poussee_etroite"_s);
    QTest::mouseClick(tete(), Qt::LeftButton);
    EXPECT_EQ(retours, 1);
    // The null test comes first: closing may already have destroyed the card, and then isHidden()
    // must not be called.
    EXPECT_TRUE(!fiche || fiche->isHidden()) << "closed";
}

TEST_F(Fiche, PurchasesThatCannotLoadShowTheirErrorAndTheRestWorks)
{
    achatsEnPanne = true;
    ouvrir(clientLocal(u"t1"_s, u"Awa"_s, 0, 0, u"0701020304"_s, true, 2000), 420);
    // The failure arrives through the event loop, after ouvrir() has returned, so the widget
    // standing in for the purchases is waited for.
    ASSERT_TRUE(waitUntil([this] { return fiche->findChild<QWidget *>(u"achatsIndisponibles"_s) != nullptr; }));
    EXPECT_EQ(boutons(), (QStringList{u"encaisser"_s, u"whatsapp"_s, u"appeler"_s}));
    capture(*fenetre, u"fiche_tier_etroit"_s);
}

TEST_F(Fiche, DeletionWaitsForUnsentWorkAndAsksTheServerOnlyForARecordItHas)
{
    struct Cas {
        const char *nom;
        bool synced;
        bool venteEnAttente;
        bool supprime;
        // DELETE requests expected for this record: none when it was never sent, one when the
        // server has it, none when the deletion is refused on the device.
        int appelsServeur;
    };
    const std::vector<Cas> cas = {
        {"jamais envoyé", false, false, true, 0},
        {"synchronisé", true, false, true, 1},
        {"vente à crédit pas envoyée", true, true, false, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Gives "jama", "sync" and "vent". The cases share one database and one server, so a new
        // name must differ in its first four letters, and those must be ASCII.
        const QString id = QString::fromLatin1(c.nom).left(4);
        // A synced record must exist on the server under the same id, or the DELETE would find
        // nothing to remove.
        if (c.synced) {
            Models::TierModel m;
            m.id = id;
            m.boutiqueId = u"b1"_s;
            m.nom = u"Bamba"_s;
            m.typeTiers = u"CLIENT"_s;
            serveur.ajouterClient(m);
        }
        clientLocal(id, u"Bamba"_s, 0, 0, std::nullopt, c.synced, 0);
        // The record itself is synced; the unsent credit sale that points to it is what blocks the
        // deletion.
        if (c.venteEnAttente) {
            auto v = Local::LocalVentesCompanion::insert(u"v-"_s + id, u"b1"_s, u"CREDIT"_s);
            v.tierId = std::optional<QString>(id);
            v.montantTotal = 1000.0;
            v.dateVente = horloge.now();
            v.synced = false;
            await(db()->executer([v](Local::Requetes &r) { r.insertVente(v); }));
        }
        // The server's log lasts for the whole test, so the requests are counted as a difference.
        const auto avant = serveur.requetes(u"DELETE"_s, u"/tiers/"_s + id).size();
        ouvrir(*await(db()->getTier(id)), 420);
        QPointer<FicheTierScreen> ouverte = fiche;
        fiche->choisirOutil(FicheTierScreen::Outil::supprimer);
        QPushButton *confirmer = nullptr;
        // The predicate also stores the button it finds, and the ASSERT keeps a null one from
        // being clicked.
        ASSERT_TRUE(waitUntil([&] { return (confirmer = visible<QPushButton>(u"confirmer"_s)) != nullptr; }));
        EXPECT_EQ(confirmer->text(), u"Supprimer le client"_s);
        confirmer->click();
        if (c.supprime) {
            // A finished deletion destroys the card, not merely hides it: the watching pointer has
            // to become null.
            ASSERT_TRUE(waitUntil([&] { return !ouverte; }));
            EXPECT_EQ(toast(), u"Bamba supprimé."_s);
            EXPECT_FALSE(await(db()->getTier(id)));
        } else {
            ASSERT_TRUE(waitUntil([&] { return !toast().isEmpty(); }));
            EXPECT_EQ(toast(), u"Bamba a une vente à crédit ou un paiement pas encore envoyé : synchronisez avant de le supprimer."_s);
            EXPECT_TRUE(ouverte);
            EXPECT_TRUE(await(db()->getTier(id)));
            // After a refusal the card stays open, so the test removes it itself before the next
            // turn.
            delete fiche.data();
        }
        EXPECT_EQ(serveur.requetes(u"DELETE"_s, u"/tiers/"_s + id).size() - avant, c.appelsServeur);
        fermerLesDialogues();
    }
}

// Needs no fixture: the texts are computed from the data passed in, without a container or a
// server.
TEST(RecuPaiement, ReceiptAndVoucherTexts)
{
    Shared::Documents::RecuPaiementDonnees recu{.nom = u"Awa"_s, .estClient = true, .montant = 5000, .reste = 2000};
    recu.boutique.nom = u"Chez Awa"_s;
    auto c = contenuRecuPaiement(recu, {});
    EXPECT_EQ(c.titre, u"Reçu"_s);
    EXPECT_EQ(c.actions.sujet, u"Reçu — Chez Awa"_s);
    EXPECT_EQ(c.sousTitre, u"Awa · "_s + Shared::AmountText::format(5000));
    EXPECT_EQ(c.actions.message, u"Bonjour Awa, nous avons bien reçu votre paiement de "_s + Shared::AmountText::format(5000)
                                     + u". Reste à payer : "_s + Shared::AmountText::format(2000) + u". Merci !"_s);
    // The same data is altered step by step. With nothing left to pay, the "Reste à payer"
    // sentence gives way to the settled-account one.
    recu.reste = 0;
    EXPECT_TRUE(contenuRecuPaiement(recu, {}).actions.message->contains(u"Votre compte est soldé. Merci !"_s));
    recu.estClient = false;
    c = contenuRecuPaiement(recu, {});
    EXPECT_EQ(c.titre, u"Bon de paiement"_s);
    // The message is optional, and its absence is what is tested, not an empty text.
    EXPECT_FALSE(c.actions.message) << "a supplier's voucher is not sent with a message";
}

} // namespace
