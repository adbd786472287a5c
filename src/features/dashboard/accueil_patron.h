#pragma once

// The owner's home: the consolidated figures of every shop for a period (the offline banner when
// they come from the file), the announcements, the sales ticket, the application grid, the
// first-day card, the trends, what to watch and one card per shop. The figures cross-fade between
// loading, failure and content; a refresh keeps the previous ones, and the trends keep the day and
// hour chosen.
//   colonne->addWidget(new AccueilPatron(container, u"mois"_s, navigation));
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
    bool eventFilter(QObject *objet, QEvent *event) override;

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
