/*
 * Runs the bottom sheet in which one dish is set up and written to an order. Widget-free functions
 * first decide what a tap on an option does, what is still missing and what the main button says;
 * the private widget then applies them. Data comes in through rafraichir, which reads the
 * providers and rebuilds the option chips when the groups differ; taps change the widget's fields
 * and end in majEtat, which copies those fields to the controls. The two writes, ajouter and
 * marquer, are coroutines and must check that the sheet still exists before they touch it again.
 */
#include "features/restaurant/widgets/choix_article.h"

#include "core/errors/app_exception.h"
#include "features/auth/auth.h"
#include "features/catalogue/catalogue.h"
#include "features/restaurant/actions.h"
#include "features/restaurant/commande.h"
#include "features/restaurant/donnees_restaurant.h"
#include "features/restaurant/restaurant.h"
#include "features/restaurant/widgets/choix_menu.h"
#include "framework/async/stop_token.h"
#include "framework/async/task.h"
#include "framework/ui/watcher.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Kovalu::Restaurant {

namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;

// The removal test comes before both limits, so a chosen option can be tapped off even in a
// single-choice or full group. With choixMax 2 and A, B chosen, a tap on C returns A, B unchanged;
// a tap on A returns B, and C then gives B, C. The list is a copy: the caller has to store the
// result.
QList<Remote::OptionMenu> basculerOption(const Remote::GroupeOptions &groupe, QList<Remote::OptionMenu> choisies,
                                         const Remote::OptionMenu &option)
{
    const auto deja = std::find_if(choisies.begin(), choisies.end(), [&](const auto &o) { return o.id == option.id; });
    if (deja != choisies.end()) {
        choisies.erase(deja);
        return choisies;
    }
    if (groupe.choixMax == 1)
        return {option};
    if (choisies.size() >= groupe.choixMax)
        return choisies;
    choisies.append(option);
    return choisies;
}

// A group without an entry in choisies reads as an empty list and counts as 0 chosen, so a minimum
// of 1 makes it incomplete while a minimum of 0 never does. The search follows the order of
// groupes, which decides the group that boutonAjout names.
std::optional<Remote::GroupeOptions> premierGroupeIncomplet(const QList<Remote::GroupeOptions> &groupes,
                                                            const OptionsParGroupe &choisies)
{
    for (const auto &groupe : groupes)
        if (choisies.value(groupe.id).size() < groupe.choixMin)
            return groupe;
    return std::nullopt;
}

QList<Remote::OptionChoisie> optionsDeLaLigne(const QList<Remote::GroupeOptions> &groupes,
                                              const OptionsParGroupe &choisies)
{
    QList<Remote::OptionChoisie> options;
    // Walks the dish's groups and not the hash, whose order is not fixed; choices under a group
    // that groupes lacks are left out.
    for (const auto &groupe : groupes)
        for (const auto &option : choisies.value(groupe.id))
            options.append({.groupe = groupe.nom, .nom = option.nom, .prix = option.prix});
    return options;
}

QString libelleOption(const Remote::OptionMenu &option)
{
    // A price of zero or less adds nothing to the label.
    if (option.prix <= 0)
        return option.nom;
    return option.nom + u" +"_s + Shared::AmountText::chiffres(option.prix, u' ');
}

// Used by majEtat to draw the button and by ajouter to decide whether to write, so what is shown
// and what is accepted follow the same rule. Sold out is tested first: a dish that cannot be
// ordered should not ask for a missing option.
BoutonAjout boutonAjout(const Local::LocalProduit &produit, const QList<Remote::GroupeOptions> &groupes,
                        const OptionsParGroupe &choisies, int quantite, bool epuise)
{
    if (epuise)
        return {.libelle = u"Pas disponible"_s, .actif = false};
    if (const auto incomplet = premierGroupeIncomplet(groupes, choisies))
        return {.libelle = u"Choisir : "_s + incomplet->nom.toLower(), .actif = false};
    // Options are added per unit before the multiplication: a dish at 3000 with one option at 500,
    // taken twice, gives (3000 + 500) × 2 = 7000.
    double prix = produit.prixVenteSuggere;
    for (const auto &option : optionsDeLaLigne(groupes, choisies))
        prix += option.prix;
    return {.libelle = u"Ajouter · "_s + Shared::AmountText::format(prix * quantite), .actif = true};
}

