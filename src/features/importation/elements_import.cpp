/*
 * Provides the widgets from which the import pages are assembled: step marker, cards, rows,
 * banners, file zone and small labels. Most of them lay out child labels and icons, and several
 * paint their own background or glyphs from a few stored colours and flags. Clickable ones receive
 * a std::function, run it when the left button is released inside their bounds, and show an arrow
 * cursor when it is empty. CarteImport is the base for the list card and the choice card, which
 * add their content through its layout.
 */
#include "features/importation/elements_import.h"

#include "shared/appui.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"
#include "shared/theme/typography.h"
#include "shared/ticket.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <numeric>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

// Diameter of a step's circle in pixels; the connectors and the labels below are positioned from
// it.
constexpr int kMarqueur = 28;
constexpr qreal kRayonCarte = 16;

// Replaces whatever alpha the colour carries with `opacite`, from 0 to 1.
QColor avecOpacite(QRgb couleur, qreal opacite)
{
    QColor c = QColor::fromRgba(couleur);
    c.setAlphaF(float(opacite));
    return c;
}

// Plain text is forced because some contents come from the user's file: a header holding angle
// brackets must be shown as written, not read as rich text. name() yields #rrggbb, so any alpha in
// `couleur` is dropped.
QLabel *texteStyle(const QString &contenu, qreal px, int poids, QRgb couleur, QWidget *parent = nullptr)
{
    auto *l = new QLabel(contenu, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Theme::textFontPx(px, poids));
    l->setStyleSheet(u"color: %1;"_s.arg(QColor::fromRgba(couleur).name()));
    return l;
}

// A label on one line, cut with an ellipsis to the width it is given; `pilule` draws it in a pale
// grey pill.
class LibelleCoupe final : public QLabel {
public:
    // The full text is kept apart in _complet, since the label's own text is overwritten by its
    // shortened form. The tooltip still gives the full text.
    LibelleCoupe(const QString &complet, qreal px, int poids, QRgb couleur, bool pilule = false) : _complet(complet), _pilule(pilule)
    {
        setTextFormat(Qt::PlainText);
        setFont(Theme::textFontPx(px, poids));
        setStyleSheet(u"color: %1;"_s.arg(QColor::fromRgba(couleur).name()));
        setToolTip(complet);
        if (pilule)
            setContentsMargins(10, 3, 10, 3);
        // A small explicit minimum lets the layout squeeze the label below the width of its text,
        // which is what makes the ellipsis appear.
        setMinimumWidth(pilule ? 40 : 20);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setText(complet);
    }
    // Measured on the full text, not on the displayed one; otherwise a label once shortened would
    // ask for its short width and never grow back. A pill with a 100 pixel text asks for 100 + 10
    // + 10 + 2 = 122.
    QSize sizeHint() const override
    {
        const QMargins m = contentsMargins();
        return {fontMetrics().horizontalAdvance(_complet) + m.left() + m.right() + 2, fontMetrics().height() + m.top() + m.bottom()};
    }
    QSize minimumSizeHint() const override { return {minimumWidth(), sizeHint().height()}; }

protected:
    // Cuts again from the full text at each width. contentsRect leaves out the pill's margins: at
    // 122 pixels wide, 102 remain, and a text of 100 stays whole.
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(_complet, Qt::ElideRight, contentsRect().width()));
    }
    // The pill is painted first and its painter closed before QLabel draws the text on top.
    void paintEvent(QPaintEvent *event) override
    {
        if (_pilule) {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgba(Theme::Couleurs::grisClair));
            p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        QLabel::paintEvent(event);
    }

private:
    QString _complet;
    bool _pilule;
};

// Qt sends the release to the widget where the press began, even if the pointer has left it.
// Testing the position lets the user cancel a click by sliding off before letting go.
bool clicInterieur(QWidget *w, QMouseEvent *e)
{
    return e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
}

} // namespace

