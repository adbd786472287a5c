/*
 * Draws filter options from a callback's answer and shows them in a bottom sheet or in a dialogue
 * hung near the window's top. A redraw asks the callback for fresh sections, keeps that copy in
 * _courantes and rebuilds the whole body from it. Rows know their option by two indexes; a tap is
 * deferred to the next turn, runs the action found in _courantes, then redraws. The panel keeps no
 * filter state of its own, so an action must change what the callback returns, or the same marks
 * come back. The kind of container is chosen once, on opening.
 */
#include "shared/desktop/panneau_filtres.h"

#include "framework/ui/next_turn.h"
#include "shared/dialogue.h"
#include "shared/feuille.h"
#include "shared/icone.h"
#include "shared/layout.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Kovalu::Shared::Desktop {

namespace {

using namespace Theme::Couleurs;

QString nomCouleurFiltre(QRgb c)
{
    // The name has the form #rrggbb and drops the alpha byte: 0x80112233 gives "#112233". Use it
    // for opaque colours only.
    return QColor::fromRgba(c).name();
}

// One option as a clickable row. It keeps a copy of its callback and no link to the OptionFiltre
// it was drawn from, so a change of state shows only once the row is rebuilt.
class LigneOption : public QWidget {
public:
    LigneOption(const OptionFiltre &o, bool unique, int hauteur, std::function<void()> toucher)
        : _toucher(std::move(toucher))
    {
        setObjectName("OptionFiltre");
        setFixedHeight(hauteur);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#OptionFiltre { border-radius: 8px; } #OptionFiltre:hover { background: %1; }")
                          .arg(nomCouleurFiltre(grisClair)));
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(4, 0, 8, 0);
        ligne->setSpacing(12);
        // `unique` picks the pair of glyphs (radio or check box) and `choisie` the one within the
        // pair. It is drawing only: unchecking the other options of a single-choice section is
        // left to the option's action.
        const char16_t glyphe = unique ? (o.choisie ? Shared::Icones::radioPlein : Shared::Icones::radioVide) : (o.choisie ? Shared::Icones::caseCochee : Shared::Icones::caseVide);
        auto *icone = new Icone(glyphe, 22, Theme::couleur(o.choisie ? vert : encreLegere), o.choisie);
        auto *libelle = new QLabel(o.libelle);
        libelle->setObjectName(o.choisie ? "Choisie" : "NonChoisie");
        libelle->setFont(Theme::textFontPx(16, o.choisie ? QFont::DemiBold : QFont::Normal));
        ligne->addWidget(icone);
        ligne->addWidget(libelle, 1);
        // An absent count draws nothing, while a count of 0 is drawn as "0".
        if (o.compte) {
            auto *compte = new QLabel(QString::number(*o.compte));
            compte->setFont(Theme::textFontPx(12.5));
            compte->setStyleSheet(QStringLiteral("color: %1;").arg(nomCouleurFiltre(encreDouce)));
            ligne->addWidget(compte);
        }
        // With the labels transparent to the mouse, the row itself receives press and release,
        // wherever on the text the pointer is.
        for (QLabel *l : findChildren<QLabel *>())
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Letting go outside the row cancels the tap: in a row 40 high, a release at y = 45 does
        // nothing.
        if (rect().contains(event->position().toPoint()))
            Ui::onNextTurn(this, _toucher); // the row is rebuilt by the tap; leave its handler first
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Deferred for the same reason as a mouse tap. Other keys go to the base class, so that
        // they can still reach the parent widgets.
        if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)
            Ui::onNextTurn(this, _toucher);
        else
            QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> _toucher;
};

// Vertical 24-wide divider between the desktop columns.
class Separation : public QWidget {
public:
    Separation() { setFixedWidth(24); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QColor::fromRgba(bordure));
        p.drawLine(QPointF(12, 0), QPointF(12, height()));
    }
};

} // namespace

int largeurPanneauFiltres(int colonnes)
{
    // A panel without sections still gets one column's width, enough for its header.
    if (colonnes < 1)
        return 240;
    // The cap joins up with the formula below: three sections give 720, four give 960, and five or
    // more share those 960.
    if (colonnes >= 5)
        return 960;
    return 240 * colonnes;
}

