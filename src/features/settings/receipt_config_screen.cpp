/*
 * Builds the page that edits what a shop's receipts print, with a sample ticket redrawn from the
 * form at each change. Provider changes arrive in rafraichir, which picks the loading, error or
 * form page and fills the fields once. From then on the fields lead: majApercu and enregistrer
 * both start from configCourante, which turns them into a record holding only what differs from
 * the shop's profile. Saving and resetting are coroutines that check a stop token after waiting
 * and before they touch the widget, because the page may be gone by then.
 */
#include "features/settings/receipt_config_screen.h"

#include "core/horloge.h"
#include "core/utils/dates_fr.h"
#include "features/auth/auth.h"
#include "features/sync/sync.h"
#include "shared/amount_text.h"
#include "shared/animations.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/champs.h"
#include "shared/confirmation.h"
#include "shared/desktop/fenetre_bureau.h"
#include "shared/etats.h"
#include "shared/images/cache_images.h"
#include "shared/images/media_url.h"
#include "shared/icone.h"
#include "shared/theme/trait.h"
#include "shared/ticket.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/typography.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace Kovalu::Settings {

namespace {

using Models::BoutiqueModel;
using Models::ReceiptConfig;

// A trimmed when not blank, else b trimmed.
QString ou(const QString &a, const std::optional<QString> &b)
{
    // Blank text counts as absent: with a = "  " and b = " Marché " the result is "Marché". When
    // both are missing it is empty, and majApercu then drops the line or, for the name, puts its
    // own default.
    const QString propre = a.trimmed();
    return propre.isEmpty() ? b.value_or(QString()).trimmed() : propre;
}

// One line of the sample ticket, without a parent: majApercu collects such labels and hands them
// together to TicketPapier.
QLabel *ligneApercu(const QString &texte, qreal taille, int poids, QRgb couleur, Qt::Alignment alignement = Qt::AlignHCenter)
{
    auto *label = new QLabel(texte);
    label->setWordWrap(true);
    label->setAlignment(alignement);
    label->setFont(Theme::monoFontPx(taille, poids));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::couleur(couleur));
    label->setPalette(palette);
    return label;
}

// The label takes the spare width (stretch 1) and wraps when it is long, while the amount keeps
// its own width at the right edge.
QWidget *ligneMontant(const QString &libelle, const QString &montant, qreal taille, int poids)
{
    auto *rangee = new QWidget;
    auto *h = new QHBoxLayout(rangee);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(ligneApercu(libelle, taille, poids, Theme::Couleurs::encre, Qt::AlignLeft), 1);
    h->addWidget(ligneApercu(montant, taille, poids, Theme::Couleurs::encre, Qt::AlignRight));
    return rangee;
}

