/*
 * Turns a table of text cells into products to import, giving a reason for each row set aside and
 * remarks on kept rows that were changed or look incomplete. It finds the heading row, matches
 * columns to fields by keywords, then goes through the data rows twice: once to learn which names
 * are shared by different products, once to decide on each row. The small readers take the text of
 * one cell and answer with nothing when it holds no usable value. The tables and patterns kept
 * between calls are only read; the rest of the state belongs to one call.
 */
#include "features/importation/analyse_import.h"

#include "features/importation/motifs.h"
#include "features/catalogue/catalogue.h"
#include "shared/amount_text.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

// Headings are sought in the first 10 rows only, which leaves room for title lines above them.
constexpr int kLignesEntete = 10;
// Shorter keywords must equal the whole title: as a prefix, "nom" would take "nombre" and "pa"
// would take "pays".
constexpr int kPrefixeMin = 5;
constexpr qsizetype kNomMax = 255;
constexpr qsizetype kCodeBarreMax = 100;

// Order matters twice. Within a field an earlier keyword wins, so a "Nom" column is preferred to a
// "Produit" column standing on its left; between fields, the earlier one chooses first. Keywords
// must be written as `normaliserTitre` leaves a title: lower case, no accents, spaces or
// punctuation, as "prixdachat" for "Prix d’achat".
TableChamps construireChampsProduits()
{
    const auto mots = [](const char *liste) { return QString::fromUtf8(liste).split(u' '); };
    return {
        {u"nom"_s, u"Nom"_s,
         mots("nom name nomduproduit nomproduit nomdelarticle nomarticle designation libelle libellearticle produit article productname "
              "itemname nomdelitem title titre product item intitule nomcommercial nomaffiche displayname")},
        {u"codeBarre"_s, u"Code-barres"_s,
         mots("codebarres codebarre codeabarres codeabarre barcode variantbarcode ean13 ean8 ean gtin upc codeean gencod gencode")},
        {u"prixVente"_s, u"Prix de vente"_s,
         mots("prixdevente prixvente listprice salesprice saleprice sellingprice retailprice regularprice variantprice prixdeventeunitaire "
              "prixventettc prixttc prixpublic prixclient pvttc pv prixunitaire unitprice pu prix tarif price")},
        {u"prixAchat"_s, u"Prix d’achat"_s,
         mots("cout standardprice cost costperitem prixdachat prixachat prixdachatht prixachatht coutunitaire prixderevient coutdachat "
              "coutmoyen purchaseprice purchasecost buyingprice supplyprice pmp cmup achat pa")},
        {u"categorie"_s, u"Rayon"_s,
         mots("categoriedeproduit categoriedarticle productcategory categid categorie categories category famille sousfamille rayon "
              "departement department collection groupe")},
        {u"stock"_s, u"Stock"_s,
         mots("quantiteenstock quantitedisponible qtyavailable quantityonhand quantityinstock onhand enstock instock currentquantity "
              "variantinventoryqty inventoryqty openingstock stockinitial stockdisponible stockactuel stock quantitereelle qtedisponible "
              "quantite qte qty quantity")},
        {u"stockAlerte"_s, u"Seuil d’alerte"_s,
         mots("stockalerte seuildalerte stockminimum stockmin minstock stockdesecurite lowstock lowstockalert reorderpoint reorderlevel "
              "seuilminimum seuil alerte")},
        {u"type"_s, u"Type"_s, mots("typedeproduit typedarticle detailedtype producttype type")},
        {u"reference"_s, u"Référence"_s,
         mots("referenceinterne reference internalreference defaultcode ref refarticle referencearticle sku codearticle codeproduit "
              "productcode itemcode")},
        {u"variante"_s, u"Variante"_s,
         mots("valeursdattributs valeursdesattributs valeursdattribut attributevalues productattributevalues "
              "producttemplateattributevalueids variante variant variantname option1value declinaison declinaisons")},
    };
}

