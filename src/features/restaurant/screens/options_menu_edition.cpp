/*
 * Turns menu option groups into editable text fields and back, with no widget involved. A group
 * passes through saisieDe() when its page opens and through validerGroupe() when the page is
 * confirmed, keeping its identifier all the way so that the result can replace the original.
 * Template groups take the same path after modelesDisponibles() has dropped the names already in
 * use. The functions keep no state between calls: identifiers come from the caller, and only
 * deplacerGroupe() changes its argument.
 */
#include "features/restaurant/screens/options_menu_edition.h"

#include "core/utils/arrondi.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace {

// A template without identifiers; modelesOptions() gives them on each call, so two groups made
// from one template do not share any.
struct Modele {
    QString nom;
    int choixMin;
    int choixMax;
    QList<QPair<QString, double>> choix;
};

} // namespace

QList<Remote::GroupeOptions> modelesOptions(Core::UuidSource &uuids)
{
    // The two numbers are the fewest and the most choices: 1, 1 asks for exactly one, and 0, 1
    // lets the customer skip the group.
    const QList<Modele> modeles{
        {u"Cuisson"_s, 1, 1, {{u"Saignant"_s, 0}, {u"À point"_s, 0}, {u"Bien cuit"_s, 0}}},
        {u"Accompagnement"_s, 1, 1,
         {{u"Attiéké"_s, 0}, {u"Alloco"_s, 0}, {u"Riz"_s, 0}, {u"Frites"_s, 0}, {u"Placali"_s, 0}}},
        {u"Sauce"_s, 0, 1, {{u"Sauce graine"_s, 0}, {u"Sauce arachide"_s, 0}, {u"Sauce claire"_s, 0}, {u"Sauce feuille"_s, 0}}},
        {u"Suppléments"_s, 0, 5, {{u"Œuf"_s, 200}, {u"Alloco en plus"_s, 500}, {u"Piment à part"_s, 0}, {u"Mayonnaise"_s, 100}}},
        {u"Formule : entrée au choix"_s, 1, 1, {{u"Salade"_s, 0}, {u"Soupe du jour"_s, 0}}},
        {u"Formule : dessert au choix"_s, 1, 1, {{u"Fruit"_s, 0}, {u"Yaourt"_s, 0}}},
    };
    QList<Remote::GroupeOptions> groupes;
    for (const Modele &modele : modeles) {
        Remote::GroupeOptions groupe{.id = uuids.next(), .nom = modele.nom, .choixMin = modele.choixMin, .choixMax = modele.choixMax};
        for (const auto &[nom, prix] : modele.choix)
            groupe.options.append({.id = uuids.next(), .nom = nom, .prix = prix});
        groupes.append(groupe);
    }
    return groupes;
}

QList<Remote::GroupeOptions> modelesDisponibles(const QList<Remote::GroupeOptions> &modeles,
                                                const QList<Remote::GroupeOptions> &groupes)
{
    QStringList pris;
    for (const Remote::GroupeOptions &groupe : groupes)
        pris << groupe.nom;
    QList<Remote::GroupeOptions> libres;
    for (const Remote::GroupeOptions &modele : modeles)
        if (!pris.contains(modele.nom))
            libres.append(modele);
    return libres;
}

QString prixSaisi(double prix)
{
    // Rounding comes before the test, so an amount that rounds to 0 leaves the field empty; 200.0
    // gives "200".
    const qint64 arrondi = Core::arrondiEntier(prix);
    return arrondi > 0 ? QString::number(arrondi) : QString();
}

SaisieGroupe saisieDe(const std::optional<Remote::GroupeOptions> &groupe, const std::function<QString()> &nouvelId)
{
    SaisieGroupe saisie;
    if (groupe) {
        saisie.id = groupe->id;
        saisie.nom = groupe->nom;
        saisie.obligatoire = groupe->choixMin > 0;
        saisie.plusieurs = groupe->choixMax > 1;
        // The slider cannot stand below 2, so a single-choice group (choixMax 1) gives plusieurs =
        // false with max = 2, ready for when the switch is turned on.
        saisie.max = std::clamp(groupe->choixMax, kMaxChoixMin, kMaxChoixMax);
        for (const Remote::OptionMenu &option : groupe->options)
            saisie.options.append({.id = option.id, .nom = option.nom, .prix = prixSaisi(option.prix)});
        saisie.plats = groupe->produitIds;
    }
    if (saisie.options.isEmpty())
        saisie.options.append({.id = nouvelId(), .nom = QString(), .prix = QString()});
    return saisie;
}

std::variant<Remote::GroupeOptions, QString> validerGroupe(const SaisieGroupe &saisie,
                                                           const std::function<QString()> &nouvelId)
{
    QList<Remote::OptionMenu> options;
    for (const SaisieOption &ligne : saisie.options) {
        const QString nom = ligne.nom.trimmed();
        if (nom.isEmpty())
            continue;
        bool lu = false;
        const double prix = ligne.prix.trimmed().toDouble(&lu);
        // A negative or endless extra would take money off the dish.
        const bool valable = lu && std::isfinite(prix) && prix > 0;
        options.append({.id = ligne.id, .nom = nom, .prix = valable ? prix : 0.0});
    }
    const QString nom = saisie.nom.trimmed();
    if (nom.isEmpty() || options.isEmpty())
        return QString::fromUtf16(kNomEtChoixRequis);
    // Counts only the rows kept above: a max of 5 with three named rows gives 3, and with one
    // named row gives 1 even when several are allowed.
    const int choixMax =
        saisie.plusieurs ? std::min(std::max(saisie.max, kMaxChoixMin), int(options.size())) : 1;
    return Remote::GroupeOptions{.id = saisie.id ? *saisie.id : nouvelId(),
                                 .nom = nom,
                                 .choixMin = saisie.obligatoire ? 1 : 0,
                                 .choixMax = choixMax,
                                 .options = options,
                                 .produitIds = saisie.plats};
}

void deplacerGroupe(QList<Remote::GroupeOptions> &groupes, int de, int vers)
{
    if (de < 0 || de >= groupes.size())
        return;
    const Remote::GroupeOptions groupe = groupes.takeAt(de);
    // Taking the group out shifts the later ones up by one. With A, B, C, moving 0 to 3 inserts at
    // 2 and gives B, C, A; moving 1 to 1 or to 2 both put B back where it was.
    const int place = std::clamp(de < vers ? vers - 1 : vers, 0, int(groupes.size()));
    groupes.insert(place, groupe);
}

} // namespace Kovalu::Restaurant
