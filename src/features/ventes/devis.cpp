/*
 * Turns the current basket into a quote and a quote back into a basket. The creation sheet copies
 * the basket, sends it to the server and empties the register once the quote exists. Loading goes
 * the other way: questions first, then reads from the local database, then the register's
 * providers are replaced together. The register reaches the creation sheet and the printed
 * document through the hooks returned at the end.
 */
#include "features/ventes/devis.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/utils/dates_fr.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/sync/sync.h"
#include "features/ventes/devis_screens.h"
#include "features/ventes/ventes.h"
#include "framework/async/task.h"
#include "framework/state/await_value.h"
#include "framework/ui/lifetime_of.h"
#include "framework/ui/next_turn.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/dialogue.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QInputMethod>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Ventes {

// A quote whose status still says waiting no longer counts once its validity has passed.
bool devisEnAttente(const Remote::Devis &devis)
{
    return devis.enAttente() && !devis.expire;
}

// The order of the tests matters: an accepted or cancelled quote keeps that label even after its
// validity has passed. A status not named here is shown as waiting, unless the quote has expired.
EtatDevis etatDevis(const Remote::Devis &devis)
{
    if (devis.statut == u"ACCEPTE")
        return {u"Accepté"_s, Theme::Couleurs::vert, Theme::Couleurs::vertPale};
    if (devis.statut == u"ANNULE")
        return {u"Annulé"_s, Theme::Couleurs::encreDouce, Theme::Couleurs::grisClair};
    if (devis.expire)
        return {u"Expiré"_s, Theme::Couleurs::erreur, Theme::Couleurs::erreurPale};
    return {u"En attente"_s, 0xFF1565C0, 0xFFE3EEFB};
}

QString messageDevisExpire(const QDateTime &dateValidite)
{
    return u"Ce devis a expiré le "_s + Core::dateFr(dateValidite, Core::FormatDate::Chiffres)
           + u" ; les prix ont pu changer. Continuer ?"_s;
}

QList<Remote::LigneDevis> lignesDevis(const QList<Caisse::PanierItem> &panier, double remiseGlobale)
{
    // The final lines carry a product identifier but take their name from the basket. If a product
    // is there twice, the later name replaces the earlier one.
    QHash<QString, QString> noms;
    for (const Caisse::PanierItem &item : panier)
        if (item.produitId)
            noms.insert(*item.produitId, item.nom);
    QList<Remote::LigneDevis> lignes;
    const std::vector<Caisse::PanierItem> items(panier.begin(), panier.end());
    for (const Caisse::LigneAEnregistrer &l : Caisse::lignesFinales(items, remiseGlobale)) {
        // A line without a product is "Autre article"; a product whose name is not found falls
        // back to "Article".
        const QString nom = !l.produitId ? u"Autre article"_s : noms.value(*l.produitId, u"Article"_s);
        lignes.append({.produitId = l.produitId, .produitNom = nom, .quantite = l.quantite, .prixUnitaire = l.prix});
    }
    return lignes;
}

// Name, price and quantity come from the quote, so the customer gets what was promised. The local
// product supplies just the identifier and the purchase price.
QCoro::Task<QList<Caisse::PanierItem>> panierDuDevis(State::ProviderContainer &container, Remote::Devis devis)
{
    auto db = container.read(Local::appDatabaseProvider);
    QList<Caisse::PanierItem> lignes;
    for (const Remote::LigneDevis &l : devis.lignes) {
        std::optional<Local::LocalProduit> produit;
        if (l.produitId) {
            auto lecture = db->getProduit(*l.produitId);
            produit = co_await std::move(lecture);
        }
        Caisse::PanierItem item;
        // A product absent from the local database loses its identifier: the line can still be
        // sold, as a free line with a purchase price of 0.
        item.produitId = produit ? std::optional<QString>(produit->id) : std::nullopt;
        item.nom = l.produitNom;
        item.prixUnitaire = l.prixUnitaire;
        item.prixAchat = produit ? produit->prixAchatMoyen : 0.0;
        item.quantite = l.quantite;
        // The quote's prices were computed with the discounts of the time, so adding one here
        // would count it twice.
        item.remise = 0;
        item.facteur = 1;
        lignes.append(item);
    }
    co_return lignes;
}

