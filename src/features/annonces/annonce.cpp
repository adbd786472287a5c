/*
 * Reads announcements from JSON, filters out the closed ones and maintains the bounded list of
 * closed ids, all without touching the network or the store.
 */
#include "features/annonces/annonce.h"

namespace Kovalu::Annonces {

std::optional<Annonce> Annonce::fromJson(const QJsonObject &json)
{
    const auto id = json.value(QLatin1String("id"));
    if (!id.isString())
        return std::nullopt;
    Annonce annonce{.id = id.toString(),
                    .titre = json.value(QLatin1String("titre")).toString(),
                    .message = json.value(QLatin1String("message")).toString(),
                    .alerte = json.value(QLatin1String("niveau")).toString() == QLatin1String("ALERTE")};
    if (const auto lien = json.value(QLatin1String("lien")).toString(); !lien.trimmed().isEmpty())
        annonce.lien = lien;
    return annonce;
}

QList<Annonce> annoncesAAfficher(const QList<Annonce> &annonces, const QSet<QString> &fermees)
{
    QList<Annonce> resultat;
    for (const auto &annonce : annonces)
        if (!fermees.contains(annonce.id))
            resultat << annonce;
    return resultat;
}

QStringList fermeturesAMemoriser(QStringList fermees, const QString &id)
{
    fermees.removeAll(id);
    fermees << id;
    // The oldest ids are at the front. With 50 kept, a new one makes 51 and mid(1) drops the
    // first; closing an id already listed only moves it to the end.
    if (fermees.size() > kMaxFermees)
        fermees = fermees.mid(fermees.size() - kMaxFermees);
    return fermees;
}

} // namespace Kovalu::Annonces
