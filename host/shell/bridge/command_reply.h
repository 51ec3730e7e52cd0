#pragma once
// The answer to one host command: a JSON value, or a refusal text. Both travel
// to the page in one JSON reply, which the bridge script turns into a resolved
// or a rejected promise: a refusal reaches the page as the plain text.

#include <string>

#include <nlohmann/json.hpp>

namespace kavri::shell::bridge {

class CommandReply {
public:
    static CommandReply answer(nlohmann::json value);
    static CommandReply refusal(std::string text);

    bool refused() const { return refused_; }
    const nlohmann::json& answer_value() const { return value_; }
    std::string refusal_text() const;

    // {"answer": value} or {"refusal": "text"}.
    std::string bridge_json() const;

private:
    CommandReply(bool refused, nlohmann::json value) : refused_(refused), value_(std::move(value)) {}

    bool refused_;
    nlohmann::json value_;
};

}  // namespace kavri::shell::bridge
