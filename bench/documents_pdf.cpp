// Generating invoices, from the request to the PDF's bytes: a one-page invoice (what a seller waits
// for after a sale) and an invoice of about 3,000 lines over 100 pages, both with a 1200 × 600 logo
// fetched from a loopback server. The writing runs off the interface thread: `attente_ui_ms` is the
// longest the interface's event loop went without turning meanwhile. `pic_memoire_mo` is the
// process's peak resident memory once the document is made, to watch it while the pages grow.
#include "shared/documents/facture_pdf.h"
#include "support/fake_server.h"
#include "support/mesures_documents.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace Kovalu;
using namespace Kovalu::Shared::Documents;

namespace {

QByteArray logoPng()
{
    QImage image(1200, 600, QImage::Format_ARGB32);
    image.fill(QColor(0x1F, 0x5F, 0xA8));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

Testing::FakeServer &serveur()
{
    static Testing::FakeServer s;
    static const bool pret = [] {
        const QByteArray logo = logoPng();
        s.on(QStringLiteral("GET"), QStringLiteral("/logo.png"),
             [logo](const auto &) { return Testing::FakeServer::text(200, logo, "image/png"); });
        return true;
    }();
    (void)pret;
    return s;
}

FactureDonnees facture(int lignes)
{
    FactureDonnees f;
    f.numero = 42;
    f.date = QDateTime(QDate(2026, 12, 31), QTime(18, 42));
    f.boutique = {.nom = QStringLiteral("Boutique Chez Adjoua"),
                  .adresse = QString::fromUtf16(u"Cocody Angré, 7e tranche"),
                  .telephone = QStringLiteral("07 07 12 34 56"),
                  .enteteLignes = {QStringLiteral("RCCM CI-ABJ-2024-B-123")},
                  .logoUrl = serveur().url(QStringLiteral("/logo.png")).toString(),
                  .piedMessage = QStringLiteral("Merci de votre visite !"),
                  .couleurPrincipale = 0x1F5FA8};
    for (int i = 0; i < lignes; ++i) {
        const double prix = 250.0 + (i * 375) % 12000;
        const int quantite = 1 + i % 4;
        f.lignes.append({.designation = QString::fromUtf16(u"Riz parfumé 25 kg, lot n° ") + QString::number(i),
                         .quantite = quantite,
                         .prixUnitaire = prix,
                         .montant = prix * quantite});
        f.sousTotal += prix * quantite;
    }
    f.total = f.sousTotal;
    f.modePaiement = QStringLiteral("ESPECES");
    return f;
}

void generer(benchmark::State &state, int lignes)
{
    const FactureDonnees donnees = facture(lignes);
    Bench::mesurerPdf(state, [&donnees] { return genererFacturePdf(donnees); });
}

void factureUnePage(benchmark::State &state)
{
    generer(state, 20);
}

void factureCentPages(benchmark::State &state)
{
    generer(state, int(state.range(0)));
}

} // namespace

BENCHMARK(factureUnePage)->Unit(benchmark::kMillisecond)->UseRealTime();
// About 32 lines a page: 300, 1,000 and 3,160 lines (10, 32 and 100 pages).
BENCHMARK(factureCentPages)->Arg(300)->Arg(1000)->Arg(3160)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
