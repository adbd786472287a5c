/*
 * Translates restaurant orders, tables and menu options between the device's records and the
 * server's JSON. Outgoing data goes through static body builders, corpsCommande() calling
 * ligneEnvoyee() for each line it keeps. Answers are awaited under Core::guardDio, in lireMenu()
 * and lireObjets() or in the method itself. What an order's body holds depends on its
 * EnvoiCommande: envoie() selects groups of keys, while `prudent` and `encaisse` restrict the
 * lines. Tables, journal entries and orders come back as raw JSON objects, menus and batches of
 * changes as typed records.
 */
#include "data/remote/restaurant_api.h"

#include <QDebug>

#include "core/errors/server_error.h"
#include "core/json/json.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

const QString kRestaurant = QStringLiteral("/restaurant");

// Builds the body of one order line. A product, the `offert` flag and options may be missing from
// it; the other keys are always written, so an empty note or reason is sent as such.
QJsonObject ligneEnvoyee(const LigneEnvoyee &ligne, const EnvoiCommande &envoi)
{
    QJsonObject objet{{"id", ligne.id}};
    Json::insertIfSet(objet, "produit_id", ligne.produitId);
    objet.insert("nom", ligne.nom);
    // Every amount sent from here goes through Wire::montant(), be it a line, option, discount,
    // tip or payment, so all of them share one form.
    objet.insert("prix_unitaire", Wire::montant(ligne.prixUnitaire));
    objet.insert("quantite", ligne.quantite);
    objet.insert("note", ligne.note);
    objet.insert("poste", ligne.poste);
    objet.insert("statut", ligne.statut);
    objet.insert("creee_le", Json::writeDateTime(ligne.creeeLe));
    objet.insert("service", ligne.service);
    // Only a user who cashes in may give a line away, and never on a cautious second attempt.
    if (envoi.encaisse && !envoi.prudent)
        objet.insert("offert", ligne.offert);
    objet.insert("motif", ligne.motif);
    objet.insert("quantite_payee", ligne.quantitePayee);
    // Looked up by id in the send, because the move belongs to this send and not to the line
    // itself. It is written even when false.
    objet.insert("deplacer", envoi.lignesDeplacees.contains(ligne.id));
    // The stored options are read and written again field by field instead of being forwarded as
    // text, so that their prices take the same form as the other amounts. A line without options
    // has no such key.
    if (!ligne.optionsJson.isEmpty()) {
        QJsonArray options;
        for (const OptionChoisie &option : OptionChoisie::lire(ligne.optionsJson))
            options.append(QJsonObject{{"groupe", option.groupe}, {"nom", option.nom}, {"prix", Wire::montant(option.prix)}});
        objet.insert("options", options);
    }
    return objet;
}

// Refuses the whole array when one element is not an object, and names it by its index from zero:
// a bad third element is reported as "[2]".
QList<QJsonObject> objets(const QJsonValue &reponse)
{
    QList<QJsonObject> liste;
    const QJsonArray tableau = Json::tableau(reponse);
    for (qsizetype i = 0; i < tableau.size(); ++i) {
        if (!tableau.at(i).isObject())
            throw Json::JsonFormatError(QStringLiteral("[%1]").arg(i), QStringLiteral("objet attendu"));
        liste.append(tableau.at(i).toObject());
    }
    return liste;
}

// The common end of the three menu calls. They are plain functions that build the request and
// return this task, which holds the request by value until the menu is decoded.
QCoro::Task<MenuServeur> lireMenu(QCoro::Task<QJsonValue> envoi)
{
    auto appel = Core::guardDio(std::move(envoi));
    co_return Json::record<MenuServeur>(co_await std::move(appel));
}

QCoro::Task<QList<QJsonObject>> lireObjets(QCoro::Task<QJsonValue> envoi)
{
    auto appel = Core::guardDio(std::move(envoi));
    co_return objets(co_await std::move(appel));
}

} // namespace

MenuServeur MenuServeur::fromJson(const QJsonObject &objet)
{
    // One group the device cannot read is left out, not the whole menu with the orders behind it.
    QList<GroupeOptions> groupes;
    for (const QJsonValue &groupe : Json::optionalArray(objet, "groupes").value_or(QJsonArray{})) {
        // The try is inside the loop so that a failure costs one group: if the second of three is
        // unreadable, the first and third are kept. Only reading errors are absorbed; anything
        // else still leaves the function.
        try {
            if (!groupe.isObject())
                throw Json::JsonFormatError(QStringLiteral("groupes"), QStringLiteral("objet attendu"));
            groupes.append(GroupeOptions::fromJson(groupe.toObject()));
        } catch (const Json::JsonFormatError &erreur) {
            qWarning().noquote() << "Groupe d’options ignoré :" << erreur.what();
        }
    }
    // `epuises` is read outside the try, so unlike a bad group, an error in this list rejects the
    // menu.
    return {.groupes = groupes,
            .epuises = Json::textes(Json::optionalArray(objet, "epuises").value_or(QJsonArray{}), "epuises")};
}

