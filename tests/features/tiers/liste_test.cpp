// The page "Crédits": which records match a search and in which order, the figures of the whole
// kind and their sentence, and the page itself in its narrow list and its desktop table, driven
// from the local records as the shop's other screens change them. Screenshots at both widths.
#include "features/activite/activite.h"
#include "features/tiers/liste/liste_tiers.h"
#include "features/tiers/liste/tiers_screen.h"
#include "features/tiers/tiers.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/desktop/modele_tableau.h"
#include "shared/desktop/tableau_bureau.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/crochets.h"
#include "support/reduced_motion.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Kovalu::Tiers;
using namespace Qt::StringLiterals;
using Models::Activite::ActiviteBoutique;
using Models::Activite::Fonction;
using Models::Activite::Metier;

namespace {

// Builds a record in memory, with no database, for the pure functions below; the defaults give a
// synced customer without a phone. The id and type are read as Latin-1 but the name as UTF-8,
// which "Ama Koné" needs: read as Latin-1, its é would become two characters and the search for
// "KONÉ" would miss it.
Local::LocalTier t(const char *id, const char *nom, double solde, std::optional<QString> tel = std::nullopt,
                   const char *type = "CLIENT", bool synced = true)
{
    return {.id = QString::fromLatin1(id), .boutiqueId = u"b1"_s, .nom = QString::fromUtf8(nom), .telephone = tel,
            .typeTiers = QString::fromLatin1(type), .soldeDu = solde, .synced = synced};
}

// Keeps the order of the records, so that one comparison checks both which ones a search leaves
// and how they are sorted.
QStringList ids(const std::vector<Local::LocalTier> &tiers)
{
    QStringList l;
    for (const auto &x : tiers)
        l << x.id;
    return l;
}

TEST(ListeTiers, SearchAndOrder)
{
    // The two balances of 500 force a tie that only the name can settle; compared by character
    // code, "Bakary" would come before "awa". The balance of -20 shows that a negative one sorts
    // after zero.
    const std::vector<Local::LocalTier> tiers = {
        t("a", "awa", 500, u"0701020304"_s), t("b", "Bakary", 500, u"0505050505"_s), t("c", "AMA", 0),
        t("d", "Chantal", 12000, u"0701999999"_s), t("e", "Ama Koné", -20),
    };
    struct Cas {
        QString recherche;
        QStringList attendus;
    };
    // Every expected list keeps the balance order: "0701" is found in the phones of d and a, and d
    // comes first with 12000 against 500. The blanks around "ama" are dropped, while one inside
    // the text still counts.
    const std::vector<Cas> cas = {
        {u""_s, {u"d"_s, u"a"_s, u"b"_s, u"c"_s, u"e"_s}}, // by balance, then by name whatever its capitals
        {u"  ama "_s, {u"c"_s, u"e"_s}},
        {u"0701"_s, {u"d"_s, u"a"_s}},
        {u"07 01"_s, {}}, // stored numbers have no blanks
        {u"KONÉ"_s, {u"e"_s}},
        {u"zzz"_s, {}},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(ids(filtrerTiers(tiers, c.recherche)), c.attendus) << c.recherche.toStdString();
}

TEST(ListeTiers, FiguresAndTheirSentence)
{
    // 1000.5 + 0 + 250 gives 1250.5. B counts among the three records but not among the debtors,
    // since its balance is zero.
    EXPECT_EQ(resumerTiers({t("a", "A", 1000.5), t("b", "B", 0), t("c", "C", 250)}),
              (ResumeTiers{.total = 1250.5, .debiteurs = 2, .nombre = 3}));
    struct Cas {
        bool clients;
        int n;
        int total;
        QString attendu;
    };
    // The verb follows the number of debtors, "doit" for one and "doivent" for two, and zero
    // debtors has a sentence of its own for each kind instead of a figure 0.
    const std::vector<Cas> cas = {
        {true, 2, 3, u"2 clients sur 3 doivent de l'argent"_s},
        {true, 1, 1, u"1 client sur 1 doit de l'argent"_s},
        {true, 0, 5, u"Aucun client ne doit d'argent · 5 au total"_s},
        {false, 0, 4, u"Aucune dette fournisseur · 4 au total"_s},
        {false, 1, 4, u"1 fournisseur à payer sur 4"_s},
        {false, 3, 4, u"3 fournisseurs à payer sur 4"_s},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(phraseDebiteurs(c.clients, c.n, c.total), c.attendu);
    // Only A is counted: B owes nothing, and F is a supplier, whatever its balance of 99.
    EXPECT_EQ(nombreARelancer({t("a", "A", 10), t("b", "B", 0), t("f", "F", 99, std::nullopt, "FOURNISSEUR")}), 1);
}

class PageTiers : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::unique_ptr<QWidget> fenetre;
    // The page belongs to the window through its layout and dies with it; the QPointer then turns
    // null instead of dangling.
    QPointer<TiersScreen> page;

    // The body of the destructor runs before the members go, so the dialogs are closed while the
    // window and the container still exist.
    ~PageTiers() override { fermerLesDialogues(); }

    // The application's hooks, so that the shop's features decide as they do at start-up.
    PageTiers()
    {
        // Reset first, so that the old container is gone before its successor is built; the
        // assignment alone would keep both alive for a moment.
        container.reset();
        container = std::make_unique<State::ProviderContainer>(avecCrochets(overrides()));
        // The authentication state may still be loading in the new container, so it is left to
        // settle before a test body uses it.
        waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
    void credits(bool oui)
    {
        // Written straight into the notifier: the trade stays the same and only the presence of
        // the credits function changes, so a difference between two tests comes from that function
        // alone.
        container->read(Activite::activiteChargeeProvider.notifier())
            .set(ActiviteBoutique(true, Metier::boutique, oui ? QList<Fonction>{Fonction::credits} : QList<Fonction>{}));
    }
    // Offline, so that no pull from the server replaces the rows a test writes.
    void ouvrir(int largeur)
    {
        // Emitted before the page is built, so that the page starts offline.
        reseau->emettre({Platform::TypeConnexion::aucune});
        // Replacing the window destroys the former one with its page, while the container and its
        // providers live on. A test can thus open a second page and see what state was kept.
        fenetre = std::make_unique<QWidget>();
        auto *pile = new QVBoxLayout(fenetre.get());
        pile->setContentsMargins(0, 0, 0, 0);
        page = new TiersScreen(*container);
        pile->addWidget(page);
        // The width decides which layout appears: the tests use 420 for the list of tiles and 1280
        // for the table.
        fenetre->resize(largeur, 860);
        fenetre->show();
        // A kind without records shows the empty view and no sentence, so either one means that
        // the page is ready. ASSERT_TRUE returns from the function on failure, which is why this
        // one must return void.
        ASSERT_TRUE(waitUntil([this] { return !texte(u"phrase"_s).isEmpty() || visibleNomme<QWidget>(u"aucunTier"_s); }));
    }
    // Reads the first label of that name that is not hidden within the page. An empty string
    // stands for "none shown", which the waits on the sentence rely on.
    QString texte(const QString &nom) const
    {
        for (auto *l : page->findChildren<QLabel *>(nom))
            if (l->isVisibleTo(page))
                return l->text();
        return {};
    }
    // Finds the tiles by the prefix of their object name, leaves out the hidden ones and reads
    // each name from the tooltip of its label. The order is that of the widget tree, not of
    // positions on the screen.
    QStringList noms() const
    {
        QStringList l;
        for (auto *tuile : page->findChildren<QWidget *>()) {
            if (!tuile->objectName().startsWith(u"tuile_"_s) || !tuile->isVisibleTo(page))
                continue;
            l << tuile->findChild<QLabel *>(u"nom"_s)->toolTip();
        }
        return l;
    }
    // The widget type is part of the search: "rappels" is a QToolButton in the narrow list and a
    // QPushButton on the desktop, so asking for the wrong one gives a null pointer.
    template <typename W>
    W *visibleNomme(const QString &nom) const
    {
        for (auto *w : page->findChildren<W *>(nom))
            if (w->isVisibleTo(page))
                return w;
        return nullptr;
    }
    // The balances add up to 17500.4 with two debtors out of three, the figures that the tests
    // expect. The lowercase "bakary" lets a search in capitals prove that case is ignored.
    void troisClients()
    {
        clientLocal(u"c1"_s, u"Awa"_s, 0, 0, u"0701020304"_s, true, 15000);
        clientLocal(u"c2"_s, u"bakary"_s, 0, 0, u"0505050505"_s, true, 2500.4);
        clientLocal(u"c3"_s, u"Chantal"_s, 0, 0, std::nullopt, true, 0);
    }
};

TEST_F(PageTiers, NarrowListTotalsIgnoreTheSearch)
{
    credits(true);
    troisClients();
    ouvrir(420);
    EXPECT_EQ(texte(u"sensTotal"_s), u"On vous doit"_s);
    EXPECT_EQ(texte(u"total"_s), Shared::AmountText::format(17500.4));
    EXPECT_EQ(texte(u"phrase"_s), u"2 clients sur 3 doivent de l'argent"_s);
    EXPECT_EQ(noms(), (QStringList{u"Awa"_s, u"bakary"_s, u"Chantal"_s}));
    EXPECT_EQ(page->findChild<QWidget *>(u"tuile_c3"_s)->findChild<QLabel *>(u"telephone"_s)->text(), u"Pas de numéro"_s);
    EXPECT_EQ(page->findChild<QWidget *>(u"tuile_c3"_s)->findChild<QLabel *>(u"solde"_s)->text(), u"Rien à payer ✓"_s);
    EXPECT_EQ(page->findChild<QWidget *>(u"tuile_c2"_s)->findChild<QLabel *>(u"sens"_s)->text(), u"doit"_s);
    auto *rappels = visibleNomme<QToolButton>(u"rappels"_s);
    ASSERT_TRUE(rappels);
    // Awa and bakary are counted; Chantal owes nothing and gets no reminder.
    EXPECT_EQ(rappels->findChild<QLabel *>(u"badgeRappels"_s)->text(), u"2"_s);
    ASSERT_TRUE(visibleNomme<Shared::AppButton>(u"ajouterTier"_s));
    EXPECT_EQ(visibleNomme<Shared::AppButton>(u"ajouterTier"_s)->text(), u"Ajouter un client"_s);
    capture(*fenetre, u"tiers_etroit"_s);

    QTest::keyClicks(visibleNomme<QLineEdit>(u"rechercheTiers"_s), u"BAK"_s);
    // The typed capitals match the lowercase name. The list is polled because it need not have
    // changed when the key events return.
    ASSERT_TRUE(waitUntil([this] { return noms() == QStringList{u"bakary"_s}; }));
    EXPECT_EQ(texte(u"phrase"_s), u"2 clients sur 3 doivent de l'argent"_s) << "the search changes no figure";
    EXPECT_EQ(texte(u"total"_s), Shared::AmountText::format(17500.4));

    // A payment elsewhere shows at once, the search kept.
    clientLocal(u"c2"_s, u"bakary"_s, 0, 0, u"0505050505"_s, true, 0);
    // Writing c2 again with a zero balance leaves Awa as the only debtor, hence the singular.
    ASSERT_TRUE(waitUntil([this] { return texte(u"phrase"_s) == u"1 client sur 3 doit de l'argent"_s; }));
    // bakary stays listed although the debt is gone, because the search looks at the name and not
    // at the balance.
    EXPECT_EQ(noms(), (QStringList{u"bakary"_s}));
    EXPECT_EQ(visibleNomme<QLineEdit>(u"rechercheTiers"_s)->text(), u"BAK"_s);

    // The letter is added to what the field holds, so the search becomes "BAKx" and matches
    // nobody. That view differs from "aucunTier", which is for a kind without any record.
    QTest::keyClicks(visibleNomme<QLineEdit>(u"rechercheTiers"_s), u"x"_s);
    ASSERT_TRUE(waitUntil([this] { return visibleNomme<QWidget>(u"personneACeNom"_s) != nullptr; }));
    EXPECT_TRUE(noms().isEmpty());
    capture(*fenetre, u"tiers_etroit_personne"_s);
    page->effacerRecherche();
    ASSERT_TRUE(waitUntil([this] { return noms().size() == 3; }));

    // "Actualiser" pulls the records from the server again once it is reachable; the server holds
    // the same three, so the list the pull leaves is the one shown.
    for (const auto &[id, nom, telephone, dette] :
         {std::tuple{u"c1"_s, u"Awa"_s, std::optional(u"0701020304"_s), 15000.0},
          std::tuple{u"c2"_s, u"bakary"_s, std::optional(u"0505050505"_s), 0.0},
          std::tuple{u"c3"_s, u"Chantal"_s, std::optional<QString>(), 0.0}})
        serveur.ajouterClient({.id = id, .boutiqueId = u"b1"_s, .nom = nom, .telephone = telephone,
                               .typeTiers = u"CLIENT"_s, .soldeDu = dette});
    reseau->emettre({Platform::TypeConnexion::wifi});
    // Counted before the click, so that a request already made is not taken for the one the button
    // must send.
    const auto lectures = serveur.requetes(u"GET"_s, u"/tiers/"_s).size();
    QTest::mouseClick(visibleNomme<QPushButton>(u"actualiserTiers"_s), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return serveur.requetes(u"GET"_s, u"/tiers/"_s).size() > lectures; }));
    // The field is rebuilt with the list the pull brings.
    EXPECT_TRUE(waitUntil([&] {
        // Looked up again at each poll: a pointer kept from before could refer to a field that the
        // rebuild has destroyed, and there may be none for a moment.
        auto *recherche = visibleNomme<QLineEdit>(u"rechercheTiers"_s);
        return recherche && recherche->text().isEmpty();
    }));
}

TEST_F(PageTiers, SuppliersWithoutCreditSalesAndTheEmptyKinds)
{
    credits(false);
    for (int i = 1; i <= 4; ++i) {
        auto f = Local::LocalTiersCompanion::insert(u"f"_s + QString::number(i), u"b1"_s, u"Fournisseur "_s + QString::number(i),
                                                    u"FOURNISSEUR"_s);
        // With all four balances at zero, the suppliers' page must show its sentence about no debt
        // rather than the empty view.
        f.soldeDu = 0.0;
        f.synced = true;
        await(db()->upsertTier(f));
    }
    ouvrir(420);
    // No customer yet: the empty view and its own action, no floating button.
    ASSERT_TRUE(visibleNomme<QWidget>(u"aucunTier"_s));
    EXPECT_FALSE(visibleNomme<Shared::AppButton>(u"ajouterTier"_s));
    EXPECT_FALSE(visibleNomme<QToolButton>(u"rappels"_s)) << "no reminders without credit sales";
    QStringList demandes;
    QObject::connect(page, &TiersScreen::ajoutDemande, [&](const QString &type) { demandes << type; });

    QTest::mouseClick(visibleNomme<QPushButton>(u"typeFournisseurs"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !texte(u"phrase"_s).isEmpty(); }));
    // The choice is kept in the container and not only in the page, which is what lets it outlive
    // the window.
    EXPECT_EQ(container->read(tiersTypeProvider), u"FOURNISSEUR"_s);
    EXPECT_EQ(texte(u"sensTotal"_s), u"Vous devez"_s);
    EXPECT_EQ(texte(u"phrase"_s), u"Aucune dette fournisseur · 4 au total"_s);
    ASSERT_TRUE(visibleNomme<Shared::AppButton>(u"ajouterTier"_s));
    EXPECT_EQ(visibleNomme<Shared::AppButton>(u"ajouterTier"_s)->text(), u"Ajouter un fournisseur"_s);
    visibleNomme<Shared::AppButton>(u"ajouterTier"_s)->click();
    // Checked with no wait, so the signal must be sent during the click itself; the dialog opened
    // by the same click may come later and is waited for.
    EXPECT_EQ(demandes, (QStringList{u"FOURNISSEUR"_s}));
    ASSERT_TRUE(waitUntil([] { return visible<QLabel>(u"titre"_s) && visible<QLabel>(u"titre"_s)->text() == u"Nouveau fournisseur"_s; }));
    // Closed while their window still exists, since the next call to ouvrir replaces it.
    fermerLesDialogues();

