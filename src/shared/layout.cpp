#include "shared/layout.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLayout>

namespace Kovalu::Shared {

bool estBureau(qreal largeurFenetre)
{
    return largeurFenetre >= kLargeurBureau;
}

bool estBureau(const QWidget *widget)
{
    return widget && estBureau(qreal(widget->window()->width()));
}

namespace {

void defaire(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (item->layout())
            defaire(item->layout());
        delete item;
    }
}

} // namespace

void retirerDisposition(QWidget *widget)
{
    if (QLayout *ancien = widget->layout()) {
        defaire(ancien);
        delete ancien;
    }
}

SuiviBureau::SuiviBureau(QWidget *ecran) : QObject(ecran), _ecran(ecran)
{
    ecran->installEventFilter(this);
    suivreFenetre();
    _bureau = estBureau(ecran);
}

void SuiviBureau::suivreFenetre()
{
    QWidget *fenetre = _ecran->window();
    if (fenetre == _fenetre)
        return;
    if (_fenetre && _fenetre != _ecran)
        _fenetre->removeEventFilter(this);
    _fenetre = fenetre;
    if (fenetre != _ecran)
        fenetre->installEventFilter(this);
}

bool SuiviBureau::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == _ecran && evenement->type() == QEvent::ParentChange)
        suivreFenetre();
    if (evenement->type() == QEvent::Resize || evenement->type() == QEvent::ParentChange ||
        evenement->type() == QEvent::Show)
        reevaluer();
    return false;
}

void SuiviBureau::reevaluer()
{
    const bool maintenant = estBureau(_ecran);
    if (maintenant == _bureau)
        return;
    _bureau = maintenant;
    emit change(maintenant);
}

LargeurLecture::LargeurLecture(QWidget *enfant, qreal largeurMax, QWidget *parent)
    : QWidget(parent), _enfant(enfant), _largeurMax(largeurMax)
{
    enfant->setParent(this);
    if (auto *zone = qobject_cast<QAbstractScrollArea *>(enfant)) {
        _barre = new QScrollBar(Qt::Vertical, this);
        _barre->setAttribute(Qt::WA_TransparentForMouseEvents);
        QScrollBar *interne = zone->verticalScrollBar();
        connect(interne, &QScrollBar::rangeChanged, _barre, [this](int min, int max) {
            _barre->setRange(min, max);
            _barre->setVisible(max > min && _enfant->width() < width());
        });
        connect(interne, &QScrollBar::valueChanged, _barre, &QScrollBar::setValue);
        _barre->hide();
    }
}

QSize LargeurLecture::sizeHint() const
{
    return _enfant->sizeHint();
}

void LargeurLecture::resizeEvent(QResizeEvent *)
{
    const int offert = width();
    const bool colonne = offert > _largeurMax;
    const int largeur = colonne ? int(_largeurMax) : offert;
    _enfant->setGeometry((offert - largeur) / 2, 0, largeur, height());
    if (auto *zone = qobject_cast<QAbstractScrollArea *>(_enfant)) {
        zone->setVerticalScrollBarPolicy(colonne ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        const int epaisseur = _barre->sizeHint().width();
        _barre->setGeometry(offert - epaisseur, 0, epaisseur, height());
        QScrollBar *interne = zone->verticalScrollBar();
        _barre->setRange(interne->minimum(), interne->maximum());
        _barre->setValue(interne->value());
        _barre->setVisible(colonne && interne->maximum() > interne->minimum());
        _barre->raise();
    }
}

} // namespace Kovalu::Shared
