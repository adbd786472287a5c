#pragma once

// The owner's home: the consolidated figures of every shop for a period (the offline banner when
// they come from the file), the announcements, the sales ticket, the application grid, the
// first-day card, the trends, what to watch and one card per shop. The figures cross-fade between
// loading, failure and content; a refresh keeps the previous ones, and the trends keep the day and
// hour chosen.
//   colonne->addWidget(new AccueilPatron(container, u"mois"_s, navigation));
// Also the small pieces the home pages share: a section title, a white group of rows, a row.
#include "features/dashboard/donnees/tendances.h"
#include "features/dashboard/graphiques/graphiques_accueil.h"
#include "framework/async/stop_token.h"
#include "framework/state/state.h"
#include "framework/ui/watcher.h"
#include "shared/applications/application_kovi.h"

#include <QDateTime>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace Kovalu::Shared {
class FonduEnchaine;
}

namespace Kovalu::Dashboard {

// "05/03 à 14h07".
QString formatDateCache(const QDateTime &date);
// "Aucun", "1 produit", "3 produits".
QString nbProduits(qint64 nombre);
// "aujourd'hui", "cette semaine", "ce mois"; empty for another code.
QString libellePeriode(const QString &periode);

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

// The trends of the period, shown only when some day has takings; the charts stay the same widget
// through reloads, so the day and hour chosen stay.
class SectionTendances : public QWidget {
    Q_OBJECT
public:
    SectionTendances(State::ProviderContainer &container, QString periode, QWidget *parent = nullptr);
    GraphiquesAccueil *graphiques() const { return _graphiques; }

private:
    void refresh();

    QString _periode;
    QPointer<GraphiquesAccueil> _graphiques;
    QVBoxLayout *_colonne;
    Ui::Watcher _watch;
};

class CorpsPatron : public QWidget {
    Q_OBJECT
public:
    CorpsPatron(State::ProviderContainer &container, QString periode, Shared::Applications::NavigationApplications navigation,
                QWidget *parent = nullptr);
    void remplir(const QJsonObject &chiffres, std::optional<QDateTime> cacheDu);

private:
    void aller(const QString &route);

    State::ProviderContainer &_container;
    QString _periode;
    Shared::Applications::NavigationApplications _navigation;
    QVBoxLayout *_colonne;
    QWidget *_rappel;
    QWidget *_bandeaux;
    SectionTendances *_tendances;
    QList<QWidget *> _variables;
};

class AccueilPatron : public QWidget {
    Q_OBJECT
public:
    AccueilPatron(State::ProviderContainer &container, QString periode, Shared::Applications::NavigationApplications navigation,
                  QWidget *parent = nullptr);
    const QString &periode() const { return _periode; }
    // Reads the figures again (the drawer's figures and announcements first) and waits; never fails.
    QCoro::Task<void> actualiser();

    // As tall as what the cross-fade shows, for the page that scrolls around it.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largeur) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    State::ProviderContainer &_container;
    QString _periode;
    Shared::Applications::NavigationApplications _navigation;
    Shared::FonduEnchaine *_fondu;
    QPointer<CorpsPatron> _corps;
    Async::Lifetime _lifetime;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Dashboard
