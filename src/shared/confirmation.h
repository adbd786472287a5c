#pragma once

// The two short questions of the application, both opened through afficherDialogue.
//   if (co_await confirmer(this, "Supprimer", "Supprimer ce produit ?", {.danger = true})) …
//   auto nom = co_await demanderTexte(this, "Nouveau rayon", {.label = "Nom"});  // nullopt: cancelled
#include "shared/dialogue.h"

#include <QCoroTask>
#include <QValidator>

namespace Kovalu::Shared {

struct OptionsConfirmation {
    bool danger = false;
    QString message = {};
    QString retour = QStringLiteral("Annuler");
};

// The yes-or-no card: at most 300 wide, buttons side by side when both labels have at most
// 12 characters, stacked (confirmation above) otherwise.
Dialogue *creerConfirmation(QWidget *contexte, const QString &confirmation, const QString &titre,
                            const OptionsConfirmation &options = {});
// True only when the confirmation button was pressed.
QCoro::Task<bool> confirmer(QWidget *contexte, QString confirmation, QString titre, OptionsConfirmation options = {});

struct OptionsSaisie {
    bool autofocus = true;
    // Capitalises sentences by default; the desktop keyboard does not, so this only reaches
    // the platform's input method hints.
    bool capitalisation = true;
    bool destructif = false;
    QString hint = {};
    QString label = {};
    bool nombre = false; // digits 0-9 only, anything else typed or pasted is dropped
    QString suffixe = {};
    QString valeurInitiale = {};
    QString validerLabel = QStringLiteral("OK");
};

Dialogue *creerSaisie(QWidget *contexte, const QString &titre, const OptionsSaisie &options = {});
// The text as typed (not trimmed, possibly empty), or nothing when cancelled or dismissed.
QCoro::Task<std::optional<QString>> demanderTexte(QWidget *contexte, QString titre, OptionsSaisie options = {});

// Keeps only the digits 0 to 9 of whatever is typed or pasted.
class ChiffresSeulement : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texte, int &position) const override;
};

} // namespace Kovalu::Shared
