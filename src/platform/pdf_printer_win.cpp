/*
 * Writes the PDF to the temp directory, then asks the application registered for PDF files to
 * print it, once per copy.
 */
#include "platform/pdf_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#define NOMINMAX
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <stdexcept>

namespace Kovalu::Platform {

void envoyerPdfAuSpouleur(const QString &printerName, const QString &jobName, const QByteArray &pdf, int copies)
{
    // The spooler does not read PDF itself: the system's PDF viewer prints the file it is given.
    const QString nom = QFileInfo(jobName).fileName().isEmpty() ? QStringLiteral("document.pdf") : QFileInfo(jobName).fileName();
    const QString chemin = QDir::toNativeSeparators(QDir(QDir::tempPath()).filePath(nom));
    QSaveFile fichier(chemin);
    // The file must be complete under its final name before the viewer is asked to open it.
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(pdf) != pdf.size() || !fichier.commit())
        throw std::runtime_error("the PDF file could not be written");
    const std::wstring fichierW = chemin.toStdWString();
    // The quotes keep a printer name with spaces as one argument.
    const std::wstring imprimanteW = (u'"' + printerName + u'"').toStdWString();
    // The verb carries no copy count, hence the loop; 0 copies still print once.
    for (int i = 0; i < std::max(1, copies); ++i) {
        const auto resultat = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"printto", fichierW.c_str(), imprimanteW.c_str(), nullptr, SW_HIDE));
        // ShellExecuteW reports success as a value above 32.
        if (resultat <= 32)
            throw std::runtime_error("no application prints PDF files");
    }
}

} // namespace Kovalu::Platform
