#pragma once

// "Couleurs des documents": the colours in which the shop's PDF documents are drawn (invoices,
// quotes, delivery notes, receipts in PDF; the till ticket stays black). Either the logo's colours
// (the house green while there is no logo or it gives none), stored as no colour at all, or a main
// colour and an optional second one picked from swatches or typed as a code, stored as "#RRGGBB"
// in the shop's receipt settings. A live invoice preview shows the result before saving.
//   ouvrirPage(this, new CouleursDocumentsScreen(container));
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "data/models/receipt_config.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/documents/palette_document.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
class FlowLayout;
} // namespace Kovalu::Shared

namespace Kovalu::Settings {

using Shared::Documents::Couleur;
using Shared::Documents::CouleursLogo;

// The current shop's logo as a full address; empty without a logo or while the shop is not loaded.
extern const State::Provider<QString> logoBoutiqueUrlProvider;
// The logo's colours, read again when the address changes; empty without a logo.
extern const State::FutureProvider<CouleursLogo> couleursDuLogoProvider;

struct NuanceNommee {
    const char *nom;
    Couleur couleur;
};
// The twelve named swatches, in the order they are offered.
const QList<NuanceNommee> &nuancesDocuments();

inline constexpr Couleur kVertKovalu = 0x1B6B2F;

// One swatch: a coloured square, or a white one with its name ("Aucune"). Checkable for
// accessibility only; a tap never changes the check itself.
class Nuance : public QAbstractButton {
    Q_OBJECT
public:
    Nuance(QString nom, std::optional<Couleur> couleur, bool choisie, QWidget *parent = nullptr);

    const QString &nom() const { return _nom; }
    std::optional<Couleur> couleur() const { return _couleur; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override {}

private:
    QString _nom;
    std::optional<Couleur> _couleur;
};

// A set of swatches with a colour code field under it. The caller holds the colour: a choice goes
// to `rappel`, and `setCourante` shows what the caller decided.
class Nuancier : public QWidget {
    Q_OBJECT
public:
    using Rappel = std::function<void(std::optional<Couleur>)>;
    Nuancier(QString identifiant, std::optional<Couleur> courante, QList<Couleur> logo, bool aucuneAutorisee, Rappel rappel,
             QWidget *parent = nullptr);

    void setCourante(std::optional<Couleur> courante, QList<Couleur> logo);
    QLineEdit *champ() const { return _champ; }

private:
    void reconstruire();
    void choisir(std::optional<Couleur> couleur);
    void texteModifie(const QString &texte);

    QString _id;
    std::optional<Couleur> _courante;
    QList<Couleur> _logo;
    bool _aucuneAutorisee;
    Rappel _rappel;
    QVBoxLayout *_colonne;
    QPointer<QWidget> _nuances;
    QLineEdit *_champ;
};

// The example invoice in the palette's colours.
class ApercuDocument : public QWidget {
    Q_OBJECT
public:
    explicit ApercuDocument(QWidget *parent = nullptr);

    void montrer(const Shared::Documents::PaletteDocument &palette, const QString &nomBoutique, bool avecLogo);
    void setLogo(const QPixmap &logo);
    const Shared::Documents::PaletteDocument &paletteAffichee() const { return _palette; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {300, 300}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Shared::Documents::PaletteDocument _palette;
    QString _nom;
    bool _avecLogo = false;
    QPixmap _logo;
};

class CouleursDocumentsScreen : public QWidget {
    Q_OBJECT
public:
    explicit CouleursDocumentsScreen(State::ProviderContainer &container, QWidget *parent = nullptr);

    QCoro::Task<void> enregistrer();
    bool couleursPropres() const { return _propres; }
    Couleur principale() const { return _principale; }
    std::optional<Couleur> seconde() const { return _seconde; }
    bool enregistrementEnCours() const { return _enregistrement; }

private:
    void refresh();
    void hydrater(const Models::ReceiptConfig &reglages, const std::optional<CouleursLogo> &logo);
    void construireContenu();
    void majAffichage();
    void toucher(const std::function<void()> &changement);
    Shared::Documents::PaletteDocument palette() const;

    State::ProviderContainer &_container;
    Ui::Watcher _watch;
    Async::Lifetime _lifetime;
    bool _hydrate = false;
    bool _enregistrement = false;
    bool _touche = false;
    bool _propres = false;
    Couleur _principale = kVertKovalu;
    std::optional<Couleur> _seconde;
    std::optional<Models::ReceiptConfig> _reglages;
    QString _adresseLogo;
    std::optional<CouleursLogo> _logo; // none while it loads
    QString _nomBoutique;
    QString _logoCharge; // the address of the preview's picture

    QStackedLayout *_pages;
    QWidget *_chargement;
    QWidget *_erreur = nullptr;
    QWidget *_contenu = nullptr;
    QWidget *_barre;
    Shared::AppButton *_bouton;
    ApercuDocument *_apercu = nullptr;
    QAbstractButton *_optionLogo = nullptr;
    QAbstractButton *_optionPropres = nullptr;
    QWidget *_panneaux = nullptr;
    QPointer<Nuancier> _nuancierPrincipale;
    QPointer<Nuancier> _nuancierSeconde;
};

} // namespace Kovalu::Settings
