/*
 * Lays out a placeholder page: a title, a fixed notice and, when given, a detail line, stacked
 * from the top on the page colour.
 */
#include "core/router/page_provisoire.h"

#include "core/theme/colors.h"
#include "core/theme/fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Kovalu::Core {

PageProvisoire::PageProvisoire(const QString &titre, const QString &ecran, const QString &detail, QWidget *parent)
    : QWidget(parent), _ecran(ecran)
{
    setObjectName(ecran);
    // A plain child widget does not paint its palette's Window colour unless this is set.
    setAutoFillBackground(true);
    // palette() gives a constant reference and this is a copy, so the change counts only after
    // setPalette().
    auto palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(Theme::Couleurs::fondPage));
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *titreLabel = new QLabel(titre, this);
    titreLabel->setFont(Theme::textFontPx(26, 700));
    auto *sous = new QLabel(QStringLiteral("Écran en préparation"), this);
    sous->setFont(Theme::textFontPx(14));
    auto palette2 = sous->palette();
    palette2.setColor(QPalette::WindowText, QColor::fromRgba(Theme::Couleurs::encreLegere));
    sous->setPalette(palette2);
    layout->addWidget(titreLabel);
    layout->addWidget(sous);
    if (!detail.isEmpty()) {
        auto *detailLabel = new QLabel(detail, this);
        detailLabel->setPalette(palette2);
        detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(detailLabel);
    }
    // The stretch takes the spare height and keeps the labels at the top.
    layout->addStretch();
}

} // namespace Kovalu::Core
