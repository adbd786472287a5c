/*
 * Cancels one sale in a fixed order: push what is waiting, reread the sale's local row, ask the
 * server for the return, then bring this device up to date. The server's return divides the work:
 * a failure there leaves executer as an exception, while the local steps after it catch
 * std::exception and at most fill the warning. noterDansCaisse does the drawer note with its own
 * retries.
 */
#include "features/caisse/noyau/annulation_vente.h"

#include "core/horloge.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/remote/ventes_api.h"
#include "features/registre/registre.h"
#include "features/sessions/sessions.h"
#include "features/sync/sync.h"
#include "framework/async/timeout.h"

#include <QDebug>

namespace Kovalu::Caisse {

AnnulationVente::AnnulationVente(State::ProviderContainer &container, QString venteId)
    : _container(container), _venteId(std::move(venteId))
{
}

QCoro::Task<IssueAnnulation> AnnulationVente::executer()
{
    const auto horloge = _container.read(Core::horlogeProvider);
    const auto sync = _container.read(Sync::syncServiceProvider);
    const auto db = _container.read(Local::appDatabaseProvider);

    // Whatever the push does, the sale's row says whether it reached the server.
    try {
        auto envoi = Async::withTimeout(sync->pushPending(), kDelaiEnvoi, *horloge);
        co_await std::move(envoi);
    } catch (const Async::TimeoutError &) {
    } catch (const std::exception &e) {
        qDebug() << "Annulation : envoi avant annulation en échec :" << e.what();
    }

    // The query captures a copy of the id, so it does not reach back into this object.
    const QString id = _venteId;
    auto lecture = db->executer([id](Local::Requetes &r) { return r.getVente(id); });
    const std::optional<Local::LocalVente> vente = co_await std::move(lecture);
    if (!vente || !vente->serverVenteId)
        co_return IssueAnnulation{.etat = IssueAnnulation::Etat::PasEnvoyee};

    // Stored before the request leaves, so when the await below throws, the next call to executer
    // finds it set and sends the same identifier.
    if (!_idRetour)
        _idRetour = _container.read(Core::uuidSourceProvider)->next();
    const auto ventes = _container.read(Remote::ventesApiProvider);
    auto demande = ventes->retourMarchandise(*vente->serverVenteId, {}, false, _idRetour);
    const Models::RetourHistorique retour = co_await std::move(demande);

    // From here the sale is cancelled on the server: nothing below may undo or repeat that.
    IssueAnnulation issue;
    auto note = noterDansCaisse(*vente, retour);
    const bool noteEcrite = co_await std::move(note);
    if (!noteEcrite)
        issue.avertissement = QStringLiteral("Le remboursement n'a pas pu être noté dans la caisse : notez-le à la main.");
    try {
        _container.read(rafraichirChiffresApresAnnulationProvider)(_container);
    } catch (const std::exception &e) {
        qWarning() << "Annulation : chiffres de caisse non rafraîchis :" << e.what();
        // The drawer warning has priority: it asks the user to do something by hand, so a failed
        // refresh must not replace it.
        if (!issue.avertissement)
            issue.avertissement = QStringLiteral("Les chiffres de la caisse n'ont pas pu être mis à jour.");
    }
    try {
        auto pull = sync->syncComplete();
        co_await std::move(pull);
    } catch (const std::exception &e) {
        // A failed pull is only logged; neither the state nor the warning changes.
        qDebug() << "Annulation : catalogue non rechargé :" << e.what();
    }
    co_return issue;
}

// Both records are taken by value so that the coroutine owns them across its waits and every try.
QCoro::Task<bool> AnnulationVente::noterDansCaisse(Local::LocalVente vente, Models::RetourHistorique retour)
{
    const auto horloge = _container.read(Core::horlogeProvider);
    const auto db = _container.read(Local::appDatabaseProvider);
    for (int essai = 1; essai <= kEssaisNoteCaisse; ++essai) {
        try {
            auto note = Registre::noterAnnulationDansCaisse(*db, vente, retour);
            co_await std::move(note);
            co_return true;
        } catch (const std::exception &e) {
            qWarning() << "Annulation : remboursement non noté dans la caisse, essai" << essai << ":" << e.what();
        }
        // No pause follows the last try: three failures cost two pauses, 2 s of waiting in all.
        if (essai < kEssaisNoteCaisse) {
            auto pause = Async::delay(kPauseNoteCaisse, {}, *horloge);
            co_await std::move(pause);
        }
    }
    co_return false;
}

} // namespace Kovalu::Caisse

namespace Kovalu::Caisse {

const State::Provider<RafraichirChiffres> rafraichirChiffresApresAnnulationProvider{
    [](State::Ref &) -> RafraichirChiffres { return Sessions::rafraichirChiffresCaisse; },
    {.name = QStringLiteral("rafraichirChiffresApresAnnulation")}};

} // namespace Kovalu::Caisse
