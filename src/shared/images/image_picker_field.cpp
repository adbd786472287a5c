/*
 * Shows a form's photo and runs the sheet that changes it. setImage() takes the address and the
 * bytes, decodes the bytes and has charger() ask the cache for the stored image; affichage() then
 * derives from the two pixmaps and the loading flag what paintEvent() draws. A click or a key
 * opens the sheet, whose answer leads to retirer() or choisir(). These two only call the form's
 * callbacks, so the picture stays as it is until setImage() is called again. Both coroutines test
 * the stop token after their wait, before they touch the field.
 */
#include "shared/images/image_picker_field.h"

#include "build_config.h"
#include "core/network/api_client.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/images/cache_images.h"
#include "shared/images/image_pipeline.h"
#include "shared/images/media_url.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kovalu::Shared::Images {

namespace {

// Fills `zone` with the centre of the image, keeping its proportions. The larger of the two ratios
// wins, so the overflow is cut rather than a gap left: for a 75 x 75 zone and a 300 x 150 image, e
// = max(0.25, 0.5) = 0.5, the visible part is 150 x 150 pixels and starts at (75, 0). The image
// must not be null, since its sides are divisors; affichage() picks a pixmap only when it is not.
void dessinerCouverture(QPainter &p, const QRectF &zone, const QPixmap &image)
{
    const qreal e = std::max(zone.width() / image.width(), zone.height() / image.height());
    const QSizeF vue(zone.width() / e, zone.height() / e);
    p.drawPixmap(zone, image,
                 QRectF((image.width() - vue.width()) / 2, (image.height() - vue.height()) / 2, vue.width(), vue.height()));
}

QPushButton *tuile(char16_t icone, const QString &libelle)
{
    auto *b = new QPushButton;
    b->setMinimumHeight(104);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 16px; }"
                                    "QPushButton:hover { background: %2; }")
                         .arg(Theme::couleur(Theme::Couleurs::grisClair).name(),
                              Theme::couleur(Theme::Couleurs::bordure).name()));
    auto *colonne = new QVBoxLayout(b);
    auto *i = new QLabel(QString(QChar(icone)));
    i->setFont(Theme::iconFont(32));
    i->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Theme::couleur(Theme::Couleurs::vert).name()));
    i->setAlignment(Qt::AlignCenter);
    auto *t = new QLabel(libelle);
    t->setFont(Theme::textFontPx(14, QFont::DemiBold));
    t->setAlignment(Qt::AlignCenter);
    t->setStyleSheet("background: transparent;");
    // The labels cover the button, so they must let the mouse through or a click on the icon or
    // text would not reach it.
    for (QLabel *l : {i, t})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    colonne->addWidget(i);
    colonne->addWidget(t);
    return b;
}

} // namespace

ImagePickerField::ImagePickerField(Options options, QWidget *parent) : QWidget(parent), _options(std::move(options))
{
    setFixedSize(qRound(_options.cote), qRound(_options.cote));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Both defaults have to be in place before setImage(): charger() dereferences the origin
    // without testing it.
    if (!_options.dialogues)
        _options.dialogues = std::make_shared<Platform::QtFileDialogs>();
    if (!_options.origine)
        _options.origine = originForBase(Core::ApiClient::baseAddress(QString::fromUtf8(BuildConfig::kServerUrl)), QString());
    setImage(_options.adresse, _options.octets);
}

void ImagePickerField::setImage(const std::optional<QString> &adresse, const std::optional<QByteArray> &octets)
{
    _options.adresse = adresse;
    _options.octets = octets;
    // Emptied first, so that bytes that do not decode leave a null pixmap, and the field falls
    // back to the stored image, instead of keeping the previous picture.
    _nouvelle = QPixmap();
    if (octets)
        _nouvelle.loadFromData(*octets);
    charger();
    update();
}

void ImagePickerField::charger()
{
    _stockee = QPixmap();
    _echec = false;
    const QString url = absoluteMediaUrl(*_options.origine, _options.adresse);
    // Set before the cache is asked, because the callback can run before charger() returns when
    // the image is already in memory; set afterwards, the flag would stay true. A blank address
    // gives an empty url and ends here, with the placeholder.
    _enChargement = !url.isEmpty();
    if (!_enChargement)
        return;
    // The callback compares the url it was started for with the current one, so a late answer for
    // an earlier address cannot replace the newer picture.
    QPointer<ImagePickerField> moi(this);
    CacheImages::instance().charger(url, this, [moi, url](const QPixmap &image) {
        if (!moi || absoluteMediaUrl(*moi->_options.origine, moi->_options.adresse) != url)
            return; // the field moved on to another image meanwhile
        moi->_enChargement = false;
        moi->_stockee = image;
        moi->_echec = image.isNull();
        moi->update();
    });
}

// Tells whether the form holds a photo, not whether one can be drawn: bytes that do not decode and
// an address that failed to load count too, so the user can still remove them.
bool ImagePickerField::aUneImage() const
{
    return _options.octets.has_value() || (_options.adresse && !_options.adresse->trimmed().isEmpty());
}

// The order is the priority: decoded new bytes hide the stored image even while it is loading. The
// placeholder is left for a blank address as well as for a failed load.
ImagePickerField::Affichage ImagePickerField::affichage() const
{
    if (!_nouvelle.isNull())
        return Affichage::octets;
    if (_enChargement)
        return Affichage::chargement;
    if (!_stockee.isNull())
        return Affichage::adresse;
    return Affichage::placeholder;
}