// The identifier is drawn once for the sheet, not at each attempt: trying again after a failure
// sends the same `idLocalSmartphone`.
FeuilleCreationDevis::FeuilleCreationDevis(Shared::Dialogue &dialogue, State::ProviderContainer &container,
                                           QWidget *parent)
    : QWidget(parent), _dialogue(dialogue), _container(container),
      _idLocal(container.read(Core::uuidSourceProvider)->next())
{
    setObjectName(u"feuilleCreationDevis"_s);
    // The customer chosen at the register gives the quote its `tierId` and fills in the name and
    // telephone. Without one, `tierId` stays unset and the user types them.
    const std::optional<Local::LocalTier> client = container.read(Caisse::clientSelectionneProvider);
    if (client)
        _tierId = client->id;
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(20, 8, 20, 16);
    col->setSpacing(12);
    auto *titre = new QLabel(u"Faire un devis"_s);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge());
    col->addWidget(titre);
    auto *aide = new QLabel(u"Le client repart avec un devis, sans payer maintenant."_s);
    aide->setWordWrap(true);
    Theme::appliquerStyle(aide, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce));
    col->addWidget(aide);
    _nom = new Shared::AppTextField(u"Nom du client ou de l'entreprise"_s, QString(), Shared::Icones::personne);
    _nom->setObjectName(u"devisNom"_s);
    _nom->champ()->setText(client ? client->nom : QString());
    col->addWidget(_nom);
    _telephone = new Shared::AppTextField(u"Téléphone (facultatif)"_s, QString(), Shared::Icones::combine);
    _telephone->setObjectName(u"devisTelephone"_s);
    _telephone->champ()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _telephone->champ()->setText(client ? client->telephone.value_or(QString()) : QString());
    col->addWidget(_telephone);
    auto *valable = new QLabel(u"Valable"_s);
    Theme::appliquerStyle(valable, Theme::Styles::labelLarge());
    col->addWidget(valable);
    auto *jours = new QHBoxLayout;
    for (const int n : {7, 15, 30}) {
        auto *b = new QPushButton(QString::number(n) + u" jours"_s);
        // setValidite() finds the button of a duration by this name, so both must build it the
        // same way.
        b->setObjectName(u"validite%1"_s.arg(n));
        b->setCheckable(true);
        b->setChecked(n == _validite);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(34);
        b->setFont(Theme::Styles::labelLarge().font());
        b->setStyleSheet(u"QPushButton { background: white; color: #2B1A0B; border: 1px solid #E2DFD9;"
                         " border-radius: 17px; padding: 0 14px; }"
                         "QPushButton:checked { background: #0F3D1C; color: white; border-color: #0F3D1C; }"_s);
        connect(b, &QPushButton::clicked, this, [this, n] { setValidite(n); });
        _choixValidite << b;
        jours->addWidget(b);
    }
    jours->addStretch();
    col->addLayout(jours);
    _remarque = new Shared::AppTextField(u"Remarque (facultatif)"_s, u"Ex. : livraison comprise"_s, Shared::Icones::document);
    _remarque->setObjectName(u"devisRemarque"_s);
    col->addWidget(_remarque);
    auto *bouton = new Shared::AppButton(u"Créer le devis"_s, [this] { Async::launch(creer()); });
    bouton->setObjectName(u"creerDevis"_s);
    bouton->setFullWidth(true);
    _bouton = bouton;
    col->addWidget(bouton);
    QInputMethod *clavier = QGuiApplication::inputMethod();
    // A hidden keyboard is passed on as an empty rectangle, because its last known rectangle may
    // still have a height.
    connect(clavier, &QInputMethod::keyboardRectangleChanged, this, [this, clavier] {
        suivreClavier(clavier->isVisible() ? clavier->keyboardRectangle() : QRectF());
    });
    // The keyboard may already be open when the sheet appears, and no signal would then come to
    // say so.
    suivreClavier(clavier->isVisible() ? clavier->keyboardRectangle() : QRectF());
}

void FeuilleCreationDevis::suivreClavier(const QRectF &clavier)
{
    const int marge = 16 + int(std::ceil(clavier.height()));
    QMargins marges = layout()->contentsMargins();
    // With the margin unchanged there is nothing to measure again, which matters because the
    // keyboard can report many rectangles while it moves.
    if (marges.bottom() == marge)
        return;
    marges.setBottom(marge);
    layout()->setContentsMargins(marges);
    // The card measures its content again only once the layouts above it are told.
    for (QWidget *w = this; w && w != &_dialogue; w = w->parentWidget())
        if (w->layout())
            w->layout()->invalidate();
    // The card is adjusted on the next turn, after the current event, when the new margin and the
    // invalidated layouts are in place.
    Ui::onNextTurn(this, [this] { _dialogue.ajuster(); });
}

