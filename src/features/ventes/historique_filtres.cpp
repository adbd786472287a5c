/*
 * Builds the history's filter sheet and the seller dialog that may follow it. The controls keep no
 * filters of their own: an action writes a whole new set to filtresVentesProvider, and the sheet,
 * which watches that provider, lays its body again from the result. Dates are picked over the open
 * sheet, whereas choosing a seller first closes it with the result "vendeur", on which the
 * coroutine that opened it shows the dialog. Code that resumes after the picker, the sheet or the
 * dialog checks a stop token before it touches widgets or filters.
 */
#include "features/ventes/historique_filtres.h"

#include "core/calendrier.h"
#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "framework/async/task.h"
#include "features/ventes/historique_donnees.h"
#include "framework/ui/lifetime_of.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/dialogue.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Ventes {

namespace {

constexpr QRgb kVert = Theme::Couleurs::vert;
constexpr QRgb kAmbre = Theme::Couleurs::ambreFonce;

const QDate kPremierJour(2024, 1, 1);

QString jourCourt(const QDate &jour)
{
    return Core::dateFr(jour, Core::FormatDate::AbregeeDeuxChiffres);
}

// Every change of the filters in this file goes through here and replaces the whole set, so
// callers that alter one part start from a fresh read: writing back an older copy would undo what
// changed in between.
void ecrire(State::ProviderContainer &container, const FiltresVentes &filtres)
{
    container.read(filtresVentesProvider.notifier()).set(filtres);
}

QLabel *titreSection(const QString &texte)
{
    auto *l = new QLabel(texte);
    Theme::appliquerStyle(l, Theme::Styles::labelLarge().avecCouleur(Theme::Couleurs::encreLegere));
    return l;
}

QToolButton *boutonEffacer(const QString &nom, std::function<void()> action, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nom);
    b->setToolTip(u"Effacer"_s);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    auto *icone = new Shared::Icone(Shared::Icones::fermer, 16, QColor::fromRgba(Theme::Couleurs::encreDouce), false, b);
    icone->move(4, 4);
    b->setFixedSize(24, 24);
    QObject::connect(b, &QToolButton::clicked, b, std::move(action));
    return b;
}

// A period pill: calendar symbol and label; when set, drawn selected and ended by a cross.
QWidget *pastilleDate(const QString &nom, const QString &libelle, bool defini, std::function<void()> toucher,
                      std::function<void()> effacer)
{
    auto *pilule = new QWidget;
    pilule->setObjectName(nom + u"Pastille"_s);
    pilule->setAttribute(Qt::WA_StyledBackground);
    pilule->setFixedHeight(40);
    // The rule names the pill by its object name so that the border does not spread to the widgets
    // inside it. The radius of 20 is half the fixed height of 40, which rounds the ends fully.
    pilule->setStyleSheet(defini ? u"#%1Pastille { background: #E3F1E5; border: 1px solid #1B6B2F; border-radius: 20px; }"_s.arg(nom)
                                 : u"#%1Pastille { background: white; border: 1px solid #E2DFD9; border-radius: 20px; }"_s.arg(nom));
    auto *ligne = new QHBoxLayout(pilule);
    ligne->setContentsMargins(12, 4, 8, 4);
    ligne->setSpacing(6);
    const QRgb couleur = defini ? kVert : Theme::Couleurs::encre;
    ligne->addWidget(new Shared::Icone(Shared::Icones::calendrier, 18, QColor::fromRgba(couleur)));
    auto *bouton = new QPushButton(libelle);
    bouton->setObjectName(nom);
    bouton->setFlat(true);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setStyleSheet(u"QPushButton { border: none; background: transparent; text-align: left; color: %1; }"_s.arg(
        QColor::fromRgba(couleur).name()));
    bouton->setFont(Theme::Styles::labelLarge().font());
    QObject::connect(bouton, &QPushButton::clicked, bouton, std::move(toucher));
    ligne->addWidget(bouton, 1);
    // The cross is the label button's neighbour, not its child, so clearing a date does not open
    // the picker. Its object name comes from the pill's: "dateDebut" gives "effacerDateDebut".
    if (defini && effacer)
        ligne->addWidget(boutonEffacer(u"effacer"_s + nom.left(1).toUpper() + nom.mid(1), std::move(effacer), pilule));
    return pilule;
}

