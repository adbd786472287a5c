/*
 * Rebuilds the transfers page from two watched providers, the transfers and the shops that can be
 * sent to. A change in either, or a switch between desktop and phone layout, leads back to
 * refresh(), which decides where the "Envoyer" button goes, replaces the header if needed, and
 * hands the list to the fading container. That container shows an error, a loading state or the
 * tree built by contenu(). The cards and buttons only navigate or fetch again, and callbacks hold
 * the screen through a QPointer because widgets and coroutines may outlast it.
 */
#include "features/arrivages/transferts_screen.h"

#include "features/arrivages/elements.h"
#include "features/arrivages/transferts.h"
#include "features/auth/auth.h"
#include "framework/async/task.h"
#include "framework/router/router.h"
#include "framework/state/await_value.h"
#include "shared/app_button.h"
#include "shared/animations.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/fondu.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Kovalu::Arrivages {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;

// The reference decides whether a card can be opened: without one it gets an empty callback and no
// state line. `sortant` picks the arrow, colour, sign and shop together, so 12 articles sent to
// "Centre" read "Vers Centre" and "−12" in red, and the same slip seen from the receiving shop
// reads "Depuis …" and "+12" in green.
QWidget *carteTransfert(const Remote::Transfert &t, bool sortant, std::function<void()> ouvrir)
{
    auto *carte = new Carte(t.reference ? std::move(ouvrir) : std::function<void()>());
    carte->setObjectName(u"carteTransfert"_s);
    carte->setProperty("transfertId", t.id);
    auto *colonne = new QVBoxLayout(carte);
    colonne->setContentsMargins(16, 12, 16, 12);
    colonne->setSpacing(5);
    auto *haut = new QHBoxLayout;
    haut->setSpacing(8);
    haut->addWidget(new Shared::Icone(sortant ? Shared::Icones::avant : Shared::Icones::retour, 20,
                                      Theme::couleur(sortant ? 0xFFC62828 : 0xFF1B6B2F)));
    auto *titre = texte(sortant ? u"Vers "_s + t.destinationNom : u"Depuis "_s + t.sourceNom, Couleurs::encre, 15, true);
    titre->setObjectName(u"titre"_s);
    // Ignored lets the title shrink below its natural width, so a long shop name cannot push the
    // count out of the card.
    titre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    haut->addWidget(titre, 1);
    // U+2212, the minus sign.
    auto *nombre = texte((sortant ? u"\u2212"_s : u"+"_s) + QString::number(t.nbArticles), sortant ? 0xFFC62828 : 0xFF1B6B2F, 15, true);
    nombre->setObjectName(u"nombre"_s);
    haut->addWidget(nombre);
    colonne->addLayout(haut);
    QString infos = t.reference ? *t.reference + u" · "_s : QString();
    infos += dateBon(t.dateTransfert) + u" · "_s + t.auteurNom;
    auto *ligneInfos = texte(infos, Couleurs::encreDouce, 13);
    ligneInfos->setObjectName(u"infos"_s);
    colonne->addWidget(ligneInfos);
    if (t.reference) {
        const StatutBon s = statutDuBon(t);
        auto *statut = new QLabel(s.texte);
        statut->setObjectName(u"statut"_s);
        statut->setStyleSheet(u"color: %1; font-size: 13px; font-weight: 700;"_s.arg(s.couleur.name()));
        colonne->addWidget(statut);
    }
    for (const Remote::LigneTransfert &l : t.lignes) {
        auto *ligne = texte(texteLigne(l), Couleurs::encre, 14);
        ligne->setObjectName(u"ligne"_s);
        ligne->setWordWrap(true);
        colonne->addWidget(ligne);
    }
    // A note made only of spaces counts as none; otherwise it is shown untrimmed.
    if (t.note && !t.note->trimmed().isEmpty()) {
        auto *note = texte(*t.note, Couleurs::encreDouce, 13);
        note->setObjectName(u"note"_s);
        note->setWordWrap(true);
        QFont italique = note->font();
        italique.setItalic(true);
        note->setFont(italique);
        colonne->addWidget(note);
    }
    return carte;
}

} // namespace

