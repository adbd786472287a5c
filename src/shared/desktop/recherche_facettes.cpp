/*
 * Combines a text field with a strip of removable chips and reports text changes through
 * texteChange. _options.facettes is the source for the chips: setFacettes stores a new list and
 * rebuilds the strip only if its look changes, and a chip's cross looks up its action there by
 * index when clicked. Each rebuild also refreshes the placeholder, the badge and the strip's
 * width, which is worked out again at each resize. Removing a chip is up to the screen: the cross
 * runs the screen's action, and the chip stays until setFacettes brings a list without it.
 */
#include "shared/desktop/recherche_facettes.h"

#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace Kovalu::Shared::Desktop {

namespace {

using namespace Theme::Couleurs;

QString nomCouleurFacette(QRgb c)
{
    return QColor::fromRgba(c).name();
}

// The frame around the icon, chips and field. It is painted by hand, so it needs no style sheet
// that could reach the widgets inside.
class Boite : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(bordure), 1));
        p.setBrush(Qt::white);
        // The half-pixel inset centres the 1-pixel pen inside the widget: for a width of 300 the
        // line runs from 0.5 to 299.5, and no side is clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

// A chip's name: gives way with an ellipsis when the band runs out of width, so that the chip's
// remove cross stays in sight.
class NomPuce : public QLabel {
public:
    using QLabel::QLabel;
    // A plain QLabel asks for its full text as minimum width, and the layout could not shrink it.
    // Here the minimum is the width of "Ab…", a value that resizeEvent also relies on, through the
    // chip's layout, to tell how many chips fit.
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QStringLiteral("Ab…")), QLabel::minimumSizeHint().height()};
    }

protected:
    // Replaces QLabel's painting entirely: the text is drawn as one plain line, so rich text or
    // another alignment set on the label would have no effect. The whole name stays available in
    // the tooltip that puce sets.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

// Returns a widget without a parent; the layout it is added to gives it one. The object name
// "Facette" matters beyond the style sheet: resizeEvent finds the chips by it.
QWidget *puce(const Facette &f, std::function<void()> retirerFacette)
{
    auto *w = new QWidget;
    w->setObjectName("Facette");
    w->setFixedHeight(32);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#Facette { background: %1; border-radius: 8px; }").arg(nomCouleurFacette(vertPale)));
    auto *ligne = new QHBoxLayout(w);
    ligne->setContentsMargins(2, 2, 2, 2);
    ligne->setSpacing(6);
    auto *icone = new QLabel(QString(QChar(f.icone)));
    icone->setFont(Theme::iconFont(16, true));
    icone->setFixedSize(28, 28);
    icone->setAlignment(Qt::AlignCenter);
    icone->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 6px;").arg(nomCouleurFacette(vert)));
    auto *libelle = new NomPuce(f.libelle);
    libelle->setToolTip(f.libelle);
    libelle->setFont(Theme::textFontPx(13, QFont::DemiBold));
    libelle->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(nomCouleurFacette(vertFonce)));
    auto *retirer = new QToolButton;
    retirer->setText(QString(QChar(Shared::Icones::fermer)));
    retirer->setFont(Theme::iconFont(16));
    retirer->setFixedSize(28, 28);
    retirer->setCursor(Qt::PointingHandCursor);
    // The button's text is an icon glyph, which means nothing to a screen reader, so the action is
    // spelled out with the filter's name.
    retirer->setAccessibleName(QStringLiteral("Retirer le filtre ") + f.libelle);
    retirer->setToolTip(QStringLiteral("Retirer le filtre ") + f.libelle);
    retirer->setStyleSheet(QStringLiteral("QToolButton { border: none; color: %1; background: transparent; }").arg(nomCouleurFacette(vertFonce)));
    // With the chip as context object, the connection ends when the chip is destroyed.
    QObject::connect(retirer, &QToolButton::clicked, w, std::move(retirerFacette));
    ligne->addWidget(icone);
    ligne->addWidget(libelle);
    ligne->addWidget(retirer);
    return w;
}

} // namespace

