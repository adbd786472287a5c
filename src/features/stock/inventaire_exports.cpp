/*
 * Prepares what the stock documents contain and how each is presented: title, subtitle, file name
 * and subject. Data comes first: `rapportInventaire` or `etatDuStock` builds it, and the `sortie…`
 * functions then take their counts and names from that result. No file is written here, and the
 * shop header and the stock list's time are passed in rather than looked up.
 */
#include "features/stock/inventaire_exports.h"

#include "features/stock/inventaire.h"

#include <QHash>

namespace Kovalu::Stock {

namespace Docs = Shared::Documents;

// Takes the status as text already worded by the caller. The value of each gap is the one stored
// with the inventory line, not recomputed from today's cost, so a later price change does not
// alter an old report.
Docs::RapportInventaireDonnees rapportInventaire(const Remote::Inventaire &inventaire, const QString &etat,
                                                 const Docs::EnteteBoutique &entete)
{
    Docs::RapportInventaireDonnees rapport{.boutique = entete,
                                           .date = inventaire.dateComptage,
                                           .etat = etat,
                                           .auteur = inventaire.auteurNom,
                                           .decision = inventaire.valideParNom,
                                           .note = inventaire.note};
    rapport.lignes.reserve(size_t(inventaire.lignes.size()));
    for (const Remote::LigneInventaire &l : inventaire.lignes)
        rapport.lignes.push_back({.nom = l.produitNom, .attendu = l.stockTheorique, .compte = l.quantiteComptee, .valeurEcart = l.valeurEcart});
    return rapport;
}

Docs::EtatStockDonnees etatDuStock(const Local::ListeProduits &produits, const std::vector<Local::LocalCategory> &categories,
                                   const Docs::EnteteBoutique &entete, const QDateTime &maintenant, bool pourComptage)
{
    QHash<QString, QString> rayons;
    for (const Local::LocalCategory &c : categories)
        rayons.insert(c.id, c.nom);
    Docs::EtatStockDonnees etat{.boutique = entete, .date = maintenant};
    // A counting sheet leaves out serial-tracked products and goes by name; the plain stock list
    // keeps every product in the order received.
    const std::vector<Local::LocalProduit> retenus =
        pourComptage ? produitsAInventorier(produits) : std::vector<Local::LocalProduit>(produits.begin(), produits.end());
    etat.lignes.reserve(retenus.size());
    for (const Local::LocalProduit &p : retenus)
        etat.lignes.push_back({.nom = p.nom,
                               .rayon = rayons.value(p.categorieId.value_or(QString()), Docs::kSansRayon),
                               .quantite = p.stockActuel,
                               .prixAchat = p.prixAchatMoyen,
                               .prixVente = p.prixVenteSuggere,
                               .codeBarre = p.codeBarre});
    return etat;
}

SortieDocument sortieRapportPdf(const Docs::RapportInventaireDonnees &rapport)
{
    // Counts lines, not units: 7 for 10 and 12 for 11 make 2 differences.
    qsizetype ecarts = 0;
    for (const auto &l : rapport.lignes)
        ecarts += l.compte != l.attendu ? 1 : 0;
    return {.titre = QStringLiteral("Rapport de comptage"),
            .sousTitre = QStringLiteral("%1 produits · %2 différence%3").arg(rapport.lignes.size()).arg(ecarts).arg(ecarts >= 2 ? u"s" : u""),
            .nomFichier = rapport.nomFichier() + QStringLiteral(".pdf"),
            .sujet = QStringLiteral("Comptage du stock — ") + rapport.boutique.nom};
}

// Shares the file name stem and subject of the PDF report; the extension keeps the two files
// apart.
SortieDocument sortieRapportCsv(const Docs::RapportInventaireDonnees &rapport)
{
    return {.titre = QStringLiteral("Tableur (Excel)"),
            .sousTitre = {},
            .nomFichier = rapport.nomFichier() + QStringLiteral(".csv"),
            .sujet = QStringLiteral("Comptage du stock — ") + rapport.boutique.nom};
}

// The number of lines is the number of products, since `etatDuStock` adds one line for each
// product retained.
SortieDocument sortieEtatStockPdf(const Docs::EtatStockDonnees &etat)
{
    return {.titre = QStringLiteral("État du stock"),
            .sousTitre = QStringLiteral("%1 produits").arg(etat.lignes.size()),
            .nomFichier = etat.nomFichier() + QStringLiteral(".pdf"),
            .sujet = QStringLiteral("État du stock — ") + etat.boutique.nom};
}

// Same data and file name stem as the PDF list, under the spreadsheet extension.
SortieDocument sortieEtatStockCsv(const Docs::EtatStockDonnees &etat)
{
    return {.titre = QStringLiteral("État du stock (Excel)"),
            .sousTitre = {},
            .nomFichier = etat.nomFichier() + QStringLiteral(".csv"),
            .sujet = QStringLiteral("État du stock — ") + etat.boutique.nom};
}

// Expects data built with `pourComptage` set; otherwise the number "à compter" would include
// serial-tracked products. The file name is fixed, unlike the other documents', so two sheets
// saved in one folder have the same name; the shop appears only in the subject.
SortieDocument sortieFicheComptage(const Docs::EtatStockDonnees &etat)
{
    return {.titre = QStringLiteral("Fiche de comptage"),
            .sousTitre = QStringLiteral("%1 produits à compter").arg(etat.lignes.size()),
            .nomFichier = QStringLiteral("Fiche-de-comptage.pdf"),
            .sujet = QStringLiteral("Fiche de comptage — ") + etat.boutique.nom};
}

} // namespace Kovalu::Stock
