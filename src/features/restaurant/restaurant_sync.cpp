#include "features/restaurant/restaurant.h"

#include "core/errors/app_exception.h"
#include "core/formation/mode_formation.h"
#include "core/horloge.h"
#include "core/json/json.h"
#include "core/json/json_format_error.h"
#include "core/storage/secure_storage_provider.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/local/restaurant_operations.h"
#include "data/local/restaurant_operations_actions.h"
#include "data/remote/restaurant_api.h"
#include "features/auth/auth.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/bons.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/commandes.h"
#include "features/restaurant/menu.h"
#include "features/restaurant/suivi_envois.h"
#include "framework/async/completion.h"
#include "framework/async/single_flight.h"
#include "framework/async/timeout.h"
#include "framework/sql/sql_error.h"
#include "framework/state/await_value.h"
#include "shared/impression/thermal_print_service.h"

#include <QDebug>
#include <QHash>
#include <QJsonDocument>
#include <QSet>

namespace Kovalu::Restaurant {

namespace Ops = Local::OperationsRestaurant;

namespace {

const QString kIncidentTable = QStringLiteral("table_resto");
const QString kCommandeNonStockee = QStringLiteral("La commande reçue du serveur n’a pas pu être enregistrée.");
const QString kArticlesAjoutes = QStringLiteral("Articles ajoutés à la commande en cours de la table.");
const QString kArticlesReportes =
    QStringLiteral("Cette commande était déjà %1 : les articles ajoutés depuis passent sur une nouvelle commande.");
constexpr int kDecalageCurseurS = 30;
constexpr int kPassesEntreTirages = 5;

// A sign-out, a change of user or of training mode during the pass: it stops before its next
// request and writes nothing more. Not an AppException, so no step takes it for a refusal.
struct Interrompue {};

} // namespace

struct RestaurantSync::Etat {
    State::ProviderContainer *container = nullptr;
    std::unique_ptr<Async::SingleFlight<void>> vol;
    QHash<QString, std::optional<QString>> curseurs;
    int passesMenu = 0;
    QSet<QString> tablesEchangees;
    int passesTables = 0;
    Async::Subscription minuterie;
    std::optional<QDateTime> dernierePanneImprimante;
    QHash<QString, QDateTime> attentes;
    QHash<QString, QString> jetons;
    bool jetonsLus = false;          // the tokens kept in the secure store were read in
    std::optional<Async::Completion<>> lectureJetons; // that read, while it runs: later callers wait for it
    QSet<QString> aReprendre;        // the orders of those, each the cash-in of an earlier process
    bool chargement = false;
    int passes = 0;
    bool fini = false; // the service and its container are gone: a pass still running stops
    // Fires as the container starts going, before its providers are disposed: a pass resumed by
    // that disposal must not read it any more.
    Async::StopToken finConteneur;

    bool termine() const { return fini || finConteneur.stopRequested(); }
};

namespace {

// What one pass works with, taken at its start: the shop, the database and the server client of
// that moment, and the stop on a change of session or mode.
struct Passe {
    std::shared_ptr<RestaurantSync::Etat> etat;
    QString boutique;
    std::shared_ptr<Local::AppDatabase> base;
    std::shared_ptr<Remote::RestaurantApi> api;
    std::shared_ptr<Async::Clock> horloge;
    bool encaisse = false;
    std::shared_ptr<bool> arretee = std::make_shared<bool>(false);
    Async::Subscription suiviSession;
    Async::Subscription suiviMode;

