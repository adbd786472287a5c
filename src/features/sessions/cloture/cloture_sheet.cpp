/*
 * Builds the till-closing sheet, the note counter opened from it and the report dialog that
 * follows a close. The counted amount sits in the sheet's field, typed there or written by the
 * counter, whose total comes back as its dialog's result. The close then reads that field, holds
 * the sheet open through `_occupe`, awaits the session notifier and ends in a report, a notice
 * that the till was already closed, or an error on the sheet. Its coroutines may resume after the
 * sheet is gone, so they consult their stop token before touching it again.
 */
#include "features/sessions/cloture/cloture_sheet.h"

#include "features/sessions/rapport/rapport_cloture.h"
#include "features/sessions/sessions.h"
#include "framework/async/task.h"
#include "shared/amount_text.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/dialogue.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace Kovalu::Sessions {

namespace {

// "10 000 F", its spaces no-break ones.
QString montantCoupure(double montant)
{
    return Shared::AmountText::format(montant, true);
}

// The button's text is one glyph of the icon font, which tells a screen reader nothing, so the
// tooltip serves as accessible name too. `nom` must hold the denomination, since the counter finds
// its buttons again by object name.
QPushButton *boutonCompte(const QString &nom, char16_t icone, const QString &infobulle, QWidget *parent)
{
    auto *bouton = new QPushButton(QString(QChar(icone)), parent);
    bouton->setObjectName(nom);
    bouton->setToolTip(infobulle);
    bouton->setAccessibleName(infobulle);
    bouton->setFont(Theme::iconFont(18));
    bouton->setFixedSize(36, 36);
    bouton->setCursor(Qt::PointingHandCursor);
    // A radius of 18 on a 36 pixel square gives a circle. The adjacent literals join before `_s`
    // applies, so the one `arg` call fills %1 to %3 across both rules.
    bouton->setStyleSheet(u"QPushButton { border: 1px solid %1; border-radius: 18px; color: %2; background: white; }"
                          "QPushButton:disabled { color: %3; }"_s.arg(Theme::couleur(Theme::Couleurs::bordure).name(),
                                                                     Theme::couleur(Theme::Couleurs::encre).name(),
                                                                     Theme::couleur(Theme::Couleurs::encreEteinte).name()));
    return bouton;
}

} // namespace

// Row i of the grid, `_nombres[i]` and `kCoupures[i]` stand for the same denomination throughout.
// `dialogue` is captured by reference for the total button, so it must outlive this widget.
CompteurBillets::CompteurBillets(Shared::Dialogue &dialogue, QWidget *parent)
    : QWidget(parent), _total(new QPushButton(this))
{
    setObjectName(u"CompteurBillets"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(10);
    auto *titre = new QLabel(u"Compter le tiroir"_s, this);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge());
    colonne->addWidget(titre);

    auto *defilement = new QScrollArea(this);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    auto *lignes = new QWidget(defilement);
    auto *grille = new QGridLayout(lignes);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(6);
    for (size_t i = 0; i < kCoupures.size(); ++i) {
        const int coupure = kCoupures[i];
        const int ligne = int(i);
        grille->addWidget(Theme::paragraphe(montantCoupure(coupure), lignes, 14, Theme::Couleurs::encre, QFont::Medium),
                          ligne, 0);
        auto *moins = boutonCompte(u"moins-%1"_s.arg(coupure), Shared::Icones::retirer, u"Moins"_s, lignes);
        auto *nombre = Theme::paragraphe(u"0"_s, lignes, 15, Theme::Couleurs::encre, QFont::DemiBold);
        nombre->setObjectName(u"nombre-%1"_s.arg(coupure));
        nombre->setAlignment(Qt::AlignCenter);
        nombre->setMinimumWidth(32);
        auto *plus = boutonCompte(u"plus-%1"_s.arg(coupure), Shared::Icones::ajouter, u"Plus"_s, lignes);
        auto *sousTotal = Theme::paragraphe(montantCoupure(0), lignes, 13, Theme::Couleurs::encreDouce);
        sousTotal->setObjectName(u"sousTotal-%1"_s.arg(coupure));
        sousTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grille->addWidget(moins, ligne, 1);
        grille->addWidget(nombre, ligne, 2);
        grille->addWidget(plus, ligne, 3);
        grille->addWidget(sousTotal, ligne, 4);
        // `i` is captured by value so that each row keeps its own index once the loop has ended.
        // The floor at 0 keeps a count from going negative even if the click comes while the
        // button should be disabled.
        connect(moins, &QPushButton::clicked, this, [this, i] {
            _nombres[i] = std::max(0, _nombres[i] - 1);
            maj();
        });
        connect(plus, &QPushButton::clicked, this, [this, i] {
            ++_nombres[i];
            maj();
        });
    }
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(4, 1);
    defilement->setWidget(lignes);
    // Measured once the rows exist. Ten rows of at least 36 pixels and nine gaps of 6 make 414 or
    // more, so the minimum is 360 here and the remaining rows scroll unless the sheet grants more
    // height.
    defilement->setMinimumHeight(std::min(lignes->sizeHint().height(), 360));
    colonne->addWidget(defilement, 1);

    _total->setObjectName(u"totalCompte"_s);
    _total->setMinimumHeight(52);
    _total->setCursor(Qt::PointingHandCursor);
    _total->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; border-radius: 12px; font-weight: 600; }"_s
                              .arg(Theme::couleur(Theme::Couleurs::vert).name()));
    // The total is computed at the click, not captured, and becomes the dialog's result, which
    // `compterBilletsEtPieces` converts back to a double.
    connect(_total, &QPushButton::clicked, this, [this, &dialogue] { dialogue.fermerAvec(total()); });
    colonne->addWidget(_total);
    // Runs last because it looks up the buttons and labels by name: they must all exist. It
    // disables each "Moins" at the start and writes the first total.
    maj();
}

