/*
 * Builds a record sheet out of widgets the caller supplies, and builds it again each time the
 * tracker signals a change between desktop and phone. Both the sheet and its field columns rebuild
 * in the same order: they first take the supplied widgets back as direct children, then drop the
 * old layout, then hang the widgets in a new one. That order matters because the supplied widgets
 * outlive each arrangement while the frames around them do not. Borders, separators and button
 * faces are painted by hand, so the layout margins leave room for them.
 */
#include "shared/forms/feuille_formulaire.h"

#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Kovalu::Shared::Forms {

namespace {

using namespace Theme::Couleurs;

// A line one pixel thick: only the thickness is fixed, so the surrounding layout stretches the
// other dimension.
class Trait : public QWidget {
public:
    explicit Trait(Qt::Orientation o)
    {
        if (o == Qt::Vertical)
            setFixedWidth(1);
        else
            setFixedHeight(1);
        // A plain child widget does not fill its own background, so without this the Window colour
        // set below would not show.
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(bordure));
        setPalette(pal);
    }
};

} // namespace

// ---- BoutonIntelligent ----

BoutonIntelligent::BoutonIntelligent(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName("BoutonIntelligent");
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(56);
}

// Draws the icon in a 24-wide box, then the value above the label. At a width of 160 the text
// starts at 50 and may take 160 - 50 - 8 = 102 before it is elided.
void BoutonIntelligent::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (underMouse())
        p.fillRect(rect(), QColor::fromRgba(survol));
    const int x = 16;
    p.setFont(Theme::iconFont(24, true));
    p.setPen(_options.couleur);
    p.drawText(QRect(x, 0, 24, height()), Qt::AlignCenter, QString(QChar(_options.icone)));
    const int xt = x + 24 + 10;
    const int w = width() - xt - 8;
    // Each font is kept in a variable because the same one must both measure the elided text and
    // draw it; otherwise the cut would fall in the wrong place.
    const QFont fv = Theme::textFontPx(15, QFont::Bold);
    const QFont fl = Theme::textFontPx(12);
    p.setFont(fv);
    // The two texts meet at mid-height: at 56 high the value fills 8 to 28, aligned to the bottom,
    // and the label 28 to 46, aligned to the top. The value still uses the icon's pen colour.
    p.drawText(QRect(xt, height() / 2 - 20, w, 20), Qt::AlignBottom | Qt::AlignLeft,
               QFontMetrics(fv).elidedText(_options.valeur, Qt::ElideRight, w));
    p.setFont(fl);
    p.setPen(QColor::fromRgba(encreDouce));
    p.drawText(QRect(xt, height() / 2, w, 18), Qt::AlignTop | Qt::AlignLeft,
               QFontMetrics(fl).elidedText(_options.libelle, Qt::ElideRight, w));
}

void BoutonIntelligent::mouseReleaseEvent(QMouseEvent *)
{
    if (_options.onTap)
        _options.onTap();
}

void BoutonIntelligent::keyPressEvent(QKeyEvent *event)
{
    // Without onTap even Space and Return go to the base class, which ignores the key so that the
    // parent can have it.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && _options.onTap)
        _options.onTap();
    else
        QWidget::keyPressEvent(event);
}

// ---- ChampLecture ----

ChampLecture::ChampLecture(const QString &libelle, QWidget *valeur, QWidget *parent) : QWidget(parent)
{
    setObjectName("ChampLecture");
    setMinimumHeight(48);
    auto *ligne = new QHBoxLayout(this);
    // The bottom margin of 1 keeps the label and value off the pixel row where paintEvent draws
    // the separator.
    ligne->setContentsMargins(_retrait, 0, _retrait, 1);
    ligne->setSpacing(0);
    auto *l = new QLabel(libelle);
    l->setFixedWidth(120);
    l->setFont(Theme::textFontPx(13, QFont::DemiBold));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(encreDouce).name()));
    ligne->addWidget(l);
    if (valeur)
        ligne->addWidget(valeur, 1);
}

