/*
 * Turns pasted text into rows of text cells, trying the strictest reading first: a Markdown table,
 * then delimited lines given to lireCsv, then a free list read line by line. lireTexteColle sets
 * that order, and a reading that does not recognise its format leaves the lines to the next one.
 * The free-list readers work by subtraction: they cut the shelf, stock, telephone or amount out of
 * a line and take the name from what is left, so the order of the cuts is part of the result.
 * Cells stay as text; no number is converted here.
 */
#include "features/importation/texte_colle.h"

#include "features/importation/motifs.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

const QRegularExpression &motifPuce()
{
    // The blank after the marker is required: "1. Riz" loses its number, while "1.5 L Eau" keeps
    // it.
    static const QRegularExpression m = motifEcma(u"^\\s*(?:[-*•·▪►✓✔]+|\\d{1,3}[.)]|\\(\\d{1,3}\\))\\s+"_s);
    return m;
}

// The amount's run never ends on blanks: the blanks after it belong to the "\s*" alone, so that a
// digit followed by a long run of blanks is tried once, not once per split between the two.
const QRegularExpression &motifMontant()
{
    // Group 1 is the number, which may hold ordinary and no-break blanks, dots and commas: "12 500
    // F" gives "12 500". The final word boundary keeps "12 Fanta" from being read as twelve
    // francs.
    static const QRegularExpression m =
        motifEcma(u"(\\d(?:[\\s\u00A0\u202F]*[\\d.,])*)\\s*(?:f\\s*cfa|fcfa|cfa|xof|francs?|f)\\b"_s, true);
    return m;
}

// A line of a free list holds one product or one person: what lies beyond is not read, so that
// no pattern ever runs over more than this.
constexpr qsizetype kLigneMax = 1000;

QString bornee(const QString &ligne)
{
    return ligne.size() > kLigneMax ? ligne.left(kLigneMax) : ligne;
}

// The heading pattern may borrow up to two leading blanks for its shortest title; more of them
// only make it try every split of the run.
QString pourSection(const QString &ligne)
{
    static const QRegularExpression debut = motifEcma(u"^\\s*"_s);
    const qsizetype blancs = debut.match(ligne).capturedLength();
    return blancs > 2 ? ligne.mid(blancs - 2) : ligne;
}

QString sansMarques(QString ligne)
{
    ligne.remove(motifPuce());
    ligne.remove(u'*');
    ligne.remove(u'_');
    ligne.remove(u'`');
    return ligne;
}

// Replaces the match by a space and gives its first non-empty capture among `groupes`.
QString extraire(QString &ligne, const QRegularExpressionMatch &m, std::initializer_list<int> groupes)
{
    QString valeur;
    for (const int g : groupes) {
        if (m.capturedLength(g) > 0) {
            valeur = m.captured(g);
            break;
        }
    }
    // The positions come from the match, so `ligne` must be the very text that was matched,
    // unchanged since. The space keeps the words on both sides from merging.
    ligne.replace(m.capturedStart(), m.capturedLength(), u" "_s);
    return valeur;
}

QString nomFinal(QString reste)
{
    // Cuts the separator left hanging once the price is gone: "Riz (4500 F)" leaves "Riz (", which
    // becomes "Riz". Anchored at the end, it spares the hyphen of "Coca-Cola".
    static const QRegularExpression finDeNom = motifEcma(u"\\s*[:=\\-–—|,;(]+\\s*$"_s);
    reste.remove(finDeNom);
    return reste.simplified();
}

bool memeRangee(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

QString nettoyerCellule(const QString &cellule)
{
    static const QRegularExpression lien(u"\\[([^\\]]*)\\]\\([^)]*\\)"_s);
    static const QRegularExpression saut(u"<br\\s*/?>"_s, QRegularExpression::CaseInsensitiveOption);
    QString t = cellule.trimmed();
    t.replace(lien, u"\\1"_s);
    t.remove(u"**"_s);
    t.remove(u"__"_s);
    t.remove(u'`');
    t.replace(saut, u" "_s);
    // Removing the marks can bare new blanks, or a lone dash as in "**-**", hence a second trim
    // and the empty-value test only now.
    t = t.trimmed();
    if (t == u"-" || t == u"—" || t == u"–" || t.compare(u"n/a", Qt::CaseInsensitive) == 0)
        return {};
    return t;
}

QStringList cellulesMarkdown(const QString &ligne)
{
    QString t = ligne.trimmed();
    // The outer pipes are optional; left in place, they would add an empty cell at each end and
    // shift the columns.
    if (t.startsWith(u'|'))
        t.remove(0, 1);
    if (t.endsWith(u'|') && !t.endsWith(u"\\|"))
        t.chop(1);
    QStringList cellules;
    QString cellule;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // An escaped pipe becomes a plain one in the cell, and the index skips it so that it does
        // not close the cell.
        if (t.at(i) == u'\\' && i + 1 < t.size() && t.at(i + 1) == u'|') {
            cellule += u'|';
            ++i;
        } else if (t.at(i) == u'|') {
            cellules << nettoyerCellule(cellule);
            cellule.clear();
        } else {
            cellule += t.at(i);
        }
    }
    cellules << nettoyerCellule(cellule);
    return cellules;
}

