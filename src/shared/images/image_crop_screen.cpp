/*
 * Lets the user choose a square part of an image and returns the cropped bytes. The editor keeps
 * the image placement (_origine, _echelle) and the frame (_cadre) in widget coordinates; mouse,
 * wheel and pinch change them, then borner restores the limits. On validation, zoneImage converts
 * the frame to image pixels and ImagePipeline crops the original bytes, so the zoom on screen does
 * not affect the resolution. ouvrir wraps all this in a page that can be awaited.
 */
#include "shared/images/image_crop_screen.h"

#include "shared/app_snackbar.h"
#include "shared/icone.h"
#include "shared/images/image_pipeline.h"
#include "shared/page_modale.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Shared::Images {

namespace {
constexpr qreal kPoignee = 8;
constexpr qreal kCadreMin = 48;
constexpr qreal kMarge = 24;
} // namespace

EditeurRecadrage::EditeurRecadrage(const QImage &image, QWidget *parent) : QWidget(parent), _image(image)
{
    // Moves also arrive with no button down; mouseMoveEvent ignores them while _prise is aucune.
    setMouseTracking(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Leaves a positive area once kMarge is removed on both sides: 200 - 48 = 152.
    setMinimumSize(200, 200);
}

QRectF EditeurRecadrage::zoneAffichee() const
{
    // An image pixel maps to the widget as _origine + pixel * _echelle; zoneImage does the
    // inverse.
    return QRectF(_origine, QSizeF(_image.size()) * _echelle);
}

void EditeurRecadrage::resizeEvent(QResizeEvent *)
{
    if (_image.isNull())
        return;
    // Fit the image, then the largest square inside both the image and the page.
    const QRectF dispo = QRectF(rect()).adjusted(kMarge, kMarge, -kMarge, -kMarge);
    // Each resize starts the placement afresh and drops the user's zoom and frame. For an 800 by
    // 400 image in a 1000 by 700 widget, the free area is 952 by 652, the scale 1.19, and the
    // frame a centred square of 476.
    _echelle = std::min(dispo.width() / _image.width(), dispo.height() / _image.height());
    const QSizeF taille = QSizeF(_image.size()) * _echelle;
    _origine = dispo.center() - QPointF(taille.width() / 2, taille.height() / 2);
    const qreal cote = std::min(taille.width(), taille.height());
    _cadre = QRectF(dispo.center() - QPointF(cote / 2, cote / 2), QSizeF(cote, cote));
    _place = true;
    update();
}

void EditeurRecadrage::zoomer(qreal facteur, const QPointF &centre)
{
    const qreal nouvelle = std::clamp(_echelle * facteur, 0.05, 20.0);
    // Taken from the clamped scale, not from facteur, so that origin and scale still agree at the
    // limits. The image point under centre stays there: with centre 300, origin 100 and f = 2, the
    // origin becomes -100.
    const qreal f = nouvelle / _echelle;
    _origine = centre + (_origine - centre) * f;
    _echelle = nouvelle;
    borner();
    update();
}

// The frame stays inside the widget, and the image keeps covering the frame.
void EditeurRecadrage::borner()
{
    // The order matters: frame size, frame position, scale, then origin, each step relying on the
    // ones before it.
    const qreal coteMax = std::min(width(), height());
    if (_cadre.width() > coteMax)
        _cadre.setSize(QSizeF(coteMax, coteMax));
    _cadre.moveLeft(std::clamp(_cadre.left(), 0.0, width() - _cadre.width()));
    _cadre.moveTop(std::clamp(_cadre.top(), 0.0, height() - _cadre.height()));
    // The smallest scale at which the image covers the frame: a frame of 300 on a 600 by 200 image
    // needs max(0.5, 1.5) = 1.5.
    const qreal echelleMin = std::max(_cadre.width() / _image.width(), _cadre.height() / _image.height());
    if (_echelle < echelleMin) {
        const QPointF c = _cadre.center();
        _origine = c + (_origine - c) * (echelleMin / _echelle);
        _echelle = echelleMin;
    }
    // Read after the scale correction, because the bounds below need the final size. With a frame
    // from 100 to 400 and an image 600 wide, the origin may go from -200 to 100.
    const QRectF img = zoneAffichee();
    _origine.setX(std::clamp(_origine.x(), _cadre.right() - img.width(), _cadre.left()));
    _origine.setY(std::clamp(_origine.y(), _cadre.bottom() - img.height(), _cadre.top()));
}

QRect EditeurRecadrage::zoneImage() const
{
    // A frame of side 300 at (150, 100), with the origin at (50, 100) and scale 0.5, gives a side
    // of 600 at (200, 0).
    const QRectF z((_cadre.topLeft() - _origine) / _echelle, _cadre.size() / _echelle);
    const int cote = qRound(std::min(z.width(), z.height()));
    // Position and side are rounded separately and can pass the edge by a pixel, hence the
    // intersection, which may leave the result slightly off square.
    return QRect(qRound(z.left()), qRound(z.top()), cote, cote).intersected(_image.rect());
}

void EditeurRecadrage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.fillRect(rect(), Qt::black);
    if (!_place)
        return;
    p.drawImage(zoneAffichee(), _image);
    QPainterPath dehors;
    dehors.addRect(rect());
    QPainterPath carre;
    carre.addRoundedRect(_cadre, 12, 12);
    p.fillPath(dehors.subtracted(carre), QColor(0, 0, 0, 153));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawPath(carre);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF &coin : {_cadre.topLeft(), _cadre.topRight(), _cadre.bottomLeft(), _cadre.bottomRight()})
        p.drawEllipse(coin, kPoignee / 2, kPoignee / 2);
}

