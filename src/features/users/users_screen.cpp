/*
 * Shows the team: a header, a fading area for the member list and a floating button to add a
 * seller. Each change of session, members, shops or desktop mode ends in refresh(), which compares
 * keys and rebuilds the header or the list when its key has changed. Rows and buttons lead to
 * ouvrirFormulaire(), which opens the member form in a sheet. Editing is offered to owners; for
 * others the rows do not react.
 */
#include "features/users/users_screen.h"

#include "features/auth/auth.h"
#include "features/tiers/tiers.h"
#include "features/users/formulaire_membre.h"
#include "framework/async/task.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/typography.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/trait.h"
#include "shared/titre_nouveau.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Users {

namespace {

// Flattens two kinds of absence: a session not available yet and a session known to have no user
// both give none.
std::optional<Models::SessionUser> utilisateur(const State::AsyncValue<std::optional<Models::SessionUser>> &auth)
{
    const auto &valeur = auth.valueOrNull();
    return valeur ? *valeur : std::nullopt;
}

// Owners first, then by name in plain character order.
QList<Remote::UserProfile> ordonner(QList<Remote::UserProfile> membres)
{
    // Upper and lower case are not mixed: "Zoé" comes before "awa". The stable sort keeps members
    // with the same rank and name in the order received.
    std::stable_sort(membres.begin(), membres.end(), [](const Remote::UserProfile &a, const Remote::UserProfile &b) {
        if (a.isOwner() != b.isOwner())
            return a.isOwner();
        return QString::compare(a.nom, b.nom, Qt::CaseSensitive) < 0;
    });
    return membres;
}

// One row of the team card. Whether `_ouvrir` holds a function decides everything interactive: the
// hand cursor, the chevron and the reaction to a click.
class LigneMembre : public QWidget {
public:
    LigneMembre(const Remote::UserProfile &membre, const QString &boutiques, std::function<void()> ouvrir, QWidget *parent)
        : QWidget(parent), _ouvrir(std::move(ouvrir))
    {
        setObjectName(QStringLiteral("ligneMembre"));
        setProperty("membreId", membre.id);
        if (_ouvrir)
            setCursor(Qt::PointingHandCursor);
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(14, 12, 12, 12);
        ligne->setSpacing(12);
        ligne->addWidget(Tiers::avatarTier(membre.nom, 44, this), 0, Qt::AlignTop);
        auto *milieu = new QVBoxLayout;
        milieu->setSpacing(2);
        auto *nom = Theme::paragraphe(membre.nom, this, 15, Theme::Couleurs::encre, QFont::DemiBold);
        nom->setObjectName(QStringLiteral("nom"));
        milieu->addWidget(nom);
        // The telephone wins over the email, and an empty telephone counts as missing. With
        // neither, the row has no contact line.
        const QString contact = !membre.telephone.value_or(QString()).isEmpty() ? *membre.telephone : membre.email.value_or(QString());
        if (!contact.isEmpty())
            milieu->addWidget(Theme::paragraphe(contact, this, 13, Theme::Couleurs::encreDouce));
        if (!boutiques.isEmpty()) {
            auto *liste = Theme::paragraphe(boutiques, this, 12, Theme::Couleurs::vert, QFont::Medium);
            liste->setObjectName(QStringLiteral("boutiquesMembre"));
            liste->setWordWrap(true);
            // Room for two lines of text plus 2 pixels: a line spacing of 15 gives 32. A longer
            // list of shops is cut off there.
            liste->setMaximumHeight(liste->fontMetrics().lineSpacing() * 2 + 2);
            milieu->addWidget(liste);
        }
        ligne->addLayout(milieu, 1);
        const bool patron = membre.isOwner();
        auto *badge = Theme::paragraphe(patron ? QStringLiteral("Patron") : QStringLiteral("Vendeur"), this, 11,
                            patron ? Theme::Couleurs::ambreEncre : Theme::Couleurs::vert, QFont::DemiBold);
        badge->setObjectName(QStringLiteral("badge"));
        badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                                 .arg(QColor::fromRgba(patron ? Theme::Couleurs::ambreEncre : Theme::Couleurs::vert).name(),
                                      QColor::fromRgba(patron ? Theme::Couleurs::ambrePale : Theme::Couleurs::vertPale).name()));
        ligne->addWidget(badge, 0, Qt::AlignVCenter);
        if (_ouvrir) {
            auto *chevron = new Shared::Icone(Shared::Icones::chevron, 22, QColor::fromRgba(Theme::Couleurs::encreEteinte), false, this);
            chevron->setObjectName(QStringLiteral("chevron"));
            ligne->addWidget(chevron);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Acting on release lets the user change their mind by sliding off the row before letting
        // go. `_ouvrir` is tested because calling an empty std::function throws.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _ouvrir)
            _ouvrir();
    }

private:
    std::function<void()> _ouvrir;
};

// The member is taken by value because the coroutine goes on after the caller has returned. The
// container is held by reference and must outlive the sheet.
QCoro::Task<void> montrerFormulaire(State::ProviderContainer &container, QWidget *contexte, std::optional<Remote::UserProfile> membre)
{
    Shared::ConstructeurContenu constructeur = [&container, membre](Shared::Dialogue &d) {
        return new FormulaireMembre(container, d, membre);
    };
    const Shared::OptionsFeuille options{.isScrollControlled = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), contexte, options);
    co_await std::move(feuille);
}

} // namespace

