// The restaurant's paper: the kitchen slip's layout, its split between the tickets and the bar
// printer with what each failure gives back, the quick sale's kitchen ticket, the bill and the
// wrapping of long texts.
#include "core/storage/secure_storage_service.h"
#include "features/restaurant/bons.h"
#include "shared/impression/saved_printer.h"
#include "shared/impression/texte_ticket.h"
#include "support/fake_clock.h"
#include "support/fake_printer_transport.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {
namespace {

using Shared::Impression::AlignementTicket;
using Shared::Impression::LigneThermique;

// A fixed moment, so the times on the paper can be compared literally: the slips print it as
// "12:05" and the bill as "15/03/2024 12:05". It carries no time zone, so it is local time and
// reads the same on each machine.
const QDateTime kMidi = QDateTime(QDate(2024, 3, 15), QTime(12, 5));
// The two rules span the 32 columns of the paper: '=' frames the dishes of a kitchen slip, '-' the
// articles of a bill. The bill test also searches the printed lines for kTiret to find the
// articles, so it has to equal the printed rule character for character.
const QString kEgal(32, u'=');
const QString kTiret(32, u'-');

// A line of order c1, the id commande() gives too, already sent to the kitchen. Price, product and
// the offered flag are left as the struct has them; the bill tests set those on the result.
Local::LocalLigneCommande plat(const QString &id, const QString &nom, const QString &poste = u"CUISINE"_s,
                               qint64 quantite = 1, const QString &note = {}, const QString &options = {})
{
    Local::LocalLigneCommande l;
    l.id = id;
    l.commandeId = u"c1"_s;
    l.nom = nom;
    l.poste = poste;
    l.quantite = quantite;
    l.note = note;
    l.optionsJson = options;
    l.statut = u"EN_CUISINE"_s;
    return l;
}

// The order's own lines stay empty by default: lignesBonCuisine and imprimerBon take the lines to
// print as a separate argument and the tests give them the order for its heading. With 0 covers
// and an empty waiter the heading keeps the time alone.
CommandeAvecLignes commande(qint64 couverts, const QString &serveur, std::vector<Local::LocalLigneCommande> lignes = {})
{
    Local::LocalCommandeTable c;
    c.id = u"c1"_s;
    c.couverts = couverts;
    c.serveurNom = serveur;
    return CommandeAvecLignes(c, std::move(lignes));
}

// Gives one string per paper line, a feed included, so an index in the result is also the index in
// the source list; the tests rely on this to go back from a text to its bold flag. Bold and
// alignment are lost here and have to be checked on the LigneThermique itself.
QStringList textes(const QList<LigneThermique> &lignes)
{
    QStringList t;
    for (const LigneThermique &l : lignes)
        t << (l.saut ? u"<saut>"_s : l.texte);
    return t;
}

// Goes through the writer of the application, so the tests hold no hand-written form of the stored
// options. The names come as UTF-8 literals because they carry accents ("Braisé").
QString options(std::initializer_list<const char *> noms)
{
    QList<Remote::OptionChoisie> liste;
    for (const char *nom : noms)
        liste.append({.groupe = u"Cuisson"_s, .nom = QString::fromUtf8(nom)});
    return Remote::OptionChoisie::ecrire(liste);
}

TEST(BonCuisine, Layout)
{
    const QString longNom = u"Poulet braisé à l'attiéké garni de légumes"_s;
    struct Cas {
        const char *nom;
        // The lines handed to the slip, which are not those held by `commande`.
        std::vector<Local::LocalLigneCommande> lignes;
        CommandeAvecLignes commande;
        bool reimpression;
        QStringList attendu;
    };
    // Wrapping example from the second case: "2 x Poulet braisé à l'attiéké" takes 29 columns and
    // " garni" would bring it to 35, so the rest goes to a new line, indented by the 4 columns of
    // "2 x ". Options and notes have a 5-column mark, which leaves 27 for their text: the long
    // hyphenated word, having no space to break at, is cut after its 27th character.
    const std::vector<Cas> cas{
        {"no cover and no waiter: the time alone",
         {plat(u"l1"_s, u"Garba"_s)}, commande(0, {}), false,
         {u"TABLE 12"_s, u"12:05"_s, kEgal, u"-- CUISINE --"_s, u"1 x Garba"_s, kEgal}},
        {"a reprint, covers and waiter, options and a note, each whole within 32 columns",
         {plat(u"l1"_s, longNom, u"CUISINE"_s, 2, u"Sans piment, bien cuit, servi très chaud svp"_s,
               options({"Bien cuit", "Frites de banane plantain en plus"}))},
         commande(4, u"Koffi"_s), true,
         {u"TABLE 12"_s, u"* REIMPRESSION *"_s, u"12:05 · 4 couv. · Koffi"_s, kEgal, u"-- CUISINE --"_s,
          u"2 x Poulet braisé à l'attiéké"_s, u"    garni de légumes"_s, u"   + Bien cuit"_s,
          u"   + Frites de banane plantain"_s, u"     en plus"_s, u"   > Sans piment, bien cuit,"_s,
          u"     servi très chaud svp"_s, kEgal}},
        {"a note of any length goes on line after line, a word too long for one cut at the width",
         {plat(u"l1"_s, u"Attiéké"_s, u"CUISINE"_s, 1,
               u"Poisson bien grillé sans arêtes, sauce à part, pour un enfant allergique aux arachides"_s),
          plat(u"l2"_s, u"Jus"_s, u"CUISINE"_s, 1, u"Gingembre-citron-menthe-sans-sucre-ajouté"_s)},
         commande(0, {}), false,
         {u"TABLE 12"_s, u"12:05"_s, kEgal, u"-- CUISINE --"_s, u"1 x Attiéké"_s, u"   > Poisson bien grillé sans"_s,
          u"     arêtes, sauce à part, pour"_s, u"     un enfant allergique aux"_s, u"     arachides"_s, u"1 x Jus"_s,
          u"   > Gingembre-citron-menthe-san"_s, u"     s-sucre-ajouté"_s, kEgal}},
        {"kitchen before bar whatever the order given; another station is left out",
         {plat(u"l1"_s, u"Bière"_s, u"BAR"_s), plat(u"l2"_s, u"Alloco"_s), plat(u"l3"_s, u"Glace"_s, u"DESSERT"_s)},
         commande(1, u"Awa"_s), false,
         {u"TABLE 12"_s, u"12:05 · 1 couv. · Awa"_s, kEgal, u"-- CUISINE --"_s, u"1 x Alloco"_s, u"-- BAR --"_s,
          u"1 x Bière"_s, kEgal}},
    };
    for (const Cas &c : cas) {
        const QList<LigneThermique> bon = lignesBonCuisine(c.lignes, c.commande, c.reimpression, u"Table 12"_s, kMidi);
        QStringList imprimables;
        // Both sides go through texteImprimable, so the comparison and the width check bear on the
        // text as converted for the printer, whatever the conversion does to accents or to the
        // length.
        for (const QString &t : textes(bon))
            imprimables << Shared::Impression::texteImprimable(t);
        QStringList attendu;
        for (const QString &t : c.attendu)
            attendu << Shared::Impression::texteImprimable(t);
        EXPECT_EQ(imprimables, attendu) << c.nom;
        for (const QString &t : imprimables)
            EXPECT_LE(t.size(), 32) << c.nom << ": " << t.toStdString();
        // Bold and alignment are read on the original lines, since textes() drops them. The title
        // is the first line; the reprint mark, when there is one, comes right under it at index 1,
        // before the time.
        EXPECT_TRUE(bon.front().gras && bon.front().align == AlignementTicket::Centre) << c.nom;
        if (c.reimpression)
            EXPECT_TRUE(bon.at(1).gras && bon.at(1).align == AlignementTicket::Centre) << c.nom;
    }
}

// The words printed under a mark, the marks and the indents left out.
QStringList motsImprimes(const QStringList &lignes, const QStringList &marques)
{
    QStringList mots;
    // Each line is a copy, so removing its mark leaves the caller's list as it was.
    for (QString ligne : lignes) {
        for (const QString &marque : marques) {
            if (ligne.startsWith(marque))
                ligne = ligne.mid(marque.size());
        }
        // Skipping the empty parts is what drops the indent. "2 x Poulet braisé" then "    garni"
        // with the mark "2 x " give Poulet, braisé, garni. A word cut over two lines would give
        // two entries and no longer match the words of the source text.
        mots << ligne.split(u' ', Qt::SkipEmptyParts);
    }
    return mots;
}

// A long dish or option is printed whole, on as many lines as it needs: every line within 32
// columns, each word whole on one of them, the continuation under the first word. The quick
// sale's kitchen ticket prints its dishes the same way.
TEST(BonCuisine, ALongDishOrOptionWrapsWithItsWordsWhole)
{
    const QString plat70 = u"Poulet braisé mariné au citron vert, attiéké frais et alloco bien mûrs"_s;
    const QString option70 = u"sans piment, sauce à part, oignons frits en plus et citron vert à côté"_s;
    // The length is asserted because the line counts below depend on it: with 5 columns taken by
    // the mark or the indent, two lines hold at most 27 + 1 + 27 = 55 characters of the text, so
    // 70 need at least three.
    ASSERT_EQ(plat70.size(), 70);
    ASSERT_EQ(option70.size(), 70);
    // A quantity of 12 makes the prefix "12 x " five columns wide, as wide as "   + ", so the dish
    // and the option are both expected to continue after five spaces.
    const QList<LigneThermique> bon =
        lignesBonCuisine({plat(u"l1"_s, plat70, u"CUISINE"_s, 12, {}, options({option70.toUtf8().constData()}))},
                         commande(0, {}), false, u"Table 12"_s, kMidi);
    // The 4 lines dropped at the top are the title, the time, the rule and the station heading;
    // the fifth one taken off the count is the closing rule.
    const QStringList lignes = textes(bon).mid(4, textes(bon).size() - 5); // between the heading and the rule
    for (const QString &l : lignes)
        EXPECT_LE(Shared::Impression::texteImprimable(l).size(), 32) << l.toStdString();
    // The first line with the option mark splits the block: the dish before it, the option from it
    // on. The assertion that follows guarantees at least two dish lines, so front() is valid and
    // the check of the continuation lines has something to run on.
    const qsizetype debutOption =
        std::find_if(lignes.begin(), lignes.end(), [](const QString &l) { return l.startsWith(u"   + "_s); }) - lignes.begin();
    ASSERT_GT(debutOption, 1) << "the dish takes more than one line";
    const QStringList lignesPlat = lignes.mid(0, debutOption);
    const QStringList lignesOption = lignes.mid(debutOption);
    EXPECT_GT(lignesOption.size(), 2);
    EXPECT_TRUE(lignesPlat.front().startsWith(u"12 x Poulet"_s));
    // Five spaces and then something else: the indent is exactly the width of the prefix, neither
    // less nor more.
    for (const QString &suite : lignesPlat.mid(1))
        EXPECT_TRUE(suite.startsWith(u"     "_s) && suite.at(5) != u' ') << suite.toStdString();
    for (const QString &suite : lignesOption.mid(1))
        EXPECT_TRUE(suite.startsWith(u"     "_s) && suite.at(5) != u' ') << suite.toStdString();
    EXPECT_EQ(motsImprimes(lignesPlat, {u"12 x "_s}), Shared::Impression::texteImprimable(plat70).split(u' '));
    EXPECT_EQ(motsImprimes(lignesOption, {u"   + "_s}), Shared::Impression::texteImprimable(option70).split(u' '));
    // The 4 lines skipped above are added back to find the same line in `bon`. The dish is bold on
    // its continuation lines too, the option on none.
    for (qsizetype i = 0; i < lignes.size(); ++i)
        EXPECT_EQ(bon.at(4 + i).gras, i < debutOption) << lignes.at(i).toStdString() << ": the dish in bold";

    const QStringList rapide = textes(lignesBonVenteRapide({{plat70, 2}}, 17, u"SUR_PLACE"_s, kMidi));
    // The quick sale's ticket has no station heading, so only 3 lines come before the dishes
    // (number, time, rule), and the closing rule after them.
    const QStringList platRapide = rapide.mid(3, rapide.size() - 4);
    EXPECT_GT(platRapide.size(), 2);
    for (const QString &l : platRapide)
        EXPECT_LE(Shared::Impression::texteImprimable(l).size(), 32) << l.toStdString();
    EXPECT_EQ(motsImprimes(platRapide, {u"2 x "_s}), Shared::Impression::texteImprimable(plat70).split(u' '));
}

// A real ThermalPrintService set on a fake printer transport, a fake secure storage and a fake
// clock. The printer settings are written through the same `store` the service reads, which is how
// a printer saved here becomes the one a slip goes to. Tests steer the transport (`codes` for the
// failures) and read `envois` to see what came out.
class ImpressionBon : public ::testing::Test {
protected:
    std::shared_ptr<Testing::FakePrinterTransport> transport = std::make_shared<Testing::FakePrinterTransport>();
    std::shared_ptr<Testing::FakeSecureStorage> magasin = std::make_shared<Testing::FakeSecureStorage>();
    std::shared_ptr<Core::SecureStorageService> store = std::make_shared<Core::SecureStorageService>(magasin);
    std::shared_ptr<Testing::FakeClock> horloge = std::make_shared<Testing::FakeClock>();
    // Built from the three members above it. Members are initialised in the order of their
    // declaration, so this one has to stay after transport, store and horloge.
    std::shared_ptr<Shared::Impression::ThermalPrintService> service =
        std::make_shared<Shared::Impression::ThermalPrintService>(transport, store, horloge);