// An option line: symbol, label (bold once it has a value), the value below it, then a clear
// button when there is a value to clear, else a chevron.
QWidget *ligneOption(const QString &nom, const QString &libelle, const QString &valeur, char16_t symbole, QRgb couleur,
                     std::function<void()> toucher, std::function<void()> effacer)
{
    // The value's text alone decides whether the line looks set, so an option that is off must
    // pass an empty text, as the two switches do with "Oui" or nothing.
    const bool aValeur = !valeur.isEmpty();
    auto *ligne = new QWidget;
    auto *disposition = new QHBoxLayout(ligne);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(4);
    auto *bouton = new QPushButton;
    bouton->setObjectName(nom);
    bouton->setFlat(true);
    bouton->setCursor(Qt::PointingHandCursor);
    // QPushButton takes its size hint from its own text and icon, not from a layout put inside it,
    // so the room for the symbol and both labels has to be given here.
    bouton->setMinimumHeight(52);
    bouton->setStyleSheet(u"QPushButton { border: none; background: transparent; }"
                          "QPushButton:hover { background: #0A2B1A0B; border-radius: 10px; }"_s);
    auto *contenu = new QHBoxLayout(bouton);
    contenu->setContentsMargins(8, 6, 8, 6);
    contenu->setSpacing(12);
    contenu->addWidget(new Shared::Icone(symbole, 22, QColor::fromRgba(aValeur ? couleur : Theme::Couleurs::encreEteinte)));
    auto *textes = new QVBoxLayout;
    textes->setSpacing(0);
    auto *titre = new QLabel(libelle);
    titre->setObjectName(u"libelle"_s);
    Theme::appliquerStyle(titre, Theme::Styles::bodyLarge().avecPoids(aValeur ? 600 : 400));
    titre->setAttribute(Qt::WA_TransparentForMouseEvents);
    textes->addWidget(titre);
    auto *texteValeur = new QLabel(valeur);
    texteValeur->setObjectName(u"valeur"_s);
    texteValeur->setVisible(aValeur);
    texteValeur->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::appliquerStyle(texteValeur, Theme::Styles::bodySmall().avecCouleur(couleur));
    textes->addWidget(texteValeur);
    contenu->addLayout(textes, 1);
    QObject::connect(bouton, &QPushButton::clicked, bouton, std::move(toucher));
    disposition->addWidget(bouton, 1);
    // The clear button stands beside the main button, so its click does not also run toucher; the
    // chevron is part of the main button's content. An empty effacer gives the chevron even when
    // there is a value.
    if (aValeur && effacer) {
        disposition->addWidget(boutonEffacer(u"effacer"_s + nom.left(1).toUpper() + nom.mid(1), std::move(effacer), ligne));
    } else {
        auto *chevron = new Shared::Icone(Shared::Icones::chevron, 20, QColor::fromRgba(Theme::Couleurs::encreEteinte));
        contenu->addWidget(chevron);
    }
    return ligne;
}

} // namespace

void effacerFiltresVentes(State::ProviderContainer &container, QLineEdit *recherche)
{
    // When there is text to remove, clear() emits textChanged before it returns, so whatever a
    // directly connected handler writes is then replaced by the empty filters. The field may be
    // null.
    if (recherche)
        recherche->clear();
    ecrire(container, FiltresVentes{});
}

// One entry per seller id, in the order first met, with the name found on the last sale. Sales of
// c1 "Caisse", c2 "Comptoir" and c1 "Caisse A" give c1 "Caisse A", then c2 "Comptoir". A sale
// lacking the id or the name is passed over.
QList<std::pair<QString, QString>> vendeursDe(const QList<Models::VenteHistorique> &ventes)
{
    QList<std::pair<QString, QString>> vendeurs;
    for (const auto &v : ventes) {
        if (!v.caissierId || !v.caissierNom)
            continue;
        const auto trouve = std::find_if(vendeurs.begin(), vendeurs.end(),
                                         [&](const auto &paire) { return paire.first == *v.caissierId; });
        if (trouve != vendeurs.end())
            trouve->second = *v.caissierNom;
        else
            vendeurs.append({*v.caissierId, *v.caissierNom});
    }
    return vendeurs;
}

FeuilleFiltresVentes::FeuilleFiltresVentes(Shared::Dialogue &dialogue, State::ProviderContainer &container,
                                           QLineEdit *recherche)
    : _dialogue(dialogue), _container(container), _recherche(recherche), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"feuilleFiltresVentes"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(12);
    auto *poignee = new QWidget;
    poignee->setFixedSize(40, 4);
    poignee->setAttribute(Qt::WA_StyledBackground);
    poignee->setStyleSheet(u"background: #E2DFD9; border-radius: 2px;"_s);
    colonne->addWidget(poignee, 0, Qt::AlignHCenter);
    auto *titre = new QLabel(u"Filtres"_s);
    titre->setObjectName(u"titre"_s);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge());
    colonne->addWidget(titre);
    // The first fill is asked for by hand, and last, because refresh() adds the body to the layout
    // made above.
    _watch.refresh();
}

