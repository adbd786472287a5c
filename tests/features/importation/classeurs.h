#pragma once

// Workbooks for the import's tests, written with minizip as Excel and LibreOffice lay them out.
//   const QByteArray xlsx = Classeur().feuille(lignesXml({{"Nom", "Prix"}, {"Coca", "500"}})).octets();
//   const QByteArray zip = zipper({{"xl/workbook.xml", xml}});
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace Kovalu::Importation::Essais {

struct Entree {
    QByteArray chemin;
    QByteArray contenu;
    bool stockee = false; // stored, not deflated
};

QByteArray zipper(const std::vector<Entree> &entrees);

// Rows of shared-string cells with their references (A1, B1…); the strings go to `partages`.
QByteArray lignesPartagees(const QList<QStringList> &lignes, QStringList &partages);
// Rows of inline-string cells, without references.
QByteArray lignesEnLigne(const QList<QStringList> &lignes);
QByteArray textesPartagesXml(const QStringList &textes);

// A workbook of the usual parts; each part can be replaced or left out.
class Classeur {
public:
    Classeur &feuille(const QByteArray &lignesXml, const QByteArray &chemin = "xl/worksheets/sheet1.xml");
    Classeur &partages(const QStringList &textes);
    Classeur &partie(const QByteArray &chemin, const QByteArray &contenu);
    Classeur &sans(const QByteArray &chemin);
    QByteArray octets() const;

private:
    std::vector<Entree> _entrees = {
        {"[Content_Types].xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"xl/workbook.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet name=\"Feuil1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                       "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
    };
};

// A worksheet part around rows.
QByteArray feuilleXml(const QByteArray &lignes);

} // namespace Kovalu::Importation::Essais
