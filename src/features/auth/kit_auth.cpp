/*
 * Supplies the building blocks of the sign-in and recovery pages, from the page frame, error box
 * and Google button to the helpers that send SMS codes and word their failures. EcranAuth keeps
 * its title, banner and link area in a scrolling column, while pages empty and refill the blocks
 * between them with vider() and ajouter(). Many widgets are created without a parent and receive
 * one when they are added. The helpers hold no state of their own: flags and button pointers are
 * lent by the caller and must stay valid while in use.
 */
#include "features/auth/kit_auth.h"

#include "core/errors/app_exception.h"
#include "core/errors/server_error.h"
#include "data/local/app_database_provider.h"
#include "data/remote/auth_api.h"
#include "features/auth/auth.h"
#include "features/auth/saisie_codes.h"
#include "framework/async/stop_token.h"
#include "framework/async/timeout.h"
#include "framework/http/http_error.h"
#include "framework/router/router.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/trait.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace Kovalu::Auth {

namespace {
constexpr QRgb kFondPage = 0xFFF4F2EF; // a light warm grey
} // namespace

const State::StreamProvider<qint64> donneesEnAttenteProvider{
    [](State::Ref &ref) { return ref.watch(Local::appDatabaseProvider)->watchNombreElementsEnAttente(); },
    {.name = QStringLiteral("donneesEnAttente"), .autoDispose = true}};

// Handles French agreement: 1 gives "1 élément" and "il partira", 3 gives "3 éléments" and "ils
// partiront". Zero has no wording of its own, as DonneesEnAttente::refresh() hides the banner in
// that case.
QString texteDonneesEnAttente(qint64 nombre)
{
    const QString s = nombre >= 2 ? QStringLiteral("s") : QString();
    const QString v = nombre == 1 ? QStringLiteral("il partira") : QStringLiteral("ils partiront");
    return QString::number(nombre) + QStringLiteral(" élément") + s + QStringLiteral(" de ce téléphone pas encore envoyé") + s +
           QStringLiteral(" : ") + v + QStringLiteral(" après la connexion.");
}

// Timeouts and network failures, whichever of the three exception types carries them, share the
// offline text, with raison as a whole sentence in its middle. Other HTTP and application errors
// keep their own message. erreur must not be null, since rethrowing an empty exception_ptr is
// undefined.
QString messageParcoursEnLigne(std::exception_ptr erreur, const QString &raison)
{
    const QString horsLigne = QStringLiteral("Pas de connexion internet. ") + raison +
                              QStringLiteral(" Vérifiez vos données mobiles ou le wifi, puis réessayez.");
    try {
        std::rethrow_exception(erreur);
    } catch (const Async::TimeoutError &) {
        return horsLigne;
    } catch (const Http::Error &transport) {
        const auto mappee = Core::mapDioError(transport);
        if (mappee.kind() == Core::AppException::Kind::Network || mappee.kind() == Core::AppException::Kind::Timeout)
            return horsLigne;
        return mappee.message();
    } catch (const Core::AppException &applicative) {
        if (applicative.kind() == Core::AppException::Kind::Network || applicative.kind() == Core::AppException::Kind::Timeout)
            return horsLigne;
        return applicative.message();
    } catch (...) {
    }
    // Reached by exception types that the named handlers do not cover: the empty catch-all lets
    // them fall through to the general wording.
    return Core::messageErreur(erreur);
}

// nullopt means accepted. The text must contain an @ and a dot, wherever they stand, so an entry
// with an @ but no dot is refused as incomplete.
std::optional<QString> verifierEmail(const QString &texte)
{
    const QString email = texte.trimmed();
    if (email.isEmpty())
        return QStringLiteral("Indiquez votre e-mail");
    if (!email.contains(u'@') || !email.contains(u'.'))
        return QStringLiteral("Cet e-mail n’est pas complet");
    return std::nullopt;
}

