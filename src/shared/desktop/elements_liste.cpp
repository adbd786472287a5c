/*
 * Draws the pieces of lists and boards (tags, tick boxes, group headers, sheet lines, cards) with
 * free painting functions over a rectangle, which the widgets call from their paintEvent. A card's
 * geometry comes from placesCarteKanban alone: its size hint, the placing of its child widgets and
 * its painting all ask it, so they agree on where things stand. User input leaves through
 * callbacks given at construction, or through the change signal for the view switch.
 */
#include "shared/desktop/elements_liste.h"

#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace Kovalu::Shared::Desktop {

namespace {
using namespace Theme::Couleurs;
constexpr int kAppuiLongMs = 500;

constexpr qreal kMargeCarteX = 12;
constexpr qreal kMargeCarteY = 10;
constexpr qreal kEcartCarte = 8;
constexpr qreal kEcartLignesCarte = 6;

bool activation(QKeyEvent *event)
{
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QFont policeEtiquette()
{
    return Theme::textFontPx(12.5, QFont::DemiBold);
}

QFont policeTitreCarte()
{
    return Theme::textFontPx(14, QFont::Bold);
}

// The text on at most two lines, broken at a space where one fits, the second cut with an ellipsis.
QStringList surDeuxLignes(const QString &texte, const QFontMetricsF &m, qreal largeur)
{
    if (m.horizontalAdvance(texte) <= largeur)
        return {texte};
    // Shortens the first line one character at a time until it fits, but keeps at least one, so a
    // very narrow width still gives a first line.
    qsizetype coupe = texte.size();
    while (coupe > 1 && m.horizontalAdvance(texte.left(coupe)) > largeur)
        --coupe;
    // Looks one character past the cut, so a word that ends exactly there stays whole: for "Pain
    // complet" cut at 4, the space at index 4 is found and the first line is "Pain". A space at
    // index 0 is refused, as it would leave the first line empty; with no space the word itself is
    // broken.
    if (const qsizetype espace = texte.left(coupe + 1).lastIndexOf(u' '); espace > 0)
        coupe = espace;
    return {texte.left(coupe), m.elidedText(texte.mid(coupe).trimmed(), Qt::ElideRight, largeur)};
}
} // namespace

QSizeF tailleEtiquette(const QString &texte)
{
    const QFontMetricsF m(policeEtiquette());
    // The 12 is 6 of padding on each side of the text, the 4 is 2 above and below.
    return {m.horizontalAdvance(texte) + 12, m.height() + 4};
}

void peindreEtiquette(QPainter &p, const QRectF &zone, const QString &texte, const QColor &couleurTexte,
                      const QColor &fond, bool aDroite)
{
    const QSizeF taille = tailleEtiquette(texte);
    // The tag never exceeds its zone: a narrower one shrinks it and the text is then elided.
    const qreal w = std::min(zone.width(), taille.width());
    const QRectF pastille(aDroite ? zone.right() - w : zone.left(), zone.center().y() - taille.height() / 2, w, taille.height());
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fond);
    p.drawRoundedRect(pastille, 4, 4);
    const QFont f = policeEtiquette();
    p.setFont(f);
    p.setPen(couleurTexte);
    // Elides at 8 less than the tag, not 12, so a tag at its full size has slack: a text of 50
    // gives a tag of 62 and a limit of 54, and is not cut.
    p.drawText(pastille, Qt::AlignCenter, QFontMetricsF(f).elidedText(texte, Qt::ElideRight, w - 8));
    p.restore();
}

void peindreCaseChoix(QPainter &p, const QRectF &zone, std::optional<bool> valeur)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF cadre(zone.center().x() - kCoteCaseChoix / 2.0, zone.center().y() - kCoteCaseChoix / 2.0, kCoteCaseChoix,
                       kCoteCaseChoix);
    const QRectF boite = cadre.adjusted(2, 2, -2, -2);
    // No value is drawn as an unticked box; leaving the box out altogether is the caller's choice,
    // as peindreCarteKanban does.
    const bool coche = valeur.value_or(false);
    p.setPen(coche ? Qt::NoPen : QPen(QColor::fromRgba(encreLegere), 1.5));
    p.setBrush(coche ? QColor::fromRgba(vert) : QColor(Qt::white));
    p.drawRoundedRect(boite, 3, 3);
    if (coche) {
        p.setFont(Theme::iconFont(14));
        p.setPen(Qt::white);
        p.drawText(boite, Qt::AlignCenter, QString(QChar(Shared::Icones::coche)));
    }
    p.restore();
}

