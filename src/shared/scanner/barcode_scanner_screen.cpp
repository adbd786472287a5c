/*
 * Shows a full-page dialog with a bar on top and two stacked pages below: the live preview at
 * index 0 and the camera error at index 1. Camera reports pass through traiterDetection and typed
 * codes through the Valider handler, and both end in terminer, which keeps one code, stops the
 * camera and accepts the dialog. A camera failure goes to afficherEchec, which fills the error
 * page and brings it forward. openBarcodeScanner wraps this in a coroutine that waits for the page
 * to end and hands back its code, which stays empty when the user leaves with Retour.
 */
#include "shared/scanner/barcode_scanner_screen.h"

#include "shared/icone.h"
#include "shared/page_modale.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Kovalu::Shared::Scanner {

namespace {

// The aiming frame and the hint, over the preview; a guide only.
class Viseur : public QWidget {
public:
    // Clicks pass through the overlay to whatever lies beneath it.
    explicit Viseur(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF cadre(QPointF(width() / 2.0 - 130, height() / 2.0 - 80), QSizeF(260, 160));
        p.setPen(QPen(Qt::white, 2));
        p.drawRoundedRect(cadre, 12, 12);
        p.setFont(Theme::textFontPx(13));
        // The band keeps 24 px below it and 16 px on each side: in a page 600 px high it runs from
        // y = 532 to y = 576.
        const QRectF boite(16, height() - 24 - 44, width() - 32, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 153));
        p.drawRoundedRect(boite, 10, 10);
        p.setPen(Qt::white);
        p.drawText(boite, Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(BarcodeScannerScreen::kIndication));
    }
};

class PageApercu : public QWidget {
public:
    PageApercu(CameraScanner *camera, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *pile = new QStackedLayout(this);
        // StackAll keeps both children visible, where the default mode would hide the aiming frame
        // or the preview.
        pile->setStackingMode(QStackedLayout::StackAll);
        auto *viseur = new Viseur(this);
        pile->addWidget(viseur);
        if (camera)
            pile->addWidget(new ApercuCamera(camera, this));
        else {
            auto *noir = new QWidget(this);
            noir->setStyleSheet("background: black;");
            pile->addWidget(noir);
        }
        // Siblings added later are stacked higher, so without this the preview or the black filler
        // would cover the frame and hint.
        viseur->raise();
    }
};

// The button is created without a parent; the layout that receives it gives it one. The :disabled
// rule is what makes the greying done by afficherEchec visible, since the icon colour is set by
// this style sheet.
QToolButton *boutonBlanc(char16_t icone, const QString &bulle)
{
    auto *b = new QToolButton;
    b->setText(QString(QChar(icone)));
    b->setFont(Theme::iconFont(24));
    b->setToolTip(bulle);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet("QToolButton { color: white; border: none; padding: 8px; background: transparent; }"
                     "QToolButton:disabled { color: rgba(255,255,255,90); }");
    return b;
}

// `plein` gives the filled button, for the main action; otherwise it is outlined.
QPushButton *boutonErreur(const QString &libelle, bool plein)
{
    auto *b = new QPushButton(libelle);
    b->setFont(Theme::textFontPx(14, QFont::DemiBold));
    b->setMinimumHeight(44);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(plein ? "QPushButton { background: white; color: #1B6B2F; border: none; border-radius: 12px; padding: 0 20px; }"
                           : "QPushButton { background: transparent; color: white; border: 1px solid rgba(255,255,255,140);"
                             " border-radius: 12px; padding: 0 20px; }");
    return b;
}

} // namespace

