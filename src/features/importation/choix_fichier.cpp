#include "features/importation/choix_fichier.h"

#include "core/dialogues_fichiers.h"
#include "features/importation/lecture_tableur.h"
#include "framework/state/state.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

QStringList filtresImport()
{
    // What lireTableur reads; "all files" still lets a workbook saved without its extension through.
    return {u"Tableurs Excel et CSV (*.xlsx *.csv *.txt)"_s, u"Tous les fichiers (*)"_s};
}

std::optional<FichierChoisi> choisirFichier(State::ProviderContainer &container, QWidget *parent)
{
    const auto dialogues = container.read(Core::fileDialogsProvider);
    const std::optional<QString> chemin = dialogues->openFile(parent, u"Choisir un fichier"_s, filtresImport());
    if (!chemin)
        return std::nullopt;
    QFile fichier(*chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Checked before reading: a huge file never reaches memory.
    if (fichier.size() > Limites::kOctetsFichier)
        tropGrand(u"50 Mo"_s);
    FichierChoisi choisi{QFileInfo(*chemin).fileName(), fichier.readAll()};
    if (fichier.error() != QFileDevice::NoError)
        return std::nullopt;
    return choisi;
}

} // namespace Kovalu::Importation
