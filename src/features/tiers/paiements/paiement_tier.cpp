/*
 * Takes a payment from a customer, or records one made to a supplier, and loads the latest
 * payments of either. The static opener shows the sheet and shares one optional receipt with it.
 * Validating starts a coroutine that stores the payment through the tiers service, launches a sync
 * push, invalidates the cached lists, fills the receipt and closes the dialogue. That coroutine
 * can outlast the widget, so it works on copied values and checks a stop token before it touches
 * the sheet again. Changes of amount or mode end in one redraw method that derives the whole
 * display.
 */
#include "features/tiers/paiements/paiement_tier.h"

#include "core/errors/server_error.h"
#include "core/uuid.h"
#include "data/local/app_database_provider.h"
#include "data/models/modes_paiement.h"
#include "data/remote/tiers_api.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "features/tiers/tiers.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/feuille.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Tiers {

using namespace Theme::Couleurs;

namespace {

constexpr int kMaxPaiements = 10;

// Every type other than the client one gets the supplier wording in the sheet.
bool estClient(const Local::LocalTier &tier)
{
    return tier.typeTiers == QLatin1StringView(Models::TierModel::kClient);
}

// The engine asked to send the payment; what it cannot send waits for its next pass.
QCoro::Task<void> pousser(std::shared_ptr<Sync::SyncService> sync)
{
    // Cancellation has to pass through so that the coroutine really stops. Other failures end
    // here, because the payment is already stored when this task is launched.
    try {
        auto envoi = sync->pushPending();
        co_await std::move(envoi);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
    }
}

} // namespace

// A local row yields no motif, so only a payment read from the server can bring one to the
// receipt.
Models::PaiementTier depuisLocal(const Local::LocalPaiementTier &p)
{
    return {.id = p.id, .montant = p.montant, .soldeApres = p.soldeApres, .datePaiement = p.datePaiement,
            .auteurNom = p.auteurNom, .motif = std::nullopt};
}

// The local rows are read before the server is asked, so they are at hand as a fallback when the
// call fails.
const State::Family<State::FutureProvider<std::vector<PaiementListe>>, QString> paiementsTierProvider{
    [](State::Ref &ref, QString id) -> QCoro::Task<std::vector<PaiementListe>> {
        auto base = ref.watch(Local::appDatabaseProvider);
        auto api = ref.read(Remote::tiersApiProvider);
        auto lecture = base->getPaiementsTier(id);
        const std::vector<Local::LocalPaiementTier> locaux = co_await std::move(lecture);
        std::vector<PaiementListe> liste;
        for (const auto &p : locaux) {
            // Synced rows are left out at this stage because the server's list is expected to hold
            // them; adding both would show the same payment twice.
            if (!p.synced)
                liste.push_back({.enAttente = true, .paiement = depuisLocal(p)});
        }
        // Becomes true only once the whole server list has been added; any failure before that
        // leaves it false and triggers the rebuild below.
        bool joint = false;
        try {
            auto appel = Core::guardDio(api->listerPaiements(id));
            const QList<Models::PaiementTier> serveur = co_await std::move(appel);
            for (const auto &p : serveur)
                liste.push_back({.enAttente = false, .paiement = p});
            joint = true;
        } catch (const Async::Cancelled &) {
            // A cancelled read must not pass for being offline, so it leaves the coroutine instead
            // of falling back on local rows.
            throw;
        } catch (...) {
            // Offline or refused: the device's own rows, sent or not, stand in.
        }
        if (!joint) {
            // The unsent rows were already added above and come back in the loop below, so without
            // this clear they would appear twice.
            liste.clear();
            for (const auto &p : locaux)
                liste.push_back({.enAttente = !p.synced, .paiement = depuisLocal(p)});
        }
        // The cut falls on the end of the list, after the unsent rows: 3 unsent and 10 from the
        // server make 13, and the last 3 server rows go. resize requires PaiementListe to be
        // default constructible even when it only shrinks.
        if (liste.size() > kMaxPaiements)
            liste.resize(kMaxPaiements);
        co_return liste;
    },
    {.name = u"paiementsTier"_s, .autoDispose = true}};

