/*
 * Shows the bill of one order in a sheet and takes its payment whole or in parts, with the
 * discount and the tip set from the same place. ouvrirAddition puts an Addition in the sheet; its
 * watcher on the order calls construire, which drops the old body and has remplir build another
 * from the order and _choix. Buttons start coroutines that open a second sheet or a text prompt,
 * await the answer, then hand a copy of the order to ActionsRestaurant. _occupe keeps two payments
 * from overlapping; _ferme and the stop token end a coroutine whose bill is gone.
 */
#include "features/restaurant/widgets/addition.h"

#include "data/local/app_database_provider.h"
#include "data/local/restaurant_operations.h"
#include "data/models/modes_paiement.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "framework/async/stop_token.h"
#include "framework/async/task.h"
#include "framework/ui/watcher.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/documents/montants_imprimes.h"
#include "shared/feuille.h"
#include "shared/layout.h"
#include "shared/modes_paiement.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

namespace {

QFrame *trait(QWidget *parent)
{
    // Drawn where the figures are cut: above what is to pay, and above what is left.
    auto *ligne = new QFrame(parent);
    ligne->setFrameShape(QFrame::HLine);
    ligne->setStyleSheet(u"color: #EDEBE6;"_s);
    return ligne;
}

// One row of the bill: the label with its detail under it, the amount on the right.
QWidget *ligneAddition(const QString &libelle, double montant, const QString &detail = {},
                       std::optional<QRgb> couleur = {}, std::optional<Theme::TextStyle> style = {},
                       QWidget *parent = nullptr)
{
    // A given style sets the label and, in its figures variant, the amount, so a total such as À
    // payer stands out as a whole row; without one the label takes bodyLarge and the amount
    // chiffresCourant. A given colour covers both, while the detail keeps its own.
    auto *rangee = new QWidget(parent);
    rangee->setObjectName(u"ligneAddition"_s);
    rangee->setAccessibleName(libelle);
    auto *h = new QHBoxLayout(rangee);
    h->setContentsMargins(0, 4, 0, 4);
    auto *gauche = new QVBoxLayout;
    gauche->setSpacing(2);
    Theme::TextStyle base = style.value_or(Styles::bodyLarge());
    if (couleur)
        base = base.avecCouleur(*couleur);
    gauche->addWidget(Theme::texteNommeLong(libelle, base));
    if (!detail.isEmpty())
        gauche->addWidget(Theme::texteNommeLong(detail, Styles::bodySmall().avecCouleur(Couleurs::encreLegere)));
    h->addLayout(gauche, 1);
    Theme::TextStyle chiffres = style ? style->avecFamille(Theme::TextStyle::Famille::Chiffres) : Styles::chiffresCourant();
    if (couleur)
        chiffres = chiffres.avecCouleur(*couleur);
    auto *montantTexte = new Shared::AmountText(montant, chiffres, true, false, Qt::AlignRight | Qt::AlignVCenter, rangee);
    montantTexte->setObjectName(u"montantLigne"_s);
    h->addWidget(montantTexte, 0, Qt::AlignTop);
    return rangee;
}

QToolButton *boutonRond(const QString &glyphe, const QString &infobulle, const QString &nom, QWidget *parent)
{
    // The glyph is a bare sign, so the tooltip also serves as the accessible name. The caller
    // connects the click and sets the enabled state.
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setText(glyphe);
    bouton->setToolTip(infobulle);
    bouton->setAccessibleName(infobulle);
    bouton->setFixedSize(40, 40);
    return bouton;
}

// Cash or phone for one share, with the change to give back; closes with (mode, operator).
class FeuilleModePaiement : public QWidget {
public:
    // montant is the share as it stood when the sheet opened. It does not change while the sheet
    // is open, and the title, the change to give back and the validity check all use it.
    FeuilleModePaiement(Shared::Dialogue &dialogue, double montant) : _dialogue(dialogue), _montant(montant)
    {
        setObjectName(u"feuilleModePaiement"_s);
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(20, 8, 20, 20);
        v->setSpacing(14);
        v->addWidget(Theme::texteNommeLong(u"Payer "_s + Shared::AmountText::format(montant), Styles::headlineSmall()));
        // Keyed by the mode codes themselves, so the value that change brings goes into _mode as
        // it is and can be compared with ModesPaiement::especes in majEtat.
        auto *selecteur = new Shared::SelecteurPilule(
            {{Models::ModesPaiement::especes, Shared::libelleModePaiement(Models::ModesPaiement::especes)},
             {Models::ModesPaiement::mobileMoney, Shared::libelleModePaiement(Models::ModesPaiement::mobileMoney)}},
            _mode, this);
        selecteur->setObjectName(u"selecteurMode"_s);
        connect(selecteur, &Shared::SelecteurPilule::change, this, [this](const QVariant &valeur) {
            _mode = valeur.toString();
            majEtat();
        });
        v->addWidget(selecteur);

        _especes = new QWidget(this);
        auto *ve = new QVBoxLayout(_especes);
        ve->setContentsMargins(0, 0, 0, 0);
        ve->setSpacing(8);
        _recu = new Shared::MontantField(u"Montant reçu (facultatif)"_s, _especes);
        _recu->setObjectName(u"montantRecu"_s);
        connect(_recu, &QLineEdit::textChanged, this, [this] { majEtat(); });
        ve->addWidget(_recu);
        _rendu = new QLabel(_especes);
        _rendu->setObjectName(u"aRendre"_s);
        Theme::appliquerStyle(_rendu, Styles::bodyLarge().avecPoids(600));
        // Its line is kept while it is empty: the sheet does not grow under the field as one types.
        QSizePolicy politique = _rendu->sizePolicy();
        politique.setRetainSizeWhenHidden(true);
        _rendu->setSizePolicy(politique);
        ve->addWidget(_rendu);
        v->addWidget(_especes);

        _operateurs = new QWidget(this);
        // Whole names, on two lines when a narrow sheet has not the room for one.
        auto *ho = new Shared::FlowLayout(8, 8, _operateurs);
        ho->setContentsMargins(0, 0, 0, 0);
        for (const auto &operateur : Shared::operateursMobileMoney()) {
            // A chip of the kit: the operator's logo and name in a rounded pill, green when chosen.
            auto *puce = new QToolButton(_operateurs);
            puce->setObjectName(u"operateur_"_s + operateur.code);
            puce->setText(operateur.libelle);
            puce->setCheckable(true);
            puce->setCursor(Qt::PointingHandCursor);
            puce->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            // The logo widget lives just long enough to be drawn into a pixmap; the chip keeps the
            // picture, not the widget. It is sized first because grab takes the widget at its
            // current size.
            Shared::LogoOperateur logo(operateur.code, 20);
            logo.resize(20, 20);
            puce->setIcon(QIcon(logo.grab()));
            puce->setIconSize(QSize(20, 20));
            puce->setMinimumHeight(40);
            puce->setFont(Styles::labelLarge().font());
            puce->setStyleSheet(u"QToolButton { background: white; color: %1; border: 1px solid %2; border-radius: 20px;"
                                " padding: 0 14px 0 8px; }"
                                "QToolButton:checked { background: %3; color: %4; border: 1.5px solid %5; }"_s
                                    .arg(QColor::fromRgba(Couleurs::encre).name(), QColor::fromRgba(Couleurs::bordure).name(),
                                         QColor::fromRgba(Couleurs::vertPale).name(), QColor::fromRgba(Couleurs::vertFonce).name(),
                                         QColor::fromRgba(Couleurs::vert).name()));
            const QString code = operateur.code;
            // A click on a checkable button flips its mark, which would clear the chip already
            // chosen. majEtat sets the marks again from _operateur, so the last one pressed stays
            // checked; setChecked does not emit clicked, so this cannot loop.
            connect(puce, &QToolButton::clicked, this, [this, code] {
                _operateur = code;
                majEtat();
            });
            _puces << puce;
            ho->addWidget(puce);
        }
        v->addWidget(_operateurs);

        // The mode and the operator are read at the press, not when the button is made. With no
        // operator the key is left out of the map instead of holding an empty text, and payer
        // tells the two apart with contains.
        _valider = new Shared::AppButton(u"Valider le paiement"_s, [this] {
            const ModePaiementPart choix = modePaiementPart(_mode, _operateur);
            QVariantMap resultat{{u"mode"_s, choix.mode}};
            if (choix.operateur)
                resultat.insert(u"operateur"_s, *choix.operateur);
            _dialogue.fermerAvec(resultat);
        }, Shared::AppButtonVariant::primary, this);
        _valider->setObjectName(u"validerPaiement"_s);
        _valider->setFullWidth(true);
        v->addWidget(_valider);
        // The first run comes last: majEtat uses the two panels, the chips, the field, the label
        // and the button, whose pointers are not set before the lines above.
        majEtat();
    }

private:
    // Brings the whole sheet into agreement with _mode, _operateur and the typed amount. It runs
    // after a change of any of the three.
    void majEtat()
    {
        const bool especes = _mode == Models::ModesPaiement::especes;
        _especes->setVisible(especes);
        _operateurs->setVisible(!especes);
        for (auto *puce : std::as_const(_puces))
            puce->setChecked(_operateur && puce->objectName() == u"operateur_"_s + *_operateur);
        // An empty field, or a text that is not a number, gives 0 and the change line is hidden,
        // since the amount received is optional.
        const double recu = _recu->text().toDouble();
        _rendu->setVisible(recu > 0);
        // For a share of 3500, 5000 received shows 1500 to give back, and 3000 shows 500 missing.
        // An exact 3500 takes the first branch, with 0 to give back.
        if (recu >= _montant) {
            _rendu->setText(u"À rendre : "_s + Shared::AmountText::format(recu - _montant));
            _rendu->setStyleSheet(u"color: #1B6B2F;"_s);
        } else {
            _rendu->setText(u"Il manque "_s + Shared::AmountText::format(_montant - recu));
            _rendu->setStyleSheet(u"color: #C62828;"_s);
        }
        // Passes the raw text and not recu, which keeps an empty field distinct from a typed 0.
        _valider->setEnabled(paiementValidable(_mode, _recu->text(), _montant));
        // Cash and phone do not take the same room: the sheet follows, after this turn's layout.
        QMetaObject::invokeMethod(this, [this] { _dialogue.ajuster(); }, Qt::QueuedConnection);
    }

