// Laying out and encoding a 40-article sale receipt to the bytes sent to the printer, with the shop's 192 × 160 logo
// already cached and without a logo. This runs on the interface thread right before the send.
#include "features/caisse/recu/ticket_thermique.h"
#include "shared/impression/logo_ticket.h"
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

// A 40-article cash sale laid out by the receipt's layout, then the bytes of the whole ticket.
QByteArray encoder(const Kovalu::Caisse::VenteResume &vente, const std::optional<QByteArray> &logo)
{
    return octetsTicket(Kovalu::Caisse::lignesTicketThermique(vente), logo);
}

Kovalu::Caisse::VenteResume vente()
{
    static const char16_t *kNoms[] = {u"Riz parfumé 25 kg", u"Huile Dinor 1 L", u"Coca-Cola 33 cl", u"Savon Omo",
                                      u"Lait Bonnet Rouge", u"Sardines Titus", u"Spaghetti Panzani", u"Eau Awa 1,5 L"};
    Kovalu::Caisse::VenteResume v{.modePaiement = QStringLiteral("ESPECES"),
                                  .date = QDateTime(QDate(2026, 12, 31), QTime(18, 42)),
                                  .nomBoutique = QStringLiteral("Boutique Chez Adjoua"),
                                  .adresse = QString::fromUtf16(u"Cocody Angré, 7e tranche"),
                                  .telephone = QStringLiteral("07 07 12 34 56"),
                                  .piedMessage = QString::fromUtf16(u"Merci de votre visite, à bientôt !"),
                                  .numero = 123,
                                  .vendeur = QStringLiteral("Awa")};
    for (int i = 0; i < kArticles; ++i) {
        v.lignes.append({.produitId = QString::number(i), .nom = QString::fromUtf16(kNoms[i % 8]),
                         .prixUnitaire = 250.0 + (i * 375) % 12000, .quantite = 1 + i % 4});
        v.sousTotal += v.lignes.last().prixUnitaire * v.lignes.last().quantite;
    }
    v.total = v.sousTotal;
    v.montantRecu = v.total + 1500;
    v.monnaie = 1500;
    return v;
}

void avecLogo(benchmark::State &state)
{
    const QByteArray logo = logoEnCache();
    const auto recu = vente();
    qsizetype octets = 0;
    for (auto _ : state) {
        const QByteArray bytes = encoder(recu, logo);
        octets = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["octets"] = double(octets);
}
BENCHMARK(avecLogo)->Unit(benchmark::kMicrosecond);

void sansLogo(benchmark::State &state)
{
    const auto recu = vente();
    qsizetype octets = 0;
    for (auto _ : state) {
        const QByteArray bytes = encoder(recu, std::nullopt);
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

