#pragma once

// The two elements of the dining room: a table's tile, coloured by the state of the orders standing
// on it, and the row of an order that has no table on the plan (take-out, delivery, a table taken
// off the plan). Both only show what they are given and hand the tap to the room. A tile is kept
// and given new orders as they change, so the room never rebuilds its grid:
//   tuile->afficher(table, vueTuile(commandesDeLaTable));
#include "data/local/local_table_resto.h"
#include "features/restaurant/commande.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace Kovalu::Shared {
class Appui;
class Icone;
}

namespace Kovalu::Restaurant {

enum class EtatTable { libre, occupee, addition };

struct VueTuile {
    EtatTable etat = EtatTable::libre;
    // "Libre", "Addition", or the covers and the amount: "5 couv. · 12 500 F".
    QString libelle{};
    // One of the orders holds a line ready to serve.
    bool pret = false;

    bool operator==(const VueTuile &) const = default;
};

// A bill asked on any of the orders wins over the others.
VueTuile vueTuile(const std::vector<CommandeAvecLignes> &commandes);

struct VueLigneEmporter {
    char16_t icone = 0;
    QString titre{};
    QString sousTitre{};
    double total = 0;

    bool operator==(const VueLigneEmporter &) const = default;
};

VueLigneEmporter vueLigneEmporter(const CommandeAvecLignes &commande);

class TuileTable : public QWidget {
    Q_OBJECT
public:
    // Width to height.
    static constexpr qreal kRapport = 0.95;

    explicit TuileTable(std::function<void()> action, QWidget *parent = nullptr);

    void afficher(const Local::LocalTableResto &table, const VueTuile &vue);
    const QString &tableId() const { return _tableId; }
    const QString &nom() const { return _nom; }
    const VueTuile &vue() const { return _vue; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::function<void()> _action;
    Shared::Appui *_appui;
    QString _tableId;
    QString _nom;
    VueTuile _vue;
};

class LigneEmporter : public QWidget {
    Q_OBJECT
public:
    explicit LigneEmporter(std::function<void()> action, QWidget *parent = nullptr);

    void afficher(const VueLigneEmporter &vue);
    const VueLigneEmporter &vue() const { return _vue; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void eliderSousTitre();

    std::function<void()> _action;
    Shared::Icone *_icone;
    QLabel *_titre;
    QLabel *_sousTitre;
    QLabel *_total;
    VueLigneEmporter _vue;
};

} // namespace Kovalu::Restaurant