std::optional<Table> tableauMarkdown(const QStringList &lignes)
{
    static const QRegularExpression separation =
        motifEcma(u"^\\s*\\|?\\s*:?-{2,}:?\\s*(\\|\\s*:?-{2,}:?\\s*)*\\|?\\s*$"_s);
    QStringList tableau;
    for (const QString &l : lignes)
        if (l.contains(u'|') && !l.trimmed().isEmpty())
            tableau << l;
    if (tableau.size() < 2)
        return std::nullopt;
    Table table;
    for (const QString &l : tableau) {
        // The dashed row is skipped wherever it stands but is not required: two different piped
        // lines with some content make a table.
        if (separation.match(l).hasMatch())
            continue;
        QStringList cellules = cellulesMarkdown(l);
        if (std::all_of(cellules.cbegin(), cellules.cend(), [](const QString &c) { return c.isEmpty(); }))
            continue;
        // The first kept row serves as the header; a later row equal to it apart from case is that
        // header repeated, as when an answer comes in several tables.
        if (!table.empty() && memeRangee(cellules, table.front()))
            continue;
        table.push_back(std::move(cellules));
    }
    if (table.size() < 2)
        return std::nullopt;
    return table;
}

bool ressembleCsv(const QStringList &lignes)
{
    if (lignes.isEmpty())
        return false;
    for (const QChar candidat : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        const qsizetype n = lignes.first().split(candidat).size();
        if (n < 2)
            continue;
        int egales = 0;
        for (const QString &l : lignes)
            egales += l.split(candidat).size() == n;
        // Commas also occur in sentences, so they need three fields or more and the same count on
        // every line: "Coca 33 cl : 500 F, stock 48" splits in two and stays a free line.
        if (candidat == u',' && (n < 3 || egales != lignes.size()))
            continue;
        // Four fifths of the lines must agree, in whole numbers: 4 of 5 passes (40 >= 40), 3 of 4
        // does not (30 < 32).
        if (egales * 10 >= lignes.size() * 8)
            return true;
    }
    return false;
}

