/*
 * Keeps the journal behind the demo server's state. The constructor reads and checks the whole
 * file, mends its tail if needed and leaves it open for appending; `rejouer` hands the parsed
 * lines back to the server and empties the list; `suivre` hooks the server so that later requests
 * pass through `versJson` and `ecrire` to the end of the file. `versJson` and `depuisJson` are the
 * two halves of one format, so a key changed in one must change in the other. Replay comes before
 * following, so that nothing replayed is written a second time.
 */
#include "demo/persistance.h"

#include "support/contract_server.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <cstdio>
#include <optional>

namespace Kovalu::Demo {

namespace {

// Written in the first line and compared for equality when read: raising it makes existing files
// refused, as there is no conversion.
constexpr int kVersion = 1;

// Subject of the error messages, its closing space included: a caller adds a plural verb phrase
// such as « sont vides », then mostly `conseil()`.
QString enTete(const QString &chemin)
{
    return QStringLiteral("Les données du serveur de démonstration (%1) ").arg(chemin);
}

QString conseil()
{
    return QStringLiteral(" ; « scripts/demo --reset » repart d’une démonstration neuve.");
}

} // namespace

// The file is parsed to its end before its tail is touched, so one refused for its contents stays
// on disk as it was.
Persistance::Persistance(const QString &chemin) : _chemin(chemin)
{
    QFile lecture(chemin);
    bool sansFinDeLigne = false;
    if (lecture.exists()) {
        if (!lecture.open(QIODevice::ReadOnly))
            throw ErreurDonnees(enTete(chemin) + QStringLiteral("ne peuvent pas être lues") + conseil());
        const QByteArray contenu = lecture.readAll();
        // A file that ends with a line end gives an empty last piece: "a\nb\n" splits into "a",
        // "b" and "". A damaged "b" is then not the last piece and is refused; in "a\nb" it is the
        // last one and counts as cut short.
        const QList<QByteArray> lignes = contenu.split('\n');
        std::optional<qint64> coupure;
        // Blank lines are counted too, so that the number in the message matches the one a text
        // editor shows.
        int numero = 0;
        bool aEnTete = false;
        for (qsizetype i = 0; i < lignes.size(); ++i) {
            const QByteArray &ligne = lignes.at(i);
            ++numero;
            if (ligne.trimmed().isEmpty())
                continue;
            QJsonParseError erreur{};
            const QJsonDocument document = QJsonDocument::fromJson(ligne, &erreur);
            if (erreur.error != QJsonParseError::NoError || !document.isObject()) {
                // The last line cut short by a stop in the middle of its writing: that request
                // alone is lost, and the next one is written where it began.
                if (i == lignes.size() - 1) {
                    // The offset just after the previous line end: in a file of 120 bytes whose
                    // last piece has 20, the cut falls at 100.
                    coupure = lecture.size() - ligne.size();
                    break;
                }
                throw ErreurDonnees(enTete(chemin) + QStringLiteral("sont illisibles à la ligne %1").arg(numero) + conseil());
            }
            const QJsonObject objet = document.object();
            if (!aEnTete) {
                // A missing version reads as 0 and is refused like a different one.
                if (objet.value(QStringLiteral("version")).toInt() != kVersion || !objet.value(QStringLiteral("graine")).isString())
                    throw ErreurDonnees(enTete(chemin) + QStringLiteral("viennent d’une autre version") + conseil());
                bool lue = false;
                // The seed travels as hexadecimal text because a JSON number is commonly read as a
                // double, which cannot hold all 64-bit integers exactly.
                _graine = objet.value(QStringLiteral("graine")).toString().toULongLong(&lue, 16);
                if (!lue)
                    throw ErreurDonnees(enTete(chemin) + QStringLiteral("sont illisibles à la ligne 1") + conseil());
                aEnTete = true;
                continue;
            }
            _enregistrees.append(objet);
        }
        // Also reached when the first line itself was the one cut short: without a seed there is
        // nothing to go on from, and the file is not resized.
        if (!aEnTete)
            throw ErreurDonnees(enTete(chemin) + QStringLiteral("sont vides") + conseil());
        // The resize below goes through the path, so the reading handle is released first.
        lecture.close();
        if (coupure && !QFile::resize(chemin, *coupure))
            throw ErreurDonnees(enTete(chemin) + QStringLiteral("ne peuvent pas être réparées") + conseil());
        // A last line whole but for its line end (a stop between the two): the next request
        // would be glued onto it, and the start after that would refuse the file.
        sansFinDeLigne = !coupure && !contenu.isEmpty() && !contenu.endsWith('\n');
    } else {
        // A folder that cannot be made shows up as the failed open below.
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        _graine = QRandomGenerator64::system()->generate();
    }
    _fichier = std::make_unique<QFile>(chemin);
    if (!_fichier->open(QIODevice::WriteOnly | QIODevice::Append))
        throw ErreurDonnees(enTete(chemin) + QStringLiteral("ne peuvent pas être écrites : ") + _fichier->errorString());
    // Zero means a file just created, since an existing empty one was refused above; the seed has
    // to be its first line.
    if (_fichier->size() == 0)
        ecrire(QJsonObject{{"version", kVersion}, {"graine", QString::number(_graine, 16)}});
    else if (sansFinDeLigne && !(_fichier->write("\n") == 1 && _fichier->flush()))
        throw ErreurDonnees(enTete(chemin) + QStringLiteral("ne peuvent pas être réparées") + conseil());
}

// Meant to run once: the list is emptied at the end, so a second call replays nothing and returns
// 0. The server's answers are not looked at.
int Persistance::rejouer(const Testing::FakeServer &http)
{
    for (const QJsonObject &objet : std::as_const(_enregistrees)) {
        const QDateTime instant = QDateTime::fromString(objet.value(QStringLiteral("instant")).toString(), Qt::ISODateWithMs);
        // Lives for one turn of the loop, so that each request is handled under its own instant. A
        // line without a readable instant gets the present time.
        const Testing::ContractServer::InstantImpose horloge(instant.isValid() ? instant : QDateTime::currentDateTimeUtc());
        http.handle(depuisJson(objet));
    }
    const int nombre = int(_enregistrees.size());
    _enregistrees.clear();
    return nombre;
}

void Persistance::suivre(Testing::FakeServer &http)
{
    // The hook keeps `this`, so this object must live for as long as the server may call it.
    http.onServed([this](const Testing::FakeServer::Request &requete, const Testing::FakeServer::Response &reponse) {
        if (requete.method == u"GET" || reponse.status >= 400)
            return;
        QJsonObject ligne = versJson(requete);
        // Added here because `versJson` holds only what the request carries; `rejouer` parses it
        // with the same format, milliseconds included.
        ligne.insert(QStringLiteral("instant"), Testing::ContractServer::maintenant().toString(Qt::ISODateWithMs));
        ecrire(ligne);
    });
}

// A failed write does not throw: it is told once on stderr, the server goes on, and later lines
// are still tried.
void Persistance::ecrire(const QJsonObject &ligne)
{
    // Guards both the file and `_echecSignale`, and keeps lines written from two threads from
    // mixing.
    std::lock_guard verrou(_mutex);
    // The compact form holds no raw line break (those inside strings are escaped), which the
    // reader's split by line depends on.
    const QByteArray texte = QJsonDocument(ligne).toJson(QJsonDocument::Compact) + '\n';
    // The flush hands the line to the system at once, so it does not wait in Qt's buffer where a
    // crash of the process would lose it.
    const bool ecrit = _fichier->write(texte) == texte.size() && _fichier->flush();
    if (!ecrit && !_echecSignale) {
        _echecSignale = true;
        std::fputs((enTete(_chemin) + QStringLiteral("ne peuvent plus être écrites : ") + _fichier->errorString()
                    + QStringLiteral(". Ce qui suit sera perdu à l’arrêt.\n"))
                       .toUtf8()
                       .constData(),
                   stderr);
    }
}

// Bodies and the contents of parts are stored as base64, since a JSON string cannot carry
// arbitrary bytes.
QJsonObject Persistance::versJson(const Testing::FakeServer::Request &requete)
{
    QJsonObject entetes;
    // Just these two headers are kept; a handler that comes to depend on another one would not
    // find it at replay.
    for (const char *nom : {"authorization", "content-type"}) {
        const QString valeur = requete.header(QString::fromLatin1(nom));
        if (!valeur.isEmpty())
            entetes.insert(QString::fromLatin1(nom), valeur);
    }
    QJsonArray parties;
    for (const auto &partie : requete.parts)
        parties.append(QJsonObject{{"nom", partie.name},
                                   {"fichier", partie.fileName},
                                   {"type", partie.contentType},
                                   {"contenu", QString::fromLatin1(partie.content.toBase64())}});
    return {{"methode", requete.method},
            {"chemin", requete.path},
            {"requete", requete.query.toString(QUrl::FullyEncoded)},
            {"entetes", entetes},
            {"corps", QString::fromLatin1(requete.body.toBase64())},
            {"parties", parties}};
}

// Absent keys give empty values rather than an error, as the constructor checks only that a line
// is a JSON object.
Testing::FakeServer::Request Persistance::depuisJson(const QJsonObject &objet)
{
    Testing::FakeServer::Request requete;
    requete.method = objet.value(QStringLiteral("methode")).toString();
    requete.path = objet.value(QStringLiteral("chemin")).toString();
    const QString query = objet.value(QStringLiteral("requete")).toString();
    requete.query = QUrlQuery(query);
    // The target is not stored but rebuilt: path "/a b" with query "x=1" gives "/a%20b?x=1". The
    // query was saved fully encoded, hence plain ASCII, so Latin-1 loses nothing.
    requete.target = QUrl::toPercentEncoding(requete.path, "/") + (query.isEmpty() ? QByteArray() : '?' + query.toLatin1());
    const QJsonObject entetes = objet.value(QStringLiteral("entetes")).toObject();
    for (auto it = entetes.begin(); it != entetes.end(); ++it)
        requete.headers.insert(it.key(), it.value().toString());
    requete.body = QByteArray::fromBase64(objet.value(QStringLiteral("corps")).toString().toLatin1());
    for (const QJsonValue &valeur : objet.value(QStringLiteral("parties")).toArray()) {
        const QJsonObject partie = valeur.toObject();
        // Filled by position: name, file name, type, content must stay in the order of the part's
        // fields.
        requete.parts.append({partie.value(QStringLiteral("nom")).toString(), partie.value(QStringLiteral("fichier")).toString(),
                              partie.value(QStringLiteral("type")).toString(),
                              QByteArray::fromBase64(partie.value(QStringLiteral("contenu")).toString().toLatin1())});
    }
    return requete;
}

} // namespace Kovalu::Demo
