/*
 * Shows a document's sheet and runs its actions. A button launches lancer, which records the
 * action in _enCours, has rafraichir lock the buttons, then prints the ticket or asks document()
 * for the PDF to share or print, and ends with a toast where one is due. document() reuses the
 * cached PDF or makes one, and _version tells it whether the result may be kept. Since the widget
 * can be destroyed during any wait, the _lifetime token is tested after a wait before members are
 * touched.
 */
#include "shared/documents/feuille_document.h"

#include "core/errors/app_exception.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/documents/impression_pdf.h"
#include "shared/documents/partage_pdf.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Kovalu::Shared::Documents {

namespace {

const QString kEchecDocument = QStringLiteral("Le document n'a pas pu être préparé. Réessayez.");
const QString kEchecTicket = QStringLiteral("Imprimante injoignable. Allumez-la puis réessayez.");

QLabel *petitTexteGris(const QString &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    label->setWordWrap(true);
    label->setFont(Theme::textFont(12));
    // palette() gives a read-only reference, so the colour is changed on a copy that is then set
    // back.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::couleur(Theme::Couleurs::encreDouce));
    label->setPalette(palette);
    return label;
}

} // namespace

QWidget *enteteFeuille(char16_t icone, const QString &titre, const QString &sousTitre, QWidget *parent)
{
    auto *entete = new QWidget(parent);
    auto *rangee = new QHBoxLayout(entete);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(12);
    // The icon is created without a parent; adding it to a layout installed on `entete` makes that
    // widget its owner.
    rangee->addWidget(new Icone(icone, 28, Theme::couleur(Theme::Couleurs::vert)), 0, Qt::AlignTop);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *grand = new QLabel(titre, entete);
    grand->setObjectName(QStringLiteral("titre"));
    grand->setWordWrap(true);
    grand->setFont(Theme::textFont(18, QFont::Bold));
    auto *petit = petitTexteGris(sousTitre, entete);
    petit->setObjectName(QStringLiteral("sousTitre"));
    // Replaces the size 12 set by petitTexteGris, whose colour and wrapping are kept.
    petit->setFont(Theme::textFont(13));
    textes->addWidget(grand);
    textes->addWidget(petit);
    rangee->addLayout(textes, 1);
    return entete;
}