QString titreNormalise(const QString &cellule)
{
    // Identifier columns get an empty title, which automatic matching skips; a forced choice can
    // still take them. For other paths only the part before the first slash counts:
    // "Catégorie/Nom" gives "categorie".
    const QString bas = cellule.trimmed().toLower();
    if (bas.endsWith(u"/id") || bas.endsWith(u"/.id") || bas == u"id")
        return {};
    const qsizetype barre = cellule.indexOf(u'/');
    return normaliserTitre(barre < 0 ? cellule : cellule.left(barre));
}

void prendre(Colonnes &c, QSet<int> &prises, const QString &cle, int index)
{
    // Marks the column as used, so that no second field takes it, and keeps the title as written
    // in the table. An untitled column at index 2 is called "Colonne 3".
    prises.insert(index);
    c.indices.insert(cle, index);
    const QString titre = index < c.entete.size() ? c.entete.at(index).trimmed() : QString();
    c.titres.insert(cle, titre.isEmpty() ? u"Colonne %1"_s.arg(index + 1) : titre);
}

// Equal numbers give equal texts; absent gives "".
QString texteCanonique(const std::optional<double> &v)
{
    // 17 significant digits are enough to keep two different doubles apart. "1 500" and "1500,0"
    // both read as 1500 and give "1500", so they count as the same price.
    return v ? QString::number(*v, 'g', 17) : QString();
}

} // namespace

const TableChamps &champsProduits()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const TableChamps champs = construireChampsProduits();
    return champs;
}

QString Colonnes::valeur(const QStringList &ligne, const QString &cle) const
{
    const auto it = indices.constFind(cle);
    // A row may have fewer cells than the heading: a missing cell reads as empty, just like a
    // field without a column.
    if (it == indices.cend() || *it >= ligne.size())
        return {};
    return ligne.at(*it).trimmed();
}

// Reduces a title to a-z and 0-9: "Prix d’achat (FCFA)" gives "prixdachatfcfa". An accented letter
// without a case below, such as "ñ", is dropped rather than replaced.
QString normaliserTitre(const QString &texte)
{
    QString sortie;
    sortie.reserve(texte.size());
    for (const QChar c : texte.toLower()) {
        switch (c.unicode()) {
        case u'à': case u'â': case u'ä': case u'á': sortie += u'a'; continue;
        case u'é': case u'è': case u'ê': case u'ë': sortie += u'e'; continue;
        case u'î': case u'ï': case u'í': sortie += u'i'; continue;
        case u'ô': case u'ö': case u'ó': sortie += u'o'; continue;
        case u'ù': case u'û': case u'ü': case u'ú': sortie += u'u'; continue;
        case u'ç': sortie += u'c'; continue;
        case u'œ': sortie += u"oe"; continue;
        case u'æ': sortie += u"ae"; continue;
        default: break;
        }
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            sortie += c;
    }
    return sortie;
}

QString cle(const QString &texte)
{
    // Key for comparing names: case, outer spaces and repeated inner spaces don't count, accents
    // do. "Café  Noir" equals "café noir" but not "cafe noir".
    return texte.simplified().toLower();
}

// Assigns columns in three rounds: forced choices, titles equal to a keyword, then titles starting
// with one. A column serves one field at most.
Colonnes reconnaitreColonnes(const QStringList &entete, const TableChamps &champs, const Forcees &forcees)
{
    Colonnes c;
    c.entete = entete;
    QStringList titres;
    for (const QString &cellule : entete)
        titres << titreNormalise(cellule);
    QSet<int> prises;
    QSet<QString> nommes;
    for (const auto &[champ, colonne] : forcees) {
        // Noted before the choice is checked: a field named with no column, or with an unusable
        // one, stays without a column instead of being matched by keyword.
        nommes.insert(champ);
        if (!colonne || *colonne < 0 || *colonne >= entete.size() || prises.contains(*colonne) || c.a(champ))
            continue;
        prendre(c, prises, champ, *colonne);
    }
    // All exact matches come before any prefix. With a single prefix round, Stock, which is listed
    // first, would take "Stock alerte" through its keyword "stock"; the exact round gives that
    // column to the alert threshold.
    for (const bool exact : {true, false}) {
        for (const Champ &champ : champs) {
            if (c.a(champ.cle) || nommes.contains(champ.cle))
                continue;
            bool trouve = false;
            for (const QString &mot : champ.motsCles) {
                if (!exact && mot.size() < kPrefixeMin)
                    continue;
                // Goes over all columns for one keyword before trying the next, so the rank of the
                // keyword outweighs the position of the column.
                for (int i = 0; i < titres.size() && !trouve; ++i) {
                    const QString &titre = titres.at(i);
                    if (prises.contains(i) || titre.isEmpty())
                        continue;
                    if (exact ? titre == mot : titre.startsWith(mot)) {
                        prendre(c, prises, champ.cle, i);
                        trouve = true;
                    }
                }
                if (trouve)
                    break;
            }
        }
    }
    return c;
}

