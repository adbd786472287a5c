/*
 * Takes the digits of an SMS code, counts down to a new sending of that code, and takes a secret
 * code twice before handing it to a validation action. The boxes of the SMS code are only a
 * picture: the digits live in a one-pixel QLineEdit, whose textChanged cleans them, repaints the
 * boxes and reports a full code. The resend button runs on one-second timers of the application
 * clock, and the double entry puts in a fresh keypad at each new step. Both take a stop token
 * before they await the caller's task, because the widget can be destroyed before that task ends.
 */
#include "features/auth/saisie_codes.h"

#include "core/horloge.h"
#include "shared/app_button.h"
#include "shared/clavier_pin.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"
#include "shared/theme/typography.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace Kovalu::Auth {

namespace {
constexpr int kEcartCases = 8;
constexpr int kHauteurCase = 56;
enum Apparence { vide = 0, pleine = 1, courante = 2 };
} // namespace

ChampCodeOtp::ChampCodeOtp(std::function<void(QString)> complet, bool autofocus, int chiffresAnnonces, QWidget *parent)
    : QWidget(parent)
    , _complet(std::move(complet))
    , _autofocus(autofocus)
    , _chiffresAnnonces(chiffresAnnonces)
{
    setObjectName(QStringLiteral("ChampCodeOtp"));
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _saisie = new QLineEdit(this);
    _saisie->setObjectName(QStringLiteral("saisieCode"));
    _saisie->setInputMethodHints(Qt::ImhDigitsOnly);
    _saisie->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: transparent; border: none; "
                                          "selection-background-color: transparent; }"));
    // One pixel high rather than hidden, because a hidden widget cannot hold the keyboard focus.
    // With its colours transparent, the digits the user sees are those drawn by paintEvent.
    _saisie->setFixedHeight(1);
    _saisie->installEventFilter(this);
    connect(_saisie, &QLineEdit::textChanged, this, &ChampCodeOtp::change);
    _transition.setDuration(150);
    _transition.setStartValue(0.0);
    _transition.setEndValue(1.0);
    connect(&_transition, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // `_chiffresAnnonces` goes only into this accessible text. The number of boxes and of digits
    // awaited stays kChiffres.
    setAccessibleName(QStringLiteral("Code à %1 chiffres, 0 tapés").arg(_chiffresAnnonces));
}

QString ChampCodeOtp::code() const
{
    return _saisie->text();
}

// The next box to fill has the index of the number of digits typed: after "123" it is 3, the
// fourth box. Without focus, or with six digits, there is none.
int ChampCodeOtp::caseCourante() const
{
    const int n = int(_saisie->text().size());
    return _saisie->hasFocus() && n < kChiffres ? n : -1;
}

QSize ChampCodeOtp::sizeHint() const
{
    return {6 * 48 + 5 * kEcartCases, kHauteurCase};
}

QRectF ChampCodeOtp::rectCase(int index) const
{
    // Six boxes share what the five gaps leave: at the hinted width of 328, (328 − 40) / 6 gives
    // 48, and box 2 starts at 2 × (48 + 8) = 112.
    const qreal largeur = (width() - 5.0 * kEcartCases) / kChiffres;
    return {index * (largeur + kEcartCases), 0, largeur, qreal(kHauteurCase)};
}

void ChampCodeOtp::change(const QString &texte)
{
    // The setText below emits textChanged again and re-enters this method. The flag makes that
    // inner call return, so one edit is handled once.
    if (_nettoyage)
        return;
    QString chiffres;
    for (const QChar c : texte)
        if (c >= u'0' && c <= u'9' && chiffres.size() < kChiffres)
            chiffres += c;
    if (chiffres != texte) {
        _nettoyage = true;
        _saisie->setText(chiffres);
        _nettoyage = false;
    }
    setAccessibleName(QStringLiteral("Code à %1 chiffres, %2 tapés").arg(_chiffresAnnonces).arg(chiffres.size()));
    if (!Theme::AppMotion::reduit())
        _transition.start();
    update();
    // Only a change of the digits counts: a pasted "12 34-56" and its cleaned form are one change.
    if (chiffres.size() == kChiffres && chiffres != _saisie->property("dernierComplet").toString()) {
        // Remembering the delivered code keeps a dropped seventh digit from reporting it twice:
        // "1234567" is cleaned to "123456", which equals the stored value. Going below six digits
        // clears the memory, so deleting a digit and typing it again delivers the same code again.
        // The callback comes last, once the stored code and the focus are settled.
        _saisie->setProperty("dernierComplet", chiffres);
        _saisie->clearFocus();
        if (_complet)
            _complet(chiffres);
    } else if (chiffres.size() < kChiffres) {
        _saisie->setProperty("dernierComplet", QString());
    }
}

