/*
 * Lays out an invoice or a quote as a stack of blocks and has it written as a PDF.
 * genererFacturePdf first waits for the theme, then for the header resources, and only then builds
 * the whole document in printing order without suspending. A validity date in the record switches
 * the wording and drops the payment rows. The lines table and the totals read the same set of
 * rounded figures, computed once, so they cannot disagree.
 */
#include "shared/documents/facture_pdf.h"

#include "core/utils/dates_fr.h"
#include "shared/documents/blocs_documents.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/montants_imprimes.h"
#include "shared/documents/theme_pdf.h"
#include "shared/impression/montant_en_lettres.h"
#include "shared/modes_paiement.h"

#include <algorithm>
#include <cmath>

namespace Kovalu::Shared::Documents {

namespace {

// Lays out three columns: the shop block takes the width left over, a gap of 16 follows, and the
// right-aligned title column is as wide as its text.
BlocPtr enTete(const FactureDonnees &d, const RessourcesDocument &r)
{
    const bool devis = d.estDevis();
    std::vector<BlocPtr> titre{
        paragraphe(devis ? QStringLiteral("Devis") : QStringLiteral("Facture"), {.taille = 24, .gras = true, .couleur = r.c.encre},
                   Qt::AlignRight),
        espace(4),
        paragraphe(QStringLiteral("N° ") + d.numeroAffiche(), {.taille = 11, .gras = true}, Qt::AlignRight),
        paragraphe(Core::dateFr(d.date, Core::FormatDate::ChiffresAHeure),
                   {.taille = 9, .couleur = kTexteSecondaire}, Qt::AlignRight),
    };
    if (devis) {
        // estDevis() is exactly the test that dateValidite holds a value, so it can be
        // dereferenced here.
        titre.push_back(paragraphe(QStringLiteral("Valable jusqu'au ")
                                       + Core::dateFr(*d.dateValidite, Core::FormatDate::Chiffres),
                                   {.taille = 9, .gras = true, .couleur = r.c.encre}, Qt::AlignRight));
        titre.push_back(
            paragraphe(QStringLiteral("Devis (facture proforma)"), {.taille = 8, .couleur = kTexteSecondaire}, Qt::AlignRight));
    }
    return rangee({{blocBoutique(d.boutique, r.logo), Largeur::flexible()},
                   {espace(0), Largeur::fixe(16)},
                   {colonne(std::move(titre)), Largeur::contenu()}});
}

BlocPtr boiteClient(const FactureDonnees &d, const CouleursPdf &c)
{
    // A name made only of spaces counts as none and prints as "Client comptant". That fallback
    // serves invoices, since document() leaves the box out of a quote without a name.
    const auto nom = nonVide(d.clientNom);
    std::vector<BlocPtr> contenu{libelle(d.estDevis() ? QStringLiteral("Établi pour") : QStringLiteral("Facturé à"), c),
                                 espace(3),
                                 paragraphe(nom.value_or(QStringLiteral("Client comptant")), {.taille = 11, .gras = true})};
    if (const auto telephone = nonVide(d.clientTelephone))
        contenu.push_back(paragraphe(QStringLiteral("Tél. ") + *telephone, {.taille = 9, .couleur = kTexteSecondaire}));
    return boite(colonne(std::move(contenu)), {.marges = QMarginsF(10, 10, 10, 10), .fond = c.pale, .rayon = 6});
}

// `m` must come from the same record as `d`: row i pairs the line's texts with the rounded amount
// at index i.
std::shared_ptr<Tableau> tableauLignes(const FactureDonnees &d, const MontantsImprimes &m, const CouleursPdf &c)
{
    auto tableau = std::make_shared<Tableau>(
        std::vector<ColonneTableau>{{QStringLiteral("Désignation"), Largeur::flexible(), Qt::AlignLeft},
                                    {QStringLiteral("Qté"), Largeur::fixe(40), Qt::AlignRight},
                                    {QStringLiteral("Prix unit."), Largeur::fixe(80), Qt::AlignRight},
                                    {QStringLiteral("Montant"), Largeur::fixe(90), Qt::AlignRight}},
        StyleTableau{.taille = 9.5, .couleurCorps = kTexteCorps, .fondEntete = c.principale, .couleurEntete = c.surPrincipale});
    for (qsizetype i = 0; i < d.lignes.size(); ++i) {
        const LigneDocument &ligne = d.lignes.at(i);
        const std::optional<QColor> couleur = ligne.negatif ? std::optional<QColor>(c.encre) : std::nullopt;
        // A line without a quantity keeps an empty cell, so the columns stay aligned. The amount
        // is the rounded one from `m`, not ligne.montant, so that the printed rows match the
        // printed total.
        tableau->ligne({{designationPdf(ligne.designation), couleur},
                        {ligne.quantite ? QString::number(*ligne.quantite) : QString()},
                        {prixUnitairePdf(ligne.prixUnitaire)},
                        {montantPdf(m.lignes.at(std::size_t(i))), couleur, true}});
    }
    return tableau;
}

BlocPtr totaux(const FactureDonnees &d, const MontantsImprimes &m, const CouleursPdf &c)
{
    // A discount row is shown when it prints a franc or more: the rows then add up to the total.
    const double remise = m.ajustements.at(0);
    // Both adjustments arrive negative and print with their sign. A loyalty reduction in the
    // record keeps its row even when its printed figure comes out at 0.
    const double fidelite = m.ajustements.at(1);
    const bool avecFidelite = d.fidelite > 0 || fidelite != 0;
    std::vector<BlocPtr> lignes;
    // The amount before reduction is useful only when a reduction row follows it; without one, the
    // total stands alone.
    if (remise != 0 || avecFidelite)
        lignes.push_back(ligneTotal(QStringLiteral("Avant réduction"), montantPdf(d.sousTotal), c));
    if (remise != 0)
        lignes.push_back(ligneTotal(d.libelleRemise(), montantPdf(remise), c));
    if (avecFidelite)
        lignes.push_back(ligneTotal(QStringLiteral("Fidélité"), montantPdf(fidelite), c));
    // "À PAYER" is kept for sales settled at once: a quote asks for no payment, and a credit sale
    // states what is due in its own row below.
    const QString libelleTotal =
        d.estDevis() || d.estCredit() ? QStringLiteral("TOTAL") : QStringLiteral("TOTAL À PAYER");
    lignes.push_back(ligneTotal(libelleTotal, montantPdf(m.total), c, true));
    if (!d.estDevis()) {
        if (d.estCredit()) {
            if (d.acompte > 0)
                lignes.push_back(ligneTotal(QStringLiteral("Déjà payé"), montantPdf(d.acompte), c));
            // With a total of 10000 and 4000 already paid, 6000 remains; a deposit above the total
            // prints 0, not a negative amount.
            lignes.push_back(ligneTotal(QStringLiteral("Reste à payer"), montantPdf(std::max(0.0, d.total - d.acompte)), c));
        }
        if (d.avoir > 0) {
            // The voucher prints as a deduction: a total of 10000 with a voucher of 3000 gives a
            // row of -3000, then "Payé" at 7000. A credit sale gets no "Payé" row.
            lignes.push_back(ligneTotal(QStringLiteral("Bon d'échange"), montantPdf(-d.avoir), c));
            if (!d.estCredit())
                lignes.push_back(ligneTotal(QStringLiteral("Payé"), montantPdf(std::max(0.0, d.total - d.avoir)), c));
        }
    }
    // The empty flexible column takes the spare width and pushes the totals, 220 wide, to the
    // right edge.
    return rangee({{espace(0), Largeur::flexible()}, {colonne(std::move(lignes)), Largeur::fixe(220)}});
}

std::shared_ptr<DocumentPdf> document(const FactureDonnees &d, const ThemePdf &theme, const RessourcesDocument &r)
{
    const bool devis = d.estDevis();
    auto doc = std::make_shared<DocumentPdf>(theme, FormatPage::a4());
    doc->ajouter(enTete(d, r));
    doc->ajouter(filetEntete(r.c));
    // An invoice always has its customer box, with or without a name; a quote has it only when a
    // name was given.
    if (!devis || nonVide(d.clientNom)) {
        doc->ajouter(boiteClient(d, r.c));
        doc->ajouter(espace(16));
    }
    // Computed once and handed to both the table and the totals, which must show the same
    // rounding.
    const MontantsImprimes montants = d.montantsImprimes();
    doc->ajouter(tableauLignes(d, montants, r.c));
    doc->ajouter(espace(12));
    doc->ajouter(totaux(d, montants, r.c));
    doc->ajouter(espace(18));
    const StyleTexte corps{.taille = 9.5, .couleur = kTexteCorps};
    StyleTexte gras = corps;
    gras.gras = true;
    // The sentence is split into fragments so that only the amount in words is bold while the text
    // still wraps as one paragraph.
    doc->ajouter(paragraphe(
        QList<Fragment>{{devis ? QStringLiteral("Arrêté le présent devis à la somme de : ")
                               : QStringLiteral("Arrêtée la présente facture à la somme de : "),
                         corps},
                        {Impression::montantEnLettresFcfa(d.total), gras},
                        {QStringLiteral("."), corps}}));
    doc->ajouter(espace(10));
    if (!devis)
        doc->ajouter(paragraphe(QStringLiteral("Payé par : ") + libelleModePaiement(d.modePaiement, ModeInconnu::TelQuel), {.taille = 9.5}));
    if (const auto vendeur = nonVide(d.vendeur))
        doc->ajouter(paragraphe(QStringLiteral("Vendeur : ") + *vendeur, {.taille = 9.5, .couleur = kTexteSecondaire}));
    if (const auto note = nonVide(d.note)) {
        doc->ajouter(espace(10));
        // designationPdf folds the remark's line breaks into single spaces, cuts it beyond 1000
        // characters and splits very long words so that they can wrap.
        doc->ajouter(paragraphe(QStringLiteral("Remarque : ") + designationPdf(*note, 1000), {.taille = 9.5}));
    }
    const QString message = devis ? QStringLiteral("Merci de votre confiance. Ce devis ne vaut pas facture.")
                                  : d.boutique.piedMessage.value_or(QString());
    // The lambda holds its own copy of the message, because the returned document outlives this
    // function's locals.
    doc->piedDePage([message](int, int) { return pied(message); });
    return doc;
}

} // namespace

// The record is taken by value so that it lives in the coroutine across the waits. The clock is
// only referenced, so the caller must keep it alive until the task ends.
Async::Task<QByteArray> genererFacturePdf(FactureDonnees donnees, Async::Clock &horloge)
{
    auto chargementTheme = themePdfInter();
    const ThemePdf theme = co_await std::move(chargementTheme);
    auto chargementRessources = ressourcesDocument(donnees.boutique, horloge);
    const RessourcesDocument ressources = co_await std::move(chargementRessources);
    const QString titre = (donnees.estDevis() ? QStringLiteral("Devis ") : QStringLiteral("Facture ")) + donnees.numeroAffiche();
    auto ecriture = ecrirePdf(document(donnees, theme, ressources), titre, donnees.boutique.nom);
    co_return co_await std::move(ecriture);
}

} // namespace Kovalu::Shared::Documents
