/*
 * Produces the two A4 stock documents through one shared coroutine. Each public function passes it
 * a layout function and a title; it awaits the theme and the logo, then runs the layout and the
 * PDF writing together on a background worker. Both layouts walk the same categories, one filling
 * tables with values and totals, the other leaving columns blank for handwriting. They are plain
 * functions that read only their arguments, which lets them run off the calling thread.
 */
#include "shared/documents/etat_stock_pdf.h"

#include "core/utils/dates_fr.h"
#include "shared/documents/blocs_documents.h"
#include "shared/documents/etat_stock_blocs.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/logo_pdf.h"
#include "shared/documents/theme_pdf.h"

#include <algorithm>

namespace Kovalu::Shared::Documents {

namespace {

std::shared_ptr<DocumentPdf> etatStock(const EtatStockDonnees &d, const ThemePdf &theme, const std::optional<QImage> &logo)
{
    auto doc = std::make_shared<DocumentPdf>(theme, FormatPage::a4());
    doc->ajouter(titreDocumentStock(d.boutique, logo, QStringLiteral("ÉTAT DU STOCK"),
                                    QStringLiteral("Au ") + Core::dateFr(d.date, Core::FormatDate::ChiffresAHeure)));
    // Computed once and printed twice, in the key figures and in the closing band, so the two
    // always agree.
    const double valeurAchat = d.valeurAchat();
    doc->ajouter(espace(14));
    doc->ajouter(chiffresCles({
        {QStringLiteral("Produits"), QString::number(d.lignes.size())},
        {QStringLiteral("Articles en rayon"), chiffres(d.nbArticles())},
        {QStringLiteral("Valeur d'achat"), montantPdf(valeurAchat)},
        {QStringLiteral("Valeur de vente"), montantPdf(d.valeurVente())},
    }));
    doc->ajouter(espace(16));

    for (const RayonEtatStock &rayon : d.parCategorie()) {
        doc->ajouter(rubriqueStock(rayon.nom));
        // The four figure columns take 294 points in all, and the product name gets the rest of
        // the width.
        auto tableau = tableauStock({
            {QStringLiteral("Produit"), Largeur::flexible(5), Qt::AlignLeft},
            // Wide enough for its bold title on one line (44 points would break "Quantité").
            {QStringLiteral("Quantité"), Largeur::fixe(56), Qt::AlignRight},
            {QStringLiteral("Prix d'achat"), Largeur::fixe(70), Qt::AlignRight},
            {QStringLiteral("Valeur achat"), Largeur::fixe(84), Qt::AlignRight},
            {QStringLiteral("Valeur vente"), Largeur::fixe(84), Qt::AlignRight},
        });
        // These restart with each category and feed only its total row; the document's own totals
        // come from the data.
        qint64 quantite = 0;
        double achat = 0;
        double vente = 0;
        for (const LigneEtatStock &l : rayon.lignes) {
            // Zero and negative stock are both marked, with a red figure on a pale red row. A
            // negative quantity still counts in the total: 5 and -2 give 3.
            const bool vide = l.quantite <= 0;
            quantite += l.quantite;
            achat += l.valeurAchat();
            vente += l.valeurVente();
            tableau->ligne({{designationPdf(l.nom)},
                            {QString::number(l.quantite), vide ? std::optional(kRougeManque) : std::nullopt, true},
                            {montantPdf(l.prixAchat)},
                            {montantPdf(l.valeurAchat())},
                            {montantPdf(l.valeurVente())}},
                           vide ? std::optional(kFondManque) : std::nullopt);
        }
        // The empty third cell holds the place of the unit price, which has no total, so that the
        // two values stay under their own columns.
        tableau->ligne({{QStringLiteral("Total du rayon"), std::nullopt, true},
                        {QString::number(quantite), std::nullopt, true},
                        {},
                        {montantPdf(achat), std::nullopt, true},
                        {montantPdf(vente), std::nullopt, true}});
        doc->ajouter(tableau);
        doc->ajouter(espace(12));
    }

    // The closing band repeats the purchase value of the whole stock, after the last category or
    // straight after the key figures when there is none.
    const StyleTexte bande{.taille = 10.5, .gras = true, .couleur = Qt::white};
    doc->ajouter(boite(rangee({{paragraphe(QStringLiteral("VALEUR DU STOCK (PRIX D'ACHAT)"), bande), Largeur::flexible()},
                               {paragraphe(montantPdf(valeurAchat), bande, Qt::AlignRight), Largeur::contenu()}}),
                       {.marges = QMarginsF(8, 6, 8, 6), .fond = kVertStock}));
    doc->piedDePage([](int page, int total) { return piedStock(page, total, true); });
    return doc;
}

std::shared_ptr<DocumentPdf> ficheComptage(const EtatStockDonnees &d, const ThemePdf &theme, const std::optional<QImage> &logo)
{
    auto doc = std::make_shared<DocumentPdf>(theme, FormatPage::a4());
    doc->ajouter(titreDocumentStock(d.boutique, logo, QStringLiteral("FICHE DE COMPTAGE"),
                                    QStringLiteral("Imprimée le ") + Core::dateFr(d.date, Core::FormatDate::Chiffres)));
    doc->ajouter(espace(12));
    const StyleTexte aRemplir{.taille = 9.5, .couleur = kTexteCorps};
    doc->ajouter(rangee({{paragraphe(QStringLiteral("Compté par : .............................."), aRemplir), Largeur::flexible()},
                         {paragraphe(QStringLiteral("Date : ......./......./..........."), aRemplir), Largeur::flexible()}}));
    doc->ajouter(espace(14));

    for (const RayonEtatStock &rayon : d.parCategorie()) {
        doc->ajouter(rubriqueStock(rayon.nom));
        auto tableau = tableauStock({
                                        {QStringLiteral("Produit"), Largeur::flexible(5), Qt::AlignLeft},
                                        {QStringLiteral("Code-barres"), Largeur::fixe(110), Qt::AlignLeft},
                                        {QStringLiteral("Compté"), Largeur::fixe(64), Qt::AlignRight},
                                        {QStringLiteral("Remarque"), Largeur::fixe(110), Qt::AlignLeft},
                                    },
                                    9.5);
        // No quantity from the data is printed here, so the person counting does not see the
        // expected figure. A product without a barcode gets an empty cell, and the last two cells
        // are left to be filled in by hand.
        for (const LigneEtatStock &l : rayon.lignes)
            tableau->ligne({{designationPdf(l.nom), kTexteCorps, false, 9.5},
                            {l.codeBarre.value_or(QString()), kTexteSecondaire, false, 8},
                            {QString(), std::nullopt, false, std::nullopt, 20},
                            {QString(), std::nullopt, false, std::nullopt, 20}});
        doc->ajouter(tableau);
        doc->ajouter(espace(12));
    }
    // Passing false leaves the page number alone at the foot of the sheet.
    doc->piedDePage([](int page, int total) { return piedStock(page, total, false); });
    return doc;
}

using MiseEnPage = std::shared_ptr<DocumentPdf> (*)(const EtatStockDonnees &, const ThemePdf &, const std::optional<QImage> &);

// Everything but the clock is taken by value, because the caller's objects may be gone when the
// coroutine resumes. The clock must outlive the task. A new document needs only a function with
// the MiseEnPage signature and a title.
Async::Task<QByteArray> generer(EtatStockDonnees donnees, Async::Clock &horloge, MiseEnPage miseEnPage, QString titre)
{
    auto chargementTheme = themePdfInter();
    const ThemePdf theme = co_await std::move(chargementTheme);
    // The logo address is read here, before the data is moved into the worker's lambda; after that
    // move `donnees` must not be used in this function.
    auto chargementLogo = logoPdf(donnees.boutique.logoUrl, 400, horloge);
    const std::optional<QImage> logo = co_await std::move(chargementLogo);
    // Laid out on the worker with the writing: a large stock's tables are most of the work.
    auto ecriture = Async::runInBackground([donnees = std::move(donnees), theme, logo, miseEnPage, titre] {
        // The lambda owns all that it reads, including the shop name. The document is a temporary
        // that lives until pdf() has returned its bytes.
        return miseEnPage(donnees, theme, logo)->pdf(titre, donnees.boutique.nom);
    });
    co_return co_await std::move(ecriture);
}

} // namespace

Async::Task<QByteArray> genererEtatStockPdf(EtatStockDonnees donnees, Async::Clock &horloge)
{
    // Not a coroutine itself: the data moves straight into the frame of generer, so nothing here
    // has to survive the return. The title given is for the PDF, apart from the capitals printed
    // on the page.
    return generer(std::move(donnees), horloge, &etatStock, QStringLiteral("État du stock"));
}

Async::Task<QByteArray> genererFicheComptagePdf(EtatStockDonnees donnees, Async::Clock &horloge)
{
    return generer(std::move(donnees), horloge, &ficheComptage, QStringLiteral("Fiche de comptage"));
}

} // namespace Kovalu::Shared::Documents
