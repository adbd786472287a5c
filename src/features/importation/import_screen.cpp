/*
 * Carries an import of products or contacts through four steps: choice, preview, running and done.
 * reconstruire() builds the current step from the members, so handlers and coroutines change state
 * first and rebuild afterwards. A picked file and a pasted text both become a table, which
 * analyser() checks against what the shop already holds; the preview shows that analysis and
 * importer() writes its kept rows. The screen's coroutines are static, receive the screen and a
 * stop token, and test the token after a wait before they touch the screen again. The functions at
 * the end host the screen in a caller's frame or in a dialog.
 */
#include "features/importation/import_screen.h"

#include "features/importation/analyses_en_fond.h"
#include "features/importation/choix_fichier.h"
#include "features/importation/coller_texte_screen.h"
#include "features/importation/elements_import.h"
#include "features/importation/guides_import.h"
#include "features/importation/importation.h"
#include "framework/state/state.h"
#include "shared/amount_text.h"
#include "shared/app_snackbar.h"
#include "shared/app_button.h"
#include "shared/champs.h"
#include "shared/dialogue.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/images/produit_vignette.h"
#include "shared/layout.h"
#include "shared/page_modale.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"
#include "framework/ui/next_turn.h"
#include "framework/ui/page_leave.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <exception>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

// Rows built per tab of the preview. Each one is a widget made again at every rebuild, so the cap
// bounds that cost for a long file; the counts on the tabs still cover the whole analysis.
constexpr int kLignesMontrees = 50;
constexpr auto kEchecDialogue =
    u"Le fichier n’a pas pu être ouvert. Réessayez ; si l’explorateur ne s’ouvre toujours pas, essayez avec Chrome ou Edge.";
// Shown when the table was read but the check against the shop's data threw. The cause itself goes
// to the log.
constexpr auto kEchecVerification = u"Le fichier est bien lu, mais sa vérification n’a pas abouti. Réessayez dans un instant.";

// Turns a caught exception into one line of text by throwing it again and sorting it by type. The
// pointer must hold an exception, so call this from a catch block with std::current_exception().
// Apart from the log, importer() also puts the result in the message the user sees.
QString texteEchec(const std::exception_ptr &echec)
{
    try {
        std::rethrow_exception(echec);
    } catch (const Core::AppException &e) {
        // Tried first, so that an application message comes through as written, without the
        // "Exception: " prefix.
        return e.message();
    } catch (const std::exception &e) {
        // The database puts the statement after its message, in brackets: for the log only.
        const QString texte = QString::fromUtf8(e.what());
        // With "disk full [INSERT …", the bracket is found at 9 and "Exception: disk full" is
        // returned. A text without " [", or one that begins with it, is kept whole.
        const qsizetype requete = texte.indexOf(u" ["_s);
        return u"Exception: "_s + (requete > 0 ? texte.left(requete) : texte);
    } catch (...) {
        return u"Exception"_s;
    }
}

// Returns a label without a parent: the layout that receives it gives it an owner. Wrapping is on
// by default, so callers that need a single line, such as the badge or a price, switch it off. The
// colour's alpha is lost, because name() gives only red, green and blue.
QLabel *texte(const QString &contenu, int taille = 14, int poids = QFont::Normal, QRgb couleur = Theme::Couleurs::encre)
{
    auto *l = new QLabel(contenu);
    l->setWordWrap(true);
    l->setFont(Theme::textFontPx(taille, poids));
    l->setStyleSheet(u"color: %1;"_s.arg(QColor::fromRgba(couleur).name()));
    return l;
}

// The scroll area takes ownership of the content. Making it resizable gives the content the width
// of the view, which the wrapped labels need, and the transparent style lets the screen's own
// background show through.
QWidget *defilant(QWidget *contenu)
{
    auto *zone = new QScrollArea;
    zone->setWidgetResizable(true);
    zone->setFrameShape(QFrame::NoFrame);
    zone->setWidget(contenu);
    zone->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    return zone;
}

// The progress ring of the running step, turning without a value while the total is unknown.
class Anneau final : public QWidget {
public:
    // The counts are fixed at construction. Progress appears because reconstruire() replaces the
    // whole running page, ring included.
    Anneau(int faits, int total) : _faits(faits), _total(total) { setFixedSize(120, 120); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pen is 8 wide and drawn centred on its path, so a margin of 4 keeps the whole stroke
        // inside the widget.
        const QRectF cadre = QRectF(rect()).adjusted(4, 4, -4, -4);
        QPen piste(QColor(0xE3, 0xF1, 0xE5), 8);
        p.setPen(piste);
        p.drawEllipse(cadre);
        QPen trait(QColor::fromRgba(CouleursImport::vert), 8, Qt::SolidLine, Qt::RoundCap);
        p.setPen(trait);
        // Without a total, a quarter of the ring is drawn and the text below says 0 %, which also
        // avoids dividing by zero.
        const double part = _total > 0 ? double(_faits) / _total : 0.25;
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 90 * 16 puts the origin at the top and the minus sign makes it clockwise: 30 of 120
        // gives 0.25, a span of -1440, or 90 degrees.
        p.drawArc(cadre, 90 * 16, -int(part * 360 * 16));
        p.setPen(QColor::fromRgba(Theme::Couleurs::encre));
        p.setFont(Theme::textFontPx(22, QFont::Bold));
        const int pourcent = _total > 0 ? int(std::lround(double(_faits) / _total * 100)) : 0;
        // The last % is not followed by a digit, so arg() leaves it in the text.
        p.drawText(rect(), Qt::AlignCenter, u"%1 %"_s.arg(pourcent));
    }

private:
    int _faits;
    int _total;
};

// The full page: Escape is the back arrow, refused while an import runs.
class PageImport final : public QDialog {
public:
    // The layout makes the dialog the screen's parent, so both are destroyed together. Both of the
    // screen's signals end the dialog: termine accepts it, and retour goes through the virtual
    // reject() below, which asks once more whether leaving is allowed.
    PageImport(ImportScreen *ecran, QWidget *parent) : QDialog(parent), _ecran(ecran)
    {
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(ecran);
        connect(ecran, &ImportScreen::termine, this, &QDialog::accept);
        connect(ecran, &ImportScreen::retour, this, &QDialog::reject);
    }

    // Escape arrives here, and so does closing the window, since QDialog's close event calls
    // reject(). Staying open needs no more than skipping the base call. If the screen is already
    // gone there is nothing to ask and the dialog closes.
    void reject() override
    {
        if (!_ecran || Ui::mayLeave(_ecran))
            QDialog::reject();
    }

private:
    QPointer<ImportScreen> _ecran;
};

} // namespace

// Gives the short label of the file card: "stock.xlsx" becomes "XLSX" and "a.tar.gz" becomes "GZ".
// A name without a dot, such as the one given to a pasted list, becomes "TXT", and an extension of
// ten characters or more is replaced by "FICH" to fit the small badge.
QString badgeFichier(const QString &nomFichier)
{
    const int point = nomFichier.lastIndexOf(u'.');
    if (point < 0)
        return u"TXT"_s;
    const QString extension = nomFichier.mid(point + 1).toUpper();
    return extension.size() >= 10 ? u"FICH"_s : extension;
}