void ImagePickerField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a pixel in on each side, the 1-wide outline drawn on this path falls on whole pixels
    // and is not cut by the widget's edge.
    const QRectF zone = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forme;
    forme.addRoundedRect(zone, 16, 16);
    p.fillPath(forme, Theme::couleur(Theme::Couleurs::grisClair));
    // The rounded clip holds for the picture alone; restore() lifts it before the outline and the
    // badge, which it would otherwise trim.
    p.save();
    p.setClipPath(forme);
    switch (affichage()) {
    case Affichage::octets:
        dessinerCouverture(p, zone, _nouvelle);
        break;
    case Affichage::adresse:
        dessinerCouverture(p, zone, _stockee);
        break;
    case Affichage::chargement: {
        p.setPen(QPen(Theme::couleur(Theme::Couleurs::vert), 2));
        const QRectF rond(zone.center() - QPointF(10, 10), QSizeF(20, 20));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from 3 o'clock: this one
        // starts at 12 o'clock and runs 270 degrees clockwise, ending at 9 o'clock.
        p.drawArc(rond, 90 * 16, -270 * 16);
        break;
    }
    case Affichage::placeholder:
        p.setFont(Theme::iconFont(_options.cote * 0.32));
        p.setPen(Theme::couleur(Theme::Couleurs::encreLegere));
        p.drawText(zone, Qt::AlignCenter, QString(QChar(_options.icone)));
        break;
    }
    p.restore();
    p.setPen(QPen(Theme::couleur(Theme::Couleurs::separateur), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(forme);
    // Badge over the bottom-right corner, 4 in from both edges.
    const QRectF badge(width() - 4 - 24, height() - 4 - 24, 24, 24);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Theme::couleur(Theme::Couleurs::vert));
    p.drawEllipse(badge);
    p.setFont(Theme::iconFont(14));
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, QString(QChar(aUneImage() ? Shared::Icones::modifier : Shared::Icones::ajouter)));
}

void ImagePickerField::mouseReleaseEvent(QMouseEvent *)
{
    ouvrirFeuille();
}

// Other keys go to the base class, which leaves them unaccepted so that a parent, such as a dialog
// waiting for Escape, can still handle them.
void ImagePickerField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ouvrirFeuille();
    else
        QWidget::keyPressEvent(event);
}

void ImagePickerField::ouvrirFeuille()
{
    const bool avecImage = aUneImage();
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // whereas captures would vanish with the temporary lambda at the first suspension.
    [](ImagePickerField *moi, Async::StopToken stop, bool avecImage) -> QCoro::Task<> {
        // The sheet's builder is named before the co_await (see docs/coroutines.md).
        auto construire = [avecImage](Dialogue &d) {
                auto *contenu = new QWidget;
                contenu->setObjectName("FeuillePhoto");
                auto *colonne = new QVBoxLayout(contenu);
                colonne->setContentsMargins(20, 8, 20, 20);
                colonne->setSpacing(16);
                auto *titre = new QLabel(QStringLiteral("Ajouter une photo"));
                Theme::appliquerStyle(titre, Theme::Styles::headlineSmall());
                colonne->addWidget(titre);
                auto *ligne = new QHBoxLayout;
                ligne->setSpacing(12);
                auto *camera = tuile(Shared::Icones::appareilPhoto, QStringLiteral("Prendre une photo"));
                auto *galerie = tuile(Shared::Icones::galerie, QStringLiteral("Galerie"));
                // Each tile closes the sheet with a word that the code after the co_await
                // compares, so the words must match in both places. With `d` as context, the
                // connection ends with the sheet and the reference cannot outlive it.
                QObject::connect(camera, &QPushButton::clicked, &d, [&d] { d.fermerAvec(QStringLiteral("camera")); });
                QObject::connect(galerie, &QPushButton::clicked, &d, [&d] { d.fermerAvec(QStringLiteral("galerie")); });
                ligne->addWidget(camera);
                ligne->addWidget(galerie);
                colonne->addLayout(ligne);
                if (avecImage) {
                    auto *retirer = new QPushButton(QString(QChar(Shared::Icones::supprimer)) + QStringLiteral("  Retirer la photo"));
                    retirer->setObjectName("RetirerPhoto");
                    retirer->setFont(Theme::textFontPx(14, QFont::DemiBold));
                    retirer->setCursor(Qt::PointingHandCursor);
                    retirer->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 8px; }")
                                               .arg(Theme::couleur(Theme::Couleurs::erreur).name()));
                    QObject::connect(retirer, &QPushButton::clicked, &d,
                                     [&d] { d.fermerAvec(QStringLiteral("retirer")); });
                    colonne->addWidget(retirer, 0, Qt::AlignLeft);
                }
                return contenu;
            };
        const auto choix = co_await afficherFeuille(construire, moi);
        // The stop test comes first because `moi` may be destroyed while the sheet is open; an
        // empty choice means it was closed without an answer.
        if (stop.stopRequested() || !choix)
            co_return;
        const QString valeur = choix->toString();
        if (valeur == QLatin1String("retirer"))
            moi->retirer();
        else
            moi->choisir(valeur == QLatin1String("camera") ? SourceImage::camera : SourceImage::galerie);
    }(this, _lifetime.token(), avecImage);
}

void ImagePickerField::retirer()
{
    if (_options.onRetiree)
        _options.onRetiree();
}

void ImagePickerField::choisir(SourceImage source)
{
    [](ImagePickerField *moi, Async::StopToken stop, SourceImage source) -> QCoro::Task<> {
        // A copy of the shared pointer, since pickCropCompress() takes the dialogs by reference
        // and the field that owns them may go away during the wait.
        auto dialogues = moi->_options.dialogues;
        const auto octets = co_await ImagePipeline::pickCropCompress(moi, source, *dialogues);
        if (!stop.stopRequested() && octets && moi->_options.onChoisie)
            moi->_options.onChoisie(*octets);
    }(this, _lifetime.token(), source);
}

} // namespace Kovalu::Shared::Images

#include "moc_image_picker_field.cpp"
