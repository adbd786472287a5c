#pragma once

// Reading the PDF documents the application makes, with the poppler tools the setup installs:
// their text (what a reader would copy out of them), their first page's size in points, and a
// picture of a page for a person to look at.
//   EXPECT_TRUE(texteDuPdf(pdf).contains(u"TOTAL"_s));
//   capturePdf(pdf, u"ticket_credit"_s);
#include "support/captures.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace Kovalu::Testing {

inline QByteArray executerOutilPdf(const QString &programme, const QStringList &arguments, const QByteArray &entree)
{
    QProcess processus;
    processus.start(programme, arguments);
    if (!processus.waitForStarted(5000))
        return {};
    processus.write(entree);
    processus.closeWriteChannel();
    processus.waitForFinished(20000);
    return processus.readAllStandardOutput();
}

// The text in reading order, lines as laid out.
inline QString texteDuPdf(const QByteArray &pdf)
{
    return QString::fromUtf8(executerOutilPdf(QStringLiteral("pdftotext"),
                                              {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")}, pdf));
}

inline int nombrePagesPdf(const QByteArray &pdf)
{
    const QString info = QString::fromUtf8(executerOutilPdf(QStringLiteral("pdfinfo"), {QStringLiteral("-")}, pdf));
    const auto trouve = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return trouve.hasMatch() ? trouve.captured(1).toInt() : 0;
}

// A field of the document's metadata ("Title", "Author"), as pdfinfo reads it.
inline QString infoPdf(const QByteArray &pdf, const QString &champ)
{
    const QString info = QString::fromUtf8(executerOutilPdf(QStringLiteral("pdfinfo"), {QStringLiteral("-")}, pdf));
    const auto trouve =
        QRegularExpression(QStringLiteral("^") + champ + QStringLiteral(":\\s+(.*)$"), QRegularExpression::MultilineOption)
            .match(info);
    return trouve.hasMatch() ? trouve.captured(1).trimmed() : QString();
}

// pdffonts' table of the fonts the document uses (name, type, embedded or not).
inline QString policesPdf(const QByteArray &pdf)
{
    return QString::fromUtf8(executerOutilPdf(QStringLiteral("pdffonts"), {QStringLiteral("-")}, pdf));
}

inline QSizeF taillePagePdf(const QByteArray &pdf)
{
    const QString info = QString::fromUtf8(executerOutilPdf(QStringLiteral("pdfinfo"), {QStringLiteral("-")}, pdf));
    const auto trouve = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    return trouve.hasMatch() ? QSizeF(trouve.captured(1).toDouble(), trouve.captured(2).toDouble()) : QSizeF();
}

// The text's lines with runs of spaces made single (no-break ones too: `simplified` counts them as
// spaces), blank lines dropped.
inline QStringList lignesDe(const QString &texte)
{
    QStringList lignes;
    for (const QString &ligne : texte.split(u'\n')) {
        const QString propre = ligne.simplified();
        if (!propre.isEmpty())
            lignes << propre;
    }
    return lignes;
}

// pdftotext sometimes drops the space of a short amount ("0 F" read as "0F"): a text is found with
// or without its spaces, within one line.
inline bool contient(const QString &texte, const QString &attendu)
{
    if (texte.contains(attendu))
        return true;
    QString sans = attendu;
    sans.remove(u' ');
    for (QString ligne : texte.split(u'\n'))
        if (ligne.remove(u' ').contains(sans))
            return true;
    return false;
}

// The first page at `dpi` dots per inch.
inline QImage pageDuPdf(const QByteArray &pdf, int dpi = 200)
{
    QTemporaryDir dossier;
    const QString document = dossier.filePath(QStringLiteral("document.pdf"));
    QFile fichier(document);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(pdf) != pdf.size())
        return {};
    fichier.close();

    const QString base = dossier.filePath(QStringLiteral("page"));
    executerOutilPdf(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                      QStringLiteral("1"), QStringLiteral("-singlefile"), document, base},
                     {});
    return QImage(base + QStringLiteral(".png"));
}

// The first page, for a person to look at (KOVALU_SCREENSHOTS).
inline void capturePdf(const QByteArray &pdf, const QString &nom)
{
    capture(QPixmap::fromImage(pageDuPdf(pdf, 110)), nom);
}

} // namespace Kovalu::Testing
