/*
 * Turns what the payment sheet holds into amounts, wording and tickets, through functions that
 * keep no state apart from the payment guard. Preparing a payment and working out its money both
 * go through `reglementVenteRapide`, so the two follow one rule for cash and telephone.
 * `GardePaiement` wraps the recording; the receipt is built from the prepared payment and the
 * recorded amounts, and printing swallows its failures except a cancellation.
 */
#include "features/caisse/vente_rapide/vente_rapide_paiement.h"

#include "core/errors/app_exception.h"
#include "core/errors/session_requise.h"
#include "features/caisse/recu/recu_vente.h"
#include "shared/amount_text.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace Kovalu::Caisse {

namespace Imp = Shared::Impression;
namespace Modes = Models::ModesPaiement;

// Skips whatever is not a digit from 0 to 9, so "1 500 F" reads as 1500. Summing in a double lets
// a very long entry lose precision instead of overflowing.
double montantDonne(const QString &texte)
{
    double montant = 0;
    for (const QChar c : texte) {
        if (c >= u'0' && c <= u'9')
            montant = montant * 10 + (c.unicode() - u'0');
    }
    return montant;
}

// The size test stops the list at four entries. A total of 1500 gives 1500, 2000, 5000 and 10000;
// a total of 20000 has no note strictly above it and gives itself alone.
QList<double> montantsRapides(double total)
{
    static constexpr std::array<double, 6> kBillets{500, 1000, 2000, 5000, 10000, 20000};
    QList<double> montants{total};
    for (const double billet : kBillets) {
        if (billet > total && montants.size() < 4)
            montants << billet;
    }
    return montants;
}

QString libelleBillet(double montant, bool juste)
{
    if (juste)
        return QStringLiteral("Juste");
    return Shared::AmountText::format(montant, false, false);
}

Reglement reglementVenteRapide(const QString &mode, bool restaurant, const QString &montantSaisi, double du)
{
    Reglement reglement{.mode = mode};
    if (mode == Modes::especes) {
        // A typed 0 counts as nothing typed. With 1500 due, an empty field hands over 1500 and
        // "2000" hands over 2000.
        const double donne = restaurant ? 0 : montantDonne(montantSaisi);
        reglement.especes = donne > 0 ? donne : du;
    } else if (mode == Modes::mobileMoney) {
        reglement.telephone = du;
    }
    return reglement;
}

MontantsVente montantsVenteRapide(std::span<const PanierItem> panier, double remiseGlobale, const QString &mode,
                                  bool restaurant, const QString &montantSaisi)
{
    // The amount due first, then what the customer hands over against it.
    const MontantsVente avant = montantsVente(panier, remiseGlobale, 0, 0, Reglement{.mode = mode});
    // The cash rule needs this figure before it can run, since an empty field stands for exactly
    // the amount due; hence two passes over the same basket.
    const double du = avant.paiement.du;
    return montantsVente(panier, remiseGlobale, 0, 0, reglementVenteRapide(mode, restaurant, montantSaisi, du));
}

Rendu rendu(const MontantsPaiement &paiement)
{
    if (paiement.manque > 0)
        return {.manque = true, .montant = paiement.manque};
    return {.manque = false, .montant = paiement.monnaie};
}