Table listeProduits(const QStringList &lignes)
{
    static const QRegularExpression section =
        motifEcma(u"^\\s*#{1,6}\\s*(.+?)\\s*:?\\s*$|^\\s*([^\\d:]{2,40}?)\\s*:\\s*$"_s);
    static const QRegularExpression rayon = motifEcma(u"\\[([^\\]]+)\\]|rayon\\s*[:=]\\s*([^,;]+)"_s, true);
    static const QRegularExpression stockMot = motifEcma(
        u"(?:stock|qt[ée]?|quantit[ée]|reste|dispo(?:nible)?)\\s*[:=]?\\s*(\\d{1,3}(?:\\.\\d{3})+(?![\\d.,])|\\d+)"_s, true);
    static const QRegularExpression stockFois = motifEcma(u"(?:^|\\s)[x×]\\s*(\\d+)\\b"_s, true);
    static const QRegularExpression stockUnites =
        motifEcma(u"\\b(\\d+)\\s*(?:pcs|pi[eè]ces?|unit[ée]s?|cartons?|paquets?|sacs?)\\b"_s, true);
    static const QRegularExpression prixFinal = motifEcma(u"^(.*?)(?:\\s*[:=\\-–—|]\\s*|\\s+)(\\d[\\d\\s.,]*)\\s*$"_s);

    Table table{{u"Nom"_s, u"Prix de vente"_s, u"Stock"_s, u"Rayon"_s}};
    QString rayonCourant;
    for (const QString &entiere : lignes) {
        const QString brute = bornee(entiere);
        // A line with an amount is a product even if it looks like a heading, such as "# Coca 500
        // F". The shelf set here holds for the lines that follow, until the next heading.
        if (const auto titre = section.match(pourSection(brute)); titre.hasMatch() && !motifMontant().match(brute).hasMatch()) {
            QString nom = titre.capturedLength(1) > 0 ? titre.captured(1) : titre.captured(2);
            nom.remove(u'*');
            nom.remove(u'_');
            nom.remove(u'#');
            rayonCourant = nom.trimmed();
            continue;
        }
        QString ligne = sansMarques(brute);
        QString rayonLigne;
        if (const auto m = rayon.match(ligne); m.hasMatch())
            rayonLigne = extraire(ligne, m, {1, 2}).trimmed();
        QString stock;
        // The patterns go from the explicit to the loose and the first hit ends the search: "Eau 6
        // pcs stock 40" gives 40 and keeps "6 pcs" in the name. The stock is cut before the price
        // is sought; otherwise "Riz 4500 stock 12" would end in 12 and prixFinal would take that
        // as the price.
        for (const QRegularExpression *motif : {&stockMot, &stockFois, &stockUnites}) {
            if (const auto m = motif->match(ligne); m.hasMatch()) {
                stock = extraire(ligne, m, {1}).remove(u'.');
                break;
            }
        }
        QString prix;
        QString reste;
        if (const auto m = motifMontant().match(ligne); m.hasMatch()) {
            prix = m.captured(1).trimmed();
            reste = ligne.left(m.capturedStart());
        } else if (const auto f = prixFinal.match(ligne.trimmed()); f.hasMatch()) {
            // No currency word here: a number that closes the line is the price, so "Savon 350"
            // gives 350.
            prix = f.captured(2).trimmed();
            reste = f.captured(1);
        } else {
            reste = ligne;
        }
        const QString nom = nomFinal(reste);
        if (nom.isEmpty())
            continue;
        // A shelf named on the line wins over the heading, for that line alone.
        table.push_back({nom, prix, stock, rayonLigne.isEmpty() ? rayonCourant : rayonLigne});
    }
    return table;
}

Table listeContacts(const QStringList &lignes)
{
    static const QRegularExpression numero = motifEcma(u"(\\+?\\d[\\d\\s.\\-]{6,}\\d)"_s);
    static const QRegularExpression client = motifEcma(u"\\bclient"_s, true);
    static const QRegularExpression motsCles =
        motifEcma(u"\\b(?:fournisseur|client|doit|dette|t[ée]l(?:[ée]phone)?)\\b\\s*:?"_s, true);
    static const QRegularExpression separateurs(u"[:=\\-–—|,;()]+"_s);

    Table table{{u"Nom"_s, u"Téléphone"_s, u"Type"_s, u"Dette"_s}};
    for (const QString &brute : lignes) {
        QString ligne = sansMarques(bornee(brute));
        QString telephone;
        // The telephone goes first because an amount may span commas and blanks: in "Awa
        // 0701020304, 500 F" the number would otherwise run into the 500.
        if (const auto m = numero.match(ligne); m.hasMatch()) {
            const QString trouve = m.captured(1);
            // The pattern counts blanks, dots and hyphens too, so the digits are counted apart: "1
            // 250 000" has nine characters but seven digits, and stays in the line for the amount
            // search.
            if (std::count_if(trouve.cbegin(), trouve.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }) >= 8)
                telephone = extraire(ligne, m, {1}).trimmed();
        }
        QString dette;
        if (const auto m = motifMontant().match(ligne); m.hasMatch()) {
            dette = extraire(ligne, m, {1}).trimmed();
            if (dette.endsWith(u'.') || dette.endsWith(u','))
                dette.chop(1);
        }
        QString type;
        // Read before motsCles erases these words. The supplier wins when both occur, and the type
        // stays empty when neither does.
        if (ligne.contains(u"fournisseur", Qt::CaseInsensitive))
            type = u"Fournisseur"_s;
        else if (client.match(ligne).hasMatch())
            type = u"Client"_s;
        ligne.replace(motsCles, u" "_s);
        ligne.replace(separateurs, u" "_s);
        // The name is all that remains, from both sides of the amount: "Awa 07 01 02 03 04 doit 12
        // 500 F" comes down to "Awa".
        const QString nom = ligne.simplified();
        if (nom.isEmpty())
            continue;
        table.push_back({nom, telephone, type, dette});
    }
    return table;
}