// The chip only looks and toggles; the caller connects clicked and sets the checked state. Qt
// flips a checkable button by itself on a click, so a caller whose rules can refuse the tap has to
// write the state back afterwards.
QToolButton *puceChoix(const QString &texte, QWidget *parent)
{
    auto *puce = new QToolButton(parent);
    puce->setText(texte);
    puce->setAccessibleName(texte);
    puce->setCheckable(true);
    puce->setCursor(Qt::PointingHandCursor);
    // Twice the 17 px radius of the style below, so the ends are half circles; change both
    // together.
    puce->setMinimumHeight(34);
    puce->setStyleSheet(
        u"QToolButton { background: #FFFFFF; color: #2B1A0B; border: 1px solid #E2DFD9; border-radius: 17px;"
        " padding: 4px 14px; font-size: 13px; }"
        "QToolButton:checked { background: #E3F1E5; color: #1B6B2F; border: 1px solid #1B6B2F; font-weight: 600; }"
        "QToolButton:disabled { color: #958B82; }"_s);
    return puce;
}

namespace {

// The sold-out switch, painted as a switch.
class Interrupteur : public QAbstractButton {
public:
    explicit Interrupteur(QWidget *parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(48, 28);
    }

protected:
    // QAbstractButton draws nothing itself. At 48 × 28 the knob is 28 - 6 = 22 wide with a margin
    // of 3: its left edge is at 3 when off and at 48 - 22 - 3 = 23 when on. On means sold out,
    // hence the error colour.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(isChecked() ? Couleurs::erreur : Couleurs::interrupteurEteint));
        p.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        p.setBrush(QColor::fromRgba(Couleurs::blanc));
        const qreal d = height() - 6;
        p.drawEllipse(QRectF(isChecked() ? width() - d - 3 : 3, 3, d, d));
    }
};

// As tall as its content, so that the sheet rises only as far as it needs (up to its cap).
class Defilement : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // QScrollArea limits its own hint whatever the content needs, so the height is replaced by the
    // content's, plus the frame above and below; the width is left as it was.
    QSize sizeHint() const override
    {
        QSize taille = QScrollArea::sizeHint();
        if (widget())
            taille.setHeight(widget()->sizeHint().height() + 2 * frameWidth());
        return taille;
    }
    bool hasHeightForWidth() const override { return widget() && widget()->hasHeightForWidth(); }
    // Measured with the scroll bar's room kept: the content must not wrap once more when it shows.
    int heightForWidth(int largeur) const override
    {
        // With a bar of 14 and no frame, a width of 400 measures the content at 386.
        const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return widget()->heightForWidth(largeur - 2 * frameWidth() - barre) + 2 * frameWidth();
    }

protected:
    // The content's layout changed (its groups arrived): the sheet asks for its height again.
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        // A LayoutRequest reaches the content when its layout is invalidated, for example after
        // construireGroupes adds blocks; updateGeometry passes the news on to the layout that
        // holds this scroll area.
        if (objet == widget() && evenement->type() == QEvent::LayoutRequest)
            updateGeometry();
        // The base class has to see the event too: it filters the content's events itself to keep
        // its size and the scroll bars right.
        return QScrollArea::eventFilter(objet, evenement);
    }
};

// The object name also picks the tooltip: "unDeMoins" gives "Un de moins", another name gives "Un
// de plus". The tooltip doubles as the accessible name, because the text is only a sign.
QToolButton *boutonQuantite(const QString &glyphe, const QString &nom, QWidget *parent)
{
    auto *bouton = new QToolButton(parent);
    bouton->setObjectName(nom);
    bouton->setText(glyphe);
    bouton->setToolTip(nom == u"unDeMoins"_s ? u"Un de moins"_s : u"Un de plus"_s);
    bouton->setAccessibleName(bouton->toolTip());
    bouton->setFixedSize(44, 44);
    return bouton;
}

