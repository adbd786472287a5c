#pragma once

// The platform's share sheet: hands one or more files, each with its type, to whatever the user
// picks to send them on, with a message and a subject. Completes when the sheet has been dealt
// with; a failure of the platform is thrown as it comes (callers turn it into their message).
//   QList<SharedFile> fichiers{{.path = chemin, .mimeType = u"application/pdf"_s}};
//   co_await share->shareFiles(std::move(fichiers), message, sujet);
#include <QCoroTask>
#include <QList>
#include <QString>

#include <stdexcept>

namespace Kovalu::Platform {

struct SharedFile {
    QString path{};
    QString mimeType{};

    bool operator==(const SharedFile &) const = default;
};

// Thrown by a share that hands files to the system's program for their type, when no program
// opens them: the files are still where they were written.
class NoAppForFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Share {
public:
    virtual ~Share() = default;
    virtual QCoro::Task<void> shareFiles(QList<SharedFile> files, QString text, QString subject) = 0;
};

} // namespace Kovalu::Platform
