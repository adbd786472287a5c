#include "features/stock/screens/nouveau_modele_screen.h"

#include "core/errors/server_error.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/widgets/categorie_selector.h"
#include "framework/router/router.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Stock {

namespace {

constexpr int kPucesParLigne = 5;

QLabel *texte(const QString &contenu, const Theme::TextStyle &style, QWidget *parent)
{
    auto *l = new QLabel(contenu, parent);
    Theme::appliquerStyle(l, style);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QWidget *carte(QWidget *parent)
{
    auto *c = new QWidget(parent);
    c->setObjectName(u"carteModele"_s);
    c->setAttribute(Qt::WA_StyledBackground);
    c->setStyleSheet(u"#carteModele { background: white; border: 1px solid %1; border-radius: 12px; }"_s.arg(
        Theme::couleur(Theme::Couleurs::bordure).name()));
    return c;
}

QToolButton *puce(const QString &libelle, bool choisie, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(libelle);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QToolButton { border: 1px solid %1; border-radius: 14px; padding: 4px 12px; background: %2; color: %3; }"_s
                         .arg(Theme::couleur(choisie ? Theme::Couleurs::vert : Theme::Couleurs::bordure).name(),
                              Theme::couleur(choisie ? Theme::Couleurs::vertPale : Theme::Couleurs::blanc).name(),
                              Theme::couleur(Theme::Couleurs::encre).name()));
    return b;
}

Shared::AppTextField *champPrix(const QString &label, QWidget *parent)
{
    auto *champ = new Shared::AppTextField(label, u"0"_s, Shared::Icones::prix, parent);
    champ->champ()->setValidator(new Shared::ChiffresSeulement(champ->champ()));
    champ->champ()->setInputMethodHints(Qt::ImhDigitsOnly);
    champ->setTrailing(texte(u"F"_s, Theme::Styles::labelLarge(), champ));
    return champ;
}

// Chips left-aligned, at most kPucesParLigne a row.
void rangerPuces(QVBoxLayout *colonne, const QList<QWidget *> &puces)
{
    QHBoxLayout *rangee = nullptr;
    for (qsizetype i = 0; i < puces.size(); ++i) {
        if (i % kPucesParLigne == 0) {
            if (rangee)
                rangee->addStretch(1);
            rangee = new QHBoxLayout;
            rangee->setSpacing(6);
            colonne->addLayout(rangee);
        }
        rangee->addWidget(puces[i]);
    }
    if (rangee)
        rangee->addStretch(1);
}

double nombre(const QString &saisie)
{
    bool ok = false;
    const double valeur = saisie.trimmed().toDouble(&ok);
    return ok ? valeur : 0;
}

} // namespace

namespace {
EntreeNouveauModele entreeDeLaRoute(const Router::RouteState &route)
{
    if (const auto *entree = std::any_cast<EntreeNouveauModele>(&route.extra))
        return *entree;
    return {};
}
} // namespace

NouveauModeleScreen::NouveauModeleScreen(State::ProviderContainer &container, const Router::RouteState &route)
    : NouveauModeleScreen(container, entreeDeLaRoute(route))
{
}

NouveauModeleScreen::NouveauModeleScreen(State::ProviderContainer &container, EntreeNouveauModele entree, QWidget *parent)
    : QWidget(parent), _container(container), _etat(entree.categorieId, entree.premierAxe)
{
    setObjectName(u"NouveauModeleScreen"_s);
    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    auto *defilement = new QScrollArea(this);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *contenu = new QWidget(defilement);
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 16, 20, 16);
    colonne->setSpacing(12);
    auto *barre = new QWidget(contenu);
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(0, 0, 0, 0);
    ligne->setSpacing(0);
    ligne->addWidget(Shared::Desktop::boutonRetour(container, barre));
    ligne->addWidget(texte(u"Plusieurs tailles ou couleurs"_s, Theme::Styles::headlineSmall(), barre), 1);
    colonne->addWidget(barre);

    _nom = new Shared::AppTextField(u"Nom du modèle"_s, u"Ex. : T-shirt col V"_s, Shared::Icones::etiquette, contenu);
    _nom->champ()->setText(entree.nom.value_or(QString()));
    colonne->addWidget(_nom);

    OptionsSelecteurCategorie rayon;
    rayon.selection = _etat.categorieId();
    rayon.onChange = [this](std::optional<QString> id) {
        _etat.choisirCategorie(id);
        _rayon->setSelection(id);
    };
    _rayon = new CategorieSelectorField(std::move(rayon), contenu);
    _rayon->setObjectName(u"rayon"_s);
    colonne->addWidget(_rayon);

    auto *prix = new QHBoxLayout;
    prix->setSpacing(12);
    _prixVente = champPrix(u"Prix de vente"_s, contenu);
    _prixAchat = champPrix(u"Prix d'achat"_s, contenu);
    prix->addWidget(_prixVente, 1);
    prix->addWidget(_prixAchat, 1);
    colonne->addLayout(prix);

    colonne->addWidget(texte(u"Variantes"_s, Theme::Styles::titleSmall(), contenu));
    _variantes = new QVBoxLayout;
    _variantes->setSpacing(12);
    colonne->addLayout(_variantes);
    colonne->addStretch(1);
    defilement->setWidget(contenu);
    racine->addWidget(defilement, 1);

    auto *bas = new QHBoxLayout;
    bas->setContentsMargins(20, 8, 20, 16);
    _creer = new Shared::AppButton(QString(), [this] { Async::launch(creer()); }, Shared::AppButtonVariant::primary, this);
    _creer->setObjectName(u"creerVariantes"_s);
    _creer->setFullWidth(true);
    bas->addWidget(_creer);
    racine->addLayout(bas);

    actualiser();
    _watch.refresh();
}

