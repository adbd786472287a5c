#pragma once

// The pieces the product form is laid out from: a field bound to a typed text with its label, help
// text, suffix and check; the checks of amounts and whole numbers; a titled section card; the
// margin line under the purchase price; the band with an edited product's quantity; the button
// that opens the further options.
//   auto *prix = new ChampSaisi(texte, u"Prix de vente"_s, ChampSaisi::montant());
//   prix->setVerification([](const QString &t) { return verifierMontant(t, true); });
//   if (!prix->valider()) ...
#include "features/stock/saisie_detail.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace Kovalu::Stock {

// An amount: "Montant invalide" below 0 or not a number, "Mettez le prix de vente" for empty or 0
// when required.
std::optional<QString> verifierMontant(const QString &texte, bool requis);
// A whole number: "Nombre invalide" when not one or below 0; an empty optional field passes.
std::optional<QString> verifierEntier(const QString &texte, bool optionnel);
// A tier price: empty passes (the normal price), else "Montant invalide" unless a number ≥ 0.
std::optional<QString> verifierTarif(const QString &texte);

class ChampSaisi : public QWidget {
    Q_OBJECT
public:
    using Verification = std::function<std::optional<QString>(const QString &)>;
    enum class Clavier { texte, entier, decimal };
    struct Options {
        QString hint{};
        QString suffixe{};
        std::optional<QString> aide{};
        Clavier clavier = Clavier::texte;
        bool chiffres = false; // figures in the form's figure style
        bool majuscules = false; // first letter of sentences in capitals
    };
    static Options montant() { return {.hint = QStringLiteral("0"), .suffixe = QStringLiteral("F"), .clavier = Clavier::decimal, .chiffres = true}; }

    ChampSaisi(TexteSaisi *texte, const QString &libelle, Options options, QWidget *parent = nullptr);

    QLineEdit *champ() const { return _champ; }
    void setVerification(Verification verification) { _verification = std::move(verification); }
    // A widget at the end of the line (a menu of suggestions).
    void setTrailing(QWidget *element);
    void setLibelle(const QString &libelle);
    void setAide(const QString &aide);
    // Runs the check and shows its message; true when the text passes.
    bool valider();
    QString erreur() const;

signals:
    void change(const QString &texte);
    void submitted();

private:
    QPointer<TexteSaisi> _texte;
    QLineEdit *_champ;
    QLabel *_libelle;
    QLabel *_aide = nullptr;
    QLabel *_erreur;
    QWidget *_ligne;
    Verification _verification;
};

// The suggestions menu of a name field: choosing one replaces the field's text.
QToolButton *menuSuggestions(ChampSaisi *champ, const QStringList &suggestions);

// A titled white card; the children stand in a column inside it.
class SectionFormulaire : public QWidget {
    Q_OBJECT
public:
    explicit SectionFormulaire(const QString &titre, QWidget *parent = nullptr);
    void ajouter(QWidget *enfant);
    QVBoxLayout *colonne() const { return _colonne; }

private:
    QVBoxLayout *_colonne;
};

// The margin line: the prompt when there is no sale price, else the gain or loss per item.
struct LigneMarge {
    bool perte = false;
    bool invite = false;
    QString texte;
};
LigneMarge ligneMarge(double achat, double vente);

class MargeProduit : public QFrame {
    Q_OBJECT
public:
    explicit MargeProduit(QWidget *parent = nullptr);
    void afficher(double achat, double vente);

private:
    QWidget *_icone = nullptr;
    QLabel *_texte;
};

// The edited product's quantity, and for a product without serial numbers the button that opens
// the stock movement dialog (disabled without a command).
class InfoQuantite : public QFrame {
    Q_OBJECT
public:
    InfoQuantite(const QString &quantite, bool suiviSerie, std::function<void()> ajouterOuRetirer, QWidget *parent = nullptr);
    static QString texte(const QString &quantite, bool suiviSerie);
};

class BoutonPlusOptions : public QFrame {
    Q_OBJECT
public:
    BoutonPlusOptions(bool ouvert, bool avecImei, std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> _onTap;
};

} // namespace Kovalu::Stock
