#pragma once

// The search box of list screens: a search icon, the active filters as removable chips, the text
// field and a clear button; beside it, when the screen has a filters panel, a filter button whose
// badge counts the chips.
//   auto *r = new RechercheFacettes({.indication = "Chercher un produit", .onFiltres = [this] { filtres(); }});
//   connect(r, &RechercheFacettes::texteChange, tableau, &TableauBureau::setRecherche);
//   r->setFacettes({{"Finis", Icones::interdit, [this] { _finis = false; rafraichir(); }}});
#include "shared/icone.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;

namespace Kovalu::Shared {
class SuiviBureau;
}

namespace Kovalu::Shared::Desktop {

struct Facette {
    QString libelle{};
    char16_t icone = Icones::filtre;
    std::function<void()> onRetirer{};
};

class RechercheFacettes : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString indication{};
        QList<Facette> facettes{};
        std::function<void()> onFiltres{};
    };

    explicit RechercheFacettes(Options options, QWidget *parent = nullptr);

    QLineEdit *controleur() const { return _champ; }
    void setFacettes(QList<Facette> facettes);
    int nombreFacettes() const { return int(_options.facettes.size()); }
    QToolButton *boutonFiltres() const { return _filtres; }
    QToolButton *boutonEffacer() const { return _effacer; }
    // What the filter button's badge reads; empty when hidden.
    QString badge() const;
    QWidget *boite() const { return _boite; }

signals:
    void texteChange(const QString &texte);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void majHauteur();
    void majFacettes();

    Options _options;
    QWidget *_boite;
    QScrollArea *_bande;
    QWidget *_puces;
    QLineEdit *_champ;
    QToolButton *_effacer;
    QToolButton *_filtres = nullptr;
    QLabel *_badge = nullptr;
    SuiviBureau *_suivi;
};

} // namespace Kovalu::Shared::Desktop
