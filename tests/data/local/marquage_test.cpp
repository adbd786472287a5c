// The marking of a sale the server took, which must not mark a sale changed while its push was in
// flight, and the sets of records a waiting record must wait for.
#include "base_locale.h"

#include "data/local/local_session.h"
#include "data/local/local_tier.h"
#include "data/local/tables.h"
#include "data/local/ventes_a_envoyer.h"

#include <gtest/gtest.h>

using namespace Kovalu::Local;
using Kovalu::Testing::BaseLocale;
using Kovalu::Testing::TempDir;

namespace {

class MarquageTest : public testing::Test {
protected:
    MarquageTest() : base(dossier.filePath(u"kovalu.db"_qs))
    {
        // Both products must exist before vendre sells them. The stock of 50 covers the heaviest
        // use here, ten sales of 2 units, or 20 of each product.
        for (const char *id : {"p1", "p2"}) {
            auto p = LocalProduitsCompanion::insert(QString::fromLatin1(id), u"b1"_qs, u"Riz"_qs);
            p.stockActuel = 50;
            base.r().upsertProduit(p);
        }
    }

    // Records a sale in shop b1 with one line of 2 units for p1 and one for p2, and returns the
    // sale as recorded, which the tests keep as the state read before a push.
    LocalVente vendre(const QString &id)
    {
        std::vector<LocalLignesVenteCompanion> lignes;
        for (const char *produit : {"p1", "p2"}) {
            auto l = LocalLignesVenteCompanion::insert(QString(), 500);
            // The line is built without its sale's id; enregistrerVente ties it to the sale, as
            // getLignesByVente(id) finds it afterwards.
            l.produitId = std::optional(QString::fromLatin1(produit));
            l.quantite = 2;
            lignes.push_back(l);
        }
        return base.r().enregistrerVente(LocalVentesCompanion::insert(id, u"b1"_qs, u"ESPECES"_qs), lignes);
    }