DonneesEnAttente::DonneesEnAttente(State::ProviderContainer &container, QWidget *parent)
    : QLabel(parent)
    , _watch(this, container, [this] { refresh(); })
{
    setObjectName(QStringLiteral("donneesEnAttente"));
    setWordWrap(true);
    setContentsMargins(14, 12, 14, 12);
    Theme::appliquerStyle(this, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::ambreEncre));
    hide();
    _watch.refresh();
}

// Without a value, while loading for example, the count is taken as 0 and the banner stays hidden
// instead of showing a doubtful number.
void DonneesEnAttente::refresh()
{
    const auto &nombre = _watch(donneesEnAttenteProvider);
    const qint64 n = nombre.hasValue() ? *nombre.valueOrNull() : 0;
    setVisible(n > 0);
    if (n > 0)
        setText(texteDonneesEnAttente(n));
}

void DonneesEnAttente::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::couleur(Theme::Couleurs::ambrePale));
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
    // The painter must be closed before QLabel draws its text, because a widget accepts only one
    // active painter at a time.
    painter.end();
    QLabel::paintEvent(event);
}

LienAuth::LienAuth(const QString &texte, const QString &action, std::function<void()> quand, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lienAuth"));
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    ligne->addStretch(1);
    auto *debut = new QLabel(texte, this);
    Theme::appliquerStyle(debut, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce));
    ligne->addWidget(debut);
    _bouton = new Shared::AppButton(action, std::move(quand), Shared::AppButtonVariant::texte, this);
    _bouton->setCompact(true);
    _bouton->setAccent(Theme::couleur(Theme::Couleurs::vert));
    ligne->addWidget(_bouton);
    ligne->addStretch(1);
}

// Centres the column at kLargeurMax, with at least 20 on each side. A viewport 200 wider than
// kLargeurMax gives 100 per side; one 30 wider gives 15, raised to 20; a narrower one gives a
// negative result, raised as well.
int EcranAuth::margeLaterale(int largeur)
{
    return std::max(20, (largeur - kLargeurMax) / 2);
}

// From top to bottom, the column holds title, subtitle, pending-data banner, blocks, link and a
// stretch that keeps short forms at the top. Only the blocks and the link are replaced later.
EcranAuth::EcranAuth(State::ProviderContainer &container, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EcranAuth"));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto *barre = new QHBoxLayout;
    barre->setContentsMargins(8, 8, 8, 0);
    auto *retour = new QToolButton(this);
    retour->setObjectName(QStringLiteral("retour"));
    retour->setToolTip(QStringLiteral("Retour"));
    retour->setAccessibleName(QStringLiteral("Retour"));
    retour->setAutoRaise(true);
    retour->setFixedSize(44, 44);
    retour->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 22px; background: transparent; }"
                                         "QToolButton:hover, QToolButton:focus { background: rgba(43, 26, 11, 0.06); }"));
    retour->setCursor(Qt::PointingHandCursor);
    auto *fleche = new QHBoxLayout(retour);
    fleche->setContentsMargins(0, 0, 0, 0);
    auto *icone = new Shared::Icone(Shared::Icones::retour, 24, Theme::couleur(Theme::Couleurs::encre), false, retour);
    icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    fleche->addWidget(icone, 0, Qt::AlignCenter);
    // this-> is required, because the local variable retour hides the method of the same name.
    connect(retour, &QToolButton::clicked, this, [this] { this->retour(); });
    _boutonRetour = retour;
    barre->addWidget(retour);
    barre->addStretch(1);
    page->addLayout(barre);

    _defilement = new QScrollArea(this);
    _defilement->setFrameShape(QFrame::NoFrame);
    _defilement->setWidgetResizable(true);
    _defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // setWidget() turns on background filling for the column, which inherits this palette. Without
    // the page colour here, it would be filled with the default window colour.
    QPalette fond = _defilement->palette();
    fond.setColor(QPalette::Window, Theme::couleur(kFondPage));
    fond.setColor(QPalette::Base, Theme::couleur(kFondPage));
    _defilement->setPalette(fond);
    _defilement->viewport()->setAutoFillBackground(false);
    // The viewport can change width while the page does not, for example when the vertical scroll
    // bar appears, so its own resize events are watched too.
    _defilement->viewport()->installEventFilter(this);
    _colonne = new QWidget;
    _colonne->setObjectName(QStringLiteral("colonneAuth"));
    _colonne->setAutoFillBackground(false);
    _disposition = new QVBoxLayout(_colonne);
    _disposition->setSpacing(0);
    _disposition->setContentsMargins(20, 8, 20, 20);

    _titre = new QLabel(_colonne);
    _titre->setObjectName(QStringLiteral("titre"));
    _titre->setWordWrap(true);
    Theme::appliquerStyle(_titre, Theme::Styles::headlineMedium().avecPoids(700));
    _disposition->addWidget(_titre);
    _disposition->addSpacing(4);
    _sousTitre = new QLabel(_colonne);
    _sousTitre->setObjectName(QStringLiteral("sousTitre"));
    _sousTitre->setWordWrap(true);
    Theme::appliquerStyle(_sousTitre, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::encreDouce));
    _disposition->addWidget(_sousTitre);
    _disposition->addSpacing(20);
    _disposition->addWidget(new DonneesEnAttente(container, _colonne));
    _blocs = new QVBoxLayout;
    _blocs->setContentsMargins(0, 0, 0, 0);
    _blocs->setSpacing(0);
    _disposition->addLayout(_blocs);
    // The gap of 20 above the link belongs to this zone, so it disappears with the zone when there
    // is no link.
    _zoneLien = new QWidget(_colonne);
    auto *zone = new QVBoxLayout(_zoneLien);
    zone->setContentsMargins(0, 20, 0, 0);
    _zoneLien->hide();
    _disposition->addWidget(_zoneLien);
    _disposition->addStretch(1);
    _defilement->setWidget(_colonne);
    page->addWidget(_defilement, 1);
}

