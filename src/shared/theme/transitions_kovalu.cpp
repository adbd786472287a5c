#include "shared/theme/transitions_kovalu.h"

#include "shared/theme/motion.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QVariantAnimation>

namespace Kovalu::Theme {

TransitionsKovalu::Choix TransitionsKovalu::choisir(const Contexte &contexte, bool reduit)
{
    const bool mouvement = !contexte.bureau && !reduit;
    return {.pageGlisse = mouvement && !contexte.premiere, .pageDessousBouge = mouvement};
}

namespace {

constexpr auto kDessous = "clicheDessous";
constexpr auto kDessus = "clicheDessus";

// Widgets cannot be transformed, so the moving pages are pictures laid over the stack for the
// 350 ms. The real page is current under them: the pictures let the mouse through to it and
// never take the focus.
QLabel *cliche(QStackedWidget *pile, const QPixmap &image, const char *nom)
{
    auto *label = new QLabel(pile);
    label->setObjectName(QString::fromLatin1(nom));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    label->setPixmap(image);
    label->resize(pile->size());
    label->show();
    return label;
}

QPixmap image(QStackedWidget *pile, QWidget *page)
{
    if (page->size() != pile->size())
        page->resize(pile->size());
    return page->grab();
}

} // namespace

void TransitionsKovalu::montrer(QStackedWidget *pile, QWidget *ancienne, QWidget *page, const Contexte &contexte)
{
    if (pile->indexOf(page) < 0)
        pile->addWidget(page);
    // A change that comes while one runs: the earlier pictures go, this one starts from what is shown.
    for (auto *label : pile->findChildren<QLabel *>(QString::fromLatin1(kDessus), Qt::FindDirectChildrenOnly))
        delete label;
    for (auto *label : pile->findChildren<QLabel *>(QString::fromLatin1(kDessous), Qt::FindDirectChildrenOnly))
        delete label;
    if (!ancienne || ancienne == page || !pile->isVisible()) {
        pile->setCurrentWidget(page);
        return;
    }
    const Choix choix = choisir(contexte, AppMotion::reduit());
    const int largeur = pile->width();
    const QPixmap avant = image(pile, ancienne);
    pile->setCurrentWidget(page);
    const QPixmap apres = image(pile, page);
    // Opening puts the new page on top; closing keeps the leaving page on top.
    QLabel *dessous = cliche(pile, contexte.retour ? apres : avant, kDessous);
    QLabel *dessus = cliche(pile, contexte.retour ? avant : apres, kDessus);
    dessous->raise();
    dessus->raise();

    // Owned by the top picture: deleting it, as a following change does, stops the animation.
    auto *groupe = new QParallelAnimationGroup(dessus);
    if (choix.pageGlisse) {
        auto *glisse = new QPropertyAnimation(dessus, "pos", groupe);
        glisse->setDuration(kDureeMs);
        glisse->setEasingCurve(QEasingCurve::OutCubic);
        const QPoint dehors(largeur, 0);
        glisse->setStartValue(contexte.retour ? QPoint(0, 0) : dehors);
        glisse->setEndValue(contexte.retour ? dehors : QPoint(0, 0));
        if (choix.pageDessousBouge) {
            auto *recule = new QPropertyAnimation(dessous, "pos", groupe);
            recule->setDuration(kDureeMs);
            recule->setEasingCurve(QEasingCurve::OutCubic);
            const QPoint tiers(-largeur / 3, 0);
            recule->setStartValue(contexte.retour ? tiers : QPoint(0, 0));
            recule->setEndValue(contexte.retour ? QPoint(0, 0) : tiers);
        }
    } else {
        auto *effet = new QGraphicsOpacityEffect(dessus);
        dessus->setGraphicsEffect(effet);
        auto *fondu = new QVariantAnimation(groupe);
        fondu->setDuration(kDureeMs);
        fondu->setStartValue(0.0);
        fondu->setEndValue(1.0);
        const bool retour = contexte.retour;
        QObject::connect(fondu, &QVariantAnimation::valueChanged, effet, [effet, retour](const QVariant &v) {
            const qreal t = retour ? 1.0 - v.toReal() : v.toReal();
            effet->setOpacity(AppMotion::intervalle(t, 0.0, 0.6, AppMotion::easeOutCubic()));
        });
        effet->setOpacity(retour ? 1.0 : 0.0);
    }
    QObject::connect(groupe, &QAbstractAnimation::finished, dessus, [dessous = QPointer<QLabel>(dessous), dessus] {
        if (dessous)
            dessous->deleteLater();
        dessus->deleteLater();
    });
    groupe->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace Kovalu::Theme