// 120 and 3 give "120 lignes · 3 colonnes reconnues"; 1 and 1 give "1 ligne · 1 colonne reconnue".
// Zero takes the singular, as in French.
QString ligneComptes(int lignes, int colonnes)
{
    const QString s = colonnes >= 2 ? u"s"_s : QString();
    // %4 stands twice in the text and a single arg() fills both places, so noun and adjective
    // agree.
    return u"%1 ligne%2 · %3 colonne%4 reconnue%4"_s.arg(lignes).arg(lignes > 1 ? u"s"_s : QString()).arg(colonnes).arg(s);
}

// Computes the forced columns after the user picks one for a field, without changing its inputs.
// An entry with no value means that the field is to have no column, which differs from having no
// entry. Example: nom is on 0 and telephone on 2; choosing 2 for nom yields telephone without a
// column and nom on 2.
Forcees forceesApresChoix(const std::optional<Forcees> &forcees, const Colonnes &colonnes, const QString &cle, int colonne)
{
    Forcees choix = forcees.value_or(Forcees{});
    // Replaces the value of a field already listed, or else appends it, so repeated choices for
    // one field do not pile up entries.
    const auto poser = [&choix](const QString &champ, std::optional<int> valeur) {
        for (auto &[c, v] : choix)
            if (c == champ) {
                v = valeur;
                return;
            }
        choix.emplace_back(champ, valeur);
    };
    // A negative column is the "Ne pas importer" choice of choisirColonne(); no other field is
    // affected by it.
    if (colonne < 0) {
        poser(cle, std::nullopt);
        return choix;
    }
    // Takes the column away from another field that the last analysis gave it to, so that two
    // fields don't read the same one. The search uses the analysis and not the forced entries,
    // because a column found automatically has to be released too. The field itself is skipped, so
    // picking its present column again disturbs nothing.
    for (auto it = colonnes.indices.cbegin(); it != colonnes.indices.cend(); ++it)
        if (it.key() != cle && it.value() == colonne) {
            poser(it.key(), std::nullopt);
            break;
        }
    poser(cle, colonne);
    return choix;
}

// The verb sits inside the second marker to agree with the number: 1 gives "1 rayon n’a pas pu
// être créé", 3 gives "3 rayons n’ont pas pu être créés".
QString texteRayonsNonCrees(int nombre)
{
    const bool plusieurs = nombre >= 2;
    return u"%1 rayon%2 pas pu être créé%3 sans internet : ces produits sont sans rayon. Rangez-les depuis Produits → Outils → Rayons."_s
        .arg(nombre)
        .arg(plusieurs ? u"s n’ont"_s : u" n’a"_s)
        .arg(plusieurs ? u"s"_s : QString());
}

// Builds the parts that last, the top bar and the column that holds the steps; reconstruire()
// fills the rest and replaces it at each change.
ImportScreen::ImportScreen(State::ProviderContainer &container, TypeImport type, QWidget *parent)
    : QWidget(parent), _container(container), _type(type)
{
    setObjectName(u"ImportScreen"_s);
    // The background goes through the palette because a style sheet set on this widget would also
    // apply to its children.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(CouleursImport::fond));
    setPalette(pal);

    auto *racine = new QVBoxLayout(this);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    auto *barre = new QWidget;
    auto *tete = new QHBoxLayout(barre);
    tete->setContentsMargins(8, 8, 16, 8);
    auto *fleche = new QPushButton(QString(QChar(Shared::Icones::retour)));
    fleche->setObjectName(u"retour"_s);
    fleche->setFont(Theme::iconFont(24));
    fleche->setFlat(true);
    fleche->setCursor(Qt::PointingHandCursor);
    fleche->setAccessibleName(u"Retour"_s);
    // The question comes before the signal because what listens to retour closes or deletes the
    // screen: in ecranImport() it leads straight to deleteLater(), with no second check.
    connect(fleche, &QPushButton::clicked, this, [this] {
        if (peutQuitter())
            emit retour();
    });
    _flecheRetour = fleche;
    tete->addWidget(fleche);
    auto *titre = texte(u"Importer mes données"_s, 20, QFont::Bold);
    titre->setObjectName(u"titre"_s);
    tete->addWidget(titre, 1);
    racine->addWidget(barre);

    auto *corps = new QWidget;
    _corps = new QVBoxLayout(corps);
    _corps->setContentsMargins(16, 0, 16, 0);
    _corps->setSpacing(12);
    racine->addWidget(new Shared::LargeurLecture(corps), 1);
    // Has to come last: it fills _corps and shows or hides _flecheRetour, which must both exist by
    // then.
    reconstruire();
}

// An ignored close event makes QWidget::close() return false, which tells the caller that the
// screen is still there.
void ImportScreen::closeEvent(QCloseEvent *event)
{
    if (peutQuitter()) {
        event->accept();
        return;
    }
    // Every way out asks here (back, a menu entry, another settings row): say why it stays.
    event->ignore();
    Shared::AppSnackbar::info(this, u"Import en cours : gardez cet écran ouvert jusqu’à la fin."_s);
}

// Columns found by the analysis of the current type, or null as long as that type has none. The
// pointer leads into a member that the next analysis replaces, so code that waits must copy the
// columns first, as choisirColonne() does.
const Colonnes *ImportScreen::colonnes() const
{
    if (estProduits())
        return _analyseProduits ? &_analyseProduits->colonnes : nullptr;
    return _analyseTiers ? &_analyseTiers->colonnes : nullptr;
}

// Rows that importer() would write. This number labels and enables the import button and becomes
// the total of the progress ring; without an analysis it is 0.
int ImportScreen::nbRetenues() const
{
    if (estProduits())
        return _analyseProduits ? int(_analyseProduits->retenues().size()) : 0;
    return _analyseTiers ? int(_analyseTiers->retenues().size()) : 0;
}

// Rows that carry a remark, shown in the second tab. They come from a list separate from the kept
// rows, so the figures are not meant to be added up.
int ImportScreen::nbCorrigees() const
{
    if (estProduits())
        return _analyseProduits ? int(_analyseProduits->remarques().size()) : 0;
    return _analyseTiers ? int(_analyseTiers->remarques().size()) : 0;
}

// Rows set aside, each shown with its reason in the third tab. The final page reads this figure as
// well, so the analysis has to outlive the import.
int ImportScreen::nbEcartees() const
{
    if (estProduits())
        return _analyseProduits ? int(_analyseProduits->ecartees().size()) : 0;
    return _analyseTiers ? int(_analyseTiers->ecartees().size()) : 0;
}

// Noun for a count in the current type; 0 and 1 both take the singular.
QString ImportScreen::quoi(int nombre) const
{
    if (estProduits())
        return nombre < 2 ? u"produit"_s : u"produits"_s;
    return nombre < 2 ? u"contact"_s : u"contacts"_s;
}

