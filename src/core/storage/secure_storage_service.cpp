/*
 * Gives typed access to a store that holds only texts by key. Each getter and setter picks a key,
 * encodes or decodes the value, and goes through read, write or remove, which turn a platform
 * failure into one message for the user. Operations on several keys start their tasks together and
 * wait for them all in toutes(). Some keys belong to the signed-in session and go with it; the
 * others stay on the device, a few of them made distinct by a shop or owner identifier.
 */
#include "core/storage/secure_storage_service.h"

#include "core/errors/app_exception.h"
#include "framework/async/stop_token.h"
#include "platform/secure_storage.h"

#include <exception>
#include <vector>

namespace Kovalu::Core {

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QString drapeau(bool oui)
{
    return oui ? QStringLiteral("1") : QStringLiteral("0");
}

// Marked noreturn because read() calls it where a value would otherwise have to be returned.
[[noreturn]] void signaler()
{
    throw UnknownException(QStringLiteral("Le coffre sécurisé de cet appareil ne répond pas. Réessayez."));
}

// Waits for every one of tasks that are already running; the first failure is raised once all are done.
QCoro::Task<void> toutes(std::vector<QCoro::Task<void>> taches)
{
    std::exception_ptr premiereErreur;
    std::exception_ptr arret;
    // The loop goes on after a failure, so no task is left unawaited. "First" means first in the
    // list, not first in time: if the second and fourth writes fail, the second's error is raised
    // even if the fourth failed earlier.
    for (auto &tache : taches) {
        try {
            co_await std::move(tache);
        } catch (const Async::Cancelled &) {
            arret = std::current_exception(); // once all are done, the stop goes before any failure
        } catch (...) {
            if (!premiereErreur)
                premiereErreur = std::current_exception();
        }
    }
    if (arret)
        std::rethrow_exception(arret);
    if (premiereErreur)
        std::rethrow_exception(premiereErreur);
}

} // namespace

// The keys that clearSession() removes. The PIN hash and the lock state are among them although
// saveSession() does not write them. The last shop, last e-mail, telephone, printers and training
// mode are not, so they outlive a sign-out; a new key tied to the signed-in user has to be added
// here.
QStringList SecureStorageService::sessionKeys()
{
    return {key(kJwt), key(kRole), key(kBoutiqueId), key(kNom), key(kEmail), key(kPoste), key(kPinHash), key(kVerrou)};
}

SecureStorageService::SecureStorageService(std::shared_ptr<Platform::SecureStorage> storage)
    : _storage(std::move(storage))
{
}

// The name is taken by value so that the coroutine keeps its own copy while suspended. Only the
// platform's storage error is translated, here and in write() and remove(); a cancellation passes
// through unchanged.
QCoro::Task<std::optional<QString>> SecureStorageService::read(QString name)
{
    try {
        co_return co_await _storage->read(std::move(name));
    } catch (const Platform::SecureStorageError &) {
        signaler();
    }
}

QCoro::Task<void> SecureStorageService::write(QString name, QString value)
{
    try {
        co_await _storage->write(std::move(name), std::move(value));
    } catch (const Platform::SecureStorageError &) {
        signaler();
    }
}

QCoro::Task<void> SecureStorageService::remove(QString name)
{
    try {
        co_await _storage->remove(std::move(name));
    } catch (const Platform::SecureStorageError &) {
        signaler();
    }
}

QCoro::Task<void> SecureStorageService::saveSession(std::optional<QString> boutiqueId, QString nom,
                                                    std::optional<QString> poste, QString role, QString token,
                                                    std::optional<QString> email)
{
    std::vector<QCoro::Task<void>> ecritures;
    ecritures.push_back(write(key(kJwt), token));
    ecritures.push_back(write(key(kRole), role));
    ecritures.push_back(write(key(kNom), nom));
    // An absent post is removed, so that the one from an earlier session does not remain, whereas
    // an absent shop or e-mail below leaves the stored value as it is.
    ecritures.push_back(poste ? write(key(kPoste), *poste) : remove(key(kPoste)));
    if (boutiqueId)
        ecritures.push_back(write(key(kBoutiqueId), *boutiqueId));
    if (email)
        ecritures.push_back(write(key(kEmail), *email));
    co_await toutes(std::move(ecritures));
}

QCoro::Task<void> SecureStorageService::clearSession()
{
    std::vector<QCoro::Task<void>> suppressions;
    for (const auto &name : sessionKeys())
        suppressions.push_back(remove(name));
    co_await toutes(std::move(suppressions));
}

// An empty token counts as no session, the same test the HTTP client applies before signing a
// request.
QCoro::Task<bool> SecureStorageService::hasSession()
{
    const auto token = co_await read(key(kJwt));
    co_return token && !token->isEmpty();
}

