#pragma once

// The photo field of a form (a product's photo, a shop's logo): a rounded square showing the new
// bytes, else the stored image, else a placeholder icon, with a pencil or plus badge. A tap opens
// the sheet "Ajouter une photo" (camera, gallery, and "Retirer la photo" when there is one).
//   auto *champ = new ImagePickerField({.adresse = produit.imageUrl, .cote = 76, .icone = Icones::image,
//       .onChoisie = [this](QByteArray o) { _photo = o; }, .onRetiree = [this] { _photo.reset(); _url.clear(); }});
// The form rebuilds the field (or calls setImage) when its state changes: the field holds no data.
#include "framework/async/stop_token.h"
#include "platform/file_dialogs.h"
#include "shared/icone.h"

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace Kovalu::Shared::Images {

enum class SourceImage;

class ImagePickerField : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> adresse{};     // stored address of the record, may be relative or blank
        std::optional<QByteArray> octets{};   // picked, not yet uploaded
        std::function<void(QByteArray)> onChoisie{};
        std::function<void()> onRetiree{};
        qreal cote = 76;
        char16_t icone = Icones::image;
        // Server origin for relative addresses (apiOriginProvider); absent: the compiled server's.
        std::optional<QString> origine{};
        std::shared_ptr<Platform::FileDialogs> dialogues{};
    };

    explicit ImagePickerField(Options options, QWidget *parent = nullptr);

    void setImage(const std::optional<QString> &adresse, const std::optional<QByteArray> &octets);
    bool aUneImage() const;
    // What the square shows now.
    enum class Affichage { octets, chargement, adresse, placeholder };
    Affichage affichage() const;

    // The sheet's choices, as a tap on its tiles gives them.
    void choisir(SourceImage source);
    void retirer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void charger();
    void ouvrirFeuille();

    Options _options;
    QPixmap _nouvelle;
    QPixmap _stockee;
    bool _enChargement = false;
    bool _echec = false;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Shared::Images