// With `camera` false, _camera stays null for the life of the page, so each use of it must be
// guarded. Both pages and their buttons are still built, which lets traiterDetection and
// afficherEchec be called directly.
BarcodeScannerScreen::BarcodeScannerScreen(const QString &titre, QWidget *parent, bool camera)
    : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName("BarcodeScannerScreen");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    if (camera)
        _camera = new CameraScanner(this);

    auto *barre = new QWidget;
    barre->setObjectName("BarreScanner");
    barre->setFixedHeight(56);
    barre->setAutoFillBackground(true);
    QPalette palBarre = barre->palette();
    palBarre.setColor(QPalette::Window, Theme::couleur(Theme::Couleurs::vert));
    barre->setPalette(palBarre);
    auto *ligne = new QHBoxLayout(barre);
    ligne->setContentsMargins(4, 0, 4, 0);
    auto *retour = boutonBlanc(Shared::Icones::retour, QStringLiteral("Retour"));
    connect(retour, &QToolButton::clicked, this, &QDialog::reject);
    auto *libelle = new QLabel(titre);
    libelle->setFont(Theme::textFontPx(20, QFont::DemiBold));
    libelle->setStyleSheet("color: white;");
    _lampe = boutonBlanc(Shared::Icones::lampeEteinte, QStringLiteral("Allumer la lampe"));
    _changer = boutonBlanc(Shared::Icones::changerCamera, QStringLiteral("Changer de caméra"));
    ligne->addWidget(retour);
    ligne->addWidget(libelle, 1);
    ligne->addWidget(_lampe);
    ligne->addWidget(_changer);

    auto *corps = new QWidget;
    _pile = new QStackedLayout(corps);
    // The order of these two calls fixes the page indexes: afficherEchec and titreErreur count on
    // the error page being 1. The preview also takes _camera here, so the camera object has to be
    // created earlier.
    _pile->addWidget(construireApercu());
    _pile->addWidget(construireErreur());

    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    colonne->addWidget(barre);
    colonne->addWidget(corps, 1);

    if (_camera) {
        connect(_lampe, &QToolButton::clicked, _camera, &CameraScanner::basculerLampe);
        connect(_changer, &QToolButton::clicked, _camera, &CameraScanner::changerCamera);
        connect(_camera, &CameraScanner::lampeChangee, this, &BarcodeScannerScreen::majLampe);
        connect(_camera, &CameraScanner::detection, this, &BarcodeScannerScreen::traiterDetection);
        connect(_camera, &CameraScanner::echec, this, &BarcodeScannerScreen::afficherEchec);
        // Started last because demarrer emits `echec` at once when no camera is present, while
        // this constructor is still running. afficherEchec then needs the connections, the buttons
        // and both pages to exist already.
        _camera->demarrer();
    }
    majLampe();
}

QWidget *BarcodeScannerScreen::construireApercu()
{
    return new PageApercu(_camera);
}

// Builds the parts for every kind of failure once. The title and text stay empty until
// afficherEchec fills them and chooses whether the typing row or the settings button is shown.
QWidget *BarcodeScannerScreen::construireErreur()
{
    auto *page = new QWidget;
    page->setObjectName("ErreurCamera");
    page->setStyleSheet("background: black;");
    auto *colonne = new QVBoxLayout(page);
    colonne->setContentsMargins(32, 32, 32, 32);
    colonne->setSpacing(12);
    colonne->addStretch();
    _erreurIcone = new QLabel(QString(QChar(Shared::Icones::cameraBarree)));
    _erreurIcone->setFont(Theme::iconFont(56));
    _erreurIcone->setStyleSheet("color: white;");
    _erreurIcone->setAlignment(Qt::AlignCenter);
    _erreurTitre = new QLabel;
    _erreurTitre->setFont(Theme::textFontPx(18, QFont::DemiBold));
    _erreurTitre->setStyleSheet("color: white;");
    _erreurTitre->setAlignment(Qt::AlignCenter);
    _erreurTitre->setWordWrap(true);
    _erreurTexte = new QLabel;
    _erreurTexte->setFont(Theme::textFontPx(14));
    _erreurTexte->setStyleSheet("color: rgba(255,255,255,179);");
    _erreurTexte->setAlignment(Qt::AlignCenter);
    _erreurTexte->setWordWrap(true);
    colonne->addWidget(_erreurIcone);
    colonne->addWidget(_erreurTitre);
    colonne->addWidget(_erreurTexte);

    // Typing the code: the way left to a desktop without a camera.
    _saisie = new QWidget;
    auto *ligneSaisie = new QHBoxLayout(_saisie);
    ligneSaisie->setContentsMargins(0, 8, 0, 0);
    _champCode = new QLineEdit;
    _champCode->setObjectName("ChampCode");
    _champCode->setPlaceholderText(QStringLiteral("Code-barres ou code du bon"));
    _champCode->setFont(Theme::monoFontPx(15));
    _champCode->setMinimumHeight(44);
    _champCode->setMaximumWidth(360);
    _champCode->setStyleSheet("QLineEdit { background: white; color: #2B1A0B; border-radius: 12px; padding: 0 12px; }");
    auto *valider = boutonErreur(QStringLiteral("Valider"), true);
    valider->setObjectName("ValiderCode");
    // A blank entry is ignored and the page stays open. The raw text is passed on because terminer
    // does the trimming; should the button and the Enter key both fire, its guard drops the second
    // call.
    auto envoyer = [this] {
        if (!_champCode->text().trimmed().isEmpty())
            terminer(_champCode->text());
    };
    connect(valider, &QPushButton::clicked, this, envoyer);
    connect(_champCode, &QLineEdit::returnPressed, this, envoyer);
    ligneSaisie->addStretch();
    ligneSaisie->addWidget(_champCode, 1);
    ligneSaisie->addWidget(valider);
    ligneSaisie->addStretch();
    colonne->addWidget(_saisie);

    auto *boutons = new QHBoxLayout;
    boutons->addStretch();
    auto *reglages = boutonErreur(QStringLiteral("Ouvrir les réglages"), true);
    _reglages = reglages;
    // The address opens the camera privacy page of the Windows settings.
    connect(reglages, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral("ms-settings:privacy-webcam"))); });
    auto *retour = boutonErreur(QStringLiteral("Retour"), false);
    connect(retour, &QPushButton::clicked, this, &QDialog::reject);
    boutons->addWidget(reglages);
    boutons->addWidget(retour);
    boutons->addStretch();
    colonne->addLayout(boutons);
    colonne->addStretch();
    return page;
}