void NouveauModeleScreen::rafraichirRayons()
{
    const auto &categories = _watch(Catalogue::categoriesProvider);
    if (categories.hasValue())
        _rayon->setCategories(enCategories(*categories.valueOrNull()));
    _rayon->setSelection(_etat.categorieId());
}

void NouveauModeleScreen::actualiser()
{
    // The old content goes once the event that asked for this is over: its buttons may be the sender.
    if (_contenuVariantes) {
        _variantes->removeWidget(_contenuVariantes);
        _contenuVariantes->hide();
        _contenuVariantes->deleteLater();
    }
    _contenuVariantes = new QWidget(this);
    auto *colonne = new QVBoxLayout(_contenuVariantes);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(12);
    colonne->addWidget(carteAxe(0));
    if (_etat.nombreAxes() == 2) {
        colonne->addWidget(carteAxe(1));
    } else {
        auto *deuxieme = new Shared::AppButton(u"Ajouter une deuxième variante (ex. couleur)"_s, [this] {
            _etat.ajouterDeuxiemeAxe();
            actualiser();
        }, Shared::AppButtonVariant::texte, _contenuVariantes);
        deuxieme->setObjectName(u"ajouterDeuxiemeAxe"_s);
        colonne->addWidget(deuxieme, 0, Qt::AlignLeft);
    }
    const QStringList combinaisons = _etat.combinaisons();
    if (!combinaisons.isEmpty()) {
        colonne->addWidget(texte(u"Combien en boutique ? (%1)"_s.arg(combinaisons.size()), Theme::Styles::titleSmall(),
                                 _contenuVariantes));
        colonne->addWidget(carteComptes());
    }
    _variantes->addWidget(_contenuVariantes);
    _creer->setText(_etat.libelleBouton());
    _creer->setLoading(_occupe);
    _creer->setEnabled(!_occupe);
}

QWidget *NouveauModeleScreen::carteAxe(int axe)
{
    QWidget *c = carte(_contenuVariantes);
    c->setProperty("axe", axe);
    auto *colonne = new QVBoxLayout(c);
    colonne->setContentsMargins(16, 12, 16, 12);
    colonne->setSpacing(8);
    auto *haut = new QHBoxLayout;
    auto *nom = new QComboBox(c);
    nom->setObjectName(u"nomAxe"_s);
    nom->addItems(EtatNouveauModele::nomsAxes());
    nom->setCurrentText(_etat.nomAxe(axe));
    connect(nom, &QComboBox::activated, this, [this, axe, nom](int) {
        if (nom->currentText() == _etat.nomAxe(axe))
            return;
        _etat.changerNomAxe(axe, nom->currentText());
        actualiser();
    });
    haut->addWidget(nom);
    haut->addStretch(1);
    if (axe == 1) {
        auto *retirer = new Shared::AppButton(u"Retirer"_s, [this] {
            _etat.retirerDeuxiemeAxe();
            actualiser();
        }, Shared::AppButtonVariant::texte, c);
        retirer->setObjectName(u"retirerAxe"_s);
        haut->addWidget(retirer);
    }
    colonne->addLayout(haut);

    QList<QWidget *> choisies;
    for (const QString &valeur : _etat.valeurs(axe)) {
        auto *b = puce(valeur + u"  ✕"_s, true, c);
        b->setToolTip(u"Retirer"_s);
        connect(b, &QToolButton::clicked, this, [this, axe, valeur] {
            _etat.retirerValeur(axe, valeur);
            actualiser();
        });
        choisies.append(b);
    }
    auto *autre = puce(u"+ Autre"_s, false, c);
    autre->setObjectName(u"autre"_s);
    connect(autre, &QToolButton::clicked, this, [this, axe] { Async::launch(demanderAutre(axe)); });
    choisies.append(autre);
    rangerPuces(colonne, choisies);

    const QStringList rapides = _etat.valeursRapides(axe);
    if (!rapides.isEmpty()) {
        colonne->addWidget(texte(u"Ajout rapide :"_s, Theme::Styles::bodySmall().avecCouleur(Theme::Couleurs::encreDouce), c));
        QList<QWidget *> puces;
        for (const QString &valeur : rapides) {
            auto *b = puce(valeur, false, c);
            connect(b, &QToolButton::clicked, this, [this, axe, valeur] {
                _etat.ajouterRapide(axe, valeur);
                actualiser();
            });
            puces.append(b);
        }
        rangerPuces(colonne, puces);
    }
    return c;
}