// `_watch` is the last member declared, so it is destroyed first, while the fields that refresh()
// uses still exist.
UsersScreen::UsersScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("UsersScreen"));
    // A QWidget subclass does not paint its style sheet background without this attribute. In the
    // selector below, "--" stands for the "::" of the namespaces.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Kovalu--Users--UsersScreen { background: %1; }").arg(QColor::fromRgba(Theme::Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    _entete = new QWidget(this);
    _entete->setObjectName(QStringLiteral("entete"));
    auto *tete = new QHBoxLayout(_entete);
    tete->setContentsMargins(20, 16, 20, 8);
    colonne->addWidget(_entete);
    _fondu = new Shared::FonduEnchaine(this);
    colonne->addWidget(new Shared::LargeurLecture(_fondu, Shared::kLargeurLecture, this), 1);
    _flottant = new Shared::AppButton(QStringLiteral("Ajouter un vendeur"), [this] { ouvrirFormulaire(); },
                                      Shared::AppButtonVariant::primary, this);
    _flottant->setObjectName(QStringLiteral("ajouterVendeur"));
    _flottant->setIcone(Shared::Icones::ajouterPersonne);
    // The button is in no layout: it floats above the list, whose content keeps a wide bottom
    // margin for it.
    Shared::ancrerEnBasADroite(_flottant);
    _suivi = new Shared::SuiviBureau(this);
    // Desktop mode is not a provider, so `_watch` cannot report its changes; this signal does.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { refresh(); });
    // Comes last, since refresh() uses the header, the fading area and the button created above.
    _watch.refresh();
}