// The spoken step is capped at 3 while _position is kept as given: a position of 3 reads "Étape 3
// sur 3" and paints all three markers as done.
EtapesImport::EtapesImport(int position, QWidget *parent) : QWidget(parent), _position(position)
{
    setObjectName(u"EtapesImport"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(u"Étape %1 sur 3"_s.arg(std::min(position, 2) + 1));
}

// Markers and position both count from 0. At position 1, marker 0 is done, marker 1 active and
// marker 2 still to come.
EtatEtape EtapesImport::etat(int marqueur, int position)
{
    return marqueur < position ? EtatEtape::faite : marqueur == position ? EtatEtape::active : EtatEtape::aVenir;
}

// Connector n joins marker n - 1 to marker n and turns green as soon as marker n is reached: at
// position 1, connector 1 is green and connector 2 grey.
bool EtapesImport::connecteurVert(int marqueur, int position)
{
    return position >= marqueur;
}

// The width is only a wish, as the size policy expands horizontally; the height is fixed to the
// circle, a gap of 8 and one line of label.
QSize EtapesImport::sizeHint() const
{
    return {320, kMarqueur + 8 + QFontMetrics(Theme::textFontPx(12)).height()};
}

// Splits the width into three equal columns and centres a marker in each: at 300 pixels the
// centres are at 50, 150 and 250. Connectors come first, then circles with a tick or a number,
// then labels.
void EtapesImport::paintEvent(QPaintEvent *)
{
    static const QStringList libelles{u"Fichier"_s, u"Vérification"_s, u"Import"_s};
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pas = width() / 3.0;
    const qreal centreY = kMarqueur / 2.0 + 1;
    for (int i = 1; i < 3; ++i) {
        // Each connector stops 6 pixels short of the circles. With columns of 100, the first runs
        // from 50 + 14 + 6 = 70 to 150 - 14 - 6 = 130.
        const qreal debut = pas * (i - 1) + pas / 2 + kMarqueur / 2.0 + 6;
        const qreal fin = pas * i + pas / 2 - kMarqueur / 2.0 - 6;
        p.fillRect(QRectF(debut, centreY - 1, fin - debut, 2),
                   QColor::fromRgba(connecteurVert(i, _position) ? CouleursImport::vert : CouleursImport::bordure));
    }
    for (int i = 0; i < 3; ++i) {
        const EtatEtape e = etat(i, _position);
        const QRectF cercle(pas * i + pas / 2 - kMarqueur / 2.0, 1, kMarqueur, kMarqueur);
        const QColor vert = QColor::fromRgba(CouleursImport::vert);
        p.setPen(QPen(e == EtatEtape::aVenir ? QColor::fromRgba(CouleursImport::bordure) : vert, 1.5));
        p.setBrush(e == EtatEtape::aVenir ? QColor(Qt::white) : vert);
        // Inset by half the pen's width so the 1.5 pixel outline stays within the marker's square.
        p.drawEllipse(cercle.adjusted(0.75, 0.75, -0.75, -0.75));
        if (e == EtatEtape::faite) {
            p.setFont(Theme::iconFont(18));
            p.setPen(Qt::white);
            p.drawText(cercle, Qt::AlignCenter, QString(QChar(Shared::Icones::coche)));
        } else {
            p.setFont(Theme::textFontPx(13, QFont::Bold));
            p.setPen(e == EtatEtape::active ? QColor(Qt::white) : QColor::fromRgba(Theme::Couleurs::encreEteinte));
            p.drawText(cercle, Qt::AlignCenter, QString::number(i + 1));
        }
        p.setFont(Theme::textFontPx(12, e == EtatEtape::active ? QFont::Bold : QFont::Normal));
        p.setPen(QColor::fromRgba(e == EtatEtape::aVenir ? Theme::Couleurs::encreEteinte : Theme::Couleurs::encre));
        p.drawText(QRectF(pas * i, kMarqueur + 6, pas, height() - kMarqueur - 6), Qt::AlignHCenter | Qt::AlignTop, libelles.at(i));
    }
}

// Content is added through disposition(); the card itself only paints the background and the
// border.
CarteImport::CarteImport(QWidget *parent) : QWidget(parent), _fond(Theme::Couleurs::blanc), _bordure(CouleursImport::bordure)
{
    setObjectName(u"CarteImport"_s);
    _disposition = new QVBoxLayout(this);
    _disposition->setContentsMargins(16, 16, 16, 16);
    _disposition->setSpacing(10);
}

void CarteImport::setMarge(int marge)
{
    _disposition->setContentsMargins(marge, marge, marge, marge);
}

// Changes only the painting, not the layout margins, so a thicker border does not move the
// content. A thickness of 0 draws no border.
void CarteImport::setBordure(QRgb couleur, qreal epaisseur)
{
    _bordure = couleur;
    _epaisseur = epaisseur;
    update();
}

void CarteImport::setFond(QRgb fond)
{
    _fond = fond;
    update();
}

// May be called again to replace or remove the action. The press effect is created at the first
// non-empty action, then reused and merely switched on or off. It also rewrites the accessible
// description, so a subclass with its own wording must set it afterwards.
void CarteImport::setAction(std::function<void()> action)
{
    _action = std::move(action);
    setCursor(_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (_action && !_appui)
        _appui = new Shared::Appui(this);
    if (_appui)
        _appui->setActif(bool(_action));
    setAccessibleDescription(_action ? u"bouton"_s : QString());
}

void CarteImport::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Optional because a card that never had an action has no _appui. Declared at method level so
    // that it lives until the end and covers both the fill and the border.
    std::optional<Shared::Appui::Echelle> echelle;
    if (_appui)
        echelle.emplace(p, QRectF(rect()), _appui->echelle());
    // The stroke is centred on the path, so the path is pulled in by half the thickness. A border
    // of 2 gives an inset of 1 and a radius of 15, which brings the outer edge back to the card's
    // edge with its radius of 16.
    const qreal demi = _epaisseur / 2;
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()).adjusted(demi, demi, -demi, -demi), kRayonCarte - demi, kRayonCarte - demi);
    p.fillPath(forme, QColor::fromRgba(_fond));
    if (_epaisseur > 0) {
        p.setPen(QPen(QColor::fromRgba(_bordure), _epaisseur));
        p.drawPath(forme);
    }
}

