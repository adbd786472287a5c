/*
 * Decides which sales the history lists and what they add up to. A set of filters is a value whose
 * changing methods return a copy, and that copy is the key under which the list and the totals are
 * loaded. The list is the server's page completed with this device's pending sales, or a local
 * read when the server cannot be reached. The totals wait for that list, and a failed request for
 * them counts as having none. The summary and the day groups are plain functions over the sales
 * handed to them and keep no state.
 */
#include "features/ventes/historique_donnees.h"

#include "core/errors/app_exception.h"
#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "core/utils/texte.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/registre/registre.h"
#include "framework/state/await_value.h"
#include "shared/modes_paiement.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Ventes {

using Models::LigneVenteHistorique;
using Models::VenteHistorique;
using Models::VenteListResponse;

// The local query behind the pending sales takes the mode and the period but none of these three,
// so chargerHistorique merges pending sales only when this is false. A new filter that the local
// query cannot apply belongs here too.
bool FiltresVentes::restreintPageServeur() const
{
    return (search && !search->isEmpty()) || caissierId || signaleSeulement;
}

bool FiltresVentes::actif() const
{
    return modePaiement || dateDebut || dateFin || (search && !search->isEmpty()) || signaleSeulement || caissierId;
}

bool FiltresVentes::avanceActif() const
{
    return dateDebut || dateFin || caissierId || signaleSeulement || includeRetours;
}

FiltresVentes FiltresVentes::avecRecherche(const QString &texte) const
{
    FiltresVentes f = *this;
    // Keeps a single form of "no search": an empty text stored as such would make a second key,
    // unequal to the unfiltered one, for the same list.
    f.search = texte.isEmpty() ? std::nullopt : std::optional(texte);
    return f;
}

FiltresVentes FiltresVentes::avecVendeur(const QString &id, const QString &nom) const
{
    FiltresVentes f = *this;
    f.caissierId = id;
    f.caissierNom = nom;
    return f;
}

FiltresVentes FiltresVentes::sansVendeur() const
{
    FiltresVentes f = *this;
    f.caissierId.reset();
    f.caissierNom.reset();
    return f;
}

FiltresVentes FiltresVentes::sansPeriode() const
{
    FiltresVentes f = *this;
    f.dateDebut.reset();
    f.dateFin.reset();
    return f;
}

FiltresVentes FiltresVentes::basculerMode(const QString &mode) const
{
    FiltresVentes f = *this;
    f.modePaiement = modePaiement == mode ? std::nullopt : std::optional(mode);
    return f;
}

Remote::FiltreVentes FiltresVentes::versRequete() const
{
    return {.caissierId = caissierId, .dateDebut = dateDebut, .dateFin = dateFin, .includeRetours = includeRetours,
            .modePaiement = modePaiement, .search = search, .signaleSeulement = signaleSeulement};
}

namespace {

size_t hacher(const std::optional<QString> &valeur, size_t seed)
{
    return valeur ? qHashMulti(seed, true, *valeur) : qHashMulti(seed, false);
}

size_t hacher(const std::optional<QDate> &valeur, size_t seed)
{
    return valeur ? qHashMulti(seed, true, *valeur) : qHashMulti(seed, false);
}

} // namespace

// Takes in the same fields as the defaulted operator==, each result seeding the next. Equal
// filters must hash alike to find the entry already loaded for them; without a line here, a field
// added to the struct would leave filters differing by it alone with the same hash.
size_t qHash(const FiltresVentes &f, size_t seed)
{
    seed = hacher(f.modePaiement, seed);
    seed = hacher(f.dateDebut, seed);
    seed = hacher(f.dateFin, seed);
    seed = hacher(f.search, seed);
    seed = hacher(f.caissierId, seed);
    seed = hacher(f.caissierNom, seed);
    return qHashMulti(seed, f.signaleSeulement, f.includeRetours);
}

// --- Queries ---------------------------------------------------------------------------------

QStringList filtresNonAppliquesHorsLigne(const FiltresVentes &filtres)
{
    QStringList noms;
    if (filtres.caissierId)
        noms << u"le vendeur"_s;
    if (filtres.signaleSeulement)
        noms << u"« À vérifier »"_s;
    if (filtres.includeRetours)
        noms << u"les articles rapportés"_s;
    return noms;
}

std::optional<QString> avisHorsLigne(const ListeHistorique &liste, const FiltresVentes &filtres)
{
    if (!liste.horsLigne)
        return std::nullopt;
    QString avis = u"Hors connexion : seules les ventes de cet appareil sont listées."_s;
    if (filtres.search && !filtres.search->isEmpty())
        avis += u" La recherche porte sur le nom du client."_s;
    const QStringList ignores = filtresNonAppliquesHorsLigne(filtres);
    if (!ignores.isEmpty()) {
        QString liste = ignores.first();
        // The last name is joined by "et", the others by commas. With all three filters, "le
        // vendeur" is followed by ", « À vérifier »" at i = 1 and " et les articles rapportés" at
        // i = 2.
        for (qsizetype i = 1; i < ignores.size(); ++i)
            liste += (i + 1 == ignores.size() ? u" et "_s : u", "_s) + ignores.at(i);
        avis += u" Non appliqué sans internet : "_s + liste + u'.';
    }
    return avis;
}

