#pragma once
// A value or a descriptive error text. The host's fallible operations return
// this instead of sentinel values; std::expected is not in our C++20 library.

#include <string>
#include <utility>
#include <variant>

namespace kavri {

struct Error {
    std::string description;
};

template <typename T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }

    const Error& error() const { return std::get<1>(state_); }

private:
    std::variant<T, Error> state_;
};

// For operations that succeed with nothing to return.
struct Done {};

}  // namespace kavri
