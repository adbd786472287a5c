/*
 * Builds the variant labels of a model as the cartesian product of its axes, each first trimmed
 * and rid of blanks and duplicates.
 */
#include "features/catalogue/catalogue.h"

#include <QSet>

namespace Kovalu::Catalogue {

namespace {

QStringList sansDoublon(const QStringList &valeurs)
{
    QStringList gardees;
    QSet<QString> vues;
    for (const QString &valeur : valeurs) {
        const QString propre = valeur.trimmed();
        if (propre.isEmpty() || vues.contains(propre.toLower()))
            continue;
        // Compared in lower case but kept as first written: "Rouge" then " rouge " leaves only
        // "Rouge".
        vues.insert(propre.toLower());
        gardees.append(propre);
    }
    return gardees;
}

} // namespace

QStringList combinaisons(const QList<QStringList> &axes)
{
    QList<QStringList> nettoyes;
    for (const QStringList &axe : axes) {
        QStringList valeurs = sansDoublon(axe);
        if (!valeurs.isEmpty())
            nettoyes.append(std::move(valeurs));
    }
    // Without this return, the empty seed label below would come back as a variant.
    if (nettoyes.isEmpty())
        return {};
    // The empty seed lets the first axis go through the same loop. Axes of 2 and 3 values give 6
    // labels, the last axis varying fastest.
    QStringList libelles{QString()};
    for (const QStringList &axe : nettoyes) {
        QStringList suivants;
        suivants.reserve(libelles.size() * axe.size());
        for (const QString &libelle : libelles) {
            for (const QString &valeur : axe)
                suivants.append(libelle.isEmpty() ? valeur : libelle + QStringLiteral(" · ") + valeur);
        }
        libelles = std::move(suivants);
    }
    return libelles;
}

QString nomVariante(const QString &nomModele, const QString &libelle)
{
    return nomModele.trimmed() + QStringLiteral(" — ") + libelle;
}

} // namespace Kovalu::Catalogue
