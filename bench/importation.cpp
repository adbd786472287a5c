// The import of a 10,000-row, 10-column catalogue: read and analysed from a workbook (shared
// strings, a few thousand distinct names, barcodes, prices with decimals) and from the same table
// as a Windows-1252 CSV, as French Excel saves it.
//   LireEtAnalyser/xlsx   lireTableur then analyserProduits on the workbook's bytes
//   LireEtAnalyser/csv    the same on the CSV's bytes
//   CheminComplet         the whole road of the workbook with 200 distinct shelves, as the import
//                         screen runs it: read, what the shop has, analysis, then the writer against
//                         the contract server on loopback (200 shelves created, 10,000 products in
//                         batches), progress to the end
// The counter pic_Mo is the peak resident memory during the iterations, over what the process
// held before them (the high-water mark is reset first). CheminComplet counts each stage's
// milliseconds and bloc_max_ms, the longest the interface thread went without turning its event
// loop (a 1 ms heartbeat).
#include "core/connexions.h"
#include "core/network/api_client.h"
#include "core/network/dio_provider.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/importation/analyses_en_fond.h"
#include "features/importation/service_import.h"
#include "support/contract_server.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>

#include <benchmark/benchmark.h>

#include <zip.h>

using namespace Qt::StringLiterals;
using namespace Kovalu::Importation;

