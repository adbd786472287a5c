#pragma once

// The serial numbers (IMEI) of a serial-tracked product in the product form: the units from the
// local database with their counts, an entry line to type or scan a number and add it, and a
// delete button on each unit not sold. Failures and the server's later refusals show as errors.
//   auto *imei = new SerieUnitsSection(container, produit.id);
#include <QCoroTask>
#include <QWidget>

#include "framework/async/stop_token.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace Kovalu::Shared {
class AppButton;
}
namespace Kovalu::State {
class ProviderContainer;
}
namespace Kovalu::Ui {
class Watcher;
}

namespace Kovalu::Stock {

class SerieUnitsSection : public QWidget {
    Q_OBJECT
public:
    SerieUnitsSection(State::ProviderContainer &container, QString produitId, QWidget *parent = nullptr);
    ~SerieUnitsSection() override;

    QLineEdit *entree() const { return _entree; }
    // Adds the trimmed entry; a blank one does nothing.
    QCoro::Task<void> ajouter();
    QCoro::Task<void> scanner();
    QCoro::Task<void> supprimer(QString uniteId);
    // The scanner; tests put their own in its place.
    using Scanner = std::function<QCoro::Task<std::optional<QString>>(QWidget *, QString)>;
    void setScanner(Scanner scanner) { _scanner = std::move(scanner); }
    // Under a caption that already names the phones (the product form's section), the header
    // keeps its scan button only.
    void masquerTitre();

private:
    void refresh();

    State::ProviderContainer &_container;
    QString _produitId;
    QWidget *_titre;
    QLineEdit *_entree;
    Shared::AppButton *_ajouter;
    QVBoxLayout *_etat;
    QWidget *_contenuEtat = nullptr;
    bool _occupe = false;
    Scanner _scanner;
    std::unique_ptr<Ui::Watcher> _watch;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

} // namespace Kovalu::Stock