// Replaces the step bar and the whole page with new widgets made from the members. Call it after
// changing state; nothing held in the old page's widgets survives, so whatever must last, such as
// the open tab, belongs in a member.
void ImportScreen::reconstruire()
{
    // A change of step cross-fades: the step left, as it was last painted, fades out over the new one.
    QPixmap quitte;
    QRect place;
    // The picture is taken before the old page is hidden, and only when the step really changes: a
    // progress update or a tab change within one step appears at once. A duration of zero switches
    // the fade off entirely.
    if (_contenu && _etapeAffichee != _etape && Theme::AppMotion::duree(kDureeFondu) > 0) {
        quitte = _contenu->grab();
        place = QRect(_contenu->mapTo(this, QPoint(0, 0)), _contenu->size());
    }
    _etapeAffichee = _etape;
    if (_contenu) {
        // The page leaves the layout first, because the loop below deletes at once whatever widget
        // it still finds there, including one whose click handler may be running.
        _corps->removeWidget(_contenu);
        // Deleted later: the tap that asked for the new step may come from inside it.
        _contenu->hide();
        _contenu->deleteLater();
        _contenu = nullptr;
    }
    while (_corps->count() > 0)
        delete _corps->takeAt(0)->widget();
    // Indexed by the numeric value of the step, so Etape must stay within 0 to 3; a new step needs
    // an entry here and a case in the switch.
    static constexpr int kPositions[] = {0, 1, 2, 3};
    _corps->addWidget(new EtapesImport(kPositions[int(_etape)]));
    switch (_etape) {
    case Etape::choix:
        _contenu = pageChoix();
        break;
    case Etape::apercu:
        _contenu = pageApercu();
        break;
    case Etape::enCours:
        _contenu = pageEnCours();
        break;
    case Etape::fini:
        _contenu = pageFini();
        break;
    }
    _corps->addWidget(_contenu, 1);
    // Evaluated again at each rebuild, because an import that starts or ends changes the answer.
    // The arrow also stays hidden when the surrounding frame provides its own way back.
    _flecheRetour->setVisible(!_retourAuCadre && peutQuitter());
    if (!quitte.isNull())
        fondre(quitte, place);
}

// Lays the picture of the old step over the new one and runs both opacities from a single
// animation. The overlay owns the animation and is the context of its handlers, so deleting the
// overlay ends everything.
void ImportScreen::fondre(const QPixmap &quitte, const QRect &place)
{
    // A fade still running is dropped, so two overlays never lie on top of each other; the pointer
    // is null once the last one has gone, and deleting null does nothing.
    delete _voile.data();
    auto *voile = new QLabel(this);
    _voile = voile;
    voile->setObjectName(u"fonduEtape"_s);
    // Lets clicks through to the new step while the old picture still covers it.
    voile->setAttribute(Qt::WA_TransparentForMouseEvents);
    voile->setPixmap(quitte);
    voile->setGeometry(place);
    auto *sortant = new QGraphicsOpacityEffect(voile);
    voile->setGraphicsEffect(sortant);
    voile->show();
    voile->raise();
    // Guarded, because another rebuild during the fade deletes this page while the overlay lives
    // on.
    QPointer<QWidget> entrant = _contenu;
    auto *effet = new QGraphicsOpacityEffect(entrant);
    effet->setOpacity(0);
    entrant->setGraphicsEffect(effet);
    auto *animation = new QVariantAnimation(voile);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(Theme::AppMotion::duree(kDureeFondu));
    connect(animation, &QVariantAnimation::valueChanged, voile, [sortant, entrant, effet](const QVariant &v) {
        const qreal t = v.toReal();
        // The progress is read backwards, so the old step starts opaque and ends transparent while
        // the new one does the opposite.
        sortant->setOpacity(Theme::AppMotion::accelerating().valueForProgress(1 - t));
        // A widget deletes its effect when given another, so the pointer is compared with the one
        // in place before it is used.
        if (entrant && entrant->graphicsEffect() == effet)
            effet->setOpacity(Theme::AppMotion::easeOutCubic().valueForProgress(t));
    });
    // Settled, the step goes without an effect (each costs a layer per paint).
    connect(animation, &QVariantAnimation::finished, voile, [voile, entrant, effet] {
        // Setting a null effect also deletes the old one, so effet must not be touched after this.
        if (entrant && entrant->graphicsEffect() == effet)
            entrant->setGraphicsEffect(nullptr);
        voile->deleteLater();
    });
    animation->start();
}

// Goes back to the choice step and forgets the file, its analysis and the result. The type of
// import and the default contact type are kept, so another file of the same kind can follow at
// once.
void ImportScreen::reinitialiser()
{
    _etape = Etape::choix;
    _onglet = Onglet::retenues;
    _message.reset();
    _nomFichier.reset();
    _table.reset();
    _analyseProduits.reset();
    _analyseTiers.reset();
    _bilan.reset();
    _forcees.reset();
    // Makes the next analysis read the shop's data again. After a completed import this is what
    // lets the rows just written count as existing.
    _existants.reset();
    reconstruire();
}

// Builds the first step. The type chosen here decides which fields, analysis and wording the later
// steps use, and it can be changed on this page alone.
QWidget *ImportScreen::pageChoix()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 8, 0, 16);
    l->setSpacing(12);
    l->addWidget(texte(u"Depuis Odoo, Excel ou Google Sheets. Vous vérifiez avant que rien ne soit ajouté."_s, 14, QFont::Normal,
                       Theme::Couleurs::encreDouce));

    l->addWidget(new TitreSection(u"Que voulez-vous importer ?"_s));
    auto *cartes = new QHBoxLayout;
    cartes->setSpacing(12);
    // Changing the type clears the last error, which spoke of the previous attempt, and rebuilds
    // the page so that the cards, the guides and the contact selector follow.
    auto *produits = new CarteChoix(Shared::Icones::produits, u"Produits"_s, u"Prix, stock, rayons, codes-barres"_s, estProduits(), [this] {
        _type = TypeImport::produits;
        _message.reset();
        reconstruire();
    });
    produits->setObjectName(u"carteProduits"_s);
    auto *tiers = new CarteChoix(Shared::Icones::personne, u"Clients et fournisseurs"_s, u"Numéros et dettes en cours"_s, !estProduits(), [this] {
        _type = TypeImport::tiers;
        _message.reset();
        reconstruire();
    });
    tiers->setObjectName(u"carteTiers"_s);
    cartes->addWidget(produits, 1);
    cartes->addWidget(tiers, 1);
    l->addLayout(cartes);

    // Contacts alone need this: the choice is handed to the analysis for files that do not say who
    // is a client and who is a supplier.
    if (!estProduits()) {
        auto *carte = new CarteImport;
        carte->setMarge(16);
        carte->disposition()->addWidget(texte(u"Si le fichier ne dit pas qui est qui, ce sont des :"_s));
        auto *selecteur = new Shared::SelecteurPilule({{u"CLIENT"_s, u"Clients"_s}, {u"FOURNISSEUR"_s, u"Fournisseurs"_s}}, _typeParDefaut);
        selecteur->setObjectName(u"typeParDefaut"_s);
        // No rebuild is needed, since nothing else on the page depends on this value; analyser()
        // reads it when it starts.
        connect(selecteur, &Shared::SelecteurPilule::change, this, [this](const QVariant &v) { _typeParDefaut = v.toString(); });
        carte->disposition()->addWidget(selecteur);
        l->addWidget(carte);
    }

    l->addWidget(new TitreSection(u"Préparer le fichier"_s));
    const bool p = estProduits();
    // The guide handlers hold a guarded pointer and a copy of the type, so they do nothing if the
    // screen has gone and open the form that matches the page they belong to.
    QPointer<ImportScreen> moi(this);
    l->addWidget(new CarteListe(
        {new LigneMenu(iconeGuideOdoo(), u"Vous venez d’Odoo"_s, u"L’export pas à pas"_s, [moi, p] { if (moi) Async::launch(montrerGuideOdoo(moi, p)); }),
         new LigneMenu(iconeGuideExcel(), u"Autre logiciel, Excel ou CSV"_s, u"Loyverse, Square, Shopify… : les colonnes reconnues"_s,
                       [moi, p] { if (moi) Async::launch(montrerGuideExcel(moi, p)); }),
         new LigneMenu(Shared::Icones::etincelles, u"Avec une IA (ChatGPT, Gemini…)"_s, u"Elle met votre liste en forme, vous la collez"_s,
                       [this] { Async::launch(collerTexte(this, _lifetime.token())); })},
        64));

    l->addWidget(new TitreSection(u"Votre fichier"_s));
    if (_message) {
        auto *bandeau = BandeauImport::erreur(*_message);
        bandeau->setObjectName(u"bandeauErreur"_s);
        l->addWidget(bandeau);
    }
    // During a reading the zone receives an empty function, so that it cannot start a second one.
    // The button for pasting is disabled for the same reason.
    auto *zone = new ZoneFichier(_lecture, _lecture ? std::function<void()>() : [this] { Async::launch(choisirFichier(this, _lifetime.token())); });
    zone->setObjectName(u"zoneFichier"_s);
    l->addWidget(zone);
    auto *ou = new QHBoxLayout;
    // A function rather than one widget, because the line is needed on both sides of the word and
    // a widget can sit in only one place.
    auto trait = [] {
        auto *t = new QFrame;
        t->setFrameShape(QFrame::HLine);
        t->setStyleSheet(u"color: %1;"_s.arg(QColor::fromRgba(CouleursImport::bordure).name()));
        return t;
    };
    ou->addWidget(trait(), 1);
    ou->addWidget(texte(u"ou"_s, 13, QFont::Normal, Theme::Couleurs::encreDouce));
    ou->addWidget(trait(), 1);
    l->addLayout(ou);
    auto *coller = new Shared::AppButton(u"Coller une liste"_s, [this] { Async::launch(collerTexte(this, _lifetime.token())); },
                                         Shared::AppButtonVariant::outlined);
    coller->setObjectName(u"collerListe"_s);
    coller->setEnabled(!_lecture);
    l->addWidget(coller);

    auto *fin = new QHBoxLayout;
    fin->addWidget(new Shared::Icone(Shared::Icones::cadenas, 18, QColor::fromRgba(Theme::Couleurs::encreDouce)));
    fin->addWidget(texte(u"Rien n’est ajouté avant votre accord, et ce qui existe déjà dans Kovalu n’est jamais ajouté une deuxième fois."_s, 12,
                         QFont::Normal, Theme::Couleurs::encreDouce),
                   1);
    l->addLayout(fin);
    l->addStretch(1);
    return defilant(page);
}

