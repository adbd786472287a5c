/*
 * Turns stock transfers into HTTP requests and the JSON answers back into typed records. Each call
 * builds its path and body, hands a `Requete` to `_link`, wraps the pending task in an error guard
 * and parses what comes back. Calls that answer with one slip share `transfert()`, except the
 * sending itself, which needs its own guard for unknown products. Slip codes pass through
 * `cheminBon()`, so an ill-formed one fails before anything is sent.
 */
#include "data/remote/transferts_api.h"

#include <QJsonArray>

#include <algorithm>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

// Ends with a slash, so segments are appended bare and a following action brings its own:
// "/transferts/" + "T1" + "/annuler".
const QString kTransferts = QStringLiteral("/transferts/");

// A slip code is the server's, but never blank, never dots alone (a dot segment of the path) and
// never holds a percent sign or a control character, which some servers would decode again.
bool formeDeCode(const QString &code)
{
    // The dot count equals the length just when the code is dots alone: ".." has 2 of 2 and is
    // refused, "A.." has 2 of 3 and passes. Trimming serves the blank test only; the code itself
    // is not altered.
    if (code.trimmed().isEmpty() || code.count(u'.') == code.size())
        return false;
    return std::ranges::none_of(code, [](QChar c) { return c == u'%' || c.category() == QChar::Other_Control; });
}

// An unknown slip is refused before any request, as the server would.
QString cheminBon(const QString &code)
{
    // Callers are coroutines, so this exception is kept in their task and surfaces when it is
    // awaited.
    if (!formeDeCode(code))
        throw Core::NotFoundException();
    // Percent-encoding keeps the code within one path segment: "A/1" becomes "A%2F1" rather than
    // two segments.
    return kTransferts + QStringLiteral("bons/") + Wire::segment(code);
}

// Keeps a value that was not given apart from a real 0: a line with no received quantity stays
// empty, while one received as 0 holds 0.
std::optional<int> entierOptionnel(const QJsonObject &objet, const char *cle)
{
    if (!Json::isSet(objet, cle))
        return std::nullopt;
    return Json::parseInt(objet.value(QLatin1String(cle)));
}

} // namespace

// A line without "produit_nom" is rejected, whereas "produit_id" may be missing, so the name is
// what can be relied on for display.
LigneTransfert LigneTransfert::fromJson(const QJsonObject &objet)
{
    return {
        .produitId = Json::optionalString(objet, "produit_id"),
        .produitNom = Json::requireString(objet, "produit_nom"),
        .quantite = Json::parseInt(objet.value(QLatin1String("quantite"))),
        .conditionnementNom = Json::optionalString(objet, "conditionnement_nom"),
        .quantiteRecue = entierOptionnel(objet, "quantite_recue"),
        .ligneId = Json::optionalString(objet, "ligne_id"),
        .facteur = entierOptionnel(objet, "facteur"),
    };
}

Transfert Transfert::fromJson(const QJsonObject &objet)
{
    // Required by the contract, not kept: the destination is known by its name.
    Json::requireString(objet, "destination_boutique_id");
    // An answer without "statut" is read as "RECU", so `enRoute()` is false for it. "valeur" stays
    // empty when not set, which keeps an unknown value distinct from a value of 0.
    return {
        .id = Json::requireString(objet, "id"),
        .sourceBoutiqueId = Json::requireString(objet, "source_boutique_id"),
        .sourceNom = Json::texte(objet, "source_nom"),
        .destinationNom = Json::texte(objet, "destination_nom"),
        .dateTransfert = Json::requireDateTime(objet, "date_transfert"),
        .auteurNom = Json::texte(objet, "auteur_nom"),
        .nbArticles = Json::parseInt(objet.value(QLatin1String("nb_articles"))),
        .note = Json::optionalString(objet, "note"),
        .statut = Json::optionalString(objet, "statut").value_or(QStringLiteral("RECU")),
        .reference = Json::optionalString(objet, "reference"),
        .code = Json::optionalString(objet, "code"),
        .motif = Json::optionalString(objet, "motif"),
        .valeur = Json::isSet(objet, "valeur")
                      ? std::optional<double>(Json::parseDouble(objet.value(QLatin1String("valeur"))))
                      : std::nullopt,
        .recuParNom = Json::optionalString(objet, "recu_par_nom"),
        .recuLe = Json::optionalDateTime(objet, "recu_le"),
        .lignes = Json::optionalList<LigneTransfert>(objet, "lignes"),
    };
}

