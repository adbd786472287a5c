/*
 * Builds a shop's profile from stored keys, from JSON or from the free text of its type, then
 * answers which features and routes are open. Text is lowercased and stripped of accents before
 * keywords are looked up in it, and the trade found picks the default features. Lists are built
 * through one helper that refuses repeats, and both equality and hashing lean on that.
 */
#include "data/models/activite/activite_boutique.h"

#include <QHash>
#include <QJsonArray>

namespace Kovalu::Models::Activite {

namespace {

// Only the accents that French shop types carry; everything else stays as typed.
QString sansAccents(const std::optional<QString> &texte)
{
    if (!texte)
        return {};
    // Lowercasing comes first because the table holds lowercase accents only: "Dépôt" becomes
    // "dépôt", then "depot".
    QString s = texte->toLower();
    static const QList<std::pair<QString, QChar>> kTable = {
        {QStringLiteral("éèêë"), u'e'}, {QStringLiteral("àâä"), u'a'}, {QStringLiteral("îï"), u'i'},
        {QStringLiteral("ôö"), u'o'},   {QStringLiteral("ùûü"), u'u'}, {QStringLiteral("ç"), u'c'},
    };
    for (QChar &c : s) {
        for (const auto &[accents, lettre] : kTable) {
            if (accents.contains(c)) {
                c = lettre;
                break;
            }
        }
    }
    return s;
}

// Matches anywhere in the text, so a stem covers several words: "telephon" finds "telephone" and
// "telephonie". The keywords have to be lowercase and unaccented, as the text is by then.
bool contientUn(const QString &texte, std::initializer_list<const char *> mots)
{
    for (const char *mot : mots) {
        if (texte.contains(QLatin1String(mot)))
            return true;
    }
    return false;
}

void ajouter(QList<Fonction> &liste, Fonction f)
{
    if (!liste.contains(f))
        liste.append(f);
}

} // namespace

ActiviteBoutique::ActiviteBoutique(bool connue, std::optional<Metier> metier, QList<Fonction> fonctions)
    : _connue(connue), _metier(metier)
{
    for (Fonction f : fonctions)
        ajouter(_fonctions, f);
}

// Differs from sansMetier only by the flag: both hold the full feature list, so the checks by
// feature pass for either.
ActiviteBoutique ActiviteBoutique::inconnue()
{
    return {false, std::nullopt, Fonction::toutes()};
}

ActiviteBoutique ActiviteBoutique::sansMetier()
{
    return {true, std::nullopt, Fonction::toutes()};
}

ActiviteBoutique ActiviteBoutique::depuis(const std::optional<QStringList> &cles, const std::optional<QString> &codeMetier,
                                          const std::optional<QString> &typeCommerce)
{
    // Without a recognised trade the keys are not looked at, even when they are present: the
    // result has every feature.
    const auto metier = Metier::depuisCode(codeMetier);
    if (!metier)
        return sansMetier();
    // Absent and empty part ways here: nullopt takes the defaults, while an empty list runs
    // through the loop below and leaves no feature.
    if (!cles)
        return {true, metier, fonctionsParDefaut(*metier, typeCommerce)};
    QList<Fonction> fonctions;
    for (const QString &cle : *cles) {
        if (auto f = Fonction::depuisCle(cle))
            ajouter(fonctions, *f);
    }
    return {true, metier, fonctions};
}

ActiviteBoutique ActiviteBoutique::fromJson(const QJsonObject &json)
{
    std::optional<QStringList> cles;
    // Anything but an array leaves the keys absent, which leads to the trade's defaults; an array,
    // even an empty one, counts as a choice made. Entries that are not strings are skipped.
    if (json.value("fonctions").isArray()) {
        QStringList liste;
        for (const QJsonValue &v : json.value("fonctions").toArray()) {
            if (v.isString())
                liste.append(v.toString());
        }
        cles = liste;
    }
    std::optional<QString> code;
    if (json.value("metier").isString())
        code = json.value("metier").toString();
    // No type of shop is passed on, so a boutique without stored keys gets only the credits and
    // arrivages defaults.
    return depuis(cles, code);
}

// The connue flag is not written: a profile not yet established reads back as an established one
// without a trade.
QJsonObject ActiviteBoutique::toJson() const
{
    QJsonArray cles;
    for (Fonction f : _fonctions)
        cles.append(f.cle());
    QJsonObject json;
    json.insert("metier", _metier ? QJsonValue(_metier->code()) : QJsonValue(QJsonValue::Null));
    json.insert("fonctions", cles);
    return json;
}

bool ActiviteBoutique::a(Fonction fonction) const
{
    return _fonctions.contains(fonction);
}

bool ActiviteBoutique::routePermise(const QString &location) const
{
    // A warehouse is refused these routes by its trade alone, before features are looked at: with
    // devis switched on, "/devis" stays closed. A profile without a trade skips this block.
    if (_metier == Metier::entrepot) {
        for (const char *prefixe : {"/caisse", "/sessions", "/historique", "/tiers", "/devis"}) {
            if (location.startsWith(QLatin1String(prefixe)))
                return false;
        }
    }
    // Routes under none of these prefixes stay open whatever the features, so a new optional
    // screen needs its own entry here.
    static const std::pair<const char *, Fonction> kPrefixes[] = {
        {"/devis", Fonction::devis},
        {"/stock/commandes", Fonction::arrivages},
        {"/stock/inventaires", Fonction::inventaire},
        {"/stock/transferts", Fonction::transferts},
        {"/stock/modele/nouveau", Fonction::taillesCouleurs},
        {"/tiers/relances", Fonction::credits},
    };
    for (const auto &[prefixe, fonction] : kPrefixes) {
        if (location.startsWith(QLatin1String(prefixe)) && !a(fonction))
            return false;
    }
    return true;
}

bool ActiviteBoutique::operator==(const ActiviteBoutique &autre) const
{
    if (_connue != autre._connue || _metier != autre._metier || _fonctions.size() != autre._fonctions.size())
        return false;
    // Equal sizes and no repeats make a one-way check enough: if each feature on this side is
    // found on the other, the other has none left over.
    for (Fonction f : _fonctions) {
        if (!autre.a(f))
            return false;
    }
    return true;
}

size_t qHash(const ActiviteBoutique &activite, size_t seed)
{
    size_t ensemble = 0;
    // Each feature flips its own bit, which works because the list holds no repeats: a second copy
    // would clear the bit again.
    for (Fonction f : activite.fonctions())
        ensemble ^= size_t(1) << int(f); // order-independent, so equal profiles hash alike
    // -1 stands for no trade, to keep it apart from the trades' own values.
    const int metier = activite.metier() ? int(*activite.metier()) : -1;
    return qHashMulti(seed, metier, activite.connue(), ensemble);
}

QList<Fonction> fonctionsProposees(Metier metier)
{
    switch (metier) {
    case Metier::boutique:
        return {Fonction::credits,  Fonction::prixGrossiste, Fonction::prixRevendeur, Fonction::imei,
                Fonction::taillesCouleurs, Fonction::arrivages, Fonction::inventaire, Fonction::devis,
                Fonction::fidelite, Fonction::transferts};
    case Metier::restaurant:
        return {Fonction::tables, Fonction::credits, Fonction::fidelite, Fonction::arrivages, Fonction::inventaire};
    case Metier::depot:
        return {Fonction::prixGrossiste, Fonction::prixRevendeur, Fonction::devis, Fonction::credits, Fonction::arrivages,
                Fonction::inventaire, Fonction::transferts, Fonction::imei, Fonction::taillesCouleurs};
    case Metier::entrepot:
        return {Fonction::arrivages, Fonction::inventaire, Fonction::transferts, Fonction::imei,
                Fonction::taillesCouleurs};
    }
    return {};
}

QList<Fonction> fonctionsParDefaut(Metier metier, const std::optional<QString> &typeCommerce)
{
    const QString type = sansAccents(typeCommerce);
    switch (metier) {
    case Metier::boutique: {
        QList<Fonction> liste{Fonction::credits, Fonction::arrivages};
        // The two tests are independent: "Téléphones et chaussures" gets both imei and
        // taillesCouleurs on top of the common pair.
        if (contientUn(type, {"telephon", "portable"}))
            ajouter(liste, Fonction::imei);
        if (contientUn(type, {"mode", "vetement", "pagne", "chaussure"}))
            ajouter(liste, Fonction::taillesCouleurs);
        return liste;
    }
    case Metier::restaurant:
        // A restaurant starts with nothing switched on, though five features are proposed to it.
        return {};
    case Metier::depot:
        return {Fonction::devis, Fonction::credits, Fonction::arrivages, Fonction::inventaire, Fonction::transferts};
    case Metier::entrepot:
        return {Fonction::arrivages, Fonction::inventaire, Fonction::transferts};
    }
    return {};
}

// The order of the tests decides when a text fits several trades: "Entrepôt de gros" is a
// warehouse, and "Dépôt de boissons" a depot although "boisson" is a restaurant keyword. Empty or
// unmatched text falls through to boutique.
Metier metierProbable(const std::optional<QString> &typeCommerce)
{
    const QString type = sansAccents(typeCommerce);
    if (contientUn(type, {"entrepot", "stockage"}))
        return Metier::entrepot;
    if (contientUn(type, {"depot", "gros", "distribu"}))
        return Metier::depot;
    if (contientUn(type, {"restau", "maquis", "bar", "garba", "cafet", "fast", "boisson", "buvette"}))
        return Metier::restaurant;
    return Metier::boutique;
}

QList<Fonction> fonctionsPourChoix(Metier metier, const std::optional<QString> &typeCommerce,
                                   const QList<Fonction> &utilisees)
{
    QList<Fonction> liste = fonctionsParDefaut(metier, typeCommerce);
    const QList<Fonction> proposees = fonctionsProposees(metier);
    // A feature in use survives only if the new trade proposes it: for a restaurant, {credits,
    // devis} in use gives {credits}, since the defaults are empty and devis is not proposed.
    // Defaults keep their place at the front.
    for (Fonction f : utilisees) {
        if (proposees.contains(f))
            ajouter(liste, f);
    }
    return liste;
}

} // namespace Kovalu::Models::Activite
