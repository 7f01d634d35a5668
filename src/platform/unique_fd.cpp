/*
 * Closes the owned descriptor on destruction or move assignment; release hands it out unclosed.
 */
#include "platform/unique_fd.h"

#include <unistd.h>

namespace tintorello::platform {

UniqueFd &UniqueFd::operator=(UniqueFd &&other) noexcept
{
    if (this != &other) {
        // Closes the old descriptor when this scope ends.
        UniqueFd old(fd);
        fd = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd()
{
    if (fd >= 0)
        ::close(fd);
}

int UniqueFd::release()
{
    const int released = fd;
    fd = -1;
    return released;
}

} // namespace tintorello::platform
