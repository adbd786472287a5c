#pragma once

// The one full-page code scanner. It returns the first non-blank code the camera reads, trimmed,
// and closes at once; leaving gives nothing.
//   auto code = co_await openBarcodeScanner(this, "Scanner le code du produit");
//   if (code) chercherParCode(*code);
// On a machine without a camera the page says so and lets the user type the code instead.
#include "shared/scanner/camera_scanner.h"

#include <QCoroTask>
#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QStackedLayout;
class QToolButton;

namespace Kovalu::Platform {
class UrlLauncher;
}

namespace Kovalu::Shared::Scanner {

class BarcodeScannerScreen : public QDialog {
    Q_OBJECT
public:
    static constexpr auto kIndication = "Placez le code-barres / QR au centre du cadre";

    // `camera` false builds the page without opening the camera (tests, screenshots).
    BarcodeScannerScreen(const QString &titre, QWidget *parent = nullptr, bool camera = true);

    // One detection report: the codes of one frame, in reading order.
    void traiterDetection(const QStringList &codes);
    void afficherEchec(CameraScanner::Echec raison);

    std::optional<QString> code() const { return _code; }
    QString titreErreur() const;

private:
    QWidget *construireApercu();
    QWidget *construireErreur();
    void terminer(const QString &code);
    void majLampe();

    CameraScanner *_camera = nullptr;
    QStackedLayout *_pile;
    QToolButton *_lampe;
    QToolButton *_changer;
    QLabel *_erreurIcone;
    QLabel *_erreurTitre;
    QLabel *_erreurTexte;
    QWidget *_reglages;
    QWidget *_saisie;
    QLineEdit *_champCode;
    bool _accepte = false;
    std::optional<QString> _code;
};

// Opens the scanner over the window of `contexte` and gives the code read, or nothing.
QCoro::Task<std::optional<QString>> openBarcodeScanner(QWidget *contexte, const QString &titre);

} // namespace Kovalu::Shared::Scanner
