// The shop and team routes of the contract fake: the list with each shop's details, creation,
// edition and the image upload; the members of the business, their creation, edition and removal.
#include "support/contract_server_boutiques.h"

#include "support/contract_server.h"

#include <QHash>
#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

#include <mutex>

namespace Kovalu::Testing {

namespace {

using Response = FakeServer::Response;

// Serves shops, team members and accountant accesses from a model layered over the contract
// server. The server holds the accounts, the shop names and which token reaches which shop; the
// model adds each shop's details, the accesses and the counters behind generated identifiers,
// under its own mutex. A request is matched by servirBoutiquesEtEquipe, its caller checked through
// the server, its body validated, and only then is anything written. The record answered for a
// shop is its name from the server merged with the model's details. The route handlers own the
// model, and a registry of weak pointers gives the same one back for the same server.
Response refus(int statut, const QString &detail)
{
    return FakeServer::json(statut, QJsonObject{{"detail", detail}});
}

// An absent header or another scheme gives an empty text, which creer takes as no token to
// authorise.
QString jetonDe(const FakeServer::Request &r)
{
    const QString entete = r.header(QStringLiteral("Authorization"));
    return entete.startsWith(QStringLiteral("Bearer ")) ? entete.mid(7) : QString();
}

// Its mutex is not recursive, and boutique and completerBoutique take it themselves: the methods
// below call them, and most of the server's, before locking or after a block has released the
// lock.
class Modele final : public BoutiquesServeur {
public:
    explicit Modele(ContractServer &serveur) : _serveur(serveur) {}

    // Nothing is returned for a shop without recorded details, even one the server knows by name.
    std::optional<QJsonObject> boutique(const QString &id) const override
    {
        std::lock_guard verrou(_mutex);
        if (!_details.contains(id))
            return std::nullopt;
        return _details.value(id);
    }
    // Merges key by key: a key given replaces the former value, the others stay. A shop without
    // details yet gets an entry.
    void completerBoutique(const QString &id, const QJsonObject &champs) override
    {
        std::lock_guard verrou(_mutex);
        {
            QJsonObject &detail = _details[id];
            for (auto it = champs.begin(); it != champs.end(); ++it)
                detail.insert(it.key(), it.value());
        }
        // Still under the lock, as the inner block only limits the life of the reference. Two
        // updates thus reach the model and the server in the same order, and this call must not
        // come back into the model.
        _serveur.detaillerBoutique(id, champs);
    }
    int imagesRecues() const override
    {
        std::lock_guard verrou(_mutex);
        return _images;
    }
    // Sets what "/fonctions-utilisees" will answer for the shop, replacing any earlier list.
    void utiliserFonctions(const QString &id, const QStringList &cles) override
    {
        std::lock_guard verrou(_mutex);
        _utilisees.insert(id, cles);
    }
    // Stored as given, without the limit that creerAcces applies. An access without an "actif" key
    // counts as active there.
    void ajouterAccesComptable(const QString &boutiqueId, const QJsonObject &acces) override
    {
        std::lock_guard verrou(_mutex);
        _acces.append({boutiqueId, acces});
    }

