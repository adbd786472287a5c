/*
 * Reads sale lines grouped by sale, and marks sales as sent only where the stored copy still
 * equals the copy that was pushed. Both reads go through one grouping helper; the marking then
 * compares sale by sale, with the fields that do not count levelled out first.
 */
#include "data/local/ventes_a_envoyer.h"

#include "data/local/lecture.h"
#include "data/local/requetes.h"

#include <algorithm>

namespace Kovalu::Local::VentesAEnvoyer {

namespace {

// Lines keep the query's order inside each group, so the SQL has to carry the ORDER BY. A sale
// without lines gets no entry at all.
QHash<QString, std::vector<LocalLignesVenteData>> parVente(Requetes &r, const QString &sql, const Sql::Args &arguments)
{
    QHash<QString, std::vector<LocalLignesVenteData>> lignes;
    r.connexion().forEach(sql, arguments, [&](const Sql::Row &ligne) {
        LocalLignesVenteData l = LocalLignesVenteData::lire(ligne);
        lignes[l.venteIdLocal].push_back(std::move(l));
    });
    return lignes;
}

} // namespace

QHash<QString, std::vector<LocalLignesVenteData>> lignesDesVentesNonSync(Requetes &r, const QString &boutiqueId)
{
    return parVente(r,
                    u"SELECT l.* FROM local_lignes_vente l JOIN local_ventes v ON v.id_local = l.vente_id_local "
                    "WHERE v.boutique_id = ? AND v.synced = ? ORDER BY l.id"_qs,
                    {boutiqueId, false});
}

bool telleQuEnvoyee(const LocalVente &actuelle, std::vector<LocalLignesVenteData> lignesActuelles,
                    const LocalVente &lue, std::vector<LocalLignesVenteData> lignesLues)
{
    const auto commeEnvoyee = [](LocalVente v) {
        v.synced = false;
        v.serverVenteId.reset();
        v.numero.reset();
        v.devisId.reset();
        return v;
    };
    const auto lignesCommeEnvoyees = [](std::vector<LocalLignesVenteData> lignes) {
        // Sorting both sides by id makes the vector comparison independent of the order each was
        // read in.
        std::sort(lignes.begin(), lignes.end(), [](const auto &a, const auto &b) { return a.id < b.id; });
        for (auto &ligne : lignes)
            ligne.margeCalculee = 0;
        return lignes;
    };
    return commeEnvoyee(actuelle) == commeEnvoyee(lue)
           && lignesCommeEnvoyees(std::move(lignesActuelles)) == lignesCommeEnvoyees(std::move(lignesLues));
}

qint64 marquerSiInchangees(Requetes &r, const std::vector<Marquage> &marquages)
{
    qint64 marquees = 0;
    // Reading, comparing and marking share the transaction, so that the mark rests on the very
    // state that was compared.
    r.transaction([&] {
        Sql::Args ids;
        for (const Marquage &m : marquages)
            ids.push_back(m.lue->idLocal);
        auto lignes = parVente(r, u"SELECT * FROM local_lignes_vente WHERE vente_id_local IN ("_qs + marquesIn(qsizetype(ids.size()))
                                      + u") ORDER BY id"_qs,
                               ids);
        for (const Marquage &m : marquages) {
            const auto actuelle = r.getVente(m.lue->idLocal);
            // A sale that is no longer stored gives nullopt and is passed over; one without lines
            // gives an empty vector here, which matches only an empty lignesLues.
            if (actuelle && telleQuEnvoyee(*actuelle, lignes.value(m.lue->idLocal), *m.lue, *m.lignesLues))
                marquees += r.marquerVenteSync(m.lue->idLocal, m.serverVenteId, m.numero);
        }
    });
    return marquees;
}

} // namespace Kovalu::Local::VentesAEnvoyer