std::optional<QString> texteLivraison(bool restaurant, const QString &type, const QString &telephone,
                                      const QString &adresse)
{
    if (!restaurant || type != Services::livraison)
        return std::nullopt;
    QStringList parts;
    for (const QString &part : {telephone.trimmed(), adresse.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    // Joining an empty list gives an empty string, not none, so a delivery with neither detail is
    // still told apart from a sale that is not delivered.
    return parts.join(QStringLiteral(" · "));
}

QString messageVenteEncaissee(std::optional<qint64> numero, bool credit, const std::optional<QString> &clientNom,
                              double total, double monnaie)
{
    QStringList lignes;
    if (numero)
        lignes << QStringLiteral("Commande ") + QString::number(*numero);
    lignes << (credit ? QStringLiteral("À crédit · ") + clientNom.value_or(QString()) : Shared::AmountText::format(total));
    if (monnaie > 0)
        lignes << QStringLiteral("Rendre ") + Shared::AmountText::format(monnaie);
    return lignes.join(u'\n');
}

QString messageEchecVente(std::exception_ptr erreur)
{
    // Rethrowing sorts a stored exception by its type, so `erreur` must hold one: rethrowing a
    // null pointer is undefined.
    try {
        std::rethrow_exception(erreur);
    } catch (const Core::SessionRequiseException &) {
        return QStringLiteral("La caisse est fermée. Ouvrez-la pour vendre.");
    } catch (const Core::AppException &e) {
        return e.message();
    } catch (...) {
    }
    return QStringLiteral("La vente n’a pas pu être enregistrée. Réessayez.");
}

// The arguments come by value because they then live in the coroutine's frame, while the caller's
// own may be gone before the printer answers. The kitchen ticket waits for the receipt, so a
// receipt that fails leaves it out too.
QCoro::Task<void> imprimerVenteRapide(std::shared_ptr<Imp::ThermalPrintService> service, TicketsVenteRapide tickets,
                                      QDateTime maintenant)
{
    try {
        auto question = service->savedPrinter();
        const std::optional<Imp::SavedPrinter> imprimante = co_await std::move(question);
        if (!imprimante)
            co_return;
        Imp::TicketThermique recu = ticketThermique(tickets.recu);
        auto client = service->printTicket(std::move(recu));
        co_await std::move(client);
        const VenteResume &r = tickets.recu;
        if (tickets.bonCuisine && r.numeroCommande && r.service) {
            QList<Imp::LigneThermique> bon =
                Restaurant::lignesBonVenteRapide(tickets.articles, *r.numeroCommande, *r.service, maintenant);
            auto cuisine = service->imprimer(std::move(bon));
            co_await std::move(cuisine);
        }
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // Printing is a courtesy here: the receipt dialog offers it again with its own messages.
    }
}

// Reads only the demand, so it can run before the recording. The total shown on the sheet serves
// as the amount due here, whereas `montantsVenteRapide` works it out from the basket.
PaiementPrepare preparerPaiement(const DemandePaiement &demande)
{
    PaiementPrepare prepare;
    prepare.service = demande.restaurant ? std::optional<QString>(demande.type) : std::nullopt;
    prepare.livraison = texteLivraison(demande.restaurant, demande.type, demande.telephone, demande.adresse);
    const Reglement reglement =
        reglementVenteRapide(demande.mode, demande.restaurant, demande.montantSaisi, demande.total);
    prepare.options.especes = reglement.especes;
    prepare.options.telephone = reglement.telephone;
    prepare.options.service = prepare.service;
    prepare.options.livraison = prepare.livraison;
    prepare.options.avoirMontre = false;
    prepare.bonCuisine = demande.restaurant && demande.bonsCuisine.value_or(false);
    prepare.articles = demande.articles;
    return prepare;
}

VenteResume recuVenteRapide(const QList<PanierItem> &panier, const MontantsVente &montants, const EnteteRecu &entete,
                            const DemandePaiement &demande, const PaiementPrepare &prepare,
                            const std::optional<Local::LocalTier> &client, std::optional<QString> venteId,
                            std::optional<qint64> numero, QDateTime date, QString nomBoutique)
{
    VenteResume recu{.lignes = panier, .date = std::move(date), .venteRapide = std::move(nomBoutique)};
    // Comes before the credit rule just below, which overwrites one of these amounts,
    // `montantRecu`.
    recu.poserMontants(montants);
    // What the sheet took: the cash handed over when some was typed, otherwise the total (on
    // credit too, where nothing changes hands now).
    if (montants.paiement.mode == Modes::credit)
        recu.montantRecu = montants.paiement.total;
    recu.poserEntete(entete);
    if (client) {
        recu.clientNom = client->nom;
        recu.clientTelephone = client->telephone;
    }
    recu.venteId = std::move(venteId);
    // An operator chosen before switching to another mode is dropped, so a cash receipt does not
    // carry one.
    recu.operateur = demande.mode == Modes::mobileMoney ? demande.operateur : std::nullopt;
    recu.numeroCommande = demande.restaurant ? numero : std::nullopt;
    recu.service = prepare.service;
    recu.livraison = prepare.livraison;
    return recu;
}

QString nomBoutiqueTickets(const std::optional<Models::BoutiqueModel> &boutique)
{
    return boutique && !boutique->nom.trimmed().isEmpty() ? boutique->nom : QStringLiteral("Kovalu");
}

QString texteNombreArticles(qint64 nombre)
{
    return QString::number(nombre) + (nombre >= 2 ? QStringLiteral(" articles") : QStringLiteral(" article"));
}

std::vector<Local::LocalTier> clientsTrouves(const std::vector<Local::LocalTier> &clients, const QString &recherche)
{
    const QString texte = recherche.trimmed().toLower();
    if (texte.isEmpty())
        return clients;
    std::vector<Local::LocalTier> trouves;
    for (const Local::LocalTier &client : clients) {
        // Works on a copy, so the spaces go only for the comparison: "77 123" is found by "7712".
        const QString telephone = client.telephone.value_or(QString()).remove(u' ');
        if (client.nom.toLower().contains(texte) || telephone.contains(texte))
            trouves.push_back(client);
    }
    return trouves;
}

std::optional<QString> detailClient(const Local::LocalTier &client)
{
    if (client.soldeDu > 0)
        return QStringLiteral("Doit déjà ") + Shared::AmountText::format(client.soldeDu);
    if (client.telephone && !client.telephone->isEmpty())
        return client.telephone;
    return std::nullopt;
}

QString messageAucunClient(bool aucunClient)
{
    return aucunClient ? QStringLiteral("Aucun client. Ajoutez-le dans Crédits.") : QStringLiteral("Aucun client trouvé.");
}

namespace {

// Raises the flag before the recording starts and lowers it only on an exception: a returned
// answer, true or false, leaves it raised. The shared pointer sits in the coroutine's frame, so
// the flag outlives a `GardePaiement` destroyed during the recording.
QCoro::Task<bool> payerSousGarde(std::shared_ptr<bool> occupe, std::function<QCoro::Task<bool>()> enregistrer)
{
    *occupe = true;
    try {
        auto enregistrement = enregistrer();
        const bool fait = co_await std::move(enregistrement);
        co_return fait;
    } catch (...) {
        *occupe = false;
        throw;
    }
}

} // namespace

QCoro::Task<bool> GardePaiement::payer(std::function<QCoro::Task<bool>()> enregistrer)
{
    // A refused call gets a task that answers false, and `enregistrer` does not run.
    if (*_occupe)
        return []() -> QCoro::Task<bool> { co_return false; }();
    // QCoro tasks start running when called, so the flag is up before this returns and a second
    // tap finds it.
    return payerSousGarde(_occupe, std::move(enregistrer));
}

} // namespace Kovalu::Caisse
