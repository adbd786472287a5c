/*
 * Builds the bar at the top of a screen: a breadcrumb trail, an optional main action, tools,
 * search field, summary and complement. The constructor makes the elements that last as long as
 * the panel, then calls disposer(), which picks one of three arrangements from the desktop mode
 * and the width. It runs again on each resize and each change signalled by SuiviBureau, but
 * rebuilds only when the arrangement differs. A rebuild throws away the row containers and puts
 * the same lasting widgets into new ones, so these must leave the old containers first.
 */
#include "shared/desktop/panneau_controle.h"

#include "shared/desktop/recherche_facettes.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovalu::Shared::Desktop {

namespace {

using namespace Theme::Couleurs;

// Drops the alpha byte: 0x80112233 gives "#112233". A translucent colour needs
// name(QColor::HexArgb) instead, as the pressed background of the links does.
QString nom(QRgb c)
{
    return QColor::fromRgba(c).name();
}

// A one-line label cut with an ellipsis at whatever width it is given.
class LibelleCoupe : public QLabel {
public:
    using QLabel::QLabel;
    // QLabel would ask for the width of its whole text here, and the layout could then never make
    // the label narrow enough to be cut.
    QSize minimumSizeHint() const override { return {24, QLabel::minimumSizeHint().height()}; }

protected:
    // Replaces QLabel's own painting, so the text is drawn as plain characters on one line. text()
    // keeps the full string, and a wider label shows more of it again.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(contentsRect(), int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()));
    }
};

// Colours through the palette because LibelleCoupe::paintEvent takes its pen from WindowText; a
// style sheet colour is not what it asks for.
void teinter(QLabel *l, QRgb couleur)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(couleur));
    l->setPalette(pal);
}

} // namespace

FilAriane::FilAriane(QList<EntreeFil> fil, QWidget *parent) : QWidget(parent)
{
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    for (int i = 0; i < fil.size(); ++i) {
        const EntreeFil &e = fil.at(i);
        // The last entry is the current place: a title, whose onTap is not used. Three entries
        // give two links, each followed by a slash, then the title; an empty list gives an empty
        // trail.
        if (i + 1 == fil.size()) {
            _titre = new LibelleCoupe(e.libelle);
            _titre->setObjectName("TitreFil");
            _titre->setFont(Theme::textFontPx(17, QFont::DemiBold));
            teinter(_titre, encre);
            _titre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Only the title may shrink.
            _titre->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            ligne->addWidget(_titre, 1);
            break;
        }
        auto *lien = new QPushButton(e.libelle);
        lien->setObjectName("LienFil");
        lien->setFont(Theme::textFontPx(15, QFont::Medium));
        lien->setCursor(Qt::PointingHandCursor);
        lien->setFlat(true);
        lien->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 4px; border-radius: 8px; text-align: left; }"
                                           "QPushButton:pressed { background: %2; }")
                                .arg(nom(vert), QColor::fromRgba(appui).name(QColor::HexArgb)));
        // The action is copied into the lambda because `e` refers into `fil`, which is gone once
        // the constructor returns. An entry without an action gives a link that does nothing.
        connect(lien, &QPushButton::clicked, this, [action = e.onTap] {
            if (action)
                action();
        });
        _liens.append(lien);
        ligne->addWidget(lien);
        auto *barre = new QLabel(QStringLiteral("/"));
        barre->setFont(Theme::textFontPx(15, QFont::DemiBold));
        barre->setStyleSheet(QStringLiteral("color: %1; padding: 0 4px;").arg(nom(encreLegere)));
        ligne->addWidget(barre);
    }
}

PanneauControle::PanneauControle(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setObjectName("PanneauControle");
    _fil = new FilAriane(_options.fil);
    if (_options.onAction) {
        _action = new QPushButton(_options.libelleAction);
        _action->setObjectName("ActionPrincipale");
        _action->setFont(Theme::textFontPx(14, QFont::DemiBold));
        _action->setFixedHeight(40);
        _action->setCursor(Qt::PointingHandCursor);
        _action->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        _action->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px; padding: 0 16px; }"
                                              "QPushButton:hover { background: %2; }")
                                   .arg(nom(vert), nom(vertFonce)));
        // No test for an empty onAction is needed: the button exists only when it is set.
        connect(_action, &QPushButton::clicked, this, [this] { _options.onAction(); });
    }
    // A summary element given by the screen wins over the summary text, so _resume is not made
    // beside it.
    if (!_options.resumeElement && _options.resume) {
        _resume = new LibelleCoupe(*_options.resume);
        _resume->setObjectName("Resume");
        // Ignored: a long summary asks for no width of its own and is cut to what the row leaves
        // it.
        _resume->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    _suivi = new SuiviBureau(this);
    connect(_suivi, &SuiviBureau::change, this, [this] { disposer(); });
    disposer();
}

// Adding the trail and tools to this row makes them children of the new container, which is why
// disposer() takes them back before dropping it.
QWidget *PanneauControle::groupeGauche()
{
    auto *g = new QWidget;
    auto *ligne = new QHBoxLayout(g);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(4);
    ligne->addWidget(_fil);
    if (_options.outils)
        ligne->addWidget(_options.outils);
    ligne->addStretch(1);
    return g;
}

// Returns null when there is nothing to show, so the caller must leave out the gap before the
// group too.
QWidget *PanneauControle::groupeDroit()
{
    QWidget *resume = _options.resumeElement ? _options.resumeElement : _resume;
    if (!resume && !_options.complement)
        return nullptr;
    auto *g = new QWidget;
    auto *ligne = new QHBoxLayout(g);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(8);
    // This stretch has factor 0, so a summary with factor 1 takes the spare width; with a
    // complement alone, it pushes that to the right.
    ligne->addStretch();
    if (resume)
        ligne->addWidget(resume, 1);
    if (_options.complement)
        ligne->addWidget(_options.complement);
    return g;
}

