/*
 * Covers the application with an update page or window when a version check says so. MiseAJourGate
 * runs the check at construction, on each return to the foreground and on a repeating timer,
 * stores the answer in `_resultat`, then lets afficher() decide which cover the child gets. Both
 * covers are built by free functions around one ActionsMiseAJour, a small phase machine that
 * downloads, installs, or reports a failure. Coroutines take a stop token before they suspend and
 * test it before touching their widget again, since a cover or the gate may be gone by then.
 */
#include "app/mise_a_jour_gate.h"

#include "core/liens_externes.h"
#include "framework/async/stop_token.h"
#include "framework/async/task.h"
#include "framework/http/http_client.h"
#include "shared/app_button.h"
#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::App {
namespace {

using namespace Theme::Couleurs;

// The colour goes through the palette's WindowText role, which QLabel uses for its text, so the
// label needs no style sheet. Word wrap lets the long paragraphs follow the width of the card or
// page.
QLabel *texte(const QString &contenu, QFont police, QColor couleur, QWidget *parent)
{
    auto *label = new QLabel(contenu, parent);
    label->setFont(police);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    auto palette = label->palette();
    palette.setColor(QPalette::WindowText, couleur);
    label->setPalette(palette);
    return label;
}

// The buttons and progress of the update, by phase.
class ActionsMiseAJour : public QWidget {
public:
    // The path is pret, telechargement, then installation or erreur; "Réessayer" leads from erreur
    // back to telechargement. When no installer can be used the phase stays at pret and only the
    // web page opens.
    enum class Phase { pret, telechargement, installation, erreur };

    // An empty `plusTard` means the update can't be put off, so no "Plus tard" button is made.
    // `sombre` selects the colours for a dark background: white text, amber errors and a white
    // main button.
    ActionsMiseAJour(InfoMiseAJour info, std::function<void()> plusTard, bool sombre,
                     std::shared_ptr<InstallateurMiseAJour> installateur, std::shared_ptr<Platform::UrlLauncher> liens,
                     QWidget *parent)
        : QWidget(parent), _info(std::move(info)), _plusTard(std::move(plusTard)), _sombre(sombre),
          _installateur(std::move(installateur)), _liens(std::move(liens))
    {
        // The class has no Q_OBJECT, so afficher() finds this widget by its object name and then
        // casts it. Renaming it here alone would hide a running download from that check.
        setObjectName(QLatin1String(kNom));
        // The layout installs itself on the widget; construire() relies on layout() being
        // non-null, so this has to come first.
        new QVBoxLayout(this);
        construire();
    }

    static constexpr auto kNom = "ActionsMiseAJour";