ActionsDocument::ActionsDocument(ParametresActions parametres, ServicesDocument services, QWidget *parent)
    : QWidget(parent), _parametres(std::move(parametres)), _services(std::move(services))
{
    setObjectName(QStringLiteral("actionsDocument"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(10);
    // The buttons get their parent when they are added to the layout below. The click starts the
    // task without waiting for it, so lancer has to report its own failures.
    _envoyer = new AppButton(_parametres.envoyerLabel, [this] { Async::launch(lancer(Action::envoyer)); });
    _envoyer->setObjectName(QStringLiteral("envoyer"));
    _envoyer->setFullWidth(true);
    _envoyer->setIcone(Shared::Icones::envoyer);
    auto *aide = petitTexteGris(QStringLiteral("WhatsApp, e-mail… choisissez l'application."), this);
    aide->setObjectName(QStringLiteral("aideEnvoi"));
    aide->setAlignment(Qt::AlignHCenter);
    _ticket = new AppButton(QStringLiteral("Imprimer le ticket"), [this] { Async::launch(lancer(Action::ticket)); },
                            AppButtonVariant::outlined);
    _ticket->setObjectName(QStringLiteral("ticket"));
    _ticket->setFullWidth(true);
    _ticket->setIcone(Shared::Icones::ticket);
    _imprimer = new AppButton(QStringLiteral("Imprimer ou enregistrer (PDF)"), [this] { Async::launch(lancer(Action::imprimer)); },
                              AppButtonVariant::outlined);
    _imprimer->setObjectName(QStringLiteral("imprimer"));
    _imprimer->setFullWidth(true);
    _imprimer->setIcone(Shared::Icones::imprimer);
    colonne->addWidget(_envoyer);
    colonne->addWidget(aide);
    colonne->addWidget(_ticket);
    colonne->addWidget(_imprimer);
    // Needs the three buttons to exist, as it sets the state of each; it also hides the ticket
    // button when no ticket can be printed.
    rafraichir();
}

void ActionsDocument::mettreAJour(ParametresActions parametres, QVariant cle)
{
    _parametres = std::move(parametres);
    // With an equal key the PDF is kept even though `generer` was replaced, so the key must change
    // whenever the printed content does. Raising _version also covers a PDF still being made,
    // which resetting the cache alone would not stop from being stored later.
    if (cle != _cle) {
        _cle = std::move(cle);
        _cache.reset();
        ++_version;
    }
    _envoyer->setText(_parametres.envoyerLabel);
    rafraichir();
}

void ActionsDocument::rafraichir()
{
    const bool libre = !_enCours.has_value();
    const std::pair<AppButton *, Action> boutons[] = {
        {_envoyer, Action::envoyer}, {_ticket, Action::ticket}, {_imprimer, Action::imprimer}};
    for (const auto &[bouton, action] : boutons) {
        // An empty _enCours equals no action, so no button shows as loading when idle. While an
        // action runs, its button alone shows it, but all three are disabled.
        bouton->setLoading(_enCours == action);
        bouton->setEnabled(libre);
    }
    _ticket->setVisible(static_cast<bool>(_parametres.imprimerTicket));
}

Async::Task<QByteArray> ActionsDocument::document()
{
    if (_cache) {
        const QByteArray deja = *_cache;
        co_return deja;
    }
    // Both are read before the wait. Afterwards the token is tested first, because _version cannot
    // be read once the widget is gone. If the version was 3 at the start and a new key made it 4,
    // the PDF is returned but not cached.
    const Async::StopToken stop = _lifetime.token();
    const int version = _version;
    auto generation = _parametres.generer();
    QByteArray octets = co_await std::move(generation);
    // Inputs changed while it was made: this PDF serves the action that asked for it, no other.
    if (!stop.stopRequested() && version == _version)
        _cache = octets;
    co_return octets;
}

Async::Task<void> ActionsDocument::lancer(Action action)
{
    // _enCours is set below before the first wait, so a second click finds it filled and returns.
    if (_enCours)
        co_return;
    // Calling an empty std::function would throw, and lancer is public, so hiding the button is
    // not enough.
    if (action == Action::ticket && !_parametres.imprimerTicket)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    _enCours = action;
    rafraichir();
    // What the action needs outlives the element: the sheet may be closed while it runs.
    const ParametresActions parametres = _parametres;
    const ServicesDocument services = _services;
    QWidget *fenetre = window();
    bool reussi = false;
    QString raison;     // the ticket service's own reason, when it gives one
    std::optional<DocumentNonOuvertException> enregistre; // a shared document that nothing opened, saved
    try {
        if (action == Action::ticket) {
            auto impression = parametres.imprimerTicket();
            co_await std::move(impression);
        } else {
            auto fabrication = document();
            QByteArray octets = co_await std::move(fabrication);
            // A sheet closed while the PDF was being made drops the action here, before anything
            // is shared or printed. Once sharing or printing has begun, it continues on the copies
            // taken above.
            if (stop.stopRequested())
                co_return;
            if (action == Action::envoyer) {
                auto partage = partagerPdf(services.partage, std::move(octets), parametres.message.value_or(QString()),
                                           parametres.nomFichier, parametres.sujet);
                co_await std::move(partage);
            } else {
                auto impression = imprimerPdf(services.imprimante, fenetre, std::move(octets), parametres.nomFichier);
                co_await std::move(impression);
            }
        }
        reussi = true;
    } catch (const DocumentNonOuvertException &e) {
        // C++ takes the first handler that matches, so this one must stay ahead of the broader
        // ones. `reussi` stays false, but the saved document is reported instead of an error.
        enregistre = e;
    } catch (const Core::AppException &e) {
        qDebug() << "Action sur le document en échec :" << e.message();
        // Shown only for a ticket; a failed PDF action gets the general message whatever the
        // reason.
        raison = e.message();
    } catch (const std::exception &e) {
        qDebug() << "Action sur le document en échec :" << e.what();
    } catch (const Async::Cancelled &) {
        // Stopped, not failed: the sheet, if still there, says nothing and takes the next action.
        if (!stop.stopRequested()) {
            _enCours.reset();
            rafraichir();
        }
        // Rethrowing passes the cancellation on to whoever awaits this task and skips the toasts
        // below.
        throw;
    } catch (...) {
        qDebug() << "Action sur le document en échec";
    }
    // From here on members and toasts need a living widget, so a closed sheet ends the task
    // silently.
    if (stop.stopRequested())
        co_return;
    _enCours.reset();
    rafraichir();
    // A PDF that was shared or printed gets no toast. A failed ticket shows the reason caught
    // above, or kEchecTicket when that is empty.
    if (reussi && action == Action::ticket)
        AppSnackbar::success(this, QStringLiteral("Ticket imprimé."));
    else if (enregistre)
        signalerEnregistrement(this, *enregistre, services.liens);
    else if (!reussi)
        AppSnackbar::error(this, action != Action::ticket ? kEchecDocument : raison.isEmpty() ? kEchecTicket : raison);
}

FeuilleDocument::FeuilleDocument(ContenuDocument contenu, ServicesDocument services, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("feuilleDocument"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(24, 8, 24, 24);
    colonne->setSpacing(16);
    colonne->addWidget(enteteFeuille(contenu.icone, contenu.titre, contenu.sousTitre, this));
    // Only the `actions` member is moved out of `contenu`; the header has already read its texts,
    // and documentLie remains usable below.
    _actions = new ActionsDocument(std::move(contenu.actions), std::move(services), this);
    colonne->addWidget(_actions);
    if (contenu.documentLie) {
        auto *filet = new QWidget(this);
        filet->setObjectName(QStringLiteral("separateur"));
        filet->setFixedHeight(1);
        // A plain QWidget does not paint its Window colour by itself; without this the one-pixel
        // line would be invisible.
        filet->setAutoFillBackground(true);
        QPalette palette = filet->palette();
        palette.setColor(QPalette::Window, Theme::couleur(Theme::Couleurs::separateur));
        filet->setPalette(palette);
        colonne->addWidget(filet);
        // Copied because the click handler runs long after the constructor's `contenu` is gone.
        const DocumentLie lie = *contenu.documentLie;
        auto *bouton = new AppButton(lie.libelle, [this, lie] { lie.ouvrir(this); }, AppButtonVariant::outlined);
        bouton->setObjectName(QStringLiteral("documentLie"));
        bouton->setIcone(lie.icone);
        bouton->setFullWidth(true);
        auto *aide = petitTexteGris(lie.aide, this);
        aide->setObjectName(QStringLiteral("aideDocumentLie"));
        aide->setAlignment(Qt::AlignHCenter);
        colonne->addWidget(bouton);
        colonne->addWidget(aide);
    }
}

Async::Task<void> montrerDocument(QWidget *contexte, ContenuDocument contenu, ServicesDocument services)
{
    // Capturing by reference works because both parameters live in this coroutine's frame, which
    // stays suspended until the sheet closes. The sheet receives copies.
    ConstructeurContenu constructeur = [&contenu, &services](Dialogue &) -> QWidget * {
        return new FeuilleDocument(contenu, services);
    };
    co_await afficherFeuille(std::move(constructeur), contexte);
}

} // namespace Kovalu::Shared::Documents

#include "moc_feuille_document.cpp"
