#pragma once

// A label for an amount in a figures style: its text stays the plain `AmountText::format` text
// (what `text()` and screen readers give), drawn as `AmountText` draws amounts, the gaps between
// groups in the text face, so that it reads as the till's amounts do.
//   auto *total = new LibelleMontant(AmountText::format(4200));
//   Theme::appliquerStyle(total, Theme::Styles::chiffresGrand());
#include <QLabel>

namespace Kovalu::Shared {

class LibelleMontant : public QLabel {
    Q_OBJECT
public:
    explicit LibelleMontant(const QString &texte, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Kovalu::Shared
