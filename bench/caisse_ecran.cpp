// The till on screen (desktop layout, offscreen) over a database of 100,000 products with 20,000
// packaging barcodes and 5,000 serial units, offline:
//   ScanVersPanier          a scanned barcode (Enter in the search) to the cart holding its line
//   ScanVersTicketPeint     the same, then the desktop ticket painted
//   ScanPendantEcriture     a scan while 10,000 products are being written, as a pull applies them
//   OuvrirCaisse            a cold container to the grid showing its first tiles
//   VenteDeBoutEnBout       ten scans, Enter on the empty search, cash confirmed, the receipt shown
//                           (the sale-cashed page's own 800 ms left out), with where the time goes
// Each reports p50 and p95 of one operation, in milliseconds.
//   Memoire                 the till's own memory, the fixture apart: the peak resident size while
//                           the till opens and sells 30 scans and records the sale, less the size of
//                           the process before it opened (fixture made and given back), in MB
#include "core/connexions.h"
#include "core/storage/secure_storage_provider.h"
#include "core/storage/secure_storage_service.h"
#include "data/local/app_database_provider.h"
#include "features/auth/auth.h"
#include "features/caisse/caisse.h"
#include "features/caisse/caisse_screen.h"
#include "features/caisse/catalogue/catalogue_grid.h"
#include "features/caisse/paiement/paiement_dialog.h"
#include "features/caisse/paiement/pieces_paiement.h"
#include "features/caisse/recu/ticket_dialog.h"
#include "features/caisse/panier/ticket_bureau.h"
#include "features/sessions/sessions.h"
#include "features/catalogue/catalogue.h"
#include "support/fake_connectivity.h"
#include "support/fake_secure_storage.h"
#include "support/test_app.h"

#include <QAbstractButton>
#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <string>

using namespace Kovalu;
using namespace Qt::StringLiterals;

