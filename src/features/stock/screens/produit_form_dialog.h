#pragma once

// The one form that creates and edits a product: a plain product, a dish, a phone followed by
// IMEI, a product sold by the unit with its packagings. It holds the typed state, lays it out as
// a desktop window (two columns, 1040 wide; 560 for a new dish) or as a full-screen page with
// "Plus d'options" on narrow windows, and submits through the catalogue's product service.
//   const bool change = co_await ouvrirProduitForm(this, container, {.produit = produit});
// It closes with true after a save or a deletion, or when products were added through
// "Ajouter et en créer un autre"; with nothing otherwise. Every failure keeps it open with what
// was typed.
#include "features/stock/stock.h"
#include "features/stock/saisie_detail.h"
#include "features/stock/screens/etiquettes_sheet.h"
#include "framework/async/stop_token.h"
#include "framework/ui/next_turn.h"
#include "shared/confirmation.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
namespace Desktop {
class BoutonFenetre;
class FenetreBureau;
}
namespace Images {
class ImagePickerField;
}
}
namespace Kovalu::Ui {
class Watcher;
}

namespace Kovalu::Stock {

class CategorieSelectorField;
class ChampSaisi;
class ChampsPrixTarifs;
class MargeProduit;
class SectionFormulaire;
class SectionVenteAuDetail;
class SerieUnitsSection;

// What the form opens beyond itself; tests put their own in place.
struct ServicesFormulaire {
    std::function<QCoro::Task<std::optional<QString>>(QWidget *, QString)> scanner{};
    std::function<QCoro::Task<bool>(QWidget *, State::ProviderContainer &, Local::LocalProduit, QString)> mouvement{};
    std::function<QCoro::Task<void>(QWidget *, State::ProviderContainer &, QString code, QString nom, qint64 nombre,
                                    double prix)>
        etiquettes{};
    std::function<QCoro::Task<bool>(QWidget *, QString, QString, Shared::OptionsConfirmation)> confirmer{};
    // The new-model screen, once the form is closed: the typed name and the chosen category.
    std::function<void(QWidget *, std::optional<QString>, std::optional<QString>)> taillesCouleurs{};
};
extern const State::Provider<ServicesFormulaire> servicesFormulaireProvider;

class ProduitFormDialog : public QWidget {
    Q_OBJECT
public:
    ProduitFormDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, OptionsFormulaireProduit options,
                      QWidget *parent = nullptr);
    ~ProduitFormDialog() override;

    // Derived from the state, as the layout reads them.
    bool creation() const { return !_options.produit; }
    bool bureau() const;
    bool complet() const;
    bool detailApplique() const;
    bool occupe() const { return _enCours || _suppressionEnCours; }
    bool imeiPropose() const;
    QString titre() const;
    QString nomHaut() const;
    QString nomUnite() const;
    int nbAjoutes() const { return _nbAjoutes; }
    bool codeCree() const { return _codeCree; }
    bool plusOptions() const { return _plusOptions; }
    bool gereParSerie() const { return _gereParSerie; }
    bool suiviStock() const { return _suiviStock; }
    const std::optional<QString> &categorieId() const { return _categorieId; }
    SaisieDetail &detail() { return _detail; }
    SaisieTarifs &tarifs() { return _tarifs; }

    // The commands of the form's controls.
    QCoro::Task<void> soumettre(bool encoreUn);
    QCoro::Task<void> supprimer();
    QCoro::Task<void> creerCodeBarre();
    QCoro::Task<void> imprimerEtiquettes();
    QCoro::Task<void> changerSuiviSerie(bool actif);
    QCoro::Task<void> scannerCode();
    void ouvrirTaillesCouleurs();
    void choisirCategorie(const std::optional<QString> &id);
    void choisirPhoto(const QByteArray &octets);
    void retirerPhoto();
    void basculerOptions();
    void fermer();
    // The retail block's switch, and its answer that the current quantity counts single units.
    void allumerDetail(bool actif);
    void stockDejaEnUnites();

