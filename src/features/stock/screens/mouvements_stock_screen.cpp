/*
 * Shows stock movements grouped by day, as cards on a narrow window or as a table with foldable
 * days on a desktop one. refresh is the centre: a change in the watched providers or in the window
 * layout leads to it, it rebuilds _groupes, and contenu then picks the empty state, the table or
 * the list, both drawn from those same groups. Sales appear as one summary row a day that leads to
 * the sales history. A pull of movements from the server starts just after construction, and its
 * failure is only logged, so it does not replace what is on screen.
 */
#include "features/stock/screens/mouvements_stock_screen.h"

#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "features/sync/sync.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/ui/next_turn.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/desktop/tableau_bureau.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/trait.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
using Shared::Desktop::Cellule;
using Shared::Desktop::Colonne;
using Shared::Desktop::LigneTableau;
namespace Couleurs = Theme::Couleurs;

const QString kHistorique = u"/historique"_s;
// Prefix of the ids given to the sales rows of the table; the click handler recognises those rows
// by it.
const QString kIdVentes = u"ventes"_s;

// The order matters: remplirTable fills the cells and the sort values of each row by position, so
// a column added or moved here must be added or moved there too. The size of the list is also
// passed to the day header rows.
const QList<Colonne> kColonnes = {
    {.titre = u"Heure"_s, .flex = 1},
    {.titre = u"Produit"_s, .flex = 4},
    {.titre = u"Motif"_s, .flex = 4},
    {.titre = u"Par"_s, .flex = 2, .largeurMin = 1200},
    {.titre = u"Quantité"_s, .flex = 2, .aDroite = true},
    {.titre = u"État"_s, .flex = 2},
};

QColor couleurDu(GenreMouvement genre)
{
    // There is no default case, so a compiler that checks enum switches can point out a new kind.
    // Removals leave the switch and take the red returned after it.
    switch (genre) {
    case GenreMouvement::entree:
        return Theme::couleur(Couleurs::vert);
    case GenreMouvement::retour:
        return Theme::couleur(Couleurs::ambre);
    case GenreMouvement::sortie:
        break;
    }
    return Theme::couleur(Couleurs::erreur);
}

char16_t iconeDu(GenreMouvement genre)
{
    switch (genre) {
    case GenreMouvement::entree:
        return Shared::Icones::ajouter;
    case GenreMouvement::retour:
        return Shared::Icones::defaire;
    case GenreMouvement::sortie:
        break;
    }
    return Shared::Icones::retirer;
}

QLabel *texte(const QString &t, const QColor &couleur, int taille = 14, bool gras = false)
{
    auto *l = new QLabel(t);
    l->setStyleSheet(u"color: %1; font-size: %2px; %3"_s.arg(couleur.name()).arg(taille).arg(gras ? u"font-weight: 600;"_s : QString()));
    return l;
}

QString heure(const QDateTime &instant)
{
    return Core::dateFr(instant, Core::FormatDate::Heure);
}

// A line of the narrow list that reacts to a tap.
class LigneTouchable : public QWidget {
public:
    explicit LigneTouchable(std::function<void()> action) : _action(std::move(action)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The action runs on release and only if the pointer is still over the row, so sliding off
        // before letting go cancels the tap.
        if (rect().contains(event->position().toPoint()) && _action)
            _action();
    }

private:
    std::function<void()> _action;
};

// Colour and icon come from the kind of movement, and the quantity on the right takes the same
// colour as the icon.
QWidget *ligneMouvement(const Local::LocalMouvementsStockData &m)
{
    const GenreMouvement genre = genreMouvement(m);
    const QColor couleur = couleurDu(genre);
    auto *ligne = new QWidget;
    ligne->setObjectName(u"ligneMouvement"_s);
    auto *h = new QHBoxLayout(ligne);
    h->setContentsMargins(16, 10, 16, 10);
    h->setSpacing(12);
    h->addWidget(new Shared::Icone(iconeDu(genre), 22, couleur, true), 0, Qt::AlignTop);
    auto *milieu = new QVBoxLayout;
    milieu->setSpacing(2);
    auto *nom = texte(m.produitNom, Theme::couleur(Couleurs::encre), 14, true);
    auto *motif = texte(m.motif, Theme::couleur(Couleurs::encreDouce), 13);
    // A label guesses its format by default. Plain text makes a product name or a reason
    // containing something like <b> appear as typed.
    for (QLabel *l : {nom, motif})
        l->setTextFormat(Qt::PlainText);
    milieu->addWidget(nom);
    milieu->addWidget(motif);
    milieu->addWidget(texte(heure(m.dateMouvement) + u" · "_s + m.auteurNom, Theme::couleur(Couleurs::encreLegere), 12));
    h->addLayout(milieu, 1);
    auto *droite = new QVBoxLayout;
    droite->setSpacing(2);
    auto *quantite = texte(quantiteSignee(m), couleur, 16, true);
    quantite->setObjectName(u"quantite"_s);
    droite->addWidget(quantite, 0, Qt::AlignRight);
    // Only a movement not yet synced carries the waiting mark; the others have nothing under the
    // quantity.
    if (!m.synced) {
        auto *attente = new QHBoxLayout;
        attente->setSpacing(4);
        attente->addWidget(new Shared::Icone(Shared::Icones::nuageEnvoi, 14, Theme::couleur(Couleurs::ambre)));
        auto *a = texte(u"À envoyer"_s, Theme::couleur(Couleurs::ambre), 12, true);
        a->setObjectName(u"aEnvoyer"_s);
        attente->addWidget(a);
        droite->addLayout(attente);
    }
    droite->addStretch();
    h->addLayout(droite);
    return ligne;
}

