/*
 * Lays out one payment on an A5 page and returns the PDF's bytes. The customer and supplier
 * versions share the same layout; estClient switches only the wording. The entry point awaits the
 * typeface, then the shop's resources (logo and colours), builds the document in one synchronous
 * step and awaits the writer.
 */
#include "shared/documents/recu_paiement_pdf.h"

#include "core/utils/dates_fr.h"
#include "shared/documents/blocs_documents.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/theme_pdf.h"
#include "shared/impression/montant_en_lettres.h"

namespace Kovalu::Shared::Documents {

// The value takes the width of its content and the label gets what is left; the fixed 8 keeps them
// apart when both are long. Vertical centring lines up a 10-point label with a 12-point value.
BlocPtr info(const QString &libelle, const QString &valeur, bool fort)
{
    const StyleTexte styleValeur = fort ? StyleTexte{.taille = 12, .gras = true} : StyleTexte{.taille = 10};
    return boite(rangee({{paragraphe(libelle, {.taille = 10, .couleur = kTexteSecondaire}), Largeur::flexible()},
                         {espace(0), Largeur::fixe(8)},
                         {paragraphe(valeur, styleValeur, Qt::AlignRight), Largeur::contenu()}},
                        Qt::AlignVCenter),
                 {.marges = QMarginsF(0, 3, 0, 3)});
}

BlocPtr titreA5(const QString &titre, const QColor &encre)
{
    return paragraphe(titre, {.taille = 16, .gras = true, .couleur = encre, .espacement = 1.2}, Qt::AlignHCenter);
}

namespace {

std::shared_ptr<DocumentPdf> document(const RecuPaiementDonnees &d, const QString &titre, const ThemePdf &theme,
                                      const RessourcesDocument &r)
{
    auto doc = std::make_shared<DocumentPdf>(theme, FormatPage::a5());
    doc->ajouter(blocBoutique(d.boutique, r.logo));
    doc->ajouter(espace(18));
    doc->ajouter(titreA5(titre, r.c.encre));
    doc->ajouter(paragraphe(Core::dateFr(d.date, Core::FormatDate::ChiffresAHeure),
                            {.taille = 9, .couleur = kTexteSecondaire}, Qt::AlignHCenter));
    doc->ajouter(espace(16));

    // Name and amount are always present; the reason and the author get a row only when they have
    // text.
    std::vector<BlocPtr> rangs{
        info(d.estClient ? QStringLiteral("Reçu de") : QStringLiteral("Versé à"), d.nom, true),
        info(QStringLiteral("Montant"), montantPdf(d.montant), true),
    };
    if (const auto motif = nonVide(d.motif))
        rangs.push_back(info(QStringLiteral("Motif"), *motif));
    // Only a balance above 0 is printed as an amount: 1500 shows the sum, while 0 and -200 both
    // read "Soldé".
    rangs.push_back(info(d.estClient ? QStringLiteral("Reste à payer") : QStringLiteral("Reste à verser"),
                         d.reste > 0 ? montantPdf(d.reste) : QStringLiteral("Soldé")));
    if (const auto auteur = nonVide(d.auteur))
        rangs.push_back(info(QStringLiteral("Enregistré par"), *auteur));
    // rangs is moved from here, so every row has to be pushed before this point.
    doc->ajouter(boite(colonne(std::move(rangs)), {.marges = QMarginsF(12, 12, 12, 12), .fond = r.c.pale, .rayon = 6}));

    doc->ajouter(espace(12));
    doc->ajouter(paragraphe(QStringLiteral("Soit ") + Impression::montantEnLettresFrancs(d.montant) + QStringLiteral("."),
                            {.taille = 9.5}));
    // The footer sits at the foot of the page, below whatever space the body leaves.
    const QString message = d.estClient ? QStringLiteral("Merci pour votre paiement.") : QString();
    // The message is captured by value because the document keeps this function after the local
    // variable is gone. A supplier's voucher passes an empty message.
    doc->piedDePage([message](int, int) { return pied(message); });
    return doc;
}

} // namespace

// Owning donnees keeps the payment alive across the awaits even if the caller passed a temporary.
// The same title goes on the page and to the writer.
Async::Task<QByteArray> genererRecuPaiementPdf(RecuPaiementDonnees donnees, Async::Clock &horloge)
{
    auto chargementTheme = themePdfInter();
    const ThemePdf theme = co_await std::move(chargementTheme);
    auto chargementRessources = ressourcesDocument(donnees.boutique, horloge);
    const RessourcesDocument ressources = co_await std::move(chargementRessources);
    const QString titre = donnees.estClient ? QStringLiteral("REÇU DE PAIEMENT") : QStringLiteral("BON DE PAIEMENT");
    auto ecriture = ecrirePdf(document(donnees, titre, theme, ressources), titre, donnees.boutique.nom);
    co_return co_await std::move(ecriture);
}

} // namespace Kovalu::Shared::Documents