namespace {

constexpr int kLignes = 10'000;

// `rayons` distinct shelves: five under one parent, or that many at the top level.
Table catalogue(int rayons = 5)
{
    // Row 0 is the header, and both writers below rely on it. The sale price is written with a
    // point and the purchase price with a comma, so that both decimal forms reach the analysis.
    Table t{{u"Nom"_s, u"Code-barres"_s, u"Prix de vente"_s, u"Prix d’achat"_s, u"Catégorie"_s, u"Stock"_s, u"Seuil"_s, u"Référence"_s,
             u"Type"_s, u"Variante"_s}};
    const QStringList noms{u"Boissons"_s, u"Épicerie"_s, u"Hygiène"_s, u"Entretien"_s, u"Boulangerie"_s};
    // Names repeat every 4,000 rows while barcodes and references stay unique: rows 0 and 4000 are
    // both "Produit n°0 crème", with codes 6100000000000 and 6100000004000. One row in 50 is a
    // service, and one in 7 has a variant.
    for (int i = 0; i < kLignes; ++i)
        t.push_back({u"Produit n°%1 crème"_s.arg(i % 4000), u"61%1"_s.arg(i, 11, 10, QChar(u'0')), u"%1.5"_s.arg(100 + i % 9000),
                     u"%1,25"_s.arg(80 + i % 7000), rayons == 5 ? u"All / "_s + noms[i % noms.size()] : u"Rayon %1"_s.arg(i % rayons), QString::number(i % 300), u"5"_s,
                     u"R%1"_s.arg(i), i % 50 ? u"Produit"_s : u"Service"_s, i % 7 ? QString() : u"Taille: %1"_s.arg(i % 5)});
    return t;
}

QByteArray classeur(const Table &t)
{
    // A string's position in this list is the number its cells refer to, and the hash finds that
    // number again for repeats. The ten headers take 0 to 9, then the first product's name takes
    // 10 and its purchase price "80,25" takes 11. The order must not change once cells have been
    // written.
    QStringList partages;
    QHash<QString, int> index;
    QByteArray lignes;
    for (int r = 0; r < int(t.size()); ++r) {
        lignes += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (int c = 0; c < t[size_t(r)].size(); ++c) {
            const QString &v = t[size_t(r)][c];
            // Empty cells are left out altogether, so a reader has to place the others by their
            // reference and not by counting them.
            if (v.isEmpty())
                continue;
            // A single letter is enough for the ten columns, A to J; this form stops at 26. Rows
            // are numbered from 1 in the sheet.
            const QByteArray ref = QByteArray(1, char('A' + c)) + QByteArray::number(r + 1);
            // Barcode, sale price, stock and threshold are written as plain numbers, except in the
            // header row, which is text. The purchase price is not among them because its decimal
            // comma is not valid in a numeric cell; it goes through the shared strings.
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
    // Closing writes the archive's central directory, so the file can only be read back after
    // this.
    zipClose(zip, nullptr);
    QFile f(QString::fromLocal8Bit(chemin));
    f.open(QIODevice::ReadOnly);
    // The bytes are returned by value, so they outlive the temporary folder, which is deleted with
    // its file on return.
    return f.readAll();
}

QByteArray csv1252(const Table &t)
{
    QByteArray octets;
    for (const QStringList &ligne : t) {
        QString texte = ligne.join(u';') + u"\r\n"_s;
        // From U+00A0 to U+00FF, Windows-1252 uses the Unicode value as its byte, so é (U+00E9) is
        // simply cut to E9. The typographic apostrophe, U+2019, lies outside that range and sits
        // at 92. Any other character above U+00FF added to the catalogue needs a case of its own
        // here. Cells are not quoted either, so none may contain a semicolon, a quote or a line
        // break.
        for (const QChar c : texte)
            octets += c == u'’' ? '\x92' : char(c.unicode());
    }
    return octets;
}

qint64 picKo()
{
    QFile statut(u"/proc/self/status"_s);
    statut.open(QIODevice::ReadOnly);
    // The value is in kB: a line "VmHWM:   20480 kB" loses its six-character label, is trimmed,
    // and yields 20480. The result is 0 when the line is not found.
    for (const QByteArray &l : statut.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

qint64 residentKo()
{
    QFile statut(u"/proc/self/status"_s);
    statut.open(QIODevice::ReadOnly);
    // The current resident size, not the peak; it serves as the base that is subtracted from
    // picKo.
    for (const QByteArray &l : statut.readAll().split('\n'))
        if (l.startsWith("VmRSS:"))
            return l.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

void remettreLePic()
{
    QFile f(u"/proc/self/clear_refs"_s);
    // Linux takes a 5 written here as the request to lower VmHWM to the present resident size. If
    // the file cannot be opened, the peak remains the highest since the process started.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void LireEtAnalyser(benchmark::State &state)
{
    const Table table = catalogue();
    const bool xlsx = state.range(0) == 0;
    // The table and the file's bytes are built before the peak is reset and stay alive through the
    // loop, so their memory belongs to the base and not to the counter.
    const QByteArray octets = xlsx ? classeur(table) : csv1252(table);
    const QString nom = xlsx ? u"catalogue.xlsx"_s : u"catalogue.csv"_s;
    state.SetLabel(xlsx ? "xlsx" : "csv");
    remettreLePic();
    const qint64 avant = residentKo();
    size_t retenus = 0;
    for (auto _ : state) {
        const Table lue = lireTableur(nom, octets);
        // No existing barcodes or names are passed, so rows are only compared with each other, as
        // for an empty shop.
        const auto analyse = analyserProduits(lue, {}, std::nullopt, {});
        retenus = analyse.retenues().size();
        benchmark::DoNotOptimize(retenus);
    }
    state.counters["pic_Mo"] = double(picKo() - avant) / 1024.0;
    state.counters["retenus"] = double(retenus);
    state.counters["octets_Mo"] = double(octets.size()) / (1024.0 * 1024.0);
}

// The shop "b1" on the contract server, signed in and online, over a database file of its own.
struct Montage {
    // Gives each instance its own database name, bench_import_1, then bench_import_2, so an
    // iteration does not find the products imported by the one before it.
    static inline int numero = 0;
    Kovalu::Testing::ContractServer serveur;
    std::shared_ptr<Kovalu::Testing::FakeSecureStorage> storage = std::make_shared<Kovalu::Testing::FakeSecureStorage>();
    // Declared last and therefore destroyed first: the container goes while the storage and the
    // server its providers use still exist.
    std::unique_ptr<Kovalu::State::ProviderContainer> container;

    Montage()
    {
        using namespace Kovalu;
        serveur.ajouterBoutique(u"b1"_s, u"Chez Awa"_s);
        serveur.ajouterCompte(u"jwt"_s, {u"b1"_s});
        storage->values = {{QString::fromLatin1(Core::SecureStorageService::kJwt), u"jwt"_s},
                           {QString::fromLatin1(Core::SecureStorageService::kRole), u"OWNER"_s},
                           {QString::fromLatin1(Core::SecureStorageService::kNom), u"Awa"_s},
                           {QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), u"b1"_s}};
        // The address and the name are captured by value below, because the providers' functions
        // can run after this constructor has returned.
        const QString adresse = serveur.baseUrl().toString();
        const QString nom = u"bench_import_%1"_s.arg(++numero);
        container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
            Core::secureStorageBackendProvider.overrideWithValue(storage),
            Core::connectivityProvider.overrideWithValue(
                std::shared_ptr<Platform::Connectivity>(std::make_shared<Kovalu::Testing::FakeConnectivity>())),
            Core::dioProvider.overrideWith([adresse](State::Ref &ref) {
                return Core::ApiClient::create(ref.watch(Core::secureStorageProvider), [] { return false; },
                                               []() -> QCoro::Task<void> { co_return; }, adresse);
            }),
            Local::appDatabaseProvider.overrideWith([nom](State::Ref &ref) {
                auto base = std::make_shared<Local::AppDatabase>(nom);
                ref.onDispose([base] { base->close(); });
                return base;
            }),
        });
        Kovalu::Testing::waitUntil([this] { return !container->read(Auth::authStateProvider).isLoading(); });
    }
};

// The longest time between two turns of the event loop, seen by a 1 ms timer.
class Battement {
public:
    Battement()
    {
        _minuterie.setTimerType(Qt::PreciseTimer);
        _minuterie.setInterval(1);
        // The lambda keeps a pointer to this object, so a Battement must stay where it was built.
        // It also has to live on the thread it watches, since the timer fires from that thread's
        // event loop.
        QObject::connect(&_minuterie, &QTimer::timeout, [this] {
            _max = std::max(_max, _depuis.restart());
        });
        _depuis.start();
        _minuterie.start();
    }
    // The longest since the last call.
    double releverMs()
    {
        // The time since the last tick is included because a block that lasts until the stage's
        // end has not been seen by the timer yet: with a recorded maximum of 12 ms and a last tick
        // 40 ms ago, the answer is 40. _depuis is not restarted, so a gap spanning this call also
        // counts in the next stage.
        const qint64 max = std::max(_max, _depuis.elapsed());
        _max = 0;
        return double(max);
    }

private:
    QTimer _minuterie;
    QElapsedTimer _depuis;
    qint64 _max = 0;
};

template <typename T>
T attendre(QCoro::Task<T> tache)
{
    // waitFor runs a nested event loop until the task ends, which is what lets the heartbeat go on
    // ticking during each stage. A plain blocking wait would show up as one long block.
    return QCoro::waitFor(std::move(tache));
}

void CheminComplet(benchmark::State &state)
{
    using Horloge = std::chrono::steady_clock;
    const auto ms = [](Horloge::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const QByteArray octets = classeur(catalogue(200));
    double lecture = 0, existants = 0, analyse = 0, rayonsEtPremierLot = 0, lots = 0;
    std::array<double, 4> blocs{}; // the longest block of each stage: reading, what the shop has, analysis, writing
    int importes = 0, rayons = 0, iterations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto montage = std::make_unique<Montage>();
        auto service = montage->container->read(importServiceProvider);
        state.ResumeTiming();
        // Created after the setup, so the blocking done while building the shop is not charged to
        // the reading stage.
        Battement battement;
        const auto t0 = Horloge::now();
        const Table table = attendre(lireTableurEnFond(u"catalogue.xlsx"_s, octets));
        const auto t1 = Horloge::now();
        // Reading the heartbeat at each stage's end also clears its maximum, so a block is charged
        // to the stage in which it was seen.
        blocs[0] = std::max(blocs[0], battement.releverMs());
        const Existants deja = attendre(service->existants());
        const auto t2 = Horloge::now();
        blocs[1] = std::max(blocs[1], battement.releverMs());
        const auto resultat = attendre(analyserProduitsEnFond(table, deja.codesBarres, std::nullopt, deja.nomsProduits.values()));
        const auto t3 = Horloge::now();
        blocs[2] = std::max(blocs[2], battement.releverMs());
        std::optional<Horloge::time_point> premierLot;
        const BilanImport bilan = attendre(service->importerProduits(resultat.retenues(), [&](int, int) {
            // Only the first progress call is kept, and it splits the writing in two. With t3 at
            // 0, that call at 900 ms and t4 at 4000 ms, 900 goes to the shelves and first batch,
            // and 3100 to the rest. With no call at all, value_or(t4) puts everything in the first
            // part and 0 in the second.
            if (!premierLot)
                premierLot = Horloge::now();
        }));
        const auto t4 = Horloge::now();
        state.PauseTiming();
        lecture += ms(t1 - t0);
        existants += ms(t2 - t1);
        analyse += ms(t3 - t2);
        rayonsEtPremierLot += ms(premierLot.value_or(t4) - t3);
        lots += ms(t4 - premierLot.value_or(t4));
        blocs[3] = std::max(blocs[3], battement.releverMs());
        importes = bilan.importes;
        rayons = bilan.rayonsCrees;
        ++iterations;
        // The server and the database are torn down while the timing is paused, so their closing
        // is not counted.
        montage.reset();
        state.ResumeTiming();
    }
    // Stage times are averaged over the iterations, with at least 1 as divisor. The block figures
    // are the worst seen in any iteration, and the import counts are those of the last one.
    const double n = std::max(1, iterations);
    state.counters["lecture_ms"] = lecture / n;
    state.counters["existants_ms"] = existants / n;
    state.counters["analyse_ms"] = analyse / n;
    state.counters["rayons_et_1er_lot_ms"] = rayonsEtPremierLot / n;
    state.counters["lots_suivants_ms"] = lots / n;
    state.counters["bloc_max_ms"] = *std::max_element(blocs.begin(), blocs.end());
    state.counters["bloc_lecture_ms"] = blocs[0];
    state.counters["bloc_existants_ms"] = blocs[1];
    state.counters["bloc_analyse_ms"] = blocs[2];
    state.counters["bloc_ecriture_ms"] = blocs[3];
    state.counters["importes"] = importes;
    state.counters["rayons_crees"] = rayons;
}

} // namespace

// The argument selects the format: 0 for the workbook, 1 for the CSV.
BENCHMARK(LireEtAnalyser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CheminComplet)->Iterations(3)->Unit(benchmark::kMillisecond);
