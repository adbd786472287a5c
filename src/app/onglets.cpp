#include "app/onglets.h"

namespace Kovalu::App {
namespace {

using Models::Activite::Fonction;
using Models::Activite::Metier;

namespace Icone {
constexpr char16_t cuisine = 0xF543;
constexpr char16_t salle = 0xEAC6;
constexpr char16_t commandes = 0xEF6E;
constexpr char16_t vendre = 0xF17E;
constexpr char16_t historiqueRestaurant = 0xE8B3;
constexpr char16_t menu = 0xE561;
constexpr char16_t accueil = 0xE9B2;
constexpr char16_t recevoir = 0xE558;
constexpr char16_t envoyer = 0xE8D4;
constexpr char16_t stock = 0xE1A1;
constexpr char16_t devis = 0xF88C;
constexpr char16_t historique = 0xEF6E;
constexpr char16_t clients = 0xF233;
constexpr char16_t credits = 0xEA19;
} // namespace Icone

OngletNav onglet(const char *libelle, const char *route, char16_t icone)
{
    return {QString::fromUtf8(libelle), icone, QString::fromLatin1(route)};
}

} // namespace

QList<OngletNav> ongletsPour(const Models::Activite::ActiviteBoutique &activite, const std::optional<QString> &poste)
{
    const auto metier = activite.metier();
    QList<OngletNav> onglets;
    if (metier == Metier::restaurant) {
        if (poste == QLatin1String("CUISINE"))
            return {onglet("Cuisine", "/cuisine", Icone::cuisine)};
        if (poste == QLatin1String("SERVEUR"))
            return {onglet("Salle", "/salle", Icone::salle), onglet("Commandes", "/commandes-salle", Icone::commandes),
                    onglet("Cuisine", "/cuisine", Icone::cuisine)};
        onglets << onglet("Vendre", "/caisse", Icone::vendre);
        if (activite.a(Fonction::tables))
            onglets << onglet("Salle", "/salle", Icone::salle)
                    << onglet("Commandes", "/commandes-salle", Icone::commandes);
        onglets << onglet("Historique", "/historique", Icone::historiqueRestaurant)
                << onglet("Menu", "/stock", Icone::menu);
        return onglets;
    }
    onglets << onglet("Accueil", "/dashboard", Icone::accueil);
    if (metier == Metier::entrepot) {
        if (activite.a(Fonction::arrivages))
            onglets << onglet("Recevoir", "/stock/commandes", Icone::recevoir);
        if (activite.a(Fonction::transferts))
            onglets << onglet("Envoyer", "/stock/transferts", Icone::envoyer);
        onglets << onglet("Stock", "/stock", Icone::stock);
        return onglets;
    }
    onglets << onglet("Vendre", "/caisse", Icone::vendre);
    if (metier == Metier::depot) {
        if (activite.a(Fonction::devis))
            onglets << onglet("Devis", "/devis", Icone::devis);
        else
            onglets << onglet("Historique", "/historique", Icone::historique);
        onglets << onglet("Clients", "/tiers", Icone::clients) << onglet("Stock", "/stock", Icone::stock);
        return onglets;
    }
    onglets << onglet("Historique", "/historique", Icone::historique);
    if (activite.a(Fonction::credits))
        onglets << onglet("Crédits", "/tiers", Icone::credits);
    onglets << onglet("Produits", "/stock", Icone::stock);
    return onglets;
}

std::optional<qsizetype> ongletSelectionne(const QList<OngletNav> &onglets, const QString &location)
{
    for (qsizetype i = 0; i < onglets.size(); ++i)
        if (location.startsWith(onglets[i].route))
            return i;
    return std::nullopt;
}

bool iconeDirectionnelle(char16_t icone)
{
    return icone == Icone::commandes || icone == Icone::recevoir || icone == Icone::credits;
}

ActionRetour actionRetour(bool menuOuvert, const QString &location, const QList<OngletNav> &onglets)
{
    if (menuOuvert)
        return ActionRetour::fermerMenu;
    if (!onglets.isEmpty() && location.startsWith(onglets.front().route))
        return ActionRetour::demanderQuitter;
    return ActionRetour::allerAccueil;
}

} // namespace Kovalu::App
