/*
 * Shows the owner the accesses given to accountants and runs the two actions on them, giving one
 * and withdrawing one. The provider holds the list; refresh() turns its state into a list, an
 * empty state, an error or a loading view, and sets the bottom bar to match. Both actions are
 * coroutines that ask first, set _occupe, call the notifier, then clear _occupe and refresh. After
 * each wait they check the stop token before touching the screen, because it may be gone by then.
 * A new code passes from the notifier's result straight to the code sheet and is not stored in a
 * member here.
 */
#include "features/comptable/mon_comptable_screen.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "features/auth/auth.h"
#include "features/comptable/comptable.h"
#include "features/comptable/feuille_code_comptable.h"
#include "framework/async/stop_token.h"
#include "framework/async/task.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/confirmation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/typography.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Comptable {

namespace {

const QString kPhraseAide = QStringLiteral("Votre cabinet lit vos ventes et vos dépenses, sans rien modifier.");

// Rethrows the stored exception to sort it by type. The pointer must not be null, since
// std::rethrow_exception requires a real exception.
bool horsLigne(std::exception_ptr erreur)
{
    try {
        std::rethrow_exception(erreur);
    } catch (const Core::NetworkException &) {
        return true;
    } catch (const Core::TimeoutException &) {
        return true;
    } catch (...) {
        return false;
    }
}

// A lost network and a timeout share one message that says when to retry; the other errors get the
// application's general wording.
QString messageAction(std::exception_ptr erreur)
{
    return horsLigne(erreur) ? QStringLiteral("Pas d’internet. Réessayez quand le réseau revient.") : Core::messageErreur(erreur);
}

QWidget *pastille(bool actif, QWidget *parent)
{
    auto *label = Theme::paragraphe(actif ? QStringLiteral("Actif") : QStringLiteral("Retiré"), parent, 11,
                        actif ? Theme::Couleurs::vert : Theme::Couleurs::encreDouce, QFont::DemiBold);
    label->setObjectName(QStringLiteral("pastille"));
    // Kept on one line so that the pill does not break when a long label squeezes it.
    label->setWordWrap(false);
    label->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                             .arg(QColor::fromRgba(actif ? Theme::Couleurs::vert : Theme::Couleurs::encreDouce).name(),
                                  QColor::fromRgba(actif ? Theme::Couleurs::vertPale : Theme::Couleurs::grisClair).name()));
    return label;
}

// Runs the sheet until it closes and drops its result. It is a coroutine of its own so that
// donnerAcces() can launch it and finish without waiting for the owner to close the sheet.
QCoro::Task<void> montrerCode(Shared::Dialogue *feuille)
{
    auto tache = Shared::executerDialogue(feuille);
    co_await std::move(tache);
}

} // namespace

