/*
 * Chooses the shell's tabs from the shop's trade, enabled features and the user's post, and
 * interprets locations against that list. The order of the list matters beyond display:
 * ongletSelectionne() takes the first matching prefix, and actionRetour() treats the first tab as
 * home.
 */
#include "app/onglets.h"

#include "shared/icone.h"

namespace Kovalu::App {
namespace {

using Models::Activite::Fonction;
using Models::Activite::Metier;

// Labels are read as UTF-8 because some have accents, such as "Crédits"; routes are plain ASCII.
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
        // An empty `poste` equals neither post, so that user gets the general restaurant tabs
        // below.
        if (poste == QLatin1String("CUISINE"))
            return {onglet("Cuisine", "/cuisine", Shared::Icones::poele)};
        if (poste == QLatin1String("SERVEUR"))
            return {onglet("Salle", "/salle", Shared::Icones::tableRestaurant), onglet("Commandes", "/commandes-salle", Shared::Icones::ticket),
                    onglet("Cuisine", "/cuisine", Shared::Icones::poele)};
        onglets << onglet("Vendre", "/caisse", Shared::Icones::caisse);
        if (activite.a(Fonction::tables))
            onglets << onglet("Salle", "/salle", Shared::Icones::tableRestaurant)
                    << onglet("Commandes", "/commandes-salle", Shared::Icones::ticket);
        onglets << onglet("Historique", "/historique", Shared::Icones::historiqueBis)
                << onglet("Menu", "/stock", Shared::Icones::carteRestaurant);
        return onglets;
    }
    onglets << onglet("Accueil", "/dashboard", Shared::Icones::accueil);
    // "/stock/commandes" and "/stock/transferts" must come before "/stock", which is a prefix of
    // both. If "Stock" came first, it would be selected on those pages too.
    if (metier == Metier::entrepot) {
        if (activite.a(Fonction::arrivages))
            onglets << onglet("Recevoir", "/stock/commandes", Shared::Icones::livraison);
        if (activite.a(Fonction::transferts))
            onglets << onglet("Envoyer", "/stock/transferts", Shared::Icones::echange);
        onglets << onglet("Stock", "/stock", Shared::Icones::stock);
        return onglets;
    }
    onglets << onglet("Vendre", "/caisse", Shared::Icones::caisse);
    if (metier == Metier::depot) {
        if (activite.a(Fonction::devis))
            onglets << onglet("Devis", "/devis", Shared::Icones::devis);
        else
            onglets << onglet("Historique", "/historique", Shared::Icones::ticket);
        onglets << onglet("Clients", "/tiers", Shared::Icones::clients) << onglet("Stock", "/stock", Shared::Icones::stock);
        return onglets;
    }
    onglets << onglet("Historique", "/historique", Shared::Icones::ticket);
    if (activite.a(Fonction::credits))
        onglets << onglet("Crédits", "/tiers", Shared::Icones::livreComptes);
    onglets << onglet("Produits", "/stock", Shared::Icones::stock);
    return onglets;
}

// With the "Recevoir" tab absent, "/stock/commandes" falls back to the "/stock" tab.
std::optional<qsizetype> ongletSelectionne(const QList<OngletNav> &onglets, const QString &location)
{
    for (qsizetype i = 0; i < onglets.size(); ++i)
        if (location.startsWith(onglets[i].route))
            return i;
    return std::nullopt;
}

bool iconeDirectionnelle(char16_t icone)
{
    return icone == Shared::Icones::ticket || icone == Shared::Icones::livraison || icone == Shared::Icones::livreComptes;
}

// The open menu wins over the location. On "/dashboard" with "Accueil" first, back asks to quit;
// from "/stock" it goes home, as it does when the list is empty.
ActionRetour actionRetour(bool menuOuvert, const QString &location, const QList<OngletNav> &onglets)
{
    if (menuOuvert)
        return ActionRetour::fermerMenu;
    if (!onglets.isEmpty() && location.startsWith(onglets.front().route))
        return ActionRetour::demanderQuitter;
    return ActionRetour::allerAccueil;
}

} // namespace Kovalu::App