// The 48 × 48 logo with rounded corners, cropped to fill; empty while it loads, gone on failure.
class LogoApercu final : public QWidget {
public:
    explicit LogoApercu(const QString &adresse)
    {
        setObjectName(QStringLiteral("logoApercu"));
        setFixedSize(48, 48);
        QPointer<LogoApercu> garde(this);
        Shared::Images::CacheImages::instance().charger(adresse, this, [garde](const QPixmap &image) {
            // The load may end after this widget was deleted, since majApercu replaces the whole
            // ticket at each change. The guarded pointer then reads null and the image is dropped.
            if (!garde)
                return;
            if (image.isNull())
                garde->hide();
            garde->_image = image;
            garde->update();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (_image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath chemin;
        chemin.addRoundedRect(rect(), 8, 8);
        p.setClipPath(chemin);
        // Scales until both sides cover the square, then centres the result so that the excess is
        // cut equally. A 200 × 100 logo becomes 96 × 48 and is drawn at x = (48 - 96) / 2 = -24,
        // losing 24 pixels on each side.
        const QPixmap rempli = _image.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap((width() - rempli.width()) / 2, (height() - rempli.height()) / 2, rempli);
    }

private:
    QPixmap _image;
};

// A small title over a white box with rounded corners.
QWidget *groupe(const QString &titre, const QList<QWidget *> &rangees, bool divise)
{
    auto *cadre = new QWidget;
    auto *colonne = new QVBoxLayout(cadre);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(6);
    auto *etiquette = new QLabel(titre);
    etiquette->setFont(Theme::textFont(12, QFont::DemiBold));
    QPalette palette = etiquette->palette();
    palette.setColor(QPalette::WindowText, Theme::couleur(Theme::Couleurs::encreDouce));
    etiquette->setPalette(palette);
    colonne->addWidget(etiquette);
    auto *boite = new QWidget;
    boite->setObjectName(QStringLiteral("boiteGroupe"));
    boite->setAttribute(Qt::WA_StyledBackground);
    boite->setStyleSheet(QStringLiteral("#boiteGroupe { background: white; border-radius: 14px; }"));
    auto *interieur = new QVBoxLayout(boite);
    // Rows separated by lines (divise) bring their own padding, 10 above and below in
    // rangeeInterrupteur, so the box adds only 4. Text rows have none and get 16 around and 12
    // between them.
    interieur->setContentsMargins(16, divise ? 4 : 16, 16, divise ? 4 : 16);
    interieur->setSpacing(divise ? 0 : 12);
    for (int i = 0; i < rangees.size(); ++i) {
        // Lines go between rows only: two rows give one line, a single row gives none.
        if (divise && i > 0) {
            auto *filet = Theme::trait(36);
            interieur->addWidget(filet);
        }
        interieur->addWidget(rangees[i]);
    }
    colonne->addWidget(boite);
    return cadre;
}

// Starts hidden; suivreLimite shows it while compteurDiscret returns a text for the current
// length.
QLabel *compteur(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(Theme::textFont(11));
    label->setAlignment(Qt::AlignRight);
    label->hide();
    return label;
}

// A text row: label, a field with its leading icon, the discreet counter of its length limit.
QWidget *rangeeTexte(QWidget *champ, const QString &libelle, char16_t icone, QLabel **compteurSortie)
{
    auto *rangee = new QWidget;
    auto *colonne = new QVBoxLayout(rangee);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    auto *haut = new QHBoxLayout;
    haut->setSpacing(8);
    haut->addWidget(new Shared::Icone(icone, 18, Theme::couleur(Theme::Couleurs::encreLegere)));
    auto *etiquette = new QLabel(libelle);
    etiquette->setFont(Theme::textFont(13, QFont::Medium));
    haut->addWidget(etiquette, 1);
    colonne->addLayout(haut);
    colonne->addWidget(champ);
    // Handed back through compteurSortie so that the caller can tie it to the field with
    // suivreLimite. The row remains its owner.
    auto *c = compteur(rangee);
    colonne->addWidget(c);
    *compteurSortie = c;
    return rangee;
}

// The layout makes the row the owner of the checkbox; the screen only keeps a pointer to read its
// state.
QWidget *rangeeInterrupteur(QCheckBox *interrupteur, const QString &titre, char16_t icone)
{
    auto *rangee = new QWidget;
    auto *h = new QHBoxLayout(rangee);
    h->setContentsMargins(0, 10, 0, 10);
    h->setSpacing(12);
    h->addWidget(new Shared::Icone(icone, 20, Theme::couleur(Theme::Couleurs::encreLegere)));
    auto *libelle = new QLabel(titre);
    libelle->setFont(Theme::textFont(14));
    h->addWidget(libelle, 1);
    h->addWidget(interrupteur);
    return rangee;
}

// QLineEdit enforces the limit itself, so the handler only updates the counter. With c as context
// object, the connection ends when the counter is destroyed.
void suivreLimite(QLineEdit *champ, int limite, QLabel *c)
{
    champ->setMaxLength(limite);
    QObject::connect(champ, &QLineEdit::textChanged, c, [c, limite](const QString &t) {
        const auto texte = Shared::compteurDiscret(int(t.size()), limite);
        c->setVisible(texte.has_value());
        c->setText(texte.value_or(QString()));
    });
}

// QPlainTextEdit has no maximum length of its own, so the limit is applied after each change by
// cutting the text back.
void suivreLimite(QPlainTextEdit *champ, int limite, int lignes, QLabel *c)
{
    // Fixes the height for the given number of lines plus 24 pixels: with a line spacing of 18,
    // three lines give 18 × 3 + 24 = 78.
    champ->setFixedHeight(int(champ->fontMetrics().lineSpacing() * lignes + 24));
    // Tab goes on to the next field instead of being typed into the text.
    champ->setTabChangesFocus(true);
    QObject::connect(champ, &QPlainTextEdit::textChanged, c, [champ, c, limite] {
        const QString t = champ->toPlainText();
        // With a limit of 120, pasting up to 121 characters calls setPlainText with the first 120.
        // That emits textChanged again, and the nested call, now within the limit, updates the
        // counter. The outer call must return, because its t still holds 121 characters.
        // setPlainText also puts the cursor back at the start, hence the move to the end.
        if (t.size() > limite) {
            champ->setPlainText(t.left(limite));
            champ->moveCursor(QTextCursor::End);
            return;
        }
        const auto texte = Shared::compteurDiscret(int(t.size()), limite);
        c->setVisible(texte.has_value());
        c->setText(texte.value_or(QString()));
    });
}

} // namespace

// Lays out the header, a stack of three pages and the save bar. The loading page is added first
// because rafraichir selects it by index 0; the error page stays empty until an error fills it.
ReceiptConfigScreen::ReceiptConfigScreen(State::ProviderContainer &container, QWidget *parent)
    : QWidget(parent), _container(container), _watch(this, container, [this] { rafraichir(); })
{
    setObjectName(QStringLiteral("ReceiptConfigScreen"));
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Theme::couleur(Theme::Couleurs::fondPage));
    setPalette(fond);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto *titre = new QLabel(QStringLiteral("Ticket de caisse"));
    titre->setObjectName(QStringLiteral("titrePage"));
    titre->setFont(Theme::textFont(20, QFont::Bold));
    titre->setContentsMargins(20, 16, 20, 8);
    auto *entete = Shared::Desktop::titreAvecRetour(container, titre);
    colonne->addWidget(entete);

    auto *pages = new QWidget;
    _pages = new QStackedLayout(pages);
    auto *centre = new QWidget;
    auto *centreLayout = new QVBoxLayout(centre);
    _chargement = new Shared::ChargementDiscret(28);
    centreLayout->addWidget(_chargement, 0, Qt::AlignCenter);
    _pages->addWidget(centre);
    _erreur = new QWidget;
    new QVBoxLayout(_erreur);
    _pages->addWidget(_erreur);
    auto *defilement = new QScrollArea;
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    // The form keeps a reading width on wide windows and its own height: the page scrolls.
    auto *largeur = new QWidget;
    auto *centrage = new QHBoxLayout(largeur);
    centrage->setContentsMargins(0, 0, 0, 0);
    QWidget *formulaire = construireFormulaire();
    formulaire->setMaximumWidth(640);
    centrage->addWidget(formulaire, 1);
    defilement->setWidget(largeur);
    _formulaire = defilement;
    _pages->addWidget(_formulaire);
    colonne->addWidget(pages, 1);

    _barre = new QWidget;
    _barre->setObjectName(QStringLiteral("barreEnregistrer"));
    auto *barre = new QHBoxLayout(_barre);
    barre->setContentsMargins(20, 10, 20, 14);
    _enregistrer = new Shared::AppButton(QStringLiteral("Enregistrer le ticket"), [this] { Async::launch(enregistrer()); });
    _enregistrer->setObjectName(QStringLiteral("enregistrer"));
    _enregistrer->setIcone(Shared::Icones::enregistrer);
    _enregistrer->setFullWidth(true);
    barre->addWidget(_enregistrer);
    colonne->addWidget(_barre);

    // Comes last because it leads to rafraichir, which writes to the pages, the bar and the fields
    // created above.
    _watch.refresh();
}

ReceiptConfigScreen::~ReceiptConfigScreen() = default;

// Builds the preview card, then the fields and switches, and connects them to majApercu at the
// end. majApercu reads all seven inputs and writes into _apercu, so none of them may emit a change
// to it before everything exists; this includes the starting setChecked(true) calls.
QWidget *ReceiptConfigScreen::construireFormulaire()
{
    auto *contenu = new QWidget;
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 8, 20, 24);
    colonne->setSpacing(20);