    // The shop's accesses, newest first.
    Response listerAcces(const FakeServer::Request &r) const
    {
        const auto patron = proprietaire(r);
        if (!patron)
            return patron.error();
        const QString boutique = r.query.queryItemValue(QStringLiteral("boutique_id"));
        if (!patron->boutiques.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        QJsonArray liste;
        std::lock_guard verrou(_mutex);
        // Read backwards because accesses are appended as they are created. Withdrawn ones are
        // listed too, with "actif" at false.
        for (auto it = _acces.crbegin(); it != _acces.crend(); ++it)
            if (it->first == boutique)
                liste.append(it->second);
        return FakeServer::json(200, liste);
    }

    // The full code is in this answer only; the list keeps its last four characters.
    Response creerAcces(const FakeServer::Request &r)
    {
        const auto patron = proprietaire(r);
        if (!patron)
            return patron.error();
        const QJsonObject corps = r.json().toObject();
        const QString boutique = corps.value(QStringLiteral("boutique_id")).toString();
        const QString libelle = corps.value(QStringLiteral("libelle")).toString().trimmed();
        if (!patron->boutiques.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        // Measured after trimming, so a single letter between spaces is refused.
        if (libelle.size() < 2)
            return refus(422, QStringLiteral("Le nom du cabinet est obligatoire."));
        // Held from the count to the append, so that two requests at once cannot both take the
        // fifth place.
        std::lock_guard verrou(_mutex);
        // Only active accesses of this shop count: withdrawing one frees a place, though it stays
        // in the list.
        const auto actifs = std::count_if(_acces.begin(), _acces.end(), [&](const auto &a) {
            return a.first == boutique && a.second.value(QStringLiteral("actif")).toBool(true);
        });
        if (actifs >= 5)
            return refus(422, QStringLiteral("5 accès au plus : retirez-en un pour en donner un autre."));
        ++_accesCrees;
        // For shop "bq-1" the first access gives 4000 + 1 * 7 = 4007, so "KC-BQ-1-4007", with
        // "4007" kept as its ending; the next one ends in 4014. The codes are predictable, so a
        // test can expect them.
        const QString code = QStringLiteral("KC-%1-%2").arg(boutique.toUpper()).arg(4000 + _accesCrees * 7, 4, 10, QLatin1Char('0'));
        const QJsonObject acces{{"id", QStringLiteral("acces-%1").arg(_accesCrees)},
                                {"libelle", libelle},
                                {"code_fin", code.right(4)},
                                {"cree_le", ContractServer::maintenant().toString(Qt::ISODate)},
                                {"dernier_acces", QJsonValue::Null},
                                {"actif", true}};
        _acces.append({boutique, acces});
        // The code goes into this copy, made after the access was stored, so the stored record
        // does not hold it.
        QJsonObject reponse = acces;
        reponse.insert(QStringLiteral("code"), code);
        return FakeServer::json(201, reponse);
    }

    // Withdraws without deleting: the access is marked inactive and stays listed. Withdrawing it
    // again answers 204 once more.
    Response retirerAcces(const FakeServer::Request &r, const QString &id)
    {
        const auto patron = proprietaire(r);
        if (!patron)
            return patron.error();
        std::lock_guard verrou(_mutex);
        // Bound by reference, so that the insert below changes the stored access and not a copy.
        for (auto &[boutique, acces] : _acces) {
            if (acces.value(QStringLiteral("id")).toString() != id)
                continue;
            if (!patron->boutiques.contains(boutique))
                return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            acces.insert(QStringLiteral("actif"), false);
            return FakeServer::text(204, QByteArray());
        }
        return refus(404, QStringLiteral("Accès introuvable."));
    }

    // Open to whoever has a valid token, whatever the role. The shops and their order are the
    // server's; the model only completes each record.
    Response lister(const FakeServer::Request &r) const
    {
        const auto permises = _serveur.boutiquesPermises(r);
        if (!permises)
            return refus(401, QStringLiteral("Jeton invalide."));
        QJsonArray liste;
        std::lock_guard verrou(_mutex);
        for (const auto &[id, nom] : *permises)
            liste.append(enregistrement(id, nom));
        return FakeServer::json(200, liste);
    }

    Response creer(const FakeServer::Request &r)
    {
        if (!_serveur.boutiquesPermises(r))
            return refus(401, QStringLiteral("Jeton invalide."));
        const QJsonObject corps = r.json().toObject();
        const QString nom = corps.value(QStringLiteral("nom")).toString().trimmed();
        if (nom.isEmpty())
            return refus(422, QStringLiteral("Le nom de la boutique est obligatoire."));
        QString id;
        {
            // The block must end before boutique(id) is called below, since that takes the same
            // lock.
            std::lock_guard verrou(_mutex);
            // The counter only grows, so the shops created are "bq-1", "bq-2" and so on, with no
            // number used twice.
            id = QStringLiteral("bq-%1").arg(++_creees);
            QJsonObject detail;
            // Only the keys sent are recorded, so the new shop's record has no empty fields for
            // the others.
            for (const char *cle : {"adresse", "telephone", "type_commerce", "metier"}) {
                if (corps.contains(QLatin1String(cle)))
                    detail.insert(QLatin1String(cle), corps.value(QLatin1String(cle)));
            }
            _details.insert(id, detail);
        }
        // The shop is declared first, then given its details, then opened to the token, so that it
        // exists before anything refers to it.
        _serveur.ajouterBoutique(id, nom);
        _serveur.detaillerBoutique(id, boutique(id).value_or(QJsonObject()));
        const QString jeton = jetonDe(r);
        // Without this the shop would not be among those of the token that created it, and that
        // caller's next list would lack it.
        if (!jeton.isEmpty())
            _serveur.autoriserBoutique(jeton, id);
        std::lock_guard verrou(_mutex);
        return FakeServer::json(201, enregistrement(id, nom));
    }

    Response modifier(const FakeServer::Request &r, const QString &id)
    {
        const auto permises = _serveur.boutiquesPermises(r);
        if (!permises)
            return refus(401, QStringLiteral("Jeton invalide."));
        // Searched among the token's shops, so somebody else's shop and one that does not exist
        // give the same 404.
        const auto trouvee = std::find_if(permises->begin(), permises->end(), [&](const auto &b) { return b.first == id; });
        if (trouvee == permises->end())
            return refus(404, QStringLiteral("Boutique introuvable."));
        const QJsonObject corps = r.json().toObject();
        // Keeps the current name for the answer when the request does not send one.
        QString nom = trouvee->second;
        if (corps.contains(QStringLiteral("nom"))) {
            nom = corps.value(QStringLiteral("nom")).toString();
            _serveur.renommerBoutique(id, nom);
        }
        QJsonObject champs;
        // "metier" is not taken here; the activity route changes it, after checking its value.
        for (const char *cle : {"adresse", "telephone", "type_commerce", "logo_url"}) {
            if (corps.contains(QLatin1String(cle)))
                champs.insert(QLatin1String(cle), corps.value(QLatin1String(cle)));
        }
        // Takes the lock itself, hence the call before the lock below. With no field sent it
        // merges nothing.
        completerBoutique(id, champs);
        std::lock_guard verrou(_mutex);
        return FakeServer::json(200, enregistrement(id, nom));
    }

    // The trade and the features replace the shop's, keys in the order sent.
    Response changerActivite(const FakeServer::Request &r, const QString &id)
    {
        const auto trouvee = boutiquePermise(r, id);
        if (!trouvee)
            return trouvee.error();
        const QJsonObject corps = r.json().toObject();
        static const QStringList kMetiers{"BOUTIQUE", "RESTAURANT", "DEPOT", "ENTREPOT"};
        static const QStringList kFonctions{"credits",   "devis",      "fidelite",   "imei",   "tailles_couleurs",
                                            "arrivages", "inventaire", "transferts", "tables", "prix_grossiste",
                                            "prix_revendeur"};
        const QJsonValue metier = corps.value(QStringLiteral("metier"));
        if (!metier.isString() || !kMetiers.contains(metier.toString()))
            return refus(422, QStringLiteral("Métier inconnu."));
        // The list must be present, but it may be empty, which leaves the shop with no features.
        const QJsonValue fonctions = corps.value(QStringLiteral("fonctions"));
        if (!fonctions.isArray())
            return refus(422, QStringLiteral("La liste des fonctions est obligatoire."));
        // All the keys are checked before anything is written, so one unknown key leaves the
        // shop's trade and features as they were.
        for (const QJsonValue &cle : fonctions.toArray()) {
            if (!cle.isString() || !kFonctions.contains(cle.toString()))
                return refus(422, QStringLiteral("Fonction inconnue : %1.").arg(cle.toVariant().toString()));
        }
        completerBoutique(id, QJsonObject{{"metier", metier}, {"fonctions", fonctions}});
        std::lock_guard verrou(_mutex);
        return FakeServer::json(200, enregistrement(id, trouvee->second));
    }

    // The loyalty settings: a known mode, the card's purchases as a whole number and every amount as
    // a text with two decimals, or 422.
    Response configurerFidelite(const FakeServer::Request &r, const QString &id)
    {
        const auto trouvee = boutiquePermise(r, id);
        if (!trouvee)
            return trouvee.error();
        const QJsonObject corps = r.json().toObject();
        static const QStringList kModes{"AUCUN", "CARTE", "POINTS"};
        // "1500.00" matches; "1500", "1500.5" and "1500,00" do not. An amount sent as a JSON
        // number reads as an empty text below and fails as well.
        static const QRegularExpression kMontant(QStringLiteral("^[0-9]+\\.[0-9]{2}$"));
        bool lisible = kModes.contains(corps.value(QStringLiteral("fidelite_mode")).toString())
                       && corps.value(QStringLiteral("fidelite_carte_seuil")).isDouble();
        for (const char *cle : {"fidelite_carte_montant_min", "fidelite_carte_recompense", "fidelite_points_tranche",
                                "fidelite_point_valeur"})
            lisible = lisible && kMontant.match(corps.value(QLatin1String(cle)).toString()).hasMatch();
        if (!lisible)
            return refus(422, QStringLiteral("Réglages de fidélité illisibles."));
        // The body is merged as it was sent, amounts still as texts, so the answer gives back the
        // same spelling.
        completerBoutique(id, corps);
        std::lock_guard verrou(_mutex);
        return FakeServer::json(200, enregistrement(id, trouvee->second));
    }

    // A shop for which utiliserFonctions was not called answers an empty list, not an error.
    Response fonctionsUtilisees(const FakeServer::Request &r, const QString &id) const
    {
        const auto trouvee = boutiquePermise(r, id);
        if (!trouvee)
            return trouvee.error();
        std::lock_guard verrou(_mutex);
        return FakeServer::json(200, QJsonArray::fromStringList(_utilisees.value(id)));
    }

    // Needs a valid token and at least one part; the parts themselves are not read or kept. The
    // address is made from the "kind" parameter and a running number: "logo" on the first upload
    // gives "/media/logo/image-1.jpg".
    Response televerser(const FakeServer::Request &r)
    {
        if (!_serveur.boutiquesPermises(r))
            return refus(401, QStringLiteral("Jeton invalide."));
        if (r.parts.isEmpty())
            return refus(422, QStringLiteral("Aucune image reçue."));
        const QString dossier = r.query.queryItemValue(QStringLiteral("kind"));
        std::lock_guard verrou(_mutex);
        ++_images;
        return FakeServer::json(200, QJsonObject{{"url", QStringLiteral("/media/%1/image-%2.jpg").arg(dossier).arg(_images)}});
    }

    // The owner's typed phrase and proof are checked; the account's only shop is emptied (its
    // details go) rather than deleted. The answer carries a new token, for the shop to work in.
    Response supprimer(const FakeServer::Request &r, const QString &id)
    {
        const auto patron = proprietaire(r);
        if (!patron)
            return patron.error();
        if (!patron->boutiques.contains(id))
            return refus(404, QStringLiteral("Boutique introuvable."));
        // The owner's full account, needed for its PIN and password, which the checked owner above
        // does not carry.
        auto moi = *_serveur.utilisateurDuJeton(r);
        const QJsonObject corps = r.json().toObject();
        // Lowers the case, reduces runs of spaces to one and drops the final dots and spaces, so
        // "Je confirme  supprimer ma boutique. " is accepted.
        const auto normaliser = [](QString t) {
            t = t.toLower().simplified();
            while (t.endsWith(u'.') || t.endsWith(u' '))
                t.chop(1);
            return t;
        };
        if (normaliser(corps.value(QStringLiteral("confirmation")).toString()) != u"je confirme supprimer ma boutique")
            return refus(422, QStringLiteral("Tapez la phrase de confirmation."));
        // A PIN in the body is the proof examined, even if a password comes with it. Without one,
        // an account that has a password must give it, and an account that has only a PIN is
        // refused for not sending it.
        if (corps.contains(QStringLiteral("code_pin"))) {
            if (!moi.codePin || corps.value(QStringLiteral("code_pin")).toString() != *moi.codePin)
                return refus(403, QStringLiteral("Code secret incorrect."));
        } else if (moi.motDePasse) {
            if (corps.value(QStringLiteral("mot_de_passe")).toString() != *moi.motDePasse)
                return refus(403, QStringLiteral("Mot de passe incorrect."));
        } else if (moi.codePin) {
            return refus(403, QStringLiteral("Code secret incorrect."));
        }
        // The shop is known to be in the list, so fewer than two means it is the only one.
        const bool videe = patron->boutiques.size() < 2;
        // When the shop is emptied this list keeps it, so the answer still has a shop to name.
        QStringList restantes = patron->boutiques;
        if (videe) {
            std::lock_guard verrou(_mutex);
            _details.remove(id);
            ++_suppressions;
        } else {
            _serveur.retirerBoutique(id);
            restantes.removeAll(id);
            // Each account that worked in the shop loses it, not just the owner's. The loop runs
            // over a copy, so saving inside it is allowed; accounts that did not have the shop are
            // not rewritten.
            for (auto u : _serveur.utilisateurs()) {
                if (u.boutiques.removeAll(id) > 0)
                    _serveur.enregistrerUtilisateur(u);
            }
            std::lock_guard verrou(_mutex);
            _details.remove(id);
            ++_suppressions;
        }
        // Read again because the loop may have saved the owner's account since the first reading.
        // The token has not changed yet, so it still finds it.
        moi = *_serveur.utilisateurDuJeton(r);
        {
            std::lock_guard verrou(_mutex);
            // Built on the current token: "abc" becomes "abc-apres-suppression-1". The counter
            // makes it differ from one deletion to the next, and the lock covers its reading.
            moi.jeton = QStringLiteral("%1-apres-suppression-%2").arg(moi.jeton).arg(_suppressions);
        }
        moi.boutiques = restantes;
        _serveur.enregistrerUtilisateur(moi);
        // Naming the first remaining shop relies on the list not being empty: the only shop is
        // kept when emptied, and otherwise another one is left.
        return FakeServer::json(200, QJsonObject{{"boutique_id", restantes.first()},
                                                 {"access_token", moi.jeton},
                                                 {"mode", videe ? "VIDEE" : "SUPPRIMEE"}});
    }

    // Members of the business: those who share a shop with the caller; with a shop filter (the
    // caller's), those who work in it, the caller always.
    Response listerEquipe(const FakeServer::Request &r) const
    {
        // Open to any signed-in account, not only the owner. The account and its permitted shops
        // come from two lookups, and both must know the token.
        const auto moi = _serveur.utilisateurDuJeton(r);
        const auto permises = _serveur.boutiquesPermises(r);
        if (!moi || !permises)
            return refus(401, QStringLiteral("Jeton invalide."));
        QStringList miennes;
        for (const auto &b : *permises)
            miennes << b.first;
        const QString filtre = r.query.queryItemValue(QStringLiteral("boutique_id"));
        if (!filtre.isEmpty() && !miennes.contains(filtre))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        QJsonArray liste;
        for (const auto &u : _serveur.utilisateurs()) {
            const bool moiMeme = u.id == moi->id;
            // For a caller with shops A and B, someone working in B and C is listed without a
            // filter, but not with the filter A.
            const bool dedans = filtre.isEmpty()
                                    ? std::any_of(u.boutiques.begin(), u.boutiques.end(), [&](const QString &b) { return miennes.contains(b); })
                                    : u.boutiques.contains(filtre);
            // The caller is kept even if the filtered shop is not among those on the account.
            if (moiMeme || dedans)
                liste.append(ContractServer::profilJson(u));
        }
        return FakeServer::json(200, liste);
    }

    Response creerMembre(const FakeServer::Request &r)
    {
        const auto patron = proprietaire(r);
        if (!patron)
            return patron.error();
        const QJsonObject corps = r.json().toObject();
        const QString nom = corps.value(QStringLiteral("nom")).toString().trimmed();
        const QString telephone = corps.value(QStringLiteral("telephone")).toString().trimmed();
        const QString code = corps.value(QStringLiteral("code_pin")).toString();
        const QString boutique = corps.value(QStringLiteral("boutique_id")).toString();
        if (nom.isEmpty() || telephone.isEmpty())
            return refus(422, QStringLiteral("Le nom et le numéro sont obligatoires."));
        if (!codeValide(code))
            return refus(422, QStringLiteral("Le code doit avoir 4 chiffres."));
        if (!patron->boutiques.contains(boutique))
            return refus(403, QStringLiteral("Accès refusé à cette boutique."));
        // No account is excepted, since the member does not exist yet.
        if (numeroPris(telephone, QString()))
            return refus(409, QStringLiteral("Ce numéro est déjà utilisé par un compte."));
        ContractServer::Utilisateur membre;
        {
            std::lock_guard verrou(_mutex);
            // One number serves both the identifier and the token: the first member is "membre-1"
            // with "jeton-membre-1".
            ++_membres;
            membre.id = QStringLiteral("membre-%1").arg(_membres);
            membre.jeton = QStringLiteral("jeton-membre-%1").arg(_membres);
        }
        membre.nom = nom;
        // The role is fixed, whatever the body asks, so this route creates no second owner.
        membre.role = QStringLiteral("MANAGER");
        membre.boutiques = {boutique};
        membre.telephone = telephone;
        membre.codePin = code;
        // Left unset unless a text is sent, so that a null e-mail appears as null in the profile
        // and not as an empty text.
        if (corps.value(QStringLiteral("email")).isString())
            membre.email = corps.value(QStringLiteral("email")).toString();
        const QString poste = corps.value(QStringLiteral("poste")).toString();
        if (!poste.isEmpty())
            membre.poste = poste;
        // From here the member can sign in by number and PIN, as the sign-in routes read the same
        // accounts.
        _serveur.enregistrerUtilisateur(membre);
        return FakeServer::json(201, ContractServer::profilJson(membre));
    }

    Response modifierMembre(const FakeServer::Request &r, const QString &id)
    {
        const auto patron = proprietaire(r);
        if (!patron)
            return patron.error();
        // A copy, saved only at the end: if the name is valid but the PIN after it is refused,
        // neither is changed.
        auto membre = membreDe(*patron, id);
        if (!membre)
            return refus(404, QStringLiteral("Membre introuvable."));
        const QJsonObject corps = r.json().toObject();
        if (corps.contains(QStringLiteral("nom")))
            membre->nom = corps.value(QStringLiteral("nom")).toString().trimmed();
        if (corps.contains(QStringLiteral("telephone"))) {
            const QString telephone = corps.value(QStringLiteral("telephone")).toString().trimmed();
            // The member's own identifier is excepted, so sending the same number again is no
            // conflict.
            if (numeroPris(telephone, id))
                return refus(409, QStringLiteral("Ce numéro est déjà utilisé par un compte."));
            membre->telephone = telephone;
        }
        if (corps.contains(QStringLiteral("code_pin"))) {
            const QString code = corps.value(QStringLiteral("code_pin")).toString();
            if (!codeValide(code))
                return refus(422, QStringLiteral("Le code doit avoir 4 chiffres."));
            membre->codePin = code;
        }
        if (corps.contains(QStringLiteral("poste"))) {
            const QString poste = corps.value(QStringLiteral("poste")).toString();
            // An empty post clears the former one, while a request without the key leaves it
            // alone.
            membre->poste = poste.isEmpty() ? std::nullopt : std::optional(poste);
        }
        // The list sent replaces the member's shops rather than adding to them; it must hold at
        // least one, each of them the owner's.
        if (corps.contains(QStringLiteral("boutiques"))) {
            QStringList boutiques;
            for (const auto &b : corps.value(QStringLiteral("boutiques")).toArray())
                boutiques << b.toString();
            if (boutiques.isEmpty())
                return refus(422, QStringLiteral("Au moins une boutique."));
            for (const QString &b : boutiques) {
                if (!patron->boutiques.contains(b))
                    return refus(403, QStringLiteral("Accès refusé à cette boutique."));
            }
            membre->boutiques = boutiques;
        }
        // The member keeps the same token, so a session already open goes on, with the changes
        // applied.
        _serveur.enregistrerUtilisateur(*membre);
        return FakeServer::json(200, ContractServer::profilJson(*membre));
    }

    Response retirerMembre(const FakeServer::Request &r, const QString &id)
    {
        const auto patron = proprietaire(r);
        if (!patron)
            return patron.error();
        const auto membre = membreDe(*patron, id);
        if (!membre)
            return refus(404, QStringLiteral("Membre introuvable."));
        // membreDe also finds the owner, so this check is what keeps the account from removing
        // itself.
        if (membre->role == u"OWNER")
            return refus(422, QStringLiteral("Le patron ne peut pas être retiré."));
        _serveur.retirerUtilisateur(id);
        return FakeServer::json(200, QJsonObject{{"ok", true}});
    }

private:
    // The signed-in owner with every shop of the account, or the refusal to answer.
    struct Patron {
        QString id;
        QStringList boutiques;
    };
    // Holds either the owner or the refusal, depending on the constructor used. Test it first:
    // reading the owner from a refusal, or the error from a success, would dereference an empty
    // optional.
    class Verdict {
    public:
        Verdict(Patron p) : _patron(std::move(p)) {}
        Verdict(Response refus) : _refus(std::move(refus)) {}
        explicit operator bool() const { return _patron.has_value(); }
        // Points into this object, so the result must be kept in a variable for as long as the
        // owner is used.
        const Patron *operator->() const { return &*_patron; }
        const Patron &operator*() const { return *_patron; }
        Response error() const { return *_refus; }

    private:
        std::optional<Patron> _patron;
        std::optional<Response> _refus;
    };
    // The gate of the routes reserved for the owner: 401 when the token is unknown, then 403 for
    // another role.
    Verdict proprietaire(const FakeServer::Request &r) const
    {
        const auto moi = _serveur.utilisateurDuJeton(r);
        const auto permises = _serveur.boutiquesPermises(r);
        if (!moi || !permises)
            return Verdict(refus(401, QStringLiteral("Jeton invalide.")));
        if (moi->role != u"OWNER")
            return Verdict(refus(403, QStringLiteral("Seul le patron gère l’équipe.")));
        Patron p{.id = moi->id, .boutiques = {}};
        // The shops are those the server permits to the token, not the list on the account, and
        // the ownership checks of the callers rely on them.
        for (const auto &b : *permises)
            p.boutiques << b.first;
        return Verdict(std::move(p));
    }
    // The shop (identifier, name) among those of the request's token, or the refusal to answer.
    class BoutiqueTrouvee {
    public:
        BoutiqueTrouvee(std::pair<QString, QString> b) : _boutique(std::move(b)) {}
        BoutiqueTrouvee(Response refus) : _refus(std::move(refus)) {}
        // The same rule as for the owner's check: the shop may be read only when this is true, the
        // error only when it is false.
        explicit operator bool() const { return _boutique.has_value(); }
        const std::pair<QString, QString> *operator->() const { return &*_boutique; }
        Response error() const { return *_refus; }

    private:
        std::optional<std::pair<QString, QString>> _boutique;
        std::optional<Response> _refus;
    };
    // Asks for a valid token that reaches the shop, but for no particular role.
    BoutiqueTrouvee boutiquePermise(const FakeServer::Request &r, const QString &id) const
    {
        const auto permises = _serveur.boutiquesPermises(r);
        if (!permises)
            return BoutiqueTrouvee(refus(401, QStringLiteral("Jeton invalide.")));
        for (const auto &b : *permises) {
            if (b.first == id)
                return BoutiqueTrouvee(b);
        }
        return BoutiqueTrouvee(refus(404, QStringLiteral("Boutique introuvable.")));
    }
    // A member of the owner's business (sharing one of the owner's shops), or the owner.
    std::optional<ContractServer::Utilisateur> membreDe(const Patron &patron, const QString &id) const
    {
        // The search stops at the first account with this identifier. One outside the business
        // gives nothing, so the caller answers 404 as for an unknown member.
        for (const auto &u : _serveur.utilisateurs()) {
            if (u.id != id)
                continue;
            const bool dedans = u.id == patron.id
                                || std::any_of(u.boutiques.begin(), u.boutiques.end(),
                                               [&](const QString &b) { return patron.boutiques.contains(b); });
            return dedans ? std::optional(u) : std::nullopt;
        }
        return std::nullopt;
    }
    bool numeroPris(const QString &telephone, const QString &sauf) const
    {
        // Compares the last ten digits only, so spaces and a country prefix do not matter: "+225
        // 07 01 02 03 04" and "0701020304" both give "0701020304".
        const auto chiffres = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\D"))).right(10); };
        const auto utilisateurs = _serveur.utilisateurs();
        return std::any_of(utilisateurs.begin(), utilisateurs.end(), [&](const ContractServer::Utilisateur &u) {
            return u.id != sauf && u.telephone && chiffres(*u.telephone) == chiffres(telephone);
        });
    }
    static bool codeValide(const QString &code)
    {
        // Anchored at both ends, so that "12345" or "a1234" does not pass for containing four
        // digits.
        return QRegularExpression(QStringLiteral("^\\d{4}$")).match(code).hasMatch();
    }

    // Under the lock.
    QJsonObject enregistrement(const QString &id, const QString &nom) const
    {
        // The defaults come first and the details are laid over them, so a detail with the same
        // key wins. A shop without details answers these four fields alone.
        QJsonObject b{{"id", id}, {"nom", nom}, {"proprietaire_id", "proprietaire"}, {"date_creation", "2024-01-02T08:00:00Z"}};
        const QJsonObject detail = _details.value(id);
        for (auto it = detail.begin(); it != detail.end(); ++it)
            b.insert(it.key(), it.value());
        return b;
    }

    // A plain reference: the model must not be used once its server is gone.
    ContractServer &_serveur;
    mutable std::mutex _mutex;
    // What is known of each shop beyond its identifier and name, in the keys of the JSON answer.
    QHash<QString, QJsonObject> _details;
    int _creees = 0;
    int _images = 0;
    int _membres = 0;
    int _suppressions = 0;
    QList<std::pair<QString, QJsonObject>> _acces; // (shop, access) in creation order
    QHash<QString, QStringList> _utilisees;
    // Counts the accesses made by creerAcces, not those added by ajouterAccesComptable, and does
    // not go down when one is withdrawn.
    int _accesCrees = 0;
};

// Guards the registry, shared by all the servers of the process; each model has its own mutex for
// its data.
std::mutex registreMutex;
// Weak: the routes own the model, so that it goes with its server.
QHash<const ContractServer *, std::weak_ptr<Modele>> registre;

} // namespace

// May be called again for the same server: the model already there comes back with its data, and
// the routes are not registered twice.
BoutiquesServeur &servirBoutiquesEtEquipe(ContractServer &serveur)
{
    std::lock_guard verrou(registreMutex);
    // An entry may outlive its server, and a new server may get the same address. The weak pointer
    // is then expired, lock() gives nothing and a new model takes the place of the entry.
    if (auto existant = registre.value(&serveur).lock())
        return *existant;
    auto modele = std::make_shared<Modele>(serveur);
    registre.insert(&serveur, modele);
    auto &http = serveur.http();
    const auto api = [](const char *chemin) { return ContractServer::api(QString::fromLatin1(chemin)); };
    // Each handler captures its own shared pointer, and together these keep the model alive after
    // this function returns.
    http.on(QStringLiteral("POST"), api("/boutiques/"), [m = modele](const FakeServer::Request &r) {
        return m->creer(r);
    });
    http.onPrefix(QStringLiteral("PATCH"), api("/boutiques/"), [m = modele](const FakeServer::Request &r) {
        const QString id = r.path.mid(ContractServer::api(QStringLiteral("/boutiques/")).size());
        // The prefix also catches deeper paths; only a single segment after it is a shop to edit,
        // and the rest gets the 404 that names the path.
        if (id.isEmpty() || id.contains(u'/'))
            return refus(404, ContractServer::nonServi(r.method, r.path));
        return m->modifier(r, id);
    });
    http.onPrefix(QStringLiteral("POST"), api("/boutiques/"), [m = modele](const FakeServer::Request &r) {
        const QString reste = r.path.mid(ContractServer::api(QStringLiteral("/boutiques/")).size());
        const QString id = reste.section(u'/', 0, 0);
        // Only "<id>/supprimer" is served: "bq-1/supprimer" gives "bq-1", while "bq-1" alone or
        // "bq-1/supprimer/x" is refused.
        if (id.isEmpty() || reste != id + QStringLiteral("/supprimer"))
            return refus(404, ContractServer::nonServi(r.method, r.path));
        return m->supprimer(r, id);
    });
    // The other paths under "/boutiques/" (the list, the receipt settings) are the model's own.
    const auto sousBoutique = [](const FakeServer::Request &r, const char *suffixe) {
        const QString reste = r.path.mid(ContractServer::api(QStringLiteral("/boutiques/")).size());
        const QString id = reste.section(u'/', 0, 0);
        // The remainder must be the identifier and the suffix with nothing after, so a longer path
        // does not match.
        return !id.isEmpty() && reste == id + QLatin1String(suffixe) ? std::optional(id) : std::nullopt;
    };
    auto *s = &serveur;
    // Loyalty is tried first, then the activity; a path that fits neither goes to the server's own
    // model, which this prefix would otherwise hide.
    http.onPrefix(QStringLiteral("PUT"), api("/boutiques/"), [m = modele, s, sousBoutique](const FakeServer::Request &r) {
        if (const auto fidelite = sousBoutique(r, "/fidelite"))
            return m->configurerFidelite(r, *fidelite);
        const auto id = sousBoutique(r, "/activite");
        return id ? m->changerActivite(r, *id) : s->servirParLeModele(r);
    });
    http.onPrefix(QStringLiteral("GET"), api("/boutiques/"), [m = modele, s, sousBoutique](const FakeServer::Request &r) {
        const auto id = sousBoutique(r, "/fonctions-utilisees");
        return id ? m->fonctionsUtilisees(r, *id) : s->servirParLeModele(r);
    });
    http.on(QStringLiteral("GET"), api("/comptable/acces"), [m = modele](const FakeServer::Request &r) { return m->listerAcces(r); });
    http.on(QStringLiteral("POST"), api("/comptable/acces"), [m = modele](const FakeServer::Request &r) { return m->creerAcces(r); });
    http.onPrefix(QStringLiteral("DELETE"), api("/comptable/acces/"), [m = modele](const FakeServer::Request &r) {
        const QString id = r.path.mid(ContractServer::api(QStringLiteral("/comptable/acces/")).size());
        if (id.isEmpty() || id.contains(u'/'))
            return refus(404, ContractServer::nonServi(r.method, r.path));
        return m->retirerAcces(r, id);
    });
    http.on(QStringLiteral("POST"), api("/uploads/image"), [m = modele](const FakeServer::Request &r) {
        return m->televerser(r);
    });
    http.on(QStringLiteral("GET"), api("/users/"), [m = modele](const FakeServer::Request &r) { return m->listerEquipe(r); });
    http.on(QStringLiteral("POST"), api("/users/"), [m = modele](const FakeServer::Request &r) { return m->creerMembre(r); });
    const auto membre = [](const FakeServer::Request &r) {
        const QString id = r.path.mid(ContractServer::api(QStringLiteral("/users/")).size());
        // "me" is not a member's identifier: the signed-in user's own routes are on the account
        // side, so a DELETE on "/users/me" gets the 404.
        return id.isEmpty() || id.contains(u'/') || id == u"me" ? std::optional<QString>() : std::optional(id);
    };
    http.onPrefix(QStringLiteral("PATCH"), api("/users/"), [m = modele, membre](const FakeServer::Request &r) {
        const auto id = membre(r);
        return id ? m->modifierMembre(r, *id) : refus(404, ContractServer::nonServi(r.method, r.path));
    });
    http.onPrefix(QStringLiteral("DELETE"), api("/users/"), [m = modele, membre](const FakeServer::Request &r) {
        const auto id = membre(r);
        return id ? m->retirerMembre(r, *id) : refus(404, ContractServer::nonServi(r.method, r.path));
    });
    // The reference stays valid while the routes hold the model, even though the local pointer
    // ends here.
    return *modele;
}

} // namespace Kovalu::Testing
