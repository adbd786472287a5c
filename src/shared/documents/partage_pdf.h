#pragma once

// Hands a finished document to the platform's share sheet: the bytes are written to the "Kovalu"
// folder of the user's documents under the file name (replacing a file of that name), where the
// user finds it again, then that one file is shared with a message and a subject.
//   co_await partagerPdf(container.read(Core::shareProvider), pdf, u""_s, u"ticket_20240315_0900.pdf"_s, u"Reçu"_s);
//   co_await partagerFichier(container.read(Core::shareProvider), csv, u"stock.csv"_s, u"Stock"_s);
#include "core/errors/app_exception.h"
#include "framework/async/task.h"
#include "platform/share.h"
#include "platform/url_launcher.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QWidget;

namespace Kovalu::Shared::Documents {

// "Kovalu" in the user's Documents folder, where shared documents are saved.
QString dossierDocuments();

// "Documents/Kovalu" for a folder under the user's home, the whole path elsewhere.
QString cheminCourt(const QString &chemin);

// The document was saved but no program of this computer opens it: "PDF « x.pdf » enregistré dans
// Documents/Kovalu.", with the short path.
class DocumentNonOuvertException : public Core::UnknownException {
public:
    DocumentNonOuvertException(QString message, QString chemin);

    const QString &chemin() const { return _chemin; }

private:
    QString _chemin;
};

// Tells the user, as a success, where the document was saved, and offers to open its folder
// through `liens` (no offer without one).
void signalerEnregistrement(QWidget *contexte, const DocumentNonOuvertException &enregistre,
                            std::shared_ptr<Platform::UrlLauncher> liens);

// Throws Core::UnknownException with a French message when there is no share sheet, the name is
// not a plain file name (a separator, "." or ".."), the file cannot be written or the sheet fails;
// DocumentNonOuvertException, saying where the file is, when no program opens it.
Async::Task<void> partagerPdf(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                              QString nomFichier, QString sujet);
// The same for a CSV export: typed "text/csv", without message.
Async::Task<void> partagerFichier(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString nomFichier,
                                  QString sujet);

} // namespace Kovalu::Shared::Documents