void FeuilleFiltresVentes::refresh()
{
    const FiltresVentes f = _watch(filtresVentesProvider);
    // This can run from a click on a button of the old body, so the body is deleted later, not
    // under a button still emitting its signal. Hiding it frees its place in the layout until
    // then.
    if (_corps) {
        _corps->hide();
        _corps->deleteLater();
    }
    auto *corps = new QWidget;
    _corps = corps;
    auto *colonne = new QVBoxLayout(corps);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(10);

    colonne->addWidget(titreSection(u"Période"_s));
    auto *dates = new QHBoxLayout;
    dates->setSpacing(10);
    dates->addWidget(pastilleDate(
        u"dateDebut"_s, f.dateDebut ? u"Du "_s + jourCourt(*f.dateDebut) : u"Date début"_s, f.dateDebut.has_value(),
        [this] { Async::launch(choisirDate(true)); },
        [this] {
            FiltresVentes g = _container.read(filtresVentesProvider);
            g.dateDebut.reset();
            ecrire(_container, g);
        }));
    dates->addWidget(pastilleDate(
        u"dateFin"_s, f.dateFin ? u"Au "_s + jourCourt(*f.dateFin) : u"Date fin"_s, f.dateFin.has_value(),
        [this] { Async::launch(choisirDate(false)); },
        [this] {
            FiltresVentes g = _container.read(filtresVentesProvider);
            g.dateFin.reset();
            ecrire(_container, g);
        }));
    colonne->addLayout(dates);

    colonne->addWidget(titreSection(u"Options"_s));
    // Tapping the line ends the sheet with "vendeur"; afficherFiltresVentes compares against that
    // very word, so the two must change together. The clear action depends on the id and the text
    // shown on the name, which is why both are set and dropped as a pair.
    colonne->addWidget(ligneOption(
        u"vendeur"_s, u"Vendeur"_s, f.caissierNom.value_or(QString()), Shared::Icones::personne, kVert,
        [this] { _dialogue.fermerAvec(u"vendeur"_s); },
        f.caissierId ? std::function<void()>([this] { ecrire(_container, _container.read(filtresVentesProvider).sansVendeur()); })
                     : std::function<void()>()));
    const auto basculer = [this](bool FiltresVentes::*option, bool valeur) {
        FiltresVentes g = _container.read(filtresVentesProvider);
        g.*option = valeur;
        ecrire(_container, g);
    };
    // The captured state is the one this body was drawn with, and it stays right because a change
    // of the filters lays the body again. Tapping a line at "Oui" writes false, as its cross does.
    colonne->addWidget(ligneOption(
        u"aVerifier"_s, u"À vérifier seulement"_s, f.signaleSeulement ? u"Oui"_s : QString(), Shared::Icones::drapeau, kAmbre,
        [basculer, on = f.signaleSeulement] { basculer(&FiltresVentes::signaleSeulement, !on); },
        [basculer] { basculer(&FiltresVentes::signaleSeulement, false); }));
    colonne->addWidget(ligneOption(
        u"retours"_s, u"Montrer aussi les articles rapportés"_s, f.includeRetours ? u"Oui"_s : QString(), Shared::Icones::retourArticle, kAmbre,
        [basculer, on = f.includeRetours] { basculer(&FiltresVentes::includeRetours, !on); },
        [basculer] { basculer(&FiltresVentes::includeRetours, false); }));

    auto *effacer = new Shared::AppButton(u"Effacer les filtres"_s, [this] { effacerFiltresVentes(_container, _recherche); },
                                          Shared::AppButtonVariant::outlined);
    effacer->setObjectName(u"effacerFiltres"_s);
    effacer->setFullWidth(true);
    colonne->addSpacing(6);
    colonne->addWidget(effacer);

    static_cast<QVBoxLayout *>(layout())->addWidget(corps);
}

