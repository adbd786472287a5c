/*
 * Lays out the delivery note from small block builders and has it written as PDF bytes. The
 * coroutine at the end loads the theme and the shop's resources, then document() stacks the blocks
 * from the heading down to the signatures. Missing data changes the layout: an absent place or
 * remark gives a ruled line to write on. The afficherPrix switch is read both by the table and by
 * the total block, which take their amounts from the same montantsImprimes() of the data, so that
 * the columns and the totals agree.
 */
#include "shared/documents/bon_livraison_pdf.h"

#include "core/utils/accords.h"
#include "core/utils/dates_fr.h"
#include "shared/documents/blocs_documents.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/montants_imprimes.h"
#include "shared/documents/theme_pdf.h"

namespace Kovalu::Shared::Documents {

namespace {

QString jourLivraison(const QDateTime &date)
{
    return Core::dateFr(date, Core::FormatDate::Chiffres);
}

// A light box with a section label over its content.
BlocPtr encadre(const QString &titre, std::vector<BlocPtr> contenu, const CouleursPdf &c)
{
    std::vector<BlocPtr> blocs{libelle(titre, c), espace(3)};
    for (BlocPtr &b : contenu)
        blocs.push_back(std::move(b));
    return boite(colonne(std::move(blocs)), {.marges = QMarginsF(10, 10, 10, 10), .fond = c.pale, .rayon = 6});
}

// An empty line with only its bottom rule, to be filled in by hand.
BlocPtr aRemplir(qreal hauteur = 18)
{
    // The rule's own 0.8 is taken off the space so that the whole block has the height asked for:
    // 18 gives 17.2 of space and 0.8 of rule.
    return colonne({espace(hauteur - 0.8), trait(0.8, kFiletClair)});
}

// The outlined counterpart of encadre, with the same margins and radius but a border in place of
// the fill; it surrounds the parts meant for handwriting.
BlocPtr cadre(BlocPtr contenu)
{
    return boite(std::move(contenu), {.marges = QMarginsF(10, 10, 10, 10), .cadre = kFiletClair, .epaisseurCadre = 0.8, .rayon = 6});
}

// The label keeps its natural width and the rule takes the rest of the row. Bottom alignment sets
// the rule at the foot of the label, not beside its top.
BlocPtr champSignature(const QString &etiquette)
{
    return colonne({espace(8), rangee({{paragraphe(etiquette, {.taille = 9, .couleur = kTexteSecondaire}), Largeur::contenu()},
                                       {espace(0), Largeur::fixe(6)},
                                       {aRemplir(14), Largeur::flexible()}},
                                      Qt::AlignBottom)});
}

// `reception` changes only the wording, so both boxes hold the same blocks and stay alike side by
// side. The closing space of 46 is the room left for signing.
BlocPtr signature(const QString &titre, bool reception, const CouleursPdf &c)
{
    return cadre(colonne({libelle(titre, c), champSignature(QStringLiteral("Nom")),
                          champSignature(reception ? QStringLiteral("Date de réception") : QStringLiteral("Date")),
                          espace(8),
                          paragraphe(reception ? QStringLiteral("Signature et cachet") : QStringLiteral("Signature"),
                                     {.taille = 9, .couleur = kTexteSecondaire}),
                          espace(46)}));
}

BlocPtr enTete(const BonLivraisonDonnees &d, const RessourcesDocument &r)
{
    const StyleTexte secondaire{.taille = 9, .couleur = kTexteSecondaire};
    std::vector<BlocPtr> titre{
        paragraphe(QStringLiteral("Bon de livraison"), {.taille = 20, .gras = true, .couleur = r.c.encre}, Qt::AlignRight),
        espace(4),
        paragraphe(QStringLiteral("N° ") + d.numeroAffiche(), {.taille = 11, .gras = true}, Qt::AlignRight),
        paragraphe(QStringLiteral("Date : ") + jourLivraison(d.date), secondaire, Qt::AlignRight),
        paragraphe(QStringLiteral("Facture N° ") + numeroFacture(d.numero) + QStringLiteral(" du ") + jourLivraison(d.dateFacture),
                   secondaire, Qt::AlignRight),
    };
    return rangee({{blocBoutique(d.boutique, r.logo), Largeur::flexible()},
                   {espace(0), Largeur::fixe(16)},
                   {colonne(std::move(titre)), Largeur::contenu()}});
}

BlocPtr clientEtLieu(const BonLivraisonDonnees &d, const CouleursPdf &c)
{
    std::vector<BlocPtr> client{
        paragraphe(d.clientNom.value_or(QStringLiteral("Client comptant")), {.taille = 11, .gras = true})};
    if (d.clientTelephone)
        client.push_back(paragraphe(QStringLiteral("Tél. ") + *d.clientTelephone, {.taille = 9, .couleur = kTexteSecondaire}));
    std::vector<BlocPtr> lieu;
    if (d.lieuLivraison)
        lieu.push_back(paragraphe(designationPdf(*d.lieuLivraison, 300), {.taille = 10}));
    else
        lieu.push_back(aRemplir());
    return rangee({{encadre(QStringLiteral("Client"), std::move(client), c), Largeur::flexible()},
                   {espace(0), Largeur::fixe(10)},
                   {encadre(QStringLiteral("Lieu de livraison"), std::move(lieu), c), Largeur::flexible()}});
}

// The packaging wins over the unit, as in BonLivraisonDonnees::totalLivre(). With neither, the
// bare number is printed, whereas the total there counts such lines as "article".
QString texteQuantite(const LigneLivraison &l)
{
    if (!l.conditionnement && !l.unite)
        return QString::number(l.quantite);
    return Core::quantiteLisible(l.quantite, l.conditionnement.value_or(l.unite.value_or(QString())));
}

std::shared_ptr<Tableau> tableauLignes(const BonLivraisonDonnees &d, const CouleursPdf &c)
{
    // The labels and their order repeat BonLivraisonDonnees::colonnes(), which this table doesn't
    // read, so a renamed or added column has to be changed in both places.
    std::vector<ColonneTableau> colonnes{{QStringLiteral("N°"), Largeur::fixe(26), Qt::AlignRight},
                                         {QStringLiteral("Désignation"), Largeur::flexible(), Qt::AlignLeft},
                                         {QStringLiteral("Quantité"), Largeur::fixe(92), Qt::AlignRight}};
    // The same switch adds the two price cells to each row below; the two tests must stay alike or
    // rows and headings would differ in number.
    if (d.afficherPrix) {
        colonnes.push_back({QStringLiteral("Prix unit."), Largeur::fixe(74), Qt::AlignRight});
        colonnes.push_back({QStringLiteral("Montant"), Largeur::fixe(84), Qt::AlignRight});
    }
    auto tableau = std::make_shared<Tableau>(
        std::move(colonnes),
        StyleTableau{.taille = 9.5, .couleurCorps = kTexteCorps, .fondEntete = c.principale, .couleurEntete = c.surPrincipale});
    const std::vector<double> montants = d.montantsImprimes().lignes;
    int rang = 0;
    for (const LigneLivraison &l : d.lignes) {
        CelluleTableau designation{designationPdf(l.designation)};
        // Shows what the packaging holds in base units: 3 cartons with a factor of 12 come to 36.
        // It is left out when the factor is 1, as the count would be the same. The cast comes
        // before the product so that it is computed in 64 bits and cannot overflow an int.
        if (l.conditionnement && l.facteur > 1 && l.unite)
            designation.detail = Fragment{QStringLiteral("soit ") + Core::quantiteLisible(qint64(l.facteur) * l.quantite, *l.unite),
                                          {.taille = 8, .couleur = kTexteSecondaire}};
        std::vector<CelluleTableau> cellules{{QString::number(++rang), kTexteSecondaire},
                                             std::move(designation),
                                             {texteQuantite(l), std::nullopt, true}};
        if (d.afficherPrix) {
            cellules.push_back({prixUnitairePdf(l.prixUnitaire)});
            // rang was already raised for the number cell, so rang - 1 is this line's index: the
            // first line prints 1 and reads amount 0.
            cellules.push_back({montantPdf(montants.at(std::size_t(rang - 1))), std::nullopt, true});
        }
        tableau->ligne(std::move(cellules));
    }
    return tableau;
}

BlocPtr totalLivre(const BonLivraisonDonnees &d, const CouleursPdf &c)
{
    const StyleTexte corps{.taille = 9.5, .couleur = kTexteCorps};
    StyleTexte gras = corps;
    gras.gras = true;
    std::vector<Cellule> cellules{
        {paragraphe(QList<Fragment>{{QStringLiteral("Total livré : "), corps}, {d.totalLivre(), gras}}), Largeur::flexible()}};
    if (d.afficherPrix) {
        const StyleTexte fort{.taille = 10, .gras = true, .couleur = c.surPrincipale};
        const MontantsImprimes montants = d.montantsImprimes();
        std::vector<BlocPtr> totaux;
        // The breakdown appears only when something lies between the lines and the total: articles
        // of 8000 and a discount of -500 lead to 7500. Without adjustments, an invoice's lines
        // already add up to its total and the subtotal would repeat it.
        if (!d.ajustements.isEmpty()) {
            totaux.push_back(ligneTotal(QStringLiteral("Total des articles"), montantPdf(montants.totalLignes), c));
            // Labels come from the data and amounts from the rounded result, matched by index, so
            // both lists must keep the same order.
            for (qsizetype i = 0; i < d.ajustements.size(); ++i)
                totaux.push_back(ligneTotal(designationPdf(d.ajustements.at(i).libelle), montantPdf(montants.ajustements.at(std::size_t(i))), c));
        }
        totaux.push_back(boite(rangee({{paragraphe(QStringLiteral("Total de la facture"), fort), Largeur::flexible()},
                                       {paragraphe(montantPdf(montants.total), fort, Qt::AlignRight), Largeur::contenu()}}),
                               {.marges = QMarginsF(8, 5, 8, 5), .fond = c.principale}));
        cellules.push_back({colonne(std::move(totaux)), Largeur::fixe(220)});
    }
    return rangee(std::move(cellules));
}

BlocPtr observations(const BonLivraisonDonnees &d, const CouleursPdf &c)
{
    // A typed remark is followed by one ruled line for additions by hand; without a remark there
    // are two ruled lines.
    std::vector<BlocPtr> blocs{libelle(QStringLiteral("Observations"), c), espace(3)};
    if (d.observations)
        blocs.push_back(paragraphe(designationPdf(*d.observations, 1000), {.taille = 9.5}));
    else
        blocs.push_back(aRemplir());
    blocs.push_back(aRemplir());
    return cadre(colonne(std::move(blocs)));
}

std::shared_ptr<DocumentPdf> document(const BonLivraisonDonnees &d, const ThemePdf &theme, const RessourcesDocument &r)
{
    auto doc = std::make_shared<DocumentPdf>(theme, FormatPage::a4());
    doc->ajouter(enTete(d, r));
    doc->ajouter(filetEntete(r.c));
    doc->ajouter(clientEtLieu(d, r.c));
    doc->ajouter(espace(16));
    doc->ajouter(tableauLignes(d, r.c));
    doc->ajouter(espace(8));
    doc->ajouter(totalLivre(d, r.c));
    doc->ajouter(espace(16));
    doc->ajouter(observations(d, r.c));
    doc->ajouter(espace(16));
    doc->ajouter(rangee({{signature(QStringLiteral("Livré par"), false, r.c), Largeur::flexible()},
                         {espace(0), Largeur::fixe(12)},
                         {signature(QStringLiteral("Reçu par"), true, r.c), Largeur::flexible()}}));
    // The callback captures nothing and so depends on no local of this function once the document
    // has been returned.
    doc->piedDePage([](int, int) {
        return pied(QStringLiteral(
            "Vérifiez la marchandise à la réception et notez toute réserve sur ce bon avant de signer."));
    });
    return doc;
}

} // namespace

// The data is taken by value and stays alive while the task is suspended; the clock is only
// referenced and must outlive it.
Async::Task<QByteArray> genererBonLivraisonPdf(BonLivraisonDonnees donnees, Async::Clock &horloge)
{
    auto chargementTheme = themePdfInter();
    const ThemePdf theme = co_await std::move(chargementTheme);
    auto chargementRessources = ressourcesDocument(donnees.boutique, horloge);
    const RessourcesDocument ressources = co_await std::move(chargementRessources);
    const QString titre = QStringLiteral("Bon de livraison ") + donnees.numeroAffiche();
    auto ecriture = ecrirePdf(document(donnees, theme, ressources), titre, donnees.boutique.nom);
    co_return co_await std::move(ecriture);
}

} // namespace Kovalu::Shared::Documents
