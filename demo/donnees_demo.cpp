/*
 * Fills a contract server with one restaurant and one retail shop, then composes the lines shown
 * at start. In both shops the order is the same: the shop first, then its accounts, its shelves,
 * and the products that name those shelves by id. These links are plain strings, so a mistyped id
 * compiles without complaint. The accounts and the printed sign-in lines read the same constants
 * of comptes_demo.h, which keeps what is shown equal to what was seeded. The code holds no state
 * of its own: everything goes into the two servers passed by reference.
 */
#include "demo/donnees_demo.h"

#include "demo/comptes_demo.h"

#include <QJsonArray>
#include <QJsonObject>

namespace Kovalu::Demo {

namespace {

using Models::CategorieModelLite;
using Models::ConditionnementModel;
using Models::ProduitModelLite;
using Models::ProduitUniteModel;

// A token nobody can guess: random on each start, or the same again from a saved state's seed.
QString nouveauJeton()
{
    // Drawn three times in a start: the restaurant's owner, the shop's owner, then the cashier.
    // With a data file, main sows the saved seed before any account exists; keep the number and
    // order of these draws stable, so that each account finds its own token again after a restart.
    return QStringLiteral("demo-") + Testing::ContractServer::aleatoire();
}

// For text with accents: the literals are UTF-8, where "é" takes two bytes, and fromLatin1 would
// make two wrong characters of it. The product and shelf ids below are plain ASCII, so fromLatin1
// is enough for them.
QString texte(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Runs from the shop to what depends on it; the option group comes last because it names two
// dishes by id.
void peuplerRestaurant(Testing::ContractServer &serveur, Testing::ServeurRestaurant &restaurant)
{
    const QString maquis = texte(kRestaurantId);
    serveur.ajouterBoutique(maquis, texte(kRestaurantNom));
    serveur.detaillerBoutique(maquis, {{QStringLiteral("metier"), QStringLiteral("RESTAURANT")},
                                       {QStringLiteral("type_commerce"), QStringLiteral("Maquis")},
                                       {QStringLiteral("fonctions"), QJsonArray{QStringLiteral("tables")}}});
    serveur.ajouterUtilisateur({.id = QStringLiteral("demo-restaurateur"),
                                .nom = texte(kRestaurateurNom),
                                .role = QStringLiteral("OWNER"),
                                .jeton = nouveauJeton(),
                                .boutiques = {maquis},
                                .email = texte(kRestaurateurEmail),
                                .motDePasse = texte(kRestaurateurMotDePasse)});

    // Each shelf names its post, so that the drinks go to the bar's slip and the dishes to the kitchen's.
    serveur.ajouterCategorie(maquis, {.id = QStringLiteral("demo-cat-plats"), .nom = QStringLiteral("Plats"),
                                      .poste = QStringLiteral("CUISINE")});
    // The "-maquis" ending keeps this id apart from the retail shop's own drinks shelf,
    // "demo-cat-boissons", on the same server. The two mineral waters are told apart the same way.
    serveur.ajouterCategorie(maquis, {.id = QStringLiteral("demo-cat-boissons-maquis"), .nom = QStringLiteral("Boissons"),
                                      .poste = QStringLiteral("BAR")});
    // Dishes are cooked to order: no stock followed.
    const auto plat = [&](const char *id, const char *nom, double prix, const char *categorie) {
        // The purchase price is set at 40% of the selling price: a dish at 3500 costs 1400. The
        // stock fields keep their defaults, since suiviStock is false.
        return ProduitModelLite{.id = QString::fromLatin1(id),
                                .nom = texte(nom),
                                .prixAchatMoyen = prix * 0.4,
                                .prixVenteSuggere = prix,
                                .categorieId = QString::fromLatin1(categorie),
                                .suiviStock = false};
    };
    // The braced list lives until the loop ends, so the references to its temporary products stay
    // valid. The last argument of each must be one of the two shelf ids added above.
    for (const auto &p : {plat("demo-poulet", "Poulet braisé", 3500, "demo-cat-plats"),
                          plat("demo-poisson", "Poisson braisé", 4000, "demo-cat-plats"),
                          plat("demo-garba", "Garba", 1000, "demo-cat-plats"),
                          plat("demo-alloco", "Alloco", 1000, "demo-cat-plats"),
                          plat("demo-attieke", "Attiéké", 500, "demo-cat-plats"),
                          plat("demo-bissap-verre", "Bissap", 500, "demo-cat-boissons-maquis"),
                          plat("demo-flag", "Bière Flag 65 cl", 1000, "demo-cat-boissons-maquis"),
                          plat("demo-eau-maquis", "Eau minérale 1,5 L", 500, "demo-cat-boissons-maquis")})
        serveur.ajouterProduit(maquis, p);

    // One counter runs through both zones, so no two tables share a rank: the room's six take 0 to
    // 5, the terrace's three take 6 to 8.
    int ordre = 0;
    for (int n = 1; n <= 6; ++n)
        restaurant.ajouterTable(maquis, {.id = QStringLiteral("demo-table-%1").arg(n), .nom = QString::number(n),
                                         .zone = QStringLiteral("Salle"), .ordre = ordre++});
    for (int n = 1; n <= 3; ++n)
        restaurant.ajouterTable(maquis, {.id = QStringLiteral("demo-terrasse-%1").arg(n),
                                         .nom = QStringLiteral("Terrasse %1").arg(n), .zone = QStringLiteral("Terrasse"),
                                         .ordre = ordre++});
    // A minimum and a maximum of 1 mean exactly one side dish for each dish concerned. Only the
    // two grilled dishes listed in produit_ids carry the group; these ids must match those given
    // to plat above.
    restaurant.ajouterGroupe(maquis, QJsonObject{
        {"id", "demo-groupe-accompagnement"},
        {"nom", "Accompagnement"},
        {"choix_min", 1},
        {"choix_max", 1},
        {"options", QJsonArray{QJsonObject{{"id", "demo-option-attieke"}, {"nom", "Attiéké"}, {"prix", 0}},
                              QJsonObject{{"id", "demo-option-alloco"}, {"nom", "Alloco"}, {"prix", 500}}}},
        {"produit_ids", QJsonArray{"demo-poulet", "demo-poisson"}}});
}

} // namespace

// Meant for a fresh server, once: main calls it while the server is still closed and before the
// replay, since the saved requests act on the shops and accounts created here.
void peupler(Testing::ContractServer &serveur, Testing::ServeurRestaurant &restaurant)
{
    peuplerRestaurant(serveur, restaurant);

    const QString boutique = texte(kBoutiqueId);
    serveur.ajouterBoutique(boutique, texte(kBoutiqueNom));
    // A shop of a known trade: without one, the owner is first asked what the shop does.
    serveur.detaillerBoutique(boutique, {{QStringLiteral("metier"), QStringLiteral("BOUTIQUE")},
                                         {QStringLiteral("type_commerce"), QStringLiteral("Téléphonie")}});
    serveur.ajouterUtilisateur({.id = QStringLiteral("demo-proprietaire"),
                                .nom = texte(kProprietaireNom),
                                .role = QStringLiteral("OWNER"),
                                .jeton = nouveauJeton(),
                                .boutiques = {boutique},
                                .email = texte(kProprietaireEmail),
                                .motDePasse = texte(kProprietaireMotDePasse)});
    // Signs in by telephone and code, so email and motDePasse stay unset, the reverse of the two
    // owners. The role the server receives is MANAGER, though the printed lines say "caissier".
    serveur.ajouterUtilisateur({.id = QStringLiteral("demo-caissier"),
                                .nom = texte(kCaissierNom),
                                .role = QStringLiteral("MANAGER"),
                                .jeton = nouveauJeton(),
                                .boutiques = {boutique},
                                .telephone = texte(kCaissierTelephone),
                                .codePin = texte(kCaissierCode)});

    // No poste here, unlike the restaurant's shelves: nothing in this shop goes to a kitchen or
    // bar slip.
    const QList<CategorieModelLite> categories{
        {.id = QStringLiteral("demo-cat-epicerie"), .nom = QStringLiteral("Épicerie")},
        {.id = QStringLiteral("demo-cat-boissons"), .nom = QStringLiteral("Boissons")},
        {.id = QStringLiteral("demo-cat-hygiene"), .nom = QStringLiteral("Hygiène")},
        {.id = QStringLiteral("demo-cat-telephonie"), .nom = QStringLiteral("Téléphonie")},
    };
    for (const auto &categorie : categories)
        serveur.ajouterCategorie(boutique, categorie);

    // The purchase price is 80% of the selling price: rice sold at 4500 costs 3600. The alert
    // threshold is 5 for every product, and only the telephone, with 3 in stock, starts below it.
    const auto produit = [&](const char *id, const char *nom, double prix, int stock, const char *categorie) {
        return ProduitModelLite{.id = QString::fromLatin1(id),
                                .nom = texte(nom),
                                .prixAchatMoyen = prix * 0.8,
                                .prixVenteSuggere = prix,
                                .stockActuel = stock,
                                .stockAlerte = 5,
                                .categorieId = QString::fromLatin1(categorie)};
    };
    // Three entries are completed by position further down: 1 is the oil, 3 the milk, 11 the
    // telephone. Add new products at the end, or update these indexes; an insertion higher up
    // would give the barcode, the carton or the serial numbers to another product.
    QList<ProduitModelLite> produits{
        produit("demo-riz", "Riz parfumé 5 kg", 4500, 30, "demo-cat-epicerie"),
        produit("demo-huile", "Huile végétale 1 L", 1500, 40, "demo-cat-epicerie"),
        produit("demo-sucre", "Sucre en morceaux 1 kg", 900, 25, "demo-cat-epicerie"),
        produit("demo-lait", "Lait concentré sucré 397 g", 600, 96, "demo-cat-epicerie"),
        produit("demo-spaghetti", "Spaghetti 500 g", 500, 60, "demo-cat-epicerie"),
        produit("demo-tomate", "Tomate concentrée 70 g", 150, 120, "demo-cat-epicerie"),
        produit("demo-cafe", "Café soluble 50 g", 1200, 18, "demo-cat-epicerie"),
        produit("demo-eau", "Eau minérale 1,5 L", 400, 48, "demo-cat-boissons"),
        produit("demo-jus", "Jus de bissap 1 L", 1000, 12, "demo-cat-boissons"),
        produit("demo-savon", "Savon de Marseille 300 g", 350, 50, "demo-cat-hygiene"),
        produit("demo-piles", "Piles AA (lot de 4)", 1000, 20, "demo-cat-telephonie"),
        produit("demo-telephone", "Téléphone Itel A70", 55000, 3, "demo-cat-telephonie"),
    };
    produits[1].codeBarre = QStringLiteral("6180001234568");
    // Sold by the tin as well as by the carton: a retail product has its base unit.
    produits[3].unite = QStringLiteral("boîte");
    // A carton holds 48 tins and has its own price and barcode. At 27000 it undercuts 48 single
    // tins at 600, which come to 28800, and the 96 tins in stock make two full cartons.
    produits[3].conditionnements = {
        ConditionnementModel{.id = QStringLiteral("demo-lait-carton"), .nom = QStringLiteral("Carton de 48"), .facteur = 48,
                             .prixVente = 27000, .codeBarre = QStringLiteral("6180006543214")}};
    // Sold unit by unit, each with its number: the stock of 3 given above must equal the count of
    // units added below. The products reach the server only after this last change by index.
    produits[11].gereParSerie = true;
    for (const auto &p : produits)
        serveur.ajouterProduit(boutique, p);

    // One number for each telephone in stock; add or remove one here and the stock in the product
    // list must follow.
    const QStringList imei{QStringLiteral("356938035643809"), QStringLiteral("356938035643817"),
                           QStringLiteral("356938035643825")};
    for (const QString &numero : imei) {
        // The unit's id ends with the last three digits of its number, here 809, 817 and 825. A
        // further number must differ in those digits, or two units would share an id. The unit
        // carries its shop and product itself, as ajouterUnite takes no separate shop argument.
        serveur.ajouterUnite({.id = QStringLiteral("demo-unite-") + numero.right(3),
                              .boutiqueId = boutique,
                              .produitId = QStringLiteral("demo-telephone"),
                              .numeroSerie = numero,
                              .statut = QString::fromLatin1(ProduitUniteModel::kDisponible),
                              .dateCreation = QStringLiteral("2026-01-05T08:00:00Z")});
    }
}

QStringList presentation(const QUrl &adresse, const QString &fichier, int rejouees)
{
    // An empty file name chooses the in-memory sentence, and rejouees is then ignored.
    const QString garde = fichier.isEmpty()
                              ? QStringLiteral("Tout reste en mémoire et se perd à l’arrêt.")
                              : QStringLiteral("Ce qu’il reçoit est gardé dans %1 (%2 opérations reprises).").arg(fichier).arg(rejouees);
    // Prints the address it is given. main passes the server's own baseUrl and not the requested
    // port, because a request for port 0 says nothing of where to connect.
    return {
        QStringLiteral("kovalu-demo-server : serveur de démonstration, pour le développement uniquement ; ce n’est pas "
                       "un serveur pour de vraies boutiques. ") + garde,
        QStringLiteral("Écoute sur ") + adresse.toString() + QStringLiteral("/api/v1"),
        QStringLiteral("Comptes de démonstration (boutique « %1 ») :").arg(texte(kBoutiqueNom)),
        QStringLiteral("  propriétaire %1 : e-mail %2, mot de passe %3")
            .arg(texte(kProprietaireNom), texte(kProprietaireEmail), texte(kProprietaireMotDePasse)),
        QStringLiteral("  caissier %1 : téléphone %2, code %3")
            .arg(texte(kCaissierNom), texte(kCaissierTelephone), texte(kCaissierCode)),
        QStringLiteral("Restaurant « %1 » :").arg(texte(kRestaurantNom)),
        QStringLiteral("  propriétaire %1 : e-mail %2, mot de passe %3")
            .arg(texte(kRestaurateurNom), texte(kRestaurateurEmail), texte(kRestaurateurMotDePasse)),
    };
}

} // namespace Kovalu::Demo