void CarteImport::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (_action && clicInterieur(this, event))
        _action();
}

// Stacks the rows with a thin line between neighbours: three rows get two lines, one row none.
// Margins and spacing are removed so the rows touch the card's edges and bring their own padding.
CarteListe::CarteListe(const QList<QWidget *> &enfants, int retrait, QWidget *parent) : CarteImport(parent)
{
    setObjectName(u"CarteListe"_s);
    setMarge(0);
    disposition()->setSpacing(0);
    for (qsizetype i = 0; i < enfants.size(); ++i) {
        if (i > 0) {
            auto *ligne = new QWidget;
            ligne->setObjectName(u"Separateur"_s);
            ligne->setFixedHeight(1);
            // The holder spans the full width and the coloured line sits inside it, so `retrait`
            // shifts the line's left end only.
            auto *dans = new QHBoxLayout(ligne);
            dans->setContentsMargins(retrait, 0, 0, 0);
            auto *trait = new QWidget;
            trait->setAutoFillBackground(true);
            QPalette pal = trait->palette();
            pal.setColor(QPalette::Window, QColor::fromRgba(CouleursImport::separateur));
            trait->setPalette(pal);
            dans->addWidget(trait);
            disposition()->addWidget(ligne);
        }
        disposition()->addWidget(enfants.at(i));
    }
}

// `aDroite` may be null; otherwise it sits at the right end, since the title takes all the spare
// width.
TitreSection::TitreSection(const QString &titre, QWidget *aDroite, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TitreSection"_s);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(4, 14, 0, 4);
    auto *titreSection = texteStyle(titre, 13, QFont::DemiBold, Theme::Couleurs::encreDouce, this);
    titreSection->setObjectName(u"titre"_s);
    ligne->addWidget(titreSection, 1);
    if (aDroite)
        ligne->addWidget(aDroite);
}

IconeImport::IconeImport(char16_t icone, QRgb couleur, int taille, QWidget *parent)
    : QWidget(parent), _icone(icone), _couleur(couleur), _taille(taille)
{
    setFixedSize(taille, taille);
}

void IconeImport::setCouleur(QRgb couleur)
{
    _couleur = couleur;
    update();
}