// The heading is the first row in which a name column is recognised by keyword; forced choices
// play no part here. Returns -1 when there is none, as with an empty table.
int trouverEntete(const Table &table, const TableChamps &champs)
{
    const int n = std::min<int>(kLignesEntete, int(table.size()));
    for (int i = 0; i < n; ++i)
        if (reconnaitreColonnes(table[size_t(i)], champs).a(u"nom"_s))
            return i;
    return -1;
}

int ligneEntete(const Table &table, const TableChamps &champs, const std::optional<Forcees> &forcees)
{
    const int trouvee = trouverEntete(table, champs);
    if (trouvee >= 0)
        return trouvee;
    // With forced choices, titles that match nothing are acceptable: the first row then serves as
    // the heading. An empty table still gives -1.
    return forcees && !table.empty() ? 0 : -1;
}

std::pair<int, Colonnes> enteteEtColonnes(const Table &table, const TableChamps &champs,
                                          const std::optional<Forcees> &forcees, const QString &message)
{
    const int entete = ligneEntete(table, champs, forcees);
    if (entete < 0)
        throw EnteteIntrouvable(message);
    // The columns are matched again on the chosen row, this time with the forced choices, which
    // the search above did not use.
    return {entete, reconnaitreColonnes(table[size_t(entete)], champs, forcees.value_or(Forcees()))};
}

bool ligneVide(const QStringList &ligne)
{
    // A row without any cell counts as blank too, since `all_of` is true on an empty range.
    return std::all_of(ligne.cbegin(), ligne.cend(), [](const QString &c) { return c.trimmed().isEmpty(); });
}

// Halves go away from zero. With two decimals 3.14159 becomes 314.159, then 314, then 3.14; with
// none, -2.5 becomes -3.
double arrondir(double valeur, int decimales)
{
    const double facteur = std::pow(10.0, decimales);
    return std::round(valeur * facteur) / facteur;
}

// Reads a number written in French or English style, with or without a currency. Gives nothing for
// text that is empty, is not a number or reaches `kNombreMax` in size. `montant` settles the one
// doubtful form, a single group after a point: "1.500" is 1500 as an amount and 1.5 otherwise.
std::optional<double> lireNombre(const QString &texte, bool montant)
{
    static const QRegularExpression monnaie = motifEcma(u"f\\s*cfa|xof|cfa|€|\\$"_s, true);
    static const QRegularExpression milliersVirgule(u"^-?\\d{1,3}(,\\d{3})+$"_s);
    static const QRegularExpression milliersPoint(u"^-?\\d{1,3}(\\.\\d{3})+$"_s);
    static const QRegularExpression milliersPointStrict(u"^-?\\d{1,3}(\\.\\d{3}){2,}$"_s);
    static const QRegularExpression decimal(u"^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"_s);

    QString t = texte;
    t.remove(monnaie);
    // Spaces go wherever they stand, since they may separate thousands. This comes before the test
    // for a final F: "1 500 F" becomes "1500F", then "1500".
    t.removeIf([](QChar c) { return c.isSpace() || c == QChar(0xFEFF) || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009); });
    if (t.endsWith(u'f') || t.endsWith(u'F'))
        t.chop(1);
    if (t.isEmpty())
        return std::nullopt;
    bool negatif = false;
    // Parentheses mark a negative number, as in accounts: "(1 500)" gives -1500.
    if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
        t = t.mid(1, t.size() - 2);
        negatif = true;
    }
    const qsizetype virgule = t.lastIndexOf(u',');
    const qsizetype point = t.lastIndexOf(u'.');
    if (virgule >= 0 && point >= 0) {
        // When both signs appear, the last one is the decimal mark: "1.234,56" and "1,234.56" both
        // give 1234.56.
        if (point < virgule) {
            t.remove(u'.');
            t.replace(u',', u'.');
        } else {
            t.remove(u',');
        }
    } else if (virgule >= 0) {
        // A comma alone separates thousands only if exactly three digits follow each one: "1,500"
        // gives 1500, while "1,5" gives 1.5.
        if (milliersVirgule.match(t).hasMatch())
            t.remove(u',');
        else
            t.replace(u',', u'.');
    } else if (point >= 0) {
        // For an amount, one group of three digits is enough to read points as thousands;
        // otherwise two are needed, so "1.500.000" is 1500000 either way.
        if ((montant ? milliersPoint : milliersPointStrict).match(t).hasMatch())
            t.remove(u'.');
    }
    if (!decimal.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) >= kNombreMax)
        return std::nullopt;
    return negatif ? -v : v;
}

