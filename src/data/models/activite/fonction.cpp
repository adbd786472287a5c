/*
 * Gives each optional feature its storage key and its French screen texts, and finds a feature
 * back from a key. All texts sit in one constant table indexed by the enum value, so the text
 * getters are plain array reads. The reverse lookup walks the list of features and compares keys,
 * so it depends on the same table.
 */
#include "data/models/activite/fonction.h"

namespace Kovalu::Models::Activite {

namespace {

// Plain pointers to UTF-16 literals let the table be constexpr; a QString is built at each call.
// Rows must keep the enum's order: credits reads row 0, taillesCouleurs row 4. A member inserted
// without its row at the same place shifts the texts of those after it.
struct Description {
    const char16_t *cle;
    const char16_t *libelle;
    const char16_t *description;
};

// Indexed by Fonction::Valeur.
constexpr Description kDescriptions[] = {
    {u"credits", u"Vente à crédit", u"Clients qui paient plus tard, relances WhatsApp"},
    {u"devis", u"Devis et factures", u"Préparer un prix sans vendre"},
    {u"fidelite", u"Fidélité des clients", u"Carte ou points pour les habitués"},
    {u"imei", u"Téléphones avec IMEI", u"Suivre chaque appareil par son numéro"},
    {u"tailles_couleurs", u"Tailles et couleurs", u"Vêtements, chaussures, pagnes"},
    {u"arrivages", u"Arrivages fournisseurs", u"Commandes et livraisons"},
    {u"inventaire", u"Compter le stock", u"Inventaire et écarts"},
    {u"transferts", u"Transferts entre boutiques", u"Envoyer du stock à une autre boutique"},
    {u"tables", u"Service à table", u"Plan de salle, serveurs sur leur téléphone, écran cuisine"},
    {u"prix_grossiste", u"Prix grossiste", u"Je vends aussi en gros : un prix grossiste par article"},
    {u"prix_revendeur", u"Prix revendeur", u"Je vends aux revendeurs : un prix revendeur par article"},
};

} // namespace

QString Fonction::cle() const
{
    return QString::fromUtf16(kDescriptions[_valeur].cle);
}

QString Fonction::libelle() const
{
    return QString::fromUtf16(kDescriptions[_valeur].libelle);
}

QString Fonction::description() const
{
    return QString::fromUtf16(kDescriptions[_valeur].description);
}

std::optional<Fonction> Fonction::depuisCle(const QString &cle)
{
    // Exact, case-sensitive match: "imei" is found at the fourth step, "IMEI" gives nothing.
    for (Fonction f : toutes()) {
        if (f.cle() == cle)
            return f;
    }
    return std::nullopt;
}

QList<Fonction> Fonction::toutes()
{
    QList<Fonction> liste;
    // Needs enumerators that run without gaps from credits to prixRevendeur. A member added after
    // prixRevendeur stays out of this list, and so out of depuisCle, until the bound moves.
    for (int i = credits; i <= prixRevendeur; ++i)
        liste.append(static_cast<Valeur>(i));
    return liste;
}

} // namespace Kovalu::Models::Activite
