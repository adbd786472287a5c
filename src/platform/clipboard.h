#pragma once

// The system clipboard, for the few texts the user is given to paste elsewhere (an access code):
//   clipboard->setText(code);
// A failure of the platform is thrown as it comes (callers turn it into their message).
#include <QString>

namespace Kovalu::Platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString &text) = 0;
};

} // namespace Kovalu::Platform
