#pragma once

// Regular expressions written with ECMAScript's meaning: \d and \b ASCII only (as PCRE has them
// without Unicode properties), \s any Unicode white space (PCRE's is ASCII only, so it is
// spelled out here, inside and outside character classes).
//   static const QRegularExpression prix = motifEcma(u"(\\d[\\d\\s.,]*)\\s*f\\b"_s, true);
#include <QRegularExpression>
#include <QString>

namespace Kovalu::Importation {

QRegularExpression motifEcma(const QString &motif, bool sansCasse = false);

} // namespace Kovalu::Importation