    Shared::Dialogue &_dialogue;
    double _montant;
    QString _mode = Models::ModesPaiement::especes;
    // None until a chip is pressed. It stays set when the mode goes back to cash; modePaiementPart
    // is given both.
    std::optional<QString> _operateur;
    QWidget *_especes;
    QWidget *_operateurs;
    QList<QToolButton *> _puces;
    Shared::MontantField *_recu;
    QLabel *_rendu;
    Shared::AppButton *_valider;
};

// The order's discount: a percentage or francs, with its reason; closes with (type, value, reason).
class FeuilleRemise : public QWidget {
public:
    // commande is read in the constructor alone and no reference to it is kept. With no discount
    // yet the sheet starts on a percentage, otherwise on the type in force.
    FeuilleRemise(Shared::Dialogue &dialogue, const CommandeAvecLignes &commande)
        : _dialogue(dialogue), _type(commande.commande().remiseType.value_or(u"POURCENT"_s))
    {
        setObjectName(u"feuilleRemise"_s);
        const auto &c = commande.commande();
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(20, 8, 20, 20);
        v->setSpacing(14);
        v->addWidget(Theme::texteNommeLong(u"Remise sur la commande"_s, Styles::headlineSmall()));
        auto *selecteur = new Shared::SelecteurPilule({{u"POURCENT"_s, u"En %"_s}, {u"MONTANT"_s, u"En francs"_s}}, _type, this);
        selecteur->setObjectName(u"selecteurRemise"_s);
        connect(selecteur, &Shared::SelecteurPilule::change, this, [this](const QVariant &valeur) {
            _type = valeur.toString();
            majEtat();
        });
        v->addWidget(selecteur);
        v->addWidget(Theme::texteNommeLong(u"Remise"_s, Styles::labelLarge()));
        // The starting text goes through the constructor, before textChanged is connected, so
        // majEtat does not run while _suffixe, _motif and _appliquer are still unset. A value of 0
        // leaves the field empty.
        _valeur = new QLineEdit(c.remiseValeur > 0 ? QString::number(std::round(c.remiseValeur), 'f', 0) : QString(), this);
        _valeur->setObjectName(u"valeurRemise"_s);
        _valeur->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(_valeur, &QLineEdit::textChanged, this, [this] { majEtat(); });
        _suffixe = new QLabel(_valeur);
        _suffixe->setObjectName(u"suffixeRemise"_s);
        Theme::appliquerStyle(_suffixe, Styles::bodyMedium().avecCouleur(Couleurs::encreDouce));
        // A layout placed on the field itself holds the unit at its right end, inside the frame,
        // whatever the field's width.
        auto *placement = new QHBoxLayout(_valeur);
        placement->setContentsMargins(0, 0, 12, 0);
        placement->addStretch();
        placement->addWidget(_suffixe);
        v->addWidget(_valeur);
        v->addWidget(Theme::texteNommeLong(u"Motif (obligatoire)"_s, Styles::labelLarge()));
        _motif = new QLineEdit(c.remiseMotif, this);
        _motif->setObjectName(u"motifRemise"_s);
        _motif->setPlaceholderText(u"Client fidèle, retard en cuisine…"_s);
        connect(_motif, &QLineEdit::textChanged, this, [this] { majEtat(); });
        v->addWidget(_motif);
        _appliquer = new Shared::AppButton(u"Appliquer la remise"_s, [this] {
            _dialogue.fermerAvec(QVariantMap{{u"type"_s, _type},
                                             {u"valeur"_s, QString(_valeur->text()).replace(u',', u'.').toDouble()},
                                             {u"motif"_s, _motif->text().trimmed()}});
        }, Shared::AppButtonVariant::primary, this);
        _appliquer->setObjectName(u"appliquerRemise"_s);
        _appliquer->setFullWidth(true);
        v->addWidget(_appliquer);
        // Offered when the order already has a discount. The map carries no type, which remiser
        // turns into none, with a value of 0 and an empty reason: that is the form a removal
        // takes.
        if (c.remiseType) {
            auto *retirer = new Shared::AppButton(u"Retirer la remise"_s, [this] {
                _dialogue.fermerAvec(QVariantMap{{u"valeur"_s, 0.0}, {u"motif"_s, QString()}});
            }, Shared::AppButtonVariant::texte, this);
            retirer->setObjectName(u"retirerRemise"_s);
            v->addWidget(retirer);
        }
        majEtat();
    }

private:
    void majEtat()
    {
        _suffixe->setText(_type == u"POURCENT"_s ? u"%"_s : u"F"_s);
        // Keeps the typed text from running under the unit: the unit's width, the 12 pixels the
        // layout leaves on its right, and 4 between the two. A unit 10 wide gives a margin of 26.
        // Computed after setText, because the width depends on which unit is shown.
        _valeur->setTextMargins(0, 0, _suffixe->sizeHint().width() + 16, 0);
        _appliquer->setEnabled(remiseApplicable(_type, _valeur->text(), _motif->text()));
    }