namespace {

// Drives the till's widgets over a database file and takes times by waiting for the state or the
// window that an action produces. preparerBase() fills the file once per process, conteneur()
// opens it with a fake secure store and no network, and Caisse puts the screen on top. scanner()
// and ouvrirPaiement() launch the screen's valider() and return once its effect shows; the
// benchmarks chain them and gather durations in Percentiles. The file is shared, so what one
// benchmark records is still there for the next.
constexpr int kProduits = 100'000;
// Packaging i goes to product i * 5, so this may not exceed kProduits / 5, which is exactly
// 20,000.
constexpr int kEmballages = 20'000;
// Unit i goes to product i * 20 + 1: the last one, 4,999, lands on product 99,981, still inside
// the catalogue.
constexpr int kUnites = 5'000;
const QString kBase = u"bench_caisse"_s;

// The index is padded to 11 digits after the prefix: 42 gives 6100000000042. Packaging codes start
// with 62 instead, so the two sets can't collide.
QString codeProduit(int i)
{
    return u"61%1"_s.arg(i, 11, 10, QChar(u'0'));
}

// The code of a plain product from `i` on (serial ones ask for their number, those sold by the
// carton for the level), and `i` moved on across the catalogue.
QString codeSimpleSuivant(int &i)
{
    // At most two steps are needed: from 20 it passes 20 (a multiple of 5) and 21 (serial), then
    // stops at 22. The result stays below kProduits because 99,999 is itself a plain product.
    while (i % 20 == 1 || i % 5 == 0)
        ++i;
    const QString code = codeProduit(i);
    // A long step makes successive scans hit distant products, which scanner() needs since it
    // waits for the cart to gain a line. Starting at 2, the first call returns product 2 and
    // leaves i at 7,921; the next skips that serial one and returns 7,922.
    i = (i + 7919) % kProduits;
    return code;
}

// Ids and codes depend on the index alone, so a second call over the same range with another stock
// yields new versions of the same rows, which is how the write during a scan is made.
std::vector<Local::LocalProduitsCompanion> produits(int debut, int nombre, qint64 stock)
{
    static const QStringList mots{u"Riz"_s, u"Sucre"_s, u"Huile"_s, u"Savon"_s, u"Bière"_s, u"Jus"_s, u"Lait"_s, u"Café"_s};
    std::vector<Local::LocalProduitsCompanion> lignes;
    lignes.reserve(size_t(nombre));
    for (int i = debut; i < debut + nombre; ++i) {
        auto p = Local::LocalProduitsCompanion::insert(u"p%1"_s.arg(i), u"b1"_s,
                                                       mots[i % mots.size()] + u" n°"_s + QString::number(i));
        p.codeBarre = std::optional(codeProduit(i));
        p.prixVenteSuggere = 100.0 + (i % 100) * 50;
        p.stockActuel = stock;
        p.synced = true;
        // These two remainders must agree with the products chosen in remplirNiveauxEtUnites() and
        // with those skipped by codeSimpleSuivant(). They don't overlap: i % 20 == 1 implies i % 5
        // == 1.
        if (i % 5 == 0)
            p.unite = std::optional(u"Pièce"_s);
        if (i % 20 == 1)
            p.gereParSerie = true;
        lignes.push_back(std::move(p));
    }
    return lignes;
}

// Packagings and units straight into the file, in one transaction each.
void remplirNiveauxEtUnites(const QString &chemin)
{
    sqlite3 *db = nullptr;
    sqlite3_open(chemin.toUtf8().constData(), &db);
    // One transaction spans both loops down to the COMMIT. Outside it, SQLite would commit each of
    // the 25,000 rows separately, which is far slower.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *niveau = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO local_conditionnements (id, boutique_id, produit_id, nom, facteur, prix_vente, code_barre) "
                       "VALUES (?, 'b1', ?, 'Carton', 12, 5000, ?)",
                       -1, &niveau, nullptr);
    for (int i = 0; i < kEmballages; ++i) {
        const QByteArray id = u"c%1"_s.arg(i).toUtf8();
        // Packaging 3 belongs to p15, so the packagings fall on the products that produits() gave
        // a unit.
        const QByteArray produit = u"p%1"_s.arg(i * 5).toUtf8();
        const QByteArray code = u"62%1"_s.arg(i, 11, 10, QChar(u'0')).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text during the call; -1 has it read up to the
        // terminating zero.
        sqlite3_bind_text(niveau, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(niveau, 2, produit.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(niveau, 3, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(niveau);
        // The statement has to be reset before it can be bound and stepped again for the next row.
        sqlite3_reset(niveau);
    }
    sqlite3_finalize(niveau);
    sqlite3_stmt *unite = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO local_produit_unites (id, boutique_id, produit_id, numero_serie, statut, synced) "
                       "VALUES (?, 'b1', ?, ?, 'DISPONIBLE', 1)",
                       -1, &unite, nullptr);
    for (int i = 0; i < kUnites; ++i) {
        const QByteArray id = u"u%1"_s.arg(i).toUtf8();
        // Unit 3 belongs to p61, a product marked gereParSerie. With more than 5,000 units the
        // remainder would start again at p1 and give products a second unit.
        const QByteArray produit = u"p%1"_s.arg((i % 5000) * 20 + 1).toUtf8();
        const QByteArray serie = u"IMEI%1"_s.arg(i, 10, 10, QChar(u'0')).toUtf8();
        sqlite3_bind_text(unite, 1, id.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(unite, 2, produit.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(unite, 3, serie.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(unite);
        sqlite3_reset(unite);
    }
    // Both statements are finalized before the close, since sqlite3_close refuses a connection
    // that still has some.
    sqlite3_finalize(unite);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Contents of a store where an owner of shop b1 is already signed in; b1 is also the shop of the
// products, packagings and units in the file.
std::shared_ptr<Testing::FakeSecureStorage> coffre()
{
    auto storage = std::make_shared<Testing::FakeSecureStorage>();
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kJwt), u"jwt"_s);
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kRole), u"OWNER"_s);
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kNom), u"Awa"_s);
    storage->values.insert(QString::fromLatin1(Core::SecureStorageService::kBoutiqueId), u"b1"_s);
    return storage;
}