bool blancAuMilieu(const QString &texte)
{
    // Outer spaces are ignored: " 123 " gives false, "12 34" gives true.
    const QString t = texte.trimmed();
    return std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isSpace(); });
}

QString nomLisible(const QString &texte)
{
    QString nom;
    nom.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        // Marks that steer the direction of text are invisible: left in, they would make two names
        // that look the same compare as different.
        const bool direction =
            u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (c.category() == QChar::Other_Control) {
            // Tabs and line breaks become a space so that the words around them stay apart; other
            // control characters are dropped.
            if (c.isSpace())
                nom += u' ';
        } else if (!direction) {
            nom += c;
        }
    }
    return nom.trimmed();
}

std::optional<QString> lireCodeBarre(const QString &texte)
{
    static const QRegularExpression chiffres(u"^\\d+$"_s);
    static const QRegularExpression nombre(u"^[\\d.]+([eE][+-]?\\d+)?$"_s);
    const QString t = texte.trimmed();
    // "0" and "false" count as no code. A code with a space inside is refused, not joined up.
    if (t.isEmpty() || t == u"0" || t.compare(u"false", Qt::CaseInsensitive) == 0 || blancAuMilieu(t))
        return std::nullopt;
    // Plain digits are returned as written, which keeps leading zeros: "0123" stays "0123". Codes
    // containing other characters also leave here unchanged.
    if (chiffres.match(t).hasMatch() || !nombre.match(t).hasMatch())
        return t;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // What remains looks like a decimal or scientific number, such as "6.5E+3", which ends as
    // "6500". A value that isn't whole, or that reaches 1e18, stays as text; below that limit the
    // conversion to `qint64` cannot overflow.
    if (!ok || !std::isfinite(v) || v != std::floor(v) || v >= 1e18)
        return t;
    return QString::number(qint64(v));
}

// Splits a category path and drops the general roots at its head: "All / Saleable / Boissons /
// Jus" gives Boissons, Jus. Empty parts are skipped and each part is cut to 100 characters.
QStringList lireCheminCategorie(const QString &texte)
{
    static const QSet<QString> racines{u"all"_s, u"tous"_s, u"toutes"_s, u"saleable"_s, u"vendable"_s,
                                       u"toutes les categories"_s, u"all products"_s, u"tous les produits"_s};
    QStringList chemin;
    for (const QString &partie : texte.split(u'/')) {
        const QString t = nomLisible(partie);
        if (!t.isEmpty())
            chemin << t.left(100);
    }
    // Only the head is stripped, so the same word further down the path is kept. A path made of
    // roots alone ends empty, which means no category.
    while (!chemin.isEmpty() && racines.contains(chemin.first().toLower().replace(u'é', u'e')))
        chemin.removeFirst();
    return chemin;
}

std::optional<QString> lireVariante(const QString &texte)
{
    QStringList valeurs;
    for (const QString &partie : texte.split(u',')) {
        if (partie.trimmed().isEmpty())
            continue;
        // Drops the attribute's name and keeps its value: "Taille: L, Couleur: Rouge" gives "L ·
        // Rouge". A name with nothing after the colon adds nothing.
        const qsizetype deuxPoints = partie.indexOf(u':');
        const QString v = nomLisible(deuxPoints < 0 ? partie : partie.mid(deuxPoints + 1));
        if (!v.isEmpty())
            valeurs << v;
    }
    if (valeurs.isEmpty())
        return std::nullopt;
    return valeurs.join(u" · "_s);
}

