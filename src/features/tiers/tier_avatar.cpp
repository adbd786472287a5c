/*
 * Paints a person's initials on a disc whose colour is computed from the name, and builds the
 * start of a list row around that badge.
 */
#include "features/tiers/tier_avatar.h"

#include "shared/images/produit_vignette.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Kovalu::Tiers {

// The initials are taken from _nom, not from the moved-out parameter, so _nom must stay declared
// before _initiales.
TierAvatar::TierAvatar(QString nom, int taille, QWidget *parent)
    : QWidget(parent), _nom(std::move(nom)), _initiales(Shared::Images::initialesProduit(_nom)), _taille(taille)
{
    setFixedSize(taille, taille);
}

QColor TierAvatar::fond() const
{
    // A hue from the name's characters; the same soft saturation and lightness for all.
    unsigned somme = 0;
    // Unsigned arithmetic wraps harmlessly on long names. "AB" gives 65 * 31 + 66 = 2081, hence
    // hue 281.
    for (const QChar c : _nom)
        somme = somme * 31 + c.unicode();
    return QColor::fromHsl(static_cast<int>(somme % 360), 110, 200);
}

void TierAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor couleur = fond();
    p.setBrush(couleur);
    p.drawEllipse(rect());
    QFont police = Theme::Styles::labelLarge().font();
    // Qt rejects a pixel size of 0, hence the floor of 1; a 44-pixel badge gets 16.
    police.setPixelSize(std::max(1, qRound(_taille * 0.36)));
    police.setWeight(QFont::DemiBold);
    p.setFont(police);
    p.setPen(QColor::fromHsl(couleur.hslHue(), 120, 60));
    p.drawText(rect(), Qt::AlignCenter, _initiales);
}

QWidget *avatarTier(const QString &nom, int taille, QWidget *parent)
{
    return new TierAvatar(nom, taille, parent);
}

QVBoxLayout *debutLigneTier(QHBoxLayout *ligne, const QString &nom, int largeurNom)
{
    ligne->addWidget(new TierAvatar(nom, 44));
    auto *pile = new QVBoxLayout;
    pile->setSpacing(2);
    auto *libelle = Theme::texteNomme(nom, Theme::Styles::titleSmall(), QStringLiteral("nom"));
    // An ignored width keeps the label's text from setting a minimum width for the row.
    libelle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    libelle->setText(libelle->fontMetrics().elidedText(nom, Qt::ElideRight, largeurNom));
    libelle->setToolTip(nom);
    pile->addWidget(libelle);
    return pile;
}

} // namespace Kovalu::Tiers

#include "moc_tier_avatar.cpp"
