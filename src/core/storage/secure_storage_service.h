#pragma once

// The typed front of the secure key-value store: every key the application core and its features
// keep there (session, PIN hash, till lock, remembered sign-in details, shop activities, closed
// announcements, device preferences, training flag) with its value form. The meaning of each value
// belongs to whoever writes it. Constructible on its own, since start-up reads the training flag
// before anything else exists:
//   SecureStorageService store(platform.secureStorage);
//   const bool formation = co_await store.getModeFormation();
// A failure of the platform store reaches the caller as an `UnknownException`; nothing is caught.
// Values never go to a log.
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Kovalu::Platform {
class SecureStorage;
}

namespace Kovalu::Core {

class SecureStorageService {
public:
    static constexpr auto kJwt = "kovalu_jwt";
    static constexpr auto kRole = "kovalu_role";
    static constexpr auto kNom = "kovalu_nom";
    static constexpr auto kBoutiqueId = "kovalu_boutique_id";
    static constexpr auto kEmail = "kovalu_email";
    static constexpr auto kPoste = "kovalu_poste";
    static constexpr auto kPinHash = "kovalu_pin_hash";
    static constexpr auto kVerrou = "kovalu_verrou";
    static constexpr auto kDerniereBoutique = "kovalu_derniere_boutique";
    static constexpr auto kLastLoginMethod = "kovalu_last_login_method";
    static constexpr auto kLastEmail = "kovalu_last_email";
    static constexpr auto kDernierNom = "kovalu_dernier_nom";
    static constexpr auto kTelephone = "kovalu_telephone";
    static constexpr auto kActivitePrefix = "kovalu_activite_";
    static constexpr auto kActiviteAttente = "attente_";
    static constexpr auto kPremierJourMasque = "kovalu_premier_jour_masque_";
    static constexpr auto kAnnoncesFermees = "kovalu_annonces_fermees";
    static constexpr auto kBonsCuisine = "kovalu_bons_cuisine";
    static constexpr auto kVenteListe = "kovalu_vente_liste";
    static constexpr auto kSonCuisine = "kovalu_son_cuisine";
    static constexpr auto kEncaissementsResto = "kovalu_encaissements_resto";
    static constexpr auto kModeFormation = "mode_formation";
    static constexpr auto kImprimanteTickets = "kovalu_imprimante_bt";
    static constexpr auto kImprimanteBar = "kovalu_imprimante_bar";
    // Followed by "_" and the owner's key in base64url; earlier versions kept one credit under it alone.
    static constexpr auto kAvoirEchange = "kovalu_avoir_echange";
    // Receipt settings as earlier versions kept them on the device; read once, moved, deleted.
    static constexpr auto kRecuConfig = "kovalu_recu_config";

    // Exactly the keys that `clearSession` deletes; everything else survives a sign-out.
    static QStringList sessionKeys();

    explicit SecureStorageService(std::shared_ptr<Platform::SecureStorage> storage);

    // Writes token, role and name; the post when given and deletes it otherwise; the shop and the
    // e-mail only when given (an absent one keeps its earlier value). The writes run together.
    QCoro::Task<void> saveSession(std::optional<QString> boutiqueId, QString nom, std::optional<QString> poste,
                                  QString role, QString token, std::optional<QString> email = std::nullopt);
    QCoro::Task<void> clearSession();
    // True when a non-empty token is stored.
    QCoro::Task<bool> hasSession();

    QCoro::Task<std::optional<QString>> getToken();
    QCoro::Task<void> saveToken(QString token);
    QCoro::Task<std::optional<QString>> getRole();
    QCoro::Task<std::optional<QString>> getNom();
    QCoro::Task<std::optional<QString>> getEmail();
    QCoro::Task<std::optional<QString>> getPoste();
    QCoro::Task<std::optional<QString>> getBoutiqueId();

