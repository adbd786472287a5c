/*
 * Shows a short message card at the bottom of a window, one at a time for the whole application.
 * show() either rewrites the card already on screen or removes it and builds a new one with its
 * own single-shot timer. The card and its timer are recorded together in courantGlobal(), and
 * retirer() takes a card down for the timer, the action button and masquer() alike. The card is a
 * child of the window and can be destroyed with it, so it is tracked through guarded pointers.
 */
#include "shared/app_snackbar.h"

#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"
#include "shared/theme/typography.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

namespace Kovalu::Shared {

namespace {

constexpr QRgb kFondToast = 0xFF0F3D1C;

// Both pointers turn null by themselves when their object is destroyed, for instance when a window
// closes with its card.
struct ToastCourant {
    QPointer<QWidget> vue;
    QPointer<QTimer> minuterie;
};

// One record serves all windows, so a toast shown in one window takes down a toast still visible
// in another.
ToastCourant &courantGlobal()
{
    static ToastCourant courant;
    return courant;
}

// Hides the card at once but defers its destruction, because the call can come from the click
// handler of the card's own button. A null card is ignored.
void retirer(QWidget *vue)
{
    auto &courant = courantGlobal();
    // The record and its timer are cleared only when this card is the current one, so removing an
    // older card leaves a newer one's countdown alone.
    if (vue && courant.vue == vue) {
        courant.vue = nullptr;
        if (courant.minuterie)
            courant.minuterie->deleteLater();
        courant.minuterie = nullptr;
    }
    if (vue) {
        vue->hide();
        vue->deleteLater();
    }
}


// A transparent frame larger than the visible card, leaving room for the shadow. No layout manages
// it: the constructor positions, shows and raises it, and placer() keeps it in place afterwards.
class VueToast final : public QWidget {
public:
    VueToast(QWidget *fenetre, const QString &message, char16_t icone, const AppSnackbar::Options &options)
        : QWidget(fenetre), _fenetre(fenetre)
    {
        setObjectName(QStringLiteral("AppToast"));
        auto *carte = new QWidget(this);
        _carte = carte;
        carte->setObjectName(QStringLiteral("carteToast"));
        carte->setAttribute(Qt::WA_StyledBackground);
        carte->setStyleSheet(QStringLiteral("#carteToast { background: %1; border-radius: 16px; }")
                                 .arg(QColor::fromRgba(kFondToast).name()));
        // A widget holds a single graphics effect, so the shadow goes on the card and the fade on
        // the outer widget; setting both on one would delete the first.
        auto *ombre = new QGraphicsDropShadowEffect(carte);
        ombre->setBlurRadius(24);
        ombre->setOffset(0, 6);
        ombre->setColor(QColor(0, 0, 0, 60));
        carte->setGraphicsEffect(ombre);

        auto *rangee = new QHBoxLayout(carte);
        rangee->setContentsMargins(16, 12, 12, 12);
        rangee->setSpacing(12);
        const QColor couleurIcone = AppSnackbar::iconeEnAccent(options.backgroundColor) ? options.backgroundColor
                                                                                        : QColor(Qt::white);
        _icone = new Icone(icone, 24, couleurIcone, true);
        rangee->addWidget(_icone, 0, Qt::AlignVCenter);
        auto *texte = new QLabel(message);
        _texte = texte;
        texte->setObjectName(QStringLiteral("messageToast"));
        texte->setWordWrap(true);
        Theme::appliquerStyle(texte, Theme::Styles::bodyMedium().avecPoids(500).avecCouleur(0xFFFFFFFF));
        rangee->addWidget(texte, 1);
        // A label without a callback, or the reverse, gives a plain toast. show() applies the same
        // test when it decides whether to reuse a card.
        const bool action = !options.actionLabel.isEmpty() && options.onAction;
        if (action) {
            auto *bouton = new QPushButton(options.actionLabel);
            bouton->setObjectName(QStringLiteral("actionToast"));
            bouton->setCursor(Qt::PointingHandCursor);
            QFont f = Theme::textFontPx(14, 700);
            f.setUnderline(true);
            bouton->setFont(f);
            bouton->setFlat(true);
            bouton->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: none;"
                                                 " padding: 8px; }"));
            // The toast goes first, so a message shown by the action itself is not taken down
            // afterwards. Running the copied callback after that is possible because the deletion
            // is deferred.
            QObject::connect(bouton, &QPushButton::clicked, this, [this, agir = options.onAction] {
                retirer(this);
                agir();
            });
            rangee->addWidget(bouton, 0, Qt::AlignVCenter);
        } else {
            // Without an action every click goes to what lies beneath.
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // The card must follow the window's size itself. Qt drops the filter when the card is
        // destroyed.
        _fenetre->installEventFilter(this);
        placer();

        auto *opacite = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(opacite);
        // A duration of 0 means no entrance: the card is opaque and in place from the start.
        const int duree = Theme::AppMotion::duree(200);
        opacite->setOpacity(duree == 0 ? 1 : 0);
        if (duree > 0) {
            auto *entree = new QVariantAnimation(this);
            entree->setDuration(duree);
            entree->setStartValue(0.0);
            entree->setEndValue(1.0);
            // Opacity rises linearly while the offset follows the easing curve, shrinking from
            // about one card height towards 0.
            QObject::connect(entree, &QVariantAnimation::valueChanged, this, [this, opacite](const QVariant &v) {
                const qreal t = v.toReal();
                opacite->setOpacity(t);
                _decalage = (1 - Theme::AppMotion::easeOutCubic().valueForProgress(t)) * _carte->height();
                placer();
            });
            // Once the entrance is over the effect is switched off, so later repaints no longer
            // pass through an offscreen image.
            QObject::connect(entree, &QVariantAnimation::finished, this, [opacite] { opacite->setEnabled(false); });
            entree->start(QAbstractAnimation::DeleteWhenStopped);
        } else {
            opacite->setEnabled(false);
        }
        // A child added to a window that is already visible stays hidden until shown; raising it
        // puts it above its siblings.
        show();
        raise();
    }

