// Encoding a 40-line sale receipt to the bytes sent to the printer, with the shop's 192 × 160 logo
// already cached and without a logo. This runs on the interface thread right before the send.
#include "shared/impression/logo_ticket.h"
#include "shared/impression/texte_ticket.h"
#include "shared/impression/ticket_escpos.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace Kovalu::Shared::Impression;

namespace {

constexpr int kArticles = 40;

QByteArray logoEnCache()
{
    QImage logo(192, 160, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setBrush(Qt::black);
    p.drawEllipse(16, 8, 160, 144);
    p.end();
    return *LogoTicket::depuisImage(logo);
}

// The lines of a receipt as the layout lays them out: header, two lines an article, totals.
QByteArray encoder(const QByteArray *logo)
{
    static const char16_t *kNoms[] = {u"Riz parfumé 25 kg", u"Huile Dinor 1 L", u"Coca-Cola 33 cl", u"Savon Omo",
                                      u"Lait Bonnet Rouge", u"Sardines Titus", u"Spaghetti Panzani", u"Eau Awa 1,5 L"};
    TicketEscPos ticket;
    ticket.init();
    if (logo)
        ticket.logo(*logo);
    ticket.text(QStringLiteral("Boutique Chez Adjoua"), AlignementTicket::Centre, true);
    ticket.text(QString::fromUtf16(u"Cocody Angré, 7e tranche"), AlignementTicket::Centre);
    ticket.text(QStringLiteral("Tel: 07 07 12 34 56"), AlignementTicket::Centre);
    ticket.blankLine();
    ticket.text(QStringLiteral("31/12/2026 18:42"), AlignementTicket::Centre);
    ticket.text(QString::fromUtf16(u"Ticket N° 000123").replace(QString::fromUtf16(u"N°"), QStringLiteral("No")),
                AlignementTicket::Centre);
    ticket.text(QString(32, u'-'));
    ticket.blankLine();
    double total = 0;
    for (int i = 0; i < kArticles; ++i) {
        const double prix = 250 + (i * 375) % 12000;
        const int quantite = 1 + i % 4;
        total += prix * quantite;
        ticket.text(QString::fromUtf16(kNoms[i % 8]), AlignementTicket::Gauche, true);
        ticket.text(ligneGaucheDroite(QStringLiteral("  %1 x %2").arg(quantite).arg(montantTicket(prix)),
                                      montantTicket(prix * quantite)));
    }
    ticket.text(QString(32, u'-'));
    ticket.blankLine();
    ticket.text(QString(32, u'='));
    ticket.text(ligneGaucheDroite(QStringLiteral("TOTAL"), montantTicket(total)), AlignementTicket::Gauche, true);
    ticket.text(QString(32, u'='));
    ticket.blankLine();
    ticket.text(ligneGaucheDroite(QStringLiteral("Mode"), QString::fromUtf16(u"Espèces")));
    ticket.text(ligneGaucheDroite(QString::fromUtf16(u"Donné"), montantTicket(total + 1500)));
    ticket.text(ligneGaucheDroite(QStringLiteral("Rendu"), montantTicket(1500)), AlignementTicket::Gauche, true);
    ticket.blankLine();
    ticket.text(QString::fromUtf16(u"Merci de votre visite, à bientôt !"), AlignementTicket::Centre);
    ticket.end();
    return ticket.bytes();
}

void avecLogo(benchmark::State &state)
{
    const QByteArray logo = logoEnCache();
    qsizetype octets = 0;
    for (auto _ : state) {
        const QByteArray bytes = encoder(&logo);
        octets = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["octets"] = double(octets);
}
BENCHMARK(avecLogo)->Unit(benchmark::kMicrosecond);

void sansLogo(benchmark::State &state)
{
    qsizetype octets = 0;
    for (auto _ : state) {
        const QByteArray bytes = encoder(nullptr);
        octets = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["octets"] = double(octets);
}
BENCHMARK(sansLogo)->Unit(benchmark::kMicrosecond);

// The one-off conversion of a logo, paid once per address and process.
void conversionLogo(benchmark::State &state)
{
    QImage logo(400, 300, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setBrush(Qt::darkGreen);
    p.drawEllipse(20, 20, 360, 260);
    p.end();
    for (auto _ : state)
        benchmark::DoNotOptimize(LogoTicket::depuisImage(logo));
}
BENCHMARK(conversionLogo)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