// The container and the dialogue are held by reference and must outlive the sheet. The payment id
// is fixed here, before the first click, so each attempt made from this sheet hands the same id to
// the service. A random source steps in when the container has no uuid source to give.
PaiementSheet::PaiementSheet(State::ProviderContainer &container, Shared::Dialogue &dialogue, Local::LocalTier tier,
                             std::shared_ptr<std::optional<Recu>> resultat, QWidget *parent)
    : QWidget(parent), _container(container), _dialogue(dialogue), _tier(std::move(tier)), _resultat(std::move(resultat)),
      _paiementId(container.read(Core::uuidSourceProvider) ? container.read(Core::uuidSourceProvider)->next()
                                                          : Core::RandomUuidSource().next())
{
    setObjectName(u"PaiementSheet"_s);
    const bool client = estClient(_tier);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(10);
    colonne->addWidget(Theme::texteNommeLong(client ? _tier.nom + u" paie combien ?"_s : u"Paiement fournisseur"_s, Theme::Styles::titleLarge(),
                             u"titre"_s));
    // The sentence is shown as rich text for the sake of this coloured span, so the amount and the
    // name are both escaped: a name like "A<B" would otherwise be read as markup.
    const QString solde = u"<span style=\"color:%1\">%2</span>"_s.arg(QColor::fromRgba(ambreFonce).name(),
                                                                        Shared::AmountText::format(_tier.soldeDu).toHtmlEscaped());
    auto *dette = Theme::texteNommeLong(client ? _tier.nom.toHtmlEscaped() + u" doit "_s + solde + u'.'
                               : u"Vous devez "_s + solde + u" à "_s + _tier.nom.toHtmlEscaped() + u'.',
                        Theme::Styles::bodyMedium(), u"dette"_s);
    dette->setTextFormat(Qt::RichText);
    colonne->addWidget(dette);
    colonne->addWidget(Theme::texteNommeLong(client ? u"Il donne"_s : u"Montant payé"_s, Theme::Styles::labelLarge()));
    _montant = new Shared::MontantField(u"0"_s);
    _montant->setObjectName(u"montant"_s);
    _montant->setAutofocus(true);
    // textChanged also fires when the code sets the text, which is how the "Tout" button gets the
    // display redrawn without asking for it.
    connect(_montant, &QLineEdit::textChanged, this, [this] { majAffichage(); });
    colonne->addWidget(_montant);

    auto *ligne = new QHBoxLayout;
    auto *tout = new QPushButton(u"Tout : "_s + Shared::AmountText::format(_tier.soldeDu, true));
    tout->setObjectName(u"tout"_s);
    tout->setCursor(Qt::PointingHandCursor);
    tout->setStyleSheet(u"QPushButton { background: %1; color: %2; border: none; border-radius: 14px; padding: 6px 12px; font-weight: 600; }"_s
                            .arg(QColor::fromRgba(vertPale).name(), QColor::fromRgba(vertFonce).name()));
    connect(tout, &QPushButton::clicked, this, &PaiementSheet::toutSolder);
    ligne->addWidget(tout);
    ligne->addStretch();
    _restera = Theme::texteNommeLong(QString(), Theme::Styles::bodySmall().avecCouleur(encreDouce), u"restera"_s);
    _restera->setWordWrap(false);
    ligne->addWidget(_restera);
    colonne->addLayout(ligne);
    _auDela = Theme::texteNommeLong(u"Plus que le solde affiché : seul le solde réel sera déduit."_s,
                    Theme::Styles::bodySmall().avecCouleur(ambreFonce), u"auDela"_s);
    colonne->addWidget(_auDela);

    colonne->addWidget(Theme::texteNommeLong(u"Comment ?"_s, Theme::Styles::labelLarge()));
    auto *modes = new QHBoxLayout;
    modes->setSpacing(0);
    // Builds one half of the two-part mode switch; rayons rounds the outer corners, and equal
    // stretch gives both halves the same share of the width. Qt toggles a checkable button on each
    // click, so clicking the selected half would uncheck it; choisirMode ends in majAffichage,
    // which sets both checked states again from _mode.
    const auto segment = [&](const QString &nom, const QString &libelle, const QString &mode, const char *rayons) {
        auto *b = new QPushButton(libelle);
        b->setObjectName(nom);
        b->setCheckable(true);
        b->setMinimumHeight(40);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(Theme::Styles::labelLarge().font());
        b->setStyleSheet(u"QPushButton { background: white; color: #2B1A0B; border: 1px solid #D8D4CC; padding: 0 16px; %1 }"
                         "QPushButton:checked { background: #DCEFD9; color: #0F3D1C; border-color: #0F3D1C; }"_s
                             .arg(QString::fromLatin1(rayons)));
        connect(b, &QPushButton::clicked, this, [this, mode] { choisirMode(mode); });
        modes->addWidget(b, 1);
        return b;
    };
    _especes = segment(u"especes"_s, u"Espèces"_s, QString(Models::ModesPaiement::especes),
                       "border-top-left-radius: 20px; border-bottom-left-radius: 20px;");
    _telephone = segment(u"parTelephone"_s, Shared::libelleModePaiement(Models::ModesPaiement::mobileMoney), QString(Models::ModesPaiement::mobileMoney),
                         "border-left: none; border-top-right-radius: 20px; border-bottom-right-radius: 20px;");
    colonne->addLayout(modes);
    _noteCaisse = Theme::texteNommeLong(client ? u"L'argent va dans la caisse ouverte."_s : u"L'argent sort de la caisse ouverte."_s,
                        Theme::Styles::bodySmall().avecCouleur(encreDouce), u"noteCaisse"_s);
    colonne->addWidget(_noteCaisse);
    // The lines that come and go as the amount and the mode change keep their place: the sheet
    // keeps its size, and the button under the pointer stays where it was clicked.
    for (QWidget *w : {static_cast<QWidget *>(_auDela), static_cast<QWidget *>(_noteCaisse)}) {
        QSizePolicy politique = w->sizePolicy();
        politique.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politique);
    }
    // The colour carries its namespace because the member function erreur() hides the plain name
    // inside this class.
    _erreur = Theme::texteNommeLong(QString(), Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::erreur), u"erreur"_s);
    colonne->addWidget(_erreur);
    _bouton = new Shared::AppButton(QString(), [this] { valider(); });
    _bouton->setObjectName(u"valider"_s);
    _bouton->setFullWidth(true);
    colonne->addWidget(_bouton);
    // Comes last because it reads and writes nearly all the widgets created above. It also gives
    // the button its first label and hides the lines that do not apply yet.
    majAffichage();
}

