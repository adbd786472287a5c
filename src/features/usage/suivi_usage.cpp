/*
 * Queues the names of opened screens and posts them in batches. ecran numbers and dates each
 * event, then either sends at once, when enough are waiting, or arms a timer that does. envoyer
 * lets one send run at a time and repeats while new requests came in; envoyerUnLot posts the whole
 * queue and removes the batch only after poster has completed.
 */
#include "features/usage/suivi_usage.h"

#include "framework/async/clock.h"
#include "framework/async/task.h"

#include <QDateTime>
#include <QJsonArray>
#include <QPointer>
#include <QRegularExpression>

namespace Kovalu::Usage {

SuiviUsage::SuiviUsage(Branchements branchements, QObject *parent)
    : QObject(parent), _branchements(std::move(branchements))
{
    _minuteur.setSingleShot(true);
    _minuteur.setInterval(kDelaiEnvoi);
    connect(&_minuteur, &QTimer::timeout, this, [this] { Async::connect(envoyer(), this, [] {}); });
}

QString SuiviUsage::nomEcran(const QString &chemin)
{
    static const QRegularExpression kIdentifiant(
        QStringLiteral("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}"));
    static const QRegularExpression kInterdits(QStringLiteral("[^a-z0-9_:/-]"));
    QString nom = chemin.section(u'?', 0, 0);
    // Identifiers are replaced before the clean-up below: "/clients/" followed by a UUID and
    // "?x=2" ends as "ecran:/clients/:id".
    nom.replace(kIdentifiant, QStringLiteral(":id"));
    if (nom.isEmpty())
        nom = QStringLiteral("/");
    nom = (QStringLiteral("ecran:") + nom).toLower();
    // Has to follow toLower(), as the pattern would delete capitals instead of keeping their
    // lower-case form.
    nom.remove(kInterdits);
    return nom;
}

void SuiviUsage::ecran(const QString &chemin)
{
    const auto nom = nomEcran(chemin);
    // Repeats in a row count once. Two clients opened one after the other share the same ":id"
    // name and give a single event.
    if (nom == _dernierEcran)
        return;
    _dernierEcran = nom;
    const QDateTime maintenant = (_branchements.horloge ? *_branchements.horloge : Async::systemClock()).now();
    _enAttente.push_back({_prochainNumero++, nom, maintenant.toUTC().toString(Qt::ISODateWithMs)});
    while (qsizetype(_enAttente.size()) > kMaxEnAttente)
        _enAttente.pop_front();
    // Once the threshold is reached, each further screen asks for a send; during a running one
    // this merely sets _relancer.
    if (qsizetype(_enAttente.size()) >= kSeuilEnvoi)
        Async::connect(envoyer(), this, [] {});
    else
        armerMinuteur();
}

void SuiviUsage::armerMinuteur()
{
    // A running timer is not restarted, otherwise steady navigation would keep postponing the
    // send.
    if (!_minuteur.isActive())
        _minuteur.start();
}

QCoro::Task<void> SuiviUsage::envoyer()
{
    if (_enCours) {
        _relancer = true;
        co_return;
    }
    _enCours = true;
    // Taken before suspending: the object may be gone on resumption, so the local token is tested
    // before any member is read.
    const Async::StopToken stop = _lifetime.token();
    bool reussi = true;
    do {
        // Cleared before the send, so that a request made while it is suspended survives and
        // causes another round.
        _relancer = false;
        reussi = co_await envoyerUnLot();
        if (stop.stopRequested())
            co_return;
    } while (reussi && _relancer);
    _enCours = false;
    // A refused batch waits for the next timer rather than being lost or retried in a tight loop.
    if (!reussi && !_enAttente.empty())
        armerMinuteur();
}

QCoro::Task<bool> SuiviUsage::envoyerUnLot()
{
    // Being signed out counts as success: the events stay queued and the timer is not armed again
    // until another screen is noted.
    if (_enAttente.empty() || !_branchements.connecte || !_branchements.connecte())
        co_return true;
    const Async::StopToken stop = _lifetime.token();
    // Marks the end of this batch. If events 1 to 200 are in flight and five more arrive, the cap
    // drops 1 to 5; removing up to number 200 then leaves 201 to 205, whereas removing 200 entries
    // would lose them.
    const auto dernier = _enAttente.back().numero;
    QJsonArray evenements;
    for (const auto &evenement : _enAttente)
        evenements.append(QJsonObject{{QStringLiteral("nom"), evenement.nom}, {QStringLiteral("date"), evenement.date}});
    try {
        std::optional<QString> boutique;
        if (_branchements.boutique) {
            try {
                boutique = co_await _branchements.boutique();
            } catch (const Async::Cancelled &) {
                throw;
            } catch (...) {
                boutique.reset();
            }
        }
        QJsonObject corps;
        // Without a shop the key is left out rather than sent as null.
        if (boutique)
            corps.insert(QStringLiteral("boutique_id"), *boutique);
        corps.insert(QStringLiteral("plateforme"), QStringLiteral("windows"));
        corps.insert(QStringLiteral("version_app"), _branchements.version);
        corps.insert(QStringLiteral("evenements"), evenements);
        co_await _branchements.poster(corps);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return false;
    }
    if (stop.stopRequested())
        co_return false;
    // By number, not by count: the cap may have dropped some of this batch while it was in flight.
    while (!_enAttente.empty() && _enAttente.front().numero <= dernier)
        _enAttente.pop_front();
    co_return true;
}

QStringList SuiviUsage::enAttente() const
{
    QStringList noms;
    for (const auto &evenement : _enAttente)
        noms << evenement.nom;
    return noms;
}

} // namespace Kovalu::Usage

#include "moc_suivi_usage.cpp"
