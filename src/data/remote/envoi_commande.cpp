/*
 * Reads and writes the payments and options kept as JSON text in order rows and lines, and decides
 * what one send of an order may carry. Reading goes from text to a checked list of objects, then
 * to structs; writing builds the text by hand so that its key order stays fixed. The send
 * decisions combine the row's synced flag, the recorded field changes, the user's right to cash in
 * and the cautious mode, without changing any of them.
 */
#include "data/remote/envoi_commande.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "core/json/json.h"
#include "data/models/modes_paiement.h"
#include "data/remote/wire.h"

namespace Kovalu::Remote {


namespace {

// The objects of a stored JSON list; none when the text is not a list of objects.
std::optional<QJsonArray> listeObjets(const QString &texte)
{
    if (texte.isEmpty())
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(texte.toUtf8());
    if (!document.isArray())
        return std::nullopt;
    const QJsonArray liste = document.array();
    // One element that is not an object discards the whole list: [{}, 3] gives none, so the
    // readers never work on part of a damaged text.
    for (const QJsonValue &element : liste) {
        if (!element.isObject())
            return std::nullopt;
    }
    return liste;
}

// One JSON value as compact text: Qt writes a number in its shortest form (1500, 0.5).
QString texteJson(const QJsonValue &valeur)
{
    // Wrapping the value in an array lets QJsonDocument write a bare value, and the outer brackets
    // are then cut off: 0.5 becomes [0.5], then 0.5.
    const QByteArray liste = QJsonDocument(QJsonArray{valeur}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(liste.mid(1, liste.size() - 2));
}

// An object written with its keys in the given order, where QJsonObject would sort them.
QString objetOrdonne(const QList<std::pair<QString, QJsonValue>> &champs)
{
    QStringList parties;
    for (const auto &[cle, valeur] : champs)
        parties << texteJson(cle) + u':' + texteJson(valeur);
    return u'{' + parties.join(u',') + u'}';
}

QString listeOrdonnee(const QStringList &objets)
{
    // No objects gives an empty text rather than "[]"; listeObjets answers none for it, which the
    // readers turn back into an empty list.
    return objets.isEmpty() ? QString() : u'[' + objets.join(u',') + u']';
}

} // namespace

PaiementPartiel PaiementPartiel::fromJson(const QJsonObject &objet)
{
    const QJsonValue le = objet.value(QLatin1String("le"));
    const QJsonValue mode = objet.value(QLatin1String("mode"));
    const QJsonValue operateur = objet.value(QLatin1String("operateur"));
    // A mode that is not text falls back to Models::ModesPaiement::especes, while an operator or a
    // date that is not text becomes none.
    return {
        .id = Json::enTexte(objet.value(QLatin1String("id"))),
        .montant = Json::parseDouble(objet.value(QLatin1String("montant"))),
        .mode = mode.isString() ? mode.toString() : QString(Models::ModesPaiement::especes),
        .operateur = operateur.isString() ? std::optional<QString>(operateur.toString()) : std::nullopt,
        .libelle = Json::texte(objet, "libelle"),
        .auteur = Json::texte(objet, "auteur"),
        .le = le.isString() ? Json::parseDateTime(le.toString()) : std::nullopt,
    };
}

QJsonObject PaiementPartiel::toJson() const
{
    QJsonObject objet{{"id", id}, {"montant", montant}, {"mode", mode}};
    Json::insertIfSet(objet, "operateur", operateur);
    objet.insert("libelle", libelle);
    objet.insert("auteur", auteur);
    if (le)
        objet.insert("le", Json::writeDateTime(*le));
    return objet;
}

QList<PaiementPartiel> PaiementPartiel::lire(const QString &texte)
{
    QList<PaiementPartiel> paiements;
    for (const QJsonValue &element : listeObjets(texte).value_or(QJsonArray{}))
        paiements.append(fromJson(element.toObject()));
    return paiements;
}

// Writes the same keys as toJson and leaves out the same unset ones, but in a fixed order. A field
// added here belongs in toJson and fromJson too, or it is lost on one of the paths.
QString PaiementPartiel::ecrire(const QList<PaiementPartiel> &paiements)
{
    QStringList objets;
    for (const PaiementPartiel &paiement : paiements) {
        QList<std::pair<QString, QJsonValue>> champs{{QStringLiteral("id"), paiement.id},
                                                     {QStringLiteral("montant"), paiement.montant},
                                                     {QStringLiteral("mode"), paiement.mode}};
        if (paiement.operateur)
            champs.append({QStringLiteral("operateur"), *paiement.operateur});
        champs.append({QStringLiteral("libelle"), paiement.libelle});
        champs.append({QStringLiteral("auteur"), paiement.auteur});
        if (paiement.le)
            champs.append({QStringLiteral("le"), Json::writeDateTime(*paiement.le)});
        objets << objetOrdonne(champs);
    }
    return listeOrdonnee(objets);
}

QList<PaiementPartiel> reunirPaiements(const QList<PaiementPartiel> &locaux, const QList<PaiementPartiel> &serveur)
{
    QList<PaiementPartiel> reunis;
    QSet<QString> vus;
    // Local payments are walked first, so they win: local a, b and server b, c give a, b, c with
    // the local b. An id repeated inside one list is dropped too.
    for (const QList<PaiementPartiel> *liste : {&locaux, &serveur}) {
        for (const PaiementPartiel &paiement : *liste) {
            if (!vus.contains(paiement.id)) {
                vus.insert(paiement.id);
                reunis.append(paiement);
            }
        }
    }
    return reunis;
}

OptionChoisie OptionChoisie::fromJson(const QJsonObject &objet)
{
    return {.groupe = Json::texte(objet, "groupe"),
            .nom = Json::texte(objet, "nom"),
            .prix = Json::parseDouble(objet.value(QLatin1String("prix")))};
}

QList<OptionChoisie> OptionChoisie::lire(const QString &texte)
{
    QList<OptionChoisie> options;
    for (const QJsonValue &element : listeObjets(texte).value_or(QJsonArray{}))
        options.append(fromJson(element.toObject()));
    return options;
}

QString OptionChoisie::ecrire(const QList<OptionChoisie> &options)
{
    QStringList objets;
    for (const OptionChoisie &option : options)
        objets << objetOrdonne({{QStringLiteral("groupe"), option.groupe},
                                {QStringLiteral("nom"), option.nom},
                                {QStringLiteral("prix"), option.prix}});
    return listeOrdonnee(objets);
}

bool commandeEnCours(const QString &statut)
{
    return statut == QLatin1String("OUVERTE") || statut == QLatin1String("ADDITION");
}

bool EnvoiCommande::envoie(const QString &champ) const
{
    // Tested before the recorded changes, so even a noted discount or tip stays out when the user
    // does not cash in, or on the cautious attempt.
    if ((champ == QLatin1String(kRemise) || champ == QLatin1String(kPourboire)) && (!encaisse || prudent))
        return false;
    if (!champsNotes) {
        // Nothing recorded (a restart, or an order never sent): only an unsent row carries its fields.
        if (commande.synced)
            return false;
    } else if (!champsNotes->contains(champ)) {
        // A record that exists but is empty lets no field through, even for an unsent row.
        return false;
    }
    // The cautious attempt keeps a status only while the order is in progress: "ADDITION" still
    // goes, a status other than the two in commandeEnCours does not.
    if (champ == QLatin1String(kStatut) && prudent)
        return commandeEnCours(commande.statut);
    return true;
}

QList<PaiementPartiel> EnvoiCommande::paiements() const
{
    if (!encaisse || prudent)
        return {};
    QList<PaiementPartiel> aEnvoyer;
    for (const PaiementPartiel &paiement : PaiementPartiel::lire(commande.paiementsJson)) {
        // Compares ids only: stored p1 and p2 with p1 known leaves p2. The recorded field changes
        // play no part here.
        if (!paiementsConnus.contains(paiement.id))
            aEnvoyer.append(paiement);
    }
    return aEnvoyer;
}

} // namespace Kovalu::Remote
