/*
 * Keeps an exchange credit in memory and mirrors it in secure storage under an owner built from
 * the shop and the signed-in user. The notifier starts with no credit and launches a background
 * read that fills it in later; set changes the state at once and writes behind it. The text
 * carries its owner, and depuisJson refuses one written for another. Storage failures never reach
 * the caller of set, so the value in memory is what the till works with.
 */
#include "features/caisse/noyau/avoir_echange.h"

#include "features/auth/auth.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace Kovalu::Caisse {

namespace {

std::optional<QJsonObject> objet(const QString &texte)
{
    QJsonParseError erreur;
    const auto document = QJsonDocument::fromJson(texte.toUtf8(), &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// One JSON value as text, for writing the keys in their own order.
QString json(const QJsonValue &valeur)
{
    // A JSON document holds an array or an object at its top, so the value is wrapped in an array
    // and the two brackets are cut off: ["A12"] becomes "A12", with quotes and escapes already
    // right.
    const QByteArray tableau = QJsonDocument(QJsonArray{valeur}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(tableau.mid(1, tableau.size() - 2));
}

} // namespace

std::optional<AvoirEchange> AvoirEchange::depuisJson(const std::optional<QString> &texte, const QString &proprietaire)
{
    if (!texte || texte->isEmpty())
        return std::nullopt;
    const auto lu = objet(*texte);
    if (!lu || lu->value(u"proprietaire"_qs) != QJsonValue(proprietaire))
        return std::nullopt;
    const QJsonValue montant = lu->value(u"montant"_qs);
    const QJsonValue numero = lu->value(u"vente_numero"_qs);
    if (!(montant.isDouble() || montant.isUndefined() || montant.isNull()))
        return std::nullopt;
    if (!(numero.isString() || numero.isUndefined() || numero.isNull()))
        return std::nullopt;
    // A missing or null amount becomes 0 here and is dropped by the next test, which is written in
    // the negative so that NaN would fail it too.
    const double valeur = montant.toDouble(0.0);
    if (!(valeur > 0))
        return std::nullopt;
    return AvoirEchange{valeur, numero.toString()};
}

// Written by hand because QJsonObject would sort the keys by name.
QString AvoirEchange::versJson(const QString &proprietaire) const
{
    return u"{\"proprietaire\":"_qs + json(proprietaire) + u",\"montant\":"_qs + json(montant)
        + u",\"vente_numero\":"_qs + json(venteNumero) + u'}';
}

// Adds to a running credit: 10 from A12 and 5 from A15 give 15 with "A12 + A15". Empty numbers are
// skipped so that no separator is left hanging, and a credit that is not above zero is replaced
// outright.
AvoirEchange cumulerAvoir(const std::optional<AvoirEchange> &avoir, const QString &venteNumero, double montant)
{
    if (!avoir || !(avoir->montant > 0))
        return {montant, venteNumero};
    QStringList numeros;
    for (const QString &numero : {avoir->venteNumero, venteNumero}) {
        if (!numero.isEmpty())
            numeros << numero;
    }
    return {avoir->montant + montant, numeros.join(u" + "_qs)};
}

QString AvoirEchangeStorage::cle(const QString &proprietaire)
{
    return Core::SecureStorageService::avoirEchangeKey(proprietaire);
}

// Looks under the owner's key first, then in the older shared record, which is moved over only if
// it names this owner. Failures other than a cancellation read as no credit.
QCoro::Task<std::optional<QString>> AvoirEchangeStorage::lire(QString proprietaire)
{
    try {
        if (auto texte = co_await _store->getAvoirEchange(proprietaire))
            co_return texte;
        auto ancien = co_await _store->getAncienAvoirEchange();
        if (!ancien)
            co_return std::nullopt;
        const auto lu = objet(*ancien);
        if (!lu || lu->value(u"proprietaire"_qs) != QJsonValue(proprietaire))
            co_return std::nullopt;
        // Saved under the new key before the old record is erased, so an interruption between the
        // two leaves two copies rather than none.
        co_await _store->saveAvoirEchange(proprietaire, *ancien);
        co_await _store->effacerAncienAvoirEchange();
        co_return ancien;
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<void> AvoirEchangeStorage::ecrire(QString proprietaire, std::optional<QString> texte)
{
    try {
        co_await _store->saveAvoirEchange(std::move(proprietaire), std::move(texte));
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // The credit stays in memory; the next change tries again.
    }
}

QCoro::Task<std::optional<QString>> proprietaireAvoir(State::ProviderContainer &container)
{
    const auto boutique = co_await Auth::attendreBoutiqueCourante(container);
    const auto auth = container.read(Auth::authStateProvider);
    if (!boutique || auth.isLoading() || !auth.hasValue() || !auth.valueOrNull()->has_value())
        co_return std::nullopt;
    const Models::SessionUser &utilisateur = **auth.valueOrNull();
    // Shop, role, name and email all take part, so a change in one of them makes a different
    // owner, whose stored credit is separate. A missing email leaves the last field empty.
    co_return QStringList{*boutique, utilisateur.role, utilisateur.nom, utilisateur.email.value_or(QString())}.join(u'|');
}

std::optional<AvoirEchange> AvoirEchangeNotifier::build()
{
    // Replacing the token expires the weak pointer held by an earlier restore, which then stops
    // without touching the state.
    _build = std::make_shared<const int>(0);
    _change = false;
    Async::launch(restaurer(this, _build, ref().container()));
    return std::nullopt;
}

// The token is tested after each wait, before the raw notifier pointer is used, since a new build
// may have begun meanwhile.
QCoro::Task<void> AvoirEchangeNotifier::restaurer(AvoirEchangeNotifier *notifier, std::weak_ptr<const int> build,
                                                  State::ProviderContainer &container)
{
    // Never inside the build that started it: the first value of a build is "no credit".
    co_await Async::delay(std::chrono::milliseconds(0));
    if (build.expired())
        co_return;
    std::optional<QString> proprietaire;
    try {
        proprietaire = co_await proprietaireAvoir(container);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        co_return;
    }
    if (!proprietaire || build.expired())
        co_return;
    auto storage = container.read(avoirEchangeStorageProvider);
    const auto texte = co_await storage->lire(*proprietaire);
    auto avoir = AvoirEchange::depuisJson(texte, *proprietaire);
    // A credit set while storage was being read wins over the stored one.
    if (avoir && !build.expired() && !notifier->_change)
        notifier->setState(std::move(avoir));
}

void AvoirEchangeNotifier::set(std::optional<AvoirEchange> avoir)
{
    if (avoir == state())
        return;
    _change = true;
    setState(avoir);
    auto &container = ref().container();
    // The lambda captures nothing and takes its data as parameters: these are kept in the
    // coroutine frame, whereas captures would die with the lambda when set returns, before the
    // write ends.
    auto ecriture = [](State::ProviderContainer &container, std::optional<AvoirEchange> avoir) -> QCoro::Task<void> {
        const auto proprietaire = co_await proprietaireAvoir(container);
        if (!proprietaire)
            co_return;
        auto storage = container.read(avoirEchangeStorageProvider);
        std::optional<QString> texte;
        if (avoir)
            texte = avoir->versJson(*proprietaire);
        co_await storage->ecrire(*proprietaire, std::move(texte));
    };
    Async::launch(ecriture(container, std::move(avoir)), [](std::exception_ptr) {});
}

} // namespace Kovalu::Caisse

namespace Kovalu::Caisse {

const State::Provider<std::shared_ptr<AvoirEchangeStorage>> avoirEchangeStorageProvider{
    [](State::Ref &ref) { return std::make_shared<AvoirEchangeStorage>(ref.watch(Core::secureStorageProvider)); },
    {.name = QStringLiteral("avoirEchangeStorage")}};

const State::NotifierProvider<AvoirEchangeNotifier> avoirEchangeProvider{{.name = QStringLiteral("avoirEchange")}};

} // namespace Kovalu::Caisse
