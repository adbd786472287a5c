#pragma once

// Sales recorded on this device as the tests of the sales records need them: one sale of 1 000 F
// paid in a mode, a line of two units per product, sent to the server or not.
//   vendreIci(*db, {.id = u"v1"_s, .mode = u"MOBILE_MONEY"_s, .envoyee = true});
#include "data/local/app_database.h"

#include "support/test_app.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace Kovalu::Testing {

struct VenteIci {
    QString id;
    QDateTime date = QDateTime(QDate(2025, 1, 20), QTime(12, 0));
    QString mode = QStringLiteral("ESPECES");
    bool envoyee = false;
    std::optional<QString> serveurId{};
    std::optional<QString> tier{};
    QList<std::optional<QString>> produits{QStringLiteral("p1")};
    double marge = 100;
    QString boutique = QStringLiteral("b1");
};

inline void vendreIci(Local::AppDatabase &db, const VenteIci &v)
{
    auto vente = Local::LocalVentesCompanion::insert(v.id, v.boutique, v.mode);
    vente.dateVente = v.date;
    vente.montantTotal = 1000.0;
    vente.tierId = v.tier;
    std::vector<Local::LocalLignesVenteCompanion> lignes;
    for (const auto &p : v.produits) {
        auto ligne = Local::LocalLignesVenteCompanion::insert(QString(), 1000);
        ligne.produitId = p;
        ligne.quantite = 2;
        ligne.margeCalculee = v.marge;
        lignes.push_back(ligne);
    }
    await(db.enregistrerVente(vente, lignes));
    if (v.envoyee)
        await(db.marquerVenteSync(v.id, v.serveurId.value_or(QStringLiteral("srv-") + v.id), 7));
}

} // namespace Kovalu::Testing
