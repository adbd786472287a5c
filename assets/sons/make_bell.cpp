// Writes assets/sons/nouveau_bon.wav: the kitchen bell, two soft bell strikes (E6 then C6) with
// their overtones dying away, 0.9 s of 16-bit PCM mono at 44 100 Hz. Plain C++, no library:
//   g++ -std=c++20 -O2 make_bell.cpp -o make_bell && ./make_bell nouveau_bon.wav
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kDuree = 0.9;

// One strike: the fundamental and two inharmonic overtones, as a small bell has, each fading at
// its own pace after a 4 ms attack that keeps the start from clicking.
double frappe(double t, double frequence)
{
    if (t < 0)
        return 0;
    const double attaque = std::min(1.0, t / 0.004);
    const double deuxPi = 2 * std::numbers::pi;
    return attaque * (0.60 * std::exp(-t * 4.0) * std::sin(deuxPi * frequence * t)
                      + 0.25 * std::exp(-t * 7.0) * std::sin(deuxPi * frequence * 2.76 * t)
                      + 0.10 * std::exp(-t * 11.0) * std::sin(deuxPi * frequence * 5.40 * t));
}

void ecrire16(std::FILE *f, uint16_t v) { std::fputc(v & 0xFF, f), std::fputc(v >> 8, f); }
void ecrire32(std::FILE *f, uint32_t v) { ecrire16(f, uint16_t(v & 0xFFFF)), ecrire16(f, uint16_t(v >> 16)); }

} // namespace

int main(int argc, char **argv)
{
    const char *sortie = argc > 1 ? argv[1] : "nouveau_bon.wav";
    const int n = int(kDuree * kRate);
    std::vector<int16_t> echantillons(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double v = 0.55 * frappe(t, 1318.5) + 0.55 * frappe(t - 0.16, 1046.5);
        // The last 50 ms fade to silence so the file ends without a click.
        const double fin = kDuree - t;
        if (fin < 0.05)
            v *= fin / 0.05;
        echantillons[size_t(i)] = int16_t(std::lround(std::clamp(v, -1.0, 1.0) * 32000));
    }
    std::FILE *f = std::fopen(sortie, "wb");
    if (!f)
        return 1;
    const uint32_t octets = uint32_t(n) * 2;
    std::fwrite("RIFF", 1, 4, f);
    ecrire32(f, 36 + octets);
    std::fwrite("WAVEfmt ", 1, 8, f);
    ecrire32(f, 16);
    ecrire16(f, 1); // PCM
    ecrire16(f, 1); // mono
    ecrire32(f, kRate);
    ecrire32(f, kRate * 2);
    ecrire16(f, 2);
    ecrire16(f, 16);
    std::fwrite("data", 1, 4, f);
    ecrire32(f, octets);
    for (int16_t e : echantillons)
        ecrire16(f, uint16_t(e));
    return std::fclose(f) == 0 ? 0 : 1;
}
