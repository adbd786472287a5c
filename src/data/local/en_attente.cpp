/*
 * Builds the SQL that finds rows still waiting for upload, without running any of it. One path
 * adds up per-table counts in a single statement, with the shop filter and its bound values
 * repeated for each table. The other returns separate statements that list the shops concerned.
 * Both go through a fixed list of tables and drop those the schema does not register.
 */
#include "data/local/en_attente.h"

#include "data/local/tables.h"

namespace Kovalu::Local::EnAttente {

namespace {

// The condition takes two forms: a bare predicate for the count, and a text that carries its own "
// WHERE " (or is empty) for the shop statements.
struct Source {
    QString table;
    QString condition;
};

// In the order of the count. Receipt settings and confirmed-but-unconverted quotes wait for a
// push as much as the others, so they count too: otherwise the periodic push never fires for them.
const std::vector<Source> &sources()
{
    // Sales appear twice under conditions that cannot both hold, synced = 0 and synced = 1, so a
    // sale adds at most 1 to the total.
    static const std::vector<Source> liste{
        {u"local_ventes"_qs, u"synced = 0"_qs},
        {u"local_produits"_qs, u"synced = 0"_qs},
        {u"local_sessions"_qs, u"synced = 0"_qs},
        {u"local_mouvements_stock"_qs, u"synced = 0"_qs},
        {u"local_depenses"_qs, u"synced = 0"_qs},
        {u"local_produit_unites"_qs, u"synced = 0"_qs},
        {u"local_paiements_tiers"_qs, u"synced = 0"_qs},
        {u"local_tiers"_qs, u"synced = 0"_qs},
        {u"local_unites_a_supprimer"_qs, u"1"_qs},
        {u"local_recu_configs"_qs, u"synced = 0"_qs},
        {u"local_ventes"_qs, u"synced = 1 AND devis_id IS NOT NULL"_qs},
    };
    return liste;
}

} // namespace

Fragment filtreBoutiques(const std::optional<QStringList> &boutiques)
{
    if (!boutiques)
        return {};
    // A false condition keeps the statement valid and makes every count 0, with nothing to bind.
    if (boutiques->isEmpty())
        return {u" AND 0"_qs, {}};
    QStringList marques;
    Sql::Args arguments;
    for (const QString &boutique : *boutiques) {
        marques << u"?"_qs;
        arguments.push_back(boutique);
    }
    return {u" AND boutique_id IN ("_qs + marques.join(u", "_qs) + u')', arguments};
}

Requete requeteEnAttente(const std::optional<QStringList> &boutiques)
{
    const Fragment filtre = filtreBoutiques(boutiques);
    QStringList sousRequetes;
    Requete requete;
    for (const Source &source : sources()) {
        // The name is recorded before the schema check, so the set also holds tables that the
        // count then skips.
        requete.tables.insert(source.table);
        if (!Tables::isRegistered(source.table))
            continue;
        sousRequetes << u"(SELECT COUNT(*) FROM "_qs + source.table + u" WHERE "_qs + source.condition + filtre.sql + u')';
        // Marks are positional, so each subquery needs its own copy of the values: two shops over
        // ten registered entries bind 20 values.
        requete.arguments.insert(requete.arguments.end(), filtre.arguments.begin(), filtre.arguments.end());
    }
    requete.sql = u"SELECT "_qs + sousRequetes.join(u" + "_qs) + u" AS n"_qs;
    return requete;
}

QStringList requetesBoutiquesEnAttente()
{
    // Here the second sales condition ignores synced. The overlap with the first is harmless
    // because only shop names are collected, and the same shop can come back from several
    // statements anyway.
    static const std::vector<Source> liste{
        {u"local_ventes"_qs, u" WHERE synced = 0"_qs},
        {u"local_ventes"_qs, u" WHERE devis_id IS NOT NULL"_qs},
        {u"local_produits"_qs, u" WHERE synced = 0"_qs},
        {u"local_sessions"_qs, u" WHERE synced = 0"_qs},
        {u"local_mouvements_stock"_qs, u" WHERE synced = 0"_qs},
        {u"local_depenses"_qs, u" WHERE synced = 0"_qs},
        {u"local_produit_unites"_qs, u" WHERE synced = 0"_qs},
        {u"local_unites_a_supprimer"_qs, QString()},
        {u"local_recu_configs"_qs, u" WHERE synced = 0"_qs},
        {u"local_paiements_tiers"_qs, u" WHERE synced = 0"_qs},
        {u"local_tiers"_qs, u" WHERE synced = 0"_qs},
    };
    QStringList requetes;
    for (const Source &source : liste) {
        if (Tables::isRegistered(source.table))
            requetes << u"SELECT DISTINCT boutique_id FROM "_qs + source.table + source.condition;
    }
    return requetes;
}

} // namespace Kovalu::Local::EnAttente
