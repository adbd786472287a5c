#pragma once

// The small pieces the quick sale's payment sheet is made of:
//   Titre      a section title in small grey semi-bold letters
//   Billet     a quick-amount button, dark green while the amount given equals it
//   Monnaie    what to give back, or in red what is still missing
//   Operateur  a mobile-money operator's card: logo above the short name; inert without an action
//   auto *b = new Internal::Billet(u"Juste"_s, donne == total, [this] { recu(total); });
#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace Kovalu::Shared {
class AmountText;
class Icone;
} // namespace Kovalu::Shared

namespace Kovalu::Caisse::Internal {

class Titre : public QLabel {
    Q_OBJECT
public:
    explicit Titre(const QString &texte, QWidget *parent = nullptr);
};

class Billet : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHauteur = 44;

    Billet(const QString &libelle, bool marque, std::function<void()> action, QWidget *parent = nullptr);
    bool marque() const { return _marque; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _marque;
};

class Monnaie : public QWidget {
    Q_OBJECT
public:
    Monnaie(bool manque, double montant, QWidget *parent = nullptr);
    void afficher(bool manque, double montant);
    bool manque() const { return _manque; }
    double montant() const;
    QString texte() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool _manque;
    Shared::Icone *_icone;
    QLabel *_texte;
    Shared::AmountText *_montant;
};

class Operateur : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHauteur = 80;

    Operateur(const QString &code, const QString &nom, std::function<void()> action, QWidget *parent = nullptr);
    const QString &code() const { return _code; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _code;
};

} // namespace Kovalu::Caisse::Internal