    Shared::Dialogue &_dialogue;
    QString _type;
    QLabel *_suffixe;
    QLineEdit *_valeur;
    QLineEdit *_motif;
    Shared::AppButton *_appliquer;
};

// The bill itself. What must survive a rebuild is a member here (_choix, _occupe, _commande); the
// widgets under _corps are thrown away and made again, so a choice kept in one of them alone would
// be lost.
class Addition : public QWidget {
public:
    // dialogue and container are held by reference and must outlive the bill. contexte is held
    // through a QPointer, which turns null if that widget is destroyed while the bill is open.
    Addition(Shared::Dialogue &dialogue, State::ProviderContainer &container, QString commandeId, QString titre,
             QWidget *contexte)
        : _dialogue(dialogue), _container(container), _id(std::move(commandeId)), _titre(std::move(titre)),
          _contexte(contexte), _watcher(this, container, [this] { construire(); })
    {
        setObjectName(u"addition"_s);
        _racine = new QVBoxLayout(this);
        _racine->setContentsMargins(20, 8, 20, 20);
        // The stretch stays last: construire inserts the body at index 0, above it, so a short
        // bill sits at the top.
        _racine->addStretch();
        // Covers the closings that do not go through fermer, so a coroutine waiting at that moment
        // finds _ferme set as well.
        connect(&dialogue, &QDialog::finished, this, [this] { _ferme = true; });
        // The first build waits until _racine exists, since construire inserts into it.
        _watcher.refresh();
    }

private:
    void fermer(bool resultat)
    {
        // Set before the closing, so that whatever the closing resumes already sees a closed bill.
        _ferme = true;
        _dialogue.fermerAvec(resultat);
    }

