#pragma once

// The page on which the owner writes what the shop's receipts say: name, slogan or registration
// numbers, address, telephone, closing message, and whether the logo and the seller's name are
// printed, above a paper-ticket preview that follows every keystroke. Name, address and telephone
// show what the receipt will print (the setting, else the shop profile's); only real overrides are
// stored, so a field left equal to the profile keeps following it.
//   auto *ecran = new ReceiptConfigScreen(container);
#include "data/models/boutique_model.h"
#include "data/models/receipt_config.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedLayout;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
} // namespace Kovalu::Shared

namespace Kovalu::Settings {

class ReceiptConfigScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReceiptConfigScreen(State::ProviderContainer &container, QWidget *parent = nullptr);
    ~ReceiptConfigScreen() override;

    // The record the form describes now.
    Models::ReceiptConfig configCourante() const;
    QCoro::Task<void> enregistrer();
    QCoro::Task<void> revenirAuTicketDeBase();
    bool enregistrementEnCours() const { return _enregistrement; }

    // The trimmed text, or empty when it equals the trimmed profile value.
    static QString surcharge(const QString &texte, const std::optional<QString> &profil);

private:
    void rafraichir();
    void remplir(const Models::ReceiptConfig &reglages, const std::optional<Models::BoutiqueModel> &profil);
    void profilArrive(const std::optional<Models::BoutiqueModel> &profil);
    void majBarre();
    void majApercu();
    std::optional<Models::BoutiqueModel> profil() const;
    QWidget *construireFormulaire();

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    std::optional<std::optional<Models::BoutiqueModel>> _dernierProfil; // outer: not seen yet
    bool _rempli = false;
    bool _enregistrement = false;
    QStackedLayout *_pages = nullptr;
    QWidget *_chargement = nullptr;
    QWidget *_erreur = nullptr;
    QWidget *_formulaire = nullptr;
    QWidget *_barre = nullptr;
    QVBoxLayout *_apercu = nullptr;
    QLineEdit *_nom = nullptr;
    QPlainTextEdit *_entete = nullptr;
    QLineEdit *_adresse = nullptr;
    QLineEdit *_telephone = nullptr;
    QPlainTextEdit *_message = nullptr;
    QCheckBox *_logo = nullptr;
    QCheckBox *_vendeur = nullptr;
    Shared::AppButton *_enregistrer = nullptr;
    Shared::AppButton *_reinitialiser = nullptr;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Settings
