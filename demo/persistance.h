#pragma once

// What the demo server keeps across restarts: the requests that changed its state, one JSON line
// each, after a first line holding the seed of its random draws. Starting replays them in order,
// at the instants they were first served, so that the sales, customers, products and sessions,
// their numbers and the accounts' tokens come back as they were; the seeded accounts and
// catalogue are made again first, from the same seed.
//   Demo::Persistance donnees(chemin);          // throws Demo::ErreurDonnees
//   Testing::ContractServer::semer(donnees.graine());
//   Demo::peupler(serveur, restaurant);
//   donnees.rejouer(serveur.http());
//   donnees.suivre(serveur.http());
#include "support/fake_server.h"

#include <QFile>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace Kovalu::Demo {

class ErreurDonnees : public std::runtime_error {
public:
    explicit ErreurDonnees(const QString &message) : std::runtime_error(message.toStdString()), _message(message) {}
    const QString &message() const { return _message; }

private:
    QString _message;
};

class Persistance {
public:
    // Opens the file, or creates it (and its folder) with a new seed.
    explicit Persistance(const QString &chemin);

    quint64 graine() const { return _graine; }
    // Serves the recorded requests again, in order; how many there were.
    int rejouer(const Testing::FakeServer &http);
    // From now on writes down every request that may have changed the state (any method but GET,
    // answered below 400: a refused request changes nothing).
    void suivre(Testing::FakeServer &http);

    static QJsonObject versJson(const Testing::FakeServer::Request &requete);
    static Testing::FakeServer::Request depuisJson(const QJsonObject &objet);

private:
    void ecrire(const QJsonObject &ligne);

    QString _chemin;
    quint64 _graine = 0;
    QList<QJsonObject> _enregistrees;
    std::unique_ptr<QFile> _fichier;
    std::mutex _mutex;
    bool _echecSignale = false;
};

} // namespace Kovalu::Demo