// Corner and glyph scale with the side: at 40 pixels the corner radius is 11.2 and the glyph 26.
// The tile behind is the same colour at 12 % opacity.
void IconeImport::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(avecOpacite(_couleur, 0.12));
    p.drawRoundedRect(QRectF(rect()), _taille * 0.28, _taille * 0.28);
    p.setFont(Theme::iconFont(_taille * 0.65));
    p.setPen(QColor::fromRgba(_couleur));
    p.drawText(rect(), Qt::AlignCenter, QString(QChar(_icone)));
}

// The accent colours both the icon and, at a quarter of its strength, the outline; the text keeps
// the normal ink colour and wraps, so the banner grows in height with a long message.
BandeauImport::BandeauImport(const QString &contenu, QRgb accent, QRgb fond, char16_t icone, QWidget *parent)
    : QWidget(parent), _accent(accent), _fond(fond)
{
    setObjectName(u"BandeauImport"_s);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(12, 10, 12, 10);
    ligne->setSpacing(10);
    ligne->addWidget(new Shared::Icone(icone, 20, QColor::fromRgba(accent), true), 0, Qt::AlignTop);
    _texte = texteStyle(contenu, 14, QFont::Normal, Theme::Couleurs::encre);
    _texte->setWordWrap(true);
    ligne->addWidget(_texte, 1);
}

BandeauImport *BandeauImport::avertissement(const QString &texte, QWidget *parent)
{
    return new BandeauImport(texte, CouleursImport::ambre, CouleursImport::ambreFond, Shared::Icones::attention, parent);
}

BandeauImport *BandeauImport::erreur(const QString &texte, QWidget *parent)
{
    return new BandeauImport(texte, CouleursImport::rouge, CouleursImport::rougeFond, Shared::Icones::attention, parent);
}

QString BandeauImport::texte() const
{
    return _texte->text();
}

void BandeauImport::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(avecOpacite(_accent, 0.25), 1));
    p.setBrush(QColor::fromRgba(_fond));
    // The half pixel inset centres the 1 pixel outline on whole pixels and keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// _choisi starts as the opposite of the requested state, so that the call to setChoisi below is
// not taken for a repeat and applies the border, colours and description.
CarteChoix::CarteChoix(char16_t icone, const QString &titre, const QString &sousTitre, bool choisi, std::function<void()> action,
                       QWidget *parent)
    : CarteImport(parent), _choisi(!choisi)
{
    setObjectName(u"CarteChoix"_s);
    setAccessibleName(titre);
    auto *haut = new QHBoxLayout;
    _icone = new IconeImport(icone, CouleursImport::vert, 40);
    _coche = new Shared::Icone(Shared::Icones::cocheCercle, 22, QColor::fromRgba(CouleursImport::vert), true);
    _coche->setObjectName(u"Coche"_s);
    // setGraphicsEffect gives the effect to the icon, which will delete it; the animation's lambda
    // keeps only a plain pointer to it.
    auto *opacite = new QGraphicsOpacityEffect(_coche);
    _coche->setGraphicsEffect(opacite);
    haut->addWidget(_icone);
    haut->addStretch();
    haut->addWidget(_coche, 0, Qt::AlignTop);
    disposition()->addLayout(haut);
    disposition()->addWidget(texteStyle(titre, 15, QFont::Bold, Theme::Couleurs::encre));
    auto *sous = texteStyle(sousTitre, 12, QFont::Normal, Theme::Couleurs::encreDouce);
    sous->setWordWrap(true);
    // Room for two wrapped lines: with a line spacing of 15 the limit is 32 pixels, and any
    // further line is cut.
    sous->setMaximumHeight(sous->fontMetrics().lineSpacing() * 2 + 2);
    disposition()->addWidget(sous);
    _fondu = new QVariantAnimation(this);
    connect(_fondu, &QVariantAnimation::valueChanged, this, [opacite](const QVariant &v) { opacite->setOpacity(v.toReal()); });
    // Called before setChoisi because setAction writes the plain "bouton" description, which
    // setChoisi then replaces with the one that mentions the selection.
    setAction(std::move(action));
    setChoisi(choisi);
    opacite->setOpacity(choisi ? 1 : 0);
}

