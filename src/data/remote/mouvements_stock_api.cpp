#include "data/remote/mouvements_stock_api.h"

#include <QMetaType>
#include <QVariant>

#include "core/errors/server_error.h"
#include "data/models/json_fields.h"
#include "data/remote/paging.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {

namespace Json = Models::Json;

namespace {

// Qt keeps a parsed "3" as an integer and "3.0" as a real; only the first is a quantity.
int entierStrict(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    const auto type = valeur.toVariant().metaType().id();
    if (!valeur.isDouble() || (type != QMetaType::LongLong && type != QMetaType::Int)) {
        throw Models::JsonFormatError(QLatin1String(cle), QStringLiteral("entier attendu"));
    }
    return static_cast<int>(valeur.toInteger());
}

} // namespace

MouvementStockDistant MouvementStockDistant::fromJson(const QJsonObject &objet)
{
    return {
        .id = Json::requireString(objet, "id"),
        .produitId = Json::optionalString(objet, "produit_id"),
        .produitNom = Wire::texte(objet, "produit_nom"),
        .typeMouvement = Json::requireString(objet, "type_mouvement"),
        .quantite = entierStrict(objet, "quantite"),
        .motif = Wire::texte(objet, "motif"),
        .auteurId = Json::optionalString(objet, "auteur_id"),
        .auteurNom = Wire::texte(objet, "auteur_nom"),
        .dateMouvement = Json::requireDateTime(objet, "date_mouvement"),
        .idLocalSmartphone = Json::optionalString(objet, "id_local_smartphone"),
    };
}

QCoro::Task<QList<MouvementStockDistant>> MouvementsStockApi::lister(QString boutiqueId, int offset) const
{
    auto requete = Requete::get(QStringLiteral("/mouvements-stock/"))
                       .avec(QStringLiteral("boutique_id"), boutiqueId)
                       .avec(QStringLiteral("limit"), QString::number(kTaillePage))
                       .avec(QStringLiteral("offset"), QString::number(offset));
    co_return Wire::records<MouvementStockDistant>(co_await Core::guardDio(envoyer(_link, std::move(requete))));
}

QCoro::Task<QList<MouvementStockDistant>> MouvementsStockApi::listerRecents(QString boutiqueId) const
{
    const MouvementsStockApi api = *this;
    co_return co_await toutesLesPages<MouvementStockDistant>(
        [api, boutiqueId](int offset) { return api.lister(boutiqueId, offset); }, kTaillePage, kMaxPages);
}

} // namespace Kovalu::Remote