std::unique_ptr<State::ProviderContainer> conteneur()
{
    auto container = std::make_unique<State::ProviderContainer>(std::vector<State::Override>{
        Core::secureStorageBackendProvider.overrideWithValue(coffre()),
        Core::connectivityProvider.overrideWithValue(std::shared_ptr<Platform::Connectivity>(
            std::make_shared<Testing::FakeConnectivity>(QList<Platform::TypeConnexion>{Platform::TypeConnexion::aucune}))),
        Local::appDatabaseProvider.overrideWith([](State::Ref &ref) {
            // The dispose callback holds its own reference, so the database is still alive to be
            // closed when the container goes.
            auto base = std::make_shared<Local::AppDatabase>(kBase);
            ref.onDispose([base] { base->close(); });
            return base;
        }),
    });
    // The stored session is read asynchronously; waiting here lets callers build the screen with
    // the sign-in state settled.
    Testing::waitUntil([&] { return !container->read(Auth::authStateProvider).isLoading(); });
    return container;
}

// The shop's file, made once for the whole program.
void preparerBase()
{
    static bool faite = false;
    if (faite)
        return;
    faite = true;
    QString chemin;
    {
        // Opened a first time to learn the path. A file left by an earlier run can then be deleted
        // while closed and created afresh below, so the fixture starts from the same content.
        auto base = std::make_unique<Local::AppDatabase>(kBase);
        chemin = base->cheminFichier();
        base->close();
    }
    QFile::remove(chemin);
    auto base = std::make_unique<Local::AppDatabase>(kBase);
    QCoro::waitFor(base->upsertAllProduits(produits(0, kProduits, 1'000'000)));
    base->close();
    // The database object is closed and released before remplirNiveauxEtUnites() opens the same
    // file through a connection of its own.
    base.reset();
    remplirNiveauxEtUnites(chemin);
}

// Member order matters: members are destroyed in reverse, so fenetre and the screen inside it go
// before the container that the screen uses.
struct Caisse {
    std::unique_ptr<State::ProviderContainer> container = conteneur();
    QWidget fenetre;
    // Owned by fenetre, its parent, hence no delete. The namespace is written in full because
    // plain Caisse means this struct here.
    Kovalu::Caisse::CaisseScreen *ecran = nullptr;

    Caisse()
    {
        // The session of an earlier run of the till stays open in the file.
        try {
            Testing::await(container->read(Sessions::sessionNotifierProvider.notifier()).ouvrir(10000));
        } catch (const std::exception &) {
        }
        fenetre.resize(1280, 800);
        ecran = new Kovalu::Caisse::CaisseScreen(*container, &fenetre);
        ecran->setGeometry(0, 0, 1280, 800);
        fenetre.show();
        // Construction ends when the first tiles are there, so OuvrirCaisse times the loading of
        // the grid simply by building a Caisse.
        Testing::waitUntil([this] { return grillePrete(); }, std::chrono::seconds(60));
    }
    bool grillePrete() const
    {
        // The null test comes first as the grid may not exist yet, and the size test last as the
        // grid view could be shown before its model has rows.
        return ecran->grille() && ecran->grille()->affichage() == Kovalu::Caisse::CatalogueGrid::Affichage::grille &&
               ecran->grille()->modele()->size() > 0;
    }
    int lignes() const { return int(container->read(Kovalu::Caisse::panierProvider).size()); }
    void vider() { container->read(Kovalu::Caisse::panierProvider.notifier()).remplacer({}); }
};

struct Percentiles {
    std::vector<double> ms;
    void ajouter(std::chrono::steady_clock::duration d) { ms.push_back(std::chrono::duration<double, std::milli>(d).count()); }
    void rapporter(benchmark::State &state)
    {
        // Without samples, size() - 1 below would wrap around to a huge index.
        if (ms.empty())
            return;
        std::sort(ms.begin(), ms.end());
        // Nearest rank on the sorted values: for 100 samples, 0.95 * 99 + 0.5 = 94.55 picks index
        // 94; for 5 samples, 4.3 picks index 4, the slowest.
        const auto rang = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * double(ms.size() - 1) + 0.5))]; };
        state.counters["p50_ms"] = rang(0.50);
        state.counters["p95_ms"] = rang(0.95);
    }
};