void peindreEnTeteGroupe(QPainter &p, const QRectF &zone, const QString &titre, int nombre, bool ouvert)
{
    p.save();
    p.fillRect(zone, QColor::fromRgba(grisClair));
    p.setFont(Theme::iconFont(24));
    p.setPen(QColor::fromRgba(encreDouce));
    p.drawText(QRectF(zone.left(), zone.top(), 40, zone.height()), Qt::AlignCenter,
               QString(QChar(ouvert ? Shared::Icones::deroulant : Shared::Icones::flecheDroite)));
    const QFont police = Theme::textFontPx(14, QFont::DemiBold);
    const QFont policeCompte = Theme::textFontPx(12.5);
    const QFontMetricsF m(police);
    const QString compte = QStringLiteral("(%1)").arg(nombre);
    const qreal largeurCompte = QFontMetricsF(policeCompte).horizontalAdvance(compte) + 8;
    // The arrow takes 40 and the count is never cut, so only the title gives way. In a zone of 300
    // with largeurCompte at 30, the title gets at most 214; the count then starts at 260 and ends
    // at 290. The max keeps a very narrow zone from giving a negative width.
    const QString t = m.elidedText(titre, Qt::ElideRight, std::max<qreal>(0, zone.width() - 40 - largeurCompte - 16));
    const qreal largeurTitre = m.horizontalAdvance(t);
    p.setFont(police);
    p.setPen(QColor::fromRgba(encre));
    p.drawText(QRectF(zone.left() + 40, zone.top(), largeurTitre + 1, zone.height()), Qt::AlignVCenter, t);
    p.setFont(policeCompte);
    p.setPen(QColor::fromRgba(encreDouce));
    p.drawText(QRectF(zone.left() + 40 + largeurTitre + 6, zone.top(), largeurCompte, zone.height()), Qt::AlignVCenter, compte);
    p.restore();
}

void peindreElementFeuilleListe(QPainter &p, const QRectF &zone, qreal retrait, bool dernier)
{
    p.fillRect(zone, Qt::white);
    // Centre of the last pixel row of the zone, so the line stays inside it. The last element's
    // line spans the full width in the border colour, while the others start after the indent.
    const qreal y = zone.bottom() - 0.5;
    p.setPen(QColor::fromRgba(dernier ? bordure : separateur));
    p.drawLine(QPointF(zone.left() + (dernier ? 0 : retrait), y), QPointF(zone.right(), y));
}