// Builds the preview from the current analysis, which must exist: analyser() stores it before it
// moves to this step. The list scrolls, while the import bar is added outside the scroll area and
// stays in view.
QWidget *ImportScreen::pageApercu()
{
    auto *page = new QWidget;
    auto *racine = new QVBoxLayout(page);
    racine->setContentsMargins(0, 0, 0, 0);
    racine->setSpacing(0);
    auto *liste = new QWidget;
    auto *l = new QVBoxLayout(liste);
    l->setContentsMargins(0, 8, 0, 16);
    l->setSpacing(12);
    const Colonnes &cols = *colonnes();

    // The file card.
    {
        auto *carte = new CarteImport;
        carte->setMarge(12);
        auto *rang = new QHBoxLayout;
        auto *badge = texte(badgeFichier(_nomFichier.value_or(QString())), 12, QFont::Bold, CouleursImport::vert);
        badge->setObjectName(u"badge"_s);
        badge->setWordWrap(false);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(48, 40);
        badge->setStyleSheet(u"color: %1; background: #E3F1E5; border-radius: 10px;"_s.arg(QColor::fromRgba(CouleursImport::vert).name()));
        rang->addWidget(badge);
        auto *textes = new QVBoxLayout;
        auto *nom = texte(_nomFichier.value_or(QString()), 14, QFont::DemiBold);
        nom->setWordWrap(false);
        nom->setObjectName(u"nomFichier"_s);
        textes->addWidget(nom);
        // The header row is taken off: a table of 121 rows reads as 120 lines.
        auto *comptes = texte(ligneComptes(_table ? int(_table->size()) - 1 : 0, int(cols.indices.size())), 12, QFont::Normal, Theme::Couleurs::encreDouce);
        comptes->setObjectName(u"comptes"_s);
        textes->addWidget(comptes);
        rang->addLayout(textes, 1);
        auto *changer = new Shared::AppButton(u"Changer"_s, [this] { reinitialiser(); }, Shared::AppButtonVariant::texte);
        changer->setObjectName(u"changer"_s);
        rang->addWidget(changer);
        carte->disposition()->addLayout(rang);
        l->addWidget(carte);
    }
    // The summary figures.
    {
        auto *carte = new CarteImport;
        carte->setMarge(12);
        auto *rang = new QHBoxLayout;
        rang->addWidget(new ChiffreSynthese(nbRetenues(), u"À importer"_s, CouleursImport::vert), 1);
        rang->addWidget(new ChiffreSynthese(nbCorrigees(), u"Corrigées"_s, CouleursImport::ambre), 1);
        rang->addWidget(new ChiffreSynthese(nbEcartees(), u"Écartées"_s, CouleursImport::rouge), 1);
        carte->disposition()->addLayout(rang);
        l->addWidget(carte);
    }
    // One warning at a time, the name first: without its column the price warning would add
    // little. A missing price column does not block the import.
    if (!cols.a(u"nom"_s)) {
        auto *b = BandeauImport::avertissement(
            u"Nous n’avons pas reconnu la colonne du nom. Touchez « Nom » ci-dessous et choisissez-la : le reste suivra."_s);
        b->setObjectName(u"bandeauNom"_s);
        l->addWidget(b);
    } else if (estProduits() && !cols.a(u"prixVente"_s)) {
        auto *b = BandeauImport::avertissement(
            u"Aucune colonne « Prix de vente » trouvée : les produits seront importés sans prix. Vous pourrez le mettre ensuite."_s);
        b->setObjectName(u"bandeauPrix"_s);
        l->addWidget(b);
    }
    // An error gets here when a new check failed after a column change, or when writing failed and
    // importer() came back to this step.
    if (_message) {
        auto *b = BandeauImport::erreur(*_message);
        b->setObjectName(u"bandeauErreur"_s);
        l->addWidget(b);
    }

    l->addWidget(new TitreSection(u"Correspondance des colonnes"_s));
    QList<QWidget *> lignes;
    // Besides the name, one field per type is marked as missing when it has no column: the sale
    // price for products, the telephone for contacts. The mark is a hint and does not disable the
    // import.
    const QString requis = estProduits() ? u"prixVente"_s : u"telephone"_s;
    for (const Champ &champ : estProduits() ? champsProduits() : champsTiers()) {
        const bool aColonne = cols.a(champ.cle);
        const std::optional<QString> entete = aColonne ? std::optional(cols.titres.value(champ.cle)) : std::nullopt;
        const bool manquant = !aColonne && (champ.cle == u"nom" || champ.cle == requis);
        // Copied for the handler, which runs long after the loop variable has gone.
        const QString cle = champ.cle;
        auto *ligne = new LigneCorrespondance(champ.libelle, entete,
                                              [this, cle] { Async::launch(choisirColonne(this, _lifetime.token(), cle)); }, manquant);
        ligne->setObjectName(u"correspondance_"_s + champ.cle);
        lignes << ligne;
    }
    l->addWidget(new CarteListe(lignes));
    l->addWidget(texte(u"Touchez une ligne pour changer de colonne."_s, 12, QFont::Normal, Theme::Couleurs::encreDouce));

    l->addWidget(new TitreSection(u"Détail"_s));
    auto *onglets = new Shared::SelecteurPilule({{int(Onglet::retenues), u"À importer · %1"_s.arg(nbRetenues())},
                                                 {int(Onglet::corrigees), u"Corrigées · %1"_s.arg(nbCorrigees())},
                                                 {int(Onglet::ecartees), u"Écartées · %1"_s.arg(nbEcartees())}},
                                                int(_onglet));
    onglets->setObjectName(u"onglets"_s);
    connect(onglets, &Shared::SelecteurPilule::change, this, [this](const QVariant &v) {
        _onglet = Onglet(v.toInt());
        // Put off to the next turn so that the selector finishes handling its own change before
        // its page is replaced.
        Ui::onNextTurn(this, [this] { reconstruire(); });
    });
    l->addWidget(onglets);
    l->addWidget(detail());
    l->addStretch(1);
    racine->addWidget(defilant(liste), 1);

    const int n = nbRetenues();
    auto *bouton = new Shared::AppButton(n > 0 ? u"Importer %1 %2"_s.arg(n).arg(quoi(n)) : u"Rien à importer"_s,
                                         [this] { Async::launch(importer(this, _lifetime.token())); });
    bouton->setObjectName(u"importer"_s);
    // With no kept row the button is disabled, so importer() is not started from here with nothing
    // to write.
    bouton->setEnabled(n > 0);
    racine->addWidget(new BarreAction(bouton));
    return page;
}

