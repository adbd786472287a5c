// The form of a customer or supplier against the contract server: a creation, the correction of
// a record still waiting (on the device) and of one the server has (on the server only, with its
// number checked and normalised first), the refusals that keep the form open.
#include "features/tiers/formulaire/formulaire_tier.h"
#include "features/tiers/tiers.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "support/caisse_base_fixture.h"
#include "support/captures.h"
#include "support/reduced_motion.h"

#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using namespace Kovalu;
using namespace Kovalu::Testing;
using namespace Kovalu::Tiers;
using namespace Qt::StringLiterals;

namespace {

// Each test opens the form over a bare window, fills it and saves, then watches for one of two
// ends: the form disappears, or it stays with a text in erreur(). A test may open several forms in
// turn, each in a new window.
class Formulaire : public CaisseBaseFixture {
protected:
    ReducedMotion motion;
    std::unique_ptr<QWidget> fenetre;

    // Closes a form left open by a failed or refused case while its parent window still exists.
    ~Formulaire() override { fermerLesDialogues(); }

    FormulaireTier *ouvrir(const QString &type, std::optional<Local::LocalTier> tier = std::nullopt, int largeur = 420)
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(largeur, 800);
        fenetre->show();
        // Launched rather than awaited: the test has to go on and type while the form is open.
        Async::launch(FormulaireTier::ouvrir(fenetre.get(), *container, type, std::move(tier)));
        waitUntil([] { return visible<FormulaireTier>(u"FormulaireTier"_s) != nullptr; });
        // Null if the form did not appear in time, so callers check it before use.
        return visible<FormulaireTier>(u"FormulaireTier"_s);
    }
    void saisir(FormulaireTier *f, const QString &nom, const QString &telephone)
    {
        // The name belongs to the composite field; champ() gives the line edit inside it.
        auto *champNom = f->findChild<Shared::AppTextField *>(u"nom"_s)->champ();
        auto *champTel = f->findChild<Shared::AppTextField *>(u"telephone"_s)->champ();
        champNom->setText(nom);
        champTel->setText(telephone);
    }
    void valider(FormulaireTier *f) { f->findChild<Shared::AppButton *>(u"enregistrer"_s)->click(); }
    bool ferme() { return waitUntil([] { return visible<FormulaireTier>(u"FormulaireTier"_s) == nullptr; }); }
};

TEST_F(Formulaire, CreatesAndNamesTheNewRecord)
{
    auto *f = ouvrir(u"FOURNISSEUR"_s);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->findChild<QLabel *>(u"titre"_s)->text(), u"Nouveau fournisseur"_s);
    EXPECT_EQ(f->findChild<Shared::AppButton *>(u"enregistrer"_s)->text(), u"Ajouter le fournisseur"_s);
    capture(*f->window(), u"formulaire_tier_etroit"_s);

    // A name made of spaces counts as missing. The refusal is immediate, so the error is read
    // without waiting and no request has left.
    saisir(f, u"   "_s, u""_s);
    valider(f);
    EXPECT_EQ(f->erreur(), u"Indiquez le nom du fournisseur."_s);
    EXPECT_TRUE(serveur.requetes(u"POST"_s, u"/tiers/"_s).isEmpty());

    // The spaces around the name are dropped, and the number loses its +225 and its spaces to
    // become 0505050505.
    saisir(f, u"  Sodeci "_s, u"+225 05 05 05 05 05"_s);
    // The telephone's done key saves as the button does, and twice saves once.
    auto *tel = f->findChild<Shared::AppTextField *>(u"telephone"_s)->champ();
    QTest::keyClick(tel, Qt::Key_Return);
    QTest::keyClick(tel, Qt::Key_Return);
    ASSERT_TRUE(ferme());
    EXPECT_EQ(toast(), u"Sodeci ajouté."_s);
    // Fatal, because the lines below index the first customer.
    ASSERT_EQ(serveur.clients().size(), 1);
    EXPECT_EQ(serveur.clients()[0].nom, u"Sodeci"_s);
    EXPECT_EQ(serveur.clients()[0].telephone, u"0505050505"_s);
    EXPECT_EQ(serveur.clients()[0].typeTiers, u"FOURNISSEUR"_s);
    EXPECT_EQ(serveur.requetes(u"POST"_s, u"/tiers/"_s).size(), 1);
}

TEST_F(Formulaire, ARefusalKeepsTheFormAndWhatWasTyped)
{
    // The number already belongs to a supplier while the form creates a customer: a number is
    // unique across both kinds.
    serveur.ajouterClient({.id = u"srv-f"_s, .boutiqueId = u"b1"_s, .nom = u"Sodeci"_s, .telephone = u"0505050505"_s,
                           .typeTiers = u"FOURNISSEUR"_s});
    auto *f = ouvrir(u"CLIENT"_s, std::nullopt, 1280);
    ASSERT_TRUE(f);
    saisir(f, u"Awa"_s, u"05 05 05 05 05"_s);
    valider(f);
    ASSERT_TRUE(waitUntil([f] { return !f->erreur().isEmpty(); }));
    EXPECT_EQ(f->erreur(), u"Le numéro 0505050505 est déjà celui du fournisseur Sodeci. Changez le numéro de ce client."_s);
    // No longer busy, so the user can correct the number and save again.
    EXPECT_FALSE(f->occupe());
    EXPECT_EQ(f->findChild<Shared::AppTextField *>(u"nom"_s)->text(), u"Awa"_s);
    capture(*f->window(), u"formulaire_tier_bureau_refus"_s);
}