QCoro::Task<ListeHistorique> chargerHistorique(std::shared_ptr<Remote::VentesApi> api,
                                               std::shared_ptr<Local::AppDatabase> db, QString boutiqueId,
                                               FiltresVentes filtres)
{
    // A coroutine cannot co_await inside a catch handler, so the handlers only raise this flag and
    // the local read happens after them. Exceptions of other types go on to the caller.
    bool horsLigne = false;
    VenteListResponse serveur;
    try {
        auto appel = api->listVentes(boutiqueId, kLimiteHistorique, filtres.versRequete());
        serveur = co_await std::move(appel);
    } catch (const Core::NetworkException &) {
        horsLigne = true;
    } catch (const Core::TimeoutException &) {
        horsLigne = true;
    }
    if (horsLigne) {
        auto lecture = Registre::ventesLocales(db, boutiqueId, false, std::nullopt, filtres.modePaiement,
                                               filtres.dateDebut, filtres.dateFin, kLimiteHistorique);
        VenteListResponse locales = co_await std::move(lecture);
        ListeHistorique locale{.page = std::move(locales), .horsLigne = true};
        // The search field is labelled for customers, and local sales carry the customer's name.
        const QString recherche = Core::normaliserTexte(filtres.search.value_or(QString()));
        // A search that normalises to nothing keeps the whole list. Otherwise a sale without a
        // customer name counts as an empty name and drops out, and the total is counted again to
        // match the rows left.
        if (!recherche.isEmpty()) {
            locale.page.ventes.removeIf([&](const VenteHistorique &v) {
                return !Core::normaliserTexte(v.clientNom.value_or(QString())).contains(recherche);
            });
            locale.page.total = int(locale.page.ventes.size());
        }
        co_return locale;
    }
    // Pending sales merged at this point could belong to another seller or miss the search, since
    // nothing local has checked them against it.
    if (filtres.restreintPageServeur())
        co_return ListeHistorique{.page = serveur};
    auto attente = Registre::ventesLocales(db, boutiqueId, true, std::nullopt, filtres.modePaiement,
                                           filtres.dateDebut, filtres.dateFin, kLimiteHistorique);
    const VenteListResponse enAttente = co_await std::move(attente);
    co_return ListeHistorique{.page = Registre::fusionnerAvecEnAttente(serveur, enAttente)};
}

namespace {

// The current shop, waiting for it while it is first resolved. `courante` is watched by the
// caller before its first wait.
QCoro::Task<std::optional<QString>> boutiqueCourante(State::ProviderContainer &container,
                                                     State::AsyncValue<std::optional<QString>> courante)
{
    if (courante.isLoading() && !courante.hasValue()) {
        auto attente = Auth::attendreBoutiqueCourante(container);
        co_return co_await std::move(attente);
    }
    co_return courante.requireValue();
}

} // namespace

const State::StateProvider<FiltresVentes> filtresVentesProvider{[](State::Ref &) { return FiltresVentes{}; },
                                                                {.name = u"filtresVentes"_s}};

const State::Family<State::FutureProvider<ListeHistorique>, FiltresVentes> ventesHistoriqueProvider{
    [](State::Ref &ref, FiltresVentes filtres) -> QCoro::Task<ListeHistorique> {
        // The shop is watched, so changing it reloads the list; the API and the database are
        // merely read and trigger nothing.
        const auto courante = ref.watch(Auth::currentBoutiqueIdProvider);
        auto api = ref.read(Remote::ventesApiProvider);
        auto db = ref.read(Local::appDatabaseProvider);
        auto attenteBoutique = boutiqueCourante(ref.container(), courante);
        const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
        if (!boutiqueId)
            co_return ListeHistorique{};
        auto chargement = chargerHistorique(api, db, *boutiqueId, filtres);
        co_return co_await std::move(chargement);
    },
    {.name = u"ventesHistorique"_s, .autoDispose = true}};

