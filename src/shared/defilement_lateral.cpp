#include "shared/defilement_lateral.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>
#include <optional>

namespace Kovalu::Shared {

namespace {

class DefilementLateral : public QObject {
public:
    static constexpr auto kNom = "defilementLateral";

    explicit DefilementLateral(QScrollArea *zone) : QObject(zone), _zone(zone) { setObjectName(QLatin1String(kNom)); }

    // Watches the row and everything on it: a press lands on the chip under the pointer.
    void suivre()
    {
        _zone->viewport()->installEventFilter(this);
        if (QWidget *contenu = _zone->widget()) {
            contenu->installEventFilter(this);
            for (QWidget *enfant : contenu->findChildren<QWidget *>())
                enfant->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        const QEvent::Type type = evenement->type();
        // The row's children keep sending events (ChildRemoved…) while the row itself is being
        // destroyed: only the pointer's events may touch it.
        if (type != QEvent::Wheel && type != QEvent::MouseButtonPress && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease)
            return false;
        QScrollBar *barre = _zone->horizontalScrollBar();
        switch (type) {
        case QEvent::Wheel: {
            if (barre->maximum() <= 0)
                return false;
            const QPoint cran = static_cast<QWheelEvent *>(evenement)->angleDelta();
            barre->setValue(barre->value() - (cran.x() != 0 ? cran.x() : cran.y()) / 2);
            return true;
        }
        case QEvent::MouseButtonPress: {
            const auto *souris = static_cast<QMouseEvent *>(evenement);
            if (souris->button() == Qt::LeftButton) {
                _depart = souris->globalPosition().toPoint().x();
                _valeurDepart = barre->value();
                _glisse = false;
            }
            return false;
        }
        case QEvent::MouseMove: {
            const auto *souris = static_cast<QMouseEvent *>(evenement);
            if (!_depart || !(souris->buttons() & Qt::LeftButton) || barre->maximum() <= 0)
                return false;
            const int ecart = souris->globalPosition().toPoint().x() - *_depart;
            if (!_glisse) {
                if (std::abs(ecart) < QApplication::startDragDistance())
                    return false;
                _glisse = true;
                // Raised, the chip is not clicked when the drag ends over it.
                if (auto *bouton = qobject_cast<QAbstractButton *>(objet))
                    bouton->setDown(false);
            }
            barre->setValue(_valeurDepart - ecart);
            return true;
        }
        case QEvent::MouseButtonRelease:
            _depart.reset();
            _glisse = false;
            return false;
        default:
            return false;
        }
    }

private:
    QScrollArea *_zone;
    std::optional<int> _depart; // where the press was, across the screen
    int _valeurDepart = 0;
    bool _glisse = false;
};

} // namespace

void defilerLateralement(QScrollArea *zone)
{
    // One per row, found again by its name when the row gets a new widget.
    QObject *deja = zone->findChild<QObject *>(QLatin1String(DefilementLateral::kNom), Qt::FindDirectChildrenOnly);
    auto *defilement = deja ? static_cast<DefilementLateral *>(deja) : new DefilementLateral(zone);
    defilement->suivre();
}

} // namespace Kovalu::Shared
