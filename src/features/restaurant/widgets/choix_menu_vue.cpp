#include "features/restaurant/widgets/choix_menu_vue.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

ChoixMenuVolet::ChoixMenuVolet(State::ProviderContainer &, QString, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"ChoixMenuVolet"_s);
}

QCoro::Task<void> ouvrirChoixMenu(State::ProviderContainer &, QWidget *, QString)
{
    co_return;
}

} // namespace Kovalu::Restaurant