// Makes the buttons act as one exclusive choice. A checkable button toggles itself when clicked,
// so a click on the chosen one would leave none checked; setting them all again puts it back.
void FeuilleCreationDevis::setValidite(int jours)
{
    _validite = jours;
    for (const QPointer<QWidget> &w : _choixValidite)
        if (auto *b = qobject_cast<QPushButton *>(w.data()))
            b->setChecked(b->objectName() == u"validite%1"_s.arg(jours));
}

void FeuilleCreationDevis::majBouton()
{
    if (auto *b = qobject_cast<Shared::AppButton *>(_bouton.data()))
        b->setLoading(_occupe);
}

// Sends the quote and, on success, empties the register and closes the sheet with the quote as its
// result. On failure the basket and the typed text stay as they were, ready for another attempt.
QCoro::Task<void> FeuilleCreationDevis::creer()
{
    // A second tap while the first is still being sent does nothing.
    if (_occupe)
        co_return;
    // The sheet may be destroyed during a co_await. The token and the container reference are
    // therefore local, and after a wait no member is touched before the token has been checked.
    const Async::StopToken stop = _lifetime.token();
    State::ProviderContainer &container = _container;
    _occupe = true;
    majBouton();
    // The basket and discount are copied before the first wait, so the quote holds what was there
    // at the tap even if the register changes meanwhile.
    const QList<Caisse::PanierItem> panier = container.read(Caisse::panierProvider);
    const double remise = container.read(Caisse::remiseGlobaleProvider);
    Remote::NouveauDevis nouveau;
    nouveau.idLocalSmartphone = _idLocal;
    nouveau.tierId = _tierId;
    nouveau.clientNom = _nom->text().trimmed();
    nouveau.clientTelephone = _telephone->text().trimmed();
    nouveau.validiteJours = _validite;
    nouveau.note = _remarque->text().trimmed();
    try {
        auto attente = Auth::boutiqueRequise(container);
        nouveau.boutiqueId = co_await std::move(attente);
        nouveau.lignes = lignesDevis(panier, remise);
        auto api = container.read(Remote::devisApiProvider);
        auto envoi = api->creer(nouveau);
        const Remote::Devis cree = co_await std::move(envoi);
        // Emptied after the server has returned the quote, not before. This happens even if the
        // sheet is gone by then, since the quote exists all the same.
        container.read(Caisse::panierProvider.notifier()).clear();
        container.read(Caisse::remiseGlobaleProvider.notifier()).set(0.0);
        container.read(Caisse::clientSelectionneProvider.notifier()).set(std::nullopt);
        container.invalidate(devisListeProvider);
        // `_occupe` stays true on this path, so that a closing sheet cannot send again.
        if (!stop.stopRequested())
            _dialogue.fermerAvec(QVariant::fromValue(cree));
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        const QString message = Core::messageErreur(std::current_exception());
        if (!stop.stopRequested()) {
            // Frees the button for a retry, and only if the sheet still exists; otherwise there is
            // nowhere to show the message.
            _occupe = false;
            majBouton();
            Shared::AppSnackbar::error(this, message);
        }
    }
}

QCoro::Task<std::optional<Remote::Devis>> ouvrirCreationDevis(QWidget *contexte, State::ProviderContainer &container)
{
    Shared::ConstructeurContenu contenu = [&container](Shared::Dialogue &d) -> QWidget * {
        return new FeuilleCreationDevis(d, container);
    };
    Shared::OptionsFeuille options;
    options.isScrollControlled = true;
    auto feuille = Shared::afficherFeuille(std::move(contenu), contexte, options);
    const std::optional<QVariant> resultat = co_await std::move(feuille);
    // A sheet dismissed without creating anything has no quote to give, which is a normal outcome
    // and not an error.
    if (!resultat || !resultat->canConvert<Remote::Devis>())
        co_return std::nullopt;
    co_return resultat->value<Remote::Devis>();
}

