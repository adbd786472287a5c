#pragma once

// The two sheets that take a counted quantity: one field with minus and plus for a product sold
// by one unit, one field per sale level (largest first) for a product with packagings. Both give
// a whole number of base units, or nothing when dismissed; no field takes more than six digits,
// so that nothing typed can overflow.
//   const std::optional<qint64> q = co_await saisirQuantite(this, produit, niveaux, precedent);
#include "data/local/local_produit.h"
#include "features/catalogue/catalogue.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;

namespace Kovalu::Shared {
class AppButton;
class Dialogue;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

class QuantiteSheet : public QWidget {
    Q_OBJECT
public:
    QuantiteSheet(Shared::Dialogue &dialogue, const Local::LocalProduit &produit, std::optional<qint64> precedent);

    QLineEdit *champ() const { return _champ; }
    QToolButton *moins() const { return _moins; }
    QToolButton *plus() const { return _plus; }
    Shared::AppButton *valider() const { return _valider; }

private:
    void ajuster(int pas);
    void majBouton();

    Shared::Dialogue &_dialogue;
    QLineEdit *_champ;
    QToolButton *_moins;
    QToolButton *_plus;
    Shared::AppButton *_valider;
};

class QuantiteNiveauxSheet : public QWidget {
    Q_OBJECT
public:
    // `niveaux` as niveauxDeVente gives them: the base unit first.
    QuantiteNiveauxSheet(Shared::Dialogue &dialogue, const Local::LocalProduit &produit, std::vector<Catalogue::NiveauVente> niveaux,
                         std::optional<qint64> precedent);

    // From the largest level down to the base unit.
    const QList<QLineEdit *> &champs() const { return _champs; }
    QLabel *total() const { return _total; }
    Shared::AppButton *valider() const { return _valider; }
    qint64 valeur() const;

private:
    void majTotal();

    Shared::Dialogue &_dialogue;
    Local::LocalProduit _produit;
    std::vector<Catalogue::NiveauVente> _niveaux;
    QList<QLineEdit *> _champs;
    QLabel *_total;
    Shared::AppButton *_valider;
};

// The sheet that fits the product (levels or not) over the window of `contexte`.
QCoro::Task<std::optional<qint64>> saisirQuantite(QWidget *contexte, Local::LocalProduit produit,
                                                  std::vector<Catalogue::NiveauVente> niveaux, std::optional<qint64> precedent);

} // namespace Kovalu::Stock