    // A download or an installation is under way.
    bool occupee() const { return _phase == Phase::telechargement || _phase == Phase::installation; }

private:
    // Rebuilds the whole content from `_phase` and `_progression`. It runs at each phase change
    // and each progress report, so nothing may keep a pointer to a child widget between calls.
    void construire()
    {
        // takeAt() hands over the layout item but not the widget inside it. Both have to be
        // deleted, or the old buttons would remain as children of this widget, outside any layout.
        while (auto *item = layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const QColor couleurTexte = _sombre ? QColor(Qt::white) : QColor::fromRgba(encre);
        auto *l = static_cast<QVBoxLayout *>(layout());
        switch (_phase) {
        case Phase::pret:
            l->addWidget(bouton(QStringLiteral("Mettre à jour"), [this] { mettreAJour(); }));
            break;
        case Phase::telechargement: {
            auto *barre = new QProgressBar(this);
            barre->setFixedHeight(8);
            barre->setTextVisible(false);
            // A range of 0 to 0 makes QProgressBar show a busy animation, used when the fraction
            // is unknown. With a known fraction, 0.256 becomes the value 26, and the text below
            // shows the same rounded number.
            barre->setRange(0, _progression ? 100 : 0);
            if (_progression)
                barre->setValue(int(std::lround(*_progression * 100)));
            l->addWidget(barre);
            l->addWidget(texte(_progression ? QStringLiteral("Téléchargement… %1 %").arg(std::lround(*_progression * 100))
                                            : QStringLiteral("Téléchargement…"),
                               Theme::textFontPx(14, 600), couleurTexte, this));
            l->addWidget(texte(QStringLiteral("Restez sur cet écran : c'est environ 30 Mo."), Theme::textFontPx(13),
                               couleurTexte, this));
            break;
        }
        case Phase::installation:
            l->addWidget(texte(QStringLiteral("Installation en cours : Kovalu se ferme puis se rouvre dans sa nouvelle version."),
                               Theme::textFontPx(14), couleurTexte, this));
            break;
        case Phase::erreur: {
            l->addWidget(texte(QStringLiteral("Le téléchargement n'a pas abouti. Vérifiez internet, puis réessayez."),
                               Theme::textFontPx(14), QColor::fromRgba(_sombre ? ambre : erreur), this));
            l->addWidget(bouton(QStringLiteral("Réessayer"), [this] { mettreAJour(); }));
            l->addWidget(new Shared::AppButton(QStringLiteral("Télécharger depuis le site"),
                                               [this] { ouvrirPage(); },
                                               Shared::AppButtonVariant::texte, this));
            break;
        }
        }
        // Left out on the required page, whose callback is empty, and during a download, so that
        // the window can't be dismissed halfway through it.
        if (_plusTard && _phase != Phase::telechargement)
            l->addWidget(new Shared::AppButton(QStringLiteral("Plus tard"), _plusTard, Shared::AppButtonVariant::texte, this));
    }

    Shared::AppButton *bouton(const QString &libelle, std::function<void()> action)
    {
        auto *b = new Shared::AppButton(libelle, std::move(action), Shared::AppButtonVariant::primary, this);
        b->setFixedHeight(52);
        // On the dark page the primary look is inverted to green text on white. QColor::name()
        // gives #rrggbb, a form the style sheet accepts.
        if (_sombre)
            b->setStyleSheet(QStringLiteral("QPushButton{background:white;color:%1;}").arg(QColor::fromRgba(vert).name()));
        return b;
    }

    void ouvrirPage()
    {
        if (_liens)
            Core::ouvrirLienWeb(*_liens, _info.pageTelechargement);
    }

    // Sets the phase before rebuilding, because construire() reads it to choose the widgets.
    void changer(Phase phase)
    {
        _phase = phase;
        construire();
    }

    // Serves both the first attempt and "Réessayer".
    void mettreAJour()
    {
        // Without an installer for this platform the update is taken from the web page.
        if (_info.installateurWindows.isEmpty() || !_installateur) {
            ouvrirPage();
            return;
        }
        // Starts the bar at 0 % and discards the fraction left by an earlier attempt; an empty
        // value would show the busy animation instead.
        _progression = 0.0;
        changer(Phase::telechargement);
        Async::connect(telechargerPuisInstaller(), this, [] {});
    }

    QCoro::Task<void> telechargerPuisInstaller()
    {
        // The token and the installer's shared_ptr are copied into the coroutine because `this`
        // may be destroyed while the download is suspended. After that only these locals may be
        // used until the token has been tested.
        const Async::StopToken stop = _lifetime.token();
        auto installateur = _installateur;
        QString chemin;
        // Built before the co_await: g++ 12 destroys twice the temporaries of an await expression.
        std::function<void(std::optional<double>)> progression = [this, stop](std::optional<double> fraction) {
            // Progress can arrive after the widget is gone; the captured token is tested before
            // `this` is used.
            if (!stop.stopRequested()) {
                _progression = fraction;
                construire();
            }
        };
        auto telechargement = installateur->telecharger(QUrl(_info.installateurWindows), _info.derniereVersion,
                                                        std::move(progression));
        try {
            chemin = co_await std::move(telechargement);
        } catch (const Async::Cancelled &) {
            // A cancellation isn't a failed download, so it passes through without showing the
            // error phase.
            throw;
        } catch (...) {
            if (!stop.stopRequested())
                changer(Phase::erreur);
            co_return;
        }
        // Without this test a download that finishes after its window was removed would still
        // start the installation.
        if (stop.stopRequested())
            co_return;
        try {
            // The installation phase is shown only once installer() has returned. If it throws,
            // the phase goes straight from download to error, and a retry downloads again.
            installateur->installer(chemin);
            changer(Phase::installation);
        } catch (...) {
            changer(Phase::erreur);
        }
    }

    InfoMiseAJour _info;
    std::function<void()> _plusTard;
    bool _sombre;
    std::shared_ptr<InstallateurMiseAJour> _installateur;
    std::shared_ptr<Platform::UrlLauncher> _liens;
    Phase _phase = Phase::pret;
    // Fraction from 0 to 1, or empty when the installer can't tell how far it is.
    std::optional<double> _progression;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

// Background of both covers. Clicks it doesn't handle go up to its parent, the gate, and not to
// the sibling page behind it.
class Voile : public QWidget {
public:
    Voile(QRgb couleur, QWidget *parent) : QWidget(parent), _couleur(couleur) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor::fromRgba(_couleur)); }

private:
    QRgb _couleur;
};

// The server's text, when present, replaces the built-in paragraph. The empty callback given to
// ActionsMiseAJour leaves the user no way to put the update off.
QWidget *ecranObligatoire(const InfoMiseAJour &info, std::shared_ptr<InstallateurMiseAJour> installateur,
                          std::shared_ptr<Platform::UrlLauncher> liens, QWidget *parent)
{
    auto *page = new Voile(vertNuit, parent);
    page->setObjectName(QStringLiteral("EcranMiseAJour"));
    auto *l = new QVBoxLayout(page);
    l->addStretch();
    auto *logo = new QLabel(page);
    logo->setPixmap(QPixmap(QStringLiteral(":/assets/images/logo.png")).scaled(72, 72, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setAlignment(Qt::AlignCenter);
    l->addWidget(logo);
    l->addWidget(texte(QStringLiteral("Mise à jour nécessaire"), Theme::textFontPx(26, 700), Qt::white, page));
    const QString paragraphe = info.texteServeur.isEmpty()
                                   ? QStringLiteral("Cette version de Kovalu (") + info.versionActuelle
                                         + QStringLiteral(") n'est plus prise en charge. Installez la nouvelle version pour "
                                                          "continuer : vos ventes enregistrées restent ")
                                         + emplacementDonnees(info.support) + u'.'
                                   : info.texteServeur;
    l->addWidget(texte(paragraphe, Theme::textFontPx(15), Qt::white, page));
    auto *actions = new ActionsMiseAJour(info, {}, true, std::move(installateur), std::move(liens), page);
    actions->setMaximumWidth(420);
    l->addWidget(actions, 0, Qt::AlignHCenter);
    l->addStretch();
    return page;
}

QWidget *fenetreConseillee(const InfoMiseAJour &info, std::function<void()> plusTard,
                           std::shared_ptr<InstallateurMiseAJour> installateur,
                           std::shared_ptr<Platform::UrlLauncher> liens, QWidget *parent)
{
    auto *fond = new Voile(Theme::Couleurs::voile, parent);
    fond->setObjectName(QStringLiteral("FenetreMiseAJour"));
    // On a short window the card scrolls: its buttons stay within reach while the veil takes
    // every other click.
    auto *defilement = new QScrollArea(fond);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() makes the scroll area its owner.
    auto *contenu = new QWidget;
    defilement->setWidget(contenu);
    contenu->setAutoFillBackground(false); // setWidget() turns it on: the veil shows through
    auto *cadre = new QVBoxLayout(fond);
    cadre->setContentsMargins(0, 0, 0, 0);
    cadre->addWidget(defilement);
    auto *l = new QVBoxLayout(contenu);
    l->setContentsMargins(16, 16, 16, 16);
    auto *carte = new QWidget(contenu);
    carte->setObjectName(QStringLiteral("CarteMiseAJour"));
    carte->setStyleSheet(QStringLiteral("#CarteMiseAJour{background:white;border-radius:16px;}"));
    carte->setMaximumWidth(420);
    auto *c = new QVBoxLayout(carte);
    c->setContentsMargins(24, 24, 24, 24);
    c->addWidget(texte(QString(QChar(Shared::Icones::miseAJour)), Theme::iconFont(40), QColor::fromRgba(vert), carte));
    c->addWidget(texte(QStringLiteral("Nouvelle version ") + info.derniereVersion, Theme::textFontPx(20, 700),
                       QColor::fromRgba(encre), carte));
    const QString paragraphe = info.texteServeur.isEmpty()
                                   ? QStringLiteral("Une nouvelle version de Kovalu est prête. Vos ventes et vos produits restent ")
                                         + emplacementDonnees(info.support) + u'.'
                                   : info.texteServeur;
    c->addWidget(texte(paragraphe, Theme::textFontPx(14), QColor::fromRgba(encreDouce), carte));
    c->addWidget(new ActionsMiseAJour(info, std::move(plusTard), false, std::move(installateur), std::move(liens), carte));
    // Centred by stretches rather than by alignment, so that the scroll area learns the card's
    // height at the width it really gets.
    auto *rangee = new QHBoxLayout;
    rangee->addStretch(1);
    // The weight of 100 against 1 and 1 gives the card nearly all the width until its 420 px
    // maximum. In an 800 px window the content is 768 px wide, so about 348 px remain, shared
    // equally by the two sides.
    rangee->addWidget(carte, 100);
    rangee->addStretch(1);
    l->addStretch(1);
    l->addLayout(rangee);
    l->addStretch(1);
    return fond;
}

} // namespace

// The system clock is wrapped with a deleter that does nothing, since the gate doesn't own it. An
// injected clock is shared normally.
MiseAJourGate::MiseAJourGate(QWidget *enfant, Verification verifier, std::shared_ptr<InstallateurMiseAJour> installateur,
                             std::shared_ptr<Platform::UrlLauncher> liens, std::shared_ptr<Platform::AppLifecycle> cycle,
                             std::shared_ptr<Async::Clock> horloge, QWidget *parent)
    : QWidget(parent), _enfant(enfant), _verifier(std::move(verifier)), _installateur(std::move(installateur)),
      _liens(std::move(liens)), _cycle(std::move(cycle)),
      _horloge(horloge ? std::move(horloge) : std::shared_ptr<Async::Clock>(&Async::systemClock(), [](Async::Clock *) {}))
{
    enfant->setParent(this);
    armer();
    if (_cycle)
        connect(_cycle.get(), &Platform::AppLifecycle::foregroundChanged, this, [this](bool devant) {
            if (devant)
                Async::connect(this->verifier(), this, [] {});
        });
    // `this->` is needed because the bare name would mean the constructor's parameter, already
    // moved into `_verifier`.
    Async::connect(this->verifier(), this, [] {});
}

// Each shot arms the next before starting its check, so the period doesn't depend on how long the
// check takes or how it ends.
void MiseAJourGate::armer()
{
    _minuteur = _horloge->singleShot(kPeriode, [this] {
        armer();
        Async::connect(verifier(), this, [] {});
    });
}

QCoro::Task<void> MiseAJourGate::verifier()
{
    // Taken before the suspension: once the gate is destroyed, neither `_resultat` nor afficher()
    // may be touched.
    const Async::StopToken stop = _lifetime.token();
    auto resultat = co_await _verifier();
    if (stop.stopRequested())
        co_return;
    // An empty answer also overwrites the previous one, which makes afficher() remove the cover.
    _resultat = std::move(resultat);
    afficher();
}

// Brings the cover in line with `_resultat` and `_ferme`. It can be called repeatedly: an
// unchanged result keeps the existing cover, along with the phase its buttons have reached.
void MiseAJourGate::afficher()
{
    const auto etat = _resultat ? std::optional(_resultat->etat) : std::nullopt;
    const bool obligatoire = etat == Updates::EtatMiseAJour::obligatoire;
    const bool conseillee = etat == Updates::EtatMiseAJour::conseillee && !_ferme;
    // The object name identifies the kind of cover, so these strings must match the names set by
    // the two builder functions. An empty name means no cover is wanted.
    const QString voulu = obligatoire ? QStringLiteral("EcranMiseAJour")
                          : conseillee ? QStringLiteral("FenetreMiseAJour")
                                       : QString();
    if (_couverture && _couverture->objectName() == voulu) {
        if (_affiche == _resultat)
            return;
        // A download or an installation under way keeps its window; a later check shows the news.
        const auto *actions = static_cast<ActionsMiseAJour *>(_couverture->findChild<QWidget *>(ActionsMiseAJour::kNom));
        // Returning here leaves `_affiche` as it was, so the next check still sees a difference
        // and can replace the window.
        if (actions && actions->occupee())
            return;
    }
    // Deleting a null pointer is harmless, and the QPointer clears itself when the cover dies. The
    // test further down is therefore false when no new cover was made.
    delete _couverture;
    _affiche = _resultat;
    // The child stays alive behind a required page, only out of sight and out of reach.
    _enfant->setVisible(!obligatoire);
    if (obligatoire)
        _couverture = ecranObligatoire(*_resultat, _installateur, _liens, this);
    else if (conseillee)
        _couverture = fenetreConseillee(*_resultat, [this] {
            // Nothing resets this flag, so later recommended versions stay hidden for the life of
            // the gate. A required update ignores it.
            _ferme = true;
            afficher();
        }, _installateur, _liens, this);
    if (_couverture) {
        // The gate has no layout, so a new cover gets its size here. It also needs show(), as a
        // child added to a visible parent starts hidden.
        _couverture->setGeometry(rect());
        _couverture->show();
        _couverture->raise();
    }
}

void MiseAJourGate::resizeEvent(QResizeEvent *)
{
    _enfant->setGeometry(rect());
    if (_couverture)
        _couverture->setGeometry(rect());
}

} // namespace Kovalu::App

#include "moc_mise_a_jour_gate.cpp"
