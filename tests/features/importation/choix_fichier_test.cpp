// The picked file: its name and bytes, nothing when cancelled or unreadable, refused past the
// size cap before it is read.
#include "features/importation/choix_fichier.h"
#include "features/importation/lecture_tableur.h"

#include "core/dialogues_fichiers.h"
#include "framework/state/state.h"
#include "support/fake_file_dialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {
namespace {

TEST(ChoisirFichier, GivesTheNameAndBytesOrNothing)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"Catalogue Boutique.CSV"_s);
    {
        // The inner scope closes the file, which flushes its bytes to disk before choisirFichier
        // reads them.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Nom;Prix\nCoca;500\n");
    }
    const QString gros = dossier.filePath(u"gros.csv"_s);
    {
        QFile f(gros);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte past the cap, the smallest size that must be refused.
        ASSERT_TRUE(f.resize(Limites::kOctetsFichier + 1)); // sparse: nothing is written
    }
    // The test keeps its own pointer to the fake, so it can change the next answer after the
    // container has been built with it.
    auto dialogues = std::make_shared<Testing::FakeFileDialogs>();
    State::ProviderContainer container({Core::fileDialogsProvider.overrideWithValue(std::shared_ptr<Platform::FileDialogs>(dialogues))});

    dialogues->ouverture = chemin;
    const auto choisi = choisirFichier(container, nullptr);
    ASSERT_TRUE(choisi);
    // The name comes without its folder and with its case unchanged, .CSV included.
    EXPECT_EQ(choisi->nom, u"Catalogue Boutique.CSV"_s);
    EXPECT_EQ(choisi->octets, QByteArray("Nom;Prix\nCoca;500\n"));

    // No path stands for a cancelled dialog. A file that has vanished gives the same empty result,
    // without an exception.
    dialogues->ouverture.reset();
    EXPECT_FALSE(choisirFichier(container, nullptr));
    dialogues->ouverture = dossier.filePath(u"disparu.xlsx"_s);
    EXPECT_FALSE(choisirFichier(container, nullptr));

    dialogues->ouverture = gros;
    try {
        choisirFichier(container, nullptr);
        ADD_FAILURE() << "too large";
    } catch (const TableurIllisible &e) {
        EXPECT_EQ(e.message(), u"Ce fichier est trop grand pour être importé (plus de 50 Mo). Coupez-le en plusieurs fichiers."_s);
    }
    // A dialog that fails is not a cancel: the error reaches the caller.
    dialogues->echec = true;
    EXPECT_THROW(choisirFichier(container, nullptr), std::runtime_error);
}


TEST(ChoisirFichier, LeDialogueFiltreCeQueLImportLitEtCacheLesFormatsRefuses)
{
    auto dialogues = std::make_shared<Testing::FakeFileDialogs>();
    State::ProviderContainer container({Core::fileDialogsProvider.overrideWithValue(std::shared_ptr<Platform::FileDialogs>(dialogues))});
    // No path is set, so nothing is picked. The call is made for the filters it hands to the
    // dialog.
    EXPECT_FALSE(choisirFichier(container, nullptr));
    ASSERT_EQ(dialogues->filtres, filtresImport());
    // Must stop the test here, since first() and last() below need a filled list.
    ASSERT_EQ(dialogues->filtres.size(), 2);
    EXPECT_EQ(dialogues->filtres.last(), u"Tous les fichiers (*)"_s);

    QStringList extensions;
    // Captures the letters after each "*." pattern, so the extensions are compared without their
    // wildcard.
    const QRegularExpression motif(u"\\*\\.(\\w+)"_s);
    for (auto it = motif.globalMatch(dialogues->filtres.first()); it.hasNext();)
        extensions << it.next().captured(1);
    EXPECT_EQ(extensions, (QStringList{u"xlsx"_s, u"csv"_s, u"txt"_s}));
    // Ties the filter to the reader: each text format offered must really be read, here as a title
    // row and one product.
    for (const QString &texte : {u"csv"_s, u"txt"_s})
        EXPECT_EQ(lireTableur(u"liste."_s + texte, "Nom;Prix\nCoca;500\n").size(), 2u) << texte.toStdString();
    // Hiding a format is not enough, because « Tous les fichiers » still lets the user pick it, so
    // the reader must refuse it as well.
    for (const QString &refuse : {u"xls"_s, u"ods"_s}) {
        EXPECT_FALSE(extensions.contains(refuse));
        EXPECT_THROW(lireTableur(u"liste."_s + refuse, "Nom;Prix\n"), TableurIllisible) << refuse.toStdString();
    }
}

} // namespace
} // namespace Kovalu::Importation
