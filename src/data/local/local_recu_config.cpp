/*
 * Converts the receipt settings of a shop between their row, a complete record and a partial
 * record. The shop's id identifies the settings, so there is no separate id column. lire() and the
 * two colonnes() methods share one set of column names, which must be kept in step by hand.
 * Partial records come from toCompanion(), which copies a whole configuration, or from insert(),
 * which starts with the shop alone.
 */
#include "data/local/local_recu_config.h"

#include "data/local/tables.h"

namespace Kovalu::Local {

LocalRecuConfig LocalRecuConfig::lire(const Sql::Row &l)
{
    return {
        .boutiqueId = l.text("boutique_id"),
        .nomBoutique = l.text("nom_boutique"),
        .adresse = l.text("adresse"),
        .telephone = l.text("telephone"),
        .entete = l.text("entete"),
        .piedMessage = l.text("pied_message"),
        .afficherLogo = l.boolean("afficher_logo"),
        .afficherVendeur = l.boolean("afficher_vendeur"),
        .couleurPrincipale = l.get<std::optional<QString>>("couleur_principale"),
        .couleurSecondaire = l.get<std::optional<QString>>("couleur_secondaire"),
        .updatedAt = l.instant("updated_at"),
        .synced = l.boolean("synced"),
    };
}

Sql::ColumnMap LocalRecuConfig::colonnes() const
{
    Sql::ColumnMap c;
    poserValeur(c, u"boutique_id"_qs, boutiqueId);
    poserValeur(c, u"nom_boutique"_qs, nomBoutique);
    poserValeur(c, u"adresse"_qs, adresse);
    poserValeur(c, u"telephone"_qs, telephone);
    poserValeur(c, u"entete"_qs, entete);
    poserValeur(c, u"pied_message"_qs, piedMessage);
    poserValeur(c, u"afficher_logo"_qs, afficherLogo);
    poserValeur(c, u"afficher_vendeur"_qs, afficherVendeur);
    poserValeur(c, u"couleur_principale"_qs, couleurPrincipale);
    poserValeur(c, u"couleur_secondaire"_qs, couleurSecondaire);
    poserValeur(c, u"updated_at"_qs, updatedAt);
    poserValeur(c, u"synced"_qs, synced);
    return c;
}

// The texts and switches are set even when empty or false, so switching off afficherLogo does
// reach the write. The flag `n` has a say just over the two colours, when they are empty.
LocalRecuConfigsCompanion LocalRecuConfig::toCompanion(bool n) const
{
    LocalRecuConfigsCompanion c;
    c.boutiqueId = boutiqueId;
    c.nomBoutique = nomBoutique;
    c.adresse = adresse;
    c.telephone = telephone;
    c.entete = entete;
    c.piedMessage = piedMessage;
    c.afficherLogo = afficherLogo;
    c.afficherVendeur = afficherVendeur;
    c.couleurPrincipale = champNullable(couleurPrincipale, n);
    c.couleurSecondaire = champNullable(couleurSecondaire, n);
    c.updatedAt = updatedAt;
    c.synced = synced;
    return c;
}

QString LocalRecuConfig::toString() const
{
    return texteEnregistrement(u"LocalRecuConfig"_qs, Tables::localRecuConfigs(), colonnes(), false);
}

// One column out of twelve is set. The thank-you message and the two display switches that default
// to true in LocalRecuConfig are not copied in, so the companion leaves them unset.
LocalRecuConfigsCompanion LocalRecuConfigsCompanion::insert(QString boutiqueId)
{
    LocalRecuConfigsCompanion c;
    c.boutiqueId = std::move(boutiqueId);
    return c;
}

// A field counts once it has been assigned, whatever its value: insert() followed by afficherLogo
// = false gives two entries, boutique_id and afficher_logo.
Sql::ColumnMap LocalRecuConfigsCompanion::colonnes() const
{
    Sql::ColumnMap c;
    c.add(u"boutique_id"_qs, boutiqueId);
    c.add(u"nom_boutique"_qs, nomBoutique);
    c.add(u"adresse"_qs, adresse);
    c.add(u"telephone"_qs, telephone);
    c.add(u"entete"_qs, entete);
    c.add(u"pied_message"_qs, piedMessage);
    c.add(u"afficher_logo"_qs, afficherLogo);
    c.add(u"afficher_vendeur"_qs, afficherVendeur);
    c.add(u"couleur_principale"_qs, couleurPrincipale);
    c.add(u"couleur_secondaire"_qs, couleurSecondaire);
    c.add(u"updated_at"_qs, updatedAt);
    c.add(u"synced"_qs, synced);
    return c;
}

QString LocalRecuConfigsCompanion::toString() const
{
    return texteEnregistrement(u"LocalRecuConfigsCompanion"_qs, Tables::localRecuConfigs(), colonnes(), true);
}

} // namespace Kovalu::Local
