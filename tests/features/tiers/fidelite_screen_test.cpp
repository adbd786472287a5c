// The loyalty settings page against the contract server: filled once from the shop, the example
// sentence, digits only, the chosen mode's bounds, the other mode's numbers sent as typed when
// valid and as the defaults otherwise, and the page offline.
#include "data/remote/boutiques_api.h"
#include "features/tiers/fidelite/fidelite_screen.h"
#include "features/tiers/tiers.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Kovalu::Tiers;
using namespace Qt::StringLiterals;

namespace {

// Opens the page on the settings the contract server holds for shop b1, then reads its fields by
// object name and the PUT bodies it sent. The order matters: reglerServeur() comes before
// ouvrir(), because the page fills itself from the shop as it loads.
class PageFidelite : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::unique_ptr<QWidget> fenetre;
    QPointer<FideliteScreen> page;

    // Goes through the API itself, so it leaves one PUT in the server's log. Tests that count
    // saves therefore compare with a number taken after it.
    void reglerServeur(const QString &mode, int seuil, double minimum, double recompense, double tranche, double valeur)
    {
        serveur.ajouterBoutique(u"b1"_s, u"Chez Awa"_s);
        auto api = container->read(Remote::boutiquesApiProvider);
        await(api->configurerFidelite(u"b1"_s, {.mode = mode, .carteSeuil = seuil, .carteMontantMin = minimum,
                                                .carteRecompense = recompense, .pointsTranche = tranche, .pointValeur = valeur}));
    }
    // Pass charge = false when the settings cannot load: the save button is enabled only once they
    // have, so waiting for it would fail.
    void ouvrir(int largeur = 420, bool charge = true)
    {
        fenetre = std::make_unique<QWidget>();
        auto *pile = new QVBoxLayout(fenetre.get());
        pile->setContentsMargins(0, 0, 0, 0);
        page = new FideliteScreen(*container);
        pile->addWidget(page);
        fenetre->resize(largeur, 860);
        fenetre->show();
        if (charge)
            ASSERT_TRUE(waitUntil([this] { return bouton()->isEnabled(); }));
    }
    QLineEdit *saisie(const QString &nom) const { return page->findChild<QLineEdit *>(nom); }
    Shared::AppButton *bouton() const { return page->findChild<Shared::AppButton *>(u"enregistrerFidelite"_s); }
    // last() needs a non-empty list, so call this only after a PUT has been made.
    QJsonObject dernierEnvoi() const { return serveur.requetes(u"PUT"_s, u"/boutiques/b1/fidelite"_s).last().json().toObject(); }
    qsizetype envois() const { return serveur.requetes(u"PUT"_s, u"/boutiques/b1/fidelite"_s).size(); }
};

TEST_F(PageFidelite, FilledOnceFromTheShopWithItsExample)
{
    reglerServeur(u"POINTS"_s, 10, 1000, 1000, 2000, 20);
    ouvrir();
    EXPECT_EQ(page->mode(), u"POINTS"_s);
    EXPECT_TRUE(page->findChild<QPushButton *>(u"modePoints"_s)->isChecked());
    EXPECT_EQ(saisie(u"tranche"_s)->text(), u"2000"_s);
    EXPECT_EQ(saisie(u"valeur"_s)->text(), u"20"_s);
    EXPECT_TRUE(saisie(u"tranche"_s)->isVisibleTo(page));
    // The card fields exist in points mode too, only hidden, which is why visibility is checked
    // and not presence.
    EXPECT_FALSE(saisie(u"achats"_s)->isVisibleTo(page));
    const auto f = [](double x) { return Shared::AmountText::format(x); };
    // Worked with the settings above: 50 000 / 2000 = 25 points, and 25 x 20 = 500 of discount.
    EXPECT_EQ(page->exemple(), u"Chaque "_s + f(2000) + u" dépensés donnent 1 point. 1 point = "_s + f(20)
                                   + u" de remise. Ex. : 50 000 F d'achats = 25 points = "_s + f(500) + u'.');
    capture(*fenetre, u"fidelite_etroit"_s);

    // Digits only, seven at most; a step of 0 gives no point rather than a division.
    saisie(u"tranche"_s)->clear();
    // Typed key by key, because setText would bypass a validator. The digits are 1523456789, and
    // the first seven, 1523456, are kept.
    QTest::keyClicks(saisie(u"tranche"_s), u"1a.5-23456789"_s);
    EXPECT_EQ(saisie(u"tranche"_s)->text(), u"1523456"_s);
    saisie(u"tranche"_s)->setText(u"0"_s);
    EXPECT_TRUE(page->exemple().contains(u"= 0 points = "_s + f(0)));

    // What the user typed stays when the shop's settings come again.
    container->invalidate(Auth::boutiqueInfoProvider);
    ASSERT_TRUE(waitUntil([this] { return container->read(Auth::boutiqueInfoProvider).hasValue(); }));
    // Lets the page receive the reloaded settings before the check that it ignored them.
    QApplication::processEvents();
    EXPECT_EQ(saisie(u"tranche"_s)->text(), u"0"_s);

    page->choisir(u"CARTE"_s);
    saisie(u"achats"_s)->clear();
    // The two spaces are intended: an empty field leaves a blank where its number would stand.
    EXPECT_TRUE(page->exemple().startsWith(u"Après  achats d'au moins "_s));
    page->choisir(u"AUCUN"_s);
    EXPECT_EQ(page->exemple(), u"Aucun programme : les clients ne cumulent rien."_s);
}

