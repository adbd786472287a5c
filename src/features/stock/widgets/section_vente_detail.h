#pragma once

// The product form's retail block and the tier price fields. The block shows a `SaisieDetail`: the
// switch, the top packaging, one line per level (count, name, price, tier prices), the summary, the
// duplicate-name warning and, for an existing product, how its current quantity is to be read.
// Text changes update labels in place; only a change of the levels' list rebuilds the lines, so
// the field being typed in keeps its focus.
//   auto *bloc = new SectionVenteAuDetail(&saisie, {.allumer = ..., .tarifs = tarifsProposes(activite)});
//   if (!bloc->valider()) ...
#include "features/stock/saisie_detail.h"
#include "features/stock/stock.h"
#include "features/stock/widgets/champs_produit.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Kovalu::Stock {

// The wholesale and reseller fields of the proposed tiers, side by side; nothing without either.
class ChampsPrixTarifs : public QWidget {
    Q_OBJECT
public:
    ChampsPrixTarifs(SaisieTarifs &tarifs, const QList<Catalogue::Tarif> &proposes, std::optional<QString> quantite,
                     const QString &prefixe, QWidget *parent = nullptr);
    // "Pour 1 paquet", or none for "Vide : prix normal".
    void setQuantite(const std::optional<QString> &quantite);
    bool valider();
    const QList<ChampSaisi *> &champs() const { return _champs; }

private:
    QList<ChampSaisi *> _champs;
};

class SectionVenteAuDetail : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<void(bool)> allumer{};
        QList<Catalogue::Tarif> tarifs{};       // empty, or normal then wholesale and/or reseller
        std::optional<qint64> quantiteActuelle{}; // an existing product not loaded from packagings
        std::function<void()> stockDejaEnUnites{};
    };
    SectionVenteAuDetail(SaisieDetail *saisie, Options options, QWidget *parent = nullptr);

    // Runs every field's check; true when all pass.
    bool valider();

private:
    struct Ligne {
        NiveauSaisi *niveau;
        QLabel *titre;
        ChampSaisi *contenu;
        ChampSaisi *nom;
        ChampSaisi *prix;
        ChampsPrixTarifs *tarifs;
    };
    void surChangement();
    void reconstruire();
    void actualiser();
    QWidget *construireLigne(int index);
    QWidget *construireChoixStock();
    QString nomParent(int index) const;

    QPointer<SaisieDetail> _saisie;
    Options _options;
    QVBoxLayout *_colonne;
    QWidget *_corps = nullptr;
    QCheckBox *_interrupteur = nullptr;
    QLabel *_explication = nullptr;
    ChampSaisi *_nomHaut = nullptr;
    std::vector<Ligne> _lignes;
    QPushButton *_ajouter = nullptr;
    QLabel *_resume = nullptr;
    QLabel *_doublon = nullptr;
    QVBoxLayout *_placeChoix = nullptr;
    QWidget *_choix = nullptr;
    bool _actifAffiche = false;
    std::vector<NiveauSaisi *> _niveauxAffiches;
};

} // namespace Kovalu::Stock