// The content of the sheet for one dish. Its fields hold the truth and the controls only mirror
// them, so a handler changes a field and then calls majEtat rather than setting a control
// directly.
class ChoixArticle : public QWidget {
public:
    // The starting course is held within 0 to 3, the four chips built below: 7 becomes 3 and -1
    // becomes 0. The order and the dish are the widget's own copies.
    ChoixArticle(Shared::Dialogue &dialogue, State::ProviderContainer &container, CommandeAvecLignes commande,
                 Local::LocalProduit produit, qint64 moment, bool avecReglages, QWidget *contexte)
        : _dialogue(dialogue), _container(container), _commande(std::move(commande)), _produit(std::move(produit)),
          _moment(std::clamp<qint64>(moment, 0, 3)), _avecReglages(avecReglages),
          _watcher(this, container, [this] { rafraichir(); })
    {
        setObjectName(u"choixArticle"_s);
        // Caps the sheet at 88 % of the window that opened it, 704 for a window 800 high; beyond
        // that the content scrolls. Without a context there is no cap.
        if (contexte && contexte->window())
            setMaximumHeight(int(contexte->window()->height() * 0.88));
        // Once the dialog is finished the widget can still exist for a while; the coroutines read
        // this flag after their wait so as not to act on a closed sheet.
        connect(&dialogue, &QDialog::finished, this, [this] { _ferme = true; });

        auto *racine = new QVBoxLayout(this);
        racine->setContentsMargins(20, 4, 20, 16);
        racine->setSpacing(12);

        auto *defilement = new Defilement(this);
        defilement->setObjectName(u"defilementArticle"_s);
        defilement->setWidgetResizable(true);
        defilement->setFrameShape(QFrame::NoFrame);
        defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *corps = new QWidget(defilement);
        corps->setObjectName(u"corpsChoixArticle"_s);
        // The layout has to be on the content before setWidget, or the scroll area would not show
        // it properly.
        auto *colonne = new QVBoxLayout(corps);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->setSpacing(12);
        defilement->setWidget(corps);
        corps->installEventFilter(defilement);
        // Edits a copy of the current policy, so that only the height-for-width flag changes.
        QSizePolicy politique = defilement->sizePolicy();
        politique.setHeightForWidth(true);
        defilement->setSizePolicy(politique);
        defilement->viewport()->setAutoFillBackground(false);
        // Has to follow setWidget, which turns the content's background filling on.
        corps->setAutoFillBackground(false);
        // Only the scroll area stretches; the row with the quantity and the add button sits
        // outside it and stays in view while the content scrolls.
        racine->addWidget(defilement, 1);

        auto *entete = new QHBoxLayout;
        auto *nom = Theme::texteSimple(_produit.nom, Styles::titleLarge(), corps);
        nom->setObjectName(u"nomArticle"_s);
        nom->setWordWrap(true);
        entete->addWidget(nom, 1);
        auto *prix = Theme::texteSimple(Shared::AmountText::format(_produit.prixVenteSuggere),
                                        Styles::chiffresCourant().avecCouleur(Couleurs::vert), corps);
        prix->setObjectName(u"prixArticle"_s);
        // Keeps the price whole beside a long name: the name has the stretch and wraps instead.
        prix->setMinimumWidth(prix->sizeHint().width());
        entete->addWidget(prix, 0, Qt::AlignTop);
        colonne->addLayout(entete);

        // Left empty here to hold the groups' place above the courses; construireGroupes fills it
        // and empties it again.
        _zoneGroupes = new QVBoxLayout;
        _zoneGroupes->setSpacing(12);
        colonne->addLayout(_zoneGroupes);

        colonne->addWidget(Theme::texteSimple(u"Quand le servir ?"_s, Styles::titleSmall(), corps));
        auto *moments = new Shared::FlowLayout(8, 8);
        // An exclusive group, so a second tap on the chosen course does not clear it.
        auto *groupeMoments = new QButtonGroup(this);
        // The chips are appended in the order of m, so that an index in _puceMoments is the course
        // itself; majEtat relies on it.
        for (qint64 m = 0; m <= 3; ++m) {
            auto *puce = puceChoix(libelleMoment(m), corps);
            puce->setObjectName(u"moment_"_s + QString::number(m));
            groupeMoments->addButton(puce, int(m));
            moments->addWidget(puce);
            connect(puce, &QToolButton::clicked, this, [this, m] {
                _moment = m;
                majEtat();
            });
            _puceMoments << puce;
        }
        colonne->addLayout(moments);

        _note = new Shared::AppTextField(u"Note pour la cuisine"_s, u"Sans piment, sauce à part…"_s, Shared::Icones::remarque,
                                         corps);
        _note->setObjectName(u"noteCuisine"_s);
        _note->setMaxLength(ActionsRestaurant::kNoteMax);
        colonne->addWidget(_note);

        _reglages = new QWidget(corps);
        _reglages->setObjectName(u"reglagesArticle"_s);
        auto *ligneReglage = new QHBoxLayout(_reglages);
        ligneReglage->setContentsMargins(0, 4, 0, 4);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        textes->addWidget(Theme::texteSimple(u"Pas disponible"_s, Styles::bodyLarge().avecPoids(600), _reglages));
        textes->addWidget(Theme::texteSimple(u"Caché sur tous les téléphones jusqu’à demain"_s,
                                             Styles::bodySmall().avecCouleur(Couleurs::encreLegere), _reglages));
        ligneReglage->addLayout(textes, 1);
        _interrupteur = new Interrupteur(_reglages);
        _interrupteur->setObjectName(u"interrupteurEpuise"_s);
        _interrupteur->setAccessibleName(u"Pas disponible"_s);
        // The clicked signal carries the state after the flip: true asks for the dish to be marked
        // sold out, false for the mark to be lifted.
        connect(_interrupteur, &QAbstractButton::clicked, this, [this](bool epuise) { Async::launch(marquer(epuise)); });
        ligneReglage->addWidget(_interrupteur, 0, Qt::AlignVCenter);
        // Stays hidden until rafraichir has looked at the user's role.
        _reglages->hide();
        colonne->addWidget(_reglages);
        colonne->addStretch();

        auto *bas = new QHBoxLayout;
        bas->setSpacing(8);
        _moins = boutonQuantite(u"−"_s, u"unDeMoins"_s, this);
        connect(_moins, &QToolButton::clicked, this, [this] {
            _quantite = std::max(1, _quantite - 1);
            majEtat();
        });
        _nombre = Theme::texteSimple(QString(), Styles::titleMedium(), this);
        _nombre->setObjectName(u"quantiteArticle"_s);
        _nombre->setMinimumWidth(36);
        _nombre->setAlignment(Qt::AlignCenter);
        _plus = boutonQuantite(u"+"_s, u"unDePlus"_s, this);
        connect(_plus, &QToolButton::clicked, this, [this] {
            _quantite = std::min(ActionsRestaurant::kQuantiteMax, _quantite + 1);
            majEtat();
        });
        _ajouter = new Shared::AppButton(QString(), [this] { Async::launch(ajouter()); }, Shared::AppButtonVariant::primary,
                                         this);
        _ajouter->setObjectName(u"boutonAjouterArticle"_s);
        bas->addWidget(_moins);
        bas->addWidget(_nombre);
        bas->addWidget(_plus);
        bas->addWidget(_ajouter, 1);
        racine->addLayout(bas);

        // Has to stay last: rafraichir and majEtat use the widgets created above, whose pointers
        // have no default value.
        _watcher.refresh();
    }

private:
    // The watcher's callback. Takes the option groups, the sold-out marks and the session from
    // their providers and turns them into fields and visibility. As long as the marks have no
    // value the dish counts as available.
    void rafraichir()
    {
        const auto &parProduit = _watcher(groupesParProduitProvider);
        QList<Remote::GroupeOptions> groupes = parProduit.value(_produit.id);
        const auto &epuises = _watcher(Catalogue::epuisesProvider);
        const auto &marques = epuises.valueOrNull();
        _epuise = marques && marques->contains(_produit.id);
        const auto &session = _watcher(Auth::authStateProvider);
        const auto &utilisateur = session.valueOrNull();
        const bool serveur = utilisateur && utilisateur->has_value() && (*utilisateur)->estServeur();
        _reglages->setVisible(_avecReglages && !serveur);
        // Rebuilds only on a real difference, so another change, such as a sold-out mark, leaves
        // the chips in place. A dish without groups equals the initial empty list and builds
        // nothing.
        if (groupes != _groupes) {
            _groupes = std::move(groupes);
            construireGroupes();
        }
        majEtat();
    }

