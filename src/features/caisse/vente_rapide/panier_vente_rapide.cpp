#include "features/caisse/vente_rapide/panier_vente_rapide.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Caisse {

BarrePanier::BarrePanier(State::ProviderContainer &, Actions, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"BarrePanier"_s);
}

QCoro::Task<void> ouvrirFeuillePanier(State::ProviderContainer &, QWidget *, std::function<void()>, std::function<void()>)
{
    co_return;
}

} // namespace Kovalu::Caisse
