// The sales totals: asked with the list's own filters (without session, limit or offset), and
// read strictly on the count but leniently on the amounts.
#include "remote_fixture.h"

#include "core/json/json_format_error.h"
#include "data/remote/ventes_api.h"

using namespace Kovalu;
using namespace Kovalu::Remote;
using Kovalu::Testing::await;

namespace {

class VentesTotauxTest : public Testing::RemoteTest {
protected:
    VentesApi ventes{http};
};

TEST_F(VentesTotauxTest, TheListsFiltersWithoutPaging)
{
    repond("GET", "/ventes/totaux", QJsonObject{{"nb_ventes", 0}});
    struct Cas {
        FiltreVentes filtre;
        QStringList attendu;
    };
    // The second case sets a session, yet no session_id is expected: the totals drop it. As in the
    // list, an empty search adds nothing.
    const QList<Cas> cas{
        {{}, {"boutique_id=b1"}},
        {{.caissierId = "u1", .dateDebut = QDate(2025, 1, 5), .dateFin = QDate(2025, 1, 31), .includeRetours = true,
          .modePaiement = "ESPECES", .search = "Awa", .sessionId = "s1", .signaleSeulement = true},
         {"boutique_id=b1", "mode_paiement=ESPECES", "date_debut=2025-01-05", "date_fin=2025-01-31", "search=Awa",
          "signale_seulement=true", "caissier_id=u1", "include_retours=true"}},
        {{.search = ""}, {"boutique_id=b1"}},
    };
    for (const Cas &c : cas) {
        server.clearRequests();
        await(ventes.totaux("b1", c.filtre));
        EXPECT_EQ(seule().path, "/api/v1/ventes/totaux");
        EXPECT_EQ(ordreQuery(), c.attendu);
    }
}

TEST_F(VentesTotauxTest, Reading)
{
    // The count 4.9 is cut to 4, not rounded to 5. An amount may come as text, "12500" giving
    // 12500, and null gives 0.
    repond("GET", "/ventes/totaux",
           QJsonObject{{"nb_ventes", 4.9}, {"especes", "12500"}, {"mobile", 3000}, {"credit", QJsonValue::Null}});
    EXPECT_EQ(await(ventes.totaux("b1")), (TotauxVentes{.credit = 0, .especes = 12500, .mobile = 3000, .nb = 4}));
    repond("GET", "/ventes/totaux", QJsonObject{{"mobile", true}});
    EXPECT_EQ(await(ventes.totaux("b1")), TotauxVentes{}) << "no count is 0, a truth value no amount";
    // Text is accepted for an amount but not for the count, so "3" throws although 100 is
    // readable.
    repond("GET", "/ventes/totaux", QJsonObject{{"nb_ventes", "3"}, {"especes", 100}});
    EXPECT_THROW(await(ventes.totaux("b1")), Kovalu::Json::JsonFormatError);
    // A missing count reads as 0, but a missing body is an error: totals of zero must not be made
    // out of no answer.
    repondVide("GET", "/ventes/totaux");
    EXPECT_THROW(await(ventes.totaux("b1")), Kovalu::Json::JsonFormatError);
}

} // namespace
