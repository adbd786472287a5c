/*
 * Shows a row of tab buttons above the content of one tab. The constructor builds the fixed frame
 * once, and reconstruire then refills the button row and the content from _onglets. A click goes
 * through ouvrir, which stores the index and runs reconstruire again, so nothing of a tab survives
 * a switch. A pointer taken from contenu() is therefore stale after the next ouvrir.
 */
#include "shared/forms/onglets_feuille.h"

#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Shared::Forms {

namespace {

using namespace Theme::Couleurs;

class BoutonOnglet : public QPushButton {
public:
    BoutonOnglet(const QString &titre, bool actif) : QPushButton(titre), _actif(actif)
    {
        setObjectName(actif ? "OngletActif" : "Onglet");
        setFixedHeight(48);
        setCursor(Qt::PointingHandCursor);
        setFont(Theme::textFontPx(14, QFont::DemiBold));
    }
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 24, 48}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (underMouse())
            p.fillRect(rect(), QColor::fromRgba(survol));
        p.setFont(font());
        p.setPen(QColor::fromRgba(_actif ? encre : encreLegere));
        p.drawText(rect(), Qt::AlignCenter, text());
        if (_actif)
            p.fillRect(QRect(0, height() - 3, width(), 3), QColor::fromRgba(vert));
        // The dotted frame stops just above the active bar: at height 48 its last line falls on
        // row 44 and the bar starts on row 45.
        if (hasFocus()) {
            p.setPen(QPen(QColor::fromRgba(vert), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(2, 2, -3, -4));
        }
    }

private:
    bool _actif;
};

class Bande : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QColor::fromRgba(bordure));
        p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    }
};

} // namespace

OngletsFeuille::OngletsFeuille(QList<Onglet> onglets, int initial, QWidget *parent)
    : QWidget(parent), _onglets(std::move(onglets)), _actif(initial)
{
    setObjectName("OngletsFeuille");
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);
    _barre = new Bande;
    auto *defile = new QScrollArea;
    defile->setFrameShape(QFrame::NoFrame);
    defile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setWidgetResizable(true);
    // One pixel more than the 48 of the buttons, so the line Bande paints on its last row shows
    // through the transparent scroll area.
    defile->setFixedHeight(49);
    defile->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    auto *strip = new QWidget;
    _bande = new QHBoxLayout(strip);
    _bande->setContentsMargins(8, 0, 8, 0);
    _bande->setSpacing(0);
    defile->setWidget(strip);
    auto *l = new QVBoxLayout(_barre);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(defile);
    _colonne->addWidget(_barre);
    reconstruire();
}

int OngletsFeuille::affiche() const
{
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs ordered
    // bounds. With three tabs, 7 gives 2 and -1 gives 0.
    return std::clamp(_actif, 0, std::max(0, int(_onglets.size()) - 1));
}

void OngletsFeuille::ouvrir(int index)
{
    // Stored unclamped, so actif() can differ from affiche().
    _actif = index;
    reconstruire();
}

void OngletsFeuille::reconstruire()
{
    // The buttons are deleted later because this may run inside the clicked signal of one of them.
    // The trailing stretch is also taken here and has no widget.
    while (QLayoutItem *item = _bande->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const int montre = affiche();
    for (int i = 0; i < _onglets.size(); ++i) {
        auto *b = new BoutonOnglet(_onglets.at(i).titre, i == montre);
        connect(b, &QPushButton::clicked, this, [this, i] { ouvrir(i); });
        _bande->addWidget(b);
    }
    _bande->addStretch();
    if (_contenu) {
        _colonne->removeWidget(_contenu);
        _contenu->deleteLater();
        _contenu = nullptr;
    }
    // montre is 0 for an empty list, so the emptiness test must come before at().
    if (!_onglets.isEmpty() && _onglets.at(montre).contenu) {
        _contenu = _onglets.at(montre).contenu();
        _colonne->addWidget(_contenu);
    }
}

} // namespace Kovalu::Shared::Forms

#include "moc_onglets_feuille.cpp"
