/*
 * Shows the shops of the account as cards and lets the user open the form of a shop, add one, or
 * choose the one to work in. `refresh` reads the session, the shops, the current shop and the
 * image origin, then updates the header, the add button and the faded content. It compares a key
 * for the header and a signature for the list with the last ones, so unchanged parts keep their
 * widgets. Clicks on the cards start coroutines: one shows the form in a sheet, the other saves
 * the choice, then launches a synchronisation.
 */
#include "features/boutiques/boutiques_screen.h"

#include "features/auth/auth.h"
#include "features/boutiques/formulaire_boutique.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/http/http_error.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/feuille.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/images/cache_images.h"
#include "shared/images/media_url.h"
#include "shared/images/produit_vignette.h"
#include "shared/layout.h"
#include "shared/theme/typography.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/titre_nouveau.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Boutiques {

// Both functions of the default value are empty, and calling an empty std::function throws, so
// code that reads this provider has to test them first.
const State::Provider<NavigationBoutiques> navigationBoutiquesProvider{[](State::Ref &) { return NavigationBoutiques{}; },
                                                                       {.name = QStringLiteral("navigationBoutiques")}};

// Looks for the server's own words in the JSON body, in two shapes: {"detail": "Nom déjà pris"}
// and {"detail": {"message": "Nom déjà pris"}} both give "Nom déjà pris". A body that is not an
// object, a detail of another kind, or an exception other than Http::Error gives the generic
// sentence. `erreur` must hold an exception, as std::rethrow_exception requires.
QString messageErreurBoutique(std::exception_ptr erreur)
{
    const QString generique = QStringLiteral("Une erreur est survenue.");
    try {
        std::rethrow_exception(erreur);
    } catch (const Http::Error &e) {
        const QJsonValue corps = e.json();
        if (!corps.isObject())
            return generique;
        const QJsonValue detail = corps.toObject().value(QStringLiteral("detail"));
        if (detail.isString())
            return detail.toString();
        const QJsonValue message = detail.toObject().value(QStringLiteral("message"));
        if (detail.isObject() && message.isString())
            return message.toString();
    } catch (...) {
    }
    return generique;
}