void EcranAuth::setTitre(const QString &titre)
{
    _titre->setText(titre);
}

void EcranAuth::setSousTitre(const QString &sousTitre)
{
    _sousTitre->setText(sousTitre);
}

// An item taken out of a layout belongs to the caller, and deleting it does not delete its widget.
// Widgets are hidden now but destroyed on return to the event loop, because the call may come from
// a handler of one of them, such as the code field moving to the next step. Spacers have no
// widget.
void EcranAuth::vider()
{
    while (auto *element = _blocs->takeAt(0)) {
        if (auto *w = element->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete element;
    }
    setLien(nullptr);
}

// The column becomes the block's parent and so its owner. An ErreurAuth without a message has
// hidden itself, and stays hidden when added.
void EcranAuth::ajouter(QWidget *bloc, Qt::Alignment alignement)
{
    bloc->setParent(_colonne);
    _blocs->addWidget(bloc, 0, alignement);
    // Shown now rather than on the next turn of the event loop, unless it was hidden on purpose.
    if (!(bloc->testAttribute(Qt::WA_WState_ExplicitShowHide) && bloc->isHidden()))
        bloc->show();
}

void EcranAuth::ajouterEspace(int hauteur)
{
    _blocs->addSpacing(hauteur);
}

// Replaces the link, or removes it when lien is null. lien must be a new widget, as the one in
// place is scheduled for destruction.
void EcranAuth::setLien(LienAuth *lien)
{
    auto *zone = _zoneLien->layout();
    while (auto *element = zone->takeAt(0)) {
        if (auto *w = element->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete element;
    }
    _zoneLien->setVisible(lien != nullptr);
    if (lien)
        zone->addWidget(lien);
}

// A page with several steps can set its own handler, as CodeOublieScreen does. Without one the
// page is left, for /bienvenue if there is no history.
void EcranAuth::retour()
{
    if (_retour) {
        _retour();
        return;
    }
    quitter(this, "/bienvenue");
}

void EcranAuth::placer()
{
    const int marge = margeLaterale(_defilement->viewport()->width());
    _disposition->setContentsMargins(marge, 8, marge, 20);
}

void EcranAuth::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placer();
}

bool EcranAuth::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == _defilement->viewport() && evenement->type() == QEvent::Resize)
        placer();
    return QWidget::eventFilter(objet, evenement);
}