    State::ProviderContainer &container() const { return *etat->container; }
    QDateTime maintenant() const { return horloge->now(); }
    void verifier() const
    {
        if (*arretee || etat->termine())
            throw Interrompue{};
    }
};

std::unique_ptr<Passe> ouvrirPasse(std::shared_ptr<RestaurantSync::Etat> etat, const QString &boutique)
{
    auto &container = *etat->container;
    auto passe = std::make_unique<Passe>();
    passe->etat = std::move(etat);
    passe->boutique = boutique;
    passe->base = container.read(Local::appDatabaseProvider);
    passe->api = container.read(Remote::restaurantApiProvider);
    passe->horloge = container.read(Core::horlogeProvider);
    const auto session = container.read(Auth::authStateProvider);
    const auto &utilisateur = session.valueOrNull();
    const QString jeton = utilisateur && utilisateur->has_value() ? (*utilisateur)->token : QString();
    passe->encaisse = utilisateur && utilisateur->has_value() && (*utilisateur)->encaisse();
    std::weak_ptr<bool> arretee = passe->arretee;
    const auto arreter = [arretee] {
        if (auto drapeau = arretee.lock())
            *drapeau = true;
    };
    passe->suiviSession = container.listen(
        Auth::authStateProvider, [arreter, jeton](const State::AsyncValue<std::optional<Models::SessionUser>> &suivant) {
            const auto &u = suivant.valueOrNull();
            if (!u || !u->has_value() || (*u)->token != jeton)
                arreter();
        });
    passe->suiviMode = container.listen(Core::modeFormationProvider, [arreter](bool) { arreter(); });
    return passe;
}

QHash<QString, Local::LocalTableResto> parId(const std::vector<Local::LocalTableResto> &tables)
{
    QHash<QString, Local::LocalTableResto> carte;
    for (const Local::LocalTableResto &table : tables)
        carte.insert(table.id, table);
    return carte;
}

QCoro::Task<void> signalerIncident(const Passe &passe, QString commandeId, QString libelle, QString message,
                                   bool informatif, QString type = kIncidentCommande)
{
    const QString boutique = passe.boutique;
    const QDateTime quand = passe.base->maintenant();
    auto ecriture = passe.base->transaction([&](Local::Requetes &r) {
        if (informatif)
            r.leverIncident(type, commandeId);
        r.signalerIncident(boutique, commandeId, libelle, message, type, informatif, quand);
    });
    co_await std::move(ecriture);
}

QCoro::Task<QString> titre(const Passe &passe, CommandeAvecLignes commande)
{
    const QString boutique = passe.boutique;
    auto lecture = passe.base->lire([&boutique](Local::Requetes &r) { return Ops::getTablesResto(r, boutique); });
    const std::vector<Local::LocalTableResto> tables = co_await std::move(lecture);
    co_return titreCommande(commande, parId(tables));
}

// Lines added on a stale copy of an order another device had already settled: billed nowhere,
// they go to the table's order in progress, or to a new one as moving lines to a table opens it,
// so that they are sent, prepared and billed.
QCoro::Task<void> reporterLignes(const Passe &passe, QString commandeId, QStringList ligneIds)
{
    auto lecture = passe.base->lire([&commandeId](Local::Requetes &r) { return Ops::getCommandeAvecLignes(r, commandeId); });
    const std::optional<Ops::CommandeLignes> lue = co_await std::move(lecture);
    if (!lue)
        co_return;
    std::vector<Local::LocalLigneCommande> lignes;
    for (const Local::LocalLigneCommande &ligne : lue->lignes) {
        if (ligneIds.contains(ligne.id))
            lignes.push_back(ligne);
    }
    if (lignes.empty())
        co_return;
    passe.verifier();
    auto actions = passe.container().read(actionsRestaurantProvider);
    const Local::LocalCommandeTable &source = lue->commande;
    if (source.tableId) {
        auto deplacement = actions->deplacer(std::move(lignes), *source.tableId);
        co_await std::move(deplacement);
    } else {
        std::optional<ActionsRestaurant::Livraison> livraison;
        if (source.type == QLatin1String("LIVRAISON"))
            livraison = ActionsRestaurant::Livraison{.adresse = source.adresseLivraison.value_or(QString()),
                                                     .telephone = source.telephoneClient.value_or(QString())};
        auto ouverture = actions->ouvrir(std::nullopt, 0, source.nomClient, livraison);
        const std::optional<QString> nouvelle = co_await std::move(ouverture);
        if (!nouvelle)
            co_return;
        suiviEnvois().noterDeplacement(ligneIds);
        auto ecriture = passe.base->transaction([&](Local::Requetes &r) { Ops::deplacerLignes(r, ligneIds, *nouvelle); });
        co_await std::move(ecriture);
    }
    passe.verifier();
    const bool annulee = source.statut == QLatin1String("ANNULEE");
    passe.container().read(restaurantMessageProvider.notifier())
        .set(kArticlesReportes.arg(annulee ? QStringLiteral("annulée") : QStringLiteral("réglée")));
}

// Once the server's copy closed the order, what this device still had waiting for it is settled:
// it may be sent at once, and a refusal noted against it goes when nothing of it waits any more.
QCoro::Task<void> apresFermeture(const Passe &passe, QString commandeId)
{
    passe.etat->attentes.remove(commandeId);
    auto ecriture = passe.base->transaction([&commandeId](Local::Requetes &r) {
        const auto lue = Ops::getCommandeAvecLignes(r, commandeId);
        const bool attend = lue
                            && (!lue->commande.synced
                                || std::ranges::any_of(lue->lignes, [](const Local::LocalLigneCommande &l) { return !l.synced; }));
        if (!attend)
            r.leverIncident(kIncidentCommande, commandeId);
    });
    co_await std::move(ecriture);
}

// Folds one server order in; a record the device cannot read or store is set aside with a notice,
// so that the others, the cursor and the slips go on. A failure of the database itself is not the
// record's: it ends the pass, and the page comes again.
QCoro::Task<void> fusionner(const Passe &passe, QJsonObject objet)
{
    QString probleme;
    const QString id = objet.value(QLatin1String("id")).toString();
    try {
        auto fusion = fusionnerCommandeServeur(passe.base, passe.boutique, objet);
        const FusionServeur fusionnee = co_await std::move(fusion);
        if (!fusionnee.lignesHorsAddition.isEmpty()) {
            auto report = reporterLignes(passe, id, fusionnee.lignesHorsAddition);
            co_await std::move(report);
        }
        if (fusionnee.fermeeParLeServeur) {
            auto suite = apresFermeture(passe, id);
            co_await std::move(suite);
        }
        co_return;
    } catch (const Core::AppException &erreur) {
        probleme = erreur.message();
    } catch (const Json::JsonFormatError &erreur) {
        probleme = QString::fromUtf8(erreur.what());
    } catch (const Sql::ConstraintError &erreur) {
        qWarning().noquote() << "Commande du serveur refusée par la base :" << erreur.what();
        probleme = kCommandeNonStockee;
    } catch (const Sql::InvalidDataError &erreur) {
        qWarning().noquote() << "Commande du serveur refusée par la base :" << erreur.what();
        probleme = kCommandeNonStockee;
    }
    qWarning().noquote() << "Commande du serveur ignorée :" << probleme;
    const QString commandeId = objet.value(QLatin1String("id")).isString() ? id : QString();
    const QString libelle = commandeId.isEmpty() ? QStringLiteral("Commande sans identifiant")
                                                 : QStringLiteral("Commande ") + commandeId.left(8);
    auto signalement = signalerIncident(passe, commandeId, libelle, probleme, true);
    co_await std::move(signalement);
}

// A table of the server as a row; none, with the reason, for one without an identifier or whose
// position is beyond 64 bits.
std::optional<Local::LocalTableResto> tableServeur(const QString &boutique, const QJsonObject &objet, QString &probleme)
{
    const QJsonValue id = objet.value(QLatin1String("id"));
    const QJsonValue ordre = objet.value(QLatin1String("ordre"));
    const double position = ordre.toDouble();
    if (!((id.isString() && !id.toString().isEmpty()) || id.isDouble()))
        probleme = QStringLiteral("La table reçue du serveur est illisible (champ « id »).");
    else if (!(position >= -0x1p63 && position < 0x1p63))
        probleme = QStringLiteral("La table reçue du serveur est illisible (champ « ordre »).");
    else
        return Local::LocalTableResto{.id = Json::enTexte(id),
                                      .boutiqueId = boutique,
                                      .nom = Json::texte(objet, "nom"),
                                      .zone = Json::texte(objet, "zone"),
                                      .ordre = qint64(position),
                                      .synced = true};
    return std::nullopt;
}

QCoro::Task<void> echangerTables(Passe &passe)
{
    auto &etat = *passe.etat;
    const QString boutique = passe.boutique;
    auto question = passe.base->aTablesRestoNonSync(boutique);
    const bool aEnvoyer = co_await std::move(question);
    QList<QJsonObject> serveur;
    if (aEnvoyer) {
        auto lecture = passe.base->getTablesResto(boutique);
        const std::vector<Local::LocalTableResto> tables = co_await std::move(lecture);
        QList<Remote::TableEnvoyee> envoi;
        for (const Local::LocalTableResto &t : tables)
            envoi.append({.id = t.id, .nom = t.nom, .zone = t.zone, .ordre = t.ordre});
        passe.verifier();
        auto requete = passe.api->enregistrerTables(boutique, envoi);
        serveur = co_await std::move(requete);
        etat.tablesEchangees.insert(boutique);
    } else {
        bool tirer = false;
        if (!etat.tablesEchangees.contains(boutique)) {
            etat.tablesEchangees.insert(boutique);
            tirer = true;
        } else {
            tirer = ++etat.passesTables % kPassesEntreTirages == 0;
        }
        if (!tirer)
            co_return;
        passe.verifier();
        auto requete = passe.api->tables(boutique);
        serveur = co_await std::move(requete);
    }
    std::vector<Local::LocalTableResto> lignes;
    for (const QJsonObject &objet : serveur) {
        QString probleme;
        if (auto table = tableServeur(boutique, objet, probleme)) {
            lignes.push_back(std::move(*table));
            continue;
        }
        qWarning().noquote() << "Table du serveur ignorée :" << probleme;
        const QString nom = Json::texte(objet, "nom").trimmed();
        const QJsonValue id = objet.value(QLatin1String("id"));
        passe.verifier();
        auto signalement = signalerIncident(passe, id.isString() || id.isDouble() ? Json::enTexte(id) : QString(),
                                            nom.isEmpty() ? QStringLiteral("Table sans nom") : QStringLiteral("Table ") + nom,
                                            probleme, true, kIncidentTable);
        co_await std::move(signalement);
    }
    passe.verifier();
    auto ecriture = passe.base->remplacerTablesResto(boutique, std::move(lignes), true);
    co_await std::move(ecriture);
}

QCoro::Task<void> stockerGroupes(const Passe &passe, const QList<Remote::GroupeOptions> &groupes)
{
    std::vector<Local::LocalGroupeOptions> lignes;
    for (const Remote::GroupeOptions &groupe : groupes)
        lignes.push_back(groupeVersLocal(groupe, passe.boutique, qint64(lignes.size()), true));
    auto ecriture = passe.base->remplacerGroupesOptions(passe.boutique, std::move(lignes), true);
    co_await std::move(ecriture);
}

QCoro::Task<void> echangerMenu(Passe &passe)
{
    auto &etat = *passe.etat;
    const QString boutique = passe.boutique;
    std::optional<Remote::MenuServeur> menu;
    auto question = passe.base->aGroupesOptionsNonSync(boutique);
    const bool groupesAEnvoyer = co_await std::move(question);
    if (groupesAEnvoyer) {
        auto lecture = passe.base->getGroupesOptions(boutique);
        const std::vector<Local::LocalGroupeOptions> lignes = co_await std::move(lecture);
        QList<Remote::GroupeOptions> groupes;
        for (const Local::LocalGroupeOptions &ligne : lignes)
            groupes.append(groupeDepuisLocal(ligne));
        passe.verifier();
        auto requete = passe.api->enregistrerGroupes(boutique, groupes);
        menu = co_await std::move(requete);
        auto ecriture = stockerGroupes(passe, menu->groupes);
        co_await std::move(ecriture);
    }
    auto marques = passe.base->getEpuisesNonSync(boutique);
    const std::vector<Local::LocalEpuise> aEnvoyer = co_await std::move(marques);
    for (const Local::LocalEpuise &marque : aEnvoyer) {
        if (marque.jour == Ops::kJourEpuise) {
            passe.verifier();
            auto requete = passe.api->marquerEpuise(boutique, marque.produitId, marque.epuise);
            menu = co_await std::move(requete);
        }
        auto envoye = passe.base->marquerEpuiseEnvoye(boutique, marque.produitId, marque.jour);
        co_await std::move(envoye);
    }
    if (!menu && etat.passesMenu++ % kPassesEntreTirages == 0) {
        passe.verifier();
        auto requete = passe.api->menu(boutique);
        menu = co_await std::move(requete);
    }
    if (!menu)
        co_return;
    auto encore = passe.base->aGroupesOptionsNonSync(boutique);
    const bool groupesLocaux = co_await std::move(encore);
    if (!groupesLocaux) {
        auto ecriture = stockerGroupes(passe, menu->groupes);
        co_await std::move(ecriture);
    }
    auto epuises = passe.base->rafraichirEpuises(boutique, menu->epuises);
    co_await std::move(epuises);
}

QCoro::Task<void> accepter(const Passe &passe, Remote::EnvoiCommande envoi, QJsonObject reponse)
{
    const QString id = envoi.commande.id;
    auto confirmation = confirmerEnvoi(passe.base, envoi);
    co_await std::move(confirmation);
    suiviEnvois().envoye(envoi);
    passe.etat->attentes.remove(id);
    auto levee = passe.base->transaction([&id](Local::Requetes &r) { r.leverIncident(kIncidentCommande, id); });
    co_await std::move(levee);
    const QString serveurId = reponse.value(QLatin1String("id")).toString();
    if (!serveurId.isEmpty() && serveurId != id) {
        auto deplacement = rattacherCommande(passe.base, id, serveurId);
        co_await std::move(deplacement);
    }
    auto fusion = fusionner(passe, reponse);
    co_await std::move(fusion);
}

QCoro::Task<void> mettreDeCote(const Passe &passe, CommandeAvecLignes commande, QString message)
{
    passe.etat->attentes.insert(commande.id(), passe.maintenant().addSecs(RestaurantSync::kAttenteDeCoteS));
    auto libelle = titre(passe, commande);
    const QString nom = co_await std::move(libelle);
    auto signalement = signalerIncident(passe, commande.id(), nom, message, false);
    co_await std::move(signalement);
}

// Sends one order and reacts to the server's refusal; a failure of the link or of the session
// comes out and ends the pass's exchanges.
QCoro::Task<void> envoyerCommande(const Passe &passe, CommandeAvecLignes commande)
{
    std::optional<Core::AppException> echec;
    bool interdit = false;
    for (const bool prudent : {false, true}) {
        if (prudent && !interdit)
            break;
        const Remote::EnvoiCommande envoi = suiviEnvois().preparer(commande, passe.encaisse, prudent);
        echec.reset();
        try {
            passe.verifier();
            auto requete = passe.api->envoyerCommande(passe.boutique, envoi);
            const QJsonObject reponse = co_await std::move(requete);
            auto acceptation = accepter(passe, envoi, reponse);
            co_await std::move(acceptation);
            co_return;
        } catch (const Core::AppException &erreur) {
            echec = erreur;
        }
        if (!prudent && echec->kind() == Core::AppException::Kind::Forbidden) {
            interdit = true;
            passe.verifier();
            passe.container().read(restaurantMessageProvider.notifier()).set(echec->message());
        }
    }
    switch (echec->kind()) {
    case Core::AppException::Kind::Unauthorized:
    case Core::AppException::Kind::AccountDisabled:
    case Core::AppException::Kind::Timeout:
    case Core::AppException::Kind::Network:
        echec->raise();
    case Core::AppException::Kind::Conflict:
        if (commande.commande().statut == QLatin1String("PAYEE")) {
            passe.etat->attentes.insert(commande.id(), passe.maintenant().addSecs(RestaurantSync::kAttentePayeeS));
            co_return;
        }
        if (const auto table = commande.commande().tableId) {
            const QString boutique = passe.boutique;
            auto lecture = passe.base->lire([&boutique](Local::Requetes &r) {
                return Ops::getCommandesAvecLignes(r, Ops::FiltreCommandes::EnCours, boutique);
            });
            const std::vector<Ops::CommandeLignes> enCours = co_await std::move(lecture);
            const auto autre = std::find_if(enCours.cbegin(), enCours.cend(), [&](const Ops::CommandeLignes &c) {
                return c.commande.id != commande.id() && c.commande.tableId == table;
            });
            if (autre != enCours.cend()) {
                auto deplacement = rattacherCommande(passe.base, commande.id(), autre->commande.id);
                co_await std::move(deplacement);
                passe.verifier();
                passe.container().read(restaurantMessageProvider.notifier()).set(kArticlesAjoutes);
                co_return;
            }
        }
        break;
    default:
        break;
    }
    // A 404 included: marking such an order sent would lose its changes without a word.
    auto deCote = mettreDeCote(passe, commande, echec->message());
    co_await std::move(deCote);
}

QCoro::Task<void> envoyerCommandes(const Passe &passe)
{
    auto lecture = commandesAEnvoyer(passe.base, passe.boutique);
    const std::vector<CommandeAvecLignes> commandes = co_await std::move(lecture);
    for (const CommandeAvecLignes &commande : commandes) {
        const auto attente = passe.etat->attentes.constFind(commande.id());
        if (attente != passe.etat->attentes.constEnd() && *attente > passe.maintenant())
            continue;
        auto envoi = envoyerCommande(passe, commande);
        co_await std::move(envoi);
    }
}

QCoro::Task<void> tirerCommandes(const Passe &passe)
{
    auto &curseurs = passe.etat->curseurs;
    for (int page = 0; page < RestaurantSync::kPagesParPasse; ++page) {
        passe.verifier();
        auto requete = passe.api->changements(passe.boutique, curseurs.value(passe.boutique));
        const Remote::ChangementsCommandes reponse = co_await std::move(requete);
        for (const QJsonObject &objet : reponse.commandes) {
            passe.verifier();
            auto fusion = fusionner(passe, objet);
            co_await std::move(fusion);
        }
        std::optional<QDateTime> instant = Ops::dateServeur(QJsonValue(reponse.maintenant));
        if (!instant)
            throw Json::JsonFormatError(QStringLiteral("maintenant"), QStringLiteral("instant illisible"));
        if (!reponse.suite)
            instant = instant->addSecs(-kDecalageCurseurS);
        curseurs.insert(passe.boutique, instant->toUTC().toString(Qt::ISODateWithMs));
        if (!reponse.suite)
            break;
    }
}

QCoro::Task<void> nettoyer(std::shared_ptr<Local::AppDatabase> base, QDateTime maintenant)
{
    try {
        auto nettoyage = nettoyerCommandesTerminees(std::move(base), maintenant);
        co_await std::move(nettoyage);
    } catch (const std::exception &erreur) {
        qWarning().noquote() << "Nettoyage des commandes terminées impossible :" << erreur.what();
    }
}

QCoro::Task<bool> imprimeBons(State::ProviderContainer &container)
{
    try {
        auto lecture = State::awaitValue(container, imprimeBonsCuisineProvider);
        const bool oui = co_await std::move(lecture);
        co_return oui;
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<void> imprimerBons(const Passe &passe)
{
    auto &etat = *passe.etat;
    auto reglage = imprimeBons(passe.container());
    const bool imprimer = co_await std::move(reglage);
    if (!imprimer)
        co_return;
    if (etat.dernierePanneImprimante
        && etat.dernierePanneImprimante->secsTo(passe.maintenant()) < RestaurantSync::kPauseImprimanteS)
        co_return;
    auto lecture = lignesAImprimer(passe.base, passe.boutique);
    const std::vector<Local::LocalLigneCommande> lignes = co_await std::move(lecture);
    if (lignes.empty() || etat.termine())
        co_return;
    QStringList ordre;
    QHash<QString, std::vector<Local::LocalLigneCommande>> parCommande;
    for (const Local::LocalLigneCommande &ligne : lignes) {
        if (!parCommande.contains(ligne.commandeId))
            ordre << ligne.commandeId;
        parCommande[ligne.commandeId].push_back(ligne);
    }
    auto service = passe.container().read(Shared::Impression::thermalPrintServiceProvider);
    for (const QString &commandeId : std::as_const(ordre)) {
        auto lue = passe.base->lire([&commandeId](Local::Requetes &r) { return Ops::getCommandeAvecLignes(r, commandeId); });
        std::optional<Ops::CommandeLignes> commande = co_await std::move(lue);
        if (!commande)
            continue;
        const CommandeAvecLignes avecLignes(std::move(commande->commande), std::move(commande->lignes));
        auto nom = titre(passe, avecLignes);
        const QString titreBon = co_await std::move(nom);
        auto impression = imprimerBon(service, parCommande.value(commandeId), avecLignes, titreBon, passe.maintenant());
        const BonImprime bon = co_await std::move(impression);
        if (!bon.imprimees.isEmpty()) {
            auto marque = marquerImprimees(passe.base, bon.imprimees);
            co_await std::move(marque);
        }
        if (bon.erreur) {
            etat.dernierePanneImprimante = passe.maintenant();
            co_return;
        }
        etat.dernierePanneImprimante.reset();
    }
}

// The reservation tokens live in the secure store as long as in memory, so that a process ended
// between a reservation and its sale finishes it, or gives it back, with the same token.
QCoro::Task<void> lireJetons(std::shared_ptr<RestaurantSync::Etat> etat)
{
    // A reservation made while the read is out must not write the store before the kept tokens
    // are in memory: it would leave them out of what it writes. A read cancelled with its pass is
    // made again by whoever waited for it.
    while (etat->lectureJetons) {
        const Async::Completion<> enCours = *etat->lectureJetons;
        co_await enCours;
    }
    if (etat->jetonsLus)
        co_return;
    Async::Completion<> lue = etat->lectureJetons.emplace();
    std::optional<QString> texte;
    try {
        auto lecture = etat->container->read(Core::secureStorageProvider)->getEncaissementsResto();
        texte = co_await std::move(lecture);
    } catch (const Async::Cancelled &) {
        etat->lectureJetons.reset();
        lue.setValue();
        throw;
    } catch (const std::exception &erreur) {
        qWarning().noquote() << "Réservations d’encaissement illisibles :" << erreur.what();
    }
    const QJsonObject gardes = texte ? QJsonDocument::fromJson(texte->toUtf8()).object() : QJsonObject();
    for (auto it = gardes.constBegin(); it != gardes.constEnd(); ++it) {
        if (!it.value().isString() || it.value().toString().isEmpty() || etat->jetons.contains(it.key()))
            continue;
        etat->jetons.insert(it.key(), it.value().toString());
        etat->aReprendre.insert(it.key());
    }
    etat->jetonsLus = true;
    etat->lectureJetons.reset();
    lue.setValue();
}

QCoro::Task<void> garderJetons(std::shared_ptr<RestaurantSync::Etat> etat)
{
    if (!etat->jetonsLus || etat->termine())
        co_return;
    std::optional<QString> texte;
    if (!etat->jetons.isEmpty()) {
        QJsonObject gardes;
        for (auto it = etat->jetons.cbegin(); it != etat->jetons.cend(); ++it)
            gardes.insert(it.key(), it.value());
        texte = QString::fromUtf8(QJsonDocument(gardes).toJson(QJsonDocument::Compact));
    }
    try {
        auto ecriture = etat->container->read(Core::secureStorageProvider)->saveEncaissementsResto(texte);
        co_await std::move(ecriture);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (const std::exception &erreur) {
        // The cash-in goes on: only a restart before its sale would miss the token.
        qWarning().noquote() << "Réservations d’encaissement non enregistrées :" << erreur.what();
    }
}

// What an earlier process left between a reservation and its sale: an order of this shop still
// in progress and fully paid is finished with its token (one sale); a paid one only drops it; any
// other gives it back. Orders of another shop or database wait for theirs.
QCoro::Task<void> reprendreEncaissements(const Passe &passe)
{
    auto &etat = *passe.etat;
    auto lecture = lireJetons(passe.etat);
    co_await std::move(lecture);
    auto sync = passe.container().read(restaurantSyncProvider);
    const QList<QString> ids = etat.aReprendre.values();
    for (const QString &id : ids) {
        auto lue = passe.base->lire([&id](Local::Requetes &r) { return Ops::getCommandeAvecLignes(r, id); });
        std::optional<Ops::CommandeLignes> commande = co_await std::move(lue);
        passe.verifier();
        // Reserved again, finished or given back by this process meanwhile: its own now.
        if (!etat.aReprendre.contains(id))
            continue;
        if (!commande || commande->commande.boutiqueId != passe.boutique)
            continue;
        etat.aReprendre.remove(id);
        const CommandeAvecLignes avecLignes(std::move(commande->commande), std::move(commande->lignes));
        if (avecLignes.commande().statut == QLatin1String("PAYEE")) {
            sync->encaissementTermine(id);
            continue;
        }
        if (avecLignes.enCours() && avecLignes.toutPaye()) {
            auto fin = passe.container().read(actionsRestaurantProvider)->terminerEncaissement(avecLignes);
            const std::optional<QString> refus = co_await std::move(fin);
            if (!refus)
                continue;
            qDebug().noquote() << "Encaissement repris non terminé :" << *refus;
        }
        sync->libererEncaissement(id);
    }
}

QCoro::Task<void> uneFois(std::shared_ptr<RestaurantSync::Etat> etat)
{
    if (etat->termine())
        co_return;
    ++etat->passes;
    auto &container = *etat->container;
    std::optional<QString> boutique;
    try {
        auto attente = Auth::attendreBoutiqueCourante(container);
        boutique = co_await std::move(attente);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return;
    }
    if (!boutique || etat->termine())
        co_return;
    auto passe = ouvrirPasse(etat, *boutique);
    try {
        auto tables = echangerTables(*passe);
        co_await std::move(tables);
        auto menu = echangerMenu(*passe);
        co_await std::move(menu);
        auto envois = envoyerCommandes(*passe);
        co_await std::move(envois);
        auto tirage = tirerCommandes(*passe);
        co_await std::move(tirage);
        if (etat->curseurs.size() == 1)
            Async::launch(nettoyer(passe->base, passe->maintenant()));
    } catch (const Interrompue &) {
        co_return;
    } catch (const Core::AppException &) {
        // Offline, signed out or refused: what waits stays unsent and the next pass tries again.
    } catch (const std::exception &erreur) {
        // A pass stopped by a sign-out or a change of mode finds its database closed: that is the stop.
        if (*passe->arretee || etat->termine())
            co_return;
        // An answer the device cannot read must not stop the kitchen slips.
        qWarning().noquote() << "Synchronisation du restaurant interrompue :" << erreur.what();
    }
    if (etat->termine())
        co_return;
    try {
        auto reprise = reprendreEncaissements(*passe);
        co_await std::move(reprise);
    } catch (const Interrompue &) {
        co_return;
    } catch (const std::exception &erreur) {
        qWarning().noquote() << "Reprise des encaissements impossible :" << erreur.what();
    }
    if (etat->termine())
        co_return;
    try {
        auto bons = imprimerBons(*passe);
        co_await std::move(bons);
    } catch (const std::exception &erreur) {
        qWarning().noquote() << "Impression des bons impossible :" << erreur.what();
    }
}

} // namespace

RestaurantSync::RestaurantSync(State::ProviderContainer &container) : _etat(std::make_shared<Etat>())
{
    _etat->container = &container;
    _etat->finConteneur = container.stopToken();
    std::weak_ptr<Etat> faible = _etat;
    _etat->vol = std::make_unique<Async::SingleFlight<void>>([faible]() -> QCoro::Task<void> {
        auto etat = faible.lock();
        if (!etat)
            co_return;
        auto passe = uneFois(etat);
        co_await std::move(passe);
    });
}

RestaurantSync::~RestaurantSync()
{
    _etat->fini = true;
}

QCoro::Task<void> RestaurantSync::synchroniser()
{
    return _etat->vol->run();
}

void RestaurantSync::bientot()
{
    std::weak_ptr<Etat> faible = _etat;
    auto horloge = _etat->container->read(Core::horlogeProvider);
    _etat->minuterie = horloge->singleShot(std::chrono::milliseconds(kDebounceMs), [faible] {
        if (auto etat = faible.lock())
            Async::launch(etat->vol->run());
    });
}

std::optional<QString> RestaurantSync::encaissementTermine(const QString &commandeId)
{
    const auto trouve = _etat->jetons.find(commandeId);
    if (trouve == _etat->jetons.end())
        return std::nullopt;
    const QString jeton = *trouve;
    _etat->jetons.erase(trouve);
    _etat->aReprendre.remove(commandeId);
    Async::launch(garderJetons(_etat));
    return jeton;
}

namespace {

QCoro::Task<void> liberer(State::ProviderContainer *container, std::shared_ptr<Remote::RestaurantApi> api,
                          QString commandeId, QString jeton)
{
    try {
        auto attente = Auth::attendreBoutiqueCourante(*container);
        const std::optional<QString> boutique = co_await std::move(attente);
        if (!boutique)
            co_return;
        auto requete = api->reserverEncaissement(*boutique, commandeId, jeton, true);
        co_await std::move(requete);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The reservation runs out on the server anyway.
    }
}

} // namespace

void RestaurantSync::libererEncaissement(const QString &commandeId)
{
    const std::optional<QString> jeton = encaissementTermine(commandeId);
    if (!jeton)
        return;
    auto api = _etat->container->read(Remote::restaurantApiProvider);
    Async::launch(liberer(_etat->container, std::move(api), commandeId, *jeton));
}

QCoro::Task<std::optional<QString>> RestaurantSync::reserverEncaissement(QString commandeId)
{
    auto etat = _etat;
    auto &container = *etat->container;
    auto attente = Auth::attendreBoutiqueCourante(container);
    const std::optional<QString> boutique = co_await std::move(attente);
    if (!boutique || etat->termine())
        co_return std::nullopt;
    auto lecture = lireJetons(etat);
    co_await std::move(lecture);
    if (etat->termine())
        co_return std::nullopt;
    etat->aReprendre.remove(commandeId);
    if (!etat->jetons.contains(commandeId)) {
        etat->jetons.insert(commandeId, container.read(Core::uuidSourceProvider)->next().remove(u'-'));
        // Kept before the server hears of it: a reservation it holds always has its token here.
        auto ecriture = garderJetons(etat);
        co_await std::move(ecriture);
        if (etat->termine())
            co_return std::nullopt;
    }
    const QString jeton = etat->jetons.value(commandeId);
    auto api = container.read(Remote::restaurantApiProvider);
    auto horloge = container.read(Core::horlogeProvider);
    try {
        auto requete = Async::withTimeout(api->reserverEncaissement(*boutique, commandeId, jeton),
                                          std::chrono::milliseconds(1500), *horloge);
        co_await std::move(requete);
    } catch (const Core::ConflictException &erreur) {
        co_return erreur.message();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
    co_return std::nullopt;
}

bool RestaurantSync::chargementEnCaisse() const
{
    return _etat->chargement;
}

void RestaurantSync::setChargementEnCaisse(bool enCours)
{
    _etat->chargement = enCours;
}

int RestaurantSync::passes() const
{
    return _etat->passes;
}

} // namespace Kovalu::Restaurant
