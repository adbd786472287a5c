/*
 * Supplies the building blocks shared by printed documents and the steps around them. The shop's
 * logo and colours are resolved first, and the palette that comes out feeds the blocks that take
 * colours; the finished document is then turned into bytes in the background. The block functions
 * keep no state: each returns a new block for the caller to place.
 */
#include "shared/documents/blocs_documents.h"

#include "shared/amount_text.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/logo_pdf.h"
#include "shared/images/telecharger_image.h"

#include <QDebug>

#include <cmath>

namespace Kovalu::Shared::Documents {

namespace {

// Reads a packed 0xRRGGBB number: 0x1F2A22 gives 31, 42, 34. Bits above the lowest 24 are dropped,
// so the colour comes out opaque.
QColor pdf(Couleur x)
{
    return QColor((x >> 16) & 0xFF, (x >> 8) & 0xFF, x & 0xFF);
}

} // namespace

CouleursPdf CouleursPdf::depuis(const PaletteDocument &palette)
{
    return {pdf(palette.principale), pdf(palette.surPrincipale), pdf(palette.encre), pdf(palette.pale),
            pdf(palette.filet)};
}

Async::Task<RessourcesDocument> ressourcesDocument(EnteteBoutique entete, Async::Clock &horloge)
{
    // `montre` is the logo to print. When it is missing and no main colour is chosen, logoMarque
    // is fetched instead, but only to draw colours from it; it is never printed.
    const std::optional<QString> montre = nonVide(entete.logoUrl);
    std::optional<QString> source = montre;
    if (!source && !entete.couleurPrincipale)
        source = nonVide(entete.logoMarque);

    std::optional<QByteArray> octets;
    if (source) {
        try {
            auto telechargement = Images::telechargerImage(*source, horloge);
            octets = co_await std::move(telechargement);
        } catch (const std::exception &e) {
            // A failed download is only logged: `octets` stays empty, and the document goes on
            // without a logo or colours taken from one.
            qDebug() << "Logo du document indisponible :" << *source << e.what();
        }
    }

    RessourcesDocument ressources;
    if (montre && octets) {
        // Decoding and re-encoding a large upload would hold the interface for a while.
        const QByteArray telecharge = *octets;
        // The task captures its own copy of the bytes because it runs outside this coroutine. If
        // the reduction gives nothing, the original bytes are decoded instead.
        auto reduction = Async::runInBackground([telecharge] {
            const std::optional<QByteArray> reduit = reduireImagePng(telecharge, 400);
            return QImage::fromData(reduit.value_or(telecharge));
        });
        const QImage image = co_await std::move(reduction);
        // Bytes that do not decode to an image leave the logo unset, so blocBoutique() lays out
        // the text alone.
        if (!image.isNull())
            ressources.logo = image;
    }
    std::optional<CouleursLogo> couleursLogo;
    // A chosen main colour makes the analysis pointless, even when a logo was downloaded for
    // printing.
    if (!entete.couleurPrincipale && octets) {
        auto analyse = couleursDuLogoOctets(*octets, source);
        couleursLogo = co_await std::move(analyse);
    }
    ressources.c = CouleursPdf::depuis(
        PaletteDocument::choisir(couleursLogo, entete.couleurPrincipale, entete.couleurSecondaire));
    co_return ressources;
}

QString montantPdf(double montant)
{
    return AmountText::format(montant, true);
}

QString prixUnitairePdf(std::optional<double> prix)
{
    return prix ? AmountText::prixUnitaire(*prix) : QString();
}

BlocPtr blocBoutique(const EnteteBoutique &entete, const std::optional<QImage> &logo)
{
    const StyleTexte secondaire{.taille = 8.5, .couleur = kTexteSecondaire};
    std::vector<BlocPtr> lignes{paragraphe(entete.nom, {.taille = 16, .gras = true, .couleur = kTexteCorps}),
                                espace(3)};
    for (const QString &ligne : entete.enteteLignes)
        lignes.push_back(paragraphe(ligne, secondaire));
    if (const auto adresse = nonVide(entete.adresse))
        lignes.push_back(paragraphe(*adresse, secondaire));
    if (const auto telephone = nonVide(entete.telephone))
        lignes.push_back(paragraphe(QStringLiteral("Tél. ") + *telephone, secondaire));

    std::vector<Cellule> cellules;
    // The logo and its gap are added together, so the text starts 64 + 12 = 76 points in, or at
    // the left edge when there is no logo.
    if (logo && !logo->isNull()) {
        cellules.push_back({image(*logo, QSizeF(64, 64)), Largeur::fixe(64)});
        cellules.push_back({espace(0), Largeur::fixe(12)});
    }
    cellules.push_back({colonne(std::move(lignes)), Largeur::flexible()});
    return rangee(std::move(cellules));
}

BlocPtr filetEntete(const CouleursPdf &c)
{
    return colonne({espace(14), trait(2, c.filet), espace(14)});
}

BlocPtr libelle(const QString &texte, const CouleursPdf &c)
{
    return paragraphe(texte, {.taille = 8.5, .gras = true, .couleur = c.encre});
}

BlocPtr ligneTotal(const QString &libelle, const QString &montant, const CouleursPdf &c, bool fort)
{
    const StyleTexte styleLibelle = fort ? StyleTexte{.taille = 11, .gras = true, .couleur = c.surPrincipale}
                                         : StyleTexte{.taille = 9.5, .couleur = kTexteCorps};
    // The amount copies the label's style to keep its size and colour on both kinds of row, and is
    // bold even where the label is not.
    StyleTexte styleMontant = styleLibelle;
    styleMontant.gras = true;
    StyleBoite style{.marges = QMarginsF(8, 5, 8, 5)};
    if (fort)
        style.fond = c.principale;
    return boite(rangee({{paragraphe(libelle, styleLibelle), Largeur::flexible()},
                         {paragraphe(montant, styleMontant, Qt::AlignRight), Largeur::contenu()}}),
                 style);
}

BlocPtr pied(const QString &message)
{
    std::vector<BlocPtr> blocs{trait(0.8, kFiletClair, 16)};
    // A message made only of blanks is treated as absent and leaves no empty line.
    if (const QString propre = message.trimmed(); !propre.isEmpty())
        blocs.push_back(paragraphe(propre, {.taille = 9, .couleur = kTexteCorps}, Qt::AlignHCenter));
    blocs.push_back(espace(2));
    blocs.push_back(paragraphe(QStringLiteral("Document établi avec Kovalu"), {.taille = 7, .couleur = kTexteSecondaire},
                               Qt::AlignHCenter));
    return colonne(std::move(blocs));
}

Async::Task<QByteArray> ecrirePdf(std::shared_ptr<DocumentPdf> document, QString titre, QString auteur)
{
    // The shared pointer captured by the task keeps the document alive until it is written, even
    // if the caller lets go of its own. The document is shared, not copied, so it must not be
    // changed before the task completes.
    auto ecriture = Async::runInBackground([document, titre, auteur] { return document->pdf(titre, auteur); });
    co_return co_await std::move(ecriture);
}

} // namespace Kovalu::Shared::Documents
