/*
 * Orders dotted version texts and turns the server's JSON answer into an update state. Each text
 * is cut into three numbers kept as digit strings, so none can overflow, and the first pair that
 * differs decides. depuisReponse requires both server versions, then etatMiseAJour places the
 * running version against them. versionSure is separate: telecharger asks it before a version text
 * becomes part of a file name.
 */
#include "features/updates/updates.h"

#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace Kovalu::Updates {
namespace {

// A piece of a version as a number of any length: a server's "99999999999999999999" is the
// largest version, never 0. Anything else than an optional sign and digits counts as 0.
struct Numero {
    bool negatif = false;
    QString chiffres; // without leading zeros; empty for 0
};

Numero numero(QString piece)
{
    piece = piece.trimmed();
    bool negatif = false;
    if (piece.startsWith(u'+') || piece.startsWith(u'-')) {
        negatif = piece.front() == u'-';
        piece.remove(0, 1);
    }
    // One foreign character turns the whole piece into 0, so "1.2.3-beta" compares as 1.2.0.
    if (piece.isEmpty() || !std::ranges::all_of(piece, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {};
    qsizetype zeros = 0;
    while (zeros < piece.size() && piece.at(zeros) == u'0')
        ++zeros;
    piece.remove(0, zeros);
    // "-0" loses its sign here; otherwise the sign test in comparerNumeros would rank it below
    // "0".
    return {.negatif = negatif && !piece.isEmpty(), .chiffres = piece};
}

int comparerNumeros(const Numero &a, const Numero &b)
{
    if (a.negatif != b.negatif)
        return a.negatif ? -1 : 1;
    int taille = 0;
    // With leading zeros gone, the longer number is the larger: "10" beats "9", which a plain text
    // comparison would reverse. At equal length, text order is numeric order.
    if (a.chiffres.size() != b.chiffres.size())
        taille = a.chiffres.size() < b.chiffres.size() ? -1 : 1;
    else
        taille = a.chiffres.compare(b.chiffres);
    return a.negatif ? -taille : taille;
}

std::array<Numero, 3> numeros(const QString &version)
{
    std::array<Numero, 3> resultat;
    // "1.4.0+27" is read as "1.4.0". A missing piece keeps the default 0, so "1.4" equals "1.4.0",
    // and a fourth piece is ignored.
    const auto pieces = version.section(u'+', 0, 0).split(u'.');
    for (qsizetype i = 0; i < pieces.size() && i < 3; ++i)
        resultat[std::size_t(i)] = numero(pieces[i]);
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
        if (const int ordre = comparerNumeros(na[i], nb[i]); ordre != 0)
            return ordre < 0 ? -1 : 1;
    return 0;
}

EtatMiseAJour etatMiseAJour(const QString &actuelle, const QString &minimum, const QString &recente)
{
    // The minimum is tested first so that it wins when both tests hold: with minimum 1.3.0 and
    // latest 1.4.0, version 1.2.0 is obligatoire and 1.3.0 is conseillee.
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
    // The pattern is anchored because a partial match would accept "1.4/x". It also refuses an
    // empty text. Single dots are allowed, hence the separate test for "..".
    static const QRegularExpression kPermis(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Za-z.+-]+")));
    return kPermis.match(version).hasMatch() && !version.contains(QLatin1String(".."));
}

} // namespace Kovalu::Updates