ChangementsCommandes ChangementsCommandes::fromJson(const QJsonObject &objet)
{
    QList<QJsonObject> commandes;
    // Nothing is skipped here: one unreadable order fails the batch. The error is thrown again
    // with the outer key added, so a bad fourth order is located at "[3]" inside "commandes".
    try {
        commandes = objets(Json::requireArray(objet, "commandes"));
    } catch (const Json::JsonFormatError &erreur) {
        throw erreur.inside(QStringLiteral("commandes"));
    }
    // `maintenant` stays the server's own text instead of becoming a date, so no precision is lost
    // in a conversion.
    return {.maintenant = Json::requireString(objet, "maintenant"),
            .commandes = commandes,
            .suite = Json::vrai(objet, "suite")};
}

QJsonObject MenuApi::corpsGroupes(const QString &boutiqueId, const QList<GroupeOptions> &groupes)
{
    QJsonArray liste;
    for (const GroupeOptions &groupe : groupes) {
        QJsonObject objet = groupe.toJson();
        QJsonArray options;
        for (const OptionMenu &option : groupe.options)
            options.append(QJsonObject{{"id", option.id}, {"nom", option.nom}, {"prix", Wire::montant(option.prix)}});
        // toJson() supplies the keys of the group; insert() then replaces any "options" it wrote,
        // since a QJsonObject holds one value per key.
        objet.insert("options", options);
        liste.append(objet);
    }
    return {{"boutique_id", boutiqueId}, {"groupes", liste}};
}

