// The category writes over a real database and the contract server: what each request carries,
// that the local table follows only what the server accepted, the sub-rayons coloured one at a
// time, and the deletion of the local row by id.
#include "features/stock/providers/categories_crud_notifier.h"
#include "features/stock/screens/categories_ecrans_fixture.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace Kovalu::Testing {
namespace {

using Models::CategorieModelLite;

class CategoriesCrudTest : public CategoriesEcransFixture {
protected:
    // Looked up on each call rather than kept, because a test may replace the container and a
    // stored reference would then dangle.
    Stock::CategoriesCrudNotifier &crud() { return container->read(Stock::categoriesCrudProvider.notifier()); }

    // Boissons (no stored colour, post BAR) › Jus, Jus › Bissap; Hygiène apart.
    void arbre()
    {
        // The tree is three levels deep. Boissons and Bissap start without a colour, so a test can
        // tell a row that was written from one left alone, while Jus has a colour that must be
        // overwritten.
        boutique({CategorieModelLite{.id = u"boissons"_s, .nom = u"Boissons"_s, .poste = u"BAR"_s},
                  CategorieModelLite{.id = u"jus"_s, .nom = u"Jus"_s, .parentId = u"boissons"_s, .couleur = u"#B3261E"_s},
                  CategorieModelLite{.id = u"bissap"_s, .nom = u"Bissap"_s, .parentId = u"jus"_s},
                  CategorieModelLite{.id = u"hygiene"_s, .nom = u"Hygiène"_s, .couleur = u"#1F5FA8"_s}},
                 {{.id = u"p1"_s, .nom = u"Coca"_s, .categorieId = u"boissons"_s}});
    }
    // Keeps the order in which the provider lists the categories. It needs a loaded value, so
    // callers first wait for the provider to settle.
    std::vector<QString> idsCategories()
    {
        std::vector<QString> ids;
        for (const auto &c : container->read(Catalogue::categoriesProvider).requireValue())
            ids.push_back(c.id);
        return ids;
    }
    // Returns the message of the application error thrown by the call, or an empty string if
    // nothing was thrown. Any other exception passes through and fails the test.
    static QString messageDe(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const Core::AppException &e) {
            return e.message();
        }
        return {};
    }
};

TEST_F(CategoriesCrudTest, ACreationSendsOnlyWhatIsGivenAndStoresTheServersAnswer)
{
    arbre();
    // With no parent and no post, the two keys must be absent from the request body, not sent as
    // null; the exact comparison below would catch a null.
    await(crud().createCategorie(u"Papeterie"_s, u"#55761A"_s, std::nullopt, std::nullopt));
    await(crud().createCategorie(u"Sodas"_s, u"#1B6B2F"_s, u"boissons"_s, u"CUISINE"_s));

    const auto envois = corps(u"POST"_s, u"/categories/"_s);
    ASSERT_EQ(envois.size(), 2);
    EXPECT_EQ(envois[0], (QJsonObject{{"boutique_id", "b1"}, {"nom", "Papeterie"}, {"couleur", "#55761A"}}));
    EXPECT_EQ(envois[1], (QJsonObject{{"boutique_id", "b1"}, {"nom", "Sodas"}, {"couleur", "#1B6B2F"},
                                      {"parent_id", "boissons"}, {"poste", "CUISINE"}}));
    // Under the server's identifier, with what it answered; the list follows without a refresh.
    const auto sodas = rayonLocal(u"srv-cat-2"_s);
    // The contract server numbers its identifiers in order of creation, so Sodas, the second one
    // created, is srv-cat-2.
    ASSERT_TRUE(sodas);
    EXPECT_EQ(sodas->boutiqueId, u"b1"_s);
    EXPECT_EQ(sodas->parentId, u"boissons"_s);
    EXPECT_EQ(sodas->poste, u"CUISINE"_s);
    EXPECT_EQ(sodas->couleur, u"#1B6B2F"_s);
    // The list is refreshed asynchronously after the local write. Waiting for 6 rows, the 4 of the
    // tree plus the 2 created, avoids reading it between the two insertions.
    ASSERT_TRUE(waitUntil([&] {
        const auto v = container->read(Catalogue::categoriesProvider);
        return v.hasValue() && !v.isLoading() && v.valueOrNull()->size() == 6;
    }));
    // Each rayon is followed by its whole branch: Jus brings Bissap before Sodas, and all of
    // Boissons comes before Hygiène.
    EXPECT_EQ(idsCategories(), (std::vector<QString>{u"boissons"_s, u"jus"_s, u"bissap"_s, u"srv-cat-2"_s, u"hygiene"_s,
                                                     u"srv-cat-1"_s}));
}

