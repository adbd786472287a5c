#pragma once

// The file the user picks for an import, read whole into memory.
//   if (const auto fichier = choisirFichier(container, this)) … lireTableur(fichier->nom, fichier->octets) …
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Importation {

struct FichierChoisi {
    QString nom; // with its extension
    QByteArray octets;
};

// The dialog's filters: the kinds the import reads first.
QStringList filtresImport();

// Nothing when the dialog is cancelled or the file cannot be read; a file past the size cap
// throws TableurIllisible before it is read; a failure of the dialog itself passes on.
std::optional<FichierChoisi> choisirFichier(State::ProviderContainer &container, QWidget *parent);

} // namespace Kovalu::Importation
