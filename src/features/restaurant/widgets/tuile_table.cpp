/*
 * Reduces orders to small view values, then shows those values in two widgets. vueTuile and
 * vueLigneEmporter hold the rules on wording and priority; each afficher compares the new view
 * with the one shown and does nothing when they are equal. TuileTable paints its texts itself from
 * the stored view, while LigneEmporter fills child labels and paints just the frame behind them.
 * Taps go to the callback given at construction.
 */
#include "features/restaurant/widgets/tuile_table.h"

#include "shared/amount_text.h"
#include "shared/appui.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {
namespace {

namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

// Shared by the tile, its focus ring and the order row, so their corners match.
constexpr qreal kRayon = 12;
constexpr QRgb kVertPret = 0xFF1B6B2F;

// Fill and border of a tile, as opaque ARGB values.
struct Teintes {
    QRgb fond;
    QRgb bord;
};

Teintes teintes(EtatTable etat)
{
    switch (etat) {
    case EtatTable::occupee:
        return {0xFFFFF3DC, 0xFFF5A623};
    case EtatTable::addition:
        return {0xFFE3F1E5, 0xFF1B6B2F};
    // The free state leaves the switch and takes the return below, which also gives the function a
    // result for any value not listed.
    case EtatTable::libre:
        break;
    }
    return {Couleurs::blanc, 0xFFE2DFD9};
}

// The text laid out on at most two lines of `largeur`, the second cut with an ellipsis.
QStringList deuxLignes(const QString &texte, const QFont &police, qreal largeur)
{
    QTextLayout mise(texte, police);
    mise.beginLayout();
    QStringList lignes;
    while (lignes.size() < 2) {
        QTextLine ligne = mise.createLine();
        // The layout has no text left, so a short text gives a single line.
        if (!ligne.isValid())
            break;
        // The width must be set before the line's start and length are read, since it decides
        // where the text breaks.
        ligne.setLineWidth(largeur);
        if (lignes.size() == 1) {
            const QFontMetricsF mesure(police);
            // The second line takes everything from its start to the end of the text, not just
            // what the layout put on it. That way the ellipsis shows that more follows; a third
            // line would otherwise vanish unnoticed.
            lignes << mesure.elidedText(texte.mid(ligne.textStart()).trimmed(), Qt::ElideRight, largeur);
        } else {
            lignes << texte.mid(ligne.textStart(), ligne.textLength()).trimmed();
        }
    }
    mise.endLayout();
    return lignes;
}

} // namespace

VueTuile vueTuile(const std::vector<CommandeAvecLignes> &commandes)
{
    VueTuile vue;
    // No order at all keeps the default state, free, with no badge.
    if (commandes.empty()) {
        vue.libelle = u"Libre"_s;
        return vue;
    }
    qint64 couverts = 0;
    double total = 0;
    bool addition = false;
    // The loop runs to the end even once a bill is found, because a later order may still hold a
    // ready line.
    for (const CommandeAvecLignes &c : commandes) {
        couverts += c.commande().couverts;
        total += c.total();
        addition = addition || c.additionDemandee();
        vue.pret = vue.pret || c.nbPretes() > 0;
    }
    // The bill hides covers and amount, but pret is already set, so a tile can read "Addition" and
    // carry the badge too.
    if (addition) {
        vue.etat = EtatTable::addition;
        vue.libelle = u"Addition"_s;
        return vue;
    }
    vue.etat = EtatTable::occupee;
    QStringList parties;
    // Covers are summed over the orders and left out at zero: orders of 2 and 3 covers give "5
    // couv." before the amount, and an order without covers shows the amount alone.
    if (couverts > 0)
        parties << QString::number(couverts) + u" couv."_s;
    parties << Shared::AmountText::format(total, true);
    vue.libelle = parties.join(u" · "_s);
    return vue;
}