TEST_F(CategoriesCrudTest, AnEditSendsTheNameAndOnlyTheChangesItIsGiven)
{
    arbre();
    // The two flags say whether the colour and the parent are part of the edit at all. An empty
    // parent is otherwise ambiguous: with deplacer set it means the top level and is sent as an
    // explicit null, without it the key is left out.
    struct Cas {
        const char *nom;
        bool couleur;
        bool deplacer;
        std::optional<QString> parent;
        std::optional<QString> poste;
        QJsonObject attendu;
    };
    const std::vector<Cas> cas{
        {"nom seul", false, false, std::nullopt, std::nullopt, {{"nom", "Hygiène"}}},
        {"couleur", true, false, std::nullopt, std::nullopt, {{"nom", "Hygiène"}, {"couleur", "#6A3D9A"}}},
        {"sous un rayon", false, true, u"boissons"_s, std::nullopt, {{"nom", "Hygiène"}, {"parent_id", "boissons"}}},
        {"au premier niveau", false, true, std::nullopt, std::nullopt, {{"nom", "Hygiène"}, {"parent_id", QJsonValue::Null}}},
        {"poste", false, false, std::nullopt, u"BAR"_s, {{"nom", "Hygiène"}, {"poste", "BAR"}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The colour argument is passed in every case, so the body shows that only the flag
        // decides whether it is sent.
        await(crud().updateCategorie(u"hygiene"_s, u"Hygiène"_s, {}, c.couleur, u"#6A3D9A"_s, c.deplacer, c.parent, c.poste));
        // Requests pile up on the server from one case to the next, so only the latest body
        // belongs to this case.
        EXPECT_EQ(corps(u"PATCH"_s, u"/categories/hygiene"_s).last(), c.attendu);
    }
}

TEST_F(CategoriesCrudTest, TheSameColourGoesToEachSubRayonInTurnAndTheLocalRowsFollowTheAnswers)
{
    arbre();
    await(crud().updateCategorie(u"boissons"_s, u"Boissons fraîches"_s, {u"jus"_s, u"bissap"_s}, true, u"#00796B"_s,
                                 false, std::nullopt, u"AUTO"_s));

    // Collects the edits in the order the server received them, with the API prefix cut off. The
    // rayon must come first, then its sub-rayons in the order of the list given.
    QStringList chemins;
    for (const auto &r : serveur.requetes())
        if (r.method == u"PATCH")
            chemins << r.path.mid(ContractServer::api(QString()).size());
    EXPECT_EQ(chemins, (QStringList{u"/categories/boissons"_s, u"/categories/jus"_s, u"/categories/bissap"_s}));
    // A sub-rayon receives the colour alone. Sending a name or a parent with it could overwrite
    // what the server holds.
    EXPECT_EQ(corps(u"PATCH"_s, u"/categories/jus"_s).last(), (QJsonObject{{"couleur", "#00796B"}}));
    EXPECT_EQ(corps(u"PATCH"_s, u"/categories/bissap"_s).last(), (QJsonObject{{"couleur", "#00796B"}}));

    const auto boissons = rayonLocal(u"boissons"_s);
    EXPECT_EQ(boissons->nom, u"Boissons fraîches"_s);
    EXPECT_EQ(boissons->poste, std::nullopt) << "AUTO clears the post";
    EXPECT_EQ(boissons->couleur, u"#00796B"_s);
    const auto jus = rayonLocal(u"jus"_s);
    EXPECT_EQ(jus->couleur, u"#00796B"_s);
    EXPECT_EQ(jus->parentId, u"boissons"_s) << "a sub-rayon's parent is left as it was";
    EXPECT_EQ(rayonLocal(u"bissap"_s)->couleur, u"#00796B"_s);
}

TEST_F(CategoriesCrudTest, AFailureWhileColouringASubRayonStopsThereAndLeavesTheRayonsOwnRowForTheNextRefresh)
{
    arbre();
    // Three edits are due: Boissons and Jus are accepted, then Bissap is refused with a 409. This
    // leaves the operation half done, which is the state checked below.
    serveur.http().failRequest(u"PATCH"_s, ContractServer::api(u"/categories/bissap"_s), 1,
                               FakeServer::json(409, QJsonObject{{"detail", "Panne."}}));
    const QString message = messageDe([&] {
        await(crud().updateCategorie(u"boissons"_s, u"Boissons"_s, {u"jus"_s, u"bissap"_s}, true, u"#00796B"_s, false,
                                     std::nullopt, std::nullopt));
    });
    EXPECT_EQ(message, u"Panne."_s);
    // The rayon is sent first but its local row is written last, after all its sub-rayons, whereas
    // each sub-rayon is stored as soon as it is accepted. A failure in between therefore leaves
    // the server ahead of the local table for the rayon itself.
    EXPECT_EQ(rayonServeur(u"boissons"_s)->couleur, u"#00796B"_s) << "the rayon is already changed on the server";
    EXPECT_EQ(rayonLocal(u"jus"_s)->couleur, u"#00796B"_s) << "the sub-rayon before it is stored";
    EXPECT_EQ(rayonLocal(u"bissap"_s)->couleur, std::nullopt);
    EXPECT_EQ(rayonLocal(u"boissons"_s)->couleur, std::nullopt) << "the rayon's own row waits for the next refresh";
}

TEST_F(CategoriesCrudTest, NothingIsWrittenLocallyUntilTheServerHasAccepted)
{
    arbre();
    // One snapshot serves the three failures below; the whole table is compared with it at the
    // end, so a stray write by any of them shows up.
    const auto avant = await(db()->getCategoriesByBoutique(u"b1"_s));
    // A cut connection gives the general network message, while a refusal with a 409 passes on the
    // server's own detail text.
    coupure(u"POST"_s, u"/categories/"_s);
    EXPECT_EQ(messageDe([&] { await(crud().createCategorie(u"Papeterie"_s, u"#1B6B2F"_s, std::nullopt, std::nullopt)); }),
              u"Vérifiez votre connexion internet."_s);
    serveur.http().failRequest(u"PATCH"_s, ContractServer::api(u"/categories/hygiene"_s), 1,
                               FakeServer::json(409, QJsonObject{{"detail", "Ce nom est déjà pris."}}));
    EXPECT_EQ(messageDe([&] {
                  await(crud().updateCategorie(u"hygiene"_s, u"Boissons"_s, {}, true, u"#1B6B2F"_s, false, std::nullopt,
                                               std::nullopt));
              }),
              u"Ce nom est déjà pris."_s);
    coupure(u"DELETE"_s, u"/categories/hygiene"_s);
    EXPECT_EQ(messageDe([&] { await(crud().deleteCategorie(u"hygiene"_s)); }), u"Vérifiez votre connexion internet."_s);
    EXPECT_EQ(await(db()->getCategoriesByBoutique(u"b1"_s)), avant);
}

TEST_F(CategoriesCrudTest, ADeletionAcceptedByTheServerTakesOnlyThatRowAway)
{
    arbre();
    // Boissons has both a sub-rayon and a product, so the test shows that the deletion does not
    // cascade to either of them.
    await(crud().deleteCategorie(u"boissons"_s));
    EXPECT_EQ(serveur.requetes(u"DELETE"_s, u"/categories/boissons"_s).size(), 1);
    EXPECT_FALSE(rayonLocal(u"boissons"_s));
    EXPECT_EQ(rayonLocal(u"jus"_s)->parentId, u"boissons"_s) << "its sub-rayon keeps its parent and becomes a top rayon";
    EXPECT_EQ(local(u"p1"_s).categorieId, u"boissons"_s) << "its products keep their category id";
    // The four categories of the tree less the deleted one leave three in the list.
    ASSERT_TRUE(waitUntil([&] {
        const auto v = container->read(Catalogue::categoriesProvider);
        return v.hasValue() && !v.isLoading() && v.valueOrNull()->size() == 3;
    }));
}

TEST_F(CategoriesCrudTest, WithoutAShopNoWriteIsSent)
{
    // The old container is destroyed before the new one is built. A plain assignment would build
    // the new one first, and both would be alive at the same time.
    container.reset();
    std::vector<State::Override> sans = overrides();
    sans.push_back(Auth::currentBoutiqueIdProvider.overrideWithValue(std::nullopt));
    container = std::make_unique<State::ProviderContainer>(sans);
    // Remembers how many requests were already made, so that only those sent from here on are
    // examined.
    const qsizetype avant = serveur.requetes().size();
    EXPECT_EQ(messageDe([&] { await(crud().createCategorie(u"Papeterie"_s, u"#1B6B2F"_s, std::nullopt, std::nullopt)); }),
              u"Aucune boutique sélectionnée"_s);
    EXPECT_EQ(messageDe([&] {
                  await(crud().updateCategorie(u"x"_s, u"X"_s, {}, false, QString(), false, std::nullopt, std::nullopt));
              }),
              u"Aucune boutique sélectionnée"_s);
    // Other traffic may still be going on in the background, so the check looks for category paths
    // instead of expecting no request at all.
    for (const auto &r : serveur.requetes().mid(avant))
        EXPECT_FALSE(r.path.contains(u"/categories/"_s)) << r.method.toStdString() << ' ' << r.path.toStdString();
}

} // namespace
} // namespace Kovalu::Testing
