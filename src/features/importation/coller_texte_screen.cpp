/*
 * Shows a modal page in three steps: copy the instruction, give it to an assistant, paste the
 * answer back. ouvrirCollerTexte takes the clipboard from the container, opens the page and waits
 * for it to close. The text field is the working state: each change goes through suivreTexte,
 * which decides whether the list can be submitted, and only the submit button copies the field
 * into the result. The folding instruction and the clear button are placed by hand in eventFilter,
 * since neither the fade nor that button belongs to a layout.
 */
#include "features/importation/coller_texte_screen.h"

#include "core/presse_papiers.h"
#include "framework/state/state.h"
#include "features/importation/elements_import.h"
#include "features/importation/texte_colle.h"
#include "shared/app_button.h"
#include "shared/app_snackbar.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/page_modale.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"
#include "shared/theme/motion.h"
#include "shared/theme/typography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

// Number of text lines that stay visible while the instruction is folded.
constexpr int kLignesRepliees = 10;
// In milliseconds, passed through AppMotion::duree before use.
constexpr int kDureeBascule = 150;
constexpr auto kPressePapiersAbsent = u"Le presse-papiers n’est pas disponible.";

// The bottom of the folded instruction fades into the card.
class Fondu final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Both stops use the same colour and differ only in alpha, so the text fades without a change
    // of tint. The colour has to stay equal to the background given to the instruction card, or
    // the band becomes visible.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient degrade(0, 0, 0, height());
        QColor fond = Theme::couleur(Theme::Couleurs::grisClair);
        fond.setAlpha(0);
        degrade.setColorAt(0, fond);
        fond.setAlpha(255);
        degrade.setColorAt(1, fond);
        p.fillRect(rect(), degrade);
    }
};

// The button has no parent yet: the caller either adds it to a layout or calls setParent, and that
// decides who deletes it.
QToolButton *boutonIcone(char16_t icone, const QString &bulle, QRgb couleur)
{
    auto *b = new QToolButton;
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(22));
    b->setToolTip(bulle);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(u"QToolButton { color: %1; border: none; padding: 6px; }"_s.arg(QColor::fromRgba(couleur).name()));
    return b;
}

QPushButton *boutonTexte(const QString &texte, const QString &nom)
{
    auto *b = new QPushButton(texte);
    b->setObjectName(nom);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(Theme::textFontPx(14, QFont::DemiBold));
    b->setStyleSheet(u"QPushButton { color: %1; border: none; padding: 6px 4px; text-align: left; }"_s
                         .arg(QColor::fromRgba(Theme::Couleurs::vert).name()));
    return b;
}

} // namespace

// The order matters: construireContenu creates the field and the clear button, then the submit
// button is created, and suivreTexte comes last because it dereferences all three.
CollerTexteScreen::CollerTexteScreen(bool produits, std::shared_ptr<Platform::Clipboard> presse, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), _produits(produits), _presse(std::move(presse))
{
    setObjectName(u"CollerTexteScreen"_s);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Theme::couleur(Theme::Couleurs::fondPage));
    setPalette(pal);

    auto *barre = new QWidget;
    barre->setObjectName(u"BarreColler"_s);
    barre->setFixedHeight(56);
    auto *ligneBarre = new QHBoxLayout(barre);
    ligneBarre->setContentsMargins(4, 0, 8, 0);
    auto *retour = boutonIcone(Shared::Icones::retour, u"Retour"_s, Theme::Couleurs::encre);
    retour->setObjectName(u"Retour"_s);
    connect(retour, &QToolButton::clicked, this, &QDialog::reject);
    ligneBarre->addWidget(retour);
    ligneBarre->addWidget(Theme::texteSimple(u"Coller une liste"_s, Theme::Styles::titleLarge()), 1);

    auto *defile = new QScrollArea;
    defile->setWidgetResizable(true);
    defile->setFrameShape(QFrame::NoFrame);
    defile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defile->setWidget(construireContenu());

    // The result is stored before accept() closes the page, so texte() is already filled when the
    // waiting coroutine resumes. The back arrow goes through reject() and leaves the result empty.
    _verifier = new Shared::AppButton(u"Vérifier la liste"_s, [this] {
        _resultat = _champ->toPlainText();
        accept();
    });
    _verifier->setObjectName(u"VerifierListe"_s);
    _verifier->setFullWidth(true);
    auto *pied = new QWidget;
    auto *lignePied = new QHBoxLayout(pied);
    lignePied->setContentsMargins(20, 10, 20, 16);
    lignePied->addWidget(_verifier);

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(barre);
    colonne->addWidget(new Shared::LargeurLecture(defile, Shared::kLargeurLecture, this), 1);
    colonne->addWidget(new Shared::LargeurLecture(pied, Shared::kLargeurLecture, this));
    // Puts the buttons in the state of an empty field: submit disabled, clear hidden.
    suivreTexte();
}