    // Runs when the order changes, and through _watcher.refresh() when a choice or _occupe does.
    void construire()
    {
        const auto &valeur = _watcher(commandeProvider(_id));
        const auto &lue = valeur.valueOrNull();
        if (_corps) {
            // A rebuild can start from the click of a button inside this body, so the body cannot
            // be deleted on the spot: deleteLater waits for the event loop. Hiding it takes it out
            // of the layout at once, so the old and the new are not laid out together. The pay
            // button belongs to the body, so its pointer is cleared too.
            _corps->hide();
            _corps->deleteLater();
            _corps = nullptr;
            _bouttonPayer = nullptr;
        }
        // There are two levels: no value while the order is not read, and a value holding none
        // when the read gave no order. Either way the bill stays empty and _commande is none,
        // which makes payer and the other actions return at once.
        _commande = lue ? *lue : std::nullopt;
        if (!_commande)
            return;
        _corps = new QWidget(this);
        _racine->insertWidget(0, _corps);
        remplir(*_commande);
        // The bill is built once the order is read, and again as it changes: a desktop dialog,
        // sized to its content, takes the new size (else the rows are squeezed over one another).
        QMetaObject::invokeMethod(this, [this] { _dialogue.ajuster(); }, Qt::QueuedConnection);
    }

    // Builds from top to bottom: the figures, the discount and tip buttons, then one of three
    // endings. An order no longer open and one that is paid but not recorded return early; the
    // sharing choices come for the rest.
    void remplir(const CommandeAvecLignes &commande)
    {
        const auto &c = commande.commande();
        auto *v = new QVBoxLayout(_corps);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        auto *titre = Theme::texteNommeLong(u"Addition · "_s + _titre, Styles::headlineSmall(), u"titreAddition"_s);
        v->addWidget(titre);

        // The rows in whole francs as one running sum, so that they add up to what is shown to pay
        // and to what is left.
        const auto paiements = commande.paiements();
        // The order of this list fixes the indexes read below: 0 is the discount, 1 the tip, and
        // payment i is at i + 2. Discount and tip go in even when they are 0, otherwise the
        // payments would shift. What lowers the sum is negative.
        std::vector<double> mouvements{-commande.montantRemise(), c.pourboire};
        for (const auto &paiement : paiements)
            mouvements.push_back(-paiement.montant);
        const std::array<double, 1> plats{commande.sousTotal()};
        const Shared::Documents::MontantsImprimes imprimes = Shared::Documents::montantsImprimes(plats, mouvements);
        v->addWidget(ligneAddition(u"Plats et boissons"_s, imprimes.totalLignes, {}, {}, {}, _corps));
        const auto actives = commande.actives();
        // The row of offered items is there for information: its amount is 0 and it is no part of
        // mouvements.
        const auto offerts = std::count_if(actives.begin(), actives.end(), [](const auto &l) { return l.offert; });
        if (offerts > 0)
            v->addWidget(ligneAddition(QString::number(offerts) + (offerts >= 2 ? u" offerts"_s : u" offert"_s), 0,
                                       detailOfferts(commande), Couleurs::vert, {}, _corps));
        if (commande.montantRemise() > 0) {
            QStringList detail;
            // The rate is recalled for a percentage because the amount column gives francs. With a
            // reason the detail reads, for example, "10 % · Client fidèle".
            if (c.remiseType == u"POURCENT"_s)
                detail << QString::number(std::round(c.remiseValeur), 'f', 0) + u" %"_s;
            if (!c.remiseMotif.isEmpty())
                detail << c.remiseMotif;
            v->addWidget(ligneAddition(u"Remise"_s, imprimes.ajustements[0], detail.join(u" · "_s), Couleurs::vert, {},
                                       _corps));
        }
        if (c.pourboire > 0)
            v->addWidget(ligneAddition(u"Pourboire"_s, imprimes.ajustements[1], u"Pour le serveur, hors chiffre d’affaires"_s,
                                       {}, {}, _corps));
        v->addWidget(trait(_corps));
        // Added up from the printed figures and not from the order's own totals, so the rows above
        // agree with it. Dishes at 10000, a discount of 1000 and a tip of 500 give 9500; a payment
        // of 4000 then leaves 5500 in the last row.
        const double aPayer = imprimes.totalLignes + imprimes.ajustements[0] + imprimes.ajustements[1];
        v->addWidget(ligneAddition(u"À payer"_s, aPayer, {}, {}, Styles::titleMedium(), _corps));
        for (qsizetype i = 0; i < paiements.size(); ++i)
            v->addWidget(ligneAddition(libellePaiement(paiements.at(i)), imprimes.ajustements[std::size_t(i) + 2],
                                       paiements.at(i).libelle, Couleurs::encreDouce, {}, _corps));
        if (!paiements.isEmpty()) {
            v->addWidget(trait(_corps));
            // Payments above the bill would make the running sum negative; the row then shows 0.
            v->addWidget(ligneAddition(u"Reste"_s, std::max(0.0, imprimes.total), {}, {}, Styles::titleMedium(), _corps));
        }

        auto *options = new QHBoxLayout;
        auto *remise = new Shared::AppButton(commande.montantRemise() > 0 ? u"Remise ✓"_s : u"Remise"_s,
                                             [this] { Async::launch(remiser()); }, Shared::AppButtonVariant::outlined, _corps);
        remise->setObjectName(u"boutonRemise"_s);
        auto *pourboire = new Shared::AppButton(c.pourboire > 0 ? u"Pourboire ✓"_s : u"Pourboire"_s,
                                                [this] { Async::launch(donnerPourboire()); },
                                                Shared::AppButtonVariant::outlined, _corps);
        pourboire->setObjectName(u"boutonPourboire"_s);
        options->addWidget(remise);
        options->addWidget(pourboire);
        v->addLayout(options);

        // The order is no longer open, so nothing can be paid. Closing from here gives true, the
        // same result as after a last payment made on the bill.
        if (!commande.enCours()) {
            v->addWidget(Theme::texteNommeLong(u"Tout est payé : la vente est enregistrée."_s, Styles::bodyLarge()));
            auto *fermerBouton = new Shared::AppButton(u"Fermer"_s, [this] { fermer(true); },
                                                       Shared::AppButtonVariant::primary, _corps);
            fermerBouton->setObjectName(u"boutonFermer"_s);
            fermerBouton->setFullWidth(true);
            v->addWidget(fermerBouton);
            return;
        }
        // The payments cover the order but it is still open. In place of the sharing choices comes
        // one button, which asks for the recording again without taking more money.
        if (commande.toutPaye()) {
            v->addWidget(Theme::texteNommeLong(u"Tout est payé, mais la vente n’est pas encore enregistrée."_s, Styles::bodyLarge()));
            auto *terminer = new Shared::AppButton(u"Terminer l’encaissement"_s, [this] { Async::launch(terminerEncaissement()); },
                                                   Shared::AppButtonVariant::primary, _corps);
            terminer->setObjectName(u"boutonTerminer"_s);
            terminer->setFullWidth(true);
            terminer->setEnabled(!_occupe);
            v->addWidget(terminer);
            return;
        }
        v->addWidget(Theme::texteNommeLong(u"Qui paie quoi ?"_s, Styles::titleMedium()));
        // The modes travel through the selector as ints and are cast back in the handler. The
        // refresh is needed because the part under the selector differs from one mode to the next.
        auto *selecteur = new Shared::SelecteurPilule({{int(Partage::aucun), u"Tout"_s},
                                                       {int(Partage::article), u"Par article"_s},
                                                       {int(Partage::egal), u"Parts"_s},
                                                       {int(Partage::montant), u"Montant"_s}},
                                                      int(_choix.mode), _corps);
        selecteur->setObjectName(u"selecteurPartage"_s);
        connect(selecteur, &Shared::SelecteurPilule::change, this, [this](const QVariant &valeur) {
            _choix.mode = Partage(valeur.toInt());
            _watcher.refresh();
        });
        v->addWidget(selecteur);
        detailPartage(commande, v);

        _bouttonPayer = new Shared::AppButton(libelleBoutonPayer(commande, _choix), [this] { Async::launch(payer()); },
                                              Shared::AppButtonVariant::primary, _corps);
        _bouttonPayer->setObjectName(u"boutonPayer"_s);
        _bouttonPayer->setFullWidth(true);
        majBoutonPayer();
        v->addWidget(_bouttonPayer);
        // The till takes over a bill on which nothing has been done: once a payment or a tip is on
        // the order this button is left out, and the rest is paid here.
        if (paiements.isEmpty() && c.pourboire <= 0) {
            auto *caisse = new Shared::AppButton(u"Ouvrir dans la caisse (crédit, client…)"_s, [this] { versLaCaisse(); },
                                                 Shared::AppButtonVariant::texte, _corps);
            caisse->setObjectName(u"boutonCaisse"_s);
            caisse->setEnabled(!_occupe);
            v->addWidget(caisse);
        }
    }