QCoro::Task<MenuServeur> MenuApi::menu(QString boutiqueId) const
{
    Requete requete = Requete::get(kRestaurant + QStringLiteral("/menu"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    return lireMenu(_link.envoyer(std::move(requete)));
}

QCoro::Task<MenuServeur> MenuApi::enregistrerGroupes(QString boutiqueId, QList<GroupeOptions> groupes) const
{
    return lireMenu(_link.envoyer(Requete::put(kRestaurant + QStringLiteral("/groupes-options"),
                                               corpsGroupes(boutiqueId, groupes))));
}

QCoro::Task<MenuServeur> MenuApi::marquerEpuise(QString boutiqueId, QString produitId, bool epuise) const
{
    const QJsonObject corps{{"boutique_id", boutiqueId}, {"produit_id", produitId}, {"epuise", epuise}};
    return lireMenu(_link.envoyer(Requete::put(kRestaurant + QStringLiteral("/epuises"), corps)));
}

QCoro::Task<QList<QJsonObject>> MenuApi::journal(QString boutiqueId, QDate jour) const
{
    Requete requete = Requete::get(kRestaurant + QStringLiteral("/journal"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    requete.avec(QStringLiteral("jour"), Json::writeDay(jour));
    return lireObjets(_link.envoyer(std::move(requete)));
}

// Builds the body from the parts this send is meant to carry. A key ruled out by envoie() is left
// out entirely, so its absence says nothing about the order's value. The shop, the type, the
// opening time and the lines are written on every send.
QJsonObject RestaurantApi::corpsCommande(const QString &boutiqueId, const EnvoiCommande &envoi)
{
    const CommandeEnvoyee &commande = envoi.commande;
    QJsonObject corps{{"boutique_id", boutiqueId}};
    // Both conditions count: an order without a table sends no "table_id", even when the table is
    // among the parts to send.
    if (commande.tableId && envoi.envoie(QLatin1String(EnvoiCommande::kTable)))
        corps.insert("table_id", *commande.tableId);
    corps.insert("type", commande.type);
    // Name, phone and address share this one switch. To send a change of phone or address, the
    // send must therefore include kNomClient.
    if (envoi.envoie(QLatin1String(EnvoiCommande::kNomClient))) {
        Json::insertIfSet(corps, "nom_client", commande.nomClient);
        Json::insertIfSet(corps, "telephone_client", commande.telephoneClient);
        Json::insertIfSet(corps, "adresse_livraison", commande.adresseLivraison);
    }
    if (envoi.envoie(QLatin1String(EnvoiCommande::kCouverts)))
        corps.insert("couverts", commande.couverts);
    if (envoi.envoie(QLatin1String(EnvoiCommande::kStatut)))
        corps.insert("statut", commande.statut);
    if (envoi.envoie(QLatin1String(EnvoiCommande::kRemise))) {
        // An order without a discount sends "AUCUNE" explicitly, so that taking a discount away is
        // also transmitted and not lost as a missing key.
        corps.insert("remise_type", commande.remiseType.value_or(QStringLiteral("AUCUNE")));
        corps.insert("remise_valeur", Wire::montant(commande.remiseValeur));
        corps.insert("remise_motif", commande.remiseMotif);
    }
    if (envoi.envoie(QLatin1String(EnvoiCommande::kPourboire)))
        corps.insert("pourboire", Wire::montant(commande.pourboire));
    // The payments come from the send, not from the order. When there are none the key is left
    // out, and no empty array is sent.
    if (const QList<PaiementPartiel> paiements = envoi.paiements(); !paiements.isEmpty()) {
        QJsonArray liste;
        for (const PaiementPartiel &paiement : paiements) {
            QJsonObject objet = paiement.toJson();
            // Overwrites any amount written by toJson() with the common form for amounts.
            objet.insert("montant", Wire::montant(paiement.montant));
            liste.append(objet);
        }
        corps.insert("paiements", liste);
    }
    Json::insertIfSet(corps, "vente_id_local", commande.venteIdLocal);
    corps.insert("ouverte_le", Json::writeDateTime(commande.ouverteLe));
    QJsonArray lignes;
    // Lines already synced are not sent again. Take three lines, one synced, one cancelled after
    // it was sent and one new: a normal send carries the last two, a cautious one only the new
    // line.
    for (const LigneEnvoyee &ligne : envoi.lignes) {
        if (ligne.synced)
            continue;
        // A cautious send does not touch what the kitchen already received and was then cancelled.
        if (envoi.prudent && ligne.statut == QLatin1String("ANNULEE") && ligne.envoyeeLe)
            continue;
        lignes.append(ligneEnvoyee(ligne, envoi));
    }
    // Written even when every line was skipped, so a change to the order alone goes out with an
    // empty array.
    corps.insert("lignes", lignes);
    return corps;
}

QJsonObject RestaurantApi::corpsTables(const QString &boutiqueId, const QList<TableEnvoyee> &tables)
{
    QJsonArray liste;
    for (const TableEnvoyee &table : tables)
        liste.append(QJsonObject{{"id", table.id}, {"nom", table.nom}, {"zone", table.zone}, {"ordre", table.ordre}});
    return {{"boutique_id", boutiqueId}, {"tables", liste}};
}

QCoro::Task<QJsonObject> RestaurantApi::envoyerCommande(QString boutiqueId, EnvoiCommande envoi) const
{
    // The order's own id is in the path of a PUT, so sending the same order again addresses the
    // same resource and does not ask for a second one.
    const auto requete = Requete::put(kRestaurant + QStringLiteral("/commandes/") + Wire::segment(envoi.commande.id),
                                      corpsCommande(boutiqueId, envoi));
    auto appel = Core::guardDio(_link.envoyer(requete));
    co_return Json::objet(co_await std::move(appel));
}

QCoro::Task<ChangementsCommandes> RestaurantApi::changements(QString boutiqueId, std::optional<QString> depuis) const
{
    Requete requete = Requete::get(kRestaurant + QStringLiteral("/commandes"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    requete.avec(QStringLiteral("depuis"), depuis);
    auto appel = Core::guardDio(_link.envoyer(std::move(requete)));
    co_return Json::record<ChangementsCommandes>(co_await std::move(appel));
}

// One request both takes and frees the reservation: `liberer` chooses, and the token goes along in
// either case. No value is returned, so a refusal reaches the caller only as an exception from the
// guarded wait.
QCoro::Task<void> RestaurantApi::reserverEncaissement(QString boutiqueId, QString commandeId, QString jeton,
                                                      bool liberer) const
{
    const QJsonObject corps{{"boutique_id", boutiqueId}, {"jeton", jeton}, {"liberer", liberer}};
    const auto requete = Requete::post(kRestaurant + QStringLiteral("/commandes/") + Wire::segment(commandeId)
                                           + QStringLiteral("/encaissement"),
                                       corps);
    auto appel = Core::guardDio(_link.envoyer(requete));
    co_await std::move(appel);
}

QCoro::Task<QList<QJsonObject>> RestaurantApi::tables(QString boutiqueId) const
{
    Requete requete = Requete::get(kRestaurant + QStringLiteral("/tables"));
    requete.avec(QStringLiteral("boutique_id"), boutiqueId);
    return lireObjets(_link.envoyer(std::move(requete)));
}

// Returns the tables found in the server's answer, not the list passed in, so the two may differ.
QCoro::Task<QList<QJsonObject>> RestaurantApi::enregistrerTables(QString boutiqueId,
                                                                 QList<TableEnvoyee> tables) const
{
    return lireObjets(_link.envoyer(Requete::put(kRestaurant + QStringLiteral("/tables"), corpsTables(boutiqueId, tables))));
}

} // namespace Kovalu::Remote

namespace Kovalu::Remote {

const State::Provider<std::shared_ptr<RestaurantApi>> restaurantApiProvider{
    [](State::Ref &ref) { return std::make_shared<RestaurantApi>(ref.watch(Core::dioProvider)); },
    {.name = QStringLiteral("restaurantApi")}};

} // namespace Kovalu::Remote