    // The kind stays chosen for the next page.
    ouvrir(420);
    EXPECT_EQ(texte(u"phrase"_s), u"Aucune dette fournisseur · 4 au total"_s);
}

TEST_F(PageTiers, DesktopTableStatesAndTheFooterOfMatchingRows)
{
    credits(true);
    troisClients();
    clientLocal(u"c4"_s, u"Dramane"_s, 0, 0, u"0707070707"_s, false, 800); // made offline
    clientLocal(u"c5"_s, u"awa bis"_s, 0, 0, std::nullopt, true, 800);
    ouvrir(1280);
    auto *tableau = page->tableau();
    ASSERT_TRUE(tableau);
    // c5 and c4 both owe 800, so "awa bis" goes before "Dramane" by name. The footer is listed as
    // a last row with the id "pied".
    EXPECT_EQ(tableau->idsAffiches(), (QVariantList{u"c1"_s, u"c2"_s, u"c5"_s, u"c4"_s, u"c3"_s, u"pied"_s}))
        << "balance, then name whatever its capitals";
    // Asks the filter for its source model at each call, so no pointer is kept across changes. The
    // static cast is unchecked and holds only while that model is a ModeleTableau.
    const auto modele = [tableau] { return static_cast<Shared::Desktop::ModeleTableau *>(tableau->filtre()->sourceModel()); };
    EXPECT_EQ(texte(u"phrase"_s), u"4 clients sur 5 doivent de l'argent"_s);
    EXPECT_EQ(visibleNomme<QPushButton>(u"rappels"_s)->text(), u"Rappeler les clients (4)"_s);
    // Reads the label in the fourth column of a row of the source model. A missing cell or label
    // gives an empty text, so the comparison fails instead of the test crashing.
    const auto etat = [&](int rang) {
        const auto &ligne = modele()->ligne(rang);
        return ligne.cellules.value(3).etiquette.value_or(Shared::Desktop::TexteEtiquette{}).texte;
    };
    EXPECT_EQ(etat(0), u"Doit"_s);
    EXPECT_EQ(etat(3), u"À envoyer"_s) << "waiting for upload, whatever it owes";
    EXPECT_EQ(etat(4), u"Soldé"_s);
    ASSERT_TRUE(modele()->pied());
    // 15000 + 2500.4 + 800 + 800 + 0 makes 19100.4; both sides go through the same formatting, so
    // the test does not fix the look of an amount.
    EXPECT_EQ(modele()->pied()->valeurs.value(2).texte, Shared::Desktop::Cellule::montant(19100.4).texte);
    capture(*fenetre, u"tiers_bureau"_s);

    QLineEdit *recherche = nullptr;
    // The search field is found by being a visible line edit, without relying on its object name;
    // the loop keeps the last one it meets.
    for (auto *champ : page->findChildren<QLineEdit *>())
        if (champ->isVisibleTo(page))
            recherche = champ;
    ASSERT_TRUE(recherche);
    QTest::keyClicks(recherche, u"awa"_s);
    // Three rows are Awa, awa bis and the footer, which counts as a displayed row.
    ASSERT_TRUE(waitUntil([tableau] { return tableau->lignesAffichees() == 3; }));
    // 15000 + 800, the two names that contain "awa".
    EXPECT_EQ(modele()->pied()->valeurs.value(2).texte, Shared::Desktop::Cellule::montant(15800).texte)
        << "the footer adds only the matching rows";
    EXPECT_EQ(texte(u"phrase"_s), u"4 clients sur 5 doivent de l'argent"_s);
    QTest::keyClicks(recherche, u"zz"_s);
    // The field now holds "awazz". The count falls to 0 and not to 1 because the footer disappears
    // with the last match.
    ASSERT_TRUE(waitUntil([tableau] { return tableau->lignesAffichees() == 0; }));
    EXPECT_FALSE(modele()->pied()) << "no total without a row";
    capture(*fenetre, u"tiers_bureau_personne"_s);

    std::vector<Local::LocalTier> touches;
    QObject::connect(page, &TiersScreen::tierTouche, [&](const Local::LocalTier &x) { touches.push_back(x); });
    page->effacerRecherche();
    // The table's signal is emitted by hand in place of a click. It carries only the id, and the
    // page must answer at once with the whole record, here recognised by its name.
    emit tableau->ligneTouchee(u"c4"_s, 0);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].nom, u"Dramane"_s);
}

} // namespace
