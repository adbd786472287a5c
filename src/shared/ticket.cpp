/*
 * Builds receipt-like widgets from fixed layouts plus hand-painted shapes: constructors stack and
 * style child widgets, and paintEvent draws the background, teeth, dashes or glyph. TicketPapier
 * and BlocNuit both finish their body with a ReceiptEdge given the body's own colour, with no
 * spacing between, so the two read as one sheet. Counts that depend on the width come from small
 * static functions called at each paint, so a resize leaves no stale geometry behind. Ticket rows
 * take their text style from styleTicket, then adjust size, weight and colour.
 */
#include "shared/ticket.h"

#include "shared/amount_text.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Kovalu::Shared {

using namespace Theme::Couleurs;

Theme::TextStyle styleTicket()
{
    auto s = Theme::Styles::chiffresPetit().avecTaille(12.5).avecPoids(500).avecEspacement(-0.1);
    s.interligne = 1.35;
    return s;
}

ReceiptEdge::ReceiptEdge(QColor couleur, int hauteur, qreal largeurDent, Dents dents, QWidget *parent)
    : QWidget(parent), _couleur(couleur), _largeurDent(largeurDent), _dents(dents)
{
    setFixedHeight(hauteur);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Fits whole teeth into the width by rounding their count up and narrowing them to match. A width
// of 100 with teeth of 12 gives 8.33, so 9 teeth of about 11.11 each, and no tooth is cut at the
// right end. A width or tooth size of zero or less gives a count of 0, which paintEvent takes as
// nothing to draw.
QPair<int, qreal> ReceiptEdge::dents(qreal largeur, qreal largeurDent)
{
    if (largeur <= 0 || largeurDent <= 0)
        return {0, 0};
    // The tiny subtraction absorbs floating-point noise: a ratio that comes out a hair above 10
    // must stay 10 teeth, where a bare ceil would give 11.
    const int nombre = int(std::ceil(largeur / largeurDent - 1e-9));
    return {nombre, largeur / nombre};
}

void ReceiptEdge::paintEvent(QPaintEvent *)
{
    const auto [nombre, part] = dents(width(), _largeurDent);
    if (nombre == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal haut = 0;
    const qreal bas = height();
    QPainterPath forme;
    for (int i = 0; i < nombre; ++i) {
        const qreal x = i * part;
        const bool versLeHaut = _dents == Dents::VersLeHaut;
        // Each tooth starts and ends on its base, with the tip halfway. Pointing up, a tooth 12
        // wide in a height of 7 runs (0,7), (6,0), (12,7); pointing down, top and bottom swap.
        forme.moveTo(x, versLeHaut ? bas : haut);
        forme.lineTo(x + part / 2, versLeHaut ? haut : bas);
        forme.lineTo(x + part, versLeHaut ? bas : haut);
        forme.closeSubpath();
    }
    painter.fillPath(forme, _couleur);
}

// The rows are reparented to the white body by its layout, so the ticket owns them from here on
// and deletes them with itself.
TicketPapier::TicketPapier(const QList<QWidget *> &lignes, QWidget *parent) : QWidget(parent)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(new ReceiptEdge(Qt::white, 7, 12, ReceiptEdge::Dents::VersLeHaut));
    auto *corps = new QWidget;
    // A plain child QWidget does not paint its palette's Window colour by itself; without this the
    // white set below would not show.
    corps->setAutoFillBackground(true);
    QPalette p = corps->palette();
    p.setColor(QPalette::Window, Qt::white);
    corps->setPalette(p);
    auto *lignesLayout = new QVBoxLayout(corps);
    lignesLayout->setContentsMargins(20, 12, 20, 16);
    lignesLayout->setSpacing(0);
    for (QWidget *ligne : lignes)
        lignesLayout->addWidget(ligne);
    colonne->addWidget(corps);
    colonne->addWidget(new ReceiptEdge(Qt::white, 7, 12, ReceiptEdge::Dents::VersLeBas));
}

TiretsTicket::TiretsTicket(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(17);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int TiretsTicket::nombreTirets(qreal largeur)
{
    // Allows 7 pixels a dash: 4 of ink and at least 3 of gap. A width of 100 gives 14 dashes;
    // below 7 there are none.
    return std::max(0, int(std::floor(largeur / 7)));
}

void TiretsTicket::paintEvent(QPaintEvent *)
{
    const int nombre = nombreTirets(width());
    if (nombre == 0)
        return;
    QPainter painter(this);
    // Spreads the leftover width over the gaps so that the last dash ends exactly at the right
    // edge. For 100 pixels, (100 - 56) / 13 is about 3.38. A single dash has no gap, and the test
    // avoids dividing by zero.
    const qreal ecart = nombre > 1 ? (width() - 4.0 * nombre) / (nombre - 1) : 0;
    for (int i = 0; i < nombre; ++i)
        painter.fillRect(QRectF(i * (4 + ecart), 8, 4, 1), Theme::couleur(bordure));
}

BlocNuit::BlocNuit(QWidget *contenu, QWidget *parent) : QWidget(parent)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *bloc = new QWidget;
    auto *interieur = new QVBoxLayout(bloc);
    interieur->setContentsMargins(20, 20, 20, 16);
    interieur->addWidget(contenu);
    colonne->addWidget(bloc);
    // The height of 8 is repeated in paintEvent, which stops the dark fill that far above the
    // bottom. Change both together, or the teeth will be covered or detached.
    colonne->addWidget(new ReceiptEdge(Theme::couleur(vertFonce), 8, 14, ReceiptEdge::Dents::VersLeBas));
}

void BlocNuit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bloc(0, 0, width(), height() - 8);
    QPainterPath forme;
    forme.moveTo(0, bloc.bottom());
    forme.lineTo(0, 16);
    // The 32-pixel square gives a corner radius of 16. Qt counts angles anticlockwise from the
    // right, so starting at 180 and sweeping -90 goes from the left side up to the top.
    forme.arcTo(QRectF(0, 0, 32, 32), 180, -90);
    forme.lineTo(width() - 16, 0);
    forme.arcTo(QRectF(width() - 32, 0, 32, 32), 90, -90);
    // The fill runs half a pixel past the block into the edge's area, covering the seam above the
    // teeth.
    forme.lineTo(width(), bloc.bottom() + 0.5);
    forme.lineTo(0, bloc.bottom() + 0.5);
    forme.closeSubpath();
    painter.fillPath(forme, Theme::couleur(vertFonce));
}