double CompteurBillets::total() const
{
    // Two notes of 10000, one of 500 and three coins of 25 give 20000 + 500 + 75 = 20575.
    double somme = 0;
    for (size_t i = 0; i < kCoupures.size(); ++i)
        somme += double(kCoupures[i]) * _nombres[i];
    return somme;
}

// Matches the whole object name, so 50 does not find the button of 500. A value absent from
// `kCoupures` gives null.
QPushButton *CompteurBillets::moins(int coupure) const
{
    return findChild<QPushButton *>(u"moins-%1"_s.arg(coupure));
}

QPushButton *CompteurBillets::plus(int coupure) const
{
    return findChild<QPushButton *>(u"plus-%1"_s.arg(coupure));
}

// Rewrites every row from `_nombres`, the only place the counts are kept; any change to a count
// must be followed by this call. The lookups are used unchecked, so the names here and in the
// constructor have to change together.
void CompteurBillets::maj()
{
    for (size_t i = 0; i < kCoupures.size(); ++i) {
        const int coupure = kCoupures[i];
        moins(coupure)->setEnabled(_nombres[i] >= 1);
        findChild<QLabel *>(u"nombre-%1"_s.arg(coupure))->setText(QString::number(_nombres[i]));
        // The product is made in double: 300000 notes of 10000 would come to 3000000000, past the
        // range of a 32-bit int.
        findChild<QLabel *>(u"sousTotal-%1"_s.arg(coupure))->setText(montantCoupure(double(coupure) * _nombres[i]));
    }
    _total->setText(u"Total : "_s + Shared::AmountText::texteEcran(total(), true));
}

QCoro::Task<std::optional<double>> compterBilletsEtPieces(QWidget *contexte)
{
    Shared::ConstructeurContenu constructeur = [](Shared::Dialogue &d) { return new CompteurBillets(d); };
    // Sized to its rows, past the usual share of the window a sheet may take; they scroll beyond it.
    const Shared::OptionsFeuille options{.isScrollControlled = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), contexte, options);
    const std::optional<QVariant> resultat = co_await std::move(feuille);
    if (!resultat)
        co_return std::nullopt;
    // A total of 0 is still a result: it differs from a dismissed sheet, which returned none
    // above.
    co_return resultat->toDouble();
}