// Sums up a whole day of sales in one row. The count of articles is shown with a minus sign, as
// stock going out: 7 articles read "−7".
QWidget *ligneVentes(const VentesDuJour &ventes, std::function<void()> ouvrir)
{
    auto *ligne = new LigneTouchable(std::move(ouvrir));
    ligne->setObjectName(u"ligneVentes"_s);
    auto *h = new QHBoxLayout(ligne);
    h->setContentsMargins(16, 10, 16, 10);
    h->setSpacing(12);
    const QColor rouge = Theme::couleur(Couleurs::erreur);
    h->addWidget(new Shared::Icone(Shared::Icones::panier, 22, rouge, true));
    auto *milieu = new QVBoxLayout;
    milieu->setSpacing(2);
    milieu->addWidget(texte(u"Ventes du jour"_s, Theme::couleur(Couleurs::encre), 14, true));
    auto *nombre = texte(nombreVentes(ventes.ventes) + u" · voir les ventes"_s, Theme::couleur(Couleurs::encreDouce), 13);
    nombre->setObjectName(u"nombreVentes"_s);
    milieu->addWidget(nombre);
    h->addLayout(milieu, 1);
    h->addWidget(texte(u"\u2212"_s + QString::number(ventes.articles), rouge, 16, true));
    return ligne;
}

// A free function that takes the service by shared pointer: the coroutine holds its own reference
// and nothing of the screen, so it can finish after the screen is closed.
QCoro::Task<void> tirerMouvements(std::shared_ptr<Sync::SyncService> sync)
{
    try {
        auto pull = sync->pullMouvements();
        co_await std::move(pull);
    } catch (const std::exception &erreur) {
        // The error stops here, so callers go on as after a successful pull and the screen shows
        // no error for it.
        qDebug().noquote() << "Sync [mouvements] reportée :" << erreur.what();
    }
}

} // namespace

MouvementsStockScreen::MouvementsStockScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"MouvementsStockScreen"_s);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Theme::couleur(Couleurs::fondPage));
    setPalette(fond);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *titre = texte(u"Entrées et sorties"_s, Theme::couleur(Couleurs::encre), 22, true);
    titre->setObjectName(u"titre"_s);
    titre->setContentsMargins(20, 16, 20, 12);
    auto *barre = Shared::Desktop::titreAvecRetour(container, titre);
    colonne->addWidget(barre);
    // Has to exist before the first refresh further down, because refresh hands it to quandFondu
    // as the place where the content goes.
    _fondu = new Shared::FonduEnchaine(this);
    colonne->addWidget(_fondu, 1);
    _suivi = new Shared::SuiviBureau(this);
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { refresh(); });
    _watch.refresh();
    // The pull waits for the next turn of the event loop, so the constructor finishes without
    // starting any synchronisation.
    Ui::onNextTurn(this, [this] { Async::launch(tirerMouvements(_container.read(Sync::syncServiceProvider))); });
}

// _replies holds the folded days, so a day that is not in it is open, and a day that appears later
// starts open. Only the table uses it; the narrow list shows all days in full.
void MouvementsStockScreen::basculerJour(QDate jour)
{
    if (_replies.contains(jour))
        _replies.remove(jour);
    else
        _replies.insert(jour);
    if (_tableau)
        remplirTable();
}

// The daily sales are invalidated so that they are computed again, while movements are fetched
// from the server. A failed pull has already been handled in tirerMouvements, so this still
// completes normally.
QCoro::Task<void> MouvementsStockScreen::actualiser()
{
    _container.invalidate(ventesParJourProvider);
    auto pull = tirerMouvements(_container.read(Sync::syncServiceProvider));
    co_await std::move(pull);
}

