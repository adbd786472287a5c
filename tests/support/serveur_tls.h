#pragma once

// An HTTPS server on 127.0.0.1 with an ephemeral port and a certificate made for it at start (a
// fresh key, self-signed, for 127.0.0.1 and localhost), for tests of the real TLS path. A client
// refuses it like any unknown certificate, unless the test trusts it:
//   ServeurTls serveur;
//   serveur.on("/k.exe", {.corps = QByteArray(1 << 20, 'x')});
//   ConfianceTls confiance(serveur.certificat()); // for this scope, Qt's default TLS configuration trusts it
//   co_await client.download(serveur.url("/k.exe").toString(), chemin);
// A body goes out in slices of 64 KiB. `retenir()` holds every body after its first two slices
// (the second a quarter of a second after the first) until `liberer()`, so that a test sees a
// download under way and its progress reported.
#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <memory>

namespace Kovalu::Testing {

class ServeurTls {
public:
    struct Reponse {
        int statut = 200;
        QByteArray corps;
        // With "Content-Length", or chunked so that the client does not know the total.
        bool tailleAnnoncee = true;
    };

    ServeurTls();
    ~ServeurTls();
    ServeurTls(const ServeurTls &) = delete;
    ServeurTls &operator=(const ServeurTls &) = delete;

    // The answer to GET `chemin`; other paths answer 404.
    void on(const QString &chemin, Reponse reponse);
    void retenir();
    void liberer();

    QUrl url(const QString &chemin) const; // https://127.0.0.1:port + chemin
    QSslCertificate certificat() const;
    int requetes() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// Makes Qt's default TLS configuration trust one more certificate while it lives.
class ConfianceTls {
public:
    explicit ConfianceTls(const QSslCertificate &certificat);
    ~ConfianceTls();
    ConfianceTls(const ConfianceTls &) = delete;
    ConfianceTls &operator=(const ConfianceTls &) = delete;

private:
    QSslConfiguration _avant;
};

} // namespace Kovalu::Testing
