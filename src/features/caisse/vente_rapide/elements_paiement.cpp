/*
 * Builds and paints the small controls of the payment sheet. The two buttons draw their own face
 * and speak to the sheet only through the action received at construction. Billet has no setter
 * for its marked state, so a new one is made when the amount given changes, whereas Monnaie is
 * updated in place by afficher, which keeps its text, colours and background in step.
 */
#include "features/caisse/vente_rapide/elements_paiement.h"

#include "shared/amount_text.h"
#include "shared/icone.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse::Internal {

namespace Couleurs = Theme::Couleurs;

Titre::Titre(const QString &texte, QWidget *parent) : QLabel(texte, parent)
{
    Theme::appliquerStyle(this, Theme::Styles::labelMedium().avecPoids(QFont::DemiBold).avecCouleur(Couleurs::encreLegere));
}

// --- Billet ------------------------------------------------------------------------------------

Billet::Billet(const QString &libelle, bool marque, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), _marque(marque)
{
    setText(libelle);
    setMinimumHeight(kHauteur);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(Theme::Styles::labelLarge().avecPoids(QFont::Bold).font());
    setAccessibleName(libelle);
    // Connected only when there is something to call, since calling an empty std::function throws.
    // A note without an action still takes focus and clicks.
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

QSize Billet::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 24, kHauteur};
}

// Narrower than most labels need: the row may squeeze the note, and paintEvent then shrinks the
// text to fit.
QSize Billet::minimumSizeHint() const
{
    return {44, kHauteur};
}

void Billet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 wide border on whole pixels, which keeps it sharp and
    // inside the widget.
    const QRectF zone = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(_marque ? QPen(Qt::NoPen) : QPen(Theme::couleur(Couleurs::bordure), 1));
    p.setBrush(Theme::couleur(_marque ? Couleurs::vertFonce : Couleurs::blanc));
    p.drawRoundedRect(zone, 12, 12);
    // The focus ring is drawn over the border, 1 further in and with its radius reduced by as
    // much, so the two curves stay parallel.
    if (hasFocus()) {
        p.setPen(QPen(Theme::couleur(Couleurs::vertVif), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(zone.adjusted(1, 1, -1, -1), 11, 11);
    }
    // Scaled down until the label fits: "10 000" on a narrow row.
    QFont f = font();
    const qreal largeur = width() - 12;
    const qreal naturelle = QFontMetricsF(f).horizontalAdvance(text());
    // The size shrinks in proportion: in a note 60 wide, 48 are left for the text, so a label
    // needing 64 at 14 pt drops to 10.5 pt. It stops at 6 pt, even if the label then still
    // overflows.
    if (naturelle > largeur && naturelle > 0)
        f.setPointSizeF(std::max(6.0, f.pointSizeF() * largeur / naturelle));
    p.setFont(f);
    p.setPen(Theme::couleur(_marque ? Couleurs::blanc : Couleurs::encre));
    p.drawText(rect(), Qt::AlignCenter, text());
}

// --- Monnaie -----------------------------------------------------------------------------------

Monnaie::Monnaie(bool manque, double montant, QWidget *parent) : QWidget(parent), _manque(manque)
{
    setObjectName(u"monnaie"_s);
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(14, 10, 14, 10);
    rangee->setSpacing(10);
    _icone = new Shared::Icone(Shared::Icones::especes, 22, Theme::couleur(Couleurs::vert), false, this);
    rangee->addWidget(_icone);
    _texte = new QLabel(this);
    // The only stretching item: it pushes the amount against the right edge.
    rangee->addWidget(_texte, 1);
    _montant = new Shared::AmountText(montant, Theme::Styles::chiffresMoyen(), true, true,
                                      Qt::AlignRight | Qt::AlignVCenter, this);
    rangee->addWidget(_montant);
    // The first state goes through the same path as later ones, so icon, wording and colours are
    // chosen in one place.
    afficher(manque, montant);
}

void Monnaie::afficher(bool manque, double montant)
{
    _manque = manque;
    const QRgb accent = manque ? Couleurs::erreur : Couleurs::vert;
    _icone->setCodePoint(manque ? Shared::Icones::attention : Shared::Icones::especes);
    _icone->setCouleur(Theme::couleur(accent));
    _texte->setText(manque ? u"Il manque"_s : u"Monnaie à rendre"_s);
    Theme::appliquerStyle(_texte, Theme::Styles::titleSmall().avecCouleur(accent));
    _montant->setMontant(montant);
    _montant->setCouleur(accent);
    // The background is painted here from _manque and belongs to none of the children, so it needs
    // its own repaint request.
    update();
}

double Monnaie::montant() const
{
    return _montant->montant();
}

QString Monnaie::texte() const
{
    return _texte->text();
}

void Monnaie::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::couleur(_manque ? Couleurs::erreurPale : Couleurs::vertPale));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// --- Operateur ---------------------------------------------------------------------------------

Operateur::Operateur(const QString &code, const QString &nom, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent), _code(code)
{
    setObjectName(u"operateur-"_s + code);
    setMinimumHeight(kHauteur);
    setText(nom);
    setAccessibleName(nom);
    // Both tests of action must stay above the connect at the end, which moves it away.
    setEnabled(bool(action));
    setCursor(action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(Theme::Styles::labelMedium().avecPoids(QFont::DemiBold).font());
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(4, 10, 4, 8);
    colonne->setSpacing(6);
    auto *logo = new Shared::LogoOperateur(code, 36, this);
    // Without this the logo, a child widget, would receive the presses made on it instead of the
    // button.
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    colonne->addWidget(logo, 0, Qt::AlignHCenter);
    // Holds the logo at the top; the name has no widget and is drawn by paintEvent in the room
    // left below.
    colonne->addStretch(1);
    if (action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// Wide enough for the name with 8 on each side, and at least 72 for a short one.
QSize Operateur::sizeHint() const
{
    return {std::max(72, fontMetrics().horizontalAdvance(text()) + 16), kHauteur};
}

// Below its natural width the card keeps its logo and paintEvent cuts the name with an ellipsis.
QSize Operateur::minimumSizeHint() const
{
    return {56, kHauteur};
}

void Operateur::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF zone = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Theme::couleur(hasFocus() ? Couleurs::vertVif : Couleurs::bordure), hasFocus() ? 2 : 1));
    p.setBrush(Theme::couleur(isDown() ? Couleurs::grisClair : Couleurs::blanc));
    p.drawRoundedRect(zone, 12, 12);
    p.setPen(Theme::couleur(isEnabled() ? Couleurs::encre : Couleurs::encreEteinte));
    p.setFont(font());
    // The width given to the ellipsis, 8 less than the card's, matches the side margins of 4, and
    // the text sits 10 above the lower edge.
    p.drawText(rect().adjusted(4, 0, -4, -10), Qt::AlignHCenter | Qt::AlignBottom,
               fontMetrics().elidedText(text(), Qt::ElideRight, width() - 8));
}

} // namespace Kovalu::Caisse::Internal

#include "moc_elements_paiement.cpp"
