/*
 * Draws the category chips, the row of a stored cash-out, and the entry sheet that joins an
 * amount, an optional category and a reason. A tap on a chip only announces the wish: the sheet
 * receives it, works out the reason to propose, then sets the selection back on the chips, which
 * repaint. Saving checks the fields, hands them to the session notifier in a coroutine, and closes
 * the sheet only on success. That coroutine can outlast the sheet, so after its wait it checks a
 * stop token before it touches the sheet again.
 */
#include "features/sessions/sorties/sortie_sheet.h"

#include "core/utils/dates_fr.h"
#include "features/sessions/sessions.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QTime>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

namespace {

// One category chip: its icon (filled and green when chosen) and its label.
class Puce : public QWidget {
public:
    Puce(const CategorieDepense &categorie, std::function<void()> appui, QWidget *parent)
        : QWidget(parent), _appui(std::move(appui)),
          _icone(new Shared::Icone(iconeCategorie(&categorie), 18, Theme::couleur(Theme::Couleurs::encreDouce), false, this))
    {
        // The name has two readers: the style sheet's selector in setChoisie and the search in
        // majPuces. It must be set before the setChoisie call that ends this constructor.
        setObjectName(u"categorie-"_s + categorie.code);
        // A direct subclass of QWidget does not paint a style sheet's background and border
        // without this attribute.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        if (categorie.aide)
            setToolTip(*categorie.aide);
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(10, 6, 12, 6);
        ligne->setSpacing(6);
        ligne->addWidget(_icone);
        // Whole on one line: the row scrolls rather than squeeze a chip into "Sala…".
        auto *libelle = Theme::paragraphe(categorie.libelle, this, 13, Theme::Couleurs::encre, QFont::Medium);
        libelle->setWordWrap(false);
        ligne->addWidget(libelle);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setChoisie(false);
    }

    void setChoisie(bool choisie)
    {
        _choisie = choisie;
        _icone->setCouleur(Theme::couleur(choisie ? Theme::Couleurs::vert : Theme::Couleurs::encreDouce));
        // The selector carries the chip's own name, so the border and background stay off the icon
        // and label inside it.
        setStyleSheet(u"QWidget#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }"_s.arg(
            objectName(), Theme::couleur(choisie ? Theme::Couleurs::vertPale : Theme::Couleurs::blanc).name(),
            Theme::couleur(choisie ? Theme::Couleurs::vert : Theme::Couleurs::bordure).name()));
    }
    bool choisie() const { return _choisie; }

protected:
    // Taken here: a press left to the sheet would be read as a tap beside it.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    // The tap counts on release and only inside the chip, so sliding off before letting go cancels
    // it.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            _appui();
    }

private:
    std::function<void()> _appui;
    Shared::Icone *_icone;
    bool _choisie = false;
};

} // namespace

char16_t iconeCategorie(const CategorieDepense *categorie)
{
    if (!categorie)
        return Shared::Icones::especes;
    // Keyed by the category's code, so a category added to the table needs an entry here too;
    // until then it shows the generic cash-out icon.
    static const QHash<QString, char16_t> icones{
        {u"LOYER"_s, Shared::Icones::accueil},          {u"ELECTRICITE"_s, Shared::Icones::lampeAllumee},
        {u"EAU"_s, Shared::Icones::seau},               {u"TRANSPORT"_s, Shared::Icones::livraison},
        {u"SALAIRE"_s, Shared::Icones::portefeuille},   {u"TELEPHONE"_s, Shared::Icones::telephone},
        {u"ENTRETIEN"_s, Shared::Icones::quincaillerie}, {u"FOURNITURES"_s, Shared::Icones::panierCourses},
        {u"IMPOTS"_s, Shared::Icones::document},        {u"BANQUE"_s, Shared::Icones::livreComptes},
        {u"PUBLICITE"_s, Shared::Icones::annonce},      {u"RETRAIT_PATRON"_s, Shared::Icones::epingleMaison},
        {u"AUTRE"_s, Shared::Icones::etiquette}};
    return icones.value(categorie->code, Shared::Icones::especes);
}

