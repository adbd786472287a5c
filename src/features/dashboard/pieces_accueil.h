#pragma once

// The pieces both home pages are built of: a section title, a white group of rows and its row, the
// dark sales ticket, the way to another page, and the cash session's closing reminder and drawer
// row, which read the session and the clock when they are built.
//   colonne->addWidget(section(u"Ma caisse"_s));
//   colonne->addWidget(groupe({new LigneTiroir(container, navigation), telephone}));
#include "framework/async/task.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/applications/application_kovi.h"

#include <QColor>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

namespace Kovalu::Dashboard {

// The dark sales ticket: the title, the amount, then the profit (when given), the count and the
// returns (when above 0) side by side.
QWidget *ticketVendu(const QString &titre, double ca, std::optional<double> benefice, qint64 ventes,
                     std::optional<double> retours = std::nullopt);

// Replaces the location by `route`: through the application's navigation, else the router of `depuis`.
void allerVers(QWidget *depuis, const Shared::Applications::NavigationApplications &navigation, const QString &route);

// A section title with an optional note at its right in small grey type.
QWidget *section(const QString &titre, const QString &note = {});

// One row of a group: icon, label, value in bold (in `couleur` when given), chevron; a tap runs the action.
class LigneGroupe : public QWidget {
    Q_OBJECT
public:
    LigneGroupe(char16_t icone, const QString &libelle, const QString &valeur, std::function<void()> action,
                std::optional<QColor> couleur = std::nullopt, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _action;
};

// A white rounded card stacking its rows, a thin divider after the icon column between two rows.
QWidget *groupe(const QList<QWidget *> &lignes);

// True when the drawer opened on an earlier local day, or when it is 19:00 or later.
bool rappelerFermeture(const QDateTime &ouverture, const QDateTime &maintenant);
// "depuis 8h05", "depuis hier à 18h30", "depuis le 03/03 à 9h00" (local time).
QString depuisQuand(const QDateTime &ouverture, const QDateTime &maintenant);

// Reads the open session, the announcements and every session's figures again, and waits for the
// session; never fails.
QCoro::Task<void> rafraichirCaisse(State::ProviderContainer &container);

// "Pensez à fermer la caisse" while the open session meets the reminder rule; hidden otherwise.
class RappelFermeture : public QWidget {
    Q_OBJECT
public:
    RappelFermeture(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation,
                    QWidget *parent = nullptr);

private:
    void refresh();

    State::ProviderContainer &_container;
    Shared::Applications::NavigationApplications _navigation;
    QWidget *_carte = nullptr;
    Ui::Watcher _watch;
};

// "Dans le tiroir" with the cash expected (the opening float until the report is known), or
// "Caisse" / "Fermée"; a tap goes to "Ma caisse".
class LigneTiroir : public QWidget {
    Q_OBJECT
public:
    LigneTiroir(State::ProviderContainer &container, Shared::Applications::NavigationApplications navigation,
                QWidget *parent = nullptr);

private:
    void refresh();

    Shared::Applications::NavigationApplications _navigation;
    QWidget *_ligne = nullptr;
    QString _affiche;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Dashboard