QCoro::Task<void> FeuilleFiltresVentes::choisirDate(bool debut)
{
    // Taken before the wait: the sheet can be closed while the picker is open, and after that
    // neither the sheet nor its members may be used. This local token can still be asked.
    const Async::StopToken stop = _lifetime.token();
    auto picker = _container.read(Core::datePickerProvider);
    if (!picker)
        co_return;
    // Today by the local calendar is the latest day offered, and the day shown first when the date
    // is not set yet.
    const QDate aujourdhui = _container.read(Core::horlogeProvider)->now().toLocalTime().date();
    const FiltresVentes f = _container.read(filtresVentesProvider);
    const std::optional<QDate> actuel = debut ? f.dateDebut : f.dateFin;
    const Platform::DatePickerOptions options{.initial = actuel.value_or(aujourdhui), .first = kPremierJour,
                                              .last = aujourdhui};
    auto choix = picker->pickDate(this, options);
    const std::optional<QDate> jour = co_await std::move(choix);
    if (stop.stopRequested() || !jour)
        co_return;
    // Read again after the wait, since f dates from before the picker opened. Only the chosen end
    // of the period changes.
    FiltresVentes g = _container.read(filtresVentesProvider);
    (debut ? g.dateDebut : g.dateFin) = *jour;
    ecrire(_container, g);
}

QCoro::Task<void> afficherFiltresVentes(QWidget *contexte, State::ProviderContainer &container, QLineEdit *recherche,
                                        VentesAffichees ventes)
{
    const Ui::LifetimeOf vieContexte(contexte);
    const Async::StopToken stop = vieContexte.token();
    // The field may be gone by the time the sheet is built; the guarded pointer then gives null,
    // which effacerFiltresVentes accepts. The container is captured by reference and has to
    // outlive the sheet.
    QPointer<QLineEdit> champ(recherche);
    Shared::OptionsFeuille options;
    options.showDragHandle = false;
    options.isScrollControlled = true;
    auto feuille = Shared::afficherFeuille(
        [&container, champ](Shared::Dialogue &d) { return new FeuilleFiltresVentes(d, container, champ.data()); },
        contexte, options);
    const std::optional<QVariant> resultat = co_await std::move(feuille);
    // Closing the sheet in another way ends here. Its changes were written as they were made, so
    // nothing is left to save.
    if (stop.stopRequested() || !resultat || resultat->toString() != u"vendeur")
        co_return;
    // The sales are asked for once the sheet has closed, not when it opened, so they can reflect
    // filters changed in between. Without a function the list is empty and choisirVendeur shows
    // its "Aucun vendeur" message.
    auto choix = choisirVendeur(contexte, container, ventes ? ventes() : QList<Models::VenteHistorique>{});
    co_await std::move(choix);
}

QCoro::Task<void> choisirVendeur(QWidget *contexte, State::ProviderContainer &container,
                                 QList<Models::VenteHistorique> ventes)
{
    const Ui::LifetimeOf vieContexte(contexte);
    const Async::StopToken stop = vieContexte.token();
    const auto vendeurs = vendeursDe(ventes);
    if (vendeurs.isEmpty()) {
        Shared::AppSnackbar::info(contexte, u"Aucun vendeur trouvé dans les ventes affichées"_s);
        co_return;
    }
    auto dialogue = Shared::afficherDialogue(contexte, [vendeurs](Shared::Dialogue &d) {
        auto *carte = new QWidget;
        carte->setObjectName(u"choixVendeur"_s);
        auto *colonne = new QVBoxLayout(carte);
        colonne->setContentsMargins(20, 20, 20, 16);
        colonne->setSpacing(4);
        auto *titre = new QLabel(u"Filtrer par vendeur"_s);
        Theme::appliquerStyle(titre, Theme::Styles::titleMedium());
        colonne->addWidget(titre);
        for (qsizetype i = 0; i < vendeurs.size(); ++i) {
            auto *entree = new QPushButton(vendeurs.at(i).second);
            entree->setObjectName(u"vendeur_"_s + vendeurs.at(i).first);
            entree->setFlat(true);
            entree->setCursor(Qt::PointingHandCursor);
            entree->setMinimumHeight(44);
            entree->setStyleSheet(u"QPushButton { text-align: left; padding-left: 36px; border: none; }"
                                  "QPushButton:hover { background: #0A2B1A0B; border-radius: 8px; }"_s);
            auto *icone = new Shared::Icone(Shared::Icones::personne, 20, QColor::fromRgba(kVert), false, entree);
            icone->move(8, 12);
            // The dialog returns the entry's position. It is looked up after the wait in the
            // constant list the buttons were made from, so it stays in range.
            QObject::connect(entree, &QPushButton::clicked, &d, [&d, i] { d.fermerAvec(int(i)); });
            colonne->addWidget(entree);
        }
        return carte;
    });
    const std::optional<QVariant> choix = co_await std::move(dialogue);
    if (stop.stopRequested() || !choix)
        co_return;
    const auto &[id, nom] = vendeurs.at(choix->toInt());
    ecrire(container, container.read(filtresVentesProvider).avecVendeur(id, nom));
}

} // namespace Kovalu::Ventes

#include "moc_historique_filtres.cpp"
