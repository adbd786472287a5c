#pragma once

// What the document benchmarks measure alike: a PDF made on the event loop as the application
// makes it, with the longest the loop went without turning meanwhile, and the process's peak
// resident memory.
#include "framework/async/task.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace Kovalu::Bench {

inline double picMemoireMo()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &ligne : status.readAll().split('\n'))
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Counters: `octets`, `pages`, `attente_ui_ms` and `pic_memoire_mo`.
inline void mesurerPdf(benchmark::State &state, const std::function<Async::Task<QByteArray>()> &generer)
{
    double attenteMax = 0;
    qsizetype taille = 0;
    qsizetype pages = 0;
    for (auto _ : state) {
        std::optional<QByteArray> pdf;
        QElapsedTimer tour;
        tour.start();
        QTimer battement;
        battement.setInterval(1);
        QObject::connect(&battement, &QTimer::timeout, [&] {
            attenteMax = std::max(attenteMax, double(tour.nsecsElapsed()) / 1e6);
            tour.restart();
        });
        battement.start();
        Async::connect(generer(), qApp, [&pdf](QByteArray octets) { pdf = std::move(octets); });
        while (!pdf)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        battement.stop();
        taille = pdf->size();
        pages = pdf->count("/Type /Page") - pdf->count("/Type /Pages");
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["octets"] = double(taille);
    state.counters["pages"] = double(pages);
    state.counters["attente_ui_ms"] = attenteMax;
    state.counters["pic_memoire_mo"] = picMemoireMo();
}

} // namespace Kovalu::Bench
