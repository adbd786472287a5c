#pragma once

// The platform's share sheet: hands one or more files, each with its type, to whatever the user
// picks to send them on, with a message and a subject. Completes when the sheet has been dealt
// with; a failure of the platform is thrown as it comes (callers turn it into their message).
//   QList<SharedFile> fichiers{{.path = chemin, .mimeType = u"application/pdf"_s}};
//   co_await share->shareFiles(std::move(fichiers), message, sujet);
#include <QCoroTask>
#include <QList>
#include <QString>

namespace Kovalu::Platform {

struct SharedFile {
    QString path{};
    QString mimeType{};

    bool operator==(const SharedFile &) const = default;
};

class Share {
public:
    virtual ~Share() = default;
    virtual QCoro::Task<void> shareFiles(QList<SharedFile> files, QString text, QString subject) = 0;
};

} // namespace Kovalu::Platform