// Builds the list of the open tab. Products and contacts have different row types, so the generic
// function ajouter does the common work and receives one function that draws a kept row and one
// that gives its name.
QWidget *ImportScreen::detail()
{
    QList<QWidget *> lignes;
    int total = 0;
    // Row for a corrected or discarded line: its number in the file, then the text. Discarded
    // lines pass an empty title and get no title label.
    const auto remarque = [](int numero, QRgb couleur, const QString &titre, const QString &sousTitre) {
        auto *w = new QWidget;
        auto *rang = new QHBoxLayout(w);
        rang->setContentsMargins(16, 10, 16, 10);
        rang->setSpacing(12);
        rang->addWidget(new EtiquetteLigne(numero, couleur), 0, Qt::AlignTop);
        auto *textes = new QVBoxLayout;
        if (!titre.isEmpty())
            textes->addWidget(texte(titre, 14, QFont::Bold));
        textes->addWidget(texte(sousTitre, 13, QFont::Normal, Theme::Couleurs::encreDouce));
        rang->addLayout(textes, 1);
        return w;
    };
    const auto majuscule = [](QString t) {
        if (!t.isEmpty())
            t[0] = t[0].toUpper();
        return t;
    };
    // total receives the full count while lignes holds at most the first 50; the difference
    // between them feeds the text under the list. The rows for the two other tabs are not built.
    const auto ajouter = [&](const auto &analyse, const auto &ligneRetenue, const auto &nomDe) {
        if (_onglet == Onglet::retenues) {
            const auto retenues = analyse.retenues();
            total = int(retenues.size());
            for (int i = 0; i < total && i < kLignesMontrees; ++i)
                lignes << ligneRetenue(retenues[size_t(i)]);
        } else if (_onglet == Onglet::corrigees) {
            const auto corrigees = analyse.remarques();
            total = int(corrigees.size());
            for (int i = 0; i < total && i < kLignesMontrees; ++i) {
                const auto &c = corrigees[size_t(i)];
                // The value is dereferenced without a test, so a row listed in remarques() must
                // carry one. Discarded rows are treated differently: their number and reason alone
                // are used.
                lignes << remarque(c.numero, CouleursImport::ambre, nomDe(*c.valeur), majuscule(c.remarque.value_or(QString())));
            }
        } else {
            const auto ecartees = analyse.ecartees();
            total = int(ecartees.size());
            for (int i = 0; i < total && i < kLignesMontrees; ++i)
                lignes << remarque(ecartees[size_t(i)].numero, CouleursImport::rouge, QString(), ecartees[size_t(i)].raison.value_or(QString()));
        }
    };
    // If the current type has no analysis, the list stays empty and the card for an empty tab is
    // shown.
    if (estProduits() && _analyseProduits) {
        ajouter(
            *_analyseProduits,
            [](const ProduitImporte &p) {
                // Joins into one line such as "Boissons › Jus · Stock 12", followed by the barcode
                // if there is one. A product whose stock is not tracked reads "Service" instead of
                // a quantity.
                QStringList parts{p.chemin.isEmpty() ? u"Sans rayon"_s : p.chemin.join(u" › "_s)};
                parts << (p.suiviStock ? u"Stock %1"_s.arg(p.stock) : u"Service"_s);
                if (p.codeBarre)
                    parts << *p.codeBarre;
                // A price of zero is drawn as a dash in normal weight, so that a product without a
                // price stands out from the priced ones.
                auto *prix = texte(p.prixVente > 0 ? Shared::AmountText::format(p.prixVente, true) : u"—"_s, 14,
                                   p.prixVente > 0 ? QFont::Bold : QFont::Normal);
                prix->setWordWrap(false);
                return new LigneDetail(new VignetteInitiales(Shared::Images::initialesProduit(p.nom), p.nom), p.nom, parts.join(u" · "_s), prix);
            },
            [](const ProduitImporte &p) { return p.nom; });
    } else if (!estProduits() && _analyseTiers) {
        ajouter(
            *_analyseTiers,
            [](const TierImporte &t) {
                const bool client = t.type == u"CLIENT";
                // Stays null when there is no debt, and the row then has nothing on its right.
                // Otherwise the word under the amount tells its direction: a client owes it, a
                // supplier is to be paid.
                QWidget *dette = nullptr;
                if (t.dette > 0) {
                    dette = new QWidget;
                    auto *c = new QVBoxLayout(dette);
                    c->setContentsMargins(0, 0, 0, 0);
                    c->setSpacing(0);
                    auto *montant = texte(Shared::AmountText::format(t.dette, true), 14, QFont::Bold, CouleursImport::ambre);
                    montant->setAlignment(Qt::AlignRight);
                    c->addWidget(montant);
                    auto *mot = texte(client ? u"doit"_s : u"à payer"_s, 11, QFont::Normal, CouleursImport::ambre);
                    mot->setAlignment(Qt::AlignRight);
                    c->addWidget(mot);
                }
                return new LigneDetail(new VignetteInitiales(Shared::Images::initialesProduit(t.nom), t.nom), t.nom,
                                       (client ? u"Client"_s : u"Fournisseur"_s) + u" · "_s + t.telephone.value_or(u"Sans numéro"_s), dette);
            },
            [](const TierImporte &t) { return t.nom; });
    }

    auto *bloc = new QWidget;
    bloc->setObjectName(u"detail"_s);
    auto *l = new QVBoxLayout(bloc);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    if (lignes.isEmpty()) {
        auto *carte = new CarteImport;
        carte->setMarge(24);
        carte->disposition()->addWidget(new Shared::Icone(Shared::Icones::info, 28, QColor::fromRgba(Theme::Couleurs::encreDouce)), 0, Qt::AlignHCenter);
        const QString vide = _onglet == Onglet::retenues    ? u"Aucune ligne à importer."_s
                             : _onglet == Onglet::corrigees ? u"Aucune correction : tout est importé tel quel."_s
                                                            : u"Aucune ligne écartée."_s;
        auto *t = texte(vide, 14, QFont::Normal, Theme::Couleurs::encreDouce);
        t->setObjectName(u"listeVide"_s);
        t->setAlignment(Qt::AlignCenter);
        carte->disposition()->addWidget(t);
        l->addWidget(carte);
    } else {
        auto *carte = new CarteListe(lignes, 16);
        carte->setObjectName(u"lignes"_s);
        l->addWidget(carte);
        // For 120 rows, 50 are shown and this reads "et 70 de plus".
        if (total > lignes.size()) {
            auto *reste = texte(u"et %1 de plus"_s.arg(total - lignes.size()), 13, QFont::Normal, Theme::Couleurs::encreDouce);
            reste->setObjectName(u"reste"_s);
            reste->setAlignment(Qt::AlignCenter);
            l->addWidget(reste);
        }
    }
    return bloc;
}

