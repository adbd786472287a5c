/*
 * Shows a title and a text centred on the page background, with no behaviour of its own.
 */
#include "shared/page_provisoire.h"

#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Kovalu::Shared {

PageProvisoire::PageProvisoire(const QString &titre, const QString &texte, QWidget *parent)
    : QWidget(parent)
{
    // A QWidget subclass does not paint its style sheet's background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // Qt style sheets write the `::` of a namespaced class as `--`; naming the class keeps the
    // rule off the labels.
    setStyleSheet(QStringLiteral("Kovalu--Shared--PageProvisoire { background: %1; }")
                      .arg(QColor::fromRgba(Theme::Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(this);
    auto *titreLabel = new QLabel(titre, this);
    titreLabel->setObjectName(QStringLiteral("titre"));
    titreLabel->setFont(Theme::textFont(22, QFont::Bold));
    titreLabel->setAlignment(Qt::AlignCenter);
    auto *texteLabel = new QLabel(texte, this);
    texteLabel->setWordWrap(true);
    texteLabel->setAlignment(Qt::AlignCenter);
    texteLabel->setFont(Theme::textFont(14));
    // This stretch and the one at the end share the spare height equally, keeping the texts in the
    // middle.
    colonne->addStretch();
    colonne->addWidget(titreLabel);
    colonne->addWidget(texteLabel);
    colonne->addStretch();
}

} // namespace Kovalu::Shared

#include "moc_page_provisoire.cpp"
