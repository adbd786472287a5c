/*
 * Supplies the widgets the home pages are assembled from: labels that give way when space is
 * short, white cards, a reading column and the dark ticket. The two label classes paint their own
 * text from the palette, which is why colours go through teinter(), the one place that sets both
 * style sheet and palette. Carte lays out a title row and stacks content under it, on the
 * background that CartePleine paints. Functions that return a widget give it no parent, and the
 * caller places it.
 */
#include "features/dashboard/elements_accueil.h"

#include "shared/amount_text.h"
#include "shared/layout.h"
#include "shared/libelle_montant.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/ticket.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace Kovalu::Dashboard {

LibelleCoupe::LibelleCoupe(const QString &texte, QWidget *parent) : QLabel(texte, parent)
{
    // Plain text, so a name containing "<b>" is shown as typed and not read as markup.
    setTextFormat(Qt::PlainText);
    // Ignored makes the layout set the width whatever the length of the text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize LibelleCoupe::minimumSizeHint() const
{
    // QLabel would ask for the width of its text here and keep the window from narrowing; 16
    // pixels let it shrink, with the height unchanged.
    return {16, QLabel::minimumSizeHint().height()};
}

void LibelleCoupe::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QRect zone = contentsRect();
    // Only the drawing is shortened: text() still returns the full string, and a wider label shows
    // more of it at the next paint.
    p.drawText(zone, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, zone.width()));
}

TexteAjuste::TexteAjuste(const QString &texte, const QFont &police, QColor couleur, QWidget *parent)
    : QLabel(texte, parent)
{
    setTextFormat(Qt::PlainText);
    setFont(police);
    setCouleur(couleur);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TexteAjuste::setCouleur(QColor couleur)
{
    teinter(this, couleur);
}

QSize TexteAjuste::minimumSizeHint() const
{
    return {16, sizeHint().height()};
}

// Scales the size by the ratio of available to full width: 20 px text that needs 200 in a width of
// 100 gives 10. The floor is 6, so a need of 500 gives 6 and not 4, and such text can still be
// wider than its label. Text that fits keeps its size, and the test on `pleine` also avoids a
// division by zero.
qreal TexteAjuste::tailleDans(qreal largeur) const
{
    const qreal pleine = Shared::AmountText::largeur(text(), font());
    const qreal taille = font().pixelSize() > 0 ? font().pixelSize() : font().pointSizeF();
    if (pleine <= largeur || pleine <= 0)
        return taille;
    return std::max(6.0, taille * largeur / pleine);
}

void TexteAjuste::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(palette().color(foregroundRole()));
    QFont police = font();
    // Rounded down, 13.7 to 13, because rounding up could exceed the width just computed.
    // setPixelSize needs a value above 0.
    police.setPixelSize(std::max(1, int(tailleDans(contentsRect().width()))));
    Shared::AmountText::dessiner(&p, QRectF(contentsRect()), text(), police, alignment() | Qt::AlignVCenter);
}

void teinter(QLabel *libelle, QColor couleur)
{
    // HexArgb keeps the alpha of a translucent colour, which the default name() would drop.
    libelle->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(couleur.name(QColor::HexArgb)));
    QPalette palette = libelle->palette();
    // Needed by LibelleCoupe and TexteAjuste, whose paintEvent takes its pen from this role.
    palette.setColor(QPalette::WindowText, couleur);
    libelle->setPalette(palette);
}

QWidget *colonneLecture(QWidget *contenu, int marge)
{
    auto *colonne = new QWidget;
    auto *rangee = new QHBoxLayout(colonne);
    rangee->setContentsMargins(marge, 0, marge, 0);
    rangee->setSpacing(0);
    // Caps the content at the reading width; a wider window leaves the rest empty. `contenu` must
    // not be null, and becomes a child of the returned column.
    contenu->setMaximumWidth(int(Shared::kLargeurLecture));
    rangee->addWidget(contenu, 1);
    return colonne;
}