TEST_F(Formulaire, CorrectionsOnTheDeviceOrOnTheServer)
{
    // Waiting for upload: changed here and sent.
    const Local::LocalTier enAttente = clientLocal(u"loc-1"_s, u"Awa"_s, 0, 0, std::nullopt, false);
    auto *f = ouvrir(u"CLIENT"_s, enAttente);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->findChild<QLabel *>(u"titre"_s)->text(), u"Modifier la fiche"_s);
    saisir(f, u"Awa Koné"_s, u"07 01 02 03 04"_s);
    valider(f);
    ASSERT_TRUE(ferme());
    EXPECT_EQ(toast(), u"Fiche mise à jour."_s);
    EXPECT_EQ(await(db()->getTier(u"loc-1"_s))->nom, u"Awa Koné"_s);
    // Sent under the id it had on the device, not under a new one.
    EXPECT_TRUE(serveur.client(u"loc-1"_s).has_value());

    // Already on the server: a PATCH with the normalised number, or null once cleared.
    serveur.ajouterClient({.id = u"srv-2"_s, .boutiqueId = u"b1"_s, .nom = u"Koffi"_s, .telephone = u"0505050505"_s,
                           .typeTiers = u"CLIENT"_s});
    // The same id on the device and on the server, marked as synced: this is what sends the
    // correction to the server instead of the local database.
    const Local::LocalTier envoye = clientLocal(u"srv-2"_s, u"Koffi"_s, 0, 0, u"0505050505"_s, true);
    struct Cas {
        QString telephone;
        // The exact JSON expected: a string, or an explicit null when the field holds only spaces.
        QJsonValue envoye;
    };
    const std::vector<Cas> cas = {
        {u"+225 01 02 03 04 05"_s, u"0102030405"_s},
        {u"   "_s, QJsonValue(QJsonValue::Null)},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.telephone.toStdString());
        const auto avant = serveur.requetes(u"PATCH"_s, u"/tiers/srv-2"_s).size();
        // Each turn starts from the same local copy, which the previous correction has not
        // changed.
        f = ouvrir(u"CLIENT"_s, envoye);
        saisir(f, u"Koffi B."_s, c.telephone);
        valider(f);
        ASSERT_TRUE(ferme());
        const auto patchs = serveur.requetes(u"PATCH"_s, u"/tiers/srv-2"_s);
        // One request for one save; the ASSERT also protects last() below.
        ASSERT_EQ(patchs.size(), avant + 1);
        const QJsonObject corps = patchs.last().json().toObject();
        EXPECT_EQ(corps.value(u"nom"_s), QJsonValue(u"Koffi B."_s));
        // The key must be present even when cleared: a missing key reads as Undefined, which is
        // not the null expected here.
        ASSERT_TRUE(corps.contains(u"telephone"_s));
        EXPECT_EQ(corps.value(u"telephone"_s), c.envoye);
    }
    EXPECT_EQ(await(db()->getTier(u"srv-2"_s))->nom, u"Koffi"_s) << "no local write: the next pull brings it";

    // An invalid number is refused before anything is sent; offline, the form says why.
    const auto avant = serveur.requetes(u"PATCH"_s, u"/tiers/srv-2"_s).size();
    f = ouvrir(u"CLIENT"_s, envoye);
    saisir(f, u"Koffi"_s, u"12 34"_s);
    valider(f);
    ASSERT_TRUE(waitUntil([f] { return !f->erreur().isEmpty(); }));
    EXPECT_TRUE(f->erreur().startsWith(u"Numéro de téléphone invalide"_s));
    // Compared after the error has appeared, so a request sent along with the refusal would be
    // counted.
    EXPECT_EQ(serveur.requetes(u"PATCH"_s, u"/tiers/srv-2"_s).size(), avant);
    // The answer to the next PATCH is lost, and the form reports that as being offline. It stays
    // open after the invalid number, so the same one is used again.
    serveur.programmer(u"PATCH"_s, u"/tiers/srv-2"_s, ContractServer::Panne::reponsePerdue());
    saisir(f, u"Koffi"_s, u""_s);
    valider(f);
    ASSERT_TRUE(waitUntil([f] { return f->erreur() == QString::fromUtf8(FormulaireTier::kHorsLigne); }));
    // A lost answer must free the form too, or it could not be saved again.
    EXPECT_FALSE(f->occupe());
}

} // namespace