// Reads the providers through `_watch`, so that a later change of any of them calls this method
// again. It may run often, hence the keys that protect the header and the list from needless
// rebuilding.
void UsersScreen::refresh()
{
    const auto user = utilisateur(_watch(Auth::authStateProvider));
    const bool proprietaire = user && user->isOwner();
    const auto &membres = _watch(utilisateursProvider);
    const auto &boutiques = _watch(Auth::mesBoutiquesProvider);
    const bool bureau = Shared::estBureau(this);

    // An owner on the desktop gets the title with its "new" action; all others get a back button
    // and a plain title. The header is rebuilt when this choice changes, not at each refresh.
    const QString cle = proprietaire && bureau ? QStringLiteral("nouveau") : QStringLiteral("texte");
    if (cle != _cleEntete) {
        _cleEntete = cle;
        auto *tete = _entete->layout();
        // takeAt() hands the item over to the caller, and the widget belongs to `_entete`, not to
        // the layout, so both are deleted by hand.
        while (auto *item = tete->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (proprietaire && bureau) {
            tete->addWidget(new Shared::TitreNouveau(QStringLiteral("Équipe"), [this] { ouvrirFormulaire(); }, _entete));
        } else {
            tete->addWidget(Shared::Desktop::boutonRetour(_container, _entete));
            auto *label = Theme::paragraphe(QStringLiteral("Équipe"), _entete, 20, Theme::Couleurs::encre, QFont::Bold);
            label->setObjectName(QStringLiteral("titre"));
            tete->addWidget(label);
        }
    }
    // On the desktop the header already offers the same action, so the floating button is for
    // owners outside it.
    _flottant->setVisible(proprietaire && !bureau);

    Shared::quandFondu(
        _fondu, membres,
        [&](const QList<Remote::UserProfile> &liste) {
            // Rebuilt only when what it shows changed, so that a fade in progress is not restarted.
            QStringList signature{QString::number(proprietaire)};
            // Shop names count because the rows print them: renaming a shop has to rebuild the
            // list even when no member changed.
            if (const auto &b = boutiques.valueOrNull())
                for (const auto &boutique : *b)
                    signature << boutique.id + u'\t' + boutique.nom;
            // A member detail that a row shows or uses must be part of this signature, otherwise
            // the list would keep the old text after a change. Tabs separate the fields, line
            // breaks the records.
            for (const auto &m : liste)
                signature << m.id + u'\t' + m.nom + u'\t' + m.role + u'\t' + m.telephone.value_or(QString()) + u'\t'
                                 + m.email.value_or(QString()) + u'\t' + m.boutiques.join(u',');
            const QString cleListe = signature.join(u'\n');
            // `_liste` is a QPointer and becomes null when the widget is destroyed. The list is
            // then built again even with an unchanged signature.
            if (!_liste || cleListe != _signatureListe) {
                _signatureListe = cleListe;
                _liste = this->liste(liste);
            }
            return _liste.data();
        },
        [this](std::exception_ptr e) {
            // Retrying invalidates the provider, which makes the team load again.
            return new Shared::EtatErreur(QStringLiteral("L’équipe n’a pas pu s’afficher"),
                                          {.onRetry = [this] { _container.invalidate(utilisateursProvider); }, .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

// Builds the whole scrollable list anew and returns it without a parent. It reads the providers
// without subscribing, because refresh(), its caller, already watches them.
QWidget *UsersScreen::liste(const QList<Remote::UserProfile> &membres)
{
    const auto user = utilisateur(_container.read(Auth::authStateProvider));
    const bool proprietaire = user && user->isOwner();
    const auto boutiques = _container.read(Auth::mesBoutiquesProvider).valueOrNull();
    QHash<QString, QString> nomsBoutiques;
    if (boutiques)
        for (const auto &b : *boutiques)
            nomsBoutiques.insert(b.id, b.nom);
    // With a single shop, naming it beside each member would tell nothing, so names appear from
    // two shops on.
    const bool plusieurs = boutiques && boutiques->size() >= 2;

    auto *defile = new QScrollArea;
    defile->setObjectName(QStringLiteral("listeEquipe"));
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *contenu = new QWidget;
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 8, 20, 96); // room for the floating button
    colonne->setSpacing(12);

    auto *info = new QWidget(contenu);
    info->setObjectName(QStringLiteral("infoEquipe"));
    info->setAttribute(Qt::WA_StyledBackground);
    // The "#infoEquipe" selector keeps the background and rounded corners off the icon and the
    // text inside.
    info->setStyleSheet(QStringLiteral("#infoEquipe { background: %1; border-radius: 12px; }").arg(QColor::fromRgba(Theme::Couleurs::vertPale).name()));
    auto *ligneInfo = new QHBoxLayout(info);
    ligneInfo->setContentsMargins(14, 12, 14, 12);
    ligneInfo->addWidget(new Shared::Icone(Shared::Icones::info, 20, QColor::fromRgba(Theme::Couleurs::vert), false, info));
    auto *phrase = Theme::paragraphe(QStringLiteral("Chaque vendeur a son compte : ses ventes portent son nom."), info, 14, Theme::Couleurs::vertFonce);
    phrase->setWordWrap(true);
    ligneInfo->addWidget(phrase, 1);
    colonne->addWidget(info);

    // Everyone sees the empty message, but the button that adds a seller is set for an owner
    // alone.
    if (membres.isEmpty()) {
        Shared::EtatVide::Options options{.message = QStringLiteral("Ajoutez un vendeur pour qu’il puisse vendre.")};
        if (proprietaire) {
            options.actionLabel = QStringLiteral("Ajouter un vendeur");
            options.actionIcon = Shared::Icones::ajouterPersonne;
            options.action = [this] { ouvrirFormulaire(); };
        }
        colonne->addWidget(new Shared::EtatVide(Shared::Icones::equipe, QStringLiteral("Personne pour l’instant"), options, contenu));
    } else {
        auto *carte = new QWidget(contenu);
        carte->setObjectName(QStringLiteral("carteEquipe"));
        carte->setAttribute(Qt::WA_StyledBackground);
        carte->setStyleSheet(QStringLiteral("#carteEquipe { background: white; border: 1px solid %1; border-radius: 16px; }")
                                 .arg(QColor::fromRgba(Theme::Couleurs::bordure).name()));
        auto *lignes = new QVBoxLayout(carte);
        lignes->setContentsMargins(0, 4, 0, 4);
        lignes->setSpacing(0);
        bool premiere = true;
        for (const auto &membre : ordonner(membres)) {
            // A line goes between rows and not above the first: three members give two lines. Its
            // 70 pixels are the row's left margin of 14, the avatar's 44 and the spacing of 12.
            if (!premiere) {
                // Indented past the avatar.
                auto *trait = Theme::trait(70);
                lignes->addWidget(trait);
            }
            premiere = false;
            // Shops are listed for the "MANAGER" role only. An identifier missing from the known
            // shops is skipped: with A known and X unknown, {A, X} shows A's name alone. With no
            // name left, the row drops that line.
            QStringList noms;
            if (plusieurs && membre.role == u"MANAGER")
                for (const QString &id : membre.boutiques)
                    if (nomsBoutiques.contains(id))
                        noms << nomsBoutiques.value(id);
            // Stays empty for staff, which makes the row inert. The member is captured by copy,
            // because the sorted list is gone by the time of a click.
            std::function<void()> ouvrir;
            if (proprietaire)
                ouvrir = [this, membre] { ouvrirFormulaire(membre); };
            lignes->addWidget(new LigneMembre(membre, noms.join(QStringLiteral(", ")), std::move(ouvrir), carte));
        }
        colonne->addWidget(carte);
    }
    // Takes up the spare height, so that a short team stays at the top.
    colonne->addStretch();
    // The scroll area takes ownership of `contenu`, which had no parent until now.
    defile->setWidget(contenu);
    return defile;
}

// Returns at once while the sheet lives on in the launched task. The sheet gets the top-level
// window as its context, not this screen.
void UsersScreen::ouvrirFormulaire(std::optional<Remote::UserProfile> membre)
{
    Async::launch(montrerFormulaire(_container, window(), std::move(membre)));
}

// The screen has no parent yet; the caller has to give it one or delete it.
QWidget *ecranEquipe(State::ProviderContainer &container)
{
    return new UsersScreen(container);
}

} // namespace Kovalu::Users

#include "moc_users_screen.cpp"
