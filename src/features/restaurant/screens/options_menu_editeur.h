#pragma once

// One option group's page of the menu options editor: its name, whether a choice is required,
// how many may be picked, its choices with their extra prices, and the dishes it goes with. "OK"
// gives the group through `valide` when it has a name and a named choice, else says what is
// missing and stays; `abandonne` is leaving without a result.
//   auto *page = new EditeurGroupe(container, groupe);   // std::nullopt: a new group
#include "data/local/local_produit.h"
#include "features/restaurant/screens/options_menu_edition.h"
#include "framework/ui/watcher.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;

namespace Kovalu::Restaurant {

class EditeurGroupe : public QWidget {
    Q_OBJECT
public:
    EditeurGroupe(State::ProviderContainer &container, std::optional<Remote::GroupeOptions> groupe,
                  QWidget *parent = nullptr);

    // The page as typed now.
    SaisieGroupe saisie() const;
    void valider();
    void ajouterOption();

signals:
    void valide(const Remote::GroupeOptions &groupe);
    void abandonne();

private:
    struct LigneOption {
        QString id;
        QWidget *ligne;
        QLineEdit *nom;
        QLineEdit *prix;
    };
    void refresh();
    void ajouterLigne(const SaisieOption &option);
    void numeroter();
    void majPlusieurs();
    void majPlats();

    State::ProviderContainer &_container;
    std::optional<QString> _id;
    int _max;
    QStringList _plats;
    QString _recherche;
    std::vector<Local::LocalProduit> _produits;
    QList<LigneOption> _lignes;
    QLineEdit *_nom;
    QCheckBox *_obligatoire;
    QCheckBox *_plusieurs;
    QLabel *_sousTitrePlusieurs;
    QWidget *_blocMax;
    QSlider *_curseur;
    QLabel *_valeurMax;
    QVBoxLayout *_colonneOptions;
    QLabel *_titrePlats;
    QVBoxLayout *_colonnePlats;
    QWidget *_listePlats = nullptr;
    Ui::Watcher _watch;
};

} // namespace Kovalu::Restaurant