// Every data row that isn't blank gives one entry, either a product or a reason, in table order.
// Throws `EnteteIntrouvable` when no heading row can be settled.
AnalyseImport<ProduitImporte> analyserProduits(const Table &table, const QSet<QString> &codesExistants,
                                               const std::optional<Forcees> &forcees, const QStringList &nomsExistants)
{
    const auto [entete, colonnes] = enteteEtColonnes(
        table, champsProduits(), forcees,
        u"Pas de colonne « Nom » trouvée. La première ligne du fichier doit donner le titre de chaque colonne (Nom, Prix de vente, Stock…)."_s);
    AnalyseImport<ProduitImporte> analyse{colonnes, {}};
    // Forced choices can leave the name without a column; no row can then be judged, and the
    // result carries the columns alone.
    if (!colonnes.a(u"nom"_s))
        return analyse;

    const bool avecReference = colonnes.a(u"reference"_s);
    // What both passes need from a row. One function computes it, so that the identities of the
    // first pass agree with those of the second.
    struct Valeurs {
        QString nomBrut;
        std::optional<QString> variante;
        QString nom;
        QString identite;
        QString cleReference;
        QString prixTexte;
        QString cleChemin;
        QStringList chemin;
    };
    const auto valeurs = [&](const QStringList &ligne) {
        Valeurs v;
        v.nomBrut = nomLisible(colonnes.valeur(ligne, u"nom"_s));
        v.variante = lireVariante(colonnes.valeur(ligne, u"variante"_s));
        v.nom = v.variante ? Catalogue::nomVariante(v.nomBrut, *v.variante) : v.nomBrut;
        v.chemin = lireCheminCategorie(colonnes.valeur(ligne, u"categorie"_s));
        v.cleReference = cle(nomLisible(colonnes.valeur(ligne, u"reference"_s)));
        v.prixTexte = texteCanonique(lireNombre(colonnes.valeur(ligne, u"prixVente"_s), true));
        v.cleChemin = cle(v.chemin.join(u'/'));
        // Two rows with the same identity are one product. With a reference column it combines
        // name, reference, price and path, as in "savon|s1|500|hygiène"; without one the name
        // alone decides, so "Savon" at 500 and "Savon" at 700 are duplicates.
        v.identite = avecReference ? cle(v.nom) + u'|' + v.cleReference + u'|' + v.prixTexte + u'|' + v.cleChemin : cle(v.nom);
        return v;
    };

    // Distinct identities of each name, with what tells them apart.
    struct Identites {
        // The three lists run in parallel: position j describes the same product in each. Each
        // identity is entered once, so repeated rows don't distort the counts made below.
        QSet<QString> vues;
        QStringList references;
        QStringList prix;
        QStringList chemins;
    };
    QHash<QString, Identites> parNom;
    // A full pass before any decision: the first row of a shared name needs its suffix as much as
    // the second, and only the whole table shows that the name is shared.
    for (size_t i = size_t(entete) + 1; i < table.size(); ++i) {
        const Valeurs v = valeurs(table[i]);
        const QString k = cle(v.nom);
        if (k.isEmpty())
            continue;
        Identites &ids = parNom[k];
        if (ids.vues.contains(v.identite))
            continue;
        ids.vues.insert(v.identite);
        ids.references << v.cleReference;
        ids.prix << v.prixTexte;
        ids.chemins << v.cleChemin;
    }

    QSet<QString> nomsDeLaBoutique;
    for (const QString &nom : nomsExistants)
        nomsDeLaBoutique.insert(cle(nom));
    // These maps lead from an identity, a final name or a barcode to the number of the row that
    // kept it, for the messages.
    QHash<QString, int> identitesRetenues;
    QHash<QString, int> nomsRetenus;
    QHash<QString, int> codesRetenus;

    for (size_t i = size_t(entete) + 1; i < table.size(); ++i) {
        const QStringList &ligne = table[i];
        // Rows are numbered from 1, heading included: index 4 is row 5.
        const int n = int(i) + 1;
        Valeurs v = valeurs(ligne);
        // Only records the row; each caller has to `continue` itself.
        const auto ecarter = [&](const QString &raison) {
            analyse.lignes.push_back({.numero = n, .valeur = std::nullopt, .raison = raison, .remarque = std::nullopt});
        };
        if (v.nomBrut.isEmpty()) {
            // Blank rows leave no trace; a row with other cells filled is reported.
            if (!ligneVide(ligne))
                ecarter(u"Nom manquant"_s);
            continue;
        }
        if (const auto r = identitesRetenues.constFind(v.identite); r != identitesRetenues.cend()) {
            ecarter(avecReference ? u"En double (même nom, référence, prix et rayon qu’à la ligne %1)"_s.arg(*r)
                                  : u"En double (même nom qu’à la ligne %1)"_s.arg(*r));
            continue;
        }
        QStringList remarques;
        QString nom = v.nom;
        const Identites &ids = parNom[cle(v.nom)];
        // Several products share this name, so something that sets this one apart is added to it.
        // "Savon" with references S1 and S2 becomes "Savon (S1)" and "Savon (S2)".
        if (ids.vues.size() > 1) {
            // Cleaned as the name is: it becomes part of it.
            const QString reference = nomLisible(colonnes.valeur(ligne, u"reference"_s));
            const auto prix = lireNombre(colonnes.valeur(ligne, u"prixVente"_s), true);
            const QString dernier = v.chemin.isEmpty() ? QString() : v.chemin.last();
            // A value found once among the distinct products of this name is enough to single one
            // out.
            const auto seul = [](const QStringList &liste, const QString &valeur) { return liste.count(valeur) == 1; };
            // Counts the products having both this reference and this path. The current one is
            // included, so 1 means that the pair is unique.
            int memesDeux = 0;
            for (qsizetype j = 0; j < ids.references.size(); ++j)
                memesDeux += ids.references[j] == v.cleReference && ids.chemins[j] == v.cleChemin;
            QString suffixe;
            QString mots;
            // Tried in order: reference, price, last category, then reference and category
            // together. Failing these, the price is added even if others share it; without a price
            // the name stays as it is, and the test on kept names below sets later rows aside.
            if (!reference.isEmpty() && seul(ids.references, v.cleReference)) {
                suffixe = reference;
                mots = u"référence ajoutée"_s;
            } else if (prix && seul(ids.prix, v.prixTexte)) {
                suffixe = Shared::AmountText::texteEcran(*prix, true);
                mots = u"prix ajouté"_s;
            } else if (!dernier.isEmpty() && seul(ids.chemins, v.cleChemin)) {
                suffixe = dernier;
                mots = u"rayon ajouté"_s;
            } else if (!reference.isEmpty() && !dernier.isEmpty() && memesDeux == 1) {
                suffixe = reference + u" · "_s + dernier;
                mots = u"référence et rayon ajoutés"_s;
            } else if (prix) {
                suffixe = Shared::AmountText::texteEcran(*prix, true);
                mots = u"prix ajouté"_s;
            }
            if (!suffixe.isEmpty()) {
                nom += u" ("_s + suffixe + u')';
                remarques << u"même nom qu’un autre produit : "_s + mots;
            }
        }
        // Tested here because the suffix counts towards the length.
        if (nom.size() > kNomMax) {
            ecarter(u"Nom trop long"_s);
            continue;
        }
        // From here on the final name is compared, suffix included: different identities can still
        // end up with the same one.
        const QString k = cle(nom);
        if (nomsDeLaBoutique.contains(k)) {
            ecarter(u"Déjà dans vos produits"_s);
            continue;
        }
        if (const auto r = nomsRetenus.constFind(k); r != nomsRetenus.cend()) {
            ecarter(u"En double (même nom qu’à la ligne %1)"_s.arg(*r));
            continue;
        }
        const QString celluleCode = colonnes.valeur(ligne, u"codeBarre"_s);
        std::optional<QString> code = lireCodeBarre(celluleCode);
        if (blancAuMilieu(celluleCode))
            remarques << u"code-barres « %1 » illisible, retiré"_s.arg(celluleCode);
        if (code && code->size() > kCodeBarreMax) {
            remarques << u"code-barres trop long, retiré"_s;
            code.reset();
        }
        // A code the shop already has sets the whole row aside, whereas a code repeated within the
        // table, handled next, only costs the later row its code.
        if (code && codesExistants.contains(*code)) {
            ecarter(u"Code-barres %1 déjà dans vos produits"_s.arg(*code));
            continue;
        }
        if (code) {
            if (const auto r = codesRetenus.constFind(*code); r != codesRetenus.cend()) {
                remarques << u"code-barres déjà à la ligne %1, retiré"_s.arg(*r);
                code.reset();
            }
        }
        const QString celluleVente = colonnes.valeur(ligne, u"prixVente"_s);
        const QString celluleAchat = colonnes.valeur(ligne, u"prixAchat"_s);
        const auto vente = lireNombre(celluleVente, true);
        const auto achat = lireNombre(celluleAchat, true);
        if (!celluleAchat.isEmpty() && !achat)
            remarques << u"prix d'achat « %1 » illisible, mis à 0"_s.arg(celluleAchat);
        // An unreadable sale price stops the row, while an unreadable purchase price becomes 0
        // with a remark. An empty or zero sale price is accepted and noted.
        if (!celluleVente.isEmpty() && !vente) {
            ecarter(u"Prix de vente illisible : « %1 »"_s.arg(celluleVente));
            continue;
        }
        if ((vente && *vente < 0) || (achat && *achat < 0)) {
            ecarter(u"Prix négatif"_s);
            continue;
        }
        if (!vente || *vente == 0)
            remarques << u"sans prix de vente"_s;
        // Normalised before the search, so "Prestation de service" counts as a service as well.
        const bool service = normaliserTitre(colonnes.valeur(ligne, u"type"_s)).contains(u"service");
        const QString celluleStock = colonnes.valeur(ligne, u"stock"_s);
        const auto stockLu = lireNombre(celluleStock);
        if (!celluleStock.isEmpty() && !stockLu)
            remarques << u"stock « %1 » illisible, mis à 0"_s.arg(celluleStock);
        // Rounded before the sign is tested: -0.4 becomes 0 without a remark, while -3 is set to 0
        // with one.
        qint64 stock = stockLu ? qint64(arrondir(*stockLu)) : 0;
        if (stock < 0) {
            remarques << u"stock négatif (%1) mis à 0"_s.arg(stock);
            stock = 0;
        }
        std::optional<qint64> alerte;
        // A threshold that is missing, unreadable or negative leaves the alert empty, without a
        // remark.
        if (const auto a = lireNombre(colonnes.valeur(ligne, u"stockAlerte"_s)); a && arrondir(*a) >= 0)
            alerte = qint64(arrondir(*a));

        // Recorded only once nothing can set the row aside any more: a refused row must not make a
        // later, valid one look like a duplicate.
        identitesRetenues.insert(v.identite, n);
        nomsRetenus.insert(k, n);
        if (code)
            codesRetenus.insert(*code, n);
        // A service has no stock tracking and a stock of 0, whatever its cell says. `rayon` is the
        // last part of the path, "Jus" for "Boissons/Jus", while `chemin` keeps all of it;
        // `nomModele` is filled for variants only, with the name before the variant was added.
        ProduitImporte produit{
            .nom = nom,
            .codeBarre = code,
            .prixVente = arrondir(vente.value_or(0), 2),
            .prixAchat = arrondir(achat.value_or(0), 2),
            .rayon = v.chemin.isEmpty() ? std::nullopt : std::optional<QString>(v.chemin.last()),
            .chemin = v.chemin,
            .stock = service ? 0 : stock,
            .stockAlerte = alerte,
            .suiviStock = !service,
            .nomModele = v.variante ? std::optional<QString>(v.nomBrut) : std::nullopt,
            .variante = v.variante,
        };
        analyse.lignes.push_back({.numero = n,
                                  .valeur = std::move(produit),
                                  .raison = std::nullopt,
                                  .remarque = remarques.isEmpty() ? std::nullopt : std::optional<QString>(remarques.join(u", "_s))});
    }
    return analyse;
}

} // namespace Kovalu::Importation
