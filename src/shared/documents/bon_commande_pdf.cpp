/*
 * Lays out the purchase order as a column of blocks and has it written as PDF bytes. The coroutine
 * at the end awaits the theme, then the shop's resources, and only then calls the synchronous
 * builders, since these need both: the theme goes to the document, the resources give the logo and
 * the colours. Each builder turns one part of the data into a block, and document() adds them from
 * top to bottom. The table and the total box both take their amounts from montantsImprimes, which
 * keeps the printed lines and total in agreement.
 */
#include "shared/documents/bon_commande_pdf.h"

#include "core/utils/dates_fr.h"
#include "shared/documents/blocs_documents.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/montants_imprimes.h"
#include "shared/documents/theme_pdf.h"

namespace Kovalu::Shared::Documents {

namespace {

QString jour(const QDateTime &date)
{
    return Core::dateFr(date, Core::FormatDate::Chiffres);
}

BlocPtr enTete(const BonCommandeDonnees &d, const RessourcesDocument &r)
{
    std::vector<BlocPtr> titre{
        paragraphe(QStringLiteral("Bon de commande"), {.taille = 20, .gras = true, .couleur = r.c.encre}, Qt::AlignRight),
        espace(4),
        paragraphe(d.reference, {.taille = 11, .gras = true}, Qt::AlignRight),
        paragraphe(QStringLiteral("Du ") + jour(d.date), {.taille = 9, .couleur = kTexteSecondaire}, Qt::AlignRight),
    };
    return rangee({{blocBoutique(d.boutique, r.logo), Largeur::flexible()},
                   {espace(0), Largeur::fixe(16)},
                   {colonne(std::move(titre)), Largeur::contenu()}});
}

BlocPtr boiteFournisseur(const BonCommandeDonnees &d, const CouleursPdf &c)
{
    const StyleTexte fort{.taille = 11, .gras = true};
    std::vector<BlocPtr> gauche{libelle(QStringLiteral("Fournisseur"), c), espace(3), paragraphe(d.fournisseurNom, fort)};
    // Trimmed before the test, so that a phone number made only of spaces leaves no bare "Tél. "
    // label in the box.
    if (const QString telephone = d.fournisseurTelephone.value_or(QString()).trimmed(); !telephone.isEmpty())
        gauche.push_back(paragraphe(QStringLiteral("Tél. ") + telephone, {.taille = 9, .couleur = kTexteSecondaire}));
    std::vector<Cellule> cellules{{colonne(std::move(gauche)), Largeur::flexible()}};
    // The date cell is added only when there is a date; without it the row holds just the flexible
    // supplier cell.
    if (d.livraisonPrevue) {
        cellules.push_back({colonne({paragraphe(QStringLiteral("Livraison souhaitée"),
                                                {.taille = 8.5, .gras = true, .couleur = c.encre}, Qt::AlignRight),
                                     espace(3), paragraphe(jour(*d.livraisonPrevue), fort, Qt::AlignRight)}),
                            Largeur::contenu()});
    }
    return boite(rangee(std::move(cellules)), {.marges = QMarginsF(10, 10, 10, 10), .fond = c.pale, .rayon = 6});
}

// The lines and the estimated total as printed, in whole francs that add up.
MontantsImprimes montantsImprimes(const BonCommandeDonnees &d)
{
    // The products go in unrounded and in the order of d.lignes, since the table reads the results
    // back by line index. d.total() sums the same products, so there is no adjustment to pass.
    std::vector<double> montants;
    montants.reserve(std::size_t(d.lignes.size()));
    for (const LigneCommande &l : d.lignes)
        montants.push_back(l.prixUnitaire * l.quantite);
    // Qualified because, inside this unnamed namespace, the bare name finds the local one-argument
    // function first and the call would not compile.
    return Documents::montantsImprimes(montants, {}, d.total());
}

std::shared_ptr<Tableau> tableauLignes(const BonCommandeDonnees &d, const CouleursPdf &c)
{
    auto tableau = std::make_shared<Tableau>(
        std::vector<ColonneTableau>{{QStringLiteral("Désignation"), Largeur::flexible(), Qt::AlignLeft},
                                    {QStringLiteral("Qté"), Largeur::fixe(50), Qt::AlignRight},
                                    {QStringLiteral("Prix unit."), Largeur::fixe(80), Qt::AlignRight},
                                    {QStringLiteral("Montant"), Largeur::fixe(90), Qt::AlignRight}},
        StyleTableau{.taille = 9.5, .couleurCorps = kTexteCorps, .fondEntete = c.principale, .couleurEntete = c.surPrincipale});
    const MontantsImprimes montants = montantsImprimes(d);
    // Walks by index because the line and its rounded amount sit in two parallel lists; at()
    // throws if the amounts are fewer than the lines.
    for (qsizetype i = 0; i < d.lignes.size(); ++i) {
        const LigneCommande &l = d.lignes.at(i);
        tableau->ligne({{designationPdf(l.libelle)},
                        {QString::number(l.quantite), std::nullopt, true},
                        {prixUnitairePdf(l.prixUnitaire)},
                        {montantPdf(montants.lignes.at(std::size_t(i))), std::nullopt, true}});
    }
    return tableau;
}

std::shared_ptr<DocumentPdf> document(const BonCommandeDonnees &d, const ThemePdf &theme, const RessourcesDocument &r)
{
    auto doc = std::make_shared<DocumentPdf>(theme, FormatPage::a4());
    doc->ajouter(enTete(d, r));
    doc->ajouter(filetEntete(r.c));
    doc->ajouter(boiteFournisseur(d, r.c));
    doc->ajouter(espace(16));
    doc->ajouter(tableauLignes(d, r.c));
    doc->ajouter(espace(12));
    const StyleTexte fort{.taille = 11, .gras = true, .couleur = r.c.surPrincipale};
    // The empty flexible cell takes the remaining width, which pushes the total box, 220 wide, to
    // the right.
    doc->ajouter(rangee({{espace(0), Largeur::flexible()},
                         {boite(rangee({{paragraphe(QStringLiteral("TOTAL ESTIMÉ"), fort), Largeur::flexible()},
                                        {paragraphe(montantPdf(montantsImprimes(d).total), fort, Qt::AlignRight), Largeur::contenu()}}),
                                {.marges = QMarginsF(8, 5, 8, 5), .fond = r.c.principale}),
                          Largeur::fixe(220)}}));
    if (const QString note = d.note.value_or(QString()).trimmed(); !note.isEmpty()) {
        doc->ajouter(espace(14));
        doc->ajouter(paragraphe(QStringLiteral("Remarque : ") + note, {.taille = 9.5}));
    }
    doc->piedDePage([](int, int) { return pied(QString()); });
    return doc;
}

} // namespace

// The data is taken by value so that it lives in the coroutine across its suspensions. The clock
// is held by reference and must outlive the task.
Async::Task<QByteArray> genererBonCommandePdf(BonCommandeDonnees donnees, Async::Clock &horloge)
{
    auto chargementTheme = themePdfInter();
    const ThemePdf theme = co_await std::move(chargementTheme);
    auto chargementRessources = ressourcesDocument(donnees.boutique, horloge);
    const RessourcesDocument ressources = co_await std::move(chargementRessources);
    const QString titre = QStringLiteral("Bon de commande ") + donnees.reference;
    auto ecriture = ecrirePdf(document(donnees, theme, ressources), titre, donnees.boutique.nom);
    co_return co_await std::move(ecriture);
}

} // namespace Kovalu::Shared::Documents