// Created without a parent, as the dialog's content. `ecran` is the page behind, kept apart from
// the sheet because messages and the report are shown over it once the sheet has closed.
ClotureSheet::ClotureSheet(State::ProviderContainer &container, Shared::Dialogue &dialogue, QWidget *ecran)
    : QWidget(nullptr), _container(container), _dialogue(dialogue), _ecran(ecran),
      _montant(new Shared::MontantField(u"0"_s, this)), _compter(new QPushButton(u"Compter billet par billet"_s, this)),
      _erreur(Theme::paragraphe(QString(), this, 13, Theme::Couleurs::erreur)),
      _fermer(new Shared::AppButton(u"Fermer la caisse"_s, {}, Shared::AppButtonVariant::primary, this))
{
    setObjectName(u"ClotureSheet"_s);
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(20, 8, 20, 20);
    colonne->setSpacing(10);
    auto *titre = new QLabel(u"Fermer la caisse"_s, this);
    Theme::appliquerStyle(titre, Theme::Styles::titleLarge());
    colonne->addWidget(titre);
    colonne->addWidget(
        Theme::paragraphe(u"Espèces comptées dans le tiroir"_s, this, 13, Theme::Couleurs::encre, QFont::DemiBold));
    _montant->setObjectName(u"montantCompte"_s);
    _montant->setAutofocus(true);
    colonne->addWidget(_montant);
    _compter->setObjectName(u"compterBillets"_s);
    _compter->setFlat(true);
    _compter->setCursor(Qt::PointingHandCursor);
    _compter->setStyleSheet(u"QPushButton { color: %1; border: none; text-align: left; font-weight: 600; }"_s.arg(
        Theme::couleur(Theme::Couleurs::vert).name()));
    connect(_compter, &QPushButton::clicked, this, [this] { Async::launch(compter(this, _lifetime.token())); });
    colonne->addWidget(_compter, 0, Qt::AlignLeft);
    _erreur->setObjectName(u"erreurCloture"_s);
    _erreur->hide();
    colonne->addWidget(_erreur);
    _fermer->setObjectName(u"fermerCaisse"_s);
    _fermer->setFullWidth(true);
    _fermer->setIcone(Shared::Icones::cadenas);
    // The guard drops a second tap during a close. It holds because a QCoro task starts at once:
    // `cloturer` sets `_occupe` before its first await hands control back to the event loop.
    _fermer->setAction([this] {
        if (!_occupe)
            Async::launch(cloturer(this, _lifetime.token()));
    });
    colonne->addSpacing(4);
    colonne->addWidget(_fermer);
    // Filtering the dialog's own events is what lets `eventFilter` hold back a dismissal while a
    // close is running.
    _dialogue.installEventFilter(this);
}

// Returning true swallows the event before the dialog sees it. Outside a close, or for another
// object, everything goes on to the base class.
bool ClotureSheet::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == &_dialogue && _occupe) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        // Press and release are both swallowed, so that neither half of a tap reaches the dialog.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            return true;
    }
    return QWidget::eventFilter(objet, event);
}

// An empty text hides the label, so clearing an error and showing one take the same path. The
// dialog is adjusted afterwards because the label takes up height only while visible.
void ClotureSheet::montrerErreur(const QString &texte)
{
    _erreur->setText(texte);
    _erreur->setVisible(!texte.isEmpty());
    _dialogue.ajuster();
}

// The flag, the button's spinner and the window's close button change together; the close button
// is looked up on each call and may be absent.
void ClotureSheet::setOccupe(bool occupe)
{
    _occupe = occupe;
    _fermer->setLoading(occupe);
    // The desktop window's own close button.
    if (auto *croix = _dialogue.findChild<QToolButton *>(u"fermer"_s))
        croix->setEnabled(!occupe);
}

// Static, with the sheet passed as a pointer, so the body must check `stop` after the await before
// using `moi`. A dismissed counter leaves the amount already typed as it was.
QCoro::Task<void> ClotureSheet::compter(ClotureSheet *moi, Async::StopToken stop)
{
    auto comptage = compterBilletsEtPieces(moi);
    const std::optional<double> total = co_await std::move(comptage);
    if (stop.stopRequested() || !total)
        co_return;
    // Goes through an integer because `QString::number` on a double keeps six significant digits:
    // 1000000 would be written "1e+06".
    moi->_montant->setText(QString::number(qint64(*total)));
}

// An unreadable amount returns before the busy state is set, so there is nothing to undo. After
// that, the two endings that close the sheet leave it busy, and only the error ending frees it for
// another try.
QCoro::Task<void> ClotureSheet::cloturer(ClotureSheet *moi, Async::StopToken stop)
{
    bool lisible = false;
    const double montant = moi->_montant->text().trimmed().toDouble(&lisible);
    if (!lisible) {
        moi->montrerErreur(u"Saisissez le montant compté dans la caisse."_s);
        co_return;
    }
    // The page can be destroyed during the await; the `QPointer` then turns null and the messages
    // are skipped.
    QPointer<QWidget> ecran = moi->_ecran;
    moi->setOccupe(true);
    moi->montrerErreur(QString());
    auto &notifier = moi->_container.read(sessionNotifierProvider.notifier());
    std::optional<Models::SessionResumeModel> resume;
    std::optional<QString> echec;
    try {
        auto fermeture = notifier.fermer(montant);
        resume = co_await std::move(fermeture);
    } catch (const Async::Cancelled &) {
        // A cancellation is passed on, so that it does not become a failure message through the
        // handler below.
        throw;
    } catch (...) {
        // The local store failed: the session stays open, the amount typed stays.
        echec = u"La caisse n'a pas pu être fermée sur ce téléphone. Réessayez."_s;
    }
    // No exception and no summary, but a till found closed elsewhere: this is not an error to
    // retry, so the sheet closes with false and the page gives the notice.
    if (!echec && !resume && notifier.fermeeAilleurs()) {
        const QString message = notifier.erreur().value_or(u"Caisse déjà fermée."_s);
        if (!stop.stopRequested())
            moi->_dialogue.fermerAvec(false);
        if (ecran)
            Shared::AppSnackbar::info(ecran, message);
        co_return;
    }
    if (resume) {
        // Copied before the sheet closes. The report depends on the page alone, so it is shown
        // even when the sheet went away during the await.
        const std::optional<SessionRapport> rapport = notifier.dernierRapport();
        if (!stop.stopRequested())
            moi->_dialogue.fermerAvec(true);
        if (ecran)
            Async::launch(afficherRapportCloture(ecran, *resume, rapport));
        co_return;
    }
    if (stop.stopRequested())
        co_return;
    moi->setOccupe(false);
    // The local failure comes first, then the notifier's own message, then the general wording.
    moi->montrerErreur(echec.value_or(notifier.erreur().value_or(u"La caisse n'a pas pu être fermée. Réessayez."_s)));
}