// A repeated value returns at once, so refreshing a page with the same choice does not restart the
// fade. The frame and colours change immediately; only the tick is animated.
void CarteChoix::setChoisi(bool choisi)
{
    if (choisi == _choisi)
        return;
    _choisi = choisi;
    setBordure(choisi ? CouleursImport::vert : CouleursImport::bordure, choisi ? 2 : 1);
    _icone->setCouleur(choisi ? CouleursImport::vert : Theme::Couleurs::encreEteinte);
    setAccessibleDescription(choisi ? u"bouton, sélectionné"_s : u"bouton"_s);
    _fondu->stop();
    _fondu->setDuration(Theme::AppMotion::duree(150));
    // Starts from the opacity on screen, so a choice reversed during the fade carries on from
    // there. The cast relies on the constructor having installed an opacity effect on the icon.
    _fondu->setStartValue(static_cast<QGraphicsOpacityEffect *>(_coche->graphicsEffect())->opacity());
    _fondu->setEndValue(choisi ? 1.0 : 0.0);
    _fondu->start();
}

// An empty action leaves a row that looks the same but keeps the arrow cursor and ignores clicks.
LigneMenu::LigneMenu(char16_t icone, const QString &titre, const QString &sousTitre, std::function<void()> action, QWidget *parent)
    : QWidget(parent), _action(std::move(action))
{
    setObjectName(u"LigneMenu"_s);
    setAccessibleName(titre);
    setCursor(_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(14, 12, 12, 12);
    ligne->setSpacing(14);
    ligne->addWidget(new IconeImport(icone, CouleursImport::vert, 36));
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    textes->addWidget(texteStyle(titre, 15, QFont::DemiBold, Theme::Couleurs::encre));
    auto *sous = texteStyle(sousTitre, 12, QFont::Normal, Theme::Couleurs::encreDouce);
    sous->setWordWrap(true);
    textes->addWidget(sous);
    ligne->addLayout(textes, 1);
    ligne->addWidget(new Shared::Chevron());
}

void LigneMenu::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (_action && clicInterieur(this, event))
        _action();
}

// The busy state is settled at construction, where it decides between a turning ring and the
// import icon, and between the two titles. While busy, the zone ignores clicks even when an action
// is given.
ZoneFichier::ZoneFichier(bool occupe, std::function<void()> action, QWidget *parent)
    : QWidget(parent), _occupe(occupe), _action(std::move(action)), _suivi(new Shared::SuiviBureau(this))
{
    setObjectName(u"ZoneFichier"_s);
    setAccessibleName(u"Choisir le fichier"_s);
    setAccessibleDescription(u"bouton"_s);
    setCursor(!_occupe && _action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setMinimumHeight(150);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 24, 20, 24);
    colonne->setSpacing(6);
    colonne->addStretch();
    if (_occupe) {
        // An empty widget that only reserves 32 by 32 pixels in the layout. paintEvent finds it by
        // its object name and draws the ring at its place, so the name must stay the same in both.
        auto *anneau = new QWidget;
        anneau->setObjectName(u"Anneau"_s);
        anneau->setFixedSize(32, 32);
        colonne->addWidget(anneau, 0, Qt::AlignHCenter);
        _rotation = new QVariantAnimation(this);
        _rotation->setStartValue(0.0);
        _rotation->setEndValue(360.0);
        _rotation->setDuration(1000);
        _rotation->setLoopCount(-1);
        connect(_rotation, &QVariantAnimation::valueChanged, this, [this] { update(); });
        // When duree gives 0, the animation is not started and the ring is drawn motionless.
        if (Theme::AppMotion::duree(1000) > 0)
            _rotation->start();
    } else {
        colonne->addWidget(new Shared::Icone(Shared::Icones::importer, 32, QColor::fromRgba(CouleursImport::vert)), 0, Qt::AlignHCenter);
    }
    auto *titre = texteStyle(_occupe ? u"Lecture du fichier…"_s : u"Choisir le fichier"_s, 15, QFont::Bold, CouleursImport::vert);
    titre->setObjectName(u"titre"_s);
    colonne->addWidget(titre, 0, Qt::AlignHCenter);
    colonne->addWidget(texteStyle(u"Excel (.xlsx) ou CSV"_s, 12, QFont::Normal, Theme::Couleurs::encreDouce), 0, Qt::AlignHCenter);
    colonne->addStretch();
    // The outline depends on this tracker, so the zone is repainted when it changes.
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { update(); });
}