// Removes plain, no-break and narrow no-break spaces, so "12 500" gives 12500 whichever of them
// groups the digits. Empty or unreadable text counts as 0, which the display treats as no amount
// typed.
double PaiementSheet::montant() const
{
    bool ok = false;
    const double valeur = _montant->text().remove(QChar(u' ')).remove(QChar(0x00A0)).remove(QChar(0x202F)).toDouble(&ok);
    return ok ? valeur : 0.0;
}

// isHidden reflects the label's own flag, as majAffichage sets it, not whether the window is on
// screen.
QString PaiementSheet::erreur() const
{
    return _erreur->isHidden() ? QString() : _erreur->text();
}

// Anything but the mobile money value becomes cash, so _mode holds one of two known values.
void PaiementSheet::choisirMode(const QString &mode)
{
    const QString choisi = mode == Models::ModesPaiement::mobileMoney ? QString(Models::ModesPaiement::mobileMoney)
                                                                       : QString(Models::ModesPaiement::especes);
    // A refusal was about the other mode (a closed till refuses cash only). Its line keeps its
    // place, so that the mode buttons stay under the pointer.
    if (choisi != _mode && !_erreur->text().isEmpty()) {
        QSizePolicy politique = _erreur->sizePolicy();
        politique.setRetainSizeWhenHidden(true);
        _erreur->setSizePolicy(politique);
        // The height is pinned while the message is still there, since an emptied label would ask
        // for less room even with its place retained.
        _erreur->setMinimumHeight(_erreur->height());
        _erreur->clear();
    }
    _mode = choisi;
    majAffichage();
}

void PaiementSheet::toutSolder()
{
    _montant->setText(montantPourSolder(_tier.soldeDu));
}

// Derives the display from the typed amount, _mode, _occupe and the error text. With a balance of
// 5000, typing 2000 shows that 3000 will remain, typing 6000 swaps that line for the warning, and
// an empty field shows neither.
void PaiementSheet::majAffichage()
{
    const double m = montant();
    const double solde = _tier.soldeDu;
    const bool auDela = m > solde;
    _restera->setVisible(m > 0 && !auDela);
    // std::clamp is undefined when its upper bound is below its lower one, so std::max lifts the
    // bound to 0 for a negative balance. A balance of -200 then gives 0.
    _restera->setText(u"Il restera "_s + Shared::AmountText::format(std::clamp(solde - m, 0.0, std::max(solde, 0.0)), true));
    _auDela->setVisible(auDela);
    const bool especes = _mode == Models::ModesPaiement::especes;
    _especes->setChecked(especes);
    _telephone->setChecked(!especes);
    _noteCaisse->setVisible(especes);
    _erreur->setVisible(!_erreur->text().isEmpty());
    if (estClient(_tier))
        _bouton->setText(m > 0 ? u"Recevoir "_s + Shared::AmountText::format(m, true) : u"Recevoir"_s);
    else
        _bouton->setText(u"Enregistrer le paiement"_s);
    _bouton->setLoading(_occupe);
    // Queued so that the dialogue adjusts after the changes above, and after the constructor has
    // returned, since the first call comes before the sheet is handed to the dialogue. With this
    // as context, Qt drops the call if the sheet is destroyed first.
    QMetaObject::invokeMethod(this, [this] { _dialogue.ajuster(); }, Qt::QueuedConnection);
}

