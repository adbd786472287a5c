#pragma once

// A page whose large title scrolls off with the content while a compact bar (narrow windows only)
// fades the title in: the bar's title opacity follows the outer scroll, from 0 at 36 pixels to 1
// at 52, where the bar also takes its bottom line.
//   new EcranGrandTitre({.titre = "Produits", .enTete = new GrandTitre("Produits"), .corps = liste});
#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace Kovalu::Shared {
class SuiviBureau;
}

namespace Kovalu::State {
class ProviderContainer;
}

namespace Kovalu::Shared::Desktop {

class GrandTitre : public QWidget {
    Q_OBJECT
public:
    explicit GrandTitre(const QString &titre, QWidget *pilule = nullptr, QWidget *parent = nullptr);
};

class EcranGrandTitre : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString titre{};
        QWidget *enTete = nullptr;
        QWidget *corps = nullptr;
        QList<QWidget *> actions{};
        // Given, the compact bar leads with "Retour" while the page was pushed over another.
        State::ProviderContainer *navigation = nullptr;
    };
    explicit EcranGrandTitre(Options options, QWidget *parent = nullptr);

    static qreal progressionPour(qreal decalage);
    qreal progression() const { return _progression; }
    bool barreVisible() const;
    bool ligneDeBarre() const { return _progression >= 1; }
    QScrollArea *defilement() const { return _defile; }

private:
    void suivre(int decalage);
    void majBarre();

    Options _options;
    QWidget *_barre;
    QLabel *_titreBarre;
    QScrollArea *_defile;
    SuiviBureau *_suivi;
    qreal _progression = 0;
};

} // namespace Kovalu::Shared::Desktop
