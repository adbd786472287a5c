/*
 * Turns the data of one stock count into the bytes of an A4 PDF. The entry point awaits the
 * typeface, then the shop's logo, hands both with the data to a synchronous builder that stacks
 * blocks from top to bottom, and last awaits the writer. The table of gaps and the full list go
 * through one table function, so they share columns and colours. Sorting and totals come from the
 * data's own methods.
 */
#include "shared/documents/rapport_inventaire_pdf.h"

#include "core/utils/dates_fr.h"
#include "shared/documents/blocs_documents.h"
#include "shared/documents/etat_stock_blocs.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/logo_pdf.h"
#include "shared/documents/theme_pdf.h"

namespace Kovalu::Shared::Documents {

namespace {

// Keeps the order of the lines it is given, so the caller sorts. The sign of each gap picks the
// look: 10 expected and 7 counted give -3, in red and, with surligner, on a tinted row; 12 counted
// give 2, in the surplus colour and never tinted; 10 counted give a dash and an empty value cell.
std::shared_ptr<Tableau> tableauComptage(const std::vector<LigneRapportInventaire> &lignes, bool surligner)
{
    auto tableau = tableauStock({
        {QStringLiteral("Produit"), Largeur::flexible(5), Qt::AlignLeft},
        {QStringLiteral("Attendu"), Largeur::fixe(52), Qt::AlignRight},
        {QStringLiteral("Compté"), Largeur::fixe(52), Qt::AlignRight},
        // Wide enough for its bold title on one line (46 points would break "Différence").
        {QStringLiteral("Différence"), Largeur::fixe(66), Qt::AlignRight},
        {QStringLiteral("Valeur"), Largeur::fixe(84), Qt::AlignRight},
    });
    for (const LigneRapportInventaire &l : lignes) {
        const qint64 ecart = l.ecart();
        const std::optional<QColor> couleur =
            ecart < 0 ? std::optional(kRougeManque) : ecart > 0 ? std::optional(kOrangeSurplus) : std::nullopt;
        const std::optional<QColor> fond = surligner && ecart < 0 ? std::optional(kFondManque) : std::nullopt;
        // The value's colour follows the sign of the quantity gap, not that of valeurEcart, which
        // is printed as the data holds it.
        tableau->ligne({{designationPdf(l.nom)},
                        {QString::number(l.attendu)},
                        {QString::number(l.compte), std::nullopt, true},
                        ecart == 0 ? CelluleTableau{QStringLiteral("—")} : CelluleTableau{signe(ecart), couleur, true},
                        ecart == 0 ? CelluleTableau{} : CelluleTableau{montantSigne(l.valeurEcart), couleur}},
                       fond);
    }
    return tableau;
}

std::shared_ptr<DocumentPdf> document(const RapportInventaireDonnees &d, const ThemePdf &theme,
                                      const std::optional<QImage> &logo)
{
    const QString date = Core::dateFr(d.date, Core::FormatDate::ChiffresAHeure);
    auto doc = std::make_shared<DocumentPdf>(theme, FormatPage::a4());
    doc->ajouter(titreDocumentStock(d.boutique, logo, QStringLiteral("COMPTAGE DU STOCK"), QStringLiteral("Compté le ") + date));

    // Joined only once complete, so an absent decision leaves no separator hanging at the end.
    QStringList info{d.etat, QStringLiteral("compté par ") + d.auteur};
    if (d.decision)
        info << QStringLiteral("décision : ") + *d.decision;
    doc->ajouter(espace(10));
    doc->ajouter(paragraphe(info.join(QStringLiteral(" · ")), {.taille = 9, .couleur = kTexteSecondaire}));

    // ecarts() builds and sorts a new vector, so one result serves the count, its colour and the
    // table below.
    const auto ecarts = d.ecarts();
    const double manquant = d.valeurManquante();
    // valeurManquante() is a positive amount, hence the subtraction: a surplus of 2000 and a
    // shortage of 5000 give -3000, in red, while 0 or more keeps the default colour.
    const double bilan = d.valeurSurplus() - manquant;
    doc->ajouter(espace(12));
    doc->ajouter(chiffresCles({
        {QStringLiteral("Produits comptés"), QString::number(d.lignes.size())},
        {QStringLiteral("Différences"), QString::number(ecarts.size()),
         ecarts.empty() ? std::nullopt : std::optional(kOrangeSurplus)},
        {QStringLiteral("Manquant"), montantPdf(manquant), manquant > 0 ? std::optional(kRougeManque) : std::nullopt},
        {QStringLiteral("Bilan net"), montantSigne(bilan), bilan < 0 ? std::optional(kRougeManque) : std::nullopt},
    }));

    // The spacing belongs to the remark: without a note, neither is added.
    if (const auto note = nonVide(d.note)) {
        doc->ajouter(espace(10));
        doc->ajouter(paragraphe(QStringLiteral("Remarque : ") + *note, {.taille = 9.5, .couleur = kTexteCorps}));
    }

    doc->ajouter(espace(18));
    doc->ajouter(rubriqueStock(QStringLiteral("Différences")));
    if (ecarts.empty())
        doc->ajouter(paragraphe(QStringLiteral("Tout correspond : le comptage est égal au stock."),
                                {.taille = 9.5, .couleur = kTexteCorps}));
    else
        doc->ajouter(tableauComptage(ecarts, true));

    doc->ajouter(espace(18));
    doc->ajouter(rubriqueStock(QStringLiteral("Détail du comptage")));
    // Holds every counted line, the gaps included; these keep their coloured figures but lose the
    // row tint.
    doc->ajouter(tableauComptage(d.lignesTriees(), false));

    doc->ajouter(espace(28));
    const StyleTexte signature{.taille = 9, .couleur = kTexteCorps};
    doc->ajouter(rangee({{paragraphe(QStringLiteral("Compté par : ") + d.auteur, signature), Largeur::flexible()},
                         {paragraphe(QStringLiteral("Visa du responsable :"), signature), Largeur::flexible()}}));
    doc->ajouter(espace(36)); // room to sign
    // A function rather than a block, because the text depends on the page number and the page
    // total it is called with.
    doc->piedDePage([](int page, int total) { return piedStock(page, total, true); });
    return doc;
}

} // namespace

// donnees is taken by value, so the coroutine's frame owns it across every suspension; horloge is
// only referenced and must outlive the task. A font that cannot be read throws out of the first
// await, before any block is built.
Async::Task<QByteArray> genererRapportInventairePdf(RapportInventaireDonnees donnees, Async::Clock &horloge)
{
    auto chargementTheme = themePdfInter();
    const ThemePdf theme = co_await std::move(chargementTheme);
    auto chargementLogo = logoPdf(donnees.boutique.logoUrl, 400, horloge);
    const std::optional<QImage> logo = co_await std::move(chargementLogo);
    const QString titre = QStringLiteral("Comptage du stock du ")
                          + Core::dateFr(donnees.date, Core::FormatDate::ChiffresAHeure);
    // theme and logo stay in this frame until the writer has finished, so the document may refer
    // to them.
    auto doc = document(donnees, theme, logo);
    auto ecriture = ecrirePdf(std::move(doc), titre, donnees.boutique.nom);
    co_return co_await std::move(ecriture);
}

} // namespace Kovalu::Shared::Documents