    // The dark card with the preview.
    auto *carte = new QWidget;
    carte->setObjectName(QStringLiteral("carteApercu"));
    carte->setAttribute(Qt::WA_StyledBackground);
    carte->setStyleSheet(QStringLiteral("#carteApercu { background: #0A3316; border-radius: 18px; }"));
    auto *carteLayout = new QVBoxLayout(carte);
    carteLayout->setContentsMargins(20, 16, 20, 20);
    carteLayout->setSpacing(12);
    auto *titreCarte = new QLabel(QStringLiteral("Ce que votre client reçoit"));
    titreCarte->setFont(Theme::textFont(13, QFont::DemiBold));
    titreCarte->setStyleSheet(QStringLiteral("color: #A9C9B1;"));
    carteLayout->addWidget(titreCarte);
    auto *apercu = new QWidget;
    apercu->setObjectName(QStringLiteral("apercu"));
    apercu->setMinimumWidth(280);
    apercu->setMaximumWidth(320);
    _apercu = new QVBoxLayout(apercu);
    _apercu->setContentsMargins(0, 0, 0, 0);
    carteLayout->addWidget(apercu, 0, Qt::AlignHCenter);
    colonne->addWidget(carte);

    // One pointer serves the five text rows in turn. Each rangeeTexte call overwrites it, so the
    // matching suivreLimite call has to come before the next row is built.
    QLabel *c = nullptr;
    _nom = new QLineEdit;
    _nom->setObjectName(QStringLiteral("nom"));
    QWidget *rNom = rangeeTexte(_nom, QStringLiteral("Nom de la boutique"), Shared::Icones::boutique, &c);
    suivreLimite(_nom, 60, c);
    _entete = new QPlainTextEdit;
    _entete->setObjectName(QStringLiteral("entete"));
    _entete->setPlaceholderText(QStringLiteral("Ex. RCCM : CI-ABJ-2024-B-1234"));
    QWidget *rEntete = rangeeTexte(_entete, QStringLiteral("Slogan ou numéros (facultatif)"), Shared::Icones::texteCourt, &c);
    suivreLimite(_entete, 120, 3, c);
    _adresse = new QLineEdit;
    _adresse->setObjectName(QStringLiteral("adresse"));
    QWidget *rAdresse = rangeeTexte(_adresse, QStringLiteral("Adresse (vide = celle de la boutique)"), Shared::Icones::lieu, &c);
    suivreLimite(_adresse, 120, c);
    _telephone = new QLineEdit;
    _telephone->setObjectName(QStringLiteral("telephone"));
    _telephone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    QWidget *rTelephone = rangeeTexte(_telephone, QStringLiteral("Téléphone"), Shared::Icones::telephone, &c);
    suivreLimite(_telephone, 60, c);
    colonne->addWidget(groupe(QStringLiteral("En haut du ticket"), {rNom, rEntete, rAdresse, rTelephone}, false));

