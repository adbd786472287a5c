#pragma once

// The one screen through which a shop brings in its catalogue, or its customers and suppliers with
// their debts: the choice of what and from where, the check of what was read, the import with its
// progress, and the result. Nothing is written before the import button of the check step.
//   auto *page = new ImportScreen(container, TypeImport::produits);
// "Terminé" emits `termine` and the back arrow `retour`; whoever holds the page closes it. A
// holder's own back (Escape, the shell's or a side pane's arrow) asks first with a close event,
// which the screen refuses while an import runs (Ui::mayLeave).
#include "features/importation/analyse_import.h"
#include "features/importation/analyse_tiers.h"
#include "features/importation/importation.h"
#include "features/importation/service_import.h"
#include "framework/async/stop_token.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Importation {

class ImportScreen : public QWidget {
    Q_OBJECT
public:
    enum class Etape { choix, apercu, enCours, fini };
    enum class Onglet { retenues, corrigees, ecartees };

    ImportScreen(State::ProviderContainer &container, TypeImport type, QWidget *parent = nullptr);

    Etape etape() const { return _etape; }
    TypeImport type() const { return _type; }
    std::optional<QString> message() const { return _message; }
    // Whether the page may be left now (not while an import runs).
    bool peutQuitter() const { return _etape != Etape::enCours; }
    // The frame holding the screen has a back arrow of its own (the desktop's side pane): the
    // screen then shows none.
    void setRetourAuCadre(bool retourAuCadre);

    // The user's choice of a column for a field: an index, or -1 for "Ne pas importer".
    void choisirColonnePour(const QString &cle, int colonne);

signals:
    void termine();
    // The back arrow, refused while an import runs.
    void retour();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static QCoro::Task<void> choisirFichier(ImportScreen *moi, Async::StopToken stop);
    static QCoro::Task<void> collerTexte(ImportScreen *moi, Async::StopToken stop);
    static QCoro::Task<void> importer(ImportScreen *moi, Async::StopToken stop);
    static QCoro::Task<void> choisirColonne(ImportScreen *moi, Async::StopToken stop, QString cle);
    static QCoro::Task<void> reanalyser(ImportScreen *moi, Async::StopToken stop);
    // Loads what the shop has when needed and analyses `_table` for the current type.
    static QCoro::Task<void> analyser(ImportScreen *moi, Async::StopToken stop);

    void reconstruire();
    void fondre(const QPixmap &quitte, const QRect &place);
    void reinitialiser();
    QWidget *pageChoix();
    QWidget *pageApercu();
    QWidget *pageEnCours();
    QWidget *pageFini();
    QWidget *detail();

    const Colonnes *colonnes() const;
    int nbRetenues() const;
    int nbCorrigees() const;
    int nbEcartees() const;
    QString quoi(int nombre) const;
    bool estProduits() const { return _type == TypeImport::produits; }

    State::ProviderContainer &_container;
    TypeImport _type;
    QString _typeParDefaut = QStringLiteral("CLIENT");
    static constexpr int kDureeFondu = 150;

    Etape _etape = Etape::choix;
    std::optional<Etape> _etapeAffichee;
    Onglet _onglet = Onglet::retenues;
    bool _lecture = false;
    std::optional<QString> _message;
    std::optional<QString> _nomFichier;
    std::optional<Table> _table;
    std::optional<AnalyseImport<ProduitImporte>> _analyseProduits;
    std::optional<AnalyseImport<TierImporte>> _analyseTiers;
    int _faits = 0;
    int _total = 0;
    std::optional<BilanImport> _bilan;
    std::optional<Forcees> _forcees;
    std::optional<Existants> _existants;
    QVBoxLayout *_corps = nullptr;
    QWidget *_contenu = nullptr;
    QWidget *_flecheRetour = nullptr;
    bool _retourAuCadre = false;
    QPointer<QWidget> _voile; // the step left, fading out
    Async::Lifetime _lifetime;
};

// The badge of a file name: its extension in upper case, "TXT" without one, "FICH" when 10 or longer.
QString badgeFichier(const QString &nomFichier);
// "12 lignes · 4 colonnes reconnues".
QString ligneComptes(int lignes, int colonnes);
// The choices after `cle` takes `colonne` (-1: not imported); a column serves one field only.
Forcees forceesApresChoix(const std::optional<Forcees> &forcees, const Colonnes &colonnes, const QString &cle, int colonne);
// "1 rayon n’a pas pu être créé sans internet : …" and its plural.
QString texteRayonsNonCrees(int nombre);

} // namespace Kovalu::Importation
