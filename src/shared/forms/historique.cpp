/*
 * Shows a titled list of events, or a message when there are none. The constructor builds all the
 * rows once from the entries, in the order given, and nothing rebuilds them later, so a changed
 * list needs a new widget. Each row keeps its own copy of the tap action and runs it from the
 * mouse or the keyboard. The entries are also kept so that the first lines can be read back as
 * plain text.
 */
#include "shared/forms/historique.h"

#include "shared/icone.h"
#include "shared/theme/colors.h"
#include "shared/theme/fonts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace Kovalu::Shared::Forms {

namespace {

using namespace Theme::Couleurs;

QString premiereLigne(const EntreeHistorique &e)
{
    // The plain counterpart of the heading built in LigneEntree, so the two should change
    // together. Author "A" and date "B" give "A  B"; without an author the date stands alone, with
    // no leading spaces.
    return e.auteur.isEmpty() ? e.date : e.auteur + QStringLiteral("  ") + e.date;
}

class LigneEntree : public QWidget {
public:
    explicit LigneEntree(const EntreeHistorique &e) : _onTap(e.onTap)
    {
        setObjectName("EntreeHistorique");
        setFocusPolicy(Qt::StrongFocus);
        // Only a row with an action shows the hand, though every row can take the focus.
        if (_onTap)
            setCursor(Qt::PointingHandCursor);
        auto *ligne = new QHBoxLayout(this);
        ligne->setContentsMargins(0, 8, 0, 8);
        ligne->setSpacing(12);
        auto *icone = new Icone(e.icone, 24, e.couleur);
        icone->setFixedSize(36, 36);
        auto *textes = new QVBoxLayout;
        textes->setSpacing(2);
        auto *tete = new QLabel;
        tete->setObjectName("PremiereLigne");
        tete->setTextFormat(Qt::RichText);
        // The label reads its text as HTML, so author and date are escaped: "A & B" becomes "A
        // &amp; B", and a "<" is shown instead of opening a tag.
        const QString date = QStringLiteral("<span style='color:%1; font-size:12px;'>%2</span>")
                                 .arg(QColor::fromRgba(encreDouce).name(), e.date.toHtmlEscaped());
        // Both values go through one arg call, so a "%2" inside an author's name is not replaced
        // by the date. The non-breaking spaces are needed because HTML would collapse two ordinary
        // ones.
        tete->setText(e.auteur.isEmpty() ? date
                                         : QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2").arg(e.auteur.toHtmlEscaped(), date));
        tete->setFont(Theme::textFontPx(14));
        auto *texte = new QLabel(e.texte);
        texte->setFont(Theme::textFontPx(14));
        texte->setWordWrap(true);
        textes->addWidget(tete);
        textes->addWidget(texte);
        // An entry without detail gets no third label, so no blank line or extra spacing is left.
        if (e.detail) {
            auto *detail = new QLabel(*e.detail);
            detail->setFont(Theme::textFontPx(12.5));
            detail->setWordWrap(true);
            detail->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(encreDouce).name()));
            textes->addWidget(detail);
        }
        // Keeps the icon beside the first line when the text wraps and the row grows.
        ligne->addWidget(icone, 0, Qt::AlignTop);
        ligne->addLayout(textes, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (_onTap)
            _onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // Without an action the key goes to the base class, which leaves it for the parent.
        if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && _onTap)
            _onTap();
        else
            QWidget::keyPressEvent(event);
    }

private:
    // May be empty, so it is tested before each call.
    std::function<void()> _onTap;
};

} // namespace

Historique::Historique(const QString &titre, QList<EntreeHistorique> entrees, const QString &messageVide, QWidget *parent)
    : QWidget(parent), _entrees(std::move(entrees))
{
    setObjectName("Historique");
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(16, 8, 16, 48);
    colonne->setSpacing(0);
    auto *tete = new QHBoxLayout;
    tete->setSpacing(12);
    auto *t = new QLabel(titre);
    t->setFont(Theme::textFontPx(15, QFont::DemiBold));
    auto *regle = new QFrame;
    regle->setFrameShape(QFrame::HLine);
    regle->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(bordure).name()));
    tete->addWidget(t);
    // The rule takes all the width the title leaves.
    tete->addWidget(regle, 1);
    colonne->addLayout(tete);
    colonne->addSpacing(8);
    // The message replaces the rows: the loop below adds nothing for an empty list.
    if (_entrees.isEmpty()) {
        auto *vide = new QLabel(messageVide);
        vide->setObjectName("MessageVide");
        vide->setWordWrap(true);
        vide->setFont(Theme::textFontPx(12.5));
        vide->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(encreDouce).name()));
        colonne->addWidget(vide);
    }
    for (const EntreeHistorique &e : _entrees)
        colonne->addWidget(new LigneEntree(e));
    // Takes the spare height, so that a few rows stay together at the top of a tall pane.
    colonne->addStretch();
}

QStringList Historique::premieresLignes() const
{
    // Read from the entries rather than from the labels, whose text holds HTML. There is one line
    // per entry, in display order, and none for an empty list.
    QStringList lignes;
    for (const EntreeHistorique &e : _entrees)
        lignes.append(premiereLigne(e));
    return lignes;
}

} // namespace Kovalu::Shared::Forms

#include "moc_historique.cpp"
