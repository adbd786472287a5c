/*
 * Lays out kitchen slips, quick-sale slips and bills as lines for the thermal printer, and prints
 * the kitchen ones. Each layout function returns its lines without printing; imprimerBon splits an
 * order's lines between the kitchen and bar printers, lays out each group and records which line
 * ids came out and the first error. reimprimerBon passes that result through issueReimpression to
 * choose the message shown on screen. Long texts are wrapped by decouperEn, whose width is the
 * paper's, less the mark when sousSaMarque calls it.
 */
#include "features/restaurant/bons.h"

#include "core/utils/arrondi.h"
#include "core/utils/dates_fr.h"
#include "framework/ui/lifetime_of.h"
#include "shared/documents/formats_pdf.h"
#include "shared/documents/montants_imprimes.h"
#include "shared/app_snackbar.h"
#include "shared/impression/texte_ticket.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>

namespace Kovalu::Restaurant {

namespace Imp = Shared::Impression;

namespace {

constexpr int kColonnes = Imp::kColonnesTicket;

LigneThermique centre(const QString &texte, bool gras = false)
{
    return {.texte = texte, .align = Imp::AlignementTicket::Centre, .gras = gras};
}

LigneThermique gauche(const QString &texte, bool gras = false)
{
    return {.texte = texte, .gras = gras};
}

// Fills the paper's whole width with the one sign, so rules follow kColonnes if it changes.
LigneThermique regle(QChar signe)
{
    return gauche(QString(kColonnes, signe));
}

QString heure(const QDateTime &maintenant)
{
    return Core::dateFr(maintenant, Core::FormatDate::Heure);
}

// What the cook must read whole (a dish, an option, a note): the mark on the first line, the rest
// of the words lined up under the first one, each line within the paper's width. An empty text
// still prints its mark when `marqueSeule` is set.
QList<LigneThermique> sousSaMarque(const QString &marque, const QString &texte, bool gras, bool marqueSeule = true)
{
    QList<LigneThermique> lignes;
    QString debut = marque;
    // The mark takes its room out of the width: on 32 columns, "2 x " leaves 28 characters for the
    // text and "12 x " leaves 27. simplified() first joins a text typed on several lines into one
    // run of words.
    for (const QString &morceau : decouperEn(Imp::texteImprimable(texte.simplified()), kColonnes - int(marque.size()))) {
        lignes << gauche(debut + morceau, gras);
        // From the second line on, spaces of the mark's length replace it, which keeps the words
        // aligned.
        debut = QString(marque.size(), u' ');
    }
    if (lignes.isEmpty() && marqueSeule) {
        // Without text the separating spaces at the end are dropped: "2 x " prints as "2 x".
        QString seule = marque;
        while (seule.endsWith(u' '))
            seule.chop(1);
        lignes << gauche(seule, gras);
    }
    return lignes;
}

// The final space belongs to the mark, so it both separates the dish from the quantity and counts
// in the indentation.
QString marqueQuantite(qint64 quantite)
{
    return QStringLiteral("%1 x ").arg(quantite);
}

} // namespace

QList<LigneThermique> lignesBonCuisine(const std::vector<Local::LocalLigneCommande> &lignes,
                                       const CommandeAvecLignes &commande, bool reimpression, const QString &titre,
                                       const QDateTime &maintenant)
{
    QList<LigneThermique> bon{centre(titre.toUpper(), true)};
    if (reimpression)
        bon << centre(QStringLiteral("* REIMPRESSION *"), true);
    // The time is always there; the guests are left out at 0 and the server's name when empty, so
    // no stray separator is printed.
    QStringList entete{heure(maintenant)};
    if (commande.commande().couverts >= 1)
        entete << QStringLiteral("%1 couv.").arg(commande.commande().couverts);
    if (!commande.commande().serveurNom.isEmpty())
        entete << commande.commande().serveurNom;
    bon << centre(entete.join(QStringLiteral(" · "))) << regle(u'=');
    // Kitchen lines come first, then bar lines, whatever their sequence in `lignes`. A new post
    // must be added to this list for its lines to appear on the slip.
    for (const QString poste : {QStringLiteral("CUISINE"), QStringLiteral("BAR")}) {
        bool titrePoste = false;
        for (const Local::LocalLigneCommande &ligne : lignes) {
            if (ligne.poste != poste)
                continue;
            // The heading is printed with the first line found, so a post without lines gets none.
            if (!titrePoste) {
                bon << gauche(QStringLiteral("-- %1 --").arg(poste), true);
                titrePoste = true;
            }
            bon << sousSaMarque(marqueQuantite(ligne.quantite), ligne.nom, true);
            for (const Remote::OptionChoisie &option : Remote::OptionChoisie::lire(ligne.optionsJson))
                bon << sousSaMarque(QStringLiteral("   + "), option.nom, false);
            // `marqueSeule` is false here: a line without a note must not print a lone ">".
            bon << sousSaMarque(QStringLiteral("   > "), ligne.note, false, false);
        }
    }
    bon << regle(u'=');
    return bon;
}

// Printer failures do not throw; they are returned in the result beside the ids that were printed,
// so the caller can tell a partial slip from a failed one. Empty `lignes` print nothing and give
// no error.
QCoro::Task<BonImprime> imprimerBon(std::shared_ptr<Imp::ThermalPrintService> service,
                                    std::vector<Local::LocalLigneCommande> lignes, CommandeAvecLignes commande,
                                    QString titre, QDateTime maintenant, bool reimpression)
{
    auto question = service->aUneImprimanteBar();
    const bool bar = co_await std::move(question);
    std::vector<std::pair<bool, std::vector<Local::LocalLigneCommande>>> groupes;
    if (bar) {
        std::vector<Local::LocalLigneCommande> cuisine;
        std::vector<Local::LocalLigneCommande> boissons;
        // Only BAR goes to the second group; every other post stays with the kitchen.
        for (const Local::LocalLigneCommande &ligne : lignes)
            (ligne.poste == QLatin1String("BAR") ? boissons : cuisine).push_back(ligne);
        groupes.emplace_back(false, std::move(cuisine));
        groupes.emplace_back(true, std::move(boissons));
    } else {
        // Without a bar printer everything goes out as one slip, where lignesBonCuisine still
        // separates the two posts.
        groupes.emplace_back(false, lignes);
    }
    BonImprime resultat;
    // Each group is printed on its own, so a failure at the kitchen printer does not keep the
    // drinks from being printed.
    for (const auto &[versBar, groupe] : groupes) {
        if (groupe.empty())
            continue;
        QList<LigneThermique> bon = lignesBonCuisine(groupe, commande, reimpression, titre, maintenant);
        try {
            auto impression = service->imprimer(std::move(bon), versBar);
            co_await std::move(impression);
            // Reached only once the print has finished without throwing, so the ids of a failed
            // group stay out of `imprimees`.
            for (const Local::LocalLigneCommande &ligne : groupe)
                resultat.imprimees << ligne.id;
        } catch (const Imp::ImprimanteIndisponibleException &erreur) {
            // The first error is kept: if both printers fail, the kitchen's message is the one
            // reported.
            if (!resultat.erreur)
                resultat.erreur = erreur;
        } catch (const Async::Cancelled &) {
            // Must stay ahead of the catch-all, which would otherwise turn a cancellation into a
            // printer error and go on to the next group.
            throw;
        } catch (...) {
            if (!resultat.erreur)
                resultat.erreur = Imp::ImprimanteIndisponibleException(kMessageImprimanteInjoignable);
        }
    }
    co_return resultat;
}

// An error alone does not mean failure: if the kitchen slip came out and the bar printer did not
// answer, ids are present beside the error and the outcome is Partielle.
IssueReimpression issueReimpression(const BonImprime &bon)
{
    if (!bon.erreur)
        return {.genre = IssueReimpression::Genre::Succes, .message = QStringLiteral("Bon réimprimé.")};
    if (!bon.imprimees.isEmpty())
        return {.genre = IssueReimpression::Genre::Partielle,
                .message = QStringLiteral("Une partie du bon est sortie. ") + bon.erreur->message()};
    return {.genre = IssueReimpression::Genre::Echec, .message = bon.erreur->message()};
}

QCoro::Task<void> reimprimerBon(QWidget *ecran, std::shared_ptr<Imp::ThermalPrintService> service,
                                CommandeAvecLignes commande, std::vector<Local::LocalLigneCommande> lignes,
                                QString titre, QDateTime maintenant)
{
    // An empty list would print nothing, report no error and so be announced as a successful
    // reprint.
    if (lignes.empty())
        co_return;
    // The screen may close while the printer is awaited. The token is taken beforehand, and
    // `ecran` is not touched again once a stop has been requested.
    const Ui::LifetimeOf vie(ecran);
    const Async::StopToken stop = vie.token();
    auto impression = imprimerBon(std::move(service), std::move(lignes), std::move(commande), std::move(titre),
                                  std::move(maintenant), true);
    const BonImprime bon = co_await std::move(impression);
    if (stop.stopRequested())
        co_return;
    const IssueReimpression issue = issueReimpression(bon);
    switch (issue.genre) {
    case IssueReimpression::Genre::Succes:
        Shared::AppSnackbar::success(ecran, issue.message);
        break;
    case IssueReimpression::Genre::Partielle:
        Shared::AppSnackbar::warning(ecran, issue.message);
        break;
    case IssueReimpression::Genre::Echec:
        Shared::AppSnackbar::error(ecran, issue.message);
        break;
    }
}

// Any type other than the two tested, SUR_PLACE included, reads "Sur place".
QString libelleTypeCommande(const QString &type)
{
    if (type == QLatin1String("EMPORTER"))
        return QStringLiteral("À emporter");
    if (type == QLatin1String("LIVRAISON"))
        return QStringLiteral("Livraison");
    return QStringLiteral("Sur place");
}

QList<LigneThermique> lignesBonVenteRapide(const QList<ArticleVenteRapide> &articles, qint64 numero,
                                           const QString &type, const QDateTime &maintenant)
{
    QList<LigneThermique> bon{centre(QStringLiteral("COMMANDE N° %1").arg(numero), true),
                              centre(heure(maintenant) + QStringLiteral(" · ") + libelleTypeCommande(type)),
                              regle(u'=')};
    for (const ArticleVenteRapide &article : articles)
        bon << sousSaMarque(marqueQuantite(article.quantite), article.nom, true);
    bon << regle(u'=');
    return bon;
}

// "Pizza" with the options Grande and Olives gives "Pizza (Grande, Olives)"; without options the
// name stays bare.
QString texteOptions(const QString &nom, const QString &optionsJson)
{
    QStringList noms;
    for (const Remote::OptionChoisie &option : Remote::OptionChoisie::lire(optionsJson))
        noms << option.nom;
    return noms.isEmpty() ? nom : nom + QStringLiteral(" (") + noms.join(QStringLiteral(", ")) + u')';
}

QList<LigneThermique> lignesAddition(const CommandeAvecLignes &commande, const QString &nomBoutique,
                                     const QString &titre, const QDateTime &maintenant)
{
    const Local::LocalCommandeTable &c = commande.commande();
    QList<LigneThermique> addition{centre(nomBoutique, true), centre(titre),
                                   centre(Core::dateFr(maintenant, Core::FormatDate::ChiffresHeure))};
    if (commande.enLivraison()) {
        const QString telephone = c.telephoneClient.value_or(QString());
        if (!telephone.isEmpty())
            addition << gauche(QStringLiteral("Tel : ") + telephone, true);
        // An empty address adds no line, since decouper returns an empty list for it.
        for (const QString &morceau : decouper(c.adresseLivraison.value_or(QString()).trimmed()))
            addition << gauche(morceau);
    }
    addition << regle(u'-');

    struct Groupe {
        QString libelle;
        double prix = 0;
        qint64 quantite = 0;
    };
    // `positions` gives each key's index in `groupes`, so the bill keeps the sequence in which
    // items first appear, which the hash alone would not.
    std::vector<Groupe> groupes;
    QHash<QString, size_t> positions;
    for (const Local::LocalLigneCommande &ligne : commande.actives()) {
        // Lines merge when product, price and options are the same: 2 and 1 units at 1500 print as
        // 3. A line without product id uses its name. Seventeen digits keep two different prices
        // from sharing a key. The offered state is not part of it, as offers are deducted further
        // down.
        const QString cle = ligne.produitId.value_or(ligne.nom) + u'|' + QString::number(ligne.prixUnitaire, 'g', 17)
                            + u'|' + ligne.optionsJson;
        const auto trouve = positions.constFind(cle);
        if (trouve == positions.constEnd()) {
            // Inserted before the push_back, while the size is still the index the new group will
            // get.
            positions.insert(cle, groupes.size());
            groupes.push_back({texteOptions(ligne.nom, ligne.optionsJson), ligne.prixUnitaire, ligne.quantite});
        } else {
            groupes[*trouve].quantite += ligne.quantite;
        }
    }
    // The lines are priced offered ones included; the total leaves out the offered ones and the
    // discount, and the table still owes the tip less what its shares already paid. All of it in
    // whole francs as printed, rounded as one running sum so that the paper adds up.
    std::vector<double> montants;
    montants.reserve(groupes.size());
    double articles = 0;
    for (const Groupe &groupe : groupes) {
        montants.push_back(double(groupe.quantite) * groupe.prix);
        articles += montants.back();
    }
    const double sousTotal = commande.sousTotal();
    // With items at 5000, a subtotal of 4000 once offers are out and a total of 3600, the
    // reductions are -1000 and -400. Their positions matter: 0 is read below as the offers and 1
    // as the discount.
    const std::array<double, 2> reductions{-(articles - sousTotal), -(sousTotal - commande.total())};
    const Shared::Documents::MontantsImprimes imprimes = Shared::Documents::montantsImprimes(montants, reductions, commande.total());
    for (std::size_t i = 0; i < groupes.size(); ++i)
        addition << gauche(Imp::ligneGaucheDroite(QStringLiteral("%1 x %2").arg(groupes[i].quantite).arg(groupes[i].libelle),
                                                  Imp::montantTicket(imprimes.lignes[i])));
    addition << regle(u'-');
    const auto ligne = [&addition](const QString &libelle, double montant, bool gras = false) {
        addition << gauche(Imp::ligneGaucheDroite(libelle, Imp::montantTicket(montant)), gras);
    };
    // The row depends on there being an offered line, not on its amount, whereas the discount row
    // is left out when its printed amount is 0.
    const auto actives = commande.actives();
    if (std::any_of(actives.begin(), actives.end(), [](const Local::LocalLigneCommande &l) { return l.offert; }))
        ligne(QStringLiteral("Offert"), imprimes.ajustements[0]);
    if (imprimes.ajustements[1] != 0) {
        QString libelle = QStringLiteral("Remise");
        if (c.remiseType == QLatin1String("POURCENT"))
            libelle += u' ' + Shared::Documents::formatPourcent(commande.remisePct()) + QStringLiteral(" %");
        ligne(libelle, imprimes.ajustements[1]);
    }
    const auto total = std::int64_t(imprimes.total);
    ligne(QStringLiteral("TOTAL"), double(total), true);
    const std::int64_t pourboire = Core::arrondiEntier(c.pourboire);
    const std::int64_t dejaPaye = Core::arrondiEntier(commande.dejaPaye());
    if (pourboire > 0)
        ligne(QStringLiteral("Pourboire"), double(pourboire));
    if (dejaPaye > 0)
        ligne(QStringLiteral("Déjà payé"), -double(dejaPaye));
    // Printed only when it can differ from the total. With a total of 3600, a tip of 400 and 1000
    // already paid it shows 3000; a table that has paid more than it owes shows 0, not a negative
    // amount.
    if (pourboire > 0 || dejaPaye > 0)
        ligne(QStringLiteral("RESTE À PAYER"), double(std::max<std::int64_t>(total + pourboire - dejaPaye, 0)), true);
    // Its words as they are, on as many centred lines as the paper's width needs (two on 32 columns).
    addition << Imp::kSautTicket;
    for (const QString &morceau : decouper(QStringLiteral("Addition, pas un reçu de paiement")))
        addition << centre(morceau);
    return addition;
}

QStringList decouper(const QString &texte)
{
    return decouperEn(texte, kColonnes);
}

// Cuts at spaces where possible. `largeur` must be at least 1, because each turn has to remove
// something from `reste` for the loop to end. An empty text gives an empty list.
QStringList decouperEn(const QString &texte, int largeur)
{
    QStringList morceaux;
    QString reste = texte;
    while (!reste.isEmpty()) {
        if (reste.size() <= largeur) {
            morceaux << reste;
            break;
        }
        // The search starts at index `largeur`, one past the last column, so a word ending exactly
        // at the edge still fits: "Poulet riz sauce" at width 10 gives "Poulet riz", then "sauce".
        qsizetype coupure = reste.lastIndexOf(u' ', largeur);
        // No space to cut at, or only one at the very start: the word itself is cut at the full
        // width.
        if (coupure < 1)
            coupure = largeur;
        morceaux << reste.left(coupure).trimmed();
        reste = reste.mid(coupure);
        // Drops the space at the cut, so that the next line starts on a word.
        while (!reste.isEmpty() && reste.front().isSpace())
            reste.remove(0, 1);
    }
    return morceaux;
}

} // namespace Kovalu::Restaurant