QCoro::Task<void> ouvrirCloture(State::ProviderContainer &container, QWidget *ecran)
{
    // `container` is captured by reference and the sheet keeps that reference, so it must outlive
    // both.
    Shared::ConstructeurContenu constructeur = [&container, ecran](Shared::Dialogue &d) {
        return new ClotureSheet(container, d, ecran);
    };
    const Shared::OptionsFeuille options{.isScrollControlled = true};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), ecran, options);
    co_await std::move(feuille);
}

// The summary and report are taken by value: the task is launched on its own, and references would
// dangle once `cloturer` returns.
QCoro::Task<void> afficherRapportCloture(QWidget *contexte, Models::SessionResumeModel resume,
                                         std::optional<SessionRapport> rapport)
{
    const RapportCloture contenu = RapportCloture::depuisServeur(resume, rapport);
    Shared::ConstructeurContenu constructeur = [contenu](Shared::Dialogue &d) {
        d.setLargeurs(340, 380);
        d.setMargesFenetre(20, 24);
        d.setHauteurMaxRelative(0.92);
        d.carte()->setFond(Qt::transparent);
        auto *page = new QWidget;
        page->setObjectName(u"RapportClotureDialog"_s);
        auto *colonne = new QVBoxLayout(page);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->setSpacing(12);
        auto *tete = new QHBoxLayout;
        tete->addStretch();
        tete->addWidget(new Shared::Icone(Shared::Icones::cadenas, 22, Qt::white, true, page));
        auto *titre = Theme::paragraphe(u"Caisse fermée"_s, page, 20, Theme::Couleurs::blanc, QFont::Bold);
        titre->setObjectName(u"titreRapport"_s);
        tete->addWidget(titre);
        tete->addStretch();
        colonne->addLayout(tete);
        auto *defilement = new QScrollArea(page);
        defilement->setFrameShape(QFrame::NoFrame);
        defilement->setWidgetResizable(true);
        defilement->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
        auto *vue = new VueRapportCloture(contenu, defilement);
        defilement->setWidget(vue);
        // A report 300 high asks for 300 and shows whole; one 900 high asks for 420 and scrolls.
        defilement->setMinimumHeight(std::min(vue->sizeHint().height(), 420));
        colonne->addWidget(defilement, 1);
        auto *terminer = new QPushButton(u"Terminer"_s, page);
        terminer->setObjectName(u"terminer"_s);
        terminer->setFixedHeight(52);
        terminer->setCursor(Qt::PointingHandCursor);
        terminer->setStyleSheet(u"QPushButton { background: %1; color: white; border: none; border-radius: 12px; font-weight: 600; }"_s
                                    .arg(Theme::couleur(Theme::Couleurs::vertFonce).name()));
        QObject::connect(terminer, &QPushButton::clicked, &d, [&d] { d.fermerAvec(true); });
        colonne->addWidget(terminer);
        return page;
    };
    // The dialog has no card of its own: the usual veil, made dense, keeps the page behind from
    // showing around the ticket, and carries the white title.
    QColor voile = Theme::couleur(Theme::Couleurs::voile);
    voile.setAlpha(235);
    // With the barrier not dismissible, a tap beside the ticket does not lose the report. An alpha
    // of 235 out of 255 is about 92 % opaque.
    const Shared::OptionsDialogue options{.barrierColor = voile, .barrierDismissible = false};
    auto dialogue = Shared::afficherDialogue(contexte, std::move(constructeur), options);
    co_await std::move(dialogue);
}

} // namespace Kovalu::Sessions

#include "moc_cloture_sheet.cpp"