    // Updates the pay button in place, without a rebuild, which is what lets an amount be typed
    // without losing the field. It returns at once when the body has no pay button, as in the two
    // paid endings.
    void majBoutonPayer()
    {
        if (!_bouttonPayer || !_commande)
            return;
        _bouttonPayer->setText(libelleBoutonPayer(*_commande, _choix));
        // A share of 0 or less cannot be paid, nor can a second one while a payment is being
        // written.
        _bouttonPayer->setEnabled(!_occupe && montantPart(*_commande, _choix) > 0);
    }

    // Adds the part of the form that belongs to the chosen mode. The choices of the other modes
    // stay in _choix, so coming back to one finds them again until a payment clears them.
    void detailPartage(const CommandeAvecLignes &commande, QVBoxLayout *v)
    {
        const auto gris = Styles::bodyMedium().avecCouleur(Couleurs::encreLegere);
        switch (_choix.mode) {
        case Partage::aucun:
            v->addWidget(Theme::texteNommeLong(commande.paiements().isEmpty() ? u"Une seule personne paie toute la table."_s
                                                                              : u"Une personne paie ce qui reste."_s,
                                               gris));
            break;
        case Partage::article: {
            const auto lignes = lignesAPayer(commande);
            if (lignes.empty()) {
                v->addWidget(Theme::texteNommeLong(u"Tous les articles sont payés."_s, gris));
                break;
            }
            v->addWidget(Theme::texteNommeLong(u"Cochez ce que cette personne a pris."_s, gris));
            for (const auto &ligne : lignes)
                v->addWidget(articleAPayer(ligne));
            break;
        }
        case Partage::egal: {
            auto *rangee = new QHBoxLayout;
            rangee->addWidget(Theme::texteNommeLong(u"Nombre de personnes qui restent"_s, Styles::bodyLarge()), 1);
            auto *moins = boutonRond(u"−"_s, u"Une personne de moins"_s, u"personnesMoins"_s, _corps);
            // The button is off at the limit and the handler clamps as well, so a press cannot
            // take the count below kPersonnesMin, nor the other button above kPersonnesMax.
            moins->setEnabled(_choix.personnes > ChoixPartage::kPersonnesMin);
            connect(moins, &QToolButton::clicked, this, [this] {
                _choix.personnes = std::max(ChoixPartage::kPersonnesMin, _choix.personnes - 1);
                _watcher.refresh();
            });
            auto *nombre = Theme::texteSimple(QString::number(_choix.personnes), Styles::titleMedium(), _corps);
            nombre->setObjectName(u"personnes"_s);
            auto *plus = boutonRond(u"+"_s, u"Une personne de plus"_s, u"personnesPlus"_s, _corps);
            plus->setEnabled(_choix.personnes < ChoixPartage::kPersonnesMax);
            connect(plus, &QToolButton::clicked, this, [this] {
                _choix.personnes = std::min(ChoixPartage::kPersonnesMax, _choix.personnes + 1);
                _watcher.refresh();
            });
            rangee->addWidget(moins);
            rangee->addWidget(nombre);
            rangee->addWidget(plus);
            v->addLayout(rangee);
            // Rounded up to the franc so that equal parts do not fall short: 10000 left for 3
            // people gives 3334 each. When one has paid that and payer has taken a person off,
            // 6666 for 2 gives 3333. The max keeps the divisor from being 0.
            const double part = std::ceil(commande.reste() / std::max(1, _choix.personnes));
            auto *chacun = Theme::texteNommeLong(u"Chacun paie "_s + Shared::AmountText::format(part), Styles::bodyLarge().avecPoids(700),
                                                 u"chacunPaie"_s);
            v->addWidget(chacun);
            break;
        }
        case Partage::montant: {
            auto *champ = new Shared::MontantField(u"Montant donné"_s, _corps);
            champ->setObjectName(u"montantDonne"_s);
            // Put back from _choix because a rebuild makes a new field, and done before the
            // connection so that it is not taken for typing.
            champ->setText(_choix.montantDonne);
            connect(champ, &QLineEdit::textChanged, this, [this](const QString &t) {
                // There is no refresh here: a rebuild would replace the field under the cursor at
                // every keystroke. The pay button alone follows.
                _choix.montantDonne = t;
                majBoutonPayer();
            });
            v->addWidget(champ);
            break;
        }
        }
    }