QWidget *NouveauModeleScreen::carteComptes()
{
    QWidget *c = carte(_contenuVariantes);
    c->setObjectName(u"carteModele"_s);
    auto *colonne = new QVBoxLayout(c);
    colonne->setContentsMargins(16, 8, 16, 8);
    colonne->setSpacing(4);
    for (const QString &libelle : _etat.combinaisons()) {
        auto *ligne = new QHBoxLayout;
        ligne->addWidget(texte(libelle, Theme::Styles::bodyLarge(), c), 1);
        const qint64 compte = _etat.compte(libelle);
        auto *moins = new QToolButton(c);
        moins->setText(u"−"_s);
        moins->setToolTip(u"Un de moins"_s);
        moins->setEnabled(compte >= 1);
        connect(moins, &QToolButton::clicked, this, [this, libelle] {
            _etat.unDeMoins(libelle);
            actualiser();
        });
        ligne->addWidget(moins);
        auto *valeur = texte(QString::number(compte), Theme::Styles::chiffresCourant(), c);
        valeur->setMinimumWidth(32);
        valeur->setAlignment(Qt::AlignCenter);
        ligne->addWidget(valeur);
        auto *plus = new QToolButton(c);
        plus->setText(u"+"_s);
        plus->setToolTip(u"Un de plus"_s);
        connect(plus, &QToolButton::clicked, this, [this, libelle] {
            _etat.unDePlus(libelle);
            actualiser();
        });
        ligne->addWidget(plus);
        colonne->addLayout(ligne);
    }
    return c;
}

QCoro::Task<void> NouveauModeleScreen::demanderAutre(int axe)
{
    const Async::StopToken stop = _vie.token();
    Shared::OptionsSaisie options;
    options.validerLabel = u"Ajouter"_s;
    const QString titre = u"Ajouter : "_s + _etat.nomAxe(axe).toLower();
    const std::optional<QString> saisie = co_await Shared::demanderTexte(this, titre, options);
    if (stop.stopRequested() || !saisie)
        co_return;
    if (_etat.ajouterValeur(axe, *saisie))
        actualiser();
}

QCoro::Task<void> NouveauModeleScreen::creer()
{
    if (_occupe)
        co_return;
    const QString nom = _nom->text().trimmed();
    if (const auto erreur = _etat.erreur(nom, _prixVente->text())) {
        Shared::AppSnackbar::error(this, *erreur);
        co_return;
    }
    if (QWidget *focus = focusWidget())
        focus->clearFocus();
    _occupe = true;
    actualiser();
    const qsizetype nombreVariantes = _etat.combinaisons().size();
    const Catalogue::StocksParVariante stocks = _etat.stocks();
    const double prixAchat = nombre(_prixAchat->text());
    const double prixVente = nombre(_prixVente->text());
    const std::optional<QString> categorie = _etat.categorieId();
    const Async::StopToken stop = _vie.token();
    State::ProviderContainer &container = _container;
    std::exception_ptr echec;
    try {
        auto creation = container.read(Catalogue::produitsCrudProvider.notifier()).creerVariantes(categorie, nom, stocks, prixAchat, prixVente);
        co_await std::move(creation);
    } catch (...) {
        echec = std::current_exception();
    }
    if (echec) {
        if (stop.stopRequested())
            co_return;
        _occupe = false;
        actualiser();
        Shared::AppSnackbar::error(this, Core::messageErreur(echec));
        co_return;
    }
    container.invalidate(Catalogue::stockProvider);
    if (stop.stopRequested())
        co_return;
    Shared::AppSnackbar::success(this, QString::number(nombreVariantes) + u" variantes créées."_s);
    if (auto *routeur = Router::Router::of(this); routeur && routeur->canPop())
        routeur->pop();
    else
        emit termine();
}

} // namespace Kovalu::Stock

#include "moc_nouveau_modele_screen.cpp"
