#pragma once

// The fixture of the resource client tests: a FakeServer, a loopback link to it, and helpers to
// script one answer and read back the one request the client sent.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "loopback_link.h"
#include "support/fake_server.h"
#include "support/test_app.h"

inline void PrintTo(const QJsonObject &objet, std::ostream *os)
{
    *os << QJsonDocument(objet).toJson(QJsonDocument::Compact).toStdString();
}

inline void PrintTo(const QString &texte, std::ostream *os)
{
    *os << '"' << texte.toStdString() << '"';
}

namespace Kovalu::Testing {

// Runs a task to its end and rethrows its failure: QCoro::waitFor alone does not return when the
// task throws, so the failure is caught inside a wrapping task first.
template <typename T>
T attendre(QCoro::Task<T> &&task)
{
    std::exception_ptr echec;
    auto regle = [](QCoro::Task<T> t, std::exception_ptr &e) -> QCoro::Task<std::optional<T>> {
        try {
            co_return co_await std::move(t);
        } catch (...) {
            e = std::current_exception();
        }
        co_return std::nullopt;
    };
    auto resultat = QCoro::waitFor(regle(std::move(task), echec));
    if (echec) {
        std::rethrow_exception(echec);
    }
    return std::move(*resultat);
}

inline void attendre(QCoro::Task<void> &&task)
{
    std::exception_ptr echec;
    auto regle = [](QCoro::Task<void> t, std::exception_ptr &e) -> QCoro::Task<bool> {
        try {
            co_await std::move(t);
        } catch (...) {
            e = std::current_exception();
        }
        co_return true;
    };
    QCoro::waitFor(regle(std::move(task), echec));
    if (echec) {
        std::rethrow_exception(echec);
    }
}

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

    // The query of the last request as the client ordered it.
    QStringList ordreQuery() const
    {
        QStringList cles;
        if (!link->envoyees().isEmpty()) {
            for (const auto &[cle, valeur] : link->envoyees().last().query) {
                cles.append(cle + u'=' + valeur);
            }
        }
        return cles;
    }

    FakeServer server;
    std::shared_ptr<LoopbackLink> link = std::make_shared<LoopbackLink>(server.baseUrl());
};

} // namespace Kovalu::Testing
