// The layers of src/ and which may include which. This table is the picture of the code: read it
// first. Each layer includes only itself and the layers below it:
//
//   app          composition root: start-up order and launch screen, the route table and its
//                guards, the shell (tabs, side menu, desktop menu bar), the wrapper chain around
//                every page, the hooks that lower layers leave for it to fill
//   features/X   one folder per feature; another feature is reached only through its public
//                header features/X/X.h
//   shared       the interface kit and its theme (colours, type, spacing, motion), documents
//   data/local   the database: schema, upgrades, tables, rows and their operations
//   data/remote  one client per server resource; it takes wire records, never database rows
//   data/models  wire records and the shop activity types that the kit and the router read
//   core         foundation services: errors and failure mapping, the server client base, the
//                secure store, utilities, JSON reading, the training-mode flag, the link opener
//   platform     plug-in interfaces (secure storage, dialogs, links, connectivity, …)
//   framework    generic layers with no domain words: async, state, router, sql, http, ui
//
// Where a lower layer needs what only a higher one knows, the higher one fills a hook at start-up.
// A feature's public header declares what others use and includes none of its own internals,
// but for the few listed below with their reason.
// Inside the checkout, its till core (features/caisse/noyau, what both tills stand on) sits under
// the rest of it: it includes nothing of caisse outside noyau, no widget (not even through the
// headers it includes), and of the interface kit only a few data helpers.
// No two features lean on each other, even through their public headers: a cycle is reported
// with its path.
//
// Beside src/: host/ (the executable) sits above app as a second composition root and reaches the
// features the way app does; bench/ and demo/ may use all of src/ and the test harness
// (tests/support, included as "support/…"). Nothing in src/ includes host/, bench/, demo/ or tests/.
// Every project path is written from its root between quotes: never between angle brackets, never
// with "../".
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace {

// What each layer may include, besides itself.
const std::map<QString, std::set<QString>> kPermis = {
    {"framework", {}},
    {"platform", {"framework"}},
    {"core", {"framework", "platform"}},
    {"data/models", {"framework", "platform", "core"}},
    {"data/remote", {"framework", "platform", "core", "data/models"}},
    {"data/local", {"framework", "platform", "core", "data/models"}},
    {"shared", {"framework", "platform", "core", "data/models"}},
    {"features", {"framework", "platform", "core", "data/models", "data/remote", "data/local", "shared"}},
    {"app", {"framework", "platform", "core", "data/models", "data/remote", "data/local", "shared", "features"}},
};

// The folders beside src/ whose files are checked too, and the harness they may reach.
const QStringList kHorsSources = {QStringLiteral("host"), QStringLiteral("bench"), QStringLiteral("demo")};
const QStringList kHarnais = {QStringLiteral("support"), QStringLiteral("tests")};

// The layer of a path under src/ ("core/errors/app_exception.h" → "core"), or empty outside them.
QString couche(const QString &chemin)
{
    for (const auto &[nom, permis] : kPermis) {
        if (chemin.startsWith(nom + u'/'))
            return nom;
    }
    return {};
}

// The folder beside src/ of a path ("bench/stock_liste.cpp" → "bench", "support/test_app.h" → "support"), or empty.
QString horsSources(const QString &chemin)
{
    const QString premier = chemin.section(u'/', 0, 0);
    return chemin.contains(u'/') && (kHorsSources.contains(premier) || kHarnais.contains(premier)) ? premier : QString();
}

// The feature of a path ("features/auth/auth.h" → "auth"), or empty.
QString fonctionnalite(const QString &chemin)
{
    const QStringList parties = chemin.split(u'/');
    return parties.size() >= 3 && parties.first() == u"features" ? parties.at(1) : QString();
}

bool estEntetePublic(const QString &chemin)
{
    const QString f = fonctionnalite(chemin);
    return !f.isEmpty() && chemin == QStringLiteral("features/%1/%1.h").arg(f);
}

// The till core, and the headers of the interface kit it may include: plain data and formats,
// no widget.
const QString kNoyau = QStringLiteral("features/caisse/noyau/");
const std::set<QString> kKitDuNoyau = {
    QStringLiteral("shared/documents/facture_donnees.h"), // the invoice's record, which a quote hook returns
    QStringLiteral("shared/documents/formats_pdf.h"),     // invoice numbers and percents as the receipt writes them
    QStringLiteral("shared/images/media_url.h"),          // the absolute address of the shop's logo
};

// A header of Qt Widgets: <QtWidgets/…>, or a class header of that module (<QWidget>, <QLabel>).
bool estEnteteWidgets(const QString &cible)
{
    if (cible.startsWith(QStringLiteral("QtWidgets/")))
        return true;
    static const QString dossier = QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets/");
    return !cible.contains(u'/') && QFileInfo::exists(dossier + cible);
}

// The internals a feature's public header includes, each because others use what it declares.
struct InterneExpose {
    const char *entete;
    const char *interne;
    const char *raison;
};
const std::vector<InterneExpose> kInternesExposes = {
    {"features/annonces/annonces.h", "features/annonces/annonces_provider.h",
     "the announcements a home's refresh invalidates"},
    // The till core's types and the state of the sale in progress, which quotes, returns, the
    // restaurant's cash-in and the application read and set.
    {"features/caisse/caisse.h", "features/caisse/noyau/panier_item.h", "the cart line quotes and returns fill"},
    {"features/caisse/caisse.h", "features/caisse/noyau/panier_notifier.h", "the cart a quote is loaded into"},
    {"features/caisse/caisse.h", "features/caisse/noyau/etat_vente.h", "the discount, customer and quote a quote sets"},
    {"features/caisse/caisse.h", "features/caisse/noyau/avoir_echange.h", "the exchange credit a return gives"},
    {"features/caisse/caisse.h", "features/caisse/noyau/caisse_state.h", "the reset the application runs on a new user"},
    {"features/caisse/caisse.h", "features/caisse/noyau/ligne_a_enregistrer.h", "the stored lines a quote's total comes from"},
    {"features/caisse/caisse.h", "features/caisse/noyau/vente_resume.h", "the sale summary the history reprints"},
    {"features/caisse/caisse.h", "features/caisse/noyau/crochets_devis.h", "the quote hooks the application fills"},
};

bool estInterneExpose(const QString &entete, const QString &interne)
{
    return std::any_of(kInternesExposes.begin(), kInternesExposes.end(), [&](const InterneExpose &e) {
        return entete == QLatin1String(e.entete) && interne == QLatin1String(e.interne);
    });
}

struct Inclusion {
    QString fichier;        // relative to src/, or to the project for host/, bench/ and demo/
    int ligne = 0;
    QString cible;          // as written between the quotes or the angle brackets
    bool chevrons = false;  // written <…>
};

std::vector<Inclusion> inclusions(const QString &racine, const QString &prefixe = {})
{
    static const QRegularExpression kInclude(QStringLiteral(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re"));
    std::vector<Inclusion> toutes;
    QDirIterator it(racine, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString relatif = prefixe + QDir(racine).relativeFilePath(chemin);
        int numero = 0;
        while (!f.atEnd()) {
            ++numero;
            const auto m = kInclude.match(QString::fromUtf8(f.readLine()));
            if (m.hasMatch())
                toutes.push_back({relatif, numero, m.captured(2), m.captured(1) == u"<"});
        }
    }
    return toutes;
}

// A path of the project written between angle brackets: a folder of src/ or one beside it.
bool estCheminDuProjet(const QString &cible)
{
    return cible.contains(u'/') && (!couche(cible).isEmpty() || !horsSources(cible).isEmpty());
}

// The rules for host/, bench/ and demo/ (`depuis`), in words; empty when allowed.
QString infractionHorsSources(const QString &depuis, const Inclusion &inc)
{
    const QString vers = horsSources(inc.cible);
    if (vers == depuis)
        return {};
    if (!vers.isEmpty()) {
        if (depuis != u"host" && kHarnais.contains(vers))
            return {};
        return QStringLiteral("%1 may not include %2").arg(depuis, vers);
    }
    if (depuis == u"host" && couche(inc.cible) == u"features" && !estEntetePublic(inc.cible))
        return QStringLiteral("host reaches %1 past the public header features/%2/%2.h").arg(inc.cible, fonctionnalite(inc.cible));
    return {};
}

// What the till core may not include, in words; empty for a file outside it or an allowed include.
QString infractionDuNoyau(const Inclusion &inc)
{
    if (!inc.fichier.startsWith(kNoyau))
        return {};
    if (inc.chevrons) {
        if (estEnteteWidgets(inc.cible))
            return QStringLiteral("the till core includes the widget header <%1>").arg(inc.cible);
        return {};
    }
    if (inc.cible.startsWith(QStringLiteral("features/caisse/")) && !inc.cible.startsWith(kNoyau))
        return QStringLiteral("the till core includes %1 of the checkout above it").arg(inc.cible);
    if (couche(inc.cible) == u"shared" && !kKitDuNoyau.contains(inc.cible))
        return QStringLiteral("the till core includes %1 of the interface kit").arg(inc.cible);
    return {};
}

// Every rule an include breaks, in words; empty when it is allowed.
QString infraction(const Inclusion &inc)
{
    if (inc.cible.contains(QStringLiteral("../")) || inc.cible.startsWith(QStringLiteral("./")))
        return QStringLiteral("a relative path: write it from the root of its folder");
    if (const QString raison = infractionDuNoyau(inc); !raison.isEmpty())
        return raison;
    if (inc.chevrons) {
        if (estCheminDuProjet(inc.cible))
            return QStringLiteral("a project path between angle brackets: write it between quotes");
        return {};
    }
    if (!inc.cible.contains(u'/'))
        return {}; // beside the file itself (a moc output)
    if (const QString dehors = horsSources(inc.fichier); !dehors.isEmpty())
        return infractionHorsSources(dehors, inc);
    if (const QString vers = horsSources(inc.cible); !vers.isEmpty())
        return QStringLiteral("src may not include %1").arg(vers);
    if (estEntetePublic(inc.fichier) && fonctionnalite(inc.cible) == fonctionnalite(inc.fichier)
        && !estInterneExpose(inc.fichier, inc.cible))
        return QStringLiteral("the public header includes its own internal %1: declare there what others use of it")
            .arg(inc.cible);
    const QString depuis = couche(inc.fichier);
    const QString vers = couche(inc.cible);
    if (depuis == u"app" && vers == u"features" && !estEntetePublic(inc.cible))
        return QStringLiteral("app reaches %1 past the public header features/%2/%2.h").arg(inc.cible, fonctionnalite(inc.cible));
    if (depuis.isEmpty() || vers.isEmpty() || depuis == vers) {
        const QString f1 = fonctionnalite(inc.fichier);
        const QString f2 = fonctionnalite(inc.cible);
        if (depuis == u"features" && f1 != f2 && !estEntetePublic(inc.cible))
            return QStringLiteral("the feature %1 reaches %2 past its public header features/%3/%3.h")
                .arg(f1, inc.cible, f2);
        return {};
    }
    if (!kPermis.at(depuis).contains(vers))
        return QStringLiteral("%1 may not include %2").arg(depuis, vers);
    return {};
}

using Graphe = std::map<QString, std::set<QString>>;

// Which feature includes which, from the includes of the files under features/.
Graphe grapheDesFonctionnalites(const std::vector<Inclusion> &toutes)
{
    Graphe graphe;
    for (const Inclusion &inc : toutes) {
        const QString de = fonctionnalite(inc.fichier);
        const QString vers = fonctionnalite(inc.cible);
        if (!de.isEmpty() && !vers.isEmpty() && de != vers && couche(inc.fichier) == u"features")
            graphe[de].insert(vers);
    }
    return graphe;
}

// The shortest way from `depart` to `arrivee`, both included; empty without one.
QStringList plusCourtChemin(const Graphe &graphe, const QString &depart, const QString &arrivee)
{
    std::map<QString, QString> precedent{{depart, depart}};
    std::deque<QString> file{depart};
    while (!file.empty()) {
        const QString noeud = file.front();
        file.pop_front();
        if (noeud == arrivee) {
            QStringList chemin{noeud};
            for (QString n = noeud; n != depart;) {
                n = precedent.at(n);
                chemin.prepend(n);
            }
            return chemin;
        }
        const auto voisins = graphe.find(noeud);
        if (voisins == graphe.end())
            continue;
        for (const QString &suivant : voisins->second) {
            if (precedent.emplace(suivant, noeud).second)
                file.push_back(suivant);
        }
    }
    return {};
}

// For every edge that lies on a cycle, the shortest cycle through it; each cycle once, written
// from its smallest node: "a → b → a".
QStringList cycles(const Graphe &graphe)
{
    std::set<QString> vus;
    QStringList resultat;
    for (const auto &[de, voisins] : graphe) {
        for (const QString &vers : voisins) {
            QStringList chemin = plusCourtChemin(graphe, vers, de);
            if (chemin.isEmpty())
                continue;
            const auto premier = std::min_element(chemin.begin(), chemin.end());
            std::rotate(chemin.begin(), premier, chemin.end());
            chemin.append(chemin.first());
            const QString texte = chemin.join(QStringLiteral(" → "));
            if (vus.insert(texte).second)
                resultat << texte;
        }
    }
    return resultat;
}

QString racineProjet()
{
    return QStringLiteral(KOVALU_SOURCE_DIR);
}

QString racineSources()
{
    return racineProjet() + QStringLiteral("/src");
}

} // namespace

TEST(ReglesInclusion, ChaqueCoucheNInclutQueCellesDuDessous)
{
    auto toutes = inclusions(racineSources());
    ASSERT_GT(toutes.size(), 500u) << "the sources were not found under " << racineSources().toStdString();
    for (const QString &dossier : kHorsSources) {
        const auto autres = inclusions(racineProjet() + u'/' + dossier, dossier + u'/');
        EXPECT_FALSE(autres.empty()) << "nothing was found under " << dossier.toStdString();
        toutes.insert(toutes.end(), autres.begin(), autres.end());
    }
    QStringList fautes;
    for (const Inclusion &inc : toutes) {
        if (const QString raison = infraction(inc); !raison.isEmpty()) {
            const QString fichier = horsSources(inc.fichier).isEmpty() ? QStringLiteral("src/") + inc.fichier : inc.fichier;
            const QString cible = inc.chevrons ? u'<' + inc.cible + u'>' : u'"' + inc.cible + u'"';
            fautes << QStringLiteral("%1:%2: #include %3: %4").arg(fichier).arg(inc.ligne).arg(cible, raison);
        }
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
}

TEST(ReglesInclusion, AucuneFonctionnaliteNeDependDElleMemeParUneAutre)
{
    const QStringList trouves = cycles(grapheDesFonctionnalites(inclusions(racineSources())));
    EXPECT_TRUE(trouves.isEmpty()) << "features that depend on each other:\n" << trouves.join(u'\n').toStdString();
}

// The till core reaches no widget through the headers it includes either: the first such path, if any.
QStringList cheminVersDesWidgets(const std::vector<Inclusion> &toutes, const QString &depart)
{
    std::map<QString, std::vector<const Inclusion *>> parFichier;
    for (const Inclusion &inc : toutes)
        parFichier[inc.fichier].push_back(&inc);
    std::map<QString, QString> precedent{{depart, depart}};
    std::deque<QString> file{depart};
    while (!file.empty()) {
        const QString fichier = file.front();
        file.pop_front();
        for (const Inclusion *inc : parFichier[fichier]) {
            if (inc->chevrons && estEnteteWidgets(inc->cible)) {
                QStringList chemin{fichier, u'<' + inc->cible + u'>'};
                for (QString n = fichier; n != depart;) {
                    n = precedent.at(n);
                    chemin.prepend(n);
                }
                return chemin;
            }
            if (!inc->chevrons && parFichier.count(inc->cible) && precedent.emplace(inc->cible, fichier).second)
                file.push_back(inc->cible);
        }
    }
    return {};
}

TEST(ReglesInclusion, LeNoyauDeLaCaisseNAtteintAucunWidget)
{
    const auto toutes = inclusions(racineSources());
    std::set<QString> noyau;
    for (const Inclusion &inc : toutes) {
        if (inc.fichier.startsWith(kNoyau))
            noyau.insert(inc.fichier);
    }
    ASSERT_FALSE(noyau.empty()) << "nothing was found under " << kNoyau.toStdString();
    for (const QString &fichier : noyau) {
        const QStringList chemin = cheminVersDesWidgets(toutes, fichier);
        EXPECT_TRUE(chemin.isEmpty()) << "the till core reaches a widget: " << chemin.join(QStringLiteral(" → ")).toStdString();
    }
}

TEST(ReglesInclusion, UnWidgetAtteintSeVoitAvecSonChemin)
{
    const std::vector<Inclusion> toutes = {
        {"features/caisse/noyau/caisse_notifier.cpp", 1, "features/sessions/sessions.h"},
        {"features/sessions/sessions.h", 1, "features/sessions/rapport/rapport_cloture.h"},
        {"features/sessions/rapport/rapport_cloture.h", 1, "QWidget", true},
        {"features/caisse/noyau/lignes_vente.cpp", 1, "features/caisse/noyau/lignes_vente.h"},
        {"features/caisse/noyau/lignes_vente.h", 1, "QString", true},
    };
    EXPECT_EQ(cheminVersDesWidgets(toutes, QStringLiteral("features/caisse/noyau/caisse_notifier.cpp")),
              (QStringList{"features/caisse/noyau/caisse_notifier.cpp", "features/sessions/sessions.h",
                           "features/sessions/rapport/rapport_cloture.h", "<QWidget>"}));
    EXPECT_TRUE(cheminVersDesWidgets(toutes, QStringLiteral("features/caisse/noyau/lignes_vente.cpp")).isEmpty());
}

// A listed exception that no longer happens leaves the list, so that it stays the short truth.
TEST(ReglesInclusion, ChaqueInterneExposeEstEncoreInclus)
{
    const auto toutes = inclusions(racineSources());
    for (const InterneExpose &e : kInternesExposes) {
        const bool inclus = std::any_of(toutes.begin(), toutes.end(), [&](const Inclusion &inc) {
            return inc.fichier == QLatin1String(e.entete) && inc.cible == QLatin1String(e.interne);
        });
        EXPECT_TRUE(inclus) << e.entete << " no longer includes " << e.interne << ": remove it from kInternesExposes";
    }
}

// The catalogue sits under every feature that reads products: it reaches only the account, the
// shop's activity and the synchronisation; and the stock screens read the sold-out dishes from it,
// not from the restaurant.
TEST(ReglesInclusion, LeCatalogueSeTientSousCeuxQuiLeLisent)
{
    const Graphe graphe = grapheDesFonctionnalites(inclusions(racineSources()));
    const std::set<QString> permis = {QStringLiteral("activite"), QStringLiteral("auth"), QStringLiteral("sync")};
    const auto catalogue = graphe.find(QStringLiteral("catalogue"));
    ASSERT_NE(catalogue, graphe.end()) << "the catalogue was not found";
    for (const QString &vers : catalogue->second)
        EXPECT_TRUE(permis.contains(vers)) << "the catalogue includes the feature " << vers.toStdString();
    for (const char *lecteur : {"caisse", "restaurant", "importation", "arrivages", "dashboard", "stock"}) {
        const auto trouve = graphe.find(QString::fromLatin1(lecteur));
        ASSERT_NE(trouve, graphe.end()) << lecteur;
        EXPECT_TRUE(trouve->second.contains(QStringLiteral("catalogue"))) << lecteur << " reads the catalogue";
    }
    EXPECT_FALSE(graphe.at(QStringLiteral("stock")).contains(QStringLiteral("restaurant")));
}

// The Réglages hub opens the screens of the features it sits on and is opened only by the
// application: a feature that includes it would hang the hub below itself again.
TEST(ReglesInclusion, LeHubDesReglagesNEstInclusQueParLApplication)
{
    QStringList fautes;
    for (const Inclusion &inc : inclusions(racineSources())) {
        if (fonctionnalite(inc.cible) == u"settings" && couche(inc.fichier) == u"features" && fonctionnalite(inc.fichier) != u"settings")
            fautes << QStringLiteral("src/%1:%2: #include \"%3\"").arg(inc.fichier).arg(inc.ligne).arg(inc.cible);
    }
    EXPECT_TRUE(fautes.isEmpty()) << "features that include the settings hub:\n" << fautes.join(u'\n').toStdString();
}

TEST(ReglesInclusion, LesReglesSeVoientSurDesCas)
{
    struct Cas {
        const char *fichier;
        const char *cible;
        bool permis;
        bool chevrons = false;
    };
    const std::vector<Cas> cas = {
        {"core/network/dio_provider.cpp", "framework/http/http_client.h", true},
        {"core/network/dio_provider.cpp", "features/auth/auth.h", false},
        {"data/models/boutique_model.cpp", "core/json/json.h", true},
        {"data/remote/restaurant_api.h", "data/local/local_table_resto.h", false},
        {"data/local/app_database.h", "data/remote/server_link.h", false},
        {"shared/app_button.cpp", "shared/theme/colors.h", true},
        {"shared/app_button.cpp", "data/local/app_database.h", false},
        {"features/sync/sync.cpp", "features/auth/auth.h", true},
        {"features/sync/sync.cpp", "features/auth/app_lock_gate.h", false},
        {"features/auth/auth.cpp", "features/auth/app_lock_gate.h", true},
        {"features/formation/formation.cpp", "formation.moc", true},
        {"shared/images/image_pipeline.h", "data/remote/image_upload_api.h", false},
        {"features/caisse/caisse_state.cpp", "app/app_router.h", false},
        {"app/kovalu_app.cpp", "features/auth/auth.h", true},
        {"platform/platform.h", "core/json/json.h", false},
        {"framework/sql/database.h", "platform/platform.h", false},
        // A project path goes between quotes; a library's between angle brackets.
        {"shared/app_button.cpp", "shared/theme/colors.h", false, true},
        {"features/sync/sync.cpp", "features/auth/auth.h", false, true},
        {"app/kovalu_app.cpp", "QtWidgets/QWidget", true, true},
        {"bench/stock_liste.cpp", "support/test_app.h", false, true},
        {"bench/stock_liste.cpp", "benchmark/benchmark.h", true, true},
        // No relative path, whichever way it is written.
        {"shared/app_button.cpp", "../shared/theme/colors.h", false},
        {"features/stock/screens/stock_screen.cpp", "../stock.h", false},
        {"features/stock/screens/stock_screen.cpp", "./stock_screen.h", false},
        {"app/kovalu_app.cpp", "../src/pch.h", false, true},
        // The application reaches a feature only through its public header.
        {"app/kovalu_app.cpp", "features/auth/app_lock_gate.h", false},
        {"app/app_router.cpp", "features/stock/screens/stock_screen.h", false},
        {"app/app_router.cpp", "features/stock/stock.h", true},
        {"app/app_router.cpp", "app/garde.h", true},
        // host sits above app; bench and demo may use all of src and the harness; src uses none of them.
        {"host/main.cpp", "app/app_main.h", true},
        {"host/main.cpp", "host_platform.h", true},
        {"host/host_platform.cpp", "platform/secure_storage.h", true},
        {"host/main.cpp", "features/auth/auth.h", true},
        {"host/main.cpp", "features/auth/app_lock_gate.h", false},
        {"host/main.cpp", "support/test_app.h", false},
        {"host/main.cpp", "demo/donnees_demo.h", false},
        {"bench/caisse_ecran.cpp", "features/caisse/caisse_screen.h", true},
        {"bench/caisse_ecran.cpp", "support/test_app.h", true},
        {"bench/comptage_liste.cpp", "host/host_platform.h", false},
        {"bench/comptage_liste.cpp", "demo/donnees_demo.h", false},
        {"demo/main.cpp", "demo/donnees_demo.h", true},
        {"demo/donnees_demo.h", "support/contract_server.h", true},
        {"demo/main.cpp", "bench/support/mesures_documents.h", false},
        {"app/app_main.cpp", "host/host_window.h", false},
        {"features/stock/stock.h", "bench/support/mesures_documents.h", false},
        {"shared/theme/fonts.cpp", "support/test_app.h", false},
        {"core/horloge.cpp", "tests/support/fake_clock.h", false},
        {"data/local/app_database.cpp", "demo/comptes_demo.h", false},
        // The till core stands under the rest of the checkout: not its facade, not its screens' folders.
        {"features/caisse/noyau/caisse_notifier.cpp", "features/caisse/caisse.h", false},
        {"features/caisse/noyau/vente_resume.cpp", "features/caisse/recu/lignes_ticket.h", false},
        {"features/caisse/noyau/panier_notifier.cpp", "features/caisse/panier/panier_pane.h", false},
        {"features/caisse/noyau/caisse_notifier.cpp", "features/caisse/paiement/paiement_dialog.h", false},
        {"features/caisse/noyau/resolution_codes.cpp", "features/caisse/catalogue/code_scanne.h", false},
        {"features/caisse/noyau/montants_paiement.cpp", "features/caisse/vente_rapide/vente_rapide_paiement.h", false},
        {"features/caisse/noyau/caisse_notifier.cpp", "features/caisse/caisse_screen.h", false},
        {"features/caisse/noyau/lignes_vente.h", "features/caisse/noyau/panier_item.h", true},
        {"features/caisse/noyau/caisse_notifier.cpp", "features/sessions/sessions.h", true},
        {"features/caisse/noyau/caisse_notifier.cpp", "features/sessions/ouverture_session.h", false},
        // Of the kit, only its listed data helpers; no widget at all.
        {"features/caisse/noyau/crochets_devis.h", "shared/documents/facture_donnees.h", true},
        {"features/caisse/noyau/vente_resume.cpp", "shared/amount_text.h", false},
        {"features/caisse/noyau/vente_resume.cpp", "shared/theme/colors.h", false},
        {"features/caisse/noyau/caisse_notifier.cpp", "QWidget", false, true},
        {"features/caisse/noyau/caisse_notifier.cpp", "QLabel", false, true},
        {"features/caisse/noyau/caisse_notifier.cpp", "QtWidgets/QDialog", false, true},
        {"features/caisse/noyau/caisse_notifier.cpp", "QString", true, true},
        {"features/caisse/noyau/caisse_notifier.cpp", "QCoroTask", true, true},
        // A public header includes none of its feature's internals, but for the listed ones.
        {"features/restaurant/restaurant.h", "features/restaurant/commande.h", false},
        {"features/importation/importation.h", "features/importation/analyse_import.h", false},
        {"features/caisse/caisse.h", "features/caisse/noyau/panier_item.h", true},
        {"features/caisse/caisse.h", "features/caisse/noyau/caisse_notifier.h", false},
        {"features/caisse/caisse.h", "features/caisse/recu/lignes_ticket.h", false},
        {"features/caisse/caisse.h", "features/stock/stock.h", true},
        {"features/restaurant/restaurant.h", "features/auth/auth.h", true},
        {"features/restaurant/commande.h", "features/restaurant/restaurant.h", true},
        {"features/restaurant/actions.h", "features/restaurant/commande.h", true},
        // The rest of the checkout is a feature like any other.
        {"features/caisse/paiement/paiement_dialog.cpp", "features/caisse/caisse.h", true},
        {"features/caisse/paiement/paiement_dialog.cpp", "shared/amount_text.h", true},
        {"features/caisse/paiement/paiement_dialog.cpp", "QLabel", true, true},
    };
    for (const Cas &c : cas) {
        const Inclusion inc{QString::fromLatin1(c.fichier), 1, QString::fromLatin1(c.cible), c.chevrons};
        const QString raison = infraction(inc);
        EXPECT_EQ(raison.isEmpty(), c.permis) << c.fichier << " → " << (c.chevrons ? "<" : "\"") << c.cible
                                              << (c.chevrons ? ">" : "\"") << ": " << raison.toStdString();
    }
}

TEST(ReglesInclusion, UnCycleEntreFonctionnalitesSeVoitAvecSonChemin)
{
    struct Cas {
        const char *nom;
        Graphe graphe;
        QStringList attendus;
    };
    const std::vector<Cas> cas = {
        {"none", {}, {}},
        {"a chain", {{"caisse", {"stock"}}, {"stock", {"auth"}}}, {}},
        {"a diamond", {{"caisse", {"stock", "sync"}}, {"stock", {"sync"}}, {"sync", {"auth"}}}, {}},
        {"two features", {{"stock", {"ventes"}}, {"ventes", {"stock"}}}, {"stock → ventes → stock"}},
        {"three features", {{"caisse", {"stock"}}, {"stock", {"ventes"}}, {"ventes", {"caisse", "auth"}}},
         {"caisse → stock → ventes → caisse"}},
        {"two separate cycles",
         {{"stock", {"ventes"}}, {"ventes", {"stock"}}, {"sync", {"tiers", "auth"}}, {"tiers", {"sync"}}},
         {"stock → ventes → stock", "sync → tiers → sync"}},
        {"a back edge beside a shorter cycle",
         {{"caisse", {"stock", "ventes"}}, {"stock", {"caisse", "ventes"}}, {"ventes", {"caisse", "stock"}}},
         {"caisse → stock → caisse", "caisse → ventes → caisse", "stock → ventes → stock"}},
        {"two cycles through one feature",
         {{"caisse", {"stock", "ventes"}}, {"stock", {"caisse"}}, {"ventes", {"caisse"}}},
         {"caisse → stock → caisse", "caisse → ventes → caisse"}},
    };
    for (const Cas &c : cas) {
        QStringList trouves = cycles(c.graphe);
        QStringList attendus = c.attendus;
        trouves.sort();
        attendus.sort();
        EXPECT_EQ(trouves, attendus) << c.nom << ": " << trouves.join(u"; ").toStdString();
    }
}

TEST(ReglesInclusion, LeGrapheSeLitDansLesInclusionsDesFonctionnalites)
{
    const std::vector<Inclusion> toutes = {
        {"features/stock/retour_stock.cpp", 1, "features/ventes/ventes.h"},
        {"features/stock/stock.h", 1, "features/auth/auth.h"},
        {"features/stock/screens/stock_screen.cpp", 1, "features/stock/stock.h"},
        {"app/app_router.cpp", 1, "features/stock/stock.h"},
        {"features/ventes/retour_vente.cpp", 1, "features/stock/stock.h"},
        {"features/ventes/ventes.cpp", 1, "data/local/app_database.h"},
    };
    const Graphe attendu = {{"stock", {"auth", "ventes"}}, {"ventes", {"stock"}}};
    EXPECT_EQ(grapheDesFonctionnalites(toutes), attendu);
    EXPECT_EQ(cycles(attendu), QStringList{QStringLiteral("stock → ventes → stock")});
}
