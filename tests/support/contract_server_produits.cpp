// The contract server's product edits, decided by the server: PATCH and DELETE "/produits/<id>"
// and POST "/produits/modifier-plusieurs", over the same product model as the creation and the
// pull. An edit meets the creation's refusals for the barcode and the category it writes. A product another token's shops hold is answered as unknown (404). Faults of these routes
// are scripted on the FakeServer itself (serveur.http().failRequest(...)).
#include "support/contract_server.h"

#include <QJsonArray>

namespace Kovalu::Testing {

namespace {

using Response = FakeServer::Response;

Response refus(int statut, const QString &detail)
{
    return FakeServer::json(statut, QJsonObject{{"detail", detail}});
}

// Zero, a negative number, null or a non-number all mean "no price", so sending 0 or null removes
// a wholesale or reseller price.
std::optional<double> prixOuAucun(const QJsonValue &valeur)
{
    if (!valeur.isDouble() || valeur.toDouble() <= 0)
        return std::nullopt;
    return valeur.toDouble();
}

// JSON null, like any value that is not a string, clears the field.
std::optional<QString> texteOuAucun(const QJsonValue &valeur)
{
    if (!valeur.isString())
        return std::nullopt;
    return valeur.toString();
}

// The shop is held beside the product, as in the pair from produitEtBoutique, so it is added to
// the JSON here.
QJsonObject avecBoutique(const Models::ProduitModelLite &produit, const QString &boutique)
{
    QJsonObject objet = produit.toJson();
    objet.insert(QStringLiteral("boutique_id"), boutique);
    return objet;
}

// The edit as the server applies it: the sent keys only (the stock never comes), levels given
// their identifier, and a first retail unit recounting the stock and the alert in single units.
void appliquer(Models::ProduitModelLite &p, const QJsonObject &corps, int &compteur)
{
    // contains() tells an absent key from a null one: without "categorie_id" the category stays,
    // with "categorie_id": null it is cleared.
    if (corps.contains(u"nom"))
        p.nom = corps.value(u"nom").toString();
    if (corps.contains(u"categorie_id"))
        p.categorieId = texteOuAucun(corps.value(u"categorie_id"));
    // Unlike the two optional prices below, a 0 sent here is kept as a price of 0.
    if (corps.contains(u"prix_achat_moyen"))
        p.prixAchatMoyen = corps.value(u"prix_achat_moyen").toDouble();
    if (corps.contains(u"prix_vente_suggere"))
        p.prixVenteSuggere = corps.value(u"prix_vente_suggere").toDouble();
    if (corps.contains(u"prix_grossiste"))
        p.prixGrossiste = prixOuAucun(corps.value(u"prix_grossiste"));
    if (corps.contains(u"prix_revendeur"))
        p.prixRevendeur = prixOuAucun(corps.value(u"prix_revendeur"));
    if (corps.contains(u"stock_alerte"))
        p.stockAlerte = corps.value(u"stock_alerte").toInt();
    if (corps.contains(u"image_url"))
        p.imageUrl = texteOuAucun(corps.value(u"image_url"));
    if (corps.contains(u"code_barre"))
        p.codeBarre = texteOuAucun(corps.value(u"code_barre"));
    if (corps.contains(u"gere_par_serie"))
        p.gereParSerie = corps.value(u"gere_par_serie").toBool();
    if (corps.contains(u"suivi_stock"))
        p.suiviStock = corps.value(u"suivi_stock").toBool();
    if (corps.contains(u"unite"))
        p.unite = texteOuAucun(corps.value(u"unite"));
    // The sent list replaces the levels as a whole, so an empty array removes them all. A level
    // that comes with its id keeps it; the others get "srv-c-1", "srv-c-2" and so on.
    if (corps.contains(u"conditionnements")) {
        p.conditionnements.clear();
        for (const QJsonValue &valeur : corps.value(u"conditionnements").toArray()) {
            Models::ConditionnementModel niveau = Models::ConditionnementModel::fromJson(valeur.toObject());
            if (!niveau.id)
                niveau.id = QStringLiteral("srv-c-%1").arg(++compteur);
            p.conditionnements.append(niveau);
        }
    }
    // Must stay after the stock_alerte assignment, since an alert sent in the same edit is
    // multiplied too: stock 20, alert 5 and factor 12 give 240 and 60. An absent key reads as 0
    // and, like a factor of 1, changes nothing.
    if (const int facteur = corps.value(u"facteur_conversion").toInt(); facteur >= 2) {
        p.stockActuel *= facteur;
        p.stockAlerte *= facteur;
    }
}

} // namespace

void ContractServer::enregistrerRoutesProduits()
{
    // Static, so the handlers can use it without a capture after this method has returned.
    static const QString kPrefixe = api(QStringLiteral("/produits/"));
    // Owned by the PATCH handler and kept from one request to the next, so two edits never
    // generate the same level id.
    auto compteur = std::make_shared<int>(0);

    _http.onPrefix(QStringLiteral("PATCH"), kPrefixe, [this, compteur](const FakeServer::Request &r) {
        const auto permises = idsBoutiquesPermises(r);
        if (!permises)
            return refus(401, QStringLiteral("Jeton invalide."));
        const auto trouve = produitEtBoutique(r.path.mid(kPrefixe.size()));
        if (!trouve || !permises->contains(trouve->first))
            return refus(404, QStringLiteral("Produit introuvable."));
        // A copy of the product: an edit refused further down leaves the server's product
        // untouched, even when appliquer stopped halfway through the levels.
        auto [boutique, produit] = *trouve;
        const QJsonObject corps = r.json().toObject();
        try {
            appliquer(produit, corps, *compteur);
        } catch (const std::exception &) {
            return refus(422, QStringLiteral("Conditionnement incomplet."));
        }
        // Only what the edit writes is checked: a field it leaves alone was taken before.
        const auto codeBarre = corps.contains(u"code_barre") ? produit.codeBarre : std::nullopt;
        // An edit that clears the category or the barcode gives nullopt as well, just like one
        // that does not mention it.
        const auto categorie = corps.contains(u"categorie_id") ? produit.categorieId : std::nullopt;
        if (auto refuse = refusProduit(boutique, produit.id, codeBarre, categorie))
            return *refuse;
        ajouterProduit(boutique, produit);
        return FakeServer::json(200, avecBoutique(produit, boutique));
    });

    _http.onPrefix(QStringLiteral("DELETE"), kPrefixe, [this](const FakeServer::Request &r) {
        const auto permises = idsBoutiquesPermises(r);
        if (!permises)
            return refus(401, QStringLiteral("Jeton invalide."));
        const QString id = r.path.mid(kPrefixe.size());
        const auto trouve = produitEtBoutique(id);
        if (!trouve || !permises->contains(trouve->first))
            return refus(404, QStringLiteral("Produit introuvable."));
        retirerProduit(id);
        return FakeServer::json(200, QJsonObject{{"ok", true}});
    });

    _http.on(QStringLiteral("POST"), api(QStringLiteral("/produits/modifier-plusieurs")), [this](const FakeServer::Request &r) {
        const auto permises = idsBoutiquesPermises(r);
        if (!permises)
            return refus(401, QStringLiteral("Jeton invalide."));
        const QJsonObject corps = r.json().toObject();
        const QString boutique = corps.value(u"boutique_id").toString();
        // The shop is named in the body here, so a forbidden one is answered 403, where the routes
        // for a single product answer 404.
        if (!permises->contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        QJsonObject changements;
        // Only these keys are taken from the body; a name, packaging levels or a conversion factor
        // sent to this route are ignored.
        for (const char *cle : {"prix_vente_suggere", "prix_achat_moyen", "stock_alerte", "categorie_id"}) {
            if (corps.contains(QLatin1String(cle)))
                changements.insert(QLatin1String(cle), corps.value(QLatin1String(cle)));
        }
        QJsonArray introuvables;
        int modifies = 0;
        int aucun = 0;
        for (const QJsonValue &id : corps.value(u"ids").toArray()) {
            const auto trouve = produitEtBoutique(id.toString());
            // The product must belong to the shop named in the body; being in another shop that
            // the token may use is not enough.
            if (!trouve || trouve->first != boutique) {
                // An id not found does not stop the others: with p1 and p2 in the shop and p9
                // unknown, the answer is modifies 2 and introuvables ["p9"].
                introuvables.append(id);
                continue;
            }
            auto produit = trouve->second;
            // The changes never contain levels, so the counter stays at 0 and only fills the
            // parameter. They set values without multiplying, so an id listed twice ends with the
            // same product but counts twice in modifies.
            appliquer(produit, changements, aucun);
            ajouterProduit(boutique, produit);
            ++modifies;
        }
        return FakeServer::json(200, QJsonObject{{"modifies", modifies}, {"introuvables", introuvables}});
    });
}

} // namespace Kovalu::Testing