void EcranAuth::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::couleur(kFondPage));
}

// The choices carry booleans, false for the number and true for the e-mail, and quand receives
// them unchanged.
ChoixNumeroEmail::ChoixNumeroEmail(bool email, std::function<void(bool)> quand, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("choixNumeroEmail"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 20);
    _selecteur = new Shared::SelecteurPilule({{false, QStringLiteral("Avec mon numéro")}, {true, QStringLiteral("Avec mon e-mail")}},
                                             email, this);
    _selecteur->setIcones({Shared::Icones::telephone, Shared::Icones::courrier});
    colonne->addWidget(_selecteur);
    connect(_selecteur, &Shared::SelecteurPilule::change, this, [quand = std::move(quand)](const QVariant &valeur) {
        if (quand)
            quand(valeur.toBool());
    });
}

void ChoixNumeroEmail::setEmail(bool email)
{
    _selecteur->setSelection(email);
}

ErreurAuth::ErreurAuth(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("erreurAuth"));
    auto *ligne = new QHBoxLayout(this);
    // 12 above: the space to the block above it, inside the widget so that it goes with it.
    ligne->setContentsMargins(14, 12 + 12, 14, 12);
    ligne->setSpacing(10);
    ligne->addWidget(new Shared::Icone(Shared::Icones::erreur, 20, Theme::couleur(Theme::Couleurs::erreur), false, this), 0,
                     Qt::AlignTop);
    _texte = new QLabel(this);
    _texte->setObjectName(QStringLiteral("messageErreur"));
    _texte->setWordWrap(true);
    Theme::appliquerStyle(_texte, Theme::Styles::bodyMedium().avecCouleur(Theme::Couleurs::erreur));
    ligne->addWidget(_texte, 1);
    hide();
}

// An absent message and an empty one both hide the box, along with the space it keeps above
// itself.
void ErreurAuth::setMessage(const std::optional<QString> &message)
{
    _texte->setText(message.value_or(QString()));
    setVisible(message.has_value() && !message->isEmpty());
}

void ErreurAuth::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The top 12 stays unpainted: it is the outer gap included in the constructor's margin of 12 +
    // 12, so the two must change together. The extra half unit on each side keeps the outline
    // inside the widget.
    const QRectF boite = QRectF(rect()).adjusted(0.5, 12.5, -0.5, -0.5);
    painter.setPen(QPen(Theme::attenuee(Theme::Couleurs::erreur, 0.30), 1));
    painter.setBrush(Theme::attenuee(Theme::Couleurs::erreur, 0.08));
    painter.drawRoundedRect(boite, 12, 12);
}

SeparateurOu::SeparateurOu(const QString &texte, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("separateurOu"));
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 16, 0, 16);
    ligne->setSpacing(12);
    auto regle = [this] {
        auto *trait = Theme::trait(0, Theme::Couleurs::bordure);
        return trait;
    };
    ligne->addWidget(regle(), 1);
    auto *libelle = new QLabel(texte, this);
    Theme::appliquerStyle(libelle, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreLegere));
    ligne->addWidget(libelle);
    ligne->addWidget(regle(), 1);
}

