/*
 * Serves pixmaps by address from memory, then from the disk cache or the network. charger queues
 * each waiting caller under its address in _attentes, and termine empties that queue when the
 * single download ends. Failures are not stored, so a later request tries again.
 */
#include "shared/images/cache_images.h"

#include "framework/ui/next_turn.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QUrl>

namespace Kovalu::Shared::Images {

namespace {
constexpr qint64 kTailleDisque = 100 * 1024 * 1024;
constexpr int kCoutMemoire = 64 * 1024 * 1024; // in bytes of decoded pixels
} // namespace

CacheImages &CacheImages::instance()
{
    // The application object must exist before the first call, as it becomes the parent that
    // destroys the cache.
    static CacheImages *cache = new CacheImages(QCoreApplication::instance());
    return *cache;
}

CacheImages::CacheImages(QObject *parent) : QObject(parent), _reseau(new QNetworkAccessManager(this))
{
    _memoire.setMaxCost(kCoutMemoire);
    setDossier(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images"));
}

void CacheImages::setDossier(const QString &dossier)
{
    auto *disque = new QNetworkDiskCache(_reseau);
    disque->setCacheDirectory(dossier);
    disque->setMaximumCacheSize(kTailleDisque);
    _reseau->setCache(disque); // takes ownership and drops the former cache
}

bool CacheImages::adresseAcceptee(const QString &adresse)
{
    const QUrl url(adresse, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (schema == "http" || schema == "https");
}

void CacheImages::charger(const QString &adresse, QObject *contexte, Rappel rappel)
{
    if (QPixmap *image = _memoire.object(adresse)) {
        rappel(*image);
        return;
    }
    if (!adresseAcceptee(adresse)) {
        // Later, so that every caller sees the same order: first built, then told.
        Ui::onNextTurn(contexte, [rappel] { rappel(QPixmap()); });
        return;
    }
    auto &attentes = _attentes[adresse];
    attentes.append({contexte, std::move(rappel)});
    // Only the first waiter starts a download; the others are answered by the same termine.
    if (attentes.size() > 1)
        return;
    QNetworkRequest requete{QUrl(adresse)};
    requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reponse = _reseau->get(requete);
    connect(reponse, &QNetworkReply::finished, this, [this, adresse, reponse] { termine(adresse, reponse); });
}

void CacheImages::termine(const QString &adresse, QNetworkReply *reponse)
{
    reponse->deleteLater();
    QPixmap image;
    if (reponse->error() == QNetworkReply::NoError)
        image.loadFromData(reponse->readAll());
    // The cost is four bytes per pixel: 1000 by 500 counts 2,000,000. It is capped because QCache
    // deletes at once an object costing more than its maximum.
    if (!image.isNull())
        _memoire.insert(adresse, new QPixmap(image), int(qMin<qint64>(image.width() * image.height() * 4, kCoutMemoire)));
    // Taken out before the callbacks run, so one that calls charger again cannot change the list
    // being walked.
    const QList<Attente> attentes = _attentes.take(adresse);
    for (const Attente &a : attentes) {
        if (a.contexte)
            a.rappel(image);
    }
}

} // namespace Kovalu::Shared::Images

#include "moc_cache_images.cpp"
