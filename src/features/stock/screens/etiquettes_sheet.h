#pragma once

// The labels sheet, opened from the product form for a product with a barcode: a preview of the
// label, the number of copies (1 to 200) and three ways out: the receipt printer as a strip of
// labels, an A4 sheet of 24 stickers to the print dialog, or the same PDF to the share sheet.
// The sheet stays open after each; one output runs at a time.
//   co_await montrerEtiquettes(this, servicesEtiquettes(container), produit.codeBarre, produit.nom,
//                              produit.stockActuel, produit.prixVente);
#include "framework/async/task.h"
#include "framework/state/provider_container.h"
#include "platform/pdf_printer.h"
#include "platform/share.h"
#include "platform/url_launcher.h"
#include "shared/impression/etiquettes_escpos.h"
#include "shared/impression/thermal_print_service.h"

#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QToolButton;

namespace Kovalu::Shared {
class AppButton;
} // namespace Kovalu::Shared

namespace Kovalu::Stock {

struct ServicesEtiquettes {
    std::shared_ptr<Shared::Impression::ThermalPrintService> imprimantes{};
    std::shared_ptr<Platform::Share> partage{};
    std::shared_ptr<Platform::PdfPrinter> imprimantePdf{};
    std::shared_ptr<Platform::UrlLauncher> liens{};
};

ServicesEtiquettes servicesEtiquettes(State::ProviderContainer &container);

inline constexpr int kEtiquettesMax = 200;

// The bars of a code over the widget, black on transparent; nothing when the code cannot be drawn.
class BarresCode : public QWidget {
    Q_OBJECT
public:
    explicit BarresCode(QString code, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString _code;
};

class EtiquettesSheet : public QWidget {
    Q_OBJECT
public:
    enum class Sortie { ticket, a4, envoyer };

    EtiquettesSheet(ServicesEtiquettes services, QString code, QString nom, int nombre, double prix,
                    QWidget *parent = nullptr);

    int nombre() const { return _nombre; }
    std::optional<Sortie> enCours() const { return _enCours; }
    QList<Shared::Impression::EtiquetteProduit> etiquettes() const;
    QString nomFichier() const;

    // The output the button starts; public so that tests can await it.
    Async::Task<void> lancer(Sortie sortie);

private:
    void changerNombre(int pas);
    void majBoutons();

    ServicesEtiquettes _services;
    QString _code;
    QString _nom;
    double _prix;
    int _nombre;
    std::optional<Sortie> _enCours;

    QLabel *_compteur = nullptr;
    QToolButton *_moins = nullptr;
    QToolButton *_plus = nullptr;
    Shared::AppButton *_ticket = nullptr;
    Shared::AppButton *_a4 = nullptr;
    Shared::AppButton *_envoyer = nullptr;
    Async::Lifetime _lifetime; // stops the tasks that outlive the widget
};

// The number of copies kept within 1..200 (a stock of 0 opens at 1).
int nombreEtiquettesInitial(qint64 stock);

// Shows the sheet; completes when it is closed.
Async::Task<void> montrerEtiquettes(QWidget *contexte, ServicesEtiquettes services, QString code, QString nom,
                                    qint64 nombre, double prix);

} // namespace Kovalu::Stock