// Only the width of carre is used, so it has to be square. The caller's painter state is restored
// on exit.
void peindreLogoGoogle(QPainter &painter, const QRectF &carre)
{
    const qreal w = carre.width();
    painter.save();
    painter.translate(carre.topLeft());
    // Inset by half the stroke: at w = 22 the circle starts at 2.2, measures 17.6 and is drawn 4.4
    // thick, so the ring reaches the edges of the square without crossing them.
    const QRectF cercle(0.1 * w, 0.1 * w, 0.8 * w, 0.8 * w);
    struct Arc {
        QRgb couleur;
        qreal debut;
        qreal balayage;
    };
    // Qt counts angles counter-clockwise on screen; the mark's are clockwise (y down), hence the signs.
    const Arc arcs[] = {{0xFFEA4335, -40, -100}, {0xFFFBBC05, -140, -90}, {0xFF34A853, -230, -95}, {0xFF4285F4, 35, -75}};
    for (const auto &arc : arcs) {
        painter.setPen(QPen(QColor::fromRgba(arc.couleur), 0.2 * w, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        // drawArc() counts in sixteenths of a degree: the first arc starts at 40 * 16 = 640 and
        // spans 1600. Each arc starts where the one before ends and the four sweeps total 360
        // degrees, so the ring closes.
        painter.drawArc(cercle, int(-arc.debut * 16), int(-arc.balayage * 16));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFF4285F4));
    // The bar is as thick as the ring. At w = 22 it runs from x 11 to 20.9 and from y 8.8 to 13.2.
    painter.drawRect(QRectF(QPointF(w / 2, w / 2 - 0.1 * w), QPointF(w - 0.05 * w, w / 2 + 0.1 * w)));
    painter.restore();
}

BoutonGoogle::BoutonGoogle(const QString &libelle, std::function<void()> action, QWidget *parent) : QPushButton(libelle, parent)
{
    setObjectName(QStringLiteral("boutonGoogle"));
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::Styles::libelleBouton().font());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPushButton::clicked, this, [this] {
        if (_action)
            _action();
    });
    setAction(std::move(action));
}

// An empty action also disables the button, which paintEvent() then draws at half opacity.
void BoutonGoogle::setAction(std::function<void()> action)
{
    _action = std::move(action);
    setEnabled(bool(_action));
}

// Logo 22, gap 12 and 48 of padding: a label 150 wide asks for 232 by 52.
QSize BoutonGoogle::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 22 + 12 + 48, 52};
}