MonComptableScreen::MonComptableScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("MonComptableScreen"));
    setAttribute(Qt::WA_StyledBackground);
    // Qt style sheets write the :: of a namespaced class as two hyphens, so this selector must
    // follow any change of namespace or class name.
    setStyleSheet(QStringLiteral("Kovalu--Comptable--MonComptableScreen { background: %1; }")
                      .arg(QColor::fromRgba(Theme::Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *titre = Theme::paragraphe(QStringLiteral("Mon comptable"), this, 20, Theme::Couleurs::encre, QFont::Bold);
    titre->setObjectName(QStringLiteral("titre"));
    titre->setContentsMargins(20, 16, 20, 8);
    auto *entete = Shared::Desktop::titreAvecRetour(container, titre);
    colonne->addWidget(entete);
    _fondu = new Shared::FonduEnchaine(this);
    colonne->addWidget(new Shared::LargeurLecture(_fondu, Shared::kLargeurLecture, this), 1);

    auto *bas = new QWidget(this);
    auto *contenuBarre = new QWidget(bas);
    contenuBarre->setObjectName(QStringLiteral("barre"));
    auto *barre = new QVBoxLayout(contenuBarre);
    barre->setContentsMargins(20, 10, 20, 16);
    barre->setSpacing(8);
    _limite = Theme::paragraphe(QStringLiteral("5 accès au plus : retirez-en un pour en donner un autre."), contenuBarre, 13, Theme::Couleurs::encreDouce);
    _limite->setObjectName(QStringLiteral("limite"));
    _limite->setAlignment(Qt::AlignCenter);
    barre->addWidget(_limite);
    _donner = new Shared::AppButton(QStringLiteral("Donner un accès à mon comptable"), [this] { Async::launch(donnerAcces()); },
                                    Shared::AppButtonVariant::primary, contenuBarre);
    _donner->setObjectName(QStringLiteral("donner"));
    _donner->setIcone(Shared::Icones::cle);
    _donner->setFullWidth(true);
    barre->addWidget(_donner);
    // At most as wide as the list above it.
    contenuBarre->setMaximumWidth(int(Shared::kLargeurLecture));
    auto *largeur = new QHBoxLayout(bas);
    largeur->setContentsMargins(0, 0, 0, 0);
    largeur->addWidget(contenuBarre);
    _barre = bas;
    _barre->setObjectName(QStringLiteral("barreBas"));
    colonne->addWidget(_barre);
    // Comes last because refresh() uses _fondu, _barre, _limite and _donner, which must all exist
    // by then.
    _watch.refresh();
}

// Can run at any time and as often as needed: it derives everything from the provider's state and
// _occupe. The count of active accesses must be updated before majOccupe(), which reads it to
// enable the button.
void MonComptableScreen::refresh()
{
    const auto &acces = _watch(accesComptableProvider);
    // Watched so that its name is known by the time a code is sent.
    _watch(Auth::boutiqueInfoProvider);
    const auto &liste = acces.valueOrNull();
    // The bar shows only over a loaded, non-empty list. The empty state has its own button for the
    // same action, and loading or an error offers none.
    const bool avecBarre = !acces.isLoading() && !acces.hasError() && liste && !liste->isEmpty();
    _actifs = 0;
    if (liste)
        for (const auto &a : *liste)
            _actifs += a.actif ? 1 : 0;
    _barre->setVisible(avecBarre);
    // Withdrawn accesses stay in the list but do not count: 7 accesses with 4 active leave room
    // for one more, and the notice stays hidden.
    _limite->setVisible(_actifs >= kAccesActifsMax);
    majOccupe();

    Shared::quandFondu(
        _fondu, acces,
        [&](const QList<Remote::AccesComptable> &valeurs) {
            // Covers what the cards display, plus _occupe, because liste() wires the buttons
            // differently while an action runs. A field added to the cards must be added here too,
            // or its changes will not show.
            QStringList signature{QString::number(_occupe)};
            for (const auto &a : valeurs)
                signature << a.id + u'\t' + a.libelle + u'\t' + a.codeFin + u'\t' + QString::number(a.actif) + u'\t'
                                 + (a.creeLe ? a.creeLe->toString(Qt::ISODate) : QString()) + u'\t'
                                 + (a.dernierAcces ? a.dernierAcces->toString(Qt::ISODate) : QString());
            const QString cle = signature.join(u'\n');
            // An unchanged signature returns the same widget, so a refresh caused by something
            // else, such as the shop's details, keeps the scroll position.
            if (!_liste || cle != _signatureListe) {
                _signatureListe = cle;
                _liste = this->liste(valeurs);
            }
            return _liste.data();
        },
        [this](std::exception_ptr e) {
            // Retrying invalidates the provider, so the list is loaded again from the start; the
            // view then follows through the watch.
            Shared::EtatErreur::Options options{.onRetry = [this] { _container.invalidate(accesComptableProvider); }, .echec = e};
            if (horsLigne(e))
                options.message = QStringLiteral("Pas d’internet. Vos ventes restent gardées dans le téléphone : revenez ici quand "
                                                 "le réseau revient.");
            return new Shared::EtatErreur(QStringLiteral("Impossible d’afficher vos accès"), options);
        },
        [] { return new Shared::ChargementDiscret(28); }, false);
}

// The enabled state is left alone while busy and set again once the action ends, from the new
// count: 4 active accesses enable the button, 5 disable it.
void MonComptableScreen::majOccupe()
{
    _donner->setLoading(_occupe);
    if (!_occupe)
        _donner->setEnabled(_actifs < kAccesActifsMax);
}

// Returns a new widget without a parent, either the empty state or a scroll area with one card per
// access. Nothing in it is updated later; refresh() asks for a new one when the signature changes.
QWidget *MonComptableScreen::liste(const QList<Remote::AccesComptable> &acces)
{
    if (acces.isEmpty()) {
        Shared::EtatVide::Options options{.message = kPhraseAide, .actionLabel = QStringLiteral("Donner un accès à mon comptable")};
        options.actionIcon = Shared::Icones::cle;
        // While an action runs the button gets no action. The change of _occupe alters the
        // signature, so the view is built again with the action afterwards.
        if (!_occupe)
            options.action = [this] { Async::launch(donnerAcces()); };
        auto *vide = new Shared::EtatVide(Shared::Icones::graphique, QStringLiteral("Aucun comptable pour le moment"), options);
        vide->setObjectName(QStringLiteral("aucunAcces"));
        return vide;
    }
    // Read once, so that every card measures its last reading against the same instant.
    const QDateTime maintenant = _container.read(Core::horlogeProvider)->now();
    auto *defile = new QScrollArea;
    defile->setObjectName(QStringLiteral("listeAcces"));
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    // Makes the scroll area, its viewport and the content transparent, so the page colour shows
    // between the cards.
    defile->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *contenu = new QWidget;
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 8, 20, 16);
    colonne->setSpacing(12);

    auto *aide = new QWidget(contenu);
    aide->setObjectName(QStringLiteral("aide"));
    aide->setAttribute(Qt::WA_StyledBackground);
    aide->setStyleSheet(QStringLiteral("#aide { background: %1; border-radius: 12px; }").arg(QColor::fromRgba(Theme::Couleurs::vertPale).name()));
    auto *ligneAide = new QHBoxLayout(aide);
    ligneAide->setContentsMargins(14, 12, 14, 12);
    ligneAide->addWidget(new Shared::Icone(Shared::Icones::info, 20, QColor::fromRgba(Theme::Couleurs::vert), false, aide));
    ligneAide->addWidget(Theme::paragraphe(kPhraseAide, aide, 14, Theme::Couleurs::vertFonce), 1);
    colonne->addWidget(aide);
    colonne->addWidget(Theme::paragraphe(QStringLiteral("Accès donnés"), contenu, 15, Theme::Couleurs::encre, QFont::DemiBold));

    for (const auto &a : acces) {
        auto *carte = new QWidget(contenu);
        carte->setObjectName(QStringLiteral("carteAcces"));
        // Ties the card to its access, since all cards share the same object name.
        carte->setProperty("accesId", a.id);
        carte->setAttribute(Qt::WA_StyledBackground);
        carte->setStyleSheet(QStringLiteral("#carteAcces { background: white; border: 1px solid %1; border-radius: 14px; }")
                                 .arg(QColor::fromRgba(Theme::Couleurs::bordure).name()));
        auto *bloc = new QVBoxLayout(carte);
        bloc->setContentsMargins(16, 12, 16, 12);
        bloc->setSpacing(4);
        auto *tete = new QHBoxLayout;
        auto *libelle = Theme::paragraphe(a.libelle, carte, 16, a.actif ? Theme::Couleurs::encre : Theme::Couleurs::encreEteinte, QFont::DemiBold);
        libelle->setObjectName(QStringLiteral("libelle"));
        tete->addWidget(libelle, 1);
        tete->addWidget(pastille(a.actif, carte), 0, Qt::AlignTop);
        bloc->addLayout(tete);
        QString ligneCode = QStringLiteral("Code …") + a.codeFin;
        // The creation date may be missing; the line then ends after the last characters of the
        // code.
        if (a.creeLe)
            ligneCode += QStringLiteral(" · créé le ") + Core::dateFr(a.creeLe->date(), Core::FormatDate::Abregee);
        auto *code = Theme::paragraphe(ligneCode, carte, 13, Theme::Couleurs::encreDouce);
        code->setObjectName(QStringLiteral("ligneCode"));
        bloc->addWidget(code);
        auto *lecture = Theme::paragraphe(QStringLiteral("Dernière lecture : ") + depuisQuand(a.dernierAcces, maintenant), carte, 13,
                              Theme::Couleurs::encreDouce);
        lecture->setObjectName(QStringLiteral("derniereLecture"));
        bloc->addWidget(lecture);
        if (a.actif) {
            auto *retirer = new Shared::AppButton(QStringLiteral("Retirer l’accès"), {}, Shared::AppButtonVariant::texte, carte);
            retirer->setObjectName(QStringLiteral("retirer"));
            retirer->setAccent(QColor::fromRgba(Theme::Couleurs::erreur));
            retirer->setCompact(true);
            // The access is copied into the action because the list it comes from belongs to the
            // provider's state, which can be replaced while the card still exists.
            if (!_occupe)
                retirer->setAction([this, a] { Async::launch(this->retirer(a)); });
            bloc->addWidget(retirer, 0, Qt::AlignLeft);
        }
        colonne->addWidget(carte);
    }
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    colonne->addStretch();
    defile->setWidget(contenu);
    return defile;
}

// Asks for the firm's name, creates the access and opens the sheet with its code. Cancelling, too
// short a name or a failed call ends it early, with _occupe false again if the screen still
// exists.
QCoro::Task<void> MonComptableScreen::donnerAcces()
{
    if (_occupe)
        co_return;
    // Taken before the first wait and kept in the coroutine, so it can be read even when the
    // screen is gone. The checks on it must stay ahead of any use of members.
    const Async::StopToken stop = _lifetime.token();
    const Shared::OptionsSaisie options{.capitalisation = true,
                                        .hint = QStringLiteral("Ex. : Cabinet Bakélo"),
                                        .label = QStringLiteral("Nom du cabinet"),
                                        .validerLabel = QStringLiteral("Créer le code")};
    auto question = Shared::demanderTexte(this, QStringLiteral("Nom du cabinet comptable"), options);
    const std::optional<QString> saisi = co_await std::move(question);
    if (!saisi || stop.stopRequested())
        co_return;
    const QString cabinet = saisi->trimmed();
    // Measured after trimming: " A " counts as one character and is refused, "AB" is accepted.
    if (cabinet.size() < 2) {
        Shared::AppSnackbar::warning(this, QStringLiteral("Écrivez le nom du cabinet."));
        co_return;
    }
    // The refresh that follows shows the button as loading and rebuilds the list without its
    // actions, so no second request starts from here during the call.
    _occupe = true;
    refresh();
    auto &container = _container;
    QString code;
    try {
        auto tache = container.read(accesComptableProvider.notifier()).donnerAcces(cabinet);
        code = co_await std::move(tache);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // Built from the exception alone, so it needs nothing from the screen, whose existence is
        // only checked next.
        const QString message = messageAction(std::current_exception());
        if (!stop.stopRequested()) {
            _occupe = false;
            refresh();
            Shared::AppSnackbar::error(this, message);
        }
        co_return;
    }
    if (stop.stopRequested())
        co_return;
    // Cleared before the sheet opens, so the list behind it already shows the new access and works
    // again once the sheet closes.
    _occupe = false;
    refresh();
    std::optional<QString> nomBoutique;
    // Both the loaded value and the shop in it may be missing. The name then stays null, and the
    // message falls back to its general wording.
    if (const auto &info = container.read(Auth::boutiqueInfoProvider).valueOrNull(); info && *info)
        nomBoutique = (*info)->nom;
    Async::launch(montrerCode(creerFeuilleCodeComptable(container, this, nomBoutique, cabinet, code)));
}

// Takes the access by value because the coroutine still needs its id after waiting for the answer,
// when the card that started it may have been rebuilt.
QCoro::Task<void> MonComptableScreen::retirer(Remote::AccesComptable acces)
{
    if (_occupe)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    const Shared::OptionsConfirmation options{
        .danger = true,
        .message = QStringLiteral("Votre comptable ne verra plus vos données. Pour le reprendre, il faudra lui donner un nouveau code.")};
    const QString titre = QStringLiteral("Retirer l’accès de ") + acces.libelle + QStringLiteral(" ?");
    auto question = Shared::confirmer(this, QStringLiteral("Retirer l’accès"), titre, options);
    const bool ok = co_await std::move(question);
    // A refusal leaves everything as it was: _occupe has not been set yet, so there is nothing to
    // restore.
    if (!ok || stop.stopRequested())
        co_return;
    _occupe = true;
    refresh();
    auto &container = _container;
    try {
        auto tache = container.read(accesComptableProvider.notifier()).retirerAcces(acces.id);
        co_await std::move(tache);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        const QString message = messageAction(std::current_exception());
        // On failure the notifier has not changed its list, so the refresh brings the card back as
        // active, with its button ready for another try.
        if (!stop.stopRequested()) {
            _occupe = false;
            refresh();
            Shared::AppSnackbar::error(this, message);
        }
        co_return;
    }
    if (stop.stopRequested())
        co_return;
    // The notifier has marked the access inactive by now, so this refresh counts one fewer active
    // access. Going from 5 to 4 hides the limit notice and enables the button for a new access.
    _occupe = false;
    refresh();
    Shared::AppSnackbar::success(this, QStringLiteral("Accès retiré."));
}

} // namespace Kovalu::Comptable

#include "moc_mon_comptable_screen.cpp"
