#include "features/updates/updates.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <array>

namespace Kovalu::Updates {
namespace {

std::array<qlonglong, 3> numeros(const QString &version)
{
    std::array<qlonglong, 3> resultat{0, 0, 0};
    const auto pieces = version.section(u'+', 0, 0).split(u'.');
    for (qsizetype i = 0; i < pieces.size() && i < 3; ++i) {
        bool ok = false;
        const auto valeur = pieces[i].trimmed().toLongLong(&ok);
        resultat[std::size_t(i)] = ok ? valeur : 0;
    }
    return resultat;
}

QString texteOptionnel(const QJsonObject &objet, const char *cle)
{
    const auto valeur = objet.value(QLatin1String(cle));
    return valeur.isString() ? valeur.toString() : QString();
}

} // namespace

int comparerVersions(const QString &a, const QString &b)
{
    const auto na = numeros(a);
    const auto nb = numeros(b);
    for (std::size_t i = 0; i < 3; ++i)
        if (na[i] != nb[i])
            return na[i] < nb[i] ? -1 : 1;
    return 0;
}

EtatMiseAJour etatMiseAJour(const QString &actuelle, const QString &minimum, const QString &recente)
{
    if (comparerVersions(actuelle, minimum) < 0)
        return EtatMiseAJour::obligatoire;
    if (comparerVersions(actuelle, recente) < 0)
        return EtatMiseAJour::conseillee;
    return EtatMiseAJour::aJour;
}

QString emplacementDonnees(SupportMiseAJour)
{
    return QStringLiteral("sur l’ordinateur");
}

std::optional<InfoMiseAJour> InfoMiseAJour::depuisReponse(const QJsonValue &reponse, const QString &versionActuelle)
{
    if (!reponse.isObject())
        return std::nullopt;
    const auto objet = reponse.toObject();
    const auto minimum = objet.value(QLatin1String("version_min"));
    const auto recente = objet.value(QLatin1String("version_recente"));
    if (!minimum.isString() || !recente.isString())
        return std::nullopt;
    return InfoMiseAJour{
        .etat = etatMiseAJour(versionActuelle, minimum.toString(), recente.toString()),
        .versionActuelle = versionActuelle,
        .derniereVersion = recente.toString(),
        .pageTelechargement = texteOptionnel(objet, "url_mise_a_jour"),
        .texteServeur = texteOptionnel(objet, "message"),
        .installateurWindows = texteOptionnel(objet, "url_installateur_windows"),
    };
}

bool versionSure(const QString &version)
{
    static const QRegularExpression kPermis(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Za-z.+-]+")));
    return kPermis.match(version).hasMatch() && !version.contains(QLatin1String(".."));
}

} // namespace Kovalu::Updates