Table lireTexteColle(const QString &texte, bool produits)
{
    QString unifie = texte;
    // The pair is replaced first; with the lone "\r" replaced before it, a Windows line end would
    // become two line feeds.
    unifie.replace(u"\r\n"_s, u"\n"_s);
    unifie.replace(u'\r', u'\n');
    QStringList lignes;
    for (const QString &l : unifie.split(u'\n'))
        if (!l.trimmed().startsWith(u"```"))
            lignes << l;
    // Pipes are tested first, since the cells of a table may themselves hold commas or semicolons.
    if (auto tableau = tableauMarkdown(lignes))
        return std::move(*tableau);
    QStringList pleines;
    for (const QString &l : lignes)
        if (!l.trimmed().isEmpty())
            pleines << l;
    if (pleines.isEmpty())
        return {};
    if (ressembleCsv(pleines))
        return lireCsv(pleines.join(u'\n'));
    return produits ? listeProduits(pleines) : listeContacts(pleines);
}

// Asks for the format that tableauMarkdown reads, with blank cells for missing values, so an
// answer pasted back takes the first reading of lireTexteColle.
QString consigne(bool produits)
{
    const QStringList lignes = produits
        ? QStringList{
              u"Tu es un assistant qui prépare l'import de produits dans Kovalu, une application de caisse."_s,
              QString(),
              u"Transforme la liste de produits que je te donne ci-dessous en UN SEUL tableau Markdown, avec exactement ces colonnes, dans cet ordre :"_s,
              QString(),
              u"| Nom | Prix de vente | Prix d'achat | Stock | Rayon | Code-barres | Variante |"_s,
              QString(),
              u"Règles :"_s,
              u"1. Une ligne par produit. Garde le nom tel que je l'écris (corrige seulement les fautes évidentes), avec le format ou le poids s'il est donné (ex. « Riz parfumé 5 kg »)."_s,
              u"2. Prix et stock : chiffres seuls, sans espace, sans « F », « FCFA » ni point des milliers (ex. 4500). Prix en francs CFA."_s,
              u"3. Si une information manque, laisse la case vide. N'invente jamais un prix, un stock ou un code-barres."_s,
              u"4. Rayon : reprends celui que je donne ; sinon, choisis un rayon simple et courant (Boissons, Épicerie, Hygiène, Entretien, Boulangerie, Téléphones…)."_s,
              u"5. Si un même produit existe en plusieurs tailles ou couleurs, fais une ligne par variante : même Nom, et la taille ou la couleur dans la colonne Variante (ex. « L · Rouge »)."_s,
              u"6. Ne mets pas deux fois le même produit."_s,
              u"7. Réponds uniquement avec le tableau, sans phrase avant ni après."_s,
              QString(),
              u"Voici ma liste :"_s,
          }
        : QStringList{
              u"Tu es un assistant qui prépare l'import de clients et de fournisseurs dans Kovalu, une application de caisse."_s,
              QString(),
              u"Transforme la liste que je te donne ci-dessous en UN SEUL tableau Markdown, avec exactement ces colonnes, dans cet ordre :"_s,
              QString(),
              u"| Nom | Téléphone | Type | Dette |"_s,
              QString(),
              u"Règles :"_s,
              u"1. Une ligne par personne ou entreprise. Garde le nom tel que je l'écris."_s,
              u"2. Téléphone : le numéro tel quel (ex. 00 00 00 00 00) ; vide s'il n'est pas donné."_s,
              u"3. Type : « Client » ou « Fournisseur ». Si ce n'est pas dit, mets « Client »."_s,
              u"4. Dette : ce que le client me doit encore, ou ce que je dois encore au fournisseur, en chiffres seuls sans espace ni « F » (ex. 12500). Vide si rien n'est dû. N'invente jamais un montant."_s,
              u"5. Ne mets pas deux fois la même personne."_s,
              u"6. Réponds uniquement avec le tableau, sans phrase avant ni après."_s,
              QString(),
              u"Voici ma liste :"_s,
          };
    return lignes.join(u'\n') + u'\n';
}

// The samples are inputs that the readers above accept: the free product line gives "Coca 33 cl",
// 500 and 48.
QString indicationCollage(bool produits)
{
    const QStringList lignes = produits
        ? QStringList{u"| Nom | Prix de vente | Stock | Rayon |"_s, u"| Coca-Cola 33 cl | 500 | 48 | Boissons |"_s, QString(),
                      u"ou en vrac :"_s, u"Coca 33 cl : 500 F, stock 48"_s}
        : QStringList{u"| Nom | Téléphone | Type | Dette |"_s, u"| Maman Exemple | 00 00 00 00 00 | Client | 12500 |"_s, QString(),
                      u"ou en vrac :"_s, u"Maman Exemple 00 00 00 00 00 doit 12 500 F"_s};
    return lignes.join(u'\n');
}

} // namespace Kovalu::Importation
