#include "data/local/local_recu_config.h"

#include "data/local/tables_ii.h"

namespace Kovalu::Local {

LocalRecuConfig LocalRecuConfig::lire(const LecteurLigne &l)
{
    return {
        .boutiqueId = l.texte(u"boutique_id"_qs),
        .nomBoutique = l.texte(u"nom_boutique"_qs),
        .adresse = l.texte(u"adresse"_qs),
        .telephone = l.texte(u"telephone"_qs),
        .entete = l.texte(u"entete"_qs),
        .piedMessage = l.texte(u"pied_message"_qs),
        .afficherLogo = l.booleen(u"afficher_logo"_qs),
        .afficherVendeur = l.booleen(u"afficher_vendeur"_qs),
        .couleurPrincipale = l.texteNullable(u"couleur_principale"_qs),
        .couleurSecondaire = l.texteNullable(u"couleur_secondaire"_qs),
        .updatedAt = l.instant(u"updated_at"_qs),
        .synced = l.booleen(u"synced"_qs),
    };
}

ColonnesPosees LocalRecuConfig::colonnes() const
{
    ColonnesPosees c;
    poserValeur(c, 0, boutiqueId);
    poserValeur(c, 1, nomBoutique);
    poserValeur(c, 2, adresse);
    poserValeur(c, 3, telephone);
    poserValeur(c, 4, entete);
    poserValeur(c, 5, piedMessage);
    poserValeur(c, 6, afficherLogo);
    poserValeur(c, 7, afficherVendeur);
    poserValeur(c, 8, couleurPrincipale);
    poserValeur(c, 9, couleurSecondaire);
    poserValeur(c, 10, updatedAt);
    poserValeur(c, 11, synced);
    return c;
}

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

LocalRecuConfigsCompanion LocalRecuConfigsCompanion::insert(QString boutiqueId)
{
    LocalRecuConfigsCompanion c;
    c.boutiqueId = std::move(boutiqueId);
    return c;
}

ColonnesPosees LocalRecuConfigsCompanion::colonnes() const
{
    ColonnesPosees c;
    poser(c, 0, boutiqueId);
    poser(c, 1, nomBoutique);
    poser(c, 2, adresse);
    poser(c, 3, telephone);
    poser(c, 4, entete);
    poser(c, 5, piedMessage);
    poser(c, 6, afficherLogo);
    poser(c, 7, afficherVendeur);
    poser(c, 8, couleurPrincipale);
    poser(c, 9, couleurSecondaire);
    poser(c, 10, updatedAt);
    poser(c, 11, synced);
    return c;
}

QString LocalRecuConfigsCompanion::toString() const
{
    return texteEnregistrement(u"LocalRecuConfigsCompanion"_qs, Tables::localRecuConfigs(), colonnes(), true);
}

} // namespace Kovalu::Local
