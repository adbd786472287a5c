/*
 * Turns one JSON object of the journal into an event, words it for display and adds up the
 * amounts. Text fields are strict and throw on a wrong kind, while numbers fall back to 0, so a
 * bad amount does not make the event unreadable.
 */
#include "features/restaurant/screens/journal_evenements.h"

#include "core/json/json.h"
#include "core/json/json_format_error.h"
#include "core/utils/dates_fr.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace {

QString texteRequis(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    // A missing key gives an undefined value, which is not a string either, so this one test
    // covers both cases.
    if (!valeur.isString())
        throw Json::JsonFormatError(QString::fromLatin1(cle), u"n’est pas un texte"_s);
    return valeur.toString();
}

// Absent or null gives none; a value of another kind makes the event unreadable.
std::optional<QString> texteFacultatif(const QJsonObject &objet, const char *cle)
{
    const QJsonValue valeur = objet.value(QLatin1String(cle));
    if (valeur.isUndefined() || valeur.isNull())
        return std::nullopt;
    if (!valeur.isString())
        throw Json::JsonFormatError(QString::fromLatin1(cle), u"n’est pas un texte"_s);
    return valeur.toString();
}

} // namespace

EvenementJournal EvenementJournal::fromJson(const QJsonObject &objet)
{
    const QString type = texteRequis(objet, "type");
    const std::optional<QDateTime> heure = Json::parseDateTime(texteRequis(objet, "heure"));
    if (!heure)
        throw Json::JsonFormatError(u"heure"_s, u"n’est pas une date"_s);
    // The hour is converted here once, so that the display code can use it as local time directly.
    return {.type = type,
            .heure = heure->toLocalTime(),
            .tableId = texteFacultatif(objet, "table_id"),
            .nom = texteFacultatif(objet, "nom").value_or(QString()),
            .quantite = Json::parseInt(objet.value(QLatin1String("quantite"))),
            .montant = Json::parseDouble(objet.value(QLatin1String("montant"))),
            .motif = texteFacultatif(objet, "motif").value_or(QString()),
            .par = texteFacultatif(objet, "par").value_or(QString())};
}

QString EvenementJournal::titre() const
{
    // Outside discounts, a quantity of 2 and the name "Pizza" give "2 × Pizza".
    if (type == u"REMISE")
        return nom;
    return QString::number(quantite) + u" × "_s + nom;
}

QString EvenementJournal::sousTitre(const QHash<QString, Local::LocalTableResto> &tables) const
{
    QStringList parties{Core::dateFr(heure, Core::FormatDate::Heure)};
    // An id that is not in `tables` is left out without an error, and the other parts still join
    // up.
    if (tableId)
        if (const auto table = tables.constFind(*tableId); table != tables.constEnd())
            parties << u"Table "_s + table->nom;
    if (!par.isEmpty())
        parties << par;
    if (!motif.isEmpty())
        parties << u"« "_s + motif + u" »"_s;
    return parties.join(u" · "_s);
}

std::optional<double> EvenementJournal::montantAffiche() const
{
    // A discount with the reason "10 %" has no amount to show. A cancelled or offered item keeps
    // its own even if its reason holds "%".
    if (type == u"REMISE" && motif.contains(u'%'))
        return std::nullopt;
    return montant;
}

TotauxJournal totauxJournal(const QList<EvenementJournal> &evenements)
{
    TotauxJournal totaux;
    for (const EvenementJournal &e : evenements) {
        // Discounts go into neither sum: ANNULE 1500, OFFERT 500 and REMISE 300 give 1500
        // cancelled and 500 offered.
        if (e.type == u"ANNULE")
            totaux.annule += e.montant;
        else if (e.type == u"OFFERT")
            totaux.offert += e.montant;
    }
    return totaux;
}

} // namespace Kovalu::Restaurant