LigneTicket::LigneTicket(const QString &libelle, const QString &valeur, QWidget *parent)
    : LigneTicket(libelle, valeur, Options{}, parent)
{
}

LigneTicket::LigneTicket(const QString &libelle, const QString &valeur, Options options, QWidget *parent)
    : QWidget(parent), _libelle(libelle), _valeur(valeur)
{
    setObjectName(QStringLiteral("LigneTicket"));
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(options.retrait ? 16 : 0, 2, 0, 2);
    rangee->setSpacing(12);
    const Theme::TextStyle base = styleTicket().avecTaille(options.taille);
    const Theme::TextStyle style = options.gras ? base.avecPoids(600).avecCouleur(Theme::Couleurs::encre)
                                                : base.avecPoids(500).avecCouleur(Theme::Couleurs::encreDouce);
    auto *gauche = new QLabel(libelle, this);
    gauche->setMinimumWidth(0);
    // Ignored leaves the label's own text width out of the layout, so a long label gives way and
    // the value, with stretch 0, keeps the width it asks for.
    gauche->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Theme::appliquerStyle(gauche, style);
    // An explicit colour wins over the muted one of an indented row, which wins over the normal
    // ink. Bold changes the label's colour but not the value's.
    QRgb couleurValeur = options.retrait ? Theme::Couleurs::encreDouce : Theme::Couleurs::encre;
    if (options.couleur)
        couleurValeur = options.couleur->rgba();
    auto *droite = new QLabel(valeur, this);
    droite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Theme::appliquerStyle(droite, style.avecCouleur(couleurValeur));
    rangee->addWidget(gauche, 1);
    rangee->addWidget(droite, 0);
}

