#pragma once

// A model sold in sizes, shoe sizes or colours is one product per variant: the variants share a
// model identifier, each carries its label ("S · Noir") and is named after the model and it.
//   combinaisons({{u"S"_s, u"M"_s}, {u"Noir"_s, u"Blanc"_s}}) // S · Noir, S · Blanc, M · Noir, M · Blanc
//   nomVariante(u" T-shirt "_s, u"S · Noir"_s)               // "T-shirt — S · Noir"
#include <QList>
#include <QString>
#include <QStringList>

namespace Kovalu::Stock {

// Every label made of one value of each axis, the first axis varying slowest. Values are trimmed,
// blank ones and repeats of an earlier value of the same axis (case aside) dropped, then axes
// left empty are ignored; no axis left gives no label.
QStringList combinaisons(const QList<QStringList> &axes);

// The model name trimmed, " — ", then the label as it is.
QString nomVariante(const QString &nomModele, const QString &libelle);

} // namespace Kovalu::Stock
