#pragma once

// The page where the user crops a picked image to a square before it is compressed.
//   auto recadre = co_await ImageCropScreen::ouvrir(this, octets);   // nothing when the user went back
// The image zooms with the wheel (or a pinch) and pans by dragging outside the square; the square
// moves by dragging inside it and keeps square when resized by its corner handles.
#include <QByteArray>
#include <QCoroTask>
#include <QDialog>
#include <QImage>

#include <optional>

class QLabel;
class QToolButton;

namespace Kovalu::Shared::Images {

class EditeurRecadrage : public QWidget {
    Q_OBJECT
public:
    explicit EditeurRecadrage(const QImage &image, QWidget *parent = nullptr);

    // The square under the frame, in the image's pixels.
    QRect zoneImage() const;
    QRectF cadre() const { return _cadre; }
    void zoomer(qreal facteur, const QPointF &centre);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Prise { aucune, image, cadre, coin };
    QRectF zoneAffichee() const;
    void borner();

    QImage _image;
    qreal _echelle = 1;    // screen pixels per image pixel
    QPointF _origine;      // where the image's top-left corner is drawn
    QRectF _cadre;
    Prise _prise = Prise::aucune;
    int _coin = 0;
    QPointF _dernier;
    bool _place = false;
};

class ImageCropScreen : public QDialog {
    Q_OBJECT
public:
    static constexpr auto kMessageEchec = "Échec du recadrage. Réessayez.";

    ImageCropScreen(const QByteArray &octets, QWidget *parent);

    static QCoro::Task<std::optional<QByteArray>> ouvrir(QWidget *contexte, const QByteArray &octets);

    std::optional<QByteArray> resultat() const { return _resultat; }
    EditeurRecadrage *editeur() const { return _editeur; }
    // What "Valider" does.
    void valider();

private:
    QByteArray _octets;
    EditeurRecadrage *_editeur;
    QToolButton *_valider;
    std::optional<QByteArray> _resultat;
};

} // namespace Kovalu::Shared::Images