    _message = new QPlainTextEdit;
    _message->setObjectName(QStringLiteral("message"));
    _message->setPlaceholderText(QStringLiteral("Ex. Merci et à bientôt !"));
    QWidget *rMessage = rangeeTexte(_message, QStringLiteral("Message pour le client"), Shared::Icones::remarque, &c);
    suivreLimite(_message, 200, 3, c);
    colonne->addWidget(groupe(QStringLiteral("En bas du ticket"), {rMessage}, false));

    _logo = new QCheckBox;
    _logo->setObjectName(QStringLiteral("logo"));
    _logo->setChecked(true);
    _vendeur = new QCheckBox;
    _vendeur->setObjectName(QStringLiteral("vendeur"));
    _vendeur->setChecked(true);
    colonne->addWidget(groupe(QStringLiteral("Afficher"),
                              {rangeeInterrupteur(_logo, QStringLiteral("Le logo de la boutique"), Shared::Icones::image),
                               rangeeInterrupteur(_vendeur, QStringLiteral("Le nom du vendeur"), Shared::Icones::personne)},
                              true));

    _reinitialiser = new Shared::AppButton(QStringLiteral("Revenir au ticket de base"),
                                           [this] { Async::launch(revenirAuTicketDeBase()); }, Shared::AppButtonVariant::texte);
    _reinitialiser->setObjectName(QStringLiteral("reinitialiser"));
    colonne->addWidget(_reinitialiser, 0, Qt::AlignHCenter);
    colonne->addStretch(1);

    // Connected after the handlers of suivreLimite, and Qt calls slots in the order of connection.
    // A text that is too long has therefore been cut by the time majApercu reads it.
    for (QLineEdit *champ : {_nom, _adresse, _telephone})
        connect(champ, &QLineEdit::textChanged, this, [this] { majApercu(); });
    for (QPlainTextEdit *champ : {_entete, _message})
        connect(champ, &QPlainTextEdit::textChanged, this, [this] { majApercu(); });
    for (QCheckBox *interrupteur : {_logo, _vendeur})
        connect(interrupteur, &QCheckBox::toggled, this, [this] { majApercu(); });
    return contenu;
}

