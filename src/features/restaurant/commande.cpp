/*
 * Derives an order's money, kitchen and display figures from its row and lines, storing nothing,
 * so a changed line or payment shows on the next call. Money flows one way: the subtotal feeds the
 * discount percentage, both feed the total, then the tip and the stored payments give what is
 * still owed. Kitchen questions rest on line statuses, and the choice of the next send drives both
 * its course number and the test for a later send.
 */
#include "features/restaurant/commande.h"

#include "core/utils/arrondi.h"
#include "features/catalogue/catalogue.h"

#include <algorithm>

namespace Kovalu::Restaurant {

namespace {

const QString kAnnulee = QStringLiteral("ANNULEE");
const QString kAEnvoyer = QStringLiteral("A_ENVOYER");

// Spaces around the name are ignored and only the digits 0 to 9 count: "12" passes, "12B" and a
// blank name do not.
bool estUnNumero(const QString &nom)
{
    const QString texte = nom.trimmed();
    return !texte.isEmpty()
           && std::all_of(texte.cbegin(), texte.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// Only the cancelled status excludes a line, so a line with an unknown status still counts as
// active.
std::vector<Local::LocalLigneCommande> CommandeAvecLignes::actives() const
{
    std::vector<Local::LocalLigneCommande> actives;
    std::copy_if(_lignes.cbegin(), _lignes.cend(), std::back_inserter(actives),
                 [](const Local::LocalLigneCommande &ligne) { return ligne.statut != kAnnulee; });
    return actives;
}

double CommandeAvecLignes::sousTotal() const
{
    double somme = 0;
    for (const Local::LocalLigneCommande &ligne : _lignes) {
        if (ligne.statut != kAnnulee && !ligne.offert)
            somme += ligne.prixUnitaire * double(ligne.quantite);
    }
    return somme;
}

// Both discount kinds become a percentage, so the total has a single formula. An amount of 500 on
// a subtotal of 2000 gives 25; an amount of 3000 gives 150, held to 100.
double CommandeAvecLignes::remisePct() const
{
    const double valeur = _commande.remiseValeur;
    if (_commande.remiseType == QLatin1String("POURCENT"))
        return std::clamp(valeur, 0.0, 100.0);
    if (_commande.remiseType == QLatin1String("MONTANT")) {
        const double base = sousTotal();
        // A subtotal of zero, as when all lines are offered or cancelled, would otherwise be a
        // divisor.
        return base <= 0 ? 0.0 : std::clamp(valeur / base * 100.0, 0.0, 100.0);
    }
    return 0.0;
}

double CommandeAvecLignes::total() const
{
    return double(Catalogue::totalApresRemise(sousTotal(), remisePct()));
}

QList<Remote::PaiementPartiel> CommandeAvecLignes::paiements() const
{
    return Remote::PaiementPartiel::lire(_commande.paiementsJson);
}

double CommandeAvecLignes::dejaPaye() const
{
    double somme = 0;
    for (const Remote::PaiementPartiel &paiement : paiements())
        somme += paiement.montant;
    return somme;
}

// The tip is part of what is owed: a total of 2000 with a tip of 200 and 1500 paid leaves 700. An
// overpayment gives 0.
double CommandeAvecLignes::reste() const
{
    return std::max(0.0, aPayer() - dejaPaye());
}

// Requiring a payment keeps an empty or fully discounted order, which owes 0, from counting as
// paid. The half-franc margin absorbs fractions left by amounts held as doubles.
bool CommandeAvecLignes::toutPaye() const
{
    return !paiements().isEmpty() && reste() <= 0.5;
}

bool CommandeAvecLignes::enLivraison() const
{
    return _commande.type == QLatin1String("LIVRAISON");
}

bool CommandeAvecLignes::aEmporter() const
{
    return enLivraison() || _commande.type == QLatin1String("EMPORTER");
}

bool CommandeAvecLignes::additionDemandee() const
{
    return _commande.statut == QLatin1String("ADDITION");
}

int CommandeAvecLignes::nbAEnvoyer() const
{
    return int(std::count_if(_lignes.cbegin(), _lignes.cend(), [](const auto &l) { return l.statut == kAEnvoyer; }));
}

int CommandeAvecLignes::nbEnCuisine() const
{
    return int(std::count_if(_lignes.cbegin(), _lignes.cend(),
                             [](const auto &l) { return l.statut == QLatin1String("EN_CUISINE"); }));
}

int CommandeAvecLignes::nbPretes() const
{
    return int(std::count_if(_lignes.cbegin(), _lignes.cend(),
                             [](const auto &l) { return l.statut == QLatin1String("PRETE"); }));
}

// Also true for an order without lines.
bool CommandeAvecLignes::rienEnCuisine() const
{
    return std::all_of(_lignes.cbegin(), _lignes.cend(),
                       [](const auto &l) { return l.statut == kAEnvoyer || l.statut == kAnnulee; });
}

// With lines waiting for courses 0, 2 and 3, the first pass finds 2 and the second takes courses 0
// and 2, leaving 3 for a later send. When no numbered course waits, the optional stays empty,
// equals no number, and only course 0 is taken.
std::vector<Local::LocalLigneCommande> CommandeAvecLignes::prochainEnvoi() const
{
    std::optional<qint64> premierService;
    for (const Local::LocalLigneCommande &ligne : _lignes) {
        if (ligne.statut == kAEnvoyer && ligne.service > 0 && (!premierService || ligne.service < *premierService))
            premierService = ligne.service;
    }
    std::vector<Local::LocalLigneCommande> envoi;
    std::copy_if(_lignes.cbegin(), _lignes.cend(), std::back_inserter(envoi), [&](const Local::LocalLigneCommande &l) {
        return l.statut == kAEnvoyer && (l.service == 0 || l.service == premierService);
    });
    return envoi;
}

// Lines of a send with a course above 0 all share the same one, so the first found answers for the
// whole send.
std::optional<qint64> CommandeAvecLignes::momentDuProchainEnvoi() const
{
    for (const Local::LocalLigneCommande &ligne : prochainEnvoi()) {
        if (ligne.service > 0)
            return ligne.service;
    }
    return std::nullopt;
}

bool CommandeAvecLignes::suiteApres() const
{
    return size_t(nbAEnvoyer()) > prochainEnvoi().size();
}

// With 3 ordered and 1 paid, 2 remain; with 5 paid, 0. The upper bound is raised to at least 0
// because std::clamp needs its bounds in order, even for a negative quantity.
qint64 resteAPayer(const Local::LocalLigneCommande &ligne)
{
    return std::clamp(ligne.quantite - ligne.quantitePayee, qint64(0), std::max(ligne.quantite, qint64(0)));
}

QString titreCommande(const CommandeAvecLignes &commande, const QHash<QString, Local::LocalTableResto> &tablesParId)
{
    // Delivery also counts as takeaway, so this branch takes both and then picks the label.
    if (commande.aEmporter()) {
        const QString libelle = commande.enLivraison() ? QStringLiteral("Livraison") : QStringLiteral("À emporter");
        const QString nom = commande.commande().nomClient.value_or(QString()).trimmed();
        return nom.isEmpty() ? libelle : libelle + QStringLiteral(" · ") + nom;
    }
    const auto table = tablesParId.constFind(commande.commande().tableId.value_or(QString()));
    // Covers an order without a table id and an id absent from the hash, so the iterator is read
    // below only when it points to a table.
    if (!commande.commande().tableId || table == tablesParId.constEnd())
        return QStringLiteral("Table");
    return estUnNumero(table->nom) ? QStringLiteral("Table ") + table->nom : table->nom;
}

QString libelleStatutLigne(const QString &statut)
{
    static const QHash<QString, QString> libelles{{QStringLiteral("A_ENVOYER"), QStringLiteral("À envoyer")},
                                                  {QStringLiteral("EN_CUISINE"), QStringLiteral("En cuisine")},
                                                  {QStringLiteral("PRETE"), QStringLiteral("Prêt")},
                                                  {QStringLiteral("SERVIE"), QStringLiteral("Servi")},
                                                  {QStringLiteral("ANNULEE"), QStringLiteral("Annulé")}};
    return libelles.value(statut, statut);
}

} // namespace Kovalu::Restaurant
