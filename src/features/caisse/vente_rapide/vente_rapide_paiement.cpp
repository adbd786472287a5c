#include "features/caisse/vente_rapide/vente_rapide_paiement.h"

#include "core/errors/app_exception.h"
#include "shared/amount_text.h"
#include "shared/modes_paiement.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace Kovalu::Caisse {

namespace Imp = Shared::Impression;

double montantDonne(const QString &texte)
{
    double montant = 0;
    for (const QChar c : texte) {
        if (c >= u'0' && c <= u'9')
            montant = montant * 10 + (c.unicode() - u'0');
    }
    return montant;
}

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

Rendu rendu(double donne, double total)
{
    if (donne > 0 && donne < total)
        return {.manque = true, .montant = total - donne};
    return {.manque = false, .montant = donne > total ? donne - total : 0};
}

std::optional<QString> texteLivraison(bool restaurant, const QString &type, const QString &telephone,
                                      const QString &adresse)
{
    if (!restaurant || type != QLatin1String("LIVRAISON"))
        return std::nullopt;
    QStringList parts;
    for (const QString &part : {telephone.trimmed(), adresse.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QStringLiteral(" · "));
}

QString libellePaiement(const QString &mode, const std::optional<QString> &operateur,
                        const std::optional<QString> &clientNom)
{
    if (mode == QLatin1String("CREDIT"))
        return QStringLiteral("À crédit (") + clientNom.value_or(QStringLiteral("client")) + u')';
    if (mode == QLatin1String("MOBILE_MONEY"))
        return Shared::nomOperateur(operateur.value_or(QString())).value_or(QStringLiteral("Mobile"));
    return QStringLiteral("Espèces");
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
    try {
        std::rethrow_exception(erreur);
    } catch (const Core::AppException &e) {
        if (e.code() == QLatin1String("SESSION_REQUISE") || QString::fromUtf8(e.what()).contains(QLatin1String("SESSION_REQUISE")))
            return QStringLiteral("La caisse est fermée. Ouvrez-la pour vendre.");
        return e.message();
    } catch (const std::exception &e) {
        if (QString::fromUtf8(e.what()).contains(QLatin1String("SESSION_REQUISE")))
            return QStringLiteral("La caisse est fermée. Ouvrez-la pour vendre.");
    } catch (...) {
    }
    return QStringLiteral("La vente n’a pas pu être enregistrée. Réessayez.");
}

QCoro::Task<void> imprimerVenteRapide(std::shared_ptr<Imp::ThermalPrintService> service, TicketsVenteRapide tickets,
                                      QDateTime maintenant)
{
    try {
        auto question = service->savedPrinter();
        const std::optional<Imp::SavedPrinter> imprimante = co_await std::move(question);
        if (!imprimante)
            co_return;
        QList<Shared::Impression::LigneThermique> ticket =
            Restaurant::lignesTicketVenteRapide(tickets.articles, tickets.livraison, tickets.nomBoutique, tickets.numero,
                                    tickets.libellePaiement, tickets.type, tickets.total, maintenant);
        auto client = service->imprimer(std::move(ticket));
        co_await std::move(client);
        if (tickets.bonCuisine && tickets.numero && tickets.type) {
            QList<Shared::Impression::LigneThermique> bon = Restaurant::lignesBonVenteRapide(tickets.articles, *tickets.numero, *tickets.type, maintenant);
            auto cuisine = service->imprimer(std::move(bon));
            co_await std::move(cuisine);
        }
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
}

PaiementPrepare preparerPaiement(const DemandePaiement &demande)
{
    const bool especes = demande.mode == QLatin1String("ESPECES");
    const double donne = demande.restaurant ? 0 : montantDonne(demande.montantSaisi);
    const Rendu r = rendu(donne, demande.total);
    PaiementPrepare prepare;
    prepare.service = demande.restaurant ? std::optional<QString>(demande.type) : std::nullopt;
    prepare.livraison = texteLivraison(demande.restaurant, demande.type, demande.telephone, demande.adresse);
    prepare.monnaie = especes && !r.manque ? r.montant : 0;
    prepare.montantRecu = especes && donne > 0 ? donne : demande.total;
    prepare.tickets = TicketsVenteRapide{
        .articles = demande.articles,
        .bonCuisine = demande.restaurant && demande.bonsCuisine.value_or(false),
        .livraison = prepare.livraison,
        .nomBoutique = demande.nomBoutique.value_or(QStringLiteral("Kovalu")),
        .numero = std::nullopt,
        .libellePaiement = libellePaiement(demande.mode, demande.operateur, demande.clientNom),
        .total = demande.total,
        .type = prepare.service,
    };
    return prepare;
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
    if (*_occupe)
        return []() -> QCoro::Task<bool> { co_return false; }();
    return payerSousGarde(_occupe, std::move(enregistrer));
}

} // namespace Kovalu::Caisse
