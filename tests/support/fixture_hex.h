#pragma once

// A hand-written hex fixture beside a test: bytes separated by white space, '#' starts a comment.
//   EXPECT_EQ(octets, Testing::fixtureHex("tests/shared/fixtures/ticket_vide.hex"));
#include <QByteArray>
#include <QFile>
#include <QString>

namespace Kovalu::Testing {

// `chemin` from the source tree's root; empty when the file cannot be read.
inline QByteArray fixtureHex(const char *chemin)
{
    QFile f(QStringLiteral(KOVALU_SOURCE_DIR "/") + QString::fromLatin1(chemin));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QByteArray hex;
    while (!f.atEnd()) {
        QByteArray ligne = f.readLine();
        if (const qsizetype diese = ligne.indexOf('#'); diese >= 0)
            ligne.truncate(diese);
        hex += ligne;
    }
    return QByteArray::fromHex(hex);
}

} // namespace Kovalu::Testing
