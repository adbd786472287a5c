/*
 * Builds in memory the zip archives and spreadsheet XML that the import's tests use as input. Rows
 * become XML in lignesPartagees or lignesEnLigne, feuilleXml wraps them in a worksheet, and
 * Classeur gathers the parts until octets has zipper pack them. Cell texts are escaped on the way,
 * whereas the content given to partie goes in as it is. With shared strings the rows come first,
 * since building them fills the list that partages then writes.
 */
#include "classeurs.h"

#include <QTemporaryDir>
#include <QFile>

#include <zip.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace Kovalu::Importation::Essais {

namespace {

QByteArray echapper(const QString &texte)
{
    return texte.toHtmlEscaped().toUtf8();
}

// Column letters from a zero-based index, in a base 26 without a zero digit, hence the n - 1. For
// i = 26, n = 27 gives A, then 26 / 26 leaves 1 and gives another A: AA.
QByteArray colonne(int i)
{
    QByteArray lettres;
    for (int n = i + 1; n > 0; n = (n - 1) / 26)
        lettres.prepend(char('A' + (n - 1) % 26));
    return lettres;
}

} // namespace

QByteArray zipper(const std::vector<Entree> &entrees)
{
    QTemporaryDir dossier;
    const QByteArray chemin = (dossier.path() + u"/classeur.zip"_s).toLocal8Bit();
    zipFile zip = zipOpen64(chemin.constData(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("zipOpen64");
    for (const Entree &e : entrees) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, e.chemin.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                              e.stockee ? 0 : Z_DEFLATED, e.stockee ? 0 : Z_DEFAULT_COMPRESSION, 1);
        zipWriteInFileInZip(zip, e.contenu.constData(), unsigned(e.contenu.size()));
        zipCloseFileInZip(zip);
    }
    // zipClose writes the archive's central directory, so the file is read back after it. The
    // folder is deleted with `dossier` on return, once the bytes are in memory.
    zipClose(zip, nullptr);
    QFile f(QString::fromLocal8Bit(chemin));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// `partages` is read as well as filled, so several sheets can share one list. From an empty list,
// the rows {Nom, Prix} and {Coca, Nom} give the indexes 0, 1, 2, 0.
QByteArray lignesPartagees(const QList<QStringList> &lignes, QStringList &partages)
{
    QByteArray xml;
    for (int r = 0; r < lignes.size(); ++r) {
        xml += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (int c = 0; c < lignes[r].size(); ++c) {
            qsizetype index = partages.indexOf(lignes[r][c]);
            if (index < 0) {
                index = partages.size();
                partages << lignes[r][c];
            }
            xml += "<c r=\"" + colonne(c) + QByteArray::number(r + 1) + "\" t=\"s\"><v>" + QByteArray::number(index) + "</v></c>";
        }
        xml += "</row>";
    }
    return xml;
}

QByteArray lignesEnLigne(const QList<QStringList> &lignes)
{
    QByteArray xml;
    for (const QStringList &ligne : lignes) {
        xml += "<row>";
        for (const QString &cellule : ligne)
            xml += "<c t=\"inlineStr\"><is><t>" + echapper(cellule) + "</t></is></c>";
        xml += "</row>";
    }
    return xml;
}

// A cell's index is a position in `textes`, so the list must keep the order lignesPartagees gave
// it.
QByteArray textesPartagesXml(const QStringList &textes)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\""
        + QByteArray::number(textes.size()) + "\">";
    for (const QString &t : textes)
        xml += "<si><t xml:space=\"preserve\">" + echapper(t) + "</t></si>";
    return xml + "</sst>";
}

QByteArray feuilleXml(const QByteArray &lignes)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetData>"
        + lignes + "</sheetData></worksheet>";
}

Classeur &Classeur::feuille(const QByteArray &lignesXml, const QByteArray &chemin)
{
    return partie(chemin, feuilleXml(lignesXml));
}

Classeur &Classeur::partages(const QStringList &textes)
{
    return partie("xl/sharedStrings.xml", textesPartagesXml(textes));
}

// The former part goes first, so that a path occurs once in the archive; a replaced part moves to
// the end.
Classeur &Classeur::partie(const QByteArray &chemin, const QByteArray &contenu)
{
    sans(chemin);
    _entrees.push_back({chemin, contenu});
    return *this;
}

Classeur &Classeur::sans(const QByteArray &chemin)
{
    std::erase_if(_entrees, [&](const Entree &e) { return e.chemin == chemin; });
    return *this;
}

QByteArray Classeur::octets() const
{
    return zipper(_entrees);
}

} // namespace Kovalu::Importation::Essais