// Stops the camera, then offers what can still help: without a camera the typing row, on a refused
// permission the settings button, and otherwise just the message and Retour. The two bar buttons
// are disabled because no camera is left for them to act on.
void BarcodeScannerScreen::afficherEchec(CameraScanner::Echec raison)
{
    if (_camera)
        _camera->arreter();
    switch (raison) {
    case CameraScanner::Echec::aucuneCamera:
        _erreurTitre->setText(QStringLiteral("Aucune caméra n’est branchée sur cet ordinateur."));
        _erreurTexte->setText(QStringLiteral("Tapez le code ci-dessous, ou cherchez le produit par son nom."));
        break;
    case CameraScanner::Echec::permissionRefusee:
        _erreurTitre->setText(QStringLiteral("Kovalu n’a pas accès à la caméra."));
        _erreurTexte->setText(QStringLiteral("Autorisez la caméra dans les réglages du téléphone pour scanner les "
                                             "codes-barres. Vous pouvez aussi chercher le produit par son nom."));
        break;
    case CameraScanner::Echec::autre:
        _erreurTitre->setText(QStringLiteral("La caméra ne peut pas démarrer."));
        _erreurTexte->setText(
            QStringLiteral("Fermez puis rouvrez le scanner, ou cherchez le produit par son nom."));
        break;
    }
    _reglages->setVisible(raison == CameraScanner::Echec::permissionRefusee);
    _saisie->setVisible(raison == CameraScanner::Echec::aucuneCamera);
    _lampe->setEnabled(false);
    _changer->setEnabled(false);
    _pile->setCurrentIndex(1);
    if (raison == CameraScanner::Echec::aucuneCamera)
        _champCode->setFocus();
}

// Empty as long as the preview is the current page.
QString BarcodeScannerScreen::titreErreur() const
{
    return _pile->currentIndex() == 1 ? _erreurTitre->text() : QString();
}

// A report whose first code is blank is dropped whole: ["  ", "12345"] gives nothing and scanning
// goes on.
void BarcodeScannerScreen::traiterDetection(const QStringList &codes)
{
    if (_accepte || codes.isEmpty())
        return;
    // Only the first code of a report counts, even when a later one would read.
    if (codes.first().trimmed().isEmpty())
        return;
    terminer(codes.first());
}

// The one way to close with a code. The flag is needed because stopping the camera does not cancel
// a decode already running, whose report can still arrive; the first code wins. _code is set
// before accept(), so it is ready for whoever is waiting on the dialog. " 12345 " is kept as
// "12345".
void BarcodeScannerScreen::terminer(const QString &code)
{
    if (_accepte)
        return;
    _accepte = true;
    _code = code.trimmed();
    if (_camera)
        _camera->arreter();
    accept();
}

// Reads the torch's real state instead of flipping a flag, so the icon changes only when the
// camera reports it. No camera counts as off. The icon shows the present state, the tooltip what a
// click would do.
void BarcodeScannerScreen::majLampe()
{
    const bool allumee = _camera && _camera->lampeAllumee();
    _lampe->setText(QString(QChar(allumee ? Shared::Icones::lampeAllumee : Shared::Icones::lampeEteinte)));
    _lampe->setToolTip(allumee ? QStringLiteral("Éteindre la lampe") : QStringLiteral("Allumer la lampe"));
}

// `contexte` and `titre` are used only before the wait; keep it so, as the caller may have
// destroyed them by the time the coroutine resumes. `page` is tested again after the wait, before
// code() is called through it.
QCoro::Task<std::optional<QString>> openBarcodeScanner(QWidget *contexte, const QString &titre)
{
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    const PageModale<BarcodeScannerScreen> page(new BarcodeScannerScreen(titre, fenetre), QSize(800, 600));
    co_await page.fin();
    co_return page ? page->code() : std::nullopt;
}

} // namespace Kovalu::Shared::Scanner

#include "moc_barcode_scanner_screen.cpp"
