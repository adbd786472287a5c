#pragma once

// Hands a finished document to the platform's share sheet: the bytes are written to the system's
// temporary folder under the file name (replacing a file of that name), then that one file is
// shared with a message and a subject.
//   co_await partagerPdf(container.read(Core::shareProvider), pdf, u""_s, u"ticket_20240315_0900.pdf"_s, u"Reçu"_s);
#include "framework/async/task.h"
#include "platform/share.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace Kovalu::Shared::Documents {

// Throws Core::UnknownException with a French message when there is no share sheet, the file
// cannot be written or the sheet fails. Only the name's last part is used, so that a name can
// never lead out of the temporary folder.
Async::Task<void> partagerPdf(std::shared_ptr<Platform::Share> partage, QByteArray octets, QString message,
                              QString nomFichier, QString sujet);

} // namespace Kovalu::Shared::Documents