const State::Family<State::FutureProvider<std::optional<Remote::TotauxVentes>>, FiltresVentes> totauxVentesProvider{
    [](State::Ref &ref, FiltresVentes filtres) -> QCoro::Task<std::optional<Remote::TotauxVentes>> {
        auto &container = ref.container();
        const auto courante = ref.watch(Auth::currentBoutiqueIdProvider);
        // Rebuilt whenever the list reloads; asked only once the list is in.
        const auto liste = ref.watch(ventesHistoriqueProvider(filtres));
        auto api = ref.read(Remote::ventesApiProvider);
        // A build replaced while it waited (the list came in) asks nothing: its successor does.
        const Async::StopToken arret = ref.stopToken();
        auto attenteBoutique = boutiqueCourante(container, courante);
        const std::optional<QString> boutiqueId = co_await std::move(attenteBoutique);
        if (!boutiqueId)
            co_return std::nullopt;
        if (liste.isLoading()) {
            auto attenteListe = State::awaitValue(container, ventesHistoriqueProvider(filtres));
            co_await std::move(attenteListe);
            arret.throwIfStopped();
        } else if (liste.hasError()) {
            std::rethrow_exception(liste.error());
        }
        // A cancellation has to go on upwards, hence its own handler ahead of the general one,
        // which would pass it off as missing totals. After other failures calculerResume receives
        // none and counts the listed sales itself.
        try {
            auto appel = api->totaux(*boutiqueId, filtres.versRequete());
            const Remote::TotauxVentes totaux = co_await std::move(appel);
            co_return totaux;
        } catch (const Async::Cancelled &) {
            throw;
        } catch (...) {
            co_return std::nullopt;
        }
    },
    {.name = u"totauxVentes"_s, .autoDispose = true}};

// --- Summary and day groups ------------------------------------------------------------------

ResumeVentes calculerResume(const QList<VenteHistorique> &ventes, const std::optional<Remote::TotauxVentes> &totaux)
{
    ResumeVentes r;
    // The server's totals leave out the pending sales, so with totals the loop adds those alone;
    // the other listed sales would be counted twice. Totals of 50 000 in cash over 12 sales and
    // one pending cash sale of 3 000 give 53 000 and 13.
    if (totaux) {
        r.especes = totaux->especes;
        r.mobile = totaux->mobile;
        r.credit = totaux->credit;
        r.nb = totaux->nb;
    }
    for (const VenteHistorique &v : ventes) {
        if (v.statut == u"RETOURNEE")
            continue;
        if (totaux && v.statut != u"EN_ATTENTE")
            continue;
        ++r.nb;
        // Share of the sale left after refunds, applied to each means of payment. For 10 000 with
        // 2 500 refunded it is 0.75, so 6 000 in cash and 4 000 on credit become 4 500 and 3 000.
        // The clamp stops a refund larger than the sale at 0; a total of 0 skips the division yet
        // still counts in nb.
        const double part = v.montantTotal > 0
                                ? std::clamp((v.montantTotal - v.montantRembourse) / v.montantTotal, 0.0, 1.0)
                                : 0.0;
        const Shared::VentilationVente parts =
            Shared::ventilerVente(v.modePaiement, v.modeAcompte, v.montantEspeces, v.montantAcompte, v.montantTotal);
        r.credit += parts.credit * part;
        r.especes += parts.especes * part;
        r.mobile += parts.mobile * part;
    }
    r.total = r.especes + r.mobile + r.credit;
    return r;
}

QString labelGroupe(const QDateTime &dateVente, const QDateTime &maintenant)
{
    // Both instants become local before their dates are compared, since a sale near midnight may
    // fall on another day in UTC. Sold on a Monday and read that Thursday, ecart is 3 and the
    // heading "Lundi"; 0, 1 and 7 or more go to Core::libelleJour.
    const QDate jour = dateVente.toLocalTime().date();
    const QDate aujourdhui = maintenant.toLocalTime().date();
    const qint64 ecart = jour.daysTo(aujourdhui);
    // The history names the other days of the week by their weekday alone, a day to come too.
    if (ecart < 0 || (ecart >= 2 && ecart < 7))
        return Core::majusculeInitiale(Core::dateFr(jour, Core::FormatDate::JourSemaineSeul));
    return Core::libelleJour(jour, aujourdhui);
}

QList<GroupeJour> ventesParJour(const QList<VenteHistorique> &ventes, const QDateTime &maintenant)
{
    QList<VenteHistorique> triees = ventes;
    // Groups are created as their first sale is met, so their order comes from this sort. It is
    // stable: sales with the same instant keep the order they came in.
    std::stable_sort(triees.begin(), triees.end(),
                     [](const VenteHistorique &a, const VenteHistorique &b) { return a.dateVente > b.dateVente; });
    QList<GroupeJour> groupes;
    // Holds positions rather than pointers, because appending to groupes may move its elements.
    // The size read before the append is the position the new group will take.
    QHash<QString, qsizetype> index;
    for (const VenteHistorique &v : triees) {
        const QString label = labelGroupe(v.dateVente, maintenant);
        auto trouve = index.constFind(label);
        if (trouve == index.cend()) {
            trouve = index.insert(label, groupes.size());
            groupes.append(GroupeJour{.label = label});
        }
        GroupeJour &groupe = groupes[*trouve];
        groupe.ventes.append(v);
        if (v.statut != u"RETOURNEE")
            groupe.total += v.montantTotal - v.montantRembourse;
    }
    return groupes;
}

} // namespace Kovalu::Ventes