// Builds the scrollable part and sets the members that the slots use later. The returned widget is
// handed to the scroll area, which becomes its owner.
QWidget *CollerTexteScreen::construireContenu()
{
    const QString quoi = _produits ? u"produits"_s : u"clients et fournisseurs"_s;
    const QString unite = _produits ? u"produit"_s : u"personne"_s;

    auto *contenu = new QWidget;
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(20, 12, 20, 20);
    colonne->setSpacing(12);
    colonne->addWidget(Theme::texteSimple(u"Laissez une IA mettre votre liste en ordre"_s, Theme::Styles::headlineSmall()));
    colonne->addWidget(Theme::paragraphe(
        u"Vos "_s + quoi + u" sont dans un cahier, un message ou une autre application ? ChatGPT, Gemini ou Claude les remettent au bon format."_s,
        contenu, 11));

    colonne->addWidget(new TitreSection(u"1 · Copier la consigne"_s));
    auto *carteConsigne = new CarteImport;
    carteConsigne->setFond(Theme::Couleurs::grisClair);
    _cadreConsigne = new QWidget;
    _cadreConsigne->setObjectName(u"CadreConsigne"_s);
    auto *dansCadre = new QVBoxLayout(_cadreConsigne);
    dansCadre->setContentsMargins(0, 0, 0, 0);
    _consigne = new QLabel(consigne(_produits));
    _consigne->setObjectName(u"Consigne"_s);
    _consigne->setTextFormat(Qt::PlainText);
    _consigne->setWordWrap(true);
    _consigne->setTextInteractionFlags(Qt::TextSelectableByMouse);
    _consigne->setFont(Theme::textFontPx(13));
    _consigne->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Pinned to the top, with a stretch below, so the first lines are the ones that remain in view
    // when the frame is shorter than the text.
    dansCadre->addWidget(_consigne, 0, Qt::AlignTop);
    dansCadre->addStretch();
    // The fade is a child of the frame but not of its layout, so it can lie over the text; its
    // geometry is set in eventFilter.
    _fondu = new Fondu(_cadreConsigne);
    // Lets the mouse reach the label underneath, whose text can be selected.
    _fondu->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Folding works by limiting the frame's height; the label itself always holds the whole
    // instruction.
    _cadreConsigne->setMaximumHeight(hauteurRepliee());
    _cadreConsigne->installEventFilter(this);
    carteConsigne->disposition()->addWidget(_cadreConsigne);
    colonne->addWidget(carteConsigne);

    _animation = new QVariantAnimation(this);
    _animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { _cadreConsigne->setMaximumHeight(v.toInt()); });
    // Unfolded, the instruction follows the width it is given.
    connect(_animation, &QVariantAnimation::finished, this, [this] {
        // After folding, the limit stays at the last animated value, which is hauteurRepliee().
        if (_depliee)
            _cadreConsigne->setMaximumHeight(QWIDGETSIZE_MAX);
    });

    auto *actions = new Shared::FlowLayout(12, 8);
    _basculer = boutonTexte(u"Lire toute la consigne"_s, u"BasculerConsigne"_s);
    connect(_basculer, &QPushButton::clicked, this, &CollerTexteScreen::basculerConsigne);
    auto *copier = new Shared::AppButton(u"Copier la consigne"_s, [this] { copierConsigne(); }, Shared::AppButtonVariant::outlined);
    copier->setObjectName(u"CopierConsigne"_s);
    copier->setIcone(Shared::Icones::copier);
    actions->addWidget(_basculer);
    actions->addWidget(copier);
    colonne->addLayout(actions);

    colonne->addWidget(new TitreSection(u"2 · Demander à l’IA"_s));
    auto *carteIa = new CarteImport;
    auto *ligneIa = new QHBoxLayout;
    ligneIa->addWidget(new Shared::Icone(Shared::Icones::etincelles, 22, Theme::couleur(Theme::Couleurs::vert)), 0, Qt::AlignTop);
    ligneIa->addWidget(Theme::paragraphe(u"Ouvrez votre IA, collez la consigne, ajoutez à la suite votre liste de "_s + quoi
                                             + u" (texte, photo du cahier, export…) et envoyez. Copiez ensuite le tableau qu’elle vous rend."_s,
                                         carteIa, 11, Theme::Couleurs::encre),
                     1);
    carteIa->disposition()->addLayout(ligneIa);
    colonne->addWidget(carteIa);

    auto *coller = boutonTexte(u"Coller"_s, u"Coller"_s);
    auto *boutonColler = new QWidget;
    auto *ligneColler = new QHBoxLayout(boutonColler);
    ligneColler->setContentsMargins(0, 0, 0, 0);
    ligneColler->setSpacing(2);
    ligneColler->addWidget(new Shared::Icone(Shared::Icones::coller, 18, Theme::couleur(Theme::Couleurs::vert)));
    ligneColler->addWidget(coller);
    connect(coller, &QPushButton::clicked, this, &CollerTexteScreen::coller);
    colonne->addWidget(new TitreSection(u"3 · Coller la réponse"_s, boutonColler));

    _champ = new QPlainTextEdit;
    _champ->setObjectName(u"ChampColle"_s);
    _champ->setPlaceholderText(indicationCollage(_produits));
    _champ->setFont(Theme::textFontPx(14));
    _champ->setStyleSheet(u"QPlainTextEdit { background: white; border: 1px solid %1; border-radius: 12px; padding: 8px; }"_s
                              .arg(QColor::fromRgba(Theme::Couleurs::bordure).name()));
    // Sizes follow the font: with a line spacing of 20 pixels the field ranges from 8 * 20 + 24 =
    // 184 to 14 * 20 + 24 = 304 pixels high, then scrolls.
    const int ligne = QFontMetrics(_champ->font()).lineSpacing();
    _champ->setMinimumHeight(ligne * 8 + 24);
    _champ->setMaximumHeight(ligne * 14 + 24);
    connect(_champ, &QPlainTextEdit::textChanged, this, &CollerTexteScreen::suivreTexte);
    _effacer = boutonIcone(Shared::Icones::fermer, u"Effacer"_s, Theme::Couleurs::encreDouce);
    _effacer->setObjectName(u"Effacer"_s);
    // Made a child of the field so that it floats in the corner over the text; eventFilter moves
    // it when the field is resized.
    _effacer->setParent(_champ);
    connect(_effacer, &QToolButton::clicked, _champ, &QPlainTextEdit::clear);
    _champ->installEventFilter(this);
    colonne->addWidget(_champ);

    auto *note = new QHBoxLayout;
    note->addWidget(new Shared::Icone(Shared::Icones::info, 18, Theme::couleur(Theme::Couleurs::encreDouce)), 0, Qt::AlignTop);
    note->addWidget(Theme::paragraphe(u"Pas d’IA ? Collez directement votre liste, même en désordre : une ligne par "_s + unite
                                          + u". Kovalu la remet en ordre et vous montre le résultat avant d’importer."_s,
                                      contenu, 10),
                    1);
    colonne->addLayout(note);
    colonne->addStretch();
    return contenu;
}