StatTile::StatTile(const QString &libelle, Options options, QWidget *parent) : QWidget(parent)
{
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(14, 14, 14, 14);
    colonne->setSpacing(6);
    auto *haut = new QHBoxLayout;
    haut->setSpacing(6);
    if (options.icone)
        haut->addWidget(new Icone(*options.icone, 18, Theme::couleur(vert), true));
    auto *texte = new QLabel;
    texte->setObjectName(QStringLiteral("libelle"));
    Theme::appliquerStyle(texte, Theme::Styles::labelSmall().avecCouleur(encre));
    texte->setMinimumWidth(0);
    texte->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texte->setToolTip(libelle);
    // The full label is kept apart from the shown text, because once shortened the text can no
    // longer be widened back.
    texte->setProperty("complet", libelle);
    haut->addWidget(texte, 1);
    colonne->addLayout(haut);
    auto style = Theme::Styles::chiffresCourant();
    if (options.couleurValeur)
        style.couleur = *options.couleurValeur;
    // The amount takes precedence: when it is set, options.valeur is not shown.
    if (options.montant) {
        auto *montant = new AmountText(*options.montant, style);
        montant->setObjectName(QStringLiteral("valeur"));
        colonne->addWidget(montant);
    } else {
        auto *valeur = new QLabel(options.valeur);
        valeur->setObjectName(QStringLiteral("valeur"));
        Theme::appliquerStyle(valeur, style);
        colonne->addWidget(valeur);
    }
    // One line, ending with an ellipsis when the tile is too narrow.
    class Elision final : public QObject {
    public:
        // The label is the filter's parent, so the filter is deleted with it and needs no other
        // owner.
        Elision(QLabel *label) : QObject(label), _label(label) { label->installEventFilter(this); }
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Resize) {
                const QString complet = _label->property("complet").toString();
                // Changing the text during a resize does not feed back into the width, since the
                // label's horizontal policy is Ignored.
                _label->setText(_label->fontMetrics().elidedText(complet, Qt::ElideRight, _label->width()));
            }
            // Returning false lets the label handle the event as usual.
            return false;
        }
        QLabel *_label;
    };
    new Elision(texte);
    texte->setText(libelle);
}

void StatTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::couleur(bordure), 1));
    painter.setBrush(Qt::white);
    // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the border on whole
    // pixels and inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

EtatPastille::EtatPastille(const QString &libelle, QColor fond, QColor texte, std::optional<char16_t> icone,
                           QWidget *parent)
    : QWidget(parent), _fond(fond)
{
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(10, 4, 10, 4);
    rangee->setSpacing(4);
    if (icone)
        rangee->addWidget(new Icone(*icone, 14, texte));
    auto *label = new QLabel(libelle);
    auto style = Theme::Styles::labelSmall();
    style.couleur = texte.rgba();
    Theme::appliquerStyle(label, style);
    rangee->addWidget(label);
    // Fixed both ways keeps the tag at the size of its contents instead of stretching with the
    // layout around it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void EtatPastille::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(_fond);
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}

Chevron::Chevron(std::optional<QColor> couleur, QWidget *parent)
    : QWidget(parent), _couleur(couleur.value_or(Theme::couleur(encreEteinte)))
{
    setFixedSize(15, 15);
}

void Chevron::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(_couleur);
    painter.setFont(Theme::iconFont(15));
    const QString glyphe(QChar(Icones::chevron));
    if (layoutDirection() == Qt::RightToLeft) {
        // Mirrors the arrow for right-to-left layouts. Scaling by -1 alone would draw it outside
        // the widget; after the shift by the width, x = 0 lands on 15 and x = 15 on 0.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    painter.drawText(rect(), Qt::AlignCenter, glyphe);
}

} // namespace Kovalu::Shared

#include "moc_ticket.cpp"
