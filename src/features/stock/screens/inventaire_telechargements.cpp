/*
 * Offers the documents of an inventory or of the stock and produces the one chosen. Each public
 * opener fills a list of choices, every one with an action that returns a task, and hands it to
 * executer(), which shows the list, runs the action picked and reports a failure. PDF actions go
 * through contenu() and montrer() to a document sheet that receives a generator, while spreadsheet
 * actions make their bytes and share them directly. The actions reach the container through a
 * pointer, so it must outlive the task.
 */
#include "features/stock/screens/inventaire_telechargements.h"

#include "core/liens_externes.h"
#include "core/horloge.h"
#include "core/impression_pdf.h"
#include "core/partage.h"
#include "features/catalogue/catalogue.h"
#include "features/stock/inventaire_exports.h"
#include "features/sync/sync.h"
#include "framework/ui/lifetime_of.h"
#include "shared/app_snackbar.h"
#include "shared/dialogue.h"
#include "shared/documents/csv_export.h"
#include "shared/documents/etat_stock_pdf.h"
#include "shared/documents/feuille_document.h"
#include "shared/documents/partage_pdf.h"
#include "shared/documents/rapport_inventaire_pdf.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/typography.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Kovalu::Stock {

namespace {

using namespace Qt::StringLiterals;
namespace Couleurs = Theme::Couleurs;
namespace Styles = Theme::Styles;
namespace Docs = Shared::Documents;

const QString kEchec = u"Le fichier n'a pas pu être préparé."_s;

class RangeeChoix : public QWidget {
public:
    RangeeChoix(const ChoixTelechargement &choix, std::function<void()> action) : _action(std::move(action))
    {
        setObjectName(u"choixTelechargement"_s);
        setProperty("titre", choix.titre);
        setCursor(Qt::PointingHandCursor);
        auto *h = new QHBoxLayout(this);
        h->setContentsMargins(20, 12, 20, 12);
        h->setSpacing(14);
        h->addWidget(new Shared::Icone(choix.icone, 26, Theme::couleur(Couleurs::vert)), 0, Qt::AlignTop);
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(Theme::texteSimple(choix.titre, Styles::titleSmall()));
        auto *sous = Theme::texteSimple(choix.sousTitre, Styles::bodySmall().avecCouleur(Couleurs::encreDouce));
        sous->setWordWrap(true);
        v->addWidget(sous);
        h->addLayout(v, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The action closes the sheet this row belongs to, so nothing after the call may use the
        // row.
        if (rect().contains(event->position().toPoint()) && _action)
            _action();
    }

private:
    std::function<void()> _action;
};

// get() hands over a bare pointer that does not keep the clock alive, so something else must hold
// the clock as long as the sheet uses it.
Docs::ServicesDocument services(State::ProviderContainer &container)
{
    return Docs::ServicesDocument{container.read(Core::shareProvider), container.read(Core::pdfPrinterProvider),
                                  Sync::marqueBoutique(&container), container.read(Core::horlogeProvider).get(),
                                  container.read(Core::urlLauncherProvider)};
}

// contexte is read before the first wait and not afterwards. The other two are taken by value, so
// they do not depend on the caller's variables during the wait.
QCoro::Task<void> montrer(QWidget *contexte, Docs::ContenuDocument contenu, Docs::ServicesDocument services)
{
    // Over the whole application, also from a nested screen.
    QWidget *fenetre = contexte->window();
    auto feuille = Docs::montrerDocument(fenetre, std::move(contenu), std::move(services));
    co_await std::move(feuille);
}

// Nothing is generated here: generer is only stored, for the sheet to call.
Docs::ContenuDocument contenu(const SortieDocument &sortie, char16_t icone, std::function<Async::Task<QByteArray>()> generer)
{
    Docs::ContenuDocument c;
    c.titre = sortie.titre;
    c.sousTitre = sortie.sousTitre;
    c.icone = icone;
    c.actions.generer = std::move(generer);
    c.actions.nomFichier = sortie.nomFichier;
    c.actions.sujet = sortie.sujet;
    c.actions.envoyerLabel = u"Partager"_s;
    return c;
}

// Takes what the providers hold at this moment, without waiting. If the products or the categories
// have no value, an empty list stands in.
Docs::EtatStockDonnees donneesStock(State::ProviderContainer &container, bool pourComptage)
{
    const auto produits = container.read(Catalogue::stockProvider).valueOrNull();
    const auto categories = container.read(Catalogue::categoriesProvider).valueOrNull();
    const QDateTime maintenant = container.read(Core::horlogeProvider)->now().toLocalTime();
    return etatDuStock(produits ? *produits : Local::ListeProduits(),
                       categories ? *categories : std::vector<Local::LocalCategory>(), Sync::enteteBoutique(container),
                       maintenant, pourComptage);
}

// choix and liens are taken by value because the coroutine uses them again after its waits.
QCoro::Task<void> executer(QWidget *contexte, QList<ChoixTelechargement> choix, QString titre,
                          std::shared_ptr<Platform::UrlLauncher> liens)
{
    // contexte may be destroyed during a wait, so this token is tested before the widget is used
    // again.
    const Ui::LifetimeOf vieContexte(contexte);
    const Async::StopToken stop = vieContexte.token();
    auto choisir = choisirTelechargement(contexte, choix, titre);
    const std::optional<int> index = co_await std::move(choisir);
    if (!index || stop.stopRequested())
        co_return;
    std::exception_ptr echec;
    try {
        // The index comes from rows built over this same list, so it is within its bounds.
        auto action = choix[*index].action();
        co_await std::move(action);
    } catch (...) {
        echec = std::current_exception();
    }
    if (echec) {
        try {
            // Rethrown to sort it by type. A document that was saved but not opened gets its own
            // message and skips the general one.
            std::rethrow_exception(echec);
        } catch (const Shared::Documents::DocumentNonOuvertException &e) {
            // Saved, but nothing opened it: where it is.
            if (!stop.stopRequested())
                Shared::Documents::signalerEnregistrement(contexte, e, liens);
            co_return;
        } catch (const std::exception &e) {
            // The detail goes to the log even when the widget is gone; the user sees only the
            // general message, and only if contexte still exists.
            qDebug().noquote() << "Téléchargement :" << e.what();
        }
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(contexte, kEchec);
    }
}

} // namespace

// Gives the position of the tapped row in choix, or nullopt when the sheet closes without a
// choice.
QCoro::Task<std::optional<int>> choisirTelechargement(QWidget *contexte, QList<ChoixTelechargement> choix, QString titre)
{
    // The captures are copies: the builder is moved into the sheet and must not depend on this
    // function's parameters.
    Shared::ConstructeurContenu construire = [choix, titre](Shared::Dialogue &d) -> QWidget * {
        auto *panneau = new QWidget;
        panneau->setObjectName(u"choixTelechargements"_s);
        auto *v = new QVBoxLayout(panneau);
        v->setContentsMargins(0, 8, 0, 16);
        v->setSpacing(0);
        auto *t = Theme::texteSimple(titre, Styles::titleLarge());
        t->setObjectName(u"titreChoix"_s);
        t->setContentsMargins(20, 0, 20, 8);
        v->addWidget(t);
        // i is copied, as the loop variable is gone by the time of the tap. d is held by
        // reference, since the dialogue contains the rows.
        for (qsizetype i = 0; i < choix.size(); ++i)
            v->addWidget(new RangeeChoix(choix[i], [&d, i] { d.fermerAvec(int(i)); }));
        return panneau;
    };
    // Over the whole application, also from a nested screen.
    auto feuille = Shared::afficherFeuille(std::move(construire), contexte->window());
    const std::optional<QVariant> resultat = co_await std::move(feuille);
    // A closed sheet can give either no result or an invalid QVariant. Position 0 is a valid
    // QVariant, so the first row is not mistaken for a closed sheet.
    if (!resultat || !resultat->isValid())
        co_return std::nullopt;
    co_return resultat->toInt();
}

QCoro::Task<void> ouvrirTelechargementInventaire(QWidget *contexte, State::ProviderContainer &container,
                                                 Remote::Inventaire inventaire, QString etat)
{
    // Built once before any wait, so the PDF and the spreadsheet carry the same figures even if
    // the screen refreshes meanwhile.
    const Docs::RapportInventaireDonnees rapport = rapportInventaire(inventaire, etat, Sync::enteteBoutique(container));
    // The actions copy this pointer; capturing the reference by copy would try to copy the
    // container itself.
    State::ProviderContainer *c = &container;
    QList<ChoixTelechargement> choix;
    // The generator keeps its own copy of the report and its own hold on the clock, because the
    // sheet receives it as a separate object from this action.
    choix.append({Shared::Icones::pdf, u"Rapport (PDF)"_s, u"Différences, valeur manquante et détail de chaque produit compté."_s,
                  [contexte, c, rapport]() -> QCoro::Task<void> {
                      return montrer(contexte,
                                     contenu(sortieRapportPdf(rapport), Shared::Icones::document,
                                             [rapport, horloge = c->read(Core::horlogeProvider)] {
                                                 return Docs::genererRapportInventairePdf(rapport, *horloge);
                                             }),
                                     services(*c));
                  }});
    // No document sheet here: the bytes are made at once and go straight to sharing.
    choix.append({Shared::Icones::inventaire, u"Tableur (Excel)"_s, u"Une ligne par produit : attendu, compté, différence, valeur."_s,
                  [c, rapport]() -> QCoro::Task<void> {
                      const SortieDocument sortie = sortieRapportCsv(rapport);
                      return Docs::partagerFichier(c->read(Core::shareProvider),
                                                   Docs::csvOctets(Docs::lignesCsvInventaire(rapport)), sortie.nomFichier,
                                                   sortie.sujet);
                  }});
    // The launcher is read now because executer() has no container; it serves only for a file that
    // was saved but not opened.
    auto execution = executer(contexte, std::move(choix), u"Télécharger le comptage"_s,
                              container.read(Core::urlLauncherProvider));
    co_await std::move(execution);
}

// Unlike the inventory's report, the data are read inside each action, so a document shows the
// stock at the moment of the choice rather than when the list opened.
QCoro::Task<void> ouvrirTelechargementsStock(QWidget *contexte, State::ProviderContainer &container)
{
    State::ProviderContainer *c = &container;
    QList<ChoixTelechargement> choix;
    choix.append({Shared::Icones::pdf, u"État du stock (PDF)"_s, u"Quantités et valeur du stock, par rayon."_s,
                  [contexte, c]() -> QCoro::Task<void> {
                      const Docs::EtatStockDonnees etat = donneesStock(*c, false);
                      return montrer(contexte,
                                     contenu(sortieEtatStockPdf(etat), Shared::Icones::pdf,
                                             [etat, horloge = c->read(Core::horlogeProvider)] {
                                                 return Docs::genererEtatStockPdf(etat, *horloge);
                                             }),
                                     services(*c));
                  }});
    // Uses the same data as the PDF above, but without a document sheet.
    choix.append({Shared::Icones::inventaire, u"État du stock (Excel)"_s, u"Le même tableau, à ouvrir dans Excel ou Google Sheets."_s,
                  [c]() -> QCoro::Task<void> {
                      const Docs::EtatStockDonnees etat = donneesStock(*c, false);
                      const SortieDocument sortie = sortieEtatStockCsv(etat);
                      return Docs::partagerFichier(c->read(Core::shareProvider), Docs::csvOctets(Docs::lignesCsvEtatStock(etat)),
                                                   sortie.nomFichier, sortie.sujet);
                  }});
    // The only choice that passes true to donneesStock(), for data meant for counting; the rest
    // follows the path of the stock PDF.
    choix.append({Shared::Icones::imprimer, u"Fiche de comptage"_s, u"À imprimer pour compter sur papier, rayon par rayon."_s,
                  [contexte, c]() -> QCoro::Task<void> {
                      const Docs::EtatStockDonnees etat = donneesStock(*c, true);
                      return montrer(contexte,
                                     contenu(sortieFicheComptage(etat), Shared::Icones::imprimer,
                                             [etat, horloge = c->read(Core::horlogeProvider)] {
                                                 return Docs::genererFicheComptagePdf(etat, *horloge);
                                             }),
                                     services(*c));
                  }});
    auto execution = executer(contexte, std::move(choix), u"Télécharger"_s, container.read(Core::urlLauncherProvider));
    co_await std::move(execution);
}

} // namespace Kovalu::Stock
