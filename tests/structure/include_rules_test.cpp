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
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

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

// The layer of a path under src/ ("core/errors/app_exception.h" → "core"), or empty outside them.
QString couche(const QString &chemin)
{
    for (const auto &[nom, permis] : kPermis) {
        if (chemin.startsWith(nom + u'/'))
            return nom;
    }
    return {};
}

// The feature of a path ("features/auth/auth.h" → "auth"), or empty.
QString fonctionnalite(const QString &chemin)
{
    const QStringList parties = chemin.split(u'/');
    return parties.size() >= 3 && parties.first() == u"features" ? parties.at(1) : QString();
}

struct Inclusion {
    QString fichier; // relative to src/
    int ligne = 0;
    QString cible;   // as written between the quotes
};

std::vector<Inclusion> inclusions(const QString &racine)
{
    static const QRegularExpression kInclude(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    std::vector<Inclusion> toutes;
    QDirIterator it(racine, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QString relatif = QDir(racine).relativeFilePath(chemin);
        int numero = 0;
        while (!f.atEnd()) {
            ++numero;
            const auto m = kInclude.match(QString::fromUtf8(f.readLine()));
            if (m.hasMatch())
                toutes.push_back({relatif, numero, m.captured(1)});
        }
    }
    return toutes;
}

// Every rule an include breaks, in words; empty when it is allowed.
QString infraction(const Inclusion &inc)
{
    if (!inc.cible.contains(u'/'))
        return {}; // beside the file itself (a moc output)
    const QString depuis = couche(inc.fichier);
    const QString vers = couche(inc.cible);
    if (depuis.isEmpty() || vers.isEmpty() || depuis == vers) {
        const QString f1 = fonctionnalite(inc.fichier);
        const QString f2 = fonctionnalite(inc.cible);
        if (depuis == u"features" && f1 != f2 && inc.cible != QStringLiteral("features/%1/%1.h").arg(f2))
            return QStringLiteral("the feature %1 reaches %2 past its public header features/%3/%3.h")
                .arg(f1, inc.cible, f2);
        return {};
    }
    if (!kPermis.at(depuis).contains(vers))
        return QStringLiteral("%1 may not include %2").arg(depuis, vers);
    return {};
}

QString racineSources()
{
    return QStringLiteral(KOVALU_SOURCE_DIR "/src");
}

} // namespace

TEST(ReglesInclusion, ChaqueCoucheNInclutQueCellesDuDessous)
{
    const auto toutes = inclusions(racineSources());
    ASSERT_GT(toutes.size(), 500u) << "the sources were not found under " << racineSources().toStdString();
    QStringList fautes;
    for (const Inclusion &inc : toutes) {
        if (const QString raison = infraction(inc); !raison.isEmpty())
            fautes << QStringLiteral("src/%1:%2: #include \"%3\": %4").arg(inc.fichier).arg(inc.ligne).arg(inc.cible, raison);
    }
    EXPECT_TRUE(fautes.isEmpty()) << fautes.join(u'\n').toStdString();
}

TEST(ReglesInclusion, LesReglesSeVoientSurDesCas)
{
    struct Cas {
        const char *fichier;
        const char *cible;
        bool permis;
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
        {"app/kovalu_app.cpp", "features/auth/app_lock_gate.h", true},
        {"platform/platform.h", "core/json/json.h", false},
        {"framework/sql/database.h", "platform/platform.h", false},
    };
    for (const Cas &c : cas) {
        const QString raison = infraction({QString::fromLatin1(c.fichier), 1, QString::fromLatin1(c.cible)});
        EXPECT_EQ(raison.isEmpty(), c.permis) << c.fichier << " → " << c.cible << ": " << raison.toStdString();
    }
}