// _occupe goes up before the save starts, so a second click meanwhile does nothing. It comes down
// again only on failure, as success closes the dialogue. The amount is not judged here: a refusal
// comes back as an exception in enregistrer.
void PaiementSheet::valider()
{
    if (_occupe)
        return;
    _occupe = true;
    _erreur->clear();
    majAffichage();
    Async::launch(enregistrer(this, _lifetime.token(), _container, _tier, _paiementId, _mode, montant()));
}

// Static, with its own copies of the tier, id, mode and amount, so that nothing needed during the
// wait lives in the sheet. moi may be used after the wait only once stop has been checked. The
// container is a reference and has to outlive the coroutine.
QCoro::Task<void> PaiementSheet::enregistrer(PaiementSheet *moi, Async::StopToken stop, State::ProviderContainer &container,
                                             Local::LocalTier tier, QString paiementId, QString mode, double montant)
{
    QString erreur;
    std::optional<Local::LocalPaiementTier> stocke;
    try {
        const auto auth = container.read(Auth::authStateProvider);
        // Without a resolved, signed-in user the author is an empty string, not an error.
        const QString auteur = auth.hasValue() && *auth.valueOrNull() ? (*auth.valueOrNull())->nom : QString();
        auto service = container.read(tiersServiceProvider);
        auto enregistrement = service->enregistrerPaiement(auteur, paiementId, mode, tier, montant);
        stocke = co_await std::move(enregistrement);
        // Launched and not awaited: the payment is stored by now, and the sheet need not stay open
        // for the network.
        Async::launch(pousser(container.read(Sync::syncServiceProvider)));
        // Both lists are invalidated before the stop check, so they are refreshed even if the
        // sheet was closed during the save.
        container.invalidate(tiersProvider(tier.typeTiers));
        container.invalidate(paiementsTierProvider(tier.id));
    } catch (const PaiementRefuse &refus) {
        erreur = refus.message;
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        erreur = Core::messageErreur(std::current_exception());
    }
    // Stopping here does not undo a stored payment; it only skips the receipt, the closing and the
    // notice.
    if (stop.stopRequested())
        co_return;
    // Success is judged by stocke, not by the error text: an exception raised after it was filled
    // still counts as a recorded payment. On failure the message is set before the redraw, because
    // majAffichage shows the error line only when it has text.
    if (!stocke) {
        moi->_occupe = false;
        moi->_erreur->setText(erreur);
        moi->majAffichage();
        co_return;
    }
    // The receipt and the notice use the stored amount and balance, not what was typed. The
    // receipt must be filled before the dialogue closes, since ouvrir reads it afterwards.
    const bool client = estClient(tier);
    *moi->_resultat = Recu{.boutique = Sync::enteteBoutique(container),
                           .nom = tier.nom,
                           .estClient = client,
                           .montant = stocke->montant,
                           .reste = stocke->soldeApres,
                           .date = stocke->datePaiement,
                           .auteur = stocke->auteurNom.isEmpty() ? std::nullopt : std::optional(stocke->auteurNom),
                           .motif = std::nullopt};
    // Taken before closing, as the dialogue and this sheet may be gone afterwards. The QPointer
    // then tells whether the parent is still there to carry the notice.
    QPointer<QWidget> contexte = moi->_dialogue.parentWidget();
    moi->_dialogue.fermerAvec(true);
    const QString somme = Shared::AmountText::format(stocke->montant);
    if (contexte)
        Shared::AppSnackbar::success(contexte, client ? tier.nom + u" a payé "_s + somme + u'.'
                                                      : u"Paiement de "_s + somme + u" enregistré."_s);
}

// The receipt travels through the shared optional, which both the sheet and this coroutine keep
// alive. Dismissing the sheet leaves it empty, so the caller gets none.
QCoro::Task<std::optional<PaiementSheet::Recu>> PaiementSheet::ouvrir(QWidget *contexte, State::ProviderContainer &container,
                                                                      Local::LocalTier tier)
{
    auto resultat = std::make_shared<std::optional<Recu>>();
    Shared::ConstructeurContenu contenu = [&container, tier, resultat](Shared::Dialogue &d) -> QWidget * {
        return new PaiementSheet(container, d, tier, resultat);
    };
    co_await Shared::afficherFeuille(std::move(contenu), contexte);
    co_return std::optional<Recu>(*resultat);
}

} // namespace Kovalu::Tiers

#include "moc_paiement_tier.cpp"
