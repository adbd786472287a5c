#pragma once

// The typeface of every PDF document: Inter, regular and bold, read once per process from the
// application's assets ("assets/fonts/Inter-Regular.ttf" and "Inter-Bold.ttf") and embedded by
// the PDF writer. Text without a colour of its own is black.
//   const ThemePdf theme = co_await themePdfInter();   // throws when a font cannot be read
//   painter.setFont(theme.police(9, true));
#include "framework/async/task.h"

#include <QFont>
#include <QString>

namespace Kovalu::Shared::Documents {

struct ThemePdf {
    QString familleBase{};
    QString familleGras{};

    // Sizes are in points of the page (the documents are drawn at 72 dots per inch).
    QFont police(qreal taille, bool gras = false) const;

    bool operator==(const ThemePdf &) const = default;
};

// The cached theme, else both fonts loaded and the theme cached. A font that cannot be read
// throws Core::UnknownException and leaves nothing cached, so the next call tries again.
Async::Task<ThemePdf> themePdfInter();

} // namespace Kovalu::Shared::Documents