// Gives true once the register holds the quote. A refused question, or `contexte` destroyed while
// one is open, gives false and leaves the register untouched.
QCoro::Task<bool> chargerDevisEnCaisse(QWidget *contexte, State::ProviderContainer &container, Remote::Devis devis)
{
    const Ui::LifetimeOf vieContexte(contexte);
    const Async::StopToken stop = vieContexte.token();
    if (devis.expire) {
        Shared::OptionsConfirmation options;
        options.message = messageDevisExpire(devis.dateValidite);
        auto question = Shared::confirmer(contexte, u"Continuer"_s, u"Devis expiré"_s, options);
        const bool ok = co_await std::move(question);
        if (!ok || stop.stopRequested())
            co_return false;
    }
    // An empty basket has nothing to lose, so no question is asked.
    if (!container.read(Caisse::panierProvider).isEmpty()) {
        Shared::OptionsConfirmation options;
        options.message = u"Le panier en cours sera vidé pour charger le devis."_s;
        auto question = Shared::confirmer(contexte, u"Remplacer"_s, u"Remplacer le panier ?"_s, options);
        const bool ok = co_await std::move(question);
        if (!ok || stop.stopRequested())
            co_return false;
    }
    // All reading is done before the first change, so a failed read of the products leaves the
    // current basket intact.
    auto lecture = panierDuDevis(container, devis);
    QList<Caisse::PanierItem> lignes = co_await std::move(lecture);
    std::optional<Local::LocalTier> client;
    if (devis.tierId) {
        try {
            auto tier = container.read(Local::appDatabaseProvider)->getTier(*devis.tierId);
            client = co_await std::move(tier);
        } catch (const Async::Cancelled &) {
            throw;
        } catch (...) {
            // The sale then has no chosen customer.
        }
    }
    // No co_await from here on: basket, discount, customer and quote mark change together, and no
    // other task on this thread sees half of them.
    container.read(Caisse::panierProvider.notifier()).remplacer(std::move(lignes));
    // An overall discount left from the previous basket would otherwise lower the quoted prices.
    container.read(Caisse::remiseGlobaleProvider.notifier()).set(0.0);
    container.read(Caisse::clientSelectionneProvider.notifier()).set(client);
    Caisse::DevisEnCaisse marque{.id = devis.id, .reference = devis.reference().value_or(QString())};
    container.read(Caisse::devisEnCaisseProvider.notifier()).set(marque);
    // The register is already filled at this point, so a missing screen or navigation hook skips
    // the move and the result is still true.
    if (!stop.stopRequested())
        if (const auto aller = container.read(Caisse::navigationCaisseProvider))
            aller(u"/caisse"_s);
    co_return true;
}

// Line amounts are worked out here, 3 at 1500 giving 4500, while the total is the quote's own. The
// subtotal equals the total, so the document shows no separate discount.
Shared::Documents::FactureDonnees donneesDevis(const Remote::Devis &devis, Shared::Documents::EnteteBoutique boutique)
{
    Shared::Documents::FactureDonnees f;
    f.numero = devis.numero;
    f.date = devis.dateDevis;
    f.boutique = std::move(boutique);
    for (const Remote::LigneDevis &l : devis.lignes)
        f.lignes.append({.designation = l.produitNom,
                         .quantite = l.quantite,
                         .prixUnitaire = l.prixUnitaire,
                         .montant = l.quantite * l.prixUnitaire});
    f.sousTotal = devis.montantTotal;
    f.total = devis.montantTotal;
    f.clientNom = devis.clientNom;
    f.clientTelephone = devis.clientTelephone;
    f.vendeur = devis.auteurNom;
    f.dateValidite = devis.dateValidite;
    f.note = devis.note;
    return f;
}

// Same document, with the shop's heading taken from the container.
Shared::Documents::FactureDonnees donneesDevis(State::ProviderContainer &container, const Remote::Devis &devis)
{
    return donneesDevis(devis, Sync::enteteBoutique(container));
}

Caisse::CrochetsDevis crochetsDeLaCaisse()
{
    // `donneesDevis` is overloaded, so a lambda picks the version that takes the container;
    // `ouvrirCreationDevis` can be given directly.
    return Caisse::CrochetsDevis{
        .creerDevis = ouvrirCreationDevis,
        .donneesDevis = [](State::ProviderContainer &container, const Remote::Devis &devis) { return donneesDevis(container, devis); },
    };
}

} // namespace Kovalu::Ventes

#include "moc_devis.cpp"