void ChampCodeOtp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QString texte = _saisie->text();
    const int courante = caseCourante();
    // An animation that is not running counts as finished, so that the boxes also get their final
    // look when reduced motion keeps it from starting.
    const qreal t = _transition.state() == QAbstractAnimation::Running ? _transition.currentValue().toReal() : 1.0;
    QFont police = Theme::monoFontPx(24, 600);
    painter.setFont(police);
    std::array<int, kChiffres> maintenant{};
    for (int i = 0; i < kChiffres; ++i) {
        const int apparence = i == courante ? courante : (i < texte.size() ? pleine : vide);
        maintenant[i] = apparence;
        auto epaisseur = [](int a) { return a == 2 ? 2.5 : 1.2; };
        auto couleur = [](int a) {
            return a == 0 ? Theme::couleur(Theme::Couleurs::bordure) : Theme::couleur(Theme::Couleurs::vert);
        };
        const qreal e = epaisseur(_avant[i]) + (epaisseur(apparence) - epaisseur(_avant[i])) * t;
        const QColor a = couleur(_avant[i]);
        const QColor b = couleur(apparence);
        const QColor c = QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                          a.blueF() + (b.blueF() - a.blueF()) * t);
        // A pen is centred on its path, so the outline moves in by half its width to stay inside
        // the box: 0.6 on each side for a 1.2 pen.
        const QRectF r = rectCase(i).adjusted(e / 2, e / 2, -e / 2, -e / 2);
        painter.setPen(QPen(c, e));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(r, 12, 12);
        if (i < texte.size()) {
            painter.setPen(Theme::couleur(Theme::Couleurs::encre));
            painter.drawText(rectCase(i), Qt::AlignCenter, texte.mid(i, 1));
        }
    }
    // The starting look is replaced only once a transition is complete. Taken at an intermediate
    // frame, it would make the colours jump to their end.
    if (t >= 1.0)
        _avant = maintenant;
}

void ChampCodeOtp::mousePressEvent(QMouseEvent *event)
{
    // A click on any box gives the focus to the one input, which is too thin to be clicked itself.
    _saisie->setFocus(Qt::MouseFocusReason);
    event->accept();
}

void ChampCodeOtp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _saisie->setGeometry(0, height() - 1, width(), 1);
}

void ChampCodeOtp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_autofocus)
        _saisie->setFocus(Qt::OtherFocusReason);
}

// The current box depends on the focus of the input, whose changes do not reach this widget's own
// focus events. Watching them here repaints the boxes, and the event still goes on to the input.
bool ChampCodeOtp::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == _saisie && (evenement->type() == QEvent::FocusIn || evenement->type() == QEvent::FocusOut)) {
        if (!Theme::AppMotion::reduit())
            _transition.start();
        update();
    }
    return QWidget::eventFilter(objet, evenement);
}

BoutonRenvoyer::BoutonRenvoyer(State::ProviderContainer &container, Renvoi renvoi, int delaiSecondes, QWidget *parent)
    : QWidget(parent)
    , _container(container)
    , _renvoi(std::move(renvoi))
    , _delai(delaiSecondes)
    , _reste(delaiSecondes)
{
    setObjectName(QStringLiteral("BoutonRenvoyer"));
    auto *ligne = new QVBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    _bouton = new Shared::AppButton(QString(), [this] { Async::launch(renvoyer()); }, Shared::AppButtonVariant::texte, this);
    ligne->addWidget(_bouton, 0, Qt::AlignHCenter);
    demarrer();
}

// Starts a full count, at construction and after a resend that answered true. The former timer
// handle is dropped first, so that two counts are not held at once.
void BoutonRenvoyer::demarrer()
{
    _minuteur = {};
    _reste = _delai;
    majBouton();
    _minuteur = _container.read(Core::horlogeProvider)->singleShot(std::chrono::seconds(1), [this] { tic(); });
}

// Each one-second timer sets the next, until the count reaches 0. With a delay of 60 the button
// shows 60 at once, 59 after the first tick, and is released by the sixtieth.
void BoutonRenvoyer::tic()
{
    --_reste;
    majBouton();
    if (_reste < 1) {
        _minuteur = {};
        return;
    }
    _minuteur = _container.read(Core::horlogeProvider)->singleShot(std::chrono::seconds(1), [this] { tic(); });
}

// The order of the tests matters: a running count wins over a sending in progress, and the button
// is enabled only when there is neither.
void BoutonRenvoyer::majBouton()
{
    if (_reste > 0) {
        _bouton->setText(QStringLiteral("Renvoyer le code dans %1 s").arg(_reste));
        _bouton->setEnabled(false);
    } else if (_envoi) {
        _bouton->setText(QStringLiteral("Envoi…"));
        _bouton->setEnabled(false);
    } else {
        _bouton->setText(QStringLiteral("Renvoyer le code"));
        _bouton->setEnabled(true);
    }
    _bouton->updateGeometry();
}

