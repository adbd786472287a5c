#pragma once

// The camera behind the scanner screen and the photo capture: a live preview, decoding of the
// frames (at most one every 250 ms, off the interface thread; a linear code once two frames agree),
// the torch and the camera switch.
//   auto *camera = new CameraScanner(this);
//   connect(camera, &CameraScanner::detection, this, [](const QStringList &codes) { … });
//   camera->demarrer();
// Without a camera, or when it cannot start, `echec` tells why.
#include "shared/scanner/decodeur_codes.h"

#include <QCamera>
#include <QFutureWatcher>
#include <QImage>
#include <QMediaCaptureSession>
#include <QObject>
#include <QPointer>
#include <QVideoSink>
#include <QWidget>

#include <memory>

namespace Kovalu::Shared::Scanner {

class CameraScanner : public QObject {
    Q_OBJECT
public:
    enum class Echec { aucuneCamera, permissionRefusee, autre };
    static constexpr int kIntervalleDetectionMs = 250;

    explicit CameraScanner(QObject *parent = nullptr, bool decoder = true);
    ~CameraScanner() override;

    static bool cameraPresente();

    void demarrer();
    void arreter();
    void basculerLampe();
    void changerCamera();
    bool lampeAllumee() const;
    QImage derniereImage() const { return _derniere; }

signals:
    void image(const QImage &image);
    void detection(const QStringList &codes);
    void echec(Echec raison);
    void lampeChangee(bool allumee);

private:
    void ouvrir(const QCameraDevice &appareil);
    void nouvelleImage(const QVideoFrame &frame);

    bool _decoder;
    QMediaCaptureSession _session;
    QVideoSink _sink;
    std::unique_ptr<QCamera> _camera;
    QImage _derniere;
    qint64 _dernierDecodage = 0;
    QFutureWatcher<QList<CodeLu>> _decodage;
    AccordDesImages _accord;
};

// Paints the newest frame scaled to cover the widget (cropped, never stretched).
class ApercuCamera : public QWidget {
    Q_OBJECT
public:
    explicit ApercuCamera(CameraScanner *camera, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage _image;
};

} // namespace Kovalu::Shared::Scanner
