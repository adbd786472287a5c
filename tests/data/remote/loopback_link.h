#pragma once

// A ServerLink for the client tests: sends each request over real HTTP to a FakeServer under
// "/api/v1", exactly as described (path as encoded, query in order, JSON body), and turns error
// statuses and transport failures into Core::HttpFailure as the shared server client does. It
// also keeps the described requests, so tests can check the order of query parameters, which the
// fake server's parsed query does not keep.
#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>

#include "data/remote/server_link.h"

namespace Kovalu::Testing {

class LoopbackLink final : public Remote::ServerLink {
public:
    explicit LoopbackLink(QUrl base) : _base(std::move(base)) {}

    QCoro::Task<QJsonValue> envoyer(Remote::Requete requete) override;

    const QList<Remote::Requete> &envoyees() const { return _envoyees; }

private:
    QUrl _base;
    QNetworkAccessManager _reseau;
    QList<Remote::Requete> _envoyees;
};

} // namespace Kovalu::Testing