void MouvementsStockScreen::refresh()
{
    // Both providers are read through _watch and not directly from the container, so that a change
    // in either one brings control back here.
    const auto &mouvements = _watch(mouvementsStockProvider);
    const auto &ventes = _watch(ventesParJourProvider);
    // Read again at each refresh, because the day titles are worded relative to today and the
    // screen may stay open past midnight.
    _aujourdhui = _container.read(Core::horlogeProvider)->now().toLocalTime().date();
    _bureau = Shared::estBureau(this);
    // Sales that are loading or have failed count as none, so they do not hold back the movements;
    // their rows are added by the refresh that follows their arrival.
    const VentesParJour jours = ventes.hasValue() ? *ventes.valueOrNull() : VentesParJour();
    // The groups are rebuilt before quandFondu because contenu reads them. While movements have no
    // value the previous groups are kept.
    if (mouvements.hasValue())
        _groupes = groupesParJour(*mouvements.valueOrNull(), jours);
    // Only the state of the movements decides between content, error and loading. Retrying after
    // an error invalidates their provider, which loads them again.
    Shared::quandFondu(
        _fondu, mouvements, [this](const auto &) { return contenu(); },
        [this](std::exception_ptr e) -> QWidget * {
            return new Shared::EtatErreur(u"Les entrées et sorties ne s’affichent pas"_s,
                                          {.onRetry = [this] { _container.invalidate(mouvementsStockProvider); },
                                           .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

QWidget *MouvementsStockScreen::contenu()
{
    if (_groupes.empty()) {
        _vide = true;
        return new Shared::EtatVide(Shared::Icones::echange, u"Aucune entrée ni sortie"_s,
                                    {.message = u"Livraisons, ventes, casse et périmés s’afficheront ici."_s});
    }
    _vide = false;
    if (_bureau)
        return table();
    // Forgets the table when the window turns narrow, so that basculerJour no longer fills it and
    // a return to the desktop layout builds a new one.
    _tableau.clear();
    return liste();
}

// The list is built afresh on each call and keeps no state of its own; the caller receives the
// scroll area with all the cards inside.
QWidget *MouvementsStockScreen::liste()
{
    auto *defilement = new QScrollArea;
    defilement->setObjectName(u"listeMouvements"_s);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(u"pageListe"_s);
    page->setStyleSheet(u"QWidget#pageListe { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(16, 0, 16, 48);
    colonne->setSpacing(6);
    auto *actualiser = new Shared::AppButton(u"Actualiser"_s, {}, Shared::AppButtonVariant::texte);
    actualiser->setIcone(Shared::Icones::actualiser);
    // A guarded pointer becomes null when the screen is destroyed, so the actions below do nothing
    // if they run after that.
    QPointer<MouvementsStockScreen> moi(this);
    actualiser->setAction([moi] {
        if (moi)
            Async::launch(moi->actualiser());
    });
    colonne->addWidget(actualiser, 0, Qt::AlignRight);
    const auto ouvrirVentes = [moi] {
        // Without a screen or without a router around it, the tap has no effect.
        if (auto *r = moi ? Router::Router::of(moi) : nullptr)
            r->go(kHistorique);
    };
    for (const GroupeJour &g : _groupes) {
        auto *titre = texte(Core::libelleJour(g.jour, _aujourdhui), Theme::couleur(Couleurs::encreDouce), 13, true);
        titre->setObjectName(u"titreJour"_s);
        titre->setContentsMargins(4, 10, 0, 2);
        colonne->addWidget(titre);
        auto *carte = new QWidget;
        carte->setObjectName(u"carteJour"_s);
        carte->setAttribute(Qt::WA_StyledBackground);
        carte->setStyleSheet(u"QWidget#carteJour { background: white; border-radius: 12px; }"_s);
        auto *lignes = new QVBoxLayout(carte);
        lignes->setContentsMargins(0, 2, 0, 2);
        lignes->setSpacing(0);
        // The sales row comes first in the card, and a rule follows it only if there are movements
        // after it. The loop then puts a rule before each movement but the first: sales and two
        // movements make three rows and two rules, with none at the edges.
        if (g.ventes) {
            lignes->addWidget(ligneVentes(*g.ventes, ouvrirVentes));
            if (!g.mouvements.empty())
                lignes->addWidget(Theme::trait(16));
        }
        for (size_t i = 0; i < g.mouvements.size(); ++i) {
            if (i > 0)
                lignes->addWidget(Theme::trait(16));
            lignes->addWidget(ligneMouvement(g.mouvements[i]));
        }
        colonne->addWidget(carte);
    }
    // Takes the spare height, so a few cards stay at the top instead of spreading over the page.
    colonne->addStretch();
    defilement->setWidget(page);
    return defilement;
}

QWidget *MouvementsStockScreen::table()
{
    // The table is created once and kept across refreshes, so its signals are connected a single
    // time; after that only its rows are replaced.
    if (!_tableau) {
        _tableau = new Shared::Desktop::TableauBureau(kColonnes);
        _tableau->setObjectName(u"tableauMouvements"_s);
        connect(_tableau, &Shared::Desktop::TableauBureau::groupeTouche, this,
                [this](const QVariant &id) { basculerJour(id.toDate()); });
        connect(_tableau, &Shared::Desktop::TableauBureau::ligneTouchee, this, [this](const QVariant &id) {
            // Only the sales rows lead somewhere, and their id starts with kIdVentes.
            if (id.toString().startsWith(kIdVentes)) {
                if (auto *r = Router::Router::of(this))
                    r->go(kHistorique);
            }
        });
    }
    remplirTable();
    return _tableau;
}

// Rebuilds all rows from _groupes and _replies. The cells and sort values of each row follow the
// order of kColonnes.
void MouvementsStockScreen::remplirTable()
{
    const QColor gris = Theme::couleur(Couleurs::encreLegere);
    const QColor rouge = Theme::couleur(Couleurs::erreur);
    QList<LigneTableau> lignes;
    for (const GroupeJour &g : _groupes) {
        const bool ouvert = !_replies.contains(g.jour);
        // A folded day still gets its header row, otherwise it could not be opened again. The day
        // is passed as the id of the group, and groupeTouche gives it back to basculerJour.
        lignes.append(LigneTableau::groupe(Core::libelleJour(g.jour, _aujourdhui), g.nombre(), ouvert, {}, int(kColonnes.size()),
                                           QVariant(g.jour)));
        if (!ouvert)
            continue;
        if (g.ventes) {
            LigneTableau ventes;
            // The day is part of the id, which keeps the sales rows of different days apart.
            ventes.id = kIdVentes + u':' + g.jour.toString(Qt::ISODate);
            Cellule tiret(u"—"_s);
            tiret.couleur = gris;
            Cellule quantite(u"\u2212"_s + QString::number(g.ventes->articles));
            quantite.couleur = rouge;
            quantite.chiffres = true;
            ventes.cellules = {tiret, Cellule(u"Ventes du jour"_s), Cellule(nombreVentes(g.ventes->ventes)), Cellule(),
                               quantite, Cellule()};
            // Sorting uses raw values and not the displayed text. The articles are negated so that
            // sales rank with the removals: 7 sold sorts as −7. The final true places the row with
            // the synced movements, as it has no waiting label.
            ventes.valeursTri = {QVariant(g.jour), u"Ventes du jour"_s, QString(), QString(), -g.ventes->articles, true};
            lignes.append(ventes);
        }
        for (const Local::LocalMouvementsStockData &m : g.mouvements) {
            const GenreMouvement genre = genreMouvement(m);
            LigneTableau ligne;
            ligne.id = m.id;
            // Movement rows have no page to open, unlike the sales row above.
            ligne.cliquable = false;
            Cellule h(heure(m.dateMouvement));
            h.couleur = gris;
            Cellule produit(m.produitNom);
            produit.gras = true;
            Cellule par(m.auteurNom);
            par.couleur = gris;
            Cellule quantite(quantiteSignee(m));
            quantite.couleur = couleurDu(genre);
            quantite.chiffres = true;
            Cellule etat;
            // The state cell stays empty for a synced movement, so the label stands out on those
            // still to be sent.
            if (!m.synced)
                etat.etiquette = Shared::Desktop::TexteEtiquette{u"À envoyer"_s, Theme::couleur(Couleurs::ambreEncre),
                                                                 Theme::couleur(Couleurs::ambrePale)};
            ligne.cellules = {h, produit, Cellule(m.motif), par, quantite, etat};
            // The displayed quantity is text, which would sort 10 before 9, so a signed number is
            // given for sorting. An entry counts as positive and any other type as negative: 5
            // taken out gives −5.
            const qint64 signee = m.typeMouvement == QLatin1String(kEntree) ? m.quantite : -m.quantite;
            ligne.valeursTri = {m.dateMouvement, m.produitNom, m.motif, m.auteurNom, signee, m.synced};
            lignes.append(ligne);
        }
    }
    // Hands over the complete set of rows in one call, once every day has been processed.
    _tableau->setLignes(lignes);
}

} // namespace Kovalu::Stock

#include "moc_mouvements_stock_screen.cpp"