// Derived from the label's own font, so _consigne must exist and have its font set. A line spacing
// of 18 pixels gives a folded height of 180.
int CollerTexteScreen::hauteurRepliee() const
{
    return QFontMetrics(_consigne->font()).lineSpacing() * kLignesRepliees;
}

// Flips the state first, then animates the frame towards the height of that state. The button's
// wording and the fade change at once, without waiting for the animation.
void CollerTexteScreen::basculerConsigne()
{
    _depliee = !_depliee;
    _basculer->setText(_depliee ? u"Réduire"_s : u"Lire toute la consigne"_s);
    _fondu->setVisible(!_depliee);
    // The unfolded height depends on the word wrap at the current width, so it is computed at each
    // click.
    const int cible = _depliee ? _consigne->heightForWidth(_cadreConsigne->width()) : hauteurRepliee();
    _animation->stop();
    _animation->setDuration(Theme::AppMotion::duree(kDureeBascule));
    // Starting from the present height lets a second click during the movement turn it round
    // without a jump.
    _animation->setStartValue(_cadreConsigne->height());
    _animation->setEndValue(cible);
    _animation->start();
}

// Watches the two widgets whose overlays have no layout. The event is only observed: it still goes
// to the base class, so the frame and the field handle their resize as usual.
bool CollerTexteScreen::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::Resize) {
        // Keeps the fade on the bottom 40 pixels: a frame 200 high puts it at y = 160. It follows
        // each step of the folding animation, since every change of height sends a resize.
        if (objet == _cadreConsigne)
            _fondu->setGeometry(0, _cadreConsigne->height() - 40, _cadreConsigne->width(), 40);
        else if (objet == _champ)
            _effacer->move(_champ->width() - _effacer->sizeHint().width() - 6, 6);
    }
    return QDialog::eventFilter(objet, evenement);
}