// The order at the end matters: majHauteur uses _boite and _filtres, and majFacettes uses the
// strip, the field and the badge, so both run once these exist. majFacettes runs even without
// facets, so that _puces is set from then on.
RechercheFacettes::RechercheFacettes(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName("RechercheFacettes");
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(8);

    _boite = new Boite;
    auto *dedans = new QHBoxLayout(_boite);
    dedans->setContentsMargins(10, 0, 4, 0);
    dedans->setSpacing(8);
    auto *loupe = new Icone(Icones::loupe, 20, Theme::couleur(encreDouce));
    _bande = new QScrollArea;
    _bande->setFrameShape(QFrame::NoFrame);
    _bande->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _bande->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _bande->setWidgetResizable(true);
    _bande->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    _bande->setFixedHeight(34);
    _champ = new QLineEdit;
    _champ->setFrame(false);
    _champ->setFont(Theme::textFontPx(14));
    _champ->setStyleSheet("QLineEdit { background: transparent; border: none; }");
    _effacer = new QToolButton;
    _effacer->setText(QString(QChar(Shared::Icones::fermer)));
    _effacer->setFont(Theme::iconFont(18));
    _effacer->setToolTip(QStringLiteral("Effacer la recherche"));
    _effacer->setCursor(Qt::PointingHandCursor);
    _effacer->setStyleSheet(QStringLiteral("QToolButton { border: none; color: %1; }").arg(nomCouleurFacette(encreDouce)));
    _effacer->hide();
    connect(_effacer, &QToolButton::clicked, this, [this] { _champ->clear(); });
    // textChanged also fires when code changes the text, unlike textEdited. The clear button's
    // clear() therefore hides the button and emits texteChange with an empty text through this
    // same path.
    connect(_champ, &QLineEdit::textChanged, this, [this](const QString &texte) {
        _effacer->setVisible(!texte.isEmpty());
        emit texteChange(texte);
    });
    dedans->addWidget(loupe);
    dedans->addWidget(_bande);
    dedans->addWidget(_champ, 1);
    dedans->addWidget(_effacer);
    ligne->addWidget(_boite, 1);

    // Without this callback there is neither button nor badge; both pointers stay null, and the
    // other methods test them before use.
    if (_options.onFiltres) {
        _filtres = new QToolButton;
        _filtres->setObjectName("BoutonFiltres");
        _filtres->setText(QString(QChar(Shared::Icones::filtre)));
        _filtres->setFont(Theme::iconFont(22));
        _filtres->setToolTip(QStringLiteral("Filtres"));
        _filtres->setFixedSize(40, 40);
        _filtres->setCursor(Qt::PointingHandCursor);
        _filtres->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 10px; background: white; color: %2; }")
                                    .arg(nomCouleurFacette(bordure), nomCouleurFacette(encre)));
        connect(_filtres, &QToolButton::clicked, this, [this] { _options.onFiltres(); });
        // A child of the button outside any layout, so it is placed by hand: 16 wide at x = 22, it
        // ends at 38 in a button 40 wide.
        _badge = new QLabel(_filtres);
        _badge->setAlignment(Qt::AlignCenter);
        _badge->setFont(Theme::textFontPx(10, QFont::Bold));
        _badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px;").arg(nomCouleurFacette(vert)));
        _badge->setFixedSize(16, 16);
        _badge->move(22, 2);
        ligne->addWidget(_filtres);
    }
    _suivi = new SuiviBureau(this);
    connect(_suivi, &SuiviBureau::change, this, [this] { majHauteur(); });
    majHauteur();
    majFacettes();
}

// Two lists count as the same when they have the same length, names and icons in the same order.
// The actions are left out of the test, since std::function objects cannot be compared with each
// other.
void RechercheFacettes::setFacettes(QList<Facette> facettes)
{
    // A screen gives its facets again on each change: the same chips stay, only their actions are
    // new, which the chips read when clicked.
    const bool memes = _puces && std::equal(facettes.cbegin(), facettes.cend(), _options.facettes.cbegin(),
                                            _options.facettes.cend(), [](const Facette &a, const Facette &b) {
                                                return a.libelle == b.libelle && a.icone == b.icone;
                                            });
    // Stored even when the chips stay, because their crosses must find the new actions, and before
    // majFacettes, which draws from this list.
    _options.facettes = std::move(facettes);
    if (!memes)
        majFacettes();
}