// Builds the header, which stays for the panel's whole life, then calls redessiner for the first
// body. `sections` is therefore already called during construction, and what it captures must be
// ready by then.
PanneauFiltres::PanneauFiltres(std::function<void()> toutEffacer, std::function<QList<SectionFiltre>()> sections,
                               bool bureau, QWidget *parent)
    : QWidget(parent), _toutEffacer(std::move(toutEffacer)), _sections(std::move(sections)), _bureau(bureau)
{
    setObjectName("PanneauFiltres");
    _colonne = new QVBoxLayout(this);
    _colonne->setContentsMargins(16, bureau ? 12 : 0, 16, bureau ? 12 : 20);
    _colonne->setSpacing(0);
    auto *entete = new QHBoxLayout;
    auto *titre = new QLabel(QStringLiteral("Filtres"));
    titre->setFont(Theme::textFontPx(bureau ? 15 : 17, QFont::DemiBold));
    auto *effacer = new QPushButton(QStringLiteral("Tout effacer"));
    effacer->setObjectName("ToutEffacer");
    effacer->setFlat(true);
    effacer->setCursor(Qt::PointingHandCursor);
    effacer->setFont(Theme::textFontPx(14, QFont::DemiBold));
    effacer->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 8px; }").arg(nomCouleurFiltre(vert)));
    // Inside the lambda, `this->` is needed: the bare name would mean the constructor's parameter,
    // which hides the method and has been moved from.
    connect(effacer, &QPushButton::clicked, this, [this] { Ui::onNextTurn(this, [this] { this->toutEffacer(); }); });
    entete->addWidget(titre, 1);
    entete->addWidget(effacer);
    _colonne->addLayout(entete);
    redessiner();
}

// The indexes come from the body drawn last, but the list may have been replaced before the
// deferred tap arrives, so they are checked against the current one. An index past the end runs no
// action and still redraws.
void PanneauFiltres::toucherOption(int section, int option)
{
    // The action is copied out of the list before it runs: if it calls redessiner, _courantes is
    // replaced while the action is still executing.
    if (section < _courantes.size() && option < _courantes.at(section).options.size()) {
        if (auto action = _courantes.at(section).options.at(option).onTap)
            action();
    }
    redessiner();
}

void PanneauFiltres::toutEffacer()
{
    if (_toutEffacer)
        _toutEffacer();
    redessiner();
}

// _courantes is replaced before any row is built, because the rows' indexes refer to it. Without a
// callback the list is empty and only the header remains.
void PanneauFiltres::redessiner()
{
    _courantes = _sections ? _sections() : QList<SectionFiltre>();
    if (_corps) {
        // The old body leaves the layout at once, so the new one takes its place, but it is
        // destroyed only later by the event loop: events still being handled in its rows can
        // finish.
        _colonne->removeWidget(_corps);
        _corps->deleteLater();
    }
    _corps = new QWidget;
    // The casts give both branches one type; QBoxLayout is enough for the spacing and stretch
    // calls below.
    QBoxLayout *disposition = _bureau ? static_cast<QBoxLayout *>(new QHBoxLayout(_corps))
                                      : static_cast<QBoxLayout *>(new QVBoxLayout(_corps));
    disposition->setContentsMargins(0, 8, 0, 0);
    disposition->setSpacing(0);
    for (int s = 0; s < _courantes.size(); ++s) {
        const SectionFiltre &section = _courantes.at(s);
        if (_bureau && s > 0)
            disposition->addWidget(new Separation);
        if (!_bureau)
            disposition->addSpacing(16);
        auto *bloc = new QWidget;
        auto *colonne = new QVBoxLayout(bloc);
        colonne->setContentsMargins(0, 0, 0, 0);
        colonne->setSpacing(0);
        auto *tete = new QHBoxLayout;
        tete->setSpacing(8);
        auto *icone = new Icone(section.icone, 18, Theme::couleur(vert), true);
        auto *titre = new QLabel(section.titre);
        titre->setFont(Theme::textFontPx(12.5, QFont::DemiBold));
        titre->setStyleSheet(QStringLiteral("color: %1;").arg(nomCouleurFiltre(encreDouce)));
        tete->addWidget(icone);
        tete->addWidget(titre, 1);
        colonne->addLayout(tete);
        colonne->addSpacing(4);
        for (int o = 0; o < section.options.size(); ++o) {
            // The row captures positions, not the option itself, so a tap runs the action held in
            // _courantes at that moment. Rows are taller (48 against 40) in the sheet.
            auto *ligne = new LigneOption(section.options.at(o), section.choixUnique, _bureau ? 40 : 48,
                                          [this, s, o] { toucherOption(s, o); });
            colonne->addWidget(ligne);
        }
        // Takes up the height left over, so that in side-by-side columns a short section keeps its
        // rows at the top beside a longer one.
        colonne->addStretch();
        disposition->addWidget(bloc, 1);
    }
    _colonne->addWidget(_corps);
}

