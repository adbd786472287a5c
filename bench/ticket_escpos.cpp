// Encoding a 40-line sale receipt to the bytes sent to the printer, with the shop's 192 × 160 logo
// already cached and without a logo. This runs on the interface thread right before the send.
#include "shared/impression/logo_ticket.h"
#include "shared/impression/texte_ticket.h"
#include "shared/impression/ticket_escpos.h"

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

// The lines of a receipt as the layout lays them out (header, two lines an article, totals), then
// the bytes of the whole ticket.
QByteArray encoder(const std::optional<QByteArray> &logo)
{
    static const char16_t *kNoms[] = {u"Riz parfumé 25 kg", u"Huile Dinor 1 L", u"Coca-Cola 33 cl", u"Savon Omo",
                                      u"Lait Bonnet Rouge", u"Sardines Titus", u"Spaghetti Panzani", u"Eau Awa 1,5 L"};
    constexpr auto kCentre = AlignementTicket::Centre;
    const QString tirets(32, u'-');
    const QString egaux(32, u'=');
    QList<LigneThermique> lignes = {
        {.texte = QStringLiteral("Boutique Chez Adjoua"), .align = kCentre, .gras = true},
        {.texte = QString::fromUtf16(u"Cocody Angré, 7e tranche"), .align = kCentre},
        {.texte = QStringLiteral("Tel: 07 07 12 34 56"), .align = kCentre},
        kSautTicket,
        {.texte = QStringLiteral("31/12/2026 18:42"), .align = kCentre},
        {.texte = QString::fromUtf16(u"Ticket N° 000123").replace(QString::fromUtf16(u"N°"), QStringLiteral("No")),
         .align = kCentre},
        {.texte = tirets},
        kSautTicket,
    };
    double total = 0;
    for (int i = 0; i < kArticles; ++i) {
        const double prix = 250 + (i * 375) % 12000;
        const int quantite = 1 + i % 4;
        total += prix * quantite;
        lignes.append({.texte = QString::fromUtf16(kNoms[i % 8]), .gras = true});
        lignes.append({.texte = ligneGaucheDroite(QStringLiteral("  %1 x %2").arg(quantite).arg(montantTicket(prix)),
                                                  montantTicket(prix * quantite))});
    }
    lignes.append({{.texte = tirets},
                   kSautTicket,
                   {.texte = egaux},
                   {.texte = ligneGaucheDroite(QStringLiteral("TOTAL"), montantTicket(total)), .gras = true},
                   {.texte = egaux},
                   kSautTicket,
                   {.texte = ligneGaucheDroite(QStringLiteral("Mode"), QString::fromUtf16(u"Espèces"))},
                   {.texte = ligneGaucheDroite(QString::fromUtf16(u"Donné"), montantTicket(total + 1500))},
                   {.texte = ligneGaucheDroite(QStringLiteral("Rendu"), montantTicket(1500)), .gras = true},
                   kSautTicket,
                   {.texte = QString::fromUtf16(u"Merci de votre visite, à bientôt !"), .align = kCentre}});
    return octetsTicket(lignes, logo);
}

void avecLogo(benchmark::State &state)
{
    const QByteArray logo = logoEnCache();
    qsizetype octets = 0;
    for (auto _ : state) {
        const QByteArray bytes = encoder(logo);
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
        const QByteArray bytes = encoder(std::nullopt);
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
