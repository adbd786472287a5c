#include "shared/impression/printer_config_screen.h"

#include "shared/app_button.h"
#include "shared/page_provisoire.h"

#include <QCoroSignal>
#include <QPointer>
#include <QVBoxLayout>

namespace Kovalu::Shared::Impression {

namespace {
constexpr char16_t kIconeRetour = 0xE5C4; // arrow_back
} // namespace

PrinterConfigScreen::PrinterConfigScreen(bool bar, QWidget *parent) : QDialog(parent), _bar(bar)
{
    setObjectName(QStringLiteral("printerConfigScreen"));
    setWindowTitle(bar ? QStringLiteral("Imprimante du bar") : QStringLiteral("Imprimante des tickets"));
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(24, 16, 24, 24);
    auto *retour = new AppButton(QStringLiteral("Retour"), [this] { accept(); }, AppButtonVariant::texte, this);
    retour->setObjectName(QStringLiteral("retour"));
    retour->setIcone(kIconeRetour);
    colonne->addWidget(retour, 0, Qt::AlignLeft);
    auto *page = new PageProvisoire(
        windowTitle(),
        QStringLiteral("Page provisoire : la recherche et le choix de l'imprimante arrivent bientôt. "
                       "En attendant, envoyez le reçu par WhatsApp ou en PDF."),
        this);
    colonne->addWidget(page, 1);
}

QCoro::Task<void> PrinterConfigScreen::ouvrir(QWidget *contexte, bool bar)
{
    QWidget *fenetre = contexte ? contexte->window() : nullptr;
    QPointer<PrinterConfigScreen> page = new PrinterConfigScreen(bar, fenetre);
    if (fenetre)
        page->setGeometry(fenetre->geometry());
    else
        page->resize(1024, 720);
    page->setModal(true);
    page->show();
    co_await qCoro(page.data(), &QDialog::finished);
    // Deleted only once this has resumed: a page deleted on closing could drop the signal.
    if (page)
        page->deleteLater();
}

} // namespace Kovalu::Shared::Impression