// Reads without subscribing; rafraichir does the subscribing. The result is empty both while the
// provider has no value and when the value it holds is itself empty.
std::optional<Models::BoutiqueModel> ReceiptConfigScreen::profil() const
{
    const auto boutique = _container.read(Auth::boutiqueInfoProvider);
    return boutique.hasValue() ? *boutique.valueOrNull() : std::nullopt;
}

// With the profile at "Boutique Centrale", the text " Boutique Centrale " gives an empty string,
// while "Boutique Centrale 2" is kept as an override. Letter case counts as a difference. A
// missing profile value is compared as empty, so any text that is not blank is then kept.
QString ReceiptConfigScreen::surcharge(const QString &texte, const std::optional<QString> &profil)
{
    const QString propre = texte.trimmed();
    return propre == profil.value_or(QString()).trimmed() ? QString() : propre;
}

// Runs when the receipt settings or the shop profile change. The settings fill the form only the
// first time a value is there; later values redraw the preview but leave the text being typed
// alone.
void ReceiptConfigScreen::rafraichir()
{
    const auto reglages = _watch(Sync::receiptConfigProvider);
    const auto boutique = _watch(Auth::boutiqueInfoProvider);
    const std::optional<BoutiqueModel> profilActuel = boutique.hasValue() ? *boutique.valueOrNull() : std::nullopt;

    // Tested before the error, so the form stays on screen as long as a value is held.
    if (reglages.hasValue()) {
        if (!_rempli) {
            remplir(*reglages.valueOrNull(), profilActuel);
            _rempli = true;
            _dernierProfil = profilActuel;
        } else if (!_dernierProfil || *_dernierProfil != profilActuel) {
            // The profile can arrive or change after the settings did. Only a difference from the
            // one last seen is passed on; otherwise a change in the settings alone would refill a
            // field the user has just emptied.
            _dernierProfil = profilActuel;
            profilArrive(profilActuel);
        }
        _pages->setCurrentWidget(_formulaire);
        _barre->show();
        majApercu();
        return;
    }
    _barre->hide();
    if (reglages.hasError()) {
        // The message is rebuilt for each error. Deleting a layout item does not delete the widget
        // it points to, so the old message is removed separately, as a direct child of _erreur.
        delete _erreur->layout()->takeAt(0);
        const auto enfants = _erreur->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        qDeleteAll(enfants);
        auto *etat = new Shared::EtatErreur(QStringLiteral("Le réglage du ticket n’a pas pu s’afficher"),
                                            {.onRetry = [this] { _container.invalidate(Sync::receiptConfigProvider); },
                                             .echec = reglages.error()});
        _erreur->layout()->addWidget(etat);
        _pages->setCurrentWidget(_erreur);
        return;
    }
    _pages->setCurrentIndex(0);
}

// Shows what the receipt would print. With an empty address in the record and "Marché central" in
// the profile, the field reads "Marché central", and surcharge turns it back into an empty value
// when the form is read. Without a profile such a field stays blank until profilArrive fills it.
void ReceiptConfigScreen::remplir(const ReceiptConfig &r, const std::optional<BoutiqueModel> &p)
{
    const QString nomProfil = p ? p->nom : QString();
    _nom->setText(r.nomBoutique.isEmpty() ? nomProfil : r.nomBoutique);
    _adresse->setText(r.adresse.isEmpty() && p ? p->adresse.value_or(QString()) : r.adresse);
    _telephone->setText(r.telephone.isEmpty() && p ? p->telephone.value_or(QString()) : r.telephone);
    _entete->setPlainText(r.entete);
    _message->setPlainText(r.piedMessage);
    _logo->setChecked(r.afficherLogo);
    _vendeur->setChecked(r.afficherVendeur);
}

// Fills blank fields only, so a stored or typed text is not replaced. A missing profile, or an
// empty value in it, changes nothing.
void ReceiptConfigScreen::profilArrive(const std::optional<BoutiqueModel> &p)
{
    if (!p)
        return;
    const std::pair<QLineEdit *, QString> champs[] = {
        {_nom, p->nom}, {_adresse, p->adresse.value_or(QString())}, {_telephone, p->telephone.value_or(QString())}};
    for (const auto &[champ, valeur] : champs)
        if (champ->text().trimmed().isEmpty() && !valeur.isEmpty())
            champ->setText(valeur);
}

