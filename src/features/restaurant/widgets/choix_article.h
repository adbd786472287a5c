#pragma once

// The sheet in which a dish with menu options is chosen before it goes on the order: its options
// group by group within each group's limits, when to serve it, a note for the kitchen and the
// quantity. Opened by a long press, it also carries the dish's settings (for staff other than
// waiters, the switch that marks it sold out). The rules it applies are here too, widget-free.
//   co_await ouvrirChoixArticle(container, this, commande, produit, moment);
//   co_await ouvrirChoixArticle(container, this, commande, produit, moment, true);   // with settings
#include "data/local/local_produit.h"
#include "data/remote/envoi_commande.h"
#include "data/remote/groupe_options.h"
#include "features/restaurant/commande.h"
#include "framework/state/state.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class QToolButton;
class QWidget;

namespace Kovalu::Restaurant {

// The options chosen in each group, by group identifier, in the order they were chosen.
using OptionsParGroupe = QHash<QString, QList<Remote::OptionMenu>>;

// A tap on an option: a chosen one is removed; with one choice at most it replaces the others; a
// full group takes no more. The minimum is never enforced here.
QList<Remote::OptionMenu> basculerOption(const Remote::GroupeOptions &groupe, QList<Remote::OptionMenu> choisies,
                                         const Remote::OptionMenu &option);
// The first group with fewer options chosen than its minimum.
std::optional<Remote::GroupeOptions> premierGroupeIncomplet(const QList<Remote::GroupeOptions> &groupes,
                                                            const OptionsParGroupe &choisies);
// The chosen options as a line keeps them, group by group in the dish's order.
QList<Remote::OptionChoisie> optionsDeLaLigne(const QList<Remote::GroupeOptions> &groupes,
                                              const OptionsParGroupe &choisies);
// "Frites", or "Frites +500" with the digits grouped by plain spaces.
QString libelleOption(const Remote::OptionMenu &option);

// What the main button says and whether it adds: "Pas disponible" when sold out, "Choisir : " and
// the first incomplete group in lower case, else "Ajouter · " and the price with options × quantity.
struct BoutonAjout {
    QString libelle{};
    bool actif = false;
};
BoutonAjout boutonAjout(const Local::LocalProduit &produit, const QList<Remote::GroupeOptions> &groupes,
                        const OptionsParGroupe &choisies, int quantite, bool epuise);

// A toggle chip of the restaurant's pickers (options, courses, categories).
QToolButton *puceChoix(const QString &texte, QWidget *parent);

// Ends when the sheet closes; `moment` is the course it starts on (0 at once … 3 dessert).
QCoro::Task<void> ouvrirChoixArticle(State::ProviderContainer &container, QWidget *contexte, CommandeAvecLignes commande,
                                     Local::LocalProduit produit, qint64 moment, bool avecReglages = false);

} // namespace Kovalu::Restaurant