QString RechercheFacettes::badge() const
{
    // isHidden tells whether the badge itself was hidden. isVisible would also be false while the
    // window is not yet shown, and the badge would then read as empty.
    return _badge && !_badge->isHidden() ? _badge->text() : QString();
}

// Called at construction and at each change reported by _suivi. The filter button stays a square
// as high as the box.
void RechercheFacettes::majHauteur()
{
    const int h = estBureau(this) ? 40 : 48;
    _boite->setFixedHeight(h);
    if (_filtres)
        _filtres->setFixedSize(h, h);
}

// Builds a whole new strip rather than changing the old one. It reads only _options.facettes,
// which must be up to date before the call.
void RechercheFacettes::majFacettes()
{
    auto *puces = new QWidget;
    auto *ligne = new QHBoxLayout(puces);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(6);
    // The chip captures its position, not its facet. The bounds check covers a list that has
    // become shorter since the chip was drawn, and a facet without an action does nothing when its
    // cross is clicked.
    for (qsizetype i = 0; i < _options.facettes.size(); ++i)
        ligne->addWidget(puce(_options.facettes.at(i), [this, i] {
            // A copy: the action may give new facets.
            const auto action = i < _options.facettes.size() ? _options.facettes.at(i).onRetirer : nullptr;
            if (action)
                action();
        }));
    // The scroll area takes ownership of the new strip and deletes the former one, so _puces must
    // be changed along with it.
    _bande->setWidget(puces);
    _puces = puces;
    // Hidden rather than left empty, so that the layout keeps no gap for it between the search
    // icon and the field.
    _bande->setVisible(!_options.facettes.isEmpty());
    // The hint only while no chip stands before the field.
    _champ->setPlaceholderText(_options.facettes.isEmpty() ? _options.indication : QString());
    if (_badge) {
        _badge->setText(QString::number(_options.facettes.size()));
        _badge->setVisible(!_options.facettes.isEmpty());
    }
    // The strip's width depends on the chips as well as on the box, and a new list causes no
    // resize by itself. The event argument is not used, so null will do.
    resizeEvent(nullptr);
}

void RechercheFacettes::resizeEvent(QResizeEvent *)
{
    // The chips take at most 60 % of the box; past it their names give way. When even the shortest
    // names do not fit, the strip ends after the last whole chip, the others scrolled to: a
    // remove cross is never cut in half.
    const int max = int(_boite->width() * 0.6);
    // In a box 500 wide the limit is 300. Chips wanting 260 get 260; chips wanting 420 that can
    // shrink to 280 get 300, with shortened names.
    int largeur = std::min(max, _puces ? _puces->sizeHint().width() : 0);
    // Taken only when the names at their shortest are still too wide together. Three chips of at
    // least 110 with gaps of 6 need 342, over a limit of 300: the loop reaches 110, then 226,
    // stops at 342 and leaves the width at 226.
    if (_puces && _puces->minimumSizeHint().width() > max) {
        const int espace = _puces->layout()->spacing();
        int fin = 0;
        largeur = 0;
        for (const QWidget *puce : _puces->findChildren<QWidget *>(QStringLiteral("Facette"), Qt::FindDirectChildrenOnly)) {
            fin += (fin > 0 ? espace : 0) + puce->minimumSizeHint().width();
            // The test on largeur keeps the first chip even if it alone exceeds the limit;
            // otherwise the strip would have no width at all.
            if (fin > max && largeur > 0)
                break;
            largeur = fin;
        }
    }
    // A maximum, not a fixed width: the field takes the rest of the box through its stretch
    // factor.
    _bande->setMaximumWidth(largeur);
}

} // namespace Kovalu::Shared::Desktop

#include "moc_recherche_facettes.cpp"