// Draws the whole button without the base class. Logo and label are centred as one group: with a
// width of 300 and a label of 150, the group measures 184 and starts at 58, and the label starts
// at 92.
void BoutonGoogle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF cadre = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(Theme::couleur(Theme::Couleurs::bordure), 1.5));
    painter.setBrush(isDown() ? Theme::couleur(Theme::Couleurs::grisClair) : QColor(Qt::white));
    painter.drawRoundedRect(cadre, 12, 12);
    const int largeurTexte = fontMetrics().horizontalAdvance(text());
    const qreal total = 22 + 12 + largeurTexte;
    const qreal x = (width() - total) / 2;
    peindreLogoGoogle(painter, QRectF(x, (height() - 22) / 2.0, 22, 22));
    painter.setPen(Theme::couleur(Theme::Couleurs::encre));
    painter.drawText(QRectF(x + 34, 0, largeurTexte + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

QLabel *texte(const QString &contenu, const Theme::TextStyle &style, Qt::Alignment alignement)
{
    return texte(contenu, style, nullptr, alignement);
}

QLabel *texte(const QString &contenu, const Theme::TextStyle &style, QWidget *parent, Qt::Alignment alignement)
{
    auto *label = new QLabel(contenu, parent);
    label->setWordWrap(true);
    label->setAlignment(alignement);
    Theme::appliquerStyle(label, style);
    return label;
}

bool charge(State::ProviderContainer &container)
{
    return container.read(authStateProvider).isLoading();
}

// Goes back if there is a page to return to, and opens sinon if not. Without a router above the
// page, nothing happens.
void quitter(QWidget *page, const char *sinon)
{
    if (auto *routeur = Router::Router::of(page)) {
        if (routeur->canPop())
            routeur->pop();
        else
            routeur->go(QString::fromLatin1(sinon));
    }
}

// masque remains the caller's and is read and written on each click, so it must stay valid as long
// as the button can be used. The button is a child of champ and goes with it.
QToolButton *boutonOeil(Shared::AppTextField *champ, bool *masque)
{
    auto *bouton = new QToolButton(champ);
    bouton->setObjectName(QStringLiteral("oeil"));
    bouton->setAutoRaise(true);
    bouton->setFixedSize(36, 36);
    auto *icone = new Shared::Icone(Shared::Icones::voir, 20, Theme::couleur(Theme::Couleurs::encreDouce), false, bouton);
    icone->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *centre = new QHBoxLayout(bouton);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(icone, 0, Qt::AlignCenter);
    auto maj = [bouton, icone, champ, masque] {
        champ->setObscured(*masque);
        bouton->setToolTip(*masque ? QStringLiteral("Afficher le mot de passe") : QStringLiteral("Masquer le mot de passe"));
        icone->setCodePoint(*masque ? Shared::Icones::voir : Shared::Icones::cacher);
    };
    // Run once now, so that field, tooltip and icon agree with the flag, whose value the caller
    // may have kept from earlier.
    maj();
    QObject::connect(bouton, &QToolButton::clicked, bouton, [masque, maj] {
        *masque = !*masque;
        maj();
    });
    return bouton;
}

// Registers reculer once per flag, however often the page is shown. The flag is raised before the
// router is looked up, so the first call must come when the page already sits under one.
void intercepterRetour(QWidget *page, bool &pris, std::function<bool()> reculer)
{
    if (std::exchange(pris, true))
        return;
    if (auto *routeur = Router::Router::of(page))
        routeur->addBackInterceptor(page, std::move(reculer));
}

// Returns nullopt when the code was sent, or else the text to display. The strings are copies held
// by the coroutine, but envoi and bouton refer to the caller's own members. envoi is set here, not
// tested: validerNumero() tests it before calling.
QCoro::Task<std::optional<QString>> envoyerCodeSms(Async::StopToken stop, State::ProviderContainer &container, QString numero,
                                                   QString but, QString raison, bool &envoi, QPointer<Shared::AppButton> &bouton)
{
    envoi = true;
    if (bouton)
        bouton->setLoading(true);
    auto api = container.read(Remote::authApiProvider);
    std::exception_ptr echec;
    try {
        co_await api->demanderCodeTelephone(numero, but);
    } catch (...) {
        echec = std::current_exception();
    }
    // Must come before envoi and bouton are used again, as they may be gone with the screen. On a
    // stop it throws, so the caller does not carry on either.
    stop.throwIfStopped();
    envoi = false;
    // As a reference to a QPointer, bouton follows a rebuild of the page during the wait: it gives
    // the new button, or null once the old one is destroyed.
    if (bouton)
        bouton->setLoading(false);
    if (echec)
        co_return messageParcoursEnLigne(echec, raison);
    co_return std::nullopt;
}

// erreur is the caller's own box, placed right under the field it concerns. The field is returned
// so that the caller can swap it later, as CodeOublieScreen::montrerErreur() does.
ChampCodeOtp *ajouterEtapeCodeSms(EcranAuth *ecran, State::ProviderContainer &container, QWidget *erreur,
                                  std::function<void(QString)> saisi, std::function<QCoro::Task<bool>()> renvoyer,
                                  std::function<void()> changerNumero)
{
    auto *champ = new ChampCodeOtp(std::move(saisi));
    ecran->ajouter(champ);
    ecran->ajouter(erreur);
    ecran->ajouterEspace(16);
    ecran->ajouter(texte(QStringLiteral("Rien reçu ? Vérifiez le numéro, puis renvoyez le code."),
                         Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), Qt::AlignHCenter));
    ecran->ajouter(new BoutonRenvoyer(container, std::move(renvoyer)));
    auto *changer = new Shared::AppButton(QStringLiteral("Changer de numéro"), std::move(changerNumero),
                                          Shared::AppButtonVariant::texte);
    changer->setObjectName(QStringLiteral("changerNumero"));
    changer->setCompact(true);
    ecran->ajouter(changer, Qt::AlignHCenter);
    return champ;
}

} // namespace Kovalu::Auth

#include "moc_kit_auth.cpp"