    // Both printers are announced by the system but only the tickets printer is saved, so a test
    // starts without a bar printer until it calls avecBar(). The flag given to
    // PrinterSettingsStorage picks the setting: false for the tickets, true for the bar. The saved
    // address, "windows:" and the printer's name, is also the key used in `codes` to make it fail.
    ImpressionBon()
    {
        transport->systemeFaux = Platform::SystemeImprimantes::windows;
        transport->imprimantes = {{.nom = u"POS-58"_s, .libelle = u"POS-58"_s}, {.nom = u"BAR-58"_s, .libelle = u"BAR-58"_s}};
        Testing::await(Shared::Impression::PrinterSettingsStorage(store, false)
                           .save(Shared::Impression::SavedPrinter{u"POS-58"_s, u"windows:POS-58"_s}));
    }
    // The setting stays in the store until the end of the test; nothing here takes it back.
    void avecBar()
    {
        Testing::await(Shared::Impression::PrinterSettingsStorage(store, true)
                           .save(Shared::Impression::SavedPrinter{u"BAR-58"_s, u"windows:BAR-58"_s}));
    }
    // What each printer received, as text.
    QStringList recu(const QString &nom) const
    {
        QStringList t;
        // One entry for each send, in the order they came. Latin-1 turns every byte into one
        // character, so the printer's control bytes cannot stop the search for plain text such as
        // "-- BAR --".
        for (const auto &envoi : transport->envois)
            if (envoi.imprimante.nom == nom)
                t << QString::fromLatin1(envoi.octets);
        return t;
    }
};

TEST_F(ImpressionBon, EachStationOnItsPrinter)
{
    // The bar line comes first on purpose: with a single slip the printed ids keep the order given
    // (b1, k1, k2), with two printers the kitchen's come first (k1, k2, b1).
    const std::vector<Local::LocalLigneCommande> lignes{plat(u"b1"_s, u"Flag"_s, u"BAR"_s), plat(u"k1"_s, u"Garba"_s),
                                                        plat(u"k2"_s, u"Alloco"_s)};
    struct Cas {
        const char *nom;
        // Saves a bar printer before the case runs.
        bool bar;
        std::vector<Local::LocalLigneCommande> lignes;
        QStringList codes; // printers that fail
        QStringList imprimees;
        // Slips received by each printer, not lines: two kitchen dishes make one slip.
        int ticketsRecus;
        int barRecus;
        bool erreur;
    };
    // The order of the cases matters: the bar printer saved by the second one is still there for
    // the next, so the case without it has to come first. In the last case the kitchen slip is
    // lost and the bar's comes out: only b1 is reported as printed, with the error beside it, so a
    // caller can tell which lines still have no paper.
    const std::vector<Cas> cas{
        {"no bar printer: one slip with both stations", false, lignes, {}, {u"b1"_s, u"k1"_s, u"k2"_s}, 1, 0, false},
        {"a bar printer: kitchen ids first", true, lignes, {}, {u"k1"_s, u"k2"_s, u"b1"_s}, 1, 1, false},
        {"only bar lines: nothing on the tickets printer", true, {lignes[0]}, {}, {u"b1"_s}, 0, 1, false},
        {"the tickets printer fails, the bar prints", true, lignes, {u"windows:POS-58"_s}, {u"b1"_s}, 0, 1, true},
    };
    for (const Cas &c : cas) {
        // The transport is shared by all the cases: what it received and the failures it was given
        // are cleared, or they would count in the next one.
        transport->envois.clear();
        transport->codes.clear();
        for (const QString &adresse : c.codes)
            transport->codes.insert(adresse, 2);
        if (c.bar)
            avecBar();
        const BonImprime bon =
            Testing::await(imprimerBon(service, c.lignes, commande(2, u"Awa"_s), u"Table 3"_s, kMidi));
        // The comparison takes the order into account, not just which ids are there.
        EXPECT_EQ(bon.imprimees, c.imprimees) << c.nom;
        EXPECT_EQ(recu(u"POS-58"_s).size(), c.ticketsRecus) << c.nom;
        EXPECT_EQ(recu(u"BAR-58"_s).size(), c.barRecus) << c.nom;
        EXPECT_EQ(bon.erreur.has_value(), c.erreur) << c.nom;
        if (c.erreur)
            EXPECT_FALSE(bon.erreur->message().isEmpty()) << c.nom;
    }
    // Each slip carries its own station alone once a bar printer is there.
    ASSERT_EQ(recu(u"BAR-58"_s).size(), 1);
    // The transport still holds the sends of the last case, where the bar printer alone received
    // something; the assertion above makes front() valid.
    EXPECT_TRUE(recu(u"BAR-58"_s).front().contains(u"-- BAR --"_s));
    EXPECT_FALSE(recu(u"BAR-58"_s).front().contains(u"-- CUISINE --"_s));
}

TEST_F(ImpressionBon, AReprintSaysHowItWent)
{
    // With a bar printer saved, the reprint is split into two slips, so one can fail while the
    // other comes out.
    avecBar();
    const std::vector<Local::LocalLigneCommande> lignes{plat(u"k1"_s, u"Garba"_s), plat(u"b1"_s, u"Flag"_s, u"BAR"_s)};
    struct Cas {
        const char *nom;
        QStringList enPanne;
        IssueReimpression::Genre genre;
        // Only the beginning of the message, as the printer's own words come after it. Left empty
        // when nothing came out, where any beginning is accepted and the length check alone
        // applies.
        QString debut;
    };
    // The outcome follows from what was printed and whether there was an error: no error is
    // Succes, an error with some lines out is Partielle, an error with no line out is Echec.
    const std::vector<Cas> cas{
        {"everything out", {}, IssueReimpression::Genre::Succes, u"Bon réimprimé."_s},
        {"the kitchen part out, the bar failed", {u"windows:BAR-58"_s}, IssueReimpression::Genre::Partielle,
         u"Une partie du bon est sortie. "_s},
        {"nothing out", {u"windows:BAR-58"_s, u"windows:POS-58"_s}, IssueReimpression::Genre::Echec, {}},
    };
    for (const Cas &c : cas) {
        transport->codes.clear();
        transport->envois.clear();
        for (const QString &adresse : c.enPanne)
            transport->codes.insert(adresse, 2);
        // The last argument asks for a reprint; the loop below checks that its mark is on each
        // slip received, the bar's as well as the kitchen's. When both printers fail there is no
        // slip to look at.
        const BonImprime bon = Testing::await(imprimerBon(service, lignes, commande(0, {}), u"Table 3"_s, kMidi, true));
        const IssueReimpression issue = issueReimpression(bon);
        EXPECT_EQ(issue.genre, c.genre) << c.nom;
        EXPECT_TRUE(issue.message.startsWith(c.debut)) << c.nom;
        if (c.genre != IssueReimpression::Genre::Succes)
            EXPECT_GT(issue.message.size(), c.debut.size()) << c.nom << ": the printer's message follows";
        for (const auto &envoi : transport->envois)
            EXPECT_TRUE(QString::fromLatin1(envoi.octets).contains(u"* REIMPRESSION *"_s)) << c.nom;
    }
}

TEST(TicketsVenteRapide, KitchenTicket)
{
    const QList<ArticleVenteRapide> articles{{u"Garba"_s, 2}, {u"Jus de bissap"_s, 1}};
    // The sale type is stored as EMPORTER and printed as "À emporter". The dishes keep the order
    // given, with no heading by station.
    EXPECT_EQ(textes(lignesBonVenteRapide(articles, 17, u"EMPORTER"_s, kMidi)),
              (QStringList{u"COMMANDE N° 17"_s, u"12:05 · À emporter"_s, kEgal, u"2 x Garba"_s, u"1 x Jus de bissap"_s, kEgal}));

    // The customer's ticket is the short form of the checkout's receipt (its thermal receipt).
}

TEST(Decouper, PiecesOfAtMost32CutAtASpace)
{
    const QString adresse = u"Cocody Riviera 2, rue des Jardins, villa 14, portail bleu, après la pharmacie"_s;
    // More than 70 characters cannot fit in two pieces of 32 and the space between them (65), so
    // the text is cut at least twice.
    ASSERT_GT(adresse.size(), 70);
    const QStringList morceaux = decouper(adresse);
    // Joining with one space gives the address back exactly: each cut takes away the space it
    // falls on and nothing else.
    EXPECT_EQ(morceaux.join(u' '), adresse);
    for (const QString &m : morceaux) {
        EXPECT_LE(m.size(), 32) << m.toStdString();
        EXPECT_EQ(m, m.trimmed()) << m.toStdString();
    }
    // Without a space to cut at, 40 letters give a full piece of 32 and the 8 that remain.
    EXPECT_EQ(decouper(QString(40, u'a')), (QStringList{QString(32, u'a'), QString(8, u'a')}));
    // An empty text gives no piece at all, rather than one empty piece.
    EXPECT_TRUE(decouper(QString()).isEmpty());
}

TEST(Addition, GroupsPricesOfferedLinesAndExcludesThemFromTheTotal)
{
    // Completes a line from plat() with what the bill needs. A nullopt product makes a line that
    // refers to no product and is known by its name alone.
    auto ligneAddition = [](const QString &id, std::optional<QString> produit, const QString &nom, double prix,
                            qint64 quantite, const QString &opts = {}, const QString &statut = u"EN_CUISINE"_s,
                            bool offert = false) {
        Local::LocalLigneCommande l = plat(id, nom, u"CUISINE"_s, quantite, {}, opts);
        l.produitId = std::move(produit);
        l.prixUnitaire = prix;
        l.statut = statut;
        l.offert = offert;
        return l;
    };
    Local::LocalCommandeTable c;
    c.id = u"c1"_s;
    c.type = u"LIVRAISON"_s;
    c.telephoneClient = u"+225 07 08 09 10 11"_s;
    // The spaces around the address are there to show they are trimmed. "Marcory Zone 4, rue du
    // Canal," takes 29 columns and " immeuble" would pass 32, hence the two lines expected.
    c.adresseLivraison = u"  Marcory Zone 4, rue du Canal, immeuble Le Palmier, 3e étage  "_s;
    // What the bill has to group: l1 and l3 are the same product at the same price, so they make 3
    // x Garba, 4 500 F, though l3 has not been sent yet. The two Poulet stay apart because their
    // options differ. The cancelled l6 is left out. The offered Eau is printed at its price and
    // taken back by the "Offert" line: 4 500 + 4 000 + 4 000 + 500 - 500 = 12 500 F.
    const CommandeAvecLignes commande(
        c, {ligneAddition(u"l1"_s, u"garba"_s, u"Garba"_s, 1500, 1), ligneAddition(u"l2"_s, u"poulet"_s, u"Poulet"_s, 4000, 1, options({"Braisé"})),
            ligneAddition(u"l3"_s, u"garba"_s, u"Garba"_s, 1500, 2, {}, u"A_ENVOYER"_s),
            ligneAddition(u"l4"_s, u"poulet"_s, u"Poulet"_s, 4000, 1, options({"Frit"})),
            ligneAddition(u"l5"_s, std::nullopt, u"Eau"_s, 500, 1, {}, u"EN_CUISINE"_s, true),
            ligneAddition(u"l6"_s, u"garba"_s, u"Garba"_s, 1500, 5, {}, u"ANNULEE"_s)});
    const QStringList addition = textes(lignesAddition(commande, u"Chez Awa"_s, u"Livraison"_s, kMidi));
    using Shared::Impression::ligneGaucheDroite;
    // The two-column lines are built with the helper ligneGaucheDroite, so the test states a label
    // and an amount and leaves the padding to it.
    const QStringList attendu{u"Chez Awa"_s, u"Livraison"_s, u"15/03/2024 12:05"_s, u"Tel : +225 07 08 09 10 11"_s,
                              u"Marcory Zone 4, rue du Canal,"_s, u"immeuble Le Palmier, 3e étage"_s, kTiret,
                              ligneGaucheDroite(u"3 x Garba"_s, u"4 500 F"_s),
                              ligneGaucheDroite(u"1 x Poulet (Braisé)"_s, u"4 000 F"_s),
                              ligneGaucheDroite(u"1 x Poulet (Frit)"_s, u"4 000 F"_s),
                              ligneGaucheDroite(u"1 x Eau"_s, u"500 F"_s), kTiret,
                              ligneGaucheDroite(u"Offert"_s, u"-500 F"_s),
                              ligneGaucheDroite(u"TOTAL"_s, u"12 500 F"_s), u"<saut>"_s,
                              u"Addition, pas un reçu de"_s, u"paiement"_s};
    EXPECT_EQ(addition, attendu);

    // A delivery without telephone shows its address alone; a table order neither.
    c.telephoneClient = std::nullopt;
    EXPECT_FALSE(textes(lignesAddition(CommandeAvecLignes(c, {}), u"Chez Awa"_s, u"Livraison"_s, kMidi))
                     .join(u'\n').contains(u"Tel : "_s));
    // The delivery address is still set on the order: it is the type that keeps it off the paper.
    // The rule therefore comes right after the name, the title and the date, at index 3; with no
    // article the second rule follows at 4 and the total at 5.
    c.type = u"SUR_PLACE"_s;
    const QStringList table = textes(lignesAddition(CommandeAvecLignes(c, {}), u"Chez Awa"_s, u"Table 4"_s, kMidi));
    EXPECT_EQ(table.at(3), kTiret);
    EXPECT_EQ(table.at(5), ligneGaucheDroite(u"TOTAL"_s, u"0 F"_s));
}

// The amount a bill line ends with: "-1 000 F" gives -1000.
qint64 montantDe(const QString &ligne)
{
    // The digits may be split by spaces and must run up to the final " F", so in "Remise 10 %   -4
    // 450 F" the 10 is passed over. A label that ends in a digit would be read as part of the
    // amount, so the article names used here must not. A line without an amount gives 0.
    static const QRegularExpression kMontant(u"(-?\\d[\\d\\s]*) F$"_s);
    const QRegularExpressionMatch m = kMontant.match(ligne);
    return m.hasMatch() ? m.captured(1).remove(QRegularExpression(u"\\s"_s)).toLongLong() : 0;
}

// What the paper shows leads, line by line, to its total and then to what is left to pay: the
// offered lines, the discount, the tip and the shares already paid each have their line.
TEST(Addition, EveryFigureOfTheBillHasItsLineAndTheyAddUp)
{
    // The product is the name in lower case, so each case uses distinct names to keep one printed
    // line for each article.
    auto ligne = [](const QString &id, const QString &nom, double prix, qint64 quantite, bool offert = false) {
        Local::LocalLigneCommande l = plat(id, nom, u"CUISINE"_s, quantite);
        l.produitId = nom.toLower();
        l.prixUnitaire = prix;
        l.offert = offert;
        return l;
    };
    auto paiements = [](std::initializer_list<double> montants) {
        QList<Remote::PaiementPartiel> liste;
        // The size before the append serves as the id, which gives each share its own.
        for (const double m : montants)
            liste.append({.id = QString::number(liste.size()), .montant = m});
        return Remote::PaiementPartiel::ecrire(liste);
    };
    const std::vector<Local::LocalLigneCommande> service{
        ligne(u"l1"_s, u"Poulet"_s, 6000, 2), ligne(u"l2"_s, u"Garba"_s, 1500, 5), ligne(u"l3"_s, u"Bière"_s, 1000, 9),
        ligne(u"l4"_s, u"Plateau"_s, 16000, 1), ligne(u"l5"_s, u"Café"_s, 1000, 1, true)}; // 45 500 F of lines
    using Shared::Impression::ligneGaucheDroite;
    struct Cas {
        const char *nom;
        std::vector<Local::LocalLigneCommande> lignes;
        std::optional<QString> remiseType;
        double remiseValeur;
        double pourboire;
        QString paiements;
        QStringList apresArticles; // from the rule under the articles to the blank line
    };
    // First case in numbers: 45 500 of lines less 1 000 offered leave 44 500; 10 % of that is 4
    // 450, so the total is 40 050; 2 000 of tip more and 25 000 already paid leave 17 050. "RESTE
    // À PAYER" is printed only when a tip or a payment makes it differ from the plain total, and
    // stays at 0 F once all is paid. With cents and 10 % off, 11 501 - 1 150.1 = 10 350.9 prints
    // as 10 351, and the discount as the difference, 1 150.
    const std::vector<Cas> cas{
        {"offered, 10 % off, a tip and two shares paid", service, u"POURCENT"_s, 10, 2000, paiements({15000, 10000}),
         {ligneGaucheDroite(u"Offert"_s, u"-1 000 F"_s), ligneGaucheDroite(u"Remise 10 %"_s, u"-4 450 F"_s),
          ligneGaucheDroite(u"TOTAL"_s, u"40 050 F"_s), ligneGaucheDroite(u"Pourboire"_s, u"2 000 F"_s),
          ligneGaucheDroite(u"Déjà payé"_s, u"-25 000 F"_s), ligneGaucheDroite(u"RESTE À PAYER"_s, u"17 050 F"_s)}},
        {"an amount off, nothing offered or paid", {ligne(u"l1"_s, u"Garba"_s, 1500, 3)}, u"MONTANT"_s, 500, 0, {},
         {ligneGaucheDroite(u"Remise"_s, u"-500 F"_s), ligneGaucheDroite(u"TOTAL"_s, u"4 000 F"_s)}},
        {"a tip alone", {ligne(u"l1"_s, u"Garba"_s, 1500, 2)}, std::nullopt, 0, 500, {},
         {ligneGaucheDroite(u"TOTAL"_s, u"3 000 F"_s), ligneGaucheDroite(u"Pourboire"_s, u"500 F"_s),
          ligneGaucheDroite(u"RESTE À PAYER"_s, u"3 500 F"_s)}},
        {"everything paid", {ligne(u"l1"_s, u"Garba"_s, 1500, 2)}, std::nullopt, 0, 0, paiements({1000, 2000}),
         {ligneGaucheDroite(u"TOTAL"_s, u"3 000 F"_s), ligneGaucheDroite(u"Déjà payé"_s, u"-3 000 F"_s),
          ligneGaucheDroite(u"RESTE À PAYER"_s, u"0 F"_s)}},
        {"lines alone", {ligne(u"l1"_s, u"Garba"_s, 1500, 2)}, std::nullopt, 0, 0, {},
         {ligneGaucheDroite(u"TOTAL"_s, u"3 000 F"_s)}},
        // Prices in cents: the lines print 1 251, 1 250 and 9 000 F, rounded as one running sum.
        {"prices in cents", {ligne(u"l1"_s, u"Alloco"_s, 1250.5, 1), ligne(u"l2"_s, u"Attiéké"_s, 1250.5, 1),
                             ligne(u"l3"_s, u"Plateau"_s, 9000, 1)},
         std::nullopt, 0, 0, {}, {ligneGaucheDroite(u"TOTAL"_s, u"11 501 F"_s)}},
        {"prices in cents, 10 % off", {ligne(u"l1"_s, u"Alloco"_s, 1250.5, 1), ligne(u"l2"_s, u"Attiéké"_s, 1250.5, 1),
                                       ligne(u"l3"_s, u"Plateau"_s, 9000, 1)},
         u"POURCENT"_s, 10, 0, {},
         {ligneGaucheDroite(u"Remise 10 %"_s, u"-1 150 F"_s), ligneGaucheDroite(u"TOTAL"_s, u"10 351 F"_s)}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Local::LocalCommandeTable row;
        row.id = u"c1"_s;
        row.type = u"SUR_PLACE"_s;
        row.remiseType = c.remiseType;
        row.remiseValeur = c.remiseValeur;
        // The reason for the discount is set but appears in none of the expected lines: the
        // customer's bill does not print it.
        row.remiseMotif = u"Habitué"_s;
        row.pourboire = c.pourboire;
        row.paiementsJson = c.paiements;
        const QList<LigneThermique> papier = lignesAddition(CommandeAvecLignes(row, c.lignes), u"Chez Awa"_s, u"Table 4"_s, kMidi);
        const QStringList t = textes(papier);
        // Three landmarks cut the paper: the rules around the articles and the feed that closes
        // the figures. indexOf gives -1 for one that is not found, so the assertion stops the case
        // before these positions are used as indexes.
        const qsizetype debut = t.indexOf(kTiret);
        const qsizetype fin = t.indexOf(kTiret, debut + 1);
        const qsizetype saut = t.indexOf(u"<saut>"_s);
        ASSERT_TRUE(debut > 0 && fin > debut && saut > fin);
        EXPECT_EQ(t.mid(fin + 1, saut - fin - 1), c.apresArticles);

        // Adds up the printed amounts rather than the prices, as a customer would with the paper
        // in hand, so a rounding gap between the lines and the total shows up here.
        qint64 courant = 0;
        for (qsizetype i = debut + 1; i < fin; ++i)
            courant += montantDe(t.at(i));
        for (qsizetype i = fin + 1; i < saut; ++i) {
            // TOTAL and RESTE are results: they are compared with the sum so far and not added to
            // it. The sum goes on from one to the other, so 40 050 reached at the total becomes 17
            // 050 after the tip and the shares paid.
            if (t.at(i).startsWith(u"TOTAL"_s) || t.at(i).startsWith(u"RESTE"_s)) {
                EXPECT_EQ(montantDe(t.at(i)), courant) << t.at(i).toStdString() << ": the lines above add up to it";
                // `t` has one entry for each line of `papier`, so the same index finds the line's
                // style.
                EXPECT_TRUE(papier.at(i).gras);
            } else {
                courant += montantDe(t.at(i));
            }
        }
        for (const QString &l : t)
            EXPECT_LE(Shared::Impression::texteImprimable(l).size(), 32) << l.toStdString();
        // The notice keeps its words and wraps at one.
        ASSERT_GE(t.size(), 2);
        // The notice has 33 characters, one more than the paper is wide, so it always takes the
        // last two lines.
        EXPECT_EQ(t.at(t.size() - 2) + u' ' + t.last(), u"Addition, pas un reçu de paiement"_s);
    }
}

} // namespace
} // namespace Kovalu::Restaurant