    // Replaces the blocks of chips with ones for the current _groupes and carries over the choices
    // that still exist. The caller runs majEtat afterwards, since the new chips start unchecked.
    void construireGroupes()
    {
        // takeAt hands over the layout item but not its widget, so each is disposed of separately.
        while (QLayoutItem *item = _zoneGroupes->takeAt(0)) {
            if (QWidget *w = item->widget())
                w->deleteLater();
            delete item;
        }
        // Both maps point into the old blocks and must be empty before majEtat reads them again.
        _puceOptions.clear();
        _consignes.clear();
        OptionsParGroupe gardees;
        for (const auto &groupe : std::as_const(_groupes)) {
            auto *bloc = new QWidget(_zoneGroupes->parentWidget());
            bloc->setObjectName(u"groupe_"_s + groupe.id);
            auto *v = new QVBoxLayout(bloc);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(6);
            auto *titre = new QHBoxLayout;
            titre->addWidget(Theme::texteSimple(groupe.nom, Styles::titleSmall(), bloc));
            auto *consigne = Theme::texteSimple(groupe.consigne(), Styles::bodySmall(), bloc);
            consigne->setObjectName(u"consigne"_s);
            titre->addWidget(consigne);
            titre->addStretch();
            v->addLayout(titre);
            _consignes.insert(groupe.id, consigne);
            auto *puces = new Shared::FlowLayout(8, 8);
            for (const auto &option : groupe.options) {
                auto *puce = puceChoix(libelleOption(option), bloc);
                puce->setObjectName(u"option_"_s + option.id);
                // The lambda keeps copies of the identifier and the option, because the loop's
                // references would not outlive a later change of _groupes.
                const QString groupeId = groupe.id;
                connect(puce, &QToolButton::clicked, this, [this, groupeId, option] { basculer(groupeId, option); });
                puces->addWidget(puce);
                _puceOptions[groupe.id].append({option.id, puce});
            }
            v->addLayout(puces);
            _zoneGroupes->addWidget(bloc);
            // A group that changed keeps only the options it still offers.
            for (const auto &option : _choisies.value(groupe.id))
                if (std::any_of(groupe.options.cbegin(), groupe.options.cend(), [&](const auto &o) { return o.id == option.id; }))
                    gardees[groupe.id].append(option);
        }
        // Only current groups were copied, so the choices of a group that has gone disappear here.
        _choisies = std::move(gardees);
    }