    // The mouse attribute doubles as the flag, since the constructor sets it only when there is no
    // action.
    bool sansAction() const { return testAttribute(Qt::WA_TransparentForMouseEvents); }

    // Another message without action in the same place: a scan after a scan changes the words of
    // the toast on screen rather than building, styling and bringing in a new one each time.
    void remplacer(const QString &message, char16_t icone, const AppSnackbar::Options &options)
    {
        _icone->setCodePoint(icone);
        _icone->setCouleur(AppSnackbar::iconeEnAccent(options.backgroundColor) ? options.backgroundColor : QColor(Qt::white));
        _texte->setText(message);
        // The new text may wrap onto a different number of lines, which changes the height and so
        // the top edge.
        placer();
    }

    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (objet == _fenetre && evenement->type() == QEvent::Resize)
            placer();
        // The event is only observed; returning false lets the window handle its resize as usual.
        return false;
    }

private:
    void placer()
    {
        const int largeur = std::min(480, _fenetre->width() - 32);
        // The label wraps, so the height depends on the width; heightForWidth() returns -1 when a
        // layout has no such dependency, and the size hint then serves.
        const int hauteur = _carte->heightForWidth(largeur) > 0 ? _carte->heightForWidth(largeur)
                                                                : _carte->sizeHint().height();
        // The card's shadow needs a little room around it.
        constexpr int marge = 12;
        // In a 1000 × 700 window with a card 48 high, the card is 480 wide and this widget sits at
        // (248, 632), 504 × 72. The card's bottom edge is then at 692, 8 px above the window's.
        setGeometry((_fenetre->width() - largeur) / 2 - marge, _fenetre->height() - 8 - hauteur - marge,
                    largeur + 2 * marge, hauteur + 2 * marge);
        // The entrance offset moves the card inside a fixed frame that clips it, so it seems to
        // rise from the frame's lower edge.
        _carte->setGeometry(marge, marge + int(_decalage), largeur, hauteur);
    }

