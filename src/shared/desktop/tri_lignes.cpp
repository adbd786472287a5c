#include "shared/desktop/tri_lignes.h"

#include "core/utils/texte.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>

namespace Kovalu::Shared::Desktop {

namespace {

bool estNombre(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

template <typename T>
int signe(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

QVariant preparerValeurTri(const QVariant &valeur)
{
    if (valeur.typeId() == QMetaType::QString)
        return Core::normaliserTexte(valeur.toString());
    return valeur;
}

int comparerValeursPreparees(const QVariant &a, const QVariant &b)
{
    const bool absentA = !a.isValid() || a.isNull();
    const bool absentB = !b.isValid() || b.isNull();
    if (absentA)
        return absentB ? 0 : 1;
    if (absentB)
        return -1;
    const int ta = a.typeId();
    const int tb = b.typeId();
    if (ta == QMetaType::QString && tb == QMetaType::QString)
        return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    if (estNombre(a) && estNombre(b)) {
        if (ta != QMetaType::Double && ta != QMetaType::Float && tb != QMetaType::Double && tb != QMetaType::Float)
            return signe(a.toLongLong(), b.toLongLong());
        return signe(a.toDouble(), b.toDouble());
    }
    if (ta == QMetaType::QDateTime && tb == QMetaType::QDateTime)
        return signe(a.toDateTime(), b.toDateTime());
    if (ta == QMetaType::QDate && tb == QMetaType::QDate)
        return signe(a.toDate(), b.toDate());
    if (ta == QMetaType::Bool && tb == QMetaType::Bool)
        return signe(int(a.toBool()), int(b.toBool()));
    return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
}

int comparerValeursTri(const QVariant &a, const QVariant &b)
{
    return comparerValeursPreparees(preparerValeurTri(a), preparerValeurTri(b));
}

QList<LigneTableau> trierLignes(const QList<LigneTableau> &lignes, int colonne, bool croissant)
{
    QList<LigneTableau> resultat;
    resultat.reserve(lignes.size());
    QList<int> run;
    auto valeur = [&](int i) {
        const QVariantList &v = lignes.at(i).valeursTri;
        return colonne < v.size() ? preparerValeurTri(v.at(colonne)) : QVariant();
    };
    auto vider = [&] {
        QList<QVariant> valeurs;
        for (int i : run)
            valeurs.append(valeur(i));
        QList<int> ordre(run.size());
        std::iota(ordre.begin(), ordre.end(), 0);
        std::sort(ordre.begin(), ordre.end(), [&](int x, int y) {
            const QVariant &a = valeurs.at(x);
            const QVariant &b = valeurs.at(y);
            int c = comparerValeursPreparees(a, b);
            const bool presents = a.isValid() && !a.isNull() && b.isValid() && !b.isNull();
            if (!croissant && presents)
                c = -c;
            return c != 0 ? c < 0 : x < y;
        });
        for (int k : ordre)
            resultat.append(lignes.at(run.at(k)));
        run.clear();
    };
    for (int i = 0; i < lignes.size(); ++i) {
        if (lignes.at(i).triable()) {
            run.append(i);
        } else {
            vider();
            resultat.append(lignes.at(i));
        }
    }
    vider();
    return resultat;
}

} // namespace Kovalu::Shared::Desktop
