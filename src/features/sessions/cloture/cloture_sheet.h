#pragma once

// Closing the till: the sheet where the seller declares the cash counted (typed, or added up
// note by note with `compterBilletsEtPieces`), the close through `SessionNotifier::fermer`, and
// the "Caisse fermée" dialog with the closing report.
//   Async::launch(ouvrirCloture(container, this));      // from the session screen's button
#include "data/models/session_model.h"
#include "features/sessions/rapport/session_rapport.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace Kovalu::Shared {
class AppButton;
class Dialogue;
class MontantField;
} // namespace Kovalu::Shared

namespace Kovalu::Sessions {

// The notes and coins counted, largest first.
inline constexpr std::array<int, 10> kCoupures{10000, 5000, 2000, 1000, 500, 250, 200, 100, 50, 25};

// The content of the counting sheet: one row per note or coin ("coupure-10000": "Moins", its
// count, "Plus"), then "Total : …", which closes the sheet with the total.
class CompteurBillets : public QWidget {
    Q_OBJECT
public:
    explicit CompteurBillets(Shared::Dialogue &dialogue, QWidget *parent = nullptr);
    double total() const;
    QPushButton *moins(int coupure) const;
    QPushButton *plus(int coupure) const;
    QPushButton *boutonTotal() const { return _total; }

private:
    void maj();

    std::array<int, kCoupures.size()> _nombres{};
    QPushButton *_total;
};

// The counted total, or none when the counting sheet is dismissed.
QCoro::Task<std::optional<double>> compterBilletsEtPieces(QWidget *contexte);

class ClotureSheet : public QWidget {
    Q_OBJECT
public:
    ClotureSheet(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *ecran);
    Shared::MontantField *champMontant() const { return _montant; }
    QPushButton *boutonCompter() const { return _compter; }
    Shared::AppButton *boutonFermer() const { return _fermer; }
    QLabel *erreur() const { return _erreur; }
    bool occupe() const { return _occupe; }

protected:
    // While the close runs the sheet stays: neither the back key nor a tap outside dismisses it.
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void montrerErreur(const QString &texte);
    void setOccupe(bool occupe);
    static QCoro::Task<void> compter(ClotureSheet *moi, Async::StopToken stop);
    static QCoro::Task<void> cloturer(ClotureSheet *moi, Async::StopToken stop);

    State::ProviderContainer &_container;
    Shared::Dialogue &_dialogue;
    QWidget *_ecran;
    Shared::MontantField *_montant;
    QPushButton *_compter;
    QLabel *_erreur;
    Shared::AppButton *_fermer;
    bool _occupe = false;
    Async::Lifetime _lifetime;
};

// Opens the closing sheet over the window of `ecran`; ends when it closes (the report dialog,
// when a close happened, is shown after it).
QCoro::Task<void> ouvrirCloture(State::ProviderContainer &container, QWidget *ecran);

// The "Caisse fermée" dialog over `contexte`; ends on "Terminer".
QCoro::Task<void> afficherRapportCloture(QWidget *contexte, Models::SessionResumeModel resume,
                                         std::optional<SessionRapport> rapport);

} // namespace Kovalu::Sessions