namespace {

// One line, cut with an ellipsis to the room it gets.
class LigneCoupee : public QLabel {
public:
    LigneCoupee(const QString &contenu, QWidget *parent) : QLabel(parent), _contenu(contenu)
    {
        setMinimumWidth(20);
        // The width of the text must not count in the layout: otherwise a long name would widen
        // the card, and each setText made during a resize could ask for another layout.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(contenu);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Cuts from the full text kept in `_contenu`, not from the text displayed, so a line that
        // was shortened gets its end back when the room grows.
        setText(fontMetrics().elidedText(_contenu, Qt::ElideRight, width()));
    }

private:
    QString _contenu;
};

// The shop's logo in a rounded square, its initials while there is none or it cannot be shown.
class LogoBoutique : public QWidget {
public:
    LogoBoutique(const QString &nom, const QString &adresse, QWidget *parent) : QWidget(parent), _initiales(Shared::Images::initialesProduit(nom))
    {
        setObjectName(QStringLiteral("logoBoutique"));
        setFixedSize(56, 56);
        // Without an address nothing is loaded and the initials stay. With one, they are drawn
        // until the callback brings an image.
        if (!adresse.isEmpty())
            Shared::Images::CacheImages::instance().charger(adresse, this, [this](const QPixmap &image) {
                _image = image;
                update();
            });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath forme;
        forme.addRoundedRect(QRectF(rect()), 12, 12);
        p.setClipPath(forme);
        if (!_image.isNull()) {
            // The image covers the square and its excess is cut: one of 200 × 100 becomes 112 × 56
            // and is drawn from x = −28, the clip path keeping the middle 56 and the rounded
            // corners.
            const QPixmap couvre = _image.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawPixmap((width() - couvre.width()) / 2, (height() - couvre.height()) / 2, couvre);
            return;
        }
        p.fillPath(forme, QColor::fromRgba(Theme::Couleurs::vertPale));
        p.setPen(QColor::fromRgba(Theme::Couleurs::vert));
        p.setFont(Theme::textFont(16, QFont::Bold));
        p.drawText(rect(), Qt::AlignCenter, _initiales);
    }

private:
    QString _initiales;
    QPixmap _image;
};

// A card with two actions: a click on it runs `ouvrir`, while `choisir` belongs to the button that
// exists only when `changer` is true. What it shows is fixed at construction, so a change of shop
// data needs a new card.
class CarteBoutique : public QWidget {
public:
    CarteBoutique(const Models::BoutiqueModel &boutique, const QString &origine, bool courante, bool changer,
                  std::function<void()> ouvrir, std::function<void()> choisir, QWidget *parent)
        : QWidget(parent), _courante(courante), _ouvrir(std::move(ouvrir))
    {
        setObjectName(QStringLiteral("carteBoutique"));
        setProperty("boutiqueId", boutique.id);
        // `courante` is used in three ways: this property, the badge beside the name and the
        // thicker green border of paintEvent.
        setProperty("courante", courante);
        setCursor(Qt::PointingHandCursor);
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(14, 14, 12, 14);
        ligne->setSpacing(14);
        ligne->addWidget(new LogoBoutique(boutique.nom, Shared::Images::absoluteMediaUrl(origine, boutique.logoUrl), this),
                         0, Qt::AlignTop);
        auto *milieu = new QVBoxLayout;
        milieu->setSpacing(4);
        auto *tete = new QHBoxLayout;
        tete->setSpacing(8);
        auto *nom = new LigneCoupee(boutique.nom, this);
        nom->setObjectName(QStringLiteral("nom"));
        nom->setFont(Theme::textFont(16, QFont::DemiBold));
        tete->addWidget(nom, 1);
        if (courante) {
            auto *badge = Theme::paragraphe(QStringLiteral("En cours"), this, 11, Theme::Couleurs::vert, QFont::DemiBold);
            badge->setObjectName(QStringLiteral("enCours"));
            badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                                     .arg(QColor::fromRgba(Theme::Couleurs::vert).name(),
                                          QColor::fromRgba(Theme::Couleurs::vertPale).name()));
            tete->addWidget(badge);
        }
        milieu->addLayout(tete);
        const QString type = boutique.typeCommerce.value_or(QString());
        if (!type.isEmpty())
            milieu->addWidget(Theme::paragraphe(type, this, 13, Theme::Couleurs::encreDouce));
        // Adds one line with an icon below the previous ones, so the order of the calls is the
        // order on the card. The callers test for an empty value first, which also makes
        // dereferencing the optional valid.
        const auto ligneIcone = [&](char16_t icone, const QString &valeur) {
            auto *l = new QHBoxLayout;
            l->setSpacing(6);
            l->addWidget(new Shared::Icone(icone, 16, QColor::fromRgba(Theme::Couleurs::encreLegere), false, this));
            auto *t = new LigneCoupee(valeur, this);
            t->setFont(Theme::textFont(13));
            t->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(Theme::Couleurs::encreDouce).name()));
            l->addWidget(t, 1);
            milieu->addLayout(l);
        };
        if (!boutique.adresse.value_or(QString()).isEmpty())
            ligneIcone(Shared::Icones::lieu, *boutique.adresse);
        if (!boutique.telephone.value_or(QString()).isEmpty())
            ligneIcone(Shared::Icones::telephone, *boutique.telephone);
        if (changer) {
            auto *bouton = new Shared::AppButton(QStringLiteral("Y travailler"), std::move(choisir), Shared::AppButtonVariant::outlined, this);
            bouton->setObjectName(QStringLiteral("yTravailler"));
            bouton->setIcone(Shared::Icones::echange);
            bouton->setCompact(true);
            milieu->addSpacing(4);
            milieu->addWidget(bouton, 0, Qt::AlignLeft);
        }
        ligne->addLayout(milieu, 1);
        ligne->addWidget(new Shared::Icone(Shared::Icones::chevron, 22, QColor::fromRgba(Theme::Couleurs::encreEteinte), false, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal trait = _courante ? 2 : 1;
        p.setPen(QPen(QColor::fromRgba(_courante ? Theme::Couleurs::vert : Theme::Couleurs::bordure), trait));
        // Half the pen width is taken off each side, 1 for the current shop and 0.5 for the
        // others, so that the border is not cut by the edge of the widget.
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(trait / 2, trait / 2, -trait / 2, -trait / 2), 16, 16);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that was pressed, even when the pointer has left it.
        // The test on the position lets the user give up a click by moving off the card.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _ouvrir)
            _ouvrir();
    }

private:
    bool _courante;
    std::function<void()> _ouvrir;
};

// Shows the form in a sheet and ends when the sheet does. The contents are built by a callback
// that holds the screen through a QPointer, which becomes null if the screen is destroyed, but
// holds the container by reference: it must outlive the sheet.
QCoro::Task<void> montrerFormulaire(State::ProviderContainer &container, QWidget *ecran,
                                    std::optional<Models::BoutiqueModel> boutique)
{
    QPointer<QWidget> page(ecran);
    Shared::ConstructeurContenu constructeur = [&container, boutique, page](Shared::Dialogue &d) {
        return new FormulaireBoutique(container, d, boutique, page);
    };
    QWidget *contexte = ecran->window();
    // The options and the task are named locals, kept in the coroutine frame for the whole wait.
    const Shared::OptionsFeuille options{.isScrollControlled = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), contexte, options);
    co_await std::move(feuille);
}