void EditeurRecadrage::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    // mouseMoveEvent relies on this order: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    const QPointF coins[] = {_cadre.topLeft(), _cadre.topRight(), _cadre.bottomLeft(), _cadre.bottomRight()};
    _prise = Prise::image;
    for (int i = 0; i < 4; ++i) {
        // The grip reaches well beyond the drawn dot and also counts outside the frame, so corners
        // are tested before the frame itself.
        if (QLineF(pos, coins[i]).length() <= 16) {
            _prise = Prise::coin;
            _coin = i;
        }
    }
    if (_prise == Prise::image && _cadre.contains(pos))
        _prise = Prise::cadre;
    _dernier = pos;
}

void EditeurRecadrage::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    const QPointF d = pos - _dernier;
    _dernier = pos;
    switch (_prise) {
    case Prise::aucune:
        return;
    case Prise::image:
        _origine += d;
        break;
    case Prise::cadre:
        _cadre.translate(d);
        break;
    case Prise::coin: {
        // The corner opposite the handle stays put; the side follows the larger of both moves.
        const QPointF fixe = _coin == 0 ? _cadre.bottomRight() : _coin == 1 ? _cadre.bottomLeft()
                           : _coin == 2 ? _cadre.topRight() : _cadre.topLeft();
        // Uses the pointer position rather than the step d. With handle 0, the fixed corner at
        // (300, 300) and the pointer at (180, 150), the side is 150. The absolute values mean that
        // dragging past the fixed corner enlarges the frame again instead of flipping it.
        const qreal cote = std::max({kCadreMin, std::abs(pos.x() - fixe.x()), std::abs(pos.y() - fixe.y())});
        const qreal x = (_coin == 0 || _coin == 2) ? fixe.x() - cote : fixe.x();
        const qreal y = (_coin == 0 || _coin == 1) ? fixe.y() - cote : fixe.y();
        _cadre = QRectF(x, y, cote, cote);
        break;
    }
    }
    borner();
    update();
}

void EditeurRecadrage::mouseReleaseEvent(QMouseEvent *)
{
    _prise = Prise::aucune;
}