void ChampLecture::setRetrait(int retrait)
{
    // The member moves the separator and the margins move the content, so both must change
    // together to stay aligned.
    _retrait = retrait;
    layout()->setContentsMargins(retrait, 0, retrait, 1);
    update();
}

void ChampLecture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QColor::fromRgba(separateur));
    // Half a pixel up from the bottom is the centre of the last pixel row: y is 47.5 for a height
    // of 48.
    p.drawLine(QPointF(_retrait, height() - 0.5), QPointF(width() - _retrait, height() - 0.5));
}

// ---- ChampsDeuxColonnes ----

ChampsDeuxColonnes::ChampsDeuxColonnes(QList<QWidget *> champs, QWidget *parent) : QWidget(parent), _champs(std::move(champs))
{
    // The final width is not known yet, so the fields start in one column and resizeEvent moves
    // them to two if there is room.
    disposer(1);
}

void ChampsDeuxColonnes::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A single field stays in one column however wide the widget is, as a second column would be
    // empty.
    const int voulues = (width() >= kLargeurDeuxColonnes && _champs.size() > 1) ? 2 : 1;
    // Rebuilds only when the count changes: growing from 800 to 900 wide leaves the layout as it
    // is.
    if (voulues != _colonnes)
        disposer(voulues);
}

QList<int> ChampsDeuxColonnes::colonneDesChamps() const
{
    QList<int> resultat;
    // Rounding up gives the left column the extra field: with 5 fields (5 + 1) / 2 = 3, so the
    // result is 0, 0, 0, 1, 1. In one column every field gets 0.
    const int gauche = _colonnes == 2 ? int((_champs.size() + 1) / 2) : int(_champs.size());
    for (int i = 0; i < _champs.size(); ++i)
        resultat.append(i < gauche ? 0 : 1);
    return resultat;
}

void ChampsDeuxColonnes::disposer(int colonnes)
{
    // Must be set before colonneDesChamps is called below, since that method reads it to split the
    // fields.
    _colonnes = colonnes;
    for (QWidget *c : _champs)
        c->setParent(this);
    retirerDisposition(this);
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    const QList<int> places = colonneDesChamps();
    for (int col = 0; col < colonnes; ++col) {
        auto *pile = new QVBoxLayout;
        pile->setSpacing(0);
        for (int i = 0; i < _champs.size(); ++i) {
            if (places.at(i) == col)
                pile->addWidget(_champs.at(i));
        }
        // Absorbs the spare height, so the shorter column keeps its fields at the top instead of
        // spreading them.
        pile->addStretch();
        ligne->addLayout(pile, 1);
    }
    // Qt hides a widget when it moves to a new parent, so the fields are shown explicitly. This
    // also shows a field the caller had hidden.
    for (QWidget *c : _champs)
        c->show();
    // Made during a resize, which the former layout has already handled: place the fields now.
    ligne->invalidate();
    ligne->activate();
}

// ---- FeuilleFormulaire ----

FeuilleFormulaire::FeuilleFormulaire(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName("FeuilleFormulaire");
    _suivi = new SuiviBureau(this);
    connect(_suivi, &SuiviBureau::change, this, [this] { construire(); });
    construire();
}