// Flattens two levels of absence: a session state without a value and a session without a user
// both give nullopt, so callers have a single test to make.
std::optional<Models::SessionUser> utilisateur(const State::AsyncValue<std::optional<Models::SessionUser>> &auth)
{
    const auto &valeur = auth.valueOrNull();
    return valeur ? *valeur : std::nullopt;
}

} // namespace

BoutiquesScreen::BoutiquesScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("BoutiquesScreen"));
    // A QWidget subclass paints a style sheet background only with this attribute. In the
    // selector, Qt writes the `::` of a namespaced class as `--`.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("Kovalu--Boutiques--BoutiquesScreen { background: %1; }")
                      .arg(QColor::fromRgba(Theme::Couleurs::fondPage).name()));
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
    _flottant = new Shared::AppButton(QStringLiteral("Ajouter une boutique"), [this] { ouvrirFormulaire(); },
                                      Shared::AppButtonVariant::primary, this);
    _flottant->setObjectName(QStringLiteral("ajouterBoutique"));
    _flottant->setIcone(Shared::Icones::ajouter);
    Shared::ancrerEnBasADroite(_flottant);
    _suivi = new Shared::SuiviBureau(this);
    // The header and the place of the add button depend on the desktop or telephone layout, so a
    // change of it goes through the same `refresh` as a change of data.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { refresh(); });
    // Kept last: `refresh` uses `_entete`, `_fondu` and `_flottant`, which must exist by then.
    _watch.refresh();
}