// The success message is reached only when setText has returned normally; a null clipboard and a
// standard exception each show their own error and leave early.
void CollerTexteScreen::copierConsigne()
{
    try {
        if (!_presse) {
            Shared::AppSnackbar::error(this, QString::fromUtf16(kPressePapiersAbsent));
            return;
        }
        _presse->setText(consigne(_produits));
    } catch (const std::exception &) {
        Shared::AppSnackbar::error(this, u"La consigne n’a pas pu être copiée."_s);
        return;
    }
    Shared::AppSnackbar::success(this, u"Consigne copiée. Collez-la dans votre IA."_s);
}

// Replaces the whole field with the clipboard's text. The field keeps what it held when the
// clipboard is null, throws, or contains only blanks.
void CollerTexteScreen::coller()
{
    QString colle;
    try {
        if (!_presse) {
            Shared::AppSnackbar::error(this, QString::fromUtf16(kPressePapiersAbsent));
            return;
        }
        colle = _presse->text();
    } catch (const std::exception &) {
        Shared::AppSnackbar::error(this, u"Le presse-papiers n’a pas pu être lu."_s);
        return;
    }
    if (colle.trimmed().isEmpty()) {
        Shared::AppSnackbar::info(this, u"Rien à coller pour l’instant."_s);
        return;
    }
    // The text goes in untrimmed, blanks included; trimming serves only for the test above. The
    // change signal then calls suivreTexte, which enables the submit button.
    _champ->setPlainText(colle);
    // setPlainText leaves the cursor at the start; moving it to the end shows the last lines and
    // lets the user type on after them.
    QTextCursor curseur = _champ->textCursor();
    curseur.movePosition(QTextCursor::End);
    _champ->setTextCursor(curseur);
    _champ->setFocus();
}

// Text made only of spaces or line breaks counts as empty, so it can be neither submitted nor
// cleared with the button.
void CollerTexteScreen::suivreTexte()
{
    const bool rempli = !_champ->toPlainText().trimmed().isEmpty();
    _verifier->setEnabled(rempli);
    _effacer->setVisible(rempli);
}

// A null `contexte` gives a page without a parent window. The context and the container are used
// only before the co_await, so nothing here touches them once the page is open.
QCoro::Task<std::optional<QString>> ouvrirCollerTexte(QWidget *contexte, State::ProviderContainer &container, bool produits)
{
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    auto presse = container.read(Core::clipboardProvider);
    const Shared::PageModale<CollerTexteScreen> page(new CollerTexteScreen(produits, std::move(presse), fenetre), QSize(800, 640));
    co_await page.fin();
    co_return page ? page->texte() : std::nullopt;
}

} // namespace Kovalu::Importation

#include "moc_coller_texte_screen.cpp"
