#pragma once
// Opening addresses and files with the user's default programs (browser,
// mail program, text viewer). Widgets take a Shell& so tests can see what
// would be opened without starting anything.

#include <QUrl>

namespace tintorello::platform {

class Shell {
public:
    virtual ~Shell() = default;
    // False when the system could not hand the address to a program.
    virtual bool open(const QUrl &address) = 0;
};

Shell &standardShell();

} // namespace tintorello::platform
