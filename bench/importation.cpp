// The import of a 10,000-row, 10-column catalogue: read and analysed from a workbook (shared
// strings, a few thousand distinct names, barcodes, prices with decimals) and from the same table
// as a Windows-1252 CSV, as French Excel saves it.
//   LireEtAnalyser/xlsx   lireTableur then analyserProduits on the workbook's bytes
//   LireEtAnalyser/csv    the same on the CSV's bytes
// The counter pic_Mo is the peak resident memory during the iterations, over what the process
// held before them (the high-water mark is reset first).
#include "features/importation/importation.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <zip.h>

using namespace Qt::StringLiterals;
using namespace Kovalu::Importation;

namespace {

constexpr int kLignes = 10'000;

Table catalogue()
{
    Table t{{u"Nom"_s, u"Code-barres"_s, u"Prix de vente"_s, u"Prix d’achat"_s, u"Catégorie"_s, u"Stock"_s, u"Seuil"_s, u"Référence"_s,
             u"Type"_s, u"Variante"_s}};
    const QStringList rayons{u"Boissons"_s, u"Épicerie"_s, u"Hygiène"_s, u"Entretien"_s, u"Boulangerie"_s};
    for (int i = 0; i < kLignes; ++i)
        t.push_back({u"Produit n°%1 crème"_s.arg(i % 4000), u"61%1"_s.arg(i, 11, 10, QChar(u'0')), u"%1.5"_s.arg(100 + i % 9000),
                     u"%1,25"_s.arg(80 + i % 7000), u"All / "_s + rayons[i % rayons.size()], QString::number(i % 300), u"5"_s,
                     u"R%1"_s.arg(i), i % 50 ? u"Produit"_s : u"Service"_s, i % 7 ? QString() : u"Taille: %1"_s.arg(i % 5)});
    return t;
}

QByteArray classeur(const Table &t)
{
    QStringList partages;
    QHash<QString, int> index;
    QByteArray lignes;
    for (int r = 0; r < int(t.size()); ++r) {
        lignes += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (int c = 0; c < t[size_t(r)].size(); ++c) {
            const QString &v = t[size_t(r)][c];
            if (v.isEmpty())
                continue;
            const QByteArray ref = QByteArray(1, char('A' + c)) + QByteArray::number(r + 1);
            if (r > 0 && (c == 1 || c == 2 || c == 5 || c == 6)) {
                lignes += "<c r=\"" + ref + "\"><v>" + v.toUtf8() + "</v></c>";
                continue;
            }
            auto it = index.find(v);
            if (it == index.end()) {
                it = index.insert(v, int(partages.size()));
                partages << v;
            }
            lignes += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(*it) + "</v></c>";
        }
        lignes += "</row>";
    }
    QByteArray sst = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    for (const QString &s : partages)
        sst += "<si><t>" + s.toHtmlEscaped().toUtf8() + "</t></si>";
    sst += "</sst>";
    const QByteArray feuille = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + lignes
        + "</sheetData></worksheet>";
    QTemporaryDir dossier;
    const QByteArray chemin = (dossier.path() + u"/c.xlsx"_s).toLocal8Bit();
    zipFile zip = zipOpen64(chemin.constData(), APPEND_STATUS_CREATE);
    for (const auto &[nom, contenu] : std::vector<std::pair<const char *, QByteArray>>{{"xl/sharedStrings.xml", sst}, {"xl/worksheets/sheet1.xml", feuille}}) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, nom, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1);
        zipWriteInFileInZip(zip, contenu.constData(), unsigned(contenu.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    QFile f(QString::fromLocal8Bit(chemin));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray csv1252(const Table &t)
{
    QByteArray octets;
    for (const QStringList &ligne : t) {
        QString texte = ligne.join(u';') + u"\r\n"_s;
        for (const QChar c : texte)
            octets += c == u'’' ? '\x92' : char(c.unicode());
    }
    return octets;
}

qint64 picKo()
{
    QFile statut(u"/proc/self/status"_s);
    statut.open(QIODevice::ReadOnly);
    for (const QByteArray &l : statut.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

qint64 residentKo()
{
    QFile statut(u"/proc/self/status"_s);
    statut.open(QIODevice::ReadOnly);
    for (const QByteArray &l : statut.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

void remettreLePic()
{
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void LireEtAnalyser(benchmark::State &state)
{
    const Table table = catalogue();
    const bool xlsx = state.range(0) == 0;
    const QByteArray octets = xlsx ? classeur(table) : csv1252(table);
    const QString nom = xlsx ? u"catalogue.xlsx"_s : u"catalogue.csv"_s;
    state.SetLabel(xlsx ? "xlsx" : "csv");
    remettreLePic();
    const qint64 avant = residentKo();
    size_t retenus = 0;
    for (auto _ : state) {
        const Table lue = lireTableur(nom, octets);
        const auto analyse = analyserProduits(lue, {}, std::nullopt, {});
        retenus = analyse.retenues().size();
        benchmark::DoNotOptimize(retenus);
    }
    state.counters["pic_Mo"] = double(picKo() - avant) / 1024.0;
    state.counters["retenus"] = double(retenus);
    state.counters["octets_Mo"] = double(octets.size()) / (1024.0 * 1024.0);
}

} // namespace

BENCHMARK(LireEtAnalyser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
