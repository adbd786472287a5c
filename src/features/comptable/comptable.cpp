/*
 * Keeps the accountant accesses of the current shop as asynchronous state and writes the texts
 * that go with them. build() loads the list from the API, while donnerAcces() and retirerAcces()
 * call the API first and then patch the held list themselves instead of loading it again. A call
 * that throws leaves before the patch, so the list keeps its previous content. The text helpers
 * depend only on their arguments.
 */
#include "features/comptable/comptable.h"

#include "features/auth/auth.h"
#include "features/comptable/mon_comptable_screen.h"
#include "framework/async/task.h"

#include <stdexcept>

namespace Kovalu::Comptable {

QCoro::Task<QList<Remote::AccesComptable>> AccesComptableNotifier::build()
{
    const auto courante = ref().watch(Auth::currentBoutiqueIdProvider);
    auto &container = ref().container();
    auto api = container.read(Remote::accesComptableApiProvider);
    std::optional<QString> boutiqueId;
    // Waits only while no shop value is known yet; a reload that still holds a value goes on with
    // it.
    if (courante.isLoading() && !courante.hasValue())
        boutiqueId = co_await Auth::attendreBoutiqueCourante(container);
    else
        boutiqueId = courante.requireValue();
    if (!boutiqueId)
        co_return {};
    auto appel = api->lister(*boutiqueId);
    co_return co_await std::move(appel);
}

QCoro::Task<QString> AccesComptableNotifier::donnerAcces(QString libelle)
{
    auto &container = ref().container();
    auto api = container.read(Remote::accesComptableApiProvider);
    const auto stop = stopToken();
    std::optional<QString> boutiqueId;
    {
        auto attente = Auth::attendreBoutiqueCourante(container);
        boutiqueId = co_await std::move(attente);
    }
    if (!boutiqueId)
        throw std::logic_error("Aucune boutique active");
    auto appel = api->creer(*boutiqueId, libelle.trimmed());
    const auto cree = co_await std::move(appel);
    const QString code = cree.second;
    // The access has been created by now, so its code is returned even after a stop; only the
    // state update is skipped.
    if (stop.stopRequested())
        co_return code;
    QList<Remote::AccesComptable> liste{cree.first};
    if (const auto &avant = state().valueOrNull())
        liste << *avant;
    setState(State::AsyncValue<QList<Remote::AccesComptable>>::data(std::move(liste)));
    co_return code;
}

QCoro::Task<void> AccesComptableNotifier::retirerAcces(QString id)
{
    auto api = ref().container().read(Remote::accesComptableApiProvider);
    const auto stop = stopToken();
    auto appel = api->retirer(id);
    co_await std::move(appel);
    if (stop.stopRequested())
        co_return;
    // Read after the call has ended, so changes made to the list meanwhile are kept. Without a
    // value, the patch starts from an empty list.
    QList<Remote::AccesComptable> liste = state().valueOrNull().value_or(QList<Remote::AccesComptable>());
    for (auto &acces : liste) {
        if (acces.id == id)
            acces.actif = false;
    }
    setState(State::AsyncValue<QList<Remote::AccesComptable>>::data(std::move(liste)));
}

QString messageCodeComptable(const QString &code, const std::optional<QString> &nomBoutique)
{
    const QString nom = nomBoutique && !nomBoutique->isEmpty() ? *nomBoutique : QStringLiteral("ma boutique");
    // Both values go through one arg() call, so a shop name that contains %2 is not replaced by
    // the code.
    return QStringLiteral("Bonjour, voici le code pour lire la comptabilité de %1 dans Kovalu Compta : %2\n"
                          "Ce code est personnel : ne le partagez pas.")
        .arg(nom, code);
}

// Each unit is a truncating division of the one before: 5400 s gives 90 min, then 1 h. An instant
// later than maintenant gives negative seconds and reads as "à l’instant".
QString depuisQuand(const std::optional<QDateTime> &instant, const QDateTime &maintenant)
{
    if (!instant)
        return QStringLiteral("jamais");
    const qint64 secondes = instant->secsTo(maintenant);
    if (secondes < 60)
        return QStringLiteral("à l’instant");
    const qint64 minutes = secondes / 60;
    if (minutes < 60)
        return QStringLiteral("il y a %1 min").arg(minutes);
    const qint64 heures = minutes / 60;
    if (heures < 24)
        return QStringLiteral("il y a %1 h").arg(heures);
    const qint64 jours = heures / 24;
    // Means 24 to 47 whole hours, whatever the calendar date.
    if (jours < 2)
        return QStringLiteral("hier");
    if (jours < 30)
        return QStringLiteral("il y a %1 jours").arg(jours);
    // Days 30 to 359 give 1 to 11 months. 360 / 30 reaches 12, so days 360 to 729 read as one
    // year.
    if (jours / 30 < 12)
        return QStringLiteral("il y a %1 mois").arg(jours / 30);
    if (jours / 365 < 2)
        return QStringLiteral("il y a 1 an");
    return QStringLiteral("il y a %1 ans").arg(jours / 365);
}

} // namespace Kovalu::Comptable

namespace Kovalu::Comptable {

const State::AsyncNotifierProvider<AccesComptableNotifier> accesComptableProvider{
    {.name = QStringLiteral("accesComptable"), .autoDispose = true}};

} // namespace Kovalu::Comptable

namespace Kovalu::Comptable {

QWidget *ecranMonComptable(State::ProviderContainer &container)
{
    return new MonComptableScreen(container);
}

} // namespace Kovalu::Comptable
