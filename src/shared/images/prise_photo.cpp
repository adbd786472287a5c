/*
 * Shows a frameless black dialog with the live camera picture and suspends the coroutine until
 * that dialog closes. The cancel button and a camera failure reject it, while the shutter stores
 * the encoded picture in a local of the coroutine and then accepts it. The caller gets an empty
 * optional for a missing camera, a cancelled page and a failed start alike; only the snackbar
 * shown for the first and the last tells them apart.
 */
#include "shared/images/prise_photo.h"

#include "shared/app_snackbar.h"
#include "shared/images/image_pipeline.h"
#include "shared/page_modale.h"
#include "shared/scanner/camera_scanner.h"
#include "shared/theme/fonts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovalu::Shared::Images {

QCoro::Task<std::optional<QByteArray>> PrisePhoto::prendre(QWidget *contexte)
{
    if (!Scanner::CameraScanner::cameraPresente()) {
        AppSnackbar::error(contexte, kMessageSansCamera);
        co_return std::nullopt;
    }
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    auto *page = new QDialog(fenetre, Qt::FramelessWindowHint);
    page->setStyleSheet("QDialog { background: black; }");
    auto *camera = new Scanner::CameraScanner(page, false);
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->addWidget(new Scanner::ApercuCamera(camera), 1);
    auto *ligne = new QHBoxLayout;
    ligne->setContentsMargins(16, 12, 16, 16);
    auto *annuler = new QPushButton(QStringLiteral("Annuler"));
    auto *declencher = new QPushButton(QStringLiteral("Prendre la photo"));
    for (QPushButton *b : {annuler, declencher}) {
        b->setMinimumHeight(44);
        b->setFont(Theme::textFontPx(14, QFont::DemiBold));
    }
    declencher->setStyleSheet("QPushButton { background: #1B6B2F; color: white; border: none; border-radius: 12px; padding: 0 20px; }");
    annuler->setStyleSheet("QPushButton { background: transparent; color: white; border: 1px solid rgba(255,255,255,140); border-radius: 12px; padding: 0 20px; }");
    ligne->addWidget(annuler);
    ligne->addStretch();
    ligne->addWidget(declencher);
    colonne->addLayout(ligne);
    // Lives in the coroutine frame, so the shutter's lambda can fill it by reference while the
    // coroutine is suspended.
    std::optional<QByteArray> photo;
    QObject::connect(annuler, &QPushButton::clicked, page, &QDialog::reject);
    QObject::connect(declencher, &QPushButton::clicked, page, [&photo, camera, page] {
        const QImage image = camera->derniereImage();
        // No picture has come from the camera yet: the click does nothing and the page stays open
        // for another try.
        if (image.isNull())
            return;
        photo = ImagePipeline::encoderJpeg(image, ImagePipeline::kQualitePrise);
        page->accept();
    });
    QObject::connect(camera, &Scanner::CameraScanner::echec, page, [page, contexte] {
        AppSnackbar::error(contexte, QStringLiteral("La caméra ne peut pas démarrer."));
        page->reject();
    });
    const PageModale<QDialog> prise(page);
    // Started after the failure handler is connected, so a failure signalled during this very call
    // is not missed.
    camera->demarrer();
    co_await prise.fin();
    co_return photo;
}

} // namespace Kovalu::Shared::Images
