/*
 * Builds a tool button whose pop-up menu lists the sale levels and reports the one picked through
 * a callback. The constructor takes its text from compteEn and its actions from entrees; an action
 * calls choisirFacteur, which finds the level again by its factor and hands it to the callback.
 * The factor is thus the key between an entry and its level, for the check mark as for the choice.
 */
#include "features/stock/widgets/menu_niveau.h"

#include "core/utils/accords.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

QString compteEn(const Catalogue::NiveauVente &niveau)
{
    QString texte = u"En "_s + Core::pluriel(Core::enMinuscule(niveau.nom), 2);
    if (niveau.id)
        texte += u" de "_s + QString::number(niveau.facteur);
    return texte;
}

std::vector<MenuNiveau::Entree> MenuNiveau::entrees(const std::vector<Catalogue::NiveauVente> &niveaux, const Catalogue::NiveauVente &courant)
{
    std::vector<Entree> resultat;
    // The base unit stands first, so its name is what the other levels' factors are counted in.
    // The loop then walks from the back to put the base unit last; an empty list gives no entries.
    const QString base = niveaux.empty() ? QString() : niveaux.front().nom;
    for (auto it = niveaux.rbegin(); it != niveaux.rend(); ++it) {
        const QString nom = it->nom.trimmed();
        const QString detail = it->id ? Core::quantiteLisible(it->facteur, base) : u"à l’unité"_s;
        resultat.push_back({.cle = u"niveau-"_s + it->nom,
                            .texte = Core::enMajuscule(nom) + u" · "_s + detail,
                            .facteur = it->facteur,
                            .courant = it->facteur == courant.facteur});
    }
    return resultat;
}

MenuNiveau::MenuNiveau(std::vector<Catalogue::NiveauVente> niveaux, const Catalogue::NiveauVente &courant,
                       std::function<void(const Catalogue::NiveauVente &)> choisir, QWidget *parent)
    : QToolButton(parent), _niveaux(std::move(niveaux)), _choisir(std::move(choisir))
{
    setObjectName(u"menu-niveau"_s);
    setToolTip(u"Compter en…"_s);
    setText(compteEn(courant) + u" ▾"_s);
    Theme::appliquerStyle(this, Theme::Styles::bodyMedium().avecPoids(600).avecCouleur(Theme::Couleurs::vert));
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(this);
    // Reads the member, since the parameter was moved from in the initialiser list.
    for (const Entree &entree : entrees(_niveaux, courant)) {
        QAction *action = menu->addAction(entree.texte);
        action->setObjectName(entree.cle);
        action->setCheckable(true);
        action->setChecked(entree.courant);
        const int facteur = entree.facteur;
        // Captures the number and not the entry, which belongs to a temporary list gone after the
        // loop.
        connect(action, &QAction::triggered, this, [this, facteur] { choisirFacteur(facteur); });
    }
    setMenu(menu);
}

void MenuNiveau::choisirFacteur(int facteur)
{
    // A factor that no level has leaves the callback uncalled.
    for (const Catalogue::NiveauVente &niveau : _niveaux)
        if (niveau.facteur == facteur) {
            if (_choisir)
                _choisir(niveau);
            return;
        }
}

} // namespace Kovalu::Stock

#include "moc_menu_niveau.cpp"
