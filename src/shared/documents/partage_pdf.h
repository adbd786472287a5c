#pragma once

// Hands a finished document to the platform's share sheet: the bytes are written to the system's
// temporary folder under the file name (replacing a file of that name), then that one file is
// shared with a message and a subject.
//   co_await partagerPdf(container.read(Core::shareProvider), pdf, u""_s, u"ticket_20240315_0900.pdf"_s, u"Reçu"_s);
//   co_await partagerFichier(container.read(Core::shareProvider), csv, u"stock.csv"_s, u"Stock"_s);
#include "framework/async/task.h"
#include "platform/share.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace Kovalu::Shared::Documents {

// Throws Core::UnknownException with a French message when there is no share sheet, the name is
// not a plain file name (a separator, "." or ".."), the file cannot be written or the sheet fails.
Async::Task<void> partagerPdf(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                              QString nomFichier, QString sujet);
// The same for a CSV export: typed "text/csv", without message.
Async::Task<void> partagerFichier(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString nomFichier,
                                  QString sujet);

} // namespace Kovalu::Shared::Documents