void BoutiquesScreen::refresh()
{
    const auto user = utilisateur(_watch(Auth::authStateProvider));
    const bool proprietaire = user && user->isOwner();
    const auto &boutiques = _watch(Auth::mesBoutiquesProvider);
    const auto courante = _watch(Auth::currentBoutiqueIdProvider).valueOrNull().value_or(std::nullopt);
    const QString origine = _watch(Shared::Images::apiOriginProvider);
    const bool bureau = Shared::estBureau(this);

    // Until the shops have arrived the count is unknown, so a user who is not an owner first sees
    // the singular title. It becomes plural if two shops or more come in. An owner has the plural
    // from the start.
    const bool plusieurs = boutiques.hasValue() && boutiques.valueOrNull()->size() > 1;
    const QString titre = proprietaire || plusieurs ? QStringLiteral("Mes boutiques") : QStringLiteral("Ma boutique");
    // The key holds what the header depends on: "nouveau|Mes boutiques" for an owner on the
    // desktop, "|Ma boutique" for an employee with one shop. While it stays the same, the header
    // widgets are kept.
    const QString cle = QStringLiteral("%1|%2").arg(proprietaire && bureau ? QStringLiteral("nouveau") : QString(), titre);
    if (cle != _cleEntete) {
        _cleEntete = cle;
        auto *tete = _entete->layout();
        while (auto *item = tete->takeAt(0)) {
            // takeAt hands the item over, and deleting a layout item does not delete its widget,
            // so both are deleted.
            delete item->widget();
            delete item;
        }
        if (proprietaire && bureau) {
            tete->addWidget(new Shared::TitreNouveau(titre, [this] { ouvrirFormulaire(); }, _entete));
        } else {
            tete->addWidget(Shared::Desktop::boutonRetour(_container, _entete));
            auto *label = new QLabel(titre, _entete);
            label->setObjectName(QStringLiteral("titre"));
            label->setFont(Theme::textFont(20, QFont::Bold));
            tete->addWidget(label);
        }
    }
    // An owner has one way to add a shop in each layout: the header on the desktop, this button
    // elsewhere. Other users get neither.
    _flottant->setVisible(proprietaire && !bureau);

    Shared::quandFondu(
        _fondu, boutiques,
        [&](const QList<Models::BoutiqueModel> &liste) {
            // Rebuilt only when what it shows changed, so that a fade in progress is not restarted.
            QStringList signature{courante.value_or(QString()), origine, QString::number(proprietaire)};
            // The signature must cover everything `liste` displays: current shop, image origin,
            // owner or not, and each shop's JSON in list order. A new value shown on the cards has
            // to be added here, or the old list would stay on screen after it changes.
            for (const auto &b : liste)
                signature << QString::fromUtf8(QJsonDocument(b.toJson()).toJson(QJsonDocument::Compact));
            const QString cleListe = signature.join(u'\n');
            if (!_liste || cleListe != _signatureListe) {
                _signatureListe = cleListe;
                _liste = this->liste(liste);
            }
            return _liste.data();
        },
        [this](std::exception_ptr e) {
            // Retrying invalidates the provider of the shops, the same one `refresh` watches.
            return new Shared::EtatErreur(QStringLiteral("Vos boutiques n’ont pas pu s’afficher"),
                                          {.onRetry = [this] { _container.invalidate(Auth::mesBoutiquesProvider); }, .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

// Builds the whole scrolling list anew. It reads the providers without watching them, because
// `refresh`, which calls it, already watches the same ones. The result has no parent here and is
// handed to the fade.
QWidget *BoutiquesScreen::liste(const QList<Models::BoutiqueModel> &boutiques)
{
    const auto user = utilisateur(_container.read(Auth::authStateProvider));
    const bool proprietaire = user && user->isOwner();
    const auto courante = _container.read(Auth::currentBoutiqueIdProvider).valueOrNull().value_or(std::nullopt);
    const QString origine = _container.read(Shared::Images::apiOriginProvider);

    auto *defile = new QScrollArea;
    defile->setObjectName(QStringLiteral("listeBoutiques"));
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    // Makes the viewport and the contents transparent as well, so that the page background shows
    // between the cards.
    defile->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *contenu = new QWidget;
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 8, 20, 96); // room for the floating button
    colonne->setSpacing(12);
    // True also when the current identifier matches no shop of the list, for example one that is
    // no longer in it. With two shops or more, the banner then asks for a choice.
    const bool aucuneCourante = std::none_of(boutiques.begin(), boutiques.end(),
                                             [&](const Models::BoutiqueModel &b) { return courante && b.id == *courante; });
    if (boutiques.size() >= 2 && aucuneCourante) {
        auto *bandeau = new QWidget(contenu);
        bandeau->setObjectName(QStringLiteral("bandeauChoix"));
        bandeau->setAttribute(Qt::WA_StyledBackground);
        bandeau->setStyleSheet(QStringLiteral("#bandeauChoix { background: %1; border-radius: 12px; }")
                                   .arg(QColor::fromRgba(Theme::Couleurs::vertPale).name()));
        auto *ligne = new QHBoxLayout(bandeau);
        ligne->setContentsMargins(14, 12, 14, 12);
        ligne->addWidget(new Shared::Icone(Shared::Icones::boutique, 20, QColor::fromRgba(Theme::Couleurs::vert), false, bandeau));
        auto *t = Theme::paragraphe(QStringLiteral("Choisissez la boutique dans laquelle vous travaillez."), bandeau, 14, Theme::Couleurs::vertFonce);
        t->setWordWrap(true);
        ligne->addWidget(t, 1);
        colonne->addWidget(bandeau);
    }
    for (const auto &boutique : boutiques) {
        const bool estCourante = courante && boutique.id == *courante;
        // The current shop never offers the switch. For a single shop that is not current, an
        // owner gets the button and another user does not; from two shops on, both do.
        const bool changer = !estCourante && (proprietaire || boutiques.size() >= 2);
        // The lambdas take their own copy of the shop, since they run at a click, when the list
        // passed to this method may no longer exist.
        colonne->addWidget(new CarteBoutique(
            boutique, origine, estCourante, changer, [this, boutique] { ouvrirFormulaire(boutique); },
            [this, boutique] { Async::launch(choisir(boutique)); }, contenu));
    }
    // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
    colonne->addStretch();
    defile->setWidget(contenu);
    return defile;
}

// Serves both uses of the form: a card passes its shop, the add buttons pass none.
void BoutiquesScreen::ouvrirFormulaire(std::optional<Models::BoutiqueModel> boutique)
{
    Async::launch(montrerFormulaire(_container, this, std::move(boutique)));
}

// The shop is taken by value, so its identifier and name live in the coroutine frame and remain
// valid if the list is rebuilt during the wait.
QCoro::Task<void> BoutiquesScreen::choisir(Models::BoutiqueModel boutique)
{
    const Async::StopToken stop = _lifetime.token();
    // A local reference, so that the code after the wait reaches the container without going
    // through `this`, which may be gone by then.
    auto &container = _container;
    try {
        auto choix = Auth::choisirBoutiqueActive(container, boutique.id);
        co_await std::move(choix);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Boutique active non enregistrée :" << e.what();
        // When the choice fails, neither the synchronisation nor the success message follows.
        co_return;
    }
    // A pass cut short by the container's end (sign-out, closing) is nobody's news.
    Async::launch(container.read(Sync::syncServiceProvider)->syncComplete(), container.stopToken());
    // The synchronisation is launched even if the screen was closed meanwhile, but the message
    // needs the screen as its context, so it depends on the screen's token. It does not wait for
    // the synchronisation to end.
    if (!stop.stopRequested())
        Shared::AppSnackbar::success(this, QStringLiteral("Vous travaillez maintenant dans « %1 ».").arg(boutique.nom));
}

// The screen comes back without a parent: the caller has to give it one or delete it, and must
// keep the container alive as long as the screen.
QWidget *ecranBoutiques(State::ProviderContainer &container)
{
    return new BoutiquesScreen(container);
}

} // namespace Kovalu::Boutiques

#include "moc_boutiques_screen.cpp"
