/*
 * Lays a compact button and a title in one row, and on each resize shortens the shown title to the
 * label's width, starting from the full text in _texte so that a widened row gets its words back.
 */
#include "shared/titre_nouveau.h"

#include "shared/app_button.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Kovalu::Shared {

TitreNouveau::TitreNouveau(const QString &titre, std::function<void()> action, QWidget *parent)
    : QWidget(parent), _texte(titre)
{
    setObjectName(QStringLiteral("TitreNouveau"));
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(12);
    _bouton = new AppButton(QStringLiteral("Nouveau"), std::move(action), AppButtonVariant::primary, this);
    _bouton->setObjectName(QStringLiteral("nouveau"));
    _bouton->setCompact(true);
    _titre = new QLabel(titre, this);
    _titre->setObjectName(QStringLiteral("titre"));
    _titre->setFont(Theme::textFont(20, QFont::Bold));
    // Without this, the label's minimum would be its full text width and the row could not shrink
    // far enough to need the ellipsis.
    _titre->setMinimumWidth(40);
    ligne->addWidget(_bouton);
    ligne->addWidget(_titre, 1);
}

void TitreNouveau::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _titre->setText(_titre->fontMetrics().elidedText(_texte, Qt::ElideRight, _titre->width()));
}

} // namespace Kovalu::Shared

#include "moc_titre_nouveau.cpp"
