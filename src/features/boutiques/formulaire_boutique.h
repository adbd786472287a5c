#pragma once

// The shop form in its sheet: logo, name, trade, address and telephone; the warehouse switch at
// creation; the entry to the deletion for the owner in edition.
#include "data/models/boutique_model.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace Kovalu::Shared {
class AppButton;
class AppTextField;
class Dialogue;
namespace Images {
class ImagePickerField;
}
} // namespace Kovalu::Shared

namespace Kovalu::Boutiques {

struct AvancementBoutique;

class FormulaireBoutique : public QWidget {
    Q_OBJECT
public:
    // `ecran` is the page the form was opened from, where the deletion page is opened.
    FormulaireBoutique(State::ProviderContainer &container, Shared::Dialogue &dialogue,
                       std::optional<Models::BoutiqueModel> boutique, QPointer<QWidget> ecran = {}, QWidget *parent = nullptr);

    bool edition() const { return _boutique.has_value(); }
    // What the logo picker reports.
    void logoChoisi(QByteArray octets);
    void logoRetire();
    QCoro::Task<void> enregistrer();

private:
    void majPuces();
    void majEntrepot();
    void montrerErreur(const std::optional<QString> &message);

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    std::optional<Models::BoutiqueModel> _boutique;
    QPointer<QWidget> _ecran;
    std::optional<QByteArray> _logo;
    bool _logoRetire = false;
    bool _enregistrement = false;
    // A creation the server took while the logo update then failed: a retry only sets the logo,
    // with the address already uploaded.
    std::shared_ptr<AvancementBoutique> _avancement;

    Shared::Images::ImagePickerField *_champLogo;
    Shared::AppTextField *_nom;
    Shared::AppTextField *_typeCommerce;
    Shared::AppTextField *_adresse;
    Shared::AppTextField *_telephone;
    QCheckBox *_entrepot = nullptr;
    QWidget *_blocCommerce;
    QList<QPushButton *> _puces;
    QLabel *_erreur;
    Shared::AppButton *_valider;
    Shared::AppButton *_supprimer = nullptr;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Boutiques
