#pragma once

// Images fetched by their full address and kept between screens: in memory for this run and in a
// disk cache under the application's cache folder for the next ones. Only http and https
// addresses are fetched; any other one fails at once, so a screen shows its placeholder.
//   CacheImages::instance().charger(url, this, [this](const QPixmap &image) { … image.isNull() on failure … });
// The callback runs on the interface thread, and never once `contexte` is destroyed.
#include <QCache>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace Kovalu::Shared::Images {

class CacheImages : public QObject {
    Q_OBJECT
public:
    using Rappel = std::function<void(const QPixmap &)>;

    static CacheImages &instance();

    // Calls `rappel` with the image, at once when it is in memory, else when it arrives (a null
    // pixmap when it cannot be fetched or decoded). Requests for one address share one download.
    void charger(const QString &adresse, QObject *contexte, Rappel rappel);
    bool enMemoire(const QString &adresse) const { return _memoire.contains(adresse); }
    static bool adresseAcceptee(const QString &adresse);

    // Folder of the disk cache (tests point it at a temporary one).
    void setDossier(const QString &dossier);
    void viderMemoire() { _memoire.clear(); }

private:
    explicit CacheImages(QObject *parent = nullptr);
    void termine(const QString &adresse, QNetworkReply *reponse);

    struct Attente {
        QPointer<QObject> contexte{};
        Rappel rappel{};
    };

    QNetworkAccessManager *_reseau;
    QCache<QString, QPixmap> _memoire;
    QHash<QString, QList<Attente>> _attentes;
};

} // namespace Kovalu::Shared::Images