// Everything refresh() touches (the fading container, the floating button) must exist before the
// closing _watch.refresh(), which does the first fill. The header is not built here: refresh()
// finds none and creates it.
TransfertsScreen::TransfertsScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { refresh(); })
{
    setObjectName(u"TransfertsScreen"_s);
    // A QWidget subclass does not paint a style sheet background without this attribute. In the
    // selector below, "--" stands for the "::" of the namespaces.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"Kovalu--Arrivages--TransfertsScreen { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(0, 0, 0, 0);
    _colonne->setSpacing(0);
    _fondu = new Shared::FonduEnchaine(this);
    _colonne->addWidget(new Shared::LargeurLecture(_fondu, Shared::kLargeurLecture, this), 1);
    _flottant = new Shared::AppButton(u"Envoyer"_s, [this] { nouveau(); }, Shared::AppButtonVariant::primary, this);
    _flottant->setObjectName(u"envoyerFlottant"_s);
    _flottant->setIcone(Shared::Icones::envoyer);
    Shared::ancrerEnBasADroite(_flottant);
    _flottant->hide();
    _suivi = new Shared::SuiviBureau(this);
    connect(_suivi, &Shared::SuiviBureau::change, this, [this] { _watch.refresh(); });
    _watch.refresh();
}

// Reads _bureau, so refresh() has to store the new layout before calling this. The old header goes
// through deleteLater() because one of its own buttons may still be handling the event that led
// here. The new one is inserted at index 0, above the body.
void TransfertsScreen::construireEntete(bool envoyer)
{
    if (_entete)
        _entete->deleteLater();
    auto *entete = new QWidget;
    entete->setObjectName(u"entete"_s);
    auto *ligne = new QHBoxLayout(entete);
    ligne->setContentsMargins(20, 16, 16, 8);
    ligne->setSpacing(8);
    ligne->addWidget(Shared::Desktop::boutonRetour(_container, entete));
    ligne->addWidget(texte(u"Autres boutiques"_s, Couleurs::encre, 22, true), 1);
    auto *scanner = new QToolButton;
    scanner->setObjectName(u"scannerUnBon"_s);
    scanner->setToolTip(u"Scanner un bon"_s);
    scanner->setAccessibleName(u"Scanner un bon"_s);
    scanner->setText(QString(QChar(Shared::Icones::scannerQr)));
    scanner->setFont(Theme::iconFont(24, false));
    scanner->setAutoRaise(true);
    scanner->setCursor(Qt::PointingHandCursor);
    QPointer<TransfertsScreen> moi(this);
    connect(scanner, &QToolButton::clicked, this, [moi] {
        if (moi)
            Async::launch(scannerUnBon(moi, moi->_container));
    });
    ligne->addWidget(scanner);
    // On a phone the floating button does this job; refresh() hides that one on the desktop, so at
    // most one of the two is offered.
    if (_bureau && envoyer) {
        auto *bouton = new Shared::Desktop::BoutonFenetre(
            {.libelle = u"Envoyer"_s, .onPressed = [moi] { if (moi) moi->nouveau(); }, .icone = Shared::Icones::envoyer, .principal = true});
        bouton->setObjectName(u"envoyer"_s);
        ligne->addWidget(bouton);
    }
    _colonne->insertWidget(0, entete);
    _entete = entete;
}

QCoro::Task<void> TransfertsScreen::actualiser()
{
    // Invalidated before the wait begins, so that the wait is for the new fetch and not for the
    // list already held. Nothing after the co_await touches the screen, which may therefore close
    // in the meantime.
    _container.invalidate(transfertsProvider);
    auto attente = State::awaitValue(_container, transfertsProvider);
    try {
        co_await std::move(attente);
    } catch (const std::exception &) {
        // The error state shows it.
    }
}

void TransfertsScreen::refresh()
{
    const bool bureau = Shared::estBureau(this);
    const auto &transferts = _watch(transfertsProvider);
    const auto &destinations = _watch(autresBoutiquesProvider);
    // While loading or after a failure the destinations read as none.
    const QList<Models::BoutiqueModel> autres =
        destinations.hasValue() && !destinations.isLoading() ? *destinations.valueOrNull() : QList<Models::BoutiqueModel>();
    // Sending is offered here only once the list has loaded with at least one transfer and another
    // shop exists. With an empty list the button is left to the empty state in contenu(), which
    // carries its own "Envoyer"; showing this one too would double it.
    const bool envoyer = transferts.hasValue() && !transferts.isLoading() && !transferts.valueOrNull()->isEmpty() && !autres.isEmpty();
    // The header is replaced only when the layout or its button changes, so an ordinary list
    // update leaves its widgets alone. Both values are recorded first, because construireEntete()
    // reads _bureau and the next refresh compares against them.
    if (!_entete || bureau != _bureau || _enteteEnvoyer != envoyer) {
        _bureau = bureau;
        _enteteEnvoyer = envoyer;
        construireEntete(envoyer);
    }
    _flottant->setVisible(!_bureau && envoyer);
    // The button is a sibling of the body laid out under it, so it has to be on top to be seen and
    // clicked.
    if (_flottant->isVisible())
        _flottant->raise();
    // `autres` is captured by value: the builder keeps its own copy instead of pointing at a local
    // of this call.
    Shared::quandFondu(
        _fondu, transferts, [this, autres](const QList<Remote::Transfert> &liste) { return contenu(liste, autres); },
        [this](std::exception_ptr e) -> QWidget * {
            return new Shared::EtatErreur(u"Les envois ne s’affichent pas"_s,
                                          {.onRetry = [this] { _container.invalidate(transfertsProvider); }, .echec = e});
        },
        [] { return new Shared::ChargementDiscret(28); });
}

