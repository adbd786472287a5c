#pragma once

// The white sheet of a record page: smart buttons on top, the surtitle and title with an avatar,
// read-only fields (two columns from 720 wide on desktop-width windows) and tabs.
//   new FeuilleFormulaire({.titre = client.nom, .surtitre = "Client", .avatar = avatar,
//                          .boutons = {new BoutonIntelligent({.icone = Icones::panier, .valeur = "12", .libelle = "Achats", …})},
//                          .champs = {new ChampLecture("Téléphone", new QLabel(tel))}, .onglets = onglets});
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QGridLayout;

namespace Kovalu::Shared {
class SuiviBureau;
}

namespace Kovalu::Shared::Forms {

class BoutonIntelligent : public QWidget {
    Q_OBJECT
public:
    struct Options {
        char16_t icone = 0;
        QString valeur{};
        QString libelle{};
        std::function<void()> onTap{};
        QColor couleur = QColor(0x1B6B2F);
    };
    explicit BoutonIntelligent(Options options, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Options _options;
};

// A label in a 120-wide column, the value on the rest of the line, a thin line below.
class ChampLecture : public QWidget {
    Q_OBJECT
public:
    ChampLecture(const QString &libelle, QWidget *valeur, QWidget *parent = nullptr);
    void setRetrait(int retrait);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _retrait = 24;
};

// Fields in two top-aligned columns from 720 wide (the first ceil(n/2) on the left), else one.
class ChampsDeuxColonnes : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeurDeuxColonnes = 720;
    explicit ChampsDeuxColonnes(QList<QWidget *> champs, QWidget *parent = nullptr);
    int colonnes() const { return _colonnes; }
    // Which column each field stands in, in order.
    QList<int> colonneDesChamps() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void disposer(int colonnes);
    QList<QWidget *> _champs;
    int _colonnes = 0;
};

class FeuilleFormulaire : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString titre{};
        QString surtitre{};
        QWidget *avatar = nullptr;
        QList<BoutonIntelligent *> boutons{};
        QList<QWidget *> champs{};
        QWidget *onglets = nullptr;
    };
    explicit FeuilleFormulaire(Options options, QWidget *parent = nullptr);
    bool aBandeDeBoutons() const { return _bande != nullptr; }
    ChampsDeuxColonnes *champsDeuxColonnes() const { return _deuxColonnes; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void construire();
    Options _options;
    SuiviBureau *_suivi;
    QWidget *_bande = nullptr;
    ChampsDeuxColonnes *_deuxColonnes = nullptr;
};

} // namespace Kovalu::Shared::Forms
