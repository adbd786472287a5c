#include "features/stock/formulaire_produit.h"

#include "shared/dialogue.h"
#include "shared/page_provisoire.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

ProduitFormDialog::ProduitFormDialog(const OptionsFormulaireProduit &options, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"ProduitFormDialog"_s);
    const QString titre = options.produit ? options.produit->nom : u"Nouveau produit"_s;
    QString texte = u"La fiche produit arrive bientôt."_s;
    if (options.codeBarre)
        texte += u" Code : "_s + *options.codeBarre;
    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(new Shared::PageProvisoire(titre, texte, this));
    setMinimumSize(360, 240);
}

namespace {

QCoro::Task<bool> ouvrirProvisoire(QWidget *contexte, State::ProviderContainer &, OptionsFormulaireProduit options)
{
    auto constructeur = [options](Shared::Dialogue &) -> QWidget * { return new ProduitFormDialog(options); };
    auto dialogue = Shared::afficherDialogue(contexte, std::move(constructeur));
    co_await std::move(dialogue);
    co_return false;
}

} // namespace

const State::Provider<OuvreurFormulaireProduit> produitFormProvider{
    [](State::Ref &) -> OuvreurFormulaireProduit { return ouvrirProvisoire; }, {.name = u"produitForm"_s}};

QCoro::Task<void> nouveauProduitParType(QWidget *contexte, State::ProviderContainer &container, QString nomInitial)
{
    const auto ouvrir = container.read(produitFormProvider);
    OptionsFormulaireProduit options{.nomInitial = nomInitial};
    co_await ouvrir(contexte, container, std::move(options));
}

} // namespace Kovalu::Stock