DestinationTransfert DestinationTransfert::fromJson(const QJsonObject &objet)
{
    return {.id = Json::requireString(objet, "id"),
            .nom = Json::requireString(objet, "nom"),
            .entrepot = Json::vrai(objet, "entrepot")};
}

QJsonObject TransfertAEnvoyer::toJson() const
{
    QJsonObject corps{{"source_boutique_id", sourceBoutiqueId},
                      {"destination_boutique_id", destinationBoutiqueId},
                      {"id_local_smartphone", idLocalSmartphone}};
    Json::insertIfSet(corps, "motif", motif);
    QJsonArray lignes;
    for (const auto &[produitId, quantite] : quantites) {
        // With {{p1, 3}, {p2, 0}} just p1 gets a line. If no quantity is positive, "lignes" is
        // still sent, as an empty array.
        if (quantite <= 0)
            continue;
        QJsonObject ligne{{"produit_id", produitId}, {"quantite", quantite}};
        // `QHash::value` gives an empty optional for a product that is not in the map. The
        // packaging is looked up by product, so a product listed twice yields two lines with the
        // same packaging.
        Json::insertIfSet(ligne, "conditionnement_id", conditionnements.value(produitId));
        lignes.append(ligne);
    }
    corps.insert("lignes", lignes);
    return corps;
}

QCoro::Task<Transfert> TransfertsApi::transfert(Requete requete) const
{
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::record<Transfert>(co_await std::move(appel));
}

QCoro::Task<Transfert> TransfertsApi::transferer(TransfertAEnvoyer envoi) const
{
    // Goes around `transfert()` because its general guard would apply first;
    // `avecProduitsInconnus` must receive the raw call to tell unknown products from other
    // failures.
    auto appel = avecProduitsInconnus(_link.envoyer(Requete::post(kTransferts, envoi.toJson())));
    co_return Json::record<Transfert>(co_await std::move(appel));
}

QCoro::Task<QList<Transfert>> TransfertsApi::lister(QString boutiqueId) const
{
    Requete requete = Requete::get(kTransferts);
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::records<Transfert>(co_await std::move(appel));
}

QCoro::Task<Transfert> TransfertsApi::bon(QString code) const
{
    auto appel = transfert(Requete::get(cheminBon(code)));
    co_return co_await std::move(appel);
}

QCoro::Task<Transfert> TransfertsApi::recevoir(QString code, QList<std::pair<QString, int>> recues) const
{
    QJsonObject corps;
    // With nothing in `recues` the body is an empty object, without a "lignes" key. Otherwise each
    // pair is sent as given: {{L1, 0}} does produce a line, unlike in a sending, where a 0 is
    // dropped.
    if (!recues.isEmpty()) {
        QJsonArray lignes;
        for (const auto &[ligneId, quantite] : recues)
            lignes.append(QJsonObject{{"ligne_id", ligneId}, {"quantite_recue", quantite}});
        corps.insert("lignes", lignes);
    }
    auto appel = transfert(Requete::post(cheminBon(code) + QStringLiteral("/recevoir"), corps));
    co_return co_await std::move(appel);
}

QCoro::Task<Transfert> TransfertsApi::annuler(QString id) const
{
    // Not a coroutine: it passes on the task of `transfert()`. An id that `Wire::segment` refuses
    // (empty, "." or "..") therefore throws from the call itself, not from awaiting the result.
    return transfert(Requete::post(kTransferts + Wire::segment(id) + QStringLiteral("/annuler")));
}

QCoro::Task<QList<DestinationTransfert>> TransfertsApi::destinations(QString boutiqueId) const
{
    Requete requete = Requete::get(kTransferts + QStringLiteral("destinations"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::readList<DestinationTransfert>(Json::tableauOuVide(co_await std::move(appel)));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<TransfertsApi>> transfertsApiProvider{
    [](State::Ref &ref) { return std::make_shared<TransfertsApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("transfertsApi")}};

} // namespace Kovalu::Remote