// This getter and the one-line methods below are not coroutines: they hand back the task of read()
// or write(), which already owns its arguments.
QCoro::Task<std::optional<QString>> SecureStorageService::getToken() { return read(key(kJwt)); }
QCoro::Task<void> SecureStorageService::saveToken(QString token) { return write(key(kJwt), std::move(token)); }
QCoro::Task<std::optional<QString>> SecureStorageService::getRole() { return read(key(kRole)); }
QCoro::Task<std::optional<QString>> SecureStorageService::getNom() { return read(key(kNom)); }
QCoro::Task<std::optional<QString>> SecureStorageService::getEmail() { return read(key(kEmail)); }
QCoro::Task<std::optional<QString>> SecureStorageService::getPoste() { return read(key(kPoste)); }
QCoro::Task<std::optional<QString>> SecureStorageService::getBoutiqueId() { return read(key(kBoutiqueId)); }

QCoro::Task<void> SecureStorageService::saveBoutiqueActive(QString boutiqueId, std::optional<QString> compteId)
{
    std::vector<QCoro::Task<void>> ecritures;
    ecritures.push_back(write(key(kBoutiqueId), boutiqueId));
    // The shop is also remembered with its account, outside the session keys: account "c1" and
    // shop "b7" are stored as "c1|b7". There is one such entry for the device, so the latest
    // account replaces the previous one.
    if (compteId)
        ecritures.push_back(write(key(kDerniereBoutique), *compteId + u'|' + boutiqueId));
    co_await toutes(std::move(ecritures));
}

// Answers only for the account that saved the entry. From "c1|b7" the separator is at 2, the left
// part is "c1" and the rest, from 3, is "b7"; asking for "c2" gives nothing. The split is at the
// first bar, so an account identifier must not contain one.
QCoro::Task<std::optional<QString>> SecureStorageService::getDerniereBoutique(QString compteId)
{
    const auto texte = co_await read(key(kDerniereBoutique));
    if (!texte)
        co_return std::nullopt;
    const qsizetype separateur = texte->indexOf(u'|');
    // Covers a text without a bar (-1) and one with nothing before it (0).
    if (separateur <= 0 || texte->left(separateur) != compteId)
        co_return std::nullopt;
    const QString boutique = texte->mid(separateur + 1);
    if (boutique.isEmpty())
        co_return std::nullopt;
    co_return boutique;
}

// The PIN hash and the lock state use session keys, so clearSession() erases both.
QCoro::Task<void> SecureStorageService::savePinHash(QString hash) { return write(key(kPinHash), std::move(hash)); }
QCoro::Task<std::optional<QString>> SecureStorageService::getPinHash() { return read(key(kPinHash)); }
QCoro::Task<void> SecureStorageService::saveEtatVerrou(QString etat) { return write(key(kVerrou), std::move(etat)); }
QCoro::Task<std::optional<QString>> SecureStorageService::getEtatVerrou() { return read(key(kVerrou)); }

QCoro::Task<void> SecureStorageService::saveLastLoginMethod(QString methode)
{
    return write(key(kLastLoginMethod), std::move(methode));
}
QCoro::Task<std::optional<QString>> SecureStorageService::getLastLoginMethod() { return read(key(kLastLoginMethod)); }
// Kept under a different key from the session's e-mail, so it can still be read after a sign-out.
QCoro::Task<void> SecureStorageService::saveLastEmail(QString email) { return write(key(kLastEmail), std::move(email)); }
QCoro::Task<std::optional<QString>> SecureStorageService::getLastEmail() { return read(key(kLastEmail)); }
QCoro::Task<void> SecureStorageService::saveDernierNom(QString nom) { return write(key(kDernierNom), std::move(nom)); }
QCoro::Task<std::optional<QString>> SecureStorageService::getDernierNom() { return read(key(kDernierNom)); }
QCoro::Task<void> SecureStorageService::saveTelephone(QString telephone)
{
    return write(key(kTelephone), std::move(telephone));
}
QCoro::Task<std::optional<QString>> SecureStorageService::getTelephone() { return read(key(kTelephone)); }

// Each shop has two separate entries, told apart by the marker placed before its identifier.
// Saving, reading and erasing all build the key here, so a change of format must suit what devices
// already hold.
QString SecureStorageService::activiteKey(const QString &boutiqueId, bool enAttente)
{
    return key(kActivitePrefix) + (enAttente ? key(kActiviteAttente) : QString()) + boutiqueId;
}

QCoro::Task<void> SecureStorageService::saveActivite(QString boutiqueId, QString json, bool enAttente)
{
    return write(activiteKey(boutiqueId, enAttente), std::move(json));
}

QCoro::Task<std::optional<QString>> SecureStorageService::getActivite(QString boutiqueId, bool enAttente)
{
    return read(activiteKey(boutiqueId, enAttente));
}

// Removes only the waiting entry; the shop's other activity entry stays.
QCoro::Task<void> SecureStorageService::effacerActiviteEnAttente(QString boutiqueId)
{
    return remove(activiteKey(boutiqueId, true));
}

QCoro::Task<bool> SecureStorageService::getPremierJourMasque(QString boutiqueId)
{
    // A missing entry compares unequal to "1", so the answer is false until masquerPremierJour()
    // has run for this shop.
    co_return (co_await read(key(kPremierJourMasque) + boutiqueId)) == QStringLiteral("1");
}