VueLigneEmporter vueLigneEmporter(const CommandeAvecLignes &commande)
{
    const auto &ligne = commande.commande();
    const bool livraison = commande.enLivraison();
    VueLigneEmporter vue;
    vue.total = commande.total();
    // An order that is not take-out reaches this row because its table is no longer on the plan,
    // so the title says so instead of naming a customer.
    if (!commande.aEmporter()) {
        vue.icone = Shared::Icones::tableRestaurant;
        vue.titre = u"Table retirée du plan"_s;
    } else {
        vue.icone = livraison ? Shared::Icones::livraison : Shared::Icones::sacAchats;
        // A missing name and one made of spaces are treated alike: both fall back to a fixed
        // title.
        vue.titre = ligne.nomClient.value_or(QString()).trimmed();
        if (vue.titre.isEmpty())
            vue.titre = livraison ? u"Livraison"_s : u"Sans nom"_s;
    }
    // The most advanced state wins: with one line ready and three in the kitchen, the row
    // announces the ready one. "À envoyer" is what remains when both counts are zero.
    if (commande.nbPretes() > 0)
        vue.sousTitre = livraison ? u"Prêt à livrer"_s : u"Prêt à remettre"_s;
    else if (commande.nbEnCuisine() > 0)
        vue.sousTitre = u"En cuisine"_s;
    else
        vue.sousTitre = u"À envoyer"_s;
    // The address follows the state, so when the subtitle is too long the address is cut first.
    if (livraison) {
        const QString adresse = ligne.adresseLivraison.value_or(QString()).trimmed();
        if (!adresse.isEmpty())
            vue.sousTitre += u" · "_s + adresse;
    }
    return vue;
}

// --- TuileTable ------------------------------------------------------------------------------

TuileTable::TuileTable(std::function<void()> action, QWidget *parent)
    : QWidget(parent), _action(std::move(action)), _appui(new Shared::Appui(this))
{
    setObjectName(u"tuileTable"_s);
    setCursor(Qt::PointingHandCursor);
    // The tile can be reached with the Tab key, and a click does not give it the focus, so tapping
    // does not leave the focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TuileTable::afficher(const Local::LocalTableResto &table, const VueTuile &vue)
{
    // Other fields of the table are not compared, since the tile shows none of them.
    if (table.id == _tableId && table.nom == _nom && vue == _vue)
        return;
    _tableId = table.id;
    _nom = table.nom;
    _vue = vue;
    setProperty("tableId", _tableId);
    setAccessibleName(u"Table "_s + _nom + u", "_s + _vue.libelle);
    update();
}

void TuileTable::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Shared::Appui::Echelle echelle(painter, rect(), _appui->echelle());
    const Teintes t = teintes(_vue.etat);
    const qreal trait = _vue.etat == EtatTable::libre ? 1.0 : 1.5;
    // The pen is centred on its path, so the frame moves in by half its width; a stroke of 1.5
    // moves in by 0.75 and is not clipped at the widget's edge.
    const QRectF cadre = QRectF(rect()).adjusted(trait / 2, trait / 2, -trait / 2, -trait / 2);
    painter.setPen(QPen(QColor::fromRgba(t.bord), trait));
    painter.setBrush(QColor::fromRgba(t.fond));
    painter.drawRoundedRect(cadre, kRayon, kRayon);

    const qreal marge = 8;
    const qreal largeur = width() - 2 * marge;
    const QFont policeNom = Styles::titleMedium().avecPoids(600).font();
    const bool libre = _vue.etat == EtatTable::libre;
    auto styleEtat = Styles::bodySmall();
    styleEtat = libre ? styleEtat.avecCouleur(Couleurs::encreLegere) : styleEtat.avecCouleur(Couleurs::encre).avecPoids(600);
    const QFont policeEtat = styleEtat.font();
    const QStringList nom = deuxLignes(_nom, policeNom, largeur);
    const QStringList etat = deuxLignes(_vue.libelle, policeEtat, largeur);
    const qreal hNom = QFontMetricsF(policeNom).height();
    const qreal hEtat = QFontMetricsF(policeEtat).height();
    const qreal ecart = 4;
    // The name and the state are centred as one block. With a two-line name at 20 per line, a gap
    // of 4 and one state line of 16, the block is 60 high and starts at 20 in a tile of 100. A
    // block taller than the tile gives a negative start and overflows equally above and below.
    const qreal hauteur = nom.size() * hNom + ecart + etat.size() * hEtat;
    qreal y = (height() - hauteur) / 2;
    painter.setPen(QColor::fromRgba(Couleurs::encre));
    painter.setFont(policeNom);
    for (const QString &ligne : nom) {
        painter.drawText(QRectF(marge, y, largeur, hNom), Qt::AlignCenter, ligne);
        y += hNom;
    }
    y += ecart;
    painter.setPen(styleEtat.color());
    painter.setFont(policeEtat);
    for (const QString &ligne : etat) {
        painter.drawText(QRectF(marge, y, largeur, hEtat), Qt::AlignCenter, ligne);
        y += hEtat;
    }

    if (_vue.pret) {
        const QFont policeBadge = Styles::labelSmall().avecPoids(700).font();
        const QString texte = u"Prêt"_s;
        const QFontMetricsF mesure(policeBadge);
        // The extra 12 and 4 leave 6 on each side of the text and 2 above and below; a radius of
        // half the height rounds the ends fully. Painted after the texts, the badge lies over a
        // name that reaches the corner.
        const QSizeF taille(mesure.horizontalAdvance(texte) + 12, mesure.height() + 4);
        const QRectF badge(width() - 6 - taille.width(), 6, taille.width(), taille.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(kVertPret));
        painter.drawRoundedRect(badge, taille.height() / 2, taille.height() / 2);
        painter.setPen(Qt::white);
        painter.setFont(policeBadge);
        painter.drawText(badge, Qt::AlignCenter, texte);
    }
    // Drawn last so that nothing covers it; the inset of 1 is half the pen's width.
    if (hasFocus()) {
        painter.setPen(QPen(QColor::fromRgba(Couleurs::vert), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRayon, kRayon);
    }
}

void TuileTable::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Letting go outside the tile cancels the tap, and an empty callback is allowed.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _action)
        _action();
}

