#pragma once

// A print dialog for tests: records every document it is given with its job name, as if the user
// had printed it, or fails when told to.
//   auto imprimante = std::make_shared<FakePdfPrinter>();
//   … ProviderContainer({Core::pdfPrinterProvider.overrideWithValue(imprimante)}) …
//   ASSERT_EQ(imprimante->impressions.size(), 1);
#include "platform/pdf_printer.h"

#include <QList>

#include <stdexcept>

namespace Kovalu::Testing {

class FakePdfPrinter final : public Platform::PdfPrinter {
public:
    struct Impression {
        QByteArray pdf;
        QString nom;
    };
    QList<Impression> impressions;
    bool echec = false;

    QCoro::Task<void> printPdf(QWidget *, QByteArray pdf, QString jobName) override
    {
        if (echec)
            throw std::runtime_error("printer out of paper");
        impressions.append({pdf, jobName});
        co_return;
    }
};

} // namespace Kovalu::Testing