// One scan: the code typed as a scanner does, then Enter. The time is taken when the cart's state
// holds the new line (a listener of the cart), or once the desktop ticket has painted it.
std::chrono::steady_clock::duration scanner(Caisse &caisse, const QString &code, bool peindre)
{
    // Read before the scan starts, as the reference the listener compares with. The scanned
    // product must therefore not be in the cart yet.
    const int avant = caisse.lignes();
    std::optional<std::chrono::steady_clock::time_point> tenue;
    auto ecoute = caisse.container->listen(Kovalu::Caisse::panierProvider, [&](const QList<Kovalu::Caisse::PanierItem> &panier) {
        if (!tenue && int(panier.size()) > avant)
            tenue = std::chrono::steady_clock::now();
    });
    const auto debut = std::chrono::steady_clock::now();
    bool fini = false;
    // The lambda is a temporary that dies while its coroutine may be suspended, so the values are
    // passed as parameters, which live in the coroutine frame, and not as captures.
    Async::launch([](QPointer<Kovalu::Caisse::CaisseScreen> e, QString c, bool &f) -> QCoro::Task<void> {
        if (e)
            co_await e->valider(c);
        f = true;
    }(caisse.ecran, code, fini));
    Testing::waitUntil([&] { return tenue.has_value(); });
    // The time comes from the listener, not from the end of the wait, so the polling delay of
    // waitUntil isn't counted. If the cart didn't grow, the result is 0 ms.
    auto fin = tenue.value_or(debut);
    if (peindre) {
        // Pending events are delivered first so the ticket has taken in the new line; grab() then
        // paints it synchronously, and the clock is read after that.
        QCoreApplication::sendPostedEvents();
        caisse.ecran->ticket()->grab();
        fin = std::chrono::steady_clock::now();
    }
    // The coroutine writes to fini, a local of this function, so it has to finish before the
    // return. This wait falls after the measured span.
    Testing::waitUntil([&] { return fini; });
    return fin - debut;
}