// Dashed outline on a pale tint outside the desktop layout; plain white card with a solid border
// within it.
bool ZoneFichier::pointillee() const
{
    return !_suivi->bureau();
}

// Splits a length into dashes of 6 with gaps of 5, as pairs of start and end. A length of 25 gives
// (0, 6), (11, 17) and (22, 25), the last one cut at the end; a length of 0 gives an empty list.
QList<std::pair<qreal, qreal>> ZoneFichier::tirets(qreal longueur)
{
    QList<std::pair<qreal, qreal>> liste;
    for (qreal debut = 0; debut < longueur; debut += 11)
        liste.push_back({debut, std::min(debut + 6, longueur)});
    return liste;
}

void ZoneFichier::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath contour;
    const QRectF zone = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    contour.addRoundedRect(zone, kRayonCarte, kRayonCarte);
    if (pointillee()) {
        p.fillPath(contour, avecOpacite(Theme::Couleurs::vertPale, 0.35));
        p.setPen(QPen(avecOpacite(CouleursImport::vert, 0.45), 1.5, Qt::SolidLine, Qt::FlatCap));
        const qreal longueur = contour.length();
        for (const auto &[debut, fin] : tirets(longueur)) {
            QPolygonF tiret;
            // Samples the path every pixel so that dashes bend round the corners; a single segment
            // would cut across them. The exact end is added after the loop, which stops before it.
            for (qreal s = debut; s < fin; s += 1)
                tiret << contour.pointAtPercent(contour.percentAtLength(s));
            tiret << contour.pointAtPercent(contour.percentAtLength(fin));
            p.drawPolyline(tiret);
        }
    } else {
        p.fillPath(contour, Qt::white);
        p.setPen(QPen(QColor::fromRgba(CouleursImport::bordure), 1));
        p.drawPath(contour);
    }
    // The ring exists only in a zone built as busy. It is inset by 3 pixels so that its thick pen
    // stays within the reserved square.
    if (auto *anneau = findChild<QWidget *>(u"Anneau"_s)) {
        const QRectF r = QRectF(anneau->geometry()).adjusted(3, 3, -3, -3);
        p.setPen(QPen(QColor::fromRgba(CouleursImport::vert), 3, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree, with positive angles anticlockwise. An
        // animation value of 90 gives 1440, negated to turn clockwise; the arc itself covers 270
        // degrees.
        const int angle = _rotation ? int(_rotation->currentValue().toReal() * 16) : 0;
        p.drawArc(r, -angle, 270 * 16);
    }
}

void ZoneFichier::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (!_occupe && _action && clicInterieur(this, event))
        _action();
}

