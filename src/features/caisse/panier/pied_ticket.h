#pragma once

// The footer that closes every cart view: "Avant réduction", the global discount field with the
// amount it takes off, the total, and the "Encaisser" button. The owner gives it the figures on
// each change and keeps the discount field in step with the stored percentage:
//   auto *pied = new PiedTicket(container, {.lignesRemise = true, .champRemise = true, .encaisser = payer});
//   pied->afficher(panier.isEmpty(), sousTotal, total, pourcent);
//   accorderChampRemise(pied->champRemise(), pourcent);
#include <QWidget>

#include "framework/state/state.h"

#include <QLineEdit>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace Kovalu::Shared {
class AmountText;
class MontantAnime;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse {

// A typed percentage into the global discount: read as a number (nothing counts 0), clamped to 0..100.
void saisirRemiseGlobale(State::ProviderContainer &container, const QString &texte);
// Writes `pourcent` into the field unless the field already reads as it: empty for 0, without
// decimals when whole, else with a comma. The seller's own typing is never overwritten by its value.
void accorderChampRemise(QLineEdit *champ, double pourcent);
// "12,5", "15": the shortest writing, with a comma.
QString texteRemise(double pourcent);

class PiedTicket : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool lignesRemise = false; // "Avant réduction" and "Réduction"
        bool champRemise = false;  // the discount field (with the rows only)
        std::function<void()> encaisser{};
    };

    PiedTicket(State::ProviderContainer &container, Options options, QWidget *parent = nullptr);

    void afficher(bool vide, double sousTotal, double total, double pourcent);

    QLineEdit *champRemise() const { return _champ; }
    QPushButton *boutonEncaisser() const { return _encaisser; }
    bool avantReductionVisible() const;
    bool reductionVisible() const;
    double montantReduction() const;
    double totalAffiche() const;
    double avantReduction() const;

private:
    State::ProviderContainer &_container;
    Options _options;
    bool _vide = true;
    QWidget *_ligneAvant;
    Shared::AmountText *_avant;
    QWidget *_ligneReduction = nullptr;
    QLabel *_libelleReduction = nullptr;
    QLabel *_pourcentSigne = nullptr;
    QLineEdit *_champ = nullptr;
    QLabel *_moins = nullptr;
    Shared::AmountText *_reduction = nullptr;
    QWidget *_separation;
    Shared::MontantAnime *_total;
    QPushButton *_encaisser;
};

} // namespace Kovalu::Caisse