    // Finds the group again by identifier, as its limits are needed and the list may have been
    // replaced; an unknown one is ignored. The majEtat at the end also corrects the chip Qt has
    // just flipped: in a full group with choixMax 2, a third chip lights up on the tap and is
    // switched off again.
    void basculer(const QString &groupeId, const Remote::OptionMenu &option)
    {
        const auto groupe = std::find_if(_groupes.cbegin(), _groupes.cend(), [&](const auto &g) { return g.id == groupeId; });
        if (groupe == _groupes.cend())
            return;
        _choisies[groupeId] = basculerOption(*groupe, _choisies.value(groupeId), option);
        majEtat();
    }

    // Brings the controls in line with the fields and can be called at any time after
    // construction. Setting a checked state here does not start the handlers again, as they listen
    // to clicked, which setChecked does not emit.
    void majEtat()
    {
        for (const auto &groupe : std::as_const(_groupes)) {
            const auto choisies = _choisies.value(groupe.id);
            // The group's instruction stays amber while its minimum is not reached: with choixMin
            // 2, at 0 and 1 chosen.
            if (auto *consigne = _consignes.value(groupe.id))
                Theme::appliquerStyle(consigne, Styles::bodySmall().avecCouleur(choisies.size() < groupe.choixMin
                                                                                    ? Couleurs::ambreFonce
                                                                                    : Couleurs::encreLegere));
            for (const auto &[optionId, puce] : _puceOptions.value(groupe.id))
                puce->setChecked(std::any_of(choisies.cbegin(), choisies.cend(),
                                             [&id = optionId](const auto &o) { return o.id == id; }));
        }
        for (int m = 0; m < _puceMoments.size(); ++m)
            _puceMoments[m]->setChecked(m == _moment);
        _interrupteur->setChecked(_epuise);
        _nombre->setText(QString::number(_quantite));
        // The limits are shown by disabling the buttons; their handlers clamp to the same range, 1
        // to kQuantiteMax.
        _moins->setEnabled(_quantite >= 2);
        _plus->setEnabled(_quantite < ActionsRestaurant::kQuantiteMax);
        const BoutonAjout bouton = boutonAjout(_produit, _groupes, _choisies, _quantite, _epuise);
        _ajouter->setText(bouton.libelle);
        // A write in progress blocks the button even when the choice is complete.
        _ajouter->setEnabled(bouton.actif && !_occupe);
    }

