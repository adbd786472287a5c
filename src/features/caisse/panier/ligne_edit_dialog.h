#pragma once

// Edits one cart line on a copy: its quantity, unit price and discount, with the net price and
// the line total; nothing reaches the cart before "Valider" (or "Enlever").
//   co_await afficherLigneEditDialog(this, container, panier[i], i);   // at most 440 wide
#include <QWidget>

#include "features/caisse/caisse.h"
#include "framework/state/state.h"
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace Kovalu::Shared {
class AmountText;
class MontantField;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

class LigneEditDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr double kRemises[] = {0, 5, 10, 15};

    LigneEditDialog(State::ProviderContainer &container, Shared::Dialogue &dialogue, PanierItem ligne, int index,
                    QWidget *parent = nullptr);

    int quantite() const { return _qte; }
    double prix() const;
    double remise() const { return _remise; }
    double prixNet() const;
    double totalLigne() const;
    bool vendAPerte() const;
    void choisirRemise(double remise);
    void appliquer();
    void retirer();

    QString texteSerie() const;
    QString texteRemiseActuelle() const; // empty when a chip shows it
    QString texteResume() const;
    QToolButton *boutonMoins() const { return _moins; }
    QToolButton *boutonPlus() const { return _plus; }
    QWidget *blocQuantite() const { return _blocQuantite; }
    Shared::MontantField *champPrix() const { return _prixCtrl; }
    QList<QPushButton *> puces() const { return _puces; }
    QLabel *avertissementPerte() const { return _perte; }

private:
    void rafraichir();

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    PanierItem _ligne;
    int _index;
    int _qte;
    double _remise;
    QLabel *_serie;
    QWidget *_blocQuantite;
    QToolButton *_moins;
    QLabel *_quantite;
    QToolButton *_plus;
    Shared::MontantField *_prixCtrl;
    QList<QPushButton *> _puces;
    QLabel *_remiseActuelle;
    QWidget *_resume;
    QLabel *_detail;
    Shared::AmountText *_total;
    QLabel *_perte;
};

QCoro::Task<void> afficherLigneEditDialog(QWidget *contexte, State::ProviderContainer &container, PanierItem ligne, int index);

} // namespace Kovalu::Caisse