// Shows a count above its caption, with a dot in the same colour. The radius of 3 on a 6 pixel
// square makes the dot round.
ChiffreSynthese::ChiffreSynthese(int valeur, const QString &libelle, QRgb couleur, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"ChiffreSynthese"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    auto *nombre = texteStyle(QString::number(valeur), 26, QFont::Bold, couleur);
    nombre->setObjectName(u"valeur"_s);
    colonne->addWidget(nombre);
    auto *ligne = new QHBoxLayout;
    ligne->setSpacing(6);
    auto *point = new QWidget;
    point->setFixedSize(6, 6);
    point->setStyleSheet(u"background: %1; border-radius: 3px;"_s.arg(QColor::fromRgba(couleur).name()));
    ligne->addWidget(point, 0, Qt::AlignVCenter);
    ligne->addWidget(texteStyle(libelle, 12, QFont::DemiBold, Theme::Couleurs::encreDouce), 1);
    colonne->addLayout(ligne);
    // Keeps the block from being stretched in height beyond what its content asks for.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// Three cases: a column was found (green tick and its header in a pill), a required one is missing
// (amber warning, "À choisir"), or an optional one is missing (grey, "Non trouvée"). Being found
// depends on `entete` holding a value, so an empty header still counts. _pilule stays null in the
// other two cases.
LigneCorrespondance::LigneCorrespondance(const QString &libelle, const std::optional<QString> &entete, std::function<void()> action,
                                         bool requisManquant, QWidget *parent)
    : QWidget(parent), _action(std::move(action)), _pilule(nullptr), _entete(entete.value_or(QString()))
{
    setObjectName(u"LigneCorrespondance"_s);
    setCursor(_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(16, 12, 12, 12);
    ligne->setSpacing(10);
    const bool trouve = entete.has_value();
    const QRgb couleurIcone = trouve ? CouleursImport::vert : requisManquant ? CouleursImport::ambre : Theme::Couleurs::encreEteinte;
    ligne->addWidget(new Shared::Icone(trouve ? Shared::Icones::cocheCercle : requisManquant ? Shared::Icones::attention : Shared::Icones::info,
                                       20, QColor::fromRgba(couleurIcone), trouve || requisManquant));
    auto *champ = texteStyle(libelle, 14, QFont::Normal, trouve ? Theme::Couleurs::encre : Theme::Couleurs::encreDouce);
    champ->setObjectName(u"libelle"_s);
    // The field's name is never squeezed below its full width; when space is short, the pill gives
    // way and shortens its text.
    champ->setMinimumWidth(champ->sizeHint().width());
    ligne->addWidget(champ, 1);
    if (trouve) {
        _pilule = new LibelleCoupe(_entete, 13, QFont::Normal, Theme::Couleurs::encre, true);
        _pilule->setObjectName(u"pilule"_s);
        ligne->addWidget(_pilule);
    } else {
        auto *etat = texteStyle(requisManquant ? u"À choisir"_s : u"Non trouvée"_s, 13, requisManquant ? QFont::Bold : QFont::Normal,
                           requisManquant ? CouleursImport::ambre : Theme::Couleurs::encreEteinte);
        etat->setObjectName(u"etat"_s);
        ligne->addWidget(etat);
    }
    ligne->addWidget(new Shared::Icone(Shared::Icones::deplier, 18, QColor::fromRgba(Theme::Couleurs::encreEteinte)));
}

// Caps the pill at 45 % of the window's width, but not below 40: a window of 400 allows 180
// pixels, while one of 80 would give 36 and is raised to 40. Does nothing when no column was
// found.
void LigneCorrespondance::limiterPilule()
{
    if (!_pilule)
        return;
    const int largeurEcran = window() ? window()->width() : width();
    _pilule->setMaximumWidth(std::max(40, int(largeurEcran * 0.45)));
}

void LigneCorrespondance::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    limiterPilule();
}

// Until the row is placed in its page, window() is the row itself or a temporary parent. The cap
// is therefore computed again on showing, when the real window is known.
void LigneCorrespondance::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    limiterPilule();
}

void LigneCorrespondance::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (_action && clicInterieur(this, event))
        _action();
}

// An empty `exemple` adds no second line, and the tick is created only for the chosen option, so a
// change of choice needs the rows to be built again.
OptionColonne::OptionColonne(const QString &libelle, const QString &exemple, bool choisi, std::function<void()> action, QWidget *parent)
    : QWidget(parent), _action(std::move(action))
{
    setObjectName(u"OptionColonne"_s);
    setCursor(_action ? Qt::PointingHandCursor : Qt::ArrowCursor);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(16, 10, 16, 10);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    textes->addWidget(texteStyle(libelle, 14, choisi ? QFont::Bold : QFont::Normal, Theme::Couleurs::encre));
    if (!exemple.isEmpty()) {
        auto *ex = new LibelleCoupe(u"ex. "_s + exemple, 12, QFont::Normal, Theme::Couleurs::encreDouce);
        ex->setObjectName(u"exemple"_s);
        textes->addWidget(ex);
    }
    ligne->addLayout(textes, 1);
    if (choisi) {
        auto *coche = new Shared::Icone(Shared::Icones::coche, 20, QColor::fromRgba(CouleursImport::vert));
        coche->setObjectName(u"Coche"_s);
        ligne->addWidget(coche);
    }
}

void OptionColonne::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (_action && clicInterieur(this, event))
        _action();
}