ChoixCategorieDepense::ChoixCategorieDepense(QWidget *parent)
    : QWidget(parent), _aide(Theme::paragraphe(QString(), this, 12, Theme::Couleurs::encreDouce))
{
    setObjectName(u"ChoixCategorieDepense"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(6);
    auto *defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *rangee = new QWidget(defilement);
    auto *ligne = new QHBoxLayout(rangee);
    ligne->setContentsMargins(0, 0, 0, 4);
    ligne->setSpacing(8);
    for (const CategorieDepense &c : CategorieDepense::toutes()) {
        // The address is that of the entry in the static table, not of a loop copy, so the chip
        // may hold it as long as it lives. The lambda reads `_choisie` at the time of the tap:
        // with Eau chosen, a tap on Eau emits nullptr and a tap on Loyer emits Loyer. The
        // selection itself changes only when the receiver calls setChoisie.
        const CategorieDepense *categorie = &c;
        ligne->addWidget(new Puce(c, [this, categorie] { emit choix(_choisie == categorie ? nullptr : categorie); }, rangee));
    }
    ligne->addStretch();
    defilement->setWidget(rangee);
    rangee->setAutoFillBackground(false);
    defilement->viewport()->setAutoFillBackground(false);
    defilement->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    // The chips' height and, under them, the horizontal scroll bar of a desktop window.
    defilement->setFixedHeight(rangee->sizeHint().height() + defilement->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    colonne->addWidget(defilement);
    _aide->setObjectName(u"aideCategorie"_s);
    colonne->addWidget(_aide);
    // Run once with nothing chosen, so that the empty hint starts hidden.
    majPuces();
}

// Emits nothing, so the receiver of `choix` can call it from its slot without starting a loop.
void ChoixCategorieDepense::setChoisie(const CategorieDepense *categorie)
{
    _choisie = categorie;
    majPuces();
}

void ChoixCategorieDepense::majPuces()
{
    // The cast below rests on the name alone: no child other than a chip may take a name starting
    // with "categorie-". The hint's name, "aideCategorie", does not match the anchored pattern.
    for (auto *puce : findChildren<QWidget *>(QRegularExpression(u"^categorie-"_s))) {
        auto *p = static_cast<Puce *>(puce);
        p->setChoisie(_choisie && p->objectName() == u"categorie-"_s + _choisie->code);
    }
    const bool avecAide = _choisie && _choisie->aide;
    _aide->setText(avecAide ? *_choisie->aide : QString());
    _aide->setVisible(avecAide);
}

DepenseTile::DepenseTile(const Local::LocalDepense &depense, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"DepenseTile"_s);
    // Null both for a cash-out without a category and for a code the table does not know; the two
    // are then shown alike, with the reason as title.
    const CategorieDepense *categorie = CategorieDepense::depuisCode(depense.categorie);
    const QString motif = depense.motif.trimmed();
    const QString heure = Core::dateFr(depense.dateTransaction, Core::FormatDate::Heure);
    QString sousTitre = heure;
    // The reason joins the time only when it adds something. For the category Transport, the
    // reason "Taxi" gives the time followed by " · Taxi", while "Transport" gives the time alone.
    // Without a category the reason is already the title and is not repeated.
    if (categorie && !motif.isEmpty() && motif != categorie->libelle)
        sousTitre += u" · "_s + motif;
    _icone = iconeCategorie(categorie);

    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(16, 10, 16, 10);
    ligne->setSpacing(12);
    ligne->addWidget(new Shared::Icone(_icone, 24, Theme::couleur(Theme::Couleurs::encreDouce), false, this));
    auto *textes = new QVBoxLayout;
    textes->setSpacing(2);
    _titre = Theme::paragraphe(categorie ? categorie->libelle : motif, this, 14, Theme::Couleurs::encre, QFont::Medium);
    _titre->setObjectName(u"titre"_s);
    _titre->setWordWrap(false);
    _sousTitre = Theme::paragraphe(sousTitre, this, 12, Theme::Couleurs::encreDouce);
    _sousTitre->setObjectName(u"sousTitre"_s);
    _sousTitre->setWordWrap(false);
    // One line each, cut by the row's width.
    for (QLabel *l : {_titre, _sousTitre})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textes->addWidget(_titre);
    textes->addWidget(_sousTitre);
    ligne->addLayout(textes, 1);
    auto *montant = Theme::paragraphe(Shared::AmountText::texteEcran(depense.montant, true), this, 14,
                                      Theme::Couleurs::encre, QFont::DemiBold);
    montant->setObjectName(u"montant"_s);
    ligne->addWidget(montant);
}

QString DepenseTile::titre() const
{
    return _titre->text();
}

QString DepenseTile::sousTitre() const
{
    return _sousTitre->text();
}

char16_t DepenseTile::icone() const
{
    return _icone;
}

SortieSheet::SortieSheet(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *ecran)
    : QWidget(nullptr), _container(container), _dialogue(dialogue), _ecran(ecran),
      _montant(new Shared::MontantField(u"0"_s, this)), _choix(new ChoixCategorieDepense(this)),
      _motif(new QLineEdit(this)), _erreur(Theme::paragraphe(QString(), this, 13, Theme::Couleurs::erreur)),
      _enregistrer(new Shared::AppButton(u"Enregistrer la sortie"_s, {}, Shared::AppButtonVariant::primary, this))
{
    setObjectName(u"SortieSheet"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(10);
    auto *titre = new QLabel(u"Sortie d'argent"_s, this);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge());
    colonne->addWidget(titre);
    auto *explication = Theme::paragraphe(u"Argent pris dans le tiroir : dépense, transport, retrait du patron… Il sera "
                                          "déduit du montant attendu à la fermeture."_s,
                                          this);
    colonne->addWidget(explication);
    // Each section stands apart from the one above it.
    constexpr int kEntreSections = 8;
    colonne->addSpacing(kEntreSections);
    colonne->addWidget(Theme::paragraphe(u"Montant sorti"_s, this, 13, Theme::Couleurs::encre, QFont::DemiBold));
    _montant->setObjectName(u"montantSortie"_s);
    _montant->setAutofocus(true);
    colonne->addWidget(_montant);
    colonne->addSpacing(kEntreSections);
    colonne->addWidget(
        Theme::paragraphe(u"De quoi s'agit-il ? (facultatif)"_s, this, 13, Theme::Couleurs::encre, QFont::DemiBold));
    colonne->addWidget(_choix);
    colonne->addSpacing(kEntreSections);
    colonne->addWidget(Theme::paragraphe(u"Pour quoi ?"_s, this, 13, Theme::Couleurs::encre, QFont::DemiBold));
    _motif->setObjectName(u"motifSortie"_s);
    _motif->setPlaceholderText(u"Ex. sachets, transport, retrait du patron"_s);
    _motif->setMaxLength(255);
    _motif->setMinimumHeight(48);
    colonne->addWidget(_motif);
    _erreur->setObjectName(u"erreurSortie"_s);
    _erreur->hide();
    colonne->addWidget(_erreur);
    _enregistrer->setObjectName(u"enregistrerSortie"_s);
    _enregistrer->setFullWidth(true);
    _enregistrer->setIcone(Shared::Icones::especes);
    // `_occupe` stops a second press from launching a second save while the first one waits. The
    // coroutine gets the sheet as a plain pointer, with the token of `_lifetime` to tell it
    // whether that pointer may still be used.
    _enregistrer->setAction([this] {
        if (!_occupe)
            Async::launch(enregistrer(this, _lifetime.token()));
    });
    colonne->addSpacing(4);
    colonne->addWidget(_enregistrer);
    connect(_choix, &ChoixCategorieDepense::choix, this, &SortieSheet::choisirCategorie);
    // Typing on after the label a chip wrote starts a word of its own: "Transport Taxi", never
    // "TransportTaxi".
    connect(_motif, &QLineEdit::textEdited, this, [this](const QString &texte) {
        // `textEdited` fires for the user's edits and not for setText, so the rewrite below does
        // not call this slot again. The exchange keeps the text before the edit, which must be
        // exactly the chosen label for a space to be added. With "Transport" in the field, typing
        // T gives "TransportT", whose character at index 9 is no space, and the field becomes
        // "Transport T". A typed space, a deletion or an edit inside the label is left alone.
        const QString avant = std::exchange(_motifAvant, texte);
        const QString ecrit = _choix->choisie() ? _choix->choisie()->libelle : QString();
        if (ecrit.isEmpty() || avant != ecrit || texte.size() <= ecrit.size() || !texte.startsWith(ecrit)
            || texte.at(ecrit.size()).isSpace())
            return;
        // Updated along with the field: the next edit is compared with the rewritten text, not
        // with what the user's key produced.
        _motifAvant = ecrit + u' ' + texte.mid(ecrit.size());
        _motif->setText(_motifAvant);
    });
}

void SortieSheet::choisirCategorie(const CategorieDepense *categorie)
{
    // Must come before setChoisie, since it needs the previous category to tell a label written by
    // a chip from the seller's own words.
    const std::optional<QString> propose = motifPropose(_choix->choisie(), _motif->text(), categorie);
    _choix->setChoisie(categorie);
    if (propose)
        _motif->setText(*propose);
    // setText does not pass through the `textEdited` slot, so the remembered text is brought up to
    // date here. Without this, the first letter typed after a chip's label would be compared with
    // an older reason and get no space.
    _motifAvant = _motif->text();
}

// An empty text hides the line. The dialogue is adjusted after the visibility has changed, because
// the line's height is part of the content.
void SortieSheet::montrerErreur(const QString &texte)
{
    _erreur->setText(texte);
    _erreur->setVisible(!texte.isEmpty());
    _dialogue.ajuster();
}

// Static, with the sheet passed by pointer, so that each use of the sheet is visible as `moi->`
// and can be checked against the wait below.
QCoro::Task<void> SortieSheet::enregistrer(SortieSheet *moi, Async::StopToken stop)
{
    const double montant = moi->_montant->text().toDouble();
    // An empty or unreadable amount converts to 0 and is refused here; writing the test as a
    // negation refuses NaN as well.
    if (!(montant > 0)) {
        moi->montrerErreur(u"Saisissez le montant sorti de la caisse."_s);
        co_return;
    }
    if (moi->_motif->text().trimmed().isEmpty()) {
        moi->montrerErreur(u"Dites à quoi a servi cet argent."_s);
        co_return;
    }
    // Set before the wait, so a press during it finds the sheet busy. The early returns above come
    // before this point and leave the button usable.
    moi->_occupe = true;
    moi->_enregistrer->setLoading(true);
    moi->montrerErreur(QString());
    const std::optional<QString> categorie =
        moi->_choix->choisie() ? std::optional(moi->_choix->choisie()->code) : std::nullopt;
    // Copied out of the sheet because the message is shown after the sheet has closed; the
    // QPointer becomes null if the screen is destroyed meanwhile.
    QPointer<QWidget> ecran = moi->_ecran;
    bool enregistree = false;
    // The message for a save that returns false; the catch-all below replaces it when the save
    // throws.
    QString echec = u"La sortie n'a pas pu être enregistrée. Réessayez."_s;
    try {
        auto &notifier = moi->_container.read(sessionNotifierProvider.notifier());
        auto enregistrement = notifier.enregistrerSortie(moi->_motif->text(), categorie, montant);
        enregistree = co_await std::move(enregistrement);
    } catch (const Async::Cancelled &) {
        // Passed on before the catch-all can take it, so a cancellation is not shown as a failed
        // save.
        throw;
    } catch (...) {
        // The local store failed: what was typed stays for another try.
        echec = u"La sortie n'a pas été enregistrée sur ce téléphone. Réessayez."_s;
    }
    // Comes before any use of `moi` after the wait, as the sheet may no longer exist. Up to here
    // only local variables are written.
    if (stop.stopRequested())
        co_return;
    if (enregistree) {
        // The sheet closes with true as its result; what follows uses only the locals `ecran` and
        // `montant`, not the sheet.
        moi->_dialogue.fermerAvec(true);
        if (ecran)
            Shared::AppSnackbar::success(ecran, Shared::AmountText::format(montant) + u" sortis de la caisse"_s);
        co_return;
    }
    // Only a failed save gets here: the button works again and the amount, category and reason
    // stay as entered.
    moi->_occupe = false;
    moi->_enregistrer->setLoading(false);
    moi->montrerErreur(echec);
}

QCoro::Task<void> ouvrirSortie(State::ProviderContainer &container, QWidget *ecran)
{
    // The container is captured by reference and ends up in the sheet as a reference too, so it
    // must outlive the sheet.
    Shared::ConstructeurContenu constructeur = [&container, ecran](Shared::Dialogue &d) {
        return new SortieSheet(container, d, ecran);
    };
    // Sized to its content, past the usual share of the window a sheet may take.
    const Shared::OptionsFeuille options{.isScrollControlled = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), ecran, options);
    co_await std::move(feuille);
}

} // namespace Kovalu::Sessions

#include "moc_sortie_sheet.cpp"
