/*
 * Runs one camera and turns its frames into preview images and code reports. Frames go from the
 * capture session to the sink and into nouvelleImage, which emits each one and now and then hands
 * a copy to a worker thread. The result comes back through the future watcher and is filtered by
 * _accord before `detection` is emitted. ApercuCamera listens to the same images and paints them.
 */
#include "shared/scanner/camera_scanner.h"

#include <QDateTime>
#include <QMediaDevices>
#include <QPainter>
#include <QVideoFrame>
#include <QtConcurrent>

namespace Kovalu::Shared::Scanner {

CameraScanner::CameraScanner(QObject *parent, bool decoder) : QObject(parent), _decoder(decoder)
{
    _session.setVideoSink(&_sink);
    connect(&_sink, &QVideoSink::videoFrameChanged, this, &CameraScanner::nouvelleImage);
    // A linear code seen for the first time leaves the list empty, so nothing is emitted until a
    // later decode confirms it.
    connect(&_decodage, &QFutureWatcher<QList<CodeLu>>::finished, this, [this] {
        const QStringList codes = _accord.retenir(_decodage.result());
        if (!codes.isEmpty())
            emit detection(codes);
    });
}

CameraScanner::~CameraScanner()
{
    arreter();
    _decodage.waitForFinished();
}

bool CameraScanner::cameraPresente()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

// `echec` may be emitted before this returns, so connect to it first.
void CameraScanner::demarrer()
{
    const auto appareils = QMediaDevices::videoInputs();
    if (appareils.isEmpty()) {
        emit echec(Echec::aucuneCamera);
        return;
    }
    // The rear camera first, as on a phone; a desktop's only camera otherwise.
    QCameraDevice choisi = QMediaDevices::defaultVideoInput();
    for (const QCameraDevice &a : appareils) {
        if (a.position() == QCameraDevice::BackFace)
            choisi = a;
    }
    ouvrir(choisi);
}

void CameraScanner::ouvrir(const QCameraDevice &appareil)
{
    _camera = std::make_unique<QCamera>(appareil);
    // The kind of failure is read from the message: "Access denied" gives permissionRefusee,
    // "Device busy" gives autre.
    connect(_camera.get(), &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &texte) {
        const QString t = texte.toLower();
        const bool refus = t.contains("permission") || t.contains("access") || t.contains("denied");
        emit echec(refus ? Echec::permissionRefusee : Echec::autre);
    });
    connect(_camera.get(), &QCamera::torchModeChanged, this, [this] { emit lampeChangee(lampeAllumee()); });
    _session.setCamera(_camera.get());
    _camera->setTorchMode(QCamera::TorchOff);
    _camera->start();
}

// May be called again once stopped. A decode under way is not cancelled and can still emit
// `detection` afterwards.
void CameraScanner::arreter()
{
    if (_camera)
        _camera->stop();
    _session.setCamera(nullptr);
    _camera.reset();
}

bool CameraScanner::lampeAllumee() const
{
    return _camera && _camera->torchMode() == QCamera::TorchOn;
}

void CameraScanner::basculerLampe()
{
    if (_camera)
        _camera->setTorchMode(lampeAllumee() ? QCamera::TorchOff : QCamera::TorchOn);
}

void CameraScanner::changerCamera()
{
    const auto appareils = QMediaDevices::videoInputs();
    if (appareils.size() < 2 || !_camera)
        return;
    // Wraps round: of 3 cameras, index 2 leads to 0. If the current one is no longer listed,
    // indexOf gives -1 and the first is opened.
    const int i = appareils.indexOf(_camera->cameraDevice());
    ouvrir(appareils.at((i + 1) % appareils.size()));
}

void CameraScanner::nouvelleImage(const QVideoFrame &frame)
{
    _derniere = frame.toImage();
    emit image(_derniere);
    // Frames arriving during a decode are skipped, not queued, so a slow decode never builds up a
    // backlog.
    if (!_decoder || _decodage.isRunning())
        return;
    const qint64 maintenant = QDateTime::currentMSecsSinceEpoch();
    if (maintenant - _dernierDecodage < kIntervalleDetectionMs)
        return;
    _dernierDecodage = maintenant;
    // The worker gets its own QImage and touches no member.
    _decodage.setFuture(QtConcurrent::run([image = _derniere] { return lireCodesLus(image); }));
}

ApercuCamera::ApercuCamera(CameraScanner *camera, QWidget *parent) : QWidget(parent)
{
    connect(camera, &CameraScanner::image, this, [this](const QImage &image) {
        _image = image;
        update();
    });
}

void ApercuCamera::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (_image.isNull())
        return;
    // The larger ratio fills both sides. A 1920x1080 frame in an 800x600 widget gives 0.556, so a
    // 1440x1080 part is drawn, starting at x = 240.
    const qreal echelle = std::max(qreal(width()) / _image.width(), qreal(height()) / _image.height());
    const QSizeF vue(width() / echelle, height() / echelle);
    const QRectF source((_image.width() - vue.width()) / 2, (_image.height() - vue.height()) / 2, vue.width(),
                        vue.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(rect()), _image, source);
}

} // namespace Kovalu::Shared::Scanner

#include "moc_camera_scanner.cpp"
