#pragma once
// A value or the reason why there is none; used wherever text is read.

#include <optional>
#include <string>
#include <utility>

namespace tintorello {

template <class T> class Result {
public:
    static Result ok(T value) { return Result(std::move(value), {}); }
    static Result fail(std::string reason) { return Result(std::nullopt, std::move(reason)); }

    explicit operator bool() const { return value_.has_value(); }
    const T &operator*() const { return *value_; }
    const T *operator->() const { return &*value_; }
    const std::string &error() const { return error_; }

private:
    Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}
    std::optional<T> value_;
    std::string error_;
};

} // namespace tintorello
