// Qt's file dialogs as the user meets them: in French, starting in the documents folder and then
// in the folder of the last file chosen, with the caller's filters.
#include "platform/file_dialogs.h"

#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

using namespace Kovalu;
using namespace Qt::StringLiterals;

namespace {

// What the dialog showed when it opened.
struct Vu {
    QString dossier;
    QStringList filtres;
    QString ouvrir;
    QString annuler;
    QString nomDeFichier;
};

// Answers the next modal file dialog: notes what it shows, then picks `fichier`, or cancels
// when it is empty.
void repondre(Vu &vu, const QString &fichier)
{
    auto *attente = new QTimer(qApp);
    QObject::connect(attente, &QTimer::timeout, attente, [attente, &vu, fichier] {
        auto *dialogue = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialogue)
            return;
        attente->deleteLater();
        attente->stop();
        vu.dossier = dialogue->directory().absolutePath();
        vu.filtres = dialogue->nameFilters();
        if (auto *boutons = dialogue->findChild<QDialogButtonBox *>()) {
            for (QAbstractButton *b : boutons->buttons()) {
                const auto role = boutons->buttonRole(b);
                (role == QDialogButtonBox::AcceptRole ? vu.ouvrir : vu.annuler) = b->text().remove(u'&');
            }
        }
        if (auto *libelle = dialogue->findChild<QLabel *>(u"fileNameLabel"_s))
            vu.nomDeFichier = libelle->text().remove(u'&');
        if (fichier.isEmpty()) {
            dialogue->reject();
            return;
        }
        // As the user types it: the whole path in the name field, then "Ouvrir".
        if (auto *nom = dialogue->findChild<QLineEdit *>(u"fileNameEdit"_s))
            nom->setText(fichier);
        QMetaObject::invokeMethod(dialogue, &QDialog::accept);
    });
    attente->start(10);
}

TEST(DialoguesFichiers, EnFrancaisDansLesDocumentsPuisDansLeDernierDossier)
{
    QTemporaryDir ailleurs;
    const QString tableur = QDir(ailleurs.path()).filePath(u"catalogue.csv"_s);
    {
        QFile f(tableur);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Nom;Prix\n");
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QStringList filtres{u"Tableurs Excel et CSV (*.xlsx *.csv *.txt)"_s, u"Tous les fichiers (*)"_s};
    Platform::QtFileDialogs dialogues;

    Vu premier;
    repondre(premier, QString());
    EXPECT_FALSE(dialogues.openFile(nullptr, u"Choisir un fichier"_s, filtres)) << "cancelled";
    EXPECT_EQ(premier.dossier, QDir(documents).absolutePath()) << "not the program's folder";
    EXPECT_EQ(premier.filtres, filtres);
    EXPECT_EQ(premier.ouvrir, u"Ouvrir"_s);
    EXPECT_EQ(premier.annuler, u"Annuler"_s);
    EXPECT_TRUE(premier.nomDeFichier.startsWith(u"Nom de fichier"_s)) << premier.nomDeFichier.toStdString();

    Vu choix;
    repondre(choix, tableur);
    EXPECT_EQ(dialogues.openFile(nullptr, u"Choisir un fichier"_s, filtres), std::optional(tableur));
    EXPECT_EQ(dialogues.startFolder(), QDir(ailleurs.path()).absolutePath());

    Vu ensuite;
    repondre(ensuite, QString());
    EXPECT_FALSE(dialogues.openFile(nullptr, u"Choisir un fichier"_s, filtres));
    EXPECT_EQ(ensuite.dossier, QDir(ailleurs.path()).absolutePath()) << "the last folder used";

    ailleurs.remove();
    EXPECT_EQ(dialogues.startFolder(), documents) << "a folder gone since: the documents again";
}

} // namespace
