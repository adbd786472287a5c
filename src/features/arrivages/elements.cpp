/*
 * Builds the small widgets that the order and transfer screens place in their layouts, with
 * colours taken from Theme. The functions here pass no parent, so ownership goes to the layout or
 * widget that receives the result. A Carte keeps its tap action and restyles itself each time its
 * outline state is set.
 */
#include "features/arrivages/elements.h"

#include "features/arrivages/commandes.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace Kovalu::Arrivages {

using namespace Qt::StringLiterals;

QLabel *texte(const QString &t, QRgb couleur, int taille, bool gras)
{
    return Theme::texteSimple(t, {.taille = qreal(taille), .poids = gras ? 600 : 400, .couleur = couleur});
}

// With an empty action the card is a plain frame with the ordinary cursor, which is how the
// product lines use it.
Carte::Carte(std::function<void()> action, QWidget *parent) : QFrame(parent), _action(std::move(action))
{
    setObjectName(u"carte"_s);
    setAttribute(Qt::WA_StyledBackground);
    if (_action)
        setCursor(Qt::PointingHandCursor);
    setSoulignee(false);
}

void Carte::setSoulignee(bool soulignee)
{
    setProperty("soulignee", soulignee);
    const QString bord = soulignee ? Theme::couleur(Theme::Couleurs::vert).name() : Theme::couleur(Theme::Couleurs::bordure).name();
    // A style sheet writes the :: of a class name as --, so this rule matches the card and leaves
    // the labels inside it alone.
    setStyleSheet(u"Kovalu--Arrivages--Carte { background: white; border: %1px solid %2; border-radius: 14px; }"_s
                      .arg(soulignee ? 2 : 1)
                      .arg(bord));
}

// Letting go outside the card cancels the tap. The action runs before the base handler, so it must
// not delete the card before it returns.
void Carte::mouseReleaseEvent(QMouseEvent *event)
{
    if (_action && rect().contains(event->position().toPoint()))
        _action();
    QFrame::mouseReleaseEvent(event);
}

QWidget *pastilleStatut(const Remote::CommandeFournisseur &commande, const QDateTime &maintenant)
{
    const StatutCommande s = statutCommande(commande, maintenant);
    auto *pastille = new Shared::EtatPastille(s.libelle, s.fond, s.texte);
    pastille->setObjectName(u"statutCommande"_s);
    pastille->setProperty("libelle", s.libelle);
    return pastille;
}

QToolButton *boutonPas(const QString &symbole, const QString &infobulle, const char *nom)
{
    auto *b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nom));
    b->setText(symbole);
    b->setToolTip(infobulle);
    b->setAccessibleName(infobulle);
    b->setFixedSize(36, 36);
    b->setCursor(Qt::PointingHandCursor);
    // The 18px radius is half the fixed 36px side, which makes the button a circle: change the two
    // together.
    b->setStyleSheet(u"QToolButton { background: %1; color: %2; border: none; border-radius: 18px; font-size: 18px; font-weight: 600; }"
                     u" QToolButton:disabled { color: %3; }"_s.arg(Theme::couleur(Theme::Couleurs::grisClair).name(),
                                                                    Theme::couleur(Theme::Couleurs::vert).name(),
                                                                    Theme::couleur(Theme::Couleurs::encreEteinte).name()));
    return b;
}

} // namespace Kovalu::Arrivages

#include "moc_elements.cpp"