// `vignette` and `aDroite` may each be null and then take no room. Title and subtitle shorten with
// an ellipsis, which leaves the widget on the right its space when the row is narrow.
LigneDetail::LigneDetail(QWidget *vignette, const QString &titre, const QString &sousTitre, QWidget *aDroite, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"LigneDetail"_s);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(16, 10, 16, 10);
    ligne->setSpacing(12);
    if (vignette)
        ligne->addWidget(vignette);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    textes->addWidget(new LibelleCoupe(titre, 14, QFont::DemiBold, Theme::Couleurs::encre));
    textes->addWidget(new LibelleCoupe(sousTitre, 12, QFont::Normal, Theme::Couleurs::encreDouce));
    ligne->addLayout(textes, 1);
    if (aDroite)
        ligne->addWidget(aDroite);
}

// The colours come from `nom`, not from the initials, so two people with the same initials can
// differ.
VignetteInitiales::VignetteInitiales(const QString &initiales, const QString &nom, QWidget *parent)
    : QWidget(parent), _initiales(initiales), _teinte(teinte(nom))
{
    setFixedSize(40, 40);
}

// Adds up the UTF-16 units of the name and takes the remainder by 6, so a given name keeps its
// colours from one run to the next. "AB" gives 65 + 66 = 131, remainder 5, hence the last pair; an
// empty name gives the first. Both tables must keep the same length as the divisor, with each ink
// beside its background.
std::pair<QRgb, QRgb> VignetteInitiales::teinte(const QString &nom)
{
    static constexpr QRgb fonds[6] = {0xFFE3F1E5, 0xFFFFF3DC, 0xFFF2E7DD, 0xFFE6EEF8, 0xFFF5E6EA, 0xFFECEBE6};
    static constexpr QRgb encres[6] = {0xFF1B6B2F, 0xFF9A5B00, 0xFF7A4A21, 0xFF1F5FA8, 0xFF9C3150, 0xFF5B544C};
    const quint64 somme = std::accumulate(nom.cbegin(), nom.cend(), quint64(0), [](quint64 s, QChar c) { return s + c.unicode(); });
    const auto i = size_t(somme % 6);
    return {fonds[i], encres[i]};
}

void VignetteInitiales::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(_teinte.first));
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    p.setFont(Theme::textFontPx(15, QFont::Bold));
    p.setPen(QColor::fromRgba(_teinte.second));
    p.drawText(rect(), Qt::AlignCenter, _initiales);
}

// The fixed width lines up the texts that follow the labels in successive rows, whatever the
// number of digits.
EtiquetteLigne::EtiquetteLigne(int numero, QRgb couleur, QWidget *parent)
    : QWidget(parent), _texte(u"Ligne %1"_s.arg(numero)), _couleur(couleur)
{
    setFixedWidth(64);
}

// Uses the same font as paintEvent; the two must change together or the text may no longer fit.
QSize EtiquetteLigne::sizeHint() const
{
    return {64, QFontMetrics(Theme::textFontPx(11, QFont::Bold)).height() + 8};
}

void EtiquetteLigne::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(avecOpacite(_couleur, 0.10));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    p.setFont(Theme::textFontPx(11, QFont::Bold));
    p.setPen(QColor::fromRgba(_couleur));
    p.drawText(rect(), Qt::AlignCenter, _texte);
}

// The caption takes the spare width, which pushes the value to the right edge.
LigneRecap::LigneRecap(char16_t icone, const QString &libelle, const QString &valeur, QRgb couleurValeur, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"LigneRecap"_s);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(16, 12, 16, 12);
    ligne->setSpacing(12);
    ligne->addWidget(new Shared::Icone(icone, 20, QColor::fromRgba(Theme::Couleurs::encreEteinte)));
    ligne->addWidget(texteStyle(libelle, 14, QFont::Normal, Theme::Couleurs::encre), 1);
    auto *v = texteStyle(valeur, 14, QFont::Bold, couleurValeur);
    v->setObjectName(u"valeur"_s);
    ligne->addWidget(v);
}

BarreAction::BarreAction(QWidget *enfant, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"BarreAction"_s);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(16, 12, 16, 12);
    ligne->addWidget(enfant);
}

// Fills the bar with white, then draws a 1 pixel line along the top to set it apart from the
// content above.
void BarreAction::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, 0, width(), 1), QColor::fromRgba(CouleursImport::bordure));
}

} // namespace Kovalu::Importation

#include "moc_elements_import.cpp"
