#pragma once

// The history of a record: a title with a rule to the end of the line, then its events (who,
// when, what, an optional detail), or the empty message.
//   new Historique("Historique", {{.auteur = "Awa", .date = "12 mars 2026 14:05", .texte = "Paiement de 5 000 F",
//                                  .icone = Icones::especes, .couleur = vert}}, "Aucun paiement ni vente à crédit pour l’instant.");
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace Kovalu::Shared::Forms {

struct EntreeHistorique {
    QString auteur{};
    QString date{};
    QString texte{};
    std::optional<QString> detail{};
    char16_t icone = 0;
    QColor couleur{};
    std::function<void()> onTap{};
};

class Historique : public QWidget {
    Q_OBJECT
public:
    Historique(const QString &titre, QList<EntreeHistorique> entrees, const QString &messageVide, QWidget *parent = nullptr);
    // The first line of each entry as shown ("Awa  12 mars…", or the date alone).
    QStringList premieresLignes() const;

private:
    QList<EntreeHistorique> _entrees;
};

} // namespace Kovalu::Shared::Forms