void scans(benchmark::State &state, bool peindre, bool pendantEcriture)
{
    preparerBase();
    Caisse caisse;
    Percentiles p;
    auto base = caisse.container->read(Local::appDatabaseProvider);
    int i = 2;
    for (auto _ : state) {
        // The cart is kept to 30 lines at most so that its size doesn't weigh more and more on
        // later scans. Percentiles holds the scanner() durations alone, so the emptying isn't in
        // them.
        if (caisse.lignes() >= 30)
            caisse.vider();
        // Starts true so that, without a write, the wait at the end of the pass returns at once.
        bool ecrit = true;
        if (pendantEcriture) {
            ecrit = false;
            Async::launch([](std::shared_ptr<Local::AppDatabase> b, int debut, bool &e) -> QCoro::Task<void> {
                auto ecriture = b->upsertAllProduits(produits(debut, 10'000, 999'999));
                co_await std::move(ecriture);
                // The start is a multiple of 10,000 and at most 90,000, so the block of products
                // stays within the catalogue: i = 7,921 gives 10,000.
                e = true;
            }(base, (i * 10'000) % kProduits, ecrit));
        }
        const QString code = codeSimpleSuivant(i);
        p.ajouter(scanner(caisse, code, peindre));
        state.PauseTiming();
        // The write must be over before the next pass: it sets ecrit, which belongs to this one,
        // and two writes would otherwise overlap. The pause keeps this wait out of the library's
        // own timing.
        Testing::waitUntil([&] { return ecrit; }, std::chrono::seconds(60));
        state.ResumeTiming();
    }
    p.rapporter(state);
}

void ScanVersPanier(benchmark::State &state) { scans(state, false, false); }
void ScanVersTicketPeint(benchmark::State &state) { scans(state, true, false); }
void ScanPendantEcriture(benchmark::State &state) { scans(state, false, true); }

void OuvrirCaisse(benchmark::State &state)
{
    preparerBase();
    Percentiles p;
    for (auto _ : state) {
        const auto debut = std::chrono::steady_clock::now();
        {
            Caisse caisse;
            // Forces the tiles to be painted, so opening is measured up to pixels and not just to
            // a filled model.
            caisse.ecran->grille()->vue()->viewport()->grab();
            p.ajouter(std::chrono::steady_clock::now() - debut);
            // Paused before the brace, so tearing down the till isn't timed.
            state.PauseTiming();
        }
        // The condition is never true: this is a plain 50 ms of waiting between two openings.
        Testing::waitUntil([] { return false; }, std::chrono::milliseconds(50));
        state.ResumeTiming();
    }
    p.rapporter(state);
}

template <typename W>
W *ouvert()
{
    for (QWidget *w : QApplication::allWidgets()) {
        // The visibility test passes over a dialog that has been closed but not yet deleted.
        if (auto *trouve = qobject_cast<W *>(w); trouve && trouve->isVisible())
            return trouve;
    }
    return nullptr;
}

// Enter on the empty search: the payment dialog of the cart, or none if it never opened.
Kovalu::Caisse::PaiementDialog *ouvrirPaiement(Caisse &caisse)
{
    // The coroutine refers to nothing in this frame, so it may still be suspended in valider()
    // when the function returns with the dialog open.
    Async::launch([](QPointer<Kovalu::Caisse::CaisseScreen> e) -> QCoro::Task<void> {
        if (e)
            co_await e->valider(QString());
    }(caisse.ecran));
    Kovalu::Caisse::PaiementDialog *paiement = nullptr;
    Testing::waitUntil([&] { return (paiement = ouvert<Kovalu::Caisse::PaiementDialog>()) != nullptr; });
    return paiement;
}

void VenteDeBoutEnBout(benchmark::State &state)
{
    preparerBase();
    Caisse caisse;
    Percentiles total, scansSeuls, versPaiement, enregistrement, versRecu;
    int i = 3;
    using Horloge = std::chrono::steady_clock;
    for (auto _ : state) {
        caisse.vider();
        const auto t0 = Horloge::now();
        for (int n = 0; n < 10; ++n) {
            scanner(caisse, codeSimpleSuivant(i), false);
        }
        const auto t1 = Horloge::now();
        Kovalu::Caisse::PaiementDialog *paiement = ouvrirPaiement(caisse);
        const auto t2 = Horloge::now();
        if (!paiement) {
            state.SkipWithError("no payment dialog");
            break;
        }
        // The button is looked up by object name, so the dialog must keep one named confirmer.
        paiement->findChild<QAbstractButton *>(u"confirmer"_s)->click();
        // A QPointer turns null when the page is destroyed, which is what the second wait below
        // watches for.
        QPointer<Kovalu::Caisse::VenteEncaissee> page;
        Testing::waitUntil([&] { return (page = ouvert<Kovalu::Caisse::VenteEncaissee>()) != nullptr; });
        const auto t3 = Horloge::now();
        Testing::waitUntil([&] { return !page; });
        const auto t4 = Horloge::now();
        Kovalu::Caisse::TicketDialog *recu = nullptr;
        Testing::waitUntil([&] { return (recu = ouvert<Kovalu::Caisse::TicketDialog>()) != nullptr; });
        const auto t5 = Horloge::now();
        if (!recu) {
            state.SkipWithError("no receipt dialog");
            break;
        }
        scansSeuls.ajouter(t1 - t0);
        versPaiement.ajouter(t2 - t1);
        enregistrement.ajouter(t3 - t2);
        versRecu.ajouter(t5 - t4);
        // The span from t3 to t4, while the sale-cashed page is up, is left out: 200 ms up to t3,
        // 800 ms of page and 50 ms to the receipt count as 250 ms.
        total.ajouter((t3 - t0) + (t5 - t4));
        state.PauseTiming();
        for (auto *b : recu->findChildren<QAbstractButton *>()) {
            // Found by its label, so this text must match the button's exactly.
            if (b->text() == u"Nouvelle vente"_s) {
                b->click();
                break;
            }
        }
        // The receipt has to be gone before the next sale, or ouvert() would find this one and
        // report the new receipt too early.
        Testing::waitUntil([] { return ouvert<Kovalu::Caisse::TicketDialog>() == nullptr; });
        state.ResumeTiming();
    }
    total.rapporter(state);
    // Lists are sorted independently, so the medians may come from different sales and needn't add
    // up to p50_ms.
    const auto p50 = [](Percentiles &p) {
        std::sort(p.ms.begin(), p.ms.end());
        return p.ms.empty() ? 0.0 : p.ms[p.ms.size() / 2];
    };
    state.counters["scans_p50_ms"] = p50(scansSeuls);
    state.counters["vers_paiement_p50_ms"] = p50(versPaiement);
    state.counters["enregistrement_p50_ms"] = p50(enregistrement);
    state.counters["vers_recu_p50_ms"] = p50(versRecu);
}

// A line of /proc/self/status ("VmRSS", "VmHWM"), in MB.
double statutMo(const char *champ)
{
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    const std::string cle = std::string(champ) + ":";
    while (std::getline(statut, ligne)) {
        // Matches at the start of the line only; the colon in the key rules out longer field
        // names.
        if (ligne.rfind(cle, 0) == 0)
            return std::stod(ligne.substr(cle.size())) / 1024.0;
    }
    return 0;
}

void Memoire(benchmark::State &state)
{
    preparerBase();
    for (auto _ : state) {
        // Gives freed heap pages back to the system first; otherwise the till could reuse memory
        // already counted in avant and look smaller than it is.
        malloc_trim(0);
        const double avant = statutMo("VmRSS");
        // The peak from here on: what the fixture took before is not the till's.
        std::ofstream("/proc/self/clear_refs") << "5";
        {
            Caisse caisse;
            int i = 3;
            for (int n = 0; n < 30; ++n) {
                scanner(caisse, codeSimpleSuivant(i), true);
            }
            Kovalu::Caisse::PaiementDialog *paiement = ouvrirPaiement(caisse);
            Kovalu::Caisse::TicketDialog *recu = nullptr;
            if (paiement) {
                paiement->findChild<QAbstractButton *>(u"confirmer"_s)->click();
                Testing::waitUntil([&] { return (recu = ouvert<Kovalu::Caisse::TicketDialog>()) != nullptr; });
            }
            // Read with the receipt still open. Being a peak, it also covers memory already
            // released during the scans.
            const double pic = statutMo("VmHWM");
            // With 180 MB before and a peak of 300 MB, the till is charged 120 MB.
            state.counters["appli_mo"] = pic - avant;
            state.counters["pic_processus_mo"] = pic;
            state.counters["avant_mo"] = avant;
            if (!recu) {
                state.SkipWithError("no receipt dialog");
                break;
            }
            for (auto *b : recu->findChildren<QAbstractButton *>()) {
                if (b->text() == u"Nouvelle vente"_s) {
                    b->click();
                    break;
                }
            }
            // The receipt is closed before the end of the block destroys the till underneath it.
            Testing::waitUntil([] { return ouvert<Kovalu::Caisse::TicketDialog>() == nullptr; });
        }
    }
}

} // namespace

// Fixed counts set how many samples the percentiles rest on, in place of the number the library
// would pick from elapsed time.
BENCHMARK(ScanVersPanier)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanVersTicketPeint)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanPendantEcriture)->Iterations(30)->Unit(benchmark::kMillisecond);
// With five samples, p95_ms is simply the slowest opening.
BENCHMARK(OuvrirCaisse)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(VenteDeBoutEnBout)->Iterations(10)->Unit(benchmark::kMillisecond);
// The counters are overwritten on each pass, so a single one leaves a single reading.
BENCHMARK(Memoire)->Iterations(1)->Unit(benchmark::kMillisecond);