// Builds a new tree for each call and returns it without a parent, for the fading container to
// take. A transfer counts as sent when its source is the current shop, else as received.
QWidget *TransfertsScreen::contenu(const QList<Remote::Transfert> &transferts, const QList<Models::BoutiqueModel> &destinations)
{
    const auto &boutique = _container.read(Auth::currentBoutiqueIdProvider);
    const QString ici = boutique.hasValue() && boutique.valueOrNull()->has_value() ? **boutique.valueOrNull() : QString();
    auto *defilement = new QScrollArea;
    defilement->setObjectName(u"listeTransferts"_s);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setObjectName(u"pageTransferts"_s);
    // The selector is tied to the object name, since a bare background rule would also be
    // inherited by the widgets inside the page.
    page->setStyleSheet(u"QWidget#pageTransferts { background: %1; }"_s.arg(Theme::couleur(Couleurs::fondPage).name()));
    auto *colonne = new QVBoxLayout(page);
    // The 96 px at the bottom let the last card scroll clear of the corner where the floating
    // button sits.
    colonne->setContentsMargins(16, 8, 16, 96);
    colonne->setSpacing(10);
    QPointer<TransfertsScreen> moi(this);
    // The transfers live on the server only: this fetches them again.
    auto *actualiser = new Shared::AppButton(u"Actualiser"_s, [moi] {
        if (moi)
            Async::launch(moi->actualiser());
    }, Shared::AppButtonVariant::texte);
    actualiser->setObjectName(u"actualiser"_s);
    actualiser->setIcone(Shared::Icones::actualiser);
    actualiser->setCompact(true);
    colonne->addWidget(actualiser, 0, Qt::AlignRight);
    // Having no other shop takes precedence over having no transfers, since proposing "Envoyer"
    // would lead nowhere. These messages do not replace the cards: transfers already recorded are
    // still listed underneath.
    if (destinations.isEmpty()) {
        auto *vide = new Shared::EtatVide(Shared::Icones::echange, u"Une seule boutique pour l’instant"_s,
                                          {.message = u"Ajoutez une deuxième boutique pour lui envoyer de la marchandise."_s});
        vide->setObjectName(u"vide"_s);
        colonne->addWidget(vide);
    } else if (transferts.isEmpty()) {
        auto *vide = new Shared::EtatVide(Shared::Icones::echange, u"Rien envoyé pour l’instant"_s,
                                          {.message = u"Faites passer de la marchandise vers une autre de vos boutiques."_s,
                                           .actionLabel = u"Envoyer"_s,
                                           .action = [moi] { if (moi) moi->nouveau(); }});
        vide->setObjectName(u"vide"_s);
        colonne->addWidget(vide);
    }
    // Each card copies its transfer, because `transferts` is only a reference and the click comes
    // long after this call.
    for (const Remote::Transfert &t : transferts)
        colonne->addWidget(carteTransfert(t, t.sourceBoutiqueId == ici, [moi, t] {
            if (moi)
                moi->ouvrir(t);
        }));
    colonne->addStretch();
    defilement->setWidget(page);
    return defilement;
}

// The whole transfer travels with the route, so the slip page receives what the card showed.
// Outside a router, nothing happens.
void TransfertsScreen::ouvrir(const Remote::Transfert &transfert)
{
    if (auto *r = Router::Router::of(this))
        r->push(QString::fromLatin1(kCheminBon), transfert);
}

void TransfertsScreen::nouveau()
{
    if (auto *r = Router::Router::of(this))
        r->push(QString::fromLatin1(kCheminNouveauTransfert));
}

} // namespace Kovalu::Arrivages

#include "moc_transferts_screen.cpp"