    // One line of the order, with the units still to pay and the number this person takes. Both
    // are the figures at the time of building.
    QWidget *articleAPayer(const Local::LocalLigneCommande &ligne)
    {
        const int reste = int(resteAPayer(ligne));
        const int choisi = _choix.quantites.value(ligne.id, 0);
        auto *rangee = new QWidget(_corps);
        rangee->setObjectName(u"articleAPayer"_s);
        rangee->setAccessibleName(ligne.nom);
        auto *h = new QHBoxLayout(rangee);
        h->setContentsMargins(0, 2, 0, 2);
        auto *gauche = new QVBoxLayout;
        gauche->addWidget(Theme::texteNommeLong(ligne.nom, Styles::bodyLarge().avecPoids(700)));
        // Options, unit price and units left, in that order; a line without options starts with
        // the price.
        QStringList detail;
        if (const QString options = texteOptions(ligne.optionsJson); !options.isEmpty())
            detail << options;
        detail << Shared::AmountText::format(ligne.prixUnitaire) << QString::number(reste) + u" à payer"_s;
        gauche->addWidget(Theme::texteNommeLong(detail.join(u" · "_s), Styles::bodySmall().avecCouleur(Couleurs::encreLegere)));
        h->addLayout(gauche, 1);
        // The handlers hold the id and the count by value, since ligne refers to a list that is
        // gone once the body is built. The captured count does not go stale, because choisir
        // rebuilds the row with the new one.
        const QString id = ligne.id;
        auto *moins = boutonRond(u"−"_s, u"Un de moins"_s, u"unDeMoins"_s, rangee);
        moins->setEnabled(choisi >= 1);
        connect(moins, &QToolButton::clicked, this, [this, id, choisi] { choisir(id, choisi - 1); });
        auto *nombre = Theme::texteSimple(QString::number(choisi), Styles::titleMedium(), rangee);
        nombre->setObjectName(u"quantiteChoisie"_s);
        auto *plus = boutonRond(u"+"_s, u"Un de plus"_s, u"unDePlus"_s, rangee);
        // With 3 left and 2 chosen the button is on; the press makes it 3, and the rebuilt row has
        // it off.
        plus->setEnabled(choisi < reste);
        connect(plus, &QToolButton::clicked, this, [this, id, choisi] { choisir(id, choisi + 1); });
        h->addWidget(moins);
        h->addWidget(nombre);
        h->addWidget(plus);
        return rangee;
    }

