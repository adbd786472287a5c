#pragma once

// The bottom tab bar of narrow windows: one entry per tab, then "Plus" that opens the side menu.
#include "app/onglets.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

namespace Kovalu::App {

class BoutonOnglet : public QAbstractButton {
    Q_OBJECT
public:
    BoutonOnglet(const QString &libelle, char16_t icone, QWidget *parent = nullptr);
    void setSelectionne(bool selectionne);
    bool selectionne() const { return _selectionne; }
    QSize sizeHint() const override { return {72, 56}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char16_t _icone;
    bool _selectionne = false;
};

class BarreOnglets : public QWidget {
    Q_OBJECT
public:
    explicit BarreOnglets(QWidget *parent = nullptr);
    // `selection`: the selected tab, or nothing for "Plus".
    void afficher(const QList<OngletNav> &onglets, std::optional<qsizetype> selection);
    std::function<void(const QString &route)> surOnglet;
    std::function<void()> surPlus;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<OngletNav> _onglets;
};

} // namespace Kovalu::App
