/*
 * Lays out one checkable button per price tier offered for the active activity and marks the
 * current one. A refresh reads both values through `_watch` and rebuilds the whole row; a click
 * only hands its tier to `choisirTarif`, and the mark is read back from `tarifProvider`.
 */
#include "features/caisse/catalogue/choix_tarif.h"

#include "features/caisse/noyau/tarif.h"
#include "features/caisse/noyau/vente_en_cours.h"
#include "features/activite/activite.h"
#include "features/catalogue/catalogue.h"
#include "shared/theme/colors.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

ChoixTarif::ChoixTarif(State::ProviderContainer &container, QWidget *parent) : QWidget(parent), _container(container)
{
    setObjectName(u"ChoixTarif"_s);
    _rangee = new QHBoxLayout(this);
    _rangee->setContentsMargins(16, 8, 16, 0);
    _rangee->setSpacing(8);
    // Comes last, since the rebuild fills `_rangee`.
    _watch.refresh();
}

void ChoixTarif::rafraichir()
{
    const QList<Catalogue::Tarif> tarifs = Catalogue::tarifsProposes(_watch(Activite::activiteActiveProvider));
    const Catalogue::Tarif courant = _watch(tarifProvider);
    // `takeAt` only detaches an item, so the button and the item are both deleted; the closing
    // stretch has no widget, and deleting null does nothing.
    while (auto *item = _rangee->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A single tier leaves nothing to choose, so the row hides.
    setVisible(tarifs.size() > 1);
    for (Catalogue::Tarif t : tarifs) {
        auto *b = new QPushButton(t.libelle(), this);
        b->setObjectName(u"tarif-"_s + t.libelle());
        b->setCheckable(true);
        b->setChecked(t == courant);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(u"QPushButton { border: 1px solid %1; border-radius: 8px; padding: 6px 14px; background: white; }"
                         "QPushButton:checked { background: %2; color: white; border-color: %2; }"_s
                             .arg(Theme::couleur(Theme::Couleurs::bordure).name(), Theme::couleur(Theme::Couleurs::vert).name()));
        auto &container = _container;
        connect(b, &QPushButton::clicked, this, [&container, t] { choisirTarif(container, t); });
        _rangee->addWidget(b);
    }
    _rangee->addStretch();
}

} // namespace Kovalu::Caisse