// Draws the counters as they stand. The progress callback in importer() changes _faits and
// rebuilds, so this page is made anew at each report.
QWidget *ImportScreen::pageEnCours()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->addStretch(1);
    l->addWidget(new Anneau(_faits, _total), 0, Qt::AlignHCenter);
    auto *titre = texte(u"Import en cours"_s, 18, QFont::Bold);
    titre->setAlignment(Qt::AlignCenter);
    l->addWidget(titre);
    auto *avance = texte(u"%1 sur %2 %3"_s.arg(_faits).arg(_total).arg(quoi(_total)), 14);
    avance->setObjectName(u"avance"_s);
    avance->setAlignment(Qt::AlignCenter);
    l->addWidget(avance);
    auto *garder = texte(u"Gardez cet écran ouvert quelques secondes."_s, 13, QFont::Normal, Theme::Couleurs::encreDouce);
    garder->setAlignment(Qt::AlignCenter);
    l->addWidget(garder);
    l->addStretch(2);
    return page;
}

// Builds the summary. Written records and created shelves come from the result of the import,
// while the number of discarded rows comes from the analysis, which was made before writing.
QWidget *ImportScreen::pageFini()
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 16, 0, 16);
    l->setSpacing(12);
    l->addWidget(new Shared::Icone(Shared::Icones::succes, 64, QColor::fromRgba(CouleursImport::vert)), 0, Qt::AlignHCenter);
    auto *titre = texte(u"Import terminé"_s, 20, QFont::Bold);
    titre->setAlignment(Qt::AlignCenter);
    l->addWidget(titre);
    auto *sous = texte(estProduits() ? u"Vos produits sont déjà dans la caisse."_s : u"Vos contacts sont déjà dans Crédits, avec leur dette."_s,
                       14, QFont::Normal, Theme::Couleurs::encreDouce);
    sous->setAlignment(Qt::AlignCenter);
    l->addWidget(sous);
    l->addWidget(new TitreSection(u"Récapitulatif"_s));
    // Falls back to an empty result, so the page can be drawn even when none was stored.
    const BilanImport bilan = _bilan.value_or(BilanImport{});
    QList<QWidget *> recap;
    recap << new LigneRecap(Shared::Icones::succes, estProduits() ? u"Produits importés"_s : u"Contacts importés"_s, QString::number(bilan.importes),
                            CouleursImport::vert);
    if (estProduits())
        recap << new LigneRecap(Shared::Icones::produits, u"Rayons créés"_s, QString::number(bilan.rayonsCrees), Theme::Couleurs::encre);
    const int ecartees = nbEcartees();
    recap << new LigneRecap(Shared::Icones::attention, u"Lignes écartées"_s, QString::number(ecartees),
                            ecartees >= 1 ? CouleursImport::rouge : Theme::Couleurs::encre);
    recap << new LigneRecap(Shared::Icones::enCours, u"Envoi à vos autres appareils"_s, u"Automatique"_s, Theme::Couleurs::encre);
    auto *carte = new CarteListe(recap);
    carte->setObjectName(u"recapitulatif"_s);
    l->addWidget(carte);
    // Counts shelves that could not be created; their products were imported all the same, which
    // is why this is a warning and not an error.
    if (bilan.rayonsNonCrees > 0) {
        auto *b = BandeauImport::avertissement(texteRayonsNonCrees(bilan.rayonsNonCrees));
        b->setObjectName(u"bandeauRayons"_s);
        l->addWidget(b);
    }
    auto *fin = new Shared::AppButton(u"Terminé"_s, [this] { emit termine(); });
    fin->setObjectName(u"termine"_s);
    l->addWidget(fin);
    auto *autre = new Shared::AppButton(u"Importer un autre fichier"_s, [this] { reinitialiser(); }, Shared::AppButtonVariant::outlined);
    autre->setObjectName(u"autreFichier"_s);
    l->addWidget(autre);
    l->addStretch(1);
    return defilant(page);
}

// Checks the table against the shop's data and, on success, stores the analysis and moves to the
// preview. It does not rebuild: the caller does so once it has dealt with failures, which leave as
// exceptions with the step unchanged. It returns early, changing nothing more, if there is no
// table or a stop was requested.
QCoro::Task<void> ImportScreen::analyser(ImportScreen *moi, Async::StopToken stop)
{
    if (!moi->_table)
        co_return;
    // What the shop holds is read once and kept for later checks, so changing a column does not
    // read it again. Whoever makes it out of date must reset it.
    if (!moi->_existants) {
        auto service = moi->_container.read(importServiceProvider);
        auto chargement = service->existants();
        Existants existants = co_await std::move(chargement);
        if (stop.stopRequested())
            co_return;
        moi->_existants = std::move(existants);
    }
    // Local copies, because the members can be reset or replaced while the analysis runs, for
    // instance by "Changer".
    const Existants existants = *moi->_existants;
    const Table table = *moi->_table;
    std::optional<Forcees> forcees = moi->_forcees;
    // The second pass happens only if the first finds no header. It starts from an empty map, so
    // columns forced earlier are given up, and a second failure goes to the caller.
    for (int essai = 0; essai < 2; ++essai) {
        try {
            if (moi->estProduits()) {
                const QStringList noms(existants.nomsProduits.cbegin(), existants.nomsProduits.cend());
                auto tache = analyserProduitsEnFond(table, existants.codesBarres, forcees, noms);
                auto analyse = co_await std::move(tache);
                if (stop.stopRequested())
                    co_return;
                moi->_analyseProduits = std::move(analyse);
            } else {
                auto tache = analyserTiersEnFond(table, forcees, existants.clesTiers, existants.telephones, moi->_typeParDefaut);
                auto analyse = co_await std::move(tache);
                if (stop.stopRequested())
                    co_return;
                moi->_analyseTiers = std::move(analyse);
            }
            break;
        } catch (const EnteteIntrouvable &) {
            if (essai == 1 || stop.stopRequested())
                throw;
        }
        // An empty map takes the first row as the header, so that the user can choose the name column.
        forcees = Forcees{};
        // Kept in the member as well, so that a later column choice builds on the map that
        // actually worked.
        moi->_forcees = forcees;
    }
    // A new analysis opens on the kept rows; a caller that wants the previous tab back must save
    // it, as importer() does.
    moi->_onglet = Onglet::retenues;
    moi->_etape = Etape::apercu;
}