void FeuilleFormulaire::construire()
{
    // Read once, so that all measures of one build follow the same mode.
    const bool bureau = estBureau(this);
    QList<QWidget *> gardes;
    for (QWidget *b : _options.boutons)
        gardes.append(b);
    gardes << _options.avatar << _options.onglets;
    gardes.append(_options.champs);
    // Buttons may sit inside the old band and fields inside the old two-column widget. Moving them
    // out first keeps them from being deleted with those frames. The avatar and the tabs may be
    // null.
    for (QWidget *w : gardes) {
        if (w)
            w->setParent(this);
    }
    retirerDisposition(this);
    // What the former layout made goes from the screen at once; deleted later, as this may run in its events.
    for (QObject *o : children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !gardes.contains(w)) {
            w->hide();
            w->deleteLater();
        }
    }
    // The old frames are already due for deletion, and the public accessors read these pointers,
    // so they are cleared before the new build sets them where needed.
    _bande = nullptr;
    _deuxColonnes = nullptr;

    auto *colonne = new QVBoxLayout(this);
    const int m = bureau ? 0 : 12;
    // The extra 1 keeps the content inside the outline painted by paintEvent: the margin is 13 on
    // a phone and 1 on the desktop.
    colonne->setContentsMargins(m + 1, m + 1, m + 1, m + 1);
    colonne->setSpacing(0);
    if (!_options.boutons.isEmpty()) {
        _bande = new QWidget;
        _bande->setObjectName("BandeBoutons");
        auto *ligne = new QHBoxLayout(_bande);
        ligne->setContentsMargins(0, 0, 0, 0);
        ligne->setSpacing(0);
        if (bureau)
            ligne->addStretch();
        for (int i = 0; i < _options.boutons.size(); ++i) {
            // On the desktop a separator also precedes the first button, because the stretch
            // leaves free space to its left. Three buttons get three separators there and two on a
            // phone.
            if (bureau || i > 0)
                ligne->addWidget(new Trait(Qt::Vertical));
            BoutonIntelligent *b = _options.boutons.at(i);
            if (bureau) {
                b->setFixedWidth(160);
            } else {
                // The same buttons are reused across builds, so the fixed width of 160 from a
                // desktop build has to be undone before they can share a phone's width.
                b->setMinimumWidth(0);
                b->setMaximumWidth(QWIDGETSIZE_MAX);
            }
            ligne->addWidget(b, bureau ? 0 : 1);
        }
        colonne->addWidget(_bande);
        colonne->addWidget(new Trait(Qt::Horizontal));
    }
    auto *tete = new QHBoxLayout;
    tete->setContentsMargins(bureau ? 24 : 16, bureau ? 24 : 16, bureau ? 24 : 16, bureau ? 12 : 8);
    tete->setSpacing(12);
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    auto *surtitre = new QLabel(_options.surtitre);
    surtitre->setFont(Theme::textFontPx(12.5, QFont::DemiBold));
    surtitre->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(encreDouce).name()));
    auto *titre = new QLabel(_options.titre);
    titre->setObjectName("TitreFeuille");
    titre->setFont(Theme::textFontPx(bureau ? 30 : 24, QFont::Bold));
    titre->setWordWrap(true);
    textes->addWidget(surtitre);
    textes->addWidget(titre);
    tete->addLayout(textes, 1);
    if (_options.avatar)
        tete->addWidget(_options.avatar, 0, Qt::AlignTop);
    colonne->addLayout(tete);
    for (QWidget *c : _options.champs) {
        // Lines the fields up with the heading, whose side margins are also 24 or 16. Fields of
        // another type keep their own margins.
        if (auto *champ = qobject_cast<ChampLecture *>(c))
            champ->setRetrait(bureau ? 24 : 16);
    }
    // Desktop mode only allows two columns; the widget still decides by its own width, so a sheet
    // 700 wide shows one.
    if (bureau && _options.champs.size() > 1) {
        _deuxColonnes = new ChampsDeuxColonnes(_options.champs);
        colonne->addWidget(_deuxColonnes);
    } else {
        for (QWidget *c : _options.champs)
            colonne->addWidget(c);
    }
    colonne->addSpacing(12);
    if (_options.onglets)
        colonne->addWidget(_options.onglets);
}

void FeuilleFormulaire::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Must match the margin in construire, or the outline would leave the content. The added 0.5
    // centres the 1-wide stroke on a pixel row, which keeps it sharp under antialiasing.
    const int m = estBureau(this) ? 0 : 12;
    p.setPen(QPen(QColor::fromRgba(bordure), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(m + 0.5, m + 0.5, -m - 0.5, -m - 0.5), 16, 16);
}

} // namespace Kovalu::Shared::Forms

#include "moc_feuille_formulaire.cpp"
