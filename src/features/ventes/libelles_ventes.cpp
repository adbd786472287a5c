#include "features/ventes/libelles_ventes.h"

#include <QLabel>

namespace Kovalu::Ventes::Internal {

QString nomLigne(const std::optional<QString> &nom)
{
    return nom && !nom->isEmpty() ? *nom : QStringLiteral("Autre article");
}

QLabel *texte(const QString &t, const Theme::TextStyle &style, const QString &nom)
{
    auto *l = new QLabel(t);
    l->setWordWrap(true);
    Theme::appliquerStyle(l, style);
    if (!nom.isEmpty())
        l->setObjectName(nom);
    return l;
}

} // namespace Kovalu::Ventes::Internal