// The callbacks are taken by value: the coroutine's frame keeps them alive while it is suspended,
// and the content builders copy them again. What the callbacks themselves capture must outlive the
// panel.
QCoro::Task<void> ouvrirPanneauFiltres(QWidget *contexte, std::function<void()> toutEffacer,
                                       std::function<QList<SectionFiltre>()> sections)
{
    if (!estBureau(contexte)) {
        OptionsFeuille options;
        options.isScrollControlled = true;
        // Opens at 0.6 of the window, dragged between 0.25 and 0.9; let go at 0.25 it closes.
        options.hauteurs = OptionsFeuille::Hauteurs{.initiale = 0.6, .minimum = 0.25, .maximum = 0.9};
        // Named before the co_await: g++ 12 destroys a capturing lambda built inside it twice.
        auto construire = [toutEffacer, sections](Dialogue &) {
            auto *defile = new QScrollArea;
            defile->setWidgetResizable(true);
            defile->setFrameShape(QFrame::NoFrame);
            defile->setWidget(new PanneauFiltres(toutEffacer, sections, false));
            return defile;
        };
        co_await afficherFeuille(construire, contexte, options);
        co_return;
    }
    // Counted once, for the width. The panel calls `sections` again to draw itself, and if later
    // redraws return more or fewer sections the width stays as it was.
    const int colonnes = sections ? int(sections().size()) : 0;
    OptionsDialogue options;
    options.barrierColor = QColor(Qt::transparent);
    options.barrierDismissible = true;
    auto *dialogue = new Dialogue(contexte, options);
    dialogue->setObjectName("PanneauFiltresBureau");
    dialogue->setLargeurs(largeurPanneauFiltres(colonnes), largeurPanneauFiltres(colonnes));
    dialogue->setMargesFenetre(16, 16);
    dialogue->carte()->setRayons(8, 8);
    dialogue->construire([toutEffacer, sections](Dialogue &) {
        auto *defile = new QScrollArea;
        defile->setWidgetResizable(true);
        defile->setFrameShape(QFrame::NoFrame);
        defile->setStyleSheet("QScrollArea { background: white; border: 1px solid #E2DFD9; border-radius: 8px; }");
        auto *panneau = new PanneauFiltres(toutEffacer, sections, true);
        defile->setWidget(panneau);
        // A panel wanting 300 gets a minimum of 304; one wanting 700 gets 560 and the rest is
        // reached by scrolling.
        defile->setMinimumHeight(std::min(panneau->sizeHint().height() + 4, 560));
        return defile;
    });
    // Hang from the top centre, 112 below the window's top, instead of the centre of the window.
    class Accroche final : public QObject {
    public:
        // The dialogue is both parent and watched object, so the filter goes away with it and _d
        // stays valid as long as the filter exists.
        explicit Accroche(Dialogue *d) : QObject(d), _d(d) { d->installEventFilter(this); }
        bool eventFilter(QObject *, QEvent *e) override
        {
            // A filter sees the event before the dialogue does. Moving the card on the next turn
            // puts this position after the dialogue's own handling of the event, which could
            // otherwise undo it.
            if (e->type() == QEvent::Show || e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest)
                Ui::onNextTurn(_d, [d = _d] {
                    QWidget *carte = d->carte();
                    // Leaves 16 free under the card: in a dialogue 600 high, a card of 500 is cut
                    // to 472 and ends at 584. In one 200 high the result would be 72, so the floor
                    // of 80 applies.
                    const int hauteur = std::min(carte->height(), d->height() - 112 - 16);
                    carte->setGeometry(carte->x(), 112, carte->width(), std::max(hauteur, 80));
                });
            // False lets the dialogue go on to handle the event itself.
            return false;
        }

    private:
        Dialogue *_d;
    };
    // Installed before the dialogue runs, so that its first Show event is already caught.
    new Accroche(dialogue);
    co_await executerDialogue(dialogue);
}

} // namespace Kovalu::Shared::Desktop

#include "moc_panneau_filtres.cpp"