    // The widgets tests drive (looked up by object name otherwise).
    ChampSaisi *champNom() const { return _champNom; }
    ChampSaisi *champVente() const { return _champVente; }
    ChampSaisi *champStock() const { return _champStock; }
    ChampSaisi *champAchat() const { return _champAchat; }
    ChampSaisi *champCode() const { return _champCode; }
    ChampSaisi *champAlerte() const { return _champAlerte; }
    QPushButton *boutonPrincipal() const;
    QPushButton *boutonEncore() const;
    QToolButton *boutonSupprimer() const { return _supprimer; }
    QToolButton *boutonFermer() const { return _fermer; }
    QCheckBox *interrupteurStock() const { return _interrupteurStock; }
    QCheckBox *interrupteurSerie() const { return _interrupteurSerie; }
    SerieUnitsSection *sectionSerie() const { return _sectionSerie; }
    QWidget *cadre() const { return _cadre; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void construireChamps();
    void construireSectionDetail();
    void disposer();
    QWidget *construireBureau();
    QWidget *construireTelephone();
    void rafraichir();
    void rafraichirRayon();
    void rafraichirQuantite(const QString &lisible);
    void preparerSuivant(const QString &nom, bool fini, bool photoSautee);
    bool optionsInvalides() const;
    bool valider();
    QCoro::Task<void> chargerEmballages();
    QCoro::Task<void> ouvrirImei(QString id, bool photoSautee);
    QCoro::Task<void> annoncerFini(QString id);
    void lancer(QCoro::Task<void> tache);
    void fermerAvec(bool resultat);

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QPointer<QWidget> _fenetre; // the application window the form stands over
    OptionsFormulaireProduit _options;
    ServicesFormulaire _services;

    // State, declared before the widgets that show it.
    TexteSaisi _nom;
    TexteSaisi _achat;
    TexteSaisi _vente;
    SaisieTarifs _tarifs;
    TexteSaisi _stock;
    TexteSaisi _alerte;
    TexteSaisi _codeBarre;
    bool _gereParSerie = false;
    bool _suiviStock = true;
    std::optional<QString> _categorieId;
    bool _plusOptions = false;
    QString _achatInitial;
    QString _alerteInitial;
    bool _enCours = false;
    bool _suppressionEnCours = false;
    bool _codeCree = false;
    int _nbAjoutes = 0;
    std::optional<QByteArray> _photo;
    bool _photoRetiree = false;
    SaisieDetail _detail;

    bool _bureauAffiche = false;
    QVBoxLayout *_racine = nullptr;
    QWidget *_cadre = nullptr;
    QWidget *_gauche = nullptr;
    QWidget *_droite = nullptr;

    Shared::Images::ImagePickerField *_photoChamp = nullptr;
    ChampSaisi *_champNom = nullptr;
    ChampSaisi *_champVente = nullptr;
    ChampSaisi *_champStock = nullptr;
    QWidget *_placeTarifs = nullptr;
    ChampsPrixTarifs *_champsTarifs = nullptr;
    QLabel *_legendeTarifs = nullptr;
    QLabel *_noteImei = nullptr;
    QWidget *_placeQuantite = nullptr;
    QString _quantiteAffichee;
    QWidget *_placeDetail = nullptr;
    SectionVenteAuDetail *_sectionDetail = nullptr;
    QProgressBar *_chargementRayons = nullptr;
    QLabel *_erreurRayons = nullptr;
    CategorieSelectorField *_rayon = nullptr;
    SectionFormulaire *_sectionImei = nullptr;
    SerieUnitsSection *_sectionSerie = nullptr;

    SectionFormulaire *_sectionAchat = nullptr;
    ChampSaisi *_champAchat = nullptr;
    MargeProduit *_marge = nullptr;
    SectionFormulaire *_sectionCode = nullptr;
    ChampSaisi *_champCode = nullptr;
    Shared::AppButton *_etiquettes = nullptr;
    Shared::AppButton *_creerCode = nullptr;
    ChampSaisi *_champAlerte = nullptr;
    SectionFormulaire *_sectionStock = nullptr;
    QCheckBox *_interrupteurStock = nullptr;
    SectionFormulaire *_sectionTelephones = nullptr;
    QCheckBox *_interrupteurSerie = nullptr;
    SectionFormulaire *_sectionTailles = nullptr;
    QPushButton *_taillesCouleurs = nullptr;

    QPointer<Shared::Desktop::BoutonFenetre> _principalBureau;
    QPointer<Shared::Desktop::BoutonFenetre> _encoreBureau;
    QPointer<Shared::AppButton> _principalTelephone;
    QPointer<Shared::AppButton> _encoreTelephone;
    QPointer<QWidget> _plusOptionsBarre;
    int _clePlusOptions = -1;
    QPointer<QToolButton> _supprimer;
    QPointer<QToolButton> _fermer;

    std::unique_ptr<Ui::Watcher> _watch;
    Ui::NextTurn _disposer{this, [this] { disposer(); }};
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

// Shows the form over `contexte`; true when it changed something.
QCoro::Task<bool> ouvrirProduitForm(QWidget *contexte, State::ProviderContainer &container, OptionsFormulaireProduit options);

} // namespace Kovalu::Stock