void EditeurRecadrage::wheelEvent(QWheelEvent *event)
{
    // An exponential makes equal turns up and down cancel out, as long as no limit is hit. A usual
    // notch of 120 zooms by about 1.2.
    zoomer(std::pow(1.0015, event->angleDelta().y()), event->position());
}

bool EditeurRecadrage::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto *geste = static_cast<QNativeGestureEvent *>(event);
        if (geste->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture value is a relative change, so 0.1 enlarges by a tenth.
            zoomer(1 + geste->value(), geste->position());
            return true;
        }
    }
    return QWidget::event(event);
}

ImageCropScreen::ImageCropScreen(const QByteArray &octets, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), _octets(octets)
{
    setObjectName("ImageCropScreen");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // Bytes that cannot be decoded leave this null, and resizeEvent then places nothing.
    QImage image;
    image.loadFromData(octets);

    auto *barre = new QWidget;
    barre->setFixedHeight(56);
    auto *ligneBarre = new QHBoxLayout(barre);
    ligneBarre->setContentsMargins(4, 0, 8, 0);
    auto *retour = new QToolButton;
    retour->setText(QString(QChar(Icones::retour)));
    retour->setFont(Theme::iconFont(24));
    retour->setToolTip(QStringLiteral("Retour"));
    retour->setStyleSheet("QToolButton { color: white; border: none; padding: 8px; }");
    connect(retour, &QToolButton::clicked, this, &QDialog::reject);
    auto *titre = new QLabel(QStringLiteral("Recadrer"));
    titre->setFont(Theme::textFontPx(15, QFont::DemiBold));
    titre->setStyleSheet("color: white;");
    _valider = new QToolButton;
    _valider->setObjectName("Valider");
    _valider->setText(QString(QChar(Icones::coche)));
    _valider->setFont(Theme::iconFont(24));
    _valider->setToolTip(QStringLiteral("Valider"));
    _valider->setStyleSheet("QToolButton { color: white; border: none; padding: 8px; }");
    connect(_valider, &QToolButton::clicked, this, &ImageCropScreen::valider);
    ligneBarre->addWidget(retour);
    ligneBarre->addWidget(titre, 1);
    ligneBarre->addWidget(_valider);

    _editeur = new EditeurRecadrage(image);
    auto *indication = new QLabel(QStringLiteral("Pincez pour zoomer · glissez pour cadrer"));
    indication->setAlignment(Qt::AlignCenter);
    indication->setFont(Theme::textFontPx(12));
    indication->setStyleSheet("color: rgba(255,255,255,179); padding: 12px;");

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(barre);
    colonne->addWidget(_editeur, 1);
    colonne->addWidget(indication);
}

void ImageCropScreen::valider()
{
    _valider->setEnabled(false);
    _valider->setText(QString(QChar(Icones::enCours))); // busy mark while cropping
    const auto recadre = ImagePipeline::recadrer(_octets, _editeur->zoneImage());
    if (recadre) {
        _resultat = recadre;
        accept();
        return;
    }
    // After a failure the page stays open with its frame unchanged, so the user can adjust it and
    // try again.
    _valider->setEnabled(true);
    _valider->setText(QString(QChar(Icones::coche)));
    AppSnackbar::error(this, kMessageEchec);
}

QCoro::Task<std::optional<QByteArray>> ImageCropScreen::ouvrir(QWidget *contexte, const QByteArray &octets)
{
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    // The parameters are read only before the co_await, since the caller's objects may be gone
    // when the coroutine resumes.
    const PageModale<ImageCropScreen> page(new ImageCropScreen(octets, fenetre), QSize(1024, 720));
    co_await page.fin();
    // The page is tested again after the wait, before its result is read.
    co_return page ? page->resultat() : std::nullopt;
}

} // namespace Kovalu::Shared::Images

#include "moc_image_crop_screen.cpp"
