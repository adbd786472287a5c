#pragma once

// The system clipboard, for the few texts the user is given to paste elsewhere (an access code)
// and the lists pasted into an import:
//   clipboard->setText(code);
//   const QString colle = clipboard->text(); // plain text, empty when there is none
// A failure of the platform is thrown as it comes (callers turn it into their message).
#include <QString>

namespace Kovalu::Platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;
};

} // namespace Kovalu::Platform
