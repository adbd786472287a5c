#include "features/importation/elements_import.h"

#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Kovalu::Importation {

TitreSection::TitreSection(const QString &titre, QWidget *aDroite, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TitreSection"));
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 8, 0, 0);
    auto *libelle = Theme::texteSimple(titre, Theme::Styles::titleSmall().avecCouleur(Theme::Couleurs::encre), this);
    libelle->setObjectName(QStringLiteral("titre"));
    ligne->addWidget(libelle, 1);
    if (aDroite)
        ligne->addWidget(aDroite);
}

CarteImport::CarteImport(QWidget *parent) : QWidget(parent), _fond(Theme::Couleurs::blanc)
{
    setObjectName(QStringLiteral("CarteImport"));
    _disposition = new QVBoxLayout(this);
    _disposition->setContentsMargins(16, 14, 16, 14);
    _disposition->setSpacing(10);
}

void CarteImport::setFond(QRgb fond)
{
    _fond = fond;
    update();
}

void CarteImport::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath forme;
    forme.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(forme, Theme::couleur(_fond));
    p.setPen(QPen(Theme::couleur(Theme::Couleurs::bordure), 1));
    p.drawPath(forme);
}

} // namespace Kovalu::Importation