PlacesCarteKanban placesCarteKanban(const QRectF &zone, const QString &titre, bool avecCase, QSizeF vignette,
                                    qreal hauteurPied)
{
    PlacesCarteKanban places;
    // The tick box takes room from the left and the thumbnail from the right; the title gets what
    // remains between them. The lines and the foot below use the full inner width.
    const QRectF dedans = zone.adjusted(kMargeCarteX, kMargeCarteY, -kMargeCarteX, -kMargeCarteY);
    qreal gauche = dedans.left();
    if (avecCase) {
        places.caseChoix = QRectF(gauche, dedans.top(), kCoteCaseChoix, kCoteCaseChoix);
        gauche += kCoteCaseChoix + kEcartCarte;
    }
    qreal droite = dedans.right();
    if (!vignette.isEmpty()) {
        places.vignette = QRectF(droite - vignette.width(), dedans.top(), vignette.width(), vignette.height());
        droite -= vignette.width() + kEcartCarte;
    }
    const QFontMetricsF m(policeTitreCarte());
    const qreal largeurTitre = std::max<qreal>(0, droite - gauche);
    // Measured with the same font and the same line breaking as peindreCarteKanban uses; if one
    // changes without the other, the title's height no longer matches what is drawn.
    const qreal hauteurTitre = m.lineSpacing() * qreal(surDeuxLignes(titre, m, largeurTitre).size());
    places.titre = QRectF(gauche, dedans.top(), largeurTitre, hauteurTitre);
    // The top row is as tall as the tallest of the title, the thumbnail and the tick box.
    const qreal basHaut = dedans.top() + std::max({hauteurTitre, vignette.height(), avecCase ? qreal(kCoteCaseChoix) : 0.0});
    places.pied = QRectF(dedans.left(), dedans.bottom() - hauteurPied, dedans.width(), hauteurPied);
    const qreal basLignes = hauteurPied > 0 ? places.pied.top() - kEcartLignesCarte : dedans.bottom();
    // In a zone 120 high with a title of 18 and a foot of 20, the inside runs from 10 to 110, the
    // top row ends at 28 and the foot starts at 90, so the lines get 34 to 84, a height of 50. A
    // card too short for its content gives 0, not a negative height.
    places.lignes = QRectF(dedans.left(), basHaut + kEcartLignesCarte, dedans.width(),
                           std::max<qreal>(0, basLignes - basHaut - kEcartLignesCarte));
    return places;
}

void peindreCarteKanban(QPainter &p, const QRectF &zone, const PlacesCarteKanban &places, const QString &titre,
                        std::optional<bool> coche, bool survol)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const bool choisie = coche.value_or(false);
    p.setPen(choisie ? QPen(QColor::fromRgba(vert), 2) : QPen(QColor::fromRgba(bordure), 1));
    p.setBrush(survol ? QColor::fromRgba(grisClair) : QColor(Qt::white));
    // Half the pen's width (2 when chosen, 1 otherwise), so the whole outline falls within the
    // zone.
    const qreal d = choisie ? 1 : 0.5;
    p.drawRoundedRect(zone.adjusted(d, d, -d, -d), 8, 8);
    // Here no value means a card without a tick box, whose place is then an empty rectangle.
    if (coche)
        peindreCaseChoix(p, places.caseChoix, coche);
    const QFont police = policeTitreCarte();
    const QFontMetricsF m(police);
    p.setFont(police);
    p.setPen(QColor::fromRgba(encre));
    qreal y = places.titre.top();
    for (const QString &ligne : surDeuxLignes(titre, m, places.titre.width())) {
        p.drawText(QRectF(places.titre.left(), y, places.titre.width(), m.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, ligne);
        y += m.lineSpacing();
    }
    p.restore();
}

Etiquette::Etiquette(const QString &texte, const QColor &couleurTexte, const QColor &fond, QWidget *parent)
    : QWidget(parent), _texte(texte), _couleurTexte(couleurTexte), _fond(fond)
{
    // The tag never grows past its size hint but may be squeezed, in which case the painting
    // elides its text.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize Etiquette::sizeHint() const
{
    return tailleEtiquette(_texte).toSize();
}

void Etiquette::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    peindreEtiquette(p, rect(), _texte, _couleurTexte, _fond);
}

SelecteurVue::SelecteurVue(TypeVue vue, QWidget *parent) : QWidget(parent), _vue(vue)
{
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(4);
    // Within the constructor this lambda hides the method bouton, which can only answer once both
    // buttons are stored.
    auto bouton = [this](char16_t icone, const QString &bulle, TypeVue genre) {
        auto *b = new QToolButton;
        b->setText(QString(QChar(icone)));
        b->setToolTip(bulle);
        b->setFixedSize(36, 36);
        b->setCursor(Qt::PointingHandCursor);
        // The view is set before the signal goes out, so a listener already sees the new state.
        // setVue itself emits nothing, so a change made from code is silent; a click on the view
        // already shown does emit.
        connect(b, &QToolButton::clicked, this, [this, genre] {
            setVue(genre);
            emit change(genre);
        });
        return b;
    };
    _liste = bouton(Shared::Icones::liste, QStringLiteral("Liste"), TypeVue::liste);
    _cartes = bouton(Shared::Icones::grille, QStringLiteral("Cartes"), TypeVue::cartes);
    ligne->addWidget(_liste);
    ligne->addWidget(_cartes);
    // Comes last because maj reaches both buttons through _liste and _cartes.
    maj();
}