ReceiptConfig ReceiptConfigScreen::configCourante() const
{
    const std::optional<BoutiqueModel> p = profil();
    ReceiptConfig r;
    r.nomBoutique = surcharge(_nom->text(), p ? std::optional<QString>(p->nom) : std::nullopt);
    r.adresse = surcharge(_adresse->text(), p ? p->adresse : std::nullopt);
    r.telephone = surcharge(_telephone->text(), p ? p->telephone : std::nullopt);
    r.entete = _entete->toPlainText().trimmed();
    r.piedMessage = _message->toPlainText().trimmed();
    r.afficherLogo = _logo->isChecked();
    r.afficherVendeur = _vendeur->isChecked();
    // The form has no colour fields, so both colours are carried over from the record the provider
    // holds. Without this, each save would put them back to the defaults of ReceiptConfig.
    const auto tenus = _container.read(Sync::receiptConfigProvider);
    if (tenus.hasValue()) {
        r.couleurPrincipale = tenus.valueOrNull()->couleurPrincipale;
        r.couleurSecondaire = tenus.valueOrNull()->couleurSecondaire;
    }
    return r;
}

// Rebuilds the whole ticket instead of patching it, since several lines appear or vanish with the
// input. The old lines can be deleted at once because the calls come from the form and the
// providers, not from a widget inside the preview.
void ReceiptConfigScreen::majApercu()
{
    const ReceiptConfig r = configCourante();
    const std::optional<BoutiqueModel> p = profil();
    // takeAt hands over the layout item, which does not own its widget, so both are deleted here.
    while (QLayoutItem *element = _apercu->takeAt(0)) {
        delete element->widget();
        delete element;
    }
    constexpr QRgb doux = Theme::Couleurs::encreDouce;
    QList<QWidget *> lignes;
    const QString logo = p ? Shared::Images::absoluteMediaUrl(_container.read(Shared::Images::apiOriginProvider), p->logoUrl)
                           : QString();
    // The switch alone is not enough: without a logo address in the profile, no space is reserved.
    if (r.afficherLogo && !logo.trimmed().isEmpty()) {
        auto *cadre = new QWidget;
        auto *h = new QVBoxLayout(cadre);
        h->setContentsMargins(0, 0, 0, 4);
        h->addWidget(new LogoApercu(logo), 0, Qt::AlignHCenter);
        lignes << cadre;
    }
    // configCourante leaves a value empty when it equals the profile's, so ou puts the profile's
    // value back for display. The address and the telephone below work the same way.
    QString nom = ou(r.nomBoutique, p ? std::optional<QString>(p->nom) : std::nullopt);
    if (nom.isEmpty())
        nom = QStringLiteral("Ma boutique");
    QLabel *titre = ligneApercu(nom.toUpper(), 14, 600, Theme::Couleurs::encre);
    titre->setObjectName(QStringLiteral("apercuNom"));
    lignes << titre;
    // Each line of the text becomes a ticket line of its own and blank ones are dropped: "A", an
    // empty line and "B" give two lines.
    for (const QString &ligne : r.entete.split(u'\n')) {
        if (const QString propre = ligne.trimmed(); !propre.isEmpty())
            lignes << ligneApercu(propre, 11.5, 500, doux);
    }
    if (const QString adresse = ou(r.adresse, p ? p->adresse : std::nullopt); !adresse.isEmpty()) {
        QLabel *l = ligneApercu(adresse, 11.5, 500, doux);
        l->setObjectName(QStringLiteral("apercuAdresse"));
        lignes << l;
    }
    if (const QString telephone = ou(r.telephone, p ? p->telephone : std::nullopt); !telephone.isEmpty()) {
        QLabel *l = ligneApercu(QStringLiteral("Tél : ") + telephone, 11.5, 500, doux);
        l->setObjectName(QStringLiteral("apercuTelephone"));
        lignes << l;
    }
    // Read from the clock provider at each rebuild, so the time shown stands still until the next
    // change in the form or the providers.
    QString date = Core::dateFr(_container.read(Core::horlogeProvider)->now().toLocalTime(), Core::FormatDate::ChiffresHeure);
    if (r.afficherVendeur)
        date += QStringLiteral(" · Caissier");
    QLabel *ligneDate = ligneApercu(date, 11.5, 500, doux);
    ligneDate->setObjectName(QStringLiteral("apercuDate"));
    ligneDate->setContentsMargins(0, 4, 0, 0);
    lignes << ligneDate;
    lignes << new Shared::TiretsTicket;
    // A fixed sample sale whose amounts must add up: 2200 for the sugar and 450 for the bread make
    // the 2650 of the total. Nothing computes the total, so a new amount here means a new total
    // below.
    lignes << ligneMontant(QStringLiteral("Sucre 1 kg x 2"), Shared::AmountText::format(2200, true), 12.5, 500);
    lignes << ligneMontant(QStringLiteral("Pain x 3"), Shared::AmountText::format(450, true), 12.5, 500);
    lignes << new Shared::TiretsTicket;
    lignes << ligneMontant(QStringLiteral("TOTAL"), Shared::AmountText::format(2650, true), 16, 700);
    if (const QString message = r.piedMessage.trimmed(); !message.isEmpty()) {
        lignes << new Shared::TiretsTicket;
        QLabel *l = ligneApercu(message, 11.5, 500, doux);
        l->setObjectName(QStringLiteral("apercuMessage"));
        lignes << l;
    }
    _apercu->addWidget(new Shared::TicketPapier(lignes));
}

