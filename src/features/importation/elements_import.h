#pragma once

// Screen elements of the import and its guides. They hold no state: each shows what it is given
// and calls the action it is given (none makes it inactive).
//   colonne->addWidget(new EtapesImport(1));
//   auto *carte = new CarteImport; carte->disposition()->addWidget(contenu);
//   auto *zone = new ZoneFichier(false, [this] { choisir(); });
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace Kovalu::Shared {
class Appui;
class Icone;
class SuiviBureau;
}

namespace Kovalu::Importation {

// Colours that carry a meaning on the import screen.
namespace CouleursImport {
inline constexpr QRgb vert = 0xFF1B6B2F;
inline constexpr QRgb ambre = 0xFFB86E00;
inline constexpr QRgb ambreFond = 0xFFFFF3DC;
inline constexpr QRgb rouge = 0xFFC62828;
inline constexpr QRgb rougeFond = 0xFFFDECEA;
inline constexpr QRgb bordure = 0xFFE2DFD9;
inline constexpr QRgb separateur = 0xFFEDEBE6;
inline constexpr QRgb fond = 0xFFF7F7F5;
} // namespace CouleursImport

enum class EtatEtape { faite, active, aVenir };

// "Fichier", "Vérification", "Import": done below the current position, current at it.
class EtapesImport : public QWidget {
    Q_OBJECT
public:
    explicit EtapesImport(int position, QWidget *parent = nullptr);
    static EtatEtape etat(int marqueur, int position);
    // Whether the connector before `marqueur` (1 or 2) is green.
    static bool connecteurVert(int marqueur, int position);
    int position() const { return _position; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int _position;
};

// White, corners of 16, its border drawn inside the edge; tappable when given an action.
class CarteImport : public QWidget {
    Q_OBJECT
public:
    explicit CarteImport(QWidget *parent = nullptr);
    QVBoxLayout *disposition() const { return _disposition; }
    void setMarge(int marge);
    void setBordure(QRgb couleur, qreal epaisseur = 1);
    void setFond(QRgb fond);
    void setAction(std::function<void()> action);
    QRgb bordure() const { return _bordure; }
    qreal epaisseur() const { return _epaisseur; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    Shared::Appui *appui() const { return _appui; }

private:
    QVBoxLayout *_disposition;
    QRgb _fond;
    QRgb _bordure;
    qreal _epaisseur = 1;
    std::function<void()> _action;
    Shared::Appui *_appui = nullptr;
};

// A CarteImport without margin whose children are parted by 1-pixel dividers from `retrait`.
class CarteListe : public CarteImport {
    Q_OBJECT
public:
    CarteListe(const QList<QWidget *> &enfants, int retrait = 16, QWidget *parent = nullptr);
};

class TitreSection : public QWidget {
    Q_OBJECT
public:
    // `aDroite`, when given, stands at the title's right (an action of the section).
    explicit TitreSection(const QString &titre, QWidget *aDroite = nullptr, QWidget *parent = nullptr);
};

// A square of `taille` tinted with `couleur`, the icon at 0.65 of it.
class IconeImport : public QWidget {
    Q_OBJECT
public:
    IconeImport(char16_t icone, QRgb couleur, int taille, QWidget *parent = nullptr);
    void setCouleur(QRgb couleur);
    QRgb couleur() const { return _couleur; }
    QSize sizeHint() const override { return {_taille, _taille}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char16_t _icone;
    QRgb _couleur;
    int _taille;
};

// A warning (amber) or error (red) box: the filled icon in the accent, the text dark.
class BandeauImport : public QWidget {
    Q_OBJECT
public:
    BandeauImport(const QString &texte, QRgb accent, QRgb fond, char16_t icone, QWidget *parent = nullptr);
    static BandeauImport *avertissement(const QString &texte, QWidget *parent = nullptr);
    static BandeauImport *erreur(const QString &texte, QWidget *parent = nullptr);
    QString texte() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *_texte;
    QRgb _accent;
    QRgb _fond;
};

class CarteChoix : public CarteImport {
    Q_OBJECT
public:
    CarteChoix(char16_t icone, const QString &titre, const QString &sousTitre, bool choisi, std::function<void()> action,
               QWidget *parent = nullptr);
    void setChoisi(bool choisi);
    bool choisi() const { return _choisi; }

private:
    IconeImport *_icone;
    QWidget *_coche;
    QVariantAnimation *_fondu;
    bool _choisi;
};

class LigneMenu : public QWidget {
    Q_OBJECT
public:
    LigneMenu(char16_t icone, const QString &titre, const QString &sousTitre, std::function<void()> action, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _action;
};

// The zone that opens the file dialog: bordered on the desktop, dashed and pale green when narrow.
class ZoneFichier : public QWidget {
    Q_OBJECT
public:
    ZoneFichier(bool occupe, std::function<void()> action, QWidget *parent = nullptr);
    bool pointillee() const;
    bool occupe() const { return _occupe; }
    // The dashes along one contour of `longueur`: each starts at a multiple of 11 and is 6 long,
    // the last one stopping at the end.
    static QList<std::pair<qreal, qreal>> tirets(qreal longueur);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool _occupe;
    std::function<void()> _action;
    Shared::SuiviBureau *_suivi;
    QVariantAnimation *_rotation = nullptr;
};

class ChiffreSynthese : public QWidget {
    Q_OBJECT
public:
    ChiffreSynthese(int valeur, const QString &libelle, QRgb couleur, QWidget *parent = nullptr);
};

// A field and the column it reads: its header in a pill (at most 45 % of the window's width),
// "À choisir" in amber when the field is required and has none, "Non trouvée" otherwise.
class LigneCorrespondance : public QWidget {
    Q_OBJECT
public:
    LigneCorrespondance(const QString &libelle, const std::optional<QString> &entete, std::function<void()> action,
                        bool requisManquant, QWidget *parent = nullptr);
    QLabel *pilule() const { return _pilule; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void limiterPilule();

    std::function<void()> _action;
    QLabel *_pilule;
    QString _entete;
};

class OptionColonne : public QWidget {
    Q_OBJECT
public:
    OptionColonne(const QString &libelle, const QString &exemple, bool choisi, std::function<void()> action, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _action;
};

class LigneDetail : public QWidget {
    Q_OBJECT
public:
    LigneDetail(QWidget *vignette, const QString &titre, const QString &sousTitre, QWidget *aDroite = nullptr, QWidget *parent = nullptr);
};

// 40 by 40, its tint chosen by the sum of the name's UTF-16 code units modulo 6.
class VignetteInitiales : public QWidget {
    Q_OBJECT
public:
    VignetteInitiales(const QString &initiales, const QString &nom, QWidget *parent = nullptr);
    // Background and text colours of a name.
    static std::pair<QRgb, QRgb> teinte(const QString &nom);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _initiales;
    std::pair<QRgb, QRgb> _teinte;
};

// "Ligne N" on the colour at 10 % opacity.
class EtiquetteLigne : public QWidget {
    Q_OBJECT
public:
    EtiquetteLigne(int numero, QRgb couleur, QWidget *parent = nullptr);
    QString texte() const { return _texte; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _texte;
    QRgb _couleur;
};

class LigneRecap : public QWidget {
    Q_OBJECT
public:
    LigneRecap(char16_t icone, const QString &libelle, const QString &valeur, QRgb couleurValeur, QWidget *parent = nullptr);
};

// A white bar with a grey line along its top, holding its child.
class BarreAction : public QWidget {
    Q_OBJECT
public:
    explicit BarreAction(QWidget *enfant, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Kovalu::Importation