QCoro::Task<void> SecureStorageService::masquerPremierJour(QString boutiqueId)
{
    return write(key(kPremierJourMasque) + boutiqueId, QStringLiteral("1"));
}

// The identifiers share one text, so none may contain a comma: "a,b" would come back as two. Each
// save replaces the whole list.
QCoro::Task<void> SecureStorageService::saveAnnoncesFermees(QStringList ids)
{
    return write(key(kAnnoncesFermees), ids.join(u','));
}

QCoro::Task<QStringList> SecureStorageService::getAnnoncesFermees()
{
    const auto texte = co_await read(key(kAnnoncesFermees));
    // Skipping empty parts makes an empty list survive the round trip: it is saved as an empty
    // text, which a plain split would return as one empty identifier.
    co_return texte ? texte->split(u',', Qt::SkipEmptyParts) : QStringList();
}

QCoro::Task<void> SecureStorageService::saveImprimeBonsCuisine(bool oui) { return write(key(kBonsCuisine), drapeau(oui)); }
QCoro::Task<bool> SecureStorageService::getImprimeBonsCuisine()
{
    // Off by default: only a stored "1" gives true.
    co_return (co_await read(key(kBonsCuisine))) == QStringLiteral("1");
}
QCoro::Task<void> SecureStorageService::saveVenteEnListe(bool oui) { return write(key(kVenteListe), drapeau(oui)); }
QCoro::Task<bool> SecureStorageService::getVenteEnListe()
{
    co_return (co_await read(key(kVenteListe))) == QStringLiteral("1");
}
QCoro::Task<void> SecureStorageService::saveSonCuisine(bool oui) { return write(key(kSonCuisine), drapeau(oui)); }
QCoro::Task<bool> SecureStorageService::getSonCuisine()
{
    // On by default, unlike the other switches: only a stored "0" turns the sound off, and a
    // missing entry gives true.
    co_return (co_await read(key(kSonCuisine))) != QStringLiteral("0");
}
// The flag chooses between two independent entries; saving and erasing make the same choice, so
// one printer can change without the other.
QCoro::Task<std::optional<QString>> SecureStorageService::getImprimante(bool bar)
{
    return read(key(bar ? kImprimanteBar : kImprimanteTickets));
}
QCoro::Task<void> SecureStorageService::saveImprimante(bool bar, QString json)
{
    return write(key(bar ? kImprimanteBar : kImprimanteTickets), std::move(json));
}
QCoro::Task<void> SecureStorageService::effacerImprimante(bool bar)
{
    return remove(key(bar ? kImprimanteBar : kImprimanteTickets));
}
// Not a session key: the training mode stays as it was when the user signs out.
QCoro::Task<void> SecureStorageService::saveModeFormation(bool oui) { return write(key(kModeFormation), drapeau(oui)); }
QCoro::Task<bool> SecureStorageService::getModeFormation()
{
    co_return (co_await read(key(kModeFormation))) == QStringLiteral("1");
}

// The owner's text is encoded so that the key holds only letters, digits, "-" and "_" after the
// prefix, whatever characters the owner contains. "ab" encodes to "YWI=", and without its padding
// the key ends in "_YWI". The encoding is reversible, so two different owners cannot share an
// entry.
QString SecureStorageService::avoirEchangeKey(const QString &proprietaire)
{
    const QByteArray code =
        proprietaire.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return key(kAvoirEchange) + u'_' + QString::fromLatin1(code);
}

QCoro::Task<std::optional<QString>> SecureStorageService::getAvoirEchange(QString proprietaire)
{
    return read(avoirEchangeKey(proprietaire));
}

// No value erases the owner's entry; an empty text is still a value and is written.
QCoro::Task<void> SecureStorageService::saveAvoirEchange(QString proprietaire, std::optional<QString> json)
{
    if (!json)
        return remove(avoirEchangeKey(proprietaire));
    return write(avoirEchangeKey(proprietaire), std::move(*json));
}

QCoro::Task<std::optional<QString>> SecureStorageService::getEncaissementsResto()
{
    return read(key(kEncaissementsResto));
}

// Follows the same rule as saveAvoirEchange(), but with a single entry for the device rather than
// one per owner.
QCoro::Task<void> SecureStorageService::saveEncaissementsResto(std::optional<QString> json)
{
    if (!json)
        return remove(key(kEncaissementsResto));
    return write(key(kEncaissementsResto), std::move(*json));
}

// Reads the bare key. The per-owner keys carry an underscore after it, even for an empty owner, so
// reading or erasing this entry never touches theirs.
QCoro::Task<std::optional<QString>> SecureStorageService::getAncienAvoirEchange() { return read(key(kAvoirEchange)); }
QCoro::Task<void> SecureStorageService::effacerAncienAvoirEchange() { return remove(key(kAvoirEchange)); }

QCoro::Task<std::optional<QString>> SecureStorageService::getAncienRecuConfig() { return read(key(kRecuConfig)); }
QCoro::Task<void> SecureStorageService::effacerAncienRecuConfig() { return remove(key(kRecuConfig)); }

} // namespace Kovalu::Core