    QWidget *_fenetre;
    QWidget *_carte;
    Icone *_icone;
    QLabel *_texte;
    qreal _decalage = 0;
};

AppSnackbar::Options accent(QRgb couleur)
{
    AppSnackbar::Options options;
    options.backgroundColor = QColor::fromRgba(couleur);
    return options;
}

} // namespace

// Computes relative luminance: each sRGB channel is made linear, then weighted by how bright it
// looks. The default sage gives about 0.53 and keeps its colour, whereas pure red gives 0.21 and
// yields a white icon.
bool AppSnackbar::iconeEnAccent(const QColor &accent)
{
    const auto lineaire = [](qreal c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const qreal luminance = 0.2126 * lineaire(accent.redF()) + 0.7152 * lineaire(accent.greenF()) +
                            0.0722 * lineaire(accent.blueF());
    return luminance > 0.35;
}

QWidget *AppSnackbar::courant()
{
    return courantGlobal().vue;
}

void AppSnackbar::masquer()
{
    retirer(courantGlobal().vue);
}

void AppSnackbar::show(QWidget *contexte, const QString &message, char16_t icone, Options options)
{
    if (!contexte)
        return;
    QWidget *fenetre = contexte->window();
    if (!fenetre)
        return;
    auto &courant = courantGlobal();
    // The cast holds because show() is the one place that records a card, and it records a
    // VueToast.
    auto *present = static_cast<VueToast *>(courant.vue.data());
    const bool action = !options.actionLabel.isEmpty() && options.onAction;
    // Reuse needs the same window and no action on either side: a card's button and mouse
    // behaviour are fixed when it is built.
    if (present && courant.minuterie && present->parentWidget() == fenetre && present->sansAction() && !action) {
        present->remplacer(message, icone, options);
        // Restarting the timer gives the new message its full duration, so a run of messages keeps
        // the same card up.
        courant.minuterie->start(options.duration);
        return;
    }
    masquer();
    auto *vue = new VueToast(fenetre, message, icone, options);
    QPointer<QWidget> garde(vue);
    // The timer has no parent, so it outlives a closed window and must be freed explicitly: by
    // retirer() while its card is the recorded one, otherwise by its own timeout.
    auto *minuterie = new QTimer();
    minuterie->setSingleShot(true);
    // The timer removes this very toast, never a newer one.
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [garde, minuterie] {
        if (garde)
            retirer(garde);
        else
            minuterie->deleteLater(); // the window closed with its toast
    });
    minuterie->start(options.duration);
    courantGlobal() = {garde, minuterie};
}

void AppSnackbar::error(QWidget *contexte, const QString &message)
{
    show(contexte, message, Icones::erreur, accent(Theme::Couleurs::erreur));
}

void AppSnackbar::success(QWidget *contexte, const QString &message)
{
    show(contexte, message, Icones::succes, accent(Theme::Couleurs::vert));
}

void AppSnackbar::info(QWidget *contexte, const QString &message)
{
    show(contexte, message, Icones::info, {});
}

void AppSnackbar::warning(QWidget *contexte, const QString &message)
{
    show(contexte, message, Icones::avertissement, accent(Theme::Couleurs::ambre));
}

void AppSnackbar::avecAction(QWidget *contexte, const QString &message, const QString &actionLabel, char16_t icone,
                             std::function<void()> action, std::chrono::milliseconds duration)
{
    // The options are passed on as given, so an empty label or callback still shows the message,
    // but without a button.
    auto options = accent(Theme::Couleurs::vert);
    options.actionLabel = actionLabel;
    options.duration = duration;
    options.onAction = std::move(action);
    show(contexte, message, icone, options);
}

} // namespace Kovalu::Shared