    void choisir(const QString &ligneId, int quantite)
    {
        // A count brought back to 0 stays in the hash as 0. The upper bound is kept by the +
        // button and not here.
        _choix.quantites.insert(ligneId, std::max(0, quantite));
        _watcher.refresh();
    }

    void setOccupe(bool occupe)
    {
        // The buttons read _occupe when they are built, hence the rebuild after the change.
        _occupe = occupe;
        _watcher.refresh();
    }

    // Takes one share: asks how it is paid, has the payment written, then reads the order back to
    // tell a part payment from the last one, which closes the bill.
    QCoro::Task<> payer()
    {
        if (!_commande || _occupe)
            co_return;
        const Async::StopToken stop = _lifetime.token();
        // A copy, because construire replaces _commande when the order changes, which can happen
        // during the waits. The amount is fixed here too, so what the sheet shows is what
        // payerPart receives.
        const CommandeAvecLignes commande = *_commande;
        const double montant = montantPart(commande, _choix);
        if (montant <= 0) {
            Shared::AppSnackbar::info(this, u"Choisissez ce que cette personne paie."_s);
            co_return;
        }
        Shared::OptionsFeuille options;
        options.isScrollControlled = true;
        auto feuille = Shared::afficherFeuille([montant](Shared::Dialogue &d) { return new FeuilleModePaiement(d, montant); },
                                               this, options);
        const std::optional<QVariant> choisi = co_await std::move(feuille);
        // The bill may have been destroyed during the wait. The token is tested first because it
        // belongs to the coroutine, while _ferme is a member that can be read only if the bill
        // still exists. No answer means the sheet was dismissed, and nothing is written.
        if (stop.stopRequested() || _ferme || !choisi)
            co_return;
        const QVariantMap carte = choisi->toMap();
        const QString mode = carte.value(u"mode"_s).toString();
        const std::optional<QString> operateur =
            carte.contains(u"operateur"_s) ? std::optional(carte.value(u"operateur"_s).toString()) : std::nullopt;
        const QString libelle = libellePart(commande, _choix);
        // Counts ticked by article stay in _choix when another mode is chosen; they must not go
        // with a payment that is not by article.
        const QHash<QString, int> quantites = _choix.mode == Partage::article ? _choix.quantites : QHash<QString, int>();
        setOccupe(true);
        auto actions = _container.read(actionsRestaurantProvider);
        auto paiement = actions->payerPart(commande, quantites, libelle, mode, operateur, montant);
        const std::optional<QString> refus = co_await std::move(paiement);
        if (stop.stopRequested() || _ferme)
            co_return;
        // Set directly and not through setOccupe, so that the freed buttons and the cleared
        // choices come in a single rebuild.
        _occupe = false;
        // The counts and the typed amount are cleared whether or not the payment was refused. The
        // number of people drops after an accepted equal part alone: 3 sharing become 2, and 1
        // stays 1.
        _choix.quantites.clear();
        _choix.montantDonne.clear();
        if (_choix.mode == Partage::egal && !refus && _choix.personnes > 1)
            --_choix.personnes;
        _watcher.refresh();
        if (refus) {
            Shared::AppSnackbar::error(this, *refus);
            co_return;
        }
        // commande dates from before the payment, so the order is read again from the local
        // database to learn what is left. The lambda refers to id, a local of the coroutine, which
        // lasts through the wait.
        auto base = _container.read(Local::appDatabaseProvider);
        const QString id = _id;
        auto relecture = base->lire([&id](Local::Requetes &r) { return Local::OperationsRestaurant::getCommandeAvecLignes(r, id); });
        const auto lue = co_await std::move(relecture);
        if (stop.stopRequested() || _ferme)
            co_return;
        if (lue) {
            const CommandeAvecLignes apres(lue->commande, lue->lignes);
            // Something is left to pay, so the bill stays open for the next person. Any other
            // outcome, an order not found included, goes on to the closing below.
            if (apres.enCours() && !apres.toutPaye()) {
                Shared::AppSnackbar::success(this, Shared::AmountText::format(montant) + u" payés · reste "_s
                                                       + Shared::AmountText::format(apres.reste()));
                co_return;
            }
        }
        // Shown on the page that opened the bill while it exists, because the bill itself closes
        // right after.
        Shared::AppSnackbar::success(_contexte ? _contexte.data() : this, _titre + u" : tout est payé"_s);
        fermer(true);
    }

    // Asks again for the last step alone, with no new payment. After a refusal the bill stays open
    // with its button on again, so the step can be repeated.
    QCoro::Task<> terminerEncaissement()
    {
        if (!_commande || _occupe)
            co_return;
        const Async::StopToken stop = _lifetime.token();
        const CommandeAvecLignes commande = *_commande;
        setOccupe(true);
        auto actions = _container.read(actionsRestaurantProvider);
        auto fin = actions->terminerEncaissement(commande);
        const std::optional<QString> refus = co_await std::move(fin);
        if (stop.stopRequested() || _ferme)
            co_return;
        setOccupe(false);
        if (refus) {
            Shared::AppSnackbar::error(this, *refus);
            co_return;
        }
        Shared::AppSnackbar::success(_contexte ? _contexte.data() : this, _titre + u" : tout est payé"_s);
        fermer(true);
    }

