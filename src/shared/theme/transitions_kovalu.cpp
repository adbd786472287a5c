#include "shared/theme/transitions_kovalu.h"

#include "shared/theme/motion.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVariantAnimation>

namespace Kovalu::Theme {

TransitionsKovalu::Choix TransitionsKovalu::choisir(const Contexte &contexte, bool reduit)
{
    const bool mouvement = !contexte.bureau && !reduit;
    return {.pageGlisse = mouvement && !contexte.premiere, .pageDessousBouge = mouvement};
}

namespace {
// Widgets cannot be transformed, so the moving pages are snapshots laid over the stack for the
// 350 ms; the real pages take over when the animation ends.
QLabel *cliche(QStackedWidget *pile, QWidget *page)
{
    page->resize(pile->size());
    auto *label = new QLabel(pile);
    label->setPixmap(page->grab());
    label->resize(pile->size());
    label->show();
    return label;
}
} // namespace

void TransitionsKovalu::montrer(QStackedWidget *pile, QWidget *page, const Contexte &contexte)
{
    QWidget *ancienne = pile->currentWidget();
    if (pile->indexOf(page) < 0)
        pile->addWidget(page);
    if (!ancienne || ancienne == page || !pile->isVisible()) {
        pile->setCurrentWidget(page);
        return;
    }
    const Choix choix = choisir(contexte, AppMotion::reduit());
    const int largeur = pile->width();
    // Opening puts the new page on top; closing keeps the leaving page on top.
    QLabel *dessous = cliche(pile, contexte.retour ? page : ancienne);
    QLabel *dessus = cliche(pile, contexte.retour ? ancienne : page);
    pile->setCurrentWidget(page);
    dessous->raise();
    dessus->raise();

    auto *groupe = new QParallelAnimationGroup(pile);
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
    QObject::connect(groupe, &QAbstractAnimation::finished, pile, [dessous, dessus] {
        dessous->deleteLater();
        dessus->deleteLater();
    });
    groupe->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace Kovalu::Theme