    // Writes the line and closes the sheet on success; on a reported error the sheet stays open
    // with its choices, so the user can try again.
    QCoro::Task<> ajouter()
    {
        const BoutonAjout bouton = boutonAjout(_produit, _groupes, _choisies, _quantite, _epuise);
        // Checked again here, before anything is written: a second tap during the write must not
        // add a second line.
        if (_occupe || !bouton.actif)
            co_return;
        // Taken before the wait, because _lifetime cannot be read once the widget is destroyed.
        const Async::StopToken stop = _lifetime.token();
        _occupe = true;
        majEtat();
        // Note, quantity and options are read before the wait, so a change made in the sheet
        // meanwhile does not alter the line being written.
        AjoutLigne ajout;
        ajout.note = _note->text();
        ajout.quantite = _quantite;
        ajout.options = optionsDeLaLigne(_groupes, _choisies);
        auto actions = _container.read(actionsRestaurantProvider);
        std::optional<QString> echec;
        try {
            auto ecriture = actions->ajouter(_commande, _produit, _moment, std::move(ajout));
            co_await std::move(ecriture);
        } catch (const Core::AppException &erreur) {
            echec = erreur.message();
        }
        // The order matters: the token is a local of the coroutine, while _ferme belongs to the
        // widget and may be read only if the widget is still there.
        if (stop.stopRequested() || _ferme)
            co_return;
        _occupe = false;
        if (echec) {
            majEtat();
            Shared::AppSnackbar::error(this, *echec);
            co_return;
        }
        // Set before closing, so that a marquer still waiting stops at its own check.
        _ferme = true;
        _dialogue.fermerAvec(true);
    }

    // Does not touch _epuise, which only rafraichir sets from the provider. If the write fails for
    // a dish on sale, the tap has already turned the switch on, _epuise is still false, and
    // majEtat turns it off again before the error shows.
    QCoro::Task<> marquer(bool epuise)
    {
        const QString id = _produit.id;
        auto actions = _container.read(actionsRestaurantProvider);
        const Async::StopToken stop = _lifetime.token();
        std::optional<QString> echec;
        try {
            auto ecriture = actions->epuise(id, epuise);
            co_await std::move(ecriture);
        } catch (const Core::AppException &erreur) {
            echec = erreur.message();
        }
        if (stop.stopRequested() || _ferme)
            co_return;
        // The switch shows the stored mark, whatever was tapped.
        majEtat();
        if (echec)
            Shared::AppSnackbar::error(this, *echec);
    }

    // References, not copies: the dialog and the container must outlive this widget.
    Shared::Dialogue &_dialogue;
    State::ProviderContainer &_container;
    CommandeAvecLignes _commande;
    Local::LocalProduit _produit;
    qint64 _moment;
    bool _avecReglages;
    int _quantite = 1;
    bool _epuise = false;
    // True from the start of ajouter's write until its result is handled; marquer neither sets nor
    // tests it.
    bool _occupe = false;
    bool _ferme = false;
    QList<Remote::GroupeOptions> _groupes;
    // Holds choices for current groups only, as construireGroupes filters it at each rebuild.
    OptionsParGroupe _choisies;
    QVBoxLayout *_zoneGroupes;
    // By group identifier, the option identifier and its chip, in the group's order.
    QHash<QString, QList<std::pair<QString, QToolButton *>>> _puceOptions;
    QHash<QString, QLabel *> _consignes;
    QList<QToolButton *> _puceMoments;
    Shared::AppTextField *_note;
    QWidget *_reglages;
    Interrupteur *_interrupteur;
    QToolButton *_moins;
    QLabel *_nombre;
    QToolButton *_plus;
    Shared::AppButton *_ajouter;
    // Members are destroyed in reverse order, so _lifetime and _watcher go before the fields that
    // their coroutines and callback use; keep them last.
    Ui::Watcher _watcher;
    Async::Lifetime _lifetime;
};

} // namespace

// The order and the dish are taken by value, so they live in the coroutine's frame until the sheet
// closes; the builder below can therefore capture them by reference.
QCoro::Task<void> ouvrirChoixArticle(State::ProviderContainer &container, QWidget *contexte, CommandeAvecLignes commande,
                                     Local::LocalProduit produit, qint64 moment, bool avecReglages)
{
    Shared::OptionsFeuille options;
    options.backgroundColor = QColor::fromRgba(Couleurs::blanc);
    options.isScrollControlled = true;
    auto feuille = Shared::afficherFeuille(
        [&](Shared::Dialogue &d) {
            return new ChoixArticle(d, container, commande, produit, moment, avecReglages, contexte);
        },
        contexte, options);
    co_await std::move(feuille);
}

} // namespace Kovalu::Restaurant