void PanneauControle::disposer()
{
    const bool bureau = estBureau(this);
    // The width inside the left and right margins of 16. A desktop panel with a search field thus
    // goes to two lines when narrower than kLargeurUneLigne + 32; without one it stays on one
    // line.
    const int w = width() - 32;
    Disposition voulue = Disposition::etroit;
    if (bureau)
        voulue = (_options.recherche && w < kLargeurUneLigne) ? Disposition::deuxLignes : Disposition::uneLigne;
    // Dragging a window edge calls this many times; without this return each step would reparent
    // every element.
    if (_construite == voulue)
        return;
    _construite = voulue;
    _disposition = voulue;

    // Keep the persistent elements; drop the old containers.
    QList<QWidget *> gardes = {_fil, _action, _resume, _options.outils, _options.recherche, _options.resumeElement,
                               _options.complement};
    // A widget deletes its children with itself, so what is kept must belong to the panel again
    // before its old container goes.
    for (QWidget *g : gardes) {
        if (g)
            g->setParent(this);
    }
    retirerDisposition(this);
    for (QObject *enfant : children()) {
        auto *w = qobject_cast<QWidget *>(enfant);
        // Any child widget absent from `gardes` is dropped here: a new lasting element must be
        // added to that list.
        if (w && !gardes.contains(w) && w != this)
            w->deleteLater();
    }
    if (_resume) {
        _resume->setFont(bureau ? Theme::textFontPx(14) : Theme::textFontPx(12.5));
        teinter(_resume, encreDouce);
        _resume->setAlignment(bureau ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    }

    // The top row, 48 high, the leading action first.
    auto rangeeDuHaut = [this] {
        auto *rangee = new QWidget;
        rangee->setFixedHeight(48);
        auto *ligne = new QHBoxLayout(rangee);
        ligne->setContentsMargins(0, 0, 0, 0);
        ligne->setSpacing(0);
        if (_action) {
            ligne->addWidget(_action);
            ligne->addSpacing(12);
        }
        return std::pair{rangee, ligne};
    };

    auto *colonne = new QVBoxLayout(this);
    colonne->setSpacing(0);
    if (voulue != Disposition::etroit) {
        colonne->setContentsMargins(16, 8, 16, 9);
        auto [rangee, ligne] = rangeeDuHaut();
        QWidget *droit = groupeDroit();
        if (voulue == Disposition::deuxLignes) {
            ligne->addWidget(groupeGauche(), 1);
            if (droit) {
                ligne->addSpacing(16);
                ligne->addWidget(droit, 1);
            }
            colonne->addWidget(rangee);
            colonne->addSpacing(8);
            _options.recherche->setFixedHeight(40);
            colonne->addWidget(_options.recherche);
        } else {
            // Shares of 2, 3 and 2: where size limits allow, 700 pixels give the search 300 and
            // each side 200.
            ligne->addWidget(groupeGauche(), 2);
            if (_options.recherche) {
                ligne->addSpacing(16);
                ligne->addWidget(_options.recherche, 3);
            }
            if (droit) {
                ligne->addSpacing(16);
                ligne->addWidget(droit, 2);
            }
            colonne->addWidget(rangee);
        }
        _ligneDuHaut = true;
    } else {
        colonne->setContentsMargins(16, 0, 8, 9);
        // A single entry would only be the title, so the narrow form hides the trail. It remains a
        // child of the panel, outside the layout, hence the explicit hiding.
        const bool filVisible = _options.fil.size() >= 2;
        _fil->setVisible(filVisible);
        _ligneDuHaut = _action || filVisible || _options.outils;
        if (_ligneDuHaut) {
            auto [rangee, ligne] = rangeeDuHaut();
            if (filVisible)
                ligne->addWidget(_fil, 1);
            else
                ligne->addStretch(1);
            if (_options.outils)
                ligne->addWidget(_options.outils);
            colonne->addWidget(rangee);
        } else {
            colonne->addSpacing(8);
        }
        if (_options.recherche) {
            if (_ligneDuHaut)
                colonne->addSpacing(8);
            _options.recherche->setFixedHeight(48);
            auto *ligne = new QHBoxLayout;
            // Adds to the column's right margin of 8, so the search field ends 16 from both edges.
            ligne->setContentsMargins(0, 0, 8, 0);
            ligne->addWidget(_options.recherche);
            colonne->addLayout(ligne);
        }
        if (_resume || _options.resumeElement || _options.complement) {
            auto *ligne = new QHBoxLayout;
            ligne->setContentsMargins(0, 6, 0, 0);
            if (_options.resumeElement)
                ligne->addWidget(_options.resumeElement, 1);
            else if (_resume)
                ligne->addWidget(_resume, 1);
            else
                ligne->addStretch(1);
            if (_options.complement)
                ligne->addWidget(_options.complement);
            colonne->addLayout(ligne);
        }
    }
    // Undoes the hiding done by the narrow form, which a new layout would not. The trail has a
    // parent by now; shown without one, it would open as a window.
    if (voulue != Disposition::etroit)
        _fil->setVisible(true);
}

void PanneauControle::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    disposer();
}

void PanneauControle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor::fromRgba(bordure));
    // Half a pixel up from the bottom edge is the middle of the last pixel row, so the line is not
    // cut off.
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

} // namespace Kovalu::Shared::Desktop

#include "moc_panneau_controle.cpp"
