#pragma once

// The tools menu of a list screen: a gear button (with a dot when something waits) that opens a
// menu of entries with an icon, a title, a subtitle and an optional count.
//   new RoueOutils({entreeOutil(Outil::inventaire, Icones::inventaire, "Compter le stock", "Vérifier ce qui reste",
//                               {.compte = aValider}),
//                   separateurOutil(), …},
//                  [this](const QVariant &v) { ouvrirOutil(v.value<Outil>()); }, aValider > 0);
#include <QColor>
#include <QList>
#include <QToolButton>
#include <QVariant>

#include <functional>

class QMenu;

namespace Kovalu::Shared::Desktop {

struct EntreeOutil {
    QVariant valeur{};
    char16_t icone = 0;
    QString titre{};
    QString sousTitre{};
    bool actif = true;
    int compte = 0;
    bool separateur = false;
};

struct OptionsEntreeOutil {
    bool actif = true;
    int compte = 0;
};

EntreeOutil entreeOutil(QVariant valeur, char16_t icone, QString titre, QString sousTitre, OptionsEntreeOutil options = {});
EntreeOutil separateurOutil();

class RoueOutils : public QToolButton {
    Q_OBJECT
public:
    RoueOutils(QList<EntreeOutil> entrees, std::function<void(const QVariant &)> onChoisi, bool pastille = false,
               QColor couleur = QColor(0x6E6257), QWidget *parent = nullptr);

    // The pop-up menu as it opens; the caller owns it.
    QMenu *construireMenu();
    // What choosing the entry of value `valeur` does: nothing for a disabled or missing entry.
    bool choisir(const QVariant &valeur);
    bool pastille() const { return _pastille; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<EntreeOutil> _entrees;
    std::function<void(const QVariant &)> _onChoisi;
    bool _pastille;
};

} // namespace Kovalu::Shared::Desktop