// Picks a file, reads it in the background, then has it checked. Whatever goes wrong ends as a
// message on the choice step, since only a successful check changes the step.
QCoro::Task<void> ImportScreen::choisirFichier(ImportScreen *moi, Async::StopToken stop)
{
    // The previous error disappears before the file dialog opens, and stays away if the user
    // cancels.
    moi->_message.reset();
    moi->reconstruire();
    std::optional<FichierChoisi> fichier;
    try {
        // The qualified name reaches the free function; unqualified, it would find this member.
        // There is no wait here, so the choice is complete when the call returns.
        fichier = Importation::choisirFichier(moi->_container, moi);
    } catch (const TableurIllisible &e) {
        moi->_message = e.message();
        moi->reconstruire();
        co_return;
    } catch (const std::exception &e) {
        qDebug().noquote() << u"Import : choix du fichier impossible : "_s + QString::fromUtf8(e.what());
        moi->_lecture = false;
        moi->_message = QString::fromUtf16(kEchecDialogue);
        moi->reconstruire();
        co_return;
    }
    // No file means that the dialog was cancelled: back to the page without an error.
    if (!fichier) {
        moi->_lecture = false;
        moi->reconstruire();
        co_return;
    }
    moi->_lecture = true;
    moi->reconstruire();
    // Common way out once reading has begun: it ends the reading state and draws the result.
    // Called without a message it leaves _message as it is, and after a stop it does nothing. The
    // reference to stop holds because the parameter lives in the coroutine's frame.
    const auto finLecture = [moi, &stop](std::optional<QString> message) {
        if (stop.stopRequested())
            return;
        moi->_lecture = false;
        if (message)
            moi->_message = std::move(message);
        moi->reconstruire();
    };
    Table table;
    std::optional<QString> echecLecture;
    try {
        auto lecture = lireTableurEnFond(fichier->nom, fichier->octets);
        table = co_await std::move(lecture);
        if (table.empty())
            echecLecture = u"Ce fichier est vide."_s;
    } catch (const TableurIllisible &e) {
        echecLecture = e.message();
    } catch (const Async::Cancelled &) {
        // Cancellation passes on and is not reported as an unreadable file, which the next handler
        // would do.
        throw;
    } catch (...) {
        qDebug().noquote() << u"Import : lecture de « %1 » impossible : %2"_s.arg(fichier->nom, texteEchec(std::current_exception()));
        echecLecture = u"« %1 » ne se lit pas. Enregistrez-le en Excel (.xlsx) ou en CSV puis réessayez."_s.arg(fichier->nom);
    }
    if (stop.stopRequested())
        co_return;
    if (echecLecture) {
        finLecture(echecLecture);
        co_return;
    }
    // The members change only now that the file has been read, so a failed reading leaves the
    // earlier table in place.
    moi->_nomFichier = fichier->nom;
    moi->_table = std::move(table);
    // Forced columns are positions in the former table and would point to unrelated columns in
    // this one.
    moi->_forcees.reset();
    std::optional<QString> echecVerification;
    try {
        auto verification = analyser(moi, stop);
        co_await std::move(verification);
    } catch (const EnteteIntrouvable &e) {
        // No header even on the second attempt: the exception's own message is shown, as it says
        // more than the general one.
        echecVerification = e.message();
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        qDebug().noquote() << u"Import : vérification de « %1 » impossible : %2"_s.arg(fichier->nom, texteEchec(std::current_exception()));
        echecVerification = QString::fromUtf16(kEchecVerification);
    }
    finLecture(echecVerification);
}

// The same path for a pasted text: it is turned into a table in the background, and from there
// treated like a file.
QCoro::Task<void> ImportScreen::collerTexte(ImportScreen *moi, Async::StopToken stop)
{
    auto page = ouvrirCollerTexte(moi, moi->_container, moi->estProduits());
    const std::optional<QString> texteColle = co_await std::move(page);
    // Closing the paste page without a text leaves the screen exactly as it was, its message
    // included.
    if (!texteColle || stop.stopRequested())
        co_return;
    moi->_message.reset();
    auto lecture = lireTexteColleEnFond(*texteColle, moi->estProduits());
    Table table = co_await std::move(lecture);
    if (stop.stopRequested())
        co_return;
    // One row could at best be a header, so at least two are needed before the check is worth
    // running.
    if (table.size() < 2) {
        moi->_message = u"Rien de lisible dans ce texte. Mettez une ligne par %1, ou passez par la consigne pour l’IA."_s.arg(
            moi->estProduits() ? u"produit"_s : u"personne"_s);
        moi->reconstruire();
        co_return;
    }
    moi->_nomFichier = u"Liste collée"_s;
    moi->_table = std::move(table);
    moi->_forcees.reset();
    // A check that fails here leaves the choice step, with the file path's message.
    auto verification = reanalyser(moi, stop);
    // Nothing is left to do afterwards: reanalyser() reports failures and rebuilds by itself.
    co_await std::move(verification);
}

// Lets the user pick the column of one field in a sheet, then passes the choice on. The key is
// taken by value so that it lives in the coroutine while the sheet is open. An analysis must
// exist, since the columns are read without a test.
QCoro::Task<void> ImportScreen::choisirColonne(ImportScreen *moi, Async::StopToken stop, QString cle)
{
    // Copied because the sheet can stay open for a while, and a new analysis would replace the
    // original.
    const Colonnes cols = *moi->colonnes();
    const Table table = moi->_table.value_or(Table{});
    // The header is not necessarily the first row, so it is found by comparing content. If it is
    // row 2 of the table, counted from 0, row 3 supplies the sample values; if it is not found or
    // is the last row, the options have no sample.
    int positionEntete = -1;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i] == cols.entete) {
            positionEntete = int(i);
            break;
        }
    const QStringList exemple = positionEntete >= 0 && size_t(positionEntete + 1) < table.size() ? table[size_t(positionEntete + 1)] : QStringList{};
    // -1 means that the field has no column at present, and then "Ne pas importer" is the option
    // marked.
    const int actuelle = cols.indices.value(cle, -1);
    QString libelle = cle;
    for (const Champ &c : moi->estProduits() ? champsProduits() : champsTiers())
        if (c.cle == cle)
            libelle = c.libelle;
    // Capturing local variables by reference works because they stay in the coroutine's frame
    // until the sheet has been awaited.
    auto constructeur = [&cols, &exemple, actuelle, &libelle](Shared::Dialogue &d) -> QWidget * {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(16, 8, 16, 16);
        l->setSpacing(8);
        l->addWidget(texte(u"Colonne pour « %1 »"_s.arg(libelle), 18, QFont::Bold));
        l->addWidget(texte(u"Choisissez la colonne de votre fichier qui contient cette information."_s, 13, QFont::Normal, Theme::Couleurs::encreDouce));
        QList<QWidget *> options;
        for (int i = 0; i < cols.entete.size(); ++i) {
            // A blank header is named by its position counted from 1, so index 2 reads "Colonne
            // 3". The sample row may be shorter than the header, hence the test on its size.
            const QString titre = cols.entete[i].trimmed();
            auto *o = new OptionColonne(titre.isEmpty() ? u"Colonne %1"_s.arg(i + 1) : titre, i < exemple.size() ? exemple[i] : QString(),
                                        i == actuelle, [&d, i] { d.fermerAvec(i); });
            o->setObjectName(u"colonne_%1"_s.arg(i));
            options << o;
        }
        // Closes with -1, which forceesApresChoix() takes as an explicit absence of column.
        // Dismissing the sheet is different: it gives no value and changes nothing.
        auto *aucune = new OptionColonne(u"Ne pas importer"_s, QString(), actuelle < 0, [&d] { d.fermerAvec(-1); });
        aucune->setObjectName(u"colonne_aucune"_s);
        options << aucune;
        l->addWidget(new CarteListe(options));
        return defilant(w);
    };
    Shared::OptionsFeuille options;
    options.backgroundColor = QColor::fromRgba(CouleursImport::fond);
    options.isScrollControlled = true;
    options.hauteurs = Shared::OptionsFeuille::Hauteurs{.initiale = 0.6, .minimum = 0.25, .maximum = 0.9};
    auto feuille = Shared::afficherFeuille(std::move(constructeur), moi, options);
    const std::optional<QVariant> choix = co_await std::move(feuille);
    if (!choix || stop.stopRequested())
        co_return;
    moi->choisirColonnePour(cle, choix->toInt());
}

