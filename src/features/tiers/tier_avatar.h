#pragma once

// The round badge of a customer or supplier: its initials on a colour picked from its name, so a
// person keeps the same colour in every list.
//   auto *avatar = new TierAvatar(client.nom, 40);
// Qt before the state layer: moc parses its includes in order and stumbles on <concepts> otherwise.
#include <QString>
#include <QWidget>

#include "features/tiers/tiers.h"

class QHBoxLayout;
class QVBoxLayout;

namespace Kovalu::Tiers {

class TierAvatar : public QWidget {
    Q_OBJECT
public:
    TierAvatar(QString nom, int taille, QWidget *parent = nullptr);

    const QString &initiales() const { return _initiales; }
    QColor fond() const;

    QSize sizeHint() const override { return {_taille, _taille}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _nom;
    QString _initiales;
    int _taille;
};

// The start of a customer's or supplier's row: the avatar, then a column that opens with the name
// on one line, cut to `largeurNom` with the whole name as its tooltip. The caller fills the rest of
// the column and adds it to the row.
QVBoxLayout *debutLigneTier(QHBoxLayout *ligne, const QString &nom, int largeurNom);

} // namespace Kovalu::Tiers
