#pragma once

// The fixture of the resource client tests: the application's own server client (ApiClient, with
// its token, training-mode refusal and expired-session step) pointed at a FakeServer, and helpers
// to script one answer and read back the one request a client sent.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QUrl>

#include "core/network/api_client.h"
#include "core/storage/secure_storage_service.h"
#include "support/fake_secure_storage.h"
#include "support/fake_server.h"
#include "support/test_app.h"
#include "support/print_to.h"

namespace Kovalu::Testing {

class RemoteTest : public ::testing::Test {
protected:
    static QString api(const QString &chemin) { return QStringLiteral("/api/v1") + chemin; }

    void repond(const QString &methode, const QString &chemin, const QJsonValue &corps, int statut = 200)
    {
        server.on(methode, api(chemin), [corps, statut](const FakeServer::Request &) {
            return FakeServer::json(statut, corps);
        });
    }

    void repondVide(const QString &methode, const QString &chemin, int statut = 200)
    {
        server.on(methode, api(chemin), [statut](const FakeServer::Request &) {
            return FakeServer::text(statut, QByteArray(), "application/json");
        });
    }

    // The one request the server received.
    FakeServer::Request seule() const
    {
        const auto recues = server.requests();
        EXPECT_EQ(recues.size(), 1);
        return recues.isEmpty() ? FakeServer::Request{} : recues.last();
    }

    QJsonObject corps() const { return seule().json().toObject(); }

    // The query of the last request in the order it went out, each pair decoded.
    QStringList ordreQuery() const
    {
        const auto recues = server.requests();
        if (recues.isEmpty())
            return {};
        const QByteArray cible = recues.last().target;
        const qsizetype debut = cible.indexOf('?');
        if (debut < 0)
            return {};
        QStringList paires;
        for (const QByteArray &paire : cible.mid(debut + 1).split('&')) {
            const qsizetype egal = paire.indexOf('=');
            paires.append(QUrl::fromPercentEncoding(paire.left(egal)) + u'='
                          + QUrl::fromPercentEncoding(paire.mid(egal + 1)));
        }
        return paires;
    }

    // The path of the last request as it went out, still percent-encoded.
    QByteArray cheminEncode() const
    {
        const auto recues = server.requests();
        return recues.isEmpty() ? QByteArray() : recues.last().target.split('?').first();
    }

    QCoro::Task<void> connecter(QString jeton = QStringLiteral("jwt-test"))
    {
        co_await store->saveSession(QStringLiteral("b1"), QStringLiteral("Awa"), std::nullopt,
                                    QStringLiteral("OWNER"), jeton);
    }

    FakeServer server;
    std::shared_ptr<FakeSecureStorage> storage = std::make_shared<FakeSecureStorage>();
    std::shared_ptr<Core::SecureStorageService> store = std::make_shared<Core::SecureStorageService>(storage);
    bool enFormation = false;
    int expirations = 0;
    std::shared_ptr<Http::HttpClient> http = Core::ApiClient::create(
        store, [this] { return enFormation; },
        [this]() -> QCoro::Task<void> {
            ++expirations;
            co_return;
        },
        server.baseUrl().toString());
};

} // namespace Kovalu::Testing