// Applies a choice and starts a new check without waiting for it. Without an analysis there are no
// columns to settle conflicts against, so the call is ignored.
void ImportScreen::choisirColonnePour(const QString &cle, int colonne)
{
    if (!colonnes())
        return;
    _forcees = forceesApresChoix(_forcees, *colonnes(), cle, colonne);
    Async::launch(reanalyser(this, _lifetime.token()));
}

// Runs the check for a pasted text or a changed column, and rebuilds whether it succeeds or fails.
// On failure the step and the last analysis remain, with a message added.
QCoro::Task<void> ImportScreen::reanalyser(ImportScreen *moi, Async::StopToken stop)
{
    try {
        auto verification = analyser(moi, stop);
        co_await std::move(verification);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        if (stop.stopRequested())
            co_return;
        qDebug().noquote() << u"Import : vérification impossible : "_s + texteEchec(std::current_exception());
        moi->_message = QString::fromUtf16(kEchecVerification);
    }
    if (!stop.stopRequested())
        moi->reconstruire();
}

// Writes the kept rows of the current analysis, which must exist. Success leads to the summary; a
// failure leads back to the preview after a new check of what the shop now holds.
QCoro::Task<void> ImportScreen::importer(ImportScreen *moi, Async::StopToken stop)
{
    auto service = moi->_container.read(importServiceProvider);
    // The running step is shown before writing starts, and the way out is closed with it. The
    // total is taken once, from the same kept rows that are sent.
    moi->_etape = Etape::enCours;
    moi->_message.reset();
    moi->_faits = 0;
    moi->_total = moi->nbRetenues();
    moi->reconstruire();
    QPointer<ImportScreen> ecran(moi);
    // The callback belongs to the service's work and may be called after the screen has gone, so
    // it holds a guarded pointer. The service's own total is ignored in favour of _total.
    const Progres progres = [ecran](int faits, int) {
        if (!ecran)
            return;
        ecran->_faits = faits;
        ecran->reconstruire();
    };
    std::optional<BilanImport> bilan;
    // The failure is stored because C++ does not allow co_await inside a catch block, and the
    // recovery below has to wait for a new check.
    std::optional<QString> echec;
    try {
        if (moi->estProduits()) {
            auto ecriture = service->importerProduits(moi->_analyseProduits->retenues(), progres);
            bilan = co_await std::move(ecriture);
        } else {
            auto ecriture = service->importerTiers(moi->_analyseTiers->retenues(), progres);
            bilan = co_await std::move(ecriture);
        }
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        echec = texteEchec(std::current_exception());
        qDebug().noquote() << u"Import : écriture impossible : "_s + *echec;
    }
    if (stop.stopRequested())
        co_return;
    if (bilan) {
        moi->_bilan = bilan;
        moi->_etape = Etape::fini;
        moi->reconstruire();
        co_return;
    }
    // Earlier batches stay written and every record gets a fresh identifier: the same records
    // pressed again would be written twice. What the shop now has is read again, so that the rows
    // already written are set aside as existing.
    moi->_existants.reset();
    // Both are saved before the new check: analyser() resets the tab, and the number already
    // written is needed for the message.
    const int faits = moi->_faits;
    const Onglet onglet = moi->_onglet;
    try {
        auto verification = analyser(moi, stop);
        co_await std::move(verification);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        if (stop.stopRequested())
            co_return;
        qDebug().noquote() << u"Import : nouvelle vérification après l’échec impossible : "_s + texteEchec(std::current_exception());
    }
    if (stop.stopRequested())
        co_return;
    // Set here too, since analyser() moves to the preview only when it succeeds; otherwise the
    // screen would remain on the running step.
    moi->_etape = Etape::apercu;
    moi->_onglet = onglet;
    // echec is set here: without a result, the handler above has run. With 40 products already
    // written the message ends with "(40 produits déjà écrits ; ils sont maintenant écartés.)".
    QString message = u"L’import n’a pas pu se faire : "_s + *echec;
    if (faits > 0)
        message += u" (%1 %2 déjà %3 ; ils sont maintenant écartés.)"_s.arg(faits).arg(moi->quoi(faits)).arg(faits > 1 ? u"écrits"_s : u"écrit"_s);
    moi->_message = message;
    moi->reconstruire();
}

// The constructor has already shown the arrow by the time this is called, so its visibility is
// updated at once; later rebuilds read the stored value.
void ImportScreen::setRetourAuCadre(bool retourAuCadre)
{
    _retourAuCadre = retourAuCadre;
    _flecheRetour->setVisible(!_retourAuCadre && peutQuitter());
}

// Makes the screen for a host that embeds it. It has no parent at first, and deletes itself once
// the user finishes or goes back, so the host must not keep a plain pointer past those signals.
QWidget *ecranImport(State::ProviderContainer &container, TypeImport type, bool retourAuCadre)
{
    auto *ecran = new ImportScreen(container, type);
    ecran->setRetourAuCadre(retourAuCadre);
    QObject::connect(ecran, &ImportScreen::termine, ecran, &QObject::deleteLater);
    QObject::connect(ecran, &ImportScreen::retour, ecran, &QObject::deleteLater);
    return ecran;
}

// Opens the import in a dialog over the window of contexte, or without a parent if it is null, and
// resumes the caller when the dialog ends. The page object stays in the coroutine's frame for that
// whole time.
QCoro::Task<void> ouvrirImport(QWidget *contexte, State::ProviderContainer &container, TypeImport type)
{
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    const Shared::PageModale<PageImport> page(new PageImport(new ImportScreen(container, type), fenetre), QSize(800, 640));
    co_await page.fin();
}

} // namespace Kovalu::Importation

#include "moc_import_screen.cpp"