    // Writes the current shop and, for an account, remembers it as that account's last shop.
    QCoro::Task<void> saveBoutiqueActive(QString boutiqueId, std::optional<QString> compteId = std::nullopt);
    // The last shop of this account on this device, or nothing (another account's, or none).
    QCoro::Task<std::optional<QString>> getDerniereBoutique(QString compteId);

    QCoro::Task<void> savePinHash(QString hash);
    QCoro::Task<std::optional<QString>> getPinHash();
    QCoro::Task<void> saveEtatVerrou(QString etat);
    QCoro::Task<std::optional<QString>> getEtatVerrou();

    QCoro::Task<void> saveLastLoginMethod(QString methode);
    QCoro::Task<std::optional<QString>> getLastLoginMethod();
    QCoro::Task<void> saveLastEmail(QString email);
    QCoro::Task<std::optional<QString>> getLastEmail();
    QCoro::Task<void> saveDernierNom(QString nom);
    QCoro::Task<std::optional<QString>> getDernierNom();
    QCoro::Task<void> saveTelephone(QString telephone);
    QCoro::Task<std::optional<QString>> getTelephone();

    QCoro::Task<void> saveActivite(QString boutiqueId, QString json, bool enAttente = false);
    QCoro::Task<std::optional<QString>> getActivite(QString boutiqueId, bool enAttente = false);
    QCoro::Task<void> effacerActiviteEnAttente(QString boutiqueId);

    // The first-day card of a shop, dismissed on this device: true only for a stored "1".
    QCoro::Task<bool> getPremierJourMasque(QString boutiqueId);
    QCoro::Task<void> masquerPremierJour(QString boutiqueId);

    QCoro::Task<void> saveAnnoncesFermees(QStringList ids);
    QCoro::Task<QStringList> getAnnoncesFermees();

    QCoro::Task<void> saveImprimeBonsCuisine(bool oui);
    QCoro::Task<bool> getImprimeBonsCuisine(); // false when never written
    QCoro::Task<void> saveVenteEnListe(bool oui);
    QCoro::Task<bool> getVenteEnListe();       // false when never written
    QCoro::Task<void> saveSonCuisine(bool oui);
    QCoro::Task<bool> getSonCuisine();         // true unless "0" is stored
    QCoro::Task<void> saveModeFormation(bool oui);
    QCoro::Task<bool> getModeFormation();      // true only for a stored "1"

    // The cash-in reservations of restaurant orders this device holds, as a JSON object from order
    // identifier to token; writing nothing deletes it.
    QCoro::Task<std::optional<QString>> getEncaissementsResto();
    QCoro::Task<void> saveEncaissementsResto(std::optional<QString> json);

    // The saved printer of a role (tickets or bar), as its JSON text.
    QCoro::Task<std::optional<QString>> getImprimante(bool bar);
    QCoro::Task<void> saveImprimante(bool bar, QString json);
    QCoro::Task<void> effacerImprimante(bool bar);

    // The exchange credit of one owner (shop, role, name and e-mail joined by "|"), as its JSON
    // text; writing nothing deletes it.
    static QString avoirEchangeKey(const QString &proprietaire);
    QCoro::Task<std::optional<QString>> getAvoirEchange(QString proprietaire);
    QCoro::Task<void> saveAvoirEchange(QString proprietaire, std::optional<QString> json);
    // The one credit that earlier versions kept for every owner, read once and moved.
    QCoro::Task<std::optional<QString>> getAncienAvoirEchange();
    QCoro::Task<void> effacerAncienAvoirEchange();

    // The receipt settings of earlier versions as their JSON text; nothing writes them any more.
    QCoro::Task<std::optional<QString>> getAncienRecuConfig();
    QCoro::Task<void> effacerAncienRecuConfig();

private:
    QCoro::Task<std::optional<QString>> read(QString key);
    QCoro::Task<void> write(QString key, QString value);
    QCoro::Task<void> remove(QString key);
    static QString activiteKey(const QString &boutiqueId, bool enAttente);

    std::shared_ptr<Platform::SecureStorage> _storage;
};

} // namespace Kovalu::Core