void TuileTable::keyPressEvent(QKeyEvent *event)
{
    // Key_Enter is the keypad's key. Other keys, or any key without a callback, go to the base
    // class, which leaves them to the parent.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && _action) {
        _action();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- LigneEmporter ---------------------------------------------------------------------------

LigneEmporter::LigneEmporter(std::function<void()> action, QWidget *parent)
    : QWidget(parent), _action(std::move(action))
{
    setObjectName(u"ligneEmporter"_s);
    setCursor(Qt::PointingHandCursor);
    auto *rangee = new QHBoxLayout(this);
    rangee->setContentsMargins(16, 12, 16, 12);
    rangee->setSpacing(12);
    // The glyph is a starting value; afficher replaces it with the one of the view.
    _icone = new Shared::Icone(Shared::Icones::sacAchats, 24, QColor::fromRgba(Couleurs::ambre), false, this);
    rangee->addWidget(_icone);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    _titre = Theme::texteSimple(QString(), Styles::bodyLarge().avecPoids(600), this);
    _titre->setObjectName(u"titre"_s);
    // With an ignored width hint, a long name or address cannot widen the row; both labels take
    // the room left by the icon and the total.
    _titre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _sousTitre = Theme::texteSimple(QString(), Styles::bodySmall().avecCouleur(Couleurs::encreLegere), this);
    _sousTitre->setObjectName(u"sousTitre"_s);
    _sousTitre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textes->addWidget(_titre);
    textes->addWidget(_sousTitre);
    rangee->addLayout(textes, 1);
    _total = Theme::texteSimple(QString(), Styles::bodyLarge().avecPoids(600), this);
    _total->setObjectName(u"total"_s);
    rangee->addWidget(_total);
}

void LigneEmporter::afficher(const VueLigneEmporter &vue)
{
    if (vue == _vue)
        return;
    // Must be stored before eliderSousTitre, which reads the subtitle from it.
    _vue = vue;
    _icone->setCodePoint(vue.icone);
    _titre->setText(vue.titre);
    eliderSousTitre();
    // The tooltip and the accessible name keep the full subtitle that the label may cut.
    _sousTitre->setToolTip(vue.sousTitre);
    _total->setText(Shared::AmountText::format(vue.total));
    setAccessibleName(vue.titre + u", "_s + vue.sousTitre);
}

// One line: the end of a long address gives way.
void LigneEmporter::eliderSousTitre()
{
    // Always cut from the full text in the view, not from the label, so a wider row brings the
    // hidden end back. A label narrower than 40 is measured as 40.
    _sousTitre->setText(QFontMetrics(_sousTitre->font()).elidedText(_vue.sousTitre, Qt::ElideRight, std::max(40, _sousTitre->width())));
}

void LigneEmporter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout has already given the labels their new width when this handler runs, so the cut
    // matches the new size.
    eliderSousTitre();
}

void LigneEmporter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(Couleurs::bordure), 1));
    painter.setBrush(Qt::white);
    // Half a pixel of inset puts the one-pixel border on whole pixels and inside the widget; the
    // child labels are painted over this background.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRayon, kRayon);
}

void LigneEmporter::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Same rule as the tile: the release must fall inside the row.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _action)
        _action();
}

} // namespace Kovalu::Restaurant

#include "moc_tuile_table.cpp"
