/*
 * Lays out the A5 note and turns it into PDF bytes. The coroutine first awaits the theme, then the
 * logo and colours, because the layout is synchronous and needs them ready. The layout adds its
 * blocks from the shop block down to the amounts box and returns a shared document, which the
 * coroutine passes on to be written. One flag, `echange`, picks both the title and the footer
 * message.
 */
#include "shared/documents/bon_retour_pdf.h"

#include "core/utils/dates_fr.h"
#include "shared/documents/blocs_documents.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/recu_paiement_pdf.h"
#include "shared/documents/theme_pdf.h"

namespace Kovalu::Shared::Documents {

namespace {

std::shared_ptr<DocumentPdf> document(const BonRetourDonnees &d, const QString &titre, const ThemePdf &theme,
                                      const RessourcesDocument &r)
{
    auto doc = std::make_shared<DocumentPdf>(theme, FormatPage::a5());
    const StyleTexte secondaire{.taille = 9, .couleur = kTexteSecondaire};
    doc->ajouter(blocBoutique(d.boutique, r.logo));
    doc->ajouter(espace(18));
    doc->ajouter(titreA5(titre, r.c.encre));
    doc->ajouter(paragraphe(Core::dateFr(d.date, Core::FormatDate::ChiffresAHeure), secondaire,
                            Qt::AlignHCenter));
    doc->ajouter(paragraphe(QStringLiteral("Vente N° ") + d.numeroVente, secondaire, Qt::AlignHCenter));
    doc->ajouter(espace(14));

    auto lignes = std::make_shared<Tableau>(
        std::vector<ColonneTableau>{{QString(), Largeur::flexible(), Qt::AlignLeft},
                                    {QString(), Largeur::fixe(34), Qt::AlignRight},
                                    {QString(), Largeur::fixe(70), Qt::AlignRight}},
        StyleTableau{.taille = 9, .couleurCorps = kTexteCorps, .marges = QMarginsF(5, 4, 5, 4), .entete = false});
    // One amount a line, in the lines' own order: the loop pairs the two lists by index, and at()
    // throws if this one is shorter.
    const std::vector<double> montants = d.montantsLignes();
    for (qsizetype i = 0; i < d.lignes.size(); ++i)
        lignes->ligne({{designationPdf(d.lignes.at(i).libelle)},
                       {QString::number(d.lignes.at(i).quantite)},
                       {montantPdf(montants.at(std::size_t(i))), std::nullopt, true}});
    doc->ajouter(lignes);
    doc->ajouter(espace(12));

    // The amounts come first; the customer and the author get a row only when nonVide yields a
    // value.
    std::vector<BlocPtr> rangs;
    for (const auto &[libelleMontant, montant] : d.montants())
        rangs.push_back(info(libelleMontant, montantPdf(montant), true));
    if (const auto client = nonVide(d.clientNom))
        rangs.push_back(info(QStringLiteral("Client"), *client));
    if (const auto auteur = nonVide(d.auteur))
        rangs.push_back(info(QStringLiteral("Enregistré par"), *auteur));
    doc->ajouter(boite(colonne(std::move(rangs)), {.marges = QMarginsF(12, 12, 12, 12), .fond = r.c.pale, .rayon = 6}));

    // The footer callback outlives this function, so it captures its own copy of the message.
    const QString message =
        d.echange ? QStringLiteral("Avoir à présenter en caisse lors de votre prochain achat.") : QString();
    doc->piedDePage([message](int, int) { return pied(message); });
    return doc;
}

} // namespace

// The data is taken by value so that it stays in the coroutine frame across the awaits; the clock
// is a reference and must outlive the task.
Async::Task<QByteArray> genererBonRetourPdf(BonRetourDonnees donnees, Async::Clock &horloge)
{
    auto chargementTheme = themePdfInter();
    const ThemePdf theme = co_await std::move(chargementTheme);
    auto chargementRessources = ressourcesDocument(donnees.boutique, horloge);
    const RessourcesDocument ressources = co_await std::move(chargementRessources);
    const QString titre = donnees.echange ? QStringLiteral("BON D'ÉCHANGE") : QStringLiteral("BON DE RETOUR");
    auto ecriture = ecrirePdf(document(donnees, titre, theme, ressources), titre, donnees.boutique.nom);
    co_return co_await std::move(ecriture);
}

} // namespace Kovalu::Shared::Documents