TEST_F(PageFidelite, OnlyTheChosenModeIsBoundedAndTheOtherFallsBackToDefaults)
{
    reglerServeur(u"AUCUN"_s, 10, 1000, 1000, 1000, 10);
    ouvrir(1280);
    // Taken here to leave out the PUT made by reglerServeur().
    const auto avant = envois();

    // Card chosen with an empty purchases field: refused, nothing sent.
    page->choisir(u"CARTE"_s);
    saisie(u"achats"_s)->clear();
    page->enregistrer();
    // Checked without waiting: the bounds are tested before anything asynchronous starts.
    EXPECT_EQ(toast(), u"La carte doit compter entre 2 et 100 achats."_s);
    EXPECT_EQ(envois(), avant);

    // None chosen, with a points step of 50 typed earlier: the points go as the defaults.
    page->choisir(u"POINTS"_s);
    // 50 is not a valid step. It would be refused if points were the chosen mode, but with AUCUN
    // chosen it is replaced by the default 1000 and the save goes through.
    saisie(u"tranche"_s)->setText(u"50"_s);
    page->choisir(u"AUCUN"_s);
    saisie(u"achats"_s)->setText(u"12"_s);
    page->enregistrer();
    // Read before the event loop runs again, while the save is still under way; after a wait the
    // button could already be back to normal.
    EXPECT_EQ(bouton()->text(), u"Enregistrement…"_s);
    EXPECT_FALSE(bouton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return envois() == avant + 1 && toast() == u"Programme de fidélité enregistré."_s; }));
    const QJsonObject corps = dernierEnvoi();
    EXPECT_EQ(corps.value(u"fidelite_mode"_s), QJsonValue(u"AUCUN"_s));
    // Amounts travel as strings with two decimals, whereas the number of purchases is a plain JSON
    // number.
    EXPECT_EQ(corps.value(u"fidelite_points_tranche"_s), QJsonValue(u"1000.00"_s));
    EXPECT_EQ(corps.value(u"fidelite_point_valeur"_s), QJsonValue(u"10.00"_s));
    EXPECT_EQ(corps.value(u"fidelite_carte_seuil"_s), QJsonValue(12)) << "valid card numbers go as typed";
    EXPECT_EQ(corps.value(u"fidelite_carte_montant_min"_s), QJsonValue(u"1000.00"_s));
    capture(*fenetre, u"fidelite_bureau"_s);
}

TEST_F(PageFidelite, OfflineTheButtonStaysOff)
{
    // 12 differs from the page's first text, 10, so the check at the end shows that nothing came
    // from the server.
    reglerServeur(u"CARTE"_s, 12, 1000, 1000, 1000, 10);
    // The shop's settings cannot be read, however often they are asked for meanwhile.
    for (int rang = 1; rang <= 10; ++rang)
        serveur.programmer(u"GET"_s, u"/boutiques/"_s, ContractServer::Panne::refus(503), rang);
    // Drops any value already read. It must follow the programmed refusals, or the new read could
    // succeed.
    container->invalidate(Auth::boutiqueInfoProvider);
    ouvrir(420, false);
    ASSERT_TRUE(waitUntil([this] { return page->findChild<QLabel *>(u"horsLigne"_s)->isVisibleTo(page); }));
    EXPECT_FALSE(bouton()->isEnabled());
    EXPECT_EQ(saisie(u"achats"_s)->text(), u"10"_s) << "the first texts";
    capture(*fenetre, u"fidelite_hors_ligne"_s);
}

} // namespace