QCoro::Task<> BoutonRenvoyer::renvoyer()
{
    if (_reste > 0 || _envoi)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    _envoi = true;
    majBouton();
    // The local copy lives in the coroutine frame, so the action stays valid during the wait even
    // if the widget and its `_renvoi` are destroyed.
    const Renvoi renvoi = _renvoi;
    bool parti = false;
    try {
        parti = co_await renvoi();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        // A failure counts as a code that did not leave: the count is still at 0, so the button
        // can be used again at once. A cancellation is passed on instead and ends the task.
        parti = false;
    }
    // After the wait the widget may be gone, so the token is tested before any member is touched.
    if (stop.stopRequested())
        co_return;
    _envoi = false;
    if (parti)
        demarrer();
    else
        majBouton();
}

SaisiePinDouble::SaisiePinDouble(Validation validation, bool actif, QWidget *parent)
    : QWidget(parent)
    , _validation(std::move(validation))
    , _actif(actif)
{
    setObjectName(QStringLiteral("SaisiePinDouble"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(6);
    _titre = new QLabel(this);
    _titre->setObjectName(QStringLiteral("titrePin"));
    _titre->setAlignment(Qt::AlignCenter);
    Theme::appliquerStyle(_titre, Theme::Styles::titleMedium().avecPoids(700));
    colonne->addWidget(_titre);
    _ligne = new QLabel(this);
    _ligne->setAlignment(Qt::AlignCenter);
    _ligne->setWordWrap(true);
    Theme::appliquerStyle(_ligne, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce));
    colonne->addWidget(_ligne);
    _erreur = new QLabel(this);
    _erreur->setObjectName(QStringLiteral("differents"));
    _erreur->setAlignment(Qt::AlignCenter);
    _erreur->setWordWrap(true);
    Theme::appliquerStyle(_erreur, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::erreur));
    colonne->addWidget(_erreur);
    colonne->addSpacing(12);
    _place = new QVBoxLayout;
    _place->setContentsMargins(0, 0, 0, 0);
    colonne->addLayout(_place);
    nouveauClavier();
    majTextes();
}

QString SaisiePinDouble::titre() const
{
    return _titre->text();
}

QString SaisiePinDouble::messageDifferents() const
{
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // page is not yet shown, and would lose the message.
    return _erreur->isHidden() ? QString() : _erreur->text();
}

void SaisiePinDouble::setActif(bool actif)
{
    _actif = actif;
    if (_clavier)
        _clavier->setEnabledPad(actif);
}

// Replaces the keypad by an empty one that keeps the current enabled state. The old one is deleted
// later, not here, because `complet` runs from its callback and still has to return it a result.
void SaisiePinDouble::nouveauClavier()
{
    if (_clavier) {
        _place->removeWidget(_clavier);
        _clavier->hide();
        _clavier->deleteLater();
    }
    _clavier = new Shared::ClavierPin([this](QString code) { return complet(std::move(code)); }, this);
    // Callers raise `_remises` before coming here, so each keypad has its own name: ClavierPin-0
    // at construction, ClavierPin-1 for the second entry.
    _clavier->setObjectName(QStringLiteral("ClavierPin-%1").arg(_remises));
    _clavier->setEnabledPad(_actif);
    _clavier->setAutofocus(Shared::estBureau(this));
    _place->addWidget(_clavier, 0, Qt::AlignHCenter);
    // At construction the widget is not visible yet, so this takes the focus only for a keypad
    // replaced while on screen.
    if (isVisible() && Shared::estBureau(this))
        _clavier->setFocus(Qt::OtherFocusReason);
}

void SaisiePinDouble::majTextes()
{
    _titre->setText(_premier ? QStringLiteral("Tapez-le encore une fois") : QStringLiteral("Choisissez votre code à 4 chiffres"));
    _ligne->setText(_premier ? QStringLiteral("Pour être sûr de ne pas vous tromper.")
                             : QStringLiteral("Vous le taperez pour entrer dans Kovalu. Ne le donnez à personne."));
    _erreur->setText(_differents.value_or(QString()));
    _erreur->setVisible(_differents.has_value());
}

// `_premier` tells which entry this is. "1234" is stored and answers true; a second "1234" goes to
// the validation, while "1235" forgets the first and asks for both again.
QCoro::Task<bool> SaisiePinDouble::complet(QString code)
{
    if (!_premier) {
        _premier = code;
        _differents.reset();
        ++_remises;
        nouveauClavier();
        majTextes();
        co_return true;
    }
    if (code == *_premier) {
        const Async::StopToken stop = _lifetime.token();
        const Validation validation = _validation;
        bool accepte = false;
        try {
            accepte = co_await validation(code);
        } catch (const Async::Cancelled &) {
            throw;
        } catch (...) {
            accepte = false;
        }
        // Only a refusal touches the members, and only while the widget lives. No mismatch message
        // appears here, since the first entry cleared it. After an acceptance the keypad stays as
        // it is.
        if (!accepte && !stop.stopRequested()) {
            _premier.reset();
            ++_remises;
            nouveauClavier();
            majTextes();
        }
        co_return accepte;
    }
    _premier.reset();
    _differents = QStringLiteral("Les deux codes sont différents. Choisissez-le de nouveau.");
    ++_remises;
    nouveauClavier();
    majTextes();
    co_return false;
}

} // namespace Kovalu::Auth

#include "moc_saisie_codes.cpp"
