#pragma once

// The page where the tickets printer (or the bar printer) is chosen among this computer's
// printers, tested and forgotten. It lists the printers when it opens, ticket printers only until
// "Afficher tous les appareils" is pressed, saves a choice through the role's PrinterConfigNotifier
// and refuses a printer that already serves the other role. Nothing is said once the page is left.
//   co_await PrinterConfigScreen::ouvrir(this, container);          // the tickets printer, as a full page
//   co_await PrinterConfigScreen::ouvrir(this, container, true);    // the bar's
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "platform/imprimantes.h"
#include "shared/impression/printer_config_state.h"

#include <QCoroTask>
#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

class QVBoxLayout;

namespace Kovalu::Shared {
class SuiviBureau;
}

namespace Kovalu::Shared::Impression {

class PrinterConfigScreen : public QDialog {
    Q_OBJECT
public:
    PrinterConfigScreen(State::ProviderContainer &container, bool bar, QWidget *parent = nullptr);

    bool bar() const { return _bar; }
    // Shown over the whole window of `contexte`; completes when the page is closed.
    static QCoro::Task<void> ouvrir(QWidget *contexte, State::ProviderContainer &container, bool bar = false);
    // The page for a frame that has its own back arrow (the desktop's side pane): a plain widget
    // without an arrow of its own, deleted once done.
    static QWidget *pourCadre(State::ProviderContainer &container, bool bar);

    void done(int resultat) override;

private:
    void refresh();
    QWidget *construireEtapes(QWidget *parent) const;
    QWidget *construireCarte(const PrinterConfigState &etat, QWidget *parent);
    QWidget *construireListe(const std::optional<SavedPrinter> &enregistree, QWidget *parent);

    QCoro::Task<void> actualiser();
    QCoro::Task<void> choisir(Platform::ImprimanteWindows imprimante);
    QCoro::Task<void> oublier();
    QCoro::Task<void> chercherDeNouveau();
    QCoro::Task<void> imprimerTest();
    bool affichee() const { return !_quittee; }
    // The texts name Windows only where the printers are Windows'.
    bool surWindows() const;

    State::ProviderContainer &_container;
    bool _bar;
    std::optional<QList<Platform::ImprimanteWindows>> _imprimantes;
    bool _tousLesAppareils = false;
    std::optional<QString> _enCoursDeChoix;
    bool _testEnCours = false;
    bool _rechercheEnCours = false;
    bool _quittee = false;
    bool _dansUnCadre = false;
    int _listages = 0;
    QWidget *_contenu = nullptr;
    QWidget *_corps = nullptr;
    SuiviBureau *_suiviBureau = nullptr;
    QVBoxLayout *_colonne = nullptr;
    Async::Lifetime _lifetime;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Shared::Impression
