/*
 * Draws the bottom tab bar. afficher builds one button per tab and a final "Plus", and keeps them
 * as long as the tab list stays equal, so that a change of selection alone only repaints. Clicks
 * leave through `surOnglet` and `surPlus`, which are tested at the click and can therefore be set
 * before or after afficher.
 */
#include "app/barre_onglets.h"

#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QPainter>

namespace Kovalu::App {

using namespace Theme::Couleurs;

BoutonOnglet::BoutonOnglet(const QString &libelle, char16_t icone, QWidget *parent)
    : QAbstractButton(parent), _icone(icone)
{
    setText(libelle);
    setAccessibleName(libelle);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(56);
}

void BoutonOnglet::setSelectionne(bool selectionne)
{
    _selectionne = selectionne;
    update();
}

void BoutonOnglet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor couleur = QColor::fromRgba(_selectionne ? vert : encreLegere);
    if (_selectionne) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(vertPale));
        // The pill is 56 by 28 and centred: a width of 90 puts its left edge at 45 - 28 = 17. The
        // icon's rectangle has the same top and height, so it sits inside.
        p.drawRoundedRect(QRectF(width() / 2.0 - 28, 6, 56, 28), 14, 14);
    }
    p.setPen(couleur);
    p.setFont(Theme::iconFont(24, _selectionne));
    const bool miroir = iconeDirectionnelle(_icone) && layoutDirection() == Qt::RightToLeft;
    // Moving the origin to the right edge and flipping sends x to width - x, so the centred icon
    // turns round in place. The state is restored before the label, which would otherwise come out
    // reversed.
    if (miroir) {
        p.save();
        p.translate(width(), 0);
        p.scale(-1, 1);
    }
    p.drawText(QRect(0, 6, width(), 28), Qt::AlignCenter, QString(QChar(_icone)));
    if (miroir)
        p.restore();
    p.setFont(Theme::textFontPx(11, _selectionne ? 600 : 400));
    p.drawText(QRect(0, 36, width(), 16), Qt::AlignCenter, text());
}

BarreOnglets::BarreOnglets(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 1, 4, 0);
    layout->setSpacing(0);
}

void BarreOnglets::afficher(const QList<OngletNav> &onglets, std::optional<qsizetype> selection)
{
    // Skipping the rebuild for equal tabs also keeps a tapped button alive if its own click leads
    // back here.
    if (onglets != _onglets) {
        _onglets = onglets;
        while (auto *item = layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const auto &onglet : onglets) {
            auto *bouton = new BoutonOnglet(onglet.libelle, onglet.icone, this);
            connect(bouton, &QAbstractButton::clicked, this, [this, route = onglet.route] {
                if (surOnglet)
                    surOnglet(route);
            });
            layout()->addWidget(bouton);
        }
        auto *plus = new BoutonOnglet(QString::fromLatin1(kLibellePlus), Shared::Icones::menu, this);
        connect(plus, &QAbstractButton::clicked, this, [this] {
            if (surPlus)
                surPlus();
        });
        layout()->addWidget(plus);
    }
    // The cast relies on the layout holding nothing but BoutonOnglet, with "Plus" last. With four
    // tabs the indices run from 0 to 4: a selection of 2 marks the third tab, and no selection
    // marks 4, "Plus".
    for (int i = 0; i < layout()->count(); ++i) {
        auto *bouton = static_cast<BoutonOnglet *>(layout()->itemAt(i)->widget());
        bouton->setSelectionne(selection ? i == *selection : i == layout()->count() - 1);
    }
}

void BarreOnglets::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The layout's top margin of 1 keeps the buttons clear of this line.
    p.fillRect(QRectF(0, 0, width(), 0.5), QColor::fromRgba(bordure));
}

} // namespace Kovalu::App

#include "moc_barre_onglets.cpp"