Carte::Carte(const QString &titre, const QString &note, QWidget *corps, QWidget *parent) : CartePleine(parent)
{
    // ajouter() casts the layout to QVBoxLayout, so it must be installed before the body is added
    // and stay of that type.
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 14, 16, 16);
    colonne->setSpacing(12);
    auto *tete = new QHBoxLayout;
    tete->setSpacing(8);
    auto *libelle = new LibelleCoupe(titre);
    libelle->setObjectName(QStringLiteral("carte-titre"));
    libelle->setFont(Theme::textFontPx(15, 600));
    teinter(libelle, Theme::couleur(Theme::Couleurs::encre));
    tete->addWidget(libelle, 1, Qt::AlignBaseline);
    if (!note.isEmpty()) {
        auto *petite = new QLabel(note);
        petite->setObjectName(QStringLiteral("carte-note"));
        petite->setFont(Theme::textFontPx(12));
        teinter(petite, Theme::couleur(Theme::Couleurs::encreLegere));
        tete->addWidget(petite, 0, Qt::AlignBaseline);
    }
    colonne->addLayout(tete);
    if (corps)
        ajouter(corps);
}

void Carte::ajouter(QWidget *contenu)
{
    static_cast<QVBoxLayout *>(layout())->addWidget(contenu);
}

void CartePleine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    // A 1 px pen is centred on its path, so half a pixel is taken off each side: at a width of 200
    // the path runs from 0.5 to 199.5 and the border stays inside the widget.
    forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(forme, Theme::couleur(Theme::Couleurs::blanc));
    p.setPen(QPen(Theme::couleur(Theme::Couleurs::bordure), 1));
    p.drawPath(forme);
}

QWidget *ticketNuit(const QString &titre, double montant, const QList<ChiffreTicket> &chiffres, const NomsTicket &noms)
{
    const QColor clair = Theme::couleur(Theme::Couleurs::sauge);
    const auto libelle = [&clair](const QString &texte, const QFont &police, const QString &nom) {
        auto *l = new QLabel(texte);
        l->setTextFormat(Qt::PlainText);
        l->setFont(police);
        teinter(l, clair);
        // An empty name in NomsTicket leaves the label without an object name.
        if (!nom.isEmpty())
            l->setObjectName(nom);
        return l;
    };
    auto *contenu = new QWidget;
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(8);
    colonne->addWidget(libelle(titre, Theme::textFontPx(14, 500), noms.titre));
    auto *gros = new Shared::AmountText(montant, Theme::Styles::chiffresGrand().avecCouleur(Theme::Couleurs::blanc));
    gros->setObjectName(noms.montant);
    colonne->addWidget(gros);
    auto *trait = new QWidget;
    trait->setFixedHeight(1);
    trait->setStyleSheet(QStringLiteral("background: %1;")
                             .arg(Theme::attenuee(Theme::Couleurs::blanc, 0.18).name(QColor::HexArgb)));
    colonne->addWidget(trait);
    auto *rangee = new QHBoxLayout;
    rangee->setSpacing(12);
    // Each figure gets the same stretch, so they share the row; an empty list leaves just the
    // title, the amount and the line.
    for (const ChiffreTicket &chiffre : chiffres) {
        auto *bloc = new QVBoxLayout;
        bloc->setSpacing(2);
        bloc->addWidget(libelle(chiffre.libelle, Theme::textFontPx(12), noms.libelles));
        auto *valeur = new Shared::LibelleMontant(chiffre.valeur);
        valeur->setObjectName(chiffre.nom);
        valeur->setFont(Theme::monoFontPx(16, 700));
        teinter(valeur, chiffre.couleur);
        bloc->addWidget(valeur);
        rangee->addLayout(bloc, 1);
    }
    colonne->addLayout(rangee);
    return new Shared::BlocNuit(contenu);
}

} // namespace Kovalu::Dashboard