// Follows _enregistrement and has to be called after each change of that flag. The reset button is
// disabled while a save runs.
void ReceiptConfigScreen::majBarre()
{
    _enregistrer->setLoading(_enregistrement);
    _reinitialiser->setEnabled(!_enregistrement);
}

QCoro::Task<void> ReceiptConfigScreen::enregistrer()
{
    // A second call during a save does nothing, whatever state the button is in.
    if (_enregistrement)
        co_return;
    const Async::StopToken stop = _lifetime.token();
    _enregistrement = true;
    majBarre();
    // Taken before the wait: what is typed while the save runs is not part of it and needs another
    // save.
    const ReceiptConfig reglages = configCourante();
    bool reussi = false;
    try {
        auto &notifier = _container.read(Sync::receiptConfigProvider.notifier());
        auto sauvegarde = notifier.save(reglages);
        co_await std::move(sauvegarde);
        // Only noted here; the message is chosen after the stop check, since the snackbar needs a
        // living widget.
        reussi = true;
    } catch (const Async::Cancelled &) {
        // A cancellation is passed on and not reported as a failed save.
        throw;
    } catch (...) {
    }
    // The page may have been destroyed during the wait. The token is a local of the coroutine, so
    // it can be asked without touching a member; the members are used only below this point.
    if (stop.stopRequested())
        co_return;
    _enregistrement = false;
    majBarre();
    if (reussi)
        Shared::AppSnackbar::success(this, QStringLiteral("Ticket enregistré."));
    else
        Shared::AppSnackbar::error(this, QStringLiteral("Échec de l'enregistrement."));
}

// Asks, resets the stored record, and rewrites the form only when that succeeded. On failure the
// texts in the fields stay as they were.
QCoro::Task<void> ReceiptConfigScreen::revenirAuTicketDeBase()
{
    const Async::StopToken stop = _lifetime.token();
    Shared::OptionsConfirmation options;
    options.danger = true;
    options.message = QStringLiteral(
        "Vos textes seront effacés : le ticket reprendra le nom, l'adresse et le téléphone de la boutique.");
    const QString confirmation = QStringLiteral("Revenir au ticket de base");
    const QString titre = QStringLiteral("Revenir au ticket de base ?");
    const bool oui = co_await Shared::confirmer(this, confirmation, titre, options);
    if (!oui || stop.stopRequested())
        co_return;
    try {
        auto &notifier = _container.read(Sync::receiptConfigProvider.notifier());
        auto remise = notifier.reset();
        co_await std::move(remise);
    } catch (const Async::Cancelled &) {
        throw;
    } catch (...) {
        if (!stop.stopRequested())
            Shared::AppSnackbar::error(this, QStringLiteral("Échec de l'enregistrement."));
        co_return;
    }
    if (stop.stopRequested())
        co_return;
    // rafraichir fills the form a single time, so the reset has to do it here. A default record
    // laid over the profile brings back the shop's name, address and telephone.
    remplir(ReceiptConfig{}, profil());
    // Needed in addition to remplir, whose setters emit no signal when a field already has the new
    // value.
    majApercu();
    Shared::AppSnackbar::info(this, QStringLiteral("Personnalisation réinitialisée."));
}

} // namespace Kovalu::Settings

#include "moc_receipt_config_screen.cpp"
