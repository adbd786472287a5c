#pragma once

// The one place where stock is added or taken out by hand: which way, at which packaging level,
// how many and why, the stock before and after, and the purchase price of a supplier delivery.
//   const bool fait = co_await afficherMouvementStockDialog(this, container, produit, u"ENTREE"_s);
// Closes with true once the movement is recorded (MouvementsStockNotifier::enregistrerMouvement),
// with nothing when cancelled; a failed recording leaves the dialog open with what was typed.
#include "data/local/local_produit.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/stock.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace Kovalu::Shared {
class AppButton;
}

namespace Kovalu::Stock {

class MouvementStockDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeurMax = 440;
    static constexpr qint64 kQuantiteMax = 999'999;

    MouvementStockDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, Local::LocalProduit produit,
                         QString type, QWidget *parent = nullptr);

    // What the dialog shows and would record, from its current fields.
    const QString &type() const { return _type; }
    const std::vector<Catalogue::NiveauVente> &niveaux() const { return _niveaux; }
    std::optional<Catalogue::NiveauVente> niveauCourant() const;
    std::optional<qint64> quantite() const;
    qint64 quantiteBase() const;
    std::optional<qint64> nouveauStock() const;
    bool prixDemande() const;
    std::optional<double> prixSaisi() const;
    QString motifFinal() const;

    void choisirType(const QString &type);
    void choisirNiveau(int index);
    // Validates, then records; true when recorded.
    QCoro::Task<bool> soumettre();

    QLineEdit *champQuantite() const { return _quantite; }
    QLineEdit *champMotif() const { return _motif; }
    QLineEdit *champPrix() const { return _prix; }
    QWidget *blocPrix() const { return _blocPrix; }
    QWidget *apercu() const { return _apercu; }
    QToolButton *boutonMoins() const { return _moins; }
    QToolButton *boutonPlus() const { return _plus; }
    QPushButton *tuileAjouter() const { return _ajouter; }
    QPushButton *tuileRetirer() const { return _retirer; }
    const QList<QPushButton *> &tuilesNiveaux() const { return _tuiles; }
    const QList<QPushButton *> &puces() const { return _puces; }
    Shared::AppButton *boutonValider() const { return _valider; }
    QLabel *erreurQuantite() const { return _erreurQuantite; }
    QLabel *erreurMotif() const { return _erreurMotif; }
    QLabel *texteApercu() const { return _texteApercu; }

private:
    void construirePuces();
    void rafraichir();
    QString lisible(qint64 quantite) const;
    std::optional<QString> erreurQuantiteActuelle() const;
    std::optional<QString> erreurMotifActuelle() const;
    void pas(int delta);

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    Local::LocalProduit _produit;
    QString _type;
    std::vector<Catalogue::NiveauVente> _niveaux;
    std::optional<Catalogue::NiveauVente> _choisi;
    bool _occupe = false;
    bool _essaye = false;

    QLabel *_stockActuel = nullptr;
    QPushButton *_ajouter = nullptr;
    QPushButton *_retirer = nullptr;
    QList<QPushButton *> _tuiles;
    QLineEdit *_quantite = nullptr;
    QToolButton *_moins = nullptr;
    QToolButton *_plus = nullptr;
    QLabel *_erreurQuantite = nullptr;
    QHBoxLayout *_lignePuces = nullptr;
    QList<QPushButton *> _puces;
    QLineEdit *_motif = nullptr;
    QLabel *_erreurMotif = nullptr;
    QWidget *_blocPrix = nullptr;
    QLabel *_libellePrix = nullptr;
    QLineEdit *_prix = nullptr;
    QWidget *_apercu = nullptr;
    QLabel *_texteApercu = nullptr;
    Shared::AppButton *_valider = nullptr;
    Shared::AppButton *_annuler = nullptr;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Stock