    // Hands the order to the till in place of paying here. What is used after fermer is held in
    // locals, so the last call does not read the bill's members once it is closed. The false makes
    // ouvrirAddition report that the bill was not settled here.
    void versLaCaisse()
    {
        if (!_commande || _occupe)
            return;
        const CommandeAvecLignes commande = *_commande;
        auto actions = _container.read(actionsRestaurantProvider);
        QWidget *contexte = _contexte ? _contexte.data() : parentWidget();
        const QString titre = _titre;
        fermer(false);
        actions->encaisser(contexte, commande, titre);
    }

    QCoro::Task<> donnerPourboire()
    {
        if (!_commande)
            co_return;
        const Async::StopToken stop = _lifetime.token();
        const CommandeAvecLignes commande = *_commande;
        Shared::OptionsSaisie options;
        options.label = u"Montant pour le serveur"_s;
        options.suffixe = u"F"_s;
        options.nombre = true;
        options.valeurInitiale =
            commande.commande().pourboire > 0 ? QString::number(std::round(commande.commande().pourboire), 'f', 0) : QString();
        auto saisie = Shared::demanderTexte(this, u"Pourboire"_s, options);
        const std::optional<QString> reponse = co_await std::move(saisie);
        if (stop.stopRequested() || _ferme || !reponse)
            co_return;
        bool ok = false;
        const double montant = reponse->trimmed().toDouble(&ok);
        auto actions = _container.read(actionsRestaurantProvider);
        // An empty answer, one that is not a number or an infinite one gives 0, and a negative
        // amount is raised to 0: -200 writes 0, 500 writes 500. Writing 0 is how a tip is taken
        // off.
        auto ecriture = actions->pourboire(commande, ok && std::isfinite(montant) ? std::max(0.0, montant) : 0.0);
        co_await std::move(ecriture);
    }

    // Opens FeuilleRemise and has its answer written. The sheet reads commande from this
    // coroutine's copy, so a change of the order while the sheet is open does not alter what it
    // was filled from.
    QCoro::Task<> remiser()
    {
        if (!_commande)
            co_return;
        const Async::StopToken stop = _lifetime.token();
        const CommandeAvecLignes commande = *_commande;
        Shared::OptionsFeuille options;
        options.isScrollControlled = true;
        auto feuille = Shared::afficherFeuille([&commande](Shared::Dialogue &d) { return new FeuilleRemise(d, commande); },
                                               this, options);
        const std::optional<QVariant> choisi = co_await std::move(feuille);
        if (stop.stopRequested() || _ferme || !choisi)
            co_return;
        const QVariantMap carte = choisi->toMap();
        // A missing key is what the removal button sends. It becomes none here, where an empty
        // text would still count as a type.
        const std::optional<QString> type =
            carte.contains(u"type"_s) ? std::optional(carte.value(u"type"_s).toString()) : std::nullopt;
        const QString motif = carte.value(u"motif"_s).toString();
        const double valeur = carte.value(u"valeur"_s).toDouble();
        auto actions = _container.read(actionsRestaurantProvider);
        auto ecriture = actions->remise(commande, motif, type, valeur);
        co_await std::move(ecriture);
    }

    Shared::Dialogue &_dialogue;
    State::ProviderContainer &_container;
    QString _id;
    QString _titre;
    QPointer<QWidget> _contexte;
    Ui::Watcher _watcher;
    QVBoxLayout *_racine;
    QWidget *_corps = nullptr;
    Shared::AppButton *_bouttonPayer = nullptr;
    std::optional<CommandeAvecLignes> _commande;
    // Kept outside _corps, so the mode, the ticked counts, the number of people and the typed
    // amount outlast a rebuild.
    ChoixPartage _choix;
    // True from the moment a payment or its completion is handed over until the answer comes. The
    // pay, finish and till buttons are off meanwhile, and their methods return at once.
    bool _occupe = false;
    // Once true it stays so: a closed bill is not used again.
    bool _ferme = false;
    // Declared last, so it is destroyed first, before the members that a waiting coroutine would
    // go on to use.
    Async::Lifetime _lifetime;
};

} // namespace

// Opens the bill and waits for it to close. commandeId and titre are taken by value so that they
// live in the coroutine's frame, where the lambda refers to them; container is a reference and
// must outlive the bill.
QCoro::Task<bool> ouvrirAddition(State::ProviderContainer &container, QWidget *contexte, QString commandeId, QString titre)
{
    Shared::OptionsFeuille options;
    options.backgroundColor = QColor::fromRgba(Couleurs::blanc);
    options.isScrollControlled = true;
    options.hauteurs = Shared::OptionsFeuille::Hauteurs{.initiale = 0.94, .minimum = 0.5, .maximum = 0.94};
    auto feuille = Shared::afficherFeuille(
        [&container, &commandeId, &titre, contexte](Shared::Dialogue &d) {
            return new Addition(d, container, commandeId, titre, contexte);
        },
        contexte, options);
    const std::optional<QVariant> resultat = co_await std::move(feuille);
    // A settled bill closes with true and the way to the till with false. A dismissal that leaves
    // no result also counts as false.
    co_return resultat && resultat->toBool();
}

} // namespace Kovalu::Restaurant