QToolButton *SelecteurVue::bouton(TypeVue vue) const
{
    return vue == TypeVue::liste ? _liste : _cartes;
}

void SelecteurVue::setVue(TypeVue vue)
{
    _vue = vue;
    maj();
}

void SelecteurVue::maj()
{
    for (TypeVue genre : {TypeVue::liste, TypeVue::cartes}) {
        QToolButton *b = bouton(genre);
        const bool actif = genre == _vue;
        b->setFont(Theme::iconFont(20, actif));
        b->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 8px; color: %1; background: %2; }")
                             .arg(QColor::fromRgba(actif ? vert : encreDouce).name(),
                                  actif ? QColor::fromRgba(vertPale).name() : QStringLiteral("transparent")));
    }
}

CaseChoix::CaseChoix(std::optional<bool> valeur, QWidget *parent) : QWidget(parent), _valeur(valeur)
{
    // The box is only a picture: clicks pass through to the widget underneath, which decides what
    // they do.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(20, 20);
}

void CaseChoix::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    peindreCaseChoix(p, rect(), _valeur);
}

CarteKanban::CarteKanban(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    // Without onTap the card takes no focus. The keyboard only ever triggers onTap; the long press
    // is for the mouse.
    setFocusPolicy(_options.onTap ? Qt::StrongFocus : Qt::NoFocus);
    if (_options.onTap)
        setCursor(Qt::PointingHandCursor);
    // The card becomes the parent, and so the owner, of the widgets it is given. No layout manages
    // them: resizeEvent places them by hand.
    if (_options.vignette)
        _options.vignette->setParent(this);
    for (QWidget *l : _options.lignes)
        l->setParent(this);
    if (_options.pied)
        _options.pied->setParent(this);
}

PlacesCarteKanban CarteKanban::places() const
{
    return placesCarteKanban(rect(), _options.titre, _options.coche.has_value(),
                             _options.vignette ? QSizeF(_options.vignette->sizeHint()) : QSizeF(),
                             _options.pied ? _options.pied->sizeHint().height() : 0);
}

QSize CarteKanban::sizeHint() const
{
    // As tall as its top row, its lines and its foot, at the width the card has.
    const int largeur = std::max(width(), 264);
    // The height of 1000 is only a trial value: the one thing read from the result is the top of
    // the lines, which depends on the width and the top row but not on the height.
    const PlacesCarteKanban p = placesCarteKanban(QRectF(0, 0, largeur, 1000), _options.titre, _options.coche.has_value(),
                                                  _options.vignette ? QSizeF(_options.vignette->sizeHint()) : QSizeF(),
                                                  _options.pied ? _options.pied->sizeHint().height() : 0);
    qreal hauteur = p.lignes.top();
    for (QWidget *l : _options.lignes)
        hauteur += l->sizeHint().height() + kEcartLignesCarte;
    if (_options.pied)
        hauteur += _options.pied->sizeHint().height();
    // With a title of 18, two lines of 20 and a foot of 24: the lines start at 34, end with their
    // gaps at 86, the foot brings 110 and the bottom margin 120. Laid out at that height, the foot
    // starts at 86, just after the last gap. Rounded up so that a fraction does not cost a pixel.
    return {largeur, int(std::ceil(hauteur + kMargeCarteY))};
}

void CarteKanban::resizeEvent(QResizeEvent *)
{
    const PlacesCarteKanban p = places();
    if (_options.vignette)
        _options.vignette->setGeometry(p.vignette.toRect());
    // Lines are stacked from the top at their preferred heights and stretched to the full inner
    // width; the foot is placed from the bottom instead, so spare height opens between the two.
    qreal y = p.lignes.top();
    for (QWidget *l : _options.lignes) {
        const int h = l->sizeHint().height();
        l->setGeometry(QRectF(p.lignes.left(), y, p.lignes.width(), h).toRect());
        y += h + kEcartLignesCarte;
    }
    if (_options.pied)
        _options.pied->setGeometry(p.pied.toRect());
}

