#pragma once
// A file descriptor owned by one object and closed with it.

namespace tintorello::platform {

class UniqueFd {
public:
    explicit UniqueFd(int owned = -1) : fd(owned) {}
    UniqueFd(UniqueFd &&other) noexcept : fd(other.release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept;
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;
    ~UniqueFd();

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    int release();

private:
    int fd;
};

} // namespace tintorello::platform