    TempDir dossier;
    BaseLocale base;
};

TEST_F(MarquageTest, uneVenteModifieePendantSonEnvoiResteEnAttente)
{
    // One thing that can happen to a sale between reading it and marking it: pendantLEnvoi makes
    // the change, and marquee tells whether the mark must still be applied.
    struct Cas {
        const char *nom;
        std::function<void(Requetes &, const QString &)> pendantLEnvoi;
        bool marquee;
    };
    const std::vector<Cas> cas{
        {"inchangée", [](Requetes &, const QString &) {}, true},
        {"rattachée à une autre caisse",
         [](Requetes &r, const QString &id) {
             // Only the session changes, through a direct update, so the lines still match and the
             // difference lies in the sale's own row.
             LocalVentesCompanion c;
             c.sessionId = std::optional(u"s2"_qs);
             r.mettreAJour(Tables::localVentes(), c.colonnes(), u"id_local = ?"_qs, {id});
         },
         false},
        {"une ligne changée",
         [](Requetes &r, const QString &id) {
             // The sale's row stays as it was here; the quantity of p2 going from 2 to 3 must be
             // enough to hold back the mark.
             LocalLignesVenteCompanion c;
             c.quantite = 3;
             r.mettreAJour(Tables::localLignesVente(), c.colonnes(), u"vente_id_local = ? AND produit_id = 'p2'"_qs, {id});
         },
         false},
        {"une ligne ajoutée",
         [](Requetes &r, const QString &id) { r.insertLigneVente(LocalLignesVenteCompanion::insert(id, 100)); }, false},
        {"supprimée", [](Requetes &r, const QString &id) { r.supprimer(Tables::localVentes(), u"id_local = ?"_qs, {id}); },
         false},
    };
    // Sale by sale, then every sale of one answer at once.
    for (const bool parReponse : {false, true}) {
        // What the sender holds while the push is in flight: the sale and its lines as they were
        // before pendantLEnvoi ran.
        struct Lue {
            QString id;
            LocalVente vente;
            std::vector<LocalLignesVenteData> lignes;
        };
        std::vector<Lue> lues;
        for (const Cas &c : cas) {
            // Both passes write to the same database, so they use different ids: v1 to v5 sale by
            // sale, then r1 to r5 for the grouped answer.
            const QString id = (parReponse ? u"r%1"_qs : u"v%1"_qs).arg(lues.size() + 1);
            const LocalVente lue = vendre(id);
            auto lignes = base.r().getLignesByVente(id);
            std::reverse(lignes.begin(), lignes.end()); // read in another order: still the same lines
            c.pendantLEnvoi(base.r(), id);
            lues.push_back({id, lue, std::move(lignes)});
            if (!parReponse) {
                // The mark holds pointers into lues.back(), used before the next push_back can
                // move the elements of the vector.
                EXPECT_EQ(VentesAEnvoyer::marquerSiInchangees(base.r(), {{&lue, &lues.back().lignes, u"srv-"_qs + id, 41}}),
                          c.marquee ? 1 : 0)
                    << c.nom;
            }
        }
        if (parReponse) {
            std::vector<VentesAEnvoyer::Marquage> marquages;
            // The pointers are taken once lues is complete, since a later push_back could
            // reallocate it and leave them dangling.
            for (const Lue &l : lues)
                marquages.push_back({&l.vente, &l.lignes, u"srv-"_qs + l.id, 41});
            // The return value counts the sales really marked: one of the five here, the unchanged
            // one. A changed sale in the group must not stop the others from being marked.
            EXPECT_EQ(VentesAEnvoyer::marquerSiInchangees(base.r(), marquages),
                      std::count_if(cas.begin(), cas.end(), [](const Cas &c) { return c.marquee; }));
        }
        for (size_t i = 0; i < cas.size(); ++i) {
            const Cas &c = cas[i];
            const QString &id = lues[i].id;
            // The deleted sale has no row left to check; for it, the count returned above is the
            // whole test.
            const auto apres = base.r().getVente(id);
            if (!apres)
                continue;
            EXPECT_EQ(apres->synced, c.marquee) << c.nom << parReponse;
            // A sale that was refused the mark keeps no trace of the answer, neither server id nor
            // number, so it is still waiting as a whole.
            EXPECT_EQ(apres->serverVenteId, c.marquee ? std::optional(u"srv-"_qs + id) : std::nullopt) << c.nom;
            EXPECT_EQ(apres->numero, c.marquee ? std::optional<qint64>(41) : std::nullopt) << c.nom;
        }
    }
}

// The lines of every waiting sale in one read: those of the shop's unsent sales only, each sale's
// as it reads them alone.
TEST_F(MarquageTest, lesLignesDesVentesEnAttenteSeLisentEnUneFois)
{
    vendre(u"v1"_qs);
    vendre(u"v2"_qs);
    vendre(u"v3"_qs);
    // This gives v1 a third line stored apart from its first two, so the grouping cannot rely on
    // the lines of a sale being next to each other.
    base.r().insertLigneVente(LocalLignesVenteCompanion::insert(u"v1"_qs, 100)); // after v2's and v3's
    base.r().marquerVenteSync(u"v2"_qs, u"srv"_qs, 1);
    base.r().enregistrerVente(LocalVentesCompanion::insert(u"autre"_qs, u"b2"_qs, u"ESPECES"_qs),
                              {LocalLignesVenteCompanion::insert(QString(), 300)});
    base.r().enregistrerVente(LocalVentesCompanion::insert(u"vide"_qs, u"b1"_qs, u"ESPECES"_qs), {});

    const auto lignes = VentesAEnvoyer::lignesDesVentesNonSync(base.r(), u"b1"_qs);
    // v2 is left out because it is marked as sent, autre because it belongs to b2, and vide
    // because a sale without lines gets no key at all.
    EXPECT_EQ(QSet<QString>(lignes.keyBegin(), lignes.keyEnd()), (QSet<QString>{u"v1"_qs, u"v3"_qs}));
    for (const QString &id : {u"v1"_qs, u"v3"_qs})
        EXPECT_EQ(lignes.value(id), base.r().getLignesByVente(id)) << id.toStdString();
    EXPECT_EQ(lignes.value(u"v1"_qs).size(), 3u);
}

TEST_F(MarquageTest, ceQuiNEstPasEncoreSurLeServeur)
{
    auto nouveau = LocalProduitsCompanion::insert(u"p3"_qs, u"b1"_qs, u"Sucre"_qs);
    nouveau.synced = false;
    base.r().upsertProduit(nouveau);
    // The starting value of synced differs by table: a unit or a session inserted without setting
    // it counts as waiting, while a product or a tier counts as sent. That is why p3 and t1 set it
    // to false and u2 sets it to true.
    base.r().upsertUnite(LocalProduitUnitesCompanion::insert(u"u1"_qs, u"b1"_qs, u"p1"_qs, u"IMEI-1"_qs));
    auto envoyee = LocalProduitUnitesCompanion::insert(u"u2"_qs, u"b1"_qs, u"p1"_qs, u"IMEI-2"_qs);
    envoyee.synced = true;
    base.r().upsertUnite(envoyee);
    base.r().upsertUnite(LocalProduitUnitesCompanion::insert(u"u3"_qs, u"b2"_qs, u"p1"_qs, u"IMEI-3"_qs));
    auto client = LocalTiersCompanion::insert(u"t1"_qs, u"b1"_qs, u"Awa"_qs, u"CLIENT"_qs);
    client.synced = false;
    base.r().upsert(Tables::localTiers(), client.colonnes());
    base.r().upsert(Tables::localTiers(), LocalTiersCompanion::insert(u"t2"_qs, u"b1"_qs, u"Koffi"_qs, u"CLIENT"_qs).colonnes());
    base.r().upsert(Tables::localSessions(), LocalSessionsCompanion::insert(u"s1"_qs, u"b1"_qs, u"Awa"_qs).colonnes());

    EXPECT_EQ(base.r().produitsNonEnvoyes(u"b1"_qs), QSet<QString>{u"p3"_qs});
    // Units are reported by serial number, unlike the other sets, which hold ids. u2 is already
    // sent and u3 belongs to b2.
    EXPECT_EQ(base.r().numerosSerieNonEnvoyes(u"b1"_qs), QSet<QString>{u"IMEI-1"_qs});
    EXPECT_EQ(base.r().tiersNonEnvoyes(u"b1"_qs), QSet<QString>{u"t1"_qs});
    EXPECT_EQ(base.r().sessionsNonEnvoyees(u"b1"_qs), QSet<QString>{u"s1"_qs});
    // Every product here is in b1, so b2 has none waiting, even though its unit u3 refers to p1.
    EXPECT_TRUE(base.r().produitsNonEnvoyes(u"b2"_qs).isEmpty());

    vendre(u"v1"_qs);
    vendre(u"v2"_qs);
    base.r().marquerVenteSync(u"v2"_qs, u"srv"_qs, 1);
    EXPECT_EQ(base.r().nombreVentesEnAttente(u"b1"_qs), 1);
}

} // namespace