void CarteKanban::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The hover ground shows only on a card that can be tapped.
    peindreCarteKanban(p, rect(), places(), _options.titre, _options.coche, _survol && _options.onTap);
}

void CarteKanban::mousePressEvent(QMouseEvent *)
{
    // Not passing the press to QWidget leaves it accepted, so the card keeps the mouse and also
    // receives the release, even one outside its bounds.
    _debutAppui = QDateTime::currentMSecsSinceEpoch();
}

void CarteKanban::mouseReleaseEvent(QMouseEvent *event)
{
    // Sliding off the card before letting go cancels the tap.
    if (!rect().contains(event->position().toPoint()))
        return;
    // The length is judged at release, not by a timer: nothing happens while the button is held.
    // 500 ms exactly counts as long. A long press on a card without onLongPress falls back to
    // onTap.
    const bool long_ = QDateTime::currentMSecsSinceEpoch() - _debutAppui >= kAppuiLongMs;
    if (long_ && _options.onLongPress)
        _options.onLongPress();
    else if (_options.onTap)
        _options.onTap();
}

void CarteKanban::keyPressEvent(QKeyEvent *event)
{
    if (activation(event) && _options.onTap)
        _options.onTap();
    else
        QWidget::keyPressEvent(event);
}

void CarteKanban::enterEvent(QEnterEvent *)
{
    _survol = true;
    update();
}

void CarteKanban::leaveEvent(QEvent *)
{
    _survol = false;
    update();
}

EnTeteGroupe::EnTeteGroupe(const QString &titre, int nombre, bool ouvert, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), _titre(titre), _nombre(nombre), _ouvert(ouvert), _onTap(std::move(onTap))
{
    setFixedHeight(kHauteurEnTeteGroupe);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void EnTeteGroupe::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    peindreEnTeteGroupe(p, rect(), _titre, _nombre, _ouvert);
}

void EnTeteGroupe::mouseReleaseEvent(QMouseEvent *)
{
    // Only reports the tap: neither this handler nor the keyboard one changes _ouvert, so the
    // arrow does not turn by itself.
    if (_onTap)
        _onTap();
}

void EnTeteGroupe::keyPressEvent(QKeyEvent *event)
{
    if (activation(event) && _onTap)
        _onTap();
    else
        QWidget::keyPressEvent(event);
}

FeuilleListe::FeuilleListe(QList<QWidget *> enfants, qreal retrait, QWidget *parent)
    : QWidget(parent), _enfants(std::move(enfants)), _retrait(retrait)
{
    // Each element stands on its own ground, with one pixel row under it for its line.
    auto *colonne = new QVBoxLayout(this);
    // The spacing and the bottom margin reserve the pixel rows paintEvent draws its lines in; at 0
    // the children would cover them.
    colonne->setContentsMargins(0, 0, 0, 1);
    colonne->setSpacing(1);
    for (QWidget *e : _enfants)
        colonne->addWidget(e);
}

void FeuilleListe::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // An empty sheet still shows its white ground and closing line.
    if (_enfants.isEmpty()) {
        peindreElementFeuilleListe(p, rect(), _retrait, true);
        return;
    }
    for (int i = 0; i < _enfants.size(); ++i) {
        const QRect g = _enfants.at(i)->geometry();
        const int haut = i == 0 ? 0 : g.top();
        // QRect::bottom() is the last row inside the element, so 2 more reaches the far edge of
        // the gap row. With two elements of 40 in a sheet of 82, the first zone is 0 to 41 with
        // its line in row 40, the second 41 to 82 with its line in row 81.
        const int bas = i + 1 == _enfants.size() ? height() : g.bottom() + 2;
        peindreElementFeuilleListe(p, QRectF(0, haut, width(), bas - haut), _retrait, i + 1 == _enfants.size());
    }
}

} // namespace Kovalu::Shared::Desktop

#include "moc_elements_liste.cpp"
