// Makes host/kovalu.ico from assets/images/logo.png: seven 32-bit images of 16 to 256 pixels, each
// stored as PNG (Windows reads PNG icon images since Vista). Needs no display. Build and run:
//   g++ -std=c++20 -fPIC make_icon.cpp -o make_icon $(pkg-config --cflags --libs Qt6Gui)
//   ./make_icon ../assets/images/logo.png kovalu.ico
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <vector>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    if (logo.isNull())
        return 1;
    const std::vector<int> tailles{16, 24, 32, 48, 64, 128, 256};
    std::vector<QByteArray> images;
    for (int taille : tailles) {
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        logo.scaled(taille, taille, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32)
            .save(&tampon, "PNG");
        images.push_back(png);
    }
    QByteArray ico;
    auto u16 = [&](quint16 v) { v = qToLittleEndian(v); ico.append(reinterpret_cast<const char *>(&v), 2); };
    auto u32 = [&](quint32 v) { v = qToLittleEndian(v); ico.append(reinterpret_cast<const char *>(&v), 4); };
    u16(0);
    u16(1);
    u16(static_cast<quint16>(tailles.size()));
    quint32 position = 6 + 16 * static_cast<quint32>(tailles.size());
    for (std::size_t i = 0; i < tailles.size(); ++i) {
        ico.append(static_cast<char>(tailles[i] == 256 ? 0 : tailles[i]));
        ico.append(static_cast<char>(tailles[i] == 256 ? 0 : tailles[i]));
        ico.append('\0');
        ico.append('\0');
        u16(1);
        u16(32);
        u32(static_cast<quint32>(images[i].size()));
        u32(position);
        position += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray &image : images)
        ico.append(image);
    QFile sortie(QString::fromLocal8Bit(argv[2]));
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(ico) != ico.size())
        return 1;
    return 0;
}
