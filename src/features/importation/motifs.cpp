/*
 * Rewrites \s in an ECMAScript pattern as an explicit list of Unicode spaces, then compiles it;
 * the rest of the pattern is copied as it stands.
 */
#include "features/importation/motifs.h"

using namespace Qt::StringLiterals;

namespace Kovalu::Importation {

namespace {

constexpr auto kEspaces = u"\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}";

} // namespace

QRegularExpression motifEcma(const QString &motif, bool sansCasse)
{
    const QString espaces = QString::fromUtf16(kEspaces);
    QString traduit;
    bool classe = false;
    for (qsizetype i = 0; i < motif.size(); ++i) {
        const QChar c = motif.at(i);
        if (c == u'\\' && i + 1 < motif.size()) {
            const QChar suivant = motif.at(++i);
            if (suivant == u's')
                traduit += classe ? espaces : u'[' + espaces + u']';
            else
                traduit += c + QString(suivant);
            continue;
        }
        if (c == u'[' && !classe)
            classe = true;
        else if (c == u']' && classe)
            classe = false;
        traduit += c;
    }
    QRegularExpression::PatternOptions options;
    if (sansCasse)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression r(traduit, options);
    r.optimize();
    return r;
}

} // namespace Kovalu::Importation
