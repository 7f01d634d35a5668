/*
 * Opens addresses through QDesktopServices; standardShell returns one shared instance created on
 * first use.
 */
#include "platform/web/shell.h"

#include <QDesktopServices>

namespace tintorello::platform {
namespace {

class DesktopShell final : public Shell {
public:
    bool open(const QUrl &address) override { return QDesktopServices::openUrl(address); }
};

} // namespace

Shell &standardShell()
{
    static DesktopShell shell;
    return shell;
}

} // namespace tintorello::platform
